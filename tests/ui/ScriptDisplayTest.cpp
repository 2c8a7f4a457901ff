// The script on view: everything shown follows the choice at once, in windows made before and
// after it, while the widgets keep the program's own texts and a reading keeps its colours.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtTest>

#include "GbkText.h"
#include "engine/Hexagrams.h"
#include "engine/ReadingEngine.h"
#include "ui/common/ScriptDisplay.h"
#include "ui/main/MainSettings.h"
#include "ui/panes/ReadingPane.h"

using namespace chenglan;
using namespace chenglan::ui;

class ScriptDisplayTest : public QObject {
    Q_OBJECT

    ScriptDisplay* display_ = nullptr;

    static QImage Rendered(QWidget& widget) {
        QImage image(widget.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        widget.render(&image);
        return image;
    }

    // Every piece of a document: where it starts, how long it is and its format.
    static QList<std::tuple<int, int, QTextCharFormat>> Pieces(const QTextDocument& doc) {
        QList<std::tuple<int, int, QTextCharFormat>> pieces;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                pieces.append({it.fragment().position(), it.fragment().length(), it.fragment().charFormat()});
        return pieces;
    }

private slots:
    void initTestCase() {
        // Around a proxy of its own, as the program has it.
        display_ = &ScriptDisplay::Install(*qApp, new QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
                                           Script::Simplified);
        QCOMPARE(ScriptDisplay::OfApplication(), display_);
    }

    void cleanup() { display_->SetScript(Script::Simplified); }

    void windowsFollowTheChoiceAndKeepTheirTexts() {
        QWidget window;
        window.setWindowTitle(QStringLiteral("澄岚六爻"));
        auto* button = new QPushButton(QStringLiteral("万年历"));
        auto* list = new QListWidget;
        list->addItem(QStringLiteral("乾为天"));
        auto* selectable = new QLabel(QStringLiteral("为之说"));
        selectable->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w :
             {static_cast<QWidget*>(button), static_cast<QWidget*>(list), static_cast<QWidget*>(selectable)})
            layout->addWidget(w);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage simplifiedButton = Rendered(*button);
        const QImage simplifiedList = Rendered(*list);

        display_->SetScript(Script::Taiwan);
        QCOMPARE(window.windowTitle(), QStringLiteral("澄嵐六爻"));
        QCOMPARE(selectable->text(), QStringLiteral("為之說"));
        // Drawn converted; the program still reads its own words back.
        QVERIFY(Rendered(*button) != simplifiedButton);
        QVERIFY(Rendered(*list) != simplifiedList);
        QCOMPARE(button->text(), QStringLiteral("万年历"));
        QCOMPARE(list->item(0)->text(), QStringLiteral("乾为天"));
        // Set while traditional is on view, and a window made after the choice.
        window.setWindowTitle(QStringLiteral("万年历"));
        QCOMPARE(window.windowTitle(), QStringLiteral("萬年曆"));
        QWidget later;
        later.setWindowTitle(QStringLiteral("六爻记录"));
        later.show();
        QCOMPARE(later.windowTitle(), QStringLiteral("六爻記錄"));
        QLabel laterLabel(QStringLiteral("<b>天风姤</b>"));
        laterLabel.show();
        QCOMPARE(laterLabel.text(), QStringLiteral("<b>天風姤</b>"));

        display_->SetScript(Script::Simplified);
        QCOMPARE(window.windowTitle(), QStringLiteral("万年历"));
        QCOMPARE(selectable->text(), QStringLiteral("为之说"));
        QCOMPARE(laterLabel.text(), QStringLiteral("<b>天风姤</b>"));
        QCOMPARE(Rendered(*button), simplifiedButton);
        QCOMPARE(Rendered(*list), simplifiedList);
    }

    void textPutInWholeIsConvertedWhatIsTypedIsNot() {
        display_->SetScript(Script::HongKong);
        QPlainTextEdit memo;
        memo.show();
        memo.setPlainText(QStringLiteral("乾为天\n父母丑土 为之说"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("乾為天\n父母丑土 為之説"));
        QVERIFY(!memo.document()->isModified());
        display_->SetScript(Script::Simplified);
        QCOMPARE(memo.toPlainText(), QStringLiteral("乾为天\n父母丑土 为之说"));  // not 干
        display_->SetScript(Script::Taiwan);
        QCOMPARE(memo.toPlainText(), QStringLiteral("乾為天\n父母丑土 為之說"));
        memo.moveCursor(QTextCursor::End);
        memo.insertPlainText(QStringLiteral("为"));  // as typed: a part of the text
        QCOMPARE(memo.toPlainText(), QStringLiteral("乾為天\n父母丑土 為之說为"));
    }

    // A reading shown in traditional characters: the same pieces in the same formats, only the
    // characters differ; switching back gives the simplified reading exactly.
    void readingKeepsItsColoursInEitherScript() {
        QueryInfo q = EmptyQuery();
        SetQueryText(q.mainLines, "122341");
        SetQueryText(q.changedLines, ChangedLines("122341").c_str());
        q.castTime = {2011, 3, 14, 9, 30};
        const ComposedReading composed =
            ReadingEngine(CHENGLAN_BINARY_DIR "/bin").Compose(q, Gbk(QStringLiteral("铜钱摇卦")), {});
        QVERIFY(composed.reading.has_value());
        ReadingPane pane;
        pane.show();
        pane.ShowPaneText(composed.reading->panes.sixLine);
        const QString simplified = pane.toPlainText();
        const auto pieces = Pieces(*pane.document());

        display_->SetScript(Script::Taiwan);
        const QString converted = pane.toPlainText();
        QCOMPARE(converted, display_->Content(simplified));
        QVERIFY(converted != simplified);
        QCOMPARE(Pieces(*pane.document()), pieces);
        QVERIFY(!pane.IsEdited());

        // Composed anew while traditional is on view: converted as it goes in.
        pane.ClearPane();
        pane.ShowPaneText(composed.reading->panes.sixLine);
        QCOMPARE(pane.toPlainText(), converted);
        QCOMPARE(Pieces(*pane.document()), pieces);

        display_->SetScript(Script::Simplified);
        QCOMPARE(pane.toPlainText(), simplified);
        QCOMPARE(Pieces(*pane.document()), pieces);
    }

    void choiceIsKeptInTheSettings() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mvinit.ini"));
        QVERIFY(!MainSettings::Load(path).script.has_value());  // first start: the locale's
        MainSettings settings;
        settings.script = Script::HongKong;
        QVERIFY(settings.Save(path, false));
        QCOMPARE(MainSettings::Load(path).script, std::optional<Script>(Script::HongKong));
    }
};

QTEST_MAIN(ScriptDisplayTest)
#include "ScriptDisplayTest.moc"
