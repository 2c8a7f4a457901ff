/*
 * Builds a query from the command's options, composes the six-line and plum-blossom readings with
 * the chart settings from the data directory, and prints one result. The result is chosen in a
 * fixed order of precedence: a topic judgment, a PNG picture, the chart as JSON, a line
 * explanation, the style spans, or the text of the chosen pane. The JSON helpers turn the engine's
 * GBK names into UTF-8 and its zero-based line, world and response indexes into numbers from 1.
 */
#include <charconv>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/QueryOptions.h"
#ifdef CHENGLAN_CLI_PNG
#include "cli/png/ReadingPng.h"
#endif
#include "engine/Explain.h"
#include "engine/Hexagrams.h"
#include "engine/LineStrength.h"
#include "engine/ReadingEngine.h"
#include "engine/Symbols.h"
#include "engine/topics/Topics.h"
#include "text/AppDir.h"
#include "text/Gbk.h"

namespace chenglan::cli {
namespace {

const std::string kUsage = Utf8Literal(
    u8"usage: chenglan-cli reading --lines L --time YYYY-MM-DDTHH:MM [options]\n"
    u8"Composes the six-line and plum-blossom readings of a cast and prints one of them (UTF-8).\n"
    u8"  --lines L           the cast, six characters top line first: 1 young yang, 2 young yin,\n"
    u8"                      3 old yang, 4 old yin\n"
    u8"  --changed C         its changed lines (1/2 only; derived from L when omitted)\n"
    u8"  --time T            the casting time as entered; --lunar marks it lunar, --leap a leap month\n"
    u8"  --use-god R         兄弟|子孙|妻财|官鬼|父母 or 0-4 (default 兄弟)\n"
    u8"  --asker A           求测人 (default 某人), at most 10 GBK bytes\n"
    u8"  --matter M          占问事宜 (default 关心的事情), at most 40 GBK bytes\n"
    u8"  --method-name N     the method name in the header (default 其他方式)\n"
    u8"  --method N          casting method 0-6 (default 5); 3 number and 4 characters print\n"
    u8"                      --method-text and --total-count, --upper-count, --lower-count\n"
    u8"  --pane P            six (default), plum or memo\n"
    u8"  --spans             print the pane's style spans (byte position, length, style) instead\n"
    u8"  --explain-line N    print the explanation of text line N of the six-line pane\n"
    u8"  --json              print the chart data as JSON\n"
    u8"  --png FILE          write the pane (six or plum) as a PNG picture instead, drawn offscreen as\n"
    u8"                      the window draws it, at twice the pixel ratio (builds with the window only)\n"
    u8"  --topic T           print the judgment of topic T instead: 财运|行人|住宅|疾病|天气|考学|生意|婚姻\n"
    u8"                      or 0-7 (行人 and 疾病 read --use-god)\n"
    u8"  --data-dir DIR      the application directory (its dat/set.ini and dat/meihy.dat)\n");

using Json = nlohmann::ordered_json;

// Short helper: converts GBK engine text into UTF-8 for JSON and console output.
std::string U(std::string_view gbk) { return Utf8ForDisplay(gbk); }

Json Hexagram(const HexagramInfo& h) {
    const int n = h.number();
    return {{"name", U(HexagramName(n))},
            {"number", n},
            {"palace", U(TrigramName(h.palace))},
            {"place", h.place},
            {"world", h.world + 1},
            {"response", h.response + 1},
            {"upper", U(TrigramName(h.upper))},
            {"lower", U(TrigramName(h.lower))},
            {"palaceElement", U(ElementName(h.palaceElement))},
            {"lines", std::string(h.lines)}};
}

// An evaluation record; a record whose line does not change (change 255) has no change word.
Json Evaluation(const LineEval& e) {
    const auto change = static_cast<ChangeCode>(e.change);
    return {{"line", e.line + 1},
            {"branch", U(BranchName(e.branch))},
            {"count", e.count},
            {"score", e.score},
            {"castValue", e.castValue},
            {"element", U(ElementName(e.element))},
            {"monthStrength", U(StrengthName(e.monthStrength))},
            {"change", e.change},
            {"changeName", change == kChangeNone ? Json(nullptr) : Json(U(ChangeWord(change)))}};
}

Json ChartJson(const ChartData& c) {
    Json pillars = Json::object();
    const char* units[4] = {"year", "month", "day", "hour"};
    for (int i = 0; i < 4; ++i) {
        // The pillar index gives the stem as index % 10 and the branch as index % 12; for example,
        // 13 gives stem 3 and branch 1.
        const int p = c.pillars[static_cast<std::size_t>(i)];
        pillars[units[i]] = {{"index", p},
                             {"name", U(std::string(StemName(p % 10)) + std::string(BranchName(p % 12)))}};
    }
    Json lines = Json::array();
    // k counts lines from the bottom; the line strings are written top line first, so the
    // character for line k is at 5 - k.
    for (std::size_t k = 0; k < 6; ++k) {
        const int line = static_cast<int>(k);
        Json row = {
            {"line", line + 1},
            {"cast", std::string(1, c.main.lines[5 - k])},
            {"branch", U(BranchName(c.lineBranch[k]))},
            {"stem", U(StemName(c.lineStem[k]))},
            {"element", U(ElementName(BranchElement(c.lineBranch[k])))},
            {"relation", U(RelationName(c.lineRelation[k]))},
            {"spirit", U(SpiritName(c.spirits[k]))},
            {"world", line == c.main.world},
            {"response", line == c.main.response},
            {"void", c.lineBranch[k] == c.voidBranches[0] || c.lineBranch[k] == c.voidBranches[1]},
        };
        // The changed-line fields are added only when at least one line moves.
        if (c.movingCount > 0)
            row["changed"] = {{"cast", std::string(1, c.changed.lines[5 - k])},
                              {"branch", U(BranchName(c.changedBranch[k]))},
                              {"stem", U(StemName(c.changedStem[k]))},
                              {"relation", U(RelationName(c.changedRelation[k]))}};
        lines.push_back(row);
    }
    Json hidden = Json::array();
    for (const HiddenSpirit& h : c.hiddenSpirits)
        if (h.row >= 0)
            hidden.push_back(
                {{"line", 7 - h.row},
                 {"branch", U(BranchName(h.branch))},
                 {"relation", U(RelationName(RelationOf(BranchElement(h.branch), c.main.palaceElement)))}});
    Json relations = Json::object();
    // One evaluation per relation, keyed by its UTF-8 name; five relations, indexes 0 to 4.
    for (int r = 0; r < 5; ++r)
        relations[U(RelationName(r))] = Evaluation(c.relationEvals[static_cast<std::size_t>(r)]);
    return {
        {"pillars", pillars},
        {"main", Hexagram(c.main)},
        {"mutual", Hexagram(c.mutual)},
        {"changed", Hexagram(c.changed)},
        {"movingCount", c.movingCount},
        {"lines", lines},
        {"hiddenSpirits", hidden},
        {"void", {U(BranchName(c.voidBranches[0])), U(BranchName(c.voidBranches[1]))}},
        {"body", U(BranchName(c.bodyBranch))},
        {"trigramChange", {{"upper", c.trigramChange[0]}, {"lower", c.trigramChange[1]}}},
        {"useGod",
         {{"relation", U(RelationName(c.useGodRelation))},
          {"line", c.useGodLine + 1},
          {"count", c.useGodCount},
          {"branch", U(BranchName(c.useGodBranch))}}},
        {"evaluations",
         {{"relations", relations}, {"world", Evaluation(c.worldEval)}, {"response", Evaluation(c.responseEval)}}},
    };
}

void PrintSpans(const PaneText& pane) {
    // Each span prints as "position length" followed by only the attributes it sets, for example
    // "12 4 size+2 bold".
    for (const StyleSpan& s : pane.spans) {
        std::string line = std::to_string(s.position) + " " + std::to_string(s.length);
        if (s.colour) {
            char hex[16];
            // The colour is printed as six uppercase hex digits after '#'.
            std::snprintf(hex, sizeof hex, " colour=#%06X", static_cast<unsigned>(*s.colour));
            line += hex;
        }
        // Positive size changes get an explicit '+'; negative ones carry their own '-' from
        // to_string.
        if (s.sizeDelta) line += " size" + std::string(*s.sizeDelta >= 0 ? "+" : "") + std::to_string(*s.sizeDelta);
        if (s.bold) line += *s.bold ? " bold" : " regular";
        PrintUtf8(line + "\n");
    }
}

}  // namespace

int RunReading(const Words& words) {
    // Adds this command's own options to the shared query options, valued options and flags
    // separately.
    Args args(words, WithQueryOptions(kQueryValued, {"pane", "explain-line", "data-dir", "topic", "png"}),
              WithQueryOptions(kQueryFlags, {"spans", "json"}));
    if (!args.error().empty()) return UsageError(args.error(), kUsage);
    if (args.has("help")) {
        PrintUtf8(kUsage);
        return kExitOk;
    }
    if (!args.positional().empty()) return UsageError("reading takes no positional argument", kUsage);

    QueryInfo q = EmptyQuery();
    // ParseQueryOptions returns a nonzero exit status on failure, which is returned as it is.
    if (int rc = ParseQueryOptions(args, q, kUsage)) return rc;
    const std::string pane = args.value("pane").value_or("six");
    if (pane != "six" && pane != "plum" && pane != "memo") return UsageError("--pane needs six, plum or memo", kUsage);
    int explain = 0;
    // The value is parsed here, but only used when no option earlier in the chain below takes
    // effect.
    if (auto e = args.value("explain-line"); e && !ParseInt(*e, explain))
        return UsageError("--explain-line needs a line number", kUsage);

    int topic = -1;
    if (auto t = args.value("topic")) {
        std::string gbk, error;
        // A number is tried first; only a non-numeric word is looked up as a topic name in GBK.
        if (!ParseInt(*t, topic)) {
            if (!ArgToGbk(*t, gbk, error)) return UsageError(error, kUsage);
            topic = TopicOfName(gbk);
        }
        if (topic < 0 || topic >= kTopicCount) return UsageError("--topic needs a topic name or 0-7", kUsage);
    }

    const std::string dataDir = args.value("data-dir").value_or(ApplicationDirectory());
    ChartSettingsFile settings(dataDir);
    const ComposedReading composed =
        ReadingEngine(dataDir).Compose(q, std::string_view(q.methodName), settings.Current());
    // The topic judgment comes before the check that a reading was composed, so a failed
    // composition still goes to the topic dispatcher with a null chart.
    if (topic >= 0) {
        // A topic is judged only on a chart that was laid out; otherwise the dispatcher refuses.
        std::string text;
        if (!AnalyseTopic(topic, composed.reading ? &composed.reading->chart : nullptr, text)) {
            // On refusal both the composition error and the dispatcher's text are printed; the
            // second call's status is returned.
            FailGbk(composed.error);
            return FailGbk(text);
        }
        PrintGbk(text);
        PrintUtf8("\n");
        return kExitOk;
    }
    if (!composed.reading) return FailGbk(composed.error);
    const Reading& reading = *composed.reading;

    // `--png` takes precedence over `--json`, `--explain-line` and `--spans`; the memo pane cannot
    // be drawn.
    if (auto png = args.value("png")) {
        if (pane == "memo") return UsageError("--png draws the six or plum pane", kUsage);
#ifdef CHENGLAN_CLI_PNG
        std::string error;
        if (!WriteReadingPng(pane == "six" ? reading.panes.sixLine : reading.panes.plum, *png, error))
            return FailUtf8(error);
        return kExitOk;
#else
        return FailUtf8("this chenglan-cli was built without the window, so it cannot draw --png");
#endif
    }
    // Only one output is produced, in this order: JSON, then line explanation, then spans, then
    // the plain pane text.
    if (args.has("json")) {
        PrintUtf8(ChartJson(reading.chart).dump(2) + "\n");
    } else if (args.value("explain-line")) {
        // An empty explanation means that text line N is not a line of the hexagram, and this is
        // reported as an error.
        const std::string explanation = ExplainLine(reading.chart, reading.query.method, explain);
        if (explanation.empty()) return FailGbk("第" + std::to_string(explain) + "行不是卦爻所在的行，没有解释。");
        PrintGbk(explanation);
        PrintUtf8("\n");
    } else if (args.has("spans")) {
        if (pane == "memo") return UsageError("the memo has no style spans", kUsage);
        PrintSpans(pane == "six" ? reading.panes.sixLine : reading.panes.plum);
    } else {
        PrintGbk(pane == "six" ? reading.panes.sixLine.text : pane == "plum" ? reading.panes.plum.text : reading.memo);
    }
    return kExitOk;
}

}  // namespace chenglan::cli
