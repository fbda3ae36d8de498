#pragma once
// TFRPimAdr: the contact media of one owner on a tab sheet of the
// counterparty and person editors (read-only, ordered by media tab:
// telephones, internet, other). The owner tabs ("Osobiste", "Służbowe")
// show for a person only. "Edytuj kontakty" (Ctrl+Enter, double click)
// opens the contact editor on the current row; "Usuń kontakt" (Ctrl+D)
// asks first; "Włącz newsletter" / "Wyłącz newsletter" on an e-mail row
// turns the flag over and stores it at once.

#include "parties/commaddr/windows/EPimAdr.h"

#include <QString>
#include <QWidget>


class QAction;
class QLabel;
class QTabBar;
class TDataSource;
class TGridList;
class TJSQLClientDataSet;
class TShellPim_fr_view;

class TFRPimAdr : public QWidget {
    Q_OBJECT
public:
    static inline const QString EmptyText =
        QStringLiteral("Brak kontaktów (kliknij dwukrotnie aby edytować kontakty)");
    static inline const QString DeleteQuestion =
        QStringLiteral("%1\nCzy chcesz usunąć informacje kontaktowe:\n\"%2\"?");

    explicit TFRPimAdr(QWidget *parent = nullptr);
    ~TFRPimAdr() override;

    // Reads the owner's contacts (kind "K" or "O") and stands on the current key.
    void Bind(const QString &OwnerKind, const QString &OwnerKey, const QString &CurrentKey);
    // Record mode from the owner tab, the filter, the row last current there, the header.
    void ApplyTab();
    [[nodiscard]] QString HeaderText() const;
    // The rows grouped by media tab (on after Bind): the group column shows;
    // a click on the header turns it over.
    [[nodiscard]] bool Grouped() const { return m_grouped; }
    void SetGrouped(bool on);

    void EditContacts();
    void DeleteContact();
    void ToggleNewsletter();

    // The contact editor "Edytuj kontakty" runs; ExecuteContactEditor unless replaced (tests).
    TContactEditorRun ContactEditor;

    TJSQLClientDataSet *DataSet;
    TShellPim_fr_view *Shell;
    TGridList *Grid;
    QTabBar *OwnerTabs;
    QLabel *Header;
    QAction *ActionEdit, *ActionDelete, *ActionNewsletter;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateActions();
    void reload();
    TDataSource *m_source;
    bool m_grouped = true;
};

// The frame on the editor's tab sheet, filling it; owned by the sheet.
TFRPimAdr *CreateContactsFrame(QWidget *TabSheet);
