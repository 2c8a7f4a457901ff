// The stroke table dat/hzlen.dat held in memory: any bytes are read without harm; every GB2312
// character's count is the record at its place while the table holds it, 0 past its end, and a
// text that is no GB2312 character has none.
#include <string>

#include "FuzzSupport.h"
#include "casting/StrokeTable.h"

using namespace chenglan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view table(reinterpret_cast<const char*>(data), size);
    for (int hi = 0xB0; hi <= 0xF7; ++hi)
        for (int lo = 0xA1; lo <= 0xFE; ++lo) {
            const char character[2] = {static_cast<char>(hi), static_cast<char>(lo)};
            const std::size_t at = static_cast<std::size_t>((hi - 0xB0) * 94 + (lo - 0xA1)) * kStrokeRecordSize;
            const int expected =
                at + kStrokeRecordSize <= size ? static_cast<std::int16_t>(data[at + 2] | (data[at + 3] << 8)) : 0;
            FUZZ_CHECK(StrokesInTable(table, std::string_view(character, 2)) == expected);
        }
    // Texts that are no GB2312 character: a symbol row, a byte below 0xA0, one byte, three bytes.
    for (std::string_view text : {std::string_view("\xA1\xA1"), std::string_view("\xB0\x40"), std::string_view("a"),
                                  std::string_view("\xB0\xA1\xB0")})
        FUZZ_CHECK(StrokesInTable(table, text) == 0);
    return 0;
}
