/*
 * Returns the fixed caption strings and installs an application-wide event filter. When any
 * QMessageBox is shown with an empty title, the filter gives it the application's name.
 */
#include "ui/common/MessageCaptions.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace chenglan::ui {

QString HintCaption() { return QStringLiteral("提示"); }
QString ErrorCaption() { return QStringLiteral("错误"); }
QString NoticeCaption() { return QStringLiteral("注意"); }
QString WarningCaption() { return QStringLiteral("注意了"); }
QString InformationCaption() { return QStringLiteral("信息"); }
QString ExplanationCaption() { return QStringLiteral("说明"); }
QString YearErrorCaption() { return QStringLiteral("年份错误"); }
QString ProgramCaption() { return QCoreApplication::applicationName(); }

namespace {

class MessageCaptionWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the application, this sees every object's events. It checks the event type
    // before casting, changes only boxes whose title is still empty, and always lets the event go
    // on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* box = qobject_cast<QMessageBox*>(watched);
            if (box && box->windowTitle().isEmpty()) box->setWindowTitle(ProgramCaption());
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// The watcher is a child of app, so app owns it and deletes it.
void InstallMessageCaptions(QApplication& app) { app.installEventFilter(new MessageCaptionWatcher(&app)); }

}  // namespace chenglan::ui
