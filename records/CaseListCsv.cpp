/*
 * Builds the case list as CSV text: three byte-order-mark bytes and a header row, then one row per
 * live case, with every text cell passed through Utf8ForDisplay. CsvRow writes into a string the
 * caller owns and only decides whether a comma goes before the next cell. AppendDates and
 * AppendCast each add several cells, in the order the header row names them. WriteCaseListCsv
 * builds every row in memory during one store scan, and writes the file only after the scan has
 * succeeded.
 */
#include "records/CaseListCsv.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "calendar/ChineseCalendar.h"
#include "calendar/LunarDateName.h"
#include "calendar/YearRange.h"
#include "engine/Hexagrams.h"
#include "records/CaseListText.h"
#include "records/StoreFiles.h"
#include "text/Gbk.h"

namespace chenglan {

namespace {

// A cell starting with =, +, - or @ gets an apostrophe in front first. Quoting is then decided on
// the prefixed text, and each inner quote is doubled: =a,"b becomes "'=a,""b".
void AppendCell(std::string& out, std::string_view gbk) {
    std::string text = Utf8ForDisplay(gbk);
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) text.insert(0, "'");
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
    } else {
        out += '"';
        for (char c : text) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
}

// The cells of one row, a comma between each two.
class CsvRow {
public:
    explicit CsvRow(std::string& out) : out_(out) {}
    void Cell(std::string_view gbk) {
        Separate();
        AppendCell(out_, gbk);
    }
    void Number(std::int32_t n) {
        Separate();
        out_ += std::to_string(n);
    }
    void End() { out_ += "\r\n"; }

private:
    // The first cell of a row gets no comma before it; each later cell gets one.
    void Separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }

    std::string& out_;
    bool first_ = true;
};

std::string Gregorian(const YiTime& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

std::string Lunar(const YiTime& t, bool leap) {
    return std::to_string(t.year) + "年" + LunarDateName(t.month, t.day, leap);
}

// The Gregorian and the lunar date of the casting time as entered (either may be the one given);
// a date the calendar cannot convert leaves its cell empty.
void AppendDates(CsvRow& row, const CaseRecord& r) {
    // A Gregorian cell is filled only when LunarToSolar returns 1. Otherwise it stays empty, but
    // the lunar cell is still written as entered.
    const ChineseCalendar calendar;
    std::string gregorian, lunar;
    if (r.lunarInput == 1) {
        lunar = Lunar(r.castTime, r.leapMonth == 1);
        YiTime solar;
        std::string message;
        if (calendar.LunarToSolar(r.castTime, r.leapMonth, solar, message) == 1) gregorian = Gregorian(solar);
    } else {
        gregorian = Gregorian(r.castTime);
        // Conversion is tried only for a valid date in a supported year. SolarToLunar's result of
        // 1 is taken as the leap-month flag of the lunar date.
        if (calendar.IsValidDate(r.castTime) == 1 && InCalendarYears(r.castTime.year)) {
            YiTime lunarTime;
            const bool leap = calendar.SolarToLunar(r.castTime, lunarTime) == 1;
            lunar = Lunar(lunarTime, leap);
        }
    }
    row.Cell(gregorian);
    row.Cell(lunar);
}

// Main and changed hexagram names and the moving lines (1 is the first line) of a cast.
void AppendCast(CsvRow& row, std::string_view lines) {
    std::string main, changed, moving;
    // An invalid cast leaves all three cells empty, so the row keeps the header's column count.
    if (IsValidCast(lines)) {
        main = HexagramName(FindPalace(lines).number());
        // The changed hexagram is named only when at least one line moves.
        if (MovingCount(lines) > 0) changed = HexagramName(FindPalace(ChangedLines(lines)).number());
        // Moving lines are numbered from 1 and separated by spaces: moving lines at k = 0 and k =
        // 3 give "1 4".
        for (int k = 0; k < 6; ++k)
            if (IsMovingLine(LineAt(lines, k))) moving += (moving.empty() ? "" : " ") + std::to_string(k + 1);
    }
    row.Cell(main);
    row.Cell(changed);
    row.Cell(moving);
}

}  // namespace

std::string CaseListCsvHead() {
    // The header row goes through the same conversion as the cells, so the whole file has one
    // encoding.
    return "\xEF\xBB\xBF" +
           Utf8ForDisplay("编号,求测人,公历,农历,类别,占问事宜,本卦,变卦,动爻,用神,起卦方式,附加信息") + "\r\n";
}

void AppendCaseCsvRow(std::string& out, const CaseRecord& r) {
    CsvRow row(out);
    // The id is written as a bare number, so it is never quoted or given an apostrophe.
    row.Number(r.id);
    row.Cell(FieldText(r.asker));
    AppendDates(row, r);
    row.Cell(FieldText(r.category));
    row.Cell(FieldText(r.matter));
    AppendCast(row, FieldText(r.mainLines));
    row.Cell(UseGodText(r.useGodRelation));
    row.Cell(FieldText(r.methodName));
    row.Cell(FieldText(r.note));
    row.End();
}

bool WriteCaseListCsv(CaseStore& store, const std::string& path, std::string& error) {
    std::string csv = CaseListCsvHead();
    // Scans the whole id range from 0. On a scan failure, the reason is taken from the store and
    // no file is written.
    if (!store.ScanCases(0, std::numeric_limits<std::int32_t>::max(),
                         [&](const CaseView& c) { AppendCaseCsvRow(csv, c.record()); })) {
        error = store.errorText();
        return false;
    }
    // The file is written only after the whole text has been built, in one call.
    return store::WriteFileDurably(path, csv, error);
}

}  // namespace chenglan
