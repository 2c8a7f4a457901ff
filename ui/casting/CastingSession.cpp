/*
 * Holds the query and keeps its casting-time fields, the time source and the time-casting record
 * in step. Every path that writes a moment into the query here (SetCastingTime, TakeCase) also
 * marks the time source as set by the user, so later refreshes leave that moment alone. Start is
 * what first brings in the clock: until it runs, the random source is the one built from 0.
 */
#include "ui/casting/CastingSession.h"

#include <string>

#include "records/RecordFormat.h"
#include "ui/casting/TimePickers.h"
#include "ui/common/GbkQt.h"

namespace chenglan::ui {

CastingSession::CastingSession(CastingTimeSource::Clock clock)
    : query_(EmptyQuery()), methodName_(FromGbk(DefaultMethodName())), timeSource_(std::move(clock)) {
    SetQueryText(query_.mainLines, "222131");
    SetQueryText(query_.changedLines, "222121");
    query_.method = kMethodTrigrams;
}

void CastingSession::Start() {
    // Refresh writes the clock's moment into the query first, so the record copies that same
    // moment and its flags.
    timeSource_.Refresh(query_);
    timeSettings_.SetTime(query_.castTime, query_.lunarInput != 0, query_.leapMonth != 0);
    random_ = RandomSource::FromClock();
}

void CastingSession::SetCast(const Cast& cast, const QString& methodName) {
    SetQueryText(query_.mainLines, cast.mainLines.c_str());
    SetQueryText(query_.changedLines, cast.changedLines.c_str());
    methodName_ = methodName;
}

void CastingSession::SetCastingTime(const CastingTime& time) {
    query_.castTime = time.time;
    query_.lunarInput = time.lunar ? 1 : 0;
    query_.leapMonth = time.leap ? 1 : 0;
    // The source is marked explicitly, so a moment equal to the last clock refresh also stays and
    // is not replaced at the next refresh.
    timeSource_.SetByUser();
}

CastingTime CastingSession::CastingTimeOfQuery() const {
    return CastingTime{query_.castTime, query_.lunarInput != 0, query_.leapMonth != 0};
}

void CastingSession::TakeCase(const CaseRecord& record) {
    query_.castTime = record.castTime;
    query_.lunarInput = record.lunarInput;
    query_.leapMonth = record.leapMonth;
    // Without this, a case whose time fields equal the last refresh would be replaced by the
    // clock's moment at the next refresh.
    timeSource_.SetByUser();  // the case's own moment, not the clock's
    SetQueryText(query_.mainLines, std::string(FieldText(record.mainLines)).c_str());
    SetQueryText(query_.changedLines, std::string(FieldText(record.changedLines)).c_str());
    methodName_ = FromGbk(FieldText(record.methodName));
}

}  // namespace chenglan::ui
