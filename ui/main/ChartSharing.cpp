/*
 * Turns the chart on view into shareable forms. ChartTextToShare converts the six-line pane's text
 * and the memo to GBK, builds the share text from them with ChartShareText, and decodes the result
 * back. CopyChartText uses it and puts a non-empty result on the clipboard. ReadingImage renders a
 * copy of a pane's document into an image. SaveReadingImage asks for a file and writes that image
 * as PNG. All of them report failures in message boxes over the given parent.
 */
#include "ui/main/ChartSharing.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <memory>
#include <string>

#include "engine/ChartShareText.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan::ui {

bool ChartTextToShare(QWidget* parent, const ReadingPane& sixLinePane, const QString& memo, QString& text) {
    std::string pane, analysis;
    QString error;
    // The || stops at the first failed conversion, so `error` holds the message of that one only.
    // If the pane fails, the memo is never converted.
    if (!ToGbk(sixLinePane.toPlainText(), pane, error) || !ToGbk(memo, analysis, error)) {
        Tell(parent, ErrorCaption(), error, QMessageBox::Critical);
        return false;
    }
    text = FromGbk(ChartShareText(pane, analysis));
    return true;
}

bool CopyChartText(QWidget* parent, const ReadingPane& sixLinePane, const QString& memo) {
    QString text;
    if (!ChartTextToShare(parent, sixLinePane, memo, text)) return false;
    // An empty result means ChartShareText found no chart in the pane, so the clipboard is left as
    // it was.
    if (text.isEmpty()) {
        Tell(parent, HintCaption(), QStringLiteral("没有可复制的盘面，请先排盘。"));
        return false;
    }
    QApplication::clipboard()->setText(text);
    return true;
}

QImage ReadingImage(const ReadingPane& pane, qreal ratio) {
    // A clone is laid out and painted, so setting its text width leaves the pane on screen
    // untouched. The unique_ptr deletes the clone on return.
    const std::unique_ptr<QTextDocument> document(pane.document()->clone());
    document->setTextWidth(pane.viewport()->width());
    const QSizeF size = document->size();
    // Pixels are the document's size in points times `ratio`, for example 400×300 at ratio 2 gives
    // 800×600. setDevicePixelRatio then lets the painter keep drawing in points.
    QImage image((size * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // A pane without a valid background colour is drawn on white.
    image.fill(pane.Background().isValid() ? pane.Background() : QColor(Qt::white));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    document->drawContents(&painter);
    return image;
}

bool SaveReadingImage(QWidget* parent, const ReadingPane& pane) {
    const QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("保存为图片"), QStringLiteral("盘面.png"),
                                                      QStringLiteral("PNG (*.png)"));
    if (file.isEmpty()) return false;
    // A widget not on any screen counts as ratio 1. For example, a screen ratio of 1.5 makes the
    // picture 3 pixels per point.
    const qreal screenRatio = parent->screen() ? parent->screen()->devicePixelRatio() : 1.0;
    if (!ReadingImage(pane, 2 * screenRatio).save(file, "PNG")) {
        Tell(parent, ErrorCaption(), QStringLiteral("图片无法写入：") + file, QMessageBox::Critical);
        return false;
    }
    return true;
}

}  // namespace chenglan::ui
