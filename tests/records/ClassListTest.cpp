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

}  // namespace
}  // namespace chenglan
