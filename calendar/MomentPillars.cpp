/*
 * Checks that a moment is a real minute in the calendar's years, takes its four pillars either by
 * solar terms or by lunar month, and words them as the zodiac line and a four-line memo.
 */
#include "calendar/MomentPillars.h"

#include "calendar/CivilDate.h"

namespace chenglan {
namespace {

const char kZodiacAnimals[12][3] = {"猪", "鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗"};

}  // namespace

// A sexagenary index can be passed as it is, since its value mod 12 is its branch: index 1 gives
// the rat, 0 or 12 the pig.
std::string ZodiacAnimal(int branch) { return kZodiacAnimals[civil::Mod(branch, 12)]; }

std::optional<MomentPillars> DescribePillars(const YiTime& moment, bool monthsBySolarTerms) {
    ChineseCalendar calendar;
    if (!InCalendarYears(moment.year) || !calendar.IsValidDate(moment) || moment.hour < 0 || moment.hour > 23 ||
        moment.minute < 0 || moment.minute > 59)
        return std::nullopt;
    MomentPillars shown;
    shown.pillars = monthsBySolarTerms ? calendar.FourPillars(moment) : calendar.FourPillarsByLunarMonth(moment);
    shown.zodiac = ZodiacAnimal(shown.pillars.year) + "年";
    shown.memo = ChineseCalendar::GanZhiName(shown.pillars.year) + "年\n" +
                 ChineseCalendar::GanZhiName(shown.pillars.month) + "月\n" +
                 ChineseCalendar::GanZhiName(shown.pillars.day) + "日\n" +
                 ChineseCalendar::GanZhiName(shown.pillars.hour) + "时";
    return shown;
}

}  // namespace chenglan
