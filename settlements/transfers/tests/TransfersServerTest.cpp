// The transfer export against the real server, from the station of the
// program's account: which documents become transfer rows, the marking of
// the exported documents by the server (its right, its amounts, the
// settlement left alone), the hand change of the status, and the server's
// own export (export_to_bank_2) compared byte for byte with the file the
// program's driver writes, also when the station rewrites the work tables
// between the calls.

#include "settlements/transfers/TransferDrivers.h"
#include "settlements/transfers/TransferSource.h"

#include "settlements/tests/SettlementFixture.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr const char *OwnAccount = "60102010260000042270201111";

class TransfersServer : public SettlementFixture {
protected:
    void SetUp() override
    {
        SettlementFixture::SetUp();
        for (const char *t : {"DELETE FROM banki", "DELETE FROM rachbankowe", "DELETE FROM logpo",
                              "DELETE FROM kontrah WHERE GUID IN ('{K1}', '{K2}', '{K3}')"})
            exec(t);
        exec(QStringLiteral("INSERT INTO banki (Idn, NazwaKonta, NazwaBanku, Konto, EPrzelew_DLLName, EPrzelew_FileName) "
                            "VALUES (1, 'Rachunek bieżący', 'Bank Polski', '%1', 'elixir', 'przelewy_%t.txt'), "
                            "(2, 'Stary', 'Bank', '%1', 'elixir', 'x.txt')")
                 .arg(QLatin1String(OwnAccount)));
        exec("UPDATE banki SET nieaktywna = 1 WHERE Idn = 2");
        exec("INSERT INTO kontrah SET GUID = '{K1}', symbol = 'BALT', nazwa = 'Bałtyk \"Hurt\" Sp. z o.o.', "
             "ulica = 'ul. Długa 5', zipcode = '80-001', NazwaMiasta = 'Gdańsk', nip = '584-025-35-26', PlatnikGUID = ''");
        exec("INSERT INTO kontrah SET GUID = '{K2}', symbol = 'POM', nazwa = 'Pomhurt', ulica = 'Polna 1', "
             "zipcode = '00-950', NazwaMiasta = 'Warszawa', nip = '5250007313', PlatnikGUID = ''");
        exec("INSERT INTO kontrah SET GUID = '{K3}', symbol = 'X', nazwa = 'X', PlatnikGUID = ''");
        exec("INSERT INTO rachbankowe (idn, GUID, kontrGUID, NrRachunku, rodzaj, status_weryfikacji) VALUES "
             "(11, '{R1}', '{K1}', '61 1090 1014 0000 0712 1981 2874', 1, 'OK: IdFM: 1 test'), "
             "(12, '{R2}', '{K2}', '60102010260000042270201111', 1, ''), "
             "(13, '{R3}', '{K1}', '27114020040000300201355387', 1, '')");
        exec("DELETE FROM IReg WHERE IdPath IN ('Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Kelt\\\\SYSTEM\\\\SORVAN\\\\Owner') "
             "AND IdKey IN ('Pelna_nazwa', 'Ulica', 'Kod_poczt', 'Miasto')");
        exec("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueA) VALUES "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Pelna_nazwa', 0, 0, 1, 'Tarnik Demo Sp. z o.o.'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Ulica', 0, 0, 1, 'ul. Przemysłowa 12'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', 'Kod_poczt', 0, 0, 1, '33-100'), "
             "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\Owner', 'Miasto', 0, 0, 1, 'Tarnów')");
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("Zelto_Przelewy"), 1);
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("Rozrach_zmiana_przelewu_zazn"), 1);
        source = std::make_unique<TTransferSource>(station.get());
    }
    void TearDown() override
    {
        source.reset();
        exec("DELETE FROM kontrah WHERE GUID IN ('{K1}', '{K2}', '{K3}')");
        SettlementFixture::TearDown();
    }
    // A purchase (payable, CWN 0) of the payer, due in the future.
    void payable(const char *guid, const char *kwota, const char *payer = "{K1}", const char *due = "2099-01-10")
    {
        doc(guid, 5, 0, kwota, nullptr, "1", "2024-01-05", due, payer);
        exec(QStringLiteral("UPDATE opng SET vat = ROUND(CKwota * 23 / 123, 2), nrdokfin = 'FZ %1' WHERE GUID = '%1'")
                 .arg(QLatin1String(guid)));
    }
    // An outgoing bank line (kind 37) of a statement, issued on the day.
    void bankLine(const char *guid, const char *kwota, const char *issued = "2024-01-05")
    {
        exec(QStringLiteral("INSERT INTO opng SET GUID = '%1', rodzaj = 37, CWN = 1, CKwota = %2, CKwotaWal = %2, "
                            "zaplacono = -%2, datawystaw = '%3', dataplatnosci = '%3', platnikGUID = '{K1}', "
                            "rozrachunek = 1, nierozliczony = 2, nrraportu = 'WB/1', nrkasy = 5, opis = 'Przelew %1'")
                 .arg(QLatin1String(guid), QLatin1String(kwota), QLatin1String(issued)));
    }
    QString refusal(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    QString marks(const char *guid)
    {
        return value(QStringLiteral("SELECT CONCAT(status_przelewu, '|', wyslano_przelew, '|', rozrachunek, '|', "
                                    "CRozliczone) FROM opng WHERE GUID = '%1'").arg(QLatin1String(guid)));
    }
    TTransferOptions today()
    {
        TTransferOptions o;
        o.Today = QDate(2024, 3, 5);
        return o;
    }
    TOwnTransferData own() const
    {
        return {QString::fromLatin1(OwnAccount), u"Tarnik Demo Sp. z o.o."_s, u"ul. Przemysłowa 12"_s, u"33-100"_s,
                u"Tarnów"_s, u"Bank Polski"_s, QString()};
    }

    std::unique_ptr<TTransferSource> source;
};

}   // namespace

// Only what is left to pay becomes a transfer row: a payable, a receivable
// only of kind 37; a sent one only when allowed; a past date becomes today;
// the account chosen on the document wins over the payer's default.
TEST_F(TransfersServer, OnlyPayablesAndOutgoingBankLinesBecomeTransferRows)
{
    payable("{P1}", "100", "{K1}", "2024-01-10");
    doc("{S1}", 1, 1, "50", nullptr, "1");   // a sale: a receivable
    bankLine("{B37}", "30");                 // an outgoing bank line: a receivable of kind 37
    doc("{S2}", 3, 1, "20", nullptr, "1");   // a correction of a sale, still a receivable
    payable("{NORATE}", "15");               // without a settlement rate: nothing left in the list
    exec("UPDATE opng SET kurs_rozliczen = 0 WHERE GUID = '{NORATE}'");
    payable("{SENT}", "40");
    exec("UPDATE opng SET status_przelewu = 2 WHERE GUID = '{SENT}'");
    payable("{CHOSEN}", "10");
    exec("UPDATE opng SET IdnRachunku = 13 WHERE GUID = '{CHOSEN}'");
    payable("{PAID}", "10");
    exec("UPDATE opng SET CRozliczone = -10, CRozliczoneWal = -10 WHERE GUID = '{PAID}'");
    const QStringList all = {u"{P1}"_s, u"{S1}"_s, u"{B37}"_s, u"{S2}"_s, u"{SENT}"_s, u"{CHOSEN}"_s, u"{PAID}"_s, u"{NORATE}"_s};
    auto c = source->Candidates(all, today());
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].Skipped, QString());
    EXPECT_EQ(c[0].Record.Amount.ToString(), u"100"_s);
    EXPECT_EQ(c[0].Record.dataplatnosci, QDate(2024, 3, 5)) << "a date in the past becomes today";
    EXPECT_EQ(c[0].Record.kontrahbankkonto, u"61109010140000071219812874"_s);
    EXPECT_TRUE(c[0].Verified());
    EXPECT_FALSE(c[1].Skipped.isEmpty());
    EXPECT_EQ(c[2].Skipped, QString());
    EXPECT_FALSE(c[3].Skipped.isEmpty());
    EXPECT_EQ(c[4].Skipped, u"Przelew dokumentu został już wysłany."_s);
    EXPECT_EQ(c[5].Record.kontrahbankkonto, u"27114020040000300201355387"_s);
    EXPECT_EQ(c[5].Record.dataplatnosci, QDate(2099, 1, 10));
    EXPECT_FALSE(c[5].Verified());
    EXPECT_FALSE(c[6].Skipped.isEmpty());
    EXPECT_FALSE(c[7].Skipped.isEmpty());
    TTransferOptions allow = today();
    allow.AllowSent = true;
    EXPECT_EQ(source->Candidates({u"{SENT}"_s}, allow).front().Skipped, QString());
}

// The server marks what was sent: status 2 for the whole remainder, 1 for
// less, the own account; the settlement is not touched. Without the right,
// for a receivable, an amount above what remains, an inactive account or a
// plain UPDATE from the station, nothing changes.
TEST_F(TransfersServer, TheServerMarksTheSentDocumentsByItsRules)
{
    payable("{P1}", "100");
    payable("{P2}", "80");
    doc("{S1}", 1, 1, "50", nullptr, "1");
    EXPECT_EQ(source->MarkSent(u"{P1}"_s, 1, Currency::FromInt(100), false), 2);
    EXPECT_EQ(marks("{P1}"), u"2|1|1|0.0000"_s);
    EXPECT_EQ(source->MarkSent(u"{P2}"_s, 1, Currency::FromInt(30), false), 1);
    EXPECT_EQ(marks("{P2}"), u"1|1|1|0.0000"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM log WHERE miejsce = 4000 AND czynnosc = 121 AND GUIDlink IN ('{P1}', '{P2}')"),
              u"2"_s);
    EXPECT_FALSE(refusal([&] { source->MarkSent(u"{S1}"_s, 1, Currency::FromInt(10), false); }).isEmpty());
    EXPECT_FALSE(refusal([&] { source->MarkSent(u"{P2}"_s, 1, Currency::FromInt(81), false); }).isEmpty());
    EXPECT_FALSE(refusal([&] { source->MarkSent(u"{P2}"_s, 1, Currency(), false); }).isEmpty());
    EXPECT_FALSE(refusal([&] { source->MarkSent(u"{P2}"_s, 2, Currency::FromInt(10), false); }).isEmpty());
    EXPECT_FALSE(refusal([&] { source->MarkSent(u"{NONE}"_s, 1, Currency::FromInt(10), false); }).isEmpty());
    EXPECT_EQ(marks("{P2}"), u"1|1|1|0.0000"_s);
    // The station's own statements cannot set the marks.
    EXPECT_FALSE(refusal([&] { station->ExecuteDirect(u"UPDATE opng SET status_przelewu = 0 WHERE GUID = '{P1}'"_s); })
                     .isEmpty());
    EXPECT_FALSE(refusal([&] { station->ExecuteDirect(u"UPDATE opng SET wyslano_przelew = 2 WHERE GUID = '{P1}'"_s); })
                     .isEmpty());
    EXPECT_EQ(marks("{P1}"), u"2|1|1|0.0000"_s);
    // A road left open by hand does not let the marks through either.
    EXPECT_FALSE(refusal([&] {
                     station->ExecuteDirect(u"INSERT INTO _opng_mark_roads (connection_id, GUID) VALUES "
                                            "(CONNECTION_ID(), '{P1}')"_s);
                 }).isEmpty());
    // Without the right.
    DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
    EXPECT_EQ(refusal([&] { source->MarkSent(u"{P2}"_s, 1, Currency::FromInt(10), false); }),
              u"Brak uprawnienia: Zelto_Przelewy\rOperacja anulowana."_s);
    EXPECT_EQ(source->RightLevel(u"Zelto_Przelewy"_s), 0);
}

// An outgoing bank line issued lately and not posted moves to the bank it
// was sent from, when asked; an older one stays.
TEST_F(TransfersServer, AFreshOutgoingBankLineMovesToTheTargetBank)
{
    bankLine("{B1}", "30", QDate::currentDate().toString(Qt::ISODate).toLatin1().constData());
    bankLine("{B2}", "30", QDate::currentDate().addDays(-10).toString(Qt::ISODate).toLatin1().constData());
    source->MarkSent(u"{B1}"_s, 1, Currency::FromInt(30), true);
    source->MarkSent(u"{B2}"_s, 1, Currency::FromInt(30), true);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(nrkasy ORDER BY GUID) FROM opng WHERE GUID IN ('{B1}', '{B2}')"), u"1,5"_s);
}

// The hand change: a status of 0..2 or the bank; a cancelled or hostile
// number changes nothing; the right is needed; each change is logged.
TEST_F(TransfersServer, TheTransferStatusIsChangedByHandThroughTheServer)
{
    payable("{P1}", "100");
    source->MarkSent(u"{P1}"_s, 1, Currency::FromInt(100), false);
    EXPECT_TRUE(source->ChangeStatus(u"{P1}"_s, 0));
    EXPECT_EQ(marks("{P1}"), u"0|0|1|0.0000"_s);
    EXPECT_TRUE(source->ChangeStatus(u"{P1}"_s, 0, 1));
    EXPECT_EQ(marks("{P1}"), u"0|1|1|0.0000"_s);
    for (int bad : {-1, 3, 99})
        EXPECT_FALSE(refusal([&] { source->ChangeStatus(u"{P1}"_s, bad); }).isEmpty()) << bad;
    EXPECT_FALSE(refusal([&] { source->ChangeStatus(u"{P1}"_s, 0, 2); }).isEmpty()) << "an inactive bank";
    EXPECT_EQ(value("SELECT COUNT(*) FROM log WHERE miejsce = 3 AND czynnosc = 3 AND GUIDlink = '{P1}'"), u"2"_s);
    DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
    EXPECT_FALSE(refusal([&] { source->ChangeStatus(u"{P1}"_s, 2); }).isEmpty());
    EXPECT_EQ(marks("{P1}"), u"0|1|1|0.0000"_s);
}

// The server's export writes the same bytes as the program's driver, over
// generated documents, grouped and not; it marks what it wrote, and a
// debug run marks nothing.
TEST_F(TransfersServer, TheServerExportWritesWhatTheDriverWrites)
{
    QRandomGenerator rng(186);
    const ITransferDriver *elixir = TransferDrivers::Find(u"elixir"_s);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        exec("DELETE FROM opng");
        QStringList guids;
        const int n = 1 + int(rng.bounded(6));
        for (int i = 0; i < n; ++i) {
            const QByteArray g = QStringLiteral("{G%1-%2}").arg(round).arg(i).toLatin1();
            const QString amount = QString::number(1 + rng.bounded(100000) / 100.0, 'f', 2);
            payable(g.constData(), amount.toLatin1().constData(), rng.bounded(2) ? "{K1}" : "{K2}");
            if (rng.bounded(3) == 0)
                exec(QStringLiteral("UPDATE opng SET split_payment = 1 WHERE GUID = '%1'").arg(QLatin1String(g)));
            guids << QString::fromLatin1(g);
        }
        const bool grouping = round % 2 == 0;
        const auto candidates = source->Candidates(guids, TTransferOptions{});
        TTransferExport rows;
        std::vector<TTransferRecord> records;
        for (const TTransferCandidate &c : candidates) {
            ASSERT_EQ(c.Skipped, QString());
            ASSERT_EQ(rows.AddRecord(c.Record, grouping), QString());
            records.push_back(c.Record);
        }
        const QByteArray driver = elixir->Write(rows.Rows(), own());
        const QString key = TransferDrivers::ServerExportKey(u"elixir"_s, u"Rachunek"_s);
        const QString group = grouping ? u"GRP"_s : QString();
        ASSERT_EQ(source->ServerPrepare(records, key, u"DEBUG"_s, group, 1, own()), n);
        const QString debugRun = source->ServerExport(key, u"DEBUG"_s, group, 1);
        EXPECT_EQ(value("SELECT SUM(status_przelewu) FROM opng"), u"0"_s) << "a debug run marks nothing";
        EXPECT_EQ(elixir->Encode(debugRun + u"\r\n"_s), driver) << debugRun.toStdString();
        const QString content = source->ServerExport(key, QString(), group, 1);
        EXPECT_EQ(elixir->Encode(content + u"\r\n"_s), driver);
        EXPECT_EQ(value("SELECT CONCAT(COUNT(*), '|', SUM(status_przelewu = 2 AND wyslano_przelew = 1 AND "
                        "rozrachunek = 1)) FROM opng"),
                  u"%1|%1"_s.arg(n));
        // Exported once: the next run finds nothing left to send.
        ASSERT_EQ(source->ServerPrepare(records, key, QString(), group, 1, own()), 0);
    }
}

// What the station writes into the work tables between the calls cannot
// raise an amount, bring in a document it may not pay or one already sent;
// a lowered amount marks the document partly sent; the tables made by
// the station before the first call are replaced.
TEST_F(TransfersServer, TheStationsOwnRowsInTheWorkTablesAreJudgedAgain)
{
    payable("{P1}", "100");
    payable("{P2}", "50");
    doc("{S1}", 1, 1, "70", nullptr, "1");
    payable("{SENT}", "20");
    exec("UPDATE opng SET status_przelewu = 2 WHERE GUID = '{SENT}'");
    payable("{P3}", "10");
    const auto candidates = source->Candidates({u"{P1}"_s, u"{P2}"_s}, TTransferOptions{});
    auto c3 = source->Candidates({u"{P3}"_s}, TTransferOptions{});
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE t_export (GUID INT)"_s);
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE opng (GUID VARCHAR(38), rodzaj INT)"_s);
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE kontrah (GUID VARCHAR(38))"_s);
    std::vector<TTransferRecord> records = {candidates[0].Record, candidates[1].Record};
    const QString key = u"elixir.export.data"_s;
    ASSERT_EQ(source->ServerPrepare(records, key, QString(), QString(), 1, own()), 2);
    // Raised, foreign, sent and receivable rows slipped in; one amount lowered.
    station->ExecuteDirect(u"UPDATE t_export SET Kwota = 1000000 WHERE DocGUID = '{P1}'"_s);
    station->ExecuteDirect(u"UPDATE t_export SET Kwota = 10 WHERE DocGUID = '{P2}'"_s);
    station->ExecuteDirect(u"INSERT INTO t_export (lp, GUID, DocGUID, DataPlatnosci, Kwota, NrRachBenef) VALUES "
                           "(7, MD5('{S1}'), '{S1}', '20990101', 70, '61109010140000071219812874'), "
                           "(8, MD5('{SENT}'), '{SENT}', '20990101', 20, '61109010140000071219812874')"_s);
    const QString content = source->ServerExport(key, QString(), QString(), 1);
    EXPECT_EQ(content.count(u"\r\n"_s), 0) << content.toStdString();
    EXPECT_TRUE(content.startsWith(u"110,"_s)) << content.toStdString();
    EXPECT_TRUE(content.contains(u",1000,"_s)) << content.toStdString();
    EXPECT_EQ(marks("{P1}"), u"0|0|1|0.0000"_s);
    EXPECT_EQ(marks("{P2}"), u"1|1|1|0.0000"_s);
    EXPECT_EQ(marks("{S1}"), u"0|0|1|0.0000"_s);
    EXPECT_EQ(marks("{SENT}"), u"2|0|1|0.0000"_s);
    // Hostile texts in the records are bound: nothing runs.
    c3[0].Record.nrdokfin = u"x'); DELETE FROM opng; --"_s;
    c3[0].Record.kontrahnazwa = u"O'Brien \\' \" |"_s;
    ASSERT_EQ(source->ServerPrepare({c3[0].Record}, key, QString(), QString(), 1, own()), 1);
    EXPECT_TRUE(source->ServerExport(key, QString(), QString(), 1).contains(u"x'); DELETE FROM opng; --"_s));
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng"), u"5"_s);
    EXPECT_EQ(marks("{P3}"), u"2|1|1|0.0000"_s);
    // Unknown keys and a missing right are refused.
    EXPECT_FALSE(refusal([&] { station->ExecuteQuery(u"CALL export_to_bank_2('drop.tab', '', '', '1')"_s); }).isEmpty());
    DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
    EXPECT_FALSE(refusal([&] { station->ExecuteQuery(u"CALL export_to_bank('create.tab', '', '', '')"_s); }).isEmpty());
}

// Two stations exporting the same documents at once: each document is
// marked once and written by one of them only.
TEST_F(TransfersServer, TwoStationsExportingAtOnceWriteEachDocumentOnce)
{
    QStringList guids;
    for (int i = 0; i < 20; ++i) {
        const QByteArray g = QStringLiteral("{C%1}").arg(i).toLatin1();
        payable(g.constData(), "10");
        guids << QString::fromLatin1(g);
    }
    auto other = account->Connect("E", "ewa");
    TTransferSource second(other.get());
    const auto records = [&](TTransferSource &s) {
        std::vector<TTransferRecord> r;
        for (const TTransferCandidate &c : s.Candidates(guids, TTransferOptions{}))
            r.push_back(c.Record);
        return r;
    };
    const QString key = u"elixir.export.data"_s;
    ASSERT_EQ(source->ServerPrepare(records(*source), key, QString(), QString(), 1, own()), 20);
    ASSERT_EQ(second.ServerPrepare(records(second), key, QString(), QString(), 1, own()), 20);
    QString a, b, errA, errB;
    std::thread t1([&] { errA = refusal([&] { a = source->ServerExport(key, QString(), QString(), 1); }); });
    std::thread t2([&] { errB = refusal([&] { b = second.ServerExport(key, QString(), QString(), 1); }); });
    t1.join();
    t2.join();
    EXPECT_EQ(errA + errB, QString());
    const int lines = (a.isEmpty() ? 0 : int(a.count(u"\r\n"_s)) + 1) + (b.isEmpty() ? 0 : int(b.count(u"\r\n"_s)) + 1);
    EXPECT_EQ(lines, 20) << a.toStdString() << "\n---\n" << b.toStdString();
    EXPECT_EQ(value("SELECT SUM(status_przelewu = 2) FROM opng"), u"20"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM log WHERE czynnosc = 121"), u"20"_s);
}

// The marking and the server's export under an attacker's conditions: a
// KILL while the call waits for the activity log, an XA transaction rolled
// back around it, a refusal inside the station's own transaction: each is
// whole or absent.
TEST_F(TransfersServer, TheMarkingIsWholeOrAbsent)
{
    payable("{P1}", "100");
    payable("{P2}", "40");
    EXPECT_EQ(KillCallWaitingForTable(*conn, *station, u"log"_s, u"CALL przelewy_oznacz('{P1}', 1, 100, 0)"_s),
              QString());
    EXPECT_EQ(marks("{P1}"), u"0|0|1|0.0000"_s);
    station = account->Connect("E", "ewa");
    source = std::make_unique<TTransferSource>(station.get());
    const QString key = u"elixir.export.data"_s;
    ASSERT_EQ(source->ServerPrepare({source->Candidates({u"{P1}"_s, u"{P2}"_s}, TTransferOptions{})[0].Record,
                                     source->Candidates({u"{P2}"_s}, TTransferOptions{})[0].Record},
                                    key, QString(), QString(), 1, own()),
              2);
    EXPECT_EQ(KillCallWaitingForTable(*conn, *station, u"log"_s,
                                      u"CALL export_to_bank_2('elixir.export.data.export', '', '', '1')"_s),
              QString());
    EXPECT_EQ(value("SELECT SUM(status_przelewu) + SUM(wyslano_przelew) FROM opng"), u"0"_s);
    station = account->Connect("E", "ewa");
    source = std::make_unique<TTransferSource>(station.get());
    // Inside an XA transaction rolled back: absent.
    station->ExecuteDirect(u"XA START 'przelew'"_s);
    source->MarkSent(u"{P1}"_s, 1, Currency::FromInt(100), false);
    station->ExecuteDirect(u"XA END 'przelew'"_s);
    station->ExecuteDirect(u"XA ROLLBACK 'przelew'"_s);
    EXPECT_EQ(marks("{P1}"), u"0|0|1|0.0000"_s);
    // A failed call inside the station's open transaction leaves its earlier work.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    source->MarkSent(u"{P1}"_s, 1, Currency::FromInt(100), false);
    EXPECT_FALSE(refusal([&] { source->MarkSent(u"{P2}"_s, 1, Currency::FromInt(41), false); }).isEmpty());
    station->ExecuteDirect(u"COMMIT"_s);
    EXPECT_EQ(marks("{P1}"), u"2|1|1|0.0000"_s);
    EXPECT_EQ(marks("{P2}"), u"0|0|1|0.0000"_s);
    // A payment date before the server's day goes out dated the server's day.
    auto c = source->Candidates({u"{P2}"_s}, TTransferOptions{});
    c[0].Record.dataplatnosci = QDate(2001, 1, 1);
    ASSERT_EQ(source->ServerPrepare({c[0].Record}, key, QString(), QString(), 1, own()), 1);
    const QString content = source->ServerExport(key, QString(), QString(), 1);
    EXPECT_TRUE(content.startsWith(u"110,%1,"_s.arg(QDate::currentDate().toString(u"yyyyMMdd"_s)))) << content.toStdString();
}
