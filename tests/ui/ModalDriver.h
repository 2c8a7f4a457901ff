// Answers the modal boxes a handler opens while a test drives it: each box that comes up is
// recorded (caption and text) and answered with the given button; other modal windows, such as
// dialogs, are handed to a driver of the test's own.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// The texts of `boxes`, in the order they came up.
inline QStringList Texts(const QList<SeenBox>& boxes) {
    QStringList texts;
    for (const SeenBox& b : boxes) texts << b.text;
    return texts;
}

// The button of `box` that answers `answer`: its default button when it has no such button or
// `answer` is NoButton, else its first; null for a box without buttons.
inline QAbstractButton* AnsweringButton(QMessageBox* box, QMessageBox::StandardButton answer) {
    QAbstractButton* button = answer != QMessageBox::NoButton ? box->button(answer) : nullptr;
    if (!button) button = box->defaultButton();
    if (!button && !box->buttons().isEmpty()) button = box->buttons().first();
    return button;
}
// Clicks a button from the event loop (not from the caller's own call, which may be a timer's).
inline void ClickLater(QAbstractButton* button) { QTimer::singleShot(0, button, &QAbstractButton::click); }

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
            if (QAbstractButton* button = AnsweringButton(box, answer))
                button->click();
            else
                box->close();
        } else if (onOtherModal) {
            onOtherModal(modal);
        }
    });
    timer->start();
    action();
    timer->stop();
    return *seen;
}

// As WithBoxes, answering the boxes in turn with `answers`; boxes beyond them get their default
// button.
inline QList<SeenBox> WithAnswers(const std::function<void()>& action, QList<QMessageBox::StandardButton> answers = {},
                                  const std::function<void(QWidget*)>& onOtherModal = {}) {
    auto seen = std::make_shared<QList<SeenBox>>();
    auto queue = std::make_shared<QList<QMessageBox::StandardButton>>(std::move(answers));
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [seen, queue, onOtherModal] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (!box->isVisible() || box->property("answered").toBool()) return;
            box->setProperty("answered", true);
            seen->append({box->windowTitle(), box->text(), box->icon()});
            const QMessageBox::StandardButton answer = queue->isEmpty() ? QMessageBox::NoButton : queue->takeFirst();
            // Clicked from the event loop, not from this timer's own call, so that a box the
            // click opens in turn is answered too.
            if (QAbstractButton* button = AnsweringButton(box, answer))
                ClickLater(button);
            else
                QTimer::singleShot(0, box, &QWidget::close);
        } else if (onOtherModal) {
            onOtherModal(modal);
        }
    });
    timer.start();
    action();
    timer.stop();
    return *seen;
}

// Runs `drive` once, on the first visible modal window of type T.
template <typename T>
std::function<void(QWidget*)> Drive(std::function<void(T*)> drive) {
    auto done = std::make_shared<bool>(false);
    return [drive, done](QWidget* modal) {
        auto* dialog = qobject_cast<T*>(modal);
        if (*done || !dialog || !dialog->isVisible()) return;
        *done = true;
        drive(dialog);
    };
}
