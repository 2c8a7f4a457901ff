/*
 * Converts between casts, trigram codes and palace-order hexagram numbers. PalaceHexagram builds
 * each palace's eight figures by flipping lines of the doubled trigram. FindPalace reverses that:
 * it answers static figures from a 64-entry table that SearchPalace fills once, and runs the
 * search directly for anything else. HexagramLines and HexagramName index by the same number,
 * palace * 8 + place - 1.
 */
#include "engine/Hexagrams.h"

#include <array>

#include "text/TextIds.h"
#include "text/TextTable.h"

namespace chenglan {

std::string TrigramCode(int trigram) {
    // Bit j of 7 - trigram set writes '1' at position j. For example, trigram 1 gives a = 6, so
    // the code is "211".
    std::string code(3, '2');
    int a = 7 - trigram;
    for (int j = 0; j < 3; ++j)
        if (a & (1 << j)) code[static_cast<std::size_t>(j)] = '1';
    return code;
}

int TrigramOfCode(std::string_view code) {
    if (code.size() != 3) return -1;
    // Codes are made static before being compared with each of the eight codes, so '3' and '4' are
    // accepted.
    std::string s(3, '0');
    for (std::size_t i = 0; i < 3; ++i) {
        if (code[i] < '1' || code[i] > '4') return -1;
        s[i] = StaticLine(code[i]);
    }
    for (int t = 0; t < 8; ++t)
        if (TrigramCode(t) == s) return t;
    return -1;
}

int TrigramOfCount(int n) {
    // The double modulo keeps negative counts in range. For example, 16 gives remainder 0 and so
    // trigram 7, and -1 gives 7 and so trigram 6.
    int r = ((n % 8) + 8) % 8;
    return (r == 0 ? 8 : r) - 1;
}

bool IsValidCast(std::string_view lines) {
    if (lines.size() != 6) return false;
    for (char c : lines)
        if (c < '1' || c > '4') return false;
    return true;
}

std::string StaticLines(std::string_view lines) {
    std::string s(lines);
    for (char& c : s) c = StaticLine(c);
    return s;
}

std::string ChangedLines(std::string_view lines) {
    std::string s(lines);
    for (char& c : s) {
        if (c == '3')
            c = '2';
        else if (c == '4')
            c = '1';
    }
    return s;
}

int MovingCount(std::string_view lines) {
    int n = 0;
    for (char c : lines) n += IsMovingLine(c) ? 1 : 0;
    return n;
}

int UpperTrigram(std::string_view lines) { return TrigramOfCode(lines.substr(0, 3)); }
int LowerTrigram(std::string_view lines) { return TrigramOfCode(lines.substr(3, 3)); }

namespace {
char Invert(char c) { return c == '1' ? '2' : '1'; }
}  // namespace

std::string PalaceHexagram(int palace, int place) {
    const std::string code = TrigramCode(palace);
    std::string h = code + code;
    // Places 2..6 invert positions 5, 4, 3, 2, 1 cumulatively.
    for (int p = 2; p <= place && p <= 6; ++p) {
        // Place 2 flips position 5 (the first line) and place 6 flips position 1. For example,
        // palace 0 place 2 gives "111112".
        std::size_t pos = static_cast<std::size_t>(7 - p);
        h[pos] = Invert(h[pos]);
    }
    if (place >= 7) h[2] = Invert(h[2]);    // 游魂: the fourth line back
    if (place == 8) h.replace(3, 3, code);  // 归魂: the lower trigram back to the palace's
    return h;
}

int WorldLineOfPlace(int place) {
    static constexpr int kWorld[9] = {0, 5, 0, 1, 2, 3, 4, 3, 2};
    return (place >= 1 && place <= 8) ? kWorld[place] : 5;
}

namespace {

// The palace search: from the upper trigram's palace through every other palace of its parity.
PalacePlace SearchPalace(const std::string& figure) {
    int k = UpperTrigram(figure);
    if (k < 0) return {};
    for (int attempt = 0; attempt < 4; ++attempt) {
        for (int place = 1; place <= 8; ++place)
            if (PalaceHexagram(k, place) == figure) return {k, place, WorldLineOfPlace(place)};
        // Stepping by 2 four times visits k, k+2, k+4 and k+6, which are all the palaces of k's
        // parity. Failing that, the default {0, 1, 5} is returned.
        k = (k + 2) % 8;
    }
    return {};
}

// The search's answer for each of the 64 static figures, by the figure's bits ('2' as 1, top
// line first as the highest bit).
const std::array<PalacePlace, 64>& PalaceOfFigure() {
    // The table is built once, on the first call, by the function-local static initialiser.
    static const std::array<PalacePlace, 64> table = [] {
        std::array<PalacePlace, 64> t{};
        for (std::size_t bits = 0; bits < 64; ++bits) {
            std::string figure(6, '1');
            for (std::size_t i = 0; i < 6; ++i)
                if (bits & (32u >> i)) figure[i] = '2';
            t[bits] = SearchPalace(figure);
        }
        return t;
    }();
    return table;
}

}  // namespace

PalacePlace FindPalace(std::string_view lines) {
    if (lines.size() == 6) {
        std::size_t bits = 0;
        bool figure = true;
        for (char c : lines) {
            const char line = StaticLine(c);
            // Any character outside '1'..'4', or a length other than 6, sends the cast to the
            // direct search instead of the table.
            figure = figure && (line == '1' || line == '2');
            bits = bits << 1 | (line == '2' ? 1u : 0u);
        }
        if (figure) return PalaceOfFigure()[bits];
    }
    return SearchPalace(StaticLines(lines));
}

std::string HexagramLines(int number) {
    if (number < 0 || number > 63) return {};
    // number / 8 and number % 8 + 1 invert HexagramNumber, so 9 is palace 1, place 2.
    return PalaceHexagram(number / 8, number % 8 + 1);
}

std::string_view HexagramName(int number) {
    std::string_view table = TextTable::Get(kHexagramNamesTextId);
    // The table holds fixed 8-byte entries; a table too short for the number yields an empty name.
    if (number < 0 || number > 63 || table.size() < static_cast<std::size_t>(8 * (number + 1))) return {};
    std::string_view name = table.substr(static_cast<std::size_t>(8 * number), 8);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

}  // namespace chenglan
