/*
 * Qt syntax highlighter that gives each character an absolute letter spacing, so its drawn width
 * equals GbkWidth times the width of "0" in its own font. For every fragment of the current block
 * it resolves the fragment's font against the document default and measures each character through
 * SpacingFor. SpacingFor caches the result per font and character. Because the spacing is applied
 * through setFormat, it lives only in the layout.
 */
#include "ui/ColumnAligner.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>

#include "ui/GbkQt.h"

namespace chenglan::ui {

ColumnAligner::ColumnAligner(QTextDocument* document) : QSyntaxHighlighter(document) {}

// The key joins font.key() and the character with U+001F, so different fonts never share an entry.
// Example: with "0" 8 wide, a CJK glyph 15 wide gets 2*8-15 = 1, and an "i" 3 wide gets 8-3 = 5.
qreal ColumnAligner::SpacingFor(const QFont& font, QChar ch) {
    const QString key = font.key() + QChar(0x1F) + ch;
    auto it = cache_.constFind(key);
    if (it != cache_.constEnd()) return *it;
    QFontMetricsF metrics(font);
    const qreal column = metrics.horizontalAdvance(QStringLiteral("0"));
    const qreal natural = metrics.horizontalAdvance(QString(ch));
    const qreal spacing = column * GbkWidth(ch) - natural;
    cache_.insert(key, spacing);
    return spacing;
}

void ColumnAligner::highlightBlock(const QString&) {
    const QTextBlock block = currentBlock();
    const QFont base = document()->defaultFont();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        const QFont font = fragment.charFormat().font().resolve(base);
        const QString text = fragment.text();
        // setFormat takes block-relative positions, while the run indices below are relative to
        // the fragment.
        const int start = fragment.position() - block.position();
        // Runs of characters needing the same spacing share one format range.
        int runStart = 0;
        qreal runSpacing = 0;
        // A run whose spacing is zero is left without a format.
        auto flush = [&](int end) {
            if (end > runStart && runSpacing != 0) {
                QTextCharFormat format;
                format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                format.setFontLetterSpacing(runSpacing);
                setFormat(start + runStart, end - runStart, format);
            }
        };
        for (int i = 0; i < text.size(); ++i) {
            const qreal spacing = SpacingFor(font, text[i]);
            // i == 0 opens a fresh run at each fragment's start; flush(0) writes nothing because
            // end equals runStart.
            if (i == 0 || spacing != runSpacing) {
                flush(i);
                runStart = i;
                runSpacing = spacing;
            }
        }
        // Closes the fragment's last run.
        flush(static_cast<int>(text.size()));
    }
}

}  // namespace chenglan::ui
