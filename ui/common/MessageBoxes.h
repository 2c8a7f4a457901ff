// The program's message boxes: a message with one OK button, a Yes/No question and a
// Yes/No/Cancel question, all with an icon and a caption (the common captions are in MessageCaptions.h).
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace chenglan::ui {

// A message box with one OK button.
void Tell(QWidget* parent, const QString& caption, const QString& text,
          QMessageBox::Icon icon = QMessageBox::Information);

// Asks a Yes/No question; true on Yes. `defaultNo` makes No the default button.
bool AskYesNo(QWidget* parent, const QString& caption, const QString& text, QMessageBox::Icon icon,
              bool defaultNo = false);

enum class Answer { Yes, No, Cancel };

// Asks a Yes/No question that may also be cancelled (取消, Esc or closing the box); Yes is the
// default button.
Answer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text, QMessageBox::Icon icon);

}  // namespace chenglan::ui
