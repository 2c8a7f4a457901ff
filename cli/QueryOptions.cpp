/*
 * Turns the shared cast and query options of a command line into the fields of a QueryInfo.
 * ParseQueryOptions checks the options in a fixed order and stops at the first bad one: it reports
 * it through UsageError and returns that exit code, so a caller may use `q` only when the result
 * is kExitOk. Text options pass through ArgToGbk and SetField into fixed-size GBK fields. Numbers
 * pass through ParseInt with explicit range checks. kQueryValued and kQueryFlags name what it
 * reads, and WithQueryOptions merges them into a command's own options.
 */
#include "cli/QueryOptions.h"

#include "cli/Output.h"
#include "engine/Hexagrams.h"
#include "engine/Symbols.h"
#include "text/Gbk.h"

namespace chenglan::cli {

const std::set<std::string> kQueryValued = {"lines",       "changed",     "time",        "use-god",
                                            "asker",       "matter",      "method-name", "method",
                                            "method-text", "total-count", "upper-count", "lower-count"};
const std::set<std::string> kQueryFlags = {"lunar", "leap"};

// `extra` is taken by value and returned with `options` added; being a set, a name in both appears
// once.
std::set<std::string> WithQueryOptions(const std::set<std::string>& options, std::set<std::string> extra) {
    extra.insert(options.begin(), options.end());
    return extra;
}

namespace {

// "YYYY-MM-DDTHH:MM".
bool ParseTime(const std::string& s, YiTime& t) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    // The shape is checked by fixed offsets first: the separators sit at offsets 4, 7, 10 and 13,
    // and the digit fields at 0-3, 5-6, 8-9, 11-12 and 14-15.
    if (s.size() != 16 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':') return false;
    if (!ParseInt(s.substr(0, 4), y) || !ParseInt(s.substr(5, 2), mo) || !ParseInt(s.substr(8, 2), d) ||
        !ParseInt(s.substr(11, 2), h) || !ParseInt(s.substr(14, 2), mi))
        return false;
    // Each field has at most four characters, so every value read fits int16_t.
    t = {static_cast<std::int16_t>(y), static_cast<std::int16_t>(mo), static_cast<std::int16_t>(d),
         static_cast<std::int16_t>(h), static_cast<std::int16_t>(mi)};
    return true;
}

// Six characters, each 1 or 2, as the --changed value must be.
bool IsStaticCast(const std::string& s) {
    if (s.size() != 6) return false;
    for (char c : s)
        if (c != '1' && c != '2') return false;
    return true;
}

// Converts a UTF-8 option value to GBK and stores it in a fixed query field (error when too long).
template <std::size_t N>
bool SetField(char (&field)[N], const std::string& utf8, const char* option, std::string& error) {
    std::string gbk;
    if (!ArgToGbk(utf8, gbk, error)) return false;
    // The field needs a byte for its terminator, so a char[21] field takes at most 20 GBK bytes.
    if (gbk.size() >= N) {
        error = std::string(option) + " takes at most " + std::to_string(N - 1) + " GBK bytes";
        return false;
    }
    SetQueryText(field, gbk.c_str());
    return true;
}

}  // namespace

int ParseQueryOptions(const Args& args, QueryInfo& q, const std::string& usage) {
    // A missing --lines is read as empty and goes through the same check as a given one.
    const std::string lines = args.value("lines").value_or("");
    if (!IsValidCast(lines)) return UsageError("--lines needs six characters 1-4", usage);
    SetQueryText(q.mainLines, lines.c_str());
    // Without --changed, the changed figure is derived from the main lines by ChangedLines, and it
    // is still checked below.
    const std::string changed = args.value("changed").value_or(ChangedLines(lines));
    if (!IsStaticCast(changed)) return UsageError("--changed needs six characters 1 or 2", usage);
    SetQueryText(q.changedLines, changed.c_str());
    // The first value() call only tests that --time was given, so the parse never dereferences an
    // empty optional.
    if (!args.value("time") || !ParseTime(*args.value("time"), q.castTime))
        return UsageError("--time needs YYYY-MM-DDTHH:MM", usage);
    q.lunarInput = args.has("lunar") ? 1 : 0;
    q.leapMonth = args.has("leap") ? 1 : 0;

    std::string error;
    // When --use-god is absent, useGodRelation keeps the value the caller's empty query gave it.
    if (auto god = args.value("use-god")) {
        const int r = UseGodOfArg(*god);
        if (r < 0) return UsageError("--use-god needs a relation name or 0-4", usage);
        q.useGodRelation = static_cast<std::uint8_t>(r);
    }
    // The || chain stops at the first failure, so `error` holds that field's reason. The default
    // method name is turned into UTF-8 for display and back into GBK by SetField.
    if (!SetField(q.asker, args.value("asker").value_or(Utf8Literal(u8"某人")), "--asker", error) ||
        !SetField(q.matter, args.value("matter").value_or(Utf8Literal(u8"关心的事情")), "--matter", error) ||
        !SetField(q.methodName, args.value("method-name").value_or(Utf8ForDisplay(DefaultMethodName())),
                  "--method-name", error) ||
        !SetField(q.methodText, args.value("method-text").value_or(""), "--method-text", error))
        return UsageError(error, usage);
    int method = kMethodTrigrams;
    // Without --method the value stays kMethodTrigrams (5). The range 0-6 matches the seven
    // methods of CastMethod.
    if (auto m = args.value("method"); m && (!ParseInt(*m, method) || method < 0 || method > 6))
        return UsageError("--method needs 0-6", usage);
    q.method = static_cast<std::uint8_t>(method);
    const std::pair<const char*, std::int16_t*> counts[] = {
        {"total-count", &q.totalCount}, {"upper-count", &q.upperCount}, {"lower-count", &q.lowerCount}};
    // One loop checks all three counts against the int16_t range, so "40000" is refused. A count
    // that is not given still writes 0 into its field.
    for (const auto& [name, field] : counts) {
        int v = 0;
        if (auto s = args.value(name); s && (!ParseInt(*s, v) || v < -32768 || v > 32767))
            return UsageError(std::string("--") + name + " needs a number", usage);
        *field = static_cast<std::int16_t>(v);
    }
    return kExitOk;
}

int UseGodOfArg(const std::string& value) {
    int r = -1;
    std::string gbk, error;
    // Digits are tried first: "3" gives 3 and "7" gives -1 by the range test. Otherwise the GBK
    // form is compared with each RelationName, and r stays -1 when none matches.
    if (!ParseInt(value, r)) {
        if (!ArgToGbk(value, gbk, error)) return -1;
        for (int i = 0; i < kRelationCount; ++i)
            if (gbk == RelationName(i)) r = i;
    }
    return r >= 0 && r < kRelationCount ? r : -1;
}

}  // namespace chenglan::cli
