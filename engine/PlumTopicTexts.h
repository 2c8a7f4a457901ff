// The topic lines of the plum-blossom reading ("  家宅：..." for each topic of the body trigram's
// section in dat/meihy.dat), kept in memory and read again only when the file has changed.
#pragma once

#include <array>
#include <string>

#include "text/FileWatch.h"

namespace chenglan {

class PlumTopicTexts {
public:
    // The topic lines of body trigram `trigram` (0-7) from the meihy.dat at `path`; empty when
    // the file is missing or unreadable. Reads the file first if it is another file than last
    // time or has changed since.
    const std::string& LinesOf(const std::string& path, int trigram);

private:
    void Read(const std::string& path);

    FileWatch watch_;
    std::array<std::string, 8> lines_;  // by trigram
};

}  // namespace chenglan
