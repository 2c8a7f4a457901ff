// Texts the UI tests hand to the core, which holds them as GBK bytes.
#pragma once

#include <QString>
#include <QtGlobal>
#include <string>

#include "ui/common/GbkQt.h"

// `text` as GBK; a text GBK cannot hold stops the test program.
inline std::string Gbk(const QString& text) {
    std::string gbk;
    QString error;
    if (!chenglan::ui::ToGbk(text, gbk, error)) qFatal("not GBK: %s", qPrintable(error));
    return gbk;
}
