/*
 * The 河图与洛书 dialog: a fixed-size picture with two clickable captions above it. The dialog filters
 * the captions' mouse events, and a left-button release on one of them replaces the picture's
 * diagram with the one it names. The He Tu is shown on opening.
 */
#include "ui/reference/HeTuLuoShuWindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "reference/NumberDiagrams.h"
#include "ui/common/TextColour.h"
#include "ui/reference/NumberDiagramView.h"

namespace chenglan::ui {
namespace {

QLabel* ClickableCaption(const QString& text, const QString& name, QObject* filter) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setPointSize(12);
    font.setUnderline(true);
    label->setFont(font);
    SetTextColour(label, Qt::blue);
    // The filter object is the dialog, so presses on the caption reach the dialog's eventFilter.
    label->installEventFilter(filter);
    return label;
}

}  // namespace

HeTuLuoShuWindow::HeTuLuoShuWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFrmHeLuo"));
    setWindowTitle(QStringLiteral("河图与洛书"));
    setModal(true);

    heTuLabel_ = ClickableCaption(QStringLiteral("河图"), QStringLiteral("Label1"), this);
    luoShuLabel_ = ClickableCaption(QStringLiteral("洛书"), QStringLiteral("Label2"), this);
    picture_ = new NumberDiagramView;

    auto* captions = new QHBoxLayout;
    captions->addWidget(heTuLabel_);
    captions->addSpacing(24);
    captions->addWidget(luoShuLabel_);
    captions->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(captions);
    column->addWidget(picture_);
    // With this constraint the dialog takes its layout's size and cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    ShowHeTu();
}

void HeTuLuoShuWindow::ShowHeTu() {
    // The diagram is laid out at the view's side with the view's character size, so labels are
    // placed for the font that paints them.
    picture_->SetDiagram(HeTu(kNumberDiagramSide, kNumberDiagramSide, picture_->Character()));
}

void HeTuLuoShuWindow::ShowLuoShu() {
    picture_->SetDiagram(LuoShu(kNumberDiagramSide, kNumberDiagramSide, picture_->Character()));
}

bool HeTuLuoShuWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == heTuLabel_) ShowHeTu();
        if (watched == luoShuLabel_) ShowLuoShu();
    }
    // The event is not consumed here; the base class decides what happens to it.
    return QDialog::eventFilter(watched, event);
}

}  // namespace chenglan::ui
