// The presenters of no business area and the automatic one: the weighing
// sheet printed from the weighing rows as the server reads them,
// the first section's statements CALL1..CALL3, and the automatic presenter
// handing requests on by the object's kind and the scenario's presenter.

#include "PrintingFixture.h"

#include "printing/presenter/AutoPresentRep.h"
#include "printing/presenter/DefaultPresentRep.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "dialogs/DbGuiSupport.h"
#include "report/Report.h"
#include "support/StubPresentRep.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Takes the scenario named in Pick from the alternatives offered, and
// records each offer.
class ScenarioChoice : public TDbGuiSupport {
public:
    bool ChoiceFromDataSet(const QString &, TDataSet *DataSet, int, int) override
    {
        QStringList names;
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
            names << DataSet->FieldByName(u"GUID"_s)->AsString();
        Offers << names.join(u',');
        return !Pick.isEmpty() && DataSet->Locate(u"GUID"_s, Variant(Pick));
    }
    QStringList Offers;
    QString Pick;
};

// A serving presenter that records the requests handed to it.
struct Forwarded {
    QString Kind, Call, Scenario, Object, Params;
};
class ForwardRecorder : public StubPresentRep {
public:
    ForwardRecorder(QString Kind, std::vector<Forwarded> &Log, bool Answer)
        : m_kind(std::move(Kind)),
          m_log(Log),
          m_answer(Answer)
    {}
    bool PresentForGUID(const QString &S, const QString &G, TPresentMode, const Variant &, const Variant &,
                        const QString &P) override
    {
        m_log.push_back({m_kind, u"GUID"_s, S, G, P});
        return m_answer;
    }
    bool PresentForShell(const QString &S, TClientDataSetBrowseShell *, TPresentMode, const Variant &, const Variant &,
                         const QString &P) override
    {
        m_log.push_back({m_kind, u"Shell"_s, S, QString(), P});
        return m_answer;
    }

private:
    QString m_kind;
    std::vector<Forwarded> &m_log;
    bool m_answer;
};

}   // namespace

class AreaPresenters : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        exec(u"DELETE FROM %1.grupy_osob WHERE osobaGUID IN ('EWA', 'JAN')"_s.arg(auth));
        exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'ALL'), ('EWA', '{G1}'), "
             "('JAN', 'ALL'), ('JAN', '{G2}')"_s.arg(auth));
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:15:20"_s; };
        for (const char *table : {"crm_commisions", "crm_spedycje", "wazenia_po", "oppo", "opng", "zmng"})
            exec(u"DELETE FROM %1"_s.arg(QLatin1String(table)));
        exec(u"DELETE FROM kontrah WHERE GUID = '{KH}'"_s);
        exec(u"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{KH}', 'BUD', 'Budimex Sp. z o.o.')"_s);
        exec(u"INSERT INTO crm_commisions (GUID, temat) VALUES ('{T1}', 'Kruszywo')"_s);
        exec(u"INSERT INTO crm_spedycje (commisionGUID, nrwewn, DataWyjazdu, nr_rej, kierowca_info, ugrpguid) VALUES "
             "('{T1}', 'W/7', '2026-03-05 07:30:00', 'KR 1234X', 'Jan Obcy', '{G1}')"_s);
        exec(u"INSERT INTO opng (idn, GUID, rodzaj, nrdokmag, kontrnazwa) VALUES (10, '{WZ}', 10, 'WZ 1/2026', 'B')"_s);
        exec(u"INSERT INTO oppo (idnoper, GUIDNg, GUID, lp, towrsymb, towrnazwa, jednostka, ilosc) VALUES "
             "(10, '{WZ}', '{P1}', 1, 'PIA', 'Piasek płukany', 't', 25.5)"_s);
        // The scenario as delivered, over the program's own template.
        exec(
            u"INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('ZELTO_WAZENIE.xml', 'ZELTO_WAZENIE.xml', "
            "'PRN')"_s);
        exec(u"INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('ZELTO_WAZENIE', 'Specyfikacja "
             "ważenia', 'ALL')"_s);
        exec(u"DELETE FROM rep_sekcje WHERE scenario IN ('ZELTO_WAZENIE', 'T15_INNY')"_s);
        exec(u"DELETE FROM rep_scenariusze WHERE GUID LIKE 'T15\\_%'"_s);
        section(u"ZELTO_WAZENIE"_s, QString());
        defaultPresenter.Collector.ShowProgress = false;
        defaultPresenter.Collector.PrintReport = [this](TReport &report, TFRCollectorItem &) {
            QStringList pages;
            for (int i = 0; i < report.PageCount(); ++i)
                pages << report.PageTexts(i).join(u'|');
            Printed << pages.join(u"\n"_s);
            return true;
        };
        choice = std::make_shared<ScenarioChoice>();
        Services::Install<IDbGuiSupport>(choice);
        savedServing = TRAutoPresentRep::ServingPresenters();
    }
    void TearDown() override
    {
        TRAutoPresentRep::ServingPresenters() = savedServing;
        Services::Install<IDbGuiSupport>(nullptr);
        PrintingFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void section(const QString &scenario, const QString &params)
    {
        exec(u"REPLACE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, ShowDialog) VALUES "
             "('%1', 1, 'ZELTO_WAZENIE.xml', %2, 'WAZ', 'Specyfikacja', 1, 1)"_s.arg(scenario,
                                                                                     conn->QuotedString(params)));
    }
    // A weighing of trip T1: loaded from empty W1 to W2 kilograms.
    void weighing(int idn, const QString &group, double w1, double w2, const QString &state = u"END"_s)
    {
        exec(u"INSERT INTO wazenia_po (idn, FId, IdnOper, KontrGUID, State, Towar, W1, W1_AT, W2, W2_AT, ugrpguid) "
             "VALUES (%1, '{T1}', %2, '{KH}', '%3', 'Piasek %1', %4, '2026-03-05 08:00:00' + INTERVAL %1 MINUTE, %5, "
             "'2026-03-05 09:00:00' + INTERVAL %1 MINUTE, '%6')"_s.arg(idn)
                 .arg(idn == 1 ? 10 : 0)
                 .arg(state)
                 .arg(w1, 0, 'f', 3)
                 .arg(w2, 0, 'f', 3)
                 .arg(group));
    }
    bool sheet(const QString &idn)
    {
        return defaultPresenter.PresentForGUID(WeighingScenario, idn, pmPrint, {}, {}, {});
    }
    QString messages() const { return services.Screen->Calls.join(u'\n'); }
    // The serving presenters recorded, each answering Answer.
    void recordForwards(bool Answer = true)
    {
        TRAutoPresentRep::ServingPresenters() = [this, Answer](const QString &kind) -> std::unique_ptr<IPresentRep> {
            return std::make_unique<ForwardRecorder>(kind, forwards, Answer);
        };
    }

    TRDefaultPresentRep defaultPresenter;
    QStringList Printed;
    std::shared_ptr<ScenarioChoice> choice;
    std::vector<Forwarded> forwards;
    std::function<std::unique_ptr<IPresentRep>(const QString &)> savedServing;
};

// The sheet prints the weighing's figures as the weighings hold
// them: over generated trips of weighings, each net weight and the
// trip's total on the paper equal the view's.
TEST_F(AreaPresenters, WeighingSheetPrintsTheServersFigures)
{
    QRandomGenerator random(1520);
    // A figure as the server gives it ("16780,872"), as the paper shows it.
    const auto printed = [](const QString &v) {
        return QLocale(QLocale::Polish)
            .toString(QLocale(QLocale::Polish).toDouble(v), 'f', 3)
            .replace(QChar(0xA0), u' ')
            .replace(QChar(0x202F), u' ');
    };
    for (int round = 0; round < 4; ++round) {
        exec(u"DELETE FROM wazenia_po"_s);
        const int count = 1 + int(random.bounded(4));
        for (int i = 1; i <= count; ++i)
            weighing(i, u"{G1}"_s, 8000 + random.bounded(4000) + random.bounded(1000) / 1000.0,
                     20000 + random.bounded(30000) + random.bounded(1000) / 1000.0, i == 3 ? u"CANCEL"_s : u"END"_s);
        weighing(9, u"{G2}"_s, 1000, 2000);   // another group's, on the same trip
        Printed.clear();
        ASSERT_TRUE(sheet(u"1"_s)) << messages().toStdString();
        ASSERT_EQ(Printed.size(), 1);
        const QString text = QString(Printed.front()).replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ');
        for (const QString &expected : {u"Specyfikacja ważenia"_s, u"nr 1"_s, u"Budimex Sp. z o.o."_s, u"WZ 1/2026"_s,
                                        u"Piasek płukany"_s, u"KR 1234X"_s, u"Jan Obcy"_s})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        // The figures from the weighings themselves (the view's rows are the
        // user's groups' rows).
        const QString net = printed(probe(u"SELECT ABS(W2 - W1) FROM wazenia_po WHERE idn = 1"_s));
        const QString total = printed(probe(u"SELECT SUM(ABS(W2 - W1)) FROM wazenia_po WHERE FId = '{T1}' AND "
                                            "State <> 'CANCEL' AND ugrpguid = '{G1}'"_s));
        EXPECT_TRUE(text.contains(net)) << net.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(total)) << total.toStdString() << "\n" << text.toStdString();
        // The other group's weighing and the cancelled one are not on the trip's list.
        EXPECT_FALSE(text.contains(u"Piasek 9"_s)) << text.toStdString();
        EXPECT_EQ(text.contains(u"Piasek 3"_s), false) << text.toStdString();
    }
    // The page as a picture, written to PDF and drawn.
    const QString out = folder.filePath(u"pdf"_s);
    QDir().mkpath(out);
    ASSERT_TRUE(defaultPresenter.PresentForGUID(WeighingScenario, u"1"_s, pmPDF, {}, {},
                                                u"PrintMode=PDF;OutputPath=%1"_s.arg(out)));
    const QStringList files = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    QProcess::execute(u"pdftoppm"_s,
                      {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, out + u'/' + files.front(),
                       QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/specyfikacja-wazenia"_s});
}

// What the sheet refuses: a number of no weighing, another group's
// weighing, a key that is not a number, any other scenario.
TEST_F(AreaPresenters, WeighingSheetPrintsOnlyTheUsersWeighings)
{
    weighing(1, u"{G1}"_s, 10000, 30000);
    weighing(2, u"{G2}"_s, 10000, 30000);
    for (const QString &key : {u"2"_s, u"77"_s, u"1 OR 1=1"_s, u"1' OR '1'='1"_s, QString()}) {
        services.Screen->Calls.clear();
        EXPECT_FALSE(sheet(key)) << key.toStdString();
        EXPECT_TRUE(messages().contains(u"Nie odnaleziono ważenia"_s)) << messages().toStdString();
    }
    EXPECT_TRUE(Printed.isEmpty());
    // Another scenario with its sections and statements prints nothing.
    exec(u"INSERT INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('T15_INNY', 'Inny', 'ALL')"_s);
    section(u"T15_INNY"_s, u"CALL1=SELECT 1 AS x"_s);
    EXPECT_FALSE(defaultPresenter.PresentForGUID(u"T15_INNY"_s, u"1"_s, pmPrint, {}, {}, {}));
    EXPECT_TRUE(Printed.isEmpty());
    // The cost statement of job orders says it is not there yet.
    exec(u"INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('SL_ZLEC_KOSZTOWE', 'Koszty', 'ALL')"_s);
    section(u"SL_ZLEC_KOSZTOWE"_s, QString());
    services.Screen->Calls.clear();
    EXPECT_FALSE(defaultPresenter.PresentForGUID(JobOrderCostScenario, u"{Z}"_s, pmPrint, {}, {}, {}));
    EXPECT_TRUE(messages().contains(u"nie jest jeszcze dostępne"_s)) << messages().toStdString();
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'SL_ZLEC_KOSZTOWE'"_s);
    // The procedure knows one sheet of three parts.
    for (const QString &call : {u"CALL fr_zelto_fv_spec('SPEC30', '1', '', '', '1')"_s,
                                u"CALL fr_zelto_fv_spec('SPEC29', '1', '', '', '4')"_s})
        EXPECT_THROW(exec(call), Exception) << call.toStdString();
}

// The first section's statements: each named one fills its dataset with the
// weighing's number bound where "%s" or [GUID] stands; a second "%s" stops
// the request; a section parameter answers a variable of its name.
TEST_F(AreaPresenters, SectionStatementsFillTheirOwnDatasets)
{
    weighing(1, u"{G1}"_s, 10000, 30000);
    const struct {
        QString Params;
        bool Printed;
        QStringList Filled;   // name=first value of column v
        QString Message;
    } cases[] = {
        {u"CALL2=SELECT %s AS v"_s, true, {u"frDBTowrCallValue2=1"_s}, QString()},
        {u"CALL1=SELECT IDN AS v FROM v_wazenia_po WHERE IDN = [GUID]\nCALL3=SELECT CONCAT('#', '%s') AS v"_s,
         true,
         {u"frDBTowrCallValue=1"_s, u"frDBTowrCallValue3=#1"_s},
         QString()},
        {u"CALL1=SELECT %s AS v, %s AS w"_s, false, {}, u"więcej niż jedno miejsce"_s},
        {u"CALL1=DELETE FROM wazenia_po"_s, false, {}, u"nie zostało wykonane"_s},
        {u"CALL2=SELECT idn AS v FROM v_wazenia_po FOR UPDATE"_s, false, {}, u"nie zostało wykonane"_s},
    };
    for (const auto &c : cases) {
        section(WeighingScenario, c.Params + u"\nV_DataWykonania=2026-03-05"_s);
        services.Screen->Calls.clear();
        Printed.clear();
        EXPECT_EQ(sheet(u"1"_s), c.Printed) << c.Params.toStdString() << messages().toStdString();
        EXPECT_EQ(Printed.size(), c.Printed ? 1 : 0) << c.Params.toStdString();
        if (!c.Message.isEmpty()) {
            EXPECT_TRUE(messages().contains(c.Message)) << messages().toStdString();
        }
        for (const QString &name : {u"frDBTowrCallValue"_s, u"frDBTowrCallValue2"_s, u"frDBTowrCallValue3"_s}) {
            QString expected;
            for (const QString &f : c.Filled)
                if (f.section(u'=', 0, 0) == name)
                    expected = f.section(u'=', 1);
            TMemoryReportData *data = defaultPresenter.ReportData(name);
            if (!c.Printed)
                continue;
            if (expected.isEmpty()) {
                EXPECT_EQ(data, nullptr) << name.toStdString() << " " << c.Params.toStdString();
                continue;
            }
            ASSERT_NE(data, nullptr) << name.toStdString();
            data->First();
            EXPECT_EQ(VarToStr(data->Value(u"v"_s)), expected) << name.toStdString();
        }
        if (c.Printed) {
            Variant v;
            defaultPresenter.Collector.CurrentIndex = 0;
            defaultPresenter.RepGetValue(u"V_DataWykonania"_s, v);
            EXPECT_EQ(VarToStr(v), u"2026-03-05"_s);
        }
    }
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM wazenia_po"_s), u"1"_s);
}

// The automatic presenter hands each request to the presenter of the
// object's kind or the scenario's presenter name, and answers what that one
// answered.
TEST_F(AreaPresenters, AutomaticPresenterRoutesByKindAndScenario)
{
    exec(u"DELETE FROM TowrNg WHERE GUID = '{TW}'"_s);
    exec(u"INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{TW}', 'T15', 'Towar')"_s);
    exec(u"INSERT INTO crm_commisions (GUID, temat) VALUES ('{CRM}', 'Oferta')"_s);
    // One GUID both a document and an order: the document wins.
    exec(u"INSERT INTO opng (GUID, rodzaj, rodzaj_typ) VALUES ('{OBA}', 1, 3)"_s);
    exec(u"INSERT INTO zmng (GUID, rodzaj, rodzaj_typ) VALUES ('{OBA}', 27, 4), ('{ZM}', 27, 4)"_s);
    exec(u"INSERT INTO rep_scenariusze (GUID, nazwa, ugrpGUID, Prezenter) VALUES ('T15_CALL', 'Zestawienie', 'ALL', "
         "'CALL'), ('T15_TOWR', 'Etykiety', 'ALL', 'TOWR'), ('T15_CRM', 'Oferta', 'ALL', 'CRM'), "
         "('T15_FV', 'Faktura', 'ALL', ''), ('T15_K5', 'Rodzaju 5', 'ALL', ''), ('T15_K1', 'Rodzaju 1', 'ALL', '')"_s);
    recordForwards();
    TRAutoPresentRep autoPresenter;
    const struct {
        QString Scenario, Object;
        QString Kind, Serving;
    } byGUID[] = {
        {u"T15_FV"_s, u"{OBA}"_s, PresentRepDocuments, QString()},
        {QString(), u"{TW}"_s, PresentRepGoods, u"TOWR"_s},
        {QString(), u"{CRM}"_s, PresentRepCRM, u"CRM"_s},
        {QString(), u"{NIC}"_s, PresentRepDocuments, QString()},
        {u"T15_CALL"_s, u"{TW}"_s, PresentRepDocuments, u"CALL"_s},   // never the statement presenter
        {u"T15_TOWR"_s, u"{OBA}"_s, PresentRepGoods, u"TOWR"_s},
        {u"T15_CRM"_s, QString(), PresentRepCRM, u"CRM"_s},
    };
    for (const auto &c : byGUID) {
        forwards.clear();
        const bool done = autoPresenter.PresentForGUID(c.Scenario, c.Object, pmPrint, {}, {}, u"X=1"_s);
        ASSERT_EQ(forwards.size(), 1u) << c.Object.toStdString();
        EXPECT_EQ(forwards[0].Kind, c.Kind) << c.Scenario.toStdString() << " " << c.Object.toStdString();
        EXPECT_EQ(forwards[0].Call, u"GUID"_s);
        EXPECT_EQ(forwards[0].Object, c.Object);
        EXPECT_EQ(forwards[0].Params, u"X=1"_s);
        EXPECT_EQ(autoPresenter.ServingKind, c.Serving) << c.Object.toStdString();
        EXPECT_EQ(done, !c.Scenario.isEmpty()) << c.Object.toStdString();
    }
    EXPECT_EQ(TRAutoPresentRep::ReadObjectKindName(u"{OBA}"_s), u"OPNG"_s);
    EXPECT_EQ(TRAutoPresentRep::ReadObjectKindName(u"{ZM}"_s), u"ZMNG"_s);
    EXPECT_EQ(TRAutoPresentRep::ReadObjectKindName(u"' OR '1'='1"_s), QString());
    // The shell's requests: only the scenario's presenter name decides.
    const struct {
        QString Scenario, Kind;
    } byShell[] = {{u"T15_CALL"_s, PresentRepCall},
                   {u"T15_TOWR"_s, PresentRepGoods},
                   {u"T15_CRM"_s, PresentRepCRM},
                   {u"T15_FV"_s, PresentRepDocuments},
                   {u"T15_NIEZNANY"_s, PresentRepDocuments}};
    for (const auto &c : byShell) {
        forwards.clear();
        EXPECT_TRUE(autoPresenter.PresentForShell(c.Scenario, nullptr, pmPreview, {}, {}, QString()));
        ASSERT_EQ(forwards.size(), 1u);
        EXPECT_EQ(forwards[0].Kind, c.Kind) << c.Scenario.toStdString();
        EXPECT_EQ(forwards[0].Call, u"Shell"_s);
    }
    // The serving presenter's refusal is the answer.
    recordForwards(false);
    EXPECT_FALSE(autoPresenter.PresentForGUID(u"T15_FV"_s, u"{OBA}"_s, pmPrint, {}, {}, {}));
    EXPECT_FALSE(autoPresenter.PresentForShell(u"T15_FV"_s, nullptr, pmPrint, {}, {}, {}));
    // A serving presenter this version lacks: the user is told, nothing printed.
    TRAutoPresentRep::ServingPresenters() = savedServing;
    services.Screen->Calls.clear();
    EXPECT_FALSE(autoPresenter.PresentForGUID(u"T15_CRM"_s, u"{CRM}"_s, pmPrint, {}, {}, {}));
    EXPECT_TRUE(messages().contains(u"Wydruki modułu CRM nie są jeszcze dostępne"_s)) << messages().toStdString();
}

// Without a scenario key a document's or an order's scenario is chosen
// among the alternatives of its kind and sub-kind; "WymusRodzaj" changes the
// kind only.
TEST_F(AreaPresenters, AutomaticPresenterChoosesTheKindsScenario)
{
    ASSERT_NE(RegKelt()->WriteInteger(u"Alternatywne wydruki FR3"_s, 1, FRSettingsPath), int(rwFailed));
    exec(u"INSERT INTO opng (GUID, rodzaj, rodzaj_typ) VALUES ('{FV}', 1, 3)"_s);
    exec(u"INSERT INTO zmng (GUID, rodzaj, rodzaj_typ) VALUES ('{ZM}', 27, 4)"_s);
    exec(u"INSERT INTO rep_scenariusze (GUID, nazwa, ugrpGUID, Prezenter) VALUES ('T15_K1', 'Rodzaj 1', 'ALL', ''), "
         "('T15_K5', 'Rodzaj 5', 'ALL', ''), ('T15_K5_0', 'Rodzaj 5 bez typu', 'ALL', ''), "
         "('T15_K27', 'Zamówienie', 'ALL', 'TOWR')"_s);
    exec(u"INSERT INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('T15_K1B', 'Rodzaj 1 inny', 'ALL')"_s);
    exec(u"DELETE FROM rep_obj_links WHERE scenarioGUID LIKE 'T15\\_%'"_s);
    exec(u"INSERT INTO rep_obj_links (typ, PresentGroup, Rodzaj, PodRodzaj, scenarioGUID, priorytet, ugrpGUID) VALUES "
         "('STZTMGZM', '', 1, 3, 'T15_K1', 1, 'ALL'), ('STZTMGZM', '', 1, 3, 'T15_K1B', 2, 'ALL'), "
         "('STZTMGZM', '', 5, 3, 'T15_K5', 1, 'ALL'), ('STZTMGZM', '', 5, 0, 'T15_K5_0', 1, 'ALL'), "
         "('STZTMGZM', '', 27, 4, 'T15_K27', 1, 'ALL')"_s);
    recordForwards();
    TRAutoPresentRep autoPresenter;
    const struct {
        QString Object, Params, Pick, Offered, Forwarded, Kind;
        bool Done;
    } cases[] = {
        {u"{FV}"_s, QString(), u"T15_K1B"_s, u"T15_K1,T15_K1B"_s, u"T15_K1B"_s, PresentRepDocuments, true},
        // Kind 5 with the document's sub-kind 3: its one scenario, not that of sub-kind 0.
        {u"{FV}"_s, u"WymusRodzaj=5"_s, QString(), QString(), u"T15_K5"_s, PresentRepDocuments, true},
        {u"{FV}"_s, u"WymusRodzaj=piec"_s, u"T15_K1"_s, u"T15_K1,T15_K1B"_s, u"T15_K1"_s, PresentRepDocuments, true},
        {u"{ZM}"_s, QString(), QString(), QString(), u"T15_K27"_s, PresentRepGoods, true},
        // The choice cancelled: handed on without a scenario, not done.
        {u"{FV}"_s, QString(), QString(), u"T15_K1,T15_K1B"_s, QString(), PresentRepDocuments, false},
    };
    for (const auto &c : cases) {
        choice->Offers.clear();
        choice->Pick = c.Pick;
        forwards.clear();
        EXPECT_EQ(autoPresenter.PresentForGUID(QString(), c.Object, pmPrint, {}, {}, c.Params), c.Done)
            << c.Params.toStdString();
        EXPECT_EQ(choice->Offers.join(u'|'), c.Offered) << c.Params.toStdString();
        ASSERT_EQ(forwards.size(), 1u);
        EXPECT_EQ(forwards[0].Scenario, c.Forwarded) << c.Params.toStdString();
        EXPECT_EQ(forwards[0].Kind, c.Kind);
        EXPECT_EQ(autoPresenter.PodRodzaj, c.Object == u"{FV}" ? 3 : 4);
    }
}
