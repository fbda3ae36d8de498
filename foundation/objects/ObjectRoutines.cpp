/*
 * Picks a display label, with the component's own name coming first.
 */
#include "objects/ObjectRoutines.h"

QString ComponentNameOrClass(const TComponent *c)
{
    if (!c)
        return QString();
    return c->Name().isEmpty() ? c->ClassName() : c->Name();
}
