// Time casting (the plum-blossom rule from the year branch, month, day and hour, optionally plus a
// number or a character's strokes) and the lifetime hexagram (year counted by stem or branch).
#pragma once

#include <cstdint>
#include <string>

#include "calendar/ChineseCalendar.h"
#include "casting/Cast.h"

namespace chenglan {

enum class AddKind : std::uint8_t { None = 0, Character = 1, Number = 2 };

// The casting time as entered (Gregorian, or lunar with its leap flag) and the time-casting
// options. The main window keeps one; the time-casting dialog loads and, after a cast, saves it.
struct TimeCastSettings {
    std::int16_t year = 2000;
    std::int16_t month = 1;
    std::int16_t day = 1;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::uint8_t lunarInput = 0;  // the date is a lunar date
    std::uint8_t leapMonth = 0;   // that lunar month is the leap month
    AddKind addKind = AddKind::None;
    std::string addText;        // the character or the number text (at most 4 bytes)
    std::uint8_t byBranch = 0;  // lifetime hexagram: 1 by the year branch, 0 by the year stem

    // Sets the time part: the moment and its lunar and leap flags.
    void SetTime(const YiTime& t, bool lunar, bool leap) {
        year = t.year;
        month = t.month;
        day = t.day;
        hour = t.hour;
        minute = t.minute;
        lunarInput = lunar ? 1 : 0;
        leapMonth = leap ? 1 : 0;
    }
};

// The working numbers of the entered moment.
struct WorkingDate {
    YiTime gregorian;     // the entered moment in the Gregorian calendar
    YiTime workingDay;    // the same moment moved to the next day at 23:xx
    int yearIndex = 0;    // sexagenary index of the year, changing at 立春 of the entered moment
    int monthNumber = 0;  // 1..12: by 节 (寅 month = 1) or, when asked, the lunar month number
    int lunarDay = 0;     // lunar day of the working day
    int hour = 0;
    int minute = 0;
    std::string hint;  // "公：2000-2-5 12:0，农：庚辰年寅月1日" (GBK)
};

// The working date of the settings' date and time. `byLunarMonth` is the setting "timegua" being
// non-zero. Refused (GBK message and caption) for a year outside 1900-2050, a date that does not
// exist, or a moment whose working day leaves 1900-2050.
Checked<WorkingDate> ComputeWorkingDate(const TimeCastSettings& settings, bool byLunarMonth);

// Number of the double hour of an hour 0..23: 子 = 1 (23:00-00:59), 丑 = 2, ... 亥 = 12.
int HourNumber(int hour);
// Item of the hour list (GBK): "%d时" and the branch of its double hour ("0时子", "1时丑", "23时子").
std::string HourListItem(int hour);

struct TimeCastResult {
    Cast cast;
    int kind = 0;      // 0 时间起卦, 1 终身卦
    WorkingDate date;  // date.gregorian is the moment the result carries
    int addition = 0;  // the number or stroke count added (time cast)
};

// 时间起卦: upper trigram from s = year branch number + month number + lunar day, lower trigram
// and moving line from t = s + hour number + the addition of settings.addKind. The addition is
// checked: a number must lie in 1..999, a character must be one double-byte character with a
// count in the stroke table at `strokeTablePath`.
Checked<TimeCastResult> CastByTime(const TimeCastSettings& settings, bool byLunarMonth,
                                   const std::string& strokeTablePath);

// 终身卦: as the time cast without addition, the year counted by its stem (甲 = 1 .. 癸 = 10) or,
// when settings.byBranch is set, by its branch (子 = 1 .. 亥 = 12).
Checked<TimeCastResult> CastLifetime(const TimeCastSettings& settings, bool byLunarMonth);

}  // namespace chenglan
