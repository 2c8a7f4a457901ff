// What a row of the record list shows of a case: the fields the user chose it by. A list filled
// earlier can be stale: another program may have deleted the case and a new case taken its slot.
// The store's operations on a chosen row are given its listing and compare it with the slot under
// the store's lock, so that they never act on a case the user did not choose.
#pragma once

#include <string>
#include <string_view>

#include "records/CaseView.h"
#include "records/RecordFormat.h"

namespace chenglan {

struct CaseListing {
    std::string asker;  // GBK, each text up to its first zero byte
    std::string date;   // the list's date column (DateText)
    std::string category;
    std::string matter;

    friend bool operator==(const CaseListing&, const CaseListing&) = default;
};

inline CaseListing ListingOf(const CaseView& view) {
    return {std::string(view.asker()), DateText(view), std::string(view.category()), std::string(view.matter())};
}

inline CaseListing ListingOf(const CaseRecord& record) {
    return {std::string(FieldText(record.asker)), DateText(record), std::string(FieldText(record.category)),
            std::string(FieldText(record.matter))};
}

}  // namespace chenglan
