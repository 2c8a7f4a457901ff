#include "script/GbkCharacters.h"

#include <string>

#include "script/Utf16.h"
#include "text/Gbk.h"

namespace chenglan {

namespace {

// Every code decoded at once; codes that are no character are left out.
std::vector<GbkCharacter> Decode() {
    std::string all;
    std::vector<std::uint16_t> codes;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            all += static_cast<char>(lead);
            all += static_cast<char>(trail);
            codes.push_back(static_cast<std::uint16_t>(lead << 8 | trail));
        }
    const std::u16string decoded = Utf16FromUtf8(Utf8ForDisplay(all));
    std::vector<GbkCharacter> characters;
    if (decoded.size() != codes.size()) return characters;  // every code is one BMP character (or U+FFFD)
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (decoded[i] != 0xFFFD) characters.push_back({codes[i], decoded[i]});
    return characters;
}

std::vector<bool> HeldSet() {
    std::vector<bool> held(0x10000, false);
    for (char16_t c = 0; c < 0x80; ++c) held[c] = true;
    for (const GbkCharacter& g : GbkDoubleByteCharacters()) held[g.unicode] = true;
    return held;
}

}  // namespace

const std::vector<GbkCharacter>& GbkDoubleByteCharacters() {
    static const std::vector<GbkCharacter> characters = Decode();  // read only once built
    return characters;
}

bool GbkHolds(char16_t c) {
    static const std::vector<bool> held = HeldSet();
    return held[c];
}

}  // namespace chenglan
