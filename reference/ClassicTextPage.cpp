/*
 * Builds the text viewer's page for one hexagram, and maps names, numbers and chart positions to
 * hexagram numbers in palace order (palace * 8 + place). ClassicPage takes the name from the name
 * table and the line pattern from CastOfNameCell, read as '1' for yang. It takes the texts from
 * TextTable, split into parts and laid out with CR LF breaks. The name lookups try the full name
 * first, then compare short names in either script across all 64 numbers.
 */
#include "reference/ClassicTextPage.h"

#include "casting/NameCast.h"
#include "engine/Hexagrams.h"
#include "engine/Symbols.h"
#include "reference/ReceivedOrder.h"
#include "script/TwoScriptNames.h"
#include "text/TextIds.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

constexpr std::string_view kYangDrawing = "━━━　";
constexpr std::string_view kYinDrawing = "━　━　";
constexpr std::string_view kPositions = "初二三四五上";
constexpr std::string_view kNewline = "\r\n";
constexpr std::string_view kIndent = "\r\n  ";

// 初九, 九二 ... 上六: the position goes first for the bottom and the top line.
std::string LineLabel(int line, bool yang) {
    const std::string_view number = yang ? "九" : "六";
    const std::string_view position = kPositions.substr(static_cast<std::size_t>(2 * line), 2);
    std::string label;
    if (line == 0 || line == 5)
        label.append(position).append(number);
    else
        label.append(number).append(position);
    return label;
}

std::string_view ShortName(int number) {
    const std::string_view name = HexagramName(number);
    if (name.size() < 6) return {};
    // The first hexagram of each palace is named by its first character, 乾 from 乾为天. The others
    // drop their first two characters: 姤 from 天风姤, 大有 from 火天大有. A name under three characters
    // gives an empty view.
    return number % kHexagramsPerPalace == 0 ? name.substr(0, 2) : name.substr(4);
}

}  // namespace

ClassicTextPage ClassicPage(int palace, int place) {
    ClassicTextPage page;
    if (palace < 0 || palace >= kPalaceCount || place < 0 || place >= kHexagramsPerPalace) return page;
    const int number = palace * kHexagramsPerPalace + place;
    page.name = HexagramName(number);

    // The lines come from the trigram natures the name is made of.
    const Checked<Cast> cast = CastOfNameCell(page.name, place + 1, 0);
    const std::string& lines = cast.value.mainLines;
    for (std::size_t i = 0; i < page.drawings.size() && i < lines.size(); ++i)
        page.drawings[i] = lines[i] == '1' ? kYangDrawing : kYinDrawing;

    const JudgmentParts judgment = SplitJudgment(TextTable::Get(ClassicJudgmentTextId(number)));
    std::string& text = page.text;
    text.append(kNewline).append("※").append(page.name).append(":").append(judgment.judgment);
    text.append(kIndent).append(judgment.tuan).append(kIndent).append(judgment.xiang);
    text.append(kNewline).append(kNewline);
    for (int line = 0; line < 6; ++line) {
        // Without a six-character pattern, every label takes the yin number 六.
        const bool yang = lines.size() == 6 && LineAt(lines, line) == '1';
        const LineParts parts = SplitLine(TextTable::Get(ClassicLineTextId(number, line + 1)));
        text.append("★").append(LineLabel(line, yang)).append(":").append(parts.text);
        text.append(kIndent).append(parts.xiang).append(kNewline).append(kNewline);
    }
    // Only place 0 of the 乾 and 坤 palaces gets the extra use-of-nines or use-of-sixes text.
    if (place == 0 && (palace == kQian || palace == kKun)) {
        const LineParts extra = SplitLine(TextTable::Get(palace == kQian ? kUseOfNinesTextId : kUseOfSixesTextId));
        text.append("★").append(extra.text).append(kIndent).append(extra.xiang);
    }
    return page;
}

int HexagramNumberOfName(std::string_view name) {
    if (name.empty()) return -1;
    if (const int n = HexagramOfName(name); n >= 0) return n;
    for (int n = 0; n < kPalaceCount * kHexagramsPerPalace; ++n)
        if (SameInEitherScript(ShortName(n), name)) return n;
    return -1;
}

int HexagramNamedAt(std::string_view line, std::size_t at) {
    for (int n = 0; n < kPalaceCount * kHexagramsPerPalace; ++n) {
        const TwoScriptName names = HexagramNames(n);
        for (std::string_view name : {names.simplified, names.traditional}) {
            // Only occurrences that start on a character of the line count.
            for (std::size_t pos = 0; pos < line.size() && pos <= at;
                 pos += static_cast<unsigned char>(line[pos]) >= 0x81 ? 2 : 1)
                if (line.substr(pos, name.size()) == name && at < pos + name.size()) return n;
        }
    }
    return -1;
}

int HexagramOfFindText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // One or two digits are a received-order number; three digits or any other text goes to the
    // name lookup.
    if (!text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string_view::npos)
        return HexagramOfReceivedNumber(std::stoi(std::string(text)));
    return HexagramNumberOfName(text);
}

}  // namespace chenglan
