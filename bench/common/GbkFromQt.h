// Chinese texts for the desktop benchmarks: written in the source as Qt strings, handed to the
// core as the GBK bytes it holds.
#pragma once

#include <QString>
#include <cstdlib>
#include <string>

#include "ui/common/GbkQt.h"

namespace chenglan {

// `text` as GBK; a text GBK cannot hold ends the run.
inline std::string Gbk(const QString& text) {
    std::string gbk;
    QString error;
    if (!ui::ToGbk(text, gbk, error)) std::abort();
    return gbk;
}

}  // namespace chenglan
