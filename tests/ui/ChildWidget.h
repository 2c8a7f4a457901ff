// Finds a dialog's or window's widget by its objectName; a missing one ends the test run.
#pragma once

#include <QLatin1String>
#include <QObject>
#include <QtGlobal>

template <typename T>
T* Child(QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no child %s", name);
    return child;
}
