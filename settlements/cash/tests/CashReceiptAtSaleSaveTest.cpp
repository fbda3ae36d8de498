// The receipt a cash sale asks for at its save: made by the server in the
// save's own transaction on both save roads (the classic save's numbering
// and the edit copy's apply), numbered by its desk's series and paired with
// the sale, whole or absent; the request is the asking session's own.

#include "settlements/cash/tests/CashBankFixture.h"

#include <QRandomGenerator>
#include <QUuid>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString Kontrah = u"{00000000-0000-0000-0000-00000000C0A1}"_s;
const QString Goods = u"{00000000-0000-0000-0000-00000000C0A2}"_s;
constexpr int Cash = 901;
constexpr int Transfer = 902;

QString newGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

class CashReceiptAtSaleSave : public CashBankFixture {
protected:
    void SetUp() override
    {
        CashBankFixture::SetUp();
        exec("DELETE FROM oppo");
        exec(u"DELETE FROM %1._opng_kp_zlecenia"_s.arg(auth));
        exec("DELETE FROM numdok_taken WHERE Rodzaj = 1");
        exec("DELETE FROM numdok WHERE Rodzaj IN (1, 20)");
        exec(u"DELETE FROM platnosc WHERE idn IN (%1, %2)"_s.arg(Cash).arg(Transfer));
        exec(u"INSERT INTO platnosc (idn, nazwa, dni, rodzaj) VALUES (%1, 'gotówka', 0, 0), (%2, 'przelew', 14, 1)"_s
                 .arg(Cash)
                 .arg(Transfer));
        exec(u"DELETE FROM kontrah WHERE GUID = '%1'"_s.arg(Kontrah));
        exec(u"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'KLIENT', 'Klient detaliczny')"_s.arg(Kontrah));
        exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')");
        exec(u"DELETE FROM TowrPo WHERE IdnTowr = '%1'"_s.arg(Goods));
        exec(u"DELETE FROM TowrNg WHERE GUID = '%1'"_s.arg(Goods));
        exec(u"INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'USL', 'Usługa', 15)"_s.arg(Goods));
        exec(u"INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 1000000)"_s.arg(Goods));
        exec("UPDATE operdoc SET mask = 'FV %N/%YYYY' WHERE rodzaj = 1");
        exec("UPDATE operdoc SET mask = 'KP %N/%YYYY' WHERE rodzaj = 20");
        station->ExecuteQuery(u"CALL kasabank_raport_otworz(1, '2026-03-01')"_s);
    }

    static void request(TSQLConnection &st, const QString &g, int ask = 1)
    {
        st.ExecuteQuery(u"CALL opng_kp_przy_zapisie('%1', %2)"_s.arg(g).arg(ask));
    }
    // The classic save's road: the header written in the save's transaction,
    // the receipt asked for there, the numbers drawn and committed in one call.
    static void classicSale(TSQLConnection &st, const QString &g, const QString &brutto, int form, bool ask)
    {
        st.ExecuteDirect(u"START TRANSACTION"_s);
        st.ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, datasprzed, kontrGUID, platnikGUID, "
                         "sposobplatn, netto, brutto, rozrachunek, nrdokfin, nrdokmag) VALUES ('%1', 1, 1, '2026-03-06', "
                         "'2026-03-06', '%2', '%2', %3, %4, %4, 1, '', '')"_s
                             .arg(g, Kontrah)
                             .arg(form)
                             .arg(brutto));
        if (ask)
            request(st, g);
        st.ExecuteQuery(u"CALL opng_numbers_draw('%1', 1, 'nrdokfin', 'numdok', 1, 1, '', NULL, NULL, NULL, NULL, NULL, "
                        "NULL, NULL, NULL, NULL, NULL)"_s.arg(g));
    }
    // The edit copy's road: a new sale's copy with one service position, the
    // receipt asked for, the copy applied.
    static void copySale(TSQLConnection &st, const QString &g, int quantity, int form, bool ask, bool apply = true)
    {
        st.ExecuteDirect(u"CALL Opng_E_init('INSERT', '%1', '', '', '')"_s.arg(g));
        st.ExecuteDirect(u"CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, '', '', '', 0, '', '', '')"_s
                             .arg(g, Kontrah));
        st.ExecuteDirect(u"UPDATE opng_e SET sposobplatn = %1, datawystaw = '2026-03-06', datasprzed = '2026-03-06' "
                         "WHERE GUID = '%2'"_s.arg(form).arg(g));
        st.ExecuteDirect(u"CALL oppo_E_Let_Insert('IdnTowr.E', @p, '%1', '%2', '%3', '10.00', '', '', '', '')"_s
                             .arg(g, Goods)
                             .arg(quantity));
        st.ExecuteDirect(u"CALL opng_E_Let('PO.AfterPost', '%1', '', '')"_s.arg(g));
        if (ask)
            request(st, g);
        if (apply) {
            st.ExecuteDirect(u"CALL opng_E_Let('Apply', '%1', '', '1')"_s.arg(g));
            st.ExecuteDirect(u"CALL opng_E_Let('Clear', '%1', '', '1')"_s.arg(g));
        }
    }
    QString refused(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    // The receipts of the sale: "zaplacono|pair kwota|sale's CRozliczone" each.
    QString receiptOf(const QString &g)
    {
        return value(u"SELECT IFNULL(GROUP_CONCAT(CONCAT(K.zaplacono, '|', R.kwota, '|', S.CRozliczone, '|', "
                     "K.nrkasy, '|', K.datawystaw) ORDER BY K.idn), '') FROM opng K JOIN rozrach R ON R.idnoper = "
                     "K.GUID AND R.idnoper2 = '%1' JOIN opng S ON S.GUID = '%1' WHERE K.rodzaj = 20 AND K.deleted = 0"_s
                         .arg(g));
    }
};

}   // namespace

// Generated sales through both roads, cash or transfer, asking or not: every
// asked cash sale has one KP of its gross amount at the first desk, dated the
// sale's day, paired with it and settling it whole; nothing else has one; the
// KP numbers run 1..n in the desk's series without a gap.
TEST_F(CashReceiptAtSaleSave, GeneratedSalesOnBothRoadsGetTheirReceiptsAsCounted)
{
    QRandomGenerator rnd(185);
    const double rate =
        value(u"SELECT `VALUE` FROM erp_vat WHERE ID = (SELECT vat FROM TowrNg WHERE GUID = '%1')"_s.arg(Goods)).toDouble();
    int expected = 0;
    std::vector<std::pair<QString, QString>> paid;   // sale, its expected receipt
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const bool copyRoad = i % 2 == 1;
        const bool inCash = rnd.bounded(4) != 0;
        const bool ask = inCash && rnd.bounded(3) != 0;
        const QString g = newGuid();
        QString gross;
        if (copyRoad) {
            // One position of q × 10.00 net at the goods' VAT rate.
            const int q = 1 + int(rnd.bounded(9));
            copySale(*station, g, q, inCash ? Cash : Transfer, ask);
            gross = QString::number(q * 10 + std::round(q * 10 * rate * 100) / 100, 'f', 4);
        } else {
            gross = QString::number(int(rnd.bounded(100000)) / 100.0 + 0.01, 'f', 4);
            classicSale(*station, g, gross, inCash ? Cash : Transfer, ask);
        }
        ASSERT_EQ(value(u"SELECT nrdokfin <> '' FROM opng WHERE GUID = '%1'"_s.arg(g)), u"1"_s);
        if (ask) {
            ++expected;
            const QString stored = value(u"SELECT brutto FROM opng WHERE GUID = '%1'"_s.arg(g));
            EXPECT_EQ(stored, gross);
            paid.emplace_back(g, u"%1|%2|%1|1|2026-03-06"_s.arg(stored, u"-"_s + stored));
        } else
            EXPECT_EQ(receiptOf(g), QString());
    }
    for (const auto &[g, receipt] : paid)
        EXPECT_EQ(receiptOf(g), receipt) << g.toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj = 20"), QString::number(expected));
    EXPECT_EQ(value("SELECT COUNT(DISTINCT nrdokkas) FROM opng WHERE rodzaj = 20 AND nrdokkas LIKE 'KP %/2026'"),
              QString::number(expected));
    EXPECT_EQ(value("SELECT IFNULL(MAX(CAST(SUBSTRING_INDEX(SUBSTRING(nrdokkas, 4), '/', 1) AS UNSIGNED)), 0) FROM opng "
                    "WHERE rodzaj = 20"),
              QString::number(expected));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM %1._opng_kp_zlecenia"_s.arg(auth)), u"0"_s);
    EXPECT_GT(expected, 8);
}

// What the server refuses or leaves alone: a transfer sale asking for a
// receipt is not saved at all; a desk without the right is never chosen; a
// request of another session is not this save's; a rolled-back save leaves
// neither the sale nor its request; an already saved sale's change makes none.
TEST_F(CashReceiptAtSaleSave, TheServerJudgesTheRequestAndTheSale)
{
    // A transfer sale asking on either road: refused whole.
    const QString t1 = newGuid();
    EXPECT_NE(refused([&] { classicSale(*station, t1, u"100.00"_s, Transfer, true); }), QString());
    station->ExecuteDirect(u"ROLLBACK"_s);
    const QString t2 = newGuid();
    EXPECT_TRUE(refused([&] { copySale(*station, t2, 1, Transfer, true); }).contains(u"gotówką"_s));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM opng WHERE GUID IN ('%1', '%2') OR rodzaj = 20"_s.arg(t1, t2)), u"0"_s);
    station->ExecuteDirect(u"CALL opng_E_Let('Clear', '%1', '', '1')"_s.arg(t2));

    // The first desk is the first the person may take money in at.
    DropServerRights(*conn, Db().Name(), u"E"_s);
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|RO"_s, 4);
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|KS"_s, 5);
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"kasy|1|KW"_s, 1);
    EXPECT_TRUE(refused([&] { request(*station, newGuid()); }).contains(u"Nie ma kasy"_s));
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"kasy|2|KP"_s, 1);
    station->ExecuteQuery(u"CALL kasabank_raport_otworz(2, '2026-03-01')"_s);
    const QString s2 = newGuid();
    classicSale(*station, s2, u"50.00"_s, Cash, true);
    EXPECT_EQ(receiptOf(s2), u"50.0000|-50.0000|50.0000|2|2026-03-06"_s);

    // Another session's request for the same key is not this save's.
    auto other = account->Connect("E", "jan");
    const QString s3 = newGuid();
    request(*other, s3);
    classicSale(*station, s3, u"70.00"_s, Cash, false);
    EXPECT_EQ(receiptOf(s3), QString());

    // A rolled-back save: no sale, no request left behind.
    const QString s4 = newGuid();
    station->ExecuteDirect(u"START TRANSACTION"_s);
    station->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, kontrGUID, sposobplatn, brutto, "
                           "rozrachunek, nrdokfin) VALUES ('%1', 1, 1, '2026-03-06', '%2', %3, 10, 1, '')"_s
                               .arg(s4, Kontrah)
                               .arg(Cash));
    request(*station, s4);
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM %1._opng_kp_zlecenia WHERE GUID = '%2'"_s.arg(auth, s4)), u"0"_s);

    // A saved sale changed on the edit copy gets no receipt: it has its number.
    const QString s5 = newGuid();
    copySale(*station, s5, 2, Cash, false);
    station->ExecuteDirect(u"CALL Opng_E_init('EDIT', '%1', '', '', '')"_s.arg(s5));
    request(*station, s5);
    station->ExecuteDirect(u"CALL opng_E_Let('Apply', '%1', '', '1')"_s.arg(s5));
    EXPECT_EQ(receiptOf(s5), QString());
    // The request that save left unused is gone with it.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM %1._opng_kp_zlecenia WHERE GUID = '%2'"_s.arg(auth, s5)), u"0"_s);

    // The inner step and the request table are not the program's.
    EXPECT_NE(refused([&] { station->ExecuteQuery(u"CALL _opng_kp_przy_zapisie('%1')"_s.arg(s5)); }), QString());
    EXPECT_NE(refused([&] { station->ExecuteDirect(u"INSERT INTO %1._opng_kp_zlecenia VALUES ('%2', CONNECTION_ID(), 1)"_s
                                                      .arg(auth, s5)); }),
              QString());
    EXPECT_NE(refused([&] { station->ExecuteQuery(u"CALL opng_kp_przy_zapisie('x'' OR 1=1 -- ', 1)"_s); }), QString());
}

// A save killed while its receipt waits for the pairs' table: neither the
// sale, nor its receipt, nor a pair, nor a number taken; the next save of the
// desk's series takes number 1.
TEST_F(CashReceiptAtSaleSave, AKillInTheMiddleLeavesNothingOnEitherRoad)
{
    for (const bool copyRoad : {false, true}) {
        SCOPED_TRACE(copyRoad);
        auto victim = account->Connect("E", "ewa");
        const QString g = newGuid();
        QString call;
        if (copyRoad) {
            copySale(*victim, g, 3, Cash, true, false);
            call = u"CALL opng_E_Let('Apply', '%1', '', '1')"_s.arg(g);
        } else {
            victim->ExecuteDirect(u"START TRANSACTION"_s);
            victim->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, kontrGUID, platnikGUID, "
                                  "sposobplatn, netto, brutto, rozrachunek, nrdokfin) VALUES ('%1', 1, 1, '2026-03-06', "
                                  "'%2', '%2', %3, 40, 40, 1, '')"_s
                                      .arg(g, Kontrah)
                                      .arg(Cash));
            request(*victim, g);
            call = u"CALL opng_numbers_draw('%1', 1, 'nrdokfin', 'numdok', 1, 1, '', NULL, NULL, NULL, NULL, NULL, NULL, "
                   "NULL, NULL, NULL, NULL)"_s.arg(g);
        }
        EXPECT_EQ(KillCallWaitingForTable(*conn, *victim, u"rozrach"_s, call), QString());
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM opng WHERE (GUID = '%1' AND deleted = 0 AND nrdokfin <> '') OR rodzaj = 20"_s
                            .arg(g)),
                  u"0"_s);
        EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), u"0"_s);
    }
    const QString g = newGuid();
    classicSale(*station, g, u"12.30"_s, Cash, true);
    EXPECT_EQ(value("SELECT nrdokkas FROM opng WHERE rodzaj = 20"), u"KP 1/2026"_s);
}

// Four stations save cash sales with receipts at once on both roads: every
// sale has its receipt, the desk's numbers run 1..n once each, no station
// meets a deadlock or a lock wait.
TEST_F(CashReceiptAtSaleSave, FourStationsAtOnceNumberEveryReceiptOnce)
{
    constexpr int Stations = 4, Each = 10;
    std::atomic<int> failures{0};
    std::vector<std::unique_ptr<TSQLConnection>> stations;
    for (int s = 0; s < Stations; ++s) {
        stations.push_back(account->Connect("E", "ewa"));
        stations.back()->ExecuteDirect(u"SET SESSION innodb_lock_wait_timeout = 20"_s);
    }
    std::vector<std::thread> threads;
    std::vector<std::string> errors(Stations);
    for (int s = 0; s < Stations; ++s)
        threads.emplace_back([&, s] {
            try {
                for (int i = 0; i < Each; ++i) {
                    const QString g = newGuid();
                    if ((s + i) % 2)
                        copySale(*stations[size_t(s)], g, 1 + i % 5, Cash, true);
                    else
                        classicSale(*stations[size_t(s)], g, u"%1.25"_s.arg(10 + i), Cash, true);
                }
            } catch (const std::exception &e) {
                errors[size_t(s)] = e.what();
                ++failures;
            }
        });
    for (std::thread &t : threads)
        t.join();
    for (const std::string &e : errors)
        EXPECT_EQ(e, std::string());
    EXPECT_EQ(failures.load(), 0);
    const QString n = QString::number(Stations * Each);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj = 1 AND nrdokfin <> ''"), n);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj = 20"), n);
    EXPECT_EQ(value("SELECT COUNT(DISTINCT nrdokkas) FROM opng WHERE rodzaj = 20"), n);
    EXPECT_EQ(value("SELECT MAX(CAST(SUBSTRING_INDEX(SUBSTRING(nrdokkas, 4), '/', 1) AS UNSIGNED)) FROM opng WHERE rodzaj = 20"),
              n);
    // Each sale settled whole by exactly one receipt.
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng S WHERE S.rodzaj = 1 AND S.CRozliczone = S.CKwota AND S.CKwota > 0 AND "
                    "(SELECT COUNT(*) FROM rozrach R WHERE R.idnoper = S.GUID) = 1"),
              n);
}
