/*
 * The time-casting dialog. The date and time pickers feed ComputeWorkingDate, whose hint is shown
 * at the top whenever the pickers change and once when the dialog first appears. One tab casts by
 * time, with an optional added character or number looked up through the stroke table
 * (CastByTime). The other casts a lifetime hexagram by stem or by branch (CastLifetime). The
 * caller's TimeCastSettings fill the controls when the dialog is built. They are written back only
 * when a cast succeeds. The month rule is read again from dat/set.ini each time the dialog is
 * built.
 */
#include "ui/Untgtime.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "casting/StrokeTable.h"
#include "ui/GbkQt.h"
#include "ui/TimePickers.h"
#include "ui/Untset.h"

namespace chenglan::ui {
namespace {

// A text that cannot be converted gives an empty string, and the conversion error is dropped.
std::string GbkOrEmpty(const QString& text) {
    std::string gbk;
    QString error;
    if (!ToGbk(text, gbk, error)) gbk.clear();
    return gbk;
}

}  // namespace

TFrmGTime::TFrmGTime(TimeCastSettings& settings, const QString& appDir, QWidget* parent)
    : QDialog(parent), settings_(settings), strokeTablePath_(StrokeTablePath(appDir.toStdString())) {
    setObjectName(QStringLiteral("FrmGTime"));
    setWindowTitle(QStringLiteral("时间起卦法"));
    auto* column = new QVBoxLayout(this);
    StxtHint = new QLabel;
    StxtHint->setObjectName(QStringLiteral("StxtHint"));
    StxtHint->setFrameShape(QFrame::StyledPanel);
    StxtHint->setMinimumHeight(24);
    column->addWidget(StxtHint);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("时间"));
    auto* timeBox = new QVBoxLayout(GroupBox1);
    pickers_ = new TimePickers;
    pickers_->SetEnterRecomputes(true);
    timeBox->addWidget(pickers_);
    column->addWidget(GroupBox1);
    // Every change to the pickers recomputes the working date, so a bad date is reported as soon
    // as it is entered.
    connect(pickers_, &TimePickers::changed, this, [this] { RunWorkingDate(); });

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* TabSheet1 = new QWidget;
    auto* timeTab = new QGridLayout(TabSheet1);
    Rdonoadd = new QRadioButton(QStringLiteral("不加数"));
    Rdonoadd->setObjectName(QStringLiteral("Rdonoadd"));
    Rdohz = new QRadioButton(QStringLiteral("加汉字"));
    Rdohz->setObjectName(QStringLiteral("Rdohz"));
    Rdonum = new QRadioButton(QStringLiteral("加数字"));
    Rdonum->setObjectName(QStringLiteral("Rdonum"));
    ledthz = new QLineEdit(QStringLiteral("爻"));
    ledthz->setObjectName(QStringLiteral("ledthz"));
    ledthz->setMaxLength(2);  // room to refuse two ASCII bytes as "not one character"
    ledthz->setFixedWidth(40);
    ledtnum = new QLineEdit(QStringLiteral("1"));
    ledtnum->setObjectName(QStringLiteral("ledtnum"));
    ledtnum->setMaxLength(3);
    ledtnum->setFixedWidth(40);
    timeTab->addWidget(Rdonoadd, 0, 0);
    timeTab->addWidget(Rdohz, 1, 0);
    timeTab->addWidget(new QLabel(QStringLiteral("汉字")), 1, 1);
    timeTab->addWidget(ledthz, 1, 2);
    timeTab->addWidget(Rdonum, 2, 0);
    timeTab->addWidget(new QLabel(QStringLiteral("数字")), 2, 1);
    timeTab->addWidget(ledtnum, 2, 2);
    auto* Btnok = new QPushButton(QStringLiteral("布卦"));
    Btnok->setObjectName(QStringLiteral("Btnok"));
    Btnok->setDefault(true);
    connect(Btnok, &QPushButton::clicked, this, &TFrmGTime::BtnokClick);
    timeTab->addWidget(Btnok, 0, 3, 3, 1, Qt::AlignCenter);
    // Each toggle of the three add-kind buttons enables only the edit that belongs to the checked
    // one.
    for (QRadioButton* r : {Rdonoadd, Rdohz, Rdonum}) connect(r, &QRadioButton::toggled, this, &TFrmGTime::ShowAddKind);
    PageControl1->addTab(TabSheet1, QStringLiteral("时间起卦"));

    auto* TabSheet2 = new QWidget;
    auto* lifeTab = new QGridLayout(TabSheet2);
    RdoGan = new QRadioButton(QStringLiteral("以天干起"));
    RdoGan->setObjectName(QStringLiteral("RdoGan"));
    RdoZhi = new QRadioButton(QStringLiteral("以地支起"));
    RdoZhi->setObjectName(QStringLiteral("RdoZhi"));
    auto* BitBtn1 = new QPushButton(QStringLiteral("布卦"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmGTime::BitBtn1Click);
    lifeTab->addWidget(RdoGan, 0, 0);
    lifeTab->addWidget(RdoZhi, 1, 0);
    lifeTab->addWidget(BitBtn1, 0, 1, 2, 1, Qt::AlignCenter);
    PageControl1->addTab(TabSheet2, QStringLiteral("终身卦"));
    column->addWidget(PageControl1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* BitBtn2 = new QPushButton(QStringLiteral("取消"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Without auto-default, giving 取消 the focus never makes Enter cancel the dialog.
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(BitBtn2);
    column->addLayout(buttons);

    // Load the controls from the record and read the month setting afresh.
    byLunarMonth_ = ChartSettingsChoice::Load(appDir + QStringLiteral("/dat/set.ini")).timegua != 0;
    CastingTime t;
    t.time = {settings.year, settings.month, settings.day, settings.hour, settings.minute};
    t.lunar = settings.lunarInput != 0;
    t.leap = settings.leapMonth != 0;
    pickers_->Load(t);
    const QString addText = FromGbk(settings.addText);
    // Only the edit that matches the saved kind gets the saved text. The other keeps its default,
    // 爻 or 1.
    if (settings.addKind == AddKind::Character) ledthz->setText(addText);
    if (settings.addKind == AddKind::Number) ledtnum->setText(addText);
    (settings.addKind == AddKind::Character ? Rdohz : settings.addKind == AddKind::Number ? Rdonum : Rdonoadd)
        ->setChecked(true);
    (settings.byBranch ? RdoZhi : RdoGan)->setChecked(true);
    // Sets the enabled state of the edits to match the radio button just restored.
    ShowAddKind();
    setFixedSize(sizeHint());
}

void TFrmGTime::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on the first show only, so any warning about the restored date appears over the visible
    // dialog rather than during construction.
    if (!shown_) {
        shown_ = true;
        RunWorkingDate();
    }
}

void TFrmGTime::ShowAddKind() {
    ledthz->setEnabled(Rdohz->isChecked());
    ledtnum->setEnabled(Rdonum->isChecked());
}

TimeCastSettings TFrmGTime::ControlsToSettings() const {
    TimeCastSettings s = settings_;
    const CastingTime t = pickers_->Read(0);
    s.SetTime(t.time, t.lunar, t.leap);
    // When several buttons could be read, Character takes precedence, then Number, then None.
    s.addKind = Rdohz->isChecked() ? AddKind::Character : Rdonum->isChecked() ? AddKind::Number : AddKind::None;
    if (s.addKind == AddKind::Character) s.addText = GbkOrEmpty(ledthz->text());
    if (s.addKind == AddKind::Number) s.addText = GbkOrEmpty(ledtnum->text());
    s.byBranch = RdoZhi->isChecked() ? 1 : 0;
    return s;
}

std::optional<WorkingDate> TFrmGTime::RunWorkingDate() {
    const Checked<WorkingDate> date = ComputeWorkingDate(ControlsToSettings(), byLunarMonth_);
    if (!date.ok()) {
        QMessageBox::warning(this, FromGbk(date.refusal.caption), FromGbk(date.refusal.message));
        const int year = pickers_->Year(0);
        // Only a year outside kCastFirstYear..kCastLastYear moves the focus to the year. Other
        // refusals leave the focus where it was.
        if (year < kCastFirstYear || year > kCastLastYear) pickers_->FocusYear();
        return std::nullopt;
    }
    StxtHint->setText(FromGbk(date.value.hint));
    return date.value;
}

// A refusal warns and leaves the dialog open. When the refusal asks for it, the add field is
// cleared, and the add field gets the focus. Success saves the controls and stores the result.
void TFrmGTime::Finish(const Checked<TimeCastResult>& cast, QLineEdit* addField) {
    if (!cast.ok()) {
        QMessageBox::warning(this, FromGbk(cast.refusal.caption), FromGbk(cast.refusal.message));
        if (addField) {
            if (cast.refusal.clearInput) addField->clear();
            addField->setFocus();
        }
        return;
    }
    TimeCastSettings saved = ControlsToSettings();
    // If pickers_->Year(-1) reports a negative value, the saved year becomes 1900.
    if (pickers_->Year(-1) < 0) saved.year = 1900;
    // With no add kind chosen, the earlier add text is kept, so it comes back the next time the
    // dialog opens.
    if (saved.addKind == AddKind::None) saved.addText = settings_.addText;
    // This writes into the caller's settings, and it happens only after a successful cast.
    settings_ = saved;
    result_ = cast.value;
    accept();
}

void TFrmGTime::BtnokClick() {
    // The working date is checked first, which also refreshes the hint. A refused date stops the
    // cast after its warning.
    if (!RunWorkingDate()) return;
    const TimeCastSettings s = ControlsToSettings();
    // The field is passed so a refusal can clear and focus it. With no add kind there is no field.
    QLineEdit* field = s.addKind == AddKind::Character ? ledthz : s.addKind == AddKind::Number ? ledtnum : nullptr;
    Finish(CastByTime(s, byLunarMonth_, strokeTablePath_), field);
}

void TFrmGTime::BitBtn1Click() {
    if (!RunWorkingDate()) return;
    // The lifetime cast has no input field of its own, so a refusal only shows its message.
    Finish(CastLifetime(ControlsToSettings(), byLunarMonth_), nullptr);
}

// The settings are changed in place only when a cast succeeded. The return value is empty on
// cancel.
std::optional<TimeCastResult> RunTimeCastDialog(QWidget* parent, TimeCastSettings& settings, const QString& appDir) {
    TFrmGTime dialog(settings, appDir, parent);
    dialog.exec();
    return dialog.Result();
}

}  // namespace chenglan::ui
