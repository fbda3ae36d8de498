#pragma once
// A sales document of the document data module with positions of a goods
// and a service, and the positions editor over its controller as the
// document's window opens it (shown, not modal, so a test drives it).

#include "trade/positions/windows/E_OppoZmpo.h"
#include "trade/positions/PositionCommands.h"

#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/PositionCalcCases.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/ShlEOpPo.h"

#include "goods/delta/D_OperDelta.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <memory>

class PositionsEditorFixture : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "numdok_taken", "auto_num", "Magazyny"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec(QStringLiteral("DELETE FROM `%1_auth`._opng_placeholders").arg(Db().Name()));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')");
        // Without a credit limit: the suites' sales are the buyer's open receivables.
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, ulica, zipcode, NazwaMiasta, Nip, no_limit) VALUES "
             "('{K1}', 'Odbiorca hurtowy', 'ODB', 'Długa 5', '80-001', 'Gdańsk', '5260250274', 1)");
        // A goods, a service, and a goods whose symbol holds quotes.
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID, ilewopakowaniu) VALUES "
             "('{G1}', 'G1', 'Gwoździe', 15, 0, '', 12), ('{S1}', 'S1', 'Montaż', 15, 1, '', 0), "
             "('{Q1}', 'O''Brien \"1\"', 'Cytat', 15, 0, '', 0)");
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 100), ('{Q1}', 1, 5)");
        exec("DELETE FROM cennik");
        exec("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('{G1}', 0, 0, 0, 10), "
             "('{Q1}', 0, 0, 0, 7), ('{G1}', 1, 0, 0, 6)");
        ResetOperKinds();
        OperKinds()[1].mask = QStringLiteral("FV %N/%YYYY");
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
        FreeOperDelta();
        module = std::make_unique<TDSprzedaz>();
        ctrl = module->Controller();
        ctrl->WorkingDateOverride = day(2026, 6, 1);
        ctrl->ShowSaveProgress = false;
        settings.CenyPrecision = 2;
        settings.CenyPrecisionWalutowe = 4;
    }
    void TearDown() override
    {
        editor.reset();
        module.reset();
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
        DocumentController::TearDown();
    }
    TDataSet *positions() { return ctrl->GetPoDataSet(); }
    TField *p(const char *name) { return positions()->FieldByName(QString::fromLatin1(name)); }
    // A new invoice to the counterparty.
    void createInvoice()
    {
        ctrl->NewParams = TNgTransact();
        ctrl->NewParams.AskKind = false;
        ctrl->NewParams.Rodzaj = 1;
        ctrl->NewParams.ZMagazynu = 1;
        ASSERT_TRUE(ctrl->ExecuteAction(17, Variant(), false)) << shown().toStdString();
        TDataSet *h = ctrl->GetDataSet();
        h->Edit();
        h->FieldByName(QStringLiteral("kontrGUID"))->SetAsString(QStringLiteral("{K1}"));
        h->Post();
    }
    // The editor over the document, shown as the document's window shows it.
    TEOppoZmpo *openEditor()
    {
        editor = std::make_unique<TEOppoZmpo>(ctrl, settings);
        editor->SetShell(ctrl->Positions());
        editor->BindData();
        editor->show();
        // The empty first position the editor offers is not wanted here.
        if (positions()->State() == dsInsert)
            positions()->Cancel();
        return editor.get();
    }
    // A position of the goods with the quantity, price and discount, posted
    // through the editor's commands (valued as the editor values it).
    void position(const char *goods, double ilosc, double cena, double rabat = 0)
    {
        editor->Commands().AppendGoods(QString::fromLatin1(goods));
        p("Ilosc")->SetAsFloat(ilosc);
        p("cenanet")->SetAsFloat(cena);
        p("rabat")->SetAsFloat(rabat);
        positions()->Post();
    }
    void tagOnly(QList<int> rows)
    {
        TDataSet *po = positions();
        int n = 0;
        for (po->First(); !po->Eof(); po->Next()) {
            po->Edit();
            po->FieldByName(QStringLiteral("Tag"))->SetAsInteger(rows.contains(n++) ? 1 : 0);
            po->Post();
        }
        po->First();
    }
    // The column of each position in order, as text with two decimals.
    QStringList column(const char *name)
    {
        QStringList values;
        TDataSet *po = positions();
        const TBookmark here = po->GetBookmark();
        for (po->First(); !po->Eof(); po->Next())
            values << QString::number(po->FieldByName(QString::fromLatin1(name))->AsFloat(), 'f', 2);
        po->GotoBookmark(here);
        return values;
    }

    std::unique_ptr<TDSprzedaz> module;
    TINgPoCOMSprzed *ctrl = nullptr;
    TCalcSettings settings;
    std::unique_ptr<TEOppoZmpo> editor;
};
