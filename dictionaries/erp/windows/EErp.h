#pragma once
// The editors of the ERP registers, each over the edit shell its place
// gives it:
//  - TEErp_Area_Nodes "Miejsca": the tree of the places
//    (TFRErp_Area_Nodes) beside the current place's symbol, name, parent
//    ("Podlega"), division ("Dział") and kind ("Typ"); "Dodaj pozycję"
//    (the editor's New, Ctrl+N) appends a sibling of the current place,
//    "Dodaj podpozycję" (Ctrl+Shift+N) a child, both taking the current
//    place's values as the shell makes them, the focus on the symbol.
//    Leaving the symbol, the name or the parent posts the place.
//  - TEErp_Division_Schema "Lokalizacje": the same for a division of the
//    organisation schema with its kind, its tree fully expanded; Delete
//    refuses a division with sub-divisions and asks first.
//  - TEERP_WorkGrp "Brygady robocze": a workgroup's symbol and name, its
//    place ("Gniazdo") and division ("Wydział"), shown only; "..." chooses
//    the place among the ERP places and takes the division from it.

#include "bases/EData.h"

#include "shells/PersistentDataSetShell.h"

#include <QPointer>

class QAction;
class QFormLayout;
class TButton;
class TDBEdit;
class TDBKeyCombo;
class TFRErp_Area_Nodes;

class TEErp_Area_Nodes : public TEData {
    Q_OBJECT
public:
    explicit TEErp_Area_Nodes(QWidget *owner = nullptr);
    ~TEErp_Area_Nodes() override;

    TDBEdit *ESymbol, *ENazwa;
    TDBKeyCombo *EPodlega, *EDzial, *ETyp;
    QAction *ActionDodajPodpozycje;
    TFRErp_Area_Nodes *FRErp_Area_Nodes;

    void ExecuteNew() override;
    void ExecuteDelete() override;
    // A child of the current node, the focus on its symbol.
    void AddChild();

protected:
    void BindData() override;
    // The entries of the parent list (every node but none of the current
    // one's subtree) and of the other lists.
    virtual void fillLists();
    void postNow();
    bool m_schema = false;
    QFormLayout *m_form = nullptr;

private:
    // The shell whose record actions the editor turned on, and what they
    // were before (not owned; the shell outlives the modal editor).
    QPointer<TPersistentDataSetShell> m_recordActionsShell;
    bool m_recordActionsBefore = false;
};

class TEErp_Division_Schema : public TEErp_Area_Nodes {
    Q_OBJECT
public:
    static inline const QString HasChildrenText =
        QStringLiteral("Pozycja ta ma własne podpozycje i nie można jej usunąć!");
    static inline const QString DeleteQuestionText = QStringLiteral("Czy usunąć tę pozycję!");

    explicit TEErp_Division_Schema(QWidget *owner = nullptr);
    void ExecuteDelete() override;

protected:
    void fillLists() override;
};

class TEERP_WorkGrp : public TEData {
    Q_OBJECT
public:
    explicit TEERP_WorkGrp(QWidget *owner = nullptr);

    TDBEdit *ESymbol, *ENazwa;
    TDBKeyCombo *EGniazdo, *EWydzial;
    TButton *BWybierzGniazdo;

    // "...": the place chosen for the workgroup, its division with it;
    // false when cancelled.
    bool ChoosePlace();

protected:
    void BindData() override;
};
