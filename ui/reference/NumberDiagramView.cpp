#include "ui/reference/NumberDiagramView.h"

#include <QFontMetrics>
#include <QPainter>
#include <variant>

#include "reference/NumberDiagrams.h"
#include "ui/common/GbkQt.h"
#include "ui/common/ScriptDisplay.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan::ui {
namespace {

// Font sizes are points at 96 dots per inch, as the diagram's geometry was laid out for them.
int PixelsOfPoints(int points) { return (points * 96 + 36) / 72; }

constexpr double kIdeographicAscent = 0.88;

QColor ColourOf(Ink ink) {
    switch (ink) {
        case Ink::kRed: return QColor(255, 0, 0);
        case Ink::kBlue: return QColor(0, 0, 255);
        case Ink::kBlack: break;
    }
    return QColor(0, 0, 0);
}

QColor BackgroundColour() { return QColor(kBackgroundRgb[0], kBackgroundRgb[1], kBackgroundRgb[2]); }

}  // namespace

NumberDiagramView::NumberDiagramView(QWidget* parent)
    : QWidget(parent), diagram_(kNumberDiagramSide, kNumberDiagramSide, {}) {
    setObjectName(QStringLiteral("img1"));
    setFixedSize(kNumberDiagramSide, kNumberDiagramSide);
    textFont_ = QFont(ResolvePaneFontFamily(QStringLiteral("宋体")));
    textFont_.setPixelSize(PixelsOfPoints(kTextPointSize));
}

// A Chinese character fills its em square: its height is the font's pixel size (the line height
// of a CJK font adds much leading, which would push the labels off their places).
CharacterSize NumberDiagramView::Character() const {
    const QFontMetrics metrics(textFont_);
    return {metrics.horizontalAdvance(QStringLiteral("字")), textFont_.pixelSize()};
}

void NumberDiagramView::SetDiagram(Diagram diagram) {
    diagram_ = std::move(diagram);
    update();
}

void NumberDiagramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, diagram_, textFont_);
}

void NumberDiagramView::Paint(QPainter& painter, const Diagram& diagram, const QFont& textFont) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor background = BackgroundColour();
    // Shapes sit on pixel centres so that one-pixel lines stay sharp at any pixel ratio.
    const QPointF pixelCentre(0.5, 0.5);
    auto at = [&](DiagramPoint p) { return QPointF(p.x, p.y) + pixelCentre; };
    for (const DiagramStep& step : diagram.steps()) {
        if (std::holds_alternative<Background>(step)) {
            painter.setPen(Qt::black);
            painter.setBrush(background);
            painter.drawRect(QRectF(0, 0, diagram.width() - 1, diagram.height() - 1).translated(pixelCentre));
        } else if (const auto* c = std::get_if<Circle>(&step)) {
            painter.setPen(ColourOf(c->ink));
            painter.setBrush(background);
            painter.drawEllipse(at(c->centre), c->radiusX, c->radiusY);
        } else if (const auto* a = std::get_if<Arc>(&step)) {
            painter.setPen(ColourOf(a->ink));
            painter.setBrush(Qt::NoBrush);
            const QRectF box(at(a->centre) - QPointF(a->radius, a->radius), QSizeF(2 * a->radius, 2 * a->radius));
            painter.drawArc(box, qRound(a->startDegrees * 16), qRound(a->spanDegrees * 16));
        } else if (const auto* s = std::get_if<Stroke>(&step)) {
            painter.setPen(ColourOf(s->ink));
            painter.drawLine(at(s->from), at(s->to));
        } else if (const auto* l = std::get_if<Label>(&step)) {
            QFont font = textFont;
            font.setPixelSize(PixelsOfPoints(l->pointSize));
            painter.setFont(font);
            painter.setPen(ColourOf(l->ink));
            // The label's top is the top of the characters' em square, which stands
            // kIdeographicAscent of an em above the baseline.
            painter.drawText(QPointF(l->topLeft.x, l->topLeft.y + kIdeographicAscent * font.pixelSize()),
                             ScriptDisplay::ShownContent(FromGbk(l->text)));
        }
    }
}

}  // namespace chenglan::ui
