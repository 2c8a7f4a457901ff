// The stroke table dat/hzlen.dat: stroke counts (of the traditional forms) of the GB2312 Chinese
// characters, one 4-byte record per cell of the rows 16-87, in code order. Bytes 0-1 of a record
// are not read and are kept when a record is rewritten; bytes 2-3 hold the count, signed 16-bit
// little-endian (0: no count). The file is opened, used at one offset and closed on every call.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace chenglan {

inline constexpr int kStrokeRecordCount = 6768;
inline constexpr int kStrokeRecordSize = 4;
inline constexpr int kMinStrokeCount = 1;
inline constexpr int kMaxStrokeCount = 50;

// The table's path in an application directory: DIR/dat/hzlen.dat.
std::string StrokeTablePath(const std::string& appDir);

// True when `text` is exactly one double-byte GBK character (lead byte 0x81-0xFE, trail byte
// 0x40-0xFE except 0x7F).
bool IsOneDoubleByteChar(std::string_view text);

// Record number of a two-byte character, (hi - 0xB0) * 94 + (lo - 0xA1); none when `text` is not
// two bytes or a byte lies below 0xA0. The number may still lie outside 0..6767.
std::optional<int> StrokeRecordNumber(std::string_view text);

// A traditional character outside GB2312 is looked up, edited and rewritten as its simplified
// form (張 as 张: see StrokeTableCharacter); the table's format stays as it is.

// Stroke count of a two-byte character; 0 when the text is not two bytes, a byte is below 0xA0,
// the record lies outside the table, or the file is missing, no regular file, unreadable or short.
int LookupStrokes(const std::string& tablePath, std::string_view gbkChar);
// The same looked up in the bytes of a table held in memory.
int StrokesInTable(std::string_view table, std::string_view gbkChar);

// Outcome of a stroke-table edit. `message` and `caption` are GBK, for a message box.
struct StrokeEditResult {
    bool ok = false;
    std::string message;
    std::string caption;
};

// The check of a table before it is used: refused with "汉字库文件丢失！" when it is missing, and
// with a message naming it when it is no regular file, cannot be read or holds fewer than the
// 6768 records.
StrokeEditResult CheckStrokeTable(const std::string& tablePath);

// Looks a character up for editing (the 查找 of the stroke editor): refuses what is not one
// double-byte character and a record outside the table. On success `count` holds the stroke count
// (0: no count, so nothing can be rewritten).
StrokeEditResult FindStrokesForEdit(const std::string& tablePath, std::string_view gbkChar, int& count);

// Rewrites the count of one record (the 修改 of the stroke editor): the character must be one
// double-byte character with both bytes 0xA0 or above and the count must lie in 1..50; bytes 0-1
// of the record are kept. A table that cannot be opened, read or written is reported, and then
// nothing is written. `countText` is the number as typed (non-numeric counts as 0).
StrokeEditResult RewriteStrokes(const std::string& tablePath, std::string_view gbkChar, std::string_view countText);

}  // namespace chenglan
