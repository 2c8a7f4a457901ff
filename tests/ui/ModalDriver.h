// Answers the modal boxes a handler opens while a test drives it: each box that comes up is
// recorded (caption and text) and answered with the given button.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs `action`; every QMessageBox it opens is recorded and closed with `answer` (or its default
// button when `answer` is NoButton). Any other modal window is handed to `onOtherModal`.
inline QList<SeenBox> WithBoxes(const std::function<void()>& action,
                                QMessageBox::StandardButton answer = QMessageBox::NoButton,
                                const std::function<void(QWidget*)>& onOtherModal = {}) {
    auto seen = std::make_shared<QList<SeenBox>>();
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(5);
    QObject::connect(timer.get(), &QTimer::timeout, [seen, answer, onOtherModal] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen->append({box->windowTitle(), box->text(), box->icon()});
            QAbstractButton* button = answer != QMessageBox::NoButton ? box->button(answer) : nullptr;
            if (!button) button = box->defaultButton();
            if (!button && !box->buttons().isEmpty()) button = box->buttons().first();
            if (button) button->click();
            else box->close();
        } else if (onOtherModal) {
            onOtherModal(modal);
        }
    });
    timer->start();
    action();
    timer->stop();
    return *seen;
}
