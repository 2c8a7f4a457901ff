/*
 * Offers two lists of the eight trigrams and six check boxes for the moving lines. Pressing 布卦
 * turns the two current rows and the ticked boxes into a Cast through CastOfTrigrams and
 * MovingOfChecks, stores it in result_ and accepts. 取消 rejects and leaves result_ empty, so
 * Result() then returns nothing.
 */
#include "ui/casting/TrigramCastDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "casting/NameCast.h"
#include "ui/casting/NameCastDialog.h"
#include "ui/common/DialogButtons.h"
#include "ui/common/GbkQt.h"

namespace chenglan::ui {

TrigramCastDialog::TrigramCastDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmGuaOther"));
    setWindowTitle(QStringLiteral("其它起卦法"));
    auto* row = new QHBoxLayout(this);

    auto makeList = [](const QString& name) {
        auto* list = new QListWidget;
        list->setObjectName(name);
        // Row t is trigram t, and the row is passed on as it is. Row 0 is preselected so that each
        // list starts with a current item.
        for (int t = 0; t < 8; ++t) list->addItem(FromGbk(TrigramListItem(t)));
        list->setCurrentRow(0);
        list->setFixedWidth(70);
        return list;
    };
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("上卦")), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("下卦")), 0, 1);
    upperList_ = makeList(QStringLiteral("ListBox1"));
    lowerList_ = makeList(QStringLiteral("ListBox2"));
    lists->addWidget(upperList_, 1, 0);
    lists->addWidget(lowerList_, 1, 1);
    row->addLayout(lists);

    auto* movingGroup = new QGroupBox(QStringLiteral("动爻"));
    auto* checks = new QVBoxLayout(movingGroup);
    const QStringList captions = {QStringLiteral("初爻"), QStringLiteral("二爻"), QStringLiteral("三爻"),
                                  QStringLiteral("四爻"), QStringLiteral("五爻"), QStringLiteral("上爻")};
    // The boxes are added from index 5 down, so 上爻 shows at the top and 初爻 at the bottom.
    // movingChecks_[i] still names line i+1 counted from the bottom.
    for (int i = 5; i >= 0; --i) {  // top to bottom
        movingChecks_[i] = new QCheckBox(captions[i]);
        movingChecks_[i]->setObjectName(QStringLiteral("Chk%1").arg(i));
        checks->addWidget(movingChecks_[i]);
    }
    auto* side = new QVBoxLayout;
    side->addWidget(movingGroup);
    side->addLayout(NewAcceptCancelButtons(
        this, QStringLiteral("布卦"), QStringLiteral("Btnok"), QStringLiteral("Btncan"), [this] { onCast(); },
        Qt::Vertical));
    row->addLayout(side);
    // The dialog is fixed at the size its layout asks for.
    setFixedSize(sizeHint());
}

void TrigramCastDialog::onCast() {
    // currentRow() is -1 when the list has no current item. qMax turns that into trigram 0.
    const int upper = qMax(0, upperList_->currentRow());
    const int lower = qMax(0, lowerList_->currentRow());
    result_ = CastOfTrigrams(upper, lower, MovingOfChecks(movingChecks_));
    accept();
}

}  // namespace chenglan::ui
