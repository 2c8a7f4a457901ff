/*
 * Adds letter spacing to each character so that its advance becomes its GBK width times the
 * advance of "0" in its own font. highlightBlock walks the fragments of the current block,
 * resolves each fragment's font against the document's default, and takes that font's FontSpacing
 * from a cache that is filled on first use. FontSpacing caches one spacing per character code, so
 * each character is measured once per font. Neighbouring characters with the same spacing share
 * one format range.
 */
#include "ui/panes/ColumnAligner.h"

#include <QTextBlock>
#include <QTextDocument>

#include "ui/common/GbkQt.h"

namespace chenglan::ui {

ColumnAligner::ColumnAligner(QTextDocument* document) : QSyntaxHighlighter(document) {}

ColumnAligner::FontSpacing::FontSpacing(const QFont& font)
    : metrics_(font), column_(metrics_.horizontalAdvance(QStringLiteral("0"))) {}

qreal ColumnAligner::FontSpacing::For(QChar ch) {
    auto it = spacing_.constFind(ch.unicode());
    if (it != spacing_.constEnd()) return *it;
    // Example: where "0" is 8 px wide and a character of GBK width 2 is drawn 14 px wide, the
    // spacing is 8 * 2 - 14 = 2 px. A negative result narrows a character that is drawn too wide.
    const qreal spacing = column_ * GbkWidth(ch) - metrics_.horizontalAdvance(ch);
    spacing_.insert(ch.unicode(), spacing);
    return spacing;
}

ColumnAligner::FontSpacing& ColumnAligner::SpacingOf(const QFont& font) {
    auto it = fonts_.find(font);
    if (it == fonts_.end()) it = fonts_.insert(font, FontSpacing(font));
    return *it;
}

void ColumnAligner::highlightBlock(const QString&) {
    const QTextBlock block = currentBlock();
    const QFont base = document()->defaultFont();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        // resolve(base) fills in whatever the fragment leaves unset from the pane's default font,
        // so unformatted text and text in that font share one cache entry.
        FontSpacing& spacingOf = SpacingOf(fragment.charFormat().font().resolve(base));
        const QString text = fragment.text();
        const int start = fragment.position() - block.position();
        // Runs of characters needing the same spacing share one format range.
        int runStart = 0;
        qreal runSpacing = 0;
        auto flush = [&](int end) {
            // A run needing no spacing gets no format, so characters that already fill their
            // columns keep their own layout.
            if (end > runStart && runSpacing != 0) {
                QTextCharFormat format;
                format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                format.setFontLetterSpacing(runSpacing);
                setFormat(start + runStart, end - runStart, format);
            }
        };
        for (int i = 0; i < text.size(); ++i) {
            const qreal spacing = spacingOf.For(text[i]);
            // At i == 0 the flush does nothing because the run is still empty; it only opens the
            // first run.
            if (i == 0 || spacing != runSpacing) {
                flush(i);
                runStart = i;
                runSpacing = spacing;
            }
        }
        flush(static_cast<int>(text.size()));
    }
}

}  // namespace chenglan::ui
