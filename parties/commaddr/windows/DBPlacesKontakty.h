#pragma once
// The places of contact media: TDBPlacesKontakty (1005) gives other modules
// the contacts of one owner through the contacts data module's edit shell
// (TShlEKontakty: the owner mode, the counterparty and person keys and one
// value kept for the callers); it has no register of its own, so its
// browse and choice show nothing. TDBPlacesPimAdr opens the contacts editor
// ("Kontakty") of an owner.

#include "bases/DBPlaces.h"

class TShlEKontakty;

class TDBPlacesKontakty : public TDBPlaces {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 1005;

    // No register: false, nothing shown.
    bool GUI_Browse() override { return false; }
    bool GUI_Choice(Variant &, const QString &) override { return false; }
    // No editor of its own: the current key is read, true.
    bool GUI_ExecuteEditor() override;
    TPersistentDataSetShell *GetEditShell() override;
    // An empty key takes the current one; true unless the edit was aborted.
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;

    int GetOwnerMode() const;
    QString GetCounterpartyKey() const;
    QString GetPersonKey() const;
    void SetOwnerMode(int Mode);
    // The key written into every loaded contact row.
    bool SetCounterpartyKey(const QString &Key);
    void SetPersonKey(const QString &Key);
    Variant GetExtraKey() const;
    void SetExtraKey(const Variant &Value);

private:
    TShlEKontakty *shell() const;
};

class TDBPlacesPimAdr : public TDBPlaces {
    Q_OBJECT
public:
    TPersistentDataSetShell *GetEditShell() override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    // The contacts editor of the owner (kind "K" or "O", its key) on the
    // current contact and in the record mode; true when it was saved.
    bool EditContacts(const QString &OwnerKind, const QString &OwnerKey, const QString &CurrentKey,
                      const QString &RecordMode);
};

TDBPlacesKontakty *PlaceKontakty();
TDBPlacesPimAdr *PlacePimAdr();
void RegisterContactPlaces();
void ReleaseContactPlaces();
