// The program's title, "澄岚六爻V" and its version: the main window's caption and the name the
// application gives itself.
#pragma once

#include <QString>

#include "ProgramInfo.h"

namespace chenglan::ui {

inline QString ProgramTitle() { return QStringLiteral("澄岚六爻V") + QLatin1String(kProgramVersion); }

}  // namespace chenglan::ui
