// Search: match modes on whole GBK characters, the year range, deleted slots.
#include "StoreFixture.h"

namespace chenglan::storetest {
namespace {

TEST(GbkContains, MatchesWholeCharactersOnly) {
    struct Case {
        const char* field;
        const char* text;
        bool found;
    } cases[] = {
        {"张三", "张", true},     {"小张", "张", true},
        {"张三", "湃", false},                               // C5 C8 lies across 张 (D5 C5) and 三 (C8 FD)
        {"张三", "\xC5", false},                             // a trail byte alone
        {"张三", "\xD5", false},                             // a lead byte alone
        {"ab张", "b张", true},    {"a\xD5\x61", "a", true},  // 'a' as a trail byte is skipped, the first 'a' matches
        {"\xD5\x61", "a", false},                            // only inside a character
        {"张三", "", true},       {"", "张", false},
    };
    for (const auto& c : cases) EXPECT_EQ(GbkContains(c.field, c.text), c.found) << c.field << " / " << c.text;
}

class SearchTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Add("张三", "财运", "求财", 2008);      // 0
        Add("小张", "婚姻", "问婚事", 2007);    // 1
        Add("张", "财运", "求财问事", 2009);    // 2
        Add("李四", "临时保存", "求财", 2010);  // 3
        Add("王五", "财运", "出行", -1);        // 4: a year stored below zero compares signed
        CaseRecord lunar = SampleRecord("农历人", "财运", "求财", 2008);
        lunar.lunarInput = 1;
        lunar.leapMonth = 1;
        ASSERT_EQ(db.AddRecord(lunar), 5);
        Add("張三豐", "財運", "問財", 2011);  // 6: typed in traditional characters
        ASSERT_TRUE(db.DeleteRecord(3));
    }
    std::vector<std::int32_t> Find(SearchCriteria c) {
        std::vector<std::int32_t> ids;
        EXPECT_TRUE(db.Search(c, ids)) << db.errorText();
        return ids;
    }
};

TEST_F(SearchTest, CriteriaTable) {
    using V = std::vector<std::int32_t>;
    auto asker = [](const char* t, MatchMode m) {
        SearchCriteria c;
        c.asker = t;
        c.askerMatch = m;
        return c;
    };
    auto years = [](std::int16_t from, std::int16_t to) {
        SearchCriteria c;
        c.yearRange = 1;
        c.yearFrom = from;
        c.yearTo = to;
        return c;
    };
    EXPECT_EQ(Find({}), (V{0, 1, 2, 4, 5, 6}));  // everything Off: every live record
    EXPECT_EQ(Find(asker("张", MatchMode::Contains)), (V{0, 1, 2, 6}));
    EXPECT_EQ(Find(asker("张", MatchMode::Whole)), (V{2}));
    EXPECT_EQ(Find(asker("湃", MatchMode::Contains)), V{});
    EXPECT_EQ(Find(asker("李四", MatchMode::Whole)), V{});  // deleted
    SearchCriteria offKeepsText = asker("没有这人", MatchMode::Off);
    EXPECT_EQ(Find(offKeepsText), (V{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(Find(years(2008, 2008)), (V{0, 5}));  // lunar and Gregorian alike
    EXPECT_EQ(Find(years(2007, 2009)), (V{0, 1, 2, 5}));
    EXPECT_EQ(Find(years(-5, 2007)), (V{1, 4}));
    EXPECT_EQ(Find(years(2012, 2050)), V{});

    // Across scripts, both ways, for every text criterion.
    EXPECT_EQ(Find(asker("張", MatchMode::Contains)), (V{0, 1, 2, 6}));
    EXPECT_EQ(Find(asker("张三丰", MatchMode::Whole)), (V{6}));
    EXPECT_EQ(Find(asker("張三", MatchMode::Whole)), (V{0}));
    SearchCriteria category;
    category.category = "财运";
    category.categoryMatch = MatchMode::Whole;
    EXPECT_EQ(Find(category), (V{0, 2, 4, 5, 6}));
    SearchCriteria matter;
    matter.matter = "財";
    matter.matterMatch = MatchMode::Contains;
    EXPECT_EQ(Find(matter), (V{0, 2, 5, 6}));

    SearchCriteria combined = asker("张", MatchMode::Contains);
    combined.category = "财运";
    combined.categoryMatch = MatchMode::Whole;
    combined.matter = "求财";
    combined.matterMatch = MatchMode::Contains;
    EXPECT_EQ(Find(combined), (V{0, 2}));
    combined.matterMatch = MatchMode::Whole;
    EXPECT_EQ(Find(combined), (V{0}));
    combined.yearRange = 1;
    combined.yearFrom = combined.yearTo = 2009;
    EXPECT_EQ(Find(combined), V{});
}

}  // namespace
}  // namespace chenglan::storetest
