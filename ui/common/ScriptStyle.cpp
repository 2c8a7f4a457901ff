/*
 * Converts text as it is drawn: drawItemText converts with Interface, and drawControl converts
 * list, table and tree items with Content and menu items with Interface. In each case drawControl
 * hands a converted copy of the option to the base style. While the base style draws from such a
 * copy, or for a widget that keeps its texts, drawingAsGiven_ is raised. The drawItemText calls
 * the base style makes in turn then draw the text as given instead of converting it twice.
 */
#include "ui/common/ScriptStyle.h"

#include <QStyleOption>

#include "ui/common/ScriptDisplay.h"

namespace chenglan::ui {

namespace {

// Runs `draw` with the counter raised.
template <typename Draw>
void AsGiven(int& counter, Draw&& draw) {
    ++counter;
    draw();
    --counter;
}

}  // namespace

ScriptStyle::ScriptStyle(const ScriptDisplay& display, QStyle* baseStyle) : QProxyStyle(baseStyle), display_(display) {}

void ScriptStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                               const QString& text, QPalette::ColorRole textRole) const {
    // drawItemText receives no widget, so the one being painted comes from the display.
    const bool convert = drawingAsGiven_ == 0 && !ScriptDisplay::KeepsItsTexts(display_.PaintingWidget());
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, convert ? display_.Interface(text) : text,
                              textRole);
}

void ScriptStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const auto base = [&](const QStyleOption* o) { QProxyStyle::drawControl(element, o, painter, widget); };
    if (drawingAsGiven_ > 0) return base(option);
    if (ScriptDisplay::KeepsItsTexts(widget)) return AsGiven(drawingAsGiven_, [&] { base(option); });
    if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option); item && element == CE_ItemViewItem) {
        QStyleOptionViewItem converted(*item);
        converted.text = display_.Content(item->text);
        return AsGiven(drawingAsGiven_, [&] { base(&converted); });
    }
    if (const auto* menu = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QStyleOptionMenuItem converted(*menu);
        converted.text = display_.Interface(menu->text);
        return AsGiven(drawingAsGiven_, [&] { base(&converted); });
    }
    base(option);
}

void ScriptStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const {
    const auto base = [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); };
    // Complex controls are only marked when their widget keeps its texts; otherwise their nested
    // drawing converts as usual.
    if (drawingAsGiven_ == 0 && ScriptDisplay::KeepsItsTexts(widget)) return AsGiven(drawingAsGiven_, base);
    base();
}

}  // namespace chenglan::ui
