#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace testsupport {

// The child of `parent` with that objectName; the test stops here when there is none, so a
// renamed widget fails loudly instead of as a null pointer further on.
template <class T>
T* named(const QObject& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    if (!child)
        qFatal("no %s named \"%s\"", T::staticMetaObject.className(), qPrintable(name));
    return child;
}

}  // namespace testsupport
