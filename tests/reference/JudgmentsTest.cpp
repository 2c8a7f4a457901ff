// The judgment browser's sentences: numbering, gaps, empty and damaged sections, a missing file,
// and the program's own dat/meihy.dat holding every subject of the list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "reference/Judgments.h"
#include "text/IniFile.h"

namespace chenglan {
namespace {

// Each test gets its own file in the temporary directory, named by process id. Its sections are a
// count of 3 with key 2 missing, a count of 0, a huge count with no sentences, and a negative
// count.
class JudgmentsFile : public ::testing::Test {
protected:
    void SetUp() override {
        path_ =
            (std::filesystem::temp_directory_path() / ("chenglan_meihy_" + std::to_string(getpid()) + ".dat")).string();
        std::ofstream(path_, std::ios::binary) << "[天气]\r\ntol=3\r\n1=甲\r\n3=丙\r\n"
                                                  "[求财]\r\ntol=0\r\n1=甲\r\n"
                                                  "[求官]\r\ntol=2000000000\r\n"
                                                  "[学业]\r\ntol=-4\r\n1=甲\r\n";
    }
    void TearDown() override { std::filesystem::remove(path_); }
    std::string path_;
};

TEST_F(JudgmentsFile, SentencesAreNumberedUpToTheCountEvenWhereOneIsMissing) {
    // Numbering runs from 1 to tol rather than over the keys present, so the absent key 2 still
    // gives the line "2:".
    EXPECT_EQ(JudgmentSentences(path_, "天气"), std::optional<std::string>("1:甲\r\n2:\r\n3:丙\r\n"));
}

TEST_F(JudgmentsFile, NoSectionOrNoPositiveCountGivesAnEmptyText) {
    // 求财 has a key but tol=0, 学业 has tol=-4, and 杂项 has no section at all.
    for (const char* subject : {"求财", "学业", "杂项"}) EXPECT_EQ(JudgmentSentences(path_, subject), "") << subject;
}

TEST_F(JudgmentsFile, ADamagedCountIsHeldToTheLimit) {
    const std::optional<std::string> text = JudgmentSentences(path_, "求官");
    ASSERT_TRUE(text);
    // Each sentence ends in '\n', so counting newlines counts sentences; tol=2000000000 yields
    // exactly the cap.
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), kMaxJudgmentSentences);
}

// A missing file gives std::nullopt, unlike the empty string an empty subject gives.
TEST(Judgments, AMissingFileGivesNothing) { EXPECT_FALSE(JudgmentSentences("/nonexistent/dat/meihy.dat", "天气")); }

TEST(Judgments, TheProgramsFileHoldsEverySentenceOfEverySubject) {
    const std::string path = std::string(CHENGLAN_BINARY_DIR) + "/bin/dat/meihy.dat";
    IniFile meihy;
    ASSERT_TRUE(meihy.Load(path));
    ASSERT_EQ(JudgmentSubjects().size(), 11u);
    for (const std::string& subject : JudgmentSubjects()) {
        const int count = meihy.GetInt(subject, "tol", 0);
        // The subject's index comes from address difference, which needs JudgmentSubjects() to
        // return the same container on each call.
        EXPECT_GT(count, 0) << "subject " << &subject - &JudgmentSubjects()[0];
        for (int n = 1; n <= count; ++n) EXPECT_FALSE(meihy.GetString(subject, std::to_string(n)).empty());
        // No key exists past tol, so the count matches the sentences exactly.
        EXPECT_FALSE(meihy.HasKey(subject, std::to_string(count + 1)));
    }
}

}  // namespace
}  // namespace chenglan
