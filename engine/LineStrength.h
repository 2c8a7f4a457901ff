// Line strength: how a line's branch stands against the month, the day, its own change in the
// changed hexagram, the day's void branches, and the month and day branches as partners of
// clash, harmony, harm and punishment. Score 0 偏弱, 1 平和, 2 偏强.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ChartData.h"

namespace chenglan {

// Text clause and score of a line (DescribeLine).
struct LineDescription {
    std::string text;  // GBK, e.g. "子水旺于月令,长生于日辰。"
    int score = 0;     // 0..2
};

// Score and change code of a line (EvaluateLine).
struct LineEvaluation {
    int score = 0;                    // 0..2
    ChangeCode change = kChangeNone;  // how the branch changes into the changed hexagram's
};

// The two void (空亡) branches of the day with sexagenary number `dayPillar`, in the order
// 11 - 2k, (12 - 2k) mod 12 (k = decade of the day). Computed from the day pillar, so it holds
// while ChartData.voidBranches is still unfilled.
std::array<int, 2> VoidBranches(int dayPillar);
bool IsVoidBranch(int dayPillar, int branch);

// Six-harm (六害) partner of a branch: 子未 丑午 寅巳 卯辰 申亥 酉戌.
int HarmPartner(int branch);
// Tomb (墓) branch of an element: 水 辰, 木 未, 火 戌, 土 辰, 金 丑.
int TombBranch(int element);

// Line index `line` (0 = first line) moves in the main cast.
bool LineMoves(const ChartData& chart, int line);
// What `branch`, judged at line index `line`, changes into. Only a moving line changes: the
// changed hexagram's branch at `line` when the line moves and `branch` is its own; nothing for a
// static line, and nothing for a hidden spirit judged at the line's position. Every judgment of a
// change (the change clause and code, the changed branch and relation the topics read, 化入墓库
// among the fulfilment times) goes through this.
std::optional<int> ChangeTarget(const ChartData& chart, int line, int branch);

// Change code of `branch` turning into `changed`: 0/10/20 by same element, else 1..4 by the
// changed element against the line's; then 5 (clash), 6 (harmony), 7 (tomb), each overriding.
ChangeCode ChangeOf(int branch, int changed);
// The word for a change code (GBK), as the line clauses use it: 比和, 进神, 化六冲, ...; empty for
// kChangeNone and for a value that is no change code.
std::string_view ChangeWord(ChangeCode code);

// The strength clause of the line at index `line` judged by `branch` (normally its lineBranch,
// for a hidden spirit the hidden branch). `label` (at most two Chinese characters) names the line
// in the month and day relation clauses, e.g. "用神", "世爻", "3爻". The change clause
// (",化…,") is written only when `branch` has a ChangeTarget.
LineDescription DescribeLine(const ChartData& chart, std::string_view label, int line, int branch);

// Same score as DescribeLine, and the change code of `branch` into its ChangeTarget; kChangeNone
// when it has none.
LineEvaluation EvaluateLine(const ChartData& chart, int line, int branch);

// How one branch acts on another (kNoAction only where a branch is missing).
enum BranchAction : int {
    kNoAction = 0,
    kClashes = 1,     // 冲
    kHarmonises = 2,  // 六合
    kSupports = 3,    // the same element, or x generates y
    kControls = 4,    // one overcomes the other, either way
    kBarelyActs = 5,  // y generates x: little effect
};
// How branch x acts on branch y.
BranchAction BranchRelation(int x, int y);

// What three branches form together, in any order. A three-harmony frame (三合局) is numbered by
// its element (0..4), a directional frame (三会) by its element plus 10; the two three-branch
// punishments follow.
enum class TripleFrame : int {
    None = -1,
    WaterHarmony = 0,           // 申子辰
    WoodHarmony = 1,            // 亥卯未
    FireHarmony = 2,            // 寅午戌
    MetalHarmony = 4,           // 巳酉丑
    WaterDirection = 10,        // 亥子丑
    WoodDirection = 11,         // 寅卯辰
    FireDirection = 12,         // 巳午未
    MetalDirection = 14,        // 申酉戌
    PowerPunishment = 21,       // 恃势之刑: 丑戌未
    UngratefulPunishment = 22,  // 无恩之刑: 寅巳申
};
TripleFrame TripleCombination(int a, int b, int c);
// A harmony or directional frame (not none, not a punishment).
constexpr bool IsFrame(TripleFrame f) { return f >= TripleFrame::WaterHarmony && f <= TripleFrame::MetalDirection; }
// The element (0..4) of a harmony or directional frame.
constexpr int FrameElement(TripleFrame f) { return static_cast<int>(f) % 10; }

}  // namespace chenglan
