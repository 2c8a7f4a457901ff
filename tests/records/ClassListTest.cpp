// The class list of section "classes" of dat/mvinit.ini.
#include <gtest/gtest.h>

#include "records/ClassList.h"

namespace chenglan {
namespace {

TEST(ClassList, ReadsCountKeysAndFillsMissingOnes) {
    IniFile ini;
    ASSERT_TRUE(ini.LoadText("[classes]\r\ncount=3\r\n1=财运\r\n3=婚姻\r\n4=旧的第四类\r\n"));
    EXPECT_EQ(LoadClassList(ini, DefaultClassName()), (std::vector<std::string>{"财运", "临时保存", "婚姻"}));
    EXPECT_EQ(LoadClassList(ini, ""), (std::vector<std::string>{"财运", "", "婚姻"}));  // the class editor

    IniFile none;
    EXPECT_TRUE(LoadClassList(none, DefaultClassName()).empty());
    IniFile damaged;
    ASSERT_TRUE(damaged.LoadText("[classes]\r\ncount=2000000000\r\n"));
    EXPECT_EQ(LoadClassList(damaged, "").size(), 1000u);
}

TEST(ClassList, EditorRefusesTheFirstBadLineAndStoresTrimmedLines) {
    struct Case {
        std::vector<std::string> lines;
        int bad;
    };
    const Case cases[] = {
        {{"财运", "", "婚姻"}, 2},
        {{"财运", " \t ", "婚姻"}, 2},
        {{"七个汉字的类别"}, 1},          // 14 bytes
        {{"六个汉字类别", " 婚姻 "}, 0},  // 12 bytes; blanks at the ends do not count
        {{"abcdefghijkl", "abcdefghijklm"}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstBadClassLine(c.lines), c.bad) << c.lines.front();

    IniFile ini;
    ASSERT_TRUE(ini.LoadText("[classes]\r\ncount=3\r\n1=a\r\n2=b\r\n3=c\r\n"));
    StoreClassList(ini, {" 财运\t", "婚姻 "});
    EXPECT_EQ(LoadClassList(ini, ""), (std::vector<std::string>{"财运", "婚姻"}));
    EXPECT_EQ(ini.GetString("classes", "3"), "c");  // a key above the new count stays
}

// A class typed when a case is saved joins the list once, at its end.
TEST(ClassList, SavedClassIsAddedOnce) {
    IniFile ini;
    ASSERT_TRUE(ini.LoadText("[classes]\r\ncount=2\r\n1=财运\r\n3=旧的第三类\r\n"));
    EXPECT_TRUE(AddClassName(ini, " 婚姻 "));
    EXPECT_FALSE(AddClassName(ini, "婚姻"));
    EXPECT_FALSE(AddClassName(ini, "财运"));
    EXPECT_FALSE(AddClassName(ini, "临时保存"));        // what the missing key 2 reads as
    EXPECT_FALSE(AddClassName(ini, "七个汉字的类别"));  // too long for the list
    EXPECT_FALSE(AddClassName(ini, " "));
    EXPECT_EQ(LoadClassList(ini, DefaultClassName()), (std::vector<std::string>{"财运", "临时保存", "婚姻"}));
    EXPECT_FALSE(ini.HasKey("classes", "2"));  // the keys before it are left alone

    IniFile none;
    EXPECT_TRUE(AddClassName(none, "财运"));
    EXPECT_EQ(LoadClassList(none, ""), (std::vector<std::string>{"财运"}));
}

}  // namespace
}  // namespace chenglan
