#pragma once
// The contact datasets of TDKontakty and TDPimAdr: the columns of kontakty
// with the owning counterparty's name (COSIK) and MainField, opis + ": " +
// adres. Shared by the two modules only.

#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "connection/ConnectSupport.h"
#include "db/Field.h"

#include "parties/commaddr/PimAddrFmt.h"

// A client dataset owned by the module, on the work object's connection.
inline TJSQLClientDataSet *makeContactsDataSet(TComponent *owner, const QString &name)
{
    auto *ds = new TJSQLClientDataSet(owner);
    ds->SetName(name);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    ds->SetUpdateMode(upWhereKeyOnly);
    return ds;
}

// The persistent fields of a contacts dataset and its calculated and
// display texts (the newsletter flag shows "newsletter" on e-mail rows).
inline void defineContactFields(TDataSet *ds)
{
    auto add = [ds](TFieldType type, const char *name, int size, const char *label, TFieldKind kind = fkData) {
        TField *f = CreateDataSetField(DefaultFieldClass(type), ds, QString::fromLatin1(name), DefaultProviderFlags, kind,
                                       QString::fromUtf8(label));
        if (size > 0)
            f->SetSize(size);
        return f;
    };
    TField *idn = add(ftInteger, "idn", 0, "idn");
    idn->SetVisible(false);
    idn->SetProviderFlags({});   // the server's number, never written
    add(ftString, "GUID", 38, "ID")->SetProviderFlags(DefaultProviderFlags | pfInKey);
    add(ftString, "kontrGUID", 38, "ID Kontrahenta")->SetVisible(false);
    add(ftString, "osobaGUID", 38, "Id osoby/grupy")->SetVisible(false);
    add(ftInteger, "typ_medium", 0, "Kont. przez...");
    add(ftInteger, "rodzaj", 0, "Rodzaj kontaktu")->SetVisible(false);
    add(ftString, "adres", 250, "Numer/Adres etc.");
    add(ftString, "opis", 250, "Opis");
    add(ftInteger, "nieaktywny", 0, "Nieaktywny");
    add(ftInteger, "priorytet", 0, "Priorytet");
    TField *newsletter = add(ftInteger, "newsletter", 0, "Newsletter");
    add(ftString, "COSIK", 250, "Dotyczy")->SetProviderFlags({});
    add(ftString, "MainField", 100, "Kontakt", fkCalculated);
    newsletter->OnGetText = [](TField *f, QString &text, bool) {
        text = f->DataSet()->FieldByName(QStringLiteral("typ_medium"))->AsInteger() == akEmail && f->AsInteger() == 1
            ? QStringLiteral("newsletter")
            : QString();
    };
    ds->OnCalcFields = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("MainField"))
            ->SetAsString((d->FieldByName(QStringLiteral("opis"))->AsString() + QStringLiteral(": ") +
                           d->FieldByName(QStringLiteral("adres"))->AsString())
                              .left(100));
    };
}
