/*
 * Maps a two-byte GB2312 character to a record number and reads or rewrites the 4-byte record at
 * record × 4 in the stroke table. Around those reads and writes it applies the checks and GBK
 * messages that the stroke editor and the casting code show. A character first passes through
 * StrokeTableCharacter and its record number through InTable, and only then is the file or the
 * in-memory table touched.
 */
#include "casting/StrokeTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "casting/CastText.h"
#include "script/SimplifiedForm.h"
#include "text/FileBytes.h"
#include "text/Gbk.h"
#include "text/PathText.h"

namespace chenglan {
namespace {

// Converts before comparing, so bytes of 0x80 and above compare as 128..255 rather than as
// negative chars.
unsigned char Byte(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

bool InTable(std::optional<int> record) { return record && *record >= 0 && *record < kStrokeRecordCount; }

StrokeEditResult Refuse(const char* message, const char* caption) { return {false, message, caption}; }

// Reads (or writes) the 4-byte record `record` at its offset; false when the file ends before it.
bool ReadRecord(int fd, int record, unsigned char bytes[kStrokeRecordSize]) {
    return ::pread(fd, bytes, kStrokeRecordSize, static_cast<off_t>(record) * kStrokeRecordSize) == kStrokeRecordSize;
}
bool WriteRecord(int fd, int record, const unsigned char bytes[kStrokeRecordSize]) {
    return ::pwrite(fd, bytes, kStrokeRecordSize, static_cast<off_t>(record) * kStrokeRecordSize) == kStrokeRecordSize;
}

// Bytes 2-3 are read little-endian as a signed value: 0x0C 0x00 gives 12, and 0xFF 0xFF gives -1.
int CountOf(const unsigned char bytes[kStrokeRecordSize]) {
    return static_cast<std::int16_t>(bytes[2] | (bytes[3] << 8));
}

}  // namespace

std::string StrokeTablePath(const std::string& appDir) {
    // An empty directory yields the relative path, and a trailing slash is not doubled, so
    // "/opt/x/" and "/opt/x" give the same path.
    if (appDir.empty()) return "dat/hzlen.dat";
    return appDir + (appDir.back() == '/' ? "" : "/") + "dat/hzlen.dat";
}

bool IsOneDoubleByteChar(std::string_view text) { return text.size() == 2 && GbkCharLength(text, 0) == 2; }

std::optional<int> StrokeRecordNumber(std::string_view text) {
    if (text.size() != 2 || Byte(text, 0) < 0xA0 || Byte(text, 1) < 0xA0) return std::nullopt;
    // GB2312 rows start at lead byte 0xB0 with 94 cells from trail byte 0xA1: 0xB0 0xA1 gives 0,
    // 0xB1 0xA1 gives 94, and 0xF7 0xFE gives 71 × 94 + 93 = 6767, the last record. Lead bytes
    // 0xA0-0xAF give negative numbers, which InTable rejects.
    return (Byte(text, 0) - 0xB0) * 94 + (Byte(text, 1) - 0xA1);
}

int StrokesInTable(std::string_view table, std::string_view gbkChar) {
    const std::optional<int> record = StrokeRecordNumber(StrokeTableCharacter(gbkChar));
    if (!InTable(record)) return 0;
    const auto at = static_cast<std::size_t>(*record) * kStrokeRecordSize;
    // A table shorter than the record's end yields 0 rather than a read past its bytes.
    if (table.size() < at + kStrokeRecordSize) return 0;
    unsigned char bytes[kStrokeRecordSize];
    for (std::size_t i = 0; i < kStrokeRecordSize; ++i) bytes[i] = Byte(table, at + i);
    return CountOf(bytes);
}

int LookupStrokes(const std::string& tablePath, std::string_view gbkChar) {
    const std::optional<int> record = StrokeRecordNumber(StrokeTableCharacter(gbkChar));
    if (!InTable(record)) return 0;
    FileHandle file;
    unsigned char bytes[kStrokeRecordSize];
    // OpenRegularFile reports failure as a non-empty reason. An open or read failure yields 0, the
    // same value as a record that holds no count.
    if (!OpenRegularFile(tablePath, O_RDONLY, file).empty() || !ReadRecord(file.fd(), *record, bytes)) return 0;
    return CountOf(bytes);
}

StrokeEditResult CheckStrokeTable(const std::string& tablePath) {
    struct stat st;
    // Only a missing file gets the short message; any other stat failure falls through, so that
    // OpenRegularFile's reason is reported together with the path.
    if (::stat(tablePath.c_str(), &st) != 0 && errno == ENOENT) return Refuse("汉字库文件丢失！", "错误");
    FileHandle file;
    std::string reason = OpenRegularFile(tablePath, O_RDONLY, file);
    // 6768 records × 4 bytes, so a file under 27 072 bytes is refused.
    if (reason.empty() && (::fstat(file.fd(), &st) != 0 || st.st_size < kStrokeRecordCount * kStrokeRecordSize))
        reason = "文件不完整";
    if (reason.empty()) return {true, "", ""};
    return {false, "笔画库文件 " + PathForMessage(tablePath) + " 不能用：" + reason, "错误"};
}

StrokeEditResult FindStrokesForEdit(const std::string& tablePath, std::string_view typed, int& count) {
    // Zeroed first, so every refusal leaves count at 0.
    count = 0;
    if (!IsOneDoubleByteChar(typed)) return Refuse("请输入汉字", "汉字");
    const std::string gbkChar = StrokeTableCharacter(typed);
    if (!InTable(StrokeRecordNumber(gbkChar))) return Refuse("找不到这个汉字的笔画", "错误");
    // The record is known to lie in the table here; a file that cannot be read still returns ok,
    // with count 0.
    count = LookupStrokes(tablePath, gbkChar);
    return {true, "", ""};
}

StrokeEditResult RewriteStrokes(const std::string& tablePath, std::string_view typed, std::string_view countText) {
    if (!IsOneDoubleByteChar(typed)) return Refuse("请输入汉字", "汉字");
    const std::string gbkChar = StrokeTableCharacter(typed);
    const int count = IntOr(countText, 0);
    const std::optional<int> record = StrokeRecordNumber(gbkChar);
    // A count outside 1..50 and a character with a byte below 0xA0 share one message. Only a
    // record number that exists but lies outside the table gets the second message.
    if (count < kMinStrokeCount || count > kMaxStrokeCount || !record)
        return Refuse("请输入一个汉字,且笔画数在1--50之间", "错误");
    if (!InTable(record)) return Refuse("找不到这个汉字的笔画", "错误");

    FileHandle file;
    if (!OpenRegularFile(tablePath, O_RDWR, file).empty())
        return {false, "无法打开笔画库文件 hzlen.dat，没有修改", "错误"};
    unsigned char bytes[kStrokeRecordSize];
    // The record is read first so that the rewrite keeps its bytes 0-1. Only bytes 2-3 change: a
    // count of 12 becomes 0x0C 0x00.
    if (!ReadRecord(file.fd(), *record, bytes)) return {false, "笔画库文件 hzlen.dat 不完整，没有修改", "错误"};
    bytes[2] = static_cast<unsigned char>(count & 0xFF);
    bytes[3] = static_cast<unsigned char>((count >> 8) & 0xFF);
    // Success is reported only after fsync has returned as well.
    if (!WriteRecord(file.fd(), *record, bytes) || ::fsync(file.fd()) != 0)
        return {false, "无法写入笔画库文件 hzlen.dat", "错误"};
    return {true, "完成修改", "完成"};
}

}  // namespace chenglan
