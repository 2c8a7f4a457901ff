// Keeps the reading panes' chart columns straight: every character is drawn exactly as wide as
// its GBK byte count times the width of one ASCII column of its font, whatever the font, its
// fallbacks, the size or the screen. It only adds letter spacing in the layout; the pane's text
// and character formats stay untouched.
#pragma once

#include <QHash>
#include <QSyntaxHighlighter>

namespace chenglan::ui {

class ColumnAligner : public QSyntaxHighlighter {
public:
    explicit ColumnAligner(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    // Extra spacing for `ch` in `font` so that it fills its GBK columns.
    qreal SpacingFor(const QFont& font, QChar ch);
    QHash<QString, qreal> cache_;
};

}  // namespace chenglan::ui
