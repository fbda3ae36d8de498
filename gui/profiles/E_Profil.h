#pragma once
// TEProfil: the profile dialog of one stored component. It shows the
// component's current profile (name, owner, share, kind) and offers
// renaming, saving, saving under another name, choosing another profile,
// browsing templates and going back to the initial settings. For filter sets
// and dataset layouts (kinds 200 and 201) the other profiles are templates.

#include "ui/Form.h"

class QLabel;
class QPushButton;
class IProfile;
class IProfileStored;

class TEProfil : public TDialogForm {
    Q_OBJECT
public:
    static constexpr int KindFilterSet = 200;
    static constexpr int KindDataSetLayout = 201;

    TEProfil(IProfile *store, IProfileStored *component, QWidget *owner = nullptr);

    // The labels from the component and the store.
    void RefreshProfileInfo();
    int Kind() const { return m_kind; }

    QLabel *ENazwa, *EWlasciciel, *EUdzial, *ETyp;
    QPushButton *BtnNazwa, *BtnZapiszJako, *BtnWybierz, *BtnZapisz, *BtnBrowse, *BtnRestore, *ButtonOK;

private:
    bool templateKind() const { return m_kind == KindFilterSet || m_kind == KindDataSetLayout; }

    IProfile *m_store;
    IProfileStored *m_component;
    int m_kind = 0;
};

// Shows the dialog modally; its modal result.
int ExecuteProfileDialog(IProfile *store, IProfileStored *component);
// Installs the profile dialog and the template manager into the profiles store.
void InstallProfileDialogs();
