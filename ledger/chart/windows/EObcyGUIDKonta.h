#pragma once
// TEObcyGUIDKonta ("Konta dla ..."<name>""): the analytic accounts of the
// active year linked to one counterparty, with the three commands above the
// list: "Dodaj konto" links an analytic account chosen in the chart,
// "Załóż &nowe konto i dodaj" makes the counterparty's new account through
// the accounts place and stands on it, "Odłącz wybrane konto" (asked, while
// the list has rows) takes the current one from it. OK answers the current
// account's GUID. What the server refuses is said and the list stays.

#include "dialogs/EDBChoice.h"

#include <functional>

class QPushButton;
class TSQLConnection;
class TShellObcyGUIDKonta;

class TEObcyGUIDKonta : public TEDBChoice {
    Q_OBJECT
public:
    static inline const QString UnlinkQuestion = QStringLiteral("Czy odłączyć to konto od kontrahenta?");
    static QString CaptionFor(const QString &ObjectName) { return QStringLiteral("Konta dla ...\"%1\"").arg(ObjectName); }

    explicit TEObcyGUIDKonta(QWidget *owner = nullptr);
    ~TEObcyGUIDKonta() override;

    // The analytic account the user picks in the chart; true with its GUID.
    std::function<bool(QString &AccountGUID)> ChooseAccount;
    // The object's new account made on the server; true with its displayed symbol.
    std::function<bool(QString &SymbolFmt)> CreateAccount;

    // Shows the object's accounts modally; on OK AccountGUID is the current one.
    bool ShowForObject(TSQLConnection *Connection, const QString &ObjectGUID, const QString &ObjectName,
                       QString &AccountGUID);

    QPushButton *BAdd = nullptr;
    QPushButton *BCreate = nullptr;
    QPushButton *BUnlink = nullptr;
    TShellObcyGUIDKonta *Shell() const { return m_shell.get(); }

private:
    void add();
    void create();
    void unlink();
    void updateButtons();
    // Runs a write of the link, telling the user what the server refused.
    void guarded(const std::function<void()> &Write);
    std::unique_ptr<TShellObcyGUIDKonta> m_shell;
};
