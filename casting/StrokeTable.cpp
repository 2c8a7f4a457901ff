#include "casting/StrokeTable.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "casting/CastText.h"
#include "script/SimplifiedForm.h"
#include "text/Gbk.h"

namespace chenglan {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

unsigned char Byte(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

bool InTable(std::optional<int> record) { return record && *record >= 0 && *record < kStrokeRecordCount; }

StrokeEditResult Refuse(const char* message, const char* caption) { return {false, message, caption}; }

// Reads the 4-byte record `record` into `bytes`; false when the file is missing or short.
bool ReadRecord(std::FILE* file, int record, unsigned char bytes[kStrokeRecordSize]) {
    return std::fseek(file, static_cast<long>(record) * kStrokeRecordSize, SEEK_SET) == 0 &&
           std::fread(bytes, 1, kStrokeRecordSize, file) == kStrokeRecordSize;
}

}  // namespace

std::string StrokeTablePath(const std::string& appDir) {
    if (appDir.empty()) return "dat/hzlen.dat";
    return appDir + (appDir.back() == '/' ? "" : "/") + "dat/hzlen.dat";
}

bool IsOneDoubleByteChar(std::string_view text) { return text.size() == 2 && GbkCharLength(text, 0) == 2; }

std::optional<int> StrokeRecordNumber(std::string_view text) {
    if (text.size() != 2 || Byte(text, 0) < 0xA0 || Byte(text, 1) < 0xA0) return std::nullopt;
    return (Byte(text, 0) - 0xB0) * 94 + (Byte(text, 1) - 0xA1);
}

int LookupStrokes(const std::string& tablePath, std::string_view gbkChar) {
    const std::optional<int> record = StrokeRecordNumber(StrokeTableCharacter(gbkChar));
    if (!InTable(record)) return 0;
    File file(std::fopen(tablePath.c_str(), "rb"));
    unsigned char bytes[kStrokeRecordSize];
    if (!file || !ReadRecord(file.get(), *record, bytes)) return 0;
    return static_cast<std::int16_t>(bytes[2] | (bytes[3] << 8));
}

StrokeEditResult CheckStrokeTable(const std::string& tablePath) {
    if (!File(std::fopen(tablePath.c_str(), "rb"))) return Refuse("汉字库文件丢失！", "错误");
    return {true, "", ""};
}

StrokeEditResult FindStrokesForEdit(const std::string& tablePath, std::string_view typed, int& count) {
    count = 0;
    if (!IsOneDoubleByteChar(typed)) return Refuse("请输入汉字", "汉字");
    const std::string gbkChar = StrokeTableCharacter(typed);
    if (!InTable(StrokeRecordNumber(gbkChar))) return Refuse("找不到这个汉字的笔画", "错误");
    count = LookupStrokes(tablePath, gbkChar);
    return {true, "", ""};
}

StrokeEditResult RewriteStrokes(const std::string& tablePath, std::string_view typed, std::string_view countText) {
    if (!IsOneDoubleByteChar(typed)) return Refuse("请输入汉字", "汉字");
    const std::string gbkChar = StrokeTableCharacter(typed);
    const int count = IntOr(countText, 0);
    const std::optional<int> record = StrokeRecordNumber(gbkChar);
    if (count < kMinStrokeCount || count > kMaxStrokeCount || !record)
        return Refuse("请输入一个汉字,且笔画数在1--50之间", "错误");
    if (!InTable(record)) return Refuse("找不到这个汉字的笔画", "错误");

    File file(std::fopen(tablePath.c_str(), "r+b"));
    if (!file) return {false, "无法打开笔画库文件 hzlen.dat，没有修改", "错误"};
    unsigned char bytes[kStrokeRecordSize];
    if (!ReadRecord(file.get(), *record, bytes)) return {false, "笔画库文件 hzlen.dat 不完整，没有修改", "错误"};
    bytes[2] = static_cast<unsigned char>(count & 0xFF);
    bytes[3] = static_cast<unsigned char>((count >> 8) & 0xFF);
    bool written = std::fseek(file.get(), static_cast<long>(*record) * kStrokeRecordSize, SEEK_SET) == 0 &&
                   std::fwrite(bytes, 1, kStrokeRecordSize, file.get()) == kStrokeRecordSize;
    written = std::fclose(file.release()) == 0 && written;
    if (!written) return {false, "无法写入笔画库文件 hzlen.dat", "错误"};
    return {true, "完成修改", "完成"};
}

}  // namespace chenglan
