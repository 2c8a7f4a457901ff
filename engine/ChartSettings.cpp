/*
 * Reloads dat/set.ini into the cached settings only when the watch reports a change, so calls
 * between edits reuse settings_.
 */
#include "engine/ChartSettings.h"

#include "text/IniFile.h"

namespace chenglan {

ChartSettingsFile::ChartSettingsFile(const std::string& applicationDirectory)
    : path_(applicationDirectory + "/dat/set.ini") {}

const ChartSettings& ChartSettingsFile::Current() {
    if (watch_.NeedsReading(path_)) {
        IniFile ini;
        ini.Load(path_);
        // Any nonzero qiangua value counts as true.
        settings_.qianFromWu = ini.GetInt("set", "qiangua", 0) != 0;
        settings_.showStems = ini.GetBool("set", "nagan", false);
    }
    return settings_;
}

}  // namespace chenglan
