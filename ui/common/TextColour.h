// A widget's text colour through its palette: cheaper to set up than a style sheet, which brings
// the style-sheet machinery into the window for one colour.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace chenglan::ui {

// Text in `widget` (and the children it passes its palette on to) drawn in `colour`, whether
// the style draws it as window, field or button text.
inline void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

}  // namespace chenglan::ui
