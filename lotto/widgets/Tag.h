#pragma once

#include <QObject>
#include <QVariant>

// Controls carry a small integer "Tag" (page index of a Window menu item, header marker 7,
// display-suspension flag), kept as a dynamic property so any object can have one.
inline int tagOf(const QObject* object) {
    return object ? object->property("Tag").toInt() : 0;
}
inline void setTag(QObject* object, int tag) {
    object->setProperty("Tag", tag);
}
