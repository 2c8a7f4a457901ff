/*
 * Converts the store's header and case records between in-memory structs and little-endian file
 * bytes, and builds field helpers on that layout. Compile-time checks tie the offset tables to the
 * field sizes and to the offsets the header exports. Out and In place each integer byte by byte at
 * its offset, so the result does not depend on host byte order or padding. The remaining functions
 * fill fixed GBK text fields, format the date column and look for control bytes.
 */
#include "records/RecordFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

#include "text/Gbk.h"

namespace chenglan {

namespace {

// Field offsets of the case record and the header; each block must end exactly at its size.
namespace rec {
// castTime spans bytes 32 to 41 as five int16 values. filler1 and filler2 pad before the int16 and
// float fields, and the record ends at 1190 + 22 = 1212.
constexpr std::size_t id = 0, deleted = 4, asker = 5, category = 17, castTime = 32, lunarInput = 42, leapMonth = 43,
                      reservedByte = 44, filler1 = 45, reservedWord1 = 46, reservedWord2 = 48, filler2 = 50,
                      longitude = 52, latitude = 56, note = 60, matter = 1062, useGodRelation = 1104,
                      reservedBlock = 1108, mainLines = 1176, changedLines = 1183, methodName = 1190;
}
static_assert(rec::asker + sizeof(CaseRecord::asker) == rec::category);
static_assert(rec::category + sizeof(CaseRecord::category) == rec::castTime);
static_assert(rec::castTime + 5 * sizeof(std::int16_t) == rec::lunarInput);
static_assert(rec::filler2 + sizeof(CaseRecord::filler2) == rec::longitude);
static_assert(rec::note + sizeof(CaseRecord::note) == rec::matter);
static_assert(rec::matter + sizeof(CaseRecord::matter) == rec::useGodRelation);
static_assert(rec::reservedBlock + sizeof(CaseRecord::reservedBlock) == rec::mainLines);
static_assert(rec::mainLines + sizeof(CaseRecord::mainLines) == rec::changedLines);
static_assert(rec::changedLines + sizeof(CaseRecord::changedLines) == rec::methodName);
static_assert(rec::methodName + sizeof(CaseRecord::methodName) == kRecordSize);
// Callers read single fields from raw slot bytes through the exported offsets, so those offsets
// must match this table.
static_assert(rec::deleted == kDeletedOffset && rec::asker == kAskerOffset && rec::category == kCategoryOffset &&
              rec::castTime == kYearOffset && rec::lunarInput == kLunarInputOffset &&
              rec::leapMonth == kLeapMonthOffset && rec::note == kNoteOffset && rec::useGodRelation == kUseGodOffset &&
              rec::matter == kMatterOffset && rec::mainLines == kMainLinesOffset &&
              rec::changedLines == kChangedLinesOffset && rec::methodName == kMethodNameOffset);
// Float stores the float's bit pattern as a uint32, which is the four-byte IEEE value only under
// this assertion.
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);

namespace hdr {
// The 20 header bytes hold the kind, 3 filler bytes, slotCount and freeCount as int32, reuseFree,
// filler2, fileCount as int16, then 4 reserved bytes.
constexpr std::size_t kind = 0, filler1 = 1, slotCount = 4, freeCount = 8, reuseFree = 12, filler2 = 13, fileCount = 14,
                      reserved = 16;
}
static_assert(hdr::reserved + sizeof(RecordFileHeader::reserved) == kHeaderSize);

// Little-endian writer and reader over a fixed block.
class Out {
public:
    explicit Out(std::uint8_t* p) : p_(p) {}
    template <typename T>
    void Int(std::size_t at, T v) {
        // Going through the unsigned type keeps the shifts defined for negative values and writes
        // two's complement, so int16 -1 becomes FF FF.
        auto u = static_cast<std::make_unsigned_t<T>>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i) p_[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
    void Float(std::size_t at, float v) { Int(at, std::bit_cast<std::uint32_t>(v)); }
    void Raw(std::size_t at, const void* src, std::size_t n) { std::memcpy(p_ + at, src, n); }

private:
    std::uint8_t* p_;
};

class In {
public:
    explicit In(const std::uint8_t* p) : p_(p) {}
    template <typename T>
    T Int(std::size_t at) const {
        std::make_unsigned_t<T> u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u = static_cast<std::make_unsigned_t<T>>(u | (static_cast<std::make_unsigned_t<T>>(p_[at + i]) << (8 * i)));
        return static_cast<T>(u);
    }
    float Float(std::size_t at) const { return std::bit_cast<float>(Int<std::uint32_t>(at)); }
    void Raw(std::size_t at, void* dst, std::size_t n) const { std::memcpy(dst, p_ + at, n); }

private:
    const std::uint8_t* p_;
};

}  // namespace

std::string_view RecordFileCode(std::uint8_t kind) { return kind == kMorvelKind ? "morvel" : ""; }

// The checks run in order and only the first fault is reported: kind, then counts and the reuse
// flag, then the file count. For example, slotCount 50001 needs fileCount (50001 - 1) / 50000 + 1
// = 2.
std::string HeaderFault(const RecordFileHeader& h) {
    char buf[160];
    if (RecordFileCode(h.kind).empty())
        std::snprintf(buf, sizeof buf, "记录文件类型%d不是本程序的卦例记录。", h.kind);
    else if (h.slotCount < 0 || h.freeCount < 0 || h.freeCount > h.slotCount || h.reuseFree > 1)
        std::snprintf(buf, sizeof buf, "记录文件头的计数无效（记录数%d，空位数%d，重用标志%d）。", h.slotCount,
                      h.freeCount, h.reuseFree);
    else if (h.fileCount != FileCountFor(h.slotCount))
        std::snprintf(buf, sizeof buf, "记录文件头的文件数%d与记录数%d不符。", h.fileCount, h.slotCount);
    else
        return {};
    return buf;
}

// Filler and reserved bytes are written back as they were read, so a decode followed by an encode
// keeps all 20 bytes.
RecordFileHeader::Bytes RecordFileHeader::Encode() const {
    Bytes b{};
    Out o(b.data());
    o.Int(hdr::kind, kind);
    o.Raw(hdr::filler1, filler1.data(), filler1.size());
    o.Int(hdr::slotCount, slotCount);
    o.Int(hdr::freeCount, freeCount);
    o.Int(hdr::reuseFree, reuseFree);
    o.Int(hdr::filler2, filler2);
    o.Int(hdr::fileCount, fileCount);
    o.Raw(hdr::reserved, reserved.data(), reserved.size());
    return b;
}

RecordFileHeader RecordFileHeader::Decode(const Bytes& b) {
    In i(b.data());
    RecordFileHeader h;
    h.kind = i.Int<std::uint8_t>(hdr::kind);
    i.Raw(hdr::filler1, h.filler1.data(), h.filler1.size());
    h.slotCount = i.Int<std::int32_t>(hdr::slotCount);
    h.freeCount = i.Int<std::int32_t>(hdr::freeCount);
    h.reuseFree = i.Int<std::uint8_t>(hdr::reuseFree);
    h.filler2 = i.Int<std::uint8_t>(hdr::filler2);
    h.fileCount = i.Int<std::int16_t>(hdr::fileCount);
    i.Raw(hdr::reserved, h.reserved.data(), h.reserved.size());
    return h;
}

// Writes kRecordSize bytes at `out`. The fields cover every byte from 0 to 1211 without a gap, so
// the whole block is set.
void CaseRecord::EncodeTo(std::uint8_t* out) const {
    Out o(out);
    o.Int(rec::id, id);
    o.Int(rec::deleted, deleted);
    o.Raw(rec::asker, asker, sizeof asker);
    o.Raw(rec::category, category, sizeof category);
    o.Int(rec::castTime + 0, castTime.year);
    o.Int(rec::castTime + 2, castTime.month);
    o.Int(rec::castTime + 4, castTime.day);
    o.Int(rec::castTime + 6, castTime.hour);
    o.Int(rec::castTime + 8, castTime.minute);
    o.Int(rec::lunarInput, lunarInput);
    o.Int(rec::leapMonth, leapMonth);
    o.Int(rec::reservedByte, reservedByte);
    o.Int(rec::filler1, filler1);
    o.Int(rec::reservedWord1, reservedWord1);
    o.Int(rec::reservedWord2, reservedWord2);
    o.Raw(rec::filler2, filler2.data(), filler2.size());
    o.Float(rec::longitude, longitude);
    o.Float(rec::latitude, latitude);
    o.Raw(rec::note, note, sizeof note);
    o.Raw(rec::matter, matter, sizeof matter);
    o.Int(rec::useGodRelation, useGodRelation);
    o.Raw(rec::reservedBlock, reservedBlock.data(), reservedBlock.size());
    o.Raw(rec::mainLines, mainLines, sizeof mainLines);
    o.Raw(rec::changedLines, changedLines, sizeof changedLines);
    o.Raw(rec::methodName, methodName, sizeof methodName);
}

CaseRecord::Bytes CaseRecord::Encode() const {
    Bytes b{};
    EncodeTo(b.data());
    return b;
}

// Text fields are copied whole, terminator or not, so a field may lack one; FieldText then stops
// at the end of the field.
CaseRecord CaseRecord::Decode(const std::uint8_t* bytes) {
    In i(bytes);
    CaseRecord r;
    r.id = i.Int<std::int32_t>(rec::id);
    r.deleted = i.Int<std::uint8_t>(rec::deleted);
    i.Raw(rec::asker, r.asker, sizeof r.asker);
    i.Raw(rec::category, r.category, sizeof r.category);
    r.castTime.year = i.Int<std::int16_t>(rec::castTime + 0);
    r.castTime.month = i.Int<std::int16_t>(rec::castTime + 2);
    r.castTime.day = i.Int<std::int16_t>(rec::castTime + 4);
    r.castTime.hour = i.Int<std::int16_t>(rec::castTime + 6);
    r.castTime.minute = i.Int<std::int16_t>(rec::castTime + 8);
    r.lunarInput = i.Int<std::uint8_t>(rec::lunarInput);
    r.leapMonth = i.Int<std::uint8_t>(rec::leapMonth);
    r.reservedByte = i.Int<std::uint8_t>(rec::reservedByte);
    r.filler1 = i.Int<std::uint8_t>(rec::filler1);
    r.reservedWord1 = i.Int<std::int16_t>(rec::reservedWord1);
    r.reservedWord2 = i.Int<std::int16_t>(rec::reservedWord2);
    i.Raw(rec::filler2, r.filler2.data(), r.filler2.size());
    r.longitude = i.Float(rec::longitude);
    r.latitude = i.Float(rec::latitude);
    i.Raw(rec::note, r.note, sizeof r.note);
    i.Raw(rec::matter, r.matter, sizeof r.matter);
    r.useGodRelation = i.Int<std::int32_t>(rec::useGodRelation);
    i.Raw(rec::reservedBlock, r.reservedBlock.data(), r.reservedBlock.size());
    i.Raw(rec::mainLines, r.mainLines, sizeof r.mainLines);
    i.Raw(rec::changedLines, r.changedLines, sizeof r.changedLines);
    i.Raw(rec::methodName, r.methodName, sizeof r.methodName);
    return r;
}

// The whole field is zeroed first, then at most width - 1 bytes are copied (the prefix
// GbkFittingPrefix gives), so the last byte stays zero. For asker (12 bytes) at most 11 are kept.
// With width 0 nothing is written, and the result is true only for empty text.
bool SetField(char* field, std::size_t width, std::string_view text) {
    const std::size_t keep = width > 0 ? GbkFittingPrefix(text, width - 1) : 0;
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), keep);
    return keep == text.size();
}

char* WriteDateText(char* out, const YiTime& castTime, std::uint8_t lunarInput, std::uint8_t leapMonth) {
    // Only lunarInput 1 selects the lunar prefix, and leapMonth is read only then; any other value
    // gives 公.
    std::string_view prefix = lunarInput == 1 ? (leapMonth == 1 ? "农闰" : "农") : "公";
    out = std::copy(prefix.begin(), prefix.end(), out);
    // Each number gets six bytes, enough for any int16 such as -32768. With the 4-byte prefix and
    // two dashes the longest text is 4 + 18 + 2 = 24 bytes, within 25. A lunar leap date of 2020,
    // 4, 1 gives 农闰2020-4-1.
    out = std::to_chars(out, out + 6, castTime.year).ptr;
    *out++ = '-';
    out = std::to_chars(out, out + 6, castTime.month).ptr;
    *out++ = '-';
    return std::to_chars(out, out + 6, castTime.day).ptr;
}

void AppendDateText(std::string& out, const YiTime& castTime, std::uint8_t lunarInput, std::uint8_t leapMonth) {
    char text[kDateTextRoom];
    out.append(text, static_cast<std::size_t>(WriteDateText(text, castTime, lunarInput, leapMonth) - text));
}

std::string DateText(const CaseRecord& record) {
    std::string text;
    AppendDateText(text, record.castTime, record.lunarInput, record.leapMonth);
    return text;
}

namespace {

bool IsControl(char c, bool lineBreaksAllowed) {
    auto u = static_cast<unsigned char>(c);
    // CR and LF pass only where line breaks are allowed; every other byte below 0x20, and DEL
    // (0x7F), counts as a control byte.
    if (lineBreaksAllowed && (c == '\r' || c == '\n')) return false;
    return u < 0x20 || u == 0x7F;
}

}  // namespace

std::string TextFieldFault(const CaseRecord& r) {
    // Control bytes never occur inside a GBK double-byte character (trail bytes start at 0x40).
    const struct {
        const char* name;
        std::string_view text;
        bool lineBreaks;
    } fields[] = {{"求测人", FieldText(r.asker), false},        {"类别", FieldText(r.category), false},
                  {"占问事宜", FieldText(r.matter), false},     {"附加信息", FieldText(r.note), true},
                  {"起卦方式", FieldText(r.methodName), false}, {"本卦", FieldText(r.mainLines), false},
                  {"变卦", FieldText(r.changedLines), false}};
    // Fields are scanned in the listed order, and the first control byte ends the check with that
    // field's name. FieldText stops at the terminator, so bytes after it are not examined.
    for (const auto& f : fields)
        for (char c : f.text)
            if (IsControl(c, f.lineBreaks)) return std::string(f.name) + "中含有控制字符，不能保存。";
    return {};
}

}  // namespace chenglan
