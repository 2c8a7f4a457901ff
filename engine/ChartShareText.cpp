#include "engine/ChartShareText.h"

#include <vector>

namespace chenglan {
namespace {

// Where each GBK character of `line` starts (a lead byte 0x81.. takes two bytes).
std::vector<std::size_t> CharacterStarts(std::string_view line) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < line.size(); at += static_cast<unsigned char>(line[at]) >= 0x81 ? 2 : 1)
        starts.push_back(at);
    return starts;
}

bool IsBlank(std::string_view character) { return character == " " || character == "\t" || character == "　"; }

// The line without blanks (spaces, tabs, ideographic spaces) at its end.
std::string_view TrimmedEnd(std::string_view line) {
    const std::vector<std::size_t> starts = CharacterStarts(line);
    std::size_t end = line.size();
    for (auto it = starts.rbegin(); it != starts.rend() && IsBlank(line.substr(*it, end - *it)); ++it) end = *it;
    return line.substr(0, end);
}

// The lines of a text, whatever ends them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(begin, end - begin));
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        begin = end + 1;
    }
    return lines;
}

// The first `count` lines, trimmed, each ended by '\n', without the blank lines at their end.
std::string JoinedLines(const std::vector<std::string_view>& lines, std::size_t count) {
    while (count > 0 && TrimmedEnd(lines[count - 1]).empty()) --count;
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out.append(TrimmedEnd(lines[i])).push_back('\n');
    return out;
}

}  // namespace

bool IsAnalysisHeading(std::string_view line) {
    static constexpr std::string_view kEnd = "解析：";
    constexpr std::size_t kMostCharacters = 8;
    line = TrimmedEnd(line);
    const std::vector<std::size_t> starts = CharacterStarts(line);
    return starts.size() >= 3 && starts.size() <= kMostCharacters &&
           starts[starts.size() - 3] == line.size() - kEnd.size() && line.substr(line.size() - kEnd.size()) == kEnd;
}

std::string ChartShareText(std::string_view paneText, std::string_view analysis) {
    const std::vector<std::string_view> lines = Lines(paneText);
    std::size_t chartLines = 0;
    while (chartLines < lines.size() && !IsAnalysisHeading(lines[chartLines])) ++chartLines;
    std::string out = JoinedLines(lines, chartLines);
    const std::vector<std::string_view> analysisLines = Lines(analysis);
    const std::string rest = JoinedLines(analysisLines, analysisLines.size());
    if (!rest.empty()) {
        if (!out.empty()) out.push_back('\n');
        out += rest;
    }
    return out;
}

}  // namespace chenglan
