/*
 * Checks a lunar month, a lunar day and a clock hour, then prints the Liu Ren hour lesson drawn
 * for them, as text in GBK.
 */
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/QueryOptions.h"
#include "divination/HourLesson.h"

namespace chenglan::cli {
namespace {

const char* kUsage =
    "usage: chenglan-cli liuren MONTH DAY HOUR\n"
    "Draws the Liu Ren hour lesson for a lunar month (1-12), a lunar day (1-30) and an hour of the\n"
    "clock (0-23; 23 and 0 are both the first double hour) and prints it as the window shows it.\n";

bool InRange(const std::string& word, int low, int high, int& value) {
    // Fails both for words that are not integers and for values outside the inclusive range.
    return ParseInt(word, value) && value >= low && value <= high;
}

}  // namespace

int RunLiuren(const Words& words) {
    Args args(words, {}, {});
    if (!args.error().empty()) return UsageError(args.error(), kUsage);
    if (args.has("help")) {
        PrintUtf8(kUsage);
        return kExitOk;
    }
    const auto& pos = args.positional();
    if (pos.size() != 3) return UsageError("liuren needs MONTH DAY HOUR", kUsage);
    int month = 0, day = 0, hour = 0;
    if (!InRange(pos[0], 1, kLessonMonthCount, month)) return UsageError("MONTH must be 1-12", kUsage);
    if (!InRange(pos[1], 1, kLessonDayCount, day)) return UsageError("DAY must be 1-30", kUsage);
    if (!InRange(pos[2], 0, kLessonHourCount - 1, hour)) return UsageError("HOUR must be 0-23", kUsage);
    // Month and day are passed zero-based, while the hour is passed as given.
    PrintGbk(HourLessonText(month - 1, day - 1, hour));
    return kExitOk;
}

}  // namespace chenglan::cli
