/*
 * Keeps one list of live data modules, joined in the constructor and left in the destructor; as a
 * function-local static it exists before the first module joins.
 */
#include "ui/DataModule.h"

namespace {
QList<TDataModule *> &modules()
{
    static QList<TDataModule *> list;
    return list;
}
}   // namespace

TDataModule::TDataModule(TComponent *owner) : TComponent(owner) { modules().append(this); }

TDataModule::~TDataModule() { modules().removeOne(this); }

const QList<TDataModule *> &TDataModule::DataModules() { return modules(); }

void TDataModule::GetChildren(const std::function<void(TComponent *)> &proc, TComponent *) const
{
    for (int i = 0; i < ComponentCount(); ++i)
        proc(Components(i));
}
