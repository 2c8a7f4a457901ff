/*
 * Makes the closing buttons of a dialog. 取消 is wired to the dialog's reject(). The accepting
 * button is the default and only runs onAccept, which decides for itself whether to accept.
 */
#include "ui/common/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace chenglan::ui {

QPushButton* NewCancelButton(QDialog* dialog, const QString& objectName) {
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    cancel->setObjectName(objectName);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return cancel;
}

QBoxLayout* NewAcceptCancelButtons(QDialog* dialog, const QString& caption, const QString& acceptName,
                                   const QString& cancelName, const std::function<void()>& onAccept,
                                   Qt::Orientation orientation) {
    QBoxLayout* buttons = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                                        : static_cast<QBoxLayout*>(new QVBoxLayout);
    // Only a row gets the leading stretch, which pushes its buttons to the right. A column keeps
    // its buttons at the top.
    if (orientation == Qt::Horizontal) buttons->addStretch(1);
    auto* accept = new QPushButton(caption);
    accept->setObjectName(acceptName);
    accept->setDefault(true);
    // With the dialog as the connection's context, the call to onAccept ends when the dialog is
    // destroyed.
    QObject::connect(accept, &QPushButton::clicked, dialog, onAccept);
    buttons->addWidget(accept);
    buttons->addWidget(NewCancelButton(dialog, cancelName));
    return buttons;
}

}  // namespace chenglan::ui
