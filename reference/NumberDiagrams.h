// The two classical number diagrams, south at the top and east on the left.
//
// He Tu: 1 and 6 at the bottom (north), 2 and 7 at the top, 3 and 8 on the left, 4 and 9 on the
// right, 5 and 10 in the centre, as rings of dots (odd numbers red, even black).
// Luo Shu: the magic square of 1..9 as dot groups, 9 at the top, 1 at the bottom, 3 left, 7
// right, 4 upper left, 2 upper right, 8 lower left, 6 lower right, 5 in the centre, with the five
// phases and the names of the nine stars.
#pragma once

#include "reference/Diagram.h"

namespace chenglan {

inline constexpr int kNumberDiagramSide = 450;

Diagram HeTu(int width, int height, CharacterSize character);
Diagram LuoShu(int width, int height, CharacterSize character);

}  // namespace chenglan
