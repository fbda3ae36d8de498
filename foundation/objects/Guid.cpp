/*
 * Makes random GUID texts in upper case through QUuid, with a null id turned into the empty text.
 */
#include "objects/Guid.h"

#include <QUuid>

QString NewGUIDString()
{
    const QUuid id = QUuid::createUuid();
    return id.isNull() ? QString() : id.toString(QUuid::WithBraces).toUpper();
}

QString NewGUIDText(bool stripped)
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return QString();
    return id.toString(stripped ? QUuid::Id128 : QUuid::WithBraces).toUpper();
}
