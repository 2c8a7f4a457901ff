// The casts the reading benchmarks compose, one after another: eight casts (still, one moving
// line, all moving) at times spread over a century, with every use god in turn.
#pragma once

#include <cstdint>

#include "engine/Hexagrams.h"
#include "engine/QueryInfo.h"

namespace chenglan {

// The i-th query of a run; `asker` and `matter` are GBK.
inline QueryInfo SampleQuery(int i, const char* asker, const char* matter) {
    static constexpr const char* kCasts[] = {"111114", "222131", "343434", "121212",
                                             "444444", "333333", "212112", "122341"};
    QueryInfo q = EmptyQuery();
    SetQueryText(q.asker, asker);
    SetQueryText(q.matter, matter);
    const char* lines = kCasts[i % 8];
    SetQueryText(q.mainLines, lines);
    SetQueryText(q.changedLines, ChangedLines(lines).c_str());
    q.castTime = {static_cast<std::int16_t>(1950 + i % 100), static_cast<std::int16_t>(1 + i % 12),
                  static_cast<std::int16_t>(1 + i % 28), static_cast<std::int16_t>(i % 24), 30};
    q.useGodRelation = static_cast<std::uint8_t>(i % 5);
    return q;
}

}  // namespace chenglan
