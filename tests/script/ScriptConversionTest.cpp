#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Hexagrams.h"
#include "engine/Symbols.h"
#include "script/GbkCharacters.h"
#include "script/Script.h"
#include "script/ScriptConverter.h"
#include "script/SimplifiedForm.h"
#include "script/TwoScriptNames.h"
#include "script/Utf16.h"
#include "text/Gbk.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

TEST(ScriptTest, LocaleChoosesTheScript) {
    const struct {
        const char* locale;
        Script script;
    } cases[] = {
        {"zh_TW.UTF-8", Script::Taiwan},     {"zh_TW", Script::Taiwan},           {"zh_HK.UTF-8", Script::HongKong},
        {"zh_MO.UTF-8", Script::HongKong},   {"zh_CN.UTF-8", Script::Simplified}, {"zh_SG", Script::Simplified},
        {"en_US.UTF-8", Script::Simplified}, {"C", Script::Simplified},           {"", Script::Simplified}};
    for (const auto& c : cases) EXPECT_EQ(ScriptOfLocale(c.locale), c.script) << c.locale;
    EXPECT_EQ(ScriptOfName("traditional"), Script::Taiwan);
    EXPECT_EQ(ScriptOfName("hk"), Script::HongKong);
    EXPECT_FALSE(ScriptOfName("klingon"));
}

class ConverterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        taiwan = new ScriptConverter(ScriptConverter::Load(Script::Taiwan, TextUse::Content));
        hongKong = new ScriptConverter(ScriptConverter::Load(Script::HongKong, TextUse::Content));
        taiwanInterface = new ScriptConverter(ScriptConverter::Load(Script::Taiwan, TextUse::Interface));
    }
    static void TearDownTestSuite() {
        delete taiwan;
        delete hongKong;
        delete taiwanInterface;
    }
    static ScriptConverter* taiwan;
    static ScriptConverter* hongKong;
    static ScriptConverter* taiwanInterface;
};
ScriptConverter* ConverterTest::taiwan = nullptr;
ScriptConverter* ConverterTest::hongKong = nullptr;
ScriptConverter* ConverterTest::taiwanInterface = nullptr;

TEST_F(ConverterTest, ReadingsKeepTheSubjectsWords) {
    ASSERT_EQ(taiwan->error(), "");
    const struct {
        std::u16string_view simplified, taiwan, hongKong;
    } cases[] = {
        // Names from the two-script table, not from the generic conversion (咸 is no 鹹).
        {u"主变卦 天风姤(乾宫) 之 乾为天(乾宫)", u"主變卦 天風姤(乾宮) 之 乾為天(乾宮)",
         u"主變卦 天風姤(乾宮) 之 乾為天(乾宮)"},
        {u"兑为泽 泽山咸 雷风恒", u"兌為澤 澤山咸 雷風恆", u"兑為澤 澤山咸 雷風恆"},
        // The branch 丑 even after a word the dictionary would join it to (母丑 -> 母醜).
        {u"━　━×父母丑土 世 [空亡:子、丑]", u"━　━×父母丑土 世 [空亡:子、丑]", u"━　━×父母丑土 世 [空亡:子、丑]"},
        {u"占问事宜：秋占有喜", u"占問事宜：秋占有喜", u"占問事宜：秋占有喜"},
        {u"九三：征凶。后以施命诰四方。然后", u"九三：征凶。后以施命誥四方。然後", u"九三：征凶。后以施命誥四方。然後"},
        // Regional variants, not the generic 爲; Hong Kong's own forms.
        {u"为之说", u"為之說", u"為之説"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(taiwan->Convert(c.simplified), c.taiwan) << Utf8FromUtf16(c.simplified);
        EXPECT_EQ(hongKong->Convert(c.simplified), c.hongKong) << Utf8FromUtf16(c.simplified);
    }
}

TEST_F(ConverterTest, ContentKeepsEveryPositionAndConvertsInPlaceAlike) {
    // Every text of the text table: one character for one character, so that the style spans of
    // a reading still cover what they covered, and every one a character GBK holds.
    std::size_t checked = 0;
    for (int k = 0; k < TextTable::Count(); ++k) {
        const int id = TextTable::IdAt(k);
        const std::u16string text = Utf16FromUtf8(Utf8ForDisplay(TextTable::Get(id)));
        for (const ScriptConverter* converter : {taiwan, hongKong}) {
            const std::u16string converted = converter->Convert(text);
            ASSERT_EQ(converted.size(), text.size()) << id;
            // Saved as GBK when a pane is saved while it is on view.
            ASSERT_TRUE(std::all_of(converted.begin(), converted.end(), GbkHolds)) << id;
            std::u16string inPlace = text;
            converter->ConvertInPlace(inPlace.data(), inPlace.size());
            ASSERT_EQ(inPlace, converted) << id;
        }
        checked += text.size();
    }
    EXPECT_GT(checked, 50000u);
}

TEST_F(ConverterTest, InterfaceWordsTakeTaiwansRegionalWords) {
    EXPECT_EQ(taiwanInterface->Convert(u"文件(&F)"), u"檔案(&F)");
    EXPECT_EQ(taiwan->Convert(u"文件"), u"文件");
    EXPECT_EQ(taiwanInterface->Convert(u"占问事宜"), u"占問事宜");
    EXPECT_EQ(taiwanInterface->Convert(u"河洛图像"), u"河洛圖像");
    std::u16string left = u"文件";
    taiwanInterface->ConvertInPlace(left.data(), left.size());  // may change lengths: not in place
    EXPECT_EQ(left, u"文件");
}

TEST(ScriptConverterTest, SimplifiedAndMissingDictionariesConvertNothing) {
    const ScriptConverter simplified = ScriptConverter::Load(Script::Simplified, TextUse::Content);
    EXPECT_TRUE(simplified.ConvertsNothing());
    EXPECT_EQ(simplified.Convert(u"乾为天"), u"乾为天");
    const ScriptConverter missing = ScriptConverter::Load(Script::Taiwan, TextUse::Content, "/nonexistent");
    EXPECT_TRUE(missing.ConvertsNothing());
    EXPECT_NE(missing.error(), "");
    EXPECT_EQ(missing.ConvertUtf8("为"), "为");
}

TEST(SimplifiedFormTest, TraditionalTextReadsAsSimplified) {
    const struct {
        const char *typed, *simplified;
    } cases[] = {{"張三豐", "张三丰"},       {"张三丰", "张三丰"}, {"為爲为", "为为为"},
                 {"天風姤 A1", "天风姤 A1"}, {"財運", "财运"},     {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(SimplifiedForm(c.typed), c.simplified) << c.typed;
    // A stray byte and a trail byte equal to ASCII stay as they are.
    EXPECT_EQ(SimplifiedForm("\x81"), "\x81");
}

TEST(SimplifiedFormTest, StrokeCharacterIsTheGb2312Form) {
    EXPECT_EQ(StrokeTableCharacter("張"), "张");
    EXPECT_EQ(StrokeTableCharacter("豐"), "丰");
    EXPECT_EQ(StrokeTableCharacter("乾"), "乾");  // GB2312 holds it: never 干
    EXPECT_EQ(StrokeTableCharacter("张"), "张");
    EXPECT_EQ(StrokeTableCharacter("a"), "a");
}

TEST(TwoScriptNamesTest, SimplifiedColumnIsTheEnginesAndTraditionalReadsBack) {
    for (int n = 0; n < 64; ++n) {
        const TwoScriptName name = HexagramNames(n);
        EXPECT_EQ(name.simplified, HexagramName(n)) << n;
        // The traditional name reads back as the simplified one, character by character, except
        // where OpenCC has no simplified form for the classic's 遯.
        if (n != 2) {
            EXPECT_EQ(SimplifiedForm(name.traditional), SimplifiedForm(name.simplified)) << n;
        }
    }
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(TrigramNames(t).simplified, TrigramName(t));
        EXPECT_EQ(SimplifiedForm(TrigramNames(t).traditional), SimplifiedForm(TrigramName(t)));
        EXPECT_EQ(SimplifiedForm(TrigramNatures(t).traditional), TrigramNatures(t).simplified);
    }
}

}  // namespace
}  // namespace chenglan
