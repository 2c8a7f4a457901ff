// The engine's chart block: everything computed for the current reading and read by the
// interpretation (use-god analysis, line explanations, topic judgments).
#pragma once

#include <array>
#include <cstdint>

#include "engine/Hexagrams.h"

namespace chenglan {

// How a moving line's branch b changes into the changed hexagram's branch c at the same line.
// Only a moving line changes: a static line, and a hidden spirit, "does not change" (255), which
// equals none of the codes a judgment tests.
enum ChangeCode : std::uint8_t {
    kChangeSame = 0,         // 比和: c equals b
    kChangeGenerates = 1,    // 泄气: b generates c
    kChangeOvercomes = 2,    // 耗气: b overcomes c
    kChangeOvercomeBy = 3,   // 回头克: c overcomes b
    kChangeGeneratedBy = 4,  // 回头生: c generates b
    kChangeClash = 5,        // 化六冲
    kChangeHarmony = 6,      // 化六合
    kChangeTomb = 7,         // 化入墓
    kChangeAdvance = 10,     // 进神
    kChangeRetreat = 20,     // 退神
    kChangeNone = 255,       // does not change: a static line or a hidden spirit
};

// One hexagram of the chart (14 bytes).
struct HexagramInfo {
    std::uint8_t palace;    // trigram index
    std::uint8_t place;     // 1..8 (7 游魂, 8 归魂)
    std::uint8_t world;     // line index
    std::uint8_t response;  // line index
    std::uint8_t upper;     // trigram index
    std::uint8_t lower;     // trigram index
    std::uint8_t palaceElement;
    char lines[7];  // six line characters, top line first, and a zero

    int number() const { return HexagramNumber(palace, place); }
};
static_assert(sizeof(HexagramInfo) == 14);

// Evaluation record of one line (12 bytes).
struct LineEval {
    std::uint8_t line;           // line index; for a relation no line bears, the line of the pure hexagram
    std::uint8_t branch;         // branch index
    std::uint8_t count;          // lines bearing the relation; 0 when taken from the pure hexagram
    std::uint8_t zero;           // always 0
    std::int32_t score;          // 0 偏弱, 1 平和, 2 偏强
    std::uint8_t castValue;      // the main cast's character value 1..4 at that line
    std::uint8_t element;        // element of the branch
    std::uint8_t monthStrength;  // strength index against the month
    std::uint8_t change;         // ChangeCode; kChangeNone unless the record's own line moves
};
static_assert(sizeof(LineEval) == 12);

// A hidden spirit (伏神) of the chart text: row 1 is the sixth line .. row 6 the first; -1 empty.
struct HiddenSpirit {
    int row = -1;
    int branch = 0;
};

struct ChartData {
    std::array<std::int16_t, 4> pillars;  // sexagenary numbers of year, month, day, hour
    std::array<std::uint8_t, 6> spirits;  // spirit index of each line (first line first)
    std::uint8_t bodyBranch;              // 卦身
    std::array<std::uint8_t, 6> lineBranch, lineRelation, lineStem;
    std::array<std::uint8_t, 6> changedBranch, changedRelation, changedStem;
    // Use-god block, filled by the use-god analysis.
    std::uint8_t useGodLine;
    std::uint8_t useGodCount;
    std::uint8_t useGodBranch;
    std::uint8_t useGodElement;
    std::array<std::uint8_t, 4> auxElement;
    std::uint8_t useGodRelation;
    std::array<std::uint8_t, 4> auxRelation;
    HexagramInfo main, mutual, changed;
    std::uint8_t movingCount;
    std::array<std::uint8_t, 2> voidBranches;
    std::array<std::uint8_t, 2> trigramChange;  // upper, lower: 0, 1 反吟, 2 伏吟
    std::array<LineEval, 5> relationEvals;      // by relation index
    LineEval worldEval, responseEval;
    // The hidden spirits of the chart text (not part of the stored block's meaning elsewhere).
    std::array<HiddenSpirit, 2> hiddenSpirits;

    int yearPillar() const { return pillars[0]; }
    int monthPillar() const { return pillars[1]; }
    int dayPillar() const { return pillars[2]; }
    int hourPillar() const { return pillars[3]; }
    int monthBranch() const { return pillars[1] % 12; }
    int dayBranch() const { return pillars[2] % 12; }
    int dayStem() const { return pillars[2] % 10; }
};

}  // namespace chenglan
