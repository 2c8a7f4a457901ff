// How files are opened and named in messages: regular files only, never blocking on a pipe; the
// common system errors in Chinese; file names with the bytes a message cannot show escaped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "text/FileBytes.h"
#include "text/Gbk.h"
#include "text/PathText.h"
#include "text/SystemError.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

// Each listed errno maps to one fixed Chinese text; EACCES and EPERM share a text, as do EMFILE
// and ENFILE.
TEST(SystemError, CommonErrorsInChineseOthersAsTheSystemSaysThem) {
    const struct {
        int err;
        const char* text;
    } cases[] = {
        {ENOENT, "文件或目录不存在"},      {EEXIST, "文件已存在"},     {EISDIR, "这是一个目录"},
        {ENOTDIR, "路径中有一项不是目录"}, {EACCES, "没有权限"},       {EPERM, "没有权限"},
        {EROFS, "文件系统只读"},           {ENOSPC, "磁盘空间不足"},   {EIO, "输入输出错误"},
        {EMFILE, "打开的文件过多"},        {ENFILE, "打开的文件过多"},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemErrorText(c.err), c.text) << c.err;
    // An errno that is not in the list, such as EPIPE, falls through to the C library's own
    // strerror text.
    EXPECT_EQ(SystemErrorText(EPIPE), std::strerror(EPIPE));
}

TEST(PathText, ShowsWhatGbkHoldsAndEscapesEveryOtherByte) {
    const struct {
        std::string utf8Path;
        std::string shown;
    } cases[] = {
        {Utf8Literal(u8"/home/张三/卦例.dat"), "/home/张三/卦例.dat"},
        {"/tmp/a\xFF\xFE"
         "b",
         "/tmp/a\\xFF\\xFEb"},                                            // no UTF-8
        {"/tmp/\xE5\xBC", "/tmp/\\xE5\\xBC"},                             // cut short
        {"/tmp/\xC0\xAF", "/tmp/\\xC0\\xAF"},                             // overlong
        {"/tmp/x\ty\x1B", "/tmp/x\\x09y\\x1B"},                           // control bytes
        {Utf8Literal(u8"/tmp/\U0001F600"), "/tmp/\\xF0\\x9F\\x98\\x80"},  // no GBK form
    };
    // Any byte that is not part of valid UTF-8, any control byte, and each byte of a character GBK
    // cannot hold is written as a backslash-x escape with two uppercase hex digits. For example,
    // the emoji's four UTF-8 bytes F0 9F 98 80 become four escapes.
    for (const auto& c : cases) {
        const std::string shown = PathForMessage(c.utf8Path);
        EXPECT_EQ(shown, c.shown) << c.utf8Path;
        // Every result, escaped or not, must itself be GBK text, so a message built around it
        // still converts.
        EXPECT_TRUE(IsGbkText(shown)) << c.utf8Path;
    }
}

TEST(Gbk, IsGbkTextTakesWhatTheCodecConverts) {
    const struct {
        std::string bytes;
        bool gbk;
    } cases[] = {
        {"", true},          {"abc\r\n", true},   {"张三", true}, {"\xB0", false},  // a lead byte alone
        {"\xB0 ", false},                          // a lead byte before a byte that trails nothing
        {"\xFF\xFF", false}, {"\xAA\xA1", false},  // user-defined area
        {"\x81\x40", true},                        // the first extension character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsGbkText(c.bytes), c.gbk) << c.bytes;
        // IsGbkText must give the same answer as whether Utf8FromGbk succeeds, which keeps the
        // check and the codec in agreement.
        EXPECT_EQ(IsGbkText(c.bytes), Utf8FromGbk(c.bytes).ok()) << c.bytes;
    }
}

TEST(FileBytes, ReadsRegularFilesOnlyAndNeverBlocksOnAPipe) {
    const fs::path dir = fs::temp_directory_path() / ("chenglan-filebytes-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "data.txt", std::ios::binary) << "abc";
    // Opening a named pipe for reading blocks until a writer appears, so this case shows that the
    // file type is refused before any blocking open.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::string bytes, error;
    EXPECT_TRUE(ReadFileBytes((dir / "data.txt").string(), bytes, error)) << error;
    EXPECT_EQ(bytes, "abc");
    // With a limit of 2 bytes, the 3-byte file is refused as too large.
    EXPECT_FALSE(ReadFileBytes((dir / "data.txt").string(), bytes, error, 2));
    EXPECT_NE(error.find("文件过大"), std::string::npos) << error;
    const struct {
        const char* name;
        const char* reason;
    } refused[] = {{"missing", "文件或目录不存在"}, {"pipe", "不是普通文件"}, {".", "这是一个目录"}};
    for (const auto& r : refused) {
        EXPECT_FALSE(ReadFileBytes((dir / r.name).string(), bytes, error)) << r.name;
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
        // A refused read leaves the output empty even though an earlier call had filled it with
        // "abc".
        EXPECT_TRUE(bytes.empty());
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace chenglan
