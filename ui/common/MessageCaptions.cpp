#include "ui/common/MessageCaptions.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace chenglan::ui {
namespace {

class MessageCaptionWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* box = qobject_cast<QMessageBox*>(watched);
            if (box && box->windowTitle().isEmpty()) box->setWindowTitle(QCoreApplication::applicationName());
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void InstallMessageCaptions(QApplication& app) { app.installEventFilter(new MessageCaptionWatcher(&app)); }

}  // namespace chenglan::ui
