#pragma once
// TEGrupyHR "Grupa osób": the editor of one group of persons: its name
// ("Nazwa grupy : ") and symbol ("Symbol grupy : ") above the member list
// (page " &1 Skład grupy"). Members added since the list was read are
// written in the highlight colour, those marked for removal struck out;
// nothing reaches the database before OK, which saves the group and its
// members in one transaction (persons/GrupyHR.h). "Dodaj zestaw osób do
// listy" runs the group wizard, "Usuń osobę z listy" marks the current
// member; "&Grupuj wg.:" orders the list by counterparty or department.

#include "dialogs/E_OkCancelDlg.h"

#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class TDataSource;
class TGridList;
class TGroupEdit;

class TEGrupyHR : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Grupa osób");
    static inline const QString NoGroupMessage =
        QStringLiteral("Wskazanej grupy nie ma już w bazie danych (mogła zostać usunięta przez innego użytkownika).");

    explicit TEGrupyHR(QWidget *owner = nullptr);
    ~TEGrupyHR() override;

    // Reads the group (an empty key: a new group); false when it is gone.
    bool Prepare(const QString &GroupGUID);
    [[nodiscard]] TGroupEdit *Edit() const { return m_edit.get(); }
    // The name and symbol typed into the group row.
    void StoreFields();
    // Orders the members: 0 by name, 1 by counterparty, 2 by department.
    void SetGrouping(int Index);

    QLineEdit *EditNazwa, *EditSymbol;
    QComboBox *ComboGrupuj;
    TGridList *Grid;
    QAction *ActionAddSet, *ActionRemove;

protected:
    // OK saves the group; a refusal shows the reason and keeps the editor open.
    bool CloseQuery() override;

private:
    std::unique_ptr<TGroupEdit> m_edit;
    std::unique_ptr<TDataSource> m_source;
};

// Edits the group (an empty key: a new one); true when it was saved, with
// the group's key in GroupGUID.
bool ExecuteGrupyHR(QString &GroupGUID);
