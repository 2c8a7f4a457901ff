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

}  // namespace chenglan
