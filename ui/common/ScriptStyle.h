// The application's style as ScriptDisplay sets it: the style it is given, drawing every text in
// the chosen script. Items of lists, tables and trees are content (one character for one);
// everything else the style draws is the program's own words.
#pragma once

#include <QProxyStyle>

namespace chenglan::ui {

class ScriptDisplay;

class ScriptStyle : public QProxyStyle {
public:
    ScriptStyle(const ScriptDisplay& display, QStyle* baseStyle);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    const ScriptDisplay& display_;
    // Above zero while a text converted here (or one to keep) is being drawn by the base style,
    // which then draws it as given.
    mutable int drawingAsGiven_ = 0;
};

}  // namespace chenglan::ui
