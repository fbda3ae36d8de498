#pragma once
// TEPimAdr ("Kontakty"): the contact media of one owner edited on the
// server's edit table (TShellEPimExt). The owner tabs ("Osobiste",
// "Służbowe": record modes KK or OO, and OK) and the media tabs
// ("Telefony", "Internet", "Pozostałe") filter the rows; each pair keeps
// the row last current on it. "Dodaj inny kontakt" (Ctrl+N, or a click on
// the header) adds a contact from an example chosen in "Wybierz nowy
// kontakt ..."; contacts are deleted only from the contacts frame. The
// description ("Opis") is typed or taken from a drop-down of the example
// descriptions of the row's kind. Each contact is a banded row of two
// lines: the chosen description above the number or address and its
// extension, the description, and the owner ("Dotyczy") above the priority,
// inactive and newsletter flags. OK writes the changed rows back
// (APPLY); Cancel drops them.

#include "dialogs/E_OkCancelDlg.h"

#include <functional>

class QLabel;
class QTabBar;
class TDataSet;
class TDataSource;
class TGridList;
class TGridCellEditor;
class TJSQLClientDataSet;
class TShellEPimExt;

class TEPimAdr : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Kontakty");
    static inline const QString EmptyText = QStringLiteral("(Brak zasobów)");

    explicit TEPimAdr(QWidget *owner = nullptr);
    ~TEPimAdr() override;

    // Reads the owner's contacts and sets the tabs: for a counterparty the
    // owner tabs are hidden ("KK"); for a person only "Osobiste" ("OO") shows
    // unless the mode is "OK".
    void Prepare(const QString &OwnerKind, const QString &OwnerKey, const QString &CurrentKey, const QString &Mode);
    // The example chooser; on OK the contact is appended on the example's tab.
    bool AddContact();
    // The chooser AddContact runs over the examples with the header text
    // (TEChoiceKontakt unless replaced, as tests do); true when one was taken.
    std::function<bool(TDataSet *, const QString &)> ExampleChooser;
    // Record mode and media tab from the tabs, the filter, the row last current there.
    void ApplyTabs();
    [[nodiscard]] QString HeaderText() const;
    // The example descriptions of a kind (ParamExtra), as the drop-down of
    // "Opis" offers them for a row of that kind.
    [[nodiscard]] QStringList DescriptionsOf(int Kind) const;
    // The band's caption drawn above a cell of the grid (empty for a cell
    // without one).
    [[nodiscard]] QString BandCaption(int Row, int Column) const;

    TJSQLClientDataSet *DataSet;
    TJSQLClientDataSet *Examples;
    // The dictionary 'pim_media_examples' (DisplayValue, ParamExtra the kind).
    TJSQLClientDataSet *Descriptions;
    // The drop-down of the "Opis" column (owned by the grid).
    TGridCellEditor *OpisEditor;
    TShellEPimExt *Shell;
    TGridList *Grid;
    QTabBar *OwnerTabs;
    QTabBar *MediaTabs;
    QLabel *Header;
    TButton *ButtonAdd;

protected:
    // The changed rows written back; a failure is shown and answers false.
    bool ApplyResult() override;
    bool CancelResult() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tabChanged();
    // The bands' cells on the columns shown, the drop-down of "Opis" with
    // the current row's kind.
    void followDescriptionColumn();
    void fitBandedRows();
    bool m_preparing = false;
    TDataSource *m_source;
};

// The contact editor a frame runs (kind, key, current key, mode): the
// frames start with ExecuteContactEditor; tests replace it.
using TContactEditorRun = std::function<bool(const QString &, const QString &, const QString &, const QString &)>;

// Opens the contact editor of the owner (kind "K" or "O", its key), on the
// current contact and record mode; true when it was saved.
bool ExecuteContactEditor(const QString &OwnerKind, const QString &OwnerKey, const QString &CurrentKey,
                          const QString &RecordMode);
