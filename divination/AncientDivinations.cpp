/*
 * Reads the GBK miscellaneous divinations file and picks pieces out of its lines.
 * ReadAncientDivinations loads the bytes, refuses non-GBK text and splits the rest with
 * SplitTextLines. AncientDivinationKinds takes the kind names from the first line, and
 * AncientDivinationSection gathers one kind's section; both work on that list of lines.
 */
#include "divination/AncientDivinations.h"

#include "text/FileBytes.h"
#include "text/Gbk.h"
#include "text/PathText.h"

namespace chenglan {

std::string AncientDivinationsPath(const std::string& appDir) {
    if (appDir.empty()) return "dat/zazhan.txt";
    // A trailing slash is not doubled: "app" and "app/" both give "app/dat/zazhan.txt".
    return appDir + (appDir.back() == '/' ? "" : "/") + "dat/zazhan.txt";
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // A CR LF pair ends one line: "a\r\nb" gives "a" and "b", while "a\n\nb" gives "a", "",
        // "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a break is kept, and a final break adds no empty line.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::vector<std::string>> AncientDivinationLines(std::string_view bytes) {
    if (!IsGbkText(bytes)) return std::nullopt;
    return SplitTextLines(bytes);
}

std::optional<std::vector<std::string>> ReadAncientDivinations(const std::string& path, std::string* error) {
    std::string bytes, reason;
    if (!ReadFileBytes(path, bytes, reason)) {
        if (error) *error = reason;
        return std::nullopt;
    }
    auto lines = AncientDivinationLines(bytes);
    if (!lines && error) *error = "古代杂占文件 " + PathForMessage(path) + " 不是GBK文本";
    return lines;
}

std::vector<std::string> AncientDivinationKinds(std::string_view firstLine) {
    std::vector<std::string> kinds;
    std::size_t start = 0;
    // The loop keeps only text that a comma ends: "甲,乙,丙" gives 甲 and 乙, and ",," gives two empty
    // names.
    for (std::size_t comma = firstLine.find(','); comma != std::string_view::npos; comma = firstLine.find(',', start)) {
        kinds.emplace_back(firstLine.substr(start, comma - start));
        start = comma + 1;
    }
    return kinds;
}

std::vector<std::string> AncientDivinationKinds(const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    return AncientDivinationKinds(lines.front());
}

std::string AncientDivinationSection(const std::vector<std::string>& lines, std::string_view kind) {
    const std::string key = "[" + std::string(kind) + "]";
    std::string text;
    bool found = false;
    for (const std::string& line : lines) {
        // The order of the three tests matters. An "[end]" before the header is ignored. The
        // header line itself, and any repeat of it, is never appended.
        if (found && line == "[end]") break;
        if (!found && line == key) found = true;
        if (found && line != key) text.append(line).append("\n");
    }
    return text;
}

}  // namespace chenglan
