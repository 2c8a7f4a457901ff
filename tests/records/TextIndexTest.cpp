// The text index: what a text search finds in notes and pane files, and that it stays right after
// every change of a case, whether this program, another one or the user's file manager made it.
#include <sys/stat.h>

#include "StoreFixture.h"
#include "records/CaseText.h"
#include "records/TextIndex.h"
#include "text/Rtf.h"

namespace chenglan::storetest {
namespace {

std::string RtfOf(const std::string& gbk) {
    StyledText text;
    text.Append(StyledRun{}, gbk);
    return WriteRtf(text);
}

ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class TextIndexTest : public StoreTest {
protected:
    std::int32_t AddCase(const std::string& asker, const std::string& note, const std::string& sixLine,
                         const std::string& plum) {
        CaseRecord r = SampleRecord(asker);
        SetField(r.note, note);
        std::int32_t id = db.AddCase(r, {RtfOf(sixLine), RtfOf(plum)});
        EXPECT_GE(id, 0) << db.errorText();
        index.FollowChange();
        return id;
    }
    std::vector<std::int32_t> Find(const std::string& query) {
        std::vector<std::int32_t> ids;
        EXPECT_TRUE(index.Find(query, ids, [&](std::int64_t, std::int64_t) { rebuilt = true; })) << index.errorText();
        return ids;
    }
    std::string IndexFile() const { return db.TextIndexFile(); }

    TextIndex index{db};
    bool rebuilt = false;
};

using Ids = std::vector<std::int32_t>;

TEST_F(TextIndexTest, FindsTextOfEveryLengthInNotesAndBothPanes) {
    AddCase("甲", "后来应验了", "本卦天风姤\r\n用神妻财午火", "梅花：体用相生");  // 0
    AddCase("乙", "备注:", "本卦乾为天\n官鬼持世", "梅花：体克用，财");           // 1
    AddCase("丙", "Moon 月", "妻\n财", "");                                       // 2: 妻财 only across a line end
    const struct {
        const char* query;
        Ids ids;
    } cases[] = {
        {"应验", {0}},        // two characters, inside a note
        {"验了", {0}},        // two characters at a line's end
        {"了", {0}},          // one character at the end
        {"财", {0, 1, 2}},    // one character anywhere: panes of all three
        {"妻财", {0}},        // never across a line end
        {"妻财午火", {0}},    // four characters
        {"体克用，财", {1}},  // punctuation inside
        {"天风姤", {0}},      // six-line pane
        {"体用相生", {0}},    // plum-blossom pane
        {"moon", {2}},        // Latin letters in either case
        {"备注:", {1}},       // ASCII punctuation
        {"应验了吗", {}},     // longer than anything there
        {"乙", {}},           // the asker is no text of the case
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Find(c.query), c.ids) << c.query;
}

TEST_F(TextIndexTest, MatchesAcrossScripts) {
    AddCase("甲", "張三來問，後來應驗", "天風姤", "");
    AddCase("乙", "张三来问", "天风姤", "");
    EXPECT_EQ(Find("应验"), (Ids{0}));
    EXPECT_EQ(Find("應驗"), (Ids{0}));
    EXPECT_EQ(Find("張三"), (Ids{0, 1}));
    EXPECT_EQ(Find("天风姤"), (Ids{0, 1}));
}

TEST_F(TextIndexTest, EveryChangeByThisProgramKeepsResultsRightWithoutARebuild) {
    AddCase("甲", "应验", "六爻", "梅花");
    const std::int32_t second = AddCase("乙", "不验", "六爻", "梅花");
    ASSERT_EQ(Find("应验"), (Ids{0}));  // builds the index
    const ino_t built = Inode(IndexFile());
    rebuilt = false;

    AddCase("丙", "又应验", "六爻", "");
    EXPECT_EQ(Find("应验"), (Ids{0, 2}));
    CaseRecord r;
    ASSERT_TRUE(db.ReadRecord(second, r));
    SetField(r.note, "后来应验");
    ASSERT_TRUE(db.RewriteCase(second, r, {RtfOf("改过的六爻"), std::nullopt}));
    index.FollowChange();
    EXPECT_EQ(Find("应验"), (Ids{0, 1, 2}));
    EXPECT_EQ(Find("改过"), (Ids{1}));
    EXPECT_EQ(Find("梅花"), (Ids{0}));                        // the rewrite dropped case 1's plum pane
    ASSERT_TRUE(db.WriteRecord(second, SampleRecord("乙")));  // 编辑卦例: the note changes alone
    index.FollowChange();
    EXPECT_EQ(Find("应验"), (Ids{0, 2}));
    ASSERT_TRUE(db.DeleteCase(0, r));
    index.FollowChange();
    EXPECT_EQ(Find("应验"), (Ids{2}));
    EXPECT_EQ(Find("六爻"), (Ids{1, 2}));
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(Inode(IndexFile()), built);
}

TEST_F(TextIndexTest, IsRebuiltWhenMissingDamagedOrOlderThanTheStore) {
    AddCase("甲", "应验", "六爻", "");
    ASSERT_EQ(Find("应验"), (Ids{0}));

    auto expectRebuiltTo = [&](const Ids& ids, const char* what) {
        rebuilt = false;
        EXPECT_EQ(Find("应验"), ids) << what;
        EXPECT_TRUE(rebuilt) << what;
        rebuilt = false;
        EXPECT_EQ(Find("应验"), ids) << what;
        EXPECT_FALSE(rebuilt) << what << ": built once";
    };

    std::filesystem::remove(IndexFile());
    expectRebuiltTo({0}, "deleted");

    // Another program (or an older version, which knows no index) adds a case.
    {
        CaseStore other;
        ASSERT_TRUE(other.Open(dir));
        CaseRecord r = SampleRecord("乙");
        SetField(r.note, "也应验");
        ASSERT_EQ(other.AddCase(r, {}), 1);
    }
    expectRebuiltTo({0, 1}, "added elsewhere");
    // ... or rewrites a note in place, in the record file alone.
    {
        CaseStore other;
        ASSERT_TRUE(other.Open(dir));
        ASSERT_TRUE(other.WriteRecord(1, SampleRecord("乙")));
    }
    expectRebuiltTo({0}, "rewritten elsewhere");

    // A change whose index update was missed (the program died after the case committed).
    CaseRecord r = SampleRecord("丙");
    SetField(r.note, "应验");
    ASSERT_EQ(db.AddCase(r, {}), 2);
    expectRebuiltTo({0, 2}, "update missed");
    index.FollowChange();  // too late: the index is not as it was before that change
    EXPECT_EQ(Find("应验"), (Ids{0, 2}));

    for (const std::string& bytes : {std::string("not a database at all"), std::string(8192, '\0')}) {
        WriteBytes(IndexFile(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        TextIndex fresh(db);
        std::vector<std::int32_t> ids;
        ASSERT_TRUE(fresh.Find("应验", ids)) << fresh.errorText();
        EXPECT_EQ(ids, (Ids{0, 2}));
    }
    // Cut short in the middle of its pages.
    std::filesystem::resize_file(IndexFile(), std::filesystem::file_size(IndexFile()) / 2);
    TextIndex cut(db);
    std::vector<std::int32_t> ids;
    ASSERT_TRUE(cut.Find("应验", ids)) << cut.errorText();
    EXPECT_EQ(ids, (Ids{0, 2}));
}

TEST_F(TextIndexTest, ImportAndClearAreFollowedAndExportLeavesTheIndexBehind) {
    AddCase("甲", "应验", "六爻", "");
    ASSERT_EQ(Find("应验"), (Ids{0}));
    const std::string out = MakeScratchDir("export");
    ASSERT_TRUE(db.ExportTo(out)) << db.errorText();
    for (const auto& name : FileNames(out)) EXPECT_FALSE(name.ends_with(".sqlite")) << name;

    AddCase("乙", "应验", "六爻", "");
    ASSERT_EQ(Find("应验"), (Ids{0, 1}));
    ASSERT_TRUE(db.ImportFrom(out + "morvel0.dat")) << db.errorText();
    EXPECT_EQ(Find("应验"), (Ids{0}));
    ASSERT_TRUE(db.ClearAll()) << db.errorText();
    EXPECT_EQ(Find("应验"), Ids{});
    std::filesystem::remove_all(out);
}

TEST(CaseText, FirstHitIsInTheTextAsShownAcrossScripts) {
    const std::string text = "张三：本卦天风姤\r\n后来應驗了，应验";
    EXPECT_EQ(FirstTextHit(text, "应验"), text.find("應驗"));
    EXPECT_EQ(FirstTextHit(text, "湃"), std::string::npos);  // never inside two characters
    EXPECT_EQ(FirstTextHit(text, ""), std::string::npos);
}

}  // namespace
}  // namespace chenglan::storetest
