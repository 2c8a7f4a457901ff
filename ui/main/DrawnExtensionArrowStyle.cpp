/*
 * Makes the program's proxy style draw the two toolbar extension-button icons itself. standardIcon
 * hands out a QIcon backed by a ChevronsEngine for those two pixmaps and passes every other
 * request to the base style. The engine paints two chevrons as a path at any requested size. Its
 * pixmap path paints onto a transparent pixmap through the same paint.
 */
#include "ui/main/DrawnExtensionArrowStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace chenglan::ui {
namespace {

// Two chevrons pointing right (horizontal bars) or down (vertical ones), in the pen colour of
// the icon's mode, drawn at whatever size is asked for.
class ChevronsEngine : public QIconEngine {
public:
    explicit ChevronsEngine(bool horizontal) : horizontal_(horizontal) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // The chevrons fill the largest square centred in `rect`. For a 16×12 rect at the origin,
        // the side is 12, the centre is (7,5), and the box starts at (1.5,−0.5).
        const qreal side = qMin(rect.width(), rect.height());
        const QRectF box(rect.center().x() - side / 2 + 0.5, rect.center().y() - side / 2 + 0.5, side, side);
        QPainterPath path;
        // Each chevron is a quarter of the box wide: the first spans 0.2–0.45 and the second
        // 0.5–0.75, both from 0.25 to 0.75 in height.
        for (qreal start : {0.2, 0.5}) {
            // A chevron pointing right across the box, then turned for a vertical bar.
            const QPointF a(start, 0.25), b(start + 0.25, 0.5), c(start, 0.75);
            auto at = [&](QPointF p) {
                // Swapping x and y mirrors the point across the diagonal, which turns a
                // right-pointing chevron into a downward one.
                if (!horizontal_) p = QPointF(p.y(), p.x());
                return QPointF(box.left() + p.x() * box.width(), box.top() + p.y() * box.height());
            };
            path.moveTo(at(a));
            path.lineTo(at(b));
            path.lineTo(at(c));
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The pen is a tenth of the side but never under one pixel. For example, side 12 gives 1.2
        // and side 8 gives 1.
        painter->setPen(QPen(mode == QIcon::Disabled ? QColor(Qt::gray) : QColor(Qt::black), qMax(1.0, side / 10)));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        painter->restore();
    }

    // Starts transparent so only the strokes show over the button's background.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // QIcon calls clone when it detaches a copy, so each copy keeps the same orientation.
    QIconEngine* clone() const override { return new ChevronsEngine(horizontal_); }

private:
    bool horizontal_;
};

}  // namespace

QIcon DrawnExtensionArrowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                             const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton) return QIcon(new ChevronsEngine(true));
    if (icon == SP_ToolBarVerticalExtensionButton) return QIcon(new ChevronsEngine(false));
    return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace chenglan::ui
