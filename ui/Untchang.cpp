/*
 * Dialog that looks up and rewrites one character's stroke count in the stroke table, whose path
 * comes from the application directory. Change stays disabled until a search finds a non-zero
 * count, and is disabled again after a successful rewrite. Each action passes GBK text to the
 * StrokeTable functions, whose ok flag and GBK caption and message are shown in a message box.
 */
#include "ui/Untchang.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "casting/StrokeTable.h"
#include "ui/GbkQt.h"

namespace chenglan::ui {
namespace {

// The edit's text as GBK; text GBK cannot hold is passed on as empty, which the rules refuse.
std::string GbkOf(const QLineEdit* edit) {
    std::string gbk;
    QString error;
    // ToGbk fills gbk only on success, and the clear guarantees an empty result on failure.
    if (!ToGbk(edit->text(), gbk, error)) gbk.clear();
    return gbk;
}

}  // namespace

TFrmChange::TFrmChange(const QString& appDir, QWidget* parent)
    : QDialog(parent), tablePath_(StrokeTablePath(appDir.toStdString())) {
    setObjectName(QStringLiteral("FrmChange"));
    setWindowTitle(QStringLiteral("修改笔画"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ledtin = new QLineEdit;
    ledtin->setObjectName(QStringLiteral("ledtin"));
    ledtin->setMaxLength(1);  // one character: two GBK bytes
    ledtnum = new QLineEdit;
    ledtnum->setObjectName(QStringLiteral("ledtnum"));
    ledtnum->setMaxLength(2);
    ledtnum->setToolTip(QStringLiteral("输入新笔画数"));
    form->addRow(QStringLiteral("汉字"), ledtin);
    form->addRow(QStringLiteral("笔画数"), ledtnum);
    column->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BtnSearch = new QPushButton(QStringLiteral("查找"));
    BtnSearch->setObjectName(QStringLiteral("BtnSearch"));
    // Keeps Enter from going to Search, leaving it to the default Change button.
    BtnSearch->setAutoDefault(false);
    connect(BtnSearch, &QPushButton::clicked, this, &TFrmChange::BtnSearchClick);
    BtnChange = new QPushButton(QStringLiteral("修改"));
    BtnChange->setObjectName(QStringLiteral("BtnChange"));
    BtnChange->setDefault(true);
    BtnChange->setEnabled(false);
    connect(BtnChange, &QPushButton::clicked, this, &TFrmChange::BtnChangeClick);
    buttons->addWidget(BtnSearch);
    buttons->addWidget(BtnChange);
    column->addLayout(buttons);
    setFixedSize(sizeHint());
}

void TFrmChange::FormCreate() {
    // Meant to run once the dialog is shown, so a failed check's message appears over it.
    const StrokeEditResult table = CheckStrokeTable(tablePath_);
    if (!table.ok) QMessageBox::information(this, FromGbk(table.caption), FromGbk(table.message));
}

void TFrmChange::BtnSearchClick() {
    int count = 0;
    // count is written by FindStrokesForEdit. A count of 0 leaves the number edit as it was and
    // keeps Change disabled.
    const StrokeEditResult found = FindStrokesForEdit(tablePath_, GbkOf(ledtin), count);
    if (!found.ok) {
        QMessageBox::warning(this, FromGbk(found.caption), FromGbk(found.message));
        return;
    }
    if (count != 0) ledtnum->setText(QString::number(count));
    BtnChange->setEnabled(count != 0);
}

void TFrmChange::BtnChangeClick() {
    // The new count goes as the edit's GBK text, not as a parsed number.
    const StrokeEditResult done = RewriteStrokes(tablePath_, GbkOf(ledtin), GbkOf(ledtnum));
    if (!done.ok) {
        QMessageBox::warning(this, FromGbk(done.caption), FromGbk(done.message));
        return;
    }
    BtnChange->setEnabled(false);
    QMessageBox::information(this, FromGbk(done.caption), FromGbk(done.message));
}

void RunStrokeEditor(QWidget* parent, const QString& appDir) {
    TFrmChange dialog(appDir, parent);
    // show() comes before FormCreate so the table check's message box has a visible parent, and
    // exec() then runs the dialog modally.
    dialog.show();
    dialog.FormCreate();
    dialog.exec();
}

}  // namespace chenglan::ui
