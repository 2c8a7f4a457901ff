// The case list as a spreadsheet: every live case as one row of a CSV file in UTF-8 with a
// byte-order mark (so that spreadsheet programs read it as Chinese): id, asker, Gregorian and lunar
// date, class, matter, main and changed hexagram, moving lines, use god, casting method, note.
#pragma once

#include <string>

#include "records/CaseStore.h"

namespace chenglan {

// The byte-order mark and the header row.
std::string CaseListCsvHead();
// One case as a row (UTF-8, ending in CR LF). A cell holding a comma, a quote or a line break is
// quoted; one that a spreadsheet would take for a formula (=, +, -, @ first) starts with a quote
// mark instead, so that opening the file never runs what a note says.
void AppendCaseCsvRow(std::string& out, const CaseRecord& record);
// Writes every live case of `store` as the CSV file `path` (whole or not at all). False with the
// reason (GBK) in `error`.
bool WriteCaseListCsv(CaseStore& store, const std::string& path, std::string& error);

}  // namespace chenglan
