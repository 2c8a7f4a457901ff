// Build-time tool of the fuzz build: rewrites a UTF-8 C++ source so that its narrow string and
// character literals hold GBK bytes, as GCC's -fexec-charset=GBK makes them; clang, which builds
// the fuzz targets, knows no other execution character set than UTF-8 but passes the bytes of a
// literal through as they stand. Comments, identifiers and the literals with an encoding prefix
// (u8, u, U, L) keep their UTF-8. A GBK byte 0x5C (a trail byte, the backslash) in a literal that
// takes escapes is written \134, so that it stays a byte of its character.
// Usage: gbk_literals INPUT OUTPUT
#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>

#include "text/Gbk.h"

namespace {

// The GBK bytes of one UTF-8 character; empty when GBK has none.
std::string Gbk(const std::string& utf8) {
    chenglan::Converted gbk = chenglan::GbkFromUtf8(utf8);
    return gbk.ok() ? std::move(gbk.text) : std::string();
}

std::size_t Utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Converter {
public:
    explicit Converter(const std::string& in) : in_(in) {}

    bool Run(std::string& out) {
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '/' && Next() == '/') {
                CopyUntil("\n");
            } else if (c == '/' && Next() == '*') {
                CopyUntil("*/");
            } else if (c == '"' || (c == '\'' && !InNumber())) {
                if (!Literal(c)) return false;
                word_.clear();
            } else {
                word_ = IdentifierChar(c) || (c == '\'' && InNumber()) ? word_ + c : std::string();
                out_ += c;
                ++pos_;
            }
        }
        out = std::move(out_);
        return true;
    }
    const std::string& error() const { return error_; }

private:
    char Next() const { return pos_ + 1 < in_.size() ? in_[pos_ + 1] : '\0'; }
    // A quote inside a number is a digit separator (1'000), not a character literal.
    bool InNumber() const { return !word_.empty() && std::isdigit(static_cast<unsigned char>(word_[0])); }

    void CopyUntil(const std::string& end) {
        const std::size_t stop = in_.find(end, pos_ + 2);
        const std::size_t to = stop == std::string::npos ? in_.size() : stop + end.size();
        out_.append(in_, pos_, to - pos_);
        pos_ = to;
    }

    // A literal starting at the quote `quote`; word_ holds what stands right before it.
    bool Literal(char quote) {
        const bool raw = quote == '"' && !word_.empty() && word_.back() == 'R';
        const std::string prefix = raw ? word_.substr(0, word_.size() - 1) : word_;
        const bool narrow = prefix.empty() || !(prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L");
        std::string end(1, quote);
        out_ += quote;
        ++pos_;
        if (raw) {
            const std::size_t open = in_.find('(', pos_);
            if (open == std::string::npos) return Fail("raw string without '('");
            end = ")" + in_.substr(pos_, open - pos_) + "\"";
            out_.append(in_, pos_, open + 1 - pos_);
            pos_ = open + 1;
        }
        while (pos_ < in_.size()) {
            if (in_.compare(pos_, end.size(), end) == 0) {
                out_ += end;
                pos_ += end.size();
                return true;
            }
            const char c = in_[pos_];
            if (!raw && c == '\\') {  // an escape: the backslash and the character it escapes
                out_.append(in_, pos_, 2);
                pos_ += 2;
                continue;
            }
            if (!raw && c == '\n') return Fail("line break inside a literal");
            const std::size_t n = Utf8Length(static_cast<unsigned char>(c));
            if (n == 1 || !narrow) {
                out_ += c;
                ++pos_;
                continue;
            }
            const std::string gbk = Gbk(in_.substr(pos_, n));
            if (gbk.empty()) return Fail("no GBK form for '" + in_.substr(pos_, n) + "'");
            for (char b : gbk) out_ += !raw && b == '\\' ? std::string("\\134") : std::string(1, b);
            pos_ += n;
        }
        return Fail("literal without its end");
    }

    bool Fail(const std::string& what) {
        std::size_t line = 1;
        for (std::size_t i = 0; i < pos_ && i < in_.size(); ++i) line += in_[i] == '\n';
        error_ = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    const std::string& in_;
    std::size_t pos_ = 0;
    std::string word_;  // the identifier or number right before the current place
    std::string out_;
    std::string error_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gbk_literals INPUT OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "gbk_literals: cannot open " << argv[1] << "\n";
        return 1;
    }
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Converter converter(source);
    std::string converted;
    if (!converter.Run(converted)) {
        std::cerr << "gbk_literals: " << argv[1] << ": " << converter.error() << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << converted;
    if (!out) {
        std::cerr << "gbk_literals: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
