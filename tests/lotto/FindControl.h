#pragma once

#include <QObject>
#include <stdexcept>
#include <string>

// The control of that object name below root; a missing one (or one of another kind) ends the test
// with a message naming it.
template <typename T> T* control(const QObject* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    if (!found)
        throw std::runtime_error("no control named \"" + name.toStdString() + "\" of the expected kind");
    return found;
}
