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
    std::size_t end = 0;
    while (end < s.size()) {
        const std::size_t next = end + GbkCharLength(s, end);
        if (next + 1 > size) break;
        end = next;
    }
    std::memset(field, 0, size);
    std::memcpy(field, s.data(), end);
}

}  // namespace chenglan
