// 婚姻: the two parties (world and response) and the hexagram, then a man asking (妻财) and a
// woman asking (官鬼).
#include "engine/topics/Notation.h"
#include "engine/topics/Topics.h"

namespace chenglan {

using namespace topics;

namespace {

// Parity of a cast digit: odd counts as yang and even as yin, whether or not the line moves.
constexpr bool Yang(int castValue) { return castValue % 2 == 1; }
constexpr bool Yin(int castValue) { return castValue % 2 == 0; }

// Adds to TopicChart the two hexagram-wide tests that only the marriage tables use. It keeps no
// state beyond the base.
struct Match : TopicChart {
    explicit Match(const ChartData& data) : TopicChart(data) {}
    // Counts yang lines through cast(), so the hexagram is pure only when all six digits are odd
    // or all six are even. For example, five odd and one even give yang = 5 and false.
    bool pure() const {
        int yang = 0;
        for (int i = 0; i < 6; ++i) yang += Yang(cast(i));
        return yang == 0 || yang == 6;
    }
    // Identifies one hexagram by its palace and its place within that palace, as the rows naming a
    // hexagram use it.
    bool hexagram(int palace, int place) const { return chart.main.palace == palace && chart.main.place == place; }
};

// The moving lines' relations, each line from the bottom (子孙 has no sentence).
const char* const kMovingDiscord[5] = {
    "★兄动夫妻不和。\r\n", "", "★财动公婆不和。\r\n", "★鬼动妯娌不和。\r\n", "★父动子侄不和。\r\n",
};

using T = Match;
// Shared rows, applied first, each appending its sentence when it holds, so several may hold at
// once. Element differences use Mod 5 in the order of the looks tables (水 木 火 土 金), where each
// element generates the next. With the world 水 (0) and the response 木 (1), Mod(0 - 1, 5) is 4,
// which is the 世生应 row.
const Rule<T> kCommonRules[] = {
    {[](const T& t) { return In(BR(t.W.branch, t.R.branch), kHarmonises, kSupports, kBarelyActs); },
     "★世应相生合，婚姻易成而吉利。\r\n"},
    {[](const T& t) {
         // Either the world line carrying 官鬼 or a present 官鬼 harmonising with the world's branch
         // will do, but only when the 官鬼 record is also strong in the month.
         return (t.rel(t.W.line) == kOfficial || (Present(t.GG) && BR(t.W.branch, t.GG.branch) == kHarmonises)) &&
                StrongInMonth(t.GG);
     },
     "★官鬼持世、合世且旺相，婚美而白头到老。\r\n"},
    {[](const T& t) {
         // All of these must hold: wealth present, harmonising with or supporting the world
         // branch, moving, strong in the month, and changing in one of the four listed ways.
         return Present(t.QC) && In(BR(t.W.branch, t.QC.branch), kHarmonises, kSupports) && Moves(t.QC) &&
                StrongInMonth(t.QC) && In(t.QC.change, kChangeSame, kChangeGeneratedBy, kChangeHarmony, kChangeAdvance);
     },
     "★财爻旺动生合世爻，且化吉，夫妻恩爱定白头。\r\n"},
    {[](const T& t) { return t.sixHarmony(); }, "★测婚之事，卦逢六合，为大吉之象。\r\n"},
    {[](const T& t) { return t.sixClash(); }, "★测婚忌逢六冲，冲之婚姻难成。\r\n"},
    {[](const T& t) { return t.QC.score == 2 && t.GG.score == 2; }, "★财官二爻都生旺，对象身体健康。\r\n"},
    {[](const T& t) { return Mod(t.W.element - t.R.element, 5) == 4; }, "★世生应，自己求对方。\r\n"},
    {[](const T& t) { return Mod(t.W.element - t.R.element, 5) == 1; }, "★应生世，对方求自己。\r\n"},
    {[](const T& t) { return t.isVoid(t.W.branch) && !Moves(t.W); }, "★世空自己不实。\r\n"},
    {[](const T& t) { return t.isVoid(t.R.branch) && !Moves(t.R); }, "★应空对方不实。\r\n"},
    {[](const T& t) { return Absent(t.FM); }, "★父母为文书，为主婚之人，卦无父母，定无头绪。\r\n"},
    {[](const T& t) { return Present(t.FM) && (BR(t.day, t.FM.branch) == kHarmonises || t.day == t.FM.branch); },
     "★日辰与父母爻合，或日辰临父母爻，婚期已定。\r\n"},
    {[](const T& t) { return !Moves(t.R); }, "★测婚应爻宜安静，必定应诺。\r\n"},
    {[](const T& t) {
         return t.W.branch == t.R.branch && (t.GG.line < 3) == (t.QC.line < 3) && Present(t.GG) && Present(t.QC);
     },
     "★世应比和，官鬼妻财又同为一宫，亲上加亲。\r\n"},
    {[](const T& t) { return t.W.branch == t.R.branch && BR(t.day, t.W.branch) == kHarmonises; },
     "★世应比和，得日辰合世，得媒人之力。\r\n"},
    {[](const T& t) { return t.pure(); }, "★卦遇纯阳纯阴，婚姻不顺。\r\n"},
    {[](const T& t) { return t.hexagram(kXun, 2); }, "★卦遇《风天小畜》，夫妻难白头。\r\n"},
    {[](const T& t) {
         // Both records must be weak in the month, and at least one of their branches must be
         // void.
         return WeakInMonth(t.GG) && WeakInMonth(t.QC) && (t.isVoid(t.GG.branch) || t.isVoid(t.QC.branch));
     },
     "★财官休囚空破，破散之婚。\r\n"},
    {[](const T& t) { return t.isVoid(t.W.branch) && !Moves(t.W) && t.isVoid(t.R.branch) && !Moves(t.R); },
     "★世应俱空，不仅徒劳费力，成而终悔。\r\n"},
    {[](const T& t) { return Moves(t.XD) && Present(t.XD) && t.spirit(t.XD.line) == kXuanWu; },
     "★兄弟临玄武发动，防诈骗。\r\n"},
    {[](const T& t) { return Clashes(t.W.branch, t.R.branch); }, "★世应相冲，夫妻反目。\r\n"},
    {[](const T& t) {
         // chRel is empty for a static line, so each alternative needs its record present, moving
         // and changing into the same relation.
         return (Present(t.GG) && Moves(t.GG) && t.chRel(t.GG.line) == kOfficial) ||
                (Present(t.XD) && Moves(t.XD) && t.chRel(t.XD.line) == kBrother);
     },
     "★鬼化鬼或兄化兄发动，婚事反复，阻隔难成。\r\n"},
    {[](const T& t) { return !t.anyMoves(); }, "★六爻安静家和睦。\r\n"},
    // The moving lines' discords (kMovingDiscord) come next, then kLateCommonRules.
};

// Applied after the moving-line discords, so these sentences close the shared part.
const Rule<T> kLateCommonRules[] = {
    {[](const T& t) { return t.sixClash() && t.anyMoves() && t.changedSixHarmony(); },
     "★卦逢六冲变六合，散而和，离而复。\r\n"},
    {[](const T& t) { return t.GG.count == 2 && t.QC.count == 2; },
     "★官爻两重，财爻两逢，再娶再嫁之象，或者各有所欢。\r\n"},
    {[](const T& t) { return Clashes(t.W.branch, t.chBranch(t.W.line)) || t.W.change == kChangeRetreat; },
     "★世爻化退或化冲，婚后夫妻有二心。\r\n"},
};

// One party, as a man asking (妻财, the wife) or a woman asking (官鬼, the husband) reads it: the
// heading of the half, the key line, then the rows both halves share, worded for the party (its
// looks by the element of a strong key line, a strong key line not void, a weak one under
// 勾陈, 螣蛇 or 白虎), then the half's own rules.
struct Party {
    // Banner that opens this party's half.
    const char* heading;
    // Relation of the key line. Half passes it to keyLine and also uses it to index relationEvals
    // directly.
    int relation;
    // Its label is empty, so the strength clause uses the relation's name.
    KeyLineWords keyLine;
    // Read only when the key record is strong in the month, and only if its element is below the
    // five entries.
    std::array<const char*, 5> looks;  // by element
    // Also requires the record's score to be above 0.
    const char* strong;
    // Also requires the record's score to be exactly 0.
    const char* weak;
};

// Man's half with kWealth as the key relation. The present format prints the 1-based line number
// and the relation's name; absent is empty, so only the hidden-spirit line follows.
const Party kWife = {
    "===============男测女==========\r\n",
    kWealth,
    {"",
     "★ %d爻%s",
     "",
     "可看伏神 %d爻%s",
     {"财爻偏弱，主妻貌不佳，或身体、能力弱。\r\n", "财爻平和，主妻一般。\r\n",
      "财爻偏强，主妻貌美，或聪明能干。\r\n"}},
    {"★男才女貌看用神，水为用神，性情聪慧且多巧。\r\n", "★男才女貌看用神，木为用神，身高秀丽。\r\n",
     "★男才女貌看用神，火为用神，旺而红润，但发少面黄赤。\r\n", "★男才女貌看用神，土为用神，多为敦厚，肥而不高。\r\n",
     "★男才女貌看用神，金为用神，必然是男清女秀好仪容。\r\n"},
    "★财爻不空，且旺相，吉利。\r\n",
    "★财爻衰弱，临勾陈、螣蛇、白虎，相貌不佳。\r\n",
};

// Mirrors kWife entry for entry with kOfficial and the husband's wording; Half treats both alike.
const Party kHusband = {
    "===============女测男==========\r\n",
    kOfficial,
    {"",
     "★ %d爻%s",
     "",
     "可看伏神 %d爻%s",
     {"官爻偏弱，主夫貌不佳，或身体、能力弱。\r\n", "官爻平和，主夫一般。\r\n",
      "官爻偏强，主夫英俊，或聪明能干。\r\n"}},
    {"★男才女貌看用神，水为用神，精明能干。\r\n", "★男才女貌看用神，木为用神，身高健壮。\r\n",
     "★男才女貌看用神，火为用神，旺而红润，但发少面黄赤。\r\n", "★男才女貌看用神，土为用神，多为敦厚，肥而不高。\r\n",
     "★男才女貌看用神，金为用神，必然是男清女秀好仪容。\r\n"},
    "★官爻不空，且旺相，吉利。\r\n",
    "★官爻衰弱，临勾陈、螣蛇、白虎，相貌不佳。\r\n",
};

// Rows read only in the man's half, appended after the party's shared sentences.
const Rule<T> kManRules[] = {
    {[](const T& t) { return t.rel(t.R.line) == kWealth && StrongInMonth(t.R) && t.R.score == 2; },
     "★男遇应爻妻财而临旺地，妻貌美而德重。\r\n"},
    {[](const T& t) { return t.spirit(t.QC.line) == kQingLong && Present(t.QC); }, "★财临青龙，女方陪嫁必多。\r\n"},
    {[](const T& t) { return Present(t.QC) && t.QC.change == kChangeAdvance; }, "★财化进神，嫁资多。\r\n"},
    {[](const T& t) { return Present(t.QC) && t.chRel(t.QC.line) == kOffspring; }, "★财化子孙，定带儿女来。\r\n"},
    {[](const T& t) { return WeakInMonth(t.QC) && WeakInMonth(t.R); }, "★财爻、应爻休囚，贫家之女。\r\n"},
    {[](const T& t) { return StrongInMonth(t.QC) && StrongInMonth(t.R); }, "★财爻、应爻旺相，富家贤良发福之女。\r\n"},
    {[](const T& t) { return t.rel(t.R.line) == kOfficial; }, "★应临官鬼，女方嫁资不多。\r\n"},
    {[](const T& t) { return t.hexagram(kQian, 2); }, "★遇《天风姤》卦，夫妻难白头。\r\n"},
    {[](const T& t) {
         // Wealth must be present, its branch must harmonise with or support the world branch, and
         // its change must advance.
         return Present(t.QC) && In(BR(t.QC.branch, t.W.branch), kHarmonises, kSupports) &&
                t.QC.change == kChangeAdvance;
     },
     "★财爻生合世爻，化进神，忠心实意。\r\n"},
    {[](const T& t) { return t.QC.count == 2; }, "★卦中两财，是多婚之象。\r\n"},
    {[](const T& t) { return t.rel(t.W.line) == kWealth; }, "★财爻持世，妻夺夫权。\r\n"},
    {[](const T& t) { return t.rel(t.W.line) == kBrother && Moves(t.W) && t.spirit(t.W.line) == kBaiHu; },
     "★兄弟爻持世，又临白虎发动，对妻极为不利。\r\n"},
    {[](const T& t) { return Yang(t.W.castValue) && Yin(t.R.castValue); },
     "★男测女，世宜阳，应宜阴，此为阴阳得位，夫妻之道。\r\n"},
};

// Rows read only in the woman's half; several test the same facts as kManRules, with 官鬼 in place
// of 妻财.
const Rule<T> kWomanRules[] = {
    {[](const T& t) { return t.spirit(t.GG.line) == kQingLong && Present(t.GG); }, "★官爻遇龙，男必贵。\r\n"},
    {[](const T& t) { return StrongInMonth(t.GG) && StrongInMonth(t.R); }, "★官爻、应爻旺相，男方富有。\r\n"},
    {[](const T& t) { return WeakInMonth(t.GG) && WeakInMonth(t.R); }, "★官爻、应爻休囚，男方贫穷。\r\n"},
    {[](const T& t) { return t.spirit(t.W.line) == kTengShe && t.rel(t.W.line) == kBrother; },
     "★世临兄蛇，男家吝啬，礼不多。\r\n"},
    {[](const T& t) { return t.GG.count == 2; }, "★卦中两官，多婚之象。\r\n"},
    {[](const T& t) { return t.rel(t.W.line) == kOfficial; }, "★官爻持世，妻夺夫权。\r\n"},
    {[](const T& t) { return t.rel(t.W.line) == kOffspring; }, "★女忌子孙持世，主伤夫。\r\n"},
    {[](const T& t) { return Yin(t.W.castValue) && Yang(t.R.castValue); },
     "★女测男，世宜阴，应宜阳，此为阴阳得位，夫妻之道。\r\n"},
};

// The half of a party, its own rules last.
template <std::size_t N>
std::string Half(const T& t, const Party& party, const Rule<T> (&rules)[N]) {
    // key.text already holds the key-line sentence, its strength clause and the verdict for its
    // score.
    const KeyLine key = t.keyLine(party.relation, party.keyLine);
    // The same record keyLine read; its element, branch, line and score drive the three worded
    // rows below.
    const LineEval& e = t.chart.relationEvals[static_cast<std::size_t>(party.relation)];
    std::string text = party.heading;
    text += key.text;
    if (StrongInMonth(e) && e.element < party.looks.size()) text += party.looks[e.element];
    if (!t.isVoid(e.branch) && StrongInMonth(e) && e.score > 0) text += party.strong;
    // The spirit is taken at the record's line, which for an absent relation is the hidden
    // spirit's position.
    if (WeakInMonth(e) && e.score == 0 && In(t.spirit(e.line), kGouChen, kTengShe, kBaiHu)) text += party.weak;
    // The half's own rows come last.
    ApplyRules(t, rules, text);
    return text;
}

}  // namespace

// Builds the 婚姻 memo: the heading, the shared judgement, then both halves. Every reading therefore
// shows the man's view and the woman's view together.
std::string AnalyseMarriage(const ChartData& chart) {
    const Match t(chart);
    std::string out = TopicHeading(kTopicMarriage, "（男看妻财，女看官鬼，配合世应）\r\n\r\n");
    std::string c;
    // Sentence order in the memo follows call order: shared rows, then moving-line discords, then
    // kLateCommonRules.
    ApplyRules(t, kCommonRules, c);
    for (int i = 0; i < 6; ++i)  // each moving line, from the bottom, names the discord of its relation
        if (t.moves(i)) c += kMovingDiscord[t.rel(i)];
    ApplyRules(t, kLateCommonRules, c);

    c += Half(t, kWife, kManRules);
    c += Half(t, kHusband, kWomanRules);

    out += c;
    return out;
}

}  // namespace chenglan
