// What the fuzz targets share: a property check that stops the run with the property named (so
// that libFuzzer keeps the input), and a reader that takes values off the front of the input.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(property)                                                                            \
    do {                                                                                                \
        if (!(property)) {                                                                              \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #property); \
            std::abort();                                                                               \
        }                                                                                               \
    } while (0)

namespace chenglan::fuzz {

// Takes values off the front of the fuzz input; past its end every value is 0 or empty.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t Byte() {
        if (rest_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    // A number 0 .. bound-1 (bound > 0).
    unsigned Below(unsigned bound) {
        const unsigned v = Byte() | (Byte() << 8);
        return v % bound;
    }
    // Up to `most` bytes.
    std::string Bytes(std::size_t most) {
        const std::size_t wanted = Below(static_cast<unsigned>(most) + 1);  // before rest_ is measured
        const std::size_t n = std::min(wanted, rest_.size());
        std::string out(rest_.substr(0, n));
        rest_.remove_prefix(n);
        return out;
    }
    std::string_view Rest() const { return rest_; }
    bool Empty() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

}  // namespace chenglan::fuzz
