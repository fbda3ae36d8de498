/*
 * Gives TPersistent its default behaviour, where a copy that no subclass handles ends in an
 * exception.
 */
#include "core/Persistent.h"

void TPersistent::Assign(const TPersistent *source)
{
    if (source)
        source->AssignTo(this);
    else
        AssignError(nullptr);
}

// Raised on dest, so the message names dest's class as the target.
void TPersistent::AssignTo(TPersistent *dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent *source) const
{
    const QString from = source ? source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Nie można przypisać %1 do %2").arg(from, ClassName()));
}

QString TPersistent::GetNamePath() const { return ClassName(); }

bool TPersistent::IsPropertyStored(const char *) const { return true; }
