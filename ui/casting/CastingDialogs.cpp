/*
 * Turns a casting-method number into the matching modal dialog and returns its cast together with
 * the method name converted from GBK. CastByDialog picks the dialog. The time method goes through
 * CastByTime, which reads and writes the session's time-casting record and fixes the session's
 * casting time. EditCastingTime writes the chosen moment both to the session and to that record,
 * so the next time cast starts from it.
 */
#include "ui/casting/CastingDialogs.h"

#include "ui/casting/CastingSession.h"
#include "ui/casting/CastingTimeDialog.h"
#include "ui/casting/CoinCastDialog.h"
#include "ui/casting/NameCastDialog.h"
#include "ui/casting/TimeCastDialog.h"
#include "ui/casting/TrigramCastDialog.h"
#include "ui/common/GbkQt.h"
#include "ui/common/RunDialog.h"

namespace chenglan::ui {
namespace {

std::optional<DialogCast> CastByTime(QWidget* parent, CastingSession& session, const QString& appDir) {
    session.RefreshTime();  // following the clock, the time cast starts at the present moment
    TimeCastSettings& settings = session.TimeSettings();
    // The record is overwritten with the refreshed query time, as a Gregorian date, only while the
    // time follows the clock. A time the user set leaves the record as the dialog last wrote it,
    // so the dialog reopens where it was left.
    if (session.TimeSource().FollowsClock()) settings.SetTime(session.Query().castTime, false, false);
    const std::optional<TimeCastResult> result = RunDialog<TimeCastDialog>(settings, appDir, parent);
    if (!result) return std::nullopt;
    // Kind 1 is the lifetime cast. It takes the result's Gregorian date with both calendar flags
    // cleared. Any other kind takes the moment held in the settings, and nonzero lunarInput or
    // leapMonth become the flags.
    const bool lifetime = result->kind == 1;
    if (lifetime)
        session.SetCastingTime(CastingTime{result->date.gregorian, false, false});
    else  // the dialog wrote the entered moment back
        session.SetCastingTime(
            CastingTime{YiTime{settings.year, settings.month, settings.day, settings.hour, settings.minute},
                        settings.lunarInput != 0, settings.leapMonth != 0});
    // castingTimeSet is true because both branches called SetCastingTime, which also stops the
    // time following the clock.
    return DialogCast{result->cast, FromGbk(lifetime ? LifetimeMethodName() : CastMethodName(kMethodTime)), true};
}

}  // namespace

std::optional<DialogCast> CastByDialog(QWidget* parent, int method, CastingSession& session, const QString& appDir) {
    std::optional<Cast> cast;
    switch (method) {
        case kMethodCoins: cast = RunDialog<CoinCastDialog>(parent, &session.Random()); break;
        case kMethodHexagramName: cast = RunDialog<NameCastDialog>(parent); break;
        case kMethodTrigrams: cast = RunDialog<TrigramCastDialog>(parent); break;
        // Returns at once because the time cast builds its own DialogCast. The other methods fall
        // through with castingTimeSet left false.
        case kMethodTime: return CastByTime(parent, session, appDir);
        // An unknown method number gives nothing, the same as a cancelled dialog.
        default: return std::nullopt;
    }
    if (!cast) return std::nullopt;
    return DialogCast{*cast, FromGbk(CastMethodName(method))};
}

bool EditCastingTime(QWidget* parent, CastingSession& session) {
    session.RefreshTime();  // the dialog starts at the time in force
    const std::optional<CastingTime> chosen = RunDialog<CastingTimeDialog>(session.CastingTimeOfQuery(), parent);
    if (!chosen) return false;
    session.SetCastingTime(*chosen);
    // The record takes the same moment and flags, so a later time cast opens at it.
    session.TimeSettings().SetTime(chosen->time, chosen->lunar, chosen->leap);
    return true;
}

}  // namespace chenglan::ui
