#pragma once
// TEMailNotificationsWizard ("Powiadomienia mailowe"): assigns an e-mail
// notification to a record of the documents register (opng) or the orders
// register (zmng), or to a whole document kind, and chooses who receives it
// and as what (To, Cc, Bcc). The work is the server's: each step calls
// mail_alerty('ALERT_ASSIGN.<step>', ...) and the pages show the temporary
// tables it fills; the people list is edited in place (checked and role)
// and written back to its work table.
//
// Pages: the document kind (only when the user asks for a kind, which needs
// a level above 1 of "Definicje_alertow_<table>"), the notification, the
// people. Finish applies the list and the assignment; an error of either
// keeps the wizard open with nothing lost. Cancel (or closing) discards the
// server's work tables. Without the right the wizard does not run and calls
// nothing.
//
// The e-mail address typed for a person outside the list is checked here
// and on the server, and travels percent-encoded.

#include "dialogs/E_WizardPersist.h"

#include <functional>

class QAction;
class QMenu;
class TDataSource;
class TGridList;
class TJSQLClientDataSet;
class TPersistentDataSetBrowseShell;
class TSQLConnection;

class TEMailNotificationsWizard : public TEWizardPersist {
    Q_OBJECT
public:
    // The record's GUID and its table ("opng" or "zmng"); the connection of
    // the connection work object unless one is given (not owned).
    TEMailNotificationsWizard(const QString &GUID, const QString &TableName, QWidget *owner = nullptr,
                              TSQLConnection *connection = nullptr);
    ~TEMailNotificationsWizard() override;

    static const QString RightKeyPrefix;        // "Definicje_alertow_"
    static const QString MissingRightMessage;   // "Brak uprawnienia (\"%1\")."
    static const QString KindQuestion;          // "Czy powiadomienie dla rodzaju dokumentu?"
    static const QString CallPattern;
    static const QString AddressCaption;   // "Wprowadź adres mailowy"
    static const QString RoleCaption;      // "Wprowadź rolę"
    static const QString Roles;            // "To,Cc,Bcc"
    enum TPage : int { pgDocumentType = 0, pgNotification = 1, pgPeople = 2 };

    // The text of the call of a step with the wizard's GUIDs (values
    // escaped); Second fills the second argument.
    QString CallText(const QString &Step, const QString &Second = QString()) const;
    // The call of a step.
    void ExecAction(const QString &Step, const QString &Second = QString());
    // The add_mail argument of an address and a role, both percent-encoded.
    static QString RecipientArgument(const QString &Address, const QString &Role);
    // Whether the text is one e-mail address a notification may go to.
    static bool IsValidAddress(const QString &Address);

    // --- State
    QString TargetGUID;   // the record, or the chosen document kind
    QString TableName;
    QString NotificationGUID;

    // --- Pages and data (owned by the wizard and its components)
    QWidget *SelectTheDocumentTypeIP, *AssignNotificationSelectionIP, *AssignPeopleToNotificationsIP;
    TGridList *GLDocType, *GLNotification, *GLPeople;
    TJSQLClientDataSet *cdsDocType, *cdsNotification, *cdsPeople, *cdsPeopleAdd;
    QMenu *PopupPeople;
    QAction *ActionFind, *mAddPeople, *ActionAddUnlinkedPerson, *ActionCheck, *ActionRoleTo, *ActionRoleCc, *ActionRoleBcc;

    // The window of the check list "Dodaj osobę" over the people to add
    // (the check field "checked"): true when confirmed. The DB-GUI
    // support's check-list choice unless a test sets its own.
    std::function<bool(TPersistentDataSetBrowseShell *)> ChoosePeople;

    // The events of the pages and the popup.
    void SelectTheDocumentTypeIPNextButtonClick();
    void AssignNotificationSelectionIPPage();
    void AssignNotificationSelectionIPNextButtonClick();
    void AssignPeopleToNotificationsIPPage();
    // "Dodaj osobę z listy"
    void mAddPeopleClick();
    // "Dodaj osobę niepowiązaną"
    void AddUnlinkedPersonClick();
    // "Szukaj"
    void ActionFindExecute();
    // The current person's check toggled, or its role set; posted at once.
    void ToggleChecked();
    void SetRole(const QString &Role);
    // Posts and writes the people list's changes (no error limit).
    void ApplyPeople();

protected:
    // The right, the level and the kind question (steps 1 to 3).
    bool InitWizard() override;
    bool NextButtonClick(int index) override;
    void ActivatePage() override;
    // Finish: the list applied, then 'ALERT_ASSIGN.apply'; a failure is
    // shown and keeps the wizard open.
    bool CloseQuery() override;
    void CancelWizard() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TGridList *addGridPage(QWidget *&page, TJSQLClientDataSet *dataSet, const char *gridName, const QString &title);
    void reopen(TJSQLClientDataSet *dataSet, const QString &sql);
    void shapeFields(TJSQLClientDataSet *dataSet);
    void enterPage(int index);

    TSQLConnection *m_connection;
    QList<TDataSource *> m_sources;
    int m_lastPage = -1;
    int m_enteredByNext = -1;
    bool m_started = false;
};

// Runs the wizard for the record of the table; true when it finished (the
// caller then refreshes its rows).
bool ShowMailNotificationsWizard(const QString &GUID, const QString &TableName);
