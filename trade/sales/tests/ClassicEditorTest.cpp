// The classic document window's save checks, each refusing in the window
// and letting the mended document be saved; the lock of a document whose
// positions a correction changed; the registry office's purchase in its
// short window; the VAT not deducted by share and by structure; the
// banded editor of a correction's rows.

#include "trade/sales/ClassicHeaderSave.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/windows/E_Oppo_corr.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/windows/E_SprzedazPages.h"
#include "trade/sales/windows/E_ZakupSimple.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/ShellVatTable.h"
#include "trade/documents/VatRates.h"
#include "trade/documents/windows/FRVat.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/sales/tests/ClassicWindowFixture.h"

#include "goods/delta/D_OperDelta.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "trade/sales/windows/E_OpngJPKDlg.h"
#include "grids/F_GridList.h"
#include "services/AppServices.h"
#include "appmodules/ModuleClasses.h"

#include "sorvan/C_Sorvan.h"
#include "sorvan/FiscalYear.h"

#include "dialogs/DbGuiSupport.h"
#include "dialogs/EDBChoice.h"
#include "services/DbGuiSupport.h"

#include "mainwin/PlaceDispatcher.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "controls/DBKeyCombo.h"
#include "controls/DBMemo.h"
#include "records/DBEdit.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "controls/JDBControls.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QKeySequence>
#include <QMenu>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QTableView>
#include <QPushButton>
#include <QGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The tests below share this set-up: one counterparty and two job orders on top of what
// ClassicWindowFixture prepares. They pick entries by the text a list shows, symbol and name
// joined by a space as in "SKLEP Sklep Oliwa", so renaming the counterparty here breaks those
// picks.
class ClassicEditor : public ClassicWindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the rows below go into what it has prepared.
        ClassicWindowFixture::SetUp();
        // {K1} is its own payer. An open invoice with platnikGUID {K1} therefore counts against
        // the credit of the same counterparty the tests choose.
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, PlatnikGUID) VALUES ('{K1}', 'Sklep Oliwa', 'SKLEP', '{K1}')");
        // {ZO} has no closing date and is open. {ZC} was closed on 2000-01-01, long before the
        // issue dates used here, so the save check meets a closed job order.
        exec("INSERT INTO zlec (GUID, nr_zlecenia, data_zamkniecia) VALUES ('{ZO}', 'Z/1', NULL), "
             "('{ZC}', 'Z/2', '2000-01-01')");
    }
    // Chooses an entry by its exact text. The ASSERT returns from pick alone: after a missing text
    // the calling test goes on with the old choice, already marked as failed.
    static void pick(QComboBox *list, const QString &text)
    {
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the
        // signal is sent by hand; slots waiting for the user's choice would not run otherwise.
        emit list->activated(i);
    }
};

}   // namespace

// Each check refuses the save with its message while the window stays
// open with what was typed; mended, the same window saves the document.
TEST_F(ClassicEditor, EachSaveCheckRefusesInTheWindowAndTheMendedDocumentIsSaved)
{
    using Step = std::function<void(TESprzedaz *, TDataSet *)>;
    // Builds a step that leaves the document alone and switches a setting in the section
    // E_Sprzedaz. The check reads it when the window saves, so it can be turned on with the window
    // already open.
    const auto setting = [this](const char *key, bool on) {
        return [this, key, on](TESprzedaz *, TDataSet *) {
            reg().WriteBool(QString::fromLatin1(key), on, u"E_Sprzedaz"_s);
        };
    };
    // Builds a step that puts one value into the header. Name and value are captured by copy,
    // because the step runs long after this call has returned.
    const auto field = [](const char *name, Variant value) {
        return [name, value](TESprzedaz *, TDataSet *h) { put(h, name, value); };
    };
    // Joins two steps for a refusal that needs two conditions together, such as a cash payment and
    // an amount above the limit.
    const auto both = [](Step a, Step b) {
        return [a, b](TESprzedaz *e, TDataSet *h) {
            a(e, h);
            b(e, h);
        };
    };
    // One refusal and its cure. The document is filled in completely before refuse runs, so the
    // check under test is the one thing left to complain; mend then removes that cause in the same
    // window. The text in shown is a part of the expected call, searched for among the recorded
    // ones.
    struct Case {
        const char *name;
        int kind;
        bool pickParty;
        Step refuse;
        const char *shown;
        Step mend;
        int times = 1;   // how often the refusal's text shows (a question asked again at the mended save)
    };
    const Case cases[] = {
        {"a cash sale above the issue year's limit", 1, true,
         both(field("brutto", Variant(15000.01)), field("sposobplatn", Variant(1))),
         "Message:Płatność gotówką (15000,01 zł) dla tego płatnika przekracza limit sprzedaży gotówkowej 15000 zł "
         "(konfiguracja). ",
         [this](TESprzedaz *, TDataSet *) {
             // The document stays at 15000.01 in cash, one grosz above the limit, and the limit is
             // changed instead: with 0 for the current year the save goes through.
             reg().WriteFloatForYear(QDate::currentDate().year(), u"LimitFVDlaGotowka"_s, 0, u"E_Sprzedaz"_s);
         }},
        {"an invoice without NIP", 1, true, field("kontrnip", Variant(QString())), "Message:Brak numeru NIP.",
         field("kontrnip", Variant(u"5260250274"_s))},
        {"a rate of 0", 1, true, field("kurs", Variant(0.0)), "HELP_KursZero", field("kurs", Variant(1.0))},
        {"no payment method", 1, true,
         both(setting("alert_pusty_sposob_platnosci", true), field("sposobplatn", Variant(0))),
         "Message:Pole z wyborem sposobu płatności jest puste.\rProsimy poprawić", field("sposobplatn", Variant(1))},
        {"no job order", 1, true, setting("alert_pusty_nr_zlecenia_w_operacji", true),
         "Message:Pole z numerem zlecenia jest puste.\rProsimy poprawić", field("zlecenieGUID", Variant(u"{ZO}"_s))},
        {"a job order closed before the issue, no right", 1, true,
         both(setting("wybor_nr_zlecenia_w_operacji", true), field("zlecenieGUID", Variant(u"{ZC}"_s))),
         "Zostało wybrane zlecenie zamknięte. Rekord nie zostanie zapisany!", field("zlecenieGUID", Variant(u"{ZO}"_s))},
        {"a transfer below the counterparty's minimum", 1, true,
         [this](TESprzedaz *, TDataSet *h) {
             // The minimum of 100000 is far above a document of 2 x 10 = 20 net, so a transfer of
             // it is refused.
             exec("UPDATE kontrah SET limit_min_przelew = 100000");
             // Method 1 was set when the party was picked. The check concerns transfers, so the
             // method has to change to 2 for it to apply.
             put(h, "sposobplatn", Variant(2));
         },
         "Kwota sprzedaży mniejsza od minimalnej|kwoty przelewu dla tego kontrahenta",
         // A minimum below the document's gross lets it through.
         [this](TESprzedaz *, TDataSet *) { exec("UPDATE kontrah SET limit_min_przelew = 20"); }},
        {"a position row the server refuses", 1, true,
         [this](TESprzedaz *, TDataSet *) {
             // This refusal comes from the database: the trigger signals an error when the
             // position is inserted, and the window has to show the server's text together with
             // the position's number and goods. Dropping the trigger is the cure, since the
             // document itself is right.
             exec("CREATE TRIGGER classic_test_refuse BEFORE INSERT ON oppo FOR EACH ROW IF NEW.IdnTowr = '{G1}' "
                  "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Towar zablokowany do sprzedaży'; END IF");
         },
         "Pozycja 1 (G1 \"Gwoździe\") nie została zapisana. Powód podany przez serwer:\rTowar zablokowany do "
         "sprzedaży",
         [this](TESprzedaz *, TDataSet *) { exec("DROP TRIGGER classic_test_refuse"); }},
        {"a sale paid later while the payer's open invoices pass its credit", 1, true,
         [this](TESprzedaz *, TDataSet *h) {
             // A credit of 10 against an open invoice of 100: the payer is past its credit before
             // the new sale is counted. The cure raises the credit to 100000 and leaves the open
             // invoice in place.
             exec("UPDATE kontrah SET kredyt = 10");
             // This row remains in opng when the new sale is saved, which is why the count at the
             // end of the loop leaves out the GUID {OPEN}.
             exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, platnikGUID, datawystaw, "
                  "dataplatnosci, rozrachunek, CWN, CKwota, deleted) VALUES (900, '{OPEN}', 1, 0, 'FV 1/2025', "
                  "'{K1}', '{K1}', CURDATE(), CURDATE(), 1, 1, 100, 0)");
             // Paid later by method 2; the payment method 1 set beforehand would not make it a
             // sale on credit.
             put(h, "sposobplatn", Variant(2));
         },
         "Error:Dokument nie zostanie zapisany.",
         [this](TESprzedaz *, TDataSet *) { exec("UPDATE kontrah SET kredyt = 100000"); }},
        {"a receipt of the anonymous buyer without its postal code", 0, false,
         [this](TESprzedaz *e, TDataSet *h) {
             // The loop switches this setting off before each case, so the question about the
             // postal code belongs to this case.
             reg().WriteBool(u"Pytaj o kod pocztowy dla paragonow ST_ZS"_s, true);
             pick(e->EKontrahent, u"@ST_ZS Klient detaliczny"_s);
             put(h, "sposobplatn", Variant(1));
         },
         "EditString:Proszę podać kod pocztowy",
         [this](TESprzedaz *, TDataSet *) { services.Screen->Values = {Variant(u"80-001"_s)}; }, 2},
        {"a receipt position without its batch number", 12, true, setting("alert_przychod_rozchod_dok_mag", true),
         "Message:Dla pozycji \"Gwoździe\" brak wpisanego numeru partii.\rProszę poprawić",
         [](TESprzedaz *e, TDataSet *) {
             // The batch number belongs to the position, so the cure edits the positions dataset
             // and not the header. The document has one position, which First reaches.
             TDataSet *po = dynamic_cast<TINgPoCOMSprzed *>(e->Shell())->GetPoDataSet();
             po->First();
             po->Edit();
             po->FieldByName(u"nrseryjny"_s)->SetAsString(u"P/1"_s);
             po->Post();
         }},
        {"no counterparty where the firm wants one", 1, false,
         setting("KontrolaPrzypisaniaKontrahentaDoOperacji", true),
         "Message:Kontrahent musi być określony dla tej operacji",
         [](TESprzedaz *e, TDataSet *h) {
             // This case starts without a party, so the cure also supplies what the loop sets for
             // the others: the NIP and the payment method, without which other checks could refuse
             // the save.
             pick(e->EKontrahent, u"SKLEP Sklep Oliwa"_s);
             put(h, "kontrnip", Variant(u"5260250274"_s));
             put(h, "sposobplatn", Variant(1));
         }},
    };
    // The anonymous buyer of receipts, whose postal code each receipt asks for.
    exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, PlatnikGUID, zipcode) VALUES "
         "('{ZS}', 'Klient detaliczny', '@ST_ZS', '{ZS}', '')");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and one set of settings. Documents, positions, the trigger
        // and the credit of the case before are removed first, or they could cause a refusal that
        // belongs to another check.
        exec("DELETE FROM opng");
        exec("DELETE FROM oppo");
        exec("DROP TRIGGER IF EXISTS classic_test_refuse");
        exec("UPDATE kontrah SET kredyt = 0");
        reg().WriteBool(u"Pytaj o kod pocztowy dla paragonow ST_ZS"_s, false);
        switchesOff();
        services.Screen->Calls.clear();
        // Both flags start false, so a window that did not open, or a handler stopped by an
        // ASSERT, fails the expectations below.
        bool refusedOpen = false, savedClosed = false;
        // Registered before EditNewSalesDocument, because that call returns after the modal window
        // has closed; whatever is done in the window has to be done in this handler.
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            TDataSet *h = editor->Shell()->GetDataSet();
            // Fills in a party, a NIP and a payment method that pass the checks. Cases without
            // pickParty choose the party in their own steps.
            if (c.pickParty) {
                pick(editor->EKontrahent, u"SKLEP Sklep Oliwa"_s);
                put(h, "kontrnip", Variant(u"5260250274"_s));
                put(h, "sposobplatn", Variant(1));
            }
            pick(editor->EMagazyn, u"MG Główny"_s);
            editor->AddPozycja(u"{G1}"_s, 2, 10);
            // Answers left in the queue would be typed into the first question. With the queue
            // empty the postal code gets no answer at the first save, and mend queues it for the
            // second.
            services.Screen->Values.clear();
            c.refuse(editor, h);
            editor->ApplyAndClose();
            refusedOpen = editor->isVisible();
            c.mend(editor, h);
            editor->ApplyAndClose();
            savedClosed = !editor->isVisible();
            // Reached when the second save was refused as well. The window is then closed with the
            // answer No, since the modal call would not return while it stays open.
            if (editor->isVisible()) {
                services.Screen->Answers = {false};
                escape(editor);
            }
        });
        TNgTransact params;
        params.Rodzaj = c.kind;
        params.AskKind = false;
        EditNewSalesDocument(params);
        EXPECT_TRUE(refusedOpen) << shown().toStdString();
        // Counted over both saves. A count of 1 therefore proves two things, that the first save
        // was refused with this text and that the mended one did not show it again.
        EXPECT_EQ(services.Screen->Calls.filter(QString::fromUtf8(c.shown)).size(), c.times) << shown().toStdString();
        EXPECT_TRUE(savedClosed) << shown().toStdString();
        // An invoice is saved with its number, a receipt with the code typed.
        EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE deleted = 0 AND rodzaj = %1 AND GUID <> '{OPEN}' AND "
                        "(rodzaj <> 1 OR nrdokfin LIKE 'FV %') AND (rodzaj <> 0 OR info1 = '80-001')"_s
                            .arg(c.kind)),
                  u"1"_s)
            << shown().toStdString();
    }
}

// Stored documents: a correction without its reason is refused; an invoice
// whose position a correction changed opens locked (a delivery
// difference's correction locks nothing).
TEST_F(ClassicEditor, ACorrectionNeedsItsReasonAndACorrectedInvoiceOpensLocked)
{
    // Both documents belong to the same counterparty. The correction {KO} is inserted without a
    // reason, which is what its save has to complain about.
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, Kontrnip, datawystaw, "
         "datasprzed, datawplywu, kurs, sposobplatn, Calc_Ver) VALUES "
         "(1, '{FV}', 1, 0, 'FV 1/2026', '{K1}', 'SKLEP', '5260250274', CURDATE(), CURDATE(), CURDATE(), 1, 1, 0), "
         "(2, '{KO}', 3, 0, 'KOR 1/2026', '{K1}', 'SKLEP', '5260250274', CURDATE(), CURDATE(), CURDATE(), 1, 1, 0)");
    // The link guidkorpo = '{FV-1}' is what makes the invoice a corrected one. The correction
    // takes back one of the two pieces: -1 x 10 = -10 net, -2.30 VAT, -12.30 gross.
    exec("INSERT INTO oppo (idn, GUID, GUIDNg, idnoper, IdnTowr, lp, ilosc, cenanet, wartnet, wartvat, wartbrt, "
         "guidkorpo, rodzaj) VALUES (1, '{FV-1}', '{FV}', 1, '{G1}', 1, 2, 10, 20, 4.6, 24.6, '', 1), "
         "(2, '{KO-1}', '{KO}', 2, '{G1}', 1, -1, 10, -10, -2.3, -12.3, '{FV-1}', 3)");
    switchesOff();
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        // The window must still be visible after the save, which shows that it was refused; it is
        // then left without saving.
        editor->ApplyAndClose();
        EXPECT_TRUE(editor->isVisible());
        services.Screen->Answers = {false};
        escape(editor);
    });
    EditStoredSalesDocument(u"{KO}"_s);
    EXPECT_EQ(shownCount(TClassicHeaderSave::NoReasonText), 1) << shown().toStdString();

    // The stored documents stay the same and the kind of the correcting position alone changes.
    // Kind 3 has to lock the invoice, and kind 64, the delivery difference, must leave it open.
    for (const int kind : {3, 64}) {
        SCOPED_TRACE(kind);
        exec(u"UPDATE oppo SET rodzaj = %1 WHERE GUID = '{KO-1}'"_s.arg(kind));
        services.Screen->Calls.clear();
        // The starting values are the opposite of what kind 3 expects, so that pass fails if the
        // window did not open.
        bool locked = false, positions = true, party = true, rate = true, orders = true;
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            locked = editor->CorrectedLock;
            positions = editor->BtnPozycje->isEnabled();
            party = editor->EKontrahent->isEnabled();
            rate = editor->PageDane->EKurs->isEnabled() && editor->ActionChangeWaluta->isEnabled();
            orders = editor->ActionShowZmPo->isEnabled();
            // The settlement currency may be changed in both passes, so the lock does not reach
            // this action.
            EXPECT_TRUE(editor->ActionChangeWalutaRozliczen->isEnabled());
            escape(editor);
        });
        EditStoredSalesDocument(u"{FV}"_s);
        EXPECT_EQ(locked, kind == 3);
        EXPECT_EQ(positions, kind != 3);
        EXPECT_EQ(party, kind != 3);
        EXPECT_EQ(rate, kind != 3);
        EXPECT_EQ(orders, kind != 3);
        EXPECT_EQ(shownCount(u"Dokument ten posiada pozycje, które były już korygowane."_s), kind == 3 ? 1 : 0)
            << shown().toStdString();
    }

    // A purchase invoice's page "Dane dokumentu" with its VAT not deducted.
    exec("UPDATE opng SET rodzaj = 5, grupaoper = 1 WHERE GUID = '{FV}'");
    bool vatBox = false;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        // A widget on a page that is not current is not visible, so the page is brought to the
        // front before isVisible is asked.
        editor->PageControl->setCurrentWidget(editor->PageDane);
        vatBox = editor->PageDane->GroupVatBezOdliczen->isVisible();
        EXPECT_TRUE(SavePicture(editor, u"classic_dane_dokumentu_100.png"_s));
        EXPECT_TRUE(SaveLargePicture(editor, u"classic_dane_dokumentu_150.png"_s));
        escape(editor);
    });
    EditStoredSalesDocument(u"{FV}"_s);
    EXPECT_TRUE(vatBox);
}

// The registry office's purchase (kind 104) opens in its short window and a
// new document is saved with flow status 3. Its currency amounts follow the
// złoty amounts of the typed VAT table: the same in złoty, divided by the
// rate in a foreign currency, kept as typed without a rate; the server
// stores them so.
TEST_F(ClassicEditor, ARegistryPurchaseOpensInItsShortWindow)
{
    // The currency amounts are looked at twice, in the header right after the VAT row is typed and
    // again in the database after the save, so a wrong count can be told from a wrong store.
    struct Case {
        const char *name;
        int currency;
        double rate;
        double typedNetWal;
        const char *posted;   // ckwotaWal|nettowal|waluta_rozliczen after the typed row
        const char *stored;   // what the server keeps
    };
    // The typed row is 100 net and 23 VAT, 123 gross. At 4.0 this gives 30.75 and 25. At 4.3217 it
    // gives 28.461 and 23.139, rounded to 28.46 and 23.14. With rate 0 there is nothing to divide
    // by, and the typed net of 40 serves for both amounts.
    const Case cases[] = {
        {"złoty", 0, 1.0, 0, "123|100|0", "123.0000|100.0000|0|104|3"},
        {"euro at 4.0000", 978, 4.0, 0, "30.75|25|978", "30.7500|25.0000|978|104|3"},
        {"euro at 4.3217 (rounded to the grosz)", 978, 4.3217, 0, "28.46|23.14|978", "28.4600|23.1400|978|104|3"},
        {"euro without a rate: the typed amounts", 978, 0.0, 40, "40|40|978", "40.0000|40.0000|978|104|3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One document at a time, so the probe after the save reads a single row.
        exec("DELETE FROM opng");
        services.Screen->Calls.clear();
        bool shortWindow = false;
        QString posted;
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TEZakupSimple *>(w);
            shortWindow = editor != nullptr;
            ASSERT_NE(editor, nullptr);
            TDataSet *h = editor->Shell()->GetDataSet();
            // The header is filled through its fields and posted before the VAT table is touched,
            // because the currency and the rate must be known when the row is counted.
            h->Edit();
            h->FieldByName(u"waluta"_s)->SetAsInteger(c.currency);
            h->FieldByName(u"kurs"_s)->SetAsFloat(c.rate);
            h->FieldByName(u"nettowal"_s)->SetAsFloat(c.typedNetWal);
            // Starts at 0, so an amount found here later can only come from the count after the
            // typed row.
            h->FieldByName(u"ckwotaWal"_s)->SetAsFloat(0);
            h->FieldByName(u"kontrGUID"_s)->SetAsString(u"{K1}"_s);
            h->Post();
            // The 23 % row of the VAT table typed as the user does.
            auto *ctrl = dynamic_cast<TINgPoCOMSprzed *>(editor->Shell());
            ASSERT_NE(ctrl, nullptr);
            TClientDataSet *rows = ctrl->VatTable()->Table();
            // The table is searched for the rate, since the place of the 23 % row is not fixed.
            // Rates are compared as Currency, which avoids the inexact comparison of doubles.
            bool found = false;
            for (rows->First(); !rows->Eof() && !found; rows->Next())
                found = VatRateOfIdVat(rows->FieldByName(u"IdVat"_s)->AsInteger()) == Currency::FromDouble(0.23);
            ASSERT_TRUE(found);
            // The loop still runs Next after the match and before it tests found, so the cursor
            // stands one row too far and goes back.
            rows->Prior();
            rows->Edit();
            rows->FieldByName(u"Netto"_s)->SetAsFloat(100);
            rows->FieldByName(u"Vat"_s)->SetAsFloat(23);
            // Writing the fields does not pass through the frame, so the frame is told that the
            // row was typed; the currency amounts follow from there.
            editor->FrameVat->RowTyped(1);
            // The pictures are taken in the first case alone, as the page looks alike for the
            // other currencies.
            if (c.currency == 0) {
                editor->PageControl->setCurrentIndex(editor->PageControl->indexOf(editor->FrameVat->parentWidget()));
                EXPECT_TRUE(editor->ETypDokJpk->isVisibleTo(editor->PageControl->currentWidget()));
                EXPECT_TRUE(SavePicture(editor, u"zakup_prosty_vat_100.png"_s));
                EXPECT_TRUE(SaveLargePicture(editor, u"zakup_prosty_vat_150.png"_s));
            }
            // Read before the save, while the dataset still holds what the window has counted. The
            // numbers are printed in their shortest form, hence "30.75" here and "30.7500" from
            // the server.
            posted = u"%1|%2|%3"_s.arg(h->FieldByName(u"ckwotaWal"_s)->AsFloat())
                         .arg(h->FieldByName(u"nettowal"_s)->AsFloat())
                         .arg(h->FieldByName(u"waluta_rozliczen"_s)->AsInteger());
            editor->ApplyAndClose();
            if (editor->isVisible()) {
                services.Screen->Answers = {false};
                escape(editor);
            }
        });
        TNgTransact params;
        params.Rodzaj = 104;
        params.AskKind = false;
        EXPECT_TRUE(EditNewSalesDocument(params)) << shown().toStdString();
        EXPECT_TRUE(shortWindow);
        EXPECT_EQ(posted, QString::fromUtf8(c.posted));
        // Joined into one text, so a failure shows the amounts, the currency, the kind and the
        // flow status together.
        EXPECT_EQ(probe(u"SELECT CONCAT(CKwotaWal, '|', nettowal, '|', waluta_rozliczen, '|', rodzaj, '|', "
                        "status_obieg) FROM opng WHERE deleted = 0"_s),
                  QString::fromUtf8(c.stored))
            << shown().toStdString();
    }
}

// A foreign-currency invoice typed and saved in the classic window keeps
// its amounts in the currency: the header's currency net is the sum of the
// positions' currency nets, the złoty net their złoty nets.
TEST_F(ClassicEditor, AForeignCurrencyInvoiceStoresItsCurrencyAmounts)
{
    // A rate dated yesterday is the only one in the table, so nothing but 4.2 can be found for the
    // euro.
    exec("DELETE FROM kursy");
    exec("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs, numer_tab_kurs) VALUES "
         "(978, CURRENT_DATE - INTERVAL 1 DAY, 4.2000, 0, '240/A/NBP/2026')");
    switchesOff();
    bool storedAndClosed = false;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        TDataSet *h = editor->Shell()->GetDataSet();
        pick(editor->EKontrahent, u"SKLEP Sklep Oliwa"_s);
        put(h, "kontrnip", Variant(u"5260250274"_s));
        put(h, "sposobplatn", Variant(2));
        // Currency and rate are set before the positions are added, so that their values are
        // counted in the currency from the start.
        put(h, "waluta", Variant(978));
        put(h, "kurs", Variant(4.2));
        pick(editor->EMagazyn, u"MG Główny"_s);
        // The two positions come to 2 x 10 = 20 and 3 x 7.5 = 22.5, together 42.5 in euro and 42.5
        // x 4.2 = 178.5 in złoty, the sums expected below.
        editor->AddPozycja(u"{G1}"_s, 2, 10);
        editor->AddPozycja(u"{G1}"_s, 3, 7.5);
        // The price in the currency shows its symbol, the value in złoty
        // none; the price is edited as a bare number.
        const QAbstractItemModel *list = editor->GridPozycje->model();
        // Row 1 is the second position and column 4 its price. The text shown has two decimals, a
        // comma and the currency symbol, while the edit role has to give the number alone.
        EXPECT_EQ(list->index(1, 4).data().toString(), u"7,50 EUR"_s);
        EXPECT_FALSE(list->index(1, 5).data().toString().contains(u"EUR"_s));
        EXPECT_EQ(list->index(1, 4).data(Qt::EditRole).toString(), u"7,50"_s);
        editor->ApplyAndClose();
        storedAndClosed = !editor->isVisible();
        if (editor->isVisible()) {
            services.Screen->Answers = {false};
            escape(editor);
        }
    });
    TNgTransact params;
    params.Rodzaj = 1;
    params.AskKind = false;
    EditNewSalesDocument(params);
    // An ASSERT, because the sums read below mean nothing when the document was not stored.
    ASSERT_TRUE(storedAndClosed) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT CONCAT(SUM(wartnetWal), '|', SUM(wartnet)) FROM oppo"_s), u"42.5000|178.5000"_s);
    // The header is read apart from the positions; equal numbers in both prove that it was summed
    // in the currency and not merely converted.
    EXPECT_EQ(probe(u"SELECT CONCAT(O.waluta, '|', O.nettowal, '|', O.netto) FROM opng O WHERE O.deleted = 0"_s),
              u"978|42.5000|178.5000"_s)
        << shown().toStdString();
}

// "&5 Warunki dostawy" (with "EdycjaWarunkowDostawy"): the terms typed are
// stored with the document; "Uwagi zgodne z językiem" takes the firm's
// terms in the document's language, the general ones for a language
// without its own, and nothing on No.
TEST_F(ClassicEditor, TheDeliveryTermsAreTypedAndTakenInTheDocumentsLanguage)
{
    switchesOff();
    // Switched on before the window is created, as the page of the terms exists with this setting
    // alone; the handler first makes sure that it is there.
    reg().WriteBool(u"EdycjaWarunkowDostawy"_s, true, u"E_Sprzedaz"_s);
    // The key without a number holds the general terms. The next one ends in 2, the lang_id whose
    // text it holds.
    reg().WriteString(u"Tresc Warunki Dostawy na FV"_s, u"Dostawa na koszt sprzedawcy"_s, u"Zamowienia"_s);
    reg().WriteString(u"Tresc Warunki Dostawy na FV2"_s, u"Delivery at the seller's cost"_s, u"Zamowienia"_s);
    // The setting outlives the window, so the guard takes it back also when an ASSERT leaves the
    // test early.
    auto off = qScopeGuard([this] { reg().WriteBool(u"EdycjaWarunkowDostawy"_s, false, u"E_Sprzedaz"_s); });
    bool storedAndClosed = false;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->PageWarunki, nullptr);
        TDataSet *h = editor->Shell()->GetDataSet();
        pick(editor->EKontrahent, u"SKLEP Sklep Oliwa"_s);
        put(h, "kontrnip", Variant(u"5260250274"_s));
        put(h, "sposobplatn", Variant(1));
        pick(editor->EMagazyn, u"MG Główny"_s);
        editor->AddPozycja(u"{G1}"_s, 2, 10);
        // Typed terms and terms taken by the button live in two fields, warunki_dostawy and
        // warunki_dostawy_2, and must not overwrite one another. The lambda below reads the
        // second.
        put(h, "warunki_dostawy", Variant(u"Franco magazyn odbiorcy"_s));
        const auto terms = [h] { return h->FieldByName(u"warunki_dostawy_2"_s)->AsString(); };
        // No terms are set for language 7, so the general ones have to come.
        put(h, "lang_id", Variant(7));
        services.Screen->Answers = {true};
        editor->PageWarunki->Button5->click();
        EXPECT_EQ(terms(), u"Dostawa na koszt sprzedawcy"_s) << "no text of its own: the general one";
        // The language has its own text now, but the answer is No: the general terms from the
        // first press must still be there.
        put(h, "lang_id", Variant(2));
        services.Screen->Answers = {false};
        editor->PageWarunki->Button5->click();
        EXPECT_EQ(terms(), u"Dostawa na koszt sprzedawcy"_s) << "No changes nothing";
        services.Screen->Answers = {true};
        editor->PageWarunki->Button5->click();
        EXPECT_EQ(terms(), u"Delivery at the seller's cost"_s);
        // Three presses, three questions: the button asks also when the user then declines.
        EXPECT_EQ(shownCount(TESprzedazWarunki::AgainQuestion), 3);
        editor->PageControl->setCurrentWidget(editor->PageWarunki);
        EXPECT_TRUE(SavePicture(editor, u"classic_warunki_dostawy_100.png"_s));
        EXPECT_TRUE(SaveLargePicture(editor, u"classic_warunki_dostawy_150.png"_s));
        editor->ApplyAndClose();
        storedAndClosed = !editor->isVisible();
        if (editor->isVisible()) {
            services.Screen->Answers = {false};
            escape(editor);
        }
    });
    TNgTransact params;
    params.Rodzaj = 1;
    params.AskKind = false;
    EditNewSalesDocument(params);
    ASSERT_TRUE(storedAndClosed) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT CONCAT(warunki_dostawy, '|', warunki_dostawy_2) FROM opng WHERE deleted = 0"_s),
              u"Franco magazyn odbiorcy|Delivery at the seller's cost"_s);
}

// The JPK document type offers the types of the document's group (sales
// here); "Kody transakcji" the transaction codes of the group, written into
// jpkflags and stored with the document.
TEST_F(ClassicEditor, TheJpkTypeAndTransactionCodesOfTheDocumentsGroup)
{
    switchesOff();
    // The dictionary rows are replaced by known ones, which lets the test compare the offered
    // lists as a whole and in order.
    exec("DELETE FROM slowniki_pierwotne WHERE Slownik_GUID IN ('JPK_TYP_S', 'JPK_TYP_Z', 'JPKFLAGS')");
    // For the codes param1 names the groups: '0' is sales, '1' purchases and '0,1' both. A sales
    // document may therefore offer SW and TP but not IMP.
    exec("INSERT INTO slowniki_pierwotne (Slownik_GUID, `Value`, DisplayValue, param1) VALUES "
         "('JPK_TYP_S', '1', 'RO', ''), ('JPK_TYP_S', '2', 'FP', ''), ('JPK_TYP_Z', '3', 'MK', ''), "
         "('JPKFLAGS', 'SW', 'Sprzedaż wysyłkowa', '0'), ('JPKFLAGS', 'TP', 'Powiązania', '0,1'), "
         "('JPKFLAGS', 'IMP', 'Import usług', '1')");
    auto drop = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    // The window takes the types and codes from the dictionaries module, so it has to be there
    // before the window opens. The guard above destroys it at the end, and later tests start
    // without it.
    ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), u"DSlowniki"_s);
    bool storedAndClosed = false;
    QStringList offered, codes;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        TDataSet *h = editor->Shell()->GetDataSet();
        pick(editor->EKontrahent, u"SKLEP Sklep Oliwa"_s);
        put(h, "kontrnip", Variant(u"5260250274"_s));
        put(h, "sposobplatn", Variant(1));
        pick(editor->EMagazyn, u"MG Główny"_s);
        editor->AddPozycja(u"{G1}"_s, 2, 10);
        // The entries are copied while the window exists, to be compared after it has closed.
        for (int i = 0; i < editor->ETypDokJpk->count(); ++i)
            offered << editor->ETypDokJpk->itemText(i);
        pick(editor->ETypDokJpk, u"FP"_s);
        // The dialog opens modally from the click below, so its handler is registered inside the
        // handler of the window, just before that click.
        WhenModalShown([&codes](QWidget *d) {
            auto *dlg = qobject_cast<TEMultiCheckedDlg *>(d);
            ASSERT_NE(dlg, nullptr);
            for (dlg->Codes()->First(); !dlg->Codes()->Eof(); dlg->Codes()->Next())
                codes << dlg->Codes()->FieldByName(u"value"_s)->AsString();
            // The walk has left the cursor at the end, so the code TP is located before the check
            // command, which acts on the current row.
            ASSERT_TRUE(dlg->Codes()->Locate(u"value"_s, Variant(u"TP"_s)));
            dlg->FGLMC->ExecuteDBGUIType(gtCheck);
            dlg->accept();
        });
        editor->BtnKodyTransakcji->click();
        // The choice reaches the header as soon as the dialog is accepted, before the document is
        // saved.
        EXPECT_EQ(h->FieldByName(u"jpkflags"_s)->AsString(), u"TP"_s);
        editor->ApplyAndClose();
        storedAndClosed = !editor->isVisible();
        if (editor->isVisible()) {
            services.Screen->Answers = {false};
            escape(editor);
        }
    });
    TNgTransact params;
    params.Rodzaj = 1;
    params.AskKind = false;
    EditNewSalesDocument(params);
    ASSERT_TRUE(storedAndClosed) << shown().toStdString();
    // The first entry is the empty choice. MK belongs to the purchase types and must not appear.
    EXPECT_EQ(offered, (QStringList{QString(), u"RO"_s, u"FP"_s}));
    EXPECT_EQ(codes, (QStringList{u"SW"_s, u"TP"_s})) << "the codes of the sales group";
    // The list shows FP but the document stores its value 2.
    EXPECT_EQ(probe(u"SELECT CONCAT(jpkTyp, '|', jpkflags) FROM opng WHERE deleted = 0"_s), u"2|TP"_s);
    EXPECT_EQ(DSlowniki()->OpenJPKFlags(-1)->RecordCount(), 3) << "the list is whole again";
}

// "Wzór dekret:" offers the document posting templates of the kind's group
// and those of every group; the chosen one goes into the header.
TEST_F(ClassicEditor, ThePostingTemplatesOfTheKindsGroupAreOffered)
{
    // Five templates, two of which fit a sales invoice of 2026. FVS has the group ST and the right
    // year, OGL has no group and fits every one. The others fail by the purchase group, by the
    // year 2025 and by rodzaj 1.
    exec("DELETE FROM wzordekr");
    exec("INSERT INTO wzordekr (GUID, symbol, nazwa, rodzaj, grupyoperacji, rok) VALUES "
         "('{W1}', 'FVS', 'Sprzedaż', 0, 'ST', 2026), ('{W2}', 'FVZ', 'Zakup', 0, 'ZT', 2026), "
         "('{W3}', 'OGL', 'Ogólny', 0, '', 2026), ('{W4}', 'FVS', 'Sprzedaż', 0, 'ST', 2025), "
         "('{W5}', 'PL', 'Płace', 1, 'ST', 2026)");
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, Kontrnip, datawystaw, "
         "datasprzed, datawplywu, waluta, kurs, sposobplatn, Calc_Ver) VALUES "
         "(1, '{FV}', 1, 0, 'FV 1/2026', '{K1}', 'SKLEP', '5260250274', '2026-12-12', '2026-12-12', '2026-12-12', "
         "0, 1, 1, 0)");
    switchesOff();
    // The page is tested without its window: the controller loads the stored invoice and the page
    // is built directly on it, so no modal handler is needed.
    TDSprzedaz sales;
    TINgPoCOMSprzed *ctrl = sales.Controller();
    ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(u"{FV}"_s), false)) << shown().toStdString();
    TDataSource source;
    source.SetDataSet(ctrl->GetDataSet());
    TESprzedazPages page(ctrl, &source);
    QStringList offered;
    for (int i = 0; i < page.EWzorDekr->count(); ++i)
        offered << page.EWzorDekr->itemText(i);
    EXPECT_EQ(offered, (QStringList{QString(), u"FVS Sprzedaż"_s, u"OGL Ogólny"_s}));
    // The entry shows the symbol and the name, while the header receives the symbol alone.
    pick(page.EWzorDekr, u"OGL Ogólny"_s);
    EXPECT_EQ(ctrl->GetDataSet()->FieldByName(u"wzordekr"_s)->AsString(), u"OGL"_s);
}

// With "wybor_nr_zlecenia_w_operacji" a new RW, PZ, PW, -RW or goods return
// the user starts asks for its job order when its window shows; the RW,
// PW and -RW take the job order's posting template of their kind, also
// when the job order is chosen again by "..." or picked in the list. The
// RW is saved with both.
TEST_F(ClassicEditor, ANewWarehouseDocumentChoosesItsJobOrderAndTakesItsPostingTemplate)
{
    // The two job orders carry different symbols for RW, PW and -RW, so the template found in the
    // header tells both which job order and which kind it was taken for.
    exec("UPDATE zlec SET opis = 'Remont hali', wzordekrRW = 'RW-Z1', wzordekrPW = 'PW-Z1', wzordekrZW = 'ZW-Z1' "
         "WHERE GUID = '{ZO}'");
    exec("UPDATE zlec SET opis = 'Linia 2', wzordekrRW = 'RW-Z2', wzordekrPW = 'PW-Z2', wzordekrZW = 'ZW-Z2' "
         "WHERE GUID = '{ZC}'");
    // The expected header joins the job order and the template with "|"; a lone "|" means that
    // neither was set.
    struct Case {
        const char *name;
        int kind;
        bool setting;
        const char *chosen;   // the job order chosen in the list; nullptr: cancelled
        bool asked;
        const char *header;   // zlecenieGUID|wzordekr when the window shows
    };
    // The PZ takes the job order but no template. The cancelled return was asked and stays empty.
    // The last two must not ask at all: one lacks the setting, the other is of a kind that does
    // not take part.
    const Case cases[] = {
        {"an RW", 11, true, "{ZO}", true, "{ZO}|RW-Z1"},
        {"a PW", 13, true, "{ZC}", true, "{ZC}|PW-Z2"},
        {"a -RW", 14, true, "{ZO}", true, "{ZO}|ZW-Z1"},
        {"a PZ takes no template", 12, true, "{ZO}", true, "{ZO}|"},
        {"a goods return, cancelled", 70, true, nullptr, true, "|"},
        {"an RW without the setting", 11, false, "{ZO}", false, "|"},
        {"an invoice", 1, true, "{ZO}", false, "|"},
    };
    // Handles the list of job orders, both when it comes by itself with a new document and when
    // "..." opens it. It notes the caption and the rows offered before it decides.
    const auto choose = [](QWidget *w, const char *guid, QString &caption, QStringList &offered) {
        auto *choice = qobject_cast<TEDBChoice *>(w);
        ASSERT_NE(choice, nullptr) << w->metaObject()->className();
        caption = choice->windowTitle();
        TDataSet *rows = choice->GetShell()->GetDataSet();
        offered.clear();
        for (rows->First(); !rows->Eof(); rows->Next())
            offered << rows->FieldByName(u"nr_zlecenia"_s)->AsString() + u' ' + rows->FieldByName(u"opis"_s)->AsString();
        // Without a GUID the choice is left by EditButton, which cancels in this window, and the
        // document goes on without a job order.
        if (!guid) {
            choice->EditButton->click();
            return;
        }
        ASSERT_TRUE(rows->Locate(u"GUID"_s, Variant(QString::fromLatin1(guid))));
        choice->BtnOK->click();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM opng");
        switchesOff();
        // Written after switchesOff, which would otherwise clear the setting again.
        reg().WriteBool(u"wybor_nr_zlecenia_w_operacji"_s, c.setting, u"E_Sprzedaz"_s);
        bool asked = false, stored = false;
        QString caption, header, again, picked;
        QStringList offered;
        // Runs in the document window, whichever window came before it, and records the header
        // before anything is changed there.
        const auto inEditor = [&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            TDataSet *h = editor->Shell()->GetDataSet();
            const auto now = [h] {
                return h->FieldByName(u"zlecenieGUID"_s)->AsString() + u'|' + h->FieldByName(u"wzordekr"_s)->AsString();
            };
            header = now();
            TESprzedazPages *page = editor->PageDane;
            EXPECT_EQ(page->BtnZlecenie->isVisibleTo(page), c.setting);
            // Choosing again and saving are tried once, with the RW; the other kinds are closed
            // without being saved.
            if (c.kind == 11 && c.setting) {
                // "..." chooses another job order, the list the first again.
                editor->PageControl->setCurrentWidget(page);
                QString unused;
                QStringList alsoOffered;
                // The list opens on top of the document window, so the handler is registered with
                // the editor as the window it waits behind.
                WhenModalShown([&](QWidget *d) { choose(d, "{ZC}", unused, alsoOffered); }, editor);
                page->BtnZlecenie->click();
                again = now();
                // The pick in the list goes back to the first job order, and the template has to
                // follow from RW-Z2 to RW-Z1.
                pick(page->EZlecenie, u"Z/1 Remont hali"_s);
                picked = now();
                EXPECT_TRUE(SavePicture(editor, u"classic_zlecenie_100.png"_s));
                EXPECT_TRUE(SaveLargePicture(editor, u"classic_zlecenie_150.png"_s));
                pick(editor->EMagazyn, u"MG Główny"_s);
                editor->AddPozycja(u"{G1}"_s, 2, 10);
                // The save of this document asks questions, and the queue holds a Yes for up to
                // three of them.
                services.Screen->Answers = {true, true, true};
                editor->ApplyAndClose();
                stored = !editor->isVisible();
            }
            if (editor->isVisible()) {
                services.Screen->Answers = {false};
                services.Screen->Buttons = {idNo};
                escape(editor);
            }
        };
        // The first modal window is the list of job orders or the document itself, depending on
        // the case, so the handler looks at the type before it acts.
        WhenModalShown([&](QWidget *w) {
            if (qobject_cast<TESprzedaz *>(w)) {
                inEditor(w);
                return;
            }
            asked = true;
            choose(w, c.chosen, caption, offered);
            // The document window opens after the list has closed, so the next handler is
            // registered here for it.
            WhenModalShown(inEditor);
        });
        TNgTransact params;
        params.Rodzaj = c.kind;
        params.AskKind = false;
        EditNewSalesDocument(params);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(header, QString::fromLatin1(c.header)) << shown().toStdString();
        // Caption and rows were filled in by the list, which these cases did not show.
        if (!c.asked)
            continue;
        EXPECT_EQ(caption, TESprzedazPages::JobOrderCaption);
        EXPECT_EQ(offered, (QStringList{u"Z/1 Remont hali"_s, u"Z/2 Linia 2"_s}));
        if (c.kind != 11)
            continue;
        EXPECT_EQ(again, u"{ZC}|RW-Z2"_s);
        EXPECT_EQ(picked, u"{ZO}|RW-Z1"_s);
        EXPECT_TRUE(stored) << shown().toStdString();
        EXPECT_EQ(probe(u"SELECT CONCAT(zlecenieGUID, '|', wzordekr) FROM opng WHERE deleted = 0 AND rodzaj = 11"_s),
                  u"{ZO}|RW-Z1"_s)
            << shown().toStdString();
    }
}

// "Wylicz 50 % vat" counts a position of code 5 at 25 %; "Nalicz strukturę"
// leaves it out; a typed value is scaled by the two coefficients.
TEST_F(ClassicEditor, TheVatNotDeductedByShareAndByStructure)
{
    // A dataset in memory is enough here, as the counts read two columns of the positions and need
    // neither a window nor a server.
    TClientDataSet po;
    po.FieldDefs().Add(u"wartvat"_s, ftFloat, 0);
    po.FieldDefs().Add(u"odliczenieVAT"_s, ftInteger, 0);
    po.CreateDataSet();
    // The rows cover the codes 1 to 5, an amount that does not divide evenly and the code 9, which
    // must add nothing. Without that last row the VAT sums to 533.33, the amount used below.
    for (const auto &[vat, code] : {std::pair{100.0, 1}, {100.0, 2}, {100.0, 3}, {100.0, 4}, {100.0, 5}, {33.33, 1},
                                    {100.0, 9}}) {
        po.Append();
        po.FieldByName(u"wartvat"_s)->SetAsFloat(vat);
        po.FieldByName(u"odliczenieVAT"_s)->SetAsInteger(code);
        po.Post();
    }
    const Currency vat = Currency::FromDouble(533.33);
    // 50 + 100 + 75 + 20 + 25 + 16.67 (16.665 rounded up).
    EXPECT_EQ(TClassicHeaderSave::ByPercent(&po, true, vat, 50), Currency::FromDouble(286.67));
    // The same sum without the 25 of the code 5 position: 286.67 - 25 = 261.67.
    EXPECT_EQ(TClassicHeaderSave::ByStructure(&po, true, vat, Currency(), 0, 0), Currency::FromDouble(261.67));
    // Without counting from positions the percentage applies to the whole VAT: 533.33 x 0.75 =
    // 399.9975, rounded to 400.00.
    EXPECT_EQ(TClassicHeaderSave::ByPercent(&po, false, vat, 75), Currency::FromDouble(400.00)) << "399.9975";
    // A typed value goes before the positions: 100 x 0.8 x 0.5 = 40, although the dataset is
    // given.
    EXPECT_EQ(TClassicHeaderSave::ByStructure(&po, true, vat, Currency::FromDouble(100), 80, 50),
              Currency::FromDouble(40));
    // With neither positions nor a typed value the VAT comes back unchanged, and the null dataset
    // is not used.
    EXPECT_EQ(TClassicHeaderSave::ByStructure(nullptr, false, vat, Currency(), 0, 0), vat);
}

// F12 opens the positions from anywhere in the window.
TEST_F(ClassicEditor, F12OpensThePositions)
{
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, Kontrnip, datawystaw, "
         "datasprzed, datawplywu, kurs, sposobplatn, Calc_Ver) VALUES "
         "(1, '{FV}', 1, 0, 'FV 1/2026', '{K1}', 'SKLEP', '5260250274', CURDATE(), CURDATE(), CURDATE(), 1, 1, 0)");
    switchesOff();
    QString opened;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        // The focus goes to an information line on another page, so the key starts far from the
        // positions and must work from there.
        editor->PageControl->setCurrentWidget(editor->PageUwagi);
        editor->PageUwagi->EInfo[0]->setFocus();
        // The positions window opens over the editor when the key is pressed; its class name is
        // kept as proof of which window came.
        WhenModalShown(
            [&](QWidget *positions) {
                opened = QString::fromLatin1(positions->metaObject()->className());
                escape(positions);
            },
            editor);
        editor->activateWindow();
        // Qt delivers shortcuts to the active window, so the test waits for the activation before
        // it presses the key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        // Sent to the window and not to a widget, so the key takes the way through Qt's shortcut
        // handling, as a real one does.
        QTest::keyClick(editor->windowHandle(), Qt::Key_F12);
        escape(editor);
    });
    EditStoredSalesDocument(u"{FV}"_s);
    EXPECT_EQ(opened, u"TEOppoZmpo"_s) << shown().toStdString();
}

// With "Rejestr_vat_struktura_naliczenie_by_call" "Nalicz strukturę" takes
// the server's count (the firm's coefficients 80 % and 50 % kept on the
// server, the station's own 0): an empty line from the stored positions'
// codes, a filled one R(value x 0.8 x 0.5); without it the station counts.
TEST_F(ClassicEditor, TheStructureIsCountedByTheServerWhenTheFirmSaysSo)
{
    // The document belongs to the group ALL. The server counts for a person who may see the
    // document, and that person is put into the same group further down.
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, Kontrnip, datawystaw, "
         "datasprzed, datawplywu, kurs, sposobplatn, Calc_Ver, netto, vat, brutto, ugrpGUID) VALUES "
         "(1, '{FZ}', 5, 1, 'FZ 1/2026', '{K1}', 'SKLEP', '5260250274', CURDATE(), CURDATE(), CURDATE(), 1, 1, 0, "
         "434.78, 200, 634.78, 'ALL')");
    // Two positions with 100 of VAT each, of the codes 1 and 5. The structure takes half of the
    // first and leaves out the second, which makes 50.
    exec("INSERT INTO oppo (idn, GUID, GUIDNg, idnoper, IdnTowr, towrsymb, towrnazwa, lp, ilosc, cenanet, idnvat, "
         "wartnet, wartvat, wartbrt, odliczenieVAT, rodzaj) VALUES "
         "(1, '{FZ-1}', '{FZ}', 1, '{G1}', 'G1', 'Gwoździe', 1, 1, 434.78, 15, 434.78, 100, 534.78, 1, 5), "
         "(2, '{FZ-2}', '{FZ}', 1, '{G1}', 'G1', 'Gwoździe', 2, 1, 0, 15, 0, 100, 100, 5, 5)");
    // The coefficients go into the server's own table of globals. The station's setting is not
    // touched, so the two ways of counting give different results for a filled line.
    exec(u"REPLACE INTO `%1_auth`._db_globals (`Key`, `Value`) VALUES ('Rejestr_vat_struktura_pre_wspolczynnik', '80'), "
         "('Rejestr_vat_struktura_wspolczynnik', '50')"_s.arg(Db().Name()));
    auto off = qScopeGuard([this] { reg().WriteBool(u"Rejestr_vat_struktura_naliczenie_by_call"_s, false); });
    // The server counts from a document its session's person sees.
    LogProgramSession();
    exec(u"INSERT IGNORE INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'ALL')"_s.arg(Db().Name()));
    switchesOff();
    // The same document is opened twice without being saved, so the second pass starts from the
    // same amounts.
    for (const bool byServer : {true, false}) {
        SCOPED_TRACE(byServer);
        reg().WriteBool(u"Rejestr_vat_struktura_naliczenie_by_call"_s, byServer);
        QString counted;
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            TDataSet *h = editor->Shell()->GetDataSet();
            // One line is filled with 100 and the other left empty, which makes the two buttons
            // take different ways: scaling a value and counting from the positions.
            put(h, "vat_bez_odliczenia_pojazd", Variant(100.0));
            editor->PageDane->BtnPoz57_wylicz_strukt->click();
            editor->PageDane->BtnPoz58_wylicz_strukt->click();
            counted = u"%1|%2"_s.arg(h->FieldByName(u"vat_bez_odliczenia_paliwo"_s)->AsFloat(), 0, 'f', 2)
                          .arg(h->FieldByName(u"vat_bez_odliczenia_pojazd"_s)->AsFloat(), 0, 'f', 2);
            services.Screen->Answers = {false};
            services.Screen->Buttons = {idNo};
            escape(editor);
        });
        EditStoredSalesDocument(u"{FZ}"_s);
        // The empty line gives 50 both ways. The filled one gives 100 x 0.8 x 0.5 = 40 on the
        // server and 0 on the station, whose coefficients are 0.
        EXPECT_EQ(counted, byServer ? u"50.00|40.00"_s : u"50.00|0.00"_s) << shown().toStdString();
    }
}

// With the new correction tables switched on, a correction of kind type 1
// edits its rows in the banded editor: each position's was, is and the
// difference, the footer summing the differences; what is typed there
// reaches the saved correction.
TEST_F(ClassicEditor, TheBandedCorrectionEditorTypesIntoTheCorrectionsRows)
{
    // The stored amounts are the sum of both positions: 50 + 20 = 70 net, 11.50 + 4.60 = 16.10
    // VAT, 86.10 gross.
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, kontrnazwa, Kontrnip, "
         "datawystaw, datasprzed, datawplywu, kurs, sposobplatn, Calc_Ver, netto, vat, brutto, CKwota) VALUES "
         "(1, '{FV}', 1, 0, 'FV 1/2026', '{K1}', 'SKLEP', 'Sklep Oliwa', '5260250274', CURDATE(), CURDATE(), "
         "CURDATE(), 1, 1, 0, 70, 16.1, 86.1, 86.1)");
    // G0 is the second position by its number but the first by its symbol, so the order of the
    // grid's rows shows which one it sorts by.
    exec("INSERT INTO oppo (idn, GUID, GUIDNg, idnoper, idnOperfin, IdnTowr, towrsymb, towrnazwa, lp, ilosc, cenanet, "
         "idnvat, wartnet, wartnetWal, wartvat, wartbrt, guidkorpo, rodzaj) VALUES "
         "(1, '{FV-1}', '{FV}', 1, 1, '{G1}', 'G1', 'Gwoździe', 1, 5, 10, 15, 50, 50, 11.5, 61.5, '', 1), "
         "(2, '{FV-2}', '{FV}', 1, 1, '{G1}', 'G0', 'Gwoździe ocynk', 2, 2, 10, 15, 20, 20, 4.6, 24.6, '', 1)");
    switchesOff();
    user->Levels.insert(u"opng|rodzaj|ST"_s, 9);
    // The switch is global to the program, so the guard turns it off also when the test stops
    // early.
    auto off = qScopeGuard([] { SetNewOppoTablesCorrection(false); });
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    bool banded = false;
    WhenModalShown([&](QWidget *w) {
        auto *sales = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(sales, nullptr);
        ASSERT_NE(sales->BtnKorPozycje, nullptr);
        TDataSet *h = sales->Shell()->GetDataSet();
        // The kind type the correction was opened with is kept and put back before the save; the
        // test changes it to reach the editor and not to store it.
        const int type = h->FieldByName(u"rodzaj_typ"_s)->AsInteger();
        // Off, or a kind type other than 1: the correction position editor.
        EXPECT_FALSE(sales->UsesBandedCorrectionEditor());
        // Type 1 alone is not enough. The editor is used when the new tables are switched on as
        // well, and the three expectations go through these states one by one.
        put(h, "rodzaj_typ", 1);
        EXPECT_FALSE(sales->UsesBandedCorrectionEditor());
        SetNewOppoTablesCorrection(true);
        EXPECT_TRUE(sales->UsesBandedCorrectionEditor());
        WhenModalShown(
            [&](QWidget *e) {
                auto *corr = qobject_cast<TEOppo_corr *>(e);
                ASSERT_NE(corr, nullptr);
                banded = true;
                EXPECT_EQ(corr->LabelInfo->text(), u"Sklep Oliwa"_s);
                QAbstractItemModel *grid = corr->GL->model();
                // Two positions with three lines each: was, is and difference. The position G1
                // therefore starts at row 3.
                ASSERT_EQ(grid->rowCount(), 6);
                // Ordered by the symbol: G0 first.
                EXPECT_EQ(grid->index(0, TEOppo_corr::bandSymbol).data().toString(), u"G0"_s);
                EXPECT_EQ(grid->index(3, TEOppo_corr::bandSymbol).data().toString(), u"G1"_s);
                for (int line = 0; line < 3; ++line)
                    EXPECT_EQ(grid->index(3 + line, 0).data().toString(),
                              (QStringList{u"Było"_s, u"Jest"_s, u"Diff"_s}).at(line));
                // Quantities can be typed in the "is" line alone. The line above shows the
                // corrected invoice, and the net value is counted, so neither may be editable.
                const QModelIndex qty = grid->index(3 + TEOppo_corr::lineJest, TEOppo_corr::bandIlosc);
                EXPECT_EQ(grid->index(3, TEOppo_corr::bandIlosc).data().toString(),
                          pl.toString(5.0, 'f', OPNGInfo().IloscPrecision));
                EXPECT_TRUE(qty.flags().testFlag(Qt::ItemIsEditable));
                EXPECT_FALSE(grid->index(3, TEOppo_corr::bandIlosc).flags().testFlag(Qt::ItemIsEditable));
                EXPECT_FALSE(grid->index(4, TEOppo_corr::bandWartNet).flags().testFlag(Qt::ItemIsEditable));
                EXPECT_EQ(grid->index(4, TEOppo_corr::bandStawkaVat).data().toString(), u"23 %"_s);

                // Not a number: told, the row as it was.
                services.Screen->Calls.clear();
                EXPECT_TRUE(grid->setData(qty, u"trzy"_s));
                // The grid accepts the text first and deals with it in the event loop, so the
                // message and the restored quantity are looked for after the events have run.
                QCoreApplication::processEvents();
                EXPECT_EQ(shownCount(u"nie jest poprawną liczbą"_s), 1) << shown().toStdString();
                EXPECT_EQ(qty.data().toString(), pl.toString(5.0, 'f', OPNGInfo().IloscPrecision));
                // Three of five: the difference line and the footer follow.
                EXPECT_TRUE(grid->setData(qty, u"3"_s));
                QCoreApplication::processEvents();
                const QModelIndex diff = grid->index(3 + TEOppo_corr::lineDiff, 0);
                // The difference is 3 - 5 = -2 pieces. At a price of 10 it makes -20 net, and at
                // 23 % -4.60 VAT and -24.60 gross.
                EXPECT_EQ(grid->index(diff.row(), TEOppo_corr::bandIlosc).data().toString(),
                          pl.toString(-2.0, 'f', OPNGInfo().IloscPrecision));
                EXPECT_EQ(grid->index(diff.row(), TEOppo_corr::bandWartNet).data().toString(), u"-20,00"_s);
                EXPECT_EQ(grid->index(diff.row(), TEOppo_corr::bandWartVat).data().toString(), u"-4,60"_s);
                // The position G0 was not changed and adds nothing, so the footer equals the
                // difference of G1. The last number is the net in the document's currency, here
                // the same as in złoty.
                EXPECT_EQ(corr->DiffSums(), (QList<double>{-20, -4.6, -24.6, -20}));
                EXPECT_TRUE(corr->LSumy->text().contains(u"brutto -24,60"_s)) << corr->LSumy->text().toStdString();
                EXPECT_TRUE(SavePicture(corr, u"classic_pozycje_korekty_100.png"_s));
                EXPECT_TRUE(SaveLargePicture(corr, u"classic_pozycje_korekty_150.png"_s));
                corr->ApplyAndClose();
                EXPECT_FALSE(corr->isVisible());
            },
            sales);
        sales->BtnKorPozycje->click();
        // Switched off before the sales window saves, which shows that the typed rows are in the
        // document by then and do not depend on the editor.
        SetNewOppoTablesCorrection(false);
        put(h, "rodzaj_typ", type);
        // A correction without its reason is refused, so the reason is typed before the save.
        put(h, "korektatytulem", u"Zwrot części towaru"_s);
        sales->ApplyAndClose();
        EXPECT_FALSE(sales->isVisible()) << shown().toStdString();
        if (sales->isVisible()) {
            services.Screen->Answers = {false};
            escape(sales);
        }
    });
    EXPECT_TRUE(EditNewCorrection(u"{FV}"_s)) << shown().toStdString();
    EXPECT_TRUE(banded);
    // The difference is what the correction stores: -2 against {FV-1}. The condition on the
    // quantity leaves out the row of {FV-2}, whose difference is 0.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(P.guidkorpo, ':', CAST(P.ilosc AS DECIMAL(9,2))) ORDER BY P.guidkorpo) "
                    "FROM oppo P JOIN opng N ON N.GUID = P.GUIDNg WHERE N.korektaGUID <> '' AND P.ilosc <> 0"_s),
              u"{FV-1}:-2.00"_s);
}

// The dates of "Dane dokumentu": F4 gives the issue date to the sale and
// receipt dates, the number goes after the description, and both reach
// the saved document; a warehouse document shows one date; the remarks'
// page.
TEST_F(ClassicEditor, TheDatesAndRemarksPagesWriteTheHeader)
{
    // The issue date is 2026-03-02 while the sale and receipt dates are a day earlier, so copying
    // the issue date leaves a visible change in both.
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, Kontrnip, datawystaw, "
         "datasprzed, datawplywu, data_vat, kurs, sposobplatn, Calc_Ver, opis, info1) VALUES "
         "(1, '{FV}', 1, 0, 'FV 1/2026', '{K1}', 'SKLEP', '5260250274', '2026-03-02', '2026-03-01', '2026-03-01', "
         "'2026-03-02', 1, 1, 0, 'Dostawa', 'Brama 2')");
    exec("DELETE FROM katcols");
    // Two entries for the first category. The list on the page shows three, as the empty choice
    // comes on top.
    exec("INSERT INTO katcols (typ, colnr, klucz, valuex, descr) VALUES (0, 1, 5, 'HU', 'Hurt'), (0, 1, 6, 'DE', 'Detal')");
    exec("UPDATE opng SET KatCol0 = 5 WHERE GUID = '{FV}'");
    switchesOff();
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        TESprzedazPages *page = editor->PageDane;
        EXPECT_FALSE(page->EDataSprzed->isHidden());
        EXPECT_EQ(editor->PageUwagi->EInfo[0]->text(), u"Brama 2"_s);
        EXPECT_TRUE(editor->PageUwagi->EInfo[2]->isHidden()) << "two information lines unless the firm says six";
        EXPECT_EQ(editor->PageUwagi->EKategoria[0]->currentText(), u"HU Hurt"_s);
        EXPECT_EQ(editor->PageUwagi->EKategoria[0]->count(), 3);
        // Called directly instead of pressing F4; what matters here is the dates that end up in
        // the saved document.
        page->CopyIssueDate();
        // The number goes behind the text already there, with a space between, and does not
        // replace it.
        editor->ActionNrDokFin2Opis->trigger();
        EXPECT_EQ(page->EOpis->text(), u"Dostawa FV 1/2026"_s);
        editor->PageControl->setCurrentWidget(page);
        EXPECT_TRUE(SavePicture(editor, u"classic_daty_100.png"_s));
        EXPECT_TRUE(SaveLargePicture(editor, u"classic_daty_150.png"_s));
        editor->PageControl->setCurrentWidget(editor->PageUwagi);
        EXPECT_TRUE(SavePicture(editor, u"classic_uwagi_100.png"_s));
        EXPECT_TRUE(SaveLargePicture(editor, u"classic_uwagi_150.png"_s));
        // Saved without positions: Yes.
        services.Screen->Answers = {true};
        editor->ApplyAndClose();
        EXPECT_FALSE(editor->isVisible()) << shown().toStdString();
        if (editor->isVisible()) {
            services.Screen->Answers = {false};
            escape(editor);
        }
    });
    EXPECT_TRUE(EditStoredSalesDocument(u"{FV}"_s)) << shown().toStdString();
    // Read after the window has closed: both dates must equal the issue date, and the category
    // chosen earlier must have survived the save.
    EXPECT_EQ(probe(u"SELECT CONCAT(datasprzed, '|', datawplywu, '|', opis, '|', KatCol0) FROM opng WHERE GUID = '{FV}'"_s),
              u"2026-03-02|2026-03-02|Dostawa FV 1/2026|5"_s);

    // A warehouse receipt carries one date.
    exec("UPDATE opng SET rodzaj = 13, grupaoper = 2 WHERE GUID = '{FV}'");
    bool oneDate = false;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        oneDate = editor->PageDane->EDataSprzed->isHidden() && editor->PageDane->EDataWplywu->isHidden();
        services.Screen->Answers = {false};
        escape(editor);
    });
    EditStoredSalesDocument(u"{FV}"_s);
    EXPECT_TRUE(oneDate);
}

// The whole document's warehouse is changed from the menu "Dane" by a
// user with the right, on a draft or by an administrator; others do not
// see the entries.
TEST_F(ClassicEditor, TheWarehouseChangeIsOfferedByTheRightAndMovesTheDocument)
{
    exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (2, 'Hurtownia', 'HU')");
    // The document is no draft, so the right decides alone whether the entries are offered. It
    // starts in warehouse 1.
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, Kontrnip, datawystaw, "
         "datasprzed, datawplywu, data_vat, kurs, sposobplatn, Calc_Ver, zmagazynu, tymczasowa) VALUES "
         "(1, '{FV}', 1, 0, 'FV 1/2026', '{K1}', 'SKLEP', '5260250274', CURDATE(), CURDATE(), CURDATE(), CURDATE(), "
         "1, 1, 0, 1, 0)");
    switchesOff();
    // The choice of a warehouse is a replaceable function shared by the whole program. The old one
    // is copied first, and the guard puts it back for the tests that follow.
    auto choose = TINgPoCOMSprzed::ChooseWarehouse();
    auto back = qScopeGuard([choose] { TINgPoCOMSprzed::ChooseWarehouse() = choose; });
    // Answers the choice with warehouse 2 without showing a window; true stands for OK.
    TINgPoCOMSprzed::ChooseWarehouse() = [](int &warehouse) {
        warehouse = 2;
        return true;
    };
    // The pass without the right comes first, since the second one moves the document for good.
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        user->Levels.insert(TESprzedaz::WarehouseChangeRight, level);
        // Starts with the value the pass must not end with, so a window that did not open fails in
        // both passes.
        bool offered = !level;
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            offered = editor->ActionChangeSource->isVisible() && editor->ActionChangeDest->isVisible();
            if (offered) {
                editor->ActionChangeSource->trigger();
                // The list has to show the new warehouse at once, before the save.
                EXPECT_EQ(editor->EMagazyn->currentText(), u"HU Hurtownia"_s);
                services.Screen->Answers = {true};
                editor->ApplyAndClose();
            }
            if (editor->isVisible()) {
                services.Screen->Answers = {false};
                escape(editor);
            }
        });
        EditStoredSalesDocument(u"{FV}"_s);
        EXPECT_EQ(offered, level > 0);
        // Without the right the stored warehouse stays 1; with it the move has reached the
        // database.
        EXPECT_EQ(probe(u"SELECT zmagazynu FROM opng WHERE GUID = '{FV}'"_s), level > 0 ? u"2"_s : u"1"_s)
            << shown().toStdString();
    }
}

// "Pobierz kurs" puts the currencies module's rate of the currency date
// and its table's number into a foreign-currency document, and the
// positions take it when the user says so; without the module the user is
// told.
TEST_F(ClassicEditor, TheRateIsFetchedFromTheCurrenciesModule)
{
    exec("DELETE FROM kursy");
    // Two rates on neighbouring days. The document's currency date is 2026-12-11, so 4.2311 is the
    // right one, and 4.2250 would betray a wrong day.
    exec("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs, numer_tab_kurs) VALUES "
         "(978, '2026-12-11', 4.2311, 0, '240/A/NBP/2026'), (978, '2026-12-10', 4.2250, 0, '239/A/NBP/2026')");
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, Kontrnip, datawystaw, "
         "datasprzed, datawplywu, datawaluty, waluta, kurs, sposobplatn, Calc_Ver) VALUES "
         "(1, '{FV}', 1, 0, 'FV 1/2026', '{K1}', 'SKLEP', '5260250274', '2026-12-12', '2026-12-12', '2026-12-12', "
         "'2026-12-11', 978, 4, 1, 0)");
    // The position carries the old rate of 4 of its own, which makes it visible whether the new
    // rate reaches the positions as well.
    exec("INSERT INTO oppo (idn, GUID, GUIDNg, idnoper, IdnTowr, towrsymb, lp, ilosc, cenanet, idnvat, kurs, wartnet, "
         "wartnetWal, wartvat, wartbrt, rodzaj) VALUES "
         "(1, '{FV-1}', '{FV}', 1, '{G1}', 'G1', 1, 2, 10, 15, 4, 80, 20, 18.4, 98.4, 1)");
    switchesOff();
    auto drop = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    TDSprzedaz sales;
    TINgPoCOMSprzed *ctrl = sales.Controller();
    ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(u"{FV}"_s), false)) << shown().toStdString();
    TDataSource source;
    source.SetDataSet(ctrl->GetDataSet());
    TESprzedazPages page(ctrl, &source);
    page.ApplyKind();
    EXPECT_FALSE(page.BtnPobierzKurs->isHidden()) << "a foreign-currency document";
    // The first click comes before the module exists, so the page has to tell the user and leave
    // the rate as it was.
    page.BtnPobierzKurs->click();
    EXPECT_EQ(shownCount(TESprzedazPages::NoCurrencyModuleText), 1) << shown().toStdString();
    // The module is prepared and handed over to the program's modules, and the same button then
    // finds it. The guard above destroys it at the end.
    auto module = std::make_unique<TDWaluty>();
    module->AssignDBWaluty();
    ApplicationModules().Adopt(std::move(module), u"DWaluty"_s);
    services.Screen->Calls.clear();
    // Yes to the question whether the positions take the new rate.
    services.Screen->Answers = {true};
    page.BtnPobierzKurs->click();
    // The positions are asked about and take the new rate.
    EXPECT_EQ(shownCount(u"Dokonano modyfikacji kursu!"_s), 1) << shown().toStdString();
    EXPECT_EQ(ctrl->GetPoDataSet()->FieldByName(u"kurs"_s)->AsFloat(), 4.2311);
    TDataSet *h = ctrl->GetDataSet();
    const QString fetched =
        u"%1|%2"_s.arg(h->FieldByName(u"kurs"_s)->AsFloat()).arg(h->FieldByName(u"tabela_kursow"_s)->AsString());
    EXPECT_EQ(fetched, u"4.2311|240/A/NBP/2026"_s) << shown().toStdString();
}

// "Zmień walutę" gives the document the chosen currency at its rate (the
// positions' prices follow) and counts the VAT table again; "Zmień walutę
// rozliczeń" sets the settlement currency at its rate of the issue date; a
// settled document refuses both before any choice.
TEST_F(ClassicEditor, TheCurrencyAndTheSettlementCurrencyChange)
{
    // Euro at 4.2 and dollar at 4.0, dated before the issue date 2026-12-12. The rate must be
    // found although that day has none of its own.
    exec("DELETE FROM kursy");
    exec("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs, numer_tab_kurs) VALUES "
         "(978, '2026-12-11', 4.2000, 0, '240/A/NBP/2026'), (840, '2026-12-10', 4.0000, 0, '239/A/NBP/2026')");
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, Kontrnip, datawystaw, "
         "datasprzed, datawplywu, waluta, kurs, sposobplatn, Calc_Ver, CRozliczone) VALUES "
         "(1, '{FV}', 1, 0, 'FV 1/2026', '{K1}', 'SKLEP', '5260250274', '2026-12-12', '2026-12-12', '2026-12-12', "
         "0, 1, 1, 0, 0)");
    // A price of 42 in złoty becomes 42 / 4.2 = 10 in euro, a round number that shows the
    // conversion clearly.
    exec("INSERT INTO oppo (idn, GUID, GUIDNg, idnoper, IdnTowr, towrsymb, lp, ilosc, cenanet, idnvat, kurs, wartnet, "
         "wartnetWal, wartvat, wartbrt, rodzaj) VALUES "
         "(1, '{FV-1}', '{FV}', 1, '{G1}', 'G1', 1, 2, 42, 15, 1, 84, 84, 19.32, 103.32, 1)");
    switchesOff();
    auto drop = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    auto module = std::make_unique<TDWaluty>();
    module->AssignDBWaluty();
    ApplicationModules().Adopt(std::move(module), u"DWaluty"_s);
    TDSprzedaz sales;
    TINgPoCOMSprzed *ctrl = sales.Controller();
    ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(u"{FV}"_s), false)) << shown().toStdString();
    TDataSource source;
    source.SetDataSet(ctrl->GetDataSet());
    TESprzedazPages page(ctrl, &source);
    QStringList asked;
    int chosen = 978;
    // Stands in for the choice window. It notes the caption with the currency offered as the
    // current one, then gives back the value of chosen, where a negative number means Cancel.
    page.ChooseCurrency = [&](int &currency, const QString &caption) {
        asked << u"%1 %2"_s.arg(caption).arg(currency);
        currency = chosen;
        return chosen >= 0;
    };
    int after = 0;
    // Counts how often the page asks for the VAT table to be counted again.
    page.AfterCurrencyChange = [&after] { ++after; };
    TDataSet *h = ctrl->GetDataSet();
    TDataSet *po = ctrl->GetPoDataSet();
    // The state in three parts: currency and rate of the header, rate and price of the position,
    // settlement currency and its rate.
    const auto state = [&] {
        return u"%1 %2 | %3 %4 | %5 %6"_s.arg(h->FieldByName(u"waluta"_s)->AsInteger())
            .arg(h->FieldByName(u"kurs"_s)->AsFloat())
            .arg(po->FieldByName(u"kurs"_s)->AsFloat())
            .arg(po->FieldByName(u"cenanet"_s)->AsFloat())
            .arg(h->FieldByName(u"waluta_rozliczen"_s)->AsInteger())
            .arg(h->FieldByName(u"kurs_rozliczen"_s)->AsFloat());
    };

    // The settlement currency follows the new currency in this step, which is why the third part
    // also reads 978 and 4.2.
    page.ChangeCurrency();
    EXPECT_EQ(asked, QStringList{u"Wybierz walutę... 0"_s});
    EXPECT_EQ(state(), u"978 4.2 | 4.2 10 | 978 4.2"_s) << shown().toStdString();
    EXPECT_EQ(after, 1);
    // Cancel: nothing changes, the VAT table is still counted.
    chosen = -1;
    page.ChangeCurrency();
    EXPECT_EQ(state(), u"978 4.2 | 4.2 10 | 978 4.2"_s);
    EXPECT_EQ(after, 2);

    // The settlement currency at its rate of the issue date.
    chosen = 840;
    // The settlement part alone changes. The document's currency, its rate and the price stay as
    // they were.
    page.ChangeSettlementCurrency();
    EXPECT_EQ(state(), u"978 4.2 | 4.2 10 | 840 4"_s) << shown().toStdString();
    // A currency without a rate that day is told and changes nothing.
    exec("DELETE FROM kursy WHERE idnwaluty = 840");
    // The dollar is still the choice and now has no rate. Both changes throw, and the state must
    // be the same as before, without a half-made change.
    EXPECT_ANY_THROW(page.ChangeCurrency()) << "the window tells the missing rate";
    EXPECT_ANY_THROW(page.ChangeSettlementCurrency());
    EXPECT_EQ(state(), u"978 4.2 | 4.2 10 | 840 4"_s);
    EXPECT_EQ(h->FieldByName(u"tabela_kursow"_s)->AsString(), u"240/A/NBP/2026"_s);

    // A settled document refuses both before the choice.
    h->Edit();
    h->FieldByName(u"CRozliczone"_s)->SetAsFloat(10);
    h->Post();
    asked.clear();
    services.Screen->Calls.clear();
    page.ChangeCurrency();
    page.ChangeSettlementCurrency();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(shownCount(TESprzedazPages::SettledCurrencyText), 1) << shown().toStdString();
    EXPECT_EQ(shownCount(TESprzedazPages::SettledSettlementCurrencyText), 1) << shown().toStdString();
    // Neither the missing rate nor the refusals led to another count.
    EXPECT_EQ(after, 2);
}

// The page set as the default ("Ustaw tę zakładkę jako domyślną"), or with
// "Zapamiętuj numer zakładki" the page last shown, opens the session's next
// document window.
TEST_F(ClassicEditor, TheNextDocumentWindowOpensOnTheRememberedPage)
{
    switchesOff();
    int opened = -1;
    // Opens a new invoice, notes the page it starts on and then runs the step. The page has to be
    // read first, because the step changes it.
    const auto open = [&](const std::function<void(TESprzedaz *)> &step) {
        WhenModalShown([&](QWidget *w) {
            auto *e = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(e, nullptr);
            opened = e->PageControl->currentIndex();
            step(e);
            services.Screen->Answers = {false};
            escape(e);
        });
        TNgTransact params;
        params.Rodzaj = 1;
        params.AskKind = false;
        EditNewSalesDocument(params);
    };
    int uwagi = -1, dane = -1;
    // Nothing is remembered yet, so the first window starts on page 0. It then makes the remarks
    // page the default.
    open([&](TESprzedaz *e) {
        uwagi = e->PageControl->indexOf(e->PageUwagi);
        dane = e->PageControl->indexOf(e->PageDane);
        e->PageControl->setCurrentIndex(uwagi);
        e->ActionPageIndexSave->trigger();
    });
    EXPECT_EQ(opened, 0);
    ASSERT_GT(uwagi, 0);
    // The user moves to another page without saving it. The next window must still start with the
    // default.
    open([&](TESprzedaz *e) { e->PageControl->setCurrentIndex(dane); });
    EXPECT_EQ(opened, uwagi) << "the default page, not the one last shown";
    // From now on the page last shown is remembered; this window is left on the data page.
    open([&](TESprzedaz *e) {
        e->ActionPageIndexAutoSave->trigger();
        e->PageControl->setCurrentIndex(dane);
    });
    EXPECT_EQ(opened, uwagi);
    // Starts on the data page and sets the default to page 0, which the last window has to show.
    open([&](TESprzedaz *e) {
        e->PageControl->setCurrentIndex(0);
        e->ActionPageIndexSave->trigger();
    });
    EXPECT_EQ(opened, dane) << "the page last shown";
    open([](TESprzedaz *) {});
    EXPECT_EQ(opened, 0);
}

// "&Spedycja..." offers the forwardings positioned at the document's one;
// the chosen one's number goes into the header, Cancel keeps it.
TEST_F(ClassicEditor, TheForwardingIsChosenForTheDocument)
{
    // The document already has the forwarding 3, so the choice must start there.
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, Kontrnip, datawystaw, "
         "datasprzed, datawplywu, waluta, kurs, sposobplatn, Calc_Ver, spedycja) VALUES "
         "(1, '{FV}', 1, 0, 'FV 1/2026', '{K1}', 'SKLEP', '5260250274', '2026-12-12', '2026-12-12', '2026-12-12', "
         "0, 1, 1, 0, '3')");
    switchesOff();
    TDSprzedaz sales;
    TINgPoCOMSprzed *ctrl = sales.Controller();
    ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(u"{FV}"_s), false)) << shown().toStdString();
    TDataSource source;
    source.SetDataSet(ctrl->GetDataSet());
    TESprzedazPages page(ctrl, &source);
    page.ApplyKind();
    EXPECT_FALSE(page.BtnSpedycja->isHidden());
    EXPECT_EQ(page.LSpedycja->text(), u"nr 3"_s);
    QStringList offered;
    Variant answer(7);
    // Replaces the choice window. The key goes in with the current number and comes out with the
    // chosen one; an answer without a value counts as Cancel.
    page.ChooseForwarder = [&](Variant &key, const QString &caption) {
        offered << u"%1 %2"_s.arg(caption, key.ToString());
        key = answer;
        return answer.HasValue();
    };
    page.BtnSpedycja->click();
    EXPECT_EQ(offered, QStringList{u"Spedycja 3"_s});
    EXPECT_EQ(ctrl->GetDataSet()->FieldByName(u"spedycja"_s)->AsString(), u"7"_s);
    // The label has to follow the header without the page being opened again.
    EXPECT_EQ(page.LSpedycja->text(), u"nr 7"_s);
    // The second round is cancelled, and the 7 from the first must still be in the header.
    answer = Variant();
    page.BtnSpedycja->click();
    EXPECT_EQ(ctrl->GetDataSet()->FieldByName(u"spedycja"_s)->AsString(), u"7"_s);
}

// "..." beside "Wzór dekret:" chooses a posting template at the document's
// one; the chosen symbol goes into the header and into the list, Cancel
// keeps the template. Without the templates' place the button is off.
TEST_F(ClassicEditor, ThePostingTemplateIsChosenFromTheTemplatesPlace)
{
    // The invoice has the template OGL, which is the symbol the choice must be opened with.
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, Kontrnip, datawystaw, "
         "datasprzed, datawplywu, waluta, kurs, sposobplatn, Calc_Ver, wzordekr) VALUES "
         "(1, '{FV}', 1, 0, 'FV 1/2026', '{K1}', 'SKLEP', '5260250274', '2026-12-12', '2026-12-12', '2026-12-12', "
         "0, 1, 1, 0, 'OGL')");
    switchesOff();
    TDSprzedaz sales;
    TINgPoCOMSprzed *ctrl = sales.Controller();
    ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(u"{FV}"_s), false)) << shown().toStdString();
    TDataSource source;
    source.SetDataSet(ctrl->GetDataSet());
    TESprzedazPages page(ctrl, &source);
    EXPECT_FALSE(page.BtnSlownikWzorcow->isEnabled()) << "no templates' place in this program";
    QStringList offered;
    QString answer = u"SPRZ-EX"_s;
    // Replaces the choice of a template. The symbol goes in with the current one, and an empty
    // answer stands for Cancel.
    page.ChooseTemplate = [&](QString &symbol) {
        offered << symbol;
        symbol = answer;
        return !answer.isEmpty();
    };
    // Called directly, because the button is disabled here.
    page.ChooseWzorDekr();
    EXPECT_EQ(offered, QStringList{u"OGL"_s});
    EXPECT_EQ(ctrl->GetDataSet()->FieldByName(u"wzordekr"_s)->AsString(), u"SPRZ-EX"_s);
    // The chosen symbol has to appear in the list too, although the document was opened with
    // another one.
    EXPECT_EQ(page.EWzorDekr->currentText(), u"SPRZ-EX"_s);
    answer.clear();
    page.ChooseWzorDekr();
    EXPECT_EQ(ctrl->GetDataSet()->FieldByName(u"wzordekr"_s)->AsString(), u"SPRZ-EX"_s);
}

// The windows of modules not in this version say which module they need:
// the orders' selection, the settlement documents' selection (a kind with a
// settlement side only) and the document's office documents (Ctrl+Shift+O).
TEST_F(ClassicEditor, TheOrdersSettlementsAndDocumentsWindowsSayTheirModuleIsMissing)
{
    switchesOff();
    struct Case {
        int kind;
        bool settlements;
    };
    // An invoice has a settlement side and kind 10 has none, so the settlement action must be
    // visible for the first and hidden for the second.
    for (const Case c : {Case{1, true}, Case{10, false}}) {
        SCOPED_TRACE(c.kind);
        services.Screen->Calls.clear();
        QStringList shownTexts;
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(editor->ActionShowZmPo->isVisible() && editor->ActionShowZmPo->isEnabled());
            EXPECT_EQ(editor->ActionSelekcjaRozliczen->isVisible(), c.settlements);
            EXPECT_EQ(editor->ActionViewDoc->shortcut(), QKeySequence(u"Ctrl+Shift+O"_s));
            if (c.kind == 1) {
                editor->AddPozycja(u"{G1}"_s, 2, 10);
                EXPECT_TRUE(SavePicture(editor, u"classic_dane_ogolne_100.png"_s));
                // Every action of the tool bars has its button in sight.
                const auto overflowed = [editor] {
                    QStringList hidden;
                    for (auto *bar : editor->findChildren<QToolBar *>())
                        for (QAction *a : bar->actions())
                            if (a->isVisible() && bar->widgetForAction(a) && !bar->widgetForAction(a)->isVisible())
                                hidden << a->text();
                    return hidden;
                };
                EXPECT_EQ(overflowed(), QStringList());
                EXPECT_TRUE(SaveLargePicture(editor, u"classic_dane_ogolne_150.png"_s));
                // Asked again after the large picture, since larger buttons need more room.
                EXPECT_EQ(overflowed(), QStringList());
            }
            // The key works wherever the focus is in the window.
            EXPECT_TRUE(editor->actions().contains(editor->ActionViewDoc));
            // The actions are triggered from code, so the settlement message is expected for kind
            // 10 as well, where the user does not see the action.
            editor->ActionShowZmPo->trigger();
            editor->ActionSelekcjaRozliczen->trigger();
            editor->ActionViewDoc->trigger();
            // Copied before the window closes, as closing may record a question of its own.
            shownTexts = services.Screen->Calls;
            // Closed without keeping the position.
            services.Screen->Answers = {false};
            services.Screen->Buttons = {idNo};
            escape(editor);
        });
        TNgTransact params;
        params.Rodzaj = c.kind;
        params.AskKind = false;
        EditNewSalesDocument(params);
        const QStringList expected = {
            u"Info:"_s + TPlaceDispatcher::NotBuiltMessage(TESprzedaz::OrdersModuleCaption),
            u"Info:"_s + TPlaceDispatcher::NotBuiltMessage(TESprzedaz::SettlementsModuleCaption),
            u"Info:"_s + TPlaceDispatcher::NotBuiltMessage(TESprzedaz::DocumentsPlaceCaption)};
        // The whole text is compared, and each message has to appear exactly once.
        for (const QString &text : expected)
            EXPECT_EQ(shownTexts.count(text), 1) << text.toStdString() << "\n" << shownTexts.join(u"\n"_s).toStdString();
    }
}

// "Nr FV wewn." of an import purchase: "…" gives the next number of the
// active fiscal year's series, a second press keeps it and says why, and
// the saved document stores it; other kinds do not show the field.
TEST_F(ClassicEditor, AnImportPurchaseTakesItsInternalInvoiceNumber)
{
    switchesOff();
    // The series starts from nothing, so the first number given is 1 and the expected text can be
    // built from the fiscal year.
    exec("DELETE FROM auto_num");
    const QString first = u"FW/1/%1"_s.arg(ActiveFiscalYear());
    for (const int kind : {62, 1}) {
        SCOPED_TRACE(kind);
        exec("DELETE FROM opng");
        services.Screen->Calls.clear();
        bool shownRow = false, closed = false;
        QString given;
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            TDataSet *h = editor->Shell()->GetDataSet();
            // The field and its button are hidden together with the widget that holds them, so
            // that widget is asked.
            shownRow = !editor->PageDane->BtnNrFVWewn->parentWidget()->isHidden();
            if (kind == 62) {
                pick(editor->EKontrahent, u"SKLEP Sklep Oliwa"_s);
                pick(editor->EMagazyn, u"MG Główny"_s);
                put(h, "nrdokfin", Variant(u"IMP/1"_s));
                editor->AddPozycja(u"{G1}"_s, 2, 10);
                // The first press gives the number. The second must leave it and explain why, or a
                // number of the series would be lost with each press.
                editor->PageDane->BtnNrFVWewn->click();
                given = h->FieldByName(u"NrFVWewn"_s)->AsString();
                editor->PageDane->BtnNrFVWewn->click();
                editor->PageControl->setCurrentWidget(editor->PageDane);
                EXPECT_TRUE(SavePicture(editor, u"classic_nr_fv_wewn_100.png"_s));
                EXPECT_TRUE(SaveLargePicture(editor, u"classic_nr_fv_wewn_150.png"_s));
                editor->ApplyAndClose();
                closed = !editor->isVisible();
            }
            if (editor->isVisible()) {
                services.Screen->Answers = {false};
                services.Screen->Buttons = {idNo};
                escape(editor);
            }
        });
        TNgTransact params;
        params.Rodzaj = kind;
        params.AskKind = false;
        EditNewSalesDocument(params);
        EXPECT_EQ(shownRow, kind == 62);
        // The invoice was opened only to see that the field is hidden; nothing was saved.
        if (kind != 62)
            continue;
        EXPECT_EQ(given, first);
        EXPECT_EQ(shownCount(TESprzedazPages::EmptyFieldOnlyText), 1) << shown().toStdString();
        EXPECT_TRUE(closed) << shown().toStdString();
        // The stored number equals the one given by the first press, so the second press did not
        // change it.
        EXPECT_EQ(probe(u"SELECT NrFVWewn FROM opng WHERE deleted = 0 AND rodzaj = 62"_s), first) << shown().toStdString();
    }
}

// A new receipt takes the firm's default counterparty when the choice is
// not to be shown; a counterparty whose contract ended is warned about when
// chosen (with the setting); the authorisation mode's actions are offered.
TEST_F(ClassicEditor, ANewReceiptTakesTheDefaultBuyerAndAnExpiredContractIsWarnedAbout)
{
    switchesOff();
    exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, PlatnikGUID) VALUES ('{ZS}', 'Klient detaliczny', '@ST_ZS', '{ZS}')");
    // The setting holds the default buyer for receipts; whether it is used depends on the second
    // setting, which the cases switch.
    reg().WriteString(u"UstawDomyslnyKontrahDlaSTZS"_s, u"{ZS}"_s);
    struct Case {
        const char *name;
        int kind;
        bool showChoice;
        const char *party;
    };
    // The default applies to a receipt without the choice alone. With the choice the user decides,
    // and an invoice does not take it.
    const Case cases[] = {
        {"a receipt without the choice", 0, false, "{ZS}"},
        {"a receipt with the choice", 0, true, ""},
        {"an invoice", 1, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reg().WriteBool(u"PokazOknoWyboruKontrahDlaSTZS"_s, c.showChoice, u"E_Sprzedaz"_s);
        // A text no document has, so a window that did not open is not mistaken for one without a
        // counterparty.
        QString party = u"?"_s;
        bool authorisation = false;
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            party = editor->Shell()->GetDataSet()->FieldByName(u"kontrGUID"_s)->AsString();
            authorisation = editor->MenuDane->actions().contains(editor->ActionTrybAutoryzacjiOn) &&
                            editor->MenuDane->actions().contains(editor->ActionTrybAutoryzacjiOff);
            services.Screen->Answers = {false};
            services.Screen->Buttons = {idNo};
            escape(editor);
        });
        TNgTransact params;
        params.Rodzaj = c.kind;
        params.AskKind = false;
        EditNewSalesDocument(params);
        EXPECT_EQ(party, QString::fromLatin1(c.party));
        EXPECT_TRUE(authorisation);
    }

    // The contract of the chosen counterparty: ended and active, ended and
    // closed (status 1), not ended.
    reg().WriteBool(u"Kontrah_nr_umowy_widoczny"_s, true);
    struct Contract {
        const char *until;
        int status;
        int warned;
    };
    // Four contracts and one warning. Ended yesterday and active warns; the same date with status
    // 1 does not; a contract valid until today has not ended; without a date there is nothing to
    // end.
    for (const Contract c : {Contract{"CURDATE() - INTERVAL 1 DAY", 0, 1}, Contract{"CURDATE() - INTERVAL 1 DAY", 1, 0},
                             Contract{"CURDATE()", 0, 0}, Contract{"NULL", 0, 0}}) {
        SCOPED_TRACE(c.until);
        exec(u"UPDATE kontrah SET data_waznosci_umowy_do = %1, status = %2 WHERE GUID = '{K1}'"_s.arg(
            QString::fromLatin1(c.until), QString::number(c.status)));
        services.Screen->Calls.clear();
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            // The warning belongs to the choice of the counterparty, so picking it is enough and
            // the document is left unsaved.
            pick(editor->EKontrahent, u"SKLEP Sklep Oliwa"_s);
            services.Screen->Answers = {false};
            services.Screen->Buttons = {idNo};
            escape(editor);
        });
        TNgTransact params;
        params.Rodzaj = 1;
        params.AskKind = false;
        EditNewSalesDocument(params);
        EXPECT_EQ(shownCount(TESprzedaz::ContractTitle + u"|"_s + TESprzedaz::ContractText), c.warned)
            << shown().toStdString();
    }
    // Gives the counterparty back its state without a contract date.
    exec("UPDATE kontrah SET data_waznosci_umowy_do = NULL, status = 0");
}

// The header fields of the remarks page and the document data page, each
// typed in the window where its kind and setting show it, are stored by the
// document's save.
TEST_F(ClassicEditor, TheFurtherHeaderFieldsAreTypedAndStored)
{
    // One stored document per case. Settings switches three options together, the four flags say
    // which fields must then be shown, and Stored lists what the save has to leave in the row.
    struct Case {
        int Kind, Group;
        bool Settings;
        bool GrossToNet, Counter, SettlementGroup, RatesTable;   // shown
        const char *UserGroup;                                  // the user group picked, if any
        const char *Stored;
    } cases[] = {
        {1, 0, true, true, true, false, true, "KSIEG Księgowość", "8.5000|1|417|1|0|7|2|1|en|{GR1}|druga uwaga/żółć"},
        {1, 0, false, false, false, false, false, nullptr, "8.5000|0|0|1|0|0|2|1|en|ALL|druga uwaga/żółć"},
        {33, 5, true, false, true, true, true, "KSIEG Księgowość", "8.5000|0|417|1|3|7|2|0|en|{GR1}|druga uwaga/żółć"},
    };
    // The user groups: one offered, one deleted (never offered), and "ALL".
    exec("DELETE FROM osoby WHERE GUID IN ('{GR1}', '{GR2}')");
    exec("INSERT INTO osoby (GUID, idnuser, rodzaj, Nazwisko, Imie1, deleted) VALUES "
         "('{GR1}', 'KSIEG', 0, 'Księgowość', '', 0), ('{GR2}', 'STARA', 0, 'Dawna grupa', '', 1)");
    // Sends the keys one by one, as the user would type them, with Return for a new line. The
    // focus-out at the end is the user leaving the field.
    const auto typeMemo = [](QPlainTextEdit *e, const QString &text) {
        e->setFocus();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier,
                            c == u'\n' ? QString() : QString(c));
            QApplication::sendEvent(e, &press);
        }
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &out);
    };
    const auto type = [](QLineEdit *e, const QString &text) {
        e->setFocus();
        // The old content is selected first, so the first key replaces it instead of adding to it.
        e->selectAll();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &press);
        }
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &out);
    };
    // These settings are written into sections that later tests read as well, so they are switched
    // off again at the end.
    auto off = qScopeGuard([this] {
        reg().WriteBool(u"Przeliczenie_B_N_Widoczne"_s, false, u"E_Sprzedaz"_s);
        reg().WriteBool(TESprzedazPages::InternalCounterSetting, false, QString());
        reg().WriteBool(u"wiele_tabel_kursow"_s, false, QString());
    });
    exec("INSERT IGNORE INTO languages (lang_id, name, active) VALUES ('en', 'Angielski', 1)");
    exec("DELETE FROM tabele_kursowe");
    // The first table has the number 7, which is what the document stores when the name is picked.
    exec("INSERT INTO tabele_kursowe (idn, nazwa) VALUES (7, 'Bank Handlowy'), (8, 'Kantor')");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Stored);
        exec("DELETE FROM opng");
        exec(u"INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, kontrsymbol, Kontrnip, datawystaw, "
             "datasprzed, datawplywu, data_vat, kurs, sposobplatn, Calc_Ver, datawplywu_rzeczywista, ugrpGUID) VALUES "
             "(1, '{FV}', %1, %2, 'D 1/2026', '{K1}', 'SKLEP', '5260250274', '2026-03-02', '2026-03-02', '2026-03-02', "
             "'2026-03-02', 1, 1, 0, '2026-03-04', 'ALL')"_s
                 .arg(c.Kind)
                 .arg(c.Group));
        switchesOff();
        reg().WriteBool(u"Przeliczenie_B_N_Widoczne"_s, c.Settings, u"E_Sprzedaz"_s);
        reg().WriteBool(TESprzedazPages::InternalCounterSetting, c.Settings, QString());
        reg().WriteBool(u"wiele_tabel_kursow"_s, c.Settings, QString());
        bool closed = false;
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            TESprzedazPages *page = editor->PageDane;
            TESprzedazUwagi *remarks = editor->PageUwagi;
            // A field shows when its setting and the kind agree. In the third case the settings
            // are on, and the gross-to-net box is hidden all the same.
            EXPECT_EQ(!page->EPrzeliczenieBN->isHidden(), c.GrossToNet);
            EXPECT_EQ(!remarks->ENrWewnInt->isHidden(), c.Counter);
            EXPECT_EQ(!page->EGrupaRozrachWymus->isHidden(), c.SettlementGroup);
            EXPECT_EQ(!page->EIdnTabKurs->isHidden(), c.RatesTable);
            EXPECT_FALSE(page->ERyczaltStawka->isHidden());
            EXPECT_EQ(!page->EUslugaCiagla->isHidden(), c.Group == 0);
            pick(page->EKancelariaKierunek, u"Dokument wychodzący"_s);
            // The box is on the page for the sales group alone, so the third case stores 0 in its
            // place.
            if (c.Group == 0)
                page->EUslugaCiagla->click();
            // The date comes from the stored document and is shown for reading only.
            EXPECT_TRUE(page->EDataWplywuRzeczywista->isReadOnly());
            EXPECT_EQ(page->EDataWplywuRzeczywista->date(), QDate(2026, 3, 4));
            EXPECT_FALSE(remarks->EStatusEDI->isHidden());
            editor->PageControl->setCurrentWidget(page);
            // Typed with the Polish decimal comma; the database has to return 8.5000.
            type(page->ERyczaltStawka, u"8,5"_s);
            if (c.GrossToNet)
                page->EPrzeliczenieBN->click();
            if (c.RatesTable)
                pick(page->EIdnTabKurs, u"Bank Handlowy"_s);
            if (c.SettlementGroup)
                pick(page->EGrupaRozrachWymus, u"zobowiązanie (MA)"_s);
            if (c.Kind == 1 && c.Settings) {
                EXPECT_TRUE(SavePicture(editor, u"classic_dane_pola_100.png"_s));
            }
            editor->PageControl->setCurrentWidget(remarks);
            if (c.Counter)
                type(remarks->ENrWewnInt, u"417"_s);
            remarks->EStatusEDI->click();
            pick(remarks->EJezyk, u"en Angielski"_s);
            // The current group of the document is offered along with the real ones. {GR1} must be
            // in the list, and {GR2} must not, because it is marked as deleted.
            EXPECT_EQ(remarks->EGrupa->currentData().toString(), u"ALL"_s);
            EXPECT_GE(remarks->EGrupa->findData(u"{GR1}"_s), 0);
            EXPECT_LT(remarks->EGrupa->findData(u"{GR2}"_s), 0);
            if (c.UserGroup)
                pick(remarks->EGrupa, QString::fromUtf8(c.UserGroup));
            typeMemo(remarks->EUwagi2, u"druga uwaga\nżółć"_s);
            if (c.Kind == 1 && c.Settings) {
                EXPECT_TRUE(SavePicture(editor, u"classic_uwagi_pola_100.png"_s));
                EXPECT_TRUE(SaveLargePicture(editor, u"classic_uwagi_pola_150.png"_s));
                editor->PageControl->setCurrentWidget(page);
                EXPECT_TRUE(SavePicture(editor, u"classic_dane_pola_150.png"_s));
                editor->PageControl->setCurrentWidget(remarks);
            }
            // Saved without positions: Yes.
            services.Screen->Answers = {true, true};
            editor->ApplyAndClose();
            closed = !editor->isVisible();
            if (editor->isVisible()) {
                services.Screen->Answers = {false};
                escape(editor);
            }
        });
        EXPECT_TRUE(EditStoredSalesDocument(u"{FV}"_s)) << shown().toStdString();
        EXPECT_TRUE(closed) << shown().toStdString();
        // The columns come in the order of Stored. The line break in the remarks is replaced by
        // "/", so the whole row compares as one line.
        EXPECT_EQ(probe(u"SELECT CONCAT(ryczalt_stawka, '|', Przeliczenie_B_N, '|', nrwewn_int, '|', statusEDI, '|', "
                        "gruparozrach_wymus, '|', idn_tab_kurs, '|', kancelaria_kierunek, '|', usluga_ciagla, '|', lang_id, '|', "
                        "ugrpGUID, '|', REPLACE(uwagi2, '\n', '/')) FROM opng WHERE GUID = '{FV}'"_s),
                  QString::fromUtf8(c.Stored))
            << shown().toStdString();
    }
}
