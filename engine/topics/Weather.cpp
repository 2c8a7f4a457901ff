// 天气: each moving line's relation is a kind of weather; without moving lines, the world line's.
#include "engine/topics/Notation.h"
#include "engine/topics/Topics.h"
#include "text/TextIds.h"
#include "text/TextTable.h"

namespace chenglan {

using namespace topics;

namespace {

// Short weather phrase of a relation.
const char* const kPhrase[5] = {"风起云涌", "晴明", "晴朗偶有浮云", "电闪雷鸣有浓雾", "下雨、雪、霜或有冰雹"};

// Indexed by the score that describe leaves in `score`, so that score must fall in 0..2; index 0
// is the weakest.
const char* const kStrength[3] = {
    "\n◆力量偏弱，所主像的天气状况不明显或不会发生。",
    "\n◆力量中平，所主像的天气状况如实出现。",
    "\n◆力量偏强，所主像的天气状况有较强的表现。",
};
}  // namespace

std::string AnalyseWeather(const ChartData& chart) {
    const TopicChart t(chart);
    std::string out = TopicHeading(kTopicWeather, "\n");
    std::string f;
    int score = 0;
    bool anyMoving = false;
    // Each moving line adds its own block: the weather text for its relation, the relation
    // described with its branch, and a strength line.
    for (int i = 0; i < 6; ++i) {
        if (!t.moves(i)) continue;
        anyMoving = true;
        const int r = t.rel(i);
        const std::string_view name = RelationName(r);
        f += "\n◆";
        f += TextTable::Get(MovingWeatherTextId(r));
        f += Format("\n◆%s", name.data());
        f += t.describe(name, i, t.branch(i), &score);
        f += kStrength[score];
        // A line whose changed relation differs adds a before-and-after phrase: relation 0 turning
        // to 1 gives kPhrase[0] first, then kPhrase[1].
        if (const std::optional<int> changed = t.chRel(i); changed && *changed != r)
            f += Format("\n◆%s化%s天气先%s，后%s。", name.data(), RelationName(*changed).data(), kPhrase[r],
                        kPhrase[*changed]);
    }
    // With no moving line, the world line alone is read in the same way.
    if (!anyMoving) {
        const int world = t.worldLine();
        f += "\n◆主卦无动爻，可看世爻论断。";
        f += "\n◆";
        f += TextTable::Get(WorldWeatherTextId(t.rel(world)));
        f += Format("\n◆世爻%s", t.describe("世爻", world, t.branch(world), &score).c_str());
        f += kStrength[score];
    }
    out += f;
    return out;
}

}  // namespace chenglan
