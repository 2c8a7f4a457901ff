#include <gtest/gtest.h>

#include "text/IniFile.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

TEST(IniFile, ReadsGbkBytesCaseInsensitivelyAndWritesWindowsStyle) {
    IniFile ini;
    ASSERT_TRUE(ini.LoadText("[Set]\r\nQianGua=1\r\n[classes]\r\n1=默认\r\n2=财运\r\n"));
    EXPECT_EQ(ini.GetInt("set", "qiangua", 0), 1);
    EXPECT_EQ(ini.GetInt("set", "nagan", 7), 7);
    EXPECT_EQ(ini.GetString("classes", "2"), "财运");
    EXPECT_EQ(ini.Keys("classes"), (std::vector<std::string>{"1", "2"}));
    ini.SetInt("set", "nagan", 0);
    const std::string text = ini.Text();
    EXPECT_EQ(text.rfind("[Set]\r\nQianGua=1\r\nnagan=0\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n[classes]\r\n1=默认\r\n2=财运\r\n"), std::string::npos);
    EXPECT_EQ(text.find(" = "), std::string::npos);
}

TEST(IniFile, MissingFileLoadsAsEmpty) {
    IniFile ini;
    EXPECT_FALSE(ini.Load("/nonexistent/dir/set.ini"));
    EXPECT_EQ(ini.GetString("set", "qiangua", "d"), "d");
}

TEST(TextTable, MissingIdReadsAsEmpty) {
    EXPECT_TRUE(TextTable::Get(-5).empty());
    EXPECT_TRUE(TextTable::Get(999999).empty());
}

}  // namespace
}  // namespace chenglan
