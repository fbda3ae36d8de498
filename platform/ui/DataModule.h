#pragma once
// TDataModule: a module of non-visual components (datasets, shells, timers),
// the counterpart of a form without a window. It owns its components as any
// component does and lists them as its children in object texts.

#include "core/Component.h"

class TDataModule : public TComponent {
    Q_OBJECT
public:
    explicit TDataModule(TComponent *owner = nullptr);
    ~TDataModule() override;

    // The live data modules, oldest first (the screen's list of them).
    static const QList<TDataModule *> &DataModules();

    void GetChildren(const std::function<void(TComponent *)> &proc, TComponent *root) const override;
};
