// The line that stands for a relation in the main hexagram, or its hidden spirit (伏神).
#pragma once

#include "engine/ChartData.h"

namespace chenglan {

struct RelationLine {
    int line = 0;    // line index; for an absent relation, the line of the palace's pure hexagram
    int count = 0;   // lines of the main hexagram bearing the relation (0..2)
    int branch = 0;  // branch of the chosen line, or the hidden branch
};

// Branch of line index k of the pure hexagram of `palace` (the na-jia walk from the palace's
// first branch, two branches per line in its direction); `qianFromWu` starts 乾 at 午.
int PureHexagramBranch(int palace, int k, bool qianFromWu);

// The line bearing `relation`: one line as it is; two lines: the single moving one, else the
// world line, else the response line, else the one nearer the world line (the lower on a tie);
// none: the first line of the palace's pure hexagram, from the bottom, whose branch bears it.
// Reads lineRelation, lineBranch and the main hexagram (palace, world, response, cast lines).
RelationLine FindRelationLine(const ChartData& chart, int relation, bool qianFromWu);

}  // namespace chenglan
