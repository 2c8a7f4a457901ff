#include "ui/main/ApplicationSetup.h"

#include <QApplication>
#include <QFont>

#include "ui/common/MessageCaptions.h"
#include "ui/common/Translations.h"
#include "ui/main/DrawnExtensionArrowStyle.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan::ui {

void SetUpApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("澄岚六爻V3.3"));
    InstallChineseTranslations(app);
    InstallMessageCaptions(app);
    QApplication::setStyle(new DrawnExtensionArrowStyle);  // the application owns it
    QFont font = QApplication::font();
    font.setFamilies({ResolvePaneFontFamily(QStringLiteral("宋体"))});
    QApplication::setFont(font);
}

}  // namespace chenglan::ui
