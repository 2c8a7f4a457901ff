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

// Both panes as the bytes of their RTF files, for AddCase and RewriteCase.
CasePanes PaneFileBytes(const ReadingPanes& panes, const std::string& fontName, int pointSize);

}  // namespace chenglan
