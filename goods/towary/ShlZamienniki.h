#pragma once
// TShlZamienniki: the substitutes of one goods, each row showing the other
// goods of the pair with its quantity and available quantity in a chosen
// warehouse. A pair is listed from its first goods whatever its type and
// from its second goods when its type is 'ZAMIENNIK' (the table's default).
// TShlEZamienniki: the same pairs being edited; a new pair goes to the
// server through a statement with bound values, the others through the
// provider.

#include "db/DataSetProvider.h"
#include "shells/ClientDataSetBrowseShell.h"

class TShlZamienniki : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlZamienniki(TComponent *owner = nullptr);

    // Stores the goods and its display text ("symbol - name", empty for
    // no such goods). The owner refreshes the shell afterwards.
    void SetTowarGUID(const QString &guid);
    [[nodiscard]] QString TowarGUID() const { return m_towar; }
    [[nodiscard]] QString TowarText() const { return m_towarText; }
    // Names the goods otherwise (until its key changes).
    void SetTowarText(const QString &text) { m_towarText = text; }
    // The warehouse whose quantities the rows show.
    int Magazyn = 1;

    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

protected:
    QString m_towar;
    QString m_towarText;
};

class TShlEZamienniki : public TShlZamienniki {
    Q_OBJECT
public:
    explicit TShlEZamienniki(TComponent *owner = nullptr);

    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    int ApplyRecord(int maxErrors) override;
    void AfterSetDataSet() override;

    // The defaults of a new pair: this goods first, the rest empty.
    void InitSubstituteRecord(TDataSet *dataSet);
    // The provider's hook: an inserted pair is written by one statement
    // with its four values bound (applied := true); changed and removed
    // pairs are left to the provider.
    void InsertSubstitute(bool &applied, TUpdateKind kind, TDeltaRecord &delta);
};
