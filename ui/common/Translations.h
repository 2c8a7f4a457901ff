// Qt's own texts (standard buttons, file, font, colour and print dialogs) in Simplified Chinese,
// whatever the locale the program was started in: the program speaks Chinese throughout.
#pragma once

class QCoreApplication;

namespace chenglan::ui {

// Makes Chinese (China) the default locale and installs Qt's zh_CN translations from Qt's
// translations folder. False when the translations are not installed (the program then shows
// Qt's English texts and goes on).
bool InstallChineseTranslations(QCoreApplication& app);

}  // namespace chenglan::ui
