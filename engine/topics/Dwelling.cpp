// 住宅: the cast as a house and its household. Lines are numbered 1..6 here, as the house is
// read from its base (line 1) to its roof (line 6).
#include <algorithm>
#include <array>

#include "engine/topics/Notation.h"
#include "engine/topics/Topics.h"

namespace chenglan {

using namespace topics;

namespace {

// The chart read as a house: line n = 1..6.
struct House : TopicChart {
    explicit House(const ChartData& data) : TopicChart(data) {}
    // Each accessor takes a line n from 1 to 6 and forwards n - 1 to the zero-based TopicChart
    // accessor, so B(1) reads branch(0), the base, and B(6) reads branch(5), the roof.
    int B(int n) const { return branch(n - 1); }
    int Rel(int n) const { return rel(n - 1); }
    int Sp(int n) const { return spirit(n - 1); }
    // An empty result compares unequal to every relation, so a rule testing it, such as 父化父, fails
    // for that line.
    std::optional<int> ChRel(int n) const { return chRel(n - 1); }
    // Element line n changes into; nothing for a static line.
    std::optional<int> ChE(int n) const {
        // Maps the changed branch through E only when chBranch yields one; earthMetal and the 土化土
        // rule then read an empty result as no match.
        if (const std::optional<int> b = chBranch(n - 1)) return E(*b);
        return std::nullopt;
    }
    bool Mv(int n) const { return moves(n - 1); }
    // Static so rules can apply it to any branch, including the month, the day or a tomb branch,
    // not only a line's own.
    static int E(int b) { return BranchElement(b); }
    int M() const { return month; }
    int D() const { return day; }
    int Y() const { return year; }
    // worldLine() and responseLine() are zero-based, hence the n - 1 before comparing.
    bool isWorld(int n) const { return worldLine() == n - 1; }
    bool isResponse(int n) const { return responseLine() == n - 1; }
    // 旺 or 相 against the month.
    bool strong(int b) const { return In(Mod(E(b) - E(month), 5), 0, 1); }
    // strong() accepts an element difference of 0 or 1 from the month (mod 5), so weak covers
    // differences 2, 3 and 4; with month element 0, branches of elements 0 and 1 are strong and
    // those of 2, 3 and 4 are weak.
    bool weak(int b) const { return !strong(b); }
    // Element a controls element c.
    static bool controls(int a, int c) { return Mod(c - a, 5) == 2; }
    // Line n changes from 土 into 金 or from 金 into 土.
    bool earthMetal(int n) const {
        // Both halves need the changed element, and a static line yields an empty ChE that equals
        // neither kMetal nor kEarth, so only a moving line can count as a new foundation or a new
        // house.
        return (E(B(n)) == kEarth && ChE(n) == kMetal) || (E(B(n)) == kMetal && ChE(n) == kEarth);
    }
    // The door (line 3) clashed by the year, the month or the day.
    bool doorBroken() const { return Clashes(month, B(3)) || Clashes(day, B(3)) || Clashes(year, B(3)); }
    // 桃花 branch of the day.
    int peach() const {
        // Branches four apart share a remainder mod 4, so each case serves three day branches at
        // once; remainder 1 has no case of its own and takes the default.
        switch (Mod(day, 12) % 4) {
            case 0: return kBranchZi;    // 亥 卯 未
            case 2: return kBranchWu;    // 巳 酉 丑
            case 3: return kBranchMao;   // 寅 午 戌
            default: return kBranchYou;  // 申 子 辰
        }
    }
    // Tomb (墓) branch of an element.
    static int tomb(int element) { return Mod(kChangShengBranch[static_cast<std::size_t>(element)] + kTombStage, 12); }
};

// House part and family member of line n.
const char* const kPart[7] = {"", "宅基、井", "宅舍、灶", "门、床", "房间、窗户", "屋旁马路", "栋梁、墙壁"};
// Both tables keep index 0 empty so they can be indexed by the line number n directly.
const char* const kMember[7] = {"", "小孩", "妻子", "兄弟", "母亲", "父亲", "祖上"};

// Indexed by the score describe reports for the world line: 0 weak, 1 balanced, 2 strong; the
// three entries leave room for no other value.
const char* const kWorldVerdict[3] = {
    "世爻偏弱，此房较为破旧或主人多有不顺之事。\r\n",
    "世爻平和，此房一般或主人为普通人。\r\n",
    "世爻偏强，房屋高大而辉煌或宅主事业兴旺发达。\r\n",
};
// Like kWorldVerdict, indexed by each line's 0..2 score; kLineFormat then takes that line's house
// part and family member, in that order.
const char* const kLineStrength[3] = {"偏弱，在房屋上表现为", "平和，在房屋上表现为", "偏强，在房屋上表现为"};
const char* const kLineFormat[3] = {
    "%s较为破旧，在人口上表现为%s身体不好或命运较差。\r\n",
    "%s半新半旧，在人口上表现为%s为普通的正常人。\r\n",
    "%s崭新而坚固，在人口上表现为%s体健聪明或福气佳。\r\n",
};

// The house read from its base up: line 1 the foundation and the well, line 2 the house and the
// stove, line 3 the door and the bed, line 4 the rooms and windows, line 5 the road, line 6 the
// beams and walls; then the six relations and the spirits wherever they stand.
using H = House;
const Rule<H> kRules[] = {
    {[](const H& h) { return In(h.Rel(1), kWealth, kOffspring); }, "◆初爻为房屋根基，临妻财、子孙吉。\r\n"},
    {[](const H& h) { return h.Rel(1) == kOfficial; }, "◆初爻为房屋根基，临官鬼凶。\r\n"},
    {[](const H& h) { return H::E(h.B(1)) == kWater; }, "◆初爻临水，则井水清澈。\r\n"},
    {[](const H& h) { return H::E(h.B(1)) == kWood; }, "◆初爻临木，则井边有树。\r\n"},
    {[](const H& h) { return H::E(h.B(1)) == kFire; }, "◆初爻临火，则井水常干。\r\n"},
    {[](const H& h) { return H::E(h.B(1)) == kEarth; }, "◆初爻临土，则井水混浊。\r\n"},
    {[](const H& h) { return H::E(h.B(1)) == kMetal; }, "◆初爻临金，则井水清而莹洁。\r\n"},
    {[](const H& h) { return h.isVoid(h.B(1)) && h.Rel(1) == kOfficial; }, "◆初爻临鬼又空，必是破废之井。\r\n"},
    {[](const H& h) {
         // In with four candidates tests the four earth branches; a clash from either the month or
         // the day then marks the foundation as broken.
         return In(h.B(1), kBranchChen, kBranchXu, kBranchChou, kBranchWei) &&
                (Clashes(h.M(), h.B(1)) || Clashes(h.D(), h.B(1)));
     },
     "◆初爻临辰戌丑未之土，被日月冲破者，其宅基不是新的，有破缺。\r\n"},
    {[](const H& h) { return h.earthMetal(1); }, "◆初爻土化金、金化土，为新开之基。\r\n"},
    {[](const H& h) { return H::E(h.B(1)) == kEarth && h.ChE(1) == kEarth; }, "◆初爻土化土，为坟之基。\r\n"},
    {[](const H& h) { return In(h.Rel(1), kOfficial, kParent) && h.Sp(1) == kBaiHu; },
     "◆初爻临官鬼、父母发动临白虎，伤小口、佣人。\r\n"},
    {[](const H& h) { return h.B(1) == H::tomb(h.GG.element); }, "◆初爻临官鬼之墓者，其宅基原有古墓。\r\n"},
    {[](const H& h) { return In(h.B(1), kBranchHai, kBranchZi) && h.Sp(1) == kBaiHu; },
     "◆初爻亥子水临白虎，房屋附近有桥梁。\r\n"},
    {[](const H& h) { return h.B(1) == kBranchYin && In(h.Sp(1), kQingLong, kZhuQue) && h.Rel(1) != kOfficial; },
     "◆初爻临寅木吉神，其宅有好猫捕鼠。\r\n"},
    {[](const H& h) { return H::E(h.B(1)) == kWood && h.Rel(1) == kOfficial; },
     "◆初爻木值官鬼，主其家左方附近有树根穿破屋基。\r\n"},
    {[](const H& h) { return h.isWorld(2) && h.Rel(2) == kParent && h.weak(h.B(2)); },
     "◆二爻临父母持世，休囚，房屋破落不堪。\r\n"},
    {[](const H& h) { return H::E(h.B(2)) == kWood && h.Rel(2) == kOfficial; }, "◆木爻官鬼居二爻，灶上有横梁。\r\n"},
    {[](const H& h) { return H::E(h.B(2)) == kFire && h.Rel(2) == kOfficial && h.Sp(2) == kZhuQue; },
     "◆二爻火鬼并朱雀，主有火灾。\r\n"},
    {[](const H& h) { return h.isWorld(2) && h.Rel(2) == kOfficial; }, "◆世鬼居二爻，此屋不是祖产。\r\n"},
    {[](const H& h) { return h.earthMetal(2); }, "◆二爻土化金、金化土，乃是新造之屋。\r\n"},
    {[](const H& h) { return h.Rel(2) == kOffspring && h.strong(h.B(2)); }, "◆二爻临子孙，旺相有气，家安丰足。\r\n"},
    {[](const H& h) { return H::E(h.B(2)) == kWood && Clashes(h.D(), h.B(2)); },
     "◆二爻临木，被日辰冲破，其锅破碎。\r\n"},
    {[](const H& h) {
         return H::E(h.B(2)) == kEarth && (Clashes(h.D(), h.B(2)) || Clashes(h.M(), h.B(2))) && h.Sp(2) == kXuanWu;
     },
     "◆二爻临土并玄武，被日月冲克，灶前不洁或是破灶。\r\n"},
    {[](const H& h) { return h.Rel(2) == kOfficial && h.strong(h.B(2)) && h.Sp(2) == kQingLong; },
     "◆二爻官旺临青龙，主有官职。\r\n"},
    {[](const H& h) { return h.isResponse(2); }, "◆二爻临应爻，主有外人同居，或寄居。\r\n"},
    {[](const H& h) { return h.B(2) == h.peach() && h.Sp(2) == kXuanWu; }, "◆桃花玄武居二爻，防男女淫乱。\r\n"},
    {[](const H& h) { return h.Rel(2) == kOfficial && h.Sp(2) == kBaiHu; }, "◆二爻官鬼临白虎，有脓血之灾。\r\n"},
    {[](const H& h) { return In(h.B(2), kBranchHai, kBranchZi); }, "◆二爻临水，池塘沼泽填土为基。\r\n"},
    {[](const H& h) { return h.Mv(2) && H::E(h.B(2)) == kWater; }, "◆二爻临水动，傍水居。\r\n"},
    {[](const H& h) { return h.Mv(2) && H::E(h.B(2)) == kWood; }, "◆二爻临木动，风水恶。\r\n"},
    {[](const H& h) { return h.Mv(2) && H::E(h.B(2)) == kFire; }, "◆二爻临火动，闹路中，有口舌。\r\n"},
    {[](const H& h) { return h.Mv(2) && H::E(h.B(2)) == kEarth; }, "◆二爻临土动，生瘟气。\r\n"},
    {[](const H& h) { return h.Mv(2) && H::E(h.B(2)) == kMetal; }, "◆二爻临金动，公事至。\r\n"},
    {[](const H& h) { return (h.isWorld(2) && h.D() == h.B(2)) || h.Rel(2) == kOfficial; },
     "◆二爻临世并日辰，或官鬼居二爻，主他人之屋，或租借之屋。\r\n"},
    {[](const H& h) { return h.Rel(2) == kOfficial && h.Mv(2); }, "◆二爻官鬼宜安静，动则住不久。\r\n"},
    {[](const H& h) { return Clashes(h.D(), h.B(2)); }, "◆二爻被冲破，夫妻少恩情，各有主张。\r\n"},
    {[](const H& h) { return h.Rel(3) == kBrother && h.B(3) == kBranchMao; }, "◆三爻临卯木兄弟，神堂前有床榻。\r\n"},
    {[](const H& h) { return h.Rel(3) == kOfficial && H::E(h.B(3)) == kMetal; }, "◆三爻金鬼，香炉破损。\r\n"},
    {[](const H& h) { return h.Rel(3) == kOfficial && H::E(h.B(3)) == kWood && h.strong(h.B(3)); },
     "◆三爻木鬼青龙旺相，神牌必然新制。\r\n"},
    {[](const H& h) { return h.Rel(3) == kBrother && h.Rel(4) == kBrother; },
     "◆三爻四爻俱兄弟，主屋少门多，耗费钱财。\r\n"},
    {[](const H& h) { return Clashes(h.M(), h.B(3)) || Clashes(h.D(), h.B(3)); },
     "◆日月冲克三爻，其家出入不走正门走旁门。\r\n"},
    {[](const H& h) { return Clashes(h.B(4), h.B(3)); }, "◆若四爻冲克三爻，家中门门相对，此为穿心不利。\r\n"},
    {[](const H& h) { return h.Rel(3) == kOffspring && h.B(3) == kBranchMao; }, "◆三爻临卯木财福，床帐新鲜。\r\n"},
    {[](const H& h) { return h.Rel(3) == kOffspring && h.B(3) == kBranchMao && h.Sp(3) == kTengShe; },
     "◆三爻临卯木财福，会螣蛇，主妇女在床有意外惊虚。\r\n"},
    {[](const H& h) { return BR(h.Y(), h.B(3)) == kHarmonises || BR(h.D(), h.B(3)) == kHarmonises; },
     "◆三爻为大门，与日辰太岁相合，其向大利。\r\n"},
    {[](const H& h) { return BR(h.Y(), h.B(3)) == kClashes || BR(h.D(), h.B(3)) == kClashes; },
     "◆三爻为大门，与日辰太岁相冲，其向不利。\r\n"},
    {[](const H& h) { return h.Rel(3) == kOfficial && h.Sp(3) == kBaiHu && h.Mv(3); },
     "◆三爻官鬼临白虎发动，多招口舌是非等不顺之事。\r\n"},
    {[](const H& h) { return h.Rel(3) == kBrother && h.Sp(3) == kBaiHu && h.Mv(3); },
     "◆三爻临兄弟白虎发动，破耗多端，资财不聚。\r\n"},
    {[](const H& h) { return h.Rel(3) == kParent && h.ChRel(3) == kParent; }, "◆三爻父化父，有两扇门。\r\n"},
    {[](const H& h) { return h.doorBroken() && h.Rel(3) == kBrother; },
     "◆三爻为大门，如被年、月、日冲破，临兄弟，破墙败壁。\r\n"},
    {[](const H& h) { return h.doorBroken() && h.Rel(3) == kWealth; },
     "◆三爻为大门，如被年、月、日冲破，临妻财，厨房破。\r\n"},
    {[](const H& h) { return h.doorBroken() && h.Rel(3) == kOfficial; },
     "◆三爻为大门，如被年、月、日冲破，临官鬼，厅破。\r\n"},
    {[](const H& h) { return h.doorBroken() && h.Rel(3) == kParent; },
     "◆三爻为大门，如被年、月、日冲破，临父母，堂屋破。\r\n"},
    {[](const H& h) { return h.Rel(4) == kOffspring && h.Sp(4) == kQingLong; }, "◆四爻临财福青龙吉。\r\n"},
    {[](const H& h) { return BR(h.B(2), h.B(4)) == kHarmonises; }, "◆二爻与四爻相合，门楼新。\r\n"},
    {[](const H& h) { return h.Rel(4) == kOfficial && h.Sp(4) == kZhuQue; }, "◆四爻官鬼朱雀临之，有官非讼事临门。\r\n"},
    {[](const H& h) { return h.Rel(4) == kBrother && In(h.B(4), kBranchHai, kBranchZi) && h.Sp(4) == kXuanWu; },
     "◆四爻临兄弟亥子水玄武，必有池塘水侵家宅。\r\n"},
    {[](const H& h) { return h.Rel(4) == kBrother && h.Sp(4) == kTengShe; }, "◆四爻兄弟临螣蛇，邻居有坑厕妨碍。\r\n"},
    {[](const H& h) { return h.isVoid(h.B(4)) && Clashes(h.D(), h.B(4)) && h.weak(h.B(4)); },
     "◆四爻空亡日破之地，当无大门或破门。\r\n"},
    {[](const H& h) { return h.Rel(4) == kOfficial; }, "◆四爻临官鬼，家不宁，有官非口舌之事。\r\n"},
    {[](const H& h) { return h.Rel(4) == kOfficial && h.Sp(4) == kTengShe && h.Mv(4); },
     "◆螣蛇并官鬼动于四爻，有妖怪和梦惊之事。\r\n"},
    {[](const H& h) { return h.Rel(5) == kOfficial; }, "◆五爻临鬼主分离。\r\n"},
    {[](const H& h) { return h.Rel(5) == kOffspring; }, "◆五爻子孙居之，人福口安。\r\n"},
    {[](const H& h) { return H::controls(H::E(h.B(5)), H::E(h.B(2))); }, "◆五爻为人，克二爻，人口安宁。\r\n"},
    {[](const H& h) { return h.Rel(5) == kOfficial && In(h.Sp(5), kTengShe, kBaiHu); },
     "◆五爻临官鬼蛇虎，主长子有悔之事。\r\n"},
    {[](const H& h) { return h.isWorld(5) && h.Rel(5) == kWealth && h.W.castValue % 2 == 0; },
     "◆五爻临阴财持世，主妇女掌家政。\r\n"},
    {[](const H& h) { return In(h.B(5), kBranchHai, kBranchZi); }, "◆五爻临水，房屋附近有水或房边有水。\r\n"},
    {[](const H& h) { return h.isWorld(6); }, "◆上爻临世，必主离祖成家。\r\n"},
    {[](const H& h) { return (Clashes(h.M(), h.B(6)) || Clashes(h.D(), h.B(6))) && h.B(6) == kBranchYou; },
     "◆上爻临酉金，被日月冲之，其家不安有灾祸。\r\n"},
    {[](const H& h) { return h.Rel(6) == kWealth && h.isVoid(h.B(6)) && h.weak(h.B(6)); },
     "◆上爻临财遇旬空，妻妾无力。\r\n"},
    {[](const H& h) { return Present(h.FM) && Absent(h.ZS); }, "◆卦有父母无子孙者，其家虚耗，多烦恼。\r\n"},
    {[](const H& h) { return h.isVoid(h.FM.branch) && WeakInMonth(h.FM) && !Moves(h.FM); }, "◆父母空亡，宅必危。\r\n"},
    {[](const H& h) { return h.FM.score == 2 && h.ZS.score == 2 && h.QC.score == 2; },
     "◆父子财爻都旺相，钱财兴旺之象。\r\n"},
    {[](const H& h) { return Present(h.FM) && Moves(h.FM); }, "◆父母爻宜静，不宜动，动则家中多烦恼之事。\r\n"},
    {[](const H& h) { return h.rel(h.worldLine()) == kParent; }, "◆父母持世承祖居。\r\n"},
    {[](const H& h) { return Present(h.ZS) && Absent(h.FM); }, "◆有子孙无父母爻，其人孤独。\r\n"},
    {[](const H& h) { return Present(h.XD) && Moves(h.XD) && h.XD.branch == kBranchMao; },
     "◆兄弟临卯木，当以床榻论之，发动多主再娶。\r\n"},
    {[](const H& h) { return Present(h.GG) && Absent(h.QC); }, "◆有鬼无财，其家多病因，生灾不已。\r\n"},
    {[](const H& h) { return Present(h.QC) && Absent(h.GG); }, "◆有财无鬼多耗散。\r\n"},
    {[](const H& h) { return Present(h.GG) && Moves(h.GG) && h.spirit(h.GG.line) == kBaiHu; },
     "◆官鬼临白虎发动，此屋人有灾殃。\r\n"},
    {[](const H& h) { return Present(h.GG) && h.GG.change == kChangeTomb; }, "◆鬼化入墓，此屋不吉利。\r\n"},
    {[](const H& h) { return h.rel(h.worldLine()) == kOfficial; }, "◆鬼爻持世，女人染疯癫和蒙昧不明之事。\r\n"},
    {[](const H& h) { return Present(h.GG) && StrongInMonth(h.GG) && Moves(h.GG) && Absent(h.ZS); },
     "◆鬼兴无制，屋有怪异。\r\n"},
    {[](const H& h) { return Present(h.GG) && Moves(h.GG) && In(h.sideTrigram(h.GG.line), kGen, kKun); },
     "◆鬼动坤艮宫中，主家中祖坟不安，兴灾作祸。\r\n"},
    {[](const H& h) { return Clashes(h.GG.branch, h.QC.branch); }, "◆财官相冲，夫妻反目。\r\n"},
    {[](const H& h) { return BR(h.QC.branch, h.R.branch) == kHarmonises && h.spirit(h.QC.line) == kXuanWu; },
     "◆妻财与应相合，临玄武，主妻有外情。\r\n"},
    {[](const H& h) { return h.QC.line < 3 && h.QC.element == kWater && h.QC.score == 2; },
     "◆财临水而内旺，宜挖井。\r\n"},
    {[](const H& h) { return Present(h.QC) && Moves(h.QC); },
     "◆财宜静不宜动，动则有耗损，而且妻有疾病，有后悔之事。\r\n"},
    {[](const H& h) { return StrongInMonth(h.QC) && h.QC.score == 2 && h.XD.score == 0 && Present(h.ZS); },
     "◆财爻无损，子孙爻出现，其宅荣丰。\r\n"},
    {[](const H& h) { return Clashes(h.QC.branch, h.M()) && Moves(h.XD) && h.spirit(h.XD.line) == kBaiHu; },
     "◆财临月破，兄弟临白虎发动，主破夫家。\r\n"},
    {[](const H& h) { return Present(h.QC) && Moves(h.QC) && StrongInMonth(h.QC) && Present(h.ZS); },
     "◆财得子孙生助动来克父母，主伤父母，爻临阳克父，爻临阴克母。\r\n"},
    {[](const H& h) { return Absent(h.ZS); },
     "◆子孙为福神，卦无子孙财无源，必耗散，鬼无制，官灾是非多，为平常之屋。\r\n"},
    {[](const H& h) { return Moves(h.ZS) && Present(h.ZS) && h.D() == h.ZS.branch; }, "◆子孙临日辰动，剥官削职。\r\n"},
    {[](const H& h) { return Present(h.QC) && h.chRel(h.QC.line) == kOffspring; }, "◆财化子孙，不利官。\r\n"},
    {[](const H& h) {
         return In(BR(h.B(5), h.FM.branch), kHarmonises, kSupports, kBarelyActs) && h.Rel(5) == kOffspring;
     },
     "◆子孙爻临五爻与父爻相生合，是子承父业之家。\r\n"},
    {[](const H& h) { return h.rel(h.worldLine()) == kWealth && h.ZS.count == 2; },
     "◆子孙内外生世，无冲克，多招财物。\r\n"},
    {[](const H& h) {
         // The day must harmonise with or generate both the world branch and the chart's body
         // branch; either one alone is not enough.
         return In(BR(h.D(), h.W.branch), kHarmonises, kSupports) &&
                In(BR(h.D(), h.chart.bodyBranch), kHarmonises, kSupports);
     },
     "◆日辰与世身相生，主双胎。\r\n"},
    {[](const H& h) { return H::E(h.chart.bodyBranch) == h.W.element && h.W.element == h.R.element; },
     "◆身与世应同爻，主有两姓之子。\r\n"},
    {[](const H& h) { return In(h.QC.element, kWater, kWood) && h.spirit(h.QC.line) == kQingLong; },
     "◆青龙临水木财爻，主得妻财。\r\n"},
    {[](const H& h) { return Present(h.QC) && In(h.spirit(h.QC.line), kXuanWu, kGouChen); },
     "◆勾陈玄武临财，女多凶祸。\r\n"},
    {[](const H& h) {
         return h.M() == h.GG.branch && h.spirit(h.GG.line) == kGouChen && Moves(h.GG) && h.GG.line >= 3;
     },
     "◆勾陈临月建逢鬼，外动谋事多迟滞。\r\n"},
    {[](const H& h) { return h.M() == h.GG.branch && h.spirit(h.GG.line) == kGouChen && Moves(h.GG) && h.GG.line < 3; },
     "◆勾陈临月建逢鬼，内动宅神不安。\r\n"},
    {[](const H& h) { return h.Sp(4) == kTengShe && h.Mv(4); }, "◆螣蛇主怪异之事，动于四爻上，家出怪异梦惊魂。\r\n"},
    {[](const H& h) { return h.GG.castValue % 2 == 0 && h.spirit(h.GG.line) == kTengShe; },
     "◆螣蛇临阴鬼，多做怪梦。\r\n"},
    {[](const H& h) {
         // An even castValue is read as a yin 官鬼, as the text names it; with 螣蛇 and movement, this
         // rule and the next split on GG.line just as the 勾陈 pair does.
         return h.GG.castValue % 2 == 0 && h.spirit(h.GG.line) == kTengShe && Moves(h.GG) && h.GG.line >= 3;
     },
     "◆螣蛇临阴鬼，外动防锉墙穿壁之贼。\r\n"},
    {[](const H& h) {
         return h.GG.castValue % 2 == 0 && h.spirit(h.GG.line) == kTengShe && Moves(h.GG) && h.GG.line < 3;
     },
     "◆螣蛇临阴鬼，内动奴婢、小儿走失。\r\n"},
};

// The per-line rules, applied to each line n = 1..6 in turn.
struct HouseLine {
    // Reference to the House built in AnalyseDwelling; each HouseLine is a temporary made in the
    // loop there and must not outlive that House.
    const House& h;
    // The 1-based line that the rules below test, from 1 to 6.
    int n;
};
using L = HouseLine;
// Each predicate reads line x.n through the House. Since the list is applied once per line, a rule
// that holds on several lines is offered to ApplyRules once for each of them.
const Rule<L> kLineRules[] = {
    {[](const L& x) {
         const House& h = x.h;
         // Line n must sit under 螣蛇 on the month branch, and must either clash with or control the
         // world branch or be the world line itself.
         return h.Sp(x.n) == kTengShe && h.M() == h.B(x.n) &&
                (In(BR(h.B(x.n), h.W.branch), kClashes, kControls) || h.isWorld(x.n));
     },
     "◆螣蛇临月建，主有牵连之事，克世临世，宅主夜梦不安。\r\n"},
    {[](const L& x) {
         const House& h = x.h;
         // Same as the rule above but tested against the response branch, with no case for the
         // line being the response.
         return h.Sp(x.n) == kTengShe && h.M() == h.B(x.n) && In(BR(h.B(x.n), h.R.branch), kClashes, kControls);
     },
     "◆螣蛇临月建，主有牵连之事，克应，宅母夜梦不宁。\r\n"},
    {[](const L& x) {
         const House& h = x.h;
         // The month or the day on the line's branch will do either way, but the line has to move.
         return h.Sp(x.n) == kZhuQue && (h.M() == h.B(x.n) || h.D() == h.B(x.n)) && h.Mv(x.n);
     },
     "◆朱雀临日月并动爻，须防火灾。\r\n"},
    {[](const L& x) { return x.h.Sp(x.n) == kBaiHu && x.h.Rel(x.n) == kOffspring; }, "◆白虎临子孙，长房不安。\r\n"},
    {[](const L& x) {
         const House& h = x.h;
         // All four must hold: 白虎, a void branch, weak against the month, and moving.
         return h.Sp(x.n) == kBaiHu && h.isVoid(h.B(x.n)) && h.weak(h.B(x.n)) && h.Mv(x.n);
     },
     "◆白虎空亡休囚而动，主远年建造破旧之屋。\r\n"},
    {[](const L& x) { return x.h.Sp(x.n) == kXuanWu && x.h.B(x.n) == x.h.peach(); },
     "◆玄武合咸池，主阴私淫乱之事。\r\n"},
};

// Census of the six branches by element.
const char* const kNoElement[5] = {
    "◆测宅，卦中无水，沟流不通。\r\n",       "◆测宅，卦中无木，床榻破而桌椅损。\r\n",
    "◆测宅，卦中无火，香火冷而灶失修。\r\n", "◆测宅，卦中无土，看平地而起高楼。\r\n",
    "◆测宅，卦中无金，家资贫而人不居。\r\n",
};
// Indexed by element k, as kNoElement is; AnalyseDwelling reaches an entry only when that element
// ties for the highest count.
const char* const kMostElement[5] = {
    "◆测宅，卦中水多，则女人旺。\r\n", "◆测宅，卦中木多，则人清秀。\r\n", "◆测宅，卦中火多，则人事烦。\r\n",
    "◆测宅，卦中土多，则财帛盛。\r\n", "◆测宅，卦中金多，则妇女多。\r\n",
};

// The top line moving, by its relation.
const char* const kTopMoves[5] = {
    "◆卦中上爻看动静，兄动夫妻不团圆。\r\n",       "◆卦中上爻看动静，子孙动喜事重重。\r\n",
    "◆卦中上爻看动静，财动克父母，女人不正。\r\n", "◆卦中上爻看动静，官动灾祸难言。\r\n",
    "◆卦中上爻看动静，父动小儿忧。\r\n",
};

}  // namespace

// Builds the heading, then collects every text in w: the world line, the 游魂 or 归魂 case, each
// line's state, the inner trigram against the outer, both rule lists, then the checks that need
// the whole chart, ending with the element census.
std::string AnalyseDwelling(const ChartData& chart) {
    const House h(chart);
    std::string out = TopicHeading(kTopicDwelling, "\r\n");

    const int world = h.worldLine();
    // Filled in by describe through the pointer and reused for each line; the tables it indexes
    // have three entries, so it must come back as 0, 1 or 2.
    int score = 0;
    std::string w = Format("\r\n◆世爻%s", RelationName(h.rel(world)).data());
    // The world line's own text from describe is kept here, unlike in the loop below.
    w += h.describe("世爻", world, h.branch(world), &score);
    w += kWorldVerdict[score];

    // Only place values 7 and 8 add a text; any other place adds nothing.
    if (chart.main.place == 7) w += "◆卦遇游魂，住不安稳，多动之像。\r\n";
    if (chart.main.place == 8) w += "◆卦遇归魂，常住之宅，家宅安稳平静。\r\n";

    for (int n = 1; n <= 6; ++n) {
        w += Format("◆%d爻", n);
        // Only the score is used here; the text describe returns is discarded, and the line is
        // described through kLineStrength and kLineFormat instead.
        h.describe(Format("%d爻", n), n - 1, h.B(n), &score);
        w += kLineStrength[score];
        // n indexes kPart and kMember directly, since their index 0 is empty.
        w += Format(kLineFormat[score], kPart[n], kMember[n]);
    }

    // The lower trigram is read as the house and the upper as the people; when neither element
    // controls the other, no text is added.
    const int inner = kPalaceElement[chart.main.lower];
    const int outer = kPalaceElement[chart.main.upper];
    if (House::controls(inner, outer))
        w += "◆内卦为宅，外卦为人，宅克人不吉。\r\n";
    else if (House::controls(outer, inner))
        w += "◆内卦为宅，外卦为人，人克宅吉。\r\n";

    ApplyRules(h, kRules, w);
    // A fresh HouseLine for each n gives the per-line rules their line; it lives only for that
    // call.
    for (int n = 1; n <= 6; ++n) ApplyRules(HouseLine{h, n}, kLineRules, w);

    if (h.Sp(3) == kBaiHu) w += "◆白虎临三爻，其家有人出家为僧、道。\r\n";
    // Added only when no line moves.
    if (!h.anyMoves()) w += "◆六爻俱静人宅安。\r\n";
    // Rel(6) picks the entry by relation index; the entries name 兄弟, 子孙, 妻财, 官鬼 and 父母 in that
    // order, which Rel's values must follow for the right text to appear.
    if (h.Mv(6)) w += kTopMoves[h.Rel(6)];
    // Needs the world, response and 妻财 branches to form a three-branch frame, and exactly two 官鬼
    // lines.
    if (IsFrame(Triple(h.W.branch, h.R.branch, h.QC.branch)) && h.GG.count == 2)
        w += "◆世应财爻三合，逢两鬼，当有偏正之夫。\r\n";
    // One of the two texts is always added: harmony, generation or barely acting counts as
    // favourable, and every other relation as unfavourable.
    w += In(BR(h.W.branch, h.R.branch), kHarmonises, kSupports, kBarelyActs) ? "◆世应相生合吉利。\r\n"
                                                                             : "◆世应相克害不利。\r\n";

    bool woodRises = false, hasMao = false;
    // Line counts per element; the six lines sum to 6, so over five elements the largest count is
    // at least 2.
    std::array<int, 5> census{};
    for (int n = 1; n <= 6; ++n) {
        // Set when any wood line moves while the month's element is water or wood.
        if (House::E(h.B(n)) == kWood && h.Mv(n) && In(House::E(h.M()), kWater, kWood)) woodRises = true;
        if (h.B(n) == kBranchMao) hasMao = true;
        ++census[static_cast<std::size_t>(House::E(h.B(n)))];
    }
    if (woodRises) w += "◆木爻旺相发动，其屋建造宏丽。\r\n";
    if (hasMao) w += "◆卦中现卯木，必有篱笆，或有铁栏杆、围墙之类。\r\n";
    // top is the highest element count, e.g. 2 for a census of {2,2,1,1,0}.
    const int top = *std::max_element(census.begin(), census.end());
    const int monthElement = House::E(h.M());
    for (int k = 0; k < 5; ++k) {
        const int count = census[static_cast<std::size_t>(k)];
        if (count == 0) w += kNoElement[k];
        // An element gets kMostElement only when it ties for top and is the month's element or the
        // next one mod 5, the same pair strong() accepts. With census {2,2,1,1,0} and month
        // element 0, elements 0 and 1 both qualify, and element 4 gets kNoElement instead.
        if (count == top && In(k, monthElement, Mod(monthElement + 1, 5))) w += kMostElement[k];
    }

    out += w;
    return out;
}

}  // namespace chenglan
