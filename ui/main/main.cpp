// 澄岚六爻: the desktop program.
#include <QApplication>
#include <QFile>

#include "text/AppDir.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/Translations.h"
#include "ui/main/MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("澄岚六爻V3.3"));
    chenglan::ui::InstallChineseTranslations(app);
    chenglan::ui::InstallMessageCaptions(app);
    app.setWindowIcon(QIcon(QStringLiteral(":/chenglan.svg")));
    chenglan::ui::MainWindow window(QFile::decodeName(chenglan::ApplicationDirectory().c_str()));
    window.show();
    return app.exec();
}
