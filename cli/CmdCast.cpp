/*
 * Parses the `cast` command, builds a hexagram cast by one of its methods, prints it, and can hand
 * it on to the reading command. RunCast first splits the words at the first `--reading`, parses
 * the words before it, and refuses any reading option that the cast itself supplies. It then runs
 * the chosen method into a Printed record. Each record holds the lines, the method name and
 * details in GBK, and, where they exist, the number sums and the casting time. The record is
 * printed, and with `--reading` ComposeReadingOf turns it into option words for RunReading.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <optional>

#include "calendar/YearRange.h"
#include "casting/CoinCast.h"
#include "casting/NameCast.h"
#include "casting/NumberCast.h"
#include "casting/StrokeTable.h"
#include "casting/TimeCast.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ParseInt.h"
#include "engine/Hexagrams.h"
#include "engine/QueryInfo.h"
#include "text/AppDir.h"
#include "text/Gbk.h"

namespace chenglan::cli {

int RunReading(const Words& words);  // cli/CmdReading.cpp: --reading hands the cast to it

namespace {

// UTF-8: this file is compiled with the GBK execution character set.
const std::string kUsage = Utf8Literal(
    u8"usage: chenglan-cli cast METHOD ARGS... [OPTIONS]\n"
    "  cast number DIGITS                      2 to 40 digits, e.g. a telephone number\n"
    "  cast chars CHARACTERS                   2 to 20 Chinese characters (strokes of the traditional forms)\n"
    "  cast random [--seed N]                  a random number (seeded from the clock unless --seed)\n"
    "  cast coins B1 B2 B3 B4 B5 B6            backs (0-3) of each throw, the first throw being the first line\n"
    "  cast time YYYY-MM-DDTHH:MM [--lunar] [--leap] [--add-number N | --add-char C] [--by-lunar-month]\n"
    "  cast lifetime YYYY-MM-DDTHH:MM [--lunar] [--leap] [--by-branch] [--by-lunar-month]\n"
    "  cast name NAME [--moving 1,3]           a hexagram name such as 天风姤; lines numbered 1-6 from the bottom\n"
    "  cast trigrams UPPER LOWER [--moving 1,2,3,4,5,6]   trigrams by name (乾), nature (天) or item (乾一)\n"
    "Options:\n"
    "  --table FILE   the stroke table (default: dat/hzlen.dat beside the program)\n"
    "  --reading [READING OPTIONS]   then compose the reading of the cast; every word after --reading\n"
    "                 is an option of 'chenglan-cli reading' (--use-god, --asker, --matter, --pane,\n"
    "                 --spans, --json, --explain-line, --data-dir; --time, --lunar and --leap for the\n"
    "                 casting time, which is now unless given and the entered moment for time casts)\n"
    "Prints the cast (本卦 and 变卦, top line first), the hexagram names and the method; number and\n"
    "character casts also print their sums, time casts the working date. With --reading the reading\n"
    "follows after a blank line (with --json only the JSON is printed).\n");

// A successful cast with what is printed about it (GBK) and what its reading needs.
struct Printed {
    // The main and changed line strings read by PrintCast, NameOf and ComposeReadingOf.
    Cast cast;
    std::string methodName;
    std::string details;
    // Made overwrites this, so the default only holds for a record that was never filled.
    int method = kMethodTrigrams;
    std::optional<NumberCast> numbers;  // number and character casts: the text and the sums
    std::optional<YiTime> castTime;     // time casts fix the casting time
    // lunar and leap are forwarded only together with castTime, and are set only for the time
    // cast, not the lifetime cast.
    bool lunar = false;
    bool leap = false;
};

// A cast by `method`, under the method's name.
Printed Made(Cast cast, std::string details, int method) {
    // Fills everything except numbers and castTime, which only the number and time branches set
    // afterwards.
    Printed p;
    p.cast = std::move(cast);
    // The lifetime cast shares kMethodTime, so RunCast replaces this name afterwards for that
    // kind.
    p.methodName = CastMethodName(method);
    p.details = std::move(details);
    p.method = method;
    return p;
}

// Finds the hexagram's palace entry from its line string, then the name by its number.
std::string NameOf(const std::string& lines) { return std::string(HexagramName(FindPalace(lines).number())); }

void PrintCast(const Printed& p) {
    PrintGbk("本卦 " + p.cast.mainLines + "  变卦 " + p.cast.changedLines + "\n");
    PrintGbk("卦名 " + NameOf(p.cast.mainLines) + "  之 " + NameOf(p.cast.changedLines) + "\n");
    PrintGbk("起卦方式 " + p.methodName + "\n");
    // Coin, name and trigram casts pass empty details, so they print no fourth line.
    if (!p.details.empty()) PrintGbk(p.details + "\n");
}

std::string Sums(const NumberCast& n) {
    // The sums line doubles as the details line of number, character and random casts.
    return "上卦数 " + std::to_string(n.upperCount) + "  下卦数 " + std::to_string(n.lowerCount) + "  总数 " +
           std::to_string(n.totalCount);
}

Printed OfNumber(const NumberCast& n, int method) {
    // A random cast still prints its sums; only the reading does not receive them.
    Printed p = Made(n.cast, Sums(n), method);
    if (method != kMethodRandom) p.numbers = n;  // a random cast keeps no number details
    return p;
}

// "YYYY-MM-DDTHH:MM" (or a date alone, meaning 00:00) into the settings' date and time.
bool ParseMoment(const std::string& word, TimeCastSettings& s) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    char rest = 0;
    // sscanf returns how many fields it filled: "2024-05-06T07:08" gives 5, trailing text such as
    // "T07:08x" gives 6, "2024-05-06" gives 3, and "2024-05-06T07" gives 4.
    const int n = std::sscanf(word.c_str(), "%d-%d-%dT%d:%d%c", &y, &mo, &d, &h, &mi, &rest);
    // Three fields count only when there is no 'T', so "2024-05-06T" is refused, while a date
    // alone keeps hour and minute at their initial 0.
    const bool dateOnly = n == 3 && word.find('T') == std::string::npos;
    if (n != 5 && !dateOnly) return false;
    // Only fixed ranges are checked here; the day is not checked against the month's length.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59) return false;
    // Years beyond ±30000 are passed as 0 so that the narrowing to int16 never wraps.
    s.year = static_cast<std::int16_t>(y < -30000 || y > 30000 ? 0 : y);
    s.month = static_cast<std::int16_t>(mo);
    s.day = static_cast<std::int16_t>(d);
    s.hour = static_cast<std::int16_t>(h);
    s.minute = static_cast<std::int16_t>(mi);
    return true;
}

// "1,3" -> lines 1 and 3 moving.
bool ParseMoving(const std::string& list, MovingMask& mask) {
    // Each comma-separated piece must parse as a line from 1 to 6 and sets bit line-1, so "1,3"
    // gives 0b101; a repeated line sets the same bit again.
    mask = 0;
    std::size_t pos = 0;
    // Using `<=` lets the piece after the last comma be parsed; the loop ends once pos passes the
    // end.
    while (pos <= list.size()) {
        std::size_t comma = list.find(',', pos);
        if (comma == std::string::npos) comma = list.size();
        int line = 0;
        if (!ParseInt(std::string_view(list).substr(pos, comma - pos), line) || line < 1 || line > 6) return false;
        mask |= 1u << (line - 1);
        pos = comma + 1;
    }
    return true;
}

// Prints the refusal's GBK message and returns FailGbk's exit status, so callers can return it
// directly.
int Refused(const CastRefusal& refusal) { return FailGbk(refusal.message); }

std::string MomentText(const YiTime& t) {
    char text[48];
    // The same YYYY-MM-DDTHH:MM form that ParseMoment reads, because it becomes a `--time` word
    // for the reading.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

// The local clock, the year capped at 2050 as the casting time of the program is.
YiTime Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills `local` with the local broken-down time; tm_year counts from 1900 and
    // tm_mon from 0, hence the adjustments below.
    localtime_r(&now, &local);
    return {static_cast<std::int16_t>(std::min(local.tm_year + 1900, kCalendarLastYear)),
            static_cast<std::int16_t>(local.tm_mon + 1), static_cast<std::int16_t>(local.tm_mday),
            static_cast<std::int16_t>(local.tm_hour), static_cast<std::int16_t>(local.tm_min)};
}

std::string OptionName(const std::string& word) {
    // Words shorter than three characters or without a leading "--" give an empty name, which
    // matches no option.
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) return {};
    // Cuts off any "=value", so "--time=2024-05-06T07:08" yields "time".
    return word.substr(2, word.find('=') == std::string::npos ? std::string::npos : word.find('=') - 2);
}

// The reading options the cast sets itself: refused after --reading. Empty when all are allowed.
std::string OptionSetByCast(const Words& readingWords, bool castFixesTime) {
    // Returns the first offending option. The time options count only when the cast fixes the
    // time, that is, for time and lifetime casts.
    for (const std::string& word : readingWords) {
        const std::string name = OptionName(word);
        const bool timeOption = name == "time" || name == "lunar" || name == "leap";
        if (name == "lines" || name == "changed" || name == "method" || name == "method-name" ||
            name == "method-text" || name == "upper-count" || name == "lower-count" || name == "total-count" ||
            (timeOption && castFixesTime))
            return name;
    }
    return {};
}

// Composes the reading of the cast through 'chenglan-cli reading': the cast fills the query's
// lines, method and number details (and, for time casts, the casting time); `readingWords` adds
// the reading's own options.
int ComposeReadingOf(const Printed& p, const Words& readingWords) {
    bool timeGiven = false;
    // Records whether the user passed `--time`, so that the current time is not added as well.
    for (const std::string& word : readingWords) timeGiven = timeGiven || OptionName(word) == "time";
    // The method name is GBK, while command words are UTF-8, so it is converted before being
    // passed on.
    Words words = {"--lines",  p.cast.mainLines,         "--changed",     p.cast.changedLines,
                   "--method", std::to_string(p.method), "--method-name", Utf8ForDisplay(p.methodName)};
    // Present only for number and character casts; OfNumber leaves it empty for random casts.
    if (p.numbers) {
        words.insert(words.end(),
                     {"--method-text", Utf8ForDisplay(p.numbers->methodText), "--upper-count",
                      std::to_string(p.numbers->upperCount), "--lower-count", std::to_string(p.numbers->lowerCount),
                      "--total-count", std::to_string(p.numbers->totalCount)});
    }
    // Time and lifetime casts always supply their own moment; OptionSetByCast has already refused
    // a user `--time` for them.
    if (p.castTime) {
        words.insert(words.end(), {"--time", MomentText(*p.castTime)});
        if (p.lunar) words.push_back("--lunar");
        if (p.leap) words.push_back("--leap");
    } else if (!timeGiven) {
        words.insert(words.end(), {"--time", MomentText(Now())});
    }
    // The user's reading options come after the cast's own words.
    words.insert(words.end(), readingWords.begin(), readingWords.end());
    return RunReading(words);
}

}  // namespace

int RunCast(const Words& allWords) {
    // The words after --reading belong to the reading.
    const auto readingAt = std::find(allWords.begin(), allWords.end(), std::string("--reading"));
    const Words words(allWords.begin(), readingAt);
    const bool reading = readingAt != allWords.end();
    const Words readingWords(reading ? readingAt + 1 : allWords.end(), allWords.end());

    // The first list names the options that take a value, the second the bare flags.
    Args args(words, {"seed", "add-number", "add-char", "moving", "table"},
              {"lunar", "leap", "by-lunar-month", "by-branch"});
    if (!args.error().empty()) return UsageError(args.error(), kUsage);
    if (args.has("help")) {
        PrintUtf8(kUsage);
        return kExitOk;
    }
    const auto& pos = args.positional();
    if (pos.empty()) return UsageError("cast needs a METHOD", kUsage);
    const std::string method = pos[0];
    if (reading) {
        // This check runs before any casting, so a conflicting reading option fails without doing
        // any work.
        const std::string taken = OptionSetByCast(readingWords, method == "time" || method == "lifetime");
        if (!taken.empty()) return UsageError("--" + taken + " is set by the cast", kUsage);
    }
    // Read for every method, but only the chars and time methods pass it on.
    const std::string table = args.value("table").value_or(StrokeTablePath(ApplicationDirectory()));
    // pos[0] is the method, so wantArgs(n) means exactly n arguments after it.
    auto wantArgs = [&](std::size_t n) { return pos.size() == n + 1; };

    Printed printed;
    if (method == "number") {
        if (!wantArgs(1)) return UsageError("cast number needs DIGITS", kUsage);
        Checked<NumberCast> r = CastNumberText(pos[1]);
        if (!r.ok()) return Refused(r.refusal);
        printed = OfNumber(r.value, kMethodNumber);
    } else if (method == "chars") {
        if (!wantArgs(1)) return UsageError("cast chars needs CHARACTERS", kUsage);
        std::string gbk, error;
        if (!ArgToGbk(pos[1], gbk, error)) return FailUtf8(error);
        Checked<NumberCast> r = CastCharacterText(gbk, table);
        if (!r.ok()) return Refused(r.refusal);
        printed = OfNumber(r.value, kMethodCharacters);
    } else if (method == "random") {
        if (!wantArgs(0)) return UsageError("cast random takes no arguments", kUsage);
        int seed = 0;
        const auto seedText = args.value("seed");
        // A given seed must parse as a non-negative integer; without `--seed` the clock seeds the
        // generator.
        if (seedText && (!ParseInt(*seedText, seed) || seed < 0)) return UsageError("--seed needs a number", kUsage);
        RandomSource random = seedText ? RandomSource(static_cast<std::uint64_t>(seed)) : RandomSource::FromClock();
        // One 31-bit draw is turned into a cast the same way a number cast is.
        printed = OfNumber(CastOfRandom(random.Next31()), kMethodRandom);
    } else if (method == "coins") {
        if (!wantArgs(6)) return UsageError("cast coins needs six throws", kUsage);
        std::array<int, kCoinThrows> backs{};
        // Each of the six throws must be 0 to 3 backs, and the first throw is the bottom line.
        for (int k = 0; k < kCoinThrows; ++k)
            if (!ParseInt(pos[static_cast<std::size_t>(k) + 1], backs[static_cast<std::size_t>(k)]) ||
                backs[static_cast<std::size_t>(k)] < 0 || backs[static_cast<std::size_t>(k)] > 3)
                return UsageError("each throw is a number of backs, 0 to 3", kUsage);
        printed = Made(CastOfCoinThrows(backs), "", kMethodCoins);
    } else if (method == "time" || method == "lifetime") {
        TimeCastSettings s;
        if (!wantArgs(1) || !ParseMoment(pos[1], s)) return UsageError("give the moment as YYYY-MM-DDTHH:MM", kUsage);
        // The flags are stored as 0/1 ints in the settings.
        s.lunarInput = args.has("lunar") ? 1 : 0;
        s.leapMonth = args.has("leap") ? 1 : 0;
        const bool byLunarMonth = args.has("by-lunar-month");
        Checked<TimeCastResult> r;
        if (method == "time") {
            // The two additions exclude each other; with neither, the time cast has no addition.
            if (args.has("add-number") && args.has("add-char"))
                return UsageError("give --add-number or --add-char, not both", kUsage);
            if (auto n = args.value("add-number")) {
                s.addKind = AddKind::Number;
                s.addText = *n;
            } else if (auto c = args.value("add-char")) {
                std::string error;
                if (!ArgToGbk(*c, s.addText, error)) return FailUtf8(error);
                s.addKind = AddKind::Character;
            }
            // The time cast gets the stroke table because a character addition is counted by
            // strokes.
            r = CastByTime(s, byLunarMonth, table);
        } else {
            if (args.has("add-number") || args.has("add-char"))
                return UsageError("the lifetime cast takes no addition", kUsage);
            s.byBranch = args.has("by-branch") ? 1 : 0;
            r = CastLifetime(s, byLunarMonth);
        }
        if (!r.ok()) return Refused(r.refusal);
        // The date hint (the working date) becomes the printed details for both kinds.
        printed = Made(r.value.cast, r.value.date.hint, kMethodTime);
        // Kind 1 is the lifetime cast; it keeps kMethodTime as its method number but shows its own
        // name.
        if (r.value.kind == 1) printed.methodName = LifetimeMethodName();
        // A time cast is read at the moment as entered; a lifetime cast at the birth moment, as a
        // Gregorian date.
        if (r.value.kind == 0) {
            // The entered moment is kept as typed, with the lunar and leap marks, so the reading
            // converts it in the same way.
            printed.castTime = YiTime{s.year, s.month, s.day, s.hour, s.minute};
            printed.lunar = s.lunarInput != 0;
            printed.leap = s.leapMonth != 0;
        } else {
            // The lifetime cast passes the birth moment already converted to a Gregorian date, so
            // no lunar or leap marks are sent.
            printed.castTime = r.value.date.gregorian;
        }
    } else if (method == "name" || method == "trigrams") {
        MovingMask moving = 0;
        // `--moving` applies to both the name and the trigram casts; without it no line moves.
        if (auto list = args.value("moving"); list && !ParseMoving(*list, moving))
            return UsageError("--moving takes line numbers 1-6 separated by commas", kUsage);
        if (method == "name") {
            if (!wantArgs(1)) return UsageError("cast name needs a hexagram NAME", kUsage);
            std::string gbk, error;
            if (!ArgToGbk(pos[1], gbk, error)) return FailUtf8(error);
            Checked<Cast> r = CastOfHexagramName(gbk, moving);
            if (!r.ok()) return Refused(r.refusal);
            printed = Made(r.value, "", kMethodHexagramName);
        } else {
            if (!wantArgs(2)) return UsageError("cast trigrams needs UPPER and LOWER", kUsage);
            int trigram[2];
            for (int i = 0; i < 2; ++i) {
                std::string gbk, error;
                if (!ArgToGbk(pos[static_cast<std::size_t>(i) + 1], gbk, error)) return FailUtf8(error);
                // TrigramOfChoice returns a negative value for a word that matches no name, nature
                // or item.
                trigram[i] = TrigramOfChoice(gbk);
                if (trigram[i] < 0)
                    return UsageError("unknown trigram '" + pos[static_cast<std::size_t>(i) + 1] + "'", kUsage);
            }
            // trigram[0] is the upper and trigram[1] the lower trigram, in the order they were
            // typed.
            printed = Made(CastOfTrigrams(trigram[0], trigram[1], moving), "", kMethodTrigrams);
        }
    } else {
        return UsageError("unknown method '" + method + "'", kUsage);
    }
    if (!reading) {
        PrintCast(printed);
        return kExitOk;
    }
    // Only an exact "--json" word counts here; with it the cast is not printed, so the output is
    // pure JSON.
    const bool json = std::find(readingWords.begin(), readingWords.end(), std::string("--json")) != readingWords.end();
    if (!json) {
        PrintCast(printed);
        PrintUtf8("\n");
    }
    return ComposeReadingOf(printed, readingWords);
}

}  // namespace chenglan::cli
