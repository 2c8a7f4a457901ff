#include "records/QueryRecord.h"

namespace chenglan {

namespace {

// A query text field (perhaps without a terminator in its last byte) into a wider record field.
template <std::size_t From, std::size_t To>
void CopyText(const char (&from)[From], char (&to)[To]) {
    static_assert(From <= To, "the record field holds the query field");
    SetField(to, FieldText(from));
}

}  // namespace

void CopyQueryIntoRecord(const QueryInfo& query, CaseRecord& record) {
    CopyText(query.asker, record.asker);
    record.castTime = query.castTime;
    record.lunarInput = query.lunarInput;
    record.leapMonth = query.leapMonth;
    record.reservedByte = query.reserved1;
    record.reservedWord1 = query.reserved2;
    record.reservedWord2 = query.reserved3;
    record.longitude = query.longitude;
    record.latitude = query.latitude;
    CopyText(query.mainLines, record.mainLines);
    CopyText(query.changedLines, record.changedLines);
    CopyText(query.methodName, record.methodName);
    CopyText(query.matter, record.matter);
    record.useGodRelation = query.useGodRelation;
}

}  // namespace chenglan
