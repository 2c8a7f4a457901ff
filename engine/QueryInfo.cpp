/*
 * Builds blank queries and copies text into fixed fields, cutting at a whole GBK character.
 */
#include "engine/QueryInfo.h"

#include <cstring>

#include "text/Gbk.h"

namespace chenglan {

QueryInfo EmptyQuery() {
    QueryInfo q;
    std::memset(static_cast<void*>(&q), 0, sizeof q);  // padding too: the block is copied whole
    q.longitude = kNoCoordinate;
    q.latitude = kNoCoordinate;
    return q;
}

void SetQueryText(char* field, std::size_t size, const char* text) {
    const std::string_view s(text ? text : "");
    // A zero-sized field gets nothing; otherwise one byte is kept for the terminator.
    const std::size_t end = size > 0 ? GbkFittingPrefix(s, size - 1) : 0;
    std::memset(field, 0, size);
    std::memcpy(field, s.data(), end);
}

}  // namespace chenglan
