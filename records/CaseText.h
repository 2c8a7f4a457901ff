// The text of a case that the text search looks through: its note and its two saved readings (the
// pane files, which the user may have annotated), as lines of plain text. Texts are compared as
// simplified (script/SimplifiedForm.h), so that a search matches across scripts (張 finds 张); a
// character keeps its length there, so a hit's position is its position in the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/CaseStore.h"

namespace chenglan {

// The plain text of a pane file's bytes (RTF, or plain text as it is); paragraphs end in '\n'.
std::string PaneFileText(std::string_view bytes);

// The case's lines read as simplified (GBK): the note's, then each pane's; blank lines left out.
std::vector<std::string> CaseTextLines(std::string_view note, const CasePanes& panes);

// Where `query` first stands in `text` (both GBK), compared as simplified on whole characters;
// npos when it does not. An empty query stands nowhere.
std::size_t FirstTextHit(std::string_view text, std::string_view query);

}  // namespace chenglan
