#pragma once
// TDBPlacesBranze: the place of the counterparties' branches of trade
// (10500) over the branch shells of TDKontrahent: the browse shell of one
// counterparty's branches is the place's shell, the edit shell its edit
// shell, and the branch tree (tree dictionary 600) is edited through it.
// Without TDKontrahent the place has no shell and browse and choice answer
// false.
//
// The dictionary places' data module registers it (row 41); the main
// window's node 10500 opens the branch tree ("Branże").

#include "bases/DBPlaces.h"

class TDKontrahent;
class TFilterItem;

class IDBPlacesBranze {
public:
    virtual ~IDBPlacesBranze() = default;
    // The counterparty whose branches the browse shell lists (empty: all).
    virtual QString GetBranchPath() = 0;
    virtual void SetBranchPath(const QString &kontrGUID) = 0;
    // A node of the branch tree for the filter item's value ("Branże"); on
    // OK the chosen path becomes its value.
    virtual bool GUI_ChooseBranchForFilter(TFilterItem *item) = 0;
    // The branch tree in edit mode ("Branże"); true on OK.
    virtual bool GUI_EditBranchTree() = 0;
};

class TDBPlacesBranze : public TDBPlaces, public IDBPlacesBranze {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 10500;
    static inline const QString BrowseCaption = QStringLiteral("Branże kontrahenta");
    static inline const QString TreeCaption = QStringLiteral("Branże");
    static inline const QString EditorCaption = QStringLiteral("Branże");
    // A branch asked for by its key that is no longer stored.
    static inline const QString BranchGoneMessage =
        QStringLiteral("Wskazanej branży kontrahenta nie ma już w bazie danych (mogła zostać usunięta przez innego "
                       "użytkownika). Lista branż zostanie odświeżona.");

    // module: the counterparties' data module (not owned; nullptr leaves
    // the place without a shell).
    explicit TDBPlacesBranze(TDKontrahent *module);

    TDKontrahent *Module() const { return m_module; }

    bool CanDelete() override { return true; }
    TPersistentDataSetShell *GetEditShell() override;
    // Switches the editor on, then the edit shell opens the branches of the
    // browse shell's counterparty on the key (an empty key: the current
    // one; a new branch for mode 3); true unless the edit was refused.
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    // TEBranze over the edit shell, then the edit shell's pending changes
    // are applied; true.
    bool GUI_ExecuteEditor() override;
    // The branches window in browse mode (the shell read again first).
    bool GUI_Browse() override;
    // The same in choice mode; on OK the current key.
    bool GUI_Choice(Variant &Key, const QString &Caption) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesBranze *>(this); }

    QString GetBranchPath() override;
    void SetBranchPath(const QString &kontrGUID) override;
    bool GUI_ChooseBranchForFilter(TFilterItem *item) override;
    bool GUI_EditBranchTree() override;

private:
    int showWindow(int mode, const QString &caption);

    TDKontrahent *m_module;
};

// The place of the run (nullptr until registered).
TDBPlacesBranze *PlaceBranze();
// Makes the place over the module (DKontrahent() when nullptr), publishes
// it and gives node 10500 the branch tree; the release undoes both.
void RegisterPlaceBranze(TDKontrahent *module = nullptr);
void ReleasePlaceBranze();
// Adds the persons, counterparty, contacts, branches, phone-call and
// sources-of-acquisition places (rows 34, 37, 38, 41, 48, 56) to
// the dictionary places' registration.
void AddPartiesPlaceRegistrations();
