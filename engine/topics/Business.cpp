// 生意: oneself (the world), the other party (the response) and the goods (妻财).
#include "engine/topics/Notation.h"
#include "engine/topics/Topics.h"

namespace chenglan {

using namespace topics;

namespace {

using T = TopicChart;
// Each entry pairs a test on the TopicChart with the sentence it stands for, and the whole table
// is handed to ApplyRules.
const Rule<T> kRules[] = {
    {[](const T& t) { return BR(t.W.branch, t.R.branch) == kClashes; }, "◆世应相冲必有变，不同心。\r\n"},
    {[](const T& t) { return In(BR(t.W.branch, t.R.branch), kHarmonises, kSupports, kBarelyActs); },
     "◆相应相生合，双方同心。\r\n"},
    {[](const T& t) {
         // A monthStrength of 0 or 1 is 旺 or 相 in the strength order, so besides agreeing, both
         // the world and the response must flourish in the month.
         return In(BR(t.W.branch, t.R.branch), kHarmonises, kSupports, kBarelyActs) && t.W.monthStrength <= 1 &&
                t.R.monthStrength <= 1;
     },
     "◆世应旺而相生，同心协力，越干越兴旺。\r\n"},
    {[](const T& t) { return BR(t.W.branch, t.R.branch) == kControls; }, "◆相应克害，双方不同心。\r\n"},
    {[](const T& t) { return t.rel(t.R.line) == kBrother && t.spirit(t.R.line) == kXuanWu; },
     "◆应爻临玄武兄弟爻，恐遭暗中盗贼。\r\n"},
    {[](const T& t) { return t.rel(t.R.line) == kOfficial && t.rel(t.W.line) == kBrother; },
     "◆应临官鬼克世，主遭灾。\r\n"},
    {[](const T& t) { return t.rel(t.W.line) == kWealth && In(t.rel(t.R.line), kBrother, kParent); },
     "◆世财爻，应为兄父，必遭劫或受他人之累。\r\n"},
    {[](const T& t) {
         // An empty harmony: the two lines harmonise while isVoid holds for at least one of their
         // branches.
         return BR(t.W.branch, t.R.branch) == kHarmonises && (t.isVoid(t.W.branch) || t.isVoid(t.R.branch));
     },
     "◆世应空合，彼此定怀虚诈之心。\r\n"},
    {[](const T& t) { return t.isVoid(t.W.branch) && t.isVoid(t.R.branch); }, "◆世应俱空莫开业。\r\n"},
    {[](const T& t) { return t.rel(t.W.line) == kWealth; }, "◆财爻持世主财荣。\r\n"},
    {[](const T& t) { return t.QC.score == 2 && Present(t.QC) && t.ZS.score == 2 && Present(t.ZS); },
     "◆财爻、子孙都生旺，财运兴隆，根据牢固。\r\n"},
    {[](const T& t) { return Present(t.QC) && t.QC.change == kChangeAdvance; },
     "◆进货收购，遇财爻化进神，其价必涨。\r\n"},
    {[](const T& t) { return Present(t.QC) && t.QC.change == kChangeAdvance; }, "◆财化进宜向外发展。\r\n"},
    {[](const T& t) { return Present(t.QC) && t.QC.change == kChangeRetreat; },
     "◆进货收购，遇财爻化退神，其价必落。\r\n"},
    {[](const T& t) { return Present(t.QC) && t.QC.score == 0; }, "◆财爻衰，宜缓买。\r\n"},
    {[](const T& t) { return Present(t.QC) && t.QC.score == 2; }, "◆财爻旺，急急卖。\r\n"},
    {[](const T& t) { return t.rel(t.W.line) == kWealth && StrongInMonth(t.W); }, "◆世爻财旺，近地可出。\r\n"},
    {[](const T& t) { return t.W.change == kChangeRetreat; }, "◆世化退，急回原地出售。\r\n"},
    {[](const T& t) {
         // Line indices 3..5 form the outer (upper) trigram. The line must also either be the
         // world line itself or harmonise with, support or barely act on the world.
         return Present(t.QC) && t.QC.line >= 3 && StrongInMonth(t.QC) &&
                (t.QC.line == t.W.line || In(BR(t.QC.branch, t.W.branch), kHarmonises, kSupports, kBarelyActs));
     },
     "◆外卦财旺生合世爻或持世，宜往外地发展。\r\n"},
    {[](const T& t) {
         // Both halves are needed: a clash or control toward the world, and a moving world line
         // that changes into being overcome, into a clash or into retreat.
         return Present(t.QC) && t.QC.line >= 3 && In(BR(t.QC.branch, t.W.branch), kClashes, kControls) && Moves(t.W) &&
                In(t.W.change, kChangeOvercomeBy, kChangeClash, kChangeRetreat);
     },
     "◆外卦财不生合世爻，及世动变凶，他乡花似锦，我去不逢春。\r\n"},
    {[](const T& t) {
         // Either side is enough: a moving 兄弟 on the world line or on the response line.
         return (t.rel(t.W.line) == kBrother && Moves(t.W)) || (t.rel(t.R.line) == kBrother && Moves(t.R));
     },
     "◆世应临兄弟发动，不吉。\r\n"},
    {[](const T& t) {
         // Needs a 兄弟 on the world or the response, a month or day branch whose element equals the
         // QC entry's, and the month or day clashing the world branch.
         return (t.rel(t.W.line) == kBrother || t.rel(t.R.line) == kBrother) &&
                (BranchElement(t.month) == t.QC.element || BranchElement(t.day) == t.QC.element) &&
                (BR(t.W.branch, t.month) == kClashes || BR(t.W.branch, t.day) == kClashes);
     },
     "◆世应临兄弟，日月做财爻冲克世爻，反为吉。\r\n"},
    {[](const T& t) { return In(BR(t.R.branch, t.W.branch), kHarmonises, kSupports); },
     "◆卖货要应爻生合世爻，必易成。\r\n"},
    {[](const T& t) { return In(BR(t.R.branch, t.W.branch), kClashes, kControls); }, "◆应爻冲克耗世爻，货物难卖。\r\n"},
    {[](const T& t) { return t.QC.count == 2; }, "◆财太过，货物多。\r\n"},
    {[](const T& t) { return t.QC.count == 1 && WeakInMonth(t.QC); }, "◆财少者，货物少。\r\n"},
    {[](const T& t) { return Absent(t.QC) || (!Moves(t.QC) && t.isVoid(t.QC.branch)); }, "◆财空伏者，无货。\r\n"},
    {[](const T& t) { return Moves(t.W) && Present(t.QC) && Moves(t.QC) && t.QC.line < 3; },
     "◆财动世动主易卖，财在内动宜本地。\r\n"},
    {[](const T& t) { return Moves(t.W) && Present(t.QC) && Moves(t.QC) && t.QC.line >= 3; },
     "◆财动世动主易卖，财在外动往他处。\r\n"},
    {[](const T& t) { return t.rel(t.W.line) == kBrother && Present(t.GG) && Moves(t.GG); },
     "◆鬼动克世，多招是非。\r\n"},
    {[](const T& t) { return t.QC.score == 0 && Present(t.XD) && Moves(t.XD); }, "◆财衰受克事不成。\r\n"},
    {[](const T& t) { return t.isVoid(t.W.branch) && t.isVoid(t.QC.branch); }, "◆世与财空，开业不成。\r\n"},
    {[](const T& t) { return t.chart.trigramChange[0] == 1 || t.chart.trigramChange[1] == 1; },
     "◆反吟之卦，主事反复，开业又关，老店遇此必更迁。\r\n"},
    {[](const T& t) { return Present(t.XD) && StrongInMonth(t.XD) && Moves(t.XD); },
     "◆兄弟是阻隔破耗之患，卖货兄动难脱手，求财兄动必遭劫。\r\n"},
    {[](const T& t) { return Present(t.XD) && Moves(t.XD) && t.spirit(t.XD.line) == kZhuQue; },
     "◆兄弟发动，临朱雀防口舌。\r\n"},
    {[](const T& t) { return Present(t.XD) && Moves(t.XD) && t.spirit(t.XD.line) == kXuanWu; },
     "◆兄弟发动，临玄武防盗贼。\r\n"},
    {[](const T& t) { return !Moves(t.R) && WeakInMonth(t.R) && t.isVoid(t.R.branch); }, "◆应空开张不吉。\r\n"},
    {[](const T& t) { return Present(t.XD) && t.XD.castValue == 3 && StrongInMonth(t.XD); },
     "◆阳爻临兄，开张不满年。\r\n"},
    {[](const T& t) {
         // This narrows the earlier 鬼动克世 test by adding 玄武 on the moving GG line, so any chart
         // meeting it also meets that earlier test.
         return t.rel(t.W.line) == kBrother && Present(t.GG) && Moves(t.GG) && t.spirit(t.GG.line) == kXuanWu;
     },
     "◆凡买卖经商，最怕鬼临玄武来克世，必遭官方勒索及盗贼之祸。\r\n"},
    {[](const T& t) { return !t.anyMoves(); }, "◆六爻安静，开业永立。\r\n"},
    {[](const T& t) { return t.movingCount > 2; }, "◆六爻乱动，定不顺。\r\n"},
};

}  // namespace

// The heading carries the topic's guiding note; ApplyRules gathers the rule sentences into f,
// which is appended after the heading.
std::string AnalyseBusiness(const ChartData& chart) {
    const TopicChart t(chart);
    std::string out = TopicHeading(kTopicBusiness, "（世为自己，应为他人，财为货物，当察三者，以断生意成败）\r\n\r\n");
    std::string f;
    ApplyRules(t, kRules, f);
    out += f;
    return out;
}

}  // namespace chenglan
