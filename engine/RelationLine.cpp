/*
 * Finds the main-hexagram line that carries a given relation, and falls back to the palace's pure
 * hexagram when no line does. The count in the result tells callers which case held: 0 means a
 * hidden line whose branch comes from the na-jia walk, and anything else is the number of lines
 * bearing the relation.
 */
#include "engine/RelationLine.h"

#include <cstdlib>
#include <string_view>

#include "engine/Hexagrams.h"
#include "engine/Symbols.h"

namespace chenglan {

int PureHexagramBranch(int palace, int k, bool qianFromWu) {
    // The walk steps two branches per line from the palace's first branch. 乾 without the setting
    // gives 1,3,5,7,9,11 (子 寅 辰 午 申 戌); 坤 walks down from 未 (8) as 8,6,4,2,0,10.
    return Mod(InnerFirstBranch(palace, qianFromWu) + 2 * WalkStep(palace) * k, 12);
}

RelationLine FindRelationLine(const ChartData& chart, int relation, bool qianFromWu) {
    const HexagramInfo& main = chart.main;
    int found[6];
    int count = 0;
    for (int k = 0; k < 6; ++k)
        if (chart.lineRelation[static_cast<std::size_t>(k)] == relation) found[count++] = k;

    RelationLine result;
    if (count == 0) {
        // Hidden: the first line of the palace's pure hexagram, from the bottom, bearing it.
        for (int k = 0; k < 6; ++k) {
            const int branch = PureHexagramBranch(main.palace, k, qianFromWu);
            if (RelationOf(BranchElement(branch), main.palaceElement) == relation) return {k, 0, branch};
        }
        return result;  // unreachable: every pure hexagram bears all five relations
    }

    // Lines are gathered from the bottom up, so found[0] and found[1] are the two lowest bearers,
    // and any bearer beyond the second is never weighed.
    int chosen = found[0];
    if (count >= 2) {
        const int a = found[0], b = found[1];
        const std::string_view cast(main.lines, 6);
        const bool aMoving = IsMovingLine(LineAt(cast, a));
        const bool bMoving = IsMovingLine(LineAt(cast, b));
        if (aMoving != bMoving)
            chosen = aMoving ? a : b;
        else if (a == main.world || b == main.world)
            chosen = a == main.world ? a : b;
        else if (a == main.response || b == main.response)
            chosen = a == main.response ? a : b;
        else
            chosen = std::abs(a - main.world) <= std::abs(b - main.world) ? a : b;
    }
    return {chosen, count, chart.lineBranch[static_cast<std::size_t>(chosen)]};
}

}  // namespace chenglan
