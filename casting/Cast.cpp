/*
 * Builds a cast from two trigram indices and a moving mask, with the upper trigram's code first so
 * the string runs top line first, and seeds RandomSource from the clock.
 */
#include "casting/Cast.h"

#include <ctime>

#include "engine/Hexagrams.h"

namespace chenglan {

Cast CastOfTrigrams(int upper, int lower, MovingMask moving) {
    Cast cast;
    cast.mainLines = TrigramCode(upper) + TrigramCode(lower);
    for (int line = 0; line < 6; ++line)
        if (moving & (1u << line)) cast.mainLines[static_cast<std::size_t>(5 - line)] += 2;
    cast.changedLines = ChangedLines(cast.mainLines);
    return cast;
}

Cast CastWithMovingLine(int upper, int lower, int movingLine) {
    return CastOfTrigrams(upper, lower, 1u << (movingLine - 1));
}

int MovingLineOfCount(int n) {
    // Negative counts also land in 1..6: -1 gives 5, and 12 gives 6.
    int r = ((n % 6) + 6) % 6;
    return r == 0 ? 6 : r;
}

RandomSource RandomSource::FromClock() {
    // <chrono> does not compile with the GBK execution character set; timespec_get gives the same.
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    return RandomSource(static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec));
}

}  // namespace chenglan
