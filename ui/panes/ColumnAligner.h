// Keeps the reading panes' chart columns straight: every character is drawn exactly as wide as
// its GBK byte count times the width of one ASCII column of its font, whatever the font, its
// fallbacks, the size or the screen. It only adds letter spacing in the layout; the pane's text
// and character formats stay untouched.
#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QSyntaxHighlighter>

namespace chenglan::ui {

class ColumnAligner : public QSyntaxHighlighter {
public:
    explicit ColumnAligner(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    // Extra spacing, per character, that makes each character of a font fill its GBK columns.
    class FontSpacing {
    public:
        explicit FontSpacing(const QFont& font);
        qreal For(QChar ch);

    private:
        QFontMetricsF metrics_;
        qreal column_;
        QHash<char16_t, qreal> spacing_;
    };
    FontSpacing& SpacingOf(const QFont& font);

    QHash<QFont, FontSpacing> fonts_;
};

}  // namespace chenglan::ui
