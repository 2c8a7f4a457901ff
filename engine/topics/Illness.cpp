// 疾病: the illness (官鬼), the doctor and medicine (子孙), the appetite (妻财) and the patient,
// the use god the asker chose.
#include "engine/topics/Notation.h"
#include "engine/topics/Topics.h"

namespace chenglan {

using namespace topics;

namespace {

// Adds to the topic chart the patient's line U and the checks that the illness rules share.
struct Patient : TopicChart {
    // useGodRelation is reduced mod 5 before it indexes relationEvals, so U always names one of
    // the five relation entries.
    explicit Patient(const ChartData& data)
        : TopicChart(data), U(chart.relationEvals[static_cast<std::size_t>(Mod(chart.useGodRelation, 5))]) {}
    // A reference into the chart's relationEvals, so the Patient must not outlive the chart data
    // it reads.
    const LineEval& U;  // the patient
    // Trigram side of the 官鬼 line, which the rules compare with the trigram constants.
    int ggSide() const { return sideTrigram(GG.line); }
    // The two 官鬼 lines clash each other.
    bool twoGhostsClash() const {
        // found keeps the branches of the first two 官鬼 lines, and the loop stops once two are
        // found.
        int found[2] = {-1, -1}, n = 0;
        for (int i = 0; i < 6 && n < 2; ++i)
            if (rel(i) == kOfficial) found[n++] = branch(i);
        // False with fewer than two 官鬼 lines; with more than two, only the first two are compared.
        return n == 2 && Clashes(found[0], found[1]);
    }
    // Palace element of the changed hexagram against the main one.
    int changeOverMain() const { return Mod(chart.changed.palaceElement - chart.main.palaceElement, 5); }
};

// Texts that keyLine uses for 官鬼; the three verdicts run from weak to strong.
const KeyLineWords kKeyLine = {
    "鬼爻",
    "\n◆ %d爻%s",
    "",
    "\n◆可看伏神 %d爻%s",
    {"鬼爻偏弱，疾病较轻，身体康复快。", "鬼爻平和，一般小病，服药即好。",
     "鬼爻偏强，病情较重或为慢性病，须较长时间方能好。"},
};

// Organs by the element of the 官鬼 branch.
const char* const kOrgans[5] = {
    "肾、膀胱、足、阴部、泌尿、腰部、耳朵、疝气",   "胆、肝、头、四肢、关节、筋脉、眼睛、神经",
    "小肠、心脏、肩、血液、脸部、牙齿、腹部、舌",   "胃、脾、肋、腹、背、胸部、肚子",
    "大肠、肺、肚脐、大腿、气管、鼻子、皮肤、痔疮",
};

// Body part by the line of the 官鬼 key line.
const char* const kBodyPart[6] = {
    "初爻为外伤。",       "二爻双脚患非常。", "三爻腰背常轻软。",
    "四爻腹部肚肠有病。", "五爻肾弱多气胀。", "六爻头上患为殃。",
};

using P = Patient;
// Illness rules; GG.line >= 3 places 官鬼 in the outer trigram, and U is the patient's line.
const Rule<P> kRules[] = {
    {[](const P& t) {
         // A strong metal 官鬼 is counted only when the world holds 兄弟.
         return t.rel(t.W.line) == kBrother && Present(t.GG) && StrongInMonth(t.GG) && t.GG.element == kMetal;
     },
     "\r\n◆凡病遇金鬼旺相而克世，必有刀伤破损之凶灾，轻者为牙痛之症。"},
    {[](const P& t) { return t.ggSide() == kQian; }, "\r\n◆鬼在乾宫，主头痛、头晕。"},
    {[](const P& t) { return t.ggSide() == kLi; }, "\r\n◆鬼在离宫，防眼睛、心脏、高血压之症。"},
    {[](const P& t) { return t.ggSide() == kLi && Present(t.GG) && t.GG.change == kChangeOvercomeBy; },
     "\r\n◆鬼在离宫，又化回头克，不气喘，则有昏迷之危。"},
    {[](const P& t) { return t.ggSide() == kZhen && In(t.spirit(t.GG.line), kTengShe, kBaiHu); },
     "\r\n◆鬼在震宫，临螣蛇或白虎，主病在足，防折伤之苦。"},
    {[](const P& t) { return t.ggSide() == kXun; }, "\r\n◆鬼在巽宫，肱股之疾。"},
    {[](const P& t) { return t.ggSide() == kGen; }, "\r\n◆鬼在艮宫，主生毒疮。"},
    {[](const P& t) { return t.ggSide() == kKun; }, "\r\n◆鬼在坤宫，病在腹部。"},
    {[](const P& t) { return t.spirit(t.GG.line) == kXuanWu; },
     "\r\n◆玄武临鬼，色欲过度，忧闷在心，阴虚等症，因玄武主暗昧之故。"},
    {[](const P& t) { return t.spirit(t.GG.line) == kQingLong; }, "\r\n◆青龙临鬼，主酒色房事过度而虚弱无力之症。"},
    {[](const P& t) { return t.spirit(t.GG.line) == kZhuQue; }, "\r\n◆朱雀临鬼，主身热面赤，狂言乱语。"},
    {[](const P& t) { return t.spirit(t.GG.line) == kGouChen; }, "\r\n◆勾陈临鬼，腹满肿胀，脾胃不和。"},
    {[](const P& t) { return t.spirit(t.GG.line) == kTengShe; }, "\r\n◆螣蛇临鬼，主心惊，坐卧不安之状。"},
    {[](const P& t) { return t.spirit(t.GG.line) == kBaiHu; },
     "\r\n◆白虎临鬼，跌打损伤，骨折气闷，女人主雪崩、血晕、产后虚症。"},
    {[](const P& t) { return t.sixClash() && t.anyMoves() && t.changedSixClash() && t.changeOverMain() == 3; },
     "\r\n◆卦逢六冲变六冲，化回头克，病情加重。"},
    {[](const P& t) { return t.sixClash() && t.anyMoves() && t.changedSixClash() && In(t.changeOverMain(), 0, 4); },
     "\r\n◆卦逢六冲变六冲，化生助，疾病快好，服药而愈。"},
    {[](const P& t) { return t.isVoid(t.branch(t.U.line)) || (Moves(t.U) && t.isVoid(t.chBranch(t.U.line))); },
     "\r\n◆用神旬空，或动而化空，疾病快好，服药而愈。"},
    {[](const P& t) { return t.rel(t.W.line) == kOfficial; },
     "\r\n◆测病遇鬼爻持世主不利，多为原有旧疾，主病难安、难愈、危险。"},
    {[](const P& t) { return t.rel(t.W.line) == kOfficial && t.W.change == kChangeTomb; },
     "\r\n◆鬼爻持世，如是化墓，凶上加凶。"},
    {[](const P& t) { return t.GG.count == 2; }, "\r\n◆卦有两鬼，定是日轻夜重。"},
    {[](const P& t) { return t.GG.count != 2 && t.GG.line >= 3; }, "\r\n◆鬼爻在外卦，夜轻而日重，出外染病。"},
    {[](const P& t) { return t.GG.count != 2 && t.GG.line < 3; }, "\r\n◆鬼爻在内卦，有病必夜重，在家得病，内伤之症。"},
    {[](const P& t) { return Absent(t.GG) && t.rel(t.GG.line) == kBrother; },
     "\r\n◆鬼不现，看伏神，鬼伏兄下，因色或财而导致口舌，绝食致病。"},
    {[](const P& t) { return Absent(t.GG) && t.rel(t.GG.line) == kOffspring; },
     "\r\n◆鬼不现，看伏神，鬼父子下，不是酒醉，便是房事太过而伤风，或服补药过量而引起疾病。"},
    {[](const P& t) { return Absent(t.GG) && t.rel(t.GG.line) == kWealth; },
     "\r\n◆鬼不现，看伏神，鬼伏财下，必是因食伤，或因财而起病，因房事而病。"},
    {[](const P& t) { return Absent(t.GG) && t.rel(t.GG.line) == kParent; },
     "\r\n◆鬼不现，看伏神，鬼伏父下，因劳心辛苦而忧虑伤神得病。"},
    {[](const P& t) { return Present(t.GG) && t.GG.change == kChangeAdvance; },
     "\r\n◆鬼化鬼，新旧两病，鬼化进，病加重。"},
    {[](const P& t) { return Present(t.GG) && t.GG.change == kChangeRetreat; },
     "\r\n◆鬼化鬼，新旧两病，鬼化退，病则减。"},
    {[](const P& t) { return t.GG.count == 2 && t.twoGhostsClash(); }, "\r\n◆卦有两鬼，二鬼自冲，易感而易愈。"},
    {[](const P& t) { return t.QC.count == 1 && Moves(t.QC) && t.QC.line >= 3; }, "\r\n◆财临外卦发动，主吐。"},
    {[](const P& t) { return t.QC.count == 1 && Moves(t.QC) && t.QC.line < 3; }, "\r\n◆财临内卦发动，主泻。"},
    {[](const P& t) { return t.QC.count == 2 && Moves(t.QC); }, "\r\n◆财临内外卦又动，主上吐下泻。"},
    {[](const P& t) { return Absent(t.QC); }, "\r\n◆卦中无财，茶饭不思。"},
    {[](const P& t) { return t.isVoid(t.QC.branch) && t.QC.castValue < 2 && t.QC.monthStrength > 2; },
     "\r\n◆财遇空亡，饮食不纳。"},
    {[](const P& t) { return t.rel(t.W.line) == kBrother; }, "\r\n◆兄弟持世，因多食而生病。"},
    {[](const P& t) { return t.rel(t.R.line) == kOfficial || BR(t.R.branch, t.U.branch) == kHarmonises; },
     "\r\n◆应爻临鬼，或应爻合用神，他人传染。"},
    {[](const P& t) { return t.chRel(t.U.line) == kBrother; },
     "\r\n◆用神化他爻，得病之因：化兄弟，不因口舌呕气，就是食物导致。"},
    {[](const P& t) { return t.chRel(t.U.line) == kOffspring; },
     "\r\n◆用神化他爻，得病之因：化子孙，因酒食、玩乐、房事而得病。"},
    {[](const P& t) { return t.chRel(t.U.line) == kParent; },
     "\r\n◆用神化他爻，得病之因：化父母，在建筑之处，或劳累而伤。"},
    {[](const P& t) {
         // 子孙 on the world, or 子孙 present and moving; this rule takes a void 子孙 branch and the
         // next one a non-void branch, so exactly one of the two texts fits whenever the first
         // part holds.
         return (t.rel(t.W.line) == kOffspring || (Present(t.ZS) && Moves(t.ZS))) && t.isVoid(t.ZS.branch);
     },
     "\r\n◆子孙持持或发动，临空破者，实破之日病愈。"},
    {[](const P& t) {
         return (t.rel(t.W.line) == kOffspring || (Present(t.ZS) && Moves(t.ZS))) && !t.isVoid(t.ZS.branch);
     },
     "\r\n◆子孙持世或发动，即使病危，也有起死回生之喜，小病快愈。"},
    {[](const P& t) { return t.day == t.ZS.branch && In(Mod(t.ZS.element - t.U.element, 5), 0, 4); },
     "\r\n◆子孙爻临日辰，生扶用神，不药而愈。"},
    {[](const P& t) { return Present(t.GG) && BR(t.GG.branch, t.day) == kClashes; }, "\r\n◆鬼被日辰冲散，大吉。"},
    {[](const P& t) { return Present(t.ZS) && Moves(t.ZS) && t.ZS.change == kChangeOvercomeBy; },
     "\r\n◆子孙动而化回头克，病好而反复。"},
    {[](const P& t) { return t.U.monthStrength > 2 && t.U.change == kChangeOvercomeBy; },
     "\r\n◆用神衰弱，化回头之克，不利之象。"},
    {[](const P& t) { return t.ZS.score == 2; }, "\r\n◆子孙为医生、药物，旺相，医术高，手到病除，用药立见良效。"},
    {[](const P& t) { return t.ZS.score == 0; }, "\r\n◆子孙为医生、药物，衰弱，病慢好。"},
    {[](const P& t) { return Present(t.U) && Moves(t.U) && t.U.change == kChangeTomb; },
     "\r\n◆用神动而化墓，不论近病久病，皆主昏迷之象。"},
    {[](const P& t) { return Present(t.U) && t.chRel(t.U.line) == kOfficial && t.U.change == kChangeOvercomeBy; },
     "\r\n◆用神变鬼化回头克，其病难愈。"},
};

}  // namespace

// After the heading, collects the key line, organ, body part, rules and timing in g.
std::string AnalyseIllness(const ChartData& chart) {
    const Patient t(chart);
    std::string out = TopicHeading(kTopicIllness, "（鬼爻为病患，测病当察此爻）\r\n");

    // Key line of 官鬼; its branch, line and count drive the organ, body part and double-ghost
    // texts.
    const KeyLine key = t.keyLine(kOfficial, kKeyLine);
    std::string g = key.text;
    g += Format("\n◆鬼爻为%s主", ElementName(BranchElement(key.branch)).data());
    // kOrgans is indexed by the element of the key branch, in the same 水, 木, 火, 土, 金 order.
    g += kOrgans[BranchElement(key.branch)];
    g += "等方面的病。";
    // key.line is zero-based, matching kBodyPart's six entries from the first line up.
    g += Format("\n◆鬼在%s", kBodyPart[key.line]);
    // Two 官鬼 key lines add the 两现 text.
    if (key.count == 2) g += "\n◆鬼爻两现，不是身体多处有病，就是旧病复发。";

    ApplyRules(t, kRules, g);

    // The timing text from the key line is appended after all rule texts.
    g += t.timing(key, "\r\n\r\n");
    out += g;
    return out;
}

}  // namespace chenglan
