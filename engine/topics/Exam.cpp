// 考学: documents and results (父母), rank and admission (官鬼), then the world, the response, the
// year, the month and the day.
#include "engine/topics/Notation.h"
#include "engine/topics/Topics.h"

namespace chenglan {

using namespace topics;

namespace {

// Topic chart for exam questions, adding helpers that the rules below share.
struct Exam : TopicChart {
    explicit Exam(const ChartData& data) : TopicChart(data) {}
    // The frame of 官鬼, 父母 and the world, and its relation to the palace (-1 without a frame).
    int frameRelation() const {
        // Triple of the 官鬼, 父母 and world branches; FrameElement gives the frame's element when
        // they form one.
        const TripleFrame frame = Triple(GG.branch, FM.branch, W.branch);
        // The result is the frame element minus the palace element, mod 5, so 0 means the same
        // element. The rules test 3 or 4 for the 官/父 frame text and 0 for the 兄弟 frame, and -1
        // matches neither.
        return IsFrame(frame) ? Mod(FrameElement(frame) - chart.main.palaceElement, 5) : -1;
    }
    // The line under 青龙.
    int dragonLine() const {
        for (int i = 0; i < 6; ++i)
            if (spirit(i) == kQingLong) return i;
        return 0;
    }
    // The month or the day clashes branch b.
    bool monthOrDayClashes(int b) const { return BR(month, b) == kClashes || BR(day, b) == kClashes; }
    // The month or the day supports (harmony or generation) branch b.
    bool monthOrDaySupports(int b) const {
        // Either source is enough; a clash from the other one does not cancel it.
        return In(BR(month, b), kHarmonises, kSupports) || In(BR(day, b), kHarmonises, kSupports);
    }
};

// Texts that keyLine uses for 父母; the three verdicts at the end run from weak to strong, and %d
// and %s take a line number and a name.
const KeyLineWords kParentLine = {
    "",
    "◆ %d爻%s，",
    "◆父母不上卦，学习成绩不太出众，或者考试时发挥不理想。",
    "◆可看伏神 %d爻%s，",
    {"父母爻主学习成绩，今父母爻偏弱，成绩不太好。\r\n", "父母爻主学习成绩，今父母爻平和，成绩平时一般。\r\n",
     "父母爻主学习成绩，今父母爻偏强，成绩比较好，有考上的希望。\r\n"},
};
// Same layout for 官鬼.
const KeyLineWords kOfficialLine = {
    "",
    "◆ %d爻%s，",
    "◆官鬼不上卦，难以考上理想学校。",
    "◆可看伏神 %d爻%s，",
    {"官鬼爻主功名，今官鬼爻偏弱，成绩就算好，也难有好的学校或专业。\r\n",
     "官鬼爻主功名，今官鬼爻平和，主平时一般。\r\n",
     "官鬼爻主功名，今官鬼爻偏强，成绩就算不太理想，也能考上适合的学校或专业。\r\n"},
};

// Study field by the element of the 官鬼 branch.
const char* const kField[5] = {
    "专业是和水有关的，比如：水利、水产、渔业、航海、饮料、游泳、旅馆、自由业、服务业、贸易、新闻业等较具流动变化之行业"
    "。\r\n",
    "专业是和木有关的，比如：园艺、种值、林业、木材、家俱、纺织、纸业、文教、学术、宗教、医疗、公务等。\r\n",
    "专业是和火有关的，比如：灯饰、炉具、眼镜、电子、爆竹、电焊、煤炭、天然气、美容美发、加工、百货业等。\r\n",
    "专业是和土有关的，比如：矿产、陶瓷、房地产、水泥、畜牧业、建筑、土产、饲料、仓储、供书等较固定之行业。\r\n",
    "专业是和金有关的，比如：金属、机械、银行、电器、钟表、刀具、车辆、运输、金融、证券、科技、武术等。\r\n",
};

using X = Exam;
// Exam rules over the chart's zero-based lines, so t.rel(4) is the fifth line. GG, FM, QC, ZS, W
// and R carry each relation's or role's line, branch and strength.
const Rule<X> kRules[] = {
    {[](const X& t) { return t.rel(4) == kOffspring; }, "◆子孙临岁君（五爻）：必志气远大，文才出众。\r\n"},
    {[](const X& t) { return StrongInMonth(t.GG) && StrongInMonth(t.FM) && In(t.rel(t.W.line), kOfficial, kParent); },
     "◆父母、官鬼旺而持世，利于金榜题名。\r\n"},
    {[](const X& t) {
         // Needs a strong world and exactly one of 官鬼 and 父母 absent; when both are absent or both
         // present, the two Absent results are equal and the rule fails.
         if (!StrongInMonth(t.W) || Absent(t.GG) == Absent(t.FM)) return false;
         // The absent relation's line is where it lies hidden; the branch shown on that line is
         // the one the month or the day must clash.
         const int p = Absent(t.GG) ? t.GG.line : t.FM.line;
         return t.monthOrDayClashes(t.branch(p));
     },
     "◆世爻旺相，父爻、官爻有一而伏藏不现，得日月冲飞神，定会金榜题名。\r\n"},
    {[](const X& t) {
         // The year must fall on the 官鬼 branch, and the world must either be that line or hold 父母.
         return Present(t.GG) && t.year == t.GG.branch && (t.W.line == t.GG.line || t.rel(t.W.line) == kParent);
     },
     "◆太岁入官星，生世或持世，定登黄榜。\r\n"},
    {[](const X& t) {
         return Present(t.GG) && StrongInMonth(t.GG) && t.GG.score == 2 &&
                (t.W.line == t.GG.line || t.rel(t.W.line) == kParent);
     },
     "◆官旺生世持世，能助衰父，遂登科之志。\r\n"},
    {[](const X& t) {
         // The response must move and must harmonise with or generate the world, and the month or
         // the day must support the world as well.
         return Moves(t.R) && In(BR(t.R.branch, t.W.branch), kHarmonises, kSupports) &&
                t.monthOrDaySupports(t.W.branch);
     },
     "◆应爻动而生合世爻，日月又生世，必得推荐之力。\r\n"},
    {[](const X& t) { return Present(t.FM) && StrongInMonth(t.FM) && t.chRel(t.FM.line) == kOfficial; },
     "◆父母旺相，化官鬼回头生，可登科甲。\r\n"},
    {[](const X& t) {
         const int i = t.dragonLine();
         // A difference of 4 mod 5 means the dragon's element is one below the world's, the
         // neighbour that generates it; e.g. world element 2 and dragon element 1 give Mod(-1, 5)
         // == 4. The dragon line must also move.
         return Mod(BranchElement(t.branch(i)) - t.W.element, 5) == 4 && t.moves(i);
     },
     "◆龙动生世，双喜临门。\r\n"},
    {[](const X& t) { return t.isVoid(t.FM.branch) && Present(t.QC) && Present(t.GG) && Moves(t.QC); },
     "◆父爻遇空亡，若财爻动生官，侥幸得名。 \r\n"},
    {[](const X& t) {
         // With no 官鬼 in the chart, a 子孙 line must change into 官鬼 whose changed branch harmonises
         // with or generates the world, while 父母 scores above 0.
         return Absent(t.GG) && Present(t.ZS) && t.chRel(t.ZS.line) == kOfficial && t.FM.score > 0 &&
                In(BR(t.chBranch(t.ZS.line), t.W.branch), kHarmonises, kSupports);
     },
     "◆主卦无官，若子孙爻变出官鬼，生合世爻，父母有气。可登科甲。 \r\n"},
    {[](const X& t) { return BR(t.W.branch, t.R.branch) == kHarmonises; }, "◆世应相合利登科。\r\n"},
    {[](const X& t) { return In(t.frameRelation(), 3, 4); }, "◆父母、官鬼、世爻合成官局、父局，金榜连捷。\r\n"},
    {[](const X& t) {
         // With a frame of the palace's own element, the month or the day must share the 官鬼
         // element or sit one below it, mod 5.
         return t.frameRelation() == 0 && (In(Mod(BranchElement(t.month) - t.GG.element, 5), 0, 4) ||
                                           In(Mod(BranchElement(t.day) - t.GG.element, 5), 0, 4));
     },
     "◆父母、官鬼、世爻合成兄弟局，遇日月生扶官星，定然得意。\r\n"},
    {[](const X& t) {
         // Either a six-clash that moves into another six-clash, or more than two moving lines;
         // this rule takes the weak world, and the next one the strong world.
         return ((t.sixClash() && t.anyMoves() && t.changedSixClash()) || t.movingCount > 2) && WeakInMonth(t.W);
     },
     "◆卦逢六冲变六冲，或六爻乱动，世衰定考劣等。\r\n"},
    {[](const X& t) {
         return ((t.sixClash() && t.anyMoves() && t.changedSixClash()) || t.movingCount > 2) && StrongInMonth(t.W);
     },
     "◆卦逢六冲变六冲，或六爻乱动，世旺考平常。\r\n"},
    {[](const X& t) { return t.rel(t.W.line) == kWealth && StrongInMonth(t.W) && t.W.score == 2; },
     "◆财旺持世，难登科甲。\r\n"},
    {[](const X& t) { return In(t.rel(t.W.line), kOffspring, kWealth) && Moves(t.W); },
     "◆子孙或财爻动而持世，白费心机。\r\n"},
    {[](const X& t) { return t.isVoid(t.W.branch) && !Moves(t.W) && WeakInMonth(t.W); },
     "◆世爻空破，难遂青云之志。\r\n"},
    {[](const X& t) { return WeakInMonth(t.W) && t.monthOrDayClashes(t.W.branch); },
     "◆世爻休囚，被日月冲破，难登科甲。\r\n"},
    {[](const X& t) {
         // A strong 父母 counts when its change overcomes it or when the month or the day clashes
         // it.
         return Present(t.FM) && StrongInMonth(t.FM) &&
                (t.FM.change == kChangeOvercomeBy || t.monthOrDayClashes(t.FM.branch));
     },
     "◆父母旺相，化回头克或被冲克，中途必因事放弃考试。\r\n"},
    {[](const X& t) { return Present(t.ZS) && Present(t.QC) && Moves(t.QC) && Moves(t.ZS); },
     "◆子孙、财爻同时发动，名落孙山。\r\n"},
    {[](const X& t) { return t.movingCount > 2; }, "◆六爻乱动，空费纸墨。\r\n"},
    {[](const X& t) { return t.W.change == kChangeRetreat; }, "◆世爻化退，临产三阻必无信心。\r\n"},
    {[](const X& t) { return Present(t.FM) && t.FM.change == kChangeRetreat; }, "◆父母化退，学位渐腐。\r\n"},
    {[](const X& t) { return Present(t.GG) && t.GG.change == kChangeRetreat; }, "◆官鬼化退，皓首无成。\r\n"},
    {[](const X& t) {
         return Present(t.QC) && t.spirit(t.QC.line) == kBaiHu && (Moves(t.QC) || t.QC.line == t.W.line);
     },
     "◆白虎临财爻持世或发动，难登黄甲。\r\n"},
    {[](const X& t) { return Present(t.ZS) && Moves(t.ZS); }, "◆子孙发动，即使技术高也不要去考场。\r\n"},
    {[](const X& t) {
         // Either the world or 官鬼 being void, weak and static is enough.
         return (t.isVoid(t.W.branch) && WeakInMonth(t.W) && !Moves(t.W)) ||
                (t.isVoid(t.GG.branch) && WeakInMonth(t.GG) && !Moves(t.GG));
     },
     "◆凡世爻与官星有一空破者，考试难有指望。\r\n"},
};

}  // namespace

// Heading first, then the 父母 and 官鬼 key lines, the study field and the rules, all gathered in f.
std::string AnalyseExam(const ChartData& chart) {
    const Exam t(chart);
    std::string out = TopicHeading(kTopicExam, "（关键在于父母、官鬼二爻）\r\n\r\n");

    // Only the text of the 父母 key line is kept.
    std::string f = t.keyLine(kParent, kParentLine).text;
    // The 官鬼 KeyLine is kept whole because its branch picks the study field below.
    const KeyLine official = t.keyLine(kOfficial, kOfficialLine);
    f += official.text;

    f += Format("◆鬼爻为%s，学习", ElementName(BranchElement(official.branch)).data());
    // kField is indexed by the element of that branch, in the order its texts follow: 水, 木, 火, 土,
    // 金.
    f += kField[BranchElement(official.branch)];

    ApplyRules(t, kRules, f);
    out += f;
    return out;
}

}  // namespace chenglan
