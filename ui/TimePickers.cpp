/*
 * Builds the calendar choice row and the year, month, day, hour and minute pickers, and reports
 * user edits through the one changed() signal. Load fills every control while loading_ is set, so
 * those updates send nothing and do not let the up-down rewrite the year text. Read turns the
 * control indices back into a CastingTime. An event filter on the year edit can turn Enter into a
 * recompute.
 */
#include "ui/TimePickers.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "casting/TimeCast.h"
#include "ui/GbkQt.h"

namespace chenglan::ui {
namespace {

// An up-down control: the arrows of a spin box without its text.
class UpDown : public QSpinBox {
public:
    // With the line edit hidden only the arrows remain, and the 18-pixel width fits them.
    UpDown() {
        lineEdit()->hide();
        setFixedWidth(18);
    }
};

}  // namespace


TimePickers::TimePickers(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    Rdogl = new QRadioButton(QStringLiteral("公历"));
    Rdogl->setObjectName(QStringLiteral("Rdogl"));
    Rdogl->setChecked(true);
    Rdonl = new QRadioButton(QStringLiteral("农历"));
    Rdonl->setObjectName(QStringLiteral("Rdonl"));
    Chkrun = new QCheckBox(QStringLiteral("农历闰月"));
    Chkrun->setObjectName(QStringLiteral("Chkrun"));
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("现在"));
    SpeedButton1->setToolTip(QStringLiteral("现在时间"));
    SpeedButton1->setAutoRaise(true);
    auto* calendarRow = new QHBoxLayout;
    calendarRow->addWidget(Rdogl);
    calendarRow->addWidget(Rdonl);
    calendarRow->addWidget(Chkrun);
    calendarRow->addStretch(1);
    calendarRow->addWidget(SpeedButton1);
    grid->addLayout(calendarRow, 0, 0, 1, 6);

    Edtyear = new QLineEdit;
    Edtyear->setObjectName(QStringLiteral("Edtyear"));
    Edtyear->setMaxLength(4);
    Edtyear->setFixedWidth(48);
    Updyear = new UpDown;
    Updyear->setObjectName(QStringLiteral("Updyear"));
    Updyear->setRange(0, 150);
    // Item i of each list stands for a value: month and day are i+1, hour and minute are i itself.
    // Load and Read rely on this mapping.
    auto makeList = [](const QString& name, int count, const std::function<QString(int)>& text) {
        auto* list = new QComboBox;
        list->setObjectName(name);
        for (int i = 0; i < count; ++i) list->addItem(text(i));
        return list;
    };
    cbom = makeList(QStringLiteral("cbom"), 12, [](int i) { return QStringLiteral("%1月").arg(i + 1); });
    cbod = makeList(QStringLiteral("cbod"), 31, [](int i) { return QStringLiteral("%1日").arg(i + 1); });
    // Hour labels come from the core as GBK and are decoded for display.
    cbos = makeList(QStringLiteral("cbos"), 24, [](int h) { return FromGbk(HourListItem(h)); });
    cbomin = makeList(QStringLiteral("cbomin"), 60, [](int i) { return QStringLiteral("%1分").arg(i); });
    auto* yearBox = new QHBoxLayout;
    yearBox->setSpacing(0);
    yearBox->addWidget(Edtyear);
    yearBox->addWidget(Updyear);
    grid->addLayout(yearBox, 1, 0);
    grid->addWidget(cbom, 1, 1);
    grid->addWidget(cbod, 1, 2);
    grid->addWidget(cbos, 1, 3);
    grid->addWidget(cbomin, 1, 4);

    // Every user change goes through this one check of loading_.
    auto notify = [this] {
        if (!loading_) emit changed();
    };
    connect(Rdogl, &QRadioButton::clicked, this, notify);
    connect(Rdonl, &QRadioButton::clicked, this, notify);
    connect(Chkrun, &QCheckBox::clicked, this, notify);
    // currentIndexChanged also fires on Load's setCurrentIndex calls, which is why notify tests
    // loading_.
    for (QComboBox* list : {cbom, cbod, cbos, cbomin})
        connect(list, &QComboBox::currentIndexChanged, this, notify);
    Edtyear->installEventFilter(this);
    // Position p stands for year 1900+p, so 124 gives 2024. During Load the edit's own year is
    // kept, even one outside 1900..2050.
    connect(Updyear, &QSpinBox::valueChanged, this, [this, notify](int position) {
        if (loading_) return;
        Edtyear->setText(QString::number(1900 + position));
        notify();
    });
    // SetNow goes through Load, which is silent, so notify is called here afterwards.
    connect(SpeedButton1, &QToolButton::clicked, this, [this, notify] {
        SetNow();
        notify();
    });
}

bool TimePickers::eventFilter(QObject* watched, QEvent* event) {
    // Only when enterRecomputes_ is on, Enter in the year edit sends changed() and is consumed
    // (return true), so the dialog's default button does not also fire.
    if (watched == Edtyear && enterRecomputes_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit changed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TimePickers::Load(const CastingTime& t) {
    // Must be set before any setter below and cleared only after the last one.
    loading_ = true;
    Chkrun->setChecked(t.leap);
    (t.lunar ? Rdonl : Rdogl)->setChecked(true);
    Edtyear->setText(QString::number(t.time.year));
    // Values are clamped into the controls' ranges. For example, year 1850 puts the up-down at 0
    // while the edit still shows 1850, and day 40 selects index 30.
    Updyear->setValue(qBound(0, t.time.year - 1900, 150));
    cbom->setCurrentIndex(qBound(0, t.time.month - 1, 11));
    cbod->setCurrentIndex(qBound(0, t.time.day - 1, 30));
    cbos->setCurrentIndex(qBound(0, static_cast<int>(t.time.hour), 23));
    cbomin->setCurrentIndex(qBound(0, static_cast<int>(t.time.minute), 59));
    loading_ = false;
}

// Surrounding spaces are trimmed, so " 2024 " gives 2024; empty or non-numeric text gives badYear.
int TimePickers::Year(int badYear) const {
    bool ok = false;
    const int year = Edtyear->text().trimmed().toInt(&ok);
    return ok ? year : badYear;
}

CastingTime TimePickers::Read(int badYear) const {
    CastingTime t;
    t.time.year = static_cast<int16_t>(Year(badYear));
    t.time.month = static_cast<int16_t>(cbom->currentIndex() + 1);
    t.time.day = static_cast<int16_t>(cbod->currentIndex() + 1);
    t.time.hour = static_cast<int16_t>(cbos->currentIndex());
    t.time.minute = static_cast<int16_t>(cbomin->currentIndex());
    t.lunar = Rdonl->isChecked();
    t.leap = Chkrun->isChecked();
    return t;
}

// Only the year is capped: in 2060 this gives 2050 with the current month, day, hour and minute.
YiTime ClockMoment() {
    const QDateTime now = QDateTime::currentDateTime();
    return YiTime{static_cast<int16_t>(qMin(now.date().year(), 2050)), static_cast<int16_t>(now.date().month()),
                  static_cast<int16_t>(now.date().day()), static_cast<int16_t>(now.time().hour()),
                  static_cast<int16_t>(now.time().minute())};
}

void TimePickers::SetNow() {
    // A default CastingTime, so the result is 公历 with no leap month.
    CastingTime t;
    t.time = ClockMoment();
    Load(t);
}

void TimePickers::FocusYear() {
    Edtyear->setFocus();
    // Selecting the year text means typing replaces it.
    Edtyear->selectAll();
}

}  // namespace chenglan::ui
