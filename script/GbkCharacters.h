// Every double-byte character of GBK with its Unicode form: for reading traditional text as
// simplified, and for keeping the display's conversion to characters GBK holds (a pane saved while
// traditional is on view is written in GBK).
#pragma once

#include <cstdint>
#include <vector>

namespace chenglan {

struct GbkCharacter {
    std::uint16_t code;  // lead byte << 8 | trail byte
    char16_t unicode;
};

// In code order; built once.
const std::vector<GbkCharacter>& GbkDoubleByteCharacters();

// Whether GBK holds `c` (ASCII and every double-byte character).
bool GbkHolds(char16_t c);

}  // namespace chenglan
