// 行人: the person away, read through the use god the asker chose.
#include "engine/topics/Notation.h"
#include "engine/topics/Topics.h"

namespace chenglan {

using namespace topics;

namespace {
const KeyLineWords kKeyLine = {
    "",
    "\n◆ %d爻%s",
    "\n◆用神未上卦，要找之人难寻。",
    "\n◆可看伏神 %d爻%s",
    {"用神偏弱，所测行人在外多处境不佳，做事不顺。", "用神平和，所测行人在外一切正常，即无喜事也无灾祸。",
     "用神偏强，所测行人在外工作顺利，凡事和顺，凶祸不犯。"},
};
}  // namespace

std::string AnalyseTraveller(const ChartData& chart) {
    const TopicChart t(chart);
    std::string out = TopicHeading(kTopicTraveller, "\n");

    // The relation comes from the chart's use-god setting. When that relation is absent, key.line
    // is the hidden spirit's position.
    const KeyLine key = t.keyLine(chart.useGodRelation, kKeyLine);
    std::string f = key.text;

    // Trigram holding the key line in the main hexagram and in the changed one. If they match, one
    // place and direction are named; otherwise a route runs from the first to the second.
    const int from = SideTrigram(chart.main, key.line);
    const int to = SideTrigram(chart.changed, key.line);
    if (from == to)
        f += Format("\n◆行人在%s宫，可到%s方去找。", TrigramName(from).data(), Direction(from).data());
    else
        f += Format("\n◆行人由%s宫变到%s宫，出门方向为先到%s方再到%s方。", TrigramName(from).data(),
                    TrigramName(to).data(), Direction(from).data(), Direction(to).data());

    f += t.timing(key, "\n\n");
    out += f;
    return out;
}

}  // namespace chenglan
