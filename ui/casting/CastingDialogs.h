// What the main window asks of the casting dialogs: the dialog-driven casting methods (coins,
// time, hexagram name, two trigrams) and the casting-time dialog, applied to the cast in progress.
#pragma once

#include <QString>
#include <optional>

#include "casting/Cast.h"

class QWidget;

namespace chenglan::ui {

class CastingSession;

struct DialogCast {
    Cast cast;
    QString methodName;  // 铜钱摇卦, 时间起卦, 终身卦, 卦名起卦 or 其它方式
    // Time casts fix the casting time (时间起卦 the moment as entered, Gregorian or lunar; 终身卦
    // the birth moment as a Gregorian date): the session's casting time is now that moment.
    bool castingTimeSet = false;
};

// Runs the dialog of `method`; nothing when it was cancelled. Time casting starts from the
// session's time-casting record (at the present moment while the casting time follows the clock)
// and, after a cast, writes the record back; coin throws draw on the session's random source.
// `appDir` holds dat/.
std::optional<DialogCast> CastByDialog(QWidget* parent, int method, CastingSession& session, const QString& appDir);

// The casting-time dialog from the casting time in force; on OK the session's casting time takes
// the chosen moment (set by the user) and the time-casting record its time. False when cancelled.
bool EditCastingTime(QWidget* parent, CastingSession& session);

}  // namespace chenglan::ui
