// What the main window asks of the casting dialogs: the dialog-driven casting methods (coins,
// time, hexagram name, two trigrams) and the casting-time dialog, applied to its query and its
// time-casting record.
#pragma once

#include <QString>
#include <optional>

#include "calendar/ChineseCalendar.h"
#include "casting/Cast.h"
#include "casting/TimeCast.h"
#include "engine/QueryInfo.h"
#include "ui/casting/TimePickers.h"

class QWidget;

namespace chenglan::ui {

struct DialogCast {
    Cast cast;
    QString methodName;  // 铜钱摇卦, 时间起卦, 终身卦, 卦名起卦 or 其它方式
    // Time casts fix the casting time: 时间起卦 the moment as entered (Gregorian or lunar),
    // 终身卦 the birth moment as a Gregorian date.
    std::optional<CastingTime> castingTime;
};

// Runs the dialog of `method`; nothing when it was cancelled. Time casting starts from and, after
// a cast, writes back `timeSettings`; `appDir` holds dat/.
std::optional<DialogCast> CastByDialog(QWidget* parent, int method, TimeCastSettings& timeSettings,
                                       const QString& appDir);

// Writes a casting time with its lunar and leap flags into the query.
void ApplyCastingTime(const CastingTime& time, QueryInfo& query);

// The casting-time dialog from the query's time; on OK the query's time and flags are set and
// copied into the time-casting record. False when cancelled.
bool EditCastingTime(QWidget* parent, QueryInfo& query, TimeCastSettings& timeSettings);

}  // namespace chenglan::ui
