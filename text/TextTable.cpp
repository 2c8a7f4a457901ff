/*
 * Looks up numbered texts in a generated index, sorted by id, that points into one byte blob, and
 * splits texts at ASCII markers found by a GBK-aware search.
 */
#include "text/TextTable.h"

#include <algorithm>
#include <cstdint>

#include "text/Gbk.h"
#include "text/TextTableData.h"

namespace chenglan {

std::string_view TextTable::Get(int id) {
    const TextEntry* begin = kTextEntries;
    const TextEntry* end = kTextEntries + kTextEntryCount;
    // The binary search relies on kTextEntries being sorted by ascending id.
    const TextEntry* it = std::lower_bound(begin, end, id, [](const TextEntry& e, int key) { return e.id < key; });
    if (it == end || it->id != id) return {};
    return std::string_view(reinterpret_cast<const char*>(kTextBlob) + it->offset, it->length);
}

int TextTable::Count() { return static_cast<int>(kTextEntryCount); }

int TextTable::IdAt(int n) {
    if (n < 0 || n >= Count()) return -1;
    return kTextEntries[n].id;
}

JudgmentParts SplitJudgment(std::string_view text) {
    constexpr std::size_t npos = std::string_view::npos;
    const std::size_t t = GbkFindAscii(text, 't');
    const std::size_t x = GbkFindAscii(text, 'x');
    JudgmentParts parts;
    // min(t, x) ends the judgment at whichever marker comes first; with neither marker, npos keeps
    // the whole text.
    parts.judgment = text.substr(0, std::min(t, x));
    // A tuan part exists only when 't' precedes 'x': "AtBxC" gives judgment A, tuan B, xiang C.
    if (t != npos && (x == npos || t < x)) parts.tuan = text.substr(t + 1, x == npos ? npos : x - t - 1);
    if (x != npos) parts.xiang = text.substr(x + 1);
    return parts;
}

LineParts SplitLine(std::string_view text) {
    const std::size_t x = GbkFindAscii(text, 'x');
    if (x == std::string_view::npos) return {text, {}};
    return {text.substr(0, x), text.substr(x + 1)};
}

}  // namespace chenglan
