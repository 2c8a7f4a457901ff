// A slot of the store as a scan holds it: the fields the record list shows, read straight from the
// slot bytes, and the whole record decoded on demand.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "records/RecordFormat.h"

namespace chenglan {

class CaseView {
public:
    // Slot number `id`, whose kRecordSize bytes `slot` holds; the bytes outlive the view (a view
    // is valid only during the visit that hands it over).
    CaseView(std::int32_t id, const std::uint8_t* slot) : id_(id), slot_(slot) {}

    // The slot number, which is the record's id.
    std::int32_t id() const { return id_; }
    SlotState state() const { return SlotStateOf(slot_[kDeletedOffset]); }
    bool live() const { return state() == SlotState::Live; }
    std::string_view asker() const { return Text(kAskerOffset, sizeof CaseRecord::asker); }
    std::string_view category() const { return Text(kCategoryOffset, sizeof CaseRecord::category); }
    std::string_view matter() const { return Text(kMatterOffset, sizeof CaseRecord::matter); }
    YiTime castTime() const {
        auto part = [&](std::size_t i) { return static_cast<std::int16_t>(Word(kYearOffset + 2 * i)); };
        return {part(0), part(1), part(2), part(3), part(4)};
    }
    std::uint8_t lunarInput() const { return slot_[kLunarInputOffset]; }
    std::uint8_t leapMonth() const { return slot_[kLeapMonthOffset]; }
    std::string_view note() const { return Text(kNoteOffset, sizeof CaseRecord::note); }
    std::string_view mainLines() const { return Text(kMainLinesOffset, sizeof CaseRecord::mainLines); }
    std::string_view methodName() const { return Text(kMethodNameOffset, sizeof CaseRecord::methodName); }
    std::int32_t useGodRelation() const {
        return static_cast<std::int32_t>(Word(kUseGodOffset) |
                                         (static_cast<std::uint32_t>(Word(kUseGodOffset + 2)) << 16));
    }
    const std::uint8_t* bytes() const { return slot_; }
    CaseRecord record() const { return CaseRecord::Decode(slot_); }

private:
    std::uint16_t Word(std::size_t at) const { return static_cast<std::uint16_t>(slot_[at] | (slot_[at + 1] << 8)); }
    std::string_view Text(std::size_t at, std::size_t width) const {
        const char* p = reinterpret_cast<const char*>(slot_ + at);
        const void* nul = std::memchr(p, '\0', width);
        return {p, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - p) : width};
    }

    std::int32_t id_;
    const std::uint8_t* slot_;
};

// The list's date column of a slot (see DateText of a record).
inline std::string DateText(const CaseView& view) {
    std::string text;
    AppendDateText(text, view.castTime(), view.lunarInput(), view.leapMonth());
    return text;
}

}  // namespace chenglan
