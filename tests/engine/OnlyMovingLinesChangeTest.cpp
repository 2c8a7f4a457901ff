// Only a moving line changes: a static line, and a hidden spirit, has no change clause, no change
// code, no changed branch and no changed relation, whatever the changed hexagram holds at its
// position.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Explain.h"
#include "engine/Hexagrams.h"
#include "engine/LineStrength.h"
#include "engine/Symbols.h"
#include "engine/topics/Topics.h"
#include "tests/engine/AnalysisFixture.h"
#include "tests/engine/AppDirectory.h"
#include "tests/engine/NewYearReading.h"
#include "tests/engine/TopicFixture.h"
#include "text/Gbk.h"

namespace chenglan {
namespace {

TEST(OnlyMovingLinesChange, ExplanationsOfGouWithItsFirstLineMoving) {
    // 天风姤 turning into 乾为天: the static rows stand over 戌 申 午 辰 寅 of 乾, which would read
    // as 比和, 比和, 比和, 化回头生 化六合 and 化泄气 化六合.
    AppDirectory dir;
    const Reading r = ReadingAtNewYear2000(dir.path(), "111114", kBrother);
    const char* const rows[6] = {
        "6爻戌土囚于月令,胎于日辰。",
        "5爻申金休于月令,沐浴于日辰。",
        "4爻午火死于月令,帝旺于日辰,午子4爻与月令相冲,午午4爻与日辰自刑。",
        "3爻酉金休于月令,沐浴于日辰。",
        "2爻亥水旺于月令,胎于日辰。",
        "1爻丑土囚于月令,胎于日辰,化耗气,化六合,逢空亡,丑子1爻与月令六合,丑午1爻与日辰相害。",
    };
    for (int row = 0; row < 6; ++row) EXPECT_GBK_EQ(ExplainLine(r.chart, 0, 9 + 2 * row), rows[row]);
}

TEST(OnlyMovingLinesChange, TopicRulesOnAChangeHoldForAMovingLineOnly) {
    // For each kind of rule (on the change code, the changed relation, the changed branch): a cast
    // where the line stands still while the changed hexagram holds at its position what the rule
    // asks for, and a cast where the line itself moves so.
    struct Case {
        const char* kind;
        std::string (*topic)(const ChartData&);
        const char* sentence;
        const char* still;   // the line is static
        const char* moving;  // the line moves
        bool (*atPosition)(const ChartData&);
    };
    const Case cases[] = {
        {"change code", AnalyseExam, "◆世爻化退，临产三阻必无信心。\r\n",
         "111322",  // 天山遁, world on 六二, line 3 moving
         "311111",  // 乾为天, world on 上九 moving
         [](const ChartData& c) {
             return ChangeOf(c.lineBranch[c.main.world], c.changedBranch[c.main.world]) == kChangeRetreat;
         }},
        {"changed relation", AnalyseWealth, "\r\n◆鬼化财或财化鬼，有吉有凶。",
         "322224",  // 山地剥, 官鬼 on 六二, lines 1 and 6 moving
         "122244",  // 山地剥, 官鬼 on 六二 moving
         [](const ChartData& c) {
             const int line = c.relationEvals[kOfficial].line;
             return c.changedRelation[line] == kWealth;
         }},
        {"changed branch", AnalyseMarriage, "★世爻化退或化冲，婚后夫妻有二心。\r\n",
         "111332",  // 天风姤, world on 初六, lines 2 and 3 moving
         "111442",  // 天地否, world on 六三 moving
         [](const ChartData& c) { return Mod(c.lineBranch[c.main.world] - c.changedBranch[c.main.world], 12) == 6; }},
    };
    for (const Case& c : cases) {
        const ChartData still = fixtures::LaidOut({c.still, 13, 55});
        const ChartData moving = fixtures::LaidOut({c.moving, 13, 55});
        ASSERT_TRUE(c.atPosition(still)) << c.kind;
        ASSERT_TRUE(c.atPosition(moving)) << c.kind;
        EXPECT_EQ(fixtures::Occurrences(c.topic(still), c.sentence), 0) << c.kind;
        EXPECT_EQ(fixtures::Occurrences(c.topic(moving), c.sentence), 1) << c.kind;
    }
}

std::uint32_t Fnv1a(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

TEST(OnlyMovingLinesChange, StillCastsReadAsBeforeButForTheChangesTheyDescribed) {
    // Every hexagram without moving lines, cast at 2000-01-01 12:00 for each of the five use gods:
    // the six-line and plum texts, the eight topics and the explanations of the six rows. Each
    // figure is the hash of these texts as the readings wrote them while a static line was still
    // compared with the changed hexagram (which then repeats the main one), with exactly these
    // sentences taken out, as they described changes that cannot happen without a moving line:
    //   always (疾病, the changed relation read as 兄弟): "用神化他爻，得病之因：化兄弟，…";
    //   T  a use god on 辰 (its own tomb), or hidden under a line on its tomb, in the fulfilment
    //      times: "用神化入墓库，…" (six-line text, 财运, 行人, 疾病);
    //   E  住宅, line 1 on an earth branch: "初爻土化土，为坟之基。";
    //   G  住宅, 官鬼 on 辰: "鬼化入墓，此屋不吉利。";
    //   H  疾病, a hidden use god weak in the month whose flying line overcomes it:
    //      "用神衰弱，化回头之克，不利之象。".
    struct Still {
        std::uint32_t hash;
        const char* removed;
    };
    const Still expected[64] = {
        {0x46570EB1, ""},   {0xA75E0024, "E"},  {0x9C507B79, "TE"}, {0xFF11A1FF, "E"}, {0x876BD89B, "E"},
        {0x1E3E26FA, "E"},  {0x75B71B4F, "E"},  {0xC8AA5C3E, "T"},  {0x7CB01014, ""},  {0xC34778EA, "T"},
        {0xEF83409C, "E"},  {0xD2418871, "E"},  {0x2C414A69, "TE"}, {0x126B056B, "E"}, {0x156AE4E3, "TE"},
        {0x0C14249A, ""},   {0x032160E0, ""},   {0x3AA98DBA, "TE"}, {0xB02D0A4A, "E"}, {0x3F56B8D7, "T"},
        {0x9EB2C370, ""},   {0xF1FAD5F2, "T"},  {0x222AB35B, "T"},  {0xA2FFBDE9, ""},  {0x41529D32, ""},
        {0xB4D71FA0, "E"},  {0x0B5464C5, "T"},  {0x6BD9246D, "E"},  {0xB65960FF, "E"}, {0x259A46D7, "E"},
        {0x5C940F2B, "EH"}, {0x5D165C98, "TH"}, {0x3F6B2D46, "E"},  {0x4057F488, ""},  {0xB20E76E9, ""},
        {0xE94A5DBC, "T"},  {0xD0920387, "T"},  {0x938811E0, ""},   {0x3BC2F87A, "H"}, {0x648A5ACE, "EH"},
        {0xAFCEB134, ""},   {0x81ECAB83, ""},   {0x5E849A39, ""},   {0xF905B495, "H"}, {0xE2167CD0, "H"},
        {0x0AEE9903, ""},   {0xFA7B6808, "H"},  {0x29B37463, "TG"}, {0x4B2AC597, "E"}, {0x5BFA1A62, ""},
        {0x05114210, "T"},  {0xAE001409, "T"},  {0xB1CED128, ""},   {0x57695890, ""},  {0xB96A2CE2, "T"},
        {0x6B47818D, "E"},  {0xBF000859, "E"},  {0x71EEFBB7, ""},   {0x95BA2230, ""},  {0xB395F576, "T"},
        {0x146366B9, "T"},  {0x70075E51, ""},   {0x6488C0A7, "T"},  {0xDF472E6A, "E"},
    };
    AppDirectory dir;
    for (int n = 0; n < 64; ++n) {
        std::string texts;
        for (int useGod = 0; useGod < 5; ++useGod) {
            const Reading r = ReadingAtNewYear2000(dir.path(), HexagramLines(n), useGod);
            texts += r.panes.sixLine.text;
            texts += r.panes.plum.text;
            for (int topic = 0; topic < kTopicCount; ++topic) {
                std::string text;
                AnalyseTopic(topic, &r.chart, text);
                texts += text;
            }
            for (int row = 9; row <= 19; row += 2) texts += ExplainLine(r.chart, 0, row);
        }
        EXPECT_EQ(Fnv1a(texts), expected[n].hash)
            << Utf8ForDisplay(HexagramName(n)) << ", taken out: \"" << expected[n].removed << "\"";
    }
}

}  // namespace
}  // namespace chenglan
