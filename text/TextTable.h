// Numbered texts of the program (I-Ching texts, hexagram names, lessons, lots, topic phrases),
// built into the executable as GBK from the UTF-8 sources in text/texts/.
#pragma once

#include <string_view>

namespace chenglan {

class TextTable {
public:
    // GBK text of `id`; an id with no text reads as empty.
    static std::string_view Get(int id);
    // Number of ids that have a text.
    static int Count();
    // The n-th id in ascending order (0 <= n < Count()).
    static int IdAt(int n);
};

// A judgment text split at its first 't' and its first 'x' (GBK-aware): the judgment, the 彖
// part between the markers and the 象 part after 'x'. A missing marker leaves its part empty.
struct JudgmentParts {
    std::string_view judgment, tuan, xiang;
};
JudgmentParts SplitJudgment(std::string_view text);

// A line text split at its first 'x': the line text and the 象 part (empty without 'x').
struct LineParts {
    std::string_view text, xiang;
};
LineParts SplitLine(std::string_view text);

}  // namespace chenglan
