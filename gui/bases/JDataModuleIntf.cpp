/*
 * Counts references to data modules and frees a self-counted one at zero: the counter picks who
 * counts, _Release acts on its answer, and FreeSelf does the tear-down.
 */
#include "bases/JDataModuleIntf.h"
#include "bases/GuiLogging_p.h"

#include <QScopeGuard>

int TIntfCounter::AddRef()
{
    if (Controller)
        return Controller->_AddRef();
    if (CountsItself)
        return ++RefCount;
    return -1;
}

int TIntfCounter::Release(bool &dies)
{
    dies = false;
    if (Controller)
        return Controller->_Release();
    if (!CountsItself)
        return -1;
    const int n = --RefCount;
    dies = n == 0;
    return n;
}

TDataModuleIntf::TDataModuleIntf(TComponent *owner) : TDataModule(owner)
{
    // The cast gives null for an owner without IInterface; the counter then answers -1.
    if (owner)
        m_counter.Controller = dynamic_cast<IInterface *>(owner);
}

int TDataModuleIntf::_Release()
{
    bool dies = false;
    // The count is kept in a local because FreeSelf destroys m_counter with the module.
    const int n = m_counter.Release(dies);
    if (dies) {
        // FreeSelf deletes the module even when its clean-up throws: the
        // name for the log is taken before.
        const QString name = Name();
        try {
            FreeSelf();
        } catch (const Exception &) {
            LogIgnoredError(lcGui(), QStringLiteral("Zwalnianie modułu %1").arg(name));
        }
    }
    return n;
}

void TDataModuleIntf::FreeSelf()
{
    const auto destroy = qScopeGuard([this] { delete this; });
    BeforeDestruction();
}
