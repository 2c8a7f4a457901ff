/*
 * Caches Utf8ForDisplay's output per GBK code, so bulk decoding calls iconv once per lead byte
 * instead of once per character. Each entry packs up to three UTF-8 bytes, with their count in the
 * top byte. A stored entry always has a nonzero count, so 0 can mean not yet loaded. Decode copies
 * ASCII through, takes pairs from table_ (LoadLead fills a whole lead row on its first miss) and
 * stray high bytes from singles_ through Single.
 */
#include "text/GbkDecoder.h"

#include "text/Gbk.h"

namespace chenglan {

namespace {

constexpr unsigned char kFirstTrail = 0x40, kLastTrail = 0xFE, kNotTrail = 0x7F;
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Up to three UTF-8 bytes (every GBK character lies in the Basic Multilingual Plane).
std::uint32_t Pack(std::string_view utf8) {
    // An empty or longer result falls back to U+FFFD, so a packed value is never 0.
    if (utf8.empty() || utf8.size() > 3) utf8 = kReplacement;
    // For example, E4 B8 AD packs to 0x03ADB8E4.
    std::uint32_t v = static_cast<std::uint32_t>(utf8.size()) << 24;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[i])) << (8 * i);
    return v;
}

char* WritePacked(std::uint32_t v, char* out) {
    out[0] = static_cast<char>(v & 0xFF);
    out[1] = static_cast<char>((v >> 8) & 0xFF);
    out[2] = static_cast<char>((v >> 16) & 0xFF);
    // Three bytes are always written but only the counted ones are kept, so each write needs three
    // bytes of room; Decode's 3-bytes-per-input-byte buffer provides it.
    return out + (v >> 24);
}

std::size_t Utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

}  // namespace

GbkDecoder::GbkDecoder() : table_(256 * 256, 0), singles_(128, 0) {}

void GbkDecoder::LoadLead(unsigned char lead) {
    // Every double-byte code of the lead byte at once; each gives one character (or U+FFFD).
    std::string codes;
    // The loop builds 190 codes per lead: trails 0x40–0xFE without 0x7F.
    for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        if (trail == kNotTrail) continue;
        codes += static_cast<char>(lead);
        codes += static_cast<char>(trail);
    }
    const std::string utf8 = Utf8ForDisplay(codes);
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t n = Utf8Length(static_cast<unsigned char>(utf8[at]));
        characters.push_back(std::string_view(utf8).substr(at, n));
        at += n;
    }
    // Should the codec not answer one character a code, each code is asked alone.
    const bool oneEach = characters.size() * 2 == codes.size();
    for (std::size_t i = 0; i < codes.size(); i += 2)
        table_[lead * 256u + static_cast<unsigned char>(codes[i + 1])] =
            Pack(oneEach ? characters[i / 2] : std::string_view(Utf8ForDisplay(codes.substr(i, 2))));
}

std::uint32_t GbkDecoder::Single(unsigned char byte) {
    // A byte from 0x80 to 0xFF indexes 0 to 127.
    std::uint32_t& single = singles_[byte - 0x80u];
    // Pack never returns 0, so each byte is converted at most once.
    if (single == 0) single = Pack(Utf8ForDisplay(std::string(1, static_cast<char>(byte))));
    return single;
}

char* GbkDecoder::Decode(std::string_view gbk, char* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(gbk.data());
    const auto* end = p + gbk.size();
    while (p < end) {
        if (*p < 0x80) {
            *out++ = static_cast<char>(*p++);
            continue;
        }
        const bool pair =
            *p >= 0x81 && *p <= 0xFE && p + 1 < end && p[1] >= kFirstTrail && p[1] <= kLastTrail && p[1] != kNotTrail;
        if (!pair) {  // a byte that starts no double-byte character
            out = WritePacked(Single(*p++), out);
            continue;
        }
        const unsigned code = p[0] * 256u + p[1];
        // After LoadLead no entry of that lead is 0, so the row is converted only once.
        if (table_[code] == 0) LoadLead(p[0]);
        out = WritePacked(table_[code], out);
        p += 2;
    }
    return out;
}

void GbkDecoder::AppendUtf8(std::string_view gbk, std::string& out) {
    const std::size_t at = out.size();
    // Three bytes per input byte is the worst case; the string is then trimmed to what was
    // written.
    out.resize(at + 3 * gbk.size());
    out.resize(static_cast<std::size_t>(Decode(gbk, out.data() + at) - out.data()));
}

}  // namespace chenglan
