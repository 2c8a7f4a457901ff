// Printing a reading pane: its text laid out as on screen (the chart's columns as the pane draws
// them) and scaled onto the page; where a chart row, which never wraps, is wider than the page,
// the whole text is made smaller until the widest row fits.
#pragma once

#include <QtGlobal>

class QPagedPaintDevice;
class QTextDocument;

namespace chenglan::ui {

// The factor (1 at most) by which `document`, laid out `pageWidth` wide (in its own pixels), is
// drawn so that its widest row that does not wrap fits that width.
qreal FitToWidth(const QTextDocument& document, qreal pageWidth);

// Prints `document` on `device`, page by page, fitted as above. False when the device cannot be
// painted on (a printer that is not ready, a file that cannot be written).
bool PrintFitted(const QTextDocument& document, QPagedPaintDevice& device);

}  // namespace chenglan::ui
