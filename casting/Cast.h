// What every casting rule hands back: the cast (top line first) with its changed lines, or the
// message a window shows when the input is refused.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace chenglan {

struct Cast {
    std::string mainLines;     // `CastLines`: six characters '1'..'4', top line first
    std::string changedLines;  // six characters '1'/'2': every moving line inverted
};

// A refusal of the input: GBK message and the caption of its box. Empty when nothing was refused.
struct CastRefusal {
    std::string message;
    std::string caption;
    bool clearInput = false;  // the window empties the refused field (else it only focuses it)
    bool empty() const { return message.empty(); }
};

// A value or the refusal that stands in its place.
template <typename T>
struct Checked {
    T value{};
    CastRefusal refusal;
    bool ok() const { return refusal.empty(); }
    static Checked Refused(std::string message, std::string caption, bool clearInput = false) {
        return Refused(CastRefusal{std::move(message), std::move(caption), clearInput});
    }
    static Checked Refused(CastRefusal refusal) {
        Checked c;
        c.refusal = std::move(refusal);
        return c;
    }
};

// Bit k set: line index k (0 = first, bottom line) moves.
using MovingMask = unsigned;
inline constexpr MovingMask kAllLinesMoving = 0x3F;

// The cast of an upper and a lower trigram (indices 0..7) with the lines of `moving` moving: a
// moving line gets 2 added in the main lines ('1' -> '3', '2' -> '4') and is inverted in the
// changed lines.
Cast CastOfTrigrams(int upper, int lower, MovingMask moving);
// The same with exactly one moving line, numbered 1..6 from the bottom.
Cast CastWithMovingLine(int upper, int lower, int movingLine);
// A count reduced to a moving line: n mod 6, a remainder 0 meaning 6.
int MovingLineOfCount(int n);

// A uniform source of 31-bit numbers (0 .. 2^31 - 1), seeded from the clock or, for repeatable
// casts and tests, from a given seed.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}
    static RandomSource FromClock();
    std::uint32_t Next31() { return static_cast<std::uint32_t>(engine_() >> 33); }
    int NextBit() { return static_cast<int>(Next31() & 1u); }

private:
    std::mt19937_64 engine_;
};

}  // namespace chenglan
