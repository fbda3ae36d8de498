// The classic save's one call after its header write (zelto_oppo_mag_tool
// 'UPDATE_OPNG_REC' with 'OPNG.after.apply', and with 'Update.oper' when the
// VAT count is left to it): the positions' step, the valuation, the
// positions' sums, the header's payer, its VAT table and its GTU codes in
// one call that writes the header once. Judged against what the save did
// before (the VAT count, the GTU codes read and written by the station, the
// step, then zelto_ng_tools 'OPNG.after.apply') as a
// logged-on station's account runs them, over generated documents: sales,
// receipts, issues, purchases, transfers between two warehouses and back,
// returns, services, drafts, deleted documents and deleted positions,
// documents counted from gross or with a typed table, fiscalised receipts,
// invoices for warehouse documents, every rate, headers with and without a
// payer, payers whose card is missing or whose NIP differs only in letter
// case, GTU codes in other letter case or held as a part of another's,
// documents of a closed period, and documents saved before and edited. Every stored row must come out the same, and a refusal the same
// refusal with nothing written.

#include "trade/documents/tests/StationDocumentFixture.h"
#include "trade/documents/tests/StoredRows.h"

#include "db/SqlResult.h"

#include <functional>
#include <random>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const char *const ClosedRefusal = "Dokument z zamkniętego okresu (data graniczna 2026-01-31): zmian nie zapisano.";
const char *const FiscalRefusal = "Dokument ten został już zafiskalizowany i nie podlega edycji!";

class SavedDocumentStepAfterApply : public StationDocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        logOn("tafter", "Po.Zapisie.1");
        closePeriodsOn("2026-01-31");
        // GTU codes one of which holds another as a part of its text, two
        // that differ in letter case only, one of two codes, none.
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa, usluga, objetosc, waga, cenazkpnet, cenaewid, jpkgtu) VALUES "
             "('{T1}', 'T1', 'Towar 1', 0, 0.5, 2, 4, 0, 'GTU_01'), ('{T2}', 'T2', 'Towar 2', 0, 0, 0, 0, 3.25, 'GTU_10'), "
             "('{T3}', 'T3', 'Towar 3', 0, 1.25, 0.5, 7.5, 0, 'gtu_01,GTU_06'), ('{T4}', 'T4', 'Towar 4', 0, 0, 0, 1, 0, ''), "
             "('{S1}', 'S1', 'Usługa', 1, 0, 0, 0, 0, 'GTU_12')");
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, wartosc) VALUES ('{T1}', 1, 100, 400), ('{T2}', 1, 50, 160), "
             "('{T3}', 1, 10, 80), ('{T1}', 2, 20, 90), ('{T2}', 2, 0, 0), ('{T3}', 2, 5, 35)");
        // Cards with a NIP, without one, with one in small letters, one with a blank; {K9} has no card.
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('{K0}', 'K0', 'Zero', ''), "
             "('{K1}', 'K1', 'Jeden', '111-222-33-44'), ('{K2}', 'K2', 'Dwa', 'pl5260001246'), "
             "('{K3}', 'K3', 'Trzy', 'PL 111')");
    }

    // Every row the calls may touch, as the station's transaction sees them
    // (but the change times, which the clock sets).
    QStringList stored(const QString &guid)
    {
        const QString g = station->QuotedString(guid);
        return StoredRows(*station,
                          {u"SELECT * FROM opng WHERE GUID = %1 ORDER BY idn"_s.arg(g),
                           u"SELECT * FROM oppo WHERE GUIDNg = %1 ORDER BY idn"_s.arg(g),
                           u"SELECT M.guid, M.idntowr, M.magazyn, M.ilosc, M.przychod, M.tymczasowa FROM oppo_mag M "
                           u"ORDER BY M.guid, M.przychod, M.magazyn, M.ilosc"_s,
                           u"SELECT * FROM TowrPo ORDER BY idn"_s,
                           u"SELECT GUIDNg, GUID, idntowr, magazyn, ilosc, wartosc FROM oppo_wycena "
                           u"ORDER BY GUIDNg, GUID, magazyn, ilosc"_s});
    }
    // The statements' first refusal, empty when all were done (a save stops
    // at its first failed step).
    QString run(const QStringList &calls)
    {
        for (const QString &call : calls)
            try {
                station->ExecuteDirect(call);
            } catch (const std::exception &e) {
                return QString::fromUtf8(e.what());
            }
        return QString();
    }
    // The old calls and the one call from the same stored state, each in a
    // transaction rolled back: what each stored and what each said.
    void compare(const std::function<QString()> &oldRoad, const std::function<QString()> &newRoad, const QString &guid)
    {
        station->ExecuteDirect(u"START TRANSACTION"_s);
        const QStringList before = stored(guid);
        const QString oldRefusal = oldRoad();
        const QStringList oldRows = stored(guid);
        station->ExecuteDirect(u"ROLLBACK"_s);
        station->ExecuteDirect(u"START TRANSACTION"_s);
        const QString newRefusal = newRoad();
        const QStringList newRows = stored(guid);
        station->ExecuteDirect(u"ROLLBACK"_s);
        EXPECT_EQ(newRefusal, oldRefusal);
        if (!newRefusal.isEmpty()) {
            EXPECT_TRUE(newRefusal.contains(QString::fromUtf8(ClosedRefusal)) ||
                        newRefusal.contains(QString::fromUtf8(FiscalRefusal)))
                << newRefusal.toStdString();
            EXPECT_EQ(newRows, before) << "a refused call writes nothing";
        } else {
            EXPECT_EQ(newRows, oldRows);
        }
        ++judged;
        refused += !newRefusal.isEmpty();
        changed += newRefusal.isEmpty() && newRows != before;
    }
    // The header's GTU codes as the station counted them: its positions'
    // goods' codes read, joined to the header's own (each code the header's
    // text does not hold), and the header written when they differ.
    QString stationGtu(const QString &guid, bool replace)
    {
        const QString g = station->QuotedString(guid);
        auto read = [&](const QString &sql) {
            auto r = station->ExecuteQuery(sql);
            return r && r->RowCount() && r->Raw(0, 0) ? QString::fromUtf8(*r->Raw(0, 0)) : QString();
        };
        const QString list = read(u"SELECT GROUP_CONCAT(DISTINCT t.jpkgtu ORDER BY t.jpkgtu) AS jpkgtu FROM oppo o "
                                  u"LEFT JOIN TowrNg t ON o.idntowr = t.guid WHERE o.GUIDNg = %1 AND t.jpkgtu <> ''"_s.arg(g));
        const QString gtu = read(u"SELECT jpkgtu FROM opng WHERE GUID = %1"_s.arg(g));
        QString codes = list;
        if (!replace && !gtu.isEmpty()) {
            codes = gtu;
            for (const QString &code : list.split(u',', Qt::SkipEmptyParts))
                if (!codes.contains(code))
                    codes += u',' + code;
        }
        if (codes == gtu)
            return QString();
        ++gtuWritten;
        return run({u"UPDATE opng SET jpkgtu = %1 WHERE GUID = %2"_s.arg(station->QuotedString(codes), g)});
    }
    // Both forms: the VAT counted apart (before a header written again), and
    // the VAT counted by the call; the GTU codes counted by the station
    // before, by the call now.
    void judge(const QString &guid)
    {
        SCOPED_TRACE(guid.toStdString());
        const QString g = station->QuotedString(guid);
        const QString vat = u"CALL erp_vat_tools('Update.oper', %1, '', '', '', '')"_s.arg(g);
        const QString step = u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', %1, '', '', '')"_s.arg(g);
        const QString after = u"CALL zelto_ng_tools('OPNG.after.apply', %1, '', '', '', '', '')"_s.arg(g);
        {
            SCOPED_TRACE("the VAT counted apart");
            compare([&] { return run({step, after}); },
                    [&] { return run({u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', %1, 'OPNG.after.apply', '', '')"_s.arg(g)}); },
                    guid);
        }
        {
            SCOPED_TRACE("the VAT counted by the call");
            compare([&] { return run({vat, step, after}); },
                    [&] {
                        return run({u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', %1, 'OPNG.after.apply', 'Update.oper', '')"_s
                                         .arg(g)});
                    },
                    guid);
        }
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(replace ? "the GTU codes replaced" : "the GTU codes joined");
            const QString form = replace ? u"jpkgtu.replace"_s : u"jpkgtu"_s;
            auto old = [&] {
                QString r = run({vat});
                if (r.isEmpty())
                    r = stationGtu(guid, replace);
                return r.isEmpty() ? run({step, after}) : r;
            };
            compare(old,
                    [&] {
                        return run({u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', %1, 'OPNG.after.apply', 'Update.oper', "
                                    u"'%2')"_s.arg(g, form)});
                    },
                    guid);
            // A header written again: its VAT counted first, the codes by the call.
            compare(old,
                    [&] {
                        return run({vat, u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', %1, 'OPNG.after.apply', '', '%2')"_s
                                             .arg(g, form)});
                    },
                    guid);
        }
        mixed += probe(u"SELECT COUNT(*) FROM oppo P JOIN opng N ON N.GUID = P.GUIDNg WHERE N.GUID = '%1' AND "
                       u"P.deleted <> N.deleted"_s.arg(guid)) != u"0"_s;
    }

    int judged = 0, refused = 0, changed = 0, mixed = 0, gtuWritten = 0;
};

}   // namespace

TEST_F(SavedDocumentStepAfterApply, StoresWhatTheStepAndTheAfterApplyStoredOverGeneratedDocuments)
{
    std::mt19937 rnd(20261220);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    struct Kind {
        int rodzaj, zmag, domag;
    };
    const Kind kinds[] = {{1, 1, 0}, {10, 1, 0}, {5, 0, 1}, {9, 1, 2}, {2, 0, 1}, {9, 2, 1}, {0, 1, 0}, {81, 0, 1}, {12, 0, 1}};
    const char *goods[] = {"{T1}", "{T2}", "{T3}", "{S1}", "{T4}"};
    const char *codes[] = {"", "", "GTU_1", "GTU_12", "GTU_10,GTU_01", " ", "gtu_10"};
    const char *parties[] = {"", "{K0}", "{K1}", "{K2}", "{K3}", "{K9}"};
    const char *nips[] = {"", "111-222-33-44", "PL5260001246", "stary"};
    const int rates[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 18, 19, 99};
    const char *amounts[] = {"0", "0.005", "0.0049", "1.2345", "10", "33.3333", "-4.4449", "100.125"};
    auto amount = [&] { return QString::fromLatin1(amounts[pick(8)]); };
    // Receipts counted from gross with a fiscal printer.
    exec("REPLACE INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), "
         "'Kelt\\SYSTEM\\SORVAN\\OPNGINFOPATH', 'DrukarkaFiskalna', 0, 1)");
    QStringList docs, positions;
    for (int d = 0; d < 48; ++d) {
        const Kind k = kinds[pick(9)];
        const QString guid = u"{A%1}"_s.arg(d, 2, 10, QLatin1Char('0'));
        // Some headers with a typed table, counted from gross, invoicing
        // the warehouse documents' positions that name them.
        const bool forWz = pick(5) == 0;
        QStringList table;
        for (int i = 1; i <= 14; ++i)
            table << u"tabwartnetto%1 = %2, tabwartbrutto%1 = %3"_s.arg(i).arg(amount(), amount())
                  << (i <= 12 ? u"tabwartvat%1 = %2"_s.arg(i).arg(amount()) : QString());
        table.removeAll(QString());
        const QString date = pick(6) == 0 ? u"2026-01-15"_s : u"2026-03-%1"_s.arg(10 + pick(15));
        // Mostly a counterparty; the payer empty, the counterparty itself or another card.
        const QString party = QString::fromLatin1(parties[pick(8) == 0 ? 0 : 1 + pick(5)]);
        const QString payer = pick(2) ? QString() : QString::fromLatin1(parties[pick(6)]);
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = %2, zmagazynu = %3, domagazynu = %4, datawystaw = '%5', "
             u"datasprzed = '%5', datawplywu = '%5', kontrGUID = '%6', platnikGUID = '%7', platniknip = '%8', "
             u"tymczasowa = %9, deleted = %10, KatCol1 = %11, ilepozzreal = %12, rodzaj2 = %13, "
             u"Przeliczenie_B_N = %14, paragon_printed = %15, blokada_przeliczenia_tab_vat = %16, fvrudowz = %17, "
             u"bezodliczen = %18, jpkgtu = '%19', %20"_s.arg(guid)
                 .arg(k.rodzaj)
                 .arg(k.zmag)
                 .arg(k.domag)
                 .arg(date, party, payer, QString::fromLatin1(nips[pick(4)]))
                 .arg(pick(6) == 0 ? 1 : 0)
                 .arg(pick(8) == 0 ? 1 : 0)
                 .arg(pick(2) ? -1 : 4)
                 .arg(pick(4))
                 .arg(pick(3))
                 .arg(pick(4) == 0 ? 1 : 0)
                 .arg(pick(2))
                 .arg(pick(5) == 0 ? 1 : 0)
                 .arg(forWz ? 1 : 0)
                 .arg(amount(), QString::fromLatin1(codes[pick(7)]), table.join(u", "_s)));
        const int n = pick(6);   // a header without positions keeps its sums
        for (int i = 1; i <= n; ++i) {
            const char *g = goods[pick(5)];
            const QString key = u"%1-%2"_s.arg(guid).arg(i);
            const int zmag = k.zmag ? (pick(3) == 0 ? 0 : k.zmag) : 0;
            const int domag = k.domag ? (pick(3) == 0 ? 0 : k.domag) : 0;
            const double qty = (k.rodzaj == 2 ? -1 : 1) * (1 + pick(9)) * (pick(4) == 0 ? 0.5 : 1);
            const QString corrected = k.rodzaj == 2 && !positions.isEmpty() ? positions.at(pick(positions.size())) : QString();
            exec(u"INSERT INTO oppo SET GUID = '%1', GUIDNg = '%2', lp = %3, IdnTowr = '%4', usluga = %5, ilosc = %6, "
                 u"wartnet = %7, zmagazynu = %8, domagazynu = %9, GUIDKorPO = '%10', kontrGUID = '%11', "
                 u"waga = %12, objetosc = %13, deleted = %14, idnvat = %15, wartbrt = %16, koszt_nabycia = %17"_s
                     .arg(key, guid)
                     .arg(i)
                     .arg(QString::fromLatin1(g))
                     .arg(QByteArray(g) == "{S1}" ? 1 : 0)
                     .arg(qty)
                     .arg(qty * (2 + pick(20)))
                     .arg(zmag)
                     .arg(domag)
                     .arg(corrected, QString::fromLatin1(parties[pick(6)]))
                     .arg(pick(5))
                     .arg(pick(3) * 0.25)
                     .arg(pick(10) == 0 ? 1 : 0)
                     .arg(rates[pick(15)])
                     .arg(amount(), amount()));
            positions << key;
        }
        // A warehouse document's position that the invoice takes over.
        if (forWz && !docs.isEmpty())
            exec(u"INSERT INTO oppo SET GUID = '%1-wz', GUIDNg = '%2', idnwz_guid = '%1', lp = 1, IdnTowr = '{T2}', "
                 u"ilosc = 1, idnvat = %3, wartnet = %4, wartbrt = %5"_s.arg(guid, docs.at(pick(docs.size())))
                     .arg(rates[pick(15)])
                     .arg(amount(), amount()));
        docs << guid;
    }
    exec("DELETE FROM oppo_mag");
    exec("INSERT INTO oppo_mag (guid, idntowr, magazyn, ilosc, przychod, tymczasowa) "
         "SELECT GUID, IdnTowr, domagazynu, ABS(ilosc), 1, tymczasowa FROM oppo WHERE domagazynu > 0 UNION ALL "
         "SELECT GUID, IdnTowr, zmagazynu, -ABS(ilosc), 0, tymczasowa FROM oppo WHERE zmagazynu > 0");

    for (const QString &guid : docs)
        judge(guid);

    // Saved once, then edited: the payer taken off or changed, the
    // counterparty changed, a position added, the header's warehouse and
    // draft mark changed.
    for (int d = 0; d < 48; d += 3) {
        const QString g = docs.at(d);
        run({u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', '%1', 'OPNG.after.apply', '', '')"_s.arg(g)});
        station->ExecuteDirect(u"UPDATE opng SET platnikGUID = IF(MOD(idn, 2), '', '{K2}'), kontrGUID = IF(MOD(idn, 3), "
                               u"kontrGUID, '{K1}'), tymczasowa = 1 - tymczasowa, zmagazynu = IF(zmagazynu > 0, 3 - "
                               u"zmagazynu, 0) WHERE GUID = '%1' AND datawystaw > '2026-01-31'"_s.arg(g));
        station->ExecuteDirect(u"INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, wartnet, waga) SELECT '%1-new', "
                               u"GUID, 99, '{T1}', 2, 8, 1.5 FROM opng WHERE GUID = '%1' AND datawystaw > '2026-01-31'"_s
                                   .arg(g));
        judge(g);
    }
    EXPECT_GT(refused, 0) << "the generated documents hold refusals of a closed period";
    EXPECT_GT(changed, judged / 2) << "most calls change what is stored";
    EXPECT_GT(mixed, 2) << "some documents hold positions whose deletion mark the step changes";
    EXPECT_GT(gtuWritten, judged / 8) << "the GTU codes change in many documents";
}
