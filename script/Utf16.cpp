/*
 * Converts between UTF-8 and UTF-16 by hand, decoding to code points and encoding them again;
 * malformed input becomes U+FFFD instead of failing.
 */
#include "script/Utf16.h"

#include "text/Gbk.h"

namespace chenglan {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points above the BMP become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, which gives
// 0xD800+0x3D and 0xDC00+0x200.
void Append(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The sequence length comes from the lead byte; a stray continuation byte, or a lead byte
        // of 0xF8 or above, gives 0, which is treated as invalid.
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (C0 80 decodes to 0, which is below 0x80), values past U+10FFFF,
        // and encoded surrogates.
        if (valid && (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))) valid = false;
        Append(out, valid ? c : kReplacement);
        // On an error only one byte is consumed, so a truncated sequence yields one U+FFFD per
        // byte and decoding resumes at the next byte.
        i += valid ? length : 1;
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
    std::string out;
    // No unit needs more than three bytes, and a pair of two units makes four.
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // Only a high surrogate directly followed by a low one is combined; any other surrogate
        // unit becomes U+FFFD.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace chenglan
