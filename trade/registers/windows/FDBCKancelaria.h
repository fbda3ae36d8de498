#pragma once
// TFDBCKancelaria: the registry office ("Kancelaria", node 2001): the list
// of TShellKancelaria. The menu "Widok" switches between the views
// "Wszystkie", "Przychodzące", "Wychodzące" and "Umowy" (the window's title
// names the view); "Przenumeruj Lp. w księdze podawczej" renumbers the
// registry book over the rows the view shows, as its filters and year chose
// them (RenumberRegistryBook: the server's routine, which checks the right)
// and reads the list again. It is offered to administrators and to users
// holding the right "PrzenumerujKsiegePodawcza". "Otwórz dokument" (menu
// "Dane" and the grid's menu) opens the current row's document in the documents' editor
// (EditStoredDocument) and reads the list again. "Nowy dokument" starts a
// registry-office document (NewRegistryOfficeDocument); "Zmień rodzaj
// dokumentu..." turns the current row's document into a purchase document
// of another kind and opens it on the edit copy (ChangeRegistryDocumentKind);
// the list is read again after either.

#include "bases/F_DBChild.h"

class QActionGroup;

class TFDBCKancelaria : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int SysId = 2001;
    static inline const QString RenumberRight = QStringLiteral("PrzenumerujKsiegePodawcza");
    static inline const QString RenumberCaption = QStringLiteral("Przenumeruj Lp. w księdze podawczej");

    explicit TFDBCKancelaria(QWidget *owner = nullptr);

    // One per view, in the order of TShellKancelaria::ViewNames.
    QList<QAction *> ViewActions;
    QAction *ActionPrzenumerujKsiegePodawcza;
    QAction *ActionOtworz;
    QAction *ActionNowy;
    QAction *ActionZmienRodzaj;

    // Shows the view (0 to 3): the shell reads its rows again.
    void ShowView(int View);
    // The renumbering of the current view's rows; how many were renumbered.
    int RenumberCurrentView();
    // Opens the current row's document; false without a row or when it did not open.
    bool OpenCurrentDocument();
    // A new registry-office document; whether it was saved.
    bool NewDocument();
    // The current row's document changes its kind; false without a row or
    // when nothing changed.
    bool ChangeCurrentDocumentKind();
    // Whether the session's user may renumber the registry book.
    static bool MayRenumber();

protected:
    void ShellChanged() override;

private:
    QActionGroup *m_views;
};

// The registry office's list in its window, modally.
void ShowRegistryOfficeList();
// Registers node 2001's action with the place dispatcher.
void AddRegistryOfficeRegistrations();
