// The cast in progress: the query every reading of the main window is made from, the name of the
// method that made its cast, the time-casting record the time dialogs start from, which moment
// the chart is laid out for (the clock's or one the user set), the random source of the casts
// that need one, and whether the chart of the query is laid out. The main window owns it; the
// casting dialogs and the case workflow are given it.
#pragma once

#include <QString>

#include "casting/Cast.h"
#include "casting/TimeCast.h"
#include "engine/QueryInfo.h"
#include "ui/casting/CastingTimeSource.h"

namespace chenglan {
struct CaseRecord;
}

namespace chenglan::ui {

struct CastingTime;

class CastingSession {
public:
    // The default cast 222131 (地天泰, second line moving) by "其他方式"; `clock` gives the
    // current moment (see CastingTimeSource).
    explicit CastingSession(CastingTimeSource::Clock clock = {});

    // At the window's first showing: the casting time and the time-casting record start at the
    // clock (years beyond 2050 are held at 2050), and the random source is seeded from it.
    void Start();

    QueryInfo& Query() { return query_; }
    const QueryInfo& Query() const { return query_; }
    const QString& MethodName() const { return methodName_; }
    // The lines of `cast` and the name of the method that made it.
    void SetCast(const Cast& cast, const QString& methodName);
    TimeCastSettings& TimeSettings() { return timeSettings_; }
    CastingTimeSource& TimeSource() { return timeSource_; }
    RandomSource& Random() { return random_; }

    // While the casting time follows the clock, the query takes the clock's moment now.
    void RefreshTime() { timeSource_.Refresh(query_); }
    // The casting time as the user set it: it stays until the user returns to the clock.
    void SetCastingTime(const CastingTime& time);
    // The query's casting time with its calendar flags.
    CastingTime CastingTimeOfQuery() const;
    // What the window shows of the casting time (see CastingTimeSource::Describe).
    QString DescribeTime() const { return timeSource_.Describe(query_); }

    // A stored case on view: the query takes its cast and its moment (which stays, as one the user
    // set), and its method name.
    void TakeCase(const CaseRecord& record);

    // Whether the chart of the query is laid out (and may be judged, explained and saved).
    bool ChartReady() const { return chartReady_; }
    void SetChartReady(bool ready) { chartReady_ = ready; }

private:
    QueryInfo query_;
    QString methodName_;
    TimeCastSettings timeSettings_;
    CastingTimeSource timeSource_;
    RandomSource random_{0};
    bool chartReady_ = false;
};

}  // namespace chenglan::ui
