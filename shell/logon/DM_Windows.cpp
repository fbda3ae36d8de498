/*
 * Makes two picture lists owned by the module and turns the first one's background white when
 * either that list or the module goes.
 */
#include "logon/DM_Windows.h"

#include "ui/ImageList.h"

TDMWindows::TDMWindows(TComponent *Owner) : TDataModule(Owner), IL(new TImageList(this)), ILBtn(new TImageList(this))
{
    setObjectName(QStringLiteral("DMWindows"));
    IL->SetName(QStringLiteral("IL"));
    ILBtn->SetName(QStringLiteral("ILBtn"));
}

TDMWindows::~TDMWindows()
{
    if (IL)
        IL->SetBkColor(Qt::white);
}

void TDMWindows::Notification(TComponent *Component, TOperation Operation)
{
    TDataModule::Notification(Component, Operation);
    if (Operation == opRemove && Component == IL) {
        IL->SetBkColor(Qt::white);
        // From here the destructor finds a null pointer and leaves the list alone.
        IL = nullptr;
    }
}
