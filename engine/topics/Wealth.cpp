// 财运: the wealth line (妻财), its source (子孙) and its enemy (兄弟).
#include "engine/topics/Notation.h"
#include "engine/topics/Topics.h"
#include "text/TextIds.h"
#include "text/TextTable.h"

namespace chenglan {

using namespace topics;

namespace {

// The strength clause is labelled 财爻 instead of the relation's name.
const KeyLineWords kKeyLine = {
    "财爻",
    "\n◆ %d爻%s",
    "\n◆用神未上卦，求财较难。",
    "\n◆可看伏神 %d爻%s",
    {"财爻偏弱，钱财少或较难得到。", "财爻不旺也不弱，钱财一般。", "财爻偏强，钱财多而称意或财物易得。"},
};

// Flying spirit against hidden spirit, by BranchRelation (kClashes .. kBarelyActs).
const char* const kFlyingOverHidden[6] = {
    "",
    "\n◆飞神和伏神相冲，财爻不能出，求财难。",
    "\n◆飞神和伏神相合，财爻不能出，须待冲飞神之日。",
    "\n◆飞神生扶伏神，财爻有用，财可谋。",
    "\n◆飞神克耗伏神，财爻不能出，求财难。。",
    "\n◆飞神对伏神作用力小，伏神若生旺就可用。",
};

// Trade of the wealth, by the element of its branch.
const char* const kTradeByElement[5] = {
    "\n◆财爻属水，钱财多与水利、水产、渔业、茶艺、旅馆、新闻业、贸易业、演艺等较具流动变化之行业有关。",
    "\n◆财爻属木，钱财多与木材、家俱、纸业、纺织、图书、木竹手工艺等有关。",
    "\n◆财爻属火，钱财多与电器、液化气、美容、化妆品、灯饰、百货业、照明、火药等易燃物有关。",
    "\n◆财爻属土，钱财多与矿产、房地产、土产、农畜牧业、建筑等较固定行业有关。",
    "\n◆财爻属金，钱财多与金属、机械、家电、钟表、车辆运输、金融、证券、科技等有关。",
};

// The source (子孙) and the enemy (兄弟) passes.
struct Pass {
    // Relation scanned for on every line.
    int relation;
    const char* heading;
    // Chosen by the describe score of each matching line, 0..2.
    const char* verdict[3];
    // Appended when no line bears the relation.
    const char* none;
    // Appended only when exactly two lines bear it; three or more add neither this nor none.
    const char* two;
};
const Pass kPasses[2] = {
    {kOffspring,
     "\n★原神：",
     {"原神偏弱，财源较小，难有大财。", "原神平和，财源正常。", "原神偏强，财源大且广，钱财不断。"},
     "原神子孙未上卦，没有财源或求财不得。",
     "\n◆原神两现，财源多。"},
    {kBrother,
     "\n★忌神：",
     {"忌神偏弱，财爻有用，利于求财。", "忌神平和，需待机发可求财。", "忌神偏强，财星被制，求财困难。"},
     "忌神兄弟未上卦，求财阻力小，容易得财。'",
     "\n◆忌神两现，求财阻力多。"},
};

using T = TopicChart;
// Applied after both passes, each holding row appending its sentence. Element tests use Mod 5 in
// kTradeByElement order (水 木 火 土 金), where each element generates the next.
const Rule<T> kRules[] = {
    {[](const T& t) { return (t.month == t.ZS.branch || t.day == t.ZS.branch) && Moves(t.ZS) && Present(t.QC); },
     "\r\n◆子孙临月建、日辰，动来与财相生相合，财大而求必得。"},
    {[](const T& t) { return Moves(t.ZS) && t.spirit(t.ZS.line) == kQingLong && Present(t.QC) && t.W.score > 0; },
     "\r\n◆子孙临青龙发动而生财合财，世旺得地，财运亨通金银来。"},
    {[](const T& t) { return t.QC.count == 2 && StrongInMonth(t.QC) && t.W.score == 2; },
     "\r\n◆财多财旺，世在旺地能胜财。"},
    {[](const T& t) {
         // chRel is empty for a static line, so each alternative also needs its record moving. The
         // Present check excludes a hidden spirit's position.
         return (Moves(t.ZS) && Present(t.ZS) && t.chRel(t.ZS.line) == kWealth) ||
                (Moves(t.QC) && Present(t.QC) && t.chRel(t.QC.line) == kOffspring);
     },
     "\r\n◆子孙动而化财，或财动而化子孙，皆主财源丰厚，求易得。"},
    {[](const T& t) {
         const TripleFrame frame = Triple(t.W.branch, t.QC.branch, t.ZS.branch);
         // 0 means the frame shares the world's element and 4 means it generates it. A 水 frame (0)
         // over a 木 world (1) gives Mod(-1, 5) = 4.
         return IsFrame(frame) && In(Mod(FrameElement(frame) - t.W.element, 5), 0, 4);
     },
     "\r\n◆世爻与财爻、子孙合局，生扶世爻，不论公私求财，必得万倍之大利。"},
    {[](const T& t) {
         // Same 0-or-4 test as the frame row: 官鬼 must share the world's element or generate it.
         return Present(t.GG) && t.chRel(t.GG.line) == kWealth && In(Mod(t.GG.element - t.W.element, 5), 0, 4);
     },
     "\r\n◆官鬼化财生世爻，最利公家官方求财。"},
    {[](const T& t) { return Present(t.GG) && Moves(t.GG) && In(Mod(t.GG.element - t.W.element, 5), 0, 4); },
     "\r\n◆九流之士遇官鬼发动，生扶世爻，必然称心满意。"},
    {[](const T& t) { return Moves(t.XD) && Moves(t.ZS) && t.movingCount < 3; },
     "\r\n◆兄弟发动，子孙也发动，则财愈加根深蒂固。"},
    {[](const T& t) { return t.rel(t.W.line) == kBrother; }, "\r\n◆世爻克财，不讲也是求财，但求财不易。"},
    {[](const T& t) { return t.rel(t.W.line) == kParent && Present(t.QC) && Moves(t.QC); },
     "\r\n◆测求财，得财来克世，是财寻我，凡谋易成，是易得之象。"},
    {[](const T& t) { return t.QC.count == 2 && StrongInMonth(t.QC); },
     "\r\n◆财多财旺，求而可得，但必须待财入墓库之日方可到手。"},
    {[](const T& t) { return t.rel(t.W.line) == kOfficial && Present(t.QC) && Moves(t.QC); },
     "\r\n◆官爻持世，财动生之，是易得之象。"},
    {[](const T& t) {
         return (Present(t.GG) && t.chRel(t.GG.line) == kWealth) || (Present(t.QC) && t.chRel(t.QC.line) == kOfficial);
     },
     "\r\n◆鬼化财或财化鬼，有吉有凶。"},
    {[](const T& t) { return !t.anyMoves() && t.rel(t.W.line) == kOfficial && Present(t.QC); },
     "\r\n◆世爻安静，若得财来生之，求而易得。"},
    {[](const T& t) { return t.sixHarmony() && StrongInMonth(t.QC) && t.anyMoves(); },
     "\r\n◆测财遇六合卦，财爻旺相，为吉祥之象，求财吉。"},
    {[](const T& t) { return t.rel(t.W.line) == kWealth && t.W.change == kChangeAdvance; },
     "\r\n◆财爻持世主财荣，化进神，实为锦上添花。"},
    {[](const T& t) { return Moves(t.XD) && Moves(t.GG); }, "\r\n◆官兄同动财无伤。"},
    {[](const T& t) { return Present(t.FM) && Moves(t.FM) && t.chRel(t.FM.line) == kWealth; },
     "\r\n◆父化财财难得，必得经辛苦奔波方可得。"},
    {[](const T& t) {
         // A difference of 3 means the day's element controls the wealth element. A 水 day (0)
         // against 火 wealth (2) gives Mod(-2, 5) = 3.
         return t.rel(t.W.line) == kOfficial && t.QC.score == 2 && Mod(BranchElement(t.day) - t.QC.element, 5) == 3;
     },
     "\r\n◆财旺生合世爻，但被日辰克制，出此日必得财。"},
    {[](const T& t) { return Absent(t.QC) && Absent(t.ZS); }, "\r\n◆无财爻又无子孙爻，莫劳神费力。"},
    {[](const T& t) { return Moves(t.FM) && Moves(t.XD); }, "\r\n◆父母、兄弟爻同时发动，如水中捞月一场空。"},
    {[](const T& t) { return Moves(t.XD) && Present(t.XD) && Absent(t.GG); },
     "\r\n◆兄弟发动，如无官鬼爻，劫财耗财无疑。"},
    {[](const T& t) { return t.rel(t.W.line) == kWealth && Moves(t.XD) && Present(t.XD) && !Moves(t.GG); },
     "\r\n◆财爻持世，兄弟发动，不仅有劫财之患，还防口舌之非。"},
    {[](const T& t) { return Moves(t.XD) && Present(t.XD) && !Moves(t.GG) && t.year == t.XD.branch; },
     "\r\n◆遇兄弟爻临岁君而动于卦中，必有一年破耗之灾。"},
    {[](const T& t) { return t.sixClash() && !Moves(t.QC) && Present(t.XD) && StrongInMonth(t.XD); },
     "\r\n◆卦逢六冲，用神受克，不仅无财，还须防凶灾。"},
    {[](const T& t) { return Moves(t.FM) && StrongInMonth(t.FM) && WeakInMonth(t.ZS); },
     "\r\n◆子孙受伤，不但无财可求，反而亏本。"},
    {[](const T& t) { return Present(t.QC) && BR(t.QC.branch, t.day) == kHarmonises; },
     "\r\n◆财爻被日辰合住，其财必有人把住，不能到手。"},
    {[](const T& t) { return t.isVoid(t.W.branch) && t.isVoid(t.R.branch); }, "\r\n◆世应俱空，求财无得。"},
    {[](const T& t) { return Present(t.GG) && Moves(t.GG) && t.GG.line == 4; },
     "\r\n◆五爻为道路，若临官鬼发动，不宜出门求财。"},
    {[](const T& t) { return StrongInMonth(t.FM) && StrongInMonth(t.XD) && t.QC.score < 2; },
     "\r\n◆父兄有气，财逢绝地，安守本分为上策。"},
    {[](const T& t) { return t.rel(t.W.line) == kBrother && Moves(t.GG) && Present(t.GG); },
     "\r\n◆官鬼克世，公私求财都不利。"},
};

}  // namespace

// Assembles the 财运 memo in order: the heading, then the key wealth line with its hidden-spirit,
// motion, void, trade, polarity, direction and world-relation sentences. The source and enemy
// passes follow, then the rule table, and finally the response timing.
std::string AnalyseWealth(const ChartData& chart) {
    const TopicChart t(chart);
    std::string out = TopicHeading(kTopicWealth, "（察看妻财、子孙，生旺有情就有财，反之无财）\r\n");

    const KeyLine key = t.keyLine(kWealth, kKeyLine);
    std::string f = key.text;
    // For a hidden wealth line, the flying spirit is the branch of the line at the hidden
    // position. Its BranchRelation to the hidden branch indexes kFlyingOverHidden.
    if (key.count == 0) f += kFlyingOverHidden[BR(t.branch(key.line), key.branch)];
    // Checked only for a present key line, whose line actually bears the relation.
    if (key.count > 0 && t.moves(key.line)) f += "\n◆财为动爻，钱财来得迅速。";
    // The void test runs on the key branch whether it is present or hidden.
    if (t.isVoid(key.branch)) f += "\n◆财爻逢空亡，待冲空或出空之时财可得。";
    // BranchElement indexes the five trade sentences, so it must return 0..4.
    f += kTradeByElement[BranchElement(key.branch)];
    f += IsYangBranch(key.branch) ? "\n◆财爻为阳，多为正当行业、幸勤劳动所得之正财。"
                                  : "\n◆财爻为阴，多为投机性、特殊行业之横财。";
    // For a hidden key line, this is the trigram of the hidden spirit's position.
    const int side = t.sideTrigram(key.line);
    f += Format("\n◆财爻入%s宫，寻财之地在%s方。", TrigramName(side).data(), Direction(side).data());
    f += "\n◆";
    f += TextTable::Get(WorldWealthTextId(t.rel(t.W.line)));
    out += f;
    // out already holds the key-line part, so f restarts for the passes.
    f.clear();

    // Each pass scans the six lines itself instead of using the relation record. Every line
    // bearing the relation therefore gets its own number, clause and verdict.
    for (const Pass& pass : kPasses) {
        f += pass.heading;
        int found = 0;
        for (int k = 0; k < 6; ++k) {
            if (t.rel(k) != pass.relation) continue;
            ++found;
            int score = 0;
            const std::string_view name = RelationName(pass.relation);
            f += Format("%d%s", k + 1, name.data());
            f += t.describe(name, k, t.branch(k), &score);
            f += pass.verdict[score];
        }
        if (found == 0) f += pass.none;
        if (found == 2) f += pass.two;
    }

    // Rows come after both passes and before the timing.
    ApplyRules(t, kRules, f);

    f += t.timing(key, "\n\n");
    out += f;
    return out;
}

}  // namespace chenglan
