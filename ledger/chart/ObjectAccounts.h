#pragma once
// The analytic accounts of the active year linked to one outside object (a
// counterparty: plankont.ObcyGUID), as the object's accounts dialog lists
// them (GUID hidden, "Konto", the name), and the link itself: an account is
// linked to the object or taken from it by its GUID. The chart's triggers
// judge each write (the right "FK_PLAN_KONT_FK").

#include "shells/ClientDataSetBrowseShell.h"

#include <memory>

class TJSQLClientDataSet;
class TSQLConnection;

class TShellObcyGUIDKonta : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    TShellObcyGUIDKonta(TSQLConnection *Connection, const QString &ObjectGUID);
    ~TShellObcyGUIDKonta() override;

    const QString &ObjectGUID() const { return m_object; }
    // The account becomes the object's (the list read again).
    void LinkAccount(const QString &AccountGUID);
    // The account is no longer the object's (the list read again).
    void UnlinkAccount(const QString &AccountGUID);
    // The list read again, standing on the account of that displayed symbol
    // when it is there.
    void Reload(const QString &SymbolFmt = QString());

protected:
    void GetDefaultSQL(QString &sql) override;

private:
    TSQLConnection *m_conn;
    QString m_object;
    std::unique_ptr<TJSQLClientDataSet> m_cds;
};
