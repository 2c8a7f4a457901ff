/*
 * Converts text between UTF-8 and GBK through iconv. Run drives one conversion, doubling its
 * buffer on E2BIG, and hands each bad sequence to a callback. That callback either stops with a
 * message or supplies a replacement and a number of bytes to skip: GbkFromUtf8 and Utf8FromGbk
 * stop, while Utf8ForDisplay substitutes U+FFFD. IsGbkText checks codes against a table built once
 * by asking iconv code by code. GbkCharLength fixes the character boundaries that GbkFittingPrefix
 * and GbkFind walk, so a trail byte equal to an ASCII byte is never taken for a character.
 */
#include "text/Gbk.h"

#include <iconv.h>

#include <bitset>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace chenglan {
namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenIconv(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as (iconv_t)-1; this becomes an empty handle, so callers test it
    // with `!`.
    if (cd == reinterpret_cast<iconv_t>(-1)) return IconvHandle{};
    return IconvHandle{cd};
}

// For example, the bytes 81 40 give "81 40".
std::string HexBytes(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // Continuation bytes and bytes from 0xF8 up count as a sequence of one byte.
    return 1;
}

const char* Msg(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Converts `in`; on an unconvertible or malformed sequence calls onBad(position) which either
// returns a replacement to emit (and the conversion skips `skip` bytes) or stops the conversion.
template <typename OnBad>
Converted Run(const char* to, const char* from, std::string_view in, OnBad onBad) {
    Converted result;
    IconvHandle cd = OpenIconv(to, from);
    if (!cd) {
        result.error = std::string(Msg(u8"系统缺少 GBK 编码转换支持（iconv）"));
        return result;
    }
    std::string out;
    // The first guess is twice the input plus some slack; E2BIG doubles it until the rest fits.
    out.resize(in.size() * 2 + 16);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    std::size_t outPos = 0;
    while (inLeft > 0) {
        char* outPtr = out.data() + outPos;
        std::size_t outLeft = out.size() - outPos;
        std::size_t rc = iconv(static_cast<iconv_t>(cd.get()), &inPtr, &inLeft, &outPtr, &outLeft);
        // The output position is taken before the error check, so bytes converted before a failure
        // are kept.
        outPos = static_cast<std::size_t>(outPtr - out.data());
        // Any result other than -1 means iconv consumed all of the input.
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL (truncated sequence at the end).
        std::size_t pos = in.size() - inLeft;
        std::string replacement;
        std::size_t skip = 0;
        // A callback that stops leaves result.text empty and result.error set.
        if (!onBad(pos, errno == EINVAL, replacement, skip, result.error)) return result;
        if (outPos + replacement.size() > out.size()) out.resize(out.size() * 2 + replacement.size());
        out.replace(outPos, replacement.size(), replacement);
        outPos += replacement.size();
        // Skipping moves past the bad bytes, and the reset below clears the shift state before
        // conversion resumes.
        inPtr += skip;
        inLeft -= skip;
        iconv(static_cast<iconv_t>(cd.get()), nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(outPos);
    result.text = std::move(out);
    return result;
}

}  // namespace

Converted GbkFromUtf8(std::string_view utf8) {
    return Run(
        "GBK", "UTF-8", utf8, [&](std::size_t pos, bool truncated, std::string&, std::size_t&, std::string& error) {
            std::size_t len = Utf8SequenceLength(static_cast<unsigned char>(utf8[pos]));
            std::string_view ch = utf8.substr(pos, len);
            // Tell a character GBK lacks from a malformed sequence.
            IconvHandle cd = OpenIconv("UTF-32LE", "UTF-8");
            bool valid = false;
            char buf[8] = {};
            // A sequence cut off at the end, or shorter than its lead byte claims, is counted as
            // malformed.
            if (cd && !truncated && ch.size() == len) {
                char* ip = const_cast<char*>(ch.data());
                std::size_t il = ch.size();
                char* op = buf;
                std::size_t ol = sizeof buf;
                valid = iconv(static_cast<iconv_t>(cd.get()), &ip, &il, &op, &ol) != static_cast<std::size_t>(-1);
            }
            if (valid) {
                // Named by its code too: a font may not draw it.
                const auto u = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(buf[i])); };
                char code[16];
                // buf holds the code point little-endian; 😀 (F0 9F 98 80) becomes 00 F6 01 00,
                // printed as "U+1F600". Shorter codes are padded to four hex digits.
                std::snprintf(code, sizeof code, "U+%04X", u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24);
                error = std::string(Msg(u8"文字“")) + std::string(ch) + Msg(u8"”（") + code +
                        Msg(u8"）无法用 GBK 编码保存，请换用其他文字");
            } else {
                // Up to four bytes from the bad position are shown, fewer near the end.
                error = std::string(Msg(u8"输入不是有效的 UTF-8 文本（字节 ")) + HexBytes(utf8.substr(pos, 4)) +
                        Msg(u8"）");
            }
            return false;
        });
}

Converted Utf8FromGbk(std::string_view gbk) {
    return Run("UTF-8", "GBK", gbk, [&](std::size_t pos, bool, std::string&, std::size_t&, std::string& error) {
        // The bad byte is shown together with the byte after it, or alone at the end.
        error = std::string(Msg(u8"文本含有不是 GBK 编码的字节（")) + HexBytes(gbk.substr(pos, 2)) + Msg(u8"）");
        return false;
    });
}

// For example, U+4E2D takes the three-byte branch: 0x4E2D>>12 gives E4, (c>>6)&0x3F = 0x38 gives
// B8, and c&0x3F = 0x2D gives AD.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8ForDisplay(std::string_view gbk) {
    Converted c =
        Run("UTF-8", "GBK", gbk, [&](std::size_t pos, bool, std::string& replacement, std::size_t& skip, std::string&) {
            replacement = "\xEF\xBF\xBD";
            // The skip is the GBK character length, so a pair the codec rejects becomes one U+FFFD
            // and a stray byte becomes one too. pos is always inside the text, so the skip is at
            // least 1.
            skip = GbkCharLength(gbk, pos);
            return true;
        });
    // This callback never stops, so the text is empty only when iconv_open failed.
    return c.text;
}

namespace {

// Which codes the codec converts: every double-byte code (lead * 256 + trail) and, at 0x00-0xFF,
// the bytes it takes alone. Asked of the codec once, one code at a time.
std::bitset<65536> ConvertibleCodes() {
    std::bitset<65536> ok;
    // ASCII is always convertible, so without iconv only pure ASCII passes IsGbkText.
    for (unsigned b = 0; b < 0x80; ++b) ok.set(b);
    IconvHandle cd = OpenIconv("UTF-8", "GBK");
    if (!cd) return ok;
    auto converts = [&](const char* in, std::size_t n) {
        char out[8];
        char* ip = const_cast<char*>(in);
        char* op = out;
        std::size_t il = n, ol = sizeof out;
        // The state is reset before each probe so that a failed probe cannot affect the next one.
        iconv(static_cast<iconv_t>(cd.get()), nullptr, nullptr, nullptr, nullptr);
        // Requiring il == 0 makes a lone lead byte, which iconv leaves unconsumed, count as not
        // convertible.
        return iconv(static_cast<iconv_t>(cd.get()), &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && il == 0;
    };
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        const char one[1] = {static_cast<char>(b)};
        ok.set(b, converts(one, 1));
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            // Trail 0x7F is skipped, as in GbkCharLength, so such pairs are never looked up as
            // two-byte codes.
            if (trail != 0x7F) ok.set(lead * 256 + trail, converts(two, 2));
        }
    return ok;
}

}  // namespace

bool IsGbkText(std::string_view gbk) {
    // The table is built once, on the first call, and shared by all later calls.
    static const std::bitset<65536> convertible = ConvertibleCodes();
    for (std::size_t pos = 0; pos < gbk.size();) {
        const std::size_t n = GbkCharLength(gbk, pos);
        // A single byte indexes itself and a pair indexes lead*256+trail, so B0 A1 gives 0xB0A1.
        // Leads start at 0x81, so pair codes start at 0x8140 and never collide with single-byte
        // codes.
        const unsigned code =
            n == 2 ? static_cast<unsigned char>(gbk[pos]) * 256u + static_cast<unsigned char>(gbk[pos + 1])
                   : static_cast<unsigned char>(gbk[pos]);
        if (!convertible[code]) return false;
        pos += n;
    }
    return true;
}

std::size_t GbkCharLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    unsigned char lead = static_cast<unsigned char>(text[pos]);
    // A lead byte in the last position has no trail and counts as a stray single byte.
    if (lead >= 0x81 && lead <= 0xFE && pos + 1 < text.size()) {
        unsigned char trail = static_cast<unsigned char>(text[pos + 1]);
        if (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) return 2;
    }
    return 1;
}

// For "A" followed by a two-byte character, maxBytes 2 gives 1 rather than cutting the character
// in half.
std::size_t GbkFittingPrefix(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + GbkCharLength(text, end);
        if (next > maxBytes) break;
        end = next;
    }
    return end;
}

std::size_t GbkFindAscii(std::string_view text, char ch, std::size_t from) {
    // Searching for the one-byte needle through GbkFind applies the same boundary rule.
    return GbkFind(text, std::string_view(&ch, 1), from);
}

namespace {

// A byte that is a character of its own wherever it stands (no lead byte, no trail byte): the
// position after it is a character boundary.
bool IsSingleByteAnywhere(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes below 0x40 are neither lead bytes (0x81 and up) nor trail bytes (0x40 and up); 0x7F is
    // never a trail, and 0xFF is neither lead nor trail.
    return b < 0x40 || b == 0x7F || b == 0xFF;
}

// Whether a character starts at `pos`, walking whole characters from the nearest boundary
// before it (the start, or the position after a byte that is a character wherever it stands).
bool StartsCharacter(std::string_view text, std::size_t pos) {
    // Take B0 41 41 and pos 1: the walk backs up to 0, steps over the pair to 2, and 2 ≠ 1, so
    // there is no start. For pos 2 the walk reaches 2 exactly, so it is a start.
    std::size_t walk = pos;
    while (walk > 0 && !IsSingleByteAnywhere(text[walk - 1])) --walk;
    while (walk < pos) walk += GbkCharLength(text, walk);
    return walk == pos;
}

}  // namespace

std::size_t GbkFind(std::string_view text, std::string_view needle, std::size_t from) {
    // An empty needle matches at the first character start at or after `from`; when `from` is at
    // or past the end the result is npos.
    if (needle.empty()) {
        for (std::size_t pos = 0; pos < text.size(); pos += GbkCharLength(text, pos))
            if (pos >= from) return pos;
        return std::string_view::npos;
    }
    // Byte matches in order, the first that starts a character.
    for (std::size_t pos = text.find(needle, from); pos != std::string_view::npos; pos = text.find(needle, pos + 1))
        if (StartsCharacter(text, pos)) return pos;
    return std::string_view::npos;
}

}  // namespace chenglan
