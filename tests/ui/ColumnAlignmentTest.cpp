// Every character of a chart row must start at its GBK column: the chart is laid out by bytes.
#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QtTest>

#include "GbkText.h"
#include "ui/panes/ReadingPane.h"

using namespace chenglan::ui;

// Lays a sample chart into a ReadingPane at several fonts, sizes and styles, then measures how far
// each character's x lies from the column its GBK byte count gives it.
class ColumnAlignmentTest : public QObject {
    Q_OBJECT

    static QString Chart() {
        // The chart mixes ASCII spaces and marks with CJK text, line strokes and a full-width
        // space, so rows hold characters of different GBK widths.
        return QStringLiteral(
            "干支：  己卯年  丙子月  戊午日  戊午时  (卦身：午)\n"
            "主变卦    天风姤(乾宫)  之  乾为天(乾宫)  [空亡:子、丑]\n"
            "朱雀          ━━━  父母戌土      ━━━  父母戌土 世 \n"
            "螣蛇 妻财寅木 ━━━  子孙亥水      ━━━  妻财寅木    \n"
            "勾陈          ━　━×父母丑土 世   ━━━  子孙子水    \n"
            "白虎          ━━━○兄弟酉金      ━━━  父母辰土 应 ");
    }

    // Largest distance, in pixels, between a character's x and its GBK column.
    static qreal WorstOffset(ReadingPane& pane) {
        // The pane is sized, shown and left to process events, so each block has a layout before
        // it is read; blocks still without one are skipped.
        pane.resize(1200, 400);
        pane.show();
        QCoreApplication::processEvents();
        qreal worst = 0;
        for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
            QTextLayout* layout = block.layout();
            const QString text = block.text();
            // An empty block would also leave endBytes at zero and divide by zero below, so it is
            // skipped along with unlaid blocks.
            if (!layout || layout->lineCount() == 0 || text.isEmpty()) continue;
            const QTextLine line = layout->lineAt(0);
            const qreal x0 = line.cursorToX(0);
            int bytes = 0;
            int endBytes = 0;
            for (QChar c : text) endBytes += GbkWidth(c);
            // The unit is the row's whole width over its byte count: a row 400 pixels wide holding
            // 50 GBK bytes gives 8 pixels a byte, so the character after 10 bytes should start 80
            // pixels after x0.
            const qreal unit = (line.cursorToX(static_cast<int>(text.size())) - x0) / endBytes;
            for (int i = 0; i < text.size(); ++i) {
                // The offset is taken before the character's own width is added, so each
                // character's start is compared with the bytes that come before it.
                worst = qMax(worst, qAbs(line.cursorToX(i) - x0 - bytes * unit));
                bytes += GbkWidth(text[i]);
            }
            // The column unit must be the font's ASCII advance, so ASCII keeps its natural width.
            const QFont font = block.begin().fragment().charFormat().font().resolve(pane.document()->defaultFont());
            const QFontMetricsF metrics(font);
            // The unit's error against the '0' advance is multiplied by endBytes, the drift at the
            // row's end, so even a small per-byte mismatch on a long row breaks the 0.5 pixel
            // limit.
            worst = qMax(worst, qAbs(unit - metrics.horizontalAdvance(QStringLiteral("0"))) * endBytes);
        }
        return worst;
    }

private slots:
    // Rows cover 宋体 at four point sizes and a Latin family whose CJK glyphs must come from
    // fallback.
    void columnsLineUpAtEverySize_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::newRow("宋体 12pt") << QStringLiteral("宋体") << 12;
        QTest::newRow("宋体 9pt") << QStringLiteral("宋体") << 9;
        QTest::newRow("宋体 11pt") << QStringLiteral("宋体") << 11;
        QTest::newRow("宋体 17pt") << QStringLiteral("宋体") << 17;
        QTest::newRow("Latin font with CJK fallback") << QStringLiteral("DejaVu Sans") << 12;
    }

    void columnsLineUpAtEverySize() {
        QFETCH(QString, family);
        QFETCH(int, points);
        ReadingPane pane;
        pane.SetPaneFont(family, points);
        pane.setPlainText(Chart());
        // WorstOffset runs a second time only to print the measured value when the check fails; it
        // resizes and shows the pane afresh.
        QVERIFY2(WorstOffset(pane) < 0.5, qPrintable(QString::number(WorstOffset(pane))));
    }

    void styledSpansKeepTheirColumns() {
        ReadingPane pane;
        pane.SetPaneFont(QStringLiteral("宋体"), 12);
        // Spans are given as byte offsets into the GBK bytes, so row starts are searched for in
        // those bytes rather than in the QString.
        const std::string gbk = Gbk(Chart());
        // As the reading styles its panes: a blue run inside the first row, a red bold row,
        // and the rest of the text two points smaller.
        const int secondRow = static_cast<int>(gbk.find('\n')) + 1;
        // thirdRow is one past the second newline; the red span runs from secondRow up to, but not
        // over, that newline.
        const int thirdRow = static_cast<int>(gbk.find('\n', secondRow)) + 1;
        chenglan::PaneText styled{gbk, {}};
        // 38 bytes reach to the end of 戊午时: the first row's fifteen CJK characters and colon
        // before it take two bytes each, 30 in all, and its four gaps of two spaces take 8.
        styled.spans.push_back({0, 38, chenglan::kPaneBlue, {}, {}});
        styled.spans.push_back(
            {std::size_t(secondRow), std::size_t(thirdRow - secondRow - 1), chenglan::kPaneRed, {}, true});
        // The last span runs from thirdRow to the end with a size change of -2, the two points
        // smaller the comment above describes.
        styled.spans.push_back({std::size_t(thirdRow), gbk.size() - thirdRow, {}, -2, {}});
        pane.ShowPaneText(styled);
        // Styling must leave the text as given and must not mark the pane edited.
        QCOMPARE(pane.toPlainText(), Chart());
        QVERIFY(!pane.IsEdited());
        QVERIFY2(WorstOffset(pane) < 0.5, qPrintable(QString::number(WorstOffset(pane))));
    }

    // 字体设置 and 默认 reach the reading on view at once, sizes keeping their steps, columns straight.
    void newPaneFontRestylesTheTextOnView() {
        ReadingPane pane;
        pane.SetPaneFont(QStringLiteral("宋体"), 12);
        const std::string gbk = Gbk(Chart());
        // The third row starts one past the second newline, found as in
        // styledSpansKeepTheirColumns.
        const int thirdRow = static_cast<int>(gbk.find('\n', gbk.find('\n') + 1)) + 1;
        pane.ShowPaneText({gbk, {{std::size_t(thirdRow), gbk.size() - thirdRow, {}, -2, {}}}});
        const auto sizeAt = [&](const QString& what) {
            QTextCursor c(pane.document());
            // The cursor sits one past the word's start because charFormat reports the character
            // before the cursor, here the word's first character.
            c.setPosition(static_cast<int>(pane.toPlainText().indexOf(what)) + 1);
            return c.charFormat().font().resolve(pane.document()->defaultFont()).pointSizeF();
        };
        pane.SetPaneFont(QStringLiteral("宋体"), 16);
        // A new pane font size reaches every row while the smaller rows keep their two-point step:
        // 16 and 14 here, then 9 and 7.
        QCOMPARE(sizeAt(QStringLiteral("干支")), 16.0);
        QCOMPARE(sizeAt(QStringLiteral("朱雀")), 14.0);
        QVERIFY(!pane.IsEdited());
        QVERIFY2(WorstOffset(pane) < 0.5, qPrintable(QString::number(WorstOffset(pane))));
        pane.SetPaneFont(QStringLiteral("DejaVu Sans"), 9);
        QCOMPARE(sizeAt(QStringLiteral("干支")), 9.0);
        QCOMPARE(sizeAt(QStringLiteral("朱雀")), 7.0);
        QVERIFY2(WorstOffset(pane) < 0.5, qPrintable(QString::number(WorstOffset(pane))));
    }

    // Asked for 宋体, ResolvePaneFontFamily must answer with a family whose name contains Noto Sans
    // Mono CJK.
    void resolvesSongTiToAnAligningFont() {
        const QString family = ResolvePaneFontFamily(QStringLiteral("宋体"));
        QVERIFY2(family.contains(QStringLiteral("Noto Sans Mono CJK")), qPrintable(family));
    }
};

QTEST_MAIN(ColumnAlignmentTest)
#include "ColumnAlignmentTest.moc"
