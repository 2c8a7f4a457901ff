// Pieces the record dialogs and the case workflow share: the class list from the settings file,
// trimming as the dialogs trim, and text limits in GBK bytes.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace chenglan {
class CaseStore;
}

class QComboBox;
class QWidget;

namespace chenglan::ui {

// The class names of the settings file; a missing key reads as 临时保存 (the editor: as "").
QStringList ClassNames(const QString& appDir, bool forEditor = false);

// An editable class box filled from the class list, its text limited to `maxBytes` GBK bytes.
QComboBox* NewClassBox(const QString& appDir, int maxBytes);

// The text without blanks and control characters at either end.
QString TrimBlanks(const QString& text);

// A note as the record stores it: GBK with CR LF line ends. False with `error` set when GBK
// cannot hold a character of it.
bool NoteAsGbk(QString text, std::string& gbk, QString& error);
// A stored note for a memo (CR LF become line breaks).
QString NoteForMemo(std::string_view gbk);

// The message that refuses a record year outside the calendar's years (calendar/YearRangeText.h).
QString YearRangeMessage();

// True when a note of these GBK bytes fits the record's field (1000 bytes); otherwise says so.
bool NoteFits(QWidget* parent, const std::string& noteGbk);

// True when the store has records to look through; otherwise says why not (the store's fault in
// an error box, or "没有记录，无从查找。").
bool StoreHasRecords(QWidget* parent, CaseStore& store);

}  // namespace chenglan::ui
