/*
 * Reads and checks a store's record files through any StoreSource. The header of file 0 is decoded
 * and checked for sound counts and kind, and every record file it counts is measured against the
 * size its slot count needs before any slot is read. Single slots are read whole at the file and
 * offset their id gives. SlotFault checks one slot's bytes field by field, and CheckWholeStore
 * runs the header check and then a scan that stops at the first faulty slot. Errors are GBK
 * messages that name the file and, for a faulty slot, its id and field.
 */
#include "records/StoreReader.h"

#include <cstring>

#include "calendar/ChineseCalendar.h"
#include "records/CaseView.h"
#include "text/Gbk.h"

namespace chenglan::store {

namespace {

// Reads exactly `size` bytes at `offset` of record file `file`; a file that ends before them is an
// error naming it.
bool ReadExactly(StoreSource& source, int file, std::int64_t offset, void* buffer, std::size_t size,
                 std::string& error) {
    std::size_t got = 0;
    if (!source.ReadRecordFile(file, offset, buffer, size, got, error)) return false;
    // A read that succeeds but returns fewer bytes than asked means the file ended early; the
    // message names only the file.
    if (got < size) {
        error = ShortFileError(source.RecordFileName(file));
        return false;
    }
    return true;
}

}  // namespace

bool ReadStoreHeader(StoreSource& source, std::uint8_t kind, RecordFileHeader& header, std::string& error) {
    RecordFileHeader::Bytes bytes;
    if (!ReadExactly(source, 0, 0, bytes.data(), bytes.size(), error)) return false;
    const RecordFileHeader h = RecordFileHeader::Decode(bytes);
    if (std::string fault = HeaderFault(h); !fault.empty()) {
        error = source.RecordFileName(0) + " " + fault;
        return false;
    }
    if (h.kind != kind) {
        error = source.RecordFileName(0) + " 记录文件类型不符。";
        return false;
    }
    // Each file below fileCount must be at least as long as RecordFileSizeFor gives for slotCount,
    // so a count the files do not bear out is refused here rather than met midway through a scan.
    for (int f = 0; f < h.fileCount; ++f) {
        std::int64_t size = 0;
        if (!source.RecordFileSize(f, size, error)) return false;
        const std::int64_t need = RecordFileSizeFor(h.slotCount, f);
        if (size < need) {
            error = "记录文件 " + source.RecordFileName(f) + " 不完整：记录数" + std::to_string(h.slotCount) +
                    "要求它至少有" + std::to_string(need) + "字节，它只有" + std::to_string(size) + "字节。";
            return false;
        }
    }
    // The caller's header is written only after every check has passed, so on failure it keeps its
    // old value.
    header = h;
    return true;
}

std::string DamagedSlotError(StoreSource& source, std::int32_t id, std::uint8_t flag) {
    return "记录文件 " + source.RecordFileName(SlotFile(id)) + " 已损坏：第" + std::to_string(id) +
           "条记录的删除标记无效（" + std::to_string(flag) + "）。";
}

bool ReadSlotBytes(StoreSource& source, std::int32_t id, std::uint8_t* slot, std::string& error) {
    return ReadExactly(source, SlotFile(id), SlotOffset(id), slot, kRecordSize, error);
}

namespace {

struct TextField {
    const char* name;
    std::size_t offset, width;
    bool lineBreaks;
};

constexpr TextField kTextFields[] = {
    {"求测人", kAskerOffset, sizeof CaseRecord::asker, false},
    {"类别", kCategoryOffset, sizeof CaseRecord::category, false},
    {"附加信息", kNoteOffset, sizeof CaseRecord::note, true},
    {"占问事宜", kMatterOffset, sizeof CaseRecord::matter, false},
    {"本卦", kMainLinesOffset, sizeof CaseRecord::mainLines, false},
    {"变卦", kChangedLinesOffset, sizeof CaseRecord::changedLines, false},
    {"起卦方式", kMethodNameOffset, sizeof CaseRecord::methodName, false},
};

std::string FieldFault(const TextField& field, const std::uint8_t* slot) {
    const char* text = reinterpret_cast<const char*>(slot + field.offset);
    // memchr looks at no more than the field's width, so a field filled to its last byte without a
    // zero counts as a fault.
    const void* end = std::memchr(text, '\0', field.width);
    if (!end) return std::string(field.name) + "没有结束符";
    const std::string_view value(text, static_cast<std::size_t>(static_cast<const char*>(end) - text));
    // Control bytes never occur inside a double-byte GBK character (trail bytes start at 0x40).
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL are refused; only a field with lineBreaks set (the note) may
        // hold CR and LF.
        if ((u < 0x20 || u == 0x7F) && !(field.lineBreaks && (c == '\r' || c == '\n')))
            return std::string(field.name) + "含有控制字符";
    }
    if (!IsGbkText(value)) return std::string(field.name) + "不是GBK文字";
    return {};
}

}  // namespace

std::string CastTimeFault(const YiTime& t, std::uint8_t lunarInput, std::uint8_t leapMonth) {
    // Both flags are bytes that must be 0 or 1; a 2 in either is refused before the date is looked
    // at.
    if (lunarInput > 1 || leapMonth > 1) return "起卦时间的农历标记无效";
    if (!InCalendarYears(t.year) || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59)
        return "起卦时间不是日历能读的时间";
    ChineseCalendar calendar;
    // A lunar date counts as readable when the calendar can convert it to a solar date; the
    // converted date and its message are thrown away.
    if (lunarInput == 1) {
        YiTime solar;
        std::string message;
        if (!calendar.LunarToSolar(t, leapMonth, solar, message)) return "起卦时间不是日历能读的时间";
    } else if (!calendar.IsValidDate(t)) {
        return "起卦时间不是日历能读的时间";
    }
    return {};
}

std::string SlotFault(std::int32_t id, const std::uint8_t* slot) {
    auto fault = [&](const std::string& what) { return "第" + std::to_string(id) + "条记录" + what + "。"; };
    const CaseView view(id, slot);
    std::int32_t storedId = 0;
    // The first four bytes hold the id least significant first: slot[3] is shifted in first and
    // slot[0] last, so bytes 05 01 00 00 give 0x105 = 261, which must equal the slot's position.
    for (int i = 3; i >= 0; --i)
        storedId = static_cast<std::int32_t>(static_cast<std::uint32_t>(storedId) << 8 | slot[i]);
    if (storedId != id) return fault("的编号是" + std::to_string(storedId) + "，不是它的位置");
    const SlotState state = view.state();
    if (state == SlotState::Damaged) return fault("的删除标记无效（" + std::to_string(slot[kDeletedOffset]) + "）");
    // A deleted slot's text fields and time are not checked.
    if (state == SlotState::Deleted) return {};
    for (const TextField& field : kTextFields)
        if (std::string f = FieldFault(field, slot); !f.empty()) return fault("的" + f);
    if (std::string f = CastTimeFault(view.castTime(), view.lunarInput(), view.leapMonth()); !f.empty())
        return fault("的" + f);
    return {};
}

bool CheckWholeStore(StoreSource& source, std::uint8_t kind, RecordFileHeader& header, std::vector<std::uint8_t>& block,
                     std::string& error) {
    if (!ReadStoreHeader(source, kind, header, error)) return false;
    std::string fault;
    if (!ScanSlots(
            source, header, 0, header.slotCount, block,
            [&](std::int32_t id, const std::uint8_t* slot) {
                fault = SlotFault(id, slot);
                return fault.empty();
            },
            error))
        return false;
    if (fault.empty()) return true;
    error = source.RecordFileName(0) + " 不是完好的卦例记录：" + fault;
    return false;
}

}  // namespace chenglan::store
