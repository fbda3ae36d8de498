#pragma once
// A firm for the tests that drive the classic document window: one
// warehouse "MG Główny", goods G1 with 100 in stock, invoices numbered
// "FV %N/%YYYY", the program's numbering, stock delta and dialogs services;
// the suite adds its counterparties and documents.

#include "trade/documents/NumDokSupport.h"
#include "trade/documents/tests/KindMask.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"

#include "goods/delta/D_OperDelta.h"

#include "dialogs/DbGuiSupport.h"
#include "services/DbGuiSupport.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QWidget>

class ClassicWindowFixture : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "numdok", "numwewn", "auto_num", "Magazyny", "zlec"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')");
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID) VALUES "
             "('{G1}', 'G1', 'Gwoździe', 15, 0, '')");
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 100)");
        ResetOperKinds();
        SetKindMask(*conn, 1, QStringLiteral("FV %N/%YYYY"));
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
        FreeOperDelta();
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    }
    void TearDown() override
    {
        Services::Install<IDbGuiSupport>(nullptr);
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
        DocumentController::TearDown();
    }
    static void put(TDataSet *h, const char *field, const Variant &value)
    {
        if (h->State() == dsBrowse)
            h->Edit();
        h->FieldByName(QString::fromLatin1(field))->SetValue(value);
        h->Post();
    }
    // Esc pressed in the window.
    static void escape(QWidget *window)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
    }
    // The switches the save's checks read, all off, and a cash limit no test
    // document reaches.
    void switchesOff()
    {
        for (const char *key : {"alert_pusty_nr_zlecenia_w_operacji", "alert_pusty_sposob_platnosci",
                                "wybor_nr_zlecenia_w_operacji", "KontrolaPrzypisaniaKontrahentaDoOperacji",
                                "alert_przychod_rozchod_dok_mag"})
            reg().WriteBool(QString::fromLatin1(key), false, QStringLiteral("E_Sprzedaz"));
        reg().WriteFloatForYear(QDate::currentDate().year(), QStringLiteral("LimitFVDlaGotowka"), 15000.0,
                                QStringLiteral("E_Sprzedaz"));
        exec("UPDATE kontrah SET limit_min_przelew = 0");
    }
};
