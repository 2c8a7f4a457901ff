/*
 * Lays out a hexagram chart and its evaluation records. LayOutChart builds the main, changed and
 * mutual figures, each line's stem and branch, the relations to the palace element, the six
 * spirits, the hidden spirits and the body branch. FillEvaluationRecords then adds the void
 * branches, the trigram change marks and the evaluations of each relation, the world and the
 * response. It reads what LayOutChart wrote, so it must run second. Both read the chart's day
 * pillar, so that must be set first.
 */
#include "engine/Chart.h"

#include <cstring>
#include <string>

#include "engine/Hexagrams.h"
#include "engine/LineStrength.h"
#include "engine/RelationLine.h"
#include "engine/Symbols.h"

namespace chenglan {

int NajiaStem(int trigram, bool upper) {
    int stem = kOuterStem[static_cast<std::size_t>(trigram)];
    // For Qian and Kun the lower trigram's stem is two steps past the upper one's, modulo 10: 8
    // becomes 0.
    if (!upper && (trigram == kQian || trigram == kKun)) stem = (stem + 2) % 10;
    return stem;
}

int FirstSpirit(int dayStem) {
    // By stem index 癸 甲 乙 丙 丁 戊 己 庚 辛 壬.
    static constexpr int kStart[10] = {0, 1, 1, 2, 2, 3, 4, 5, 5, 0};
    // Mod keeps any day stem inside 0-9 before the table lookup.
    return kStart[Mod(dayStem, 10)];
}

HexagramInfo MakeHexagramInfo(std::string_view lines) {
    HexagramInfo h{};
    const PalacePlace p = FindPalace(lines);
    h.palace = static_cast<std::uint8_t>(p.palace);
    h.place = static_cast<std::uint8_t>(p.place);
    h.world = static_cast<std::uint8_t>(p.world);
    h.response = static_cast<std::uint8_t>(p.response());
    h.upper = static_cast<std::uint8_t>(UpperTrigram(lines));
    h.lower = static_cast<std::uint8_t>(LowerTrigram(lines));
    h.palaceElement = kPalaceElement[static_cast<std::size_t>(p.palace)];
    // Only up to six bytes are copied, and `h` starts zeroed, so a shorter string leaves the rest
    // of `lines` at zero.
    std::memcpy(h.lines, lines.data(), std::min<std::size_t>(lines.size(), 6));
    return h;
}

std::string MutualLines(std::string_view lines) {
    std::string m;
    // The mutual figure takes positions 1, 2, 3 and then 2, 3, 4 of the main lines, each passed
    // through StaticLine.
    for (std::size_t pos : {1, 2, 3, 2, 3, 4}) m += StaticLine(lines[pos]);
    return m;
}

namespace {

// Branches and stems of the figure `h` from the first line up. A trigram standing below or above
// takes the branches of its own pure hexagram at those lines.
void FillNajia(const HexagramInfo& h, bool qianFromWu, std::array<std::uint8_t, 6>& branch,
               std::array<std::uint8_t, 6>& stem) {
    for (int k = 0; k < 6; ++k) {
        const bool upper = k >= 3;
        const int trigram = upper ? h.upper : h.lower;
        branch[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(PureHexagramBranch(trigram, k, qianFromWu));
        stem[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(NajiaStem(trigram, upper));
    }
}

}  // namespace

void LayOutChart(ChartData& chart, std::string_view mainLines, std::string_view changedLines, bool qianFromWu) {
    chart.main = MakeHexagramInfo(mainLines);
    chart.changed = MakeHexagramInfo(changedLines);
    chart.mutual = MakeHexagramInfo(MutualLines(mainLines));
    chart.movingCount = static_cast<std::uint8_t>(MovingCount(mainLines));

    FillNajia(chart.main, qianFromWu, chart.lineBranch, chart.lineStem);
    FillNajia(chart.changed, qianFromWu, chart.changedBranch, chart.changedStem);
    const int palaceElement = chart.main.palaceElement;
    // `borne` marks each of the five relations that some line carries; the hidden-spirit search
    // below uses it.
    bool borne[5] = {};
    for (std::size_t k = 0; k < 6; ++k) {
        chart.lineRelation[k] =
            static_cast<std::uint8_t>(RelationOf(BranchElement(chart.lineBranch[k]), palaceElement));
        borne[chart.lineRelation[k]] = true;
        // With no moving line, every changed relation is 0 instead of being computed.
        chart.changedRelation[k] =
            chart.movingCount > 0
                ? static_cast<std::uint8_t>(RelationOf(BranchElement(chart.changedBranch[k]), palaceElement))
                : 0;
    }

    const int start = FirstSpirit(chart.dayStem());
    // The spirits run on from the start and wrap at 6: a start of 4 gives 4, 5, 0, 1, 2, 3.
    for (std::size_t k = 0; k < 6; ++k) chart.spirits[k] = static_cast<std::uint8_t>((start + static_cast<int>(k)) % 6);

    // Hidden spirits: the relations no line bears, found in the palace's pure hexagram.
    chart.hiddenSpirits = {};
    std::size_t found = 0;
    // Missing relations are taken in order 0-4. Each line of the palace's pure hexagram that bears
    // one is recorded as {6 - k, branch}, so one relation may give several entries. The search
    // stops once the array is full.
    for (int r = 0; r < 5; ++r) {
        if (borne[r]) continue;
        for (int k = 0; k < 6 && found < chart.hiddenSpirits.size(); ++k) {
            const int b = PureHexagramBranch(chart.main.palace, k, qianFromWu);
            if (RelationOf(BranchElement(b), palaceElement) == r) chart.hiddenSpirits[found++] = {6 - k, b};
        }
    }

    // 卦身: 阳世 counts 子 from the first line up to the world line, 阴世 counts 午. Whether the world
    // is yang or yin is the world line's own yin or yang, not that of the branch it carries.
    const int w = chart.main.world;
    // A yang world line gives (w + 1) % 12 and a yin one (w + 7) % 12: with w = 2 that is 3 or 9.
    chart.bodyBranch = static_cast<std::uint8_t>(IsYangLine(LineAt(chart.main.lines, w)) ? (w + 1) % 12 : (w + 7) % 12);
}

TrigramClash TrigramClashAt(const ChartData& chart, int place) {
    const int before = place == 0 ? chart.main.upper : chart.main.lower;
    const int after = place == 0 ? chart.changed.upper : chart.changed.lower;
    const int d =
        Mod(kPalaceElement[static_cast<std::size_t>(before)] - kPalaceElement[static_cast<std::size_t>(after)], 5);
    const std::size_t middle = place == 0 ? 4 : 1;
    // The first flag is set when the trigrams' elements lie 2 or 3 apart modulo 5. The second is
    // set when the trigram changed but the middle line kept its branch.
    return {d == 2 || d == 3, before != after && chart.lineBranch[middle] == chart.changedBranch[middle]};
}

std::array<std::uint8_t, 2> TrigramChanges(const ChartData& chart) {
    std::array<std::uint8_t, 2> marks{};
    for (int i = 0; i < 2; ++i) {
        const TrigramClash clash = TrigramClashAt(chart, i);
        // When both flags hold, `hidden` takes precedence and the mark is 2.
        marks[static_cast<std::size_t>(i)] = clash.hidden ? 2 : clash.reversed ? 1 : 0;
    }
    return marks;
}

void FillEvaluationRecords(ChartData& chart, bool qianFromWu) {
    const std::array<int, 2> voids = VoidBranches(chart.dayPillar());
    chart.voidBranches = {static_cast<std::uint8_t>(voids[0]), static_cast<std::uint8_t>(voids[1])};
    chart.trigramChange = TrigramChanges(chart);

    const int monthElement = BranchElement(chart.monthBranch());
    auto fill = [&](LineEval& e, int line, int count, int branch) {
        const LineEvaluation ev = EvaluateLine(chart, line, branch);
        e = LineEval{};
        e.line = static_cast<std::uint8_t>(line);
        e.branch = static_cast<std::uint8_t>(branch);
        e.count = static_cast<std::uint8_t>(count);
        e.score = ev.score;
        e.castValue = static_cast<std::uint8_t>(chart.main.lines[5 - line] - '0');
        e.element = static_cast<std::uint8_t>(BranchElement(branch));
        e.monthStrength = static_cast<std::uint8_t>(MonthStrength(e.element, monthElement));
        e.change = ev.change;
    };
    // relationEvals is indexed by relation 0-4, each filled from the line FindRelationLine chose
    // for it.
    for (int r = 0; r < 5; ++r) {
        const RelationLine found = FindRelationLine(chart, r, qianFromWu);
        fill(chart.relationEvals[static_cast<std::size_t>(r)], found.line, found.count, found.branch);
    }
    const int world = chart.main.world;
    const int response = chart.main.response;
    // The world and the response are evaluated at their own lines and branches, with a count of 1.
    fill(chart.worldEval, world, 1, chart.lineBranch[static_cast<std::size_t>(world)]);
    fill(chart.responseEval, response, 1, chart.lineBranch[static_cast<std::size_t>(response)]);
}

}  // namespace chenglan
