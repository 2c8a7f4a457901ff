// The settings a chart is laid out with, kept in dat/set.ini, section "set": qiangua (the first
// line of 乾 below from 子, or from 午) and nagan (show the na-jia stems). The window and the
// command line read them and hand them to every reading.
#pragma once

#include <string>

#include "text/FileWatch.h"

namespace chenglan {

struct ChartSettings {
    bool qianFromWu = false;  // qiangua: the first line of 乾 standing below reads 午 instead of 子
    bool showStems = false;   // nagan: the chart shows the na-jia stems before the branches
};

// dat/set.ini of an application directory, read again only when it has changed since the last
// look (the settings dialog rewrites it between readings).
class ChartSettingsFile {
public:
    explicit ChartSettingsFile(const std::string& applicationDirectory);

    // The settings as the file holds them now; the defaults when it is missing or unreadable.
    const ChartSettings& Current();

private:
    std::string path_;
    FileWatch watch_;
    ChartSettings settings_;
};

}  // namespace chenglan
