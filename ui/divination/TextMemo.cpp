/*
 * Builds the text boxes of the divination windows and the 宋体 pixel font they share. The family
 * goes through ResolvePaneFontFamily, as the reading panes' family does, so these boxes use
 * whatever face that resolves to here.
 */
#include "ui/divination/TextMemo.h"

#include "ui/panes/ReadingPane.h"

namespace chenglan::ui {

QFont SongTiPixelFont(int pixels) {
    QFont font(ResolvePaneFontFamily(QStringLiteral("宋体")));
    font.setPixelSize(pixels);
    return font;
}

QPlainTextEdit* NewTextMemo(const QString& objectName, const QColor& colour, bool readOnly) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(objectName);
    memo->setReadOnly(readOnly);
    // Pixel size rather than point size, so the box's text is the same number of pixels whatever
    // the screen's DPI.
    memo->setFont(SongTiPixelFont(14));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Text, colour);
    memo->setPalette(palette);
    return memo;
}

}  // namespace chenglan::ui
