#include "ui/panes/ReadingPane.h"

#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>

#include "ui/common/GbkQt.h"
#include "ui/panes/ColumnAligner.h"

namespace chenglan::ui {

QString ResolvePaneFontFamily(const QString& name) {
    static const QStringList songKin = {QStringLiteral("宋体"), QStringLiteral("新宋体"),
                                        QStringLiteral("SimSun"), QStringLiteral("NSimSun")};
    static const QStringList aligning = {QStringLiteral("Noto Sans Mono CJK SC"),
                                         QStringLiteral("Noto Sans Mono CJK TC"),
                                         QStringLiteral("Noto Sans CJK SC")};
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(name, Qt::CaseInsensitive) && !songKin.contains(name)) return name;
    for (const QString& family : aligning)
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    return name;
}

ReadingPane::ReadingPane(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    aligner_ = new ColumnAligner(document());
    SetPaneFont(QStringLiteral("宋体"), 12);
}

ReadingPane::~ReadingPane() = default;

void ReadingPane::SetPaneFont(const QString& family, int pointSize) {
    family_ = family;
    pointSize_ = pointSize > 0 ? pointSize : 12;
    QFont font(ResolvePaneFontFamily(family));
    font.setPointSize(pointSize_);
    font.setStyleHint(QFont::TypeWriter);
    document()->setDefaultFont(font);
    setFont(font);
    aligner_->rehighlight();
}

void ReadingPane::SetBackground(const QColor& color) {
    background_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

bool ReadingPane::IsEdited() const { return document()->isModified(); }

void ReadingPane::ClearPane() {
    clear();
    setToolTip(QString());
    document()->setModified(false);
}

void ReadingPane::ShowPaneText(const PaneText& pane) {
    const DisplayText display(pane.text);
    const QString& text = display.text();
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    plain.setFontPointSize(pointSize_);
    plain.setFontWeight(QFont::Normal);
    clear();
    setCurrentCharFormat(plain);
    setPlainText(text);
    QTextCursor cursor(document());
    for (const StyleSpan& span : pane.spans) {
        const int from = display.PositionOfByte(span.position);
        const int to = display.PositionOfByte(span.position + span.length);
        if (to <= from) continue;
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        if (span.colour) format.setForeground(QColor(QRgb(*span.colour)));
        if (span.sizeDelta) format.setFontPointSize(pointSize_ + *span.sizeDelta);
        if (span.bold) format.setFontWeight(*span.bold ? QFont::Bold : QFont::Normal);
        cursor.mergeCharFormat(format);
    }
    moveCursor(QTextCursor::Start);
    document()->setModified(false);
}

}  // namespace chenglan::ui
