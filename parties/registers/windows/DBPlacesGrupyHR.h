#pragma once
// TDBPlacesGrupyHR: the groups of persons (1030) until the CRM module's own
// groups place comes: the list of groups in the dictionary browse window,
// New and Edit opening the group editor "Grupy osób" (TEGrupyHR) with its
// member list and the group wizard. A group is also a rights group, and its
// deletion belongs to the users' rights editor: Delete goes to
// IPersonGroupDeletion, which that editor installs; until it does, Delete says that groups are
// deleted there and that the program has no such editor yet. The person
// place sends the edit of a group row here.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "services/ServiceRegistry.h"

class TDescribedShell;

// The users' rights editor's deletion of a group.
class IPersonGroupDeletion {
public:
    virtual ~IPersonGroupDeletion() = default;
    // Deletes the group (its key); true when deleted.
    virtual bool DeleteGroup(const QString &GroupGUID) = 0;
};
inline IPersonGroupDeletion *PersonGroupDeletion() { return Services::Get<IPersonGroupDeletion>(); }

class TDBPlacesGrupyHR : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 1030;
    static inline const QString Caption = QStringLiteral("Grupy osób (HR)");

    // The groups list of the groups module (not owned).
    explicit TDBPlacesGrupyHR(TDescribedShell *Shell);

    // New (mode 3) and Edit (mode 2, the current group for an empty key)
    // open the group editor; true when the group was saved, and the list is
    // read again then. Other modes do nothing.
    // Delete (mode 1) of the current group goes to IPersonGroupDeletion, or
    // says DeleteMissingMessage.
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool CanDelete() override { return true; }

    static inline const QString DeleteMissingMessage =
        QStringLiteral("Grupa osób jest także grupą uprawnień i usuwa się ją w edytorze uprawnień użytkowników.\r"
                       "Tego edytora nie ma jeszcze w programie, więc grupy nie można tu usunąć.");
};

// The place of the run (nullptr until registered).
TDBPlacesGrupyHR *PlaceGrupyHR();
