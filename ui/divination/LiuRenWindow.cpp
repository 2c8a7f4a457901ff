/*
 * One dialog serves two uses, the hour lesson and the lots, chosen at construction. Both the
 * lesson page (three choice lists, two buttons and a memo) and the lot panel (a character edit,
 * two buttons and a memo) are always built and laid in the same grid cell, and the use decides
 * which one is visible. Drawing a lesson passes the three chosen rows to HourLessonText. Drawing a
 * lot converts the typed characters to GBK and hands them, with the stroke table path, to DrawLot,
 * whose result either fills the memo or is reported in a message box.
 */
#include "ui/divination/LiuRenWindow.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "calendar/ChineseCalendar.h"
#include "calendar/YearRange.h"
#include "casting/StrokeTable.h"
#include "divination/HourLesson.h"
#include "divination/ZhugeLots.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/TextColour.h"
#include "ui/divination/TextMemo.h"

namespace chenglan::ui {
namespace {

QListWidget* NewChoiceList(const QString& objectName, int count, std::string (*item)(int)) {
    auto* list = new QListWidget;
    list->setObjectName(objectName);
    // item(i) gives GBK text, which is converted for display; the first row is chosen so a fresh
    // list has a current row whenever count is above zero.
    for (int i = 0; i < count; ++i) list->addItem(FromGbk(item(i)));
    list->setCurrentRow(0);
    return list;
}

QPushButton* NewButton(const QString& objectName, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    // Not auto-default, so Enter does not press these buttons; in the lot panel, 推测 is the default
    // button instead.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

LiuRenWindow::LiuRenWindow(Use use, const QString& appDir, QWidget* parent)
    : QDialog(parent), strokeTablePath_(StrokeTablePath(appDir.toStdString())) {
    setObjectName(QStringLiteral("TFrmLiuRen"));
    setWindowTitle(use == Use::Lots ? QStringLiteral("诸葛神数") : QStringLiteral("李淳风六壬时课"));
    // The lot panel lies over the lesson controls and hides them while it is shown.
    auto* stack = new QGridLayout(this);
    auto* lessonPage = new QWidget;
    BuildLessonPage(lessonPage);
    BuildLotPanel();
    stack->addWidget(lessonPage, 0, 0);
    stack->addWidget(lotPanel_, 0, 0);
    lessonPage->setVisible(use == Use::HourLesson);
    // Only the lesson use starts on today's date; the lots use leaves the lesson lists at their
    // first rows.
    if (use == Use::HourLesson) ChooseToday();
    lotPanel_->setVisible(use == Use::Lots);
    setFixedSize(600, 420);
    // Centred on the parent's screen, or on the primary screen when there is no parent.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void LiuRenWindow::BuildLessonPage(QWidget* page) {
    monthList_ = NewChoiceList(QStringLiteral("lstm"), kLessonMonthCount, LessonMonthItem);
    dayList_ = NewChoiceList(QStringLiteral("lstd"), kLessonDayCount, LessonDayItem);
    hourList_ = NewChoiceList(QStringLiteral("lsts"), kLessonHourCount, LessonHourItem);
    lessonMemo_ = NewTextMemo(QStringLiteral("Memo1"), Qt::blue, true);
    QPushButton* help = NewButton(QStringLiteral("BitBtn2"), QStringLiteral("说明"));
    QPushButton* draw = NewButton(QStringLiteral("Btnok"), QStringLiteral("起课"));
    connect(help, &QPushButton::clicked, this, &LiuRenWindow::onLessonHelp);
    connect(draw, &QPushButton::clicked, this, &LiuRenWindow::onDrawLesson);

    auto* lists = new QHBoxLayout;
    for (QListWidget* list : {monthList_, dayList_, hourList_}) lists->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(draw);
    auto* choices = new QVBoxLayout;
    choices->addLayout(lists);
    choices->addLayout(buttons);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(choices, 2);
    row->addWidget(lessonMemo_, 3);
}

void LiuRenWindow::BuildLotPanel() {
    lotPanel_ = new QWidget;
    lotPanel_->setObjectName(QStringLiteral("panzg"));
    auto* label = new QLabel(QStringLiteral("测字"));
    SetTextColour(label, Qt::red);
    charactersEdit_ = new QLineEdit(QStringLiteral("求测字"));
    charactersEdit_->setObjectName(QStringLiteral("ledthz"));
    charactersEdit_->setToolTip(QStringLiteral("输入三个汉字"));
    // The limit counts UTF-16 units, not characters.
    charactersEdit_->setMaxLength(6);
    label->setBuddy(charactersEdit_);
    auto* draw = new QPushButton(QStringLiteral("推测"));
    draw->setObjectName(QStringLiteral("Btnce"));
    draw->setDefault(true);
    QPushButton* help = NewButton(QStringLiteral("BitBtn1"), QStringLiteral("说明"));
    lotMemo_ = NewTextMemo(QStringLiteral("Memo2"), Qt::darkGreen, false);
    connect(draw, &QPushButton::clicked, this, &LiuRenWindow::onDrawLot);
    connect(help, &QPushButton::clicked, this, &LiuRenWindow::onLotHelp);

    auto* input = new QHBoxLayout;
    input->addWidget(label);
    input->addWidget(charactersEdit_, 1);
    input->addWidget(draw);
    input->addStretch(1);
    input->addWidget(help);
    auto* column = new QVBoxLayout(lotPanel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(input);
    column->addWidget(lotMemo_, 1);
}

void LiuRenWindow::ChooseToday() {
    // Today's lunar month and day (a leap month counts as its number) and the clock's hour; a
    // clock outside the calendar's years leaves the first items chosen.
    const QDateTime now = QDateTime::currentDateTime();
    // Outside the calendar's years, no conversion is tried.
    if (!InCalendarYears(now.date().year())) return;
    const YiTime today{static_cast<int16_t>(now.date().year()), static_cast<int16_t>(now.date().month()),
                       static_cast<int16_t>(now.date().day()), 0, 0};
    YiTime lunar;
    ChineseCalendar().SolarToLunar(today, lunar);
    // The lists are zero-based, so lunar month 1 and day 1 are row 0, while the clock's hour, 0 to
    // 23, is used as the row as it is.
    monthList_->setCurrentRow(lunar.month - 1);
    dayList_->setCurrentRow(lunar.day - 1);
    hourList_->setCurrentRow(now.time().hour());
}

void LiuRenWindow::onDrawLesson() {
    lessonMemo_->setPlainText(
        FromGbk(HourLessonText(monthList_->currentRow(), dayList_->currentRow(), hourList_->currentRow())));
}

void LiuRenWindow::onDrawLot() {
    std::string input;
    QString error;
    // Text that cannot be put in GBK is rejected before any lot is drawn: the memo is emptied, the
    // error is shown and focus returns to the edit.
    if (!ToGbk(charactersEdit_->text(), input, error)) {
        lotMemo_->clear();
        Tell(this, ErrorCaption(), error, QMessageBox::Critical);
        charactersEdit_->setFocus();
        return;
    }
    const LotDraw draw = DrawLot(strokeTablePath_, input);
    if (!draw.ok) {
        // The result says whether the failure is an error or a notice, and whether the typed text
        // should be cleared.
        const QMessageBox::Icon icon = draw.errorIcon ? QMessageBox::Critical : QMessageBox::Information;
        lotMemo_->clear();  // the last lot is not the lot of what was typed now
        Tell(this, FromGbk(draw.caption), FromGbk(draw.message), icon);
        if (draw.clearInput) charactersEdit_->clear();
        charactersEdit_->setFocus();
        return;
    }
    lotMemo_->clear();
    lotMemo_->setPlainText(FromGbk(draw.text));
}

void LiuRenWindow::onLessonHelp() {
    Tell(this, ExplanationCaption(), QStringLiteral("根据时间（农历）起一课断吉凶。"));
}

void LiuRenWindow::onLotHelp() {
    Tell(this, ExplanationCaption(), QStringLiteral("输入三个汉字就可抽一签断吉凶。\n笔画数以繁体字计算。"));
}

}  // namespace chenglan::ui
