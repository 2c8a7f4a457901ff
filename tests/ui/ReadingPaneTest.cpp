// A reading shown in a pane: the text and its colours as the engine styles them, put in at once.
#include <QTextBlock>
#include <QtTest>

#include "GbkText.h"
#include "engine/Hexagrams.h"
#include "engine/ReadingEngine.h"
#include "ui/panes/ReadingPane.h"

using namespace chenglan;
using namespace chenglan::ui;

// Each check compares a pane filled by ShowPaneText with a reference pane built step by step. Both
// must have the same text and the same formats in every block and fragment.
class ReadingPaneTest : public QObject {
    Q_OBJECT

    // The panes of a composed reading with moving lines, on the program's own data.
    static ReadingPanes ComposedPanes() {
        QueryInfo q = EmptyQuery();
        // The changed lines are derived from the main lines by ChangedLines, so the two always
        // stay consistent.
        SetQueryText(q.mainLines, "122341");
        SetQueryText(q.changedLines, ChangedLines("122341").c_str());
        q.castTime = {2011, 3, 14, 9, 30};
        q.useGodRelation = 2;
        const ComposedReading composed =
            ReadingEngine(CHENGLAN_BINARY_DIR "/bin").Compose(q, Gbk(QStringLiteral("铜钱摇卦")), {});
        if (!composed.reading) qFatal("reading refused");
        return composed.reading->panes;
    }

    // The same text loaded as plain text, then each span merged over it in order, the chart's rows
    // kept whole.
    static void ShowSpanBySpan(ReadingPane& pane, const PaneText& styled) {
        const DisplayText display(styled.text);
        // The base format is set before setPlainText, so all loaded text starts black, normal
        // weight and at the pane's size.
        QTextCharFormat plain;
        plain.setForeground(Qt::black);
        plain.setFontPointSize(pane.PaneFontSize());
        plain.setFontWeight(QFont::Normal);
        pane.setCurrentCharFormat(plain);
        pane.setPlainText(display.text());
        QTextCursor cursor(pane.document());
        for (const StyleSpan& span : styled.spans) {
            // Span positions are passed through PositionOfByte before being used as document
            // positions. The same is done for each span's end.
            cursor.setPosition(display.PositionOfByte(span.position));
            cursor.setPosition(display.PositionOfByte(span.position + span.length), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            // Only the fields a span sets are applied, and the merge keeps every other property. A
            // bold value of false still writes Normal explicitly.
            if (span.colour) format.setForeground(QColor(QRgb(*span.colour)));
            if (span.sizeDelta) format.setFontPointSize(pane.PaneFontSize() + *span.sizeDelta);
            if (span.bold) format.setFontWeight(*span.bold ? QFont::Bold : QFont::Normal);
            // Spans are merged in list order, so where spans overlap, the later one's properties
            // win.
            cursor.mergeCharFormat(format);
        }
        pane.KeepChartRowsWhole();  // as any reading that comes into a pane
    }

    // Every block's text, formats and fragments, one line each.
    static QStringList Structure(const QTextDocument& doc) {
        // QTextFormat::properties() is a QMap ordered by key, so equal formats always produce
        // equal strings.
        auto describe = [](const QTextFormat& f) {
            QStringList properties;
            const auto all = f.properties();
            for (auto it = all.begin(); it != all.end(); ++it)
                properties << QString::number(it.key()) + '=' + it.value().toString();
            return properties.join(',');
        };
        QStringList lines;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            lines << "block " + block.text() + " | " + describe(block.blockFormat()) + " | " +
                         describe(block.charFormat());
            for (auto it = block.begin(); !it.atEnd(); ++it)
                lines << "  " + it.fragment().text() + " | " + describe(it.fragment().charFormat());
        }
        return lines;
    }

private slots:
    void fillsTheDocumentAsPlainTextWithItsSpansMergedInOrder_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("six-line pane") << 0;
        QTest::newRow("plum pane") << 1;
        QTest::newRow("overlapping spans across line ends") << 2;
    }

    void fillsTheDocumentAsPlainTextWithItsSpansMergedInOrder() {
        QFETCH(int, which);
        const ReadingPanes reading = ComposedPanes();
        PaneText styled = which == 0 ? reading.sixLine : reading.plum;
        // This made-up text mixes CRLF, a blank line and a lone LF. The overlapping spans 2..16
        // and 8..28 test ordering; the span at 10 turns bold off inside a bold span; one span has
        // length zero and the last runs well past the text's end.
        if (which == 2) {
            styled.text = Gbk(QStringLiteral("第一行\r\n第二行 abc\r\n\r\n第四行\n末行"));
            styled.spans = {{2, 14, kPaneBlue, {}, true},
                            {8, 20, kPaneRed, -2, {}},
                            {10, 3, {}, {}, false},
                            {0, 0, kPaneRed, {}, {}},
                            {30, 100, {}, 3, {}}};
        }
        ReadingPane pane, reference;
        // Another reading is shown first, so ShowPaneText must replace the earlier content rather
        // than add to it.
        pane.ShowPaneText(reading.plum);  // something to replace
        pane.ShowPaneText(styled);
        ShowSpanBySpan(reference, styled);
        QCOMPARE(pane.toPlainText(), reference.toPlainText());
        QCOMPARE(Structure(*pane.document()), Structure(*reference.document()));
        // After filling, the cursor has to be at the document's start.
        QCOMPARE(pane.textCursor().position(), 0);
    }

    void aShownReadingIsNeitherEditedNorUndoable() {
        ReadingPane pane;
        pane.ShowPaneText(ComposedPanes().sixLine);
        const QString shown = pane.toPlainText();
        QVERIFY(!pane.IsEdited());
        QVERIFY(!pane.document()->isUndoAvailable());
        // Typing a single character must mark the pane as edited.
        QTest::keyClicks(&pane, QStringLiteral("x"));
        QVERIFY(pane.IsEdited());
        pane.undo();
        // The second undo must not take away the loaded reading, so showing a reading cannot be an
        // undo step.
        pane.undo();
        QCOMPARE(pane.toPlainText(), shown);
    }
};

QTEST_MAIN(ReadingPaneTest)
#include "ReadingPaneTest.moc"
