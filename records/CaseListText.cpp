#include "records/CaseListText.h"

#include <charconv>
#include <cstring>

#include "engine/Symbols.h"

namespace chenglan {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kEscapedSize = 4;  // \xNN

// A control byte is never part of a double-byte GBK character (trail bytes start at 0x40).
bool Shown(char c, bool lineBreaks) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u != 0x7F) || (lineBreaks && (c == '\r' || c == '\n'));
}

// Writes `text` shown safely at `out`, which has room for kEscapedSize bytes a text byte.
char* WriteShown(char* out, std::string_view text, bool lineBreaks) {
    for (char c : text) {
        if (Shown(c, lineBreaks)) {
            *out++ = c;
            continue;
        }
        auto u = static_cast<unsigned char>(c);
        *out++ = '\\';
        *out++ = 'x';
        *out++ = kHexDigits[u >> 4];
        *out++ = kHexDigits[u & 15];
    }
    return out;
}

}  // namespace

std::string CaseListHead() { return "ID\t求测人\t日期\t类别\t占问事宜\n"; }

void AppendShownText(std::string& out, std::string_view gbk, bool lineBreaks) {
    const std::size_t at = out.size();
    out.resize(at + kEscapedSize * gbk.size());
    out.resize(static_cast<std::size_t>(WriteShown(out.data() + at, gbk, lineBreaks) - out.data()));
}

void AppendCaseListRow(std::string& out, const CaseView& slot) {
    // Room for the longest row: every text byte escaped.
    constexpr std::size_t kIdRoom = 12, kTabs = 5;
    char row[kIdRoom + kDateTextRoom + kTabs +
             kEscapedSize * (sizeof CaseRecord::asker + sizeof CaseRecord::category + sizeof CaseRecord::matter)];
    char* p = std::to_chars(row, row + kIdRoom, slot.id()).ptr;
    *p++ = '\t';
    p = WriteShown(p, slot.asker(), false);
    *p++ = '\t';
    p = WriteDateText(p, slot.castTime(), slot.lunarInput(), slot.leapMonth());
    *p++ = '\t';
    p = WriteShown(p, slot.category(), false);
    *p++ = '\t';
    p = WriteShown(p, slot.matter(), false);
    *p++ = '\n';
    out.append(row, static_cast<std::size_t>(p - row));
}

std::string UseGodText(std::int32_t relation) {
    return relation >= 0 && relation < kRelationCount ? std::string(RelationName(relation)) : std::to_string(relation);
}

}  // namespace chenglan
