// Casting by naming a hexagram (an 8 x 8 grid of names, one column per palace) or by choosing the
// upper and lower trigram, with the moving lines ticked.
#pragma once

#include <string>
#include <string_view>

#include "casting/Cast.h"

namespace chenglan {

inline constexpr int kNameGridColumns = 8;
inline constexpr int kNameGridRows = 9;  // row 0: the palace headers; rows 1..8: places 1..8

// Nature of a trigram (0..7): 天 泽 火 雷 风 水 山 地 (GBK).
std::string_view TrigramNature(int trigram);
// Trigram index of a two-byte nature name in either script (泽 or 澤); -1 when it is none.
int TrigramOfNature(std::string_view nature);

// Text of a grid cell (GBK): row 0 "  乾宫" .. "  坤宫", rows 1..8 the names of the column's palace.
std::string NameGridCell(int column, int row);

// The cast of a grid cell: in row 1 (a pure hexagram such as 乾为天) the last character twice,
// otherwise the first two characters, are the natures of the upper and lower trigram.
// Refused when the cell holds no such natures (a header or empty cell).
Checked<Cast> CastOfNameCell(std::string_view cellText, int row, MovingMask moving);

// The cast of a hexagram name (GBK) in either script (天风姤, 天風姤); refused when no hexagram
// has that name.
Checked<Cast> CastOfHexagramName(std::string_view name, MovingMask moving);

// Item of the trigram lists of the two-trigram cast (GBK): "乾一" .. "坤八".
std::string TrigramListItem(int trigram);
// Trigram index of a name (乾 .. 坤), a list item (乾一 ..) or a nature (天 ..), in either script
// (兌, 澤); -1 when none.
int TrigramOfChoice(std::string_view text);

}  // namespace chenglan
