// Documents made from documents on the server (zelto_clone_tools through
// its client, and the sale document filled from a goods issue note):
// stations of the program's role with a logged session, against the
// suite's server; also as an attacker holding that role.

#include "trade/registers/CloneTools.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"
#include "trade/registers/tests/ProgramAccountSuite.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"

#include "support/DatabaseSuite.h"
#include "support/FakeServices.h"
#include "support/Printers.h"

#include <QThread>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class CloneToolsServer : public ProgramAccountSuite<CloneToolsServer> {
public:
    static QString AccountPrefix() { return u"ct_"_s; }
    static void SetUpTestSuite()
    {
        ProgramAccountSuite::SetUpTestSuite();
        auto admin = adminConnection();
        admin->ExecuteDirect(u"INSERT IGNORE INTO operdoc (rodzaj, grupa) VALUES (83, 3)"_s);
        admin->ExecuteDirect(u"INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'M1'), (2, 'M2')"_s);
    }

protected:
    void logOn(TSQLConnection &c, const QString &person)
    {
        SuiteProgramAccount::LogOn(*admin, Db().Name(), c, person, u"jan"_s);
    }

    void SetUp() override
    {
        admin = adminConnection();
        for (const char *t : {"opng", "oppo", "oppo_mag", "TowrPo", "TowrNg", "kontrah", "log"})
            admin->ExecuteDirect(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        for (const char *sql : {
                 "INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('{K1}', 'ODB', 'Odbiorca', '5250000000')",
                 "INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('{T1}', 'MLEKO', 'Mleko', 1), "
                 "('{T2}', 'SER', 'Ser', 1)",
                 "INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{T1}', 1, 100), ('{T2}', 1, 100), "
                 "('{T1}', 2, 100), ('{T2}', 2, 100)",
                 // A PZ of the shop's group into warehouse 1, two positions.
                 "INSERT INTO opng SET idn = 1, GUID = '{PZ}', rodzaj = 12, grupaoper = 2, ugrpGUID = '{SKLEP}', "
                 "nrdokmag = 'PZ 1/2026', domagazynu = 1, kontrGUID = '{K1}', datawystaw = CURDATE(), "
                 "datasprzed = CURDATE(), datawplywu = CURDATE()",
                 "INSERT INTO oppo SET GUID = '{PZ-1}', GUIDNg = '{PZ}', idnoper = 1, rodzaj = 12, lp = 1, "
                 "IdnTowr = '{T1}', towrsymb = 'MLEKO', ilosc = 3, cenanet = 2, wartnet = 6, domagazynu = 1",
                 "INSERT INTO oppo SET GUID = '{PZ-2}', GUIDNg = '{PZ}', idnoper = 1, rodzaj = 12, lp = 2, "
                 "IdnTowr = '{T2}', towrsymb = 'SER', ilosc = 1, cenanet = 10, wartnet = 10, domagazynu = 1",
                 // A WZ of the shop's group from warehouse 2 to the counterparty.
                 "INSERT INTO opng SET idn = 2, GUID = '{WZ}', rodzaj = 10, grupaoper = 2, ugrpGUID = '{SKLEP}', "
                 "nrdokmag = 'WZ 1/2026', zmagazynu = 2, kontrGUID = '{K1}', datawystaw = CURDATE(), "
                 "datasprzed = CURDATE(), datawplywu = CURDATE()",
                 "INSERT INTO oppo SET GUID = '{WZ-1}', GUIDNg = '{WZ}', idnoper = 2, rodzaj = 10, lp = 1, "
                 "IdnTowr = '{T1}', towrsymb = 'MLEKO', ilosc = 2, cenanet = 3, wartnet = 6, wartvat = 1.38, "
                 "wartbrt = 7.38, idnvat = 1, zmagazynu = 2",
                 // A PZ of another group.
                 "INSERT INTO opng SET idn = 3, GUID = '{OBCY}', rodzaj = 12, grupaoper = 2, ugrpGUID = '{BIURO}', "
                 "nrdokmag = 'PZ 9/2026', domagazynu = 1, datawystaw = CURDATE()",
                 "INSERT INTO oppo SET GUID = '{OBCY-1}', GUIDNg = '{OBCY}', idnoper = 3, rodzaj = 12, lp = 1, "
                 "IdnTowr = '{T1}', ilosc = 50, domagazynu = 1",
             })
            admin->ExecuteDirect(QString::fromUtf8(sql));
        auto logged = roleConnection();
        logOn(*logged, u"{JAN}"_s);
        InstallStation(std::move(logged));
    }
    QString stock(const char *goods, int warehouse)
    {
        return value(u"SELECT ilosc FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = %2"_s.arg(QLatin1String(goods))
                         .arg(warehouse));
    }
};

// Each single-document key makes a numbered document of its kind with the
// source's goods in the right warehouses, moving stock as a save does.
TEST_F(CloneToolsServer, SingleDocumentKeysMakeSavedDocuments)
{
    struct Case {
        const char *name;
        QString key, source, warehouse;
        int kind, zmag, domag;
        const char *stockT1From;   // goods T1 in warehouse 1 afterwards
    };
    const Case cases[] = {
        {"WZ from PZ", CloneTools::KeyToMgWz, u"{PZ}"_s, u"1"_s, 10, 1, 0, "97"},
        {"RW from PZ", CloneTools::KeyToPzRw, u"{PZ}"_s, QString(), 11, 1, 0, "94"},
        {"PZ from WZ", CloneTools::KeyToMgPz, u"{WZ}"_s, u"1"_s, 12, 0, 1, "96"},
        {"-PZ correcting a PZ", CloneTools::KeyToMgKor, u"{PZ}"_s, u"1"_s, 17, 1, 0, "93"},
        {"a PZ like the PZ", CloneTools::KeyOpToOp, u"{PZ}"_s, QString(), 12, 0, 1, "96"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TClientDataSet> row;
        ASSERT_EQ(refused([&] { row = CloneTools::Call(c.key, c.source, c.warehouse); }), QString());
        ASSERT_TRUE(row && !row->IsEmpty());
        const QString guid = row->FieldByName(u"GUID"_s)->AsString();
        EXPECT_EQ(CloneTools::LastNewGuid(), guid);
        EXPECT_TRUE(row->FieldByName(u"info"_s)->AsString().startsWith(u"Utworzono dokument "_s));
        const QString where = u" FROM opng WHERE GUID = '%1' AND deleted = 0"_s.arg(guid);
        EXPECT_EQ(value(u"SELECT CONCAT_WS('|', rodzaj, zmagazynu, domagazynu, kontrGUID, ugrpGUID, nrdokmag <> '')"_s
                        + where),
                  u"%1|%2|%3|{K1}|{SKLEP}|1"_s.arg(c.kind).arg(c.zmag).arg(c.domag));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1' AND zmagazynu = %2 AND domagazynu = %3"_s
                            .arg(guid)
                            .arg(c.zmag)
                            .arg(c.domag)),
                  c.source == u"{WZ}" ? 1 : 2);
        EXPECT_EQ(stock("{T1}", 1), QString::fromLatin1(c.stockT1From));
        if (c.kind == 17) {
            EXPECT_EQ(value(u"SELECT korektaGUID"_s + where), u"{PZ}"_s);
        }
    }
    // No edit copy stays behind.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng_e"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo_e"_s), 0);
}

// The WZ of a delivery names the delivery's positions; the check then
// counts it, and a deleted one no more.
TEST_F(CloneToolsServer, TheDeliveryCheckCountsTheNotesMadeFromIt)
{
    EXPECT_EQ(CloneTools::CallText(CloneTools::KeyToMgWzDostawyCheck, u"{PZ}"_s, u"ile"_s), u"0"_s);
    CloneTools::Call(CloneTools::KeyToMgWzDostawy, u"{PZ}"_s, u"1"_s);
    const QString made = CloneTools::LastNewGuid();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1' AND Guid_Dostawy IN ('{PZ-1}', '{PZ-2}')"_s.arg(made)),
              2);
    EXPECT_EQ(CloneTools::CallText(CloneTools::KeyToMgWzDostawyCheck, u"{PZ}"_s, u"ile"_s), u"1"_s);
    admin->ExecuteDirect(u"UPDATE oppo SET deleted = 1 WHERE GUIDNg = '%1'"_s.arg(made));
    EXPECT_EQ(CloneTools::CallText(CloneTools::KeyToMgWzDostawyCheck, u"{PZ}"_s, u"ile"_s), u"0"_s);
}

// The set calls over the checked documents: one MM per source warehouse,
// documents the person does not see (or of another kind) left out with a
// remark, the session's own table read by key only.
TEST_F(CloneToolsServer, SetCallsReadOnlyTheDocumentsThePersonSees)
{
    // An attacker's table of the same name with rows of another group and
    // odd columns: the call makes its own and reads GUIDs only.
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE tmp_guidy_opng (x INT, GUID TEXT)"_s);
    CloneTools::TSetResult r = CloneTools::CallForDocuments(CloneTools::KeyOpToMgMm, {u"{PZ}"_s, u"{OBCY}"_s, u"{WZ}"_s,
                                                                                     u"' OR 1=1 -- "_s},
                                                            u"2"_s, 9, QString());
    EXPECT_EQ(r.Status, 1) << r.Info.toStdString();
    EXPECT_TRUE(r.Info.contains(u"Utworzono dokumentów: 1."_s)) << r.Info.toStdString();
    EXPECT_TRUE(r.Info.contains(u"Pominięto dokumenty niedostępne lub innego rodzaju: 3."_s)) << r.Info.toStdString();
    EXPECT_EQ(value(u"SELECT CONCAT_WS('|', zmagazynu, domagazynu) FROM opng WHERE rodzaj = 9"_s), u"1|2"_s);
    EXPECT_EQ(value(u"SELECT SUM(ilosc) FROM oppo WHERE rodzaj = 9"_s), u"4"_s) << "the other group's 50 left out";
    EXPECT_EQ(stock("{T1}", 2), u"103"_s);
    EXPECT_ANY_THROW(station->ExecuteQuery(u"SELECT 1 FROM tmp_guidy_opng"_s)) << "the table is dropped";

    // The RW of the same PZ; nothing checked at all gives a remark only.
    r = CloneTools::CallForDocuments(CloneTools::KeyOpToMgRw, {u"{PZ}"_s}, u"0"_s, 11, u"2026-12-01"_s);
    EXPECT_EQ(r.Status, 0) << r.Info.toStdString();
    EXPECT_EQ(value(u"SELECT datawystaw FROM opng WHERE rodzaj = 11"_s), u"2026-12-01"_s);
    r = CloneTools::CallForDocuments(CloneTools::KeyOpToMgPw, {u"{OBCY}"_s}, u"0"_s, 0, QString());
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng"_s), 5);
}

// As an attacker: another group's document, a hostile key or GUID, no
// session, an open transaction, an MM into its own warehouse.
TEST_F(CloneToolsServer, RefusesWhatTheCallerMayNotDo)
{
    EXPECT_EQ(refused([] { CloneTools::Call(CloneTools::KeyToMgWz, u"{OBCY}"_s, u"1"_s); }),
              u"Nie ma takiego dokumentu albo nie masz do niego dostępu."_s);
    EXPECT_EQ(refused([] { CloneTools::Call(u"DROP"_s, u"{PZ}"_s); }), u"zelto_clone_tools: nieznana akcja."_s);
    EXPECT_EQ(refused([] { CloneTools::Call(CloneTools::KeyToMgWz, u"{PZ}' OR '1'='1"_s, u"1"_s); }),
              u"Nie ma takiego dokumentu albo nie masz do niego dostępu."_s);
    EXPECT_EQ(refused([] { CloneTools::Call(CloneTools::KeyToMgWz, u"{WZ}"_s, u"1"_s); }),
              u"WZ tworzy się tylko na podstawie dokumentu MG PZ."_s);
    EXPECT_EQ(refused([] { CloneTools::Call(CloneTools::KeyToMgWz, u"{PZ}"_s, u"77"_s); }),
              u"Nie wybrano magazynu albo nie ma takiego magazynu."_s);
    EXPECT_EQ(refused([] { CloneTools::Call(CloneTools::KeyZtToSw, u"{PZ}"_s); }),
              u"Operacja dostępna tylko da dokumentów ZT UE oraz ZT IM."_s);
    EXPECT_EQ(CloneTools::CallText(CloneTools::KeyToMgKor, u"{WZ}"_s, u"info"_s, u"2"_s).left(10), u"Utworzono "_s);
    EXPECT_EQ(refused([] { CloneTools::Call(u"MAG_CLEAN_MSG"_s, QString(), u"9"_s, u"1"_s, u"1"_s); }),
              u"Magazyny muszą być różne!"_s);
    EXPECT_EQ(refused([] { CloneTools::Call(u"MAG_CLEAN_MSG"_s, QString(), u"12"_s, u"1"_s, u"2"_s); }),
              u"Stan magazynu czyści się dokumentem MG RW, MG WZ albo MG MM."_s);
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(refused([] { CloneTools::Call(CloneTools::KeyToMgWz, u"{PZ}"_s, u"1"_s); }),
              u"Dokumentów nie tworzy się wewnątrz otwartej transakcji."_s);
    station->ExecuteDirect(u"ROLLBACK"_s);
    auto stranger = roleConnection();
    EXPECT_EQ(refused([&] { stranger->ExecuteQuery(u"CALL zelto_clone_tools('CLONE_TO_MGWZ', '{PZ}', '', '1', '', '')"_s); }),
              u"Brak zalogowanej sesji programu na tym połączeniu."_s);
    // A shortage refuses the save: nothing of the document stays.
    admin->ExecuteDirect(u"UPDATE TowrPo SET ilosc = 1 WHERE Magazyn = 1"_s);
    EXPECT_FALSE(refused([] { CloneTools::Call(CloneTools::KeyToMgWz, u"{PZ}"_s, u"1"_s); }).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 10"_s), 1) << "only the fixture's WZ";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng_e"_s), 0);
    EXPECT_EQ(stock("{T1}", 1), u"1"_s);
}

// A station killed while its new document's save waits for the stock rows
// leaves no document, no positions and no stock moved.
TEST_F(CloneToolsServer, KilledInTheMiddleLeavesNothing)
{
    auto victim = roleConnection();
    logOn(*victim, u"{JAN}"_s);
    EXPECT_TRUE(KillWhileItWaitsFor(u"TowrPo"_s, victim->ConnectionId(), [&] {
        victim->ExecuteQuery(u"CALL zelto_clone_tools('CLONE_TO_MGWZ', '{PZ}', '', '1', '', '')"_s);
    })) << "the save never reached the stock rows";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng"_s), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo"_s), 4);
    EXPECT_EQ(stock("{T1}", 1), u"100"_s);
}

// A sale document from the goods issue note: the copy takes the note's
// counterparty, warehouse and positions; a note already on another copy,
// another group's note or a draft is refused and the copy keeps nothing.
TEST_F(CloneToolsServer, SaleFromGoodsIssueNote)
{
    const auto start = [&](const QString &guid, int kind) {
        ASSERT_EQ(TShellOpngE::InitEdit(guid, u"INSERT"_s), 0);
        TShellOpngE params;
        params.InitEditParams(QString(), guid, kind, -1, QString(), -1, -1, -1, -1, QString(), QString(), QString());
    };
    const auto fill = [&](const QString &guid, const QString &note) {
        return refused([&] {
            EditCopyWork().ExecSQLText(TEditCopyCall(u"Opng_E_init_set_from_another_doc"_s)
                                           .Text(u"FV.DO.WZ"_s).Text(guid).Text(note).Text(QString()).Text(QString())
                                           .Text(QString()).Sql());
        });
    };
    const QString fv = u"{00000000-0000-0000-0000-0000000000F1}"_s;
    start(fv, 1);
    ASSERT_EQ(fill(fv, u"{WZ}"_s), QString());
    EXPECT_EQ(value(u"SELECT CONCAT_WS('|', kontrGUID, KontrNazwa, zmagazynu, FVRUdoWZ) FROM opng_e WHERE GUID = '%1'"_s
                        .arg(fv)),
              u"{K1}|Odbiorca|2|1"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(GUID) FROM oppo_e WHERE IdnOper_e = '%1' AND idnoper = '{WZ}'"_s.arg(fv)),
              u"{WZ-1}"_s);

    // A second invoice of the same note, another group's PZ, a PZ as a note.
    const QString second = u"{00000000-0000-0000-0000-0000000000F2}"_s;
    start(second, 1);
    EXPECT_EQ(fill(second, u"{WZ}"_s), u"Pozycje tego dokumentu WZ są już na innej fakturze."_s);
    EXPECT_EQ(fill(second, u"{OBCY}"_s),
              u"Ten dokument nie jest dokumentem WZ, do którego można wystawić dokument sprzedaży."_s);
    EXPECT_EQ(fill(second, u"{PZ}"_s),
              u"Ten dokument nie jest dokumentem WZ, do którego można wystawić dokument sprzedaży."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo_e WHERE IdnOper_e = '%1'"_s.arg(second)), 0);
    // Another station cannot fill this station's copy.
    auto other = roleConnection();
    logOn(*other, u"{JAN}"_s);
    EXPECT_FALSE(refused([&] {
                     other->ExecuteDirect(u"CALL Opng_E_init_set_from_another_doc('FV.DO.WZ', '%1', '{WZ}', '', '', '')"_s
                                              .arg(second));
                 }).isEmpty());
    // Saved: the invoice holds the note's position, which moves no stock again.
    TShellOpngE::Let(u"Clear"_s, second, QString(), QString());
    ASSERT_TRUE(TShellOpngE::Let(u"Apply"_s, fv, QString(), QString()));
    EXPECT_EQ(value(u"SELECT idnwz_guid FROM oppo WHERE GUID = '{WZ-1}'"_s), fv);
    EXPECT_EQ(stock("{T1}", 2), u"100"_s);
    TShellOpngE::Let(u"Clear"_s, fv, QString(), QString());
}

// The automatic invoicing's steps as an attacker drives them: the filter's
// values are compared as values; a note of another group slipped into the
// session's tables is never invoiced; the invoice is saved with a number.
TEST_F(CloneToolsServer, AutoInvoicingTakesOnlyTheNotesThePersonSees)
{
    admin->ExecuteDirect(u"INSERT INTO opng SET idn = 4, GUID = '{WZOBCY}', rodzaj = 10, grupaoper = 2, "
                         "ugrpGUID = '{BIURO}', nrdokmag = 'WZ 9/2026', zmagazynu = 2, kontrGUID = '{K1}', "
                         "datawystaw = CURDATE()"_s);
    admin->ExecuteDirect(u"INSERT INTO oppo SET GUID = '{WZOBCY-1}', GUIDNg = '{WZOBCY}', idnoper = 4, rodzaj = 10, "
                         "lp = 1, IdnTowr = '{T1}', ilosc = 7, cenanet = 1, zmagazynu = 2"_s);
    const auto rows = [&](const QString &sql) {
        auto r = station->ExecuteQuery(sql);
        return r ? r->RowCount() : -1;
    };
    EXPECT_EQ(rows(u"CALL zelto_Automat_Dok_do_WZPZ(0, '', 1, 'trasa=x'' OR ''1''=''1', 0)"_s), 0)
        << "a hostile value is no condition";
    EXPECT_EQ(rows(u"CALL zelto_Automat_Dok_do_WZPZ(0, '', 1, 'od=2000-01-01;magazyn=2', 0)"_s), 1) << "only {WZ}";
    EXPECT_EQ(rows(u"CALL zelto_Automat_Dok_do_WZPZ(2, '', 0, '', 0)"_s), 1);
    auto list = station->ExecuteQuery(u"CALL zelto_Automat_Dok_do_WZPZ(4, '', 0, '', 0)"_s);
    ASSERT_EQ(list->RowCount(), 1);
    const QString fv = VarToStr(list->Value(0, 0));
    station->ExecuteDirect(u"INSERT INTO t_auto_wzpz_doc (GUID, fv, rodzaj, kontrGUID, magazyn) VALUES "
                           "('{WZOBCY}', '%1', 1, '{K1}', 0)"_s.arg(fv));
    station->ExecuteDirect(u"CALL zelto_Automat_Dok_do_WZPZ(5, '%1', 0, '', 0)"_s.arg(fv));
    station->ExecuteDirect(u"CALL zelto_Automat_Dok_do_WZPZ(6, '', 0, '', 0)"_s);
    station->ExecuteDirect(u"CALL zelto_KompensTool_Doc_WZ_ZW(1, '%1', '', '', 0)"_s.arg(fv));
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(idnoper) FROM oppo_e WHERE IdnOper_e = '%1'"_s.arg(fv)), u"{WZ}"_s);
    station->ExecuteDirect(u"UPDATE opng_e SET nrdokfin = '', datawystaw = '2026-05-04' WHERE GUID = '%1'"_s.arg(fv));
    station->ExecuteDirect(u"CALL opng_E_Let('ApplyAndClear', '%1', '', '')"_s.arg(fv));
    EXPECT_EQ(value(u"SELECT CONCAT_WS('|', rodzaj, kontrGUID, nrdokfin <> '', datawystaw, ugrpGUID) FROM opng "
                    "WHERE GUID = '%1'"_s.arg(fv)),
              u"1|{K1}|1|2026-05-04|{SKLEP}"_s);
    EXPECT_EQ(value(u"SELECT idnwz_guid FROM oppo WHERE GUID = '{WZOBCY-1}'"_s), QString());
    EXPECT_EQ(rows(u"CALL zelto_Automat_Dok_do_WZPZ(7, '', 0, '', 0)"_s), 1);
    // A GUID the session did not prepare is refused.
    EXPECT_EQ(refused([&] { station->ExecuteDirect(u"CALL zelto_KompensTool_Doc_WZ_ZW(1, '{WZ}', '', '', 0)"_s); }),
              u"Nie przygotowano takiej faktury."_s);
}

}   // namespace
