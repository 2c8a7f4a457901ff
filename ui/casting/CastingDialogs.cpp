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
            if (result->kind == 1) d.birthTime = result->date.gregorian;
            return d;
        }
        default:
            return std::nullopt;
    }
    if (!cast) return std::nullopt;
    return DialogCast{*cast, name, {}};
}

void ApplyBirthTime(const YiTime& birth, QueryInfo& query) {
    query.castTime = birth;
    query.lunarInput = 0;
    query.leapMonth = 0;
}

bool EditCastingTime(QWidget* parent, QueryInfo& query, TimeCastSettings& timeSettings) {
    const std::optional<CastingTime> chosen =
        RunCastTimeDialog(parent, CastingTime{query.castTime, query.lunarInput != 0, query.leapMonth != 0});
    if (!chosen) return false;
    query.castTime = chosen->time;
    query.lunarInput = chosen->lunar ? 1 : 0;
    query.leapMonth = chosen->leap ? 1 : 0;
    timeSettings.SetTime(chosen->time, chosen->lunar, chosen->leap);
    return true;
}

}  // namespace chenglan::ui
