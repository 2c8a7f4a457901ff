// The data files of the plum-blossom reading, the judgment browser and the miscellaneous
// divinations, read from build/bin/dat the way the program reads them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "text/Gbk.h"
#include "text/IniFile.h"

namespace chenglan {
namespace {

const std::string kDat = std::string(CHENGLAN_BINARY_DIR) + "/bin/dat/";

// True when every byte of `text` belongs to a double-byte GBK character (no ASCII at all).
bool AllDoubleByte(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); i += GbkCharLength(text, i)) {
        if (GbkCharLength(text, i) != 2) return false;
    }
    return true;
}

TEST(PlumData, EveryTrigramHasTheEightTopics) {
    IniFile ini;
    ASSERT_TRUE(ini.Load(kDat + "meihy.dat"));
    const char* trigrams[] = {"乾", "兑", "离", "震", "巽", "坎", "艮", "坤"};
    const char* topics[] = {"家宅", "婚姻", "求名", "生产", "疾病", "交易", "官讼", "出行"};
    std::set<std::string> seen;
    for (const char* t : trigrams) {
        const std::string section = std::string(t) + "卦";
        ASSERT_TRUE(ini.HasSection(section)) << Utf8ForDisplay(section);
        for (const char* topic : topics) {
            const std::string value = ini.GetString(section, topic);
            EXPECT_GE(value.size(), 16u) << Utf8ForDisplay(section + topic);
            EXPECT_TRUE(AllDoubleByte(value)) << Utf8ForDisplay(value);
            EXPECT_TRUE(seen.insert(value).second) << "repeated: " << Utf8ForDisplay(value);
        }
        EXPECT_EQ(ini.Keys(section).size(), 8u) << Utf8ForDisplay(section);
    }
}

TEST(PlumData, JudgmentSubjectsHoldTolNumberedSentences) {
    IniFile ini;
    ASSERT_TRUE(ini.Load(kDat + "meihy.dat"));
    const char* subjects[] = {"天气", "求财", "求官", "学业", "婚姻", "词讼",
                              "房屋", "病伤", "行人", "六神", "杂项"};
    std::set<std::string> seen;
    for (const char* s : subjects) {
        const int tol = ini.GetInt(s, "tol", 0);
        EXPECT_GE(tol, 12) << Utf8ForDisplay(s);
        // Exactly the keys tol, 1 .. tol: a sentence past tol would never be shown.
        EXPECT_EQ(ini.Keys(s).size(), static_cast<std::size_t>(tol) + 1) << Utf8ForDisplay(s);
        for (int n = 1; n <= tol; ++n) {
            const std::string value = ini.GetString(s, std::to_string(n));
            EXPECT_GE(value.size(), 16u) << Utf8ForDisplay(s) << " " << n;
            EXPECT_TRUE(AllDoubleByte(value)) << Utf8ForDisplay(value);
            EXPECT_TRUE(seen.insert(value).second) << "repeated: " << Utf8ForDisplay(value);
        }
    }
}

}  // namespace
}  // namespace chenglan
