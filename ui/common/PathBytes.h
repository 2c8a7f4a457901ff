// File paths crossing between Qt strings and the core, which takes them as bytes in the file
// system's encoding.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

namespace chenglan::ui {

inline std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
inline QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace chenglan::ui
