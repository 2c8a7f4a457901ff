/*
 * Builds the use-god analysis text of a six-line reading from a laid-out chart. SelectUseGod first
 * stores on the chart the use god's line, count, branch and element, plus the four auxiliary
 * relations. AnalyseUseGod then reads only that chart and appends, in a fixed order: the use god
 * and its verdict, the moving line, the flying spirit when the use god is hidden, the source and
 * enemy lines, the world and response lines, the fulfilment time and each line's stars. Sentences
 * are picked by BranchRelation results, strength scores or TextTable ids.
 */
#include "engine/UseGod.h"

#include <string_view>

#include "engine/Hexagrams.h"
#include "engine/LineStrength.h"
#include "engine/RelationLine.h"
#include "engine/Symbols.h"
#include "text/Format.h"
#include "text/TextIds.h"
#include "text/TextTable.h"

namespace chenglan {

namespace {

std::size_t At(int line) { return static_cast<std::size_t>(line); }

std::string Name(std::string_view name) { return std::string(name); }

// Each five-sentence table is read through RelationSentence, so row i must describe the case
// BranchRelation reports as kClashes + i: clash, harmony, support, control, then barely acting.
const char* const kWorldOnUseGod[] = {
    "世爻和用神相冲，此卦不利用神，不利之像，意味着办事阻力大。",
    "世爻和用神相合，卦吉则增吉利，卦凶就有拖累的意思。",
    "世爻生扶用神，帮助之力强，有利事物的发展。",
    "世爻克耗用神，此卦阻扰用神，破坏阻力强，干扰事物的发展。",
    "世爻对用神作用力小，无甚影响，可看动爻而定。",
};
const char* const kMovingOnUseGod[] = {
    "动爻和用神相冲，不利之像，意味着办事阻力大。",
    "动爻和用神相合，卦吉则增吉利，卦凶就有拖累的意思。",
    "动爻生扶用神，帮助之力强，有利事物的发展。",
    "动爻克耗用神，破坏阻力强，干扰事物的发展。",
    "动爻对用神作用力小，无甚影响。",
};
const char* const kFlyingOnHidden[] = {
    "飞神和伏神相冲，伏神无用，办事难成，要再看世爻而定。", "飞神和伏神相合，冲开飞神之日，伏神可用，其事可谋。",
    "飞神生扶伏神，伏神有用，有利事物的发展，谋事易成。",   "飞神克耗伏神，破坏阻力强，伏神不能出，办事难成。",
    "飞神对伏神作用力小，要看月建、日辰对伏神的影响。",
};
const char* const kResponseOnWorld[] = {
    "应爻和世爻相冲，不得人和之助，与人合作之事不能成。",
    "应爻和世爻相合，利于与他人合作办事，能促进自身的发展。",
    "应爻生扶世爻，为他人来助我，得人和。",
    "应爻克耗世爻，为他人阻扰或不利自身，外部环境不利。",
    "应爻对世爻作用力小，他人对自身的影响小，主要看世爻而定。",
};
// Indexed by a line's strength score: 0 for weak, 1 for even, 2 for strong.
const char* const kUseGodVerdict[] = {
    "偏弱。不利测事，目的较难达到，可等待时机，不可贸然行事。",
    "平和。主所测事一般，努力争取或能达到目的，否则其事难成。",
    "偏强。此卦吉利，事多顺利，谋望可成。",
};

// How one branch acts on another, as a sentence of `table` (by BranchRelation, kClashes first).
const char* RelationSentence(const char* const (&table)[5], int x, int y) {
    // Needs BranchRelation to return one of the five values starting at kClashes, since the
    // difference is used directly as the row.
    return table[BranchRelation(x, y) - kClashes];
}

// The lines of an auxiliary relation (原神 or 忌神) with their clauses and the verdict.
struct AuxiliaryTexts {
    const char* absent;
    const char* verdict[3];
};
constexpr AuxiliaryTexts kSource = {
    "原神未上卦，做事少人帮，须靠自己的力量，也表示事物的发展缺乏原动力。",
    {"原神偏弱，主所测事物得外力之助甚少。", "原神平和，主所测事物得外力帮助不大，主要靠自身的发展。",
     "原神偏强，外力之助影响大，能有效地促进事物自身的发展。"}};
constexpr AuxiliaryTexts kEnemy = {"忌神未上卦，做事没有外力的阻扰，也表示事物在发展中遇到的阻力小。",
                                   {"忌神偏弱，主所测事物遇外部阻力甚少，事情进展较为顺利。",
                                    "忌神平和，主所测事物遇外部阻力不大，尚不构成对自身的威协。",
                                    "忌神偏强，外部阻力影响大，会扼制事物自身的发展，不利。"}};

// Describes every main-hexagram line bearing `relation`, from the bottom up, and sums their
// strength scores into one verdict.
void AppendAuxiliary(std::string& out, const ChartData& chart, int relation, const AuxiliaryTexts& texts) {
    int lines = 0;
    int sum = 0;
    for (int k = 0; k < 6; ++k) {
        if (chart.lineRelation[At(k)] != relation) continue;
        ++lines;
        out += Format("%d爻%s", k + 1, Name(RelationName(relation)).c_str());
        const LineDescription d = DescribeLine(chart, Format("%d爻", k + 1), k, chart.lineBranch[At(k)]);
        out += d.text;
        sum += d.score;
    }
    if (lines == 0) {
        out += texts.absent;
        return;
    }
    // Two or more lines share one verdict: scores 2 and 1 give 3/2 = 1 (even). The clamp below
    // keeps a larger result, such as three lines of score 2 (6/2 = 3), on the strong sentence.
    if (lines > 1) sum /= 2;
    out += "\n  ◇";
    out += texts.verdict[sum > 2 ? 2 : sum];
}

}  // namespace

// The element is taken from the chosen branch, which for a hidden use god is the pure hexagram's
// branch, not the branch of the main hexagram's line.
void SelectUseGod(ChartData& chart, int relation, bool qianFromWu) {
    const RelationLine found = FindRelationLine(chart, relation, qianFromWu);
    chart.useGodLine = static_cast<std::uint8_t>(found.line);
    chart.useGodCount = static_cast<std::uint8_t>(found.count);
    chart.useGodBranch = static_cast<std::uint8_t>(found.branch);
    const int e = BranchElement(found.branch);
    chart.useGodElement = static_cast<std::uint8_t>(e);
    chart.useGodRelation = static_cast<std::uint8_t>(relation);
    for (int i = 0; i < 4; ++i) {
        // i = 0..3 gives e-1, e-2, e-3 and e-4 mod 5: the element generating the use god, the one
        // overcoming it, the one it overcomes and the one it generates. For 妻财 (2) on 火 this
        // yields 子孙/木, 兄弟/水, 父母/金 and 官鬼/土.
        chart.auxElement[At(i)] = static_cast<std::uint8_t>(Mod(e + 4 - i, 5));
        chart.auxRelation[At(i)] = static_cast<std::uint8_t>(Mod(relation + 4 - i, 5));
    }
}

namespace {

// 【用神】: which line serves as the use god, its description and verdict, how the world line acts
// on it and whether it moves. Returns the use god's strength score.
int AppendUseGod(std::string& out, const ChartData& chart) {
    const int useLine = chart.useGodLine;
    const int useBranch = chart.useGodBranch;
    const int count = chart.useGodCount;
    const int world = chart.main.world;
    out += "爻像解析：　\r\n【用神】";
    // The count picks the heading: 0 borrows the hidden branch at the pure hexagram's line, 1
    // takes the single bearer, and 2 or more takes the line FindRelationLine preferred.
    const char* heading = count == 0   ? "未上卦，可借 %d爻%s%s%s伏神为用。"
                          : count == 1 ? "取 %d爻%s%s%s为用。"
                                       : "两现可取 %d爻%s%s%s为用。";
    out += Format(heading, useLine + 1, Name(RelationName(chart.useGodRelation)).c_str(),
                  Name(BranchName(useBranch)).c_str(), Name(ElementName(chart.useGodElement)).c_str());

    const LineDescription useGod = DescribeLine(chart, "用神", useLine, useBranch);
    out += "用神";
    out += useGod.text;
    out += "\n  ◇综合判断：用神";
    // DescribeLine's score must lie in 0..2 to index the verdicts, and the same score is returned
    // for ResponseTiming.
    out += kUseGodVerdict[useGod.score];

    // When the world line is itself the use god, no world-on-use-god sentence is written.
    if (useLine != world) {
        out += "\n  ◇";
        out += RelationSentence(kWorldOnUseGod, chart.lineBranch[At(world)], useBranch);
    }
    // Skipped for a hidden use god, because useGodLine then names the flying line of the main
    // hexagram, whose movement is not the use god's own.
    if (count > 0 && LineMoves(chart, useLine)) out += "\n  ◇用爻为动爻，事情发展快，吉凶易见且应验迅速。";
    return useGod.score;
}

// The moving line: none or several send the reader to the world line and the use god; a single
// one is described with how it acts on the use god (unless it is the use god itself), what its
// relation and its spirit bring.
void AppendMovingLine(std::string& out, const ChartData& chart) {
    int moving = 0;
    int movingLine = 0;
    for (int k = 0; k < 6; ++k)
        if (LineMoves(chart, k)) {
            ++moving;
            // With several moving lines this ends on the highest one, but the index is only read
            // when exactly one line moves.
            movingLine = k;
        }
    out += "\n  ◇";
    if (moving == 0) {
        out += "无动爻，可直接看世爻和用神断卦。";
        return;
    }
    if (moving > 1) {
        out += "动爻过多，可直接看世爻和用神断卦。";
        return;
    }
    const int relation = chart.lineRelation[At(movingLine)];
    const int branch = chart.lineBranch[At(movingLine)];
    // A moving line that is the shown use god was already described above. A hidden use god's line
    // is the flying line, so it is still described and weighed here.
    if (!(movingLine == chart.useGodLine && chart.useGodCount > 0)) {
        out += Format("动爻%s", Name(RelationName(relation)).c_str());
        out += DescribeLine(chart, "动爻", movingLine, branch).text;
        out += "\n  ◇";
        out += RelationSentence(kMovingOnUseGod, branch, chart.useGodBranch);
        out += "\n  ◇";
    }
    // The meanings of the relation and the spirit follow in every single-mover case, even when the
    // description above was skipped.
    out += RelationName(relation);
    out += "发动，";
    out += TextTable::Get(MovingRelationTextId(relation));
    const int spirit = chart.spirits[At(movingLine)];
    out += Format("\n  ◇%s发动，", Name(SpiritName(spirit)).c_str());
    out += TextTable::Get(MovingSpiritTextId(spirit));
}

// The flying spirit: the line above a hidden use god, and how it acts on the hidden one.
void AppendFlyingSpirit(std::string& out, const ChartData& chart) {
    const int useLine = chart.useGodLine;
    // The flying spirit is the main hexagram's line at the same index as the hidden branch's
    // pure-hexagram line; its branch is weighed against the hidden branch kept in useGodBranch.
    const int flyingBranch = chart.lineBranch[At(useLine)];
    out += Format("\n  ★飞神：%d爻%s", useLine + 1, Name(RelationName(chart.lineRelation[At(useLine)])).c_str());
    out += DescribeLine(chart, "飞神", useLine, flyingBranch).text;
    out += "\n  ◇";
    out += RelationSentence(kFlyingOnHidden, flyingBranch, chart.useGodBranch);
}

// 【世爻】: the world line, what its relation means, and how the response line acts on it.
void AppendWorldAndResponse(std::string& out, const ChartData& chart) {
    const int world = chart.main.world;
    const int response = chart.main.response;
    const int worldBranch = chart.lineBranch[At(world)];
    const int responseBranch = chart.lineBranch[At(response)];
    const int worldRelation = chart.lineRelation[At(world)];
    out += Format("\n\n【世爻】%s", Name(RelationName(worldRelation)).c_str());
    out += DescribeLine(chart, "世爻", world, worldBranch).text;
    out += "\n  ◇";
    out += Format("%s爻持世：", Name(RelationName(worldRelation)).c_str());
    out += TextTable::Get(WorldRelationTextId(worldRelation));

    out += Format("\n  ◇应爻%s", Name(RelationName(chart.lineRelation[At(response)])).c_str());
    out += DescribeLine(chart, "应爻", response, responseBranch).text;
    out += "\n  ◇";
    // The response branch is passed first, so the sentence says how the response acts on the
    // world.
    out += RelationSentence(kResponseOnWorld, responseBranch, worldBranch);
}

// 【吉神凶煞】: the stars of each line, three lines to a row.
void AppendStars(std::string& out, const ChartData& chart) {
    out += "\n\n【吉神凶煞】\n  ";
    for (int k = 0; k < 6; ++k) {
        out += Format("%d爻值：", k + 1);
        out += LineStars(chart, k);
        if (k == 2) out += "\n  ";
    }
}

}  // namespace

std::string AnalyseUseGod(const ChartData& chart) {
    std::string out;
    const int score = AppendUseGod(out, chart);
    AppendMovingLine(out, chart);
    // Only a hidden use god has a flying spirit to report.
    if (chart.useGodCount == 0) AppendFlyingSpirit(out, chart);

    out += "\n\n★原神：";
    // auxRelation[0] is the source (原神) and auxRelation[1] the enemy (忌神), in the order
    // SelectUseGod laid them out.
    AppendAuxiliary(out, chart, chart.auxRelation[0], kSource);
    out += "\n★忌神：";
    AppendAuxiliary(out, chart, chart.auxRelation[1], kEnemy);

    AppendWorldAndResponse(out, chart);

    out += "\n\n【定应期】";
    // The score returned by AppendUseGod feeds the timing, so the use-god section must be written
    // before this call.
    out += ResponseTiming(chart, chart.useGodCount, score, chart.useGodLine, chart.useGodBranch);
    AppendStars(out, chart);
    return out;
}

std::string ResponseTiming(const ChartData& chart, int count, int score, int line, int branch) {
    std::string out;
    // A hidden use god names its own branch and the branch six past the flying line's branch, its
    // clash: a flying 子 (1) gives 午 (7).
    if (count == 0)
        out += Format("\n  ○用神伏藏，要到出现之 %s年月日时或冲飞神之 %s年月日时，所测之事才会发生。",
                      Name(BranchName(branch)).c_str(), Name(BranchName(chart.lineBranch[At(line)] + 6)).c_str());
    // Scores 0 and 1 both count as not flourishing.
    if (score < 2) out += "\n  ○用神不旺，要到生旺之年月日时，所测之事才会发生。";
    if (IsVoidBranch(chart.dayPillar(), branch)) {
        const auto v = VoidBranches(chart.dayPillar());
        out += Format("\n  ○用神逢空亡，要到出空之期或填实之%s、%s年月日时，所测之事才会应验。",
                      Name(BranchName(v[0])).c_str(), Name(BranchName(v[1])).c_str());
    }
    const std::string clash(BranchName(branch + 6));
    // HarmonyPartner pairs branches whose sum is 3 mod 12: a 子 (1) month binds 丑 (2), and a 寅 (3)
    // month binds 亥 (0).
    if (branch == HarmonyPartner(chart.monthBranch()))
        out += Format("\n  ○用神被月令合住，应期可发生在冲用神之 %s年月日时。", clash.c_str());
    if (branch == HarmonyPartner(chart.dayBranch()))
        out += Format("\n  ○用神被日辰合住，应期可发生在冲用神之 %s年月日时。", clash.c_str());
    const int tomb = TombBranch(BranchElement(branch));
    // Applies when the line's change lands on the tomb branch of the use god's own element.
    if (ChangeTarget(chart, line, branch) == tomb)
        out +=
            Format("\n  ○用神化入墓库，要到冲库之 %s年月日时，所测之事才会应验。", Name(BranchName(tomb + 6)).c_str());
    const int trigram = line <= 2 ? chart.main.lower : chart.main.upper;
    out += "\n  ○";
    out += TextTable::Get(SeasonTextId(trigram));
    return out;
}

// Each table is looked up by the day stem (0..9) or by the day branch's group, then compared with
// the line's branch. One branch may earn several labels, appended in the order of the checks
// below.
std::string LineStars(const ChartData& chart, int line) {
    // By day stem 癸 甲 乙 丙 丁 戊 己 庚 辛 壬.
    static constexpr int kTianYi[10][2] = {{4, 6}, {2, 8}, {1, 9}, {0, 10}, {0, 10},
                                           {2, 8}, {1, 9}, {3, 7}, {3, 7},  {4, 6}};
    // Stems with only two 太极 branches are padded with -1, which no branch 0..11 can match.
    static constexpr int kTaiJi[10][4] = {{6, 9, -1, -1},  {1, 7, -1, -1}, {1, 7, -1, -1}, {4, 10, -1, -1},
                                          {4, 10, -1, -1}, {5, 11, 2, 8},  {5, 11, 2, 8},  {3, 0, -1, -1},
                                          {3, 0, -1, -1},  {6, 9, -1, -1}};
    static constexpr int kLu[10] = {1, 3, 4, 6, 7, 6, 7, 9, 10, 0};
    static constexpr int kYangRen[10] = {0, 4, 3, 7, 6, 7, 6, 10, 9, 1};
    // By the day branch's three-harmony group (branch mod 4: 亥卯未 0, 申子辰 1, 巳酉丑 2,
    // 寅午戌 3): 驿马 华盖 将星 桃花 劫煞 灾煞.
    static constexpr int kGroupStars[4][6] = {
        {6, 8, 4, 1, 9, 10}, {3, 5, 1, 10, 6, 7}, {0, 2, 10, 7, 3, 4}, {9, 11, 7, 4, 0, 1}};
    static constexpr const char* kGroupNames[6] = {"驿马 ", "华盖 ", "将星 ", "桃花 ", "劫煞 ", "灾煞 "};

    const int b = chart.lineBranch[At(line)];
    const int stem = chart.dayStem();
    std::string out;
    if (b == kTianYi[stem][0] || b == kTianYi[stem][1]) out += "天乙 ";
    for (int t : kTaiJi[stem])
        if (t == b) out += "太极 ";
    // A 子 (1) day gives 1 % 4 = 1, the 申子辰 row, so 驿马 is 寅 (3) and 桃花 is 酉 (10).
    const int(&group)[6] = kGroupStars[chart.dayBranch() % 4];
    for (int i = 0; i < 6; ++i)
        if (group[i] == b) out += kGroupNames[i];
    if (b == kLu[stem]) out += "禄神 ";
    // 金舆 sits two branches past 禄神: for stem 甲 (1), 禄 is 寅 (3) and 金舆 is 辰 (5).
    if (b == Mod(kLu[stem] + 2, 12)) out += "金舆 ";
    if (b == kYangRen[stem]) out += "羊刃 ";
    if (out.empty()) out = "     ";
    out += "   ";
    return out;
}

}  // namespace chenglan
