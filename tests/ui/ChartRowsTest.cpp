// The chart's rows never wrap: a pane narrower than a row scrolls sideways, whether the reading
// was composed or loaded from a file, while the analysis below it wraps; printing makes the
// widest row fit the page.
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "FileContents.h"
#include "GbkText.h"
#include "ui/panes/PaneMenus.h"
#include "ui/panes/PanePrint.h"
#include "ui/panes/ReadingPane.h"
#include "ui/panes/RtfQt.h"

using namespace chenglan;
using namespace chenglan::ui;

namespace {

// A reading as the engine lays it out with the inner stems shown (the widest rows there are),
// and a long sentence of its analysis.
const QString kReading = QStringLiteral(
    "求测人：某人\n"
    "干支：  己卯年  丙子月  戊午日  戊午时  (卦身：午)\n\n"
    "主变卦    天风姤(乾宫)  之  乾为天(乾宫)  [空亡:子、丑]\n\n"
    "朱雀          壬━━━  父母戌土      壬━━━  父母戌土 世 \n\n"
    "螣蛇 妻财寅木 辛━━━  子孙亥水      甲━━━  妻财寅木    \n\n"
    "勾陈          辛━　━×父母丑土 世   甲━━━  子孙子水    \n\n"
    "爻像解析：　\n"
    "【用神】两现可取 3爻兄弟酉金为用。用神酉金休于月令,沐浴于日辰。世爻生扶用神，帮助之力强，有利事物的发展。\n");

// The pane 260 pixels wide at size 16, shown, with `fill` putting the reading in.
struct NarrowPane {
    ReadingPane pane;
    explicit NarrowPane(const std::function<void(ReadingPane&)>& fill) {
        pane.SetPaneFont(QStringLiteral("宋体"), 16);
        pane.resize(260, 400);
        pane.show();
        fill(pane);
        QCoreApplication::processEvents();
    }
};

// Lines each block takes, and whether it is a row of the chart (before the analysis heading).
QList<std::pair<int, bool>> LineCounts(const QTextDocument& doc) {
    QList<std::pair<int, bool>> counts;
    bool chart = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(QStringLiteral("爻像解析"))) chart = false;
        counts.append({block.layout()->lineCount(), chart});
    }
    return counts;
}

}  // namespace

class ChartRowsTest : public QObject {
    Q_OBJECT

private slots:
    void chartRowsDoNotWrapInANarrowPane_data() {
        QTest::addColumn<int>("source");
        QTest::newRow("composed") << 0;
        QTest::newRow("loaded from its RTF file") << 1;
        QTest::newRow("imported as a text file") << 2;
    }
    void chartRowsDoNotWrapInANarrowPane() {
        QFETCH(int, source);
        QTemporaryDir dir;
        NarrowPane narrow([&](ReadingPane& pane) {
            pane.ShowPaneText({Gbk(kReading), {}});
            if (source == 0) return;
            const QString file = dir.filePath(source == 1 ? QStringLiteral("r.rtf") : QStringLiteral("r.txt"));
            QVERIFY(WriteFile(
                file, source == 1 ? DocumentToRtf(*pane.document()) : QByteArray::fromStdString(Gbk(kReading))));
            pane.ClearPane();
            QVERIFY(LoadPaneFile(&pane, file));
        });
        const QList<std::pair<int, bool>> counts = LineCounts(*narrow.pane.document());
        QVERIFY(counts.size() > 10);
        for (const auto& [lines, chart] : counts)
            if (chart) QCOMPARE(lines, 1);
        QVERIFY(counts[counts.size() - 2].first > 1);  // the analysis wraps
        QVERIFY(narrow.pane.horizontalScrollBar()->maximum() > 0);
    }

    // A text without a reading's analysis heading wraps as it is.
    void otherTextWraps() {
        NarrowPane narrow([](ReadingPane& pane) { pane.ShowPaneText({Gbk(QString(60, QChar(0x6587))), {}}); });
        QVERIFY(narrow.pane.document()->begin().layout()->lineCount() > 1);
        QCOMPARE(narrow.pane.horizontalScrollBar()->maximum(), 0);
    }

    // Printing fits the widest row to the page: a page narrower than it makes the text smaller
    // by just that much, a wide page leaves it as it is.
    void printingFitsTheWidestRowToThePage() {
        NarrowPane narrow([](ReadingPane& pane) { pane.ShowPaneText({Gbk(kReading), {}}); });
        const QTextDocument& doc = *narrow.pane.document();
        qreal widest = 0;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            if (block.blockFormat().nonBreakableLines())
                widest = qMax(widest, block.layout()->lineAt(0).naturalTextWidth());
        QVERIFY(widest > 300);
        const qreal fit = FitToWidth(doc, 300);
        QVERIFY2(fit < 1 && fit * widest <= 300 && fit * widest > 250, qPrintable(QString::number(fit)));
        QCOMPARE(FitToWidth(doc, 2000), 1.0);

        QTemporaryDir dir;
        QPdfWriter pdf(dir.filePath(QStringLiteral("r.pdf")));
        pdf.setPageSize(QPageSize(QPageSize::A6));
        QVERIFY(PrintFitted(doc, pdf));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("r.pdf"))).size() > 1000);
    }
};

QTEST_MAIN(ChartRowsTest)
#include "ChartRowsTest.moc"
