// Between Qt text documents and the styled-text model of the RTF module.
#pragma once

#include <QByteArray>
#include <QString>

#include "text/Rtf.h"

class QTextDocument;

namespace chenglan::ui {

// The document's text and character formats as styled GBK runs (characters GBK cannot hold
// become '?'). The installed family that stands for 宋体 is written as 宋体.
StyledText StyledTextOfDocument(const QTextDocument& document);

// Replaces the document's contents with the runs (fonts named 宋体 map to the installed family).
void SetDocumentStyledText(QTextDocument& document, const StyledText& text);

// The document as RTF bytes, and RTF bytes into a document (false when they are not RTF).
QByteArray DocumentToRtf(const QTextDocument& document);
bool RtfToDocument(const QByteArray& rtf, QTextDocument& document);

// The document's plain text as GBK with CR LF line ends, and a plain-text file's bytes (GBK, or
// UTF-8 when they are valid UTF-8 and not GBK) as text.
QByteArray DocumentToGbkText(const QTextDocument& document);
QString TextOfFileBytes(const QByteArray& bytes);
// False for bytes that are no text a pane can show: a NUL byte, or more than one control
// character (other than tab, line and page breaks, escape and the DOS end-of-file mark) in a
// hundred bytes, as in pictures, archives and executables.
bool LooksLikeText(const QByteArray& bytes);

}  // namespace chenglan::ui
