// The official forms' service over the real server: forms defined as data
// (parameters, preparatory and closing SQL, a data statement, fields) run
// into DTA text as the forms program reads it, every value reaching the
// stored statements only as an escaped literal, and the DTA file handed to
// the local forms program under its name and switches.

#include "tax/tests/jpk/JpkFixture.h"

#include "tax/forms/BusinessResults.h"
#include "tax/forms/DtaText.h"
#include "tax/forms/FormsProgram.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class OfficialForms : public JpkFixture {
protected:
    void SetUp() override
    {
        JpkFixture::SetUp();
        for (const char *t : {"ips_ng", "ips_params", "ips_po"})
            admin->ExecuteDirect(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        // The forms' data: a table of the session, as a form's preparatory SQL makes one.
        station->ExecuteDirect(u"CREATE TEMPORARY TABLE ips_test (id INT PRIMARY KEY, nazwa VARCHAR(100), data DATE, "
                               "kwota DECIMAL(10,2), uwagi VARCHAR(100))"_s);
        station->ExecuteDirect(u"INSERT INTO ips_test VALUES (1, 'Pierwszy', '2021-03-31', 12.5, 'a\\tb<br>c'), "
                             "(2, 'Drugi', '2021-04-01', 7, ''), (3, %1, '2021-05-02', 0.1, NULL)"_s.arg(hex(Hostile())));
        forms = std::make_unique<TDBusinessResults>();
        forms->DocumentsFolder = folder.path();
        program = std::make_shared<TLocalFormsProgram>();
        program->OpenDocuments = false;
        FormsProgram() = program;
    }
    void TearDown() override
    {
        forms.reset();
        FormsProgram() = std::make_shared<TLocalFormsProgram>();
        JpkFixture::TearDown();
    }
    // A form: symbol, kind, group, data statement; a parameter of a
    // statement; fields "pozycja|ftyp|rodzaj|param".
    void define(const QString &symbol, int kind, const QString &group, const QString &dataSql,
                const QStringList &fields, const QString &initSql = {}, const QString &paramSql = u"SELECT 2021"_s)
    {
        admin->ExecuteDirect(u"INSERT INTO ips_ng (GUID, nazwa, no_ips, grupa, init_sql, data_sql, final_sql) VALUES "
                             "(%1, 'Formularz', %2, %3, %4, %5, '')"_s.arg(admin->QuotedString(symbol))
                                 .arg(kind)
                                 .arg(admin->QuotedString(group), admin->QuotedString(initSql),
                                      admin->QuotedString(dataSql)));
        admin->ExecuteDirect(u"INSERT INTO ips_params (guid_ng, lp, rodzaj, get_sql, ftyp, nazwa, parametr) VALUES "
                             "(%1, 1, 1, %2, 3, 'Rok', 'rok')"_s.arg(admin->QuotedString(symbol),
                                                                     admin->QuotedString(paramSql)));
        for (const QString &f : fields) {
            const QStringList p = f.split(u'|');
            admin->ExecuteDirect(u"INSERT INTO ips_po (guid_ng, pozycja, ftyp, rodzaj, param) VALUES (%1, %2, %3, %4, %5)"_s
                                     .arg(admin->QuotedString(symbol), admin->QuotedString(p[0]), p[1], p[2],
                                          admin->QuotedString(p.mid(3).join(u'|'))));
        }
    }

    std::unique_ptr<TDBusinessResults> forms;
    std::shared_ptr<TLocalFormsProgram> program;
    QTemporaryDir folder;
};

}   // namespace

// One form per data row, with the count; dates by the form's kind; an
// amount with a full stop; a tab and a line break as the forms program
// reads them; an empty value writes no line.
TEST_F(OfficialForms, EveryDataRowIsAFormWrittenAsTheProgramReadsIt)
{
    const QStringList fields = {u"NAZWA|1|2|nazwa"_s, u"DATA|9|2|data"_s, u"KWOTA|6|1|SELECT REPLACE(kwota, '.', ',') "
                                                                          "FROM ips_test WHERE id = #CDS:\"id\"#"_s,
                                u"UWAGI|1|2|uwagi"_s, u"ROK|3|3|rok"_s};
    define(u"F0"_s, fkFormsProgram, u"CIT"_s, u"SELECT * FROM ips_test WHERE YEAR(data) = #ROK# ORDER BY id"_s, fields);
    define(u"F2"_s, fkPrepareOnly, u"CIT"_s, u"SELECT * FROM ips_test WHERE YEAR(data) = #rok# ORDER BY id"_s, fields);
    ASSERT_TRUE(forms->RunForm(u"F0"_s, nullptr)) << screen->Calls.join(u'\n').toStdString();
    const QStringList dta = forms->GetDTAText().split(u"\r\n"_s);
    EXPECT_EQ(dta.mid(0, 2), (QStringList{u"[Formularze]"_s, u"Count=3"_s}));
    EXPECT_EQ(dta.filter(QRegularExpression(u"^\\[Form_\\d\\]$"_s)),
              (QStringList{u"[Form_1]"_s, u"[Form_2]"_s, u"[Form_3]"_s}));
    EXPECT_TRUE(dta.contains(u"DATA=31-03-2021"_s));
    EXPECT_TRUE(dta.contains(u"KWOTA=12.50"_s));
    EXPECT_TRUE(dta.contains(u"NAZWA="_s + Hostile()));
    EXPECT_TRUE(dta.contains(u"ROK=2021"_s));
    EXPECT_EQ(dta.filter(u"UWAGI="_s).size(), 1) << "empty values write no line";
    EXPECT_TRUE(forms->DTABytes().contains(QByteArray("UWAGI=a\\\\tb\xFF\xFE" "c\r\n")));
    // Both spellings of the variable took the parameter's value.
    EXPECT_TRUE(forms->Log().contains(u"Przypisanie wartości (2021) do zmiennej (ROK)"_s));

    // The DTA file went to the forms program (here the local one) with its switches.
    ASSERT_EQ(program->Commands.size(), 1);
    EXPECT_TRUE(program->Commands[0].endsWith(u"/drukform.exe "_s + folder.path() + u" /DRUK "_s))
        << program->Commands[0].toStdString();
    QFile written(folder.path() + u"/1IPSForm.DTA"_s);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), forms->DTABytes());
    ASSERT_EQ(program->Documents.size(), 1);
    // The local program's printout, read back: a page per form with its fields.
    QProcess text;
    text.start(u"pdftotext"_s, {u"-layout"_s, program->Documents[0], u"-"_s});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(pages.count(u'\f'), 3) << pages.toStdString();
    EXPECT_TRUE(pages.contains(u"Form_2"_s) && pages.contains(u"Drugi"_s) && pages.contains(u"31-03-2021"_s))
        << pages.toStdString();
    EXPECT_TRUE(pages.contains(u"Wzoru druku urzędowego nie ma w tej instalacji"_s)) << pages.toStdString();

    // A plain-lines script's form: no form headers, dates year first.
    admin->ExecuteDirect(u"UPDATE ips_ng SET no_ips = 2 WHERE GUID = 'F2'"_s);
    TDBusinessResults::RemoteScript() = [](const TFormDefinition &, const QStringList &) { return true; };
    EXPECT_TRUE(forms->RunForm(u"F2"_s, nullptr));
    TDBusinessResults::RemoteScript() = nullptr;
    EXPECT_TRUE(forms->GetDTAText().contains(u"DATA=2021-03-31"_s));
    EXPECT_FALSE(forms->GetDTAText().contains(u"[Form_"_s));
}

// The caller's value fills every '%s' of its statement; a value, a
// parameter or a field's text never changes what a stored statement does.
TEST_F(OfficialForms, ValuesReachStatementsOnlyAsLiterals)
{
    define(u"W"_s, fkPrepareOnly, u""_s, u""_s, {u"NAZWA|1|2|nazwa"_s, u"ILE|3|1|SELECT COUNT(*) FROM ips_test"_s});
    ASSERT_TRUE(forms->RunFormWithData(u"W"_s, u"SELECT * FROM ips_test WHERE nazwa = '%s' OR uwagi = '%s'"_s, nullptr,
                                       Variant(u"Drugi"_s)));
    EXPECT_TRUE(forms->GetDTAText().contains(u"Count=1\r\n[Form_1]\r\nNAZWA=Drugi"_s)) << forms->GetDTAText().toStdString();

    // Hostile values: in quotes, bare, and through the caller's statement.
    const QString attack = u"x' OR '1'='1"_s, bare = u"1 OR 1=1; DELETE FROM ips_test"_s;
    EXPECT_FALSE(forms->RunFormWithData(u"W"_s, u"SELECT * FROM ips_test WHERE nazwa = '%s'"_s, nullptr, Variant(attack)));
    EXPECT_TRUE(forms->RunFormWithData(u"W"_s, u"SELECT %s AS nazwa"_s, nullptr, Variant(bare)));
    EXPECT_TRUE(forms->GetDTAText().contains(u"NAZWA="_s + bare));
    admin->ExecuteDirect(u"UPDATE ips_params SET get_sql = %1 WHERE guid_ng = 'W'"_s.arg(
        admin->QuotedString(u"SELECT %1"_s.arg(admin->QuotedString(bare)))));
    admin->ExecuteDirect(u"UPDATE ips_ng SET init_sql = 'CREATE TEMPORARY TABLE IF NOT EXISTS ips_x (t TEXT); "
                         "INSERT INTO ips_x VALUES (#rok#); INSERT INTO ips_x VALUES (''#rok#'')', "
                         "final_sql = 'DROP TEMPORARY TABLE IF EXISTS ips_x', data_sql = 'SELECT ''#rok#'' AS nazwa' "
                         "WHERE GUID = 'W'"_s);
    EXPECT_TRUE(forms->RunForm(u"W"_s, nullptr)) << screen->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(forms->GetDTAText().contains(u"NAZWA="_s + bare)) << forms->GetDTAText().toStdString();
    EXPECT_EQ(onStation(u"SELECT COUNT(*) FROM ips_test"_s), u"3"_s);

    // Only an administrator changes the definitions.
    EXPECT_FALSE(refused([&] { station->ExecuteDirect(u"INSERT INTO ips_po (guid_ng, pozycja) VALUES ('W', 'X')"_s); })
                     .isEmpty());
    EXPECT_FALSE(refused([&] { station->ExecuteDirect(u"UPDATE ips_po SET param = 'SELECT 1'"_s); }).isEmpty());
}

// What ends a run: a symbol no visible form has, a form without
// parameters or fields, a field whose source fails.
TEST_F(OfficialForms, ARunEndsWithItsReason)
{
    define(u"BRAKPOL"_s, fkPrepareOnly, u""_s, u""_s, {});
    define(u"ZLEPOLE"_s, fkScript, u""_s, u"SELECT * FROM ips_test"_s, {u"X|1|2|nie_ma_kolumny"_s});
    admin->ExecuteDirect(u"INSERT INTO ips_ng (GUID, nazwa, no_ips) VALUES ('BEZPARAM', 'x', 5)"_s);
    const struct {
        const char *symbol, *says;
    } cases[] = {
        {"NIEMA", "Brak definicji szablonu wydruku IPS (NIEMA)"},
        {"BEZPARAM", "Problem z przetwarzaniem parametrów ogólnych"},
        {"BRAKPOL", "Brak danych o polach formularza"},
        {"ZLEPOLE", "Problem z przetwarzaniem pola X."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.symbol);
        screen->Calls.clear();
        EXPECT_FALSE(forms->RunForm(QLatin1String(c.symbol), nullptr));
        EXPECT_TRUE(screen->Calls.join(u'\n').contains(QString::fromUtf8(c.says))) << screen->Calls.join(u'\n').toStdString();
    }
    EXPECT_TRUE(program->Commands.isEmpty()) << "nothing reached the forms program";
}

// With the documents-folder setting the DTA file is named after the user.
TEST_F(OfficialForms, TheDocumentsFolderFileIsNamedAfterTheUser)
{
    EXPECT_EQ(Dta::UserFileName(u"user.one"_s), u"userone.dta"_s);
    EXPECT_EQ(Dta::UserFileName(u"a\"b'c,d-e.f/g@h\\i"_s), u"abcdefghi.dta"_s);
    const Services::TInstalled<IUser> user(std::make_shared<FakeUser>(u"user.one"_s));
    forms->InDocumentsFolder = true;
    ASSERT_TRUE(forms->PrintDTAText(u"[Formularze]\r\nCount=1\r\n[Form_1]\r\nA=1"_s));
    ASSERT_EQ(program->Commands.size(), 1);
    EXPECT_TRUE(program->Commands[0].contains(u"/DRUKFO32.exe \""_s + folder.path() + u"/userone.dta\" /DRUK  /plik "_s))
        << program->Commands[0].toStdString();
    EXPECT_FALSE(QFile::exists(folder.path() + u"/userone.dta"_s)) << "removed after the program ended";
}
