/*
 * Keeps a copy of the query as the last refresh wrote it and compares it with the query at the
 * next refresh, so a time written in by other means ends following the clock.
 */
#include "ui/casting/CastingTimeSource.h"

#include "ui/casting/TimePickers.h"

namespace chenglan::ui {

// An empty clock falls back to ClockMoment.
CastingTimeSource::CastingTimeSource(Clock clock) : clock_(clock ? std::move(clock) : Clock(ClockMoment)) {}

namespace {

bool SameTime(const QueryInfo& a, const QueryInfo& b) {
    return a.castTime == b.castTime && a.lunarInput == b.lunarInput && a.leapMonth == b.leapMonth;
}

}  // namespace

void CastingTimeSource::Refresh(QueryInfo& query) {
    if (!followsClock_) return;
    // The first refresh has no copy and always takes the clock. Later, any change to castTime,
    // lunarInput or leapMonth keeps the query's time and stops following until FollowClock.
    if (lastRefresh_ && !SameTime(*lastRefresh_, query)) {
        followsClock_ = false;
        return;
    }
    query.castTime = clock_();
    query.lunarInput = 0;
    query.leapMonth = 0;
    // The whole query is copied, but only the three time fields are ever compared.
    lastRefresh_ = query;
}

QString CastingTimeSource::Describe(const QueryInfo& query) const {
    if (followsClock_) return QStringLiteral("当前时间");
    const YiTime& t = query.castTime;
    const QString calendar =
        query.lunarInput ? (query.leapMonth ? QStringLiteral("农闰") : QStringLiteral("农")) : QString();
    return calendar + QStringLiteral("%1-%2-%3 %4:%5")
                          .arg(t.year, 4, 10, QLatin1Char('0'))
                          .arg(t.month, 2, 10, QLatin1Char('0'))
                          .arg(t.day, 2, 10, QLatin1Char('0'))
                          .arg(t.hour, 2, 10, QLatin1Char('0'))
                          .arg(t.minute, 2, 10, QLatin1Char('0'));
}

}  // namespace chenglan::ui
