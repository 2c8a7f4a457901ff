// 澄岚六爻: the desktop program.
#include <QApplication>
#include <QCoreApplication>

#include "ui/Untmain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("澄岚六爻V3.3"));
    // The QApplication must exist before any widget is made. exec() runs the event loop and
    // returns its exit code to the system.
    chenglan::ui::TFrmMain window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
