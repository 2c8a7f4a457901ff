// Files the UI tests lay down before they drive a window: pane files, stores and imports.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes `bytes` to `path` as its whole contents; false when any of it could not be written.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
