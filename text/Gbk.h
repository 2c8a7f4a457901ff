// GBK <-> UTF-8 conversion at the edges of the program (windows, command line, repo sources).
// The core keeps every text as GBK bytes; this is the one place that converts.
#pragma once

#include <string>
#include <string_view>

namespace chenglan {

// Outcome of a conversion: the converted bytes, or an error (UTF-8) saying what could not be held.
struct Converted {
    std::string text;
    std::string error;
    bool ok() const { return error.empty(); }
};

// A UTF-8 literal (u8"...") as bytes, whatever the execution character set of the file.
inline std::string Utf8Literal(std::u8string_view s) { return std::string(s.begin(), s.end()); }

// UTF-8 -> GBK. Fails with a clear message naming the first character GBK cannot hold,
// or on malformed UTF-8. Never mangles text silently.
Converted GbkFromUtf8(std::string_view utf8);

// GBK -> UTF-8. Fails on bytes that are not GBK.
Converted Utf8FromGbk(std::string_view gbk);

// GBK -> UTF-8 for display of text the core produced: undecodable bytes become U+FFFD.
std::string Utf8ForDisplay(std::string_view gbk);

// Appends the UTF-8 bytes of the code point `c` (at most U+10FFFF) to `out`.
void AppendUtf8(std::string& out, char32_t c);

// True when all of `gbk` is text the codec converts: ASCII and the double-byte characters GBK
// defines (not its unassigned and user-defined codes, not a lead byte without its trail byte).
bool IsGbkText(std::string_view gbk);

// Length in bytes of the GBK character starting at text[pos] (1 for ASCII, 2 for a double-byte
// character; 1 for a stray byte).
std::size_t GbkCharLength(std::string_view text, std::size_t pos);

// Length of the longest prefix of `text` made of whole GBK characters that fits in `maxBytes`
// bytes (for fixed-width fields: a character is never cut in half).
std::size_t GbkFittingPrefix(std::string_view text, std::size_t maxBytes);

// Position of the first character equal to the ASCII byte `ch`, walking whole GBK characters so
// that a trail byte (which may equal an ASCII letter) never matches. npos when absent.
std::size_t GbkFindAscii(std::string_view text, char ch, std::size_t from = 0);

// Position of the first occurrence of `needle` that starts on a character boundary at or after
// `from`. npos when absent.
std::size_t GbkFind(std::string_view text, std::string_view needle, std::size_t from = 0);

}  // namespace chenglan
