// The record list as text, as chenglan-cli prints it: a head line, then one tab-separated row a
// case (ID, 求测人, 日期, 类别, 占问事宜), in GBK. Text from the store is shown safely: a control
// character (which an imported store may hold) becomes \xNN and never reaches a terminal raw. Also
// the shown text of a record's use-god relation, which the CLI and the CSV export share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/CaseView.h"

namespace chenglan {

// "ID\t求测人\t日期\t类别\t占问事宜\n" (GBK).
std::string CaseListHead();

void AppendCaseListRow(std::string& out, const CaseView& slot);

// Appends `gbk`, text read from a record, with each control character as \xNN; with
// `lineBreaks` (the note), CR and LF stay as they are.
void AppendShownText(std::string& out, std::string_view gbk, bool lineBreaks = false);

// A record's use-god relation as it is shown: its name (兄弟 .. 父母), or its number when it is
// none of them (an imported store may hold any), in GBK.
std::string UseGodText(std::int32_t relation);

}  // namespace chenglan
