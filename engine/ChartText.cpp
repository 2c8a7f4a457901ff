/*
 * Builds the reading pane's six-line chart and the plum pane's header as byte-aligned strings from
 * a laid-out ChartData. Both start from PillarsText. ChartText then writes the name line with the
 * void branches the caller hands in, and one row per line from the sixth down. PlumHeaderText
 * writes the names and block pictures of up to three hexagrams. Columns rest on byte counts, so
 * the helpers pad by std::string size, and a GBK character fills two columns.
 */
#include "engine/ChartText.h"

#include <string_view>

#include "engine/Chart.h"
#include "engine/Hexagrams.h"
#include "engine/Symbols.h"

namespace chenglan {
namespace {

// printf's "%Ns": right-aligned in `width` bytes.
std::string RightAligned(std::string_view s, std::size_t width) {
    std::string out;
    // Strings longer than the width are kept whole rather than cut, just as printf does.
    if (s.size() < width) out.assign(width - s.size(), ' ');
    out += s;
    return out;
}

// printf's "%-Ns": left-aligned in `width` bytes.
std::string LeftAligned(std::string_view s, std::size_t width) {
    std::string out(s);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string PillarText(int pillar, std::string_view unit) {
    // A sexagenary number gives its stem by % 10 and its branch by % 12; for example, pillar 25
    // gives stem 5 and branch 1.
    return RightAligned(StemName(pillar % 10), 4) + std::string(BranchName(pillar % 12)) + std::string(unit);
}

// The name of hexagram `number` as its full 8 bytes of the name table (padding kept).
std::string_view PaddedName(int number) {
    std::string_view name = HexagramName(number);
    // Takes the full 8-byte table entry from the start of the trimmed name, bringing back the
    // trailing spaces that HexagramName removed, so every name fills the same width.
    return std::string_view(name.data(), name.empty() ? 0 : 8);
}

// "relation[stem]branch元素 " of a line.
std::string LineLabel(int relation, int stem, int branch, bool showStems) {
    std::string s(RelationName(relation));
    if (showStems) s += StemName(stem);
    s += BranchName(branch);
    s += ElementName(BranchElement(branch));
    s += ' ';
    return s;
}

}  // namespace

std::string PillarsText(const ChartData& chart) {
    return PillarText(chart.yearPillar(), "年") + PillarText(chart.monthPillar(), "月") +
           PillarText(chart.dayPillar(), "日") + PillarText(chart.hourPillar(), "时");
}

std::string ChartText(const ChartData& chart, bool showStems, std::array<int, 2> voids) {
    const HexagramInfo& main = chart.main;
    const HexagramInfo& changed = chart.changed;
    const bool moving = chart.movingCount > 0;
    std::string t = "干支：" + PillarsText(chart) + "  (卦身：" + std::string(BranchName(chart.bodyBranch)) + ")\n\n";

    t += "主变卦    ";
    t += HexagramName(main.number());
    t += "(" + std::string(TrigramName(main.palace)) + "宫";
    // Places 7 and 8 add the 游魂 or 归魂 tag inside the palace parentheses.
    t += main.place == 7 ? "-游魂)" : main.place == 8 ? "-归魂)" : ")";
    if (moving) {
        t += "  之  ";
        t += HexagramName(changed.number());
        t += "(" + std::string(TrigramName(changed.palace)) + "宫)";
    }
    t += "  [空亡:" + std::string(BranchName(voids[0])) + "、" + std::string(BranchName(voids[1])) + "]\n\n";

    bool anyHidden = false;
    // If any hidden spirit exists, every row reserves the hidden column, so rows without one are
    // padded to line up.
    for (const HiddenSpirit& h : chart.hiddenSpirits) anyHidden = anyHidden || h.row >= 0;
    for (int row = 1; row <= 6; ++row) {
        // Row 1 is line index 5, and because lines are stored top first, position 5 - k equals row
        // - 1.
        const int k = 6 - row;
        const std::size_t i = static_cast<std::size_t>(k);
        std::string r(SpiritName(chart.spirits[i]));

        const HiddenSpirit* hidden = nullptr;
        for (const HiddenSpirit& h : chart.hiddenSpirits)
            if (h.row == row) hidden = &h;
        if (hidden) {
            r += ' ';
            // The relation is taken against the main palace's element, and the stem is the palace
            // trigram's na-jia stem for the upper place when k >= 3.
            r += LineLabel(RelationOf(BranchElement(hidden->branch), main.palaceElement),
                           NajiaStem(main.palace, k >= 3), hidden->branch, showStems);
        } else {
            // Without hidden spirits only four bytes follow the spirit name; otherwise the padding
            // is two bytes wider when stems are shown.
            r.append(anyHidden ? (showStems ? 12 : 10) : 4, ' ');
        }

        r += LineGlyph(main.lines[5 - k]);
        r += LineLabel(chart.lineRelation[i], chart.lineStem[i], chart.lineBranch[i], showStems);
        // Each mark and its blank are five bytes, so rows without 世 or 应 keep the changed column
        // aligned.
        r += k == main.world ? "世   " : k == main.response ? "应   " : "     ";
        if (moving) {
            r += LineGlyph(changed.lines[5 - k]);
            r += LineLabel(chart.changedRelation[i], chart.changedStem[i], chart.changedBranch[i], showStems);
            r += k == changed.world ? "世 " : k == changed.response ? "应 " : "   ";
        }
        t += r + "\n\n";
    }
    return t;
}

std::string PlumHeaderText(const ChartData& chart) {
    const bool moving = chart.movingCount > 0;
    std::string t = "干支：" + PillarsText(chart) + "\n\n  ";
    // Three columns 14 bytes wide after the two-byte indent put the names at bytes 2, 16 and 30.
    t += LeftAligned(PaddedName(chart.main.number()), 14);
    if (moving) {
        t += LeftAligned(PaddedName(chart.mutual.number()), 14);
        t += LeftAligned(PaddedName(chart.changed.number()), 14);
    }
    t += moving ? "\r\n  【主卦】      【互卦】      【变卦】\r\n" : "\r\n  【主卦】\r\n";
    // pos walks the stored top-first order, so the sixth line's picture prints first.
    for (int pos = 0; pos < 6; ++pos) {
        t += "  " + std::string(BlockGlyph(chart.main.lines[pos])) + "  ";
        if (moving) {
            t += std::string(BlockGlyph(chart.mutual.lines[pos])) + "  ";
            t += std::string(BlockGlyph(chart.changed.lines[pos]));
        }
        t += "\r\n";
    }
    t += "\r\n";
    return t;
}

}  // namespace chenglan
