/*
 * Edits the stroke count of one character in the table at StrokeTablePath(appDir). 查找 asks
 * FindStrokesForEdit for the count, fills the count field and enables 修改 only for a nonzero count.
 * 修改 passes both fields to RewriteStrokes and disables itself again after success, so each change
 * needs a fresh search. RunStrokeEditor shows the dialog, reports a missing table through
 * CheckStrokeTable and then runs it modally. Every refusal is shown with the caption and message
 * from the table code.
 */
#include "ui/casting/StrokeEditorDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "casting/StrokeTable.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"

namespace chenglan::ui {
namespace {

// The edit's text as GBK; text GBK cannot hold is passed on as empty, which the rules refuse.
std::string GbkOf(const QLineEdit* edit) {
    std::string gbk;
    QString error;
    if (!ToGbk(edit->text(), gbk, error)) gbk.clear();
    return gbk;
}

}  // namespace

StrokeEditorDialog::StrokeEditorDialog(const QString& appDir, QWidget* parent)
    : QDialog(parent), tablePath_(StrokeTablePath(appDir.toStdString())) {
    setObjectName(QStringLiteral("FrmChange"));
    setWindowTitle(QStringLiteral("修改笔画"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    characterEdit_ = new QLineEdit;
    characterEdit_->setObjectName(QStringLiteral("ledtin"));
    characterEdit_->setMaxLength(1);  // one character: two GBK bytes
    strokesEdit_ = new QLineEdit;
    strokesEdit_->setObjectName(QStringLiteral("ledtnum"));
    strokesEdit_->setMaxLength(2);
    strokesEdit_->setToolTip(QStringLiteral("输入新笔画数"));
    form->addRow(QStringLiteral("汉字"), characterEdit_);
    form->addRow(QStringLiteral("笔画数"), strokesEdit_);
    column->addLayout(form);
    auto* buttons = new QHBoxLayout;
    searchButton_ = new QPushButton(QStringLiteral("查找"));
    searchButton_->setObjectName(QStringLiteral("BtnSearch"));
    // Keeps 查找 from becoming the default button while it has focus, so Enter stays with 修改.
    searchButton_->setAutoDefault(false);
    connect(searchButton_, &QPushButton::clicked, this, &StrokeEditorDialog::onSearch);
    changeButton_ = new QPushButton(QStringLiteral("修改"));
    changeButton_->setObjectName(QStringLiteral("BtnChange"));
    changeButton_->setDefault(true);
    // 修改 stays disabled until a search finds a nonzero count.
    changeButton_->setEnabled(false);
    connect(changeButton_, &QPushButton::clicked, this, &StrokeEditorDialog::onChange);
    buttons->addWidget(searchButton_);
    buttons->addWidget(changeButton_);
    column->addLayout(buttons);
    setFixedSize(sizeHint());
}

void StrokeEditorDialog::ReportMissingTable() {
    const StrokeEditResult table = CheckStrokeTable(tablePath_);
    // Only a failed check shows a box; a present table passes silently.
    if (!table.ok) Tell(this, FromGbk(table.caption), FromGbk(table.message));
}

void StrokeEditorDialog::onSearch() {
    int count = 0;
    const StrokeEditResult found = FindStrokesForEdit(tablePath_, GbkOf(characterEdit_), count);
    if (!found.ok) {
        Tell(this, FromGbk(found.caption), FromGbk(found.message), QMessageBox::Warning);
        return;
    }
    // A count of 0 leaves the old number in the field and disables 修改.
    if (count != 0) strokesEdit_->setText(QString::number(count));
    changeButton_->setEnabled(count != 0);
}

void StrokeEditorDialog::onChange() {
    const StrokeEditResult done = RewriteStrokes(tablePath_, GbkOf(characterEdit_), GbkOf(strokesEdit_));
    if (!done.ok) {
        Tell(this, FromGbk(done.caption), FromGbk(done.message), QMessageBox::Warning);
        return;
    }
    // Disabled again after a successful rewrite, so a further change needs a new search first.
    changeButton_->setEnabled(false);
    Tell(this, FromGbk(done.caption), FromGbk(done.message));
}

void RunStrokeEditor(QWidget* parent, const QString& appDir) {
    StrokeEditorDialog dialog(appDir, parent);
    // Shown before the check, so the missing-table box appears over a visible dialog; exec then
    // makes it modal.
    dialog.show();
    dialog.ReportMissingTable();
    dialog.exec();
}

}  // namespace chenglan::ui
