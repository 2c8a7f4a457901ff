#include "ui/main/ApplicationSetup.h"

#include <QApplication>
#include <QFont>

#include "script/Script.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/ScriptDisplay.h"
#include "ui/common/Translations.h"
#include "ui/main/DrawnExtensionArrowStyle.h"
#include "ui/main/ProgramTitle.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan::ui {

void SetUpApplication(QApplication& app) {
    app.setApplicationName(ProgramTitle());
    app.setApplicationVersion(QLatin1String(kProgramVersion));
    // Desktops match the window to its desktop entry (and so its icon and name) by this id.
    app.setDesktopFileName(QLatin1String(kApplicationId));
    InstallChineseTranslations(app);
    InstallMessageCaptions(app);
    // Shown in the script of the locale until the settings say otherwise; the style is owned by the
    // application.
    ScriptDisplay::Install(app, new DrawnExtensionArrowStyle, ScriptOfEnvironment());
    QFont font = QApplication::font();
    font.setFamilies({ResolvePaneFontFamily(QStringLiteral("宋体"))});
    QApplication::setFont(font);
}

}  // namespace chenglan::ui
