#include "ui/casting/CastingDialogs.h"

#include "ui/casting/CastingTimeDialog.h"
#include "ui/casting/CoinCastDialog.h"
#include "ui/casting/NameCastDialog.h"
#include "ui/casting/TimeCastDialog.h"
#include "ui/casting/TrigramCastDialog.h"

namespace chenglan::ui {

std::optional<DialogCast> CastByDialog(QWidget* parent, int method, TimeCastSettings& timeSettings,
                                       const QString& appDir) {
    std::optional<Cast> cast;
    QString name;
    switch (method) {
        case kMethodCoins:
            cast = RunCoinDialog(parent);
            name = QStringLiteral("铜钱摇卦");
            break;
        case kMethodHexagramName:
            cast = RunNameDialog(parent);
            name = QStringLiteral("卦名起卦");
            break;
        case kMethodTrigrams:
            cast = RunTrigramDialog(parent);
            name = QStringLiteral("其它方式");
            break;
        case kMethodTime: {
            const std::optional<TimeCastResult> result = RunTimeCastDialog(parent, timeSettings, appDir);
            if (!result) return std::nullopt;
            DialogCast d{result->cast, result->kind == 1 ? QStringLiteral("终身卦") : QStringLiteral("时间起卦"), {}};
            if (result->kind == 1) {
                d.castingTime = CastingTime{result->date.gregorian, false, false};
            } else {
                const TimeCastSettings& s = timeSettings;  // the dialog wrote the entered moment back
                d.castingTime =
                    CastingTime{YiTime{s.year, s.month, s.day, s.hour, s.minute}, s.lunarInput != 0, s.leapMonth != 0};
            }
            return d;
        }
        default: return std::nullopt;
    }
    if (!cast) return std::nullopt;
    return DialogCast{*cast, name, {}};
}

void ApplyCastingTime(const CastingTime& time, QueryInfo& query) {
    query.castTime = time.time;
    query.lunarInput = time.lunar ? 1 : 0;
    query.leapMonth = time.leap ? 1 : 0;
}

bool EditCastingTime(QWidget* parent, QueryInfo& query, TimeCastSettings& timeSettings) {
    const std::optional<CastingTime> chosen =
        RunCastTimeDialog(parent, CastingTime{query.castTime, query.lunarInput != 0, query.leapMonth != 0});
    if (!chosen) return false;
    ApplyCastingTime(*chosen, query);
    timeSettings.SetTime(chosen->time, chosen->lunar, chosen->leap);
    return true;
}

}  // namespace chenglan::ui
