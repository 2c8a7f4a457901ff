/*
 * Edits the moment whose stems and branches are shown. The pickers start from the given time. 确定
 * accepts only a year from 1900 to 2050 and returns what the pickers read. 取消 returns nothing.
 */
#include "ui/Unttime.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace chenglan::ui {

TFrmTime::TFrmTime(const CastingTime& current, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmTime"));
    setWindowTitle(QStringLiteral("起卦时间"));
    auto* column = new QVBoxLayout(this);
    auto* Label1 = new QLabel(QStringLiteral("这是起卦时的时间，这个时间是显示干支的"));
    Label1->setObjectName(QStringLiteral("Label1"));
    column->addWidget(Label1);
    pickers_ = new TimePickers;
    column->addWidget(pickers_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* Btnok = new QPushButton(QStringLiteral("确定"));
    Btnok->setObjectName(QStringLiteral("Btnok"));
    Btnok->setDefault(true);
    connect(Btnok, &QPushButton::clicked, this, &TFrmTime::BtnokClick);
    auto* BitBtn1 = new QPushButton(QStringLiteral("取消"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(Btnok);
    buttons->addWidget(BitBtn1);
    column->addLayout(buttons);
    pickers_->Load(current);
    setFixedSize(sizeHint());
}

void TFrmTime::showEvent(QShowEvent* event) {
    // The dialog's top-left corner sits at the centre of the main window.
    if (QWidget* owner = parentWidget()) {
        // window() is used so that a parent nested inside the main window still centres the dialog
        // on the top-level window.
        const QWidget* top = owner->window();
        // The position is set before the base showEvent, so the dialog first appears in its final
        // place.
        move(top->mapToGlobal(QPoint(top->width() / 2, top->height() / 2)));
    }
    QDialog::showEvent(event);
}

void TFrmTime::BtnokClick() {
    const int year = pickers_->Year(0);
    // A year outside 1900..2050 is refused with a warning, and the year gets the focus. The dialog
    // stays open.
    if (year < 1900 || year > 2050) {
        QMessageBox::warning(this, QStringLiteral("时间错误"),
                             QStringLiteral("起卦年份在 1900-2050之间,请重新输入！"));
        pickers_->FocusYear();
        return;
    }
    result_ = pickers_->Read(0);
    accept();
}

// Result is filled only by an accepted 确定, so cancelling or closing returns nothing.
std::optional<CastingTime> RunCastTimeDialog(QWidget* parent, const CastingTime& current) {
    TFrmTime dialog(current, parent);
    dialog.exec();
    return dialog.Result();
}

}  // namespace chenglan::ui
