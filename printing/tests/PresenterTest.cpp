/*
 * Runs the report presenter against a test database, with the printer, the folder picker and the
 * choice dialog replaced by recorders and mail going to a local SMTP server. A test writes
 * scenario, section and link rows with their template files, then makes a request through
 * PresentForGUID, or through SetRequest followed by BuildCollector when nothing should be printed.
 * What came out is read from Jobs, Texts, Picks and the recorder's Asked, or from the files and
 * messages produced. Several hooks are static members of the presenter class or installed
 * services, so they outlive a test: SetUp sets them and TearDown puts them back or uninstalls
 * them.
 */
#include "PrintingFixture.h"

#include "printing/presenter/R_PresentRepPersist.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "dialogs/DbGuiSupport.h"
#include "mail/ApplicationMailSender.h"
#include "mail/StationMailAccount.h"
#include "report/Report.h"
#include "settings/RegistryWin.h"
#include "support/MailParts.h"
#include "support/SmtpTestServer.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Answers the scenario choice as a user would, and records that it was asked.
class ChoiceRecorder : public TDbGuiSupport {
public:
    // Records the question as "caption:GUID,GUID" in row order, then answers it. The return value
    // tells just whether a choice was made; the chosen row itself is handed back as the data set's
    // current row.
    bool ChoiceFromDataSet(const QString &Caption, TDataSet *DataSet, int, int) override
    {
        QStringList names;
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
            names << DataSet->FieldByName(u"GUID"_s)->AsString();
        Asked << Caption + u':' + names.join(u',');
        // Columns describes the latest question alone, while Asked grows until a test clears it.
        Columns.clear();
        for (int i = 0; i < DataSet->FieldCount(); ++i)
            if (DataSet->Fields()[i]->Visible())
                Columns << DataSet->Fields()[i]->DisplayLabel();
        // An empty Pick plays the user who closes the dialog without choosing. It is also the
        // default, so a test that expects a choice must set Pick first.
        if (Pick.isEmpty())
            return false;
        // Locate moves the cursor to the picked row and gives false when that GUID was not
        // offered, so a Pick outside the list counts as no choice.
        return DataSet->Locate(u"GUID"_s, Variant(Pick));
    }
    QStringList Asked, Columns;
    QString Pick;
};

// Builds a one-page template whose title band holds the given text, with bracketed names left for
// the report to fill in. The text goes into the XML unescaped, so it must not contain "<" or "&".
QByteArray sectionTemplate(const QString &text)
{
    return R"(<report name="Sekcja" margins="10 10 10 10"><band kind="title" name="T" height="10">)"
           R"(<text name="C" left="0" top="0" width="190" height="8">)"
        + text.toUtf8() + R"(</text></band><band kind="pagefooter" name="PageFooter1" height="10"/></report>)";
}

}   // namespace

class Presenter : public PrintingFixture {
protected:
    void SetUp() override
    {
        // The base class goes first: the connection, the database name and the temporary folder
        // used below come from it.
        PrintingFixture::SetUp();
        // The user "E" is the one put into G_KASA below; the choice of scenarios and sections
        // depends on that membership.
        LogProgramSession(u"E"_s, u"ewa"_s);
        choice = std::make_shared<ChoiceRecorder>();
        Services::Install<IDbGuiSupport>(choice);
        // A fixed station address lets tests write rows that belong to this station and rows that
        // belong to another one.
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:00:01"_s; };
        TRPresentRepPersist::SerialPrint() = false;
        // Saved before it is replaced, because the picker is static. The replacement captures this
        // fixture and must not stay in place after the test ends.
        savedPick = TRPresentRepPersist::PickOutputFolder();
        picked = folder.filePath(u"wybrane"_s);
        QDir().mkpath(picked);
        TRPresentRepPersist::PickOutputFolder() = [this](const QString &filter) {
            Picks << filter;
            return picked;
        };
        // User groups live in a second database, named after the main one with "_auth" added, so
        // the statements below have to qualify the table.
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        exec(u"DELETE FROM %1.grupy_osob WHERE osobaGUID IN ('E', 'OBCY')"_s.arg(auth));
        exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'G_KASA'), ('OBCY', 'G_ZARZAD')"_s.arg(auth));
        for (const char *t : {"rep_sekcje", "rep_obj_links", "station_printers", "printer_alias"})
            exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(t)));
        // In LIKE a bare "_" matches one arbitrary character; the backslash makes it literal, so
        // rows starting with "T_" go and a GUID such as "TEST" stays. Scenarios made by tests need
        // this prefix to be cleaned up.
        exec(u"DELETE FROM rep_scenariusze WHERE GUID LIKE 'T\\_%'"_s);
        exec(u"DELETE FROM system_files WHERE GUID LIKE 'T\\_%'"_s);
        // Stands in for the printer: notes "part:pages:printer" and the first page's texts joined
        // by "|", then answers true as for a successful print. Jobs and Texts therefore grow
        // together, one entry per printed item.
        presenter.Collector.PrintReport = [this](TReport &report, TFRCollectorItem &item) {
            Jobs << u"%1:%2:%3"_s.arg(item.Part).arg(report.PageCount()).arg(item.OutputPrinter());
            Texts << report.PageTexts(0).join(u'|');
            return true;
        };
        presenter.Collector.ShowProgress = false;
    }
    void TearDown() override
    {
        Services::Install<IDbGuiSupport>(nullptr);
        Services::Install<IApplicationMailSender>(nullptr);
        // Puts back the picker saved in SetUp while this fixture still exists. The base class is
        // torn down last, after the services and static hooks have been dealt with.
        TRPresentRepPersist::PickOutputFolder() = savedPick;
        TRPresentRepPersist::SerialPrint() = false;
        PrintingFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void setting(const QString &key, int value, const QString &path = FRSettingsPath)
    {
        // A failed ASSERT in a helper leaves the helper and not the calling test, so the test runs
        // on with the failure recorded.
        ASSERT_NE(RegKelt()->WriteInteger(key, value, path), int(rwFailed));
    }
    // A scenario with its sections: each section a template file of the
    // text, registered in system_files; params per section.
    void scenario(const QString &guid, const QString &group, const QStringList &sectionTexts,
                  const QStringList &params = {}, const QString &extra = QString())
    {
        // The extra text is one "column=value" pair, cut at the first "=": the left part joins the
        // column list and the rest joins the values as raw SQL, so a string must bring its own
        // quotes. The mail subject becomes "Dokument " plus the GUID, which the mail test relies
        // on.
        exec(u"INSERT INTO rep_scenariusze (GUID, nazwa, ugrpGUID, MailSubject%1) VALUES ('%2', 'Scenariusz %2', '%3', "
             "'Dokument %2'%4)"_s.arg(extra.isEmpty() ? QString() : u", "_s + extra.section(u'=', 0, 0), guid, group,
                                      extra.isEmpty() ? QString() : u", "_s + extra.section(u'=', 1)));
        for (int i = 0; i < sectionTexts.size(); ++i) {
            // Sections count from 1, so the first one of T_A gets "T_T_A_1.xml". The leading "T_"
            // also brings the system_files row under SetUp's cleanup.
            const QString file = u"T_%1_%2.xml"_s.arg(guid).arg(i + 1);
            put(u"Reports"_s, file, sectionTemplate(sectionTexts[i]));
            exec(u"INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('%1', '%1', 'PRN')"_s.arg(file));
            // params.value(i) gives an empty string past the end of the list, so params may be
            // shorter than sectionTexts. Sections start with one copy and the print dialog on.
            exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Copies, ShowDialog) VALUES ('%1', %2, '%3', "
                 "%4, 1, 1)"_s.arg(guid)
                     .arg(i + 1)
                     .arg(file, conn->QuotedString(params.value(i))));
        }
    }
    // Offers a scenario within a presentation group. userGroup is the link's own group, separate
    // from the group stored with the scenario; the choice test shows that the user has to belong
    // to both.
    void link(const QString &group, const QString &scenarioGUID, int prio, const QString &userGroup,
              int rodzaj = 0, const QString &typ = u"STZTMGZM"_s)
    {
        exec(u"INSERT INTO rep_obj_links (typ, PresentGroup, Rodzaj, scenarioGUID, priorytet, ugrpGUID) VALUES "
             "('%1', '%2', %3, '%4', %5, '%6')"_s.arg(typ, group)
                 .arg(rodzaj)
                 .arg(scenarioGUID)
                 .arg(prio)
                 .arg(userGroup));
    }
    std::shared_ptr<ChoiceRecorder> choice;
    TRPresentRepPersist presenter;
    QStringList Jobs, Texts, Picks;
    QString picked;
    std::function<QString(const QString &)> savedPick;
};

// The words of amounts and the other report functions, as templates call them.
TEST_F(Presenter, ReportFunctionsAnswerAsTemplatesCallThem)
{
    // The rows mark the edges. In amounts the sign is dropped, a zero fraction is left out, and
    // 0.45 has no words before the currency. "1" and "EN" select English, "0" and "pl" Polish.
    // ConcatStr puts the separator in just when both parts have text. Rounding takes halves away
    // from zero: 0.285 gives 0.29 and -0.285 gives -0.29. RndN takes the number of places first.
    const struct {
        const char *Function;
        std::vector<Variant> Args;
        QString Expected;
    } cases[] = {
        {"Get_Slownie", {123.45}, u"sto dwadzieścia trzy PLN 45/100"_s},
        {"Get_Slownie", {-12.5}, u"dwanaście PLN 50/100"_s},
        {"Get_Slownie", {1000.0}, u"jeden tysiąc PLN"_s},
        {"Get_Slownie", {0.45}, u"PLN 45/100"_s},
        {"Get_Slownie", {21001.99}, u"dwadzieścia jeden tysięcy jeden PLN 99/100"_s},
        {"Get_SlownieWal", {12.5, u"EUR"_s, u"pl"_s}, u"dwanaście EUR 50/100"_s},
        {"Get_SlownieWal", {12.5, u"EUR"_s, u"1"_s}, u"twelve EUR and fifty /100"_s},
        {"Get_SlownieWal", {12.5, u"EUR"_s, u"EN"_s}, u"twelve EUR and fifty /100"_s},
        {"Get_SlownieWal", {-1.0, u"USD"_s, u"0"_s}, u"jeden USD"_s},
        {"ConcatStr", {u"Jan"_s, u"Kowalski"_s, u" "_s}, u"Jan Kowalski"_s},
        {"ConcatStr", {u""_s, u"Kowalski"_s, u", "_s}, u"Kowalski"_s},
        {"ConcatStr", {u"Jan"_s, u""_s, u", "_s}, u"Jan"_s},
        {"Rnd2", {0.285}, u"0.29"_s},
        {"Rnd2", {-0.285}, u"-0.29"_s},
        {"RndN", {0, 2.5}, u"3"_s},
        {"RndN", {1, 1.25}, u"1.3"_s},
        {"ConvertCharSet", {u"Zażółć"_s, u"no"_s, u"no"_s}, u"Zazolc"_s},
    };
    for (const auto &c : cases) {
        Variant result;
        ASSERT_TRUE(presenter.ScriptUserFunction(QString::fromLatin1(c.Function), c.Args, result)) << c.Function;
        // Numbers are compared in QString::number's short form, so 3.0 reads "3" and trailing
        // zeros do not matter.
        const QString got = result.IsNumeric() ? QString::number(result.ToDouble()) : VarToStr(result);
        EXPECT_EQ(got, c.Expected) << c.Function;
    }
    // Between code pages and back: the Polish letters travel, the rest stays.
    Variant iso, back;
    presenter.ScriptUserFunction(u"ConvertCharSet"_s, {u"Łódź ąę"_s, u"no"_s, u"win"_s}, iso);
    presenter.ScriptUserFunction(u"ConvertCharSet"_s, {iso, u"win"_s, u"maz"_s}, back);
    // back is both argument and result here: the argument list holds its own copy, so writing the
    // result does not disturb the input. The last step, to "no", strips the accents, and a letter
    // lost on the way would show in the comparison.
    presenter.ScriptUserFunction(u"ConvertCharSet"_s, {back, u"maz"_s, u"no"_s}, back);
    EXPECT_EQ(VarToStr(back), u"Lodz ae"_s);
    // Filled beforehand to show that an unknown function answers false and also leaves the result
    // variable as it was.
    Variant untouched = u"x"_s;
    EXPECT_FALSE(presenter.ScriptUserFunction(u"Nieznana"_s, {}, untouched));
    EXPECT_EQ(VarToStr(untouched), u"x"_s);
}

TEST_F(Presenter, ScenarioChoiceFollowsGroupsAndTheServersUser)
{
    scenario(u"T_A"_s, u"G_KASA"_s, {u"A"_s});
    scenario(u"T_B"_s, u"G_KASA"_s, {u"B"_s});
    scenario(u"T_C"_s, u"G_ZARZAD"_s, {u"C"_s});
    // Four links share the presentation group T_A. With the user in G_KASA alone, the first two
    // pass both group checks, which leaves T_A and T_B to choose from.
    link(u"T_A"_s, u"T_A"_s, 1, u"G_KASA"_s);
    link(u"T_A"_s, u"T_B"_s, 2, u"G_KASA"_s);
    link(u"T_A"_s, u"T_C"_s, 3, u"G_KASA"_s);     // the scenario's group lacks the user
    link(u"T_A"_s, u"T_B"_s, 4, u"G_ZARZAD"_s);   // the link's group lacks the user

    // Off by default: the asked scenario is printed as it is.
    EXPECT_TRUE(presenter.PresentForGUID(u"T_A"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(), QString()));
    EXPECT_TRUE(choice->Asked.isEmpty());
    EXPECT_EQ(presenter.GetLastScenario(), u"T_A"_s);

    setting(u"Alternatywne wydruki FR3 w Grupach"_s, 1);
    choice->Pick = u"T_B"_s;
    EXPECT_TRUE(presenter.PresentForGUID(u"T_A"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(), QString()));
    // T_B appears once although two links name it, because its second link belongs to a group
    // without the user.
    ASSERT_EQ(choice->Asked, QStringList{u"Wybierz scenariusz z grupy:T_A,T_B"_s});
    EXPECT_EQ(choice->Columns, QStringList{u"Scenariusz wydruku"_s});
    EXPECT_EQ(presenter.GetLastScenario(), u"T_B"_s);
    EXPECT_TRUE(Texts.last().startsWith(u"B|"_s)) << Texts.last().toStdString();

    // Forced: no choice, the scenario kept and its group recorded.
    choice->Asked.clear();
    EXPECT_TRUE(presenter.PresentForGUID(u"T_B"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(), u"WymusScenariusz=1"_s));
    EXPECT_TRUE(choice->Asked.isEmpty());
    EXPECT_EQ(presenter.GetLastScenario(), u"T_B"_s);
    EXPECT_EQ(presenter.LastGroup, u"T_A"_s);

    // "NoDialog" in option B turns the choice off.
    EXPECT_TRUE(presenter.PresentForGUID(u"T_A"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(u"NoDialog"_s), QString()));
    EXPECT_TRUE(choice->Asked.isEmpty());
    EXPECT_EQ(presenter.GetLastScenario(), u"T_A"_s);

    // Exactly one allowed alternative: taken without a dialog.
    exec(u"UPDATE rep_obj_links SET Not_Used = 1 WHERE scenarioGUID = 'T_A'"_s);
    EXPECT_TRUE(presenter.PresentForGUID(u"T_A"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(), QString()));
    EXPECT_TRUE(choice->Asked.isEmpty());
    EXPECT_EQ(presenter.GetLastScenario(), u"T_B"_s);

    // A user of no group: the scenario's sections are not his either.
    LogProgramSession(u"NIKT"_s, u"nikt"_s);
    Jobs.clear();
    EXPECT_FALSE(presenter.PresentForGUID(u"T_B"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(), u"WymusScenariusz=1"_s));
    EXPECT_TRUE(Jobs.isEmpty());
    ASSERT_FALSE(services.Screen->Calls.isEmpty());
    EXPECT_TRUE(services.Screen->Calls.last().contains(
        u"Wydruki scenariusza \"T_B\" nie są dostępne dla grup użytkownika. Wydruk anulowany."_s))
        << services.Screen->Calls.last().toStdString();
    // The same where the scenario's kinds are checked (which otherwise
    // passes a missing scenario in silence).
    exec(u"UPDATE rep_scenariusze SET CheckRodzaj = 2 WHERE GUID = 'T_B'"_s);
    // Cleared so that the message checked below has to come from this second request and not from
    // the first.
    services.Screen->Calls.clear();
    EXPECT_FALSE(presenter.PresentForGUID(u"T_B"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(), u"WymusScenariusz=1"_s));
    EXPECT_TRUE(Jobs.isEmpty());
    ASSERT_FALSE(services.Screen->Calls.isEmpty());
    EXPECT_TRUE(services.Screen->Calls.last().contains(u"nie są dostępne dla grup użytkownika"_s));
}

TEST_F(Presenter, KindChoiceAndTheSeries)
{
    scenario(u"T_A"_s, u"G_KASA"_s, {u"A"_s});
    scenario(u"T_B"_s, u"G_KASA"_s, {u"B"_s});
    // Kind 7 links to T_B alone, while the request below asks for T_A. The two methods treat that
    // single link differently: ChooseScenarioByRodzaj keeps the asked scenario,
    // ChooseScenarioByTyp switches to the linked one.
    link(u"T_X"_s, u"T_B"_s, 1, u"G_KASA"_s, 7);
    setting(u"Alternatywne wydruki FR3"_s, 1);
    presenter.SetRequest(u"T_A"_s, nullptr, Variant(), QString(), QString(), pmPrint, Variant(), Variant(), QString());
    // s is passed in as the asked scenario and changed in place to the chosen one, so it is set
    // again before a call that should start from another scenario.
    QString s = u"T_A"_s;
    EXPECT_TRUE(presenter.ChooseScenarioByRodzaj(7, 0, s));
    EXPECT_EQ(s, u"T_A"_s);   // one link: the asked scenario stays
    EXPECT_TRUE(presenter.ChooseScenarioByTyp(u"STZTMGZM"_s, 7, 0, s));
    EXPECT_EQ(s, u"T_B"_s);   // one link: switched to it
    EXPECT_TRUE(choice->Asked.isEmpty());

    // Two links: the first document of a series chooses, the next ones reuse it.
    link(u"T_X"_s, u"T_A"_s, 2, u"G_KASA"_s, 7);
    // A temporary table is visible just to the connection that made it and disappears with it, so
    // SetUp has no need to clear it.
    exec(u"CREATE TEMPORARY TABLE t_RepScenarioConf (scenario VARCHAR(40), Kopii INT, Drukarka VARCHAR(200))"_s);
    exec(u"INSERT INTO t_RepScenarioConf VALUES ('', 1, '')"_s);
    TRPresentRepPersist::SerialPrint() = true;
    choice->Pick = u"T_A"_s;
    s = u"T_B"_s;
    EXPECT_TRUE(presenter.ChooseScenarioByRodzaj(7, 0, s));
    EXPECT_EQ(s, u"T_A"_s);
    EXPECT_EQ(choice->Asked.size(), 1);
    // Starting from T_B again proves the reuse: s turns into T_A while the number of questions
    // stays at 1.
    s = u"T_B"_s;
    EXPECT_TRUE(presenter.ChooseScenarioByRodzaj(7, 0, s));
    EXPECT_EQ(s, u"T_A"_s);
    EXPECT_EQ(choice->Asked.size(), 1);
}

TEST_F(Presenter, SectionsOfTheStationPrintersAndOutput)
{
    // Section parameters are "name=value" pairs separated by ";" and they fill bracketed names in
    // the template: "Egzemplarz=1" turns the first text into "Oryginał 1".
    scenario(u"T_A"_s, u"G_KASA"_s, {u"Oryginał [Egzemplarz]"_s, u"Kopia [V_PrintMode]"_s},
             {u"Egzemplarz=1;PrintMode=pdf"_s, u"NoPrint=0"_s});
    // Another station's scenario has no sections here, and says so unless checkrodzaj is 2.
    scenario(u"T_M"_s, u"G_KASA"_s, {u"M"_s}, {}, u"MacAddress='11:22:33:44:55:66'"_s);
    EXPECT_FALSE(presenter.PresentForGUID(u"T_M"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(), QString()));
    ASSERT_FALSE(services.Screen->Calls.isEmpty());
    EXPECT_TRUE(services.Screen->Calls.last().contains(u"Nie znaleziono scenariusza \"T_M\""_s));
    // The refusal still answers false once CheckRodzaj is 2, so silence is shown by the number of
    // messages staying the same.
    const int shown = int(services.Screen->Calls.size());
    exec(u"UPDATE rep_scenariusze SET CheckRodzaj = 2 WHERE GUID = 'T_M'"_s);
    EXPECT_FALSE(presenter.PresentForGUID(u"T_M"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(), QString()));
    EXPECT_EQ(int(services.Screen->Calls.size()), shown);

    // Two sections printed; a section's "PrintMode=pdf" (any case) makes a PDF.
    const QString out = folder.filePath(u"wydruki"_s);
    QDir().mkpath(out);
    // The first section alone carries "PrintMode=pdf", yet both sections end up as files and the
    // presenter reports pmPDF for a pmPrint request. The folder is asked for once for the two
    // files.
    EXPECT_TRUE(presenter.PresentForGUID(u"T_A"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(), QString()));
    EXPECT_EQ(presenter.PresentedMode, pmPDF);
    EXPECT_EQ(Picks, QStringList{u"*.*"_s});
    EXPECT_EQ(QDir(picked).entryList(QDir::Files), (QStringList{u"FV_[nrdokfin]_p2.pdf"_s, u"FV_[nrdokfin]_p3.pdf"_s}));
    // The request's "PrintMode" must be written "PDF": in lower case it is ignored.
    exec(u"UPDATE rep_sekcje SET params = 'Egzemplarz=1' WHERE scenario = 'T_A'"_s);
    Jobs.clear();
    EXPECT_TRUE(presenter.PresentForGUID(u"T_A"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(),
                                         u"PrintMode=pdf;OutputPath="_s + out));
    EXPECT_EQ(Jobs.size(), 2);   // printed, not written
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(presenter.PresentForGUID(u"T_A"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(),
                                         u"PrintMode=PDF;ExportFilename=Faktura;OutputPath="_s + out));
    // Files are named by the section's number + 1.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{u"Faktura_p2.pdf"_s, u"Faktura_p3.pdf"_s}));
    EXPECT_TRUE(pdfText(out + u"/Faktura_p2.pdf"_s).contains(u"Oryginał 1"_s));
    EXPECT_TRUE(pdfText(out + u"/Faktura_p3.pdf"_s).contains(u"Kopia EXPORT"_s));

    // The printer this station (by its MAC address) uses for the section's
    // alias is the one looked up; another station's is not.
    exec(u"INSERT INTO printer_alias (GUID, Nazwa) VALUES ('PA1', 'Faktury')"_s);
    exec(u"INSERT INTO station_printers (Printer_Alias, MacAddress, Printer_Name) VALUES "
         "('PA1', 'AA:BB:CC:00:00:01', 'Drukarka-Faktur'), ('PA1', 'FF:FF:FF:FF:FF:FF', 'Inna')"_s);
    // Just the first section gets the alias, and the alias has one printer at this station and
    // another at a different one.
    exec(u"UPDATE rep_sekcje SET Printer_Alias = 'PA1' WHERE lp = 1 AND scenario = 'T_A'"_s);
    services.Screen->Calls.clear();
    presenter.SetRequest(u"T_A"_s, nullptr, Variant(), QString(), u"{DOK}"_s, pmPrint, Variant(), Variant(), QString());
    ASSERT_TRUE(presenter.BuildCollector());
    ASSERT_EQ(presenter.Collector.Count(), 2);
    const QString calls = services.Screen->Calls.join(u'\n');
    // No such printer is installed, so the message that it was not found shows which name was
    // looked up.
    EXPECT_TRUE(calls.contains(u"Drukarka: Drukarka-Faktur nie została znaleziona"_s)) << calls.toStdString();
    EXPECT_FALSE(calls.contains(u"Inna"_s));
    // With "PrintWithNoDialogs=1" no section shows the print dialog.
    presenter.SetRequest(u"T_A"_s, nullptr, Variant(), QString(), u"{DOK}"_s, pmPrint, Variant(), Variant(),
                         u"PrintWithNoDialogs=1"_s);
    ASSERT_TRUE(presenter.BuildCollector());
    // The sections were stored with ShowDialog = 1, so a false here can come just from the
    // request's parameter.
    EXPECT_FALSE(presenter.Collector.Item(1).ShowDialogBeforePrint);

    // "NoPrint=1" makes no item.
    exec(u"UPDATE rep_sekcje SET params = 'NoPrint=1' WHERE lp = 2 AND scenario = 'T_A'"_s);
    // The request set above is still in force, and the collector is filled afresh rather than
    // added to: two items before, one now.
    ASSERT_TRUE(presenter.BuildCollector());
    EXPECT_EQ(presenter.Collector.Count(), 1);
}

TEST_F(Presenter, PathMacrosKeepAShareAndFoldTheRest)
{
    // C++ escaping doubles the backslashes, so the first input really reads
    // "\\serwer\\faktury\\2024". The leading pair marks a network share and has to survive; later
    // runs of separators shrink to one, even "///".
    const struct {
        QString In, Out;
    } cases[] = {
        {u"\\\\serwer\\\\faktury\\\\2024"_s, u"\\\\serwer\\faktury\\2024"_s},
        {u"//serwer//faktury"_s, u"//serwer/faktury"_s},
        {u"/home/ewa//wydruki///x"_s, u"/home/ewa/wydruki/x"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TRPresentRepPersist::ExpandPathMacros(c.In), c.Out) << c.In.toStdString();
    EXPECT_FALSE(TRPresentRepPersist::ExpandPathMacros(u"%PROG_PATH%/Reports"_s).contains(u"%PROG_PATH%"_s));
}

TEST_F(Presenter, VariablesThePresenterAnswers)
{
    // The page text shows the four answers between bars: "z sekcji" from the section's parameter,
    // nothing for the footer, then "PRINT" and "T_A". The last "|" in the expected start comes
    // from joining the page's texts.
    scenario(u"T_A"_s, u"G_KASA"_s, {u"[V_Tytul]|[footertext]|[V_PrintMode]|[V_Scenario]"_s},
             {u"V_Tytul=z sekcji"_s});
    EXPECT_TRUE(presenter.PresentForGUID(u"T_A"_s, u"{DOK}"_s, pmPrint, Variant(), Variant(), QString()));
    ASSERT_EQ(Texts.size(), 1);
    // The footer names nothing of the database; who printed it only where
    // the station asks.
    EXPECT_TRUE(Texts[0].startsWith(u"z sekcji||PRINT|T_A|"_s)) << Texts[0].toStdString();
    // The presenter has the last word over the item's parameters.
    Variant v = u"z parametru"_s;
    // The field is set directly, with no request, so "T_Z" can come just from the presenter, and
    // it replaces the value passed in.
    presenter.Scenario = u"T_Z"_s;
    presenter.RepGetValue(u"V_Scenario"_s, v);
    EXPECT_EQ(VarToStr(v), u"T_Z"_s);
    // Names are exact but the footer's: a lower-case company name gives nothing.
    v = Variant();
    presenter.RepGetValue(u"v_nazwafirmy"_s, v);
    EXPECT_TRUE(VarToStr(v).isEmpty());
    presenter.PresentMode = pmPDF;
    presenter.RepGetValue(u"V_PrintMode"_s, v);
    EXPECT_EQ(VarToStr(v), u"EXPORT"_s);
}

// Mail: two sections go as one message with two PDF files; earlier leftovers
// are removed first; a failed send is not reported as mailed.
TEST_F(Presenter, MailSendsOneMessageWithEverySection)
{
    scenario(u"T_A"_s, u"G_KASA"_s, {u"Faktura"_s, u"Specyfikacja"_s});
    SmtpTestServer server;
    QTemporaryDir config;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    // Configuration folders follow XDG_CONFIG_HOME, so this has to come before the account is
    // written; settings stored under that variable then land in the temporary folder.
    qputenv("XDG_CONFIG_HOME", config.filePath(u"config"_s).toUtf8());
    Services::Install<IRegistryWin>(nullptr);
    // A destructor does the restoring because a failed ASSERT returns from the test at once.
    // Declared after config, it runs before that folder is deleted, so the variable no longer
    // points there.
    struct Restore {
        QByteArray Value;
        ~Restore()
        {
            qputenv("XDG_CONFIG_HOME", Value);
            Services::Install<IRegistryWin>(nullptr);
        }
    } restore{savedConfig};
    TStationMailAccount account;
    account.Smtp.Host = u"127.0.0.1"_s;
    account.Smtp.Port = server.Port();
    account.Smtp.Security = TSmtpSecurity::None;
    account.Smtp.User = u"jan"_s;
    account.Smtp.Password = u"tajne"_s;
    // Keeps a connection that gets no answer from holding up the test for long.
    account.Smtp.TimeoutSeconds = 5;
    account.From = u"Biuro <biuro@firma.pl>"_s;
    QString error;
    ASSERT_TRUE(WriteStationMailAccount(account, error)) << error.toStdString();
    auto sender = std::make_shared<TApplicationMailSenderPersist>();
    sender->Init();
    Services::Install<IApplicationMailSender>(sender);
    // A plain pointer to the sender's manager, usable while the sender is alive; the local shared
    // pointer keeps it so until the test ends.
    TMAIL_GUI_ManagerPersist *m = sender->GetManager();
    m->SetSenderMode(u"ORG;"_s);
    m->ToAddresses = u"jan@klient.pl"_s;
    // The bracketed name is replaced by the scenario's mail subject: "Dokument T_A" followed by "
    // nr 1".
    m->Subject = u"[Nazwa_wydruku] nr 1"_s;

    TRPresentRepPersist::EmptyMailFolder();
    // A leftover planted after the folder was emptied. If it were still there when sending, the
    // message would carry three attachments and not two. The name is appended directly, so
    // MailFolder() has to end with a separator.
    QFile old(TRPresentRepPersist::MailFolder() + u"stary.pdf"_s);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    EXPECT_TRUE(presenter.PresentForGUID(u"T_A"_s, u"{DOK}"_s, pmMail, Variant(), Variant(), QString()))
        << services.Screen->Calls.join(u'\n').toStdString();
    ASSERT_EQ(server.Messages().size(), 1);
    const ParsedMail mail = ParsedMail::Parse(server.Messages().first().Data);
    EXPECT_EQ(mail.Headers.value("subject"), u"Dokument T_A nr 1"_s);
    ASSERT_EQ(mail.Attachments.size(), 2);
    EXPECT_EQ(mail.Attachments[0].FileName, u"Dokument__p2.pdf"_s);
    EXPECT_EQ(mail.Attachments[1].FileName, u"Dokument__p3.pdf"_s);
    // After a successful send the folder is empty again, unlike the next case, where two files
    // remain.
    EXPECT_TRUE(QDir(TRPresentRepPersist::MailFolder()).entryList(QDir::Files).isEmpty());

    // "Always_use_Mapi" without "UseMapi": the files stay for the user's client.
    setting(u"Always_use_Mapi"_s, 1, u"Mail"_s);
    EXPECT_TRUE(presenter.PresentForGUID(u"T_A"_s, u"{DOK}"_s, pmMail, Variant(), Variant(), QString()));
    EXPECT_EQ(QDir(TRPresentRepPersist::MailFolder()).entryList(QDir::Files).size(), 2);
    // Switched back so that the refused message below goes out through the SMTP account again.
    setting(u"Always_use_Mapi"_s, 0, u"Mail"_s);

    // A refused message: the document is not counted as mailed.
    m->ToAddresses = u"nie-ma-takiego"_s;
    // MailDocument is called directly to read its own result: false, although the server's message
    // count stands at 2 afterwards.
    EXPECT_FALSE(presenter.MailDocument(u"T_A"_s, u"{DOK}"_s));
    EXPECT_EQ(server.Messages().size(), 2);
}
