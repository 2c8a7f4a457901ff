// The saved reading panes of a case: morvel_f/<id>.rtf (six-line pane) and morvel_f/<id>m.rtf
// (plum-blossom pane), rich text as the panes show the reading.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ReadingDisplay.h"
#include "records/CaseStore.h"
#include "text/Rtf.h"

namespace chenglan {

// A reading pane as styled text: the pane's font (GBK name, size in points) in black, with the
// reading's style spans applied in their order; CR LF and LF end paragraphs.
StyledText PaneStyledText(const PaneText& pane, const std::string& fontName, int pointSize);

// Writes both panes of record `id` as RTF files, each whole or not at all; creates morvel_f when
// it is missing. False with the reason (GBK) in `error`.
bool SavePaneFiles(const CaseStore& db, std::int32_t id, const ReadingPanes& panes, const std::string& fontName,
                   int pointSize, std::string& error);

}  // namespace chenglan
