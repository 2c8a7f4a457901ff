#include "ui/panes/ReadingPane.h"

#include <QFontDatabase>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "engine/ChartShareText.h"
#include "ui/common/GbkQt.h"
#include "ui/common/ScriptDisplay.h"
#include "ui/panes/ColumnAligner.h"

namespace chenglan::ui {

QString ResolvePaneFontFamily(const QString& name) {
    static const QStringList songKin = {QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("SimSun"),
                                        QStringLiteral("NSimSun")};
    static const QStringList aligning = {QStringLiteral("Noto Sans Mono CJK SC"),
                                         QStringLiteral("Noto Sans Mono CJK TC"), QStringLiteral("Noto Sans CJK SC")};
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
    const QString oldFamily = ResolvePaneFontFamily(family_);
    const int oldSize = pointSize_;
    family_ = family;
    pointSize_ = pointSize > 0 ? pointSize : 12;
    RestyleText(oldFamily, oldSize);
    QFont font(ResolvePaneFontFamily(family));
    font.setPointSize(pointSize_);
    font.setStyleHint(QFont::TypeWriter);
    document()->setDefaultFont(font);
    setFont(font);
    aligner_->rehighlight();
}

void ReadingPane::RestyleText(const QString& oldFamily, int oldSize) {
    const QString newFamily = ResolvePaneFontFamily(family_);
    const int shift = pointSize_ - oldSize;
    if (shift == 0 && newFamily == oldFamily) return;
    // The text carries its sizes (the reading's larger and smaller runs) in its character formats:
    // each run moves by the same number of points, so the runs keep their sizes relative to the
    // pane. Runs in the pane's old family take the new one; other families stay as the user set them.
    struct Restyle {
        int from;
        int length;
        QTextCharFormat format;
    };
    QList<Restyle> restyles;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat current = fragment.charFormat();
            QTextCharFormat change;
            if (current.fontPointSize() > 0) change.setFontPointSize(qMax(1.0, current.fontPointSize() + shift));
            const QStringList families = current.fontFamilies().toStringList();
            if (!families.isEmpty() && families.first() == oldFamily) change.setFontFamilies({newFamily});
            if (!change.properties().isEmpty()) restyles.append({fragment.position(), fragment.length(), change});
        }
    }
    if (restyles.isEmpty()) return;
    const bool edited = document()->isModified();  // a new font is no edit of the text
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const Restyle& r : restyles) {
        cursor.setPosition(r.from);
        cursor.setPosition(r.from + r.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(r.format);
    }
    cursor.endEditBlock();
    document()->setModified(edited);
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

QList<ReadingPane::FormatRun> ReadingPane::FormatRuns(const PaneText& pane, const DisplayText& display) const {
    const int length = static_cast<int>(display.text().size());
    struct Range {
        int from, to;
        QTextCharFormat format;
    };
    QList<Range> styled;
    QList<int> cuts = {0, length};
    for (const StyleSpan& span : pane.spans) {
        const int from = display.PositionOfByte(span.position);
        const int to = display.PositionOfByte(span.position + span.length);
        if (to <= from) continue;
        QTextCharFormat format;
        if (span.colour) format.setForeground(QColor(QRgb(*span.colour)));
        if (span.sizeDelta) format.setFontPointSize(pointSize_ + *span.sizeDelta);
        if (span.bold) format.setFontWeight(*span.bold ? QFont::Bold : QFont::Normal);
        styled.append({from, to, format});
        cuts << from << to;
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    plain.setFontPointSize(pointSize_);
    plain.setFontWeight(QFont::Normal);
    // Between two cuts every span either covers the whole piece or none of it; the spans merge
    // over it in order.
    QList<FormatRun> runs;
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        FormatRun run{cuts[i], cuts[i + 1], plain};
        for (const Range& range : styled)
            if (range.from <= run.from && run.to <= range.to) run.format.merge(range.format);
        if (!runs.isEmpty() && runs.last().format == run.format)
            runs.last().to = run.to;
        else
            runs.append(run);
    }
    return runs;
}

void ReadingPane::ShowPaneText(const PaneText& pane) {
    const DisplayText display(pane.text);
    const QList<FormatRun> runs = FormatRuns(pane, display);
    // The whole text goes in as one edit with its formats, so that the document is laid out and
    // its columns aligned once; like any replaced content it leaves no undo history behind. It goes
    // in already in the script on view (one character for one, so the runs still fit).
    QTextDocument* doc = document();
    ScriptDisplay* script = ScriptDisplay::OfApplication();
    const QString text = script ? script->ForDocument(*doc, display.text()) : display.text();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockCharFormat(QTextCharFormat());  // as an emptied document has it
    for (const FormatRun& run : runs) cursor.insertText(text.mid(run.from, run.to - run.from), run.format);
    cursor.endEditBlock();
    KeepChartRowsWhole();
    doc->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
    doc->setModified(false);
}

void ReadingPane::KeepChartRowsWhole() {
    QTextDocument* doc = document();
    const auto isAnalysisHeading = [](const QTextBlock& block) {
        std::string line;
        QString error;
        return ToGbk(block.text(), line, error) && IsAnalysisHeading(line);
    };
    QTextBlock heading = doc->begin();
    while (heading.isValid() && !isAnalysisHeading(heading)) heading = heading.next();
    if (!heading.isValid()) return;
    const bool edited = doc->isModified();
    QTextCursor cursor(doc);
    cursor.joinPreviousEditBlock();  // one step with the edit that brought the reading in
    for (QTextBlock row = doc->begin(); row != heading; row = row.next()) {
        if (row.blockFormat().nonBreakableLines()) continue;
        QTextBlockFormat whole;
        whole.setNonBreakableLines(true);
        cursor.setPosition(row.position());
        cursor.mergeBlockFormat(whole);
    }
    cursor.endEditBlock();
    doc->setModified(edited);
}

}  // namespace chenglan::ui
