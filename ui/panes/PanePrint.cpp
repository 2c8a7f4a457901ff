#include "ui/panes/PanePrint.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

namespace chenglan::ui {
namespace {

// A copy of the document with the pane's layout formats (the column spacing of the chart), laid
// out in screen pixels.
std::unique_ptr<QTextDocument> LaidOutCopy(const QTextDocument& document) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    (void)copy->documentLayout();
    for (QTextBlock from = document.begin(), to = copy->begin(); from.isValid() && to.isValid();
         from = from.next(), to = to.next())
        to.layout()->setFormats(from.layout()->formats());
    return copy;
}

// The right edge of the widest row that may not wrap, with the document's margin after it.
qreal WidestUnbrokenRow(const QTextDocument& laidOut) {
    qreal widest = 0;
    for (QTextBlock block = laidOut.begin(); block.isValid(); block = block.next()) {
        if (!block.blockFormat().nonBreakableLines()) continue;
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            widest = qMax(widest, layout->position().x() + line.x() + line.naturalTextWidth());
        }
    }
    return widest > 0 ? widest + laidOut.documentMargin() : 0;
}

qreal Fit(QTextDocument& copy, qreal pageWidth) {
    copy.setTextWidth(pageWidth);
    const qreal widest = WidestUnbrokenRow(copy);
    return widest > pageWidth ? pageWidth / widest : 1.0;
}

}  // namespace

qreal FitToWidth(const QTextDocument& document, qreal pageWidth) {
    const std::unique_ptr<QTextDocument> copy = LaidOutCopy(document);
    return Fit(*copy, pageWidth);
}

bool PrintFitted(const QTextDocument& document, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The text is laid out in screen pixels, as the pane shows it, and the painter turns them
    // into the device's.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal screenDpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    const qreal toDevice = device.logicalDpiX() / screenDpi;
    const QSizeF page(device.width() / toDevice, device.height() / toDevice);
    const std::unique_ptr<QTextDocument> copy = LaidOutCopy(document);
    const qreal fit = Fit(*copy, page.width());
    const QSizeF laidOutPage = page / fit;
    copy->setPageSize(laidOutPage);
    const int pages = copy->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !device.newPage()) return false;
        const QRectF view(QPointF(0, i * laidOutPage.height()), laidOutPage);
        painter.save();
        painter.scale(toDevice * fit, toDevice * fit);
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

}  // namespace chenglan::ui
