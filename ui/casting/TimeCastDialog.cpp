/*
 * Builds time pickers, a time-cast tab with three addition choices and a lifetime tab (stem or
 * branch), all loaded from the caller's TimeCastSettings record and from the timegua key of
 * dat/set.ini. ShowWorkingDate turns the controls into a settings copy and asks
 * ComputeWorkingDate; the hint label shows its hint or refusal, and FaultOnce stops a fault
 * already shown from popping up again during picker changes. Each 布卦 first needs a working date,
 * then calls CastByTime or CastLifetime and hands the answer to Finish. Finish writes the controls
 * back into the record and accepts only on success.
 */
#include "ui/casting/TimeCastDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "calendar/YearRange.h"
#include "casting/StrokeTable.h"
#include "engine/CastMethod.h"
#include "ui/casting/ChartSettingsDialog.h"
#include "ui/casting/TimePickers.h"
#include "ui/common/DialogButtons.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"

namespace chenglan::ui {
namespace {

// Gives an empty string when the text cannot be encoded in GBK.
std::string GbkOrEmpty(const QString& text) {
    std::string gbk;
    QString error;
    if (!ToGbk(text, gbk, error)) gbk.clear();
    return gbk;
}

}  // namespace

TimeCastDialog::TimeCastDialog(TimeCastSettings& settings, const QString& appDir, QWidget* parent)
    : QDialog(parent), settings_(settings), strokeTablePath_(StrokeTablePath(appDir.toStdString())) {
    setObjectName(QStringLiteral("FrmGTime"));
    setWindowTitle(QStringLiteral("时间起卦法"));
    auto* column = new QVBoxLayout(this);
    hintLabel_ = new QLabel;
    hintLabel_->setObjectName(QStringLiteral("StxtHint"));
    hintLabel_->setFrameShape(QFrame::StyledPanel);
    hintLabel_->setMinimumHeight(24);
    column->addWidget(hintLabel_);

    auto* timeGroup = new QGroupBox(QStringLiteral("时间"));
    auto* timeBox = new QVBoxLayout(timeGroup);
    pickers_ = new TimePickers;
    pickers_->SetEnterRecomputes(true);
    timeBox->addWidget(pickers_);
    column->addWidget(timeGroup);
    // Every picker change recomputes with pickerChange set, so a fault already reported is shown
    // only in the hint.
    connect(pickers_, &TimePickers::changed, this, [this] { ShowWorkingDate(true); });

    kindTabs_ = new QTabWidget;
    kindTabs_->setObjectName(QStringLiteral("PageControl1"));
    auto* timeSheet = new QWidget;
    auto* timeTab = new QGridLayout(timeSheet);
    noAdditionRadio_ = new QRadioButton(QStringLiteral("不加数"));
    noAdditionRadio_->setObjectName(QStringLiteral("Rdonoadd"));
    addCharacterRadio_ = new QRadioButton(QStringLiteral("加汉字"));
    addCharacterRadio_->setObjectName(QStringLiteral("Rdohz"));
    addNumberRadio_ = new QRadioButton(QStringLiteral("加数字"));
    addNumberRadio_->setObjectName(QStringLiteral("Rdonum"));
    characterEdit_ = new QLineEdit(QStringLiteral("爻"));
    characterEdit_->setObjectName(QStringLiteral("ledthz"));
    characterEdit_->setMaxLength(2);  // room to refuse two ASCII bytes as "not one character"
    characterEdit_->setFixedWidth(40);
    numberEdit_ = new QLineEdit(QStringLiteral("1"));
    numberEdit_->setObjectName(QStringLiteral("ledtnum"));
    numberEdit_->setMaxLength(3);
    numberEdit_->setFixedWidth(40);
    timeTab->addWidget(noAdditionRadio_, 0, 0);
    timeTab->addWidget(addCharacterRadio_, 1, 0);
    timeTab->addWidget(new QLabel(QStringLiteral("汉字")), 1, 1);
    timeTab->addWidget(characterEdit_, 1, 2);
    timeTab->addWidget(addNumberRadio_, 2, 0);
    timeTab->addWidget(new QLabel(QStringLiteral("数字")), 2, 1);
    timeTab->addWidget(numberEdit_, 2, 2);
    auto* timeCastButton = new QPushButton(QStringLiteral("布卦"));
    timeCastButton->setObjectName(QStringLiteral("Btnok"));
    timeCastButton->setDefault(true);
    connect(timeCastButton, &QPushButton::clicked, this, &TimeCastDialog::onTimeCast);
    // The button spans the three radio rows.
    timeTab->addWidget(timeCastButton, 0, 3, 3, 1, Qt::AlignCenter);
    // toggled fires for the radio that loses its check as well as the one that gains it;
    // ShowAddKind reads all states, so either signal leaves the fields right.
    for (QRadioButton* r : {noAdditionRadio_, addCharacterRadio_, addNumberRadio_})
        connect(r, &QRadioButton::toggled, this, &TimeCastDialog::ShowAddKind);
    kindTabs_->addTab(timeSheet, FromGbk(CastMethodName(kMethodTime)));

    auto* lifetimeSheet = new QWidget;
    auto* lifeTab = new QGridLayout(lifetimeSheet);
    byStemRadio_ = new QRadioButton(QStringLiteral("以天干起"));
    byStemRadio_->setObjectName(QStringLiteral("RdoGan"));
    byBranchRadio_ = new QRadioButton(QStringLiteral("以地支起"));
    byBranchRadio_->setObjectName(QStringLiteral("RdoZhi"));
    auto* lifetimeButton = new QPushButton(QStringLiteral("布卦"));
    lifetimeButton->setObjectName(QStringLiteral("BitBtn1"));
    connect(lifetimeButton, &QPushButton::clicked, this, &TimeCastDialog::onLifetimeCast);
    lifeTab->addWidget(byStemRadio_, 0, 0);
    lifeTab->addWidget(byBranchRadio_, 1, 0);
    lifeTab->addWidget(lifetimeButton, 0, 1, 2, 1, Qt::AlignCenter);
    kindTabs_->addTab(lifetimeSheet, FromGbk(LifetimeMethodName()));
    column->addWidget(kindTabs_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancelButton = NewCancelButton(this, QStringLiteral("BitBtn2"));
    cancelButton->setAutoDefault(false);
    buttons->addWidget(cancelButton);
    column->addLayout(buttons);

    // Load the controls from the record and read the month setting afresh.
    byLunarMonth_ = ChartSettingsChoice::Load(appDir + QStringLiteral("/dat/set.ini")).timegua != 0;
    // Copies the record's moment, and its lunar and leap flags, into the pickers.
    CastingTime t;
    t.time = {settings.year, settings.month, settings.day, settings.hour, settings.minute};
    t.lunar = settings.lunarInput != 0;
    t.leap = settings.leapMonth != 0;
    pickers_->Load(t);
    // The saved text goes only into the field of its kind; the other field keeps its default ("爻"
    // or "1").
    const QString addText = FromGbk(settings.addText);
    if (settings.addKind == AddKind::Character) characterEdit_->setText(addText);
    if (settings.addKind == AddKind::Number) numberEdit_->setText(addText);
    (settings.addKind == AddKind::Character ? addCharacterRadio_
     : settings.addKind == AddKind::Number  ? addNumberRadio_
                                            : noAdditionRadio_)
        ->setChecked(true);
    (settings.byBranch ? byBranchRadio_ : byStemRadio_)->setChecked(true);
    ShowAddKind();
    setFixedSize(sizeHint());
}

void TimeCastDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The working date is computed only on the first show, without pickerChange, so a fault then
    // always gets its box.
    if (!shown_) {
        shown_ = true;
        ShowWorkingDate();
    }
}

void TimeCastDialog::ShowAddKind() {
    // Only the field of the checked kind can be edited.
    characterEdit_->setEnabled(addCharacterRadio_->isChecked());
    numberEdit_->setEnabled(addNumberRadio_->isChecked());
}

TimeCastSettings TimeCastDialog::ControlsToSettings() const {
    // Starts from the record, so any field the dialog does not show keeps its value.
    TimeCastSettings s = settings_;
    const CastingTime t = pickers_->Read(0);
    s.SetTime(t.time, t.lunar, t.leap);
    s.addKind = addCharacterRadio_->isChecked() ? AddKind::Character
                : addNumberRadio_->isChecked()  ? AddKind::Number
                                                : AddKind::None;
    // addText is replaced only for Character or Number; with None it keeps the record's text.
    if (s.addKind == AddKind::Character) s.addText = GbkOrEmpty(characterEdit_->text());
    if (s.addKind == AddKind::Number) s.addText = GbkOrEmpty(numberEdit_->text());
    s.byBranch = byBranchRadio_->isChecked() ? 1 : 0;
    return s;
}

std::optional<WorkingDate> TimeCastDialog::ShowWorkingDate(bool pickerChange) {
    // Each call works from a fresh copy of the controls and the month setting read at
    // construction.
    const Checked<WorkingDate> date = ComputeWorkingDate(ControlsToSettings(), byLunarMonth_);
    if (!date.ok()) {
        const QString message = FromGbk(date.refusal.message);
        hintLabel_->setText(message);  // the hint says what is wrong for as long as it is
        // While the user goes on turning the pickers the same fault is not reported again.
        if (!reportedRefusal_.IsNew(message) && pickerChange) return std::nullopt;
        // The box appears when the message is new, or when the call is not a picker change: first
        // show or a 布卦.
        Tell(this, FromGbk(date.refusal.caption), message, QMessageBox::Warning);
        const int year = pickers_->Year(0);
        // When the picker's year lies outside the calendar's years, focus goes to the year picker
        // so it can be corrected.
        if (!InCalendarYears(year)) pickers_->FocusYear();
        return std::nullopt;
    }
    // Success clears the remembered fault, so the same fault is boxed again if it comes back
    // later.
    reportedRefusal_.Clear();
    hintLabel_->setText(FromGbk(date.value.hint));
    return date.value;
}

void TimeCastDialog::Finish(const Checked<TimeCastResult>& cast, QLineEdit* addField) {
    if (!cast.ok()) {
        Tell(this, FromGbk(cast.refusal.caption), FromGbk(cast.refusal.message), QMessageBox::Warning);
        if (addField) {
            // The refusal decides whether the entry is cleared; focus goes to the field either
            // way.
            if (cast.refusal.clearInput) addField->clear();
            addField->setFocus();
        }
        return;
    }
    TimeCastSettings saved = ControlsToSettings();
    // When Year(-1) gives a negative value, the record saves kCalendarFirstYear instead.
    if (pickers_->Year(-1) < 0) saved.year = kCalendarFirstYear;
    // With no addition the earlier text is kept in the record.
    if (saved.addKind == AddKind::None) saved.addText = settings_.addText;
    // This is the only place the caller's record is written, after a cast has succeeded.
    settings_ = saved;
    result_ = cast.value;
    accept();
}

void TimeCastDialog::onTimeCast() {
    // A failed working date has already shown its box, so nothing is cast.
    if (!ShowWorkingDate()) return;
    const TimeCastSettings s = ControlsToSettings();
    // The field of the chosen kind is passed on, so that Finish can clear it or focus it after a
    // refusal.
    QLineEdit* field = s.addKind == AddKind::Character ? characterEdit_
                       : s.addKind == AddKind::Number  ? numberEdit_
                                                       : nullptr;
    Finish(CastByTime(s, byLunarMonth_, strokeTablePath_), field);
}

void TimeCastDialog::onLifetimeCast() {
    if (!ShowWorkingDate()) return;
    // A lifetime cast has no addition field, so Finish focuses nothing on a refusal.
    Finish(CastLifetime(ControlsToSettings(), byLunarMonth_), nullptr);
}

}  // namespace chenglan::ui
