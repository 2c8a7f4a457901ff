#include "ui/casting/CastingTimeDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "calendar/CastMoment.h"
#include "calendar/YearRange.h"
#include "calendar/YearRangeText.h"
#include "ui/common/DialogButtons.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"

namespace chenglan::ui {

namespace {

// Why a date entered here cannot be a casting time, as this dialog says it; empty when it can.
QString DateRefusal(const CastingTime& t) {
    const CastMoment moment = ResolveCastMoment(t.time, t.lunar, t.leap);
    switch (moment.fault) {
        case CastMomentFault::None:
        case CastMomentFault::YearOutOfRange: break;  // the year was checked before
        case CastMomentFault::NoSuchTime:
        case CastMomentFault::NoSuchDate: return QStringLiteral("不存在这个日期,请重新输入！");
        case CastMomentFault::NoSuchLunarDate: return FromGbk(moment.lunarMessage);
        case CastMomentFault::BeyondCalendar: return FromGbk(BeyondCalendarText());
    }
    return {};
}

}  // namespace

CastingTimeDialog::CastingTimeDialog(const CastingTime& current, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmTime"));
    setWindowTitle(QStringLiteral("起卦时间"));
    auto* column = new QVBoxLayout(this);
    auto* explanation = new QLabel(QStringLiteral("这是起卦时的时间，这个时间是显示干支的"));
    explanation->setObjectName(QStringLiteral("Label1"));
    column->addWidget(explanation);
    pickers_ = new TimePickers;
    column->addWidget(pickers_);
    column->addLayout(NewAcceptCancelButtons(this, QStringLiteral("确定"), QStringLiteral("Btnok"),
                                             QStringLiteral("BitBtn1"), [this] { onConfirm(); }));
    pickers_->Load(current);
    setFixedSize(sizeHint());
}

void CastingTimeDialog::showEvent(QShowEvent* event) {
    // The dialog's top-left corner sits at the centre of the main window.
    if (QWidget* owner = parentWidget()) {
        const QWidget* top = owner->window();
        move(top->mapToGlobal(QPoint(top->width() / 2, top->height() / 2)));
    }
    QDialog::showEvent(event);
}

void CastingTimeDialog::onConfirm() {
    const int year = pickers_->Year(0);
    if (!InCalendarYears(year)) {
        Tell(this, QStringLiteral("时间错误"), FromGbk(CastingYearRangeText()), QMessageBox::Warning);
        pickers_->FocusYear();
        return;
    }
    // A date the calendar does not hold is refused here, not at the next cast.
    const CastingTime entered = pickers_->Read(0);
    if (const QString refusal = DateRefusal(entered); !refusal.isEmpty()) {
        Tell(this, QStringLiteral("时间错误"), refusal, QMessageBox::Warning);
        pickers_->FocusDay();
        return;
    }
    result_ = entered;
    accept();
}

}  // namespace chenglan::ui
