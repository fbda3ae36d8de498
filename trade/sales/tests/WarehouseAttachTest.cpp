// An invoice of the classic window takes over the positions of warehouse
// documents of its counterparty ("Edytuj pozycje..." on an invoice for
// warehouse documents) and lets them go again; the save links them on the
// server without moving stock, and the server keeps a document on one
// invoice only, also against two stations and a station's own statements.

#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/sales/WZPZAttach.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/windows/E_WZPZAttach.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/sales/tests/ClassicWindowFixture.h"

#include "goods/delta/D_OperDelta.h"

#include "dialogs/DbGuiSupport.h"
#include "services/DbGuiSupport.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "controls/DBKeyCombo.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "grids/JDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSet>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class WarehouseAttach : public ClassicWindowFixture {
protected:
    void SetUp() override
    {
        ClassicWindowFixture::SetUp();
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, PlatnikGUID) VALUES ('{K1}', 'Sklep Oliwa', 'SKLEP', '{K1}'), "
             "('{K2}', 'Hurtownia Sopot', 'HURT', '{K2}')");
        exec("INSERT INTO zlec (GUID, nr_zlecenia, data_zamkniecia) VALUES ('{ZO}', 'Z/1', NULL)");
        // Warehouse issues: two of the shop (the second with a returned
        // goods position), one of another counterparty, one of the shop in
        // another currency, one of the shop another invoice holds.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokmag, kontrGUID, kontrsymbol, PlatnikGUID, "
             "datawystaw, datasprzed, waluta, Netto, Vat, Brutto, uwagi, dotyczy, zlecenieGUID, Przeliczenie_B_N, "
             "zmagazynu) VALUES "
             "(11, '{WZ1}', 10, 2, 'WZ 1', '{K1}', 'SKLEP', '{K1}', CURDATE() - INTERVAL 3 DAY, CURDATE(), 0, 25, "
             "5.75, 30.75, 'Dostawa rano', 'Budowa A', '{ZO}', 1, 1), "
             "(12, '{WZ2}', 10, 2, 'WZ 2', '{K1}', 'SKLEP', '{K1}', CURDATE() - INTERVAL 2 DAY, CURDATE(), 0, 20, "
             "4.6, 24.6, 'Dostawa rano', 'Budowa B', '', 0, 1), "
             "(13, '{WZ3}', 10, 2, 'WZ 3', '{K2}', 'HURT', '{K2}', CURDATE(), CURDATE(), 0, 10, 2.3, 12.3, '', '', "
             "'', 0, 1), "
             "(14, '{WZ4}', 10, 2, 'WZ 4', '{K1}', 'SKLEP', '{K1}', CURDATE(), CURDATE(), 7, 10, 2.3, 12.3, '', '', "
             "'', 0, 1), "
             "(15, '{WZ5}', 10, 2, 'WZ 5', '{K1}', 'SKLEP', '{K1}', CURDATE(), CURDATE(), 0, 10, 2.3, 12.3, '', '', "
             "'', 0, 1), "
             "(16, '{FVX}', 1, 0, 'WZ X', '{K1}', 'SKLEP', '{K1}', CURDATE(), CURDATE(), 0, 10, 2.3, 12.3, '', '', "
             "'', 0, 0)");
        exec("UPDATE opng SET fvrudowz = 1, nrdokmag = '', nrdokfin = 'FV X' WHERE GUID = '{FVX}'");
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, idnOperfin, IdnTowr, towrsymb, lp, ilosc, cenanet, wartnet, "
             "wartvat, wartbrt, idnvat, rodzaj, zmagazynu, GUIDKorPO, idnwz_guid, IdnWZ, kat1) VALUES "
             "('{W1-1}', '{WZ1}', 11, 11, '{G1}', 'G1', 1, 2, 10, 20, 4.6, 24.6, 15, 10, 1, '', '', 0, 'A'), "
             "('{W1-2}', '{WZ1}', 11, 11, '{G1}', 'G1', 2, 1, 5, 5, 1.15, 6.15, 15, 10, 1, '', '', 0, 'A'), "
             "('{W2-1}', '{WZ2}', 12, 12, '{G1}', 'G1', 1, 3, 10, 30, 6.9, 36.9, 15, 10, 1, '', '', 0, 'B'), "
             "('{W2-R}', '{WZ2}', 12, 12, '{G1}', 'G1', 2, -1, 10, -10, -2.3, -12.3, 15, 70, 1, '{W1-1}', '', 0, "
             "'B'), "
             "('{W3-1}', '{WZ3}', 13, 13, '{G1}', 'G1', 1, 1, 10, 10, 2.3, 12.3, 15, 10, 1, '', '', 0, ''), "
             "('{W4-1}', '{WZ4}', 14, 14, '{G1}', 'G1', 1, 1, 10, 10, 2.3, 12.3, 15, 10, 1, '', '', 0, ''), "
             "('{W5-1}', '{WZ5}', 15, 16, '{G1}', 'G1', 1, 1, 10, 10, 2.3, 12.3, 15, 10, 1, '', '{FVX}', 16, '')");
        switchesOff();
    }
    // The documents the dialog lists, "GUID:tick" in its order.
    static QStringList listed(TEWZPZAttach &d)
    {
        QStringList rows;
        TDataSet *list = d.Attach().cdsWZPZAttach.get();
        for (list->First(); !list->Eof(); list->Next())
            rows << list->FieldByName(u"GUID"_s)->AsString() + u':' + list->FieldByName(u"Checked"_s)->AsString();
        list->First();
        return rows;
    }
    static void tick(TEWZPZAttach &d, const QString &guid)
    {
        ASSERT_TRUE(d.Attach().cdsWZPZAttach->Locate(u"GUID"_s, Variant(guid)));
        ASSERT_TRUE(d.ToggleCurrent());
    }
    // The shown (linked) positions of the window's document, sorted.
    static QStringList shownPositions(TESprzedaz *e)
    {
        QStringList rows;
        auto *ctrl = qobject_cast<TINgPoCOMSprzed *>(e->Shell());
        EXPECT_NE(ctrl, nullptr);
        if (!ctrl)
            return rows;
        TDataSet *p = ctrl->GetPoDataSet();
        for (p->First(); !p->Eof(); p->Next())
            rows << p->FieldByName(u"GUID"_s)->AsString();
        rows.sort();
        return rows;
    }
    QString links(const char *docs)
    {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(GUID, '=', idnwz_guid, '/', IdnWZ, '/', idnOperfin, '/', "
                                    "GUIDKorPO, '/', ilosc, '/', lp, '/', kat1) ORDER BY GUID SEPARATOR ' ') FROM oppo "
                                    "WHERE GUIDNg IN (%1)")
                         .arg(QString::fromLatin1(docs)));
    }
    QString stockState()
    {
        return probe(u"SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT(guid, magazyn, ilosc) ORDER BY guid, magazyn) FROM "
                     "oppo_mag), '|', (SELECT GROUP_CONCAT(ilosc) FROM TowrPo))"_s);
    }
};

}   // namespace

// A new invoice takes over the shop's two issues (the other currency's is
// refused at OK); the save links them with the invoice's idn and counts
// them into its totals without moving stock. Opened again, the invoice
// shows them; clearing one gives its positions back to it (the returned
// goods position loses its correction link) and leaves the other alone.
TEST_F(WarehouseAttach, AnInvoiceTakesOverTheIssuesOfItsCounterpartyAndGivesThemBack)
{
    const QString stockBefore = stockState();
    const QString otherBefore = links("'{WZ3}','{WZ4}','{WZ5}'");
    QStringList offered, afterRefusal, shownAfter;
    bool refusedStaysOpen = false, savedClosed = false, wzButton = false;
    QString remarks, concerns, order, priceMode;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        TDataSet *h = editor->Shell()->GetDataSet();
        wzButton = editor->BtnPozycjeWZPZ->isVisibleTo(editor);
        const int i = editor->EKontrahent->findText(u"SKLEP Sklep Oliwa"_s);
        ASSERT_GE(i, 0);
        editor->EKontrahent->setCurrentIndex(i);
        emit editor->EKontrahent->activated(i);
        put(h, "kontrnip", Variant(u"5260250274"_s));
        put(h, "sposobplatn", Variant(1));
        WhenModalShown(
            [&](QWidget *dw) {
                auto *d = qobject_cast<TEWZPZAttach *>(dw);
                ASSERT_NE(d, nullptr);
                offered = listed(*d);
                EXPECT_TRUE(SavePicture(d, u"wzpz_attach_100.png"_s));
                EXPECT_TRUE(SaveLargePicture(d, u"wzpz_attach_150.png"_s));
                tick(*d, u"{WZ4}"_s);
                tick(*d, u"{WZ1}"_s);
                d->done(mrOk);
                refusedStaysOpen = d->isVisible();
                // Cleared again, the other currency's document is not compared.
                tick(*d, u"{WZ4}"_s);
                tick(*d, u"{WZ2}"_s);
                afterRefusal = listed(*d);
                d->done(mrOk);
            },
            editor);
        editor->BtnPozycje->click();
        shownAfter = shownPositions(editor);
        remarks = h->FieldByName(u"uwagi"_s)->AsString();
        concerns = h->FieldByName(u"dotyczy"_s)->AsString();
        order = h->FieldByName(u"ZlecenieGUID"_s)->AsString();
        priceMode = h->FieldByName(u"Przeliczenie_B_N"_s)->AsString();
        editor->ApplyAndClose();
        savedClosed = !editor->isVisible();
        if (editor->isVisible()) {
            services.Screen->Buttons = {idNo};
            escape(editor);
        }
    });
    TNgTransact params;
    params.Rodzaj = 1;
    params.AskKind = false;
    params.FvRuDoWz = 1;
    EditNewSalesDocument(params);

    EXPECT_TRUE(wzButton);
    EXPECT_EQ(offered, (QStringList{u"{WZ1}:0"_s, u"{WZ2}:0"_s, u"{WZ4}:0"_s}));
    EXPECT_TRUE(refusedStaysOpen);
    EXPECT_EQ(shownCount(TWZPZAttach::CurrencyRefusalText), 1) << shown().toStdString();
    EXPECT_EQ(afterRefusal, (QStringList{u"{WZ1}:1"_s, u"{WZ2}:1"_s, u"{WZ4}:0"_s}));
    EXPECT_EQ(shownAfter, (QStringList{u"{W1-1}"_s, u"{W1-2}"_s, u"{W2-1}"_s, u"{W2-R}"_s}));
    // The same remarks once, what the documents concern joined, the first
    // job order, the first ticked document's price mode.
    EXPECT_EQ(remarks, u"Dostawa rano"_s);
    EXPECT_EQ(concerns, u"Budowa A, Budowa B"_s);
    EXPECT_EQ(order, u"{ZO}"_s);
    EXPECT_EQ(priceMode, u"1"_s);
    ASSERT_TRUE(savedClosed) << shown().toStdString();

    const QString fv = probe(u"SELECT GUID FROM opng WHERE rodzaj = 1 AND fvrudowz = 1 AND GUID <> '{FVX}'"_s);
    const QString idn = probe(u"SELECT idn FROM opng WHERE GUID = '%1'"_s.arg(fv));
    ASSERT_FALSE(fv.isEmpty());
    EXPECT_EQ(links("'{WZ1}','{WZ2}'"),
              u"{W1-1}=%1/%2/%2//2.0000/1/A {W1-2}=%1/%2/%2//1.0000/2/A {W2-1}=%1/%2/%2//3.0000/1/B "
              "{W2-R}=%1/%2/%2/{W1-1}/-1.0000/2/B"_s.arg(fv, idn));
    EXPECT_EQ(links("'{WZ3}','{WZ4}','{WZ5}'"), otherBefore);
    EXPECT_EQ(stockState(), stockBefore);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1'"_s.arg(fv)), u"0"_s);
    // The invoice counts what it invoices (the server's own count).
    EXPECT_EQ(probe(u"SELECT CONCAT(netto, '/', brutto) FROM opng WHERE GUID = '%1'"_s.arg(fv)),
              u"45.0000/55.3500"_s);

    // Opened again: the positions it holds; WZ2 let go.
    QStringList shownStored, offeredStored, shownReleased;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        shownStored = shownPositions(editor);
        WhenModalShown(
            [&](QWidget *dw) {
                auto *d = qobject_cast<TEWZPZAttach *>(dw);
                ASSERT_NE(d, nullptr);
                offeredStored = listed(*d);
                tick(*d, u"{WZ2}"_s);
                d->done(mrOk);
            },
            editor);
        editor->BtnPozycje->click();
        shownReleased = shownPositions(editor);
        editor->ApplyAndClose();
        if (editor->isVisible()) {
            ADD_FAILURE() << shown().toStdString();
            services.Screen->Buttons = {idNo};
            escape(editor);
        }
    });
    EditStoredSalesDocument(fv);
    EXPECT_EQ(shownStored, (QStringList{u"{W1-1}"_s, u"{W1-2}"_s, u"{W2-1}"_s, u"{W2-R}"_s}));
    EXPECT_EQ(offeredStored, (QStringList{u"{WZ1}:1"_s, u"{WZ2}:1"_s, u"{WZ4}:0"_s}));
    EXPECT_EQ(shownReleased, (QStringList{u"{W1-1}"_s, u"{W1-2}"_s}));
    EXPECT_EQ(links("'{WZ1}','{WZ2}'"),
              u"{W1-1}=%1/%2/%2//2.0000/1/A {W1-2}=%1/%2/%2//1.0000/2/A {W2-1}=/0/12//3.0000/1/B "
              "{W2-R}=/0/12//-1.0000/2/B"_s.arg(fv, idn));
    EXPECT_EQ(stockState(), stockBefore);
    EXPECT_EQ(probe(u"SELECT CONCAT(netto, '/', brutto) FROM opng WHERE GUID = '%1'"_s.arg(fv)), u"25.0000/30.7500"_s);
}

// The server's two steps as a station holding the program's account calls
// them: one document on one invoice when two stations take it at once; a
// document of another counterparty, another invoice's or a deleted one is
// refused whatever the station wrote, also with its own temporary tables
// in the way; outside a transaction nothing is done.
TEST_F(WarehouseAttach, TheServerKeepsADocumentOnOneInvoiceOfItsCounterparty)
{
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrdokfin, kontrGUID, PlatnikGUID, fvrudowz) VALUES "
         "(21, '{FVA}', 1, 0, 'FV A', '{K1}', '{K1}', 1), (22, '{FVB}', 1, 0, 'FV B', '{K1}', '{K1}', 1)");
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"wzpz_station"_s, u"Stacja-1"_s);
    auto a = account.Connect("{OS1}", "jan");
    auto b = account.Connect("{OS2}", "ewa");
    const auto refusal = [](TSQLConnection &c, const QString &sql) {
        try {
            c.ExecuteDirect(sql);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };

    // Two stations: the second waits for the first and finds the document taken.
    a->ExecuteDirect(u"START TRANSACTION"_s);
    a->ExecuteDirect(u"CALL opng_wzpz_attach('Check', '{FVA}', '{WZ1}')"_s);
    a->ExecuteDirect(u"UPDATE oppo SET idnwz_guid = '{FVA}' WHERE GUIDNg = '{WZ1}'"_s);
    QString second;
    std::thread other([&] {
        b->ExecuteDirect(u"START TRANSACTION"_s);
        second = refusal(*b, u"CALL opng_wzpz_attach('Check', '{FVB}', '{WZ2},{WZ1}')"_s);
        b->ExecuteDirect(u"ROLLBACK"_s);
    });
    a->ExecuteDirect(u"CALL opng_wzpz_attach('Link', '{FVA}', '')"_s);
    a->ExecuteDirect(u"COMMIT"_s);
    other.join();
    EXPECT_TRUE(second.contains(u"Dokument magazynowy WZ 1 jest już podpięty do innej faktury."_s)) << second.toStdString();
    EXPECT_EQ(links("'{WZ1}'"), u"{W1-1}={FVA}/21/21//2.0000/1/A {W1-2}={FVA}/21/21//1.0000/2/A"_s);

    // What a station may write itself is checked when the invoice is linked.
    struct Case {
        const char *name;
        const char *write;
        const char *refused;
    };
    const Case cases[] = {
        {"another counterparty's issue", "UPDATE oppo SET idnwz_guid = '{FVB}' WHERE GUIDNg = '{WZ3}'",
         "Dokumentu WZ 3 nie można podpiąć do tej faktury"},
        // (The issue is deleted by its owner: the clerk may not.)
        {"a deleted issue", "UPDATE oppo SET idnwz_guid = '{FVB}' WHERE GUIDNg = '{WZ2}'",
         "Dokumentu WZ 2 nie można podpiąć do tej faktury"},
        {"part of another invoice's issue", "UPDATE oppo SET idnwz_guid = '{FVB}' WHERE GUID = '{W1-2}'",
         "Dokument magazynowy WZ 1 jest już podpięty do innej faktury."},
        {"another invoice", "UPDATE oppo SET idnwz_guid = '{FVB}' WHERE GUIDNg = '{FVX}'",
         "nie można podpiąć do tej faktury"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("INSERT IGNORE INTO oppo (GUID, GUIDNg, idnoper, idnOperfin, IdnTowr, ilosc, rodzaj) VALUES "
             "('{FX-1}', '{FVX}', 16, 16, '{G1}', 1, 1)");
        if (QByteArray(c.name) == "a deleted issue")
            exec("UPDATE opng SET deleted = 1 WHERE GUID = '{WZ2}'");
        const QString before = links("'{WZ1}','{WZ2}','{WZ3}','{FVX}'");
        b->ExecuteDirect(u"START TRANSACTION"_s);
        // The station's own tables named as the routine's.
        b->ExecuteDirect(u"CREATE TEMPORARY TABLE oppo (GUID VARCHAR(38), GUIDNg VARCHAR(38), idnwz_guid VARCHAR(38), "
                         "rodzaj INT, IdnWZ INT, idnOperfin INT)"_s);
        b->ExecuteDirect(u"CREATE TEMPORARY TABLE opng (GUID VARCHAR(38), idn INT, kontrGUID VARCHAR(38), deleted INT, "
                         "fvrudowz INT, platnikGUID VARCHAR(38), nrdokmag VARCHAR(50))"_s);
        b->ExecuteDirect(u"DROP TEMPORARY TABLE oppo"_s);
        b->ExecuteDirect(u"DROP TEMPORARY TABLE opng"_s);
        for (const QString &sql : QString::fromLatin1(c.write).split(u"; "_s))
            b->ExecuteDirect(sql);
        b->ExecuteDirect(u"CREATE TEMPORARY TABLE oppo (GUID VARCHAR(38), GUIDNg VARCHAR(38), idnwz_guid VARCHAR(38), "
                         "rodzaj INT, IdnWZ INT, idnOperfin INT)"_s);
        b->ExecuteDirect(u"CREATE TEMPORARY TABLE opng (GUID VARCHAR(38), idn INT, kontrGUID VARCHAR(38), deleted INT, "
                         "fvrudowz INT, platnikGUID VARCHAR(38), nrdokmag VARCHAR(50))"_s);
        const QString told = refusal(*b, u"CALL opng_wzpz_attach('Link', '{FVB}', '')"_s);
        b->ExecuteDirect(u"ROLLBACK"_s);
        b->ExecuteDirect(u"DROP TEMPORARY TABLE IF EXISTS oppo"_s);
        b->ExecuteDirect(u"DROP TEMPORARY TABLE IF EXISTS opng"_s);
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.refused))) << told.toStdString();
        EXPECT_EQ(links("'{WZ1}','{WZ2}','{WZ3}','{FVX}'"), before);
    }

    // Outside a transaction, or an unknown step: refused, nothing written.
    EXPECT_TRUE(refusal(*b, u"CALL opng_wzpz_attach('Check', '{FVB}', '{WZ2}')"_s).contains(u"w transakcji"_s));
    EXPECT_TRUE(refusal(*b, u"CALL opng_wzpz_attach('Link', '{FVB}', '')"_s).contains(u"w transakcji"_s));
    b->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_TRUE(refusal(*b, u"CALL opng_wzpz_attach('Unlink', '{FVB}', '')"_s).contains(u"nieznana operacja"_s));
    b->ExecuteDirect(u"ROLLBACK"_s);
}

// A document another invoice took while the window held it: the save is
// refused with the document's number, the window keeps the choice, and
// nothing of the save stays (no invoice, the document the other's).
TEST_F(WarehouseAttach, ADocumentTakenMeanwhileRefusesTheSave)
{
    bool stayedOpen = false;
    QStringList shownAfterRefusal;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        TDataSet *h = editor->Shell()->GetDataSet();
        const int i = editor->EKontrahent->findText(u"SKLEP Sklep Oliwa"_s);
        ASSERT_GE(i, 0);
        editor->EKontrahent->setCurrentIndex(i);
        emit editor->EKontrahent->activated(i);
        put(h, "kontrnip", Variant(u"5260250274"_s));
        put(h, "sposobplatn", Variant(1));
        WhenModalShown(
            [&](QWidget *dw) {
                auto *d = qobject_cast<TEWZPZAttach *>(dw);
                ASSERT_NE(d, nullptr);
                tick(*d, u"{WZ1}"_s);
                d->done(mrOk);
            },
            editor);
        editor->BtnPozycje->click();
        // Another station's invoice takes the issue now.
        exec("UPDATE oppo SET idnwz_guid = '{FVX}', IdnWZ = 16, idnOperfin = 16 WHERE GUIDNg = '{WZ1}'");
        editor->ApplyAndClose();
        stayedOpen = editor->isVisible();
        shownAfterRefusal = shownPositions(editor);
        // Closed without saving.
        services.Screen->Buttons = {idNo};
        escape(editor);
        if (editor->isVisible())
            ADD_FAILURE() << shown().toStdString();
    });
    TNgTransact params;
    params.Rodzaj = 1;
    params.AskKind = false;
    params.FvRuDoWz = 1;
    EditNewSalesDocument(params);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shownCount(u"Dokument magazynowy WZ 1 jest już podpięty do innej faktury."_s), 1) << shown().toStdString();
    EXPECT_EQ(shownAfterRefusal, (QStringList{u"{W1-1}"_s, u"{W1-2}"_s}));
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 1 AND deleted = 0 AND GUID <> '{FVX}'"_s), u"0"_s);
    EXPECT_EQ(links("'{WZ1}'"), u"{W1-1}={FVX}/16/16//2.0000/1/A {W1-2}={FVX}/16/16//1.0000/2/A"_s);
}
