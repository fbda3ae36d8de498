// The classic document window's page "New vat" on stations logged on with
// the program's role, with the positions kept in the edit tables: what the
// page shows against what the save stores (generated sales at every rate,
// counted from net and from gross, and a document opened again), and the
// server's tables of the page as an attacker holding the program's account
// meets them (tables of the same names made first, two stations at once,
// open and XA transactions, hostile keys): each session counts only what it
// handed, and nothing but the session's own tables changes.

#include "EditCopyServerFixture.h"

#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/windows/E_SprzedazNewVat.h"
#include "trade/sales/EditNgVat.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/corrections/ShellKorektaPo.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/TestDocument.h"

#include "goods/delta/D_OperDelta.h"

#include "support/FakeServices.h"
#include "support/WindowFit.h"

#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "sorvan/C_Sorvan.h"
#include "services/ShellServices.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString NewVatEwa = QStringLiteral("{00000000-0000-0000-0000-0000000000B1}");
const QString NewVatJan = QStringLiteral("{00000000-0000-0000-0000-0000000000B2}");

class NewVatUser : public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("ewa"); }
    int GetLevel(const QString &) const override { return 9; }
    bool IsAdministrator() const override { return false; }
};

// The rates of the goods "{Vn}" (n the rate id; 44 is no rate).
constexpr int NewVatRates[] = {15, 16, 8, 17, 2, 3, 5, 18, 19, 0, 1, 4, 6, 7, 44};

// The header's rate columns: the rate id of each bucket, whether it keeps VAT.
struct NewVatBucket {
    int id;
    bool vat;
};
constexpr NewVatBucket NewVatBuckets[] = {{0, true},   {1, true},   {4, true},   {5, true},  {2, false},
                                          {3, false},  {6, true},   {7, true},   {8, true},  {15, true},
                                          {16, true},  {17, true},  {18, false}, {19, false}};

struct NewVatSale : TestDocument<TINgPoCOMSprzed, TShlEOpPo> {
    explicit NewVatSale(TSQLConnection *c) : TestDocument(c) { ctrl.WorkingDateOverride = EncodeDate(2026, 6, 1); }
    ~NewVatSale() { po.ReleaseEditCopy(); }
    bool create(int kind, bool gross)
    {
        ctrl.NewParams.Rodzaj = kind;
        ctrl.NewParams.AskKind = false;
        if (!ctrl.ExecuteAction(17, Variant(), false))
            return false;
        setH("kontrGUID", QStringLiteral("{K1}"));
        setH("platnikGUID", QStringLiteral("{K1}"));
        setH("ZMagazynu", 1);
        if (gross)
            setH("Przeliczenie_B_N", 1);
        header.Post();
        return true;
    }
    bool open(const QString &guid) { return ctrl.ExecuteAction(18, Variant(guid), false); }
    QString guid() { return h("GUID")->AsString(); }
};

// A shown amount ("1 234,56") as a number text with a point ("1234.56").
QString newVatPlain(QString shown)
{
    shown.remove(QChar(u' ')).remove(QChar(0x00A0)).remove(QChar(0x202F));
    return shown.replace(u',', u'.');
}

// The page's rows as "rate=net|vat|gross", in the order shown.
QStringList newVatShown(TESprzedazNewVat *page)
{
    QStringList out;
    QAbstractItemModel *m = page->GridVat->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << QStringLiteral("%1=%2|%3|%4")
                   .arg(m->index(r, 0).data().toString(), newVatPlain(m->index(r, 1).data().toString()),
                        newVatPlain(m->index(r, 2).data().toString()), newVatPlain(m->index(r, 3).data().toString()));
    return out;
}

class ClassicNewVat : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')"));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO kontrah (GUID, Nazwa, Symbol, Nip) VALUES ('{K1}', 'Odbiorca', 'ODB', '5260250274')"));
        QString goods, stock;
        for (int id : NewVatRates) {
            goods += QStringLiteral("%1('{V%2}', 'V%2', 'Towar %2', %2, 0, '')").arg(goods.isEmpty() ? QString() : u", "_s).arg(id);
            stock += QStringLiteral("%1('{V%2}', 1, 1000000)").arg(stock.isEmpty() ? QString() : u", "_s).arg(id);
        }
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID) VALUES %1").arg(goods));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES %1").arg(stock));
        // The receipts' kind as the server numbers it.
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO operdoc (rodzaj, nazwa, opis, grupa, mask, mask_wewn) VALUES "
                                            "(0, 'ST ZS', 'Paragon', 0, 'N0 %N/%YYYY', '%N/%YYYY')"));
    }
    void SetUp() override
    {
        ewa = LoggedOn(NewVatEwa, QStringLiteral("ewa"));
        jan = LoggedOn(NewVatJan, QStringLiteral("jan"));
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(ewa.conn.get());
        Services::Install<IConnectSupport>(work);
        Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
        Services::Install<IUser>(std::make_shared<NewVatUser>());
        ResetOperKinds();
        for (int k : {0, 1, 3, 10})
            OperKinds()[k].mask = QStringLiteral("N%1 %N/%YYYY").arg(k);
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
        FreeOperDelta();
        SetNewOppoTables(true);
        SetNewOppoTablesCorrection(true);
    }
    void TearDown() override
    {
        SetNewOppoTables(false);
        SetNewOppoTablesCorrection(false);
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
        Services::Install<IUser>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }
    QString value(const QString &sql) { return Value(*AdminConnection(), sql); }
    // The stored header's VAT table as the page shows it: one row for each
    // rate column that holds an amount, in the rates' order.
    QStringList stored(const QString &guid)
    {
        auto admin = AdminConnection();
        const auto h = Row(*admin, QStringLiteral("SELECT * FROM opng WHERE GUID = '%1'").arg(guid));
        std::map<QString, QString> byOrder;
        for (int b = 0; b < 14; ++b) {
            const NewVatBucket &k = NewVatBuckets[b];
            const double n = h.value(QStringLiteral("tabwartnetto%1").arg(b + 1)).toDouble();
            const double v = k.vat ? h.value(QStringLiteral("tabwartvat%1").arg(b + 1)).toDouble() : 0.0;
            const double g = h.value(QStringLiteral("tabwartbrutto%1").arg(b + 1)).toDouble();
            if (n == 0 && v == 0 && g == 0)
                continue;
            const auto rate = Row(*admin, QStringLiteral("SELECT shortname, IdOrder FROM erp_vat WHERE ID = %1").arg(k.id));
            byOrder[rate.value(QStringLiteral("IdOrder"))] = QStringLiteral("%1=%2|%3|%4")
                                                                  .arg(rate.value(QStringLiteral("shortname")))
                                                                  .arg(n, 0, 'f', 2)
                                                                  .arg(v, 0, 'f', 2)
                                                                  .arg(g, 0, 'f', 2);
        }
        QStringList out;
        for (const auto &[order, line] : byOrder)
            out << line;
        return out;
    }
    // Whatever the program's tables hold, as one checksum line.
    QString tablesChecksum()
    {
        auto admin = AdminConnection();
        QStringList sums;
        for (const auto &row : Rows(*admin, QStringLiteral("CHECKSUM TABLE opng, oppo, oppo_e, opng_e, erp_vat")))
            sums << row.value(QStringLiteral("Checksum"));
        return sums.join(u',');
    }

    FakeServicesScope services;
    Station ewa, jan;
    std::shared_ptr<TSqlWork> work;
};

// Generated sales at every rate, from net and from gross, with quantities
// and prices that round: the page shows, once it is looked at, the table
// the save then stores; the document opened again shows the stored table.
// With one switch only the page is not there.
TEST_F(ClassicNewVat, ThePageShowsTheTableTheSaveStores)
{
    {
        SetNewOppoTablesCorrection(false);
        NewVatSale s(ewa.conn.get());
        ASSERT_TRUE(s.create(1, false));
        TESprzedaz window(&s.ctrl);
        EXPECT_EQ(window.PageNewVat, nullptr);
        for (int i = 0; i < window.PageControl->count(); ++i)
            EXPECT_NE(window.PageControl->tabText(i), TESprzedazNewVat::Caption);
        SetNewOppoTablesCorrection(true);
    }
    std::mt19937 rng(20261218);
    const auto pick = [&rng](auto const &list) { return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(rng)]; };
    const int kinds[] = {1, 10, 0};
    const double quantities[] = {1, 2, 3, 0.5, 1.5, 7, 0.333, 13};
    const double prices[] = {0.07, 0.01, 0.03, 0.05, 0.99, 1.2345, 0.15, 12.34};
    for (int n = 0; n < 18; ++n) {
        const int kind = kinds[n % 3];
        const bool gross = (n / 3) % 2 == 1;
        SCOPED_TRACE(QStringLiteral("document %1: kind %2, gross %3").arg(n).arg(kind).arg(gross).toStdString());
        NewVatSale s(ewa.conn.get());
        ASSERT_TRUE(s.create(kind, gross));
        const QString guid = s.guid();
        QStringList shown;
        QString sums;
        {
            TESprzedaz window(&s.ctrl);
            ASSERT_NE(window.PageNewVat, nullptr);
            EXPECT_TRUE(newVatShown(window.PageNewVat).isEmpty()) << "a new document has no positions yet";
            const int count = std::uniform_int_distribution<int>(1, 6)(rng);
            for (int i = 0; i < count; ++i) {
                const double price = rng() % 2 ? pick(prices) : std::uniform_int_distribution<int>(1, 20000)(rng) / 100.0;
                window.AddPozycja(QStringLiteral("{V%1}").arg(pick(NewVatRates)), pick(quantities), price);
            }
            window.PageControl->setCurrentWidget(window.PageNewVat);
            shown = newVatShown(window.PageNewVat);
            sums = window.PageNewVat->LSumy->text();
        }
        ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString();
        const QStringList onServer = stored(guid);
        EXPECT_EQ(shown, onServer);
        const auto totals = Row(*AdminConnection(), QStringLiteral("SELECT netto, vat, brutto - bezodliczen AS brutto FROM opng WHERE GUID = '%1'").arg(guid));
        EXPECT_EQ(newVatPlain(sums), newVatPlain(TESprzedazNewVat::SumsText.arg(QLocale(QLocale::Polish).toString(totals.value(u"netto"_s).toDouble(), 'f', 2),
                                                                          QLocale(QLocale::Polish).toString(totals.value(u"vat"_s).toDouble(), 'f', 2),
                                                                          QLocale(QLocale::Polish).toString(totals.value(u"brutto"_s).toDouble(), 'f', 2))));
        if (n % 3 == 0) {
            // Opened again: the stored document's table, before any change.
            ASSERT_TRUE(s.open(guid));
            TESprzedaz window(&s.ctrl);
            ASSERT_NE(window.PageNewVat, nullptr);
            EXPECT_EQ(newVatShown(window.PageNewVat), onServer);
        }
    }
}

// A correction of a saved invoice at three rates: the page shows the
// differences the correction stores.
TEST_F(ClassicNewVat, ACorrectionShowsTheDifferencesItStores)
{
    NewVatSale s(ewa.conn.get());
    ASSERT_TRUE(s.create(1, false));
    const QString invoice = s.guid();
    {
        TESprzedaz window(&s.ctrl);
        window.AddPozycja(u"{V15}"_s, 3, 0.07);
        window.AddPozycja(u"{V16}"_s, 7, 12.34);
        window.AddPozycja(u"{V3}"_s, 1.5, 99.99);
    }
    ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString();
    s.po.ReleaseEditCopy();
    QStringList shown;
    QString correction;
    const bool saved = RunNewCorrectionOf(invoice, TINgPoCOMSprzed::rmKorekta,
                                          [&](TDSprzedaz &, TINgPoCOMSprzed *ctrl, TSQLConnection *connection) {
        TJSQLClientDataSet rowsData;
        TShellKorektaPo rows;
        rowsData.SetSQLConnection(connection);
        rows.SetDataSet(&rowsData);
        rows.OpenMode = TShellKorektaPo::omNewCorrection;
        rows.CorrectedGUID = invoice;
        rows.CorrectionKind = ctrl->GetRodzajNg();
        rows.CorrectionGUID = ctrl->GetNgGUID();
        rows.CorrPositions = ctrl->GetPoDataSet();
        rows.OpenData();
        EXPECT_EQ(rowsData.RecordCount(), 3);
        rows.AddMissingCorrectionPositions();
        rows.Merging = false;
        TESprzedaz editor(ctrl);
        editor.ShowCorrectionRows(&rows);
        EXPECT_NE(editor.PageNewVat, nullptr);
        if (!editor.PageNewVat)
            return false;
        // Two of three rows changed: a quantity down, a price down.
        for (rowsData.First(); !rowsData.Eof(); rowsData.Next()) {
            const double qty = rowsData.FieldByName(u"Ilosc"_s)->AsFloat();
            const double price = rowsData.FieldByName(u"cenanet"_s)->AsFloat();
            const QString goods = rowsData.FieldByName(u"towrsymb"_s)->AsString();
            if (goods == u"V15"_s)
                editor.ChangeCorrectionRow(qty - 1, price);
            else if (goods == u"V16"_s)
                editor.ChangeCorrectionRow(qty, price - 0.05);
        }
        editor.PageControl->setCurrentWidget(editor.PageNewVat);
        shown = newVatShown(editor.PageNewVat);
        TDataSet *h = ctrl->GetDataSet();
        h->Edit();
        h->FieldByName(u"korektatytulem"_s)->SetAsString(u"Zwrot części towaru"_s);
        h->Post();
        correction = ctrl->GetNgGUID();
        return ctrl->ApplyChanges(-1) == 0;
    });
    ASSERT_TRUE(saved) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(shown, stored(correction));
    EXPECT_EQ(shown.size(), 2) << "the rates whose amounts changed: " << shown.join(u' ').toStdString();
}

// A purchase whose table was typed (blokada_przeliczenia_tab_vat 1): the
// stored document shows its typed table, and counting after the positions
// leaves the table as shown.
TEST_F(ClassicNewVat, ATypedTableIsShownAsTypedAndNotCountedAgain)
{
    auto admin = AdminConnection();
    const QString guid = NewGuid();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, grupaoper, blokada_przeliczenia_tab_vat, tabwartnetto10, "
                                        "tabwartvat10, tabwartbrutto10, tabwartnetto6, tabwartbrutto6) VALUES ('%1', 5, 1, 1, "
                                        "100, 23.01, 123.01, 50, 50)")
                             .arg(guid));
    TEditNgVat table;
    table.Init(guid);
    const auto rows = [&table] {
        QStringList out;
        for (table.Table()->First(); !table.Table()->Eof(); table.Table()->Next())
            out << QStringLiteral("%1=%2|%3|%4")
                       .arg(table.Table()->FieldByName(u"IdVat"_s)->AsInteger())
                       .arg(table.Table()->FieldByName(u"netto"_s)->AsFloat(), 0, 'f', 2)
                       .arg(table.Table()->FieldByName(u"vat"_s)->AsFloat(), 0, 'f', 2)
                       .arg(table.Table()->FieldByName(u"brutto"_s)->AsFloat(), 0, 'f', 2);
        return out;
    };
    EXPECT_EQ(rows(), (QStringList{u"15=100.00|23.01|123.01"_s, u"3=50.00|0.00|50.00"_s}));
    // Counting after the positions with the lock: nothing read again.
    TClientDataSet header, positions;
    for (const char *name : {"GUID"})
        header.FieldDefs().Add(QString::fromLatin1(name), ftString, 38);
    for (const char *name : {"rodzaj", "rodzaj2", "Przeliczenie_B_N", "paragon_printed", "blokada_przeliczenia_tab_vat"})
        header.FieldDefs().Add(QString::fromLatin1(name), ftInteger, 0);
    header.CreateDataSet();
    header.Append();
    header.FieldByName(u"GUID"_s)->SetAsString(guid);
    header.FieldByName(u"rodzaj"_s)->SetAsInteger(5);
    header.FieldByName(u"blokada_przeliczenia_tab_vat"_s)->SetAsInteger(1);
    header.Post();
    positions.FieldDefs().Add(u"idnvat"_s, ftInteger, 0);
    for (const char *name : {"WartNet", "WartBrt", "koszt_nabycia"})
        positions.FieldDefs().Add(QString::fromLatin1(name), ftFloat, 0);
    positions.CreateDataSet();
    positions.Append();
    positions.FieldByName(u"idnvat"_s)->SetAsInteger(15);
    positions.FieldByName(u"WartNet"_s)->SetAsFloat(1);
    positions.FieldByName(u"WartBrt"_s)->SetAsFloat(1.23);
    positions.Post();
    EXPECT_FALSE(table.AfterPositions(&header, &positions));
    EXPECT_EQ(Value(*ewa, u"SELECT COUNT(*) FROM t_edit_ng_vat"_s), u"2"_s);
    // Without the lock, the positions count.
    header.Edit();
    header.FieldByName(u"blokada_przeliczenia_tab_vat"_s)->SetAsInteger(0);
    header.Post();
    EXPECT_TRUE(table.AfterPositions(&header, &positions));
    EXPECT_EQ(rows(), QStringList{u"15=1.00|0.23|1.23"_s});
}

// The server's tables as a holder of the program's account meets them.
TEST_F(ClassicNewVat, EachSessionCountsWhatItHandedAndNothingElseChanges)
{
    const QString guid = NewGuid();
    const QString before = tablesChecksum();
    const auto call = [](Station &st, const QString &sql) { st->ExecuteDirect(sql); };
    const auto shown = [](Station &st) {
        return Value(*st, u"SELECT GROUP_CONCAT(CONCAT(IdVat, '=', netto, '|', vat, '|', brutto) ORDER BY IdOrder) FROM t_edit_ng_vat"_s);
    };
    const auto hand = [&](Station &st, const QString &rows) {
        call(st, u"CALL erp_vat_tools('t_edit_ng_vat.Create', '', '', '', '', '')"_s);
        call(st, u"INSERT INTO t_edit_ng_vat_ng (GUID, rodzaj) VALUES ('%1', 1)"_s.arg(guid));
        call(st, u"INSERT INTO t_edit_ng_vat_poz (idnvat, wartnet, wartbrt, koszt_nabycia) VALUES %1"_s.arg(rows));
        call(st, u"CALL zelto_oppo_edit('edit.pozycje.after.apply', '%1', '', 0, '')"_s.arg(guid));
    };
    // Tables of the same names, of other columns, made first.
    call(ewa, u"CREATE TEMPORARY TABLE t_edit_ng_vat (IdVat INT, netto VARCHAR(10))"_s);
    call(ewa, u"CREATE TEMPORARY TABLE t_edit_ng_vat_poz (idnvat INT, wartnet DECIMAL(19,4), wartbrt DECIMAL(19,4), koszt_nabycia DECIMAL(19,4), x INT)"_s);
    call(ewa, u"INSERT INTO t_edit_ng_vat_poz VALUES (15, 1000, 1230, 0, 1)"_s);
    // Two stations hand the same document's positions at once: three at
    // 0.07 net (23 %: 0.21 / 0.05 / 0.26) and one at 8 %.
    hand(ewa, u"(15, 0.07, 0.09, 0), (15, 0.07, 0.09, 0), (15, 0.07, 0.09, 0)"_s);
    hand(jan, u"(16, 10, 10.8, 0), (44, 1, 1.22, 0)"_s);
    EXPECT_EQ(shown(ewa), u"15=0.2100|0.0500|0.2600"_s);
    EXPECT_EQ(shown(jan), u"16=10.0000|0.8000|10.8000,0=1.0000|0.2200|1.2200"_s) << "a rate that is none counts with the first";
    // Counted from gross: each rate from its gross sum.
    call(ewa, u"UPDATE t_edit_ng_vat_ng SET Przeliczenie_B_N = 1"_s);
    call(ewa, u"CALL zelto_oppo_edit('edit.pozycje.after.apply', '%1', '', 0, '')"_s.arg(guid));
    EXPECT_EQ(shown(ewa), u"15=0.2200|0.0500|0.2700"_s);
    // The typed table's lock: the table stays.
    call(ewa, u"UPDATE t_edit_ng_vat_poz SET wartnet = 5, wartbrt = 6.15"_s);
    call(ewa, u"CALL zelto_oppo_edit('edit.pozycje.after.apply', '%1', '', 1, '')"_s.arg(guid));
    EXPECT_EQ(shown(ewa), u"15=0.2200|0.0500|0.2700"_s);
    // Handed for another document: nothing counted for this one.
    call(ewa, u"CALL zelto_oppo_edit('edit.pozycje.after.apply', '%1', '', 0, '')"_s.arg(NewGuid()));
    EXPECT_EQ(shown(ewa), u"15=0.2200|0.0500|0.2700"_s);
    // Inside an open and an XA transaction, rolled back after.
    for (const auto &[start, end] : {std::pair{u"START TRANSACTION"_s, u"ROLLBACK"_s},
                                     std::pair{u"XA START 'nv'"_s, u"XA END 'nv'"_s}}) {
        SCOPED_TRACE(start.toStdString());
        call(jan, start);
        hand(jan, u"(8, 100, 105, 0)"_s);
        EXPECT_EQ(shown(jan), u"8=100.0000|5.0000|105.0000"_s);
        call(jan, end);
        if (start.startsWith(u"XA"_s))
            call(jan, u"XA ROLLBACK 'nv'"_s);
    }
    // A session without the tables counts nothing and fails on nothing.
    Station other = LoggedOn(NewGuid(), u"ola"_s);
    call(other, u"CALL zelto_oppo_edit('edit.pozycje.after.apply', '%1', '', 0, '')"_s.arg(guid));
    EXPECT_FALSE(Refused([&] { call(other, u"SELECT COUNT(*) FROM t_edit_ng_vat"_s); }).isEmpty());
    // Hostile keys are refused by both routines.
    for (const QString &key : {u"x' OR '1'='1"_s, u"{a}'); DROP TABLE opng; --"_s, QString()}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(Refused([&] { call(ewa, u"CALL erp_vat_tools('t_edit_ng_vat.Init', %1, '', '', '', '')"_s.arg(ConnectionQuotedText(key))); }).isEmpty());
        EXPECT_FALSE(Refused([&] { call(ewa, u"CALL zelto_oppo_edit('edit.pozycje.after.apply', %1, '', 0, '')"_s.arg(ConnectionQuotedText(key))); }).isEmpty());
    }
    EXPECT_EQ(tablesChecksum(), before);
}

// The window with its page "New vat" in front, at the normal and the large font.
TEST_F(ClassicNewVat, TheWindowWithThePageFitsTheScreen)
{
    std::vector<std::unique_ptr<NewVatSale>> docs;
    const QList<TWindowSample> samples = {
        {"sales document: New vat",
         [&] {
             docs.push_back(std::make_unique<NewVatSale>(ewa.conn.get()));
             NewVatSale &s = *docs.back();
             EXPECT_TRUE(s.create(1, false));
             auto window = std::make_unique<TESprzedaz>(&s.ctrl);
             for (int id : {15, 16, 8, 3})
                 window->AddPozycja(QStringLiteral("{V%1}").arg(id), 1234.5, 987.65);
             // Brought to the front once shown: showing opens the remembered page.
             window->show();
             window->PageControl->setCurrentWidget(window->PageNewVat);
             EXPECT_EQ(window->PageNewVat->GridVat->model()->rowCount(), 4);
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_sprzedaz_new_vat"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    EXPECT_TRUE(opened.Classes.contains(u"TESprzedaz"_s));
}

}   // namespace
