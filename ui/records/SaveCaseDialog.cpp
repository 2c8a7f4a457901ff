/*
 * The 分类保存 dialog collects a class and a note for a case about to be saved. The constructor fills
 * the class box from the settings file and starts the memo with "备注:". onConfirm, run by the
 * accept button, trims, checks and encodes both texts, and it sets the stored GBK class and note
 * and accepts only when every check passes.
 */
#include "ui/records/SaveCaseDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "records/RecordFormat.h"
#include "ui/common/DialogButtons.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/records/RecordDialogParts.h"

namespace chenglan::ui {

SaveCaseDialog::SaveCaseDialog(const QString& appDir, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFenLei"));
    setWindowTitle(QStringLiteral("分类保存"));
    auto* column = new QVBoxLayout(this);
    auto* classRow = new QHBoxLayout;
    auto* classLabel = new QLabel(QStringLiteral("保存类别"));
    classLabel->setObjectName(QStringLiteral("Label1"));
    classBox_ = NewClassBox(appDir, kCategoryInputBytes);
    // The first listed class is preselected; with an empty list the box stays blank and the class
    // must be typed.
    if (classBox_->count() > 0) classBox_->setCurrentIndex(0);
    classLabel->setBuddy(classBox_);
    classRow->addWidget(classLabel);
    classRow->addWidget(classBox_, 1);
    column->addLayout(classRow);
    auto* noteLabel = new QLabel(QStringLiteral("附加信息"));
    noteLabel->setObjectName(QStringLiteral("StaticText1"));
    column->addWidget(noteLabel);
    noteMemo_ = new QPlainTextEdit(QStringLiteral("备注:"));
    noteMemo_->setObjectName(QStringLiteral("Memo1"));
    noteMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    noteLabel->setBuddy(noteMemo_);
    column->addWidget(noteMemo_, 1);
    column->addLayout(NewAcceptCancelButtons(this, QStringLiteral("确定"), QStringLiteral("Btnok"),
                                             QStringLiteral("Btnno"), [this] { onConfirm(); }));
    resize(360, 260);
    // The size set just above becomes the fixed size, so the dialog cannot be resized.
    setFixedSize(size());
}

void SaveCaseDialog::onConfirm() {
    const QString category = TrimBlanks(classBox_->currentText());
    const QString note = TrimBlanks(noteMemo_->toPlainText());
    // The class is checked first, so with both fields empty only the class error shows.
    if (category.isEmpty()) {
        Tell(this, ErrorCaption(), QStringLiteral("类别名不能为空"), QMessageBox::Critical);
        return;
    }
    if (note.isEmpty()) {
        Tell(this, ErrorCaption(), QStringLiteral("附加信息不能为空"), QMessageBox::Critical);
        return;
    }
    std::string categoryGbk, noteGbk;
    QString error;
    // When the class cannot be encoded the note is not converted, and `error` holds the class's
    // fault.
    if (!ToGbk(category, categoryGbk, error) || !NoteAsGbk(note, noteGbk, error)) {
        Tell(this, ErrorCaption(), error, QMessageBox::Critical);
        return;
    }
    if (!NoteFits(this, noteGbk)) return;
    category_ = std::move(categoryGbk);
    note_ = std::move(noteGbk);
    accept();
}

}  // namespace chenglan::ui
