// Which moment a chart is laid out for. Until the user sets the casting time (起卦时间, a time or
// lifetime cast, a stored case shown), every cast takes the clock's moment at the time it is
// made; once set, the time stays as the user set it until the user returns to the clock.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "calendar/ChineseCalendar.h"
#include "engine/QueryInfo.h"

namespace chenglan::ui {

class CastingTimeSource {
public:
    using Clock = std::function<YiTime()>;

    // `clock` gives the current moment (the computer's clock, year held at 2050, by default).
    explicit CastingTimeSource(Clock clock = {});

    bool FollowsClock() const { return followsClock_; }
    // While following the clock, sets the query's casting time to the clock's moment as a
    // Gregorian date; a time the user set is left alone. A time written into the query by other
    // means since the last refresh (a stored case shown again) counts as set by the user.
    void Refresh(QueryInfo& query);
    // The user has set the query's casting time: it stays.
    void SetByUser() { followsClock_ = false; }
    // Back to the clock: the next cast takes the moment it is made.
    void FollowClock() {
        followsClock_ = true;
        lastRefresh_.reset();
    }
    // What the window shows: "当前时间" while following the clock, else the time in force, e.g.
    // "2000-02-05 12:00", "农2000-01-01 12:00", "农闰2020-04-01 10:00".
    QString Describe(const QueryInfo& query) const;

private:
    Clock clock_;
    bool followsClock_ = true;
    std::optional<QueryInfo> lastRefresh_;  // the time fields as the last refresh wrote them
};

}  // namespace chenglan::ui
