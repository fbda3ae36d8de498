// The document data module on the real server: its dictionaries, the new
// document's placeholder header from the new action to the save or to its
// drop (also as another station holding the program's account would try
// it), the checks before a new document, and the header's and positions'
// events.

#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SessionAccount.h"

#include "goods/delta/D_OperDelta.h"

#include "db/SqlErrors.h"

#include <QScopeGuard>
#include <QThread>

namespace {

using namespace Qt::StringLiterals;

class DocumentModule : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "numdok_taken", "auto_num", "Magazyny"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec(QStringLiteral("DELETE FROM %1._opng_placeholders").arg(auth()));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG'), (2, 'Drugi', 'M2')");
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol) VALUES ('{K1}', 'Odbiorca', 'ODB'), "
             "('{KD}', 'Usunięty', 'USU')");
        exec("UPDATE kontrah SET deleted = 1 WHERE GUID = '{KD}'");
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID) VALUES "
             "('{G1}', 'G1', 'Gwoździe', 15, 0, '')");
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 100)");
        ResetOperKinds();
        OperKinds()[1].mask = QStringLiteral("FV %N/%YYYY");
        SetNumDokSupport(std::make_shared<TNumDokSupport>());
        FreeOperDelta();
        module = std::make_unique<TDSprzedaz>();
        ctrl = module->Controller();
        ctrl->WorkingDateOverride = day(2026, 6, 1);
        ctrl->ShowSaveProgress = false;
    }
    void TearDown() override
    {
        module.reset();
        TDSprzedaz::KindDialog() = nullptr;
        FreeOperDelta();
        SetNumDokSupport(nullptr);
        ResetOperKinds();
        DocumentController::TearDown();
    }
    QString auth() const { return QStringLiteral("`%1_auth`").arg(Db().Name()); }
    TDataSet *header() { return ctrl->GetDataSet(); }
    TDataSet *positions() { return ctrl->GetPoDataSet(); }
    TField *h(const char *name) { return header()->FieldByName(QString::fromLatin1(name)); }
    TField *p(const char *name) { return positions()->FieldByName(QString::fromLatin1(name)); }
    void setH(const char *name, const Variant &v)
    {
        if (header()->State() != dsEdit && header()->State() != dsInsert)
            header()->Edit();
        h(name)->SetValue(v);
    }
    // A new document of the kind from the module's controller, the kind
    // chosen by the caller.
    bool create(int rodzaj, int from = 1, int to = 0)
    {
        ctrl->NewParams = TNgTransact();
        ctrl->NewParams.AskKind = false;
        ctrl->NewParams.Rodzaj = rodzaj;
        ctrl->NewParams.ZMagazynu = from;
        ctrl->NewParams.DoMagazynu = to;
        return ctrl->ExecuteAction(17, Variant(), false);
    }
    void position(double ilosc, double cena)
    {
        positions()->Append();
        p("idntowr")->SetAsString(u"{G1}"_s);
        module->PozycjeShell()->ServerLookupField(p("idntowr"));
        p("Ilosc")->SetAsFloat(ilosc);
        p("cenanet")->SetAsFloat(cena);
        p("idnvat")->SetAsInteger(15);
        const double net = std::round(ilosc * cena * 100) / 100;
        const double vat = std::round(net * 23) / 100;
        p("wartnet")->SetAsFloat(net);
        p("wartvat")->SetAsFloat(vat);
        p("wartbrt")->SetAsFloat(net + vat);
        positions()->Post();
    }
    QString row(const QString &guid)
    {
        return probe(QStringLiteral("SELECT CONCAT(nrdokfin, '|', nrdokmag, '|', deleted) FROM opng WHERE GUID = '%1'")
                         .arg(guid));
    }
    QString count(const char *sql) { return probe(QString::fromUtf8(sql)); }

    std::unique_ptr<TDSprzedaz> module;
    TINgPoCOMSprzed *ctrl = nullptr;
};

// ---------------------------------------------------------------- made with the module

TEST_F(DocumentModule, TheModuleComesWithItsListsAndAsksBeforePrinting)
{
    const auto rows = [](TClientDataSet *ds) {
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << QStringLiteral("%1 %2").arg(ds->FieldByName(u"idn"_s)->AsInteger()).arg(ds->FieldByName(u"opis"_s)->AsString());
        return out;
    };
    const QStringList kpr = rows(module->SlownikKPR());
    ASSERT_EQ(kpr.size(), 10);
    QStringList ids;
    for (const QString &r : kpr)
        ids << r.section(u' ', 0, 0);
    EXPECT_EQ(ids.join(u','), u"7,8,10,11,12,13,14,17,16,0"_s);
    EXPECT_EQ(kpr.first(), u"7 Przychód ze sprzedaży towarów i usług"_s);
    EXPECT_EQ(kpr.last(), u"0 Bez zapisu do książki"_s);
    EXPECT_EQ(rows(module->OdliczenieVAT()),
              (QStringList{u"0 100%"_s, u"1 50%"_s, u"2 0%"_s, u"3 75%"_s, u"4 20%"_s, u"5 25%"_s}));

    // Print mode: "ask" when made and after every document; a mode given stays.
    EXPECT_EQ(module->GetControllerMode(), 2);
    EXPECT_EQ(module->ControllerWithMode(4), ctrl);
    EXPECT_EQ(module->GetControllerMode(), 4);
    module->ControllerWithMode(0);
    module->ResetController();
    EXPECT_EQ(module->GetControllerMode(), 2);

    // The last issue date: yesterday without receipts and invoices, else the newest one's.
    EXPECT_EQ(double(module->LastIssueDate()), double(Date() - 1));
    exec("INSERT INTO opng (GUID, rodzaj, datawystaw) VALUES ('{F1}', 1, '2026-05-20'), ('{W1}', 10, '2026-05-28')");
    module->ReadLastIssueDate();
    EXPECT_EQ(double(module->LastIssueDate()), double(Date() - 1)) << "read again only when due";
    module->ResetController();
    EXPECT_EQ(double(module->LastIssueDate()), double(day(2026, 5, 20)));
}

// ---------------------------------------------------------------- the placeholder header

TEST_F(DocumentModule, ANewDocumentIsAPlaceholderUntilItsSaveAndGoneWhenGivenUp)
{
    ASSERT_TRUE(create(1)) << shown().toStdString();
    const QString guid = ctrl->GetKeyValue().ToString();
    EXPECT_EQ(row(guid), u"LOCKED|LOCKED|1"_s) << "stored at once";
    EXPECT_EQ(h("nrdokfin")->AsString(), QString()) << "the editor shows no number";
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng WHERE deleted = 0"), u"0"_s) << "no register shows it";

    // Saved: the same row becomes the numbered document.
    setH("kontrGUID", u"{K1}"_s);
    header()->Post();
    position(3, 10);
    EXPECT_TRUE(module->SaveDocument()) << shown().toStdString();
    EXPECT_EQ(row(guid), u"FV 1/2026||0"_s);
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"1"_s);
    module->ResetController();
    EXPECT_EQ(row(guid), u"FV 1/2026||0"_s) << "closing a saved document drops nothing";

    // Given up: asked, No keeps the placeholder, Yes drops it with its positions.
    ASSERT_TRUE(create(1));
    const QString second = ctrl->GetKeyValue().ToString();
    exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, idntowr, ilosc) VALUES ('{PX}', '%1', '{G1}', 1)").arg(second));
    services.Screen->Calls.clear();
    services.Screen->Answers = {false};
    EXPECT_FALSE(module->DropAbandonedDocument());
    EXPECT_EQ(shown(), u"Question:Dokument ten nie został zaakceptowany!\rCzy na pewno chcesz z niego zrezygnować ?"_s);
    EXPECT_EQ(row(second), u"LOCKED|LOCKED|1"_s);
    services.Screen->Answers = {true};
    EXPECT_TRUE(module->DropAbandonedDocument()) << shown().toStdString();
    EXPECT_EQ(row(second), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM oppo WHERE GUID = '{PX}'"), u"0"_s);
    EXPECT_EQ(probe(QStringLiteral("SELECT CAST(ilosc AS DECIMAL(19,2)) FROM TowrPo WHERE IdnTowr = '{G1}'")),
              u"97"_s)
        << "the stock is the saved sale's only";

    // Closed unsaved (the editor asked already): dropped without a question.
    ASSERT_TRUE(create(1));
    const QString third = ctrl->GetKeyValue().ToString();
    services.Screen->Calls.clear();
    module->ResetController();
    EXPECT_EQ(row(third), QString()) << shown().toStdString();
    EXPECT_TRUE(services.Screen->Calls.filter(u"Question"_s).isEmpty()) << shown().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"1"_s);
}

// What another station holding the program's account could try on the
// placeholders through the server's routine, and the sweep of the
// placeholders of sessions that ended.
TEST_F(DocumentModule, TheServerDropsOnlyPlaceholdersAndSweepsThoseOfEndedSessions)
{
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"h7_station"_s, u"h7-Haslo-1"_s);
    auto mine = account.Connect("PA", "ala");
    auto other = account.Connect("PB", "ola");
    const auto placeholder = [](TSQLConnection &c, const QString &guid) {
        c.ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, nrdokmag, deleted) "
                                       "VALUES ('%1', 1, 'LOCKED', 'LOCKED', 1)")
                            .arg(guid));
        c.ExecuteDirect(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, idntowr, ilosc) VALUES ('%1-P', '%1', '{G1}', 1)")
                            .arg(guid));
    };
    const auto fails = [](TSQLConnection &c, const QString &sql) {
        try {
            c.ExecuteDirect(sql);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    placeholder(*other, u"{OTHER}"_s);
    placeholder(*mine, u"{MINE}"_s);
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, nrdokmag, deleted) VALUES ('{SAVED}', 1, 'FV 9/2026', '', 0)");
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, nrdokmag, deleted) VALUES ('{DEL}', 1, 'FV 8/2026', '', 1)");
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM %1._opng_placeholders").arg(auth())), u"2"_s)
        << "each placeholder is noted with its session";

    struct Case {
        const char *name, *guid, *refusal;
    } cases[] = {
        {"a saved document", "{SAVED}", "Dokument został już zapisany"},
        {"a deleted document with a number", "{DEL}", "Dokument został już zapisany"},
        {"another open session's placeholder", "{OTHER}", "zakładany na innym stanowisku"},
        {"a quote in the key", "' OR 1=1 -- ", ""},
        {"no such document", "{NONE}", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString error =
            fails(*mine, QStringLiteral("CALL opng_placeholder('Drop', %1)").arg(mine->QuotedString(QString::fromUtf8(c.guid))));
        if (*c.refusal) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
        } else {
            EXPECT_EQ(error, QString());
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"4"_s);
        EXPECT_EQ(count("SELECT COUNT(*) FROM oppo"), u"2"_s);
    }
    // Inside an open or an XA transaction nothing is dropped (a commit
    // of the routine would end the caller's transaction).
    mine->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_TRUE(fails(*mine, u"CALL opng_placeholder('Drop', '{MINE}')"_s).contains(u"transakcj"_s));
    mine->ExecuteDirect(u"ROLLBACK"_s);
    mine->ExecuteDirect(u"XA START 'h7'"_s);
    EXPECT_NE(fails(*mine, u"CALL opng_placeholder('Drop', '{MINE}')"_s), QString());
    mine->ExecuteDirect(u"XA END 'h7'"_s);
    mine->ExecuteDirect(u"XA ROLLBACK 'h7'"_s);
    EXPECT_EQ(row(u"{MINE}"_s), u"LOCKED|LOCKED|1"_s);

    // A temporary table named like the header or positions table does not
    // stand in for them, and an unknown action is refused.
    mine->ExecuteDirect(u"CREATE TEMPORARY TABLE opng (GUID VARCHAR(38), nrdokfin VARCHAR(200), nrdokmag VARCHAR(30), "
                        "deleted INT)"_s);
    mine->ExecuteDirect(u"CREATE TEMPORARY TABLE oppo (GUID VARCHAR(38), GUIDNg VARCHAR(38))"_s);
    mine->ExecuteDirect(u"INSERT INTO opng VALUES ('{SAVED}', 'LOCKED', 'LOCKED', 1)"_s);
    EXPECT_NE(fails(*mine, u"CALL opng_placeholder('Drop', '{SAVED}')"_s), QString());
    EXPECT_NE(fails(*mine, u"CALL opng_placeholder('Wipe', '{MINE}')"_s), QString());
    EXPECT_EQ(fails(*mine, u"CALL opng_placeholder('Drop', '{MINE}')"_s), QString());
    EXPECT_EQ(row(u"{MINE}"_s), QString()) << "its own placeholder is dropped";
    EXPECT_EQ(count("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '{MINE}'"), u"0"_s);
    EXPECT_EQ(row(u"{SAVED}"_s), u"FV 9/2026||0"_s);

    // The sweep leaves the placeholder of an open session; once that
    // session has logged off, its placeholder and positions go.
    EXPECT_EQ(fails(*mine, u"CALL opng_placeholder('Sweep', '')"_s), QString());
    EXPECT_EQ(row(u"{OTHER}"_s), u"LOCKED|LOCKED|1"_s);
    exec(QStringLiteral("UPDATE %1._db_logons SET state = 'OFF', closed_at = NOW() WHERE connection_id = %2")
             .arg(auth())
             .arg(other->ConnectionId()));
    EXPECT_EQ(fails(*mine, u"CALL opng_placeholder('Sweep', '')"_s), QString());
    EXPECT_EQ(row(u"{OTHER}"_s), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '{OTHER}'"), u"0"_s);
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"2"_s) << "the saved and the deleted documents stay";
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM %1._opng_placeholders").arg(auth())), u"0"_s);

    // Without a logon session the connection is the owner: a connection
    // killed in the middle of its new document leaves it to the sweep.
    auto bare = account.Connect(nullptr, nullptr);
    placeholder(*bare, u"{BARE}"_s);
    exec(QStringLiteral("CALL opng_placeholder('Sweep', '')"));
    EXPECT_EQ(row(u"{BARE}"_s), u"LOCKED|LOCKED|1"_s) << "its connection is still there";
    const uint64_t id = bare->ConnectionId();
    exec(QStringLiteral("KILL %1").arg(id));
    bare.reset();
    for (int i = 0; i < 50 && probe(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1")
                                        .arg(id)) != u"0"_s;
         ++i)
        QThread::msleep(20);
    exec(QStringLiteral("CALL opng_placeholder('Sweep', '')"));
    EXPECT_EQ(row(u"{BARE}"_s), QString());

    // A log-off's sweep of the sessions takes the placeholders with them.
    auto leaving = account.Connect("PC", "ela");
    placeholder(*leaving, u"{LEFT}"_s);
    exec(QStringLiteral("UPDATE %1._db_logons SET state = 'OFF', closed_at = NOW() WHERE connection_id = %2")
             .arg(auth())
             .arg(leaving->ConnectionId()));
    exec(QStringLiteral("CALL _sys_logon_sweep()"));
    EXPECT_EQ(row(u"{LEFT}"_s), QString());
}

// ---------------------------------------------------------------- before a new document

TEST_F(DocumentModule, ANewDocumentWhoseKindIsAskedIsCheckedBeforeItsHeaderExists)
{
    struct Case {
        const char *name;
        int kind, from, to;   // the dialog's answer; kind -1 cancels
        const char *shown;    // what the user is told
        bool made;
    } cases[] = {
        {"the choice cancelled", -1, 0, 0, "", false},
        {"a WZ without warehouses", 10, 0, 0, "Message:Magazyny nie zostały zdeklarowane!", false},
        {"a purchase cost needs no warehouse", 23, 0, 0, "", true},
        {"an MM within one warehouse", 9, 1, 1,
         "Message:Przy wystawianiu dokumentu przesunięcia międzymagazynowego \"MM\",\rmagazyn źródłowy musi być "
         "różny od docelowego.\rOperacja zostanie zignorowana!",
         false},
        {"an MM between two", 9, 1, 2, "", true},
        {"a WZ from one warehouse", 10, 1, 0, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM opng");
        services.Screen->Calls.clear();
        int asked = 0;
        TDSprzedaz::KindDialog() = [&](TNgTransact &params, TGroupSet groups) {
            ++asked;
            EXPECT_EQ(groups, TGroupSet(0x3F));
            params.Rodzaj = c.kind;
            params.ZMagazynu = c.from;
            params.DoMagazynu = c.to;
            return c.kind;
        };
        ctrl->NewParams = TNgTransact();
        EXPECT_EQ(ctrl->ExecuteAction(17, Variant(), false), c.made);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(shown(), QString::fromUtf8(c.shown));
        EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), QString::number(c.made ? 1 : 0));
        if (c.made) {
            EXPECT_EQ(h("rodzaj")->AsInteger(), c.kind);
        }
        module->ResetController();
        EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"0"_s);
    }

    // A receipt into the warehouse asks whether it is temporary (Yes first).
    TDSprzedaz::KindDialog() = [](TNgTransact &params, TGroupSet) {
        params.Rodzaj = 12;
        params.DoMagazynu = 1;
        return 12;
    };
    services.Screen->Calls.clear();
    services.Screen->Answers = {true};
    ctrl->NewParams = TNgTransact();
    ASSERT_TRUE(ctrl->ExecuteAction(17, Variant(), false));
    EXPECT_EQ(shown(), u"Question:"_s + TDSprzedaz::TemporaryQuestion);
    EXPECT_EQ(h("Tymczasowa")->AsInteger(), 1);
    module->ResetController();

    // A kind the caller chose is not asked again, nor checked here.
    services.Screen->Calls.clear();
    TDSprzedaz::KindDialog() = [](TNgTransact &, TGroupSet) {
        ADD_FAILURE() << "asked again";
        return -1;
    };
    ASSERT_TRUE(create(12, 0, 1));
    EXPECT_EQ(shown(), QString());
    module->ResetController();
    // Without a kind dialog a document that asks for its kind is refused.
    TDSprzedaz::KindDialog() = nullptr;
    ctrl->NewParams = TNgTransact();
    EXPECT_FALSE(ctrl->ExecuteAction(17, Variant(), false));
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"0"_s);
}

// ---------------------------------------------------------------- header and positions

TEST_F(DocumentModule, ANewHeaderTakesItsKindsDefaults)
{
    struct Case {
        const char *name;
        int kind, waluta, from, to;
        bool fiscal;
        int kolumnaKPR, nettoDoRozrach, przeliczenie;
    } cases[] = {
        {"a sales invoice", 1, 0, 1, 0, false, 7, 0, 0},
        {"a receipt with a fiscal printer", 0, 0, 1, 0, true, 7, 0, 1},
        {"a purchase invoice", 5, 0, 0, 1, false, 10, 0, 0},
        {"an intra-EU acquisition", 81, 0, 0, 1, false, -1, 1, 0},
        {"a purchase cost", 23, 0, 0, 0, false, 14, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OPNGInfo().DrukarkaFiskalna = c.fiscal;
        ASSERT_TRUE(create(c.kind, c.from, c.to)) << shown().toStdString();
        if (c.kolumnaKPR >= 0) {
            EXPECT_EQ(h("kolumnaKPR")->AsInteger(), c.kolumnaKPR);
        }
        EXPECT_EQ(h("NettoDoRozrach")->AsInteger(), c.nettoDoRozrach);
        EXPECT_EQ(h("Przeliczenie_B_N")->AsInteger(), c.przeliczenie);
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(kolumnaKPR, '|', CAST(NettoDoRozrach AS SIGNED)) FROM opng WHERE GUID = '%1'")
                            .arg(ctrl->GetKeyValue().ToString())),
                  QStringLiteral("%1|%2").arg(h("kolumnaKPR")->AsInteger()).arg(c.nettoDoRozrach))
            << "the placeholder stores them";
        module->ResetController();
    }
    OPNGInfo().DrukarkaFiskalna = false;
}

TEST_F(DocumentModule, HeaderFieldsKeepTheirDatesRatesAndWarnings)
{
    // The payment form's days from the issue date; the expected payment
    // later by the counterparties' setting.
    reg().WriteInteger(u"DniPowiekszeniaDatyPlatnosciOczekiwanej"_s, 3, u"Kontrah"_s);
    ASSERT_TRUE(create(1));
    setH("datawystaw", Variant(day(2026, 6, 1)));
    setH("sposobplatn", 2);
    EXPECT_EQ(double(h("dataplatnosci")->AsDateTime()), double(day(2026, 6, 15)));
    EXPECT_EQ(double(h("dataplatnosci_oczekiwana")->AsDateTime()), double(day(2026, 6, 18)));

    // The settlement's rate follows the document's in the same currency only.
    setH("waluta", 978);
    setH("waluta_rozliczen", 978);
    setH("kurs", 4.25);
    EXPECT_DOUBLE_EQ(h("kurs_rozliczen")->AsFloat(), 4.25);
    setH("waluta_rozliczen", 0);
    setH("kurs_rozliczen", 1.0);
    setH("kurs", 4.30);
    EXPECT_DOUBLE_EQ(h("kurs_rozliczen")->AsFloat(), 1.0);

    // A VAT date before the sale is pointed out; it stays.
    services.Screen->Calls.clear();
    setH("datasprzed", Variant(day(2026, 6, 10)));
    setH("data_vat", Variant(day(2026, 6, 5)));
    EXPECT_EQ(shown(), u"Warning:"_s + TDSprzedaz::DataVatText);
    EXPECT_EQ(double(h("data_vat")->AsDateTime()), double(day(2026, 6, 5)));
    services.Screen->Calls.clear();
    setH("data_vat", Variant(day(2026, 6, 12)));
    EXPECT_EQ(shown(), QString());
    header()->Post();
    module->ResetController();

    // A warehouse document carries one date.
    ASSERT_TRUE(create(10));
    setH("datawystaw", Variant(day(2026, 6, 3)));
    setH("datasprzed", Variant(day(2026, 6, 9)));
    header()->Post();
    EXPECT_EQ(double(h("datasprzed")->AsDateTime()), double(day(2026, 6, 3)));
    EXPECT_EQ(double(h("datawplywu")->AsDateTime()), double(day(2026, 6, 3)));
    module->ResetController();

    // A deleted counterparty is said; it stays.
    ASSERT_TRUE(create(1));
    services.Screen->Calls.clear();
    setH("kontrGUID", u"{KD}"_s);
    EXPECT_EQ(services.Screen->Calls.filter(TDSprzedaz::DeletedKontrahentText).size(), 1) << shown().toStdString();
}

TEST_F(DocumentModule, PositionsWarnOfPartPackagesAndTakeTheirCountingFromATypedValue)
{
    reg().WriteBool(u"TylkoPelneOpakowania"_s, true, TOPNGInfo::SettingsPath);
    ASSERT_TRUE(create(1));
    struct Case {
        double ilosc, pack;
        const char *shown;
    } packs[] = {{7, 3, "Warning:U W A G A  Ilość musi być wielokrotnością liczby 3 "}, {6, 3, ""}, {5, 0, ""}, {2.5, 0.5, ""}};
    positions()->Append();
    for (const auto &c : packs) {
        SCOPED_TRACE(c.ilosc);
        services.Screen->Calls.clear();
        p("ilewopakowaniu")->SetAsFloat(c.pack);
        p("ilosc")->SetAsFloat(c.ilosc);
        EXPECT_EQ(shown(), QString::fromUtf8(c.shown));
        EXPECT_DOUBLE_EQ(p("ilosc")->AsFloat(), c.ilosc) << "the quantity stays";
    }

    // A typed value: the position is counted from it.
    struct Entry {
        const char *field, *text;
        int before, after;
    } entries[] = {{"wartnetWal", "120,50", 0, 1}, {"wartnetWal", "99", 2, 2}, {"wartbrt", "123", 1, 4},
                   {"wartvat", "23", 1, 6}};
    for (const auto &e : entries) {
        SCOPED_TRACE(e.field);
        p("Rodzaj_Przeliczenia")->SetAsInteger(e.before);
        p(e.field)->SetText(QString::fromUtf8(e.text));
        EXPECT_EQ(p("Rodzaj_Przeliczenia")->AsInteger(), e.after);
        EXPECT_DOUBLE_EQ(p(e.field)->AsFloat(), QString::fromUtf8(e.text).replace(u',', u'.').toDouble());
    }
    positions()->Cancel();

    // The purchase price: value by quantity, none for no quantity.
    positions()->Append();
    p("wartnet")->SetAsFloat(50);
    p("ilosc")->SetAsFloat(0);
    EXPECT_EQ(TDSprzedaz::PurchasePriceOf(positions()), 0.0);
    p("ilosc")->SetAsFloat(4);
    EXPECT_EQ(TDSprzedaz::PurchasePriceOf(positions()), 12.5);
    positions()->Cancel();
}

TEST_F(DocumentModule, SettingTheTemporaryFlagSavesOnlyAChange)
{
    ASSERT_TRUE(create(1));
    const QString guid = ctrl->GetKeyValue().ToString();
    setH("kontrGUID", u"{K1}"_s);
    header()->Post();
    position(1, 10);
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    module->ResetController();

    Trace.clear();
    EXPECT_TRUE(module->SetTemporary(guid, 0));
    EXPECT_EQ(traced(u"UPDATE"_s), 0) << Trace.join(u'\n').toStdString();
    EXPECT_TRUE(module->SetTemporary(guid, 1)) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(N.Tymczasowa, '|', P.Tymczasowa) FROM opng N JOIN oppo P ON "
                                   "P.GUIDNg = N.GUID WHERE N.GUID = '%1'")
                        .arg(guid)),
              u"1|1"_s);
    EXPECT_TRUE(module->ConvertTemporaryToNormal(guid)) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT Tymczasowa FROM opng WHERE GUID = '%1'").arg(guid)), u"0"_s);
}

}   // namespace
