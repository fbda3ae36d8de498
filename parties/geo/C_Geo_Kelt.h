#pragma once
// The shells of the addresses of objects (geo_kelt_adr_link).
//
// TShellAdrList: the address rows of objects; InsertLink makes the empty row
// of a new address, AfterLinkSaved tells the server how editing ended.
// TShellAdrListPerist: the same with the country of new addresses ("PL").
// TShellE_geo_kelt_adr_link: the edit shell of one address row, over its
// own client dataset on the program's connection; the address frame opens
// a row by key (EditRecord) and applies it.

#include "shells/ClientDataSetBrowseShell.h"

#include <memory>

class TJSQLClientDataSet;

class TShellAdrList : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellAdrList(TComponent *owner = nullptr);

    // Makes a new key when linkKey is empty and asks the server for the
    // empty address row of the object under it; true.
    static bool InsertLink(QString &linkKey, const QString &objectKey, const QString &objectTable,
                           const QString &country);
    // The address was saved ('After.OK': the server completes it) or given
    // up ('After.Delete': the server removes a row left empty).
    static void AfterLinkSaved(bool saved, const QString &linkKey);
};

class TShellAdrListPerist : public TShellAdrList {
    Q_OBJECT
public:
    explicit TShellAdrListPerist(TComponent *owner = nullptr);
    // The country of new addresses.
    QString Country = QStringLiteral("PL");
};

class TShellE_geo_kelt_adr_link : public TShellAdrListPerist {
    Q_OBJECT
public:
    static const QString Statement;

    explicit TShellE_geo_kelt_adr_link(TComponent *owner = nullptr);
    ~TShellE_geo_kelt_adr_link() override;

    // The shell's own dataset (owned).
    TJSQLClientDataSet *LinkDataSet() const { return m_cds.get(); }

private:
    std::unique_ptr<TJSQLClientDataSet> m_cds;
};
