// The shared vocabulary of the topic judgments: a view of the laid-out chart in the terms the
// rule tables use (records XD ZS QC GG FM W R, moves, present, strong in the month, void, the
// six-harmony and six-clash hexagram, the trigram on a line's side, directions), and the rule
// table itself: rows of {condition, text}, evaluated top to bottom, every row whose condition
// holds appending its text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ChartData.h"
#include "engine/LineStrength.h"
#include "engine/Symbols.h"
#include "text/Format.h"

namespace chenglan::topics {

// A record moves: the cast character at its line is old yang or old yin.
constexpr bool Moves(const LineEval& e) { return e.castValue > 2; }
// A relation is present when some line of the hexagram bears it (absent records carry the
// hidden spirit's position and branch).
constexpr bool Present(const LineEval& e) { return e.count > 0; }
constexpr bool Absent(const LineEval& e) { return e.count == 0; }
// 旺 or 相 against the month.
constexpr bool StrongInMonth(const LineEval& e) { return e.monthStrength < 2; }
constexpr bool WeakInMonth(const LineEval& e) { return e.monthStrength > 1; }

// Branches clash when six apart; a missing branch (a static line's changed branch) clashes none.
constexpr bool Clashes(int a, int b) { return Mod(a - b, 12) == 6; }
constexpr bool Clashes(int a, std::optional<int> b) { return b && Clashes(a, *b); }
// v is one of the listed values.
template <class... T>
constexpr bool In(int v, T... values) {
    return ((v == values) || ...);
}

// Lower trigram for lines 0..2, upper for 3..5.
constexpr int SideTrigram(const HexagramInfo& h, int line) { return line < 3 ? h.lower : h.upper; }
// Direction (方) of a trigram.
std::string_view Direction(int trigram);

// printf-style formatting (text/Format.h). The names of engine/Symbols.h view string literals,
// so their .data() may be passed for %s.
using chenglan::Format;

// The heading every topic opens with: its name, "预测：" and the note that follows (what the
// topic looks at, the line breaks).
std::string TopicHeading(int topic, std::string_view note);

// How a topic words its key line (the line bearing its key relation, or the hidden spirit's
// position when no line does): `present` when a line bears the relation, else `absent` followed
// by `hidden` (both formats take the line number 1..6 and the relation's name, which they may
// omit); then the line's strength clause under `label` (the relation's name when empty) and the
// verdict for its score (weak, even, strong).
struct KeyLineWords {
    std::string_view label;
    const char* present;
    const char* absent;
    const char* hidden;
    std::array<const char*, 3> verdict;
};

// A topic's key line as every topic reads it, with the text that opens its judgment of it.
struct KeyLine {
    int count = 0;   // lines bearing the relation; 0 when hidden
    int line = 0;    // its line, or the hidden spirit's position
    int branch = 0;  // its branch, or the hidden branch
    int score = 0;   // of its strength clause
    std::string text;
};

// The chart in the notation of the rule tables.
class TopicChart {
public:
    explicit TopicChart(const ChartData& chart);

    const ChartData& chart;
    const LineEval &XD, &ZS, &QC, &GG, &FM, &W, &R;
    const int month, day, year;  // branches
    const int movingCount;

    int rel(int i) const { return chart.lineRelation[idx(i)]; }
    int spirit(int i) const { return chart.spirits[idx(i)]; }
    int branch(int i) const { return chart.lineBranch[idx(i)]; }
    // The branch and relation line i changes into; nothing for a static line (only a moving line
    // changes), so an equality test with them fails and a look-up by them finds nothing.
    std::optional<int> chBranch(int i) const { return ChangeTarget(chart, i, branch(i)); }
    std::optional<int> chRel(int i) const;
    int cast(int i) const { return chart.main.lines[5 - idx(i)] - '0'; }
    bool moves(int i) const { return cast(i) > 2; }
    int worldLine() const { return chart.main.world; }
    int responseLine() const { return chart.main.response; }
    bool isVoid(int b) const { return b == void1_ || b == void2_; }
    bool isVoid(std::optional<int> b) const { return b && isVoid(*b); }
    bool anyMoves() const { return movingCount > 0; }
    int sideTrigram(int line) const { return SideTrigram(chart.main, line); }

    bool sixHarmony() const;         // main hexagram
    bool sixClash() const;           // main hexagram
    bool changedSixHarmony() const;  // changed hexagram
    bool changedSixClash() const;    // changed hexagram

    // Key line of a relation (its record: the line bearing it, or the hidden spirit's position
    // and branch) in the topic's words.
    KeyLine keyLine(int relation, const KeyLineWords& words) const;
    // Clause and score of a line under `label`.
    std::string describe(std::string_view label, int line, int branch, int* score) const;
    // The closing every topic with a key line shares: `lead`, "●定应期:" and when its fulfilment
    // is to be expected.
    std::string timing(const KeyLine& key, std::string_view lead) const;

private:
    static std::size_t idx(int i) { return static_cast<std::size_t>(i); }
    int void1_, void2_;
};

// `BranchRelation` and `TripleCombination` under the short names the tables use. A missing
// branch (a static line's changed branch) stands in no relation: kNoAction.
BranchAction BR(int x, int y);
BranchAction BR(std::optional<int> x, int y);
TripleFrame Triple(int a, int b, int c);

// One row of a rule table.
template <class Chart>
struct Rule {
    bool (*when)(const Chart&);
    const char* text;
};

// Appends the text of every row whose condition holds, in table order.
template <class Chart, std::size_t N>
void ApplyRules(const Chart& t, const Rule<Chart> (&rules)[N], std::string& out) {
    for (const Rule<Chart>& rule : rules)
        if (rule.when(t)) out += rule.text;
}

}  // namespace chenglan::topics
