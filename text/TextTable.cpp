#include "text/TextTable.h"

#include <algorithm>
#include <cstdint>

#include "text/TextTableData.h"

namespace chenglan {

std::string_view TextTable::Get(int id) {
    const TextEntry* begin = kTextEntries;
    const TextEntry* end = kTextEntries + kTextEntryCount;
    const TextEntry* it =
        std::lower_bound(begin, end, id, [](const TextEntry& e, int key) { return e.id < key; });
    if (it == end || it->id != id) return {};
    return std::string_view(reinterpret_cast<const char*>(kTextBlob) + it->offset, it->length);
}

int TextTable::Count() { return static_cast<int>(kTextEntryCount); }

int TextTable::IdAt(int n) {
    if (n < 0 || n >= Count()) return -1;
    return kTextEntries[n].id;
}

}  // namespace chenglan
