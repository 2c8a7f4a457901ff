#include "ui/calendar/MonthGridView.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "calendar/CalendarMonth.h"
#include "ui/common/GbkQt.h"
#include "ui/common/ScriptDisplay.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan::ui {
namespace {

const QColor kBackground(255, 255, 200);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Text sizes of the picture: 13, 14, 10 and 9 points on a 96 dpi screen, held in logical pixels
// so that the texts keep their place in the fixed cells whatever the screen reports.
constexpr int kWeekdayPixels = 17;
constexpr int kDayPixels = 19;
constexpr int kTermDayPixels = 13;
constexpr int kLunarPixels = 12;
constexpr int kSmallestPixels = 8;
constexpr int kTextMargin = 5;  // between a text and the grid lines beside it

// The grid's font: a Song face ("宋体") where one is installed, else the panes' CJK face.
QString SongFamily() {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family :
         {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")})
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    return ResolvePaneFontFamily(QStringLiteral("宋体"));
}

QFont GridFont(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

// The dashed green outline on the selected day's cell.
class SelectionMarker : public QWidget {
public:
    explicit SelectionMarker(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Shape1"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(kGreen, 3, Qt::DashLine);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
};

}  // namespace

MonthGridView::MonthGridView(QWidget* parent)
    : QWidget(parent), fontFamily_(SongFamily()), marker_(new SelectionMarker(this)) {
    setObjectName(QStringLiteral("Img1"));
    setFixedSize(kPictureWidth, kPictureHeight);
    setFocusPolicy(Qt::StrongFocus);
    marker_->hide();
}

void MonthGridView::AddText(const QRect& box, const QString& text, const QColor& colour, int pixelSize) {
    // A text wider than its cell less a margin on either side (a lunar month's name with its day)
    // is set smaller until it fits, so that it keeps clear of the grid lines.
    while (pixelSize > kSmallestPixels &&
           QFontMetrics(GridFont(fontFamily_, pixelSize)).horizontalAdvance(text) > box.width() - 2 * kTextMargin)
        --pixelSize;
    texts_.push_back(GridText{box, text, colour, pixelSize});
}

void MonthGridView::ShowMonth(const CalendarMonth& month, int selectedDay) {
    texts_.clear();
    firstWeekday_ = month.firstWeekday;
    dayCount_ = static_cast<int>(month.days.size());
    static const QString kWeekdays = QStringLiteral("一二三四五六日");
    for (int column = 0; column < 7; ++column)
        AddText(QRect(column * kCellWidth, 0, kCellWidth, kCellHeight), QStringLiteral("星期") + kWeekdays[column],
                column < 5 ? kGreen : kRed, kWeekdayPixels);
    const int upper = kCellHeight / 2;
    for (const CalendarDay& day : month.days) {
        const QRect cell = CellOfDay(day.day);
        const QRect top(cell.x(), cell.y(), kCellWidth, upper);
        const QRect bottom(cell.x(), cell.y() + upper, kCellWidth, kCellHeight - upper);
        const QColor colour = day.term ? kRed : kBlue;
        AddText(top, FromGbk(DayHeadingText(day)), colour, day.term ? kTermDayPixels : kDayPixels);
        AddText(bottom, FromGbk(day.lunarName), colour, kLunarPixels);
    }
    const QRect selected = CellOfDay(selectedDay);
    marker_->setGeometry(selected);
    marker_->setVisible(!selected.isEmpty());
    update();
}

QRect MonthGridView::CellOfDay(int day) const {
    if (day < 1 || day > dayCount_) return QRect();
    // Days run left to right from the first day's weekday and wrap after the seventh column.
    const int index = firstWeekday_ + day - 1;
    return QRect((index % 7) * kCellWidth, (1 + index / 7) * kCellHeight, kCellWidth, kCellHeight);
}

int MonthGridView::DayAt(QPoint point) const {
    // The strip right of the seventh column and below the seventh row belongs to no cell.
    if (point.x() < 0 || point.y() < 0 || point.x() >= 7 * kCellWidth || point.y() >= 7 * kCellHeight) return 0;
    const int index = (point.y() / kCellHeight) * 7 + point.x() / kCellWidth - 7;
    return index >= firstWeekday_ && index < firstWeekday_ + dayCount_ ? index - firstWeekday_ + 1 : 0;
}

void MonthGridView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setPen(Qt::black);
    for (int x = 0; x <= kPictureWidth; x += kCellWidth) painter.drawLine(x, 0, x, kPictureHeight);
    for (int y = 0; y <= kPictureHeight; y += kCellHeight) painter.drawLine(0, y, kPictureWidth, y);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const GridText& t : texts_) {
        painter.setFont(GridFont(fontFamily_, t.pixelSize));
        painter.setPen(t.colour);
        painter.drawText(t.box, Qt::AlignCenter, ScriptDisplay::ShownContent(t.text));
    }
}

void MonthGridView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    if (const int day = DayAt(event->position().toPoint())) emit dayClicked(day);
}

void MonthGridView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: emit stepRequested(-1); break;
        case Qt::Key_Right: emit stepRequested(1); break;
        case Qt::Key_Up: emit stepRequested(-7); break;
        case Qt::Key_Down: emit stepRequested(7); break;
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

}  // namespace chenglan::ui
