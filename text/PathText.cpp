/*
 * Renders a path byte by byte for messages: printable ASCII is copied, ASCII control bytes and
 * bytes that start no well-formed UTF-8 sequence become \xNN, and each well-formed sequence is
 * converted to GBK on its own. When that conversion fails or gives nothing, all bytes of that one
 * sequence are escaped, so one character GBK lacks never spoils the rest of the name.
 */
#include "text/PathText.h"

#include "text/Gbk.h"

namespace chenglan {
namespace {

// Each byte becomes four characters; e.g. 0x1B gives "\x1B" from digits[1] and digits[11].
void AppendEscaped(std::string& out, std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    for (unsigned char c : bytes) {
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 15];
    }
}

// Length of the well-formed UTF-8 sequence at text[pos] (from 2 bytes), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // The lead byte alone sets the length; C0, C1, F5 to FF and the continuation bytes 80 to BF
    // give 0.
    const std::size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    // A sequence cut off by the end of the text is refused like a malformed one.
    if (n == 0 || pos + n > text.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string PathForMessage(std::string_view path) {
    std::string out;
    for (std::size_t pos = 0; pos < path.size();) {
        const auto c = static_cast<unsigned char>(path[pos]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                AppendEscaped(out, path.substr(pos, 1));
            else
                out += path[pos];
            ++pos;
            continue;
        }
        const std::size_t n = Utf8Length(path, pos);
        // Only the lead byte is escaped here; the bytes after it are judged again, each on its
        // own.
        if (n == 0) {
            AppendEscaped(out, path.substr(pos, 1));
            ++pos;
            continue;
        }
        // Overlong forms and surrogates are refused by the codec and come out escaped too.
        const Converted gbk = GbkFromUtf8(path.substr(pos, n));
        if (gbk.ok() && !gbk.text.empty())
            out += gbk.text;
        else
            AppendEscaped(out, path.substr(pos, n));
        pos += n;
    }
    return out;
}

}  // namespace chenglan
