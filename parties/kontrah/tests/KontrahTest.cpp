// The counterparty shells on the real server: the register's statement with
// its roles and row rights, the duplicate checks of a save (with the
// server's own comparison as the judge of texts an attacker would type), the
// work after a save, the branch, list and mailing shells and the routines
// other areas call.

#include "parties/kontrah/KontrahServices.h"
#include "parties/kontrah/ShlEKontrah.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/kontrah/ShlKontrahBranze.h"
#include "shells/DescribedShell.h"

#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "sql/SQLText.h"
#include "filters/FilterConteners.h"
#include "settings/RegKelt.h"
#include "user/IUser60.h"

#include <QDate>
#include <QStringEncoder>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace {

const QString Me = QStringLiteral("{P-ME}");
const QString Sales = QStringLiteral("{G-SALES}");
const QString Board = QStringLiteral("{G-BOARD}");

class Kontrah : public WorkFixture {
public:
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        // The user groups and their members are the rights' own tables.
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        c.ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2'), "
                                       "('%2', '%3'), ('%3', '%3'), ('%4', '%4')")
                            .arg(auth, Me, Sales, Board));
        c.ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko) VALUES ('%1', 'Kowalski'), "
                                       "('%2', 'Handlowcy'), ('%3', 'Zarząd')")
                            .arg(Me, Sales, Board));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM kontrah", "DELETE FROM zelto_kontrah_info", "DELETE FROM zamowienia",
                                "DELETE FROM kontakty", "DELETE FROM kontrah_branze", "DELETE FROM IReg",
                                "DELETE FROM TreeDict WHERE symbol <> '*'"})
            exec(sql);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IKindNumbering>(nullptr);
        // An administrator "jan" unless a test makes him a clerk.
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
    }
    void TearDown() override
    {
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IKindNumbering>(nullptr);
        WorkFixture::TearDown();
    }

    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // A counterparty with the given columns ("col = value" pairs already quoted).
    void add(const QString &guid, const QString &assignments = QString())
    {
        const QString symbol = assignments.contains(QStringLiteral("symbol =")) ? QString()
                                                                                : QStringLiteral(", symbol = '%1'").arg(guid);
        exec(QStringLiteral("INSERT INTO kontrah SET GUID = '%1'%2%3")
                 .arg(guid, symbol, assignments.isEmpty() ? QString() : QStringLiteral(", ") + assignments));
    }
    void setting(const char *key, bool on)
    {
        RegKelt()->WriteBoolForYear(0, QString::fromLatin1(key), on, QStringLiteral("Kontrahent"));
    }
    // A non-administrator whose person is Me.
    void clerk()
    {
        auto user = std::make_shared<TIUser60>();
        user->SetLogin(QStringLiteral("jan"));
        user->SetPersonGUID(Me);
        user->SetAdministrator(false);
        Services::Install<IUser>(user);
    }
    // The keys of a shell's rows, sorted.
    static QStringList keys(TPersistentDataSetShell &shell)
    {
        QStringList list;
        TDataSet *ds = shell.GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            list << ds->FieldByName(QStringLiteral("GUID"))->AsString();
        list.sort();
        return list;
    }
    QStringList questions() const { return services.Screen->Calls.filter(QStringLiteral("Question:")); }
};

// A record the checks compare; a new counterparty's key unless given.
TKontrahDuplicateRecord rec(const QString &nip, const QString &symbol, const QString &nazwa = QString(),
                            const QString &ulica = QString(), const QString &zip = QString(),
                            const QString &miasto = QString(), const QString &guid = QStringLiteral("{NEW}"))
{
    TKontrahDuplicateRecord r;
    r.GUID = guid;
    r.Nip = nip;
    r.Symbol = symbol;
    r.Nazwa = nazwa;
    r.Ulica = ulica;
    r.ZipCode = zip;
    r.NazwaMiasta = miasto;
    return r;
}

// The register over a client dataset on the suite's connection.
struct Register {
    explicit Register(TSQLConnection *c)
    {
        cds.SetSQLConnection(c);
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("K"),
                    QStringLiteral("GUID"));
    }
    TJSQLClientDataSet cds;
    TShlKontrah shell;
};

// The edit card's shell.
struct Card {
    explicit Card(TSQLConnection *c)
    {
        cds.SetSQLConnection(c);
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, QStringLiteral("K"),
                    QStringLiteral("GUID"));
    }
    // Failures answer a result the test asserts, so that the test stops there.
    [[nodiscard]] testing::AssertionResult edit(const QString &guid)
    {
        if (!shell.EditRecord(Variant(guid), TPersistentDataSetBrowseShell::saEdit))
            return testing::AssertionFailure() << "the card does not open " << guid.toStdString();
        if (shell.IsEmpty())
            return testing::AssertionFailure() << "the card of " << guid.toStdString() << " is empty";
        shell.Edit();
        return testing::AssertionSuccess();
    }
    [[nodiscard]] testing::AssertionResult insert()
    {
        if (!shell.EditRecord(Variant::Null(), TPersistentDataSetBrowseShell::saInsert))
            return testing::AssertionFailure() << "the card does not open for a new counterparty";
        return testing::AssertionSuccess();
    }
    void set(const char *field, const QString &value)
    {
        if (!shell.IsEditing())
            shell.Edit();
        shell.FieldByName(QString::fromLatin1(field))->SetAsString(value);
    }
    TJSQLClientDataSet cds;
    TShlEKontrah shell;
};

}   // namespace

// ---------------------------------------------------------------- the register

namespace {

// The register's statement as it was when it joined the branches and
// grouped the rows back by the key: the judge of the one that reads each
// counterparty once.
const QString GroupedStatement = QStringLiteral(
    "SELECT '0' AS Checked, K.idn, K.GUID, K.symbol, K.nazwa, K.nip, K.regon, K.pesel, K.KRS, K.forma_prawna, "
    "K.IsoCountryCode, K.ulica, K.zipcode, K.NazwaMiasta, K.miastoidn, K.W_ulica, K.W_ZipCode, K.W_NazwaMiasta, "
    "K.W_TelKontaktowy, K.skrytka_pocztowa_nr, K.skrytka_poczta, K.skrytka_kod_pocztowy, K.km, K.odbiorca, "
    "K.dostawca, K.dostawca_inny, K.spedytor, K.akwizytor, K.grupakontrahentow, K.grupaGUID, K.akwizytorGUID, "
    "K.magazyn_akwizytora, K.status, K.potencjalny, K.platnik, K.PlatnikGUID, K.faktura_na_platnika, K.podzialnip, "
    "K.SplitPayment, K.MK, K.samofakturowanie, K.powiazany, K.FDA, K.stawkaPodatkuDzialGosp, K.klasacenowa, "
    "K.klasarabatowa, K.rabat, K.rabat_na_FV, K.rabat_na_Zm, K.sposplat, K.uwagi_dot_platnosci, "
    "K.kredyt + K.kredyt_tymczasowy as kredyt, K.kredyt_tymczasowy, K.faktoring, K.limit_zwrotu, "
    "K.limitUbezpieczyciela1, K.limitUbezpieczyciela2, K.no_limit, K.limitopoznienia, K.max_opozn, "
    "K.limit_min_przelew, K.Blokujsprzedaz, K.uzasadnienie_blokady, K.blokada_zwrotow, K.blokada_EBI, K.kontofk, "
    "K.kontofk2, K.analityka, K.Analityka_powiazanych, K.DomyslnyBank, K.bankkonto, K.banknazwa, K.idn_tab_kurs, "
    "K.rodzaj2, K.ilosc_kopii, K.ilosc_kopiiWZ, K.WydrukWZpostac, K.Druk_zaleglosci_na_FV, K.Druk_przekazu_na_FV, "
    "K.UwagiNaFV, K.DomyslnyOpisFakturZP, K.tryb_fakturowania, K.sposob_dost_FV, K.wysylacFVviaMail, "
    "K.wysylacFVviaEDI, K.EDI_Seller_CodeByBuyer, K.GLN, K.kategoria, K.treenode, K.areaGUID, K.numer_na_trasie, "
    "K.oddzial, K.ugrpGUID, K.odpowiada, K.reprezentant, K.odbierajacy, K.odp_za_zam, K.zalozona, K.ostkontakt, "
    "K.nast_kontakt, K.dlmagazynu, K.nr_umowy, K.data_waznosci_umowy, K.data_waznosci_umowy_do, K.upowaznienie, "
    "K.data_waznosci_upowaznienia, K.doc_nip, K.doc_regon, K.doc_krs, K.doc_datawaznosci, K.kapital_zakladowy, "
    "K.zabezpieczenia, K.zatrudnienie, K.opis_dzialalnosci, K.zrodlo_pozyskania, K.czasrealizacji, "
    "K.czas_dostawy, K.koszt_dostawy, K.min_ord_quant, K.msc_plan_sprzed, K.Spedycja, K.FVnaAdresSpedycyjny, "
    "K.obrot_365, K.obrot_90, K.zysk_365, K.zysk_90, K.opozn_sr365, K.opozn_sr90, K.kwota_ryczaltu, "
    "K.okr_rozlicz, K.data_zmian_rycz, K.godz_nadzor_zdalny, K.godz_serwis, K.godz_modyfikacje, K.serwis_rozlicz, "
    "K.serwis_rozlicz_lokalizacje, K.serwis_koment, K.wys_rap_godzin, K.data_potw_salda, "
    "K.data_potw_saldo_zgodne, K.data_inwent, K.opis_niezgodn, K.uwagi, K.uzgodnienia_dodatkowe, K.Kontakty, "
    "K.lang_id, K.Sklep, K.private, K.TypSymbolow, K.RHB, K.seryjnyzm, K.extraA, K.deleted, K.localtime, "
    "addDate(K.ostkontakt,K.dlmagazynu) as nas_kontakt, CAST(K.vat AS SIGNED) as vat, "
    "CAST('.' AS CHAR(200)) as SWIFTBankowy, left(K.nip,20) as nip2, A.symbol as AkwizytorSymb, "
    "LEFT((select group_concat(KB.treenode) from kontrah_branze KB where KB.kontrGUID=K.GUID ), 250) as "
    "kontrah_branze, "
    "left((select group_concat(NrRachunku) from rachbankowe rb where rb.kontrguid=K.guid), 250) as konta_bankowe, "
    "IFNULL((select BK.NazwaBanku from banki BK where BK.Idn = K.DomyslnyBank), '-') as domyslny_bank, "
    "'-' as sposobyPlatonosci, K.kwota_ryczaltu / NULLIF(K.okr_rozlicz, 0) as Kwota_Ryczaltu_Msc, "
    "IFNULL(K.godz_nadzor_zdalny,0) + IFNULL(K.godz_serwis,0) + IFNULL(K.godz_modyfikacje,0) as godz_suma, "
    "HKI.validvat_date, '??" "?' as Powiat, "
    "SUBSTRING(concat(K.ulica,' ',K.zipcode,' ',K.NazwaMiasta),1,70) As Adres, "
    "SUBSTRING(CONCAT_WS(' ', NULLIF(K.W_ulica,''), NULLIF(K.W_ZipCode,''), NULLIF(K.W_NazwaMiasta,'')),1,70) As "
    "AdresKor, "
    "LPAD(IFNULL(concat(P.nazwa, ' ', P.dni), ''), 100, ' ') as Sposob_Platnosci, "
    "KC0.valuex as katcol0, KC1.valuex as katcol1, KC2.valuex as katcol2, KC3.valuex as katcol3, "
    "KC4.valuex as katcol4, O.Nazwisko as GrupaDostep, "
    "M.IdnKraju as idnkraju, "
    "Woj.nazwa as wojew, Woj.nazwa as wojewodztwo, LEFT(KK.nazwa, 75) as PlatnikNazwa, KK.symbol as PlatnikSymbol, "
    "Round(100*K.zysk_365/K.obrot_365, 2) as Marza_365, Round(100*K.zysk_90/K.obrot_90, 2) as Marza_90, "
    "'.' as Rewir_Nazwa, CAST(K.klasarabatowa AS CHAR(20)) as klasarab_nazwa, "
    "CAST(K.rodzaj2 AS CHAR(20)) as Dokument_fin, C.nazwa as KlasaCenowa, "
    "(select count(*) from dokumenty D where K.GUID = D.Klucz and D.Tabela = 'kontrah' ) as IleDoc, "
    "'-' as rewir, HKI.zam_next_date, IF(K.wysylacSMS <> 0, 'Tak', 'Nie') as wysylacSMS, "
    "K.obrot_365 as obrot_ost_365, "
    "(select group_concat(KT.adres) from kontakty KT where KT.kontrGUID = K.GUID and KT.typ_medium = 3 and "
    "KT.nieaktywny = 0 and KT.opis like 'e%faktur%' and KT.adres like '%@%') as mail_efaktura "
    "FROM kontrah K "
    "LEFT JOIN zelto_kontrah_info HKI ON HKI.KontrGUID = K.GUID "
    "LEFT JOIN kontrah KK ON KK.GUID = K.PlatnikGUID "
    "LEFT JOIN kontrah A ON A.GUID = K.AkwizytorGUID "
    "LEFT JOIN kontrah_branze B ON B.kontrGUID = K.GUID "
    "LEFT JOIN wojewodztwa Woj ON Woj.idn = K.wojewodztwo "
    "LEFT JOIN Miasta M ON M.NazwaMiasta = K.NazwaMiasta "
    "LEFT JOIN platnosc P ON P.idn = K.sposplat "
    "LEFT JOIN osoby O ON O.GUID = K.ugrpGUID "
    "LEFT JOIN v_kkn0 KC0 ON K.katcol0 = KC0.klucz AND KC0.rok IN(0, #rok#) "
    "LEFT JOIN v_kkn1 KC1 ON K.katcol1 = KC1.klucz AND KC1.rok IN(0, #rok#) "
    "LEFT JOIN v_kkn2 KC2 ON K.katcol2 = KC2.klucz AND KC2.rok IN(0, #rok#) "
    "LEFT JOIN v_kkn3 KC3 ON K.katcol3 = KC3.klucz AND KC3.rok IN(0, #rok#) "
    "LEFT JOIN v_kkn4 KC4 ON K.katcol4 = KC4.klucz AND KC4.rok IN(0, #rok#) "
    "LEFT JOIN klasycen C ON C.idn = K.klasacenowa "
    "GROUP BY K.GUID");


// Every row of a statement ordered by the key, each as its column names,
// kinds and values in text, for comparing two statements' results.
QStringList rowsOf(TSQLConnection &c, const QString &sql)
{
    std::unique_ptr<TSQLResult> r = c.ExecuteQuery(sql + QStringLiteral(" ORDER BY K.GUID"));
    QStringList rows;
    QString header;
    // A result the server sorted through a temporary table has lost the
    // auto-increment flag of its columns; the kind is compared without it.
    for (const TSQLColumn &col : r->Columns())
        header += QStringLiteral("%1:%2:%3|")
                      .arg(col.Name)
                      .arg(int(col.FieldType == ftAutoInc ? ftInteger : col.FieldType))
                      .arg(col.Size);
    rows << header;
    for (int row = 0; row < r->RowCount(); ++row) {
        QString line;
        for (int col = 0; col < r->ColumnCount(); ++col) {
            const Variant v = r->Value(row, col);
            line += (v.IsNull() ? QStringLiteral("<null>") : v.ToString()) + u'|';
        }
        rows << line;
    }
    return rows;
}

}   // namespace

// The statement that reads each counterparty once gives what the grouped one
// gave, on generated counterparties with none, one or several branches,
// accounts, documents (of this and other tables) and contacts (e-invoice
// addresses among others), towns named twice, banks, payers (another
// counterparty, itself, either with its key in other letters, none, one
// not there), agents,
// category values of the general and the working year, order statistics;
// alone, under a role and the row rights, and under a condition on the
// branches, which joins them again; and again after the rows of the lists
// changed.
TEST_F(Kontrah, RegisterStatementGivesWhatTheGroupedOneGave)
{
    const int year = KontrahWorkingYear();
    exec(QStringLiteral(
        "INSERT INTO kontrah (GUID, symbol, nazwa, nip, ulica, zipcode, NazwaMiasta, wojewodztwo, odbiorca, dostawca, "
        "akwizytor, grupakontrahentow, status, sposplat, klasacenowa, PlatnikGUID, AkwizytorGUID, ugrpGUID, katcol0, "
        "katcol3, DomyslnyBank, okr_rozlicz, kwota_ryczaltu, obrot_365, zysk_365, deleted) "
        "SELECT CONCAT('{T', seq, '}'), CONCAT('T', seq), CONCAT('Firma ', seq), LPAD(seq * 7919, 10, '0'), "
        "CONCAT('ul. Polna ', seq), CONCAT('8', seq % 10, '-', LPAD(seq % 1000, 3, '0')), "
        "ELT(1 + seq % 6, 'Gdańsk', 'Gdynia', 'Sopot', 'Kraków', 'Łódź', 'Nigdzie'), seq % 17, seq % 3 <> 0, "
        "seq % 4 = 0, seq % 50 = 0, seq % 25 = 0, seq % 20 = 0, seq % 4, seq % 3, "
        "ELT(1 + seq % 7, CONCAT('{T', seq - 1, '}'), '', CONCAT('{T', seq, '}'), CONCAT('{t', seq, '}'), '{X}', '', "
        "CONCAT('{t', seq + 1, '}')), IF(seq % 9 = 0, '{T1}', ''), "
        "ELT(1 + seq % 3, 'ALL', '%1', '%2'), seq % 6, seq % 4, seq % 5, seq % 3, seq * 10, seq * 100, seq, "
        "seq % 40 = 0 FROM seq_1_to_300")
             .arg(Sales, Board));
    exec("INSERT INTO kontrah_branze (kontrGUID, treenode) SELECT CONCAT('{T', k.seq, '}'), CONCAT('*|Branża ', "
         "(k.seq + b.seq) % 5) FROM seq_1_to_300 k, seq_1_to_3 b WHERE b.seq <= k.seq % 4");
    exec("INSERT INTO rachbankowe (kontrGUID, NrRachunku) SELECT CONCAT('{T', k.seq, '}'), LPAD(k.seq * 10 + a.seq, 26, "
         "'1') FROM seq_1_to_300 k, seq_1_to_2 a WHERE a.seq <= k.seq % 3");
    exec("INSERT INTO dokumenty (Tabela, PoleKlucz, Klucz) SELECT IF(d.seq = 3, 'TowrNg', 'kontrah'), 'GUID', "
         "CONCAT('{T', k.seq, '}') FROM seq_1_to_300 k, seq_1_to_3 d WHERE d.seq <= k.seq % 4");
    exec("INSERT INTO kontakty (kontrGUID, typ_medium, adres, opis, nieaktywny) SELECT CONCAT('{T', k.seq, '}'), "
         "IF(c.seq = 4, 0, 3), ELT(c.seq, CONCAT('f', k.seq, '@firma.pl'), CONCAT('g', k.seq, '@firma.pl'), "
         "'bez-malpy', '58 123 45 67'), ELT(1 + (k.seq + c.seq) % 3, 'e-faktury', 'efaktura', 'biuro'), "
         "k.seq % 11 = c.seq FROM seq_1_to_300 k, seq_1_to_4 c WHERE c.seq <= 1 + k.seq % 4");
    exec("DELETE FROM Miasta WHERE NazwaMiasta IN ('Gdańsk', 'Gdynia', 'Sopot', 'Kraków', 'Łódź')");
    exec("INSERT INTO Miasta (NazwaMiasta, IdnKraju) VALUES ('Gdańsk', 'PL'), ('Gdynia', 'PL'), ('Sopot', 'PL'), "
         "('Kraków', 'PL'), ('Łódź', 'PL'), ('Sopot', 'PL')");
    exec("DELETE FROM banki WHERE Idn IN (1, 2, 3)");
    exec("INSERT INTO banki (Idn, NazwaBanku) VALUES (1, 'Bank Pierwszy'), (2, 'Bank Drugi')");
    exec("DELETE FROM katcols WHERE typ = 0");
    exec(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex, rok) SELECT 0, c.seq, k.seq, "
                        "CONCAT('Wartość ', c.seq, '.', k.seq), IF(k.seq = 3, %1, IF(k.seq = 4, %1 - 1, 0)) "
                        "FROM seq_1_to_5 c, seq_0_to_4 k")
             .arg(year));
    exec("INSERT INTO zelto_kontrah_info (KontrGUID, validvat_date, zam_next_date) SELECT CONCAT('{T', seq, '}'), "
         "'2024-01-01' + INTERVAL seq DAY, IF(seq % 2, NULL, '2025-01-01') FROM seq_1_to_300 WHERE seq % 3 = 0");

    TShlKontrah shell;
    QString sql;
    shell.GetDefaultSQL(sql);
    const QString grouped = QString(GroupedStatement).replace(QStringLiteral("#rok#"), QString::number(year));
    const QString rights = QStringLiteral("K.ugrpGUID IN ('ALL', '%1')").arg(Sales);
    const QString branch = QStringLiteral("B.treenode LIKE '*|Branża 2%'");
    struct Case {
        QString name;
        QString condition;
    };
    std::vector<Case> cases = {
        {"all", QString()},
        {"rights", rights},
        {"branch", branch},
        {"branch and role", branch + QStringLiteral(" AND ") + KontrahRoleCondition(krOdbiorcy)},
    };
    for (int role = krOdbiorcy; role < KontrahRoleCount; ++role)
        cases.push_back({KontrahRoleCaption(role), KontrahRoleCondition(role) + QStringLiteral(" AND ") + rights});
    const auto compare = [&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            const QString expected = c.condition.isEmpty() ? grouped : AddSQLWhere(grouped, c.condition, oaAND);
            const QString actual =
                KontrahStatementWithBranches(c.condition.isEmpty() ? sql : AddSQLWhere(sql, c.condition, oaAND));
            EXPECT_EQ(actual.simplified().contains(QStringLiteral("GROUP BY K.GUID")),
                      c.condition.contains(QStringLiteral("B.")));
            const QStringList want = rowsOf(*conn, expected);
            const QStringList got = rowsOf(*conn, actual);
            EXPECT_GT(want.size(), 2);
            EXPECT_EQ(got, want);
        }
    };
    {
        SCOPED_TRACE("as loaded");
        compare();
    }
    // The kept lists follow every change of the rows they list, written by a
    // session that cuts its own GROUP_CONCAT short: rows added, changed in
    // what the lists show and in what they do not, moved to another
    // counterparty (or to none) and deleted; attachments moved to another
    // table; the last row of a list gone.
    exec("SET SESSION group_concat_max_len = 4");
    // Moving a bank account away from its counterparty needs a logged
    // session with level 3 of "K_RACHUNKI_BN" also on this connection.
    {
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        exec(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob VALUES ('{KT}', '{KT}')").arg(auth));
        exec(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('{KT}', 'K_RACHUNKI_BN', 5)")
                 .arg(auth));
        exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                            "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
                            "'LOGGED', '{KT}', 'kt', NOW())")
                 .arg(auth));
    }
    for (const char *edit :
         {"INSERT INTO kontrah_branze (kontrGUID, treenode) SELECT CONCAT('{T', seq, '}'), CONCAT('*|Nowa ', seq) "
          "FROM seq_1_to_300 WHERE seq % 5 = 0",
          "UPDATE kontrah_branze SET treenode = UPPER(treenode) WHERE kontrGUID LIKE '{T1%'",
          "UPDATE kontrah_branze SET procent = 10 WHERE kontrGUID LIKE '{T2%'",
          "UPDATE kontrah_branze SET kontrGUID = '{T3}' WHERE kontrGUID IN ('{T7}', '{T11}')",
          "DELETE FROM kontrah_branze WHERE kontrGUID LIKE '{T4%'",
          "INSERT INTO rachbankowe (kontrGUID, NrRachunku) SELECT CONCAT('{T', seq, '}'), REPEAT('9', 200) "
          "FROM seq_1_to_300 WHERE seq % 9 = 0",
          "UPDATE rachbankowe SET kontrGUID = '' WHERE kontrGUID LIKE '{T5%'",
          "UPDATE rachbankowe SET NrRachunku = CONCAT(NrRachunku, '0') WHERE kontrGUID LIKE '{T6%'",
          "DELETE FROM rachbankowe WHERE kontrGUID LIKE '{T8%'",
          "INSERT INTO dokumenty (Tabela, PoleKlucz, Klucz) SELECT 'KONTRAH', 'GUID', CONCAT('{T', seq, '}') "
          "FROM seq_1_to_300 WHERE seq % 6 = 0",
          "UPDATE dokumenty SET Tabela = 'TowrNg' WHERE Klucz LIKE '{T9%'",
          "UPDATE dokumenty SET Klucz = '{T12}' WHERE Klucz LIKE '{T13%'",
          "DELETE FROM dokumenty WHERE Klucz LIKE '{T14%'",
          "INSERT INTO kontakty (kontrGUID, typ_medium, adres, opis) SELECT CONCAT('{T', seq, '}'), 3, "
          "CONCAT('n', seq, '@firma.pl'), 'e-faktury' FROM seq_1_to_300 WHERE seq % 8 = 0",
          "UPDATE kontakty SET nieaktywny = 1 - nieaktywny WHERE kontrGUID LIKE '{T15%'",
          "UPDATE kontakty SET opis = 'biuro' WHERE kontrGUID LIKE '{T16%'",
          "UPDATE kontakty SET typ_medium = 0 WHERE kontrGUID LIKE '{T17%'",
          "UPDATE kontakty SET adres = REPLACE(adres, '@', '#') WHERE kontrGUID LIKE '{T18%'",
          "UPDATE kontakty SET kontrGUID = '{T19}' WHERE kontrGUID LIKE '{T2%'",
          "DELETE FROM kontakty WHERE kontrGUID LIKE '{T3%'"})
        exec(edit);
    exec("SET SESSION group_concat_max_len = DEFAULT");
    {
        SCOPED_TRACE("after changes");
        compare();
    }
}


// The kept lists as loads write them: rows added in statements of many rows
// join the end of their counterparty's list (the list cut at 250 characters
// as the rebuild cuts it), a row numbered before the others makes the list
// anew in the rows' order, contacts and attachments that the lists do not
// show write no kept row.
TEST_F(Kontrah, KeptListsFollowRowsAddedInBulk)
{
    exec("DELETE FROM kontrah_listy");
    exec("INSERT INTO kontrah_branze (idn, kontrGUID, treenode) VALUES (5000, '{L1}', '*|Druga'), (5001, '{L1}', '*|Trzecia')");
    exec("INSERT INTO kontrah_branze (idn, kontrGUID, treenode) VALUES (4000, '{L1}', '*|Pierwsza')");
    exec("INSERT INTO kontrah_branze (kontrGUID, treenode) SELECT IF(seq % 2, '{L1}', '{L2}'), CONCAT('*|Branża ', seq) "
         "FROM seq_1_to_60");
    exec("INSERT INTO rachbankowe (kontrGUID, NrRachunku) SELECT '{L2}', LPAD(seq, 26, '7') FROM seq_1_to_12");
    exec("INSERT INTO kontakty (kontrGUID, typ_medium, adres, opis, nieaktywny) VALUES ('{L1}', 3, 'a@l1.pl', "
         "'e-faktury', 0), ('{L1}', 0, '58 1', 'e-faktury', 0), ('{L1}', 3, 'b@l1.pl', 'biuro', 0), ('{L1}', 3, "
         "'c@l1.pl', 'efaktura', 1), ('{L3}', 3, 'x@l3.pl', 'biuro', 0), ('{L1}', 3, 'd@l1.pl', 'E-Faktury', 0)");
    exec("INSERT INTO dokumenty (Tabela, PoleKlucz, Klucz) VALUES ('kontrah', 'GUID', '{L2}'), ('TowrNg', 'GUID', "
         "'{L4}'), ('Kontrah', 'GUID', '{L2}')");
    const QString rebuilt = QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT_WS('|', K.g, IFNULL(K.b, '-'), IFNULL(K.k, '-'), K.d, IFNULL(K.m, '-')) ORDER BY "
        "K.g SEPARATOR '\n') FROM (SELECT g, (SELECT LEFT(GROUP_CONCAT(treenode ORDER BY idn), 250) FROM "
        "kontrah_branze WHERE kontrGUID = g) b, (SELECT LEFT(GROUP_CONCAT(NrRachunku ORDER BY idn), 250) FROM "
        "rachbankowe WHERE kontrGUID = g) k, (SELECT COUNT(*) FROM dokumenty WHERE Klucz = g AND Tabela = 'kontrah') "
        "d, (SELECT GROUP_CONCAT(adres ORDER BY idn) FROM kontakty WHERE kontrGUID = g AND typ_medium = 3 AND "
        "nieaktywny = 0 AND opis LIKE 'e%faktur%' AND adres LIKE '%@%') m FROM (SELECT KontrGUID g FROM "
        "kontrah_listy) G) K");
    const QString kept = QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT_WS('|', KontrGUID, IFNULL(branze, '-'), IFNULL(konta_bankowe, '-'), ile_doc, "
        "IFNULL(mail_efaktura, '-')) ORDER BY KontrGUID SEPARATOR '\n') FROM kontrah_listy");
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(KontrGUID ORDER BY KontrGUID) FROM kontrah_listy")),
              QStringLiteral("{L1},{L2}"));
    EXPECT_EQ(probe(QStringLiteral("SELECT LEFT(branze, 30) FROM kontrah_listy WHERE KontrGUID = '{L1}'")),
              QStringLiteral("*|Pierwsza,*|Druga,*|Trzecia,*"));
    EXPECT_EQ(probe(QStringLiteral("SELECT CHAR_LENGTH(branze) FROM kontrah_listy WHERE KontrGUID = '{L2}'")),
              QStringLiteral("250"));
    EXPECT_EQ(probe(kept), probe(rebuilt));
    exec("DELETE FROM dokumenty WHERE Klucz LIKE '{L%'");
}

// The kept lists stay right while several stations add rows for the same
// counterparties at once, each in transactions that read before they write
// (so their view of the rows is older than the rows others commit), and
// delete some: every row is listed once, the counts are exact.
TEST_F(Kontrah, KeptListsStayRightUnderConcurrentWriters)
{
    exec("DELETE FROM kontrah_listy");
    constexpr int Stations = 4, Rounds = 10;
    std::atomic<int> failures = 0, retries = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < Stations; ++t)
        threads.emplace_back([&, t] {
            try {
                TSQLConnection c;
                c.SetParams(conn->Params());
                c.Open();
                for (int i = 0; i < Rounds; ++i) {
                    const QString g = QStringLiteral("{LC%1}").arg((t + i) % 3);
                    const QString tag = QStringLiteral("%1-%2").arg(t).arg(i);
                    for (int attempt = 0;; ++attempt) {
                        try {
                            c.ExecuteDirect(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
                            c.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM kontrah_branze"));
                            c.ExecuteDirect(QStringLiteral("INSERT INTO kontrah_branze (kontrGUID, treenode) VALUES "
                                                           "('%1', 'B%2')")
                                                .arg(g, tag));
                            c.ExecuteDirect(QStringLiteral("INSERT INTO rachbankowe (kontrGUID, NrRachunku) VALUES "
                                                           "('%1', 'A%2'), ('%1', 'Z%2')")
                                                .arg(g, tag));
                            c.ExecuteDirect(QStringLiteral("INSERT INTO kontakty (kontrGUID, typ_medium, adres, opis) "
                                                           "VALUES ('%1', 3, 'm%2@x.pl', 'e-faktury')")
                                                .arg(g, tag));
                            c.ExecuteDirect(QStringLiteral("INSERT INTO dokumenty (Tabela, PoleKlucz, Klucz) VALUES "
                                                           "('kontrah', 'GUID', '%1')")
                                                .arg(g));
                            if (i % 3 == 2)
                                c.ExecuteDirect(QStringLiteral("DELETE FROM rachbankowe WHERE NrRachunku = 'Z%1-%2'")
                                                    .arg(t)
                                                    .arg(i - 1));
                            c.ExecuteDirect(QStringLiteral("COMMIT"));
                            break;
                        } catch (const std::exception &) {
                            // A deadlock the server ended: the station tries again.
                            c.ExecuteDirect(QStringLiteral("ROLLBACK"));
                            ++retries;
                            if (attempt >= 20)
                                throw;
                        }
                    }
                }
            } catch (...) {
                ++failures;
            }
        });
    for (auto &t : threads)
        t.join();
    ASSERT_EQ(failures, 0);
    // Each list against its rows, as sets (stations commit in any order).
    auto sorted = [](const QString &list) {
        QStringList items = list.split(u',', Qt::SkipEmptyParts);
        items.sort();
        return items.join(u',');
    };
    for (int k = 0; k < 3; ++k) {
        const QString g = QStringLiteral("{LC%1}").arg(k);
        SCOPED_TRACE(g.toStdString());
        EXPECT_EQ(sorted(probe(QStringLiteral("SELECT branze FROM kontrah_listy WHERE KontrGUID = '%1'").arg(g))),
                  sorted(probe(QStringLiteral("SELECT GROUP_CONCAT(treenode) FROM kontrah_branze WHERE kontrGUID = '%1'")
                                   .arg(g))));
        EXPECT_EQ(
            sorted(probe(QStringLiteral("SELECT konta_bankowe FROM kontrah_listy WHERE KontrGUID = '%1'").arg(g))),
            sorted(probe(QStringLiteral("SELECT GROUP_CONCAT(NrRachunku) FROM rachbankowe WHERE kontrGUID = '%1'").arg(g))));
        EXPECT_EQ(
            sorted(probe(QStringLiteral("SELECT mail_efaktura FROM kontrah_listy WHERE KontrGUID = '%1'").arg(g))),
            sorted(probe(QStringLiteral("SELECT GROUP_CONCAT(adres) FROM kontakty WHERE kontrGUID = '%1'").arg(g))));
        EXPECT_EQ(probe(QStringLiteral("SELECT ile_doc FROM kontrah_listy WHERE KontrGUID = '%1'").arg(g)),
                  probe(QStringLiteral("SELECT COUNT(*) FROM dokumenty WHERE Klucz = '%1' AND Tabela = 'kontrah'").arg(g)));
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM kontrah_branze WHERE kontrGUID LIKE '{LC%'")),
              QString::number(Stations * Rounds));
    // The suite's other tests count attachments of their own counterparties.
    exec("DELETE FROM dokumenty WHERE Klucz LIKE '{L%'");
}

// The kept lists equal a rebuild from their rows after any mix of
// statements of one or many rows: inserts numbered after or before the
// others, changes of what a list shows, moves between counterparties,
// deletes, counterparties added before or after their rows, work rolled
// back and work of an XA transaction, written by a session that holds a
// temporary table of the kept table's name. The server joins the rebuild.
TEST_F(Kontrah, KeptListsEqualARebuildAfterAnyMixOfChanges)
{
    TSQLConnection w;
    w.SetParams(conn->Params());
    w.Open();
    w.ExecuteDirect(
        QStringLiteral("CREATE TEMPORARY TABLE kontrah_listy (KontrGUID VARCHAR(38) PRIMARY KEY, "
                       "branze VARCHAR(250), konta_bankowe VARCHAR(250), ile_doc BIGINT NOT NULL DEFAULT 0, "
                       "mail_efaktura MEDIUMTEXT, branze_idn BIGINT NOT NULL DEFAULT 0, konta_idn BIGINT "
                       "NOT NULL DEFAULT 0, kontakty_idn BIGINT NOT NULL DEFAULT 0)"));
    // Every counterparty the rows name, each list as the register shows it
    // made from the rows, and as kept (no kept row: empty lists).
    const QString guids = QStringLiteral(
        "(SELECT kontrGUID g FROM kontrah_branze WHERE kontrGUID LIKE '{MX%' UNION SELECT kontrGUID FROM rachbankowe "
        "WHERE kontrGUID LIKE '{MX%' UNION SELECT kontrGUID FROM kontakty WHERE kontrGUID LIKE '{MX%' UNION SELECT "
        "Klucz "
        "FROM dokumenty WHERE Klucz LIKE '{MX%' UNION SELECT KontrGUID FROM kontrah_listy WHERE KontrGUID LIKE '{MX%') "
        "G");
    const QString rebuilt =
        QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', g, IFNULL((SELECT LEFT(GROUP_CONCAT(treenode ORDER BY idn), 250) FROM "
            "kontrah_branze WHERE kontrGUID = g), '-'), IFNULL((SELECT LEFT(GROUP_CONCAT(NrRachunku ORDER BY idn), "
            "250) "
            "FROM rachbankowe WHERE kontrGUID = g), '-'), (SELECT COUNT(*) FROM dokumenty WHERE Klucz = g AND Tabela = "
            "'kontrah'), IFNULL((SELECT GROUP_CONCAT(adres ORDER BY idn) FROM kontakty WHERE kontrGUID = g AND "
            "typ_medium "
            "= 3 AND nieaktywny = 0 AND opis LIKE 'e%faktur%' AND adres LIKE '%@%'), '-')) ORDER BY g SEPARATOR '\n') "
            "FROM ") +
        guids;
    const QString kept =
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', g, IFNULL(KL.branze, '-'), IFNULL(KL.konta_bankowe, '-'), "
                       "IFNULL(KL.ile_doc, 0), IFNULL(KL.mail_efaktura, '-')) ORDER BY g SEPARATOR '\n') FROM ") +
        guids + QStringLiteral(" LEFT JOIN kontrah_listy KL ON KL.KontrGUID = G.g");

    std::mt19937 rnd(116);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    auto guid = [&] { return QStringLiteral("{MX%1}").arg(pick(5)); };
    auto text = [&](const char *prefix) {
        // Long texts now and then, so the lists pass their 250 characters.
        return QStringLiteral("%1%2%3")
            .arg(QLatin1String(prefix))
            .arg(pick(1000))
            .arg(pick(8) == 0 ? QString(120, u'x') : QString());
    };
    // Numbers below those given so far, or above: explicit keys out of order.
    auto key = [&] { return pick(3) == 0 ? QString::number(800000 + pick(100000)) : QStringLiteral("NULL"); };
    const QStringList opisy = {QStringLiteral("e-faktury"), QStringLiteral("biuro"), QStringLiteral("E-Faktura")};
    auto step = [&]() -> QString {
        switch (pick(12)) {
        case 0:
        case 1: {
            QStringList rows;
            for (int i = 0, n = 1 + pick(4); i < n; ++i)
                rows << QStringLiteral("(%1, '%2', '%3')").arg(key(), guid(), text("*|B"));
            return QStringLiteral("INSERT IGNORE INTO kontrah_branze (idn, kontrGUID, treenode) VALUES ") +
                rows.join(u',');
        }
        case 2: {
            QStringList rows;
            for (int i = 0, n = 1 + pick(3); i < n; ++i)
                rows << QStringLiteral("(%1, '%2', '%3')").arg(key(), guid(), text("PL"));
            return QStringLiteral("INSERT IGNORE INTO rachbankowe (idn, kontrGUID, NrRachunku) VALUES ") +
                rows.join(u',');
        }
        case 3:
        case 4: {
            QStringList rows;
            for (int i = 0, n = 1 + pick(3); i < n; ++i)
                rows << QStringLiteral("(%1, '%2', %3, '%4', '%5', %6)")
                            .arg(key(), guid())
                            .arg(pick(3) ? 3 : 0)
                            .arg(pick(5) ? text("m") + QStringLiteral("@x.pl") : text("tel"), opisy[pick(3)])
                            .arg(pick(4) == 0 ? 1 : 0);
            return QStringLiteral("INSERT IGNORE INTO kontakty (idn, kontrGUID, typ_medium, adres, opis, nieaktywny) "
                                  "VALUES ") +
                rows.join(u',');
        }
        case 5:
            return QStringLiteral("INSERT INTO dokumenty (Tabela, PoleKlucz, Klucz) VALUES ('%1', 'GUID', '%2')")
                .arg(pick(4) ? QStringLiteral("kontrah") : QStringLiteral("TowrNg"), guid());
        case 6:
            return QStringLiteral("UPDATE kontrah_branze SET %1 WHERE kontrGUID = '%2' AND idn % 3 = %3")
                .arg(pick(2) ? QStringLiteral("kontrGUID = '%1'").arg(guid())
                             : QStringLiteral("treenode = '%1'").arg(text("*|Z")),
                     guid())
                .arg(pick(3));
        case 7:
            return QStringLiteral("UPDATE kontakty SET %1 WHERE kontrGUID LIKE '{MX%' AND idn % 4 = %2")
                .arg(QStringList{QStringLiteral("kontrGUID = '%1'").arg(guid()),
                                 QStringLiteral("nieaktywny = 1 - nieaktywny"),
                                 QStringLiteral("opis = '%1'").arg(opisy[pick(3)]),
                                 QStringLiteral("adres = '%1@y.pl'").arg(text("n"))}[pick(4)])
                .arg(pick(4));
        case 8:
            return QStringLiteral("UPDATE dokumenty SET %1 WHERE Klucz LIKE '{MX%' AND idn % 3 = %2")
                .arg(pick(2) ? QStringLiteral("Klucz = '%1'").arg(guid()) : QStringLiteral("Tabela = 'TowrNg'"))
                .arg(pick(3));
        case 9:
            return QStringLiteral("UPDATE rachbankowe SET NrRachunku = '%1' WHERE kontrGUID = '%2' AND idn % 2 = %3")
                .arg(text("PZ"), guid())
                .arg(pick(2));
        case 10:
            return QStringLiteral("DELETE FROM %1 WHERE %2 = '%3' AND idn % 3 = %4")
                .arg(QStringList{QStringLiteral("kontrah_branze"), QStringLiteral("rachbankowe"),
                                 QStringLiteral("kontakty")}[pick(3)],
                     QStringLiteral("kontrGUID"), guid())
                .arg(pick(3));
        default:
            return QStringLiteral("INSERT IGNORE INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', '%1', 'Lista')")
                .arg(guid());
        }
    };
    for (int i = 0; i < 160; ++i) {
        const int mode = pick(10);   // 0: rolled back, 1: an XA transaction, else on its own
        QStringList sqls;
        for (int n = mode < 2 ? 1 + pick(3) : 1; n > 0; --n)
            sqls << step();
        SCOPED_TRACE(QStringLiteral("step %1 (%2): %3").arg(i).arg(mode).arg(sqls.join(u';')).toStdString());
        if (mode == 0)
            w.ExecuteDirect(QStringLiteral("START TRANSACTION"));
        else if (mode == 1)
            w.ExecuteDirect(QStringLiteral("XA START 'kept%1'").arg(i));
        for (const QString &sql : sqls)
            w.ExecuteDirect(sql);
        if (mode == 0)
            w.ExecuteDirect(QStringLiteral("ROLLBACK"));
        else if (mode == 1)
            for (const char *x : {"XA END '%1'", "XA PREPARE '%1'", "XA COMMIT '%1'"})
                w.ExecuteDirect(QString::fromLatin1(x).arg(QStringLiteral("kept%1").arg(i)));
        ASSERT_EQ(probe(kept), probe(rebuilt));
    }
    // The session's own table of that name got nothing.
    EXPECT_EQ(VarToStr(w.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM kontrah_listy"))->Value(0, 0)),
              QStringLiteral("0"));
    for (const char *sql :
         {"DELETE FROM kontrah_branze WHERE kontrGUID LIKE '{MX%'",
          "DELETE FROM rachbankowe WHERE kontrGUID LIKE '{MX%'", "DELETE FROM kontakty WHERE kontrGUID LIKE '{MX%'",
          "DELETE FROM dokumenty WHERE Klucz LIKE '{MX%'", "DELETE FROM kontrah WHERE GUID LIKE '{MX%'"})
        exec(sql);
}

// Every kept list of the counterparties whose keys start with prefix, as
// kept (no kept row: empty lists) and as the server joins it from the rows,
// one line per counterparty; and the search rows' texts with their words
// sorted (their addresses are in no set order) beside the text the server
// makes from the counterparty and its addresses.
struct TKeptAndRebuilt {
    QString Kept, Rebuilt, Search, SearchRebuilt;
};
TKeptAndRebuilt keptAndRebuilt(TSQLConnection &c, const QString &prefix)
{
    const QString like = QStringLiteral("'%1%'").arg(prefix);
    const QString guids =
        QStringLiteral("(SELECT kontrGUID g FROM kontrah_branze WHERE kontrGUID LIKE %1 UNION SELECT kontrGUID FROM "
                       "rachbankowe WHERE kontrGUID LIKE %1 UNION SELECT kontrGUID FROM kontakty WHERE kontrGUID LIKE "
                       "%1 UNION SELECT Klucz FROM dokumenty WHERE Klucz LIKE %1 UNION SELECT KontrGUID FROM "
                       "kontrah_listy WHERE KontrGUID LIKE %1 UNION SELECT GUID FROM kontrah WHERE GUID LIKE %1) G")
            .arg(like);
    const auto one = [&](const QString &sql) {
        auto r = c.ExecuteQuery(QStringLiteral("SET SESSION group_concat_max_len = 16777216"));
        r = c.ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    };
    const auto words = [](const QString &lines) {
        QStringList out;
        for (const QString &line : lines.split(u'\n')) {
            QStringList w = line.split(u' ', Qt::SkipEmptyParts);
            std::sort(w.begin() + std::min<qsizetype>(1, w.size()), w.end());
            out << w.join(u' ');
        }
        return out.join(u'\n');
    };
    TKeptAndRebuilt r;
    r.Rebuilt = one(
        QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', g, IFNULL((SELECT LEFT(GROUP_CONCAT(treenode ORDER BY idn), 250) FROM "
            "kontrah_branze WHERE kontrGUID = g), '-'), IFNULL((SELECT LEFT(GROUP_CONCAT(NrRachunku ORDER BY idn), "
            "250) FROM rachbankowe WHERE kontrGUID = g), '-'), (SELECT COUNT(*) FROM dokumenty WHERE Klucz = g AND "
            "Tabela = 'kontrah'), IFNULL((SELECT GROUP_CONCAT(adres ORDER BY idn) FROM kontakty WHERE kontrGUID = g "
            "AND typ_medium = 3 AND nieaktywny = 0 AND opis LIKE 'e%faktur%' AND adres LIKE '%@%'), '-')) ORDER BY g "
            "SEPARATOR '\n') FROM ") +
        guids);
    r.Kept = one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', g, IFNULL(KL.branze, '-'), IFNULL(KL.konta_bankowe, "
                                "'-'), IFNULL(KL.ile_doc, 0), IFNULL(KL.mail_efaktura, '-')) ORDER BY g SEPARATOR "
                                "'\n') FROM ") +
                 guids + QStringLiteral(" LEFT JOIN kontrah_listy KL ON KL.KontrGUID = G.g"));
    r.Search = words(one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', GUID, symbol, deleted, ugrpGUID, tekst) "
                                        "ORDER BY GUID SEPARATOR '\n') FROM kontrah_szukaj WHERE GUID LIKE %1")
                             .arg(like)));
    r.SearchRebuilt = words(one(
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', K.GUID, K.symbol, K.deleted, K.ugrpGUID, K.symbol, K.nazwa, "
                       "K.NazwaMiasta, K.ulica, K.nip, REPLACE(REPLACE(K.nip, '-', ''), ' ', ''), (SELECT "
                       "GROUP_CONCAT(C.adres SEPARATOR ' ') FROM kontakty C WHERE C.kontrGUID = K.GUID AND C.adres <> "
                       "'')) ORDER BY K.GUID SEPARATOR '\n') FROM kontrah K WHERE K.GUID LIKE %1")
            .arg(like)));
    return r;
}

// A bulk load of generated counterparties and rows (for counterparties
// loaded with them, ones that had rows before, and keys of no
// counterparty): its kept lists and search rows, and the e-mail lists of
// the persons its contacts name, equal what the server makes from all the
// rows, in the rows' order, with texts holding ', \, %, Polish letters and
// lists past their 250 characters; a session holding
// temporary tables of the lists' and rows' names changes nothing. After
// the call the session's rows are kept row by row again, and the bulk
// tables are gone.
TEST_F(Kontrah, ABulkLoadMakesTheListsTheRowsGive)
{
    TSQLConnection w;
    w.SetParams(conn->Params());
    w.Open();
    for (const char *sql : {"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{BL0}', 'BL0', 'Przed'), ('{BL1}', "
                            "'BL1', 'Przed')",
                            "INSERT INTO kontrah_branze (kontrGUID, treenode) VALUES ('{BL0}', '*|Stara'), ('{BL1}', "
                            "'*|Stara')",
                            "INSERT INTO kontakty (kontrGUID, typ_medium, adres, opis) VALUES ('{BL0}', 3, "
                            "'stary@bl0.pl', 'e-faktury')",
                            "INSERT INTO osoby (GUID, Nazwisko) VALUES ('{BLP0}', 'Przed'), ('{BLP1}', 'Nowa')",
                            "INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('{BLP0}', 3, 'osoba@bl.pl')"})
        exec(sql);
    w.ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE kontrah_listy (KontrGUID VARCHAR(38) PRIMARY KEY)"));
    w.ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE kontrah_szukaj_kontakty (GUID VARCHAR(38) PRIMARY KEY)"));
    w.ExecuteDirect(QStringLiteral("CALL kontrah_bulk_prepare()"));
    std::mt19937 rnd(1165);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const QStringList texts = {QStringLiteral("Łódź–Śródmieście"), QStringLiteral("O''Brien & syn"),
                               QStringLiteral("C:\\\\dane\\\\50%"), QStringLiteral("zażółć gęślą jaźń"),
                               QStringLiteral("a_b%c"), QString(130, u'x')};
    auto text = [&] { return texts[pick(texts.size())] + QString::number(pick(100)); };
    // {BL0}-{BL1} had rows, {BL2}-{BL9} come with the load, {BLX} is no counterparty.
    auto key = [&] { return pick(12) == 0 ? QStringLiteral("{BLX}") : QStringLiteral("{BL%1}").arg(pick(10)); };
    QStringList counterparties, branches, accounts, contacts, attachments;
    for (int k = 2; k < 10; ++k)
        counterparties << QStringLiteral("('{BL%1}', 'BL%1', '%2', '%3', 'Gdańsk', '12-34 56')").arg(k).arg(text(), text());
    const QStringList opisy = {QStringLiteral("e-faktury"), QStringLiteral("biuro"), QStringLiteral("E-Faktura")};
    for (int i = 0; i < 120; ++i) {
        branches << QStringLiteral("('%1', '*|%2')").arg(key(), text());
        accounts << QStringLiteral("('%1', '%2')").arg(key(), text());
        const QString medium = QString::number(pick(3) ? 3 : 0);
        const QString address = pick(6) == 0 ? QString() : pick(5) ? text() + QStringLiteral("@x.pl") : text();
        // A contact of a counterparty, of a person with or without e-mail
        // contacts before, or naming a person who is not there.
        const QString person = QStringList{QString(), QString(), QStringLiteral("{BLP0}"), QStringLiteral("{BLP1}"),
                                           QStringLiteral("{BLPX}")}[pick(5)];
        contacts << QStringLiteral("('%1', %2, '%3', '%4', %5, '%6')")
                        .arg(key(), medium, address, opisy[pick(3)], QString::number(pick(5) == 0 ? 1 : 0), person);
        attachments << QStringLiteral("('%1', 'GUID', '%2')")
                           .arg(pick(4) ? QStringLiteral("kontrah") : pick(2) ? QStringLiteral("KONTRAH")
                                                                              : QStringLiteral("TowrNg"),
                                key());
    }
    w.ExecuteDirect(QStringLiteral("INSERT INTO kontrah_bulk (GUID, symbol, nazwa, ulica, NazwaMiasta, nip) VALUES ") +
                    counterparties.join(u','));
    w.ExecuteDirect(QStringLiteral("INSERT INTO kontrah_branze_bulk (kontrGUID, treenode) VALUES ") + branches.join(u','));
    w.ExecuteDirect(QStringLiteral("INSERT INTO rachbankowe_bulk (kontrGUID, NrRachunku) VALUES ") + accounts.join(u','));
    w.ExecuteDirect(
        QStringLiteral("INSERT INTO kontakty_bulk (kontrGUID, typ_medium, adres, opis, nieaktywny, osobaGUID) VALUES ") +
        contacts.join(u','));
    w.ExecuteDirect(QStringLiteral("INSERT INTO dokumenty_bulk (Tabela, PoleKlucz, Klucz) VALUES ") +
                    attachments.join(u','));
    w.ExecuteDirect(QStringLiteral("SET SESSION group_concat_max_len = 4"));
    w.ExecuteDirect(QStringLiteral("CALL kontrah_bulk_load()"));
    {
        const TKeptAndRebuilt r = keptAndRebuilt(*conn, QStringLiteral("{BL"));
        EXPECT_EQ(r.Kept.count(u'\n'), 10);
        EXPECT_EQ(r.Kept, r.Rebuilt);
        EXPECT_EQ(r.Search, r.SearchRebuilt);
        EXPECT_TRUE(r.Kept.contains(QStringLiteral("*|Stara,*|"))) << r.Kept.toStdString();
    }
    const QString persons = probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', GUID, IFNULL(maile, '-')) ORDER BY "
                                                 "GUID) FROM osoby WHERE GUID LIKE '{BLP%'"));
    EXPECT_EQ(persons, probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', O.GUID, IFNULL((SELECT "
                                            "LEFT(GROUP_CONCAT(k.adres ORDER BY k.idn), 250) FROM kontakty k WHERE "
                                            "k.typ_medium = 3 AND k.osobaGUID = O.GUID), '-')) ORDER BY O.GUID) FROM "
                                            "osoby O WHERE O.GUID LIKE '{BLP%'")));
    EXPECT_TRUE(persons.startsWith(QStringLiteral("{BLP0}|osoba@bl.pl,"))) << persons.toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(GUID) FROM `%1_auth`.kontrah_szukaj_kontakty WHERE GUID LIKE "
                                   "'{BL%'")
                        .arg(Db().Name())),
              probe(QStringLiteral("SELECT IF(COUNT(*) > 0, '{BLX}', '') FROM kontakty WHERE kontrGUID = '{BLX}' AND "
                                   "adres <> ''")));
    EXPECT_EQ(VarToStr(w.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM kontrah_listy"))->Value(0, 0)),
              QStringLiteral("0"));
    EXPECT_ANY_THROW(w.ExecuteDirect(QStringLiteral("INSERT INTO kontakty_bulk (kontrGUID) VALUES ('{BL2}')")));
    // The session's own rows are kept row by row again.
    w.ExecuteDirect(QStringLiteral("INSERT INTO kontrah_branze (kontrGUID, treenode) VALUES ('{BL2}', '*|Po')"));
    w.ExecuteDirect(QStringLiteral("INSERT INTO kontakty (kontrGUID, typ_medium, adres, opis) VALUES ('{BL3}', 3, "
                                   "'po@bl3.pl', 'e-faktury')"));
    {
        const TKeptAndRebuilt r = keptAndRebuilt(*conn, QStringLiteral("{BL"));
        EXPECT_EQ(r.Kept, r.Rebuilt);
        EXPECT_EQ(r.Search, r.SearchRebuilt);
    }
    for (const char *sql : {"DELETE FROM kontrah_branze WHERE kontrGUID LIKE '{BL%'",
                            "DELETE FROM rachbankowe WHERE kontrGUID LIKE '{BL%'",
                            "DELETE FROM kontakty WHERE kontrGUID LIKE '{BL%'",
                            "DELETE FROM dokumenty WHERE Klucz LIKE '{BL%'", "DELETE FROM kontrah WHERE GUID LIKE '{BL%'",
                            "DELETE FROM kontakty WHERE osobaGUID LIKE '{BLP%'", "DELETE FROM osoby WHERE GUID LIKE '{BLP%'"})
        exec(sql);
}

// A bulk load is whole or absent: a load that fails at its fourth table
// (a contact's key taken), one killed while it waits for a table and one
// whose connection is killed leave none of their rows and the lists as they
// were; inside a transaction of the caller only the load goes, and inside an
// XA branch a load commits with the branch. After each the session's rows
// are kept row by row again.
TEST_F(Kontrah, ABulkLoadIsWholeOrAbsent)
{
    exec("INSERT INTO kontrah (GUID, symbol) VALUES ('{BW0}', 'BW0')");
    exec("INSERT INTO kontakty (GUID, kontrGUID, typ_medium, adres, opis) VALUES ('{BW-TAKEN}', '{BW0}', 3, "
         "'a@bw0.pl', 'e-faktury')");
    const auto stage = [](TSQLConnection &c, const QString &contactGuid) {
        c.ExecuteDirect(QStringLiteral("CALL kontrah_bulk_prepare()"));
        c.ExecuteDirect(QStringLiteral("INSERT INTO kontrah_bulk (GUID, symbol) VALUES ('{BW1}', 'BW1')"));
        c.ExecuteDirect(QStringLiteral("INSERT INTO kontrah_branze_bulk (kontrGUID, treenode) VALUES ('{BW0}', "
                                       "'*|Nowa'), ('{BW1}', '*|Nowa')"));
        c.ExecuteDirect(QStringLiteral("INSERT INTO kontakty_bulk (GUID, kontrGUID, typ_medium, adres, opis) VALUES "
                                       "('%1', '{BW0}', 3, 'b@bw0.pl', 'e-faktury')")
                            .arg(contactGuid));
    };
    const auto state = [&] {
        const TKeptAndRebuilt r = keptAndRebuilt(*conn, QStringLiteral("{BW"));
        EXPECT_EQ(r.Kept, r.Rebuilt);
        EXPECT_EQ(r.Search, r.SearchRebuilt);
        return r.Kept;
    };
    const QString before = state();
    // A session's rows after a load that did not finish are kept row by row.
    const auto keptRowByRow = [&](TSQLConnection &c) {
        c.ExecuteDirect(QStringLiteral("INSERT INTO kontrah_branze (kontrGUID, treenode) VALUES ('{BW0}', '*|Po')"));
        EXPECT_EQ(probe(QStringLiteral("SELECT branze FROM kontrah_listy WHERE KontrGUID = '{BW0}'")),
                  QStringLiteral("*|Po"));
        c.ExecuteDirect(QStringLiteral("DELETE FROM kontrah_branze WHERE kontrGUID = '{BW0}'"));
    };
    struct Case {
        const char *name;
        const char *kill;   // a kill of the call while it waits, or an error of its own
    };
    for (const Case &k : {Case{"error", nullptr}, Case{"KILL QUERY", "KILL QUERY"}, Case{"KILL", "KILL"}}) {
        SCOPED_TRACE(k.name);
        auto c = std::make_unique<TSQLConnection>();
        c->SetParams(conn->Params());
        c->Open();
        stage(*c, k.kill ? QStringLiteral("{BW-NEW}") : QStringLiteral("{BW-TAKEN}"));
        if (!k.kill) {
            EXPECT_ANY_THROW(c->ExecuteDirect(QStringLiteral("CALL kontrah_bulk_load()")));
        } else {
            // The search rows' table is locked, so the call waits inside its
            // transaction with the rows' work deferred, and is killed there.
            const QString id = VarToStr(c->ExecuteQuery(QStringLiteral("SELECT CONNECTION_ID()"))->Value(0, 0));
            TSQLConnection locker;
            locker.SetParams(conn->Params());
            locker.Open();
            locker.ExecuteDirect(QStringLiteral("LOCK TABLES `%1_auth`.kontrah_szukaj WRITE").arg(Db().Name()));
            std::thread call([&] { EXPECT_ANY_THROW(c->ExecuteDirect(QStringLiteral("CALL kontrah_bulk_load()"))); });
            bool waiting = false;
            for (int i = 0; i < 600 && !waiting; ++i) {
                waiting = probe(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND "
                                               "STATE LIKE '%metadata lock%'")
                                    .arg(id)) == QStringLiteral("1");
                if (!waiting)
                    QThread::msleep(50);
            }
            EXPECT_TRUE(waiting);
            exec(QStringLiteral("%1 %2").arg(QLatin1String(k.kill), id));
            call.join();
            locker.ExecuteDirect(QStringLiteral("UNLOCK TABLES"));
        }
        EXPECT_EQ(state(), before);
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM kontrah WHERE GUID = '{BW1}'")), QStringLiteral("0"));
        if (QLatin1String(k.name) != QLatin1String("KILL"))
            keptRowByRow(*c);
    }
    // Inside the caller's transaction: a failed load leaves the caller's own
    // rows; a load that succeeds goes with the caller's rollback.
    TSQLConnection c;
    c.SetParams(conn->Params());
    c.Open();
    c.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    c.ExecuteDirect(QStringLiteral("INSERT INTO rachbankowe (kontrGUID, NrRachunku) VALUES ('{BW0}', '11 1111')"));
    stage(c, QStringLiteral("{BW-TAKEN}"));
    EXPECT_ANY_THROW(c.ExecuteDirect(QStringLiteral("CALL kontrah_bulk_load()")));
    EXPECT_EQ(VarToStr(c.ExecuteQuery(QStringLiteral("SELECT CONCAT_WS('|', konta_bankowe, IFNULL(branze, '-')) FROM "
                                                     "kontrah_listy WHERE KontrGUID = '{BW0}'"))
                           ->Value(0, 0)),
              QStringLiteral("11 1111|-"));
    stage(c, QStringLiteral("{BW-NEW}"));
    c.ExecuteDirect(QStringLiteral("CALL kontrah_bulk_load()"));
    EXPECT_EQ(VarToStr(c.ExecuteQuery(QStringLiteral("SELECT CONCAT_WS('|', konta_bankowe, branze, mail_efaktura) FROM "
                                                     "kontrah_listy WHERE KontrGUID = '{BW0}'"))
                           ->Value(0, 0)),
              QStringLiteral("11 1111|*|Nowa|a@bw0.pl,b@bw0.pl"));
    c.ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(state(), before);
    keptRowByRow(c);
    // In an XA branch the load commits with the branch.
    c.ExecuteDirect(QStringLiteral("XA START 'bulk116'"));
    stage(c, QStringLiteral("{BW-NEW}"));
    c.ExecuteDirect(QStringLiteral("CALL kontrah_bulk_load()"));
    for (const char *x : {"XA END 'bulk116'", "XA PREPARE 'bulk116'", "XA COMMIT 'bulk116'"})
        c.ExecuteDirect(QString::fromLatin1(x));
    EXPECT_NE(state(), before);
    EXPECT_EQ(probe(QStringLiteral("SELECT branze FROM kontrah_listy WHERE KontrGUID = '{BW1}'")), QStringLiteral("*|Nowa"));
    for (const char *sql :
         {"DELETE FROM kontrah_branze WHERE kontrGUID LIKE '{BW%'", "DELETE FROM rachbankowe WHERE kontrGUID LIKE '{BW%'",
          "DELETE FROM kontakty WHERE kontrGUID LIKE '{BW%'", "DELETE FROM kontrah WHERE GUID LIKE '{BW%'"})
        exec(sql);
}

// A station adding an e-invoice address to a counterparty while a bulk load
// adds others to it: the load waits for the station's row and lists both,
// in the rows' order.
TEST_F(Kontrah, ABulkLoadBesideAStationLosesNoElement)
{
    exec("INSERT INTO kontrah (GUID, symbol) VALUES ('{BS0}', 'BS0')");
    TSQLConnection station, loader;
    for (TSQLConnection *c : {&station, &loader}) {
        c->SetParams(conn->Params());
        c->Open();
    }
    loader.ExecuteDirect(QStringLiteral("CALL kontrah_bulk_prepare()"));
    loader.ExecuteDirect(QStringLiteral("INSERT INTO kontakty_bulk (kontrGUID, typ_medium, adres, opis) VALUES "
                                        "('{BS0}', 3, 'wsad1@bs0.pl', 'e-faktury'), ('{BS0}', 3, 'wsad2@bs0.pl', "
                                        "'e-faktury')"));
    station.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    station.ExecuteDirect(QStringLiteral("INSERT INTO kontakty (kontrGUID, typ_medium, adres, opis) VALUES ('{BS0}', "
                                         "3, 'stacja@bs0.pl', 'e-faktury')"));
    const QString id = VarToStr(loader.ExecuteQuery(QStringLiteral("SELECT CONNECTION_ID()"))->Value(0, 0));
    std::thread call([&] { loader.ExecuteDirect(QStringLiteral("CALL kontrah_bulk_load()")); });
    bool waiting = false;
    for (int i = 0; i < 600 && !waiting; ++i) {
        // The load makes the kept rows its first step after the rows: it
        // cannot pass it while the station holds the counterparty's row.
        waiting = probe(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND INFO "
                                       "LIKE 'INSERT INTO %kontrah_listy (KontrGUID)%'")
                            .arg(id)) == QStringLiteral("1");
        if (!waiting)
            QThread::msleep(50);
    }
    EXPECT_TRUE(waiting);
    station.ExecuteDirect(QStringLiteral("COMMIT"));
    call.join();
    EXPECT_EQ(probe(QStringLiteral("SELECT mail_efaktura FROM kontrah_listy WHERE KontrGUID = '{BS0}'")),
              QStringLiteral("stacja@bs0.pl,wsad1@bs0.pl,wsad2@bs0.pl"));
    const TKeptAndRebuilt r = keptAndRebuilt(*conn, QStringLiteral("{BS"));
    EXPECT_EQ(r.Kept, r.Rebuilt);
    EXPECT_EQ(r.Search, r.SearchRebuilt);
}

// A load larger than the session's in-memory table limit (which any
// session may set at its smallest) goes in whole: the load's own working
// tables are not held in memory tables.
TEST_F(Kontrah, ABulkLoadIsNotBoundByTheSessionsMemoryTableLimit)
{
    TSQLConnection loader;
    loader.SetParams(conn->Params());
    loader.Open();
    loader.ExecuteDirect(QStringLiteral("CALL kontrah_bulk_prepare()"));
    loader.ExecuteDirect(QStringLiteral("INSERT INTO kontrah_bulk (GUID, symbol, nazwa) SELECT CONCAT('{BM', seq, '}'), "
                                        "CONCAT('BM', seq), 'Wsad' FROM seq_1_to_2000"));
    loader.ExecuteDirect(QStringLiteral("INSERT INTO kontrah_branze_bulk (kontrGUID, treenode) SELECT CONCAT('{BM', seq, "
                                        "'}'), '*|Hurt' FROM seq_1_to_2000"));
    loader.ExecuteDirect(QStringLiteral("SET SESSION max_heap_table_size = 16384"));
    loader.ExecuteDirect(QStringLiteral("CALL kontrah_bulk_load()"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM kontrah_listy WHERE KontrGUID LIKE '{BM%' AND branze = '*|Hurt'")),
              QStringLiteral("2000"));
    const TKeptAndRebuilt r = keptAndRebuilt(*conn, QStringLiteral("{BM"));
    EXPECT_EQ(r.Kept, r.Rebuilt);
    EXPECT_EQ(r.Search, r.SearchRebuilt);
    exec("DELETE FROM kontrah_branze WHERE kontrGUID LIKE '{BM%'");
    exec("DELETE FROM kontrah WHERE GUID LIKE '{BM%'");
}

TEST_F(Kontrah, RegisterRolesAndRights)
{
    add("{R1}", "odbiorca = 1");
    add("{R2}", "dostawca = 1, ugrpGUID = '{G-SALES}'");
    add("{R3}", "grupakontrahentow = 1");
    add("{R4}", "akwizytor = 1, ugrpGUID = '{G-BOARD}'");
    add("{R5}", "odbiorca = 1, dostawca = 1, status = 1");
    add("{R6}", "odbiorca = 1, deleted = 1");
    // Branches multiply the joined rows; the register groups them back.
    exec("INSERT INTO kontrah_branze (kontrGUID, treenode) VALUES ('{R1}', '*|A'), ('{R1}', '*|B')");

    {
        // A closed register takes its role at the next open.
        Register closed(conn.get());
        closed.shell.SetRoleFilter(krDostawcy);
        EXPECT_FALSE(closed.shell.IsActive());
        closed.shell.RefreshCycle(false);
        EXPECT_EQ(keys(closed.shell), QStringList({"{R2}"}));
    }
    Register reg(conn.get());
    reg.shell.RefreshCycle(false);
    ASSERT_TRUE(reg.shell.LastErrorMessage.isEmpty()) << reg.shell.LastErrorMessage.toStdString();
    EXPECT_EQ(keys(reg.shell), QStringList({"{R1}", "{R2}", "{R3}", "{R4}", "{R5}"}));
    reg.shell.LocateKey(Variant(QStringLiteral("{R1}")));
    EXPECT_EQ(reg.shell.FieldByName("kontrah_branze")->AsString(), "*|A,*|B");
    EXPECT_TRUE(reg.shell.DefaultSQL.contains(QStringLiteral("rok IN (0, %1)").arg(QDate::currentDate().year())));
    SetKontrahWorkingYearProvider([] { return 2019; });
    reg.shell.RefreshCycle(false);
    EXPECT_TRUE(reg.shell.DefaultSQL.contains("colnr = 5 AND rok IN (0, 2019)"));
    SetKontrahWorkingYearProvider(nullptr);

    const struct {
        int role;
        QStringList rows;
    } roles[] = {{krOdbiorcy, {"{R1}"}},       {krDostawcy, {"{R2}"}},   {krGrupy, {"{R3}"}},
                 {krAkwizytorzy, {"{R4}"}},    {krNieaktywni, {"{R5}"}}, {krAll, {"{R1}", "{R2}", "{R3}", "{R4}", "{R5}"}}};
    for (const auto &c : roles) {
        SCOPED_TRACE(KontrahRoleCaption(c.role).toStdString());
        reg.shell.SetRoleFilter(c.role);
        ASSERT_TRUE(reg.shell.LastErrorMessage.isEmpty()) << reg.shell.LastErrorMessage.toStdString();
        EXPECT_EQ(keys(reg.shell), c.rows);
    }
    // The same role again reads nothing.
    reg.shell.SetRoleFilter(krDostawcy);
    Trace.clear();
    reg.shell.SetRoleFilter(krDostawcy);
    EXPECT_EQ(traced("FROM kontrah K"), 0);

    // A clerk sees the rows of his groups only: "ALL" too once he is linked to it.
    clerk();
    reg.shell.SetRoleFilter(krAll);
    EXPECT_EQ(keys(reg.shell), QStringList({"{R2}"}));
    // A row moved to a group the clerk is not in leaves at the next refresh.
    exec("UPDATE kontrah SET ugrpGUID = '{G-BOARD}', `localtime` = `localtime` + INTERVAL 2 SECOND WHERE GUID = '{R2}'");
    reg.shell.RefreshChangedRows();
    EXPECT_TRUE(keys(reg.shell).isEmpty());
    exec("UPDATE kontrah SET ugrpGUID = '{G-SALES}', `localtime` = `localtime` + INTERVAL 2 SECOND WHERE GUID = '{R2}'");
    reg.shell.RefreshChangedRows();
    EXPECT_EQ(keys(reg.shell), QStringList({"{R2}"}));
    const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
    exec(QStringLiteral("INSERT INTO %1.grupy_osob VALUES ('%2', 'ALL')").arg(auth, Me));
    reg.shell.ReopenAndRelocate();
    EXPECT_EQ(keys(reg.shell), QStringList({"{R1}", "{R2}", "{R3}", "{R5}"}));
    exec(QStringLiteral("DELETE FROM %1.grupy_osob WHERE grupaGUID = 'ALL'").arg(auth));
    // A key typed to break out of the condition stays a key.
    auto user = std::make_shared<TIUser60>();
    user->SetPersonGUID(QStringLiteral("x' OR '1'='1"));
    Services::Install<IUser>(user);
    reg.shell.ReopenAndRelocate();
    ASSERT_TRUE(reg.shell.LastErrorMessage.isEmpty()) << reg.shell.LastErrorMessage.toStdString();
    EXPECT_TRUE(keys(reg.shell).isEmpty());
}

TEST_F(Kontrah, RegisterComputedColumnsAndObjectInfo)
{
    exec("INSERT INTO platnosc (idn, nazwa, dni) VALUES (7, 'przelew', 14) ON DUPLICATE KEY UPDATE nazwa = 'przelew'");
    add("{C1}", "nazwa = 'Alfa', kredyt = 100, kredyt_tymczasowy = 20.5, zysk_365 = 15, obrot_365 = 100, vat = 1, "
                "wysylacSMS = 1, sposplat = 7, W_ulica = 'Długa 1', W_NazwaMiasta = 'Gdańsk', ugrpGUID = '{G-SALES}', "
                "ostkontakt = '2024-01-10', dlmagazynu = 5, kwota_ryczaltu = 300, okr_rozlicz = 3");
    exec("INSERT INTO kontakty (kontrGUID, typ_medium, adres, opis) VALUES ('{C1}', 3, 'fv@alfa.pl', 'e-faktury'), "
         "('{C1}', 3, 'biuro@alfa.pl', 'biuro'), ('{C1}', 3, 'nieczynny', 'e-faktura')");
    exec("INSERT INTO dokumenty (Tabela, Klucz) VALUES ('kontrah', '{C1}'), ('kontrah', '{C1}'), ('osoby', '{C1}')");
    Register reg(conn.get());
    reg.shell.RefreshCycle(false);
    ASSERT_TRUE(reg.shell.LocateKey(Variant(QStringLiteral("{C1}"))));
    const auto text = [&](const char *f) { return reg.shell.FieldByName(QString::fromLatin1(f))->AsString(); };
    EXPECT_EQ(reg.shell.FieldByName("kredyt")->AsFloat(), 120.5);
    EXPECT_EQ(reg.shell.FieldByName("Marza_365")->AsFloat(), 15.0);
    EXPECT_TRUE(reg.shell.FieldByName("Marza_90")->IsNull());
    EXPECT_EQ(text("wysylacSMS"), "Tak");
    EXPECT_EQ(text("AdresKor"), "Długa 1 Gdańsk");
    EXPECT_EQ(text("GrupaDostep"), "Handlowcy");
    EXPECT_EQ(text("mail_efaktura"), "fv@alfa.pl");
    EXPECT_EQ(reg.shell.FieldByName("IleDoc")->AsInteger(), 2);
    EXPECT_EQ(reg.shell.FieldByName("Kwota_Ryczaltu_Msc")->AsFloat(), 100.0);
    EXPECT_EQ(text("nas_kontakt"), "2024-01-15");
    EXPECT_EQ(text("Sposob_Platnosci").size(), 100);
    EXPECT_EQ(text("Sposob_Platnosci").trimmed(), "przelew 14");
    EXPECT_EQ(reg.shell.FindField("passwd"), nullptr);

    IObjectInfo &info = reg.shell;
    EXPECT_EQ(info.GetObjectName(), "Alfa");
    EXPECT_EQ(info.GetObjectKey().ToString(), "{C1}");
    EXPECT_EQ(info.GetKeyFieldName(), "GUID,platnikGUID");
    EXPECT_EQ(info.GetTableName(), "kontrah");
    EXPECT_EQ(info.GetRightsKey(), "K_BROWSER");
    EXPECT_TRUE(info.GetMailAddress().isEmpty());

    // Category-column names label the columns and the register's filter items.
    EXPECT_EQ(reg.shell.FieldByName("katcol1")->DisplayLabel(), "Kategoria 2");
    exec("UPDATE slowniki_pierwotne_def SET Nazwa = 'Region' WHERE GUID = 'KATCOL_0_1'");
    reg.shell.UpdateCategoryColumns();
    EXPECT_EQ(reg.shell.FieldByName("katcol1")->DisplayLabel(), "Region");
    exec("UPDATE slowniki_pierwotne_def SET Nazwa = 'Kategoria 2' WHERE GUID = 'KATCOL_0_1'");
}

// A category value kept for every year (rok 0), for the working year, for
// both, for another year only or not at all: each counterparty shows once,
// with the working year's value over the general one.
TEST_F(Kontrah, ACategoryColumnShowsTheWorkingYearsValueOnce)
{
    const int year = KontrahWorkingYear();
    const struct {
        const char *guid;
        int key;
        QList<int> years;
        const char *shown;   // nullptr: no value
    } cases[] = {
        {"{Y1}", 11, {0}, "Wartość 11/0"},
        {"{Y2}", 12, {year}, "Wartość 12/1"},
        {"{Y3}", 13, {0, year}, "Wartość 13/1"},
        {"{Y4}", 14, {year - 1}, nullptr},
        {"{Y5}", 15, {}, nullptr},
    };
    exec("DELETE FROM katcols WHERE typ = 0 AND colnr = 3");
    for (const auto &c : cases) {
        add(QString::fromLatin1(c.guid), QStringLiteral("katcol2 = %1").arg(c.key));
        for (int y : c.years)
            exec(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (0, 3, %1, 'Wartość %1/%2', "
                                "%3)")
                     .arg(c.key)
                     .arg(y == year ? 1 : 0)
                     .arg(y));
    }
    Register reg(conn.get());
    reg.shell.RefreshCycle(false);
    ASSERT_TRUE(reg.shell.LastErrorMessage.isEmpty()) << reg.shell.LastErrorMessage.toStdString();
    EXPECT_EQ(keys(reg.shell), QStringList({"{Y1}", "{Y2}", "{Y3}", "{Y4}", "{Y5}"}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guid);
        ASSERT_TRUE(reg.shell.LocateKey(Variant(QString::fromLatin1(c.guid))));
        TField *field = reg.shell.FieldByName("katcol2");
        if (c.shown)
            EXPECT_EQ(field->AsString(), QString::fromUtf8(c.shown));
        else
            EXPECT_TRUE(field->IsNull());
    }
}

// ---------------------------------------------------------------- duplicate checks

TEST_F(Kontrah, DuplicateChecksFollowTheRules)
{
    // No symbol and no name: the server's comparison pads with blanks, so a
    // value of blanks alone would equal them.
    add("{D0}", "symbol = '', nazwa = '', nip = '   ', ugrpGUID = '{G-SALES}'");
    add("{D1}", "nip = '5842739843', nazwa = 'Bałtycki Metal', ugrpGUID = '{G-BOARD}'");
    add("{D2}", "nip = '12', nazwa = 'Krótki NIP'");
    add("{D3}", "nip = '9999999999', nazwa = 'Usunięty', deleted = 1");
    add("{D4}", "nazwa = 'O`Brien', ulica = 'Długa 1', zipcode = '', NazwaMiasta = 'Gdańsk'");
    add("{D5}", "nazwa = 'Adresowy', ulica = 'Morska 5', zipcode = '81-006', NazwaMiasta = 'Gdynia'");

    const TKontrahDuplicateSettings on;
    const auto find = [](const TKontrahDuplicateRecord &r, const TKontrahDuplicateSettings &s) {
        return FindKontrahDuplicates(r, s);
    };
    struct Case {
        const char *name;
        TKontrahDuplicateRecord record;
        bool found;
    };
    const Case cases[] = {
        {"empty NIP", rec({}, "N1", "Nowy"), false},
        {"NIP of two characters", rec("12", "N2", "Nowy"), false},
        {"repeated NIP", rec("5842739843", "N3", "Nowy"), true},
        {"itself", rec("5842739843", "{D1}", "Bałtycki Metal", {}, {}, {}, "{D1}"), false},
        {"a deleted one", rec("9999999999", "N4", "Usunięty"), false},
        {"apostrophe as the stored backtick", rec({}, "N5", "O'Brien"), true},
        {"street and town without postal code", rec({}, "N6", "Nowy", "Długa 1", "", "Gdańsk"), false},
        {"the whole address", rec({}, "N7", "Nowy", "Morska 5", "81-006", "Gdynia"), true},
        {"another postal code", rec({}, "N8", "Nowy", "Morska 5", "81-007", "Gdynia"), false},
        {"symbol of blanks", rec({}, "   ", "Nowy"), false},
        {"name of blanks", rec({}, "N10", "  "), false},
        {"NIP of blanks", rec("   ", "N11", "Nowy"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find(c.record, on).Found(), c.found);
    }

    // A repeated NIP and name give one question listing both, the other's
    // group and the question.
    const auto both = find(rec("5842739843", "N9", "Bałtycki Metal"), on);
    EXPECT_EQ(both.Question,
              "Istnieje kontrahent o podanym numerze NIP \"5842739843\"\nDane kontrahenta\nSymbol: {D1}\nNazwa: Bałtycki "
              "Metal\nIstnieje kontrahent o podanej nazwie: \"Bałtycki Metal\"\nDane kontrahenta\nSymbol: {D1} Nip: "
              "5842739843\n\nGrupa uprawnionych: Zarząd\nCzy mimo to zapisać dane?");

    // Without a symbol of its own, the group is still the one of the
    // counterparty repeating the NIP, not of one that has no symbol either.
    EXPECT_TRUE(find(rec("5842739843", "", "Nowy"), on).Question.endsWith(
        "\nGrupa uprawnionych: Zarząd\nCzy mimo to zapisać dane?"))
        << find(rec("5842739843", "", "Nowy"), on).Question.toStdString();
    TKontrahDuplicateSettings blockBlanks = on;
    blockBlanks.SymbolBlocks = true;
    EXPECT_TRUE(find(rec({}, " ", "Nowy"), blockBlanks).Refusal.isEmpty());

    // A repeated symbol: refused outright with the block, asked without it,
    // not seen with its check off.
    TKontrahDuplicateSettings block = on;
    block.SymbolBlocks = true;
    const auto refused = find(rec("5842739843", "{D1}", "Nowy"), block);
    EXPECT_EQ(refused.Refusal, "Istnieje kontrahent o podanym symbolu \"{D1}\"\nDane kontrahenta\nSymbol: {D1}\nNazwa: "
                               "Bałtycki Metal - brak pozwolenia na zapis!");
    EXPECT_TRUE(refused.Question.isEmpty());
    EXPECT_TRUE(find(rec({}, "{D1}", "Nowy"), on).Question.startsWith("Istnieje kontrahent o podanym symbolu"));
    block.Symbol = false;
    EXPECT_FALSE(find(rec({}, "{D1}", "Nowy"), block).Found());
}

TEST_F(Kontrah, DuplicateTextsAreJudgedByTheServer)
{
    // Texts with quotes, backslashes, LIKE's wildcards and a trailing
    // backslash: stored, then looked for with each of them; the server's
    // comparison of the hex-coded texts says which must be found.
    const QStringList texts = {"A'B",  "A\"B", "A\\B", "A%",   "A_C", "ABC",  "A\\",  "A\\'", "x' OR '1'='1",
                               "Ab%C", "A",    "a_c",  "50%",  "50",  "\\\\", "ł\\%", "O`Brien", "A\\\\"};
    for (int i = 0; i < texts.size(); ++i) {
        const QString stored = KontrahStoredText(texts[i]);
        exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip, ulica, zipcode, NazwaMiasta) VALUES "
                            "('{T%1}', %2, %2, %3, %2, '80-001', 'Gdańsk')")
                 .arg(i)
                 .arg(ConnectionQuotedText(stored), ConnectionQuotedText(texts[i].left(20))));
    }
    const auto serverCount = [&](const char *column, const QString &value) {
        const QByteArray bytes = QStringEncoder("windows-1250").encode(value);
        return probe(QStringLiteral("SELECT COUNT(*) FROM kontrah WHERE %1 = CONVERT(X'%2' USING cp1250) COLLATE cp1250_polish_ci AND GUID <> "
                                    "'{PROBE}' AND deleted = 0")
                         .arg(QString::fromLatin1(column), QString::fromLatin1(bytes.toHex())))
                   .toInt();
    };
    TKontrahDuplicateSettings only;
    only.Nip = only.Symbol = only.Nazwa = only.Adres = false;
    for (const QString &t : texts + QStringList{"A\\B\\", "%", "_", "'", "\\"}) {
        SCOPED_TRACE(t.toStdString());
        const QString stored = KontrahStoredText(t);
        TKontrahDuplicateSettings s = only;
        s.Symbol = true;
        EXPECT_EQ(FindKontrahDuplicates(rec({}, t, {}, {}, {}, {}, "{PROBE}"), s).Found(), serverCount("symbol", stored) > 0);
        s = only;
        s.Nazwa = true;
        EXPECT_EQ(FindKontrahDuplicates(rec({}, {}, t, {}, {}, {}, "{PROBE}"), s).Found(), serverCount("nazwa", stored) > 0);
        s = only;
        s.Nip = true;
        EXPECT_EQ(FindKontrahDuplicates(rec(t.left(20), {}, {}, {}, {}, {}, "{PROBE}"), s).Found(),
                  t.left(20).size() > 2 && serverCount("nip", t.left(20)) > 0);
        s = only;
        s.Adres = true;
        EXPECT_EQ(FindKontrahDuplicates(rec({}, {}, {}, stored, "80-001", "Gdańsk", "{PROBE}"), s).Found(),
                  serverCount("ulica", stored) > 0);
    }
    EXPECT_TRUE(logText().isEmpty()) << logText().toStdString();
}

// A card opened by a key given directly keeps the register's row rights: a
// clerk reads no counterparty outside his groups, and still adds new ones.
TEST_F(Kontrah, ACardByKeyKeepsTheRowRights)
{
    add("{V1}", "nazwa = 'Widoczny', ugrpGUID = '{G-SALES}'");
    add("{V2}", "nazwa = 'Ukryty', ugrpGUID = '{G-BOARD}'");
    clerk();
    dynamic_cast<TIUser60 *>(CurrentUser())->SetDefaultLevel(9);
    Card card(conn.get());
    card.shell.EditRecord(Variant(QStringLiteral("{V2}")), TPersistentDataSetBrowseShell::saEdit);
    EXPECT_TRUE(card.shell.IsEmpty() || card.shell.GetKeyValueText() != "{V2}");
    ASSERT_TRUE(card.edit("{V1}"));
    EXPECT_EQ(card.shell.FieldByName("nazwa")->AsString(), "Widoczny");

    ASSERT_TRUE(card.insert());
    card.set("symbol", "NOWY");
    card.set("nazwa", "Nowy klienta");
    card.set("ugrpGUID", Sales);
    card.shell.ApplyChanges(-1);
    EXPECT_TRUE(card.shell.ApplySucceeded);
    EXPECT_EQ(probe("SELECT COUNT(*) FROM kontrah WHERE nazwa = 'Nowy klienta'"), "1");
}

TEST_F(Kontrah, SaveAsksOnceAndKeepsTheChangesOnNo)
{
    add("{S1}", "nip = '5842739843', nazwa = 'Bałtycki Metal'");
    add("{S2}", "nazwa = 'Inny'");
    Card card(conn.get());
    ASSERT_TRUE(card.edit("{S2}"));
    card.set("nip", "5842739843");
    card.set("nazwa", "Bałtycki Metal");
    services.Screen->Answers = {false};
    card.shell.ApplyChanges(-1);
    EXPECT_FALSE(card.shell.ApplySucceeded);
    EXPECT_TRUE(card.shell.RefusedByDuplicates());
    ASSERT_EQ(questions().size(), 1);
    EXPECT_FALSE(services.Screen->QuestionDefaults.back()) << "Enter keeps the duplicate unsaved";
    EXPECT_GT(card.shell.GetChangeCount(), 0);
    EXPECT_EQ(card.shell.FieldByName("nazwa")->AsString(), "Bałtycki Metal");
    EXPECT_EQ(probe("SELECT nazwa FROM kontrah WHERE GUID = '{S2}'"), "Inny");

    // Saved again, Yes lets it through; the order statistics follow the save.
    exec("INSERT INTO zamowienia (kontrGUID, data) VALUES ('{S2}', '2026-01-01'), ('{S2}', '2026-01-11'), "
         "('{S2}', '2026-01-21')");
    services.Screen->Answers = {true};
    card.shell.ApplyChanges(-1);
    EXPECT_TRUE(card.shell.ApplySucceeded);
    EXPECT_EQ(questions().size(), 2);
    EXPECT_EQ(probe("SELECT nazwa FROM kontrah WHERE GUID = '{S2}'"), "Bałtycki Metal");
    EXPECT_EQ(probe("SELECT CONCAT_WS('|', zam_prev_date, zam_interval, zam_next_date) FROM zelto_kontrah_info "
                    "WHERE KontrGUID = '{S2}'"),
              "2026-01-21|10|2026-01-31");

    // A blocked symbol refuses without a question; the rights' read-only
    // hold is never lifted by a later save.
    setting("kontr_blokada_powtorzenia_symbolu", true);
    ASSERT_TRUE(card.edit("{S2}"));
    card.set("symbol", "{S1}");
    card.shell.ApplyChanges(-1);
    EXPECT_FALSE(card.shell.ApplySucceeded);
    EXPECT_EQ(questions().size(), 2);
    EXPECT_EQ(services.Screen->Calls.filter("brak pozwolenia na zapis!").size(), 1);
    // The NIP and the name still repeat {S1}'s: asked, and saved on Yes.
    services.Screen->Answers = {true};
    card.set("symbol", "S2-NOWY");
    card.shell.ApplyChanges(-1);
    EXPECT_TRUE(card.shell.ApplySucceeded);
    EXPECT_EQ(probe("SELECT symbol FROM kontrah WHERE GUID = '{S2}'"), "S2-NOWY");
    ASSERT_TRUE(card.edit("{S2}"));
    card.shell.SetSkipApply(true);
    card.set("symbol", "S2-INNY");
    card.shell.ApplyChanges(-1);
    card.shell.ApplyChanges(-1);
    EXPECT_EQ(probe("SELECT symbol FROM kontrah WHERE GUID = '{S2}'"), "S2-NOWY");
}

// A local unit's fourteen digits are stored whole; a REGON whose check
// digit does not fit is refused when typed, one stored before stops nothing.
TEST_F(Kontrah, ACardTakesNineOrFourteenDigitRegonsWithTheirCheckDigits)
{
    add("{REG}", "nazwa = 'Regonowy', regon = '123'");
    Card card(conn.get());
    ASSERT_TRUE(card.edit("{REG}"));
    card.set("nazwa", "Regonowy i syn");
    card.shell.ApplyChanges(-1);
    ASSERT_TRUE(card.shell.ApplySucceeded);
    for (const char *wrong : {"574328850", "57432885970686", "5743288597", "REGON"}) {
        SCOPED_TRACE(wrong);
        ASSERT_TRUE(card.edit("{REG}"));
        card.set("regon", QString::fromLatin1(wrong));
        try {
            card.cds.Post();
            ADD_FAILURE() << "posted";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Numer REGON \"%1\" jest niepoprawny").arg(wrong)))
                << e.Message().toStdString();
        }
        card.shell.CancelChanges();
    }
    for (const char *right : {"57432885970683", "574-328-859"}) {
        SCOPED_TRACE(right);
        ASSERT_TRUE(card.edit("{REG}"));
        card.set("regon", QString::fromLatin1(right));
        card.shell.ApplyChanges(-1);
        EXPECT_TRUE(card.shell.ApplySucceeded);
        EXPECT_EQ(probe("SELECT regon FROM kontrah WHERE GUID = '{REG}'"), right);
    }
}

// A Polish NIP typed on the card must close with its check digit (blanks,
// dashes and "PL" before it allowed); a foreign number with its country
// code is not checked; a wrong NIP stored before stops no other change.
TEST_F(Kontrah, ACardRefusesAPolishNipWhoseCheckDigitIsWrong)
{
    add("{NIP}", "nazwa = 'Nipowy', nip = '1234567890'");
    Card card(conn.get());
    ASSERT_TRUE(card.edit("{NIP}"));
    card.set("nazwa", "Nipowy i syn");
    card.shell.ApplyChanges(-1);
    ASSERT_TRUE(card.shell.ApplySucceeded);
    for (const char *wrong : {"1234567891", "584-273-98-41", "PL5842739841", "584273984", "58427398430", "584/273/98/43"}) {
        SCOPED_TRACE(wrong);
        ASSERT_TRUE(card.edit("{NIP}"));
        card.set("nip", QString::fromLatin1(wrong));
        try {
            card.cds.Post();
            ADD_FAILURE() << "posted";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Numer NIP \"%1\" jest niepoprawny").arg(wrong)))
                << e.Message().toStdString();
        }
        card.shell.CancelChanges();
    }
    for (const char *right : {"5842739843", "584-273-98-43", "PL 584 273 98 43", "DE123456789", ""}) {
        SCOPED_TRACE(right);
        ASSERT_TRUE(card.edit("{NIP}"));
        card.set("nip", QString::fromLatin1(right));
        card.shell.ApplyChanges(-1);
        EXPECT_TRUE(card.shell.ApplySucceeded);
        EXPECT_EQ(probe("SELECT nip FROM kontrah WHERE GUID = '{NIP}'"), right);
    }
}

TEST_F(Kontrah, NewCardStoresBackticksAndNumbersDatedContracts)
{
    Card card(conn.get());
    ASSERT_TRUE(card.insert());
    const QString guid = card.shell.FieldByName("GUID")->AsString();
    ASSERT_FALSE(guid.isEmpty());
    card.set("symbol", "O'B\\");
    card.set("nazwa", "O'Brien \"50%\" a_b\\");
    card.shell.FieldByName("data_waznosci_umowy")->SetAsString("2026-02-01");
    card.shell.ApplyChanges(-1);
    ASSERT_TRUE(card.shell.ApplySucceeded);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(symbol, '|', nazwa) FROM kontrah WHERE GUID = '%1'").arg(guid)),
              "O`B\\|O`Brien \"50%\" a_b\\");
    // A new card's "." needs no contract number: nothing drawn, nothing said.
    EXPECT_EQ(services.Screen->Calls.filter(TLocalKindNumbering::NotGivenMessage).size(), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT nr_umowy FROM kontrah WHERE GUID = '%1'").arg(guid)), ".");
    // A dated contract without a number and no numbering installed: the
    // user is told, once.
    ASSERT_TRUE(card.edit(guid));
    card.set("nr_umowy", "");
    card.shell.ApplyChanges(-1);
    ASSERT_TRUE(card.edit(guid));
    card.set("uwagi", "y");
    card.shell.ApplyChanges(-1);
    EXPECT_EQ(services.Screen->Calls.filter(TLocalKindNumbering::NotGivenMessage).size(), 1);

    struct Numbering : IKindNumbering {
        bool NextNumber(int Kind, const QString &Table, const QString &KeyField, const QString &, QString &Number) override
        {
            Number = QStringLiteral("%1/%2/%3").arg(Kind).arg(Table, KeyField);
            return true;
        }
    };
    Services::Install<IKindNumbering>(std::make_shared<Numbering>());
    ASSERT_TRUE(card.edit(guid));
    card.set("uwagi", "x");
    card.shell.ApplyChanges(-1);
    EXPECT_EQ(probe(QStringLiteral("SELECT nr_umowy FROM kontrah WHERE GUID = '%1'").arg(guid)), "79/kontrah/GUID");
    // A number given stays.
    ASSERT_TRUE(card.edit(guid));
    card.set("nr_umowy", "U-1");
    card.shell.ApplyChanges(-1);
    EXPECT_EQ(probe(QStringLiteral("SELECT nr_umowy FROM kontrah WHERE GUID = '%1'").arg(guid)), "U-1");

    // Owner, object info and the invoice address.
    EXPECT_TRUE(card.shell.IsRecordOwner());
    exec(QStringLiteral("UPDATE kontrah SET odpowiada = 'ewa' WHERE GUID = '%1'").arg(guid));
    ASSERT_TRUE(card.edit(guid));
    EXPECT_FALSE(card.shell.IsRecordOwner());
    card.shell.Cancel();
    exec(QStringLiteral("UPDATE kontrah SET odpowiada = 'jan' WHERE GUID = '%1'").arg(guid));
    ASSERT_TRUE(card.edit(guid));
    EXPECT_TRUE(card.shell.IsRecordOwner());
    card.shell.MailAddress = QStringLiteral("a@b.pl");
    const IObjectInfo &info = card.shell;
    EXPECT_EQ(info.GetKeyFieldName(), "GUID");
    EXPECT_EQ(info.GetRightsKey(), "kontrah|poziom");
    EXPECT_EQ(info.GetMailAddress(), "a@b.pl");
    EXPECT_EQ(info.GetObjectName(), "O`Brien \"50%\" a_b\\");
    EXPECT_FALSE(card.shell.HasInvoiceAddress());
    exec(QStringLiteral("INSERT INTO geo_kelt_adr_link (GUID, objTable, objGUID, AdrTyp) VALUES ('{A1}', 'kontrah', '%1', ';K;')")
             .arg(guid));
    EXPECT_FALSE(card.shell.HasInvoiceAddress());
    exec(QStringLiteral("INSERT INTO geo_kelt_adr_link (GUID, objTable, objGUID, AdrTyp) VALUES ('{A2}', 'kontrah', '%1', ';F;K;')")
             .arg(guid));
    EXPECT_TRUE(card.shell.HasInvoiceAddress());
}

// ---------------------------------------------------------------- server side

TEST_F(Kontrah, OrderStatistics)
{
    add("{O1}");
    const auto refresh = [&](const QString &key) {
        exec(QStringLiteral("CALL zelto_kontrah_info_tools('refresh.zam.kontrah.zam_interval', %1, '', '', '', '')")
                 .arg(ConnectionQuotedText(key)));
        return probe(QStringLiteral("SELECT CONCAT_WS('|', IFNULL(zam_prev_date, '-'), zam_interval, "
                                    "IFNULL(zam_next_date, '-'), zam_inactive, kor_interval) FROM zelto_kontrah_info "
                                    "WHERE KontrGUID = %1")
                         .arg(ConnectionQuotedText(key)));
    };
    EXPECT_EQ(refresh("{O1}"), "-|0|-|0|0");
    exec("UPDATE zelto_kontrah_info SET kor_interval = 7");
    exec("INSERT INTO zamowienia (kontrGUID, data, deleted) VALUES ('{O1}', '2020-01-01', 0), ('{O1}', '2020-03-01', 1)");
    EXPECT_EQ(refresh("{O1}"), "2020-01-01|0|-|0|7");
    // Orders older than a year before the latest do not count; a long-past
    // next date marks the counterparty inactive.
    exec("INSERT INTO zamowienia (kontrGUID, data) VALUES ('{O1}', '2018-01-01'), ('{O1}', '2020-01-21'), "
         "('{O1}', '2020-02-10')");
    EXPECT_EQ(refresh("{O1}"), "2020-02-10|20|2020-03-01|1|7");
    // A key of no counterparty makes no row.
    EXPECT_EQ(refresh("x' OR '1'='1"), "");
    EXPECT_THROW(exec("CALL zelto_kontrah_info_tools('drop', '', '', '', '', '')"), std::exception);
}

// ---------------------------------------------------------------- lists and routines

TEST_F(Kontrah, ListsByRoleAndRoutines)
{
    add("{L2}", "symbol = 'B', dostawca = 1, nazwa = 'Beta', ulica = 'Polna 1', zipcode = '80-001', NazwaMiasta = 'Gdańsk'");
    add("{L1}", "symbol = 'A', dostawca = 1, spedytor = 1");
    add("{L3}", "symbol = 'C', akwizytor = 1, ugrpGUID = '{G-BOARD}'");
    add("{L4}", "symbol = 'D', grupakontrahentow = 1, deleted = 1");
    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    RegisterKontrahRoleListShells();
    // The role lists are described over the plain list under their class
    // names, which the shells' keys (remembered record, rights) use.
    const struct {
        std::function<std::unique_ptr<TShlKontrahDisct>()> make;
        const char *className, *objectName;
        QStringList rows;
    } lists[] = {
        {[] { return std::make_unique<TShlKontrahDisct>(); }, "TShlKontrahDisct", "ShlKontrahDisct", {"A", "B", "C"}},
        {[] { return MakeShell<TShlKontrahDisct>(ShlKontrahDostawcyClass); }, "TShlKontrahDostawcy",
         "ShlKontrahDostawcy", {"A", "B"}},
        {[] { return MakeShell<TShlKontrahDisct>(ShlKontrahSpedytorzyClass); }, "TShlKontrahSpedytorzy",
         "ShlKontrahSpedytorzy", {"A"}},
        {[] { return MakeShell<TShlKontrahDisct>(ShlKontrahAkwizytorzyClass); }, "TShlKontrahAkwizytorzy",
         "ShlKontrahAkwizytorzy", {"C"}},
        {[] { return MakeShell<TShlKontrahDisct>(ShlKontrahGrupyKontrahClass); }, "TShlKontrahGrupyKontrah",
         "ShlKontrahGrupyKontrah", {}},
    };
    for (const auto &l : lists) {
        auto shell = l.make();
        SCOPED_TRACE(l.className);
        EXPECT_EQ(ShellClassName(shell.get()), QLatin1String(l.className));
        EXPECT_EQ(shell->objectName(), QLatin1String(l.objectName));
        EXPECT_EQ(shell->TableAlias, QStringLiteral("K"));
        EXPECT_EQ(shell->CheckFieldName, QStringLiteral("Checked"));
        cds.Close();
        shell->Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("K"),
                     QStringLiteral("GUID"));
        shell->RefreshCycle(false);
        ASSERT_TRUE(shell->LastErrorMessage.isEmpty()) << shell->LastErrorMessage.toStdString();
        QStringList rows;
        for (cds.First(); !cds.Eof(); cds.Next())
            rows << cds.FieldByName("Symbol")->AsString();
        EXPECT_EQ(rows, l.rows);
        EXPECT_FALSE(cds.FieldByName("GUID")->Visible());
        EXPECT_EQ(cds.FieldByName("Adres")->DisplayWidth(), 40);
        shell->SetDataSet(nullptr);
    }
    {
        clerk();
        TShlKontrahDisct plain;
        plain.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("K"),
                    QStringLiteral("GUID"));
        cds.Close();
        plain.RefreshCycle(false);
        EXPECT_EQ(cds.RecordCount(), 0);
        plain.SetDataSet(nullptr);
        Services::Install<IUser>(nullptr);
    }

    // The group members' statement keeps its key a key.
    exec("UPDATE kontrah SET grupaGUID = '{L3}' WHERE GUID IN ('{L1}', '{L2}')");
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM (%1) t").arg(KontrahGroupMembersSQL("{L3}"))), "2");
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM (%1) t").arg(KontrahGroupMembersSQL("x' OR '1'='1"))), "0");
    EXPECT_EQ(probe(QStringLiteral("SELECT Adres FROM (%1) t WHERE Symbol = 'B'").arg(KontrahGroupMembersSQL("{L3}"))),
              "Polna 1 80-001 Gdańsk");
    // A deleted counterparty is no member any more.
    exec("UPDATE kontrah SET deleted = 1 WHERE GUID = '{L1}'");
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(Symbol) FROM (%1) t").arg(KontrahGroupMembersSQL("{L3}"))), "B");
    exec("UPDATE kontrah SET deleted = 0 WHERE GUID = '{L1}'");
    // A clerk is given only the members of his groups.
    exec("UPDATE kontrah SET ugrpGUID = '{G-SALES}' WHERE GUID = '{L2}'");
    clerk();
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(Symbol) FROM (%1) t").arg(KontrahGroupMembersSQL("{L3}"))), "B");
    Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));

    // The VAT payer flag from the company-data service's status.
    const struct {
        Variant status;
        const char *vat;
    } statuses[] = {{Variant(2), "1"}, {Variant(QStringLiteral("2")), "1"}, {Variant(1), "0"}, {Variant(3), "0"},
                    {Variant(QString()), "0"}, {Variant(QStringLiteral("x")), "0"}, {Variant(), "0"},
                    {Variant::Null(), "0"}};
    for (const auto &s : statuses) {
        SCOPED_TRACE(VarToStr(s.status).toStdString());
        exec("UPDATE kontrah SET vat = 5 WHERE GUID = '{L1}'");
        EXPECT_TRUE(SetKontrahVatPayer(s.status, QStringLiteral("{L1}")));
        EXPECT_EQ(probe("SELECT vat FROM kontrah WHERE GUID = '{L1}'"), s.vat);
    }
}

TEST_F(Kontrah, ContactsAndMailing)
{
    exec("INSERT INTO dzialy (idn, opis) VALUES (3, 'Zakupy') ON DUPLICATE KEY UPDATE opis = 'Zakupy'");
    add("{M1}", "nazwa = 'Alfa', odbiorca = 1");
    add("{M2}", "nazwa = 'Beta', dostawca = 1");
    exec("INSERT INTO osoby (GUID, Nazwisko, imiona, stanowisko, dzial, kontrGUID, korespondencja) VALUES "
         "('{O-A}', 'Nowak', 'Anna', 'Kierownik', '3', '{M1}', 1) ON DUPLICATE KEY UPDATE Nazwisko = 'Nowak'");
    exec("INSERT INTO kontakty (kontrGUID, osobaGUID, typ_medium, adres, priorytet) VALUES "
         "('{M1}', '{O-A}', 3, 'anna@alfa.pl', 2), ('{M1}', '', 3, 'biuro@alfa.pl', 1), ('{M1}', '', 0, '58 1', 0), "
         "('{M2}', '', 3, 'beta@beta.pl', 0)");

    Register reg(conn.get());
    reg.shell.RefreshCycle(false);
    reg.shell.LocateKey(Variant(QStringLiteral("{M1}")));
    const auto contacts = reg.shell.CreateContactsShell(QString());
    ASSERT_NE(contacts, nullptr);
    TDataSet *c = contacts->GetDataSet();
    EXPECT_EQ(c->RecordCount(), 2);
    EXPECT_EQ(c->FieldByName("email")->Index(), 2);
    EXPECT_EQ(c->FieldByName("NazwiskoImiona")->DisplayLabel(), "Kontakt/Osoba");
    QStringList rows;
    for (c->First(); !c->Eof(); c->Next())
        rows << c->FieldByName("NazwiskoImiona")->AsString() + "|" + c->FieldByName("email")->AsString() + "|" +
                    c->FieldByName("opis")->AsString();
    EXPECT_EQ(rows, QStringList({"Kontakt firmowy|biuro@alfa.pl|", "Nowak Anna|anna@alfa.pl|Zakupy"}));
    EXPECT_EQ(reg.shell.CreateContactsShell("x' OR '1'='1")->GetDataSet()->RecordCount(), 0);

    TShlKontrahMailing mailing;
    mailing.SetKontrahShell(&reg.shell);
    mailing.RefreshCycle(false);
    TDataSet *m = mailing.GetDataSet();
    ASSERT_TRUE(m->Active());
    EXPECT_EQ(m->RecordCount(), 3);
    EXPECT_EQ(m->FieldByName("nazwa")->DisplayLabel(), "Kontrahent");
    EXPECT_FALSE(m->FieldByName("GUID")->Visible());

    // A clerk reaches no counterparty outside his groups, neither through the
    // mailing list nor by a contacts key given directly.
    exec("UPDATE kontrah SET ugrpGUID = '{G-SALES}' WHERE GUID = '{M2}'");
    clerk();
    mailing.ReopenAndRelocate();
    EXPECT_EQ(keys(mailing), QStringList({"{M2}"}));
    EXPECT_EQ(reg.shell.CreateContactsShell("{M1}")->GetDataSet()->RecordCount(), 0);
    EXPECT_EQ(reg.shell.CreateContactsShell("{M2}")->GetDataSet()->RecordCount(), 1);
}

// ---------------------------------------------------------------- branches

TEST_F(Kontrah, BranchesOfACounterparty)
{
    add("{B1}");
    add("{B2}");
    exec("INSERT INTO TreeDict (GUID, Id, Symbol, Opis, parentGUID) VALUES ('{T-A}', 600, '*|Handel', 'Handel', ''), "
         "('{T-AB}', 600, '*|Handel|Hurt', 'Hurt', ''), ('{T-X}', 600, 'Sierota', 'bez ścieżki', '')");
    exec("INSERT INTO kontrah_branze (kontrGUID, treenode, procent) VALUES ('{B1}', '*|Handel', 40), "
         "('{B2}', '*|Handel|Hurt', 10)");

    TJSQLClientDataSet cds, ecds;
    cds.SetSQLConnection(conn.get());
    ecds.SetSQLConnection(conn.get());
    TShlKontrahBranze branze;
    branze.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("B"),
                 QStringLiteral("idn"));
    branze.RefreshCycle(false);
    EXPECT_EQ(cds.RecordCount(), 2);
    branze.KontrGUID = QStringLiteral("{B1}");
    branze.ReopenAndRelocate();
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Opis")->AsString(), "Handel");
    branze.KontrGUID = QStringLiteral("x' OR '1'='1");
    branze.ReopenAndRelocate();
    EXPECT_EQ(cds.RecordCount(), 0);
    branze.KontrGUID = QStringLiteral("{B1}");

    TShlEKontrahBranze edit;
    edit.Setup(&ecds, ecds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("idn"));
    edit.SetBranzeShell(&branze);
    edit.RefreshCycle(false);
    ASSERT_EQ(ecds.RecordCount(), 1);
    edit.Append();
    EXPECT_EQ(ecds.FieldByName("KontrGUID")->AsString(), "{B1}");
    EXPECT_EQ(ecds.FieldByName("procent")->AsFloat(), 0.0);
    ecds.FieldByName("treenode")->SetAsString("*|Handel|Hurt");
    edit.ApplyChanges(-1);
    EXPECT_TRUE(edit.ApplySucceeded);
    EXPECT_EQ(probe("SELECT COUNT(*) FROM kontrah_branze WHERE kontrGUID = '{B1}'"), "2");
    // The tree's parent keys follow the paths; a path without a parent keeps its own.
    const auto parentOf = [&](const char *guid) {
        return probe(QStringLiteral("SELECT parentGUID FROM TreeDict WHERE GUID = '%1'").arg(QLatin1String(guid)));
    };
    EXPECT_EQ(parentOf("{T-A}"), probe("SELECT GUID FROM TreeDict WHERE Id = 600 AND Symbol = '*'"));
    EXPECT_EQ(parentOf("{T-AB}"), "{T-A}");
    EXPECT_EQ(parentOf("{T-X}"), "");
    // A table of that name left in the session is no obstacle.
    exec("CREATE TEMPORARY TABLE tmptd (x INT)");
    TShlEKontrahBranze::RebuildBranchParents();
}

TEST_F(Kontrah, ACardSavedAfterItsAddressesChangedKeepsTheMainAddressOfTheServer)
{
    add("{A1}", "nazwa = 'Adresowy'");
    exec("DELETE FROM geo_kelt_adr_link WHERE objGUID = '{A1}'");
    Card card(conn.get());
    ASSERT_TRUE(card.edit("{A1}"));
    // Another session gives the counterparty its main address while the card
    // is open; the card's copy of the row is older.
    TSQLConnection other;
    other.SetParams(ConnectionParams());
    other.Open();
    other.ExecuteDirect("CALL geo_kelt_adr_link_Insert('init', '{A1-L}', '{A1}', 'kontrah', 0, '', 'PL', '', '')");
    other.ExecuteDirect("UPDATE geo_kelt_adr_link SET AdrTyp = ';F;', ulica_not_GUS = 'Polna 1' WHERE GUID = '{A1-L}'");
    card.set("nazwa", "Adresowy i syn");
    card.shell.ApplyChanges(-1);
    EXPECT_TRUE(card.shell.ApplySucceeded) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(probe("SELECT nazwa FROM kontrah WHERE GUID = '{A1}'"), "Adresowy i syn");
    EXPECT_EQ(probe("SELECT AdresGlowny FROM kontrah WHERE GUID = '{A1}'"), "Polna 1");
    exec("DELETE FROM geo_kelt_adr_link WHERE objGUID = '{A1}'");
}
