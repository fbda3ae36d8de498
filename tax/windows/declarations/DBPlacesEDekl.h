#pragma once
// TDBPlacesEDekl: the place of one declaration register (VAT-UE 44020,
// JPK_V7 44013, VAT-27 44015). It owns the register's browse shell and the declaration's
// edit shell (TShellEDekl), shows the register window (TFDBCeDekl) as a
// modal browse window, makes a new declaration of its kind by asking the
// period and purpose and calling the server, and runs the kind's wizard
// over the marked rows. The editor follows the declaration: JPK_V7 by its
// form version, VAT-UE by its form code (VAT-UEK opens the correction's).

#include "bases/DBPlaces.h"

#include "tax/declarations/EDeclarationRun.h"

#include <functional>
#include <memory>

class TJSQLClientDataSet;
class TSQLConnection;
class TShellDeklRegister;
class TShellEDekl;

class TDBPlacesEDekl : public TDBPlaces {
    Q_OBJECT
public:
    struct TLayout {
        int SysId = 0;
        QString Caption;
        QString Table;
        QString Columns;     // the register's columns after the marks and the status
        QString EditStatement;
        QString KindText;    // '' or "jpkv7"
        std::function<TEDeclKind()> Kind;
    };
    static constexpr int VatUeSysId = 44020;
    static constexpr int JpkV7SysId = 44013;
    static constexpr int Vat27SysId = 44015;
    static TLayout VatUeLayout();
    static TLayout Vat27Layout();
    static TLayout JpkV7Layout();
    static inline const QString NoEditorMessage = QStringLiteral(
        "Edytor tej deklaracji nie jest jeszcze dostępny w programie. Deklarację tworzy i wylicza serwer; "
        "jej dane można obejrzeć w przeglądarce.");

    // The shells read and write through the connection (not owned).
    TDBPlacesEDekl(TLayout Layout, TSQLConnection *connection);
    ~TDBPlacesEDekl() override;

    const TLayout &Layout() const { return m_layout; }
    TShellDeklRegister *Register() const { return m_shell.get(); }
    TShellEDekl *EditShell() const { return m_editShell.get(); }

    bool CanDelete() override { return true; }
    TPersistentDataSetShell *GetEditShell() override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    bool GUI_Browse() override;

    // Asks for the period and purpose and makes the declaration on the
    // server; Guid in: the key to use (empty: a new GUID), out: the key
    // made. False when cancelled or refused (the user was told why).
    bool NewDeclaration(QString &Guid);
    // A VAT-UEK correcting the register's current row (VAT-UE only): its
    // rows are the period's documents as they are now. Guid out: the key
    // made. False when there is no row or the server refused (told why).
    bool NewCorrection(QString &Guid);
    // The kind's wizard over the marked rows (the current one when none is
    // marked); the register is read again afterwards.
    bool RunWizard(QWidget *owner);
    // The history of the current declaration.
    void ShowHistory(QWidget *owner);
    // "Przypisz Nr UPO" (JPK_V7): the receipt's number that came by mail,
    // asked from the row's DocumentID, stored by the server; the row is
    // read again. False when cancelled or refused (the user was told why).
    bool AssignReceipt(QWidget *owner);
    static inline const QString DataProblemMessage = QStringLiteral("Wystąpił problem z danymi!");
    static inline const QString NoVat27SendingMessage = QStringLiteral(
        "Pliku XML deklaracji VAT-27 program jeszcze nie tworzy: deklarację można przygotować i wyliczyć, "
        "ale nie wysłać elektronicznie.");

private:
    bool newVatUe(QString &Guid);
    bool newJpkV7(QString &Guid);
    bool newVat27(QString &Guid);

    TLayout m_layout;
    std::unique_ptr<TJSQLClientDataSet> m_cds, m_editCds;
    std::unique_ptr<TShellDeklRegister> m_shell;
    std::unique_ptr<TShellEDekl> m_editShell;
};

// The places of the run, made by the tax area's GUI module; nullptr outside.
TDBPlacesEDekl *PlaceEDeklVatUe();
TDBPlacesEDekl *PlaceEDeklJpkV7();
TDBPlacesEDekl *PlaceEDeklVat27();
void RegisterPlacesEDekl(TSQLConnection *connection);
void ReleasePlacesEDekl();
