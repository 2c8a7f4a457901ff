/*
 * Judges a line's branch against the month, the day, its own change and the day's void branches,
 * and turns that into a clause and a 0..2 score. DescribeLine and EvaluateLine share StrengthScore
 * and ChangeTarget, so the score in the text and in the evaluation agree. DescribeLine writes
 * every change override that holds, while ChangeOf keeps only one code. Branches are numbered
 * 0..11 with 亥 as 0 and 子 as 1.
 */
#include "engine/LineStrength.h"

#include "engine/Hexagrams.h"
#include "engine/Symbols.h"
#include "text/Format.h"

namespace chenglan {

namespace {

// BasicChange counts an earth branch's advance as a step of 3 instead of 1.
constexpr int kEarth = 3;

// Branches six apart on the circle of twelve, e.g. 1 and 7 (子 and 午).
bool IsClash(int a, int b) { return Mod(a - b, 12) == 6; }

bool IsSelfPunishing(int branch) {
    // 辰 午 酉 亥
    return branch == 5 || branch == 7 || branch == 10 || branch == 0;
}

// The change before the clash, harmony and tomb overrides: 0, 10, 20 or 1..4.
ChangeCode BasicChange(int branch, int changed) {
    const int e = BranchElement(branch);
    const int d = Mod(BranchElement(changed) - e, 5);
    // A different element returns the element distance 1..4 as the code itself, so ChangeCode
    // values 1..4 depend on this order.
    if (d != 0) return static_cast<ChangeCode>(d);
    if (changed == branch) return kChangeSame;
    const int step = changed - branch;
    // An advance is one step forward, or three for earth; -9 is the forward wrap from 11 to 2 (11
    // + 3 = 14, i.e. 2), so it also counts. Any other same-element change is a retreat.
    if (step == (e == kEarth ? 3 : 1) || step == -9) return kChangeAdvance;
    return kChangeRetreat;
}

// Score of `branch` by the month (旺 or 相 add one) and the day (长生..帝旺 or 墓 add one).
int StrengthScore(const ChartData& chart, int branch) {
    const int e = BranchElement(branch);
    int score = 0;
    const int s = MonthStrength(e, BranchElement(chart.monthBranch()));
    // 旺 or 相 by the month adds one point; the other three strengths add nothing.
    if (s == kWang || s == kXiang) ++score;
    const int stage = LifeStage(e, chart.dayBranch());
    // A second point comes from an early life stage (index below 5) or the tomb stage, so the
    // score stays within 0..2.
    if (stage < 5 || stage == kTombStage) ++score;
    return score;
}

// The month or day relation clause of the judged branch against `other` ("月令"/"日辰").
void AppendPartnerClause(std::string& out, int branch, int other, std::string_view label, const char* which) {
    // Only the first matching relation is written, so a clashing branch is never also reported as
    // harmonised.
    const char* format = nullptr;
    if (other == branch && IsSelfPunishing(branch))
        format = "%s%s%s与%s自刑,";
    else if (IsClash(branch, other))
        format = "%s%s%s与%s相冲,";
    else if (other == HarmonyPartner(branch))
        format = "%s%s%s与%s六合,";
    else if (other == HarmPartner(branch))
        format = "%s%s%s与%s相害,";
    else if ((branch == 1 && other == 4) || (branch == 4 && other == 1))
        format = "%s%s%s与%s无礼之刑,";
    if (!format) return;
    // `label` is a string_view and need not end in a zero, so it is copied before being passed to
    // %s.
    const std::string a(BranchName(branch)), b(BranchName(other)), l(label);
    out += Format(format, a.c_str(), b.c_str(), l.c_str(), which);
}

const char* TripleFormat(TripleFrame frame) {
    switch (frame) {
        case TripleFrame::FireHarmony: return "%s%s%s%s与%s与%s三合火局，";
        case TripleFrame::WoodHarmony: return "%s%s%s%s与%s与%s三合木局,";
        case TripleFrame::MetalHarmony: return "%s%s%s%s与%s与%s三合金局,";
        case TripleFrame::WaterHarmony: return "%s%s%s%s与%s与%s三合水局,";
        case TripleFrame::WaterDirection: return "%s%s%s%s与%s与%s三会北方水,";
        case TripleFrame::WoodDirection: return "%s%s%s%s与%s与%s三会东方木,";
        case TripleFrame::FireDirection: return "%s%s%s%s与%s与%s三会南方火,";
        case TripleFrame::MetalDirection: return "%s%s%s%s与%s与%s三会西方金,";
        case TripleFrame::PowerPunishment: return "%s%s%s%s与%s与%s恃势之刑,";
        case TripleFrame::UngratefulPunishment: return "%s%s%s%s与%s与%s无恩之刑,";
        case TripleFrame::None: return nullptr;
    }
    return nullptr;
}

}  // namespace

std::array<int, 2> VoidBranches(int dayPillar) {
    // k is the decade of the day in the 60-cycle. Day 1 gives k 0 and {11, 0}; day 11 gives k 1
    // and {9, 10}. Mod turns 12 into 0 when k is 0.
    const int k = Mod(dayPillar - 1, 60) / 10;
    return {11 - 2 * k, Mod(12 - 2 * k, 12)};
}

bool IsVoidBranch(int dayPillar, int branch) {
    const auto v = VoidBranches(dayPillar);
    return branch == v[0] || branch == v[1];
}

// E.g. 子 (1) gives 8 (未), and 8 gives 1 back, so the pairing is symmetric.
int HarmPartner(int branch) { return Mod(9 - branch, 12); }

// The element is wrapped into 0..4 before indexing, and the tomb branch lies kTombStage steps
// after the element's 长生 branch, wrapped into 0..11.
int TombBranch(int element) { return Mod(kChangShengBranch[Mod(element, 5)] + kTombStage, 12); }

bool LineMoves(const ChartData& chart, int line) {
    return IsMovingLine(LineAt(std::string_view(chart.main.lines, 6), line));
}

std::optional<int> ChangeTarget(const ChartData& chart, int line, int branch) {
    const std::size_t k = static_cast<std::size_t>(line);
    // A static line, or a branch that is not the line's own (a hidden spirit at that position),
    // has no change.
    if (!LineMoves(chart, line) || branch != chart.lineBranch[k]) return std::nullopt;
    return chart.changedBranch[k];
}

ChangeCode ChangeOf(int branch, int changed) {
    // Clash, harmony and tomb override in that order; a later match replaces an earlier one, so
    // tomb beats both.
    ChangeCode code = BasicChange(branch, changed);
    if (IsClash(branch, changed)) code = kChangeClash;
    if (changed == HarmonyPartner(branch)) code = kChangeHarmony;
    if (changed == TombBranch(BranchElement(branch))) code = kChangeTomb;
    return code;
}

std::string_view ChangeWord(ChangeCode code) {
    switch (code) {
        case kChangeSame: return "比和";
        case kChangeGenerates: return "泄气";
        case kChangeOvercomes: return "耗气";
        case kChangeOvercomeBy: return "回头克";
        case kChangeGeneratedBy: return "回头生";
        case kChangeClash: return "化六冲";
        case kChangeHarmony: return "化六合";
        case kChangeTomb: return "化入墓";
        case kChangeAdvance: return "进神";
        case kChangeRetreat: return "退神";
        case kChangeNone: return {};
    }
    // Reached only for a value outside the enumerators, which also gives an empty word.
    return {};
}

LineDescription DescribeLine(const ChartData& chart, std::string_view label, int line, int branch) {
    const int e = BranchElement(branch);
    const int monthBranch = chart.monthBranch();
    const int dayBranch = chart.dayBranch();
    LineDescription result;
    std::string& text = result.text;
    text += BranchName(branch);
    text += ElementName(e);
    text += StrengthName(MonthStrength(e, BranchElement(monthBranch)));
    text += "于月令,";
    text += StageName(LifeStage(e, dayBranch));
    text += "于日辰";
    // The same StrengthScore that EvaluateLine uses.
    result.score = StrengthScore(chart, branch);

    if (const std::optional<int> target = ChangeTarget(chart, line, branch)) {
        const int changed = *target;
        text += ",化";
        // The basic change, then each override that holds (ChangeOf keeps only the last).
        text += ChangeWord(BasicChange(branch, changed));
        text += ",";
        // Unlike ChangeOf, every override that holds is written after the basic word.
        if (IsClash(branch, changed)) text += "化六冲,";
        if (changed == HarmonyPartner(branch)) text += "化六合,";
        if (changed == TombBranch(e)) text += "化入墓,";
    } else {
        // Without a change the clause still ends in a comma, so later clauses join the same way.
        text += ",";
    }
    if (IsVoidBranch(chart.dayPillar(), branch)) text += "逢空亡,";

    std::string relations;
    AppendPartnerClause(relations, branch, monthBranch, label, "月令");
    AppendPartnerClause(relations, branch, dayBranch, label, "日辰");
    if (const char* format = TripleFormat(TripleCombination(branch, monthBranch, dayBranch))) {
        const std::string a(BranchName(branch)), m(BranchName(monthBranch)), d(BranchName(dayBranch));
        const std::string l(label);
        relations += Format(format, a.c_str(), m.c_str(), d.c_str(), l.c_str(), "月令", "日辰");
    }
    text += relations;
    // Only a trailing ASCII comma becomes the full stop 。.
    if (!text.empty() && text.back() == ',') text.replace(text.size() - 1, 1, "。");
    return result;
}

LineEvaluation EvaluateLine(const ChartData& chart, int line, int branch) {
    const std::optional<int> target = ChangeTarget(chart, line, branch);
    return {StrengthScore(chart, branch), target ? ChangeOf(branch, *target) : kChangeNone};
}

BranchAction BranchRelation(int x, int y) {
    // Clash and harmony are tested before elements, so they win over any element relation.
    if (IsClash(x, y)) return kClashes;
    if (y == HarmonyPartner(x)) return kHarmonises;
    // d is x's element minus y's, mod 5: 0 is the same element, 4 is x generating y, 2 or 3 is
    // overcoming either way, and 1 is y generating x.
    const int d = Mod(BranchElement(x) - BranchElement(y), 5);
    if (d == 0 || d == 4) return kSupports;
    if (d == 2 || d == 3) return kControls;
    return kBarelyActs;
}

TripleFrame TripleCombination(int a, int b, int c) {
    // Three branches (亥 counted as 12) are told apart by their product and sum.
    auto value = [](int branch) { return branch == 0 ? 12 : branch; };
    // Product and sum ignore order, and counting 亥 as 12 keeps it from zeroing the product. 申子辰
    // (9, 1, 5) gives 45 and 15; 亥子丑 (12, 1, 2) gives 24 and 15. The two share a sum and are told
    // apart by the product.
    const int p = value(a) * value(b) * value(c);
    const int s = value(a) + value(b) + value(c);
    struct Frame {
        int product, sum;
        TripleFrame frame;
    };
    static constexpr Frame kFrames[] = {
        {231, 21, TripleFrame::FireHarmony},     {384, 24, TripleFrame::WoodHarmony},
        {120, 18, TripleFrame::MetalHarmony},    {45, 15, TripleFrame::WaterHarmony},
        {24, 15, TripleFrame::WaterDirection},   {60, 12, TripleFrame::WoodDirection},
        {336, 21, TripleFrame::FireDirection},   {990, 30, TripleFrame::MetalDirection},
        {176, 21, TripleFrame::PowerPunishment}, {162, 18, TripleFrame::UngratefulPunishment},
    };
    for (const Frame& f : kFrames)
        if (f.product == p && f.sum == s) return f.frame;
    return TripleFrame::None;
}

}  // namespace chenglan
