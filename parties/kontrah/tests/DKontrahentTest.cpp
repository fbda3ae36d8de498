// The counterparty data module on the real server: a new counterparty's
// defaults and payer, typed names and postal codes, the shares of its
// branches, the set editor's window, the role lists and the last-contact
// call before the card opens.

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/ShlEKontrah.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/kontrah/ShlKontrahBranze.h"
#include "parties/kontrah/KontrahServices.h"

#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slownpierw/D_SlownPierw.h"
#include "appmodules/ModuleClasses.h"

#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "parties/persons/PersonRecord.h"
#include "settings/RegKelt.h"
#include "sorvan/OwnerInfo.h"
#include "dictionaries/slowniki/PlanKontServices.h"
#include "core/DateTime.h"

#include <QScopeGuard>

namespace {

class DKontrahentSuite : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM kontrah", "DELETE FROM kontrah_branze", "DELETE FROM IReg",
                                "DELETE FROM kody_pocztowe", "DELETE FROM zamowienia"})
            exec(sql);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
        LoggedUgrpGUID() = QStringLiteral("{G-JANA}");
        module = std::make_unique<TDKontrahent>();
    }
    void TearDown() override
    {
        module.reset();
        Services::Install<IRegKelt>(nullptr);
        LoggedUgrpGUID() = AllGroupGUID;
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    TField *f(const char *name) { return module->cdsEEKontrah->FieldByName(QString::fromLatin1(name)); }
    std::unique_ptr<TDKontrahent> module;
};

// A new counterparty: price class 1 while the setting is unset, the
// logged user's group, its own payer when saved without one; a typed
// apostrophe becomes a backtick and a known postal code brings its
// voivodeship.
TEST_F(DKontrahentSuite, ANewCounterpartyTakesItsDefaultsAndIsItsOwnPayer)
{
    exec("INSERT INTO kody_pocztowe (kod, miejscowosc, wojew) VALUES ('80-001', 'Gdańsk', 11), ('00-001', 'X', 0)");
    TShlEKontrah *edit = module->ShlEEKontrah;
    ASSERT_TRUE(edit->EditRecord(Variant(), TPersistentDataSetBrowseShell::saInsert)) << edit->LastErrorMessage.toStdString();
    EXPECT_EQ(f("KlasaCenowa")->AsInteger(), 1);
    EXPECT_EQ(f("sposplat")->AsInteger(), 1);
    EXPECT_EQ(f("odbiorca")->AsInteger(), 1);
    EXPECT_EQ(f("PodzialNip")->AsInteger(), 2);
    EXPECT_EQ(f("uzasadnienie_blokady")->AsString(), QStringLiteral("(brak)"));
    EXPECT_EQ(f("zatrudnienie")->AsString(), QStringLiteral("?"));
    EXPECT_EQ(f("nr_umowy")->AsString(), QStringLiteral("."));
    EXPECT_EQ(f("odpowiada")->AsString(), QStringLiteral("jan"));
    EXPECT_EQ(f("ugrpGUID")->AsString(), QStringLiteral("{G-JANA}"));
    const QString guid = f("GUID")->AsString();
    ASSERT_EQ(guid.size(), 38);
    f("nazwa")->SetText(QStringLiteral("Bar 'Pod Lipą'"));
    EXPECT_EQ(f("nazwa")->AsString(), QStringLiteral("Bar `Pod Lipą`"));
    f("symbol")->SetText(QStringLiteral("LIPA"));
    f("wojewodztwo")->SetAsInteger(3);
    f("zipcode")->SetText(QStringLiteral("00-001"));
    EXPECT_EQ(f("wojewodztwo")->AsInteger(), 3) << "a code without a voivodeship leaves it";
    f("zipcode")->SetText(QStringLiteral("80-001"));
    EXPECT_EQ(f("wojewodztwo")->AsInteger(), 11);
    f("zipcode")->SetText(QStringLiteral("' OR 1=1 -- "));
    EXPECT_EQ(f("wojewodztwo")->AsInteger(), 11);
    EXPECT_EQ(f("zipcode")->AsString(), QStringLiteral("' OR 1=1 -- "));
    f("zipcode")->SetText(QStringLiteral("80-001"));
    ASSERT_EQ(edit->ApplyChanges(-1), 0) << edit->LastErrorMessage.toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT_WS('|', klasacenowa, PlatnikGUID = GUID, nazwa, wojewodztwo) FROM "
                                   "kontrah WHERE GUID = '%1'")
                        .arg(guid)),
              QStringLiteral("1|1|Bar `Pod Lipą`|11"));

    // A price class set in the settings is taken as it is; a payer given stays.
    RegKelt()->WriteInteger(QStringLiteral("Domyslna_klasa_cen"), 3, KontrahSettingsPath);
    RegKelt()->WriteBool(QStringLiteral("Inicjuj_grupe_upr_kontrah"), false, QStringLiteral("Kontrah"));
    ASSERT_TRUE(edit->EditRecord(Variant(), TPersistentDataSetBrowseShell::saInsert));
    EXPECT_EQ(f("KlasaCenowa")->AsInteger(), 3);
    EXPECT_EQ(f("ugrpGUID")->AsString(), AllGroupGUID);
    f("nazwa")->SetText(QStringLiteral("Płatnik obcy"));
    f("symbol")->SetText(QStringLiteral("OBCY"));
    f("PlatnikGUID")->SetAsString(guid);
    const QString second = f("GUID")->AsString();
    ASSERT_EQ(edit->ApplyChanges(-1), 0) << edit->LastErrorMessage.toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT PlatnikGUID FROM kontrah WHERE GUID = '%1'").arg(second)), guid);
}

// Branch shares of one counterparty up to 100 are accepted; one more
// percent anywhere is refused naming the excess, the row kept in edit.
TEST_F(DKontrahentSuite, BranchSharesStopAtAHundred)
{
    exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-A}', 'A', 'A'), ('{K-B}', 'B', 'B')");
    exec("INSERT INTO kontrah_branze (kontrGUID, treenode, procent) VALUES ('{K-B}', '*|Inna', 100)");
    module->ShlKontrahBranze->KontrGUID = QStringLiteral("{K-A}");
    TShlEKontrahBranze *edit = module->ShlEKontrahBranze;
    TDataSet *ds = module->cdsEKontrahBranze;
    edit->RefreshCycle(false);
    ASSERT_TRUE(ds->Active()) << edit->LastErrorMessage.toStdString();
    for (const auto &[node, share] : {std::pair{"*|Handel", 60}, std::pair{"*|Usługi", 40}}) {
        ds->Append();
        ds->FieldByName(QStringLiteral("treenode"))->SetAsString(QString::fromUtf8(node));
        ds->FieldByName(QStringLiteral("procent"))->SetAsFloat(share);
        ds->Post();
        ASSERT_EQ(edit->ApplyChanges(-1), 0) << edit->LastErrorMessage.toStdString();
    }
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("przekroczona")).isEmpty());
    ds->Append();
    ds->FieldByName(QStringLiteral("treenode"))->SetAsString(QStringLiteral("*|Inne"));
    ds->FieldByName(QStringLiteral("procent"))->SetAsFloat(1);
    EXPECT_ANY_THROW(ds->Post());
    EXPECT_EQ(ds->State(), dsInsert);
    const QStringList told = services.Screen->Calls.filter(QStringLiteral("przekroczona"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(TShlEKontrahBranze::BranchShareExceededMessage + QStringLiteral("1%"))) << told[0].toStdString();
    ds->Cancel();
    // Lowering a share of an existing row counts the row once.
    ASSERT_TRUE(ds->Locate(QStringLiteral("treenode"), Variant(QStringLiteral("*|Handel"))));
    ds->Edit();
    ds->FieldByName(QStringLiteral("procent"))->SetAsFloat(59.5);
    ds->Post();
    EXPECT_EQ(edit->ApplyChanges(-1), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT CAST(SUM(procent) AS CHAR) FROM kontrah_branze WHERE kontrGUID = '{K-A}'")),
              QStringLiteral("99.5"));
}

// The set editor reads from the row a hundred rows before the register's
// current one, each time with that one condition only; the role lists
// open with the register and follow its roles.
TEST_F(DKontrahentSuite, TheSetEditorAndTheRoleLists)
{
    QStringList rows;
    for (int i = 0; i < 150; ++i)
        rows << QStringLiteral("('{K-%1}', 'S%1', 'Firma %1', %2, %3)")
                    .arg(i, 3, 10, QChar(u'0'))
                    .arg(i % 3 == 0 ? 1 : 0)
                    .arg(i % 5 == 0 ? 1 : 0);
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, dostawca, spedytor) VALUES ") + rows.join(u','));
    module->ShlKontrah->SortFieldName = QStringLiteral("symbol");
    module->OpenKontrah();
    ASSERT_TRUE(module->cdsKontrah->Active()) << module->ShlKontrah->LastErrorMessage.toStdString();
    EXPECT_EQ(module->cdsKontrah->RecordCount(), 150);
    EXPECT_TRUE(module->cdsKontrahDisct->Active());
    EXPECT_EQ(module->cds_Dostawcy->RecordCount(), 50);
    EXPECT_EQ(module->cds_Spedytorzy->RecordCount(), 30);
    EXPECT_EQ(module->cdsGrupyKontrah->RecordCount(), 0);
    // The symbol of the row a hundred before the current one, as the register orders its rows.
    TDataSet *reg = module->cdsKontrah;
    reg->First();
    reg->MoveBy(120);
    const QString current = reg->FieldByName(QStringLiteral("symbol"))->AsString();
    reg->MoveBy(-100);
    const QString window = reg->FieldByName(QStringLiteral("symbol"))->AsString();
    reg->Locate(QStringLiteral("symbol"), Variant(current));
    for (int i = 0; i < 2; ++i) {
        module->PrepareSetEditSQL();
        EXPECT_EQ(module->ShlEKontrahSet->DefaultSQL.count(u'\'' + window + u'\''), 1)
            << module->ShlEKontrahSet->DefaultSQL.toStdString();
        EXPECT_EQ(module->ShlEKontrahSet->DefaultSQL.count(QStringLiteral("WHERE")), 1);
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM (%1) t").arg(module->ShlEKontrahSet->DefaultSQL)),
              probe(QStringLiteral("SELECT COUNT(*) FROM kontrah WHERE symbol >= '%1'").arg(window)));
    // A supplier added shows after the refresh of the changed rows.
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, dostawca) VALUES ('{K-NEW}', 'NEW', 'Nowy', 1)");
    module->RefreshRoleShells();
    EXPECT_EQ(module->cds_Dostawcy->RecordCount(), 51);
    // The filter set of the register.
    ASSERT_NE(module->FC->Filters()->ItemByName(QStringLiteral("wysylacFVviaMail")), nullptr);
    EXPECT_FALSE(module->FC->Filters()->ItemByName(QStringLiteral("GUID_Kat"))->Visible());
    EXPECT_EQ(module->FormaPrawnaText(QStringLiteral("abc")), QString());
}

// With "Aktualizuj ostkontakt przed wejsciem" the card's last contact is
// brought up to date before it opens.
TEST_F(DKontrahentSuite, TheLastContactIsUpdatedBeforeTheCardOpens)
{
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, ostkontakt) VALUES ('{K-A}', 'A', 'A', '2026-01-01')");
    exec("INSERT INTO zamowienia (GUID, kontrGUID, data) VALUES ('z', '{K-A}', '2026-03-02')");
    TShlEKontrah *edit = module->ShlEEKontrah;
    ASSERT_TRUE(edit->EditRecord(Variant(QStringLiteral("{K-A}")), TPersistentDataSetBrowseShell::saEdit));
    EXPECT_EQ(f("ostkontakt")->AsString(), QStringLiteral("2026-01-01"));
    edit->CancelChanges();
    RegKelt()->WriteBool(QStringLiteral("Aktualizuj ostkontakt przed wejsciem"), true, KontrahSettingsPath);
    ASSERT_TRUE(edit->EditRecord(Variant(QStringLiteral("{K-A}")), TPersistentDataSetBrowseShell::saEdit));
    EXPECT_EQ(f("ostkontakt")->AsString(), QStringLiteral("2026-03-02"));
}

// The edited counterparty in words: a new one without a name, the invoice
// copies, the printed flags typed as "True" (anything else stores 0).
TEST_F(DKontrahentSuite, TheEditedCounterpartyShowsItsCodesInWords)
{
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, ilosc_kopii, Druk_przekazu_na_FV) VALUES "
         "('{K-A}', 'A', '', -1, 1), ('{K-B}', 'B', 'Bartex', 2, 0)");
    TShlEKontrah *edit = module->ShlEEKontrah;
    ASSERT_TRUE(edit->EditRecord(Variant(QStringLiteral("{K-A}")), TPersistentDataSetBrowseShell::saEdit));
    EXPECT_EQ(f("nazwa")->DisplayText(), QStringLiteral("(nowy kontrahent)"));
    EXPECT_EQ(f("nazwa")->AsString(), QString());
    EXPECT_EQ(f("ilosc_kopii")->DisplayText(), QStringLiteral("Nie drukuj"));
    EXPECT_EQ(f("Druk_przekazu_na_FV")->DisplayText(), QStringLiteral("True"));
    EXPECT_EQ(f("Druk_zaleglosci_na_FV")->DisplayText(), QStringLiteral("false"));
    module->cdsEEKontrah->Edit();
    f("ilosc_kopii")->SetAsInteger(0);
    EXPECT_EQ(f("ilosc_kopii")->DisplayText(), QStringLiteral("Domyślna"));
    f("Druk_zaleglosci_na_FV")->SetText(QStringLiteral("True"));
    f("Druk_przekazu_na_FV")->SetText(QStringLiteral("true"));
    EXPECT_EQ(f("Druk_zaleglosci_na_FV")->AsInteger(), 1);
    EXPECT_EQ(f("Druk_przekazu_na_FV")->AsInteger(), 0) << "only \"True\" stores 1";
    edit->CancelChanges();
    ASSERT_TRUE(edit->EditRecord(Variant(QStringLiteral("{K-B}")), TPersistentDataSetBrowseShell::saEdit));
    EXPECT_EQ(f("nazwa")->DisplayText(), QStringLiteral("Bartex"));
    EXPECT_EQ(f("ilosc_kopii")->DisplayText(), QStringLiteral("2"));
    edit->CancelChanges();
}

// The register's filter items choose their values from the dictionaries:
// each shows a key's name, and the category columns only the values of the
// counterparties' own column.
TEST_F(DKontrahentSuite, TheFilterItemsChooseFromTheDictionaries)
{
    exec("DELETE FROM klasyrabatowe");
    exec("INSERT INTO klasyrabatowe (idn, nazwa, typ) VALUES (7, 'Hurt', 'K'), (8, 'Chemia', 'T')");
    exec("DELETE FROM katcols WHERE typ IN (0, 1) AND colnr = 2");
    exec("INSERT INTO katcols (typ, colnr, klucz, valuex) VALUES (0, 2, 3, 'VIP'), (1, 2, 3, 'Towar')");
    exec("DELETE FROM erp_area_nodes");
    exec("INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, deleted) VALUES "
         "('{R-1}', 'REW', 'R1', 'Rewir północny', 0), ('{R-2}', 'REW', 'R2', 'Rewir stary', 1), "
         "('{H-1}', 'W', 'H1', 'Hala', 0)");
    ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), QStringLiteral("DSlowniki"));
    ApplicationModules().Adopt(std::make_unique<TDSlownPierw>(), QStringLiteral("DSlownPierw"));
    const auto cleanup = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    const struct {
        const char *item;
        Variant key;
        const char *name;
    } cases[] = {
        {"klasarabatowa", Variant(7), "Hurt"},
        {"wojewodztwo", Variant(22), "pomorskie"},
        {"kraj", Variant(QStringLiteral("PL")), "Polska"},
        {"katcol1", Variant(3), "VIP"},
        {"rewir", Variant(QStringLiteral("{R-1}")), "Rewir północny"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        TFilterItem *item = module->FC->Filters()->ItemByName(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetValueEditKind(), fvekLookUp);
        TDataSet *list = item->GetLookUpDataSet();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(VarToStr(list->Lookup(item->LookUpFieldName(), c.key, item->LookUpResultFieldName())),
                  QString::fromUtf8(c.name));
    }
    // The routes are the live area nodes of kind "REW" only.
    TDataSet *routes = module->FC->Filters()->ItemByName(QStringLiteral("rewir"))->GetLookUpDataSet();
    EXPECT_EQ(routes, module->cdsRewir);
    EXPECT_EQ(routes->RecordCount(), 1);
    // Counterparties choose among the counterparty discount classes only.
    TDataSet *classes = module->FC->Filters()->ItemByName(QStringLiteral("klasarabatowa"))->GetLookUpDataSet();
    EXPECT_EQ(classes->RecordCount(), 1);
}

// The register's columns in words: flags as "Tak"/"Nie" ("Potencjalny"/
// "Zwykły"), a printed flag by any non-zero, the tax rate with "%" (none
// for 0), the source of acquisition on one line, a legal form not in the
// list as "???"; the edit text stays the stored value.
TEST_F(DKontrahentSuite, TheRegisterShowsItsCodesInWords)
{
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, vat, potencjalny, Druk_zaleglosci_na_FV, stawkaPodatkuDzialGosp, "
         "zrodlo_pozyskania, forma_prawna) VALUES "
         "('{K-A}', 'A', 'A', 1, 1, 2, 8.5, 'targi\r\nGdańsk', 999), "
         "('{K-B}', 'B', 'B', 0, 0, 0, 0, '', 0)");
    module->OpenKontrah();
    TDataSet *ds = module->cdsKontrah;
    const struct {
        const char *key, *field, *shown;
    } cases[] = {
        {"{K-A}", "vat", "Tak"},
        {"{K-B}", "vat", "Nie"},
        {"{K-A}", "potencjalny", "Potencjalny"},
        {"{K-B}", "potencjalny", "Zwykły"},
        {"{K-A}", "Druk_zaleglosci_na_FV", "Tak"},
        {"{K-B}", "Druk_zaleglosci_na_FV", "Nie"},
        {"{K-A}", "stawkaPodatkuDzialGosp", "8.5%"},
        {"{K-B}", "stawkaPodatkuDzialGosp", ""},
        {"{K-A}", "zrodlo_pozyskania", "targi  Gdańsk"},
        {"{K-A}", "forma_prawna", "???"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(ds->Locate(QStringLiteral("GUID"), Variant(QString::fromLatin1(c.key))));
        TField *field = ds->FieldByName(QString::fromLatin1(c.field));
        QString shown = field->DisplayText();
        if (QLatin1StringView(c.field) == "stawkaPodatkuDzialGosp")
            shown.replace(u',', u'.');
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.key << " " << c.field;
    }
    ASSERT_TRUE(ds->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{K-A}"))));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("vat"))->AsString(), QStringLiteral("1"));
}

// The telephone list for a call: a row per person with a telephone, fax or
// mobile (others left out, addresses of other kinds ignored), the chosen
// row's telephone dialled for the person; the KUWH printout and the goods
// turnover say that they are not in this version.
TEST_F(DKontrahentSuite, ACallTakesTheChosenPersonsNumber)
{
    exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-A}', 'A', 'A')");
    exec("DELETE FROM kontakty");
    exec("DELETE FROM osoby WHERE GUID LIKE '{O-%'");
    exec("INSERT INTO osoby (GUID, Nazwisko, imiona, kontrGUID) VALUES ('{O-1}', 'Nowak', 'Anna', '{K-A}'), "
         "('{O-2}', 'Mail', 'Tylko', '{K-A}')");
    exec("INSERT INTO kontakty (GUID, kontrGUID, osobaGUID, typ_medium, adres) VALUES "
         "('c1', '{K-A}', '', 0, '+48581234567'), ('c2', '{K-A}', '{O-1}', 2, '+48601234567'), "
         "('c3', '{K-A}', '{O-2}', 3, 'tylko@mail.pl'), ('c4', '{K-B}', '', 0, '+48229999999')");
    TJSQLClientDataSet rows;
    rows.SetSQLConnection(conn.get());
    rows.SetCommandText(TDKontrahent::CallContactSQL(QStringLiteral("{K-A}")));
    rows.Open();
    ASSERT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("NazwiskoImiona"))->AsString(), QStringLiteral(" Kontakt firmow"))
        << "the name's first 15 characters";
    EXPECT_EQ(rows.FieldByName(QStringLiteral("tel"))->AsString(), QStringLiteral("+48581234567"));
    rows.Next();
    EXPECT_EQ(rows.FieldByName(QStringLiteral("gsm"))->AsString(), QStringLiteral("+48601234567"));
    // Without the dialog service nothing is shown and nothing dialled.
    QStringList dialled;
    module->Dialler = [&](const QString &number, const QString &person) {
        dialled << number + u'|' + person;
        return 0L;
    };
    EXPECT_FALSE(module->CallContact(QStringLiteral("{K-A}")));
    EXPECT_TRUE(dialled.isEmpty());
    EXPECT_FALSE(module->PrintKontrahKUWH(QStringLiteral("{K-A}"), 1));
    module->ShowGoodsTurnover(QStringLiteral("{K-A}"));
    EXPECT_EQ(services.Screen->Calls,
              (QStringList{QStringLiteral("Message:") +
                               TLocalKontrahPresentations::PrintoutMissingMessage.arg(TDKontrahent::KUWHScenario),
                           QStringLiteral("Message:") + TLocalKontrahPresentations::GoodsTurnoverMissingMessage}));
}

}   // namespace

// After the filters are read from a profile (or their initial state comes
// back) the date items cover the last "ViewLastDni" days, the category
// folders stay hidden and the contract end shows only with its setting.
TEST_F(DKontrahentSuite, RestoredFiltersTakeTheModulesSettings)
{
    RegKelt()->WriteInteger(QStringLiteral("ViewLastDni"), 7, KontrahSettingsPath);
    RegKelt()->WriteBool(QStringLiteral("Kontrah_nr_umowy_widoczny"), true);
    TFilterCollection *items = module->FC->Filters();
    TFilterItem *date = items->ItemByName(QStringLiteral("data_inwent"));
    TFilterItem *folders = items->ItemByName(QStringLiteral("KTGPath"));
    TFilterItem *contractEnd = items->ItemByName(QStringLiteral("data_waznosci_umowy_do"));
    ASSERT_TRUE(date && folders && contractEnd);
    folders->SetVisible(true);
    date->SetValueDown(Variant::FromDateTime(Date() - 400));
    const QString stored = module->FC->GetStoredProps();
    module->FC->SetStoredProps(stored);
    EXPECT_EQ(date->ValueDown().ToDateTime(), Date() - 7);
    EXPECT_EQ(date->ValueUp().ToDateTime(), Date());
    EXPECT_FALSE(folders->Visible());
    EXPECT_FALSE(items->ItemByName(QStringLiteral("GUID_Kat"))->Visible());
    EXPECT_TRUE(contractEnd->Visible());
    RegKelt()->WriteBool(QStringLiteral("Kontrah_nr_umowy_widoczny"), false);
    module->FC->SetStoredProps(stored);
    EXPECT_FALSE(contractEnd->Visible());
}

namespace {
// A chart of accounts that shows "*|201|01" as "201-01".
class DashedChart : public TLocalPlanKont {
public:
    QString SymbolGetTextFormatted(const QString &Symbol) override
    {
        QString text = Symbol;
        return text.remove(QStringLiteral("*|")).replace(u'|', u'-');
    }
};
}   // namespace

// The register shows the ledger accounts by the chart's rule; a new
// counterparty belongs to the station's division.
TEST_F(DKontrahentSuite, LedgerAccountsAndTheDivision)
{
    Services::Install<IPlanKont>(std::make_shared<DashedChart>());
    const auto chart = qScopeGuard([] { Services::Install<IPlanKont>(nullptr); });
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, kontofk, kontofk2) VALUES ('{K-A}', 'A', 'A', '*|201|01', '')");
    module->OpenKontrah();
    ASSERT_TRUE(module->cdsKontrah->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{K-A}"))));
    TField *account = module->cdsKontrah->FieldByName(QStringLiteral("KontoFK"));
    EXPECT_EQ(account->DisplayText(), QStringLiteral("201-01"));
    EXPECT_EQ(account->AsString(), QStringLiteral("*|201|01"));

    const int before = SorvanInfo().BranchNo;
    SorvanInfo().BranchNo = 4;
    const auto branch = qScopeGuard([before] { SorvanInfo().BranchNo = before; });
    ASSERT_TRUE(module->ShlEEKontrah->EditRecord(Variant(), TPersistentDataSetBrowseShell::saInsert));
    EXPECT_EQ(f("oddzial")->AsInteger(), 4);
}
