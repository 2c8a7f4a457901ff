// The picture of one month (objectName "Img1"): a 450 x 330 grid of seven columns, the weekday
// names in the top row and under them the days, each with its lunar date, and a dashed green
// marker ("Shape1") on the selected day. All arithmetic is in logical pixels; the picture is
// painted at the screen's device pixel ratio, so text stays sharp on HiDPI screens.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace chenglan {
struct CalendarMonth;
}

namespace chenglan::ui {

// One text of the picture as it was last laid out: what is painted, where, in which colour.
struct GridText {
    QRect box;  // the text is centred in it
    QString text;
    QColor colour;
    int pixelSize = 0;
};

class MonthGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPictureWidth = 450;
    static constexpr int kPictureHeight = 330;
    static constexpr int kCellWidth = kPictureWidth / 7;
    static constexpr int kCellHeight = kPictureHeight / 7;

    explicit MonthGridView(QWidget* parent = nullptr);

    // Lays out the month with `selectedDay` marked and repaints the whole picture.
    void ShowMonth(const CalendarMonth& month, int selectedDay);

    // The texts of the last layout, in painting order.
    const std::vector<GridText>& Texts() const { return texts_; }
    // The cell a day occupies (row 1 holds the first week), or an empty rectangle.
    QRect CellOfDay(int day) const;
    // The day whose cell holds `point`, or 0.
    int DayAt(QPoint point) const;
    QWidget* Marker() const { return marker_; }

signals:
    // A left click on a day of the month.
    void dayClicked(int day);
    // An arrow key: move the selection by this many days (-7, -1, 1 or 7).
    void stepRequested(int days);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddText(const QRect& box, const QString& text, const QColor& colour, int pixelSize);

    std::vector<GridText> texts_;
    QString fontFamily_;
    int firstWeekday_ = 0;
    int dayCount_ = 0;
    QWidget* marker_;
};

}  // namespace chenglan::ui
