#pragma once
// TDMWindows: the module of the two picture lists that windows share for
// their icons (IL and ILBtn). The program body makes it first.

#include "ui/DataModule.h"

class TImageList;

class TDMWindows : public TDataModule {
    Q_OBJECT
public:
    explicit TDMWindows(TComponent *Owner = nullptr);
    // IL's background becomes white again as the module goes.
    ~TDMWindows() override;

    TImageList *IL;      // owned by the module
    TImageList *ILBtn;   // owned by the module

protected:
    // IL taken out of the module gets the white background as well.
    void Notification(TComponent *Component, TOperation Operation) override;
};
