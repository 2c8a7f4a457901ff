// 澄岚六爻: the desktop program.
#include <QApplication>
#include <QFile>
#include <QIcon>

#include "text/AppDir.h"
#include "ui/main/ApplicationSetup.h"
#include "ui/main/MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    chenglan::ui::SetUpApplication(app);
    app.setWindowIcon(QIcon(QStringLiteral(":/chenglan.svg")));
    // The application directory arrives as a byte string, and QFile::decodeName turns it into a
    // QString in the file system's encoding.
    chenglan::ui::MainWindow window(QFile::decodeName(chenglan::ApplicationDirectory().c_str()));
    window.show();
    return app.exec();
}
