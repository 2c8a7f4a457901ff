/*
 * Lets the user pick an upper and a lower trigram from two eight-item lists, tick the moving
 * lines, and get a Cast from CastOfTrigrams. Both lists start on row 0, so 布卦 can always cast. It
 * stores the cast and accepts with no refusal path. 取消 rejects and leaves Result empty, so
 * RunTrigramDialog returns nothing.
 */
#include "ui/Untgother.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "casting/NameCast.h"
#include "ui/GbkQt.h"
#include "ui/Untgname.h"

namespace chenglan::ui {

TFrmGuaOther::TFrmGuaOther(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmGuaOther"));
    setWindowTitle(QStringLiteral("其它起卦法"));
    auto* row = new QHBoxLayout(this);

    auto makeList = [](const QString& name) {
        auto* list = new QListWidget;
        list->setObjectName(name);
        // Item t of each list is trigram t, and the list row is passed to CastOfTrigrams as the
        // trigram index.
        for (int t = 0; t < 8; ++t) list->addItem(FromGbk(TrigramListItem(t)));
        list->setCurrentRow(0);
        list->setFixedWidth(70);
        return list;
    };
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("上卦")), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("下卦")), 0, 1);
    ListBox1 = makeList(QStringLiteral("ListBox1"));
    ListBox2 = makeList(QStringLiteral("ListBox2"));
    lists->addWidget(ListBox1, 1, 0);
    lists->addWidget(ListBox2, 1, 1);
    row->addLayout(lists);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("动爻"));
    auto* checks = new QVBoxLayout(GroupBox1);
    const QStringList captions = {QStringLiteral("初爻"), QStringLiteral("二爻"), QStringLiteral("三爻"),
                                  QStringLiteral("四爻"), QStringLiteral("五爻"), QStringLiteral("上爻")};
    // The boxes are added from index 5 down, so 上爻 is drawn on top. Chk[i] still stands for bit i
    // of the moving mask.
    for (int i = 5; i >= 0; --i) {  // top to bottom
        Chk[i] = new QCheckBox(captions[i]);
        Chk[i]->setObjectName(QStringLiteral("Chk%1").arg(i));
        checks->addWidget(Chk[i]);
    }
    auto* side = new QVBoxLayout;
    side->addWidget(GroupBox1);
    auto* Btnok = new QPushButton(QStringLiteral("布卦"));
    Btnok->setObjectName(QStringLiteral("Btnok"));
    Btnok->setDefault(true);
    connect(Btnok, &QPushButton::clicked, this, &TFrmGuaOther::BtnokClick);
    auto* Btncan = new QPushButton(QStringLiteral("取消"));
    Btncan->setObjectName(QStringLiteral("Btncan"));
    connect(Btncan, &QPushButton::clicked, this, &QDialog::reject);
    side->addWidget(Btnok);
    side->addWidget(Btncan);
    row->addLayout(side);
    setFixedSize(sizeHint());
}

void TFrmGuaOther::BtnokClick() {
    // qMax turns a row of -1, which means no current row, into 0, the first trigram.
    const int upper = qMax(0, ListBox1->currentRow());
    const int lower = qMax(0, ListBox2->currentRow());
    result_ = CastOfTrigrams(upper, lower, MovingOfChecks(Chk));
    accept();
}

// The dialog runs modally, and Result holds a value only if 布卦 was pressed.
std::optional<Cast> RunTrigramDialog(QWidget* parent) {
    TFrmGuaOther dialog(parent);
    dialog.exec();
    return dialog.Result();
}

}  // namespace chenglan::ui
