#pragma once
// The interface query on any object and small helpers around components.

#include "core/Component.h"

#include <QObject>
#include <QString>

// True, with intf set, when the object implements the interface I (an
// interface being a pure abstract class the object's class derives from).
template <class I> bool ObjectSupports(QObject *obj, I *&intf)
{
    intf = dynamic_cast<I *>(obj);
    return intf != nullptr;
}

// A successful result code.
inline bool ResultIsZero(int code) { return code == 0; }

// The component's name, or its class name when it has none ("" for no component).
QString ComponentNameOrClass(const TComponent *c);
