#pragma once
// TDBPlacesGrupyHR: the groups of persons (1030) until the CRM module's own
// groups place comes: the list of groups in the dictionary browse window,
// New and Edit opening the group editor "Grupy osób" (TEGrupyHR) with its
// member list and the group wizard. Deleting a group is not offered here: a
// group is also a rights group, and its deletion belongs to the rights
// editor. The person place sends the edit of a group row here.

#include "dictionaries/DBPlacesSlowniki.h"

class TDescribedShell;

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
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
};

// The place of the run (nullptr until registered).
TDBPlacesGrupyHR *PlaceGrupyHR();
