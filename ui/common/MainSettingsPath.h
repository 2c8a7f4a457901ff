// Where the settings file dat/mvinit.ini lies: the main window keeps its geometry and panes there,
// the record dialogs the class list.
#pragma once

#include <QString>

namespace chenglan::ui {

// dat/mvinit.ini of the application directory `appDir`.
inline QString MainSettingsPath(const QString& appDir) { return appDir + QStringLiteral("/dat/mvinit.ini"); }

}  // namespace chenglan::ui
