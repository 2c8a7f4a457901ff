// The checks and messages of the record dialogs: 分类保存, 卦例信息, 类别编辑 and 查找卦例.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "CaseFixture.h"
#include "ChildWidget.h"
#include "ModalDriver.h"
#include "Screenshot.h"
#include "records/CaseStore.h"
#include "records/TextIndex.h"
#include "ui/records/CaseInfoDialog.h"
#include "ui/records/CaseSearchDialog.h"
#include "ui/records/ClassListDialog.h"
#include "ui/records/RecordDialogParts.h"
#include "ui/records/SaveCaseDialog.h"

using namespace chenglan;
using namespace chenglan::ui;

namespace {

// The texts of the boxes `press` brings up, each answered with Yes.
QStringList Said(const std::function<void()>& press) {
    // Two Yes answers are queued, so a call that raised a second box would show up as a longer
    // list; each check compares the whole list, which pins down exactly which messages a press
    // produced.
    return Texts(WithAnswers(press, {QMessageBox::Yes, QMessageBox::Yes}));
}

// The record the info dialog is opened on: 23:30 is expected to show as 23时子 and 30分,
// useGodRelation 2 as 妻财, and the CRLF note as two lines in the memo.
CaseRecord StoredCase() {
    CaseRecord r;
    SetField(r.asker, Gbk(QStringLiteral("张三")));
    SetField(r.matter, Gbk(QStringLiteral("求财")));
    SetField(r.category, Gbk(QStringLiteral("财运")));
    SetField(r.note, Gbk(QStringLiteral("第一行\r\n第二行")));
    SetField(r.mainLines, "222131");
    // Hour 23 is checked again after the edit, to show that saving changes only the year of the
    // cast time.
    r.castTime = {2008, 10, 17, 23, 30};
    r.useGodRelation = 2;
    return r;
}

}  // namespace

// Every test shares the temporary folder dir_, and init rewrites the class list there before each
// one, so each test starts from the same list, 财运 then 婚姻.
class RecordDialogsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Reads dat/mvinit.ini as GBK. A file that cannot be opened gives an empty string, so
    // comparing the text before and after a refused save also works when the file was never
    // written.
    QString IniText() {
        QFile f(dir_.path() + QStringLiteral("/dat/mvinit.ini"));
        return f.open(QIODevice::ReadOnly) ? FromGbk(f.readAll().toStdString()) : QString();
    }

private slots:
    void init() { WriteClassList(dir_.path()); }

    // The save dialog checks the class before the note, trims both, and on success turns the
    // memo's line breaks into CRLF.
    void saveDialogRefusesAnEmptyClassOrNote() {
        QTemporaryDir bare;  // no class list
        SaveCaseDialog d(bare.path());
        auto* classBox = Child<QComboBox>(d, "CboFenLei");
        auto* memo = Child<QPlainTextEdit>(d, "Memo1");
        QVERIFY(classBox->currentText().isEmpty());
        QCOMPARE(memo->toPlainText(), QStringLiteral("备注:"));
        QCOMPARE(Said([&] { d.onConfirm(); }), QStringList{QStringLiteral("类别名不能为空")});
        classBox->setEditText(QStringLiteral("  \t"));
        QCOMPARE(Said([&] { d.onConfirm(); }), QStringList{QStringLiteral("类别名不能为空")});
        classBox->setEditText(QStringLiteral(" 财运 "));
        memo->setPlainText(QStringLiteral(" \n "));
        QCOMPARE(Said([&] { d.onConfirm(); }), QStringList{QStringLiteral("附加信息不能为空")});
        memo->setPlainText(QString(501, QChar(0x4E00)));  // 1002 bytes: more than the record holds
        // Only the count is checked, since the message depends on the length; what matters is that
        // the dialog stays rejected.
        QCOMPARE(Said([&] { d.onConfirm(); }).size(), 1);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        memo->setPlainText(QStringLiteral("备注:\n第二行"));
        QVERIFY(Said([&] { d.onConfirm(); }).isEmpty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(FromGbk(d.Category()), QStringLiteral("财运"));
        QCOMPARE(FromGbk(d.Note()), QStringLiteral("备注:\r\n第二行"));

        // With the class list present, the combo box starts at its first entry.
        SaveCaseDialog listed(dir_.path());
        QCOMPARE(Child<QComboBox>(listed, "CboFenLei")->currentText(), QStringLiteral("财运"));
        SaveScreenshot(listed, QStringLiteral("dialog-save-case"));
    }

    // The info dialog reports one fault per press in a fixed order: name, year, note, class,
    // matter. Only the last press asks for confirmation.
    void infoDialogShowsTheRecordAndChecksInOrder() {
        CaseInfoDialog d(dir_.path(), StoredCase());
        QCOMPARE(Child<QComboBox>(d, "cbos")->currentText(), QStringLiteral("23时子"));
        QCOMPARE(Child<QComboBox>(d, "cbomin")->currentText(), QStringLiteral("30分"));
        QCOMPARE(Child<QComboBox>(d, "lstqu")->currentText(), QStringLiteral("妻财"));
        QCOMPARE(Child<QPlainTextEdit>(d, "Memo1")->toPlainText(), QStringLiteral("第一行\n第二行"));
        SaveScreenshot(d, QStringLiteral("dialog-case-info"));
        auto* name = Child<QLineEdit>(d, "Edtname");
        auto* year = Child<QLineEdit>(d, "EdtYear");
        name->clear();
        year->setText(QStringLiteral("1899"));
        // Each fault is said alone (the name before the year); the question comes only when the
        // edits can be saved.
        QCOMPARE(Said([&] { d.onSave(); }), QStringList{QStringLiteral("姓名不能为空")});
        name->setText(QStringLiteral("李四"));
        // A year below the range, above it and one that is not a number all get the same message.
        for (const QString& bad : {QStringLiteral("1899"), QStringLiteral("2051"), QStringLiteral("abc")}) {
            year->setText(bad);
            QCOMPARE(Said([&] { d.onSave(); }), QStringList{QStringLiteral("年份必须在1900到2050年之间")});
        }
        QCOMPARE(FieldText(d.Record().asker), Gbk(QStringLiteral("张三")));  // nothing taken yet
        year->setText(QStringLiteral("2009"));
        // These two boxes come back as lunarInput 1 and leapMonth 1 in the saved record.
        Child<QRadioButton>(d, "Rdonl")->setChecked(true);
        Child<QCheckBox>(d, "Chkrun")->setChecked(true);
        Child<QPlainTextEdit>(d, "Memo1")->clear();
        QCOMPARE(Said([&] { d.onSave(); }), QStringList{QStringLiteral("附加信息不能为空")});
        Child<QPlainTextEdit>(d, "Memo1")->setPlainText(QStringLiteral("新的"));
        Child<QComboBox>(d, "CboFenLei")->setEditText(QString());
        QCOMPARE(Said([&] { d.onSave(); }), QStringList{QStringLiteral("类别不能为空")});
        Child<QComboBox>(d, "CboFenLei")->setEditText(QStringLiteral("婚姻"));
        Child<QLineEdit>(d, "CboEvent")->clear();
        QCOMPARE(Said([&] { d.onSave(); }), QStringList{QStringLiteral("占问事宜不能为空")});
        Child<QLineEdit>(d, "CboEvent")->setText(QStringLiteral("问婚"));
        // The confirmation question is answered Yes, which accepts the dialog and copies the edits
        // into Record().
        QCOMPARE(Said([&] { d.onSave(); }), QStringList{QStringLiteral("确定要保存修改吗？")});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const CaseRecord& r = d.Record();
        QCOMPARE(FromGbk(FieldText(r.asker)), QStringLiteral("李四"));
        QCOMPARE(FromGbk(FieldText(r.category)), QStringLiteral("婚姻"));
        QCOMPARE(FromGbk(FieldText(r.matter)), QStringLiteral("问婚"));
        QCOMPARE(r.castTime.year, 2009);
        QCOMPARE(r.castTime.hour, 23);
        QVERIFY(r.lunarInput == 1 && r.leapMonth == 1);
        QCOMPARE(FieldText(r.mainLines), std::string_view("222131"));  // the cast stays
    }

    // The class editor numbers the first bad line in its message, starting at 1. A blank line in
    // the middle or a seven-character name is refused, and nothing is written until every line
    // passes.
    void classEditorRefusesABadLineAndSavesTrimmedLines() {
        ClassListDialog d(dir_.path());
        auto* memo = Child<QPlainTextEdit>(d, "Memo1");
        QCOMPARE(memo->toPlainText(), QStringLiteral("财运\n婚姻\n"));
        SaveScreenshot(d, QStringLiteral("dialog-class-list"));
        const QString before = IniText();
        memo->setPlainText(QStringLiteral("财运\n\n婚姻"));
        QCOMPARE(Said([&] { d.onSave(); }), QStringList{QStringLiteral("第2行类别名不合规定，不能加入。")});
        memo->setPlainText(QStringLiteral("七个汉字的类别\n婚姻"));
        QCOMPARE(Said([&] { d.onSave(); }), QStringList{QStringLiteral("第1行类别名不合规定，不能加入。")});
        memo->clear();
        QCOMPARE(Said([&] { d.onSave(); }), QStringList{QStringLiteral("类别不能为空")});
        // The three refusals above left the ini file byte for byte as it was.
        QCOMPARE(IniText(), before);
        memo->setPlainText(QStringLiteral(" 出行 \n疾病\n"));
        QVERIFY(Said([&] { d.onSave(); }).isEmpty());
        // Spaces around a name are trimmed, and the trailing newline adds no empty class.
        QCOMPARE(ClassNames(dir_.path()), (QStringList{QStringLiteral("出行"), QStringLiteral("疾病")}));
    }

    // The store is opened on a folder that holds no records, so every search that passes the
    // checks ends with the empty-store message. That lets the criteria it wrote be inspected
    // without any results.
    void searchDialogChecksTheYearsAndAnEmptyStore() {
        CaseStore store;
        QVERIFY(store.Open(QFile::encodeName(dir_.path()).toStdString()));
        TextIndex index(store);
        CaseQuery query;
        const SearchCriteria& criteria = query.criteria;
        CaseSearchDialog d(dir_.path(), store, index, query);
        SaveScreenshot(d, QStringLiteral("dialog-search"));
        auto* from = Child<QLineEdit>(d, "LedtY1");
        auto* to = Child<QLineEdit>(d, "LedtY2");
        from->setText(QStringLiteral("2008"));
        // With only the start year filled in, the empty end year fails the range check.
        QCOMPARE(Said([&] { d.onSearch(); }), QStringList{QStringLiteral("年份必须在1900到2050年之间")});
        to->setText(QStringLiteral("2007"));
        QCOMPARE(Said([&] { d.onSearch(); }), QStringList{QStringLiteral("结束年必须大于或等于起始年")});
        to->setText(QStringLiteral("2008"));
        Child<QLineEdit>(d, "Edtname")->setText(QStringLiteral("张"));
        Child<QCheckBox>(d, "ChkName")->setChecked(true);
        QCOMPARE(Said([&] { d.onSearch(); }), QStringList{QStringLiteral("没有记录，无从查找。")});
        // The criteria were written before the empty store was noticed: one year, 2008 to 2008,
        // with the name matched whole because ChkName is ticked.
        QVERIFY(criteria.yearRange == 1 && criteria.yearFrom == 2008 && criteria.askerMatch == MatchMode::Whole);
        // A hexagram is named in either script or by its short name; anything else is refused,
        // and so are chosen moving lines without a line.
        auto* main = Child<QLineEdit>(d, "LedtMain");
        main->setText(QStringLiteral("天天"));
        QCOMPARE(Said([&] { d.onSearch(); }), QStringList{QStringLiteral("没有名为“天天”的卦。")});
        main->setText(QStringLiteral("天風姤"));
        Child<QComboBox>(d, "CboMoving")->setCurrentIndex(3);
        QCOMPARE(Said([&] { d.onSearch(); }), QStringList{QStringLiteral("请选择要查找的动爻。")});
        // A refused search leaves the criteria as they were, so no hexagram was taken from the
        // refused name.
        QVERIFY(criteria.mainHexagram.empty());
        Child<QCheckBox>(d, "ChkLine1")->setChecked(true);
        Child<QComboBox>(d, "CboUseGod")->setCurrentIndex(5);
        QCOMPARE(Said([&] { d.onSearch(); }), QStringList{QStringLiteral("没有记录，无从查找。")});
        // The traditional name is accepted and stored as its line string. Ticking one line gives
        // mask 1 under the chosen moving mode, and use-god index 5 is stored as 4.
        QVERIFY(criteria.mainHexagram == "111112" && criteria.moving == MovingLines::Exactly &&
                criteria.movingMask == 1 && criteria.useGod == 4);
        // 清除 empties the boxes; the criteria change only at the next search.
        QCOMPARE(Said([&] { d.onClearAll(); }).size(), 1);
        QVERIFY(from->text().isEmpty() && !Child<QCheckBox>(d, "ChkName")->isChecked());
        QCOMPARE(criteria.askerMatch, MatchMode::Whole);
    }
};

QTEST_MAIN(RecordDialogsTest)
#include "RecordDialogsTest.moc"
