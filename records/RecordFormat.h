// The on-disk layout of the case-record store: the 20-byte header of the first record file and
// the 1212-byte case record of every slot. Both are plain blocks in memory; Encode/Decode turn
// them into the little-endian file bytes field by field, so no struct padding is trusted.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/ChineseCalendar.h"

namespace chenglan {

inline constexpr std::size_t kHeaderSize = 20;
inline constexpr std::size_t kRecordSize = 1212;
inline constexpr std::int32_t SlotsPerFile = 50000;
inline constexpr std::int32_t ReuseThreshold = 30;
inline constexpr std::uint8_t kMorvelKind = 3;  // the only kind this program creates and opens

// The file-name code of a record-file kind ("morvel" for kind 3); empty for a kind this
// program does not know.
std::string_view RecordFileCode(std::uint8_t kind);

struct RecordFileHeader {
    std::uint8_t kind = kMorvelKind;
    std::array<std::uint8_t, 3> filler1{};
    std::int32_t slotCount = 0;
    std::int32_t freeCount = 0;
    std::uint8_t reuseFree = 0;
    std::uint8_t filler2 = 0;
    std::int16_t fileCount = 1;
    std::array<std::uint8_t, 4> reserved{};

    using Bytes = std::array<std::uint8_t, kHeaderSize>;
    Bytes Encode() const;
    static RecordFileHeader Decode(const Bytes& bytes);
};

// Why a header cannot belong to a sound store (unknown kind, counts out of range or in
// disagreement with each other), in GBK; empty when it is sound.
std::string HeaderFault(const RecordFileHeader& header);

// Number of record files a store with `slotCount` slots uses.
// (Above 32767 files the header's int16 cannot hold it: such a count is never valid.)
inline std::int32_t FileCountFor(std::int32_t slotCount) {
    return slotCount <= 0 ? 1 : (slotCount - 1) / SlotsPerFile + 1;
}
// Byte offset of slot `id` within its record file (the header comes first in file 0).
inline std::int64_t SlotOffset(std::int32_t id) {
    std::int64_t inFile = static_cast<std::int64_t>(id % SlotsPerFile) * kRecordSize;
    return id < SlotsPerFile ? inFile + static_cast<std::int64_t>(kHeaderSize) : inFile;
}
inline int SlotFile(std::int32_t id) { return id / SlotsPerFile; }
// The least size of record file `file` of a store with `slotCount` slots: every slot it holds.
inline std::int64_t RecordFileSizeFor(std::int32_t slotCount, int file) {
    std::int64_t slotsInFile = std::clamp(slotCount - file * SlotsPerFile, 0, SlotsPerFile);
    return slotsInFile * static_cast<std::int64_t>(kRecordSize) +
           (file == 0 ? static_cast<std::int64_t>(kHeaderSize) : 0);
}

inline constexpr float kPlaceNotGiven = -501.0f;

// One saved case. Text fields are zero-terminated GBK in fixed widths; filler and reserved bytes
// are kept so that a record read and written back keeps every byte.
struct CaseRecord {
    std::int32_t id = 0;
    std::uint8_t deleted = 0;
    char asker[12] = {};
    char category[15] = {};
    YiTime castTime;  // as entered: Gregorian, or lunar with lunarInput 1
    std::uint8_t lunarInput = 0;
    std::uint8_t leapMonth = 0;
    std::uint8_t reservedByte = 0;
    std::uint8_t filler1 = 0;
    std::int16_t reservedWord1 = 0;
    std::int16_t reservedWord2 = 0;
    std::array<std::uint8_t, 2> filler2{};
    float longitude = kPlaceNotGiven;
    float latitude = kPlaceNotGiven;
    char note[1002] = {};
    char matter[42] = {};
    std::int32_t useGodRelation = 0;
    std::array<std::uint8_t, 68> reservedBlock{};
    char mainLines[7] = {};
    char changedLines[7] = {};
    char methodName[22] = {};

    using Bytes = std::array<std::uint8_t, kRecordSize>;
    void EncodeTo(std::uint8_t* out) const;  // kRecordSize bytes
    Bytes Encode() const;
    static CaseRecord Decode(const std::uint8_t* bytes);  // kRecordSize bytes
};

// The longest text (GBK bytes) a user may give a field: two bytes short of its width.
inline constexpr int kAskerInputBytes = sizeof CaseRecord::asker - 2;
inline constexpr int kCategoryInputBytes = sizeof CaseRecord::category - 2;
inline constexpr int kMatterInputBytes = sizeof CaseRecord::matter - 2;
inline constexpr int kNoteInputBytes = sizeof CaseRecord::note - 2;

// Offsets the store reads without decoding a whole record.
inline constexpr std::size_t kDeletedOffset = 4;
inline constexpr std::size_t kAskerOffset = 5;
inline constexpr std::size_t kCategoryOffset = 17;
inline constexpr std::size_t kYearOffset = 32;  // castTime: year, month, day, hour, minute
inline constexpr std::size_t kLunarInputOffset = 42;
inline constexpr std::size_t kLeapMonthOffset = 43;
inline constexpr std::size_t kNoteOffset = 60;
inline constexpr std::size_t kMatterOffset = 1062;
inline constexpr std::size_t kUseGodOffset = 1104;
inline constexpr std::size_t kMainLinesOffset = 1176;
inline constexpr std::size_t kChangedLinesOffset = 1183;
inline constexpr std::size_t kMethodNameOffset = 1190;

// The one reading of a slot's deleted flag: 0 live, 1 deleted, any other value a damaged slot,
// which no reader takes for either.
enum class SlotState { Live, Deleted, Damaged };
inline SlotState SlotStateOf(std::uint8_t deletedFlag) {
    return deletedFlag == 0 ? SlotState::Live : deletedFlag == 1 ? SlotState::Deleted : SlotState::Damaged;
}

// The text of a fixed field up to its terminator (or the whole field when it has none).
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    std::size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return {field, n};
}

// Copies `text` into a fixed field, cut at a whole GBK character so that it keeps its terminator;
// the rest of the field is zero-filled. Returns false when the text had to be cut.
bool SetField(char* field, std::size_t width, std::string_view text);
template <std::size_t N>
bool SetField(char (&field)[N], std::string_view text) {
    return SetField(field, N, text);
}

// The list's date column: "农"/"公", "闰" for a lunar leap month, then "%d-%d-%d" (GBK).
std::string DateText(const CaseRecord& record);
void AppendDateText(std::string& out, const YiTime& castTime, std::uint8_t lunarInput, std::uint8_t leapMonth);
// The same written at `out`, which has room for kDateTextRoom bytes; returns the end.
inline constexpr std::size_t kDateTextRoom = 4 + 3 * 7;
char* WriteDateText(char* out, const YiTime& castTime, std::uint8_t lunarInput, std::uint8_t leapMonth);

// Why the text fields of `record` cannot be stored (GBK, naming the field): a control character
// in any of them, except the line breaks (CR, LF) of the note. Empty when they can.
std::string TextFieldFault(const CaseRecord& record);

}  // namespace chenglan
