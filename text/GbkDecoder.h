// GBK -> UTF-8 for display of much text at once (a list of thousands of records): the codec
// converts the characters of one lead byte together, the first time one of them is met, and
// after that each character is looked up. The result is that of Utf8ForDisplay.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chenglan {

class GbkDecoder {
public:
    GbkDecoder();
    // Appends the UTF-8 form of `gbk` to `out`; bytes that are not GBK become U+FFFD.
    void AppendUtf8(std::string_view gbk, std::string& out);
    // The same into `out`, which has room for 3 * gbk.size() bytes; returns the end of what it
    // wrote.
    char* Decode(std::string_view gbk, char* out);

private:
    void LoadLead(unsigned char lead);
    std::uint32_t Single(unsigned char byte);

    // Per double-byte code (lead * 256 + trail): its UTF-8 bytes, the first in the low byte,
    // and their number in the top byte; 0 while its lead byte has not been converted.
    std::vector<std::uint32_t> table_;
    // The same for a byte from 0x80 up that starts no double-byte character.
    std::vector<std::uint32_t> singles_;
};

}  // namespace chenglan
