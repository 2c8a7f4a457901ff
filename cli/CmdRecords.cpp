// chenglan-cli records: the case-record store of the application directory.
#include <cstdio>

#include "calendar/YearRange.h"
#include "calendar/YearRangeText.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ParseInt.h"
#include "cli/QueryOptions.h"
#include "engine/ReadingEngine.h"
#include "records/CaseListCsv.h"
#include "records/CaseListText.h"
#include "records/CaseStore.h"
#include "records/PaneFiles.h"
#include "records/QueryRecord.h"
#include "records/TextIndex.h"
#include "reference/ClassicTextPage.h"
#include "text/AppDir.h"
#include "text/Gbk.h"
#include "text/IniFile.h"

namespace chenglan::cli {
namespace {

// UTF-8: this file is compiled with the GBK execution character set.
const std::string kUsage = Utf8Literal(
    u8"usage: chenglan-cli records SUBCOMMAND ... [--data-dir DIR]\n"
    "  records list                     the live records: ID, 求测人, 日期, 类别, 占问事宜 (tab-separated)\n"
    "  records show ID                  every field of one record\n"
    "  records search [--asker T] [--asker-whole] [--category T] [--category-whole]\n"
    "                 [--matter T] [--matter-whole] [--years 2008-2010]\n"
    "                 [--main NAME] [--changed NAME] [--moving none|any|1,3] [--use-god R]\n"
    "                 [--method-name T] [--method-name-whole] [--text T]\n"
    "                                   texts match as part of the field, or whole with --*-whole, in\n"
    "                                   either script; --main and --changed take a hexagram's name\n"
    "                                   (天风姤, 天風姤, 姤); --moving: no moving line, any, or exactly\n"
    "                                   these lines; --use-god: 兄弟 子孙 妻财 官鬼 父母 or 0-4;\n"
    "                                   --text: anywhere in the note and the two pane files, through\n"
    "                                   the search index dat/morvel_search.sqlite (rebuilt when missing\n"
    "                                   or out of date, with a progress line on stderr)\n"
    "  records add --lines L --time T [reading options] --category C --note N\n"
    "                                   lay out the chart as 'chenglan-cli reading' does and save it\n"
    "                                   as a new case with its two pane files morvel_f/ID.rtf, IDm.rtf\n"
    "                                   (the reading options: chenglan-cli reading --help)\n"
    "  records delete ID                delete a record and its pane files\n"
    "  records export DIR               copy the record files and pane files into DIR\n"
    "  records export --csv FILE        every live case as one row of a spreadsheet (CSV, UTF-8 with a\n"
    "                                   byte-order mark): ID, asker, both dates, class, matter, main\n"
    "                                   and changed hexagram, moving lines, use god, method, note\n"
    "  records import FILE              replace the store with the one whose first record file is FILE\n"
    "  records clear --yes              delete every record and pane file\n"
    "Options:\n"
    "  --data-dir DIR   the application directory holding dat/ and morvel_f/ (default: the program's own)\n");

// A stored text as it may be shown: control characters (which an imported store may hold) as
// \xNN, never raw; the note keeps its line breaks.
std::string Field(std::string_view text, bool lineBreaks = false) {
    // The note is the only field passed with lineBreaks set, so every other field is shown on a
    // single line.
    std::string out;
    AppendShownText(out, text, lineBreaks);
    return out;
}

// The rows of the live records that meet `criteria` (under the column heads), built from the
// slots under one hold of the store's lock; printed by the caller after it. `found` tells whether
// there was any.
// With `onlyIds`, only the cases among them (ascending) are listed.
int ListRows(CaseStore& db, const SearchCriteria& criteria, std::string& rows, bool& found,
             const std::vector<std::int32_t>* onlyIds = nullptr) {
    // Rows always begin with the column heads, so a scan that matches nothing still returns a
    // header; found is set only when a row is appended.
    rows = CaseListHead();
    found = false;
    bool ok = db.ScanCases(criteria, [&](const CaseView& c) {
        // binary_search needs onlyIds sorted ascending. A case outside the list is skipped even
        // when it meets the criteria, so an empty list yields no rows, while a null pointer lets
        // every match through.
        if (onlyIds && !std::binary_search(onlyIds->begin(), onlyIds->end(), c.id())) return;
        AppendCaseListRow(rows, c);
        found = true;
    });
    // On a failed scan the caller gets the error's exit code and prints nothing of the rows built
    // so far.
    return ok ? kExitOk : FailGbk(db.errorText());
}

void PrintRecord(const CaseStore& db, const CaseRecord& r) {
    char time[32];
    // The time goes after the date as " HH:MM" with a leading space: hour 9 and minute 5 give "
    // 09:05".
    std::snprintf(time, sizeof time, " %02d:%02d", r.castTime.hour, r.castTime.minute);
    const std::string relation = UseGodText(r.useGodRelation);
    // pane(false) is the six-line pane and pane(true) the plum-blossom pane. Each prints its path,
    // followed by （无） when that file is not on disk.
    auto pane = [&](bool plum) {
        std::string path = db.PaneFilePath(r.id, plum);
        return store::PathText(path) + (store::FileExists(path) ? "" : "（无）");
    };
    PrintGbk("ID：" + std::to_string(r.id) + "\n求测人：" + Field(FieldText(r.asker)) + "\n日期：" + DateText(r) +
             time + "\n类别：" + Field(FieldText(r.category)) + "\n占问事宜：" + Field(FieldText(r.matter)) +
             "\n用神：" + relation + "\n起卦方式：" + Field(FieldText(r.methodName)) + "\n本卦：" +
             Field(FieldText(r.mainLines)) + "  变卦：" + Field(FieldText(r.changedLines)) + "\n六爻解卦：" +
             pane(false) + "\n梅花解卦：" + pane(true) + "\n附加信息：\n" + Field(FieldText(r.note), true) + "\n");
}

// Leading and trailing blanks and control characters off, as the save dialog takes its texts.
std::string Trimmed(const std::string& text) {
    // Any byte at or below 0x20 counts as blank, so tabs, CR and LF go as well as spaces. GBK
    // bytes are 0x80 and above and are never cut. "  ab\n" becomes "ab", and an all-blank text
    // becomes empty.
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

// --category or --note as GBK, trimmed; a usage error when it does not fit its record field.
int SaveText(const Args& args, const char* name, std::size_t limit, std::string& gbk) {
    std::string error;
    // A missing option converts as an empty text, so the checks for emptiness are left to the
    // caller.
    if (!ArgToGbk(args.value(name).value_or(""), gbk, error)) return FailUtf8(error);
    gbk = Trimmed(gbk);
    // The limit is checked after trimming and counts GBK bytes, not characters; in GBK a Chinese
    // character takes two bytes.
    if (gbk.size() > limit)
        return UsageError(std::string("--") + name + " takes at most " + std::to_string(limit) + " GBK bytes", kUsage);
    return kExitOk;
}

// Lays out the chart of the query options and saves it as a new case, as the main window's save
// does: the chart must compose, the class and the additional information must not be empty.
int Add(CaseStore& db, const Args& args, const std::string& dataDir) {
    QueryInfo q = EmptyQuery();
    if (int rc = ParseQueryOptions(args, q, kUsage)) return rc;
    // Asker and matter must hold something besides blanks before any other check is made.
    if (Trimmed(std::string(FieldText(q.asker))).empty() || Trimmed(std::string(FieldText(q.matter))).empty())
        return FailGbk("姓名或占问事宜不能为空");
    std::string category, note;
    // Both lengths are checked before the chart is composed. An empty category or note is rejected
    // only after the chart composes, so a chart error is reported first.
    if (int rc = SaveText(args, "category", kCategoryInputBytes, category)) return rc;
    if (int rc = SaveText(args, "note", kNoteInputBytes, note)) return rc;
    ChartSettingsFile chartSettings(dataDir);
    const ComposedReading composed =
        ReadingEngine(dataDir).Compose(q, FieldText(q.methodName), chartSettings.Current());
    // No reading means the chart did not compose; composed.error carries the reason.
    if (!composed.reading) return FailGbk(composed.error);
    if (category.empty()) return FailGbk("类别名不能为空");
    if (note.empty()) return FailGbk("附加信息不能为空");
    CaseRecord r;
    CopyQueryIntoRecord(q, r);
    SetField(r.category, category);
    SetField(r.note, note);
    // Both panes as the window shows them, in the pane font of the settings file, saved with the
    // record as one case.
    IniFile settings;
    settings.Load(dataDir + "/dat/mvinit.ini");
    // The font name and size come from the minggao section of mvinit.ini; the third arguments are
    // the fallbacks given here.
    CasePanes panes = PaneFileBytes(composed.reading->panes, settings.GetString("minggao", "fname", "宋体"),
                                    settings.GetInt("minggao", "fsize", 12));
    if (db.AddCase(r, panes) < 0) return FailGbk(db.errorText());
    // The text index is told of the change after a successful add, as after a delete.
    TextIndex(db).FollowChange();
    PrintGbk("已保存卦例" + std::to_string(r.id) + "（" + Field(FieldText(r.asker)) + "-" + DateText(r) + "）。\n");
    return kExitOk;
}

// Negative ids are rejected, so "-1" fails and "0" is accepted.
bool ParseId(const std::string& word, std::int32_t& id) { return ParseInt(word, id) && id >= 0; }

// Reads --years FROM-TO as the search dialog checks its two year edits.
int ParseYears(const std::string& text, SearchCriteria& c) {
    int from = 0, to = 0;
    // The search for the dash starts at index 1, so a leading minus sign on FROM is not taken for
    // the separator: "2008-2010" splits at 4 into 2008 and 2010, and "-5-10" splits at 2.
    auto dash = text.find('-', 1);
    if (dash == std::string::npos) return UsageError("--years needs FROM-TO, e.g. 2008-2010", kUsage);
    const std::string_view whole(text);
    if (!ParseInt(whole.substr(0, dash), from) || !ParseInt(whole.substr(dash + 1), to))
        return UsageError("--years needs FROM-TO, e.g. 2008-2010", kUsage);
    // The calendar range is checked before the order of the two years. FROM equal to TO is allowed
    // and selects a single year.
    if (!InCalendarYears(from) || !InCalendarYears(to)) return FailGbk(RecordYearRangeText());
    if (to < from) return FailGbk("结束年必须大于或等于起始年");
    // Setting yearRange to 1 turns the year filter on. The casts to int16 come only after both
    // years have passed the range check.
    c.yearRange = 1;
    c.yearFrom = static_cast<std::int16_t>(from);
    c.yearTo = static_cast<std::int16_t>(to);
    return kExitOk;
}

// One text criterion from --NAME T and --NAME-whole.
int TextCriterion(const Args& args, const std::string& name, std::string& text, MatchMode& mode) {
    auto value = args.value(name);
    // An empty value is treated the same as an absent one, and --NAME-whole without a non-empty
    // --NAME is a usage error. When the option is absent, the text and the mode are left as they
    // were.
    if (!value || value->empty()) {
        if (args.has(name + "-whole")) return UsageError("--" + name + "-whole needs --" + name + " T", kUsage);
        return kExitOk;
    }
    std::string error;
    if (!ArgToGbk(*value, text, error)) return FailUtf8(error);
    mode = args.has(name + "-whole") ? MatchMode::Whole : MatchMode::Contains;
    return kExitOk;
}

// --main or --changed: the static lines of the hexagram it names.
int HexagramCriterion(const Args& args, const std::string& name, std::string& lines) {
    auto value = args.value(name);
    if (!value) return kExitOk;
    std::string gbk, error;
    // A failed conversion and an unknown name both become -1 and give the same usage error.
    const int number = ArgToGbk(*value, gbk, error) ? HexagramNumberOfName(gbk) : -1;
    if (number < 0) return UsageError("--" + name + " needs the name of a hexagram (天风姤, 姤)", kUsage);
    lines = HexagramLines(number);
    return kExitOk;
}

// --moving none, any, or the moving lines as 1,3 (1 is the first line).
int MovingCriterion(const Args& args, SearchCriteria& c) {
    auto value = args.value("moving");
    if (!value) return kExitOk;
    if (*value == "none") {
        c.moving = MovingLines::None;
        return kExitOk;
    }
    if (*value == "any") {
        c.moving = MovingLines::Some;
        return kExitOk;
    }
    // Any value other than none or any is read as a list of lines that must match exactly.
    c.moving = MovingLines::Exactly;
    c.movingMask = 0;
    std::size_t begin = 0;
    // The <= makes the loop also parse the piece after the last comma. A trailing comma ("1,3,")
    // or an empty value therefore gives an empty piece, and that fails as a usage error.
    while (begin <= value->size()) {
        std::size_t comma = value->find(',', begin);
        if (comma == std::string::npos) comma = value->size();
        int line = 0;
        if (!ParseInt(value->substr(begin, comma - begin), line) || line < 1 || line > 6)
            return UsageError("--moving needs none, any or lines 1-6 such as 1,3", kUsage);
        // Line n sets bit n-1, so "1,3" gives mask 0b101 = 5. A repeated line such as "1,1" sets
        // the same bit again.
        c.movingMask = static_cast<std::uint8_t>(c.movingMask | (1u << (line - 1)));
        begin = comma + 1;
    }
    return kExitOk;
}

// The index's progress while it is rebuilt, as one line on stderr redrawn in place.
TextIndex::Progress ProgressLine() {
    return [](std::int64_t done, std::int64_t total) {
        // The leading \r sends the cursor back to the start of the line so each update overwrites
        // the last; the newline is written only when done reaches total.
        std::fprintf(stderr, "%s %lld/%lld%s", Utf8Literal(u8"\r正在重建搜索索引：").c_str(),
                     static_cast<long long>(done), static_cast<long long>(total), done == total ? "\n" : "");
        std::fflush(stderr);
    };
}

int Search(CaseStore& db, const Args& args) {
    SearchCriteria c;
    // Criteria are parsed in order, and the first bad one returns its code before the index or the
    // store is touched.
    if (int rc = TextCriterion(args, "asker", c.asker, c.askerMatch)) return rc;
    if (int rc = TextCriterion(args, "category", c.category, c.categoryMatch)) return rc;
    if (int rc = TextCriterion(args, "matter", c.matter, c.matterMatch)) return rc;
    if (int rc = TextCriterion(args, "method-name", c.method, c.methodMatch)) return rc;
    if (auto years = args.value("years"))
        if (int rc = ParseYears(*years, c)) return rc;
    if (int rc = HexagramCriterion(args, "main", c.mainHexagram)) return rc;
    if (int rc = HexagramCriterion(args, "changed", c.changedHexagram)) return rc;
    if (int rc = MovingCriterion(args, c)) return rc;
    if (auto god = args.value("use-god")) {
        c.useGod = static_cast<std::int8_t>(UseGodOfArg(*god));
        // UseGodOfArg gives a negative value for an argument it does not know.
        if (c.useGod < 0) return UsageError("--use-god needs a relation name or 0-4", kUsage);
    }
    std::vector<std::int32_t> textIds;
    const auto text = args.value("text");
    if (text) {
        std::string gbk, error;
        if (!ArgToGbk(*text, gbk, error)) return FailUtf8(error);
        TextIndex index(db);
        // The text match runs before the scan and gives the ids whose note or pane files contain
        // the text; ListRows then filters by these ids.
        if (!index.Find(gbk, textIds, ProgressLine())) return FailGbk(index.errorText());
    }
    // One scan tells an empty store, a search without matches and the matches themselves apart.
    std::string rows;
    bool found = false;
    // The id list is passed only with --text. An empty match list then lists nothing, while a null
    // pointer leaves the criteria alone to decide.
    if (int rc = ListRows(db, c, rows, found, text ? &textIds : nullptr)) return rc;
    // The empty-store message takes precedence over the no-match message, and both are checked
    // after the same single scan.
    if (db.header().slotCount == 0) return FailGbk("没有记录，无从查找。");
    if (!found) return FailGbk("没有找到符合条件的卦例。");
    PrintGbk(rows);
    return kExitOk;
}

int Delete(CaseStore& db, std::int32_t id) {
    CaseRecord r;
    // DeleteCase fills r with the removed record so its asker can be named. A failure with an
    // empty error text means there is no record with that id.
    if (!db.DeleteCase(id, r))
        return FailGbk(db.errorText().empty() ? "没有编号为" + std::to_string(id) + "的卦例。" : db.errorText());
    TextIndex(db).FollowChange();
    PrintGbk("已删除卦例" + std::to_string(id) + "（" + Field(FieldText(r.asker)) + "）。\n");
    return kExitOk;
}

}  // namespace

int RunRecords(const Words& words) {
    // The reading command's query options are merged into both lists, so records add accepts them.
    Args args(
        words,
        WithQueryOptions(kQueryValued,
                         {"data-dir", "category", "matter", "years", "note", "main", "moving", "text", "csv"}),
        WithQueryOptions(kQueryFlags, {"asker-whole", "category-whole", "matter-whole", "method-name-whole", "yes"}));
    if (!args.error().empty()) return UsageError(args.error(), kUsage);
    if (args.has("help")) {
        PrintUtf8(kUsage);
        return kExitOk;
    }
    const auto& pos = args.positional();
    if (pos.empty()) return UsageError("records needs a SUBCOMMAND", kUsage);
    const std::string& sub = pos[0];
    // wantArgs counts the positionals that follow the subcommand word.
    auto wantArgs = [&](std::size_t n) { return pos.size() == n + 1; };
    bool known = sub == "add" || sub == "list" || sub == "show" || sub == "search" || sub == "delete" ||
                 sub == "export" || sub == "import" || sub == "clear";
    if (!known) return UsageError("unknown records subcommand '" + sub + "'", kUsage);
    // Export takes DIR only without --csv; with --csv, FILE is the option's value and no
    // positional is allowed.
    bool oneArg = sub == "show" || sub == "delete" || (sub == "export" && !args.has("csv")) || sub == "import";
    if (!wantArgs(oneArg ? 1 : 0))
        return UsageError("records " + sub + (oneArg ? " needs one argument" : " takes no argument"), kUsage);
    // Clear refuses to run without --yes, and this check comes before the store is opened.
    if (sub == "clear" && !args.has("yes")) return UsageError("records clear deletes every record: add --yes", kUsage);
    std::int32_t id = -1;
    // The ID is parsed before the store is opened, so a bad ID never touches it.
    if ((sub == "show" || sub == "delete") && !ParseId(pos[1], id)) return UsageError("ID must be a number", kUsage);

    const std::string dataDir = args.value("data-dir").value_or(ApplicationDirectory());
    CaseStore db;
    // Commands that read write nothing; import and clear replace a damaged store too.
    const bool reads = sub == "list" || sub == "show" || sub == "search" || sub == "export";
    const bool replaces = sub == "import" || sub == "clear";
    // Read-only subcommands open the store for reading. Import and clear go on when Open fails but
    // the store still reports opened, as happens with a damaged store they are about to replace.
    if (!(reads ? db.OpenToRead(dataDir) : db.Open(dataDir)) && !(replaces && db.opened()))
        return FailGbk(db.errorText());
    // A notice is only printed: its return code is discarded and the command carries on.
    if (!db.notice().empty()) FailGbk(db.notice());
    if (sub == "add") return Add(db, args, dataDir);
    if (sub == "list") {
        std::string rows;
        bool found = false;
        // Default criteria filter nothing. Unlike search, an empty list still prints the heads and
        // succeeds.
        if (int rc = ListRows(db, SearchCriteria{}, rows, found)) return rc;
        PrintGbk(rows);
        return kExitOk;
    }
    if (sub == "show") {
        CaseRecord r;
        if (!db.ReadCase(id, r))
            return FailGbk(db.errorText().empty() ? "没有编号为" + pos[1] + "的卦例。" : db.errorText());
        PrintRecord(db, r);
        return kExitOk;
    }
    if (sub == "search") return Search(db, args);
    if (sub == "delete") return Delete(db, id);
    if (sub == "export" && args.has("csv")) {
        const std::string file = *args.value("csv");
        std::string error;
        if (!WriteCaseListCsv(db, file, error)) return FailGbk(error);
        PrintGbk("卦例列表已导出到" + store::PathText(file) + "\n");
        return kExitOk;
    }
    if (sub == "export") {
        if (!db.ExportTo(pos[1])) return FailGbk(db.errorText());
        PrintGbk("成功导出，已保存到" + store::PathText(pos[1]) + "目录下\n");
        return kExitOk;
    }
    if (sub == "import") {
        if (!db.ImportFrom(pos[1])) return FailGbk(db.errorText());
        PrintGbk("成功导入。\n");
        return kExitOk;
    }
    // Only clear reaches this point, since every other known subcommand has returned above.
    if (!db.ClearAll()) return FailGbk(db.errorText());
    PrintGbk("清除完成。\n");
    return kExitOk;
}

}  // namespace chenglan::cli
