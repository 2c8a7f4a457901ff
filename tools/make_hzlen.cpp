// Generates the stroke table dat/hzlen.dat: one 4-byte record per cell of the GB2312 Chinese rows
// 16-87 (6768 records, row by row). Bytes 0-1 hold the cell's GB2312 code (zero for the five empty
// cells of row 55); bytes 2-3 hold the stroke count of the character's traditional form, signed
// 16-bit little-endian, 0 when unknown.
//
// The traditional form is the one OpenCC's simplified-to-traditional character table chooses (its
// first value; a character the table does not list is its own traditional form). The count is
// Unihan's kTotalStrokes of that form, the traditional (second) value where two are given.
//
// Usage: make_hzlen OUTPUT [OPENCC_DIR [UNIHAN_DIR]]
//   OPENCC_DIR defaults to /usr/share/opencc (STCharacters.ocd2 is read),
//   UNIHAN_DIR to /usr/share/unicode (every Unihan_*.txt.bz2 in it is searched for kTotalStrokes).
#include <bzlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <opencc/MarisaDict.hpp>

#include "text/Gbk.h"

namespace {

constexpr int kFirstRow = 16;
constexpr int kRows = 72;
constexpr int kCells = 94;
constexpr int kRecords = kRows * kCells;  // 6768

struct Fail {
    std::string message;
};

// Decodes the first UTF-8 character of `s` into a code point (0 when `s` is not one character).
char32_t SingleCodePoint(const std::string& s) {
    if (s.empty()) return 0;
    unsigned char c = static_cast<unsigned char>(s[0]);
    std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || len != s.size()) return 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

std::string ReadBzip2(const std::filesystem::path& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw Fail{path.string() + ": cannot open"};
    int error = BZ_OK;
    BZFILE* bz = BZ2_bzReadOpen(&error, file, 0, 0, nullptr, 0);
    std::string out;
    char buffer[1 << 16];
    while (error == BZ_OK) {
        int n = BZ2_bzRead(&error, bz, buffer, sizeof buffer);
        if (error == BZ_OK || error == BZ_STREAM_END) out.append(buffer, static_cast<std::size_t>(n));
    }
    BZ2_bzReadClose(nullptr, bz);
    std::fclose(file);
    if (error != BZ_STREAM_END) throw Fail{path.string() + ": not a readable bzip2 file"};
    return out;
}

// kTotalStrokes of every code point listed in the Unihan files of `dir`.
std::map<char32_t, int> ReadTotalStrokes(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("Unihan_", 0) == 0 && name.size() > 8 && name.ends_with(".txt.bz2"))
            files.push_back(entry.path());
    }
    if (ec) throw Fail{dir.string() + ": cannot list"};
    std::sort(files.begin(), files.end());
    std::map<char32_t, int> strokes;
    for (const auto& path : files) {
        std::string text = ReadBzip2(path);
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(pos, end - pos);
            pos = end + 1;
            // "U+5F35<TAB>kTotalStrokes<TAB>11" or "...<TAB>7 9" (simplified value, traditional value).
            std::size_t tab1 = line.find('\t');
            if (line.rfind("U+", 0) != 0 || tab1 == std::string::npos) continue;
            std::size_t tab2 = line.find('\t', tab1 + 1);
            if (tab2 == std::string::npos || line.compare(tab1 + 1, tab2 - tab1 - 1, "kTotalStrokes") != 0) continue;
            char32_t cp = static_cast<char32_t>(std::stoul(line.substr(2, tab1 - 2), nullptr, 16));
            std::string values = line.substr(tab2 + 1);
            std::size_t lastSpace = values.find_last_of(' ');
            std::string chosen = lastSpace == std::string::npos ? values : values.substr(lastSpace + 1);
            strokes[cp] = std::stoi(chosen);
        }
    }
    if (strokes.empty()) throw Fail{dir.string() + ": no kTotalStrokes found in Unihan_*.txt.bz2"};
    return strokes;
}

opencc::MarisaDictPtr ReadCharacterTable(const std::filesystem::path& dir) {
    std::filesystem::path path = dir / "STCharacters.ocd2";
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw Fail{path.string() + ": cannot open"};
    opencc::MarisaDictPtr dict;
    try {
        dict = opencc::MarisaDict::NewFromFile(file);
    } catch (const std::exception& e) {
        std::fclose(file);
        throw Fail{path.string() + ": " + e.what()};
    }
    std::fclose(file);
    return dict;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: make_hzlen OUTPUT [OPENCC_DIR [UNIHAN_DIR]]\n";
        return 2;
    }
    const std::filesystem::path openccDir = argc > 2 ? argv[2] : "/usr/share/opencc";
    const std::filesystem::path unihanDir = argc > 3 ? argv[3] : "/usr/share/unicode";
    try {
        opencc::MarisaDictPtr traditional = ReadCharacterTable(openccDir);
        std::map<char32_t, int> strokes = ReadTotalStrokes(unihanDir);

        std::string table(kRecords * 4, '\0');
        int characters = 0;
        std::vector<std::string> missing;
        for (int record = 0; record < kRecords; ++record) {
            const unsigned char hi = static_cast<unsigned char>(0xA0 + kFirstRow + record / kCells);
            const unsigned char lo = static_cast<unsigned char>(0xA1 + record % kCells);
            const std::string gbk{static_cast<char>(hi), static_cast<char>(lo)};
            chenglan::Converted utf8 = chenglan::Utf8FromGbk(gbk);
            const char32_t cp = SingleCodePoint(utf8.text);
            if (!utf8.ok() || cp < 0x2E80 || (cp >= 0xE000 && cp <= 0xF8FF)) continue;  // an empty cell
            ++characters;
            std::string form = utf8.text;
            if (auto entry = traditional->Match(form.data(), form.size()); !entry.IsNull())
                form = entry.Get()->GetDefault();
            auto found = strokes.find(SingleCodePoint(form));
            if (found == strokes.end()) found = strokes.find(SingleCodePoint(utf8.text));
            if (found == strokes.end() || found->second <= 0 || found->second > 0x7FFF) {
                missing.push_back(utf8.text);
                continue;
            }
            table[4 * record] = static_cast<char>(hi);
            table[4 * record + 1] = static_cast<char>(lo);
            table[4 * record + 2] = static_cast<char>(found->second & 0xFF);
            table[4 * record + 3] = static_cast<char>((found->second >> 8) & 0xFF);
        }
        if (characters != 6763) throw Fail{"expected 6763 GB2312 characters, found " + std::to_string(characters)};
        for (const std::string& c : missing) std::cerr << "make_hzlen: no stroke count for " << c << "\n";

        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(table.data(), static_cast<std::streamsize>(table.size()));
        out.close();
        if (!out) throw Fail{std::string(argv[1]) + ": cannot write"};
    } catch (const Fail& f) {
        std::cerr << "make_hzlen: " << f.message << "\n";
        return 1;
    } catch (const std::exception& e) {  // a malformed line of the sources
        std::cerr << "make_hzlen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
