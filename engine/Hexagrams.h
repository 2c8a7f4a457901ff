// Casts, trigram codes and the 64 hexagrams in their eight palaces.
//
// A cast (`CastLines`) is six characters written top line first: position 0 is the sixth line,
// position 5 the first, so line index k sits at position 5 - k. '1' young yang, '2' young yin,
// '3' old yang (moving), '4' old yin (moving). A trigram code is three '1'/'2' characters, top
// line first. Hexagrams are numbered in palace order (HexagramNumber).
#pragma once

#include <string>
#include <string_view>

namespace chenglan {

// The number (0..63) of the hexagram at `place` (1..8) of `palace` (trigram index): the palaces
// in trigram order, eight hexagrams each.
constexpr int HexagramNumber(int palace, int place) { return palace * 8 + place - 1; }

// Trigram code of trigram index 0..7 (乾 "111" .. 坤 "222").
std::string TrigramCode(int trigram);
// Trigram index of a three-character code ('3'/'4' count as their static forms); -1 if invalid.
int TrigramOfCode(std::string_view code);
// Trigram index of a count as the casting methods reduce it: n mod 8, a remainder 0 meaning 8.
int TrigramOfCount(int n);

// Cast characters.
constexpr bool IsMovingLine(char c) { return c > '2'; }
constexpr char StaticLine(char c) { return IsMovingLine(c) ? static_cast<char>(c - 2) : c; }
// A yang line: young yang '1' or old yang '3'.
constexpr bool IsYangLine(char c) { return c == '1' || c == '3'; }
// True when `lines` holds six characters '1'..'4'.
bool IsValidCast(std::string_view lines);
// The six characters made static.
std::string StaticLines(std::string_view lines);
// The changed lines of a cast: static lines with every moving line inverted.
std::string ChangedLines(std::string_view lines);
// Number of moving lines.
int MovingCount(std::string_view lines);
// Character of line index k (0 = first line) of a top-first cast.
constexpr char LineAt(std::string_view lines, int k) { return lines[static_cast<std::size_t>(5 - k)]; }
// Upper and lower trigram index of a cast (made static).
int UpperTrigram(std::string_view lines);
int LowerTrigram(std::string_view lines);

// Place of a hexagram within its palace.
struct PalacePlace {
    int palace = 0;  // trigram index
    int place = 1;   // 1..8 (7 游魂, 8 归魂)
    int world = 5;   // world line index
    int response() const { return (world + 3) % 6; }
    int number() const { return HexagramNumber(palace, place); }
};

// Static top-first lines of the hexagram at `place` (1..8) of `palace`.
std::string PalaceHexagram(int palace, int place);
// World line index of a place (1 -> 5, 2 -> 0, ... 7 -> 3, 8 -> 2).
int WorldLineOfPlace(int place);
// Palace, place and world line of any six-character cast.
PalacePlace FindPalace(std::string_view lines);
// Static top-first lines of PalaceOrder number n (0..63).
std::string HexagramLines(int number);
// Name of PalaceOrder number n from the name table (GBK, trailing spaces trimmed).
std::string_view HexagramName(int number);

}  // namespace chenglan
