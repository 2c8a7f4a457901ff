#include <array>
#include <charconv>
#include <cstdio>

#include "casting/CoinCast.h"
#include "casting/NameCast.h"
#include "casting/NumberCast.h"
#include "casting/StrokeTable.h"
#include "casting/TimeCast.h"
#include "cli/AppDir.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "engine/Hexagrams.h"
#include "text/Gbk.h"

namespace chenglan::cli {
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
    "Prints the cast (本卦 and 变卦, top line first), the hexagram names and the method; number and\n"
    "character casts also print their sums, time casts the working date.\n");

// A successful cast with what is printed about it (GBK).
struct Printed {
    Cast cast;
    std::string methodName;
    std::string details;
};

std::string NameOf(const std::string& lines) { return std::string(HexagramName(FindPalace(lines).number())); }

void PrintCast(const Printed& p) {
    PrintGbk("本卦 " + p.cast.mainLines + "  变卦 " + p.cast.changedLines + "\n");
    PrintGbk("卦名 " + NameOf(p.cast.mainLines) + "  之 " + NameOf(p.cast.changedLines) + "\n");
    PrintGbk("起卦方式 " + p.methodName + "\n");
    if (!p.details.empty()) PrintGbk(p.details + "\n");
}

std::string Sums(const NumberCast& n) {
    return "上卦数 " + std::to_string(n.upperCount) + "  下卦数 " + std::to_string(n.lowerCount) + "  总数 " +
           std::to_string(n.totalCount);
}

Printed OfNumber(const NumberCast& n, const char* method) { return {n.cast, method, Sums(n)}; }

bool ParseInt(std::string_view word, int& value) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

// "YYYY-MM-DDTHH:MM" (or a date alone, meaning 00:00) into the settings' date and time.
bool ParseMoment(const std::string& word, TimeCastSettings& s) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    char rest = 0;
    const int n = std::sscanf(word.c_str(), "%d-%d-%dT%d:%d%c", &y, &mo, &d, &h, &mi, &rest);
    const bool dateOnly = n == 3 && word.find('T') == std::string::npos;
    if (n != 5 && !dateOnly) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59) return false;
    s.year = static_cast<std::int16_t>(y < -30000 || y > 30000 ? 0 : y);
    s.month = static_cast<std::int16_t>(mo);
    s.day = static_cast<std::int16_t>(d);
    s.hour = static_cast<std::int16_t>(h);
    s.minute = static_cast<std::int16_t>(mi);
    return true;
}

// "1,3" -> lines 1 and 3 moving.
bool ParseMoving(const std::string& list, MovingMask& mask) {
    mask = 0;
    std::size_t pos = 0;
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

int Refused(const CastRefusal& refusal) { return FailGbk(refusal.message); }

}  // namespace

int RunCast(const Words& words) {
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
    const std::string table = args.value("table").value_or(StrokeTablePath(ApplicationDir()));
    auto wantArgs = [&](std::size_t n) { return pos.size() == n + 1; };

    Printed printed;
    if (method == "number") {
        if (!wantArgs(1)) return UsageError("cast number needs DIGITS", kUsage);
        Checked<NumberCast> r = CastNumberText(pos[1]);
        if (!r.ok()) return Refused(r.refusal);
        printed = OfNumber(r.value, "数字起卦");
    } else if (method == "chars") {
        if (!wantArgs(1)) return UsageError("cast chars needs CHARACTERS", kUsage);
        std::string gbk, error;
        if (!ArgToGbk(pos[1], gbk, error)) return FailUtf8(error);
        Checked<NumberCast> r = CastCharacterText(gbk, table);
        if (!r.ok()) return Refused(r.refusal);
        printed = OfNumber(r.value, "汉字起卦");
    } else if (method == "random") {
        if (!wantArgs(0)) return UsageError("cast random takes no arguments", kUsage);
        int seed = 0;
        const auto seedText = args.value("seed");
        if (seedText && (!ParseInt(*seedText, seed) || seed < 0)) return UsageError("--seed needs a number", kUsage);
        RandomSource random = seedText ? RandomSource(static_cast<std::uint64_t>(seed)) : RandomSource::FromClock();
        printed = OfNumber(CastOfRandom(random.Next31()), "随机起卦");
    } else if (method == "coins") {
        if (!wantArgs(6)) return UsageError("cast coins needs six throws", kUsage);
        std::array<int, kCoinThrows> backs{};
        for (int k = 0; k < kCoinThrows; ++k)
            if (!ParseInt(pos[static_cast<std::size_t>(k) + 1], backs[static_cast<std::size_t>(k)]) ||
                backs[static_cast<std::size_t>(k)] < 0 || backs[static_cast<std::size_t>(k)] > 3)
                return UsageError("each throw is a number of backs, 0 to 3", kUsage);
        printed = {CastOfCoinThrows(backs), "铜钱摇卦", ""};
    } else if (method == "time" || method == "lifetime") {
        TimeCastSettings s;
        if (!wantArgs(1) || !ParseMoment(pos[1], s)) return UsageError("give the moment as YYYY-MM-DDTHH:MM", kUsage);
        s.lunarInput = args.has("lunar") ? 1 : 0;
        s.leapMonth = args.has("leap") ? 1 : 0;
        const bool byLunarMonth = args.has("by-lunar-month");
        Checked<TimeCastResult> r;
        if (method == "time") {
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
            r = CastByTime(s, byLunarMonth, table);
        } else {
            if (args.has("add-number") || args.has("add-char"))
                return UsageError("the lifetime cast takes no addition", kUsage);
            s.byBranch = args.has("by-branch") ? 1 : 0;
            r = CastLifetime(s, byLunarMonth);
        }
        if (!r.ok()) return Refused(r.refusal);
        printed = {r.value.cast, r.value.kind == 0 ? "时间起卦" : "终身卦", r.value.date.hint};
    } else if (method == "name" || method == "trigrams") {
        MovingMask moving = 0;
        if (auto list = args.value("moving"); list && !ParseMoving(*list, moving))
            return UsageError("--moving takes line numbers 1-6 separated by commas", kUsage);
        if (method == "name") {
            if (!wantArgs(1)) return UsageError("cast name needs a hexagram NAME", kUsage);
            std::string gbk, error;
            if (!ArgToGbk(pos[1], gbk, error)) return FailUtf8(error);
            Checked<Cast> r = CastOfHexagramName(gbk, moving);
            if (!r.ok()) return Refused(r.refusal);
            printed = {r.value, "卦名起卦", ""};
        } else {
            if (!wantArgs(2)) return UsageError("cast trigrams needs UPPER and LOWER", kUsage);
            int trigram[2];
            for (int i = 0; i < 2; ++i) {
                std::string gbk, error;
                if (!ArgToGbk(pos[static_cast<std::size_t>(i) + 1], gbk, error)) return FailUtf8(error);
                trigram[i] = TrigramOfChoice(gbk);
                if (trigram[i] < 0) return UsageError("unknown trigram '" + pos[static_cast<std::size_t>(i) + 1] + "'", kUsage);
            }
            printed = {CastOfTrigrams(trigram[0], trigram[1], moving), "其它方式", ""};
        }
    } else {
        return UsageError("unknown method '" + method + "'", kUsage);
    }
    PrintCast(printed);
    return kExitOk;
}

}  // namespace chenglan::cli
