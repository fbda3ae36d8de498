// The control files' dialogue of node 44019 as a user goes through it, the
// screen answered by the test's script over the real server: the chosen
// statement, month and actions, the files it writes (names, folder, line
// ends, valid against the official schema), the verification views and
// their sums (equal to the server's own sums of the same tables), the
// purpose proposal of the VAT records and what ends a step.

#include "tax/tests/jpk/JpkFixture.h"
#include "trade/exports/tests/SchemaCheck.h"

#include "tax/jpk/JpkStatement.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "mainwin/PlaceDispatcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class JpkDialogue : public JpkFixture {
protected:
    void SetUp() override
    {
        JpkFixture::SetUp();
        Generate(5);
        TJpkStatement::JpkViewWindow() = [this](TJpkView &view) {
            Views.push_back({view.Caption, view.WindowKey, view.Sums, view.Data ? view.Data->RecordCount() : -1});
        };
    }
    void TearDown() override
    {
        TJpkStatement::JpkViewWindow() = nullptr;
        JpkFixture::TearDown();
    }
    // The statement of the kind chosen, March 2026, then the answers.
    void answer(const QString &Kind, std::initializer_list<Variant> Then)
    {
        screen->ChooseRow = [Kind](TDataSet *ds) {
            for (ds->First(); !ds->Eof(); ds->Next())
                if (ds->FindField(u"_mode"_s)->AsString() == Kind)
                    return true;
            return false;
        };
        screen->Values = {Variant(0), Variant(QDateToDateTime(QDate(2026, 3, 17)))};
        for (const Variant &v : Then)
            screen->Values.push_back(v);
    }
    QString database() { return onStation(u"SELECT DATABASE()"_s); }
    QString serverSum(const QString &Sql) { return onStation(u"SELECT CAST((%1) AS CHAR)"_s.arg(Sql)); }

    struct TSeen {
        QString Caption;
        int Key;
        QMap<QString, Currency> Sums;
        int Rows;
    };
    std::vector<TSeen> Views;
    QTemporaryDir folder;
};

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}   // namespace

// Three warehouses: three files beside the one the user saved, each its
// warehouse's, valid and with CR LF line ends; then one view of all three
// whose sums are the server's.
TEST_F(JpkDialogue, ThreeWarehousesGiveThreeFilesAndOneView)
{
    answer(u"JPK_MAG"_s, {Variant(0), Variant(u"1 MG Magazyn główny\n2 GD Magazyn Gdynia\n3 SC Skład"_s),
                          Variant(folder.filePath(u"wybrany.xml"_s)), Variant(1),
                          Variant(u"1 MG Magazyn główny\n2 GD Magazyn Gdynia\n3 SC Skład"_s)});
    TJpkStatement statement;
    statement.Run();
    const QString db = database();
    EXPECT_EQ(statement.Written, (QStringList{folder.filePath(u"JPK_MAG_%1_2026_03_1.xml"_s.arg(db)),
                                              folder.filePath(u"JPK_MAG_%1_2026_03_2.xml"_s.arg(db)),
                                              folder.filePath(u"JPK_MAG_%1_2026_03_3.xml"_s.arg(db))}))
        << screen->Calls.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(u"wybrany.xml"_s)));
    TSchemaCheck mag(u"Schemat_JPK_MAG(1)_v1-0.xsd"_s);
    for (const QString &path : statement.Written) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray file = read(path);
        EXPECT_EQ(mag.Check(file), QStringList());
        EXPECT_TRUE(file.endsWith("</JPK>\r\n"));
        EXPECT_EQ(file.count('\n'), file.count("\r\n"));
    }
    // The view of the three warehouses, its sums those of the server's table.
    ASSERT_EQ(Views.size(), 1u);
    EXPECT_EQ(Views[0].Caption, u"Dane za okres od 2026-03-01 do 2026-03-31 dla magazynów: 1,2,3"_s);
    EXPECT_EQ(Views[0].Key, 44009);
    EXPECT_EQ(Views[0].Sums.value(u"WartoscPozycji"_s).ToDouble(),
              serverSum(u"SELECT SUM(WartoscPozycji) FROM t_dok_poz"_s).toDouble());
    EXPECT_EQ(Views[0].Sums.value(u"IloscPrzyjeta"_s).ToDouble(),
              serverSum(u"SELECT SUM(IloscPrzyjeta) FROM t_dok_poz"_s).toDouble());
}

// The books: the file under its proposed name (month in two digits), then
// each of the three views with the server's sums.
TEST_F(JpkDialogue, TheBooksFileAndItsThreeViews)
{
    const QString db = database();
    answer(u"JPK_KR"_s, {Variant(0), Variant(folder.filePath(u"kr.xml"_s)), Variant(1), Variant(2), Variant(3)});
    TJpkStatement statement;
    statement.Run();
    EXPECT_TRUE(screen->Calls.join(u'\n').contains(u"SaveFile:"_s + QDir::homePath() + u"/JPK_KR_%1_2026_03.xml"_s.arg(db)))
        << screen->Calls.join(u'\n').toStdString();
    ASSERT_EQ(statement.Written, QStringList{folder.filePath(u"kr.xml"_s)});
    TSchemaCheck kr(u"Schemat_JPK_KR(1)_v1-0.xsd"_s);
    EXPECT_EQ(kr.Check(read(statement.Written[0])), QStringList());
    ASSERT_EQ(Views.size(), 3u);
    EXPECT_EQ(Views[0].Key, 43091);
    EXPECT_EQ(Views[1].Key, 43092);
    EXPECT_EQ(Views[2].Key, 43093);
    EXPECT_EQ(Views[0].Sums.value(u"SaldoWinien"_s).ToDouble(), serverSum(u"SELECT SUM(SaldoWinien) FROM t_zois"_s).toDouble());
    EXPECT_EQ(Views[1].Sums.value(u"DziennikKwotaOperacji"_s).ToDouble(),
              serverSum(u"SELECT SUM(DziennikKwotaOperacji) FROM t_dziennik"_s).toDouble());
    EXPECT_EQ(Views[2].Sums.value(u"KwotaWinien"_s).ToDouble(),
              serverSum(u"SELECT SUM(KwotaWinien) FROM t_kontozapis"_s).toDouble());
    EXPECT_EQ(Views[2].Rows, onStation(u"SELECT COUNT(*) FROM t_kontozapis"_s).toInt());
}

// A server answer that is not XML is shown as it is and no file is written;
// the bank file is named after its account.
TEST_F(JpkDialogue, AnAnswerThatIsNotXmlIsShownAndNoFileWritten)
{
    // Invoices in dollars: none in the month.
    screen->Values.clear();
    answer(u"JPK_FA"_s, {Variant(0)});
    TJpkStatement invoices;
    auto currency = [](TDataSet *ds) {
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->FindField(u"Symbol"_s) && ds->FindField(u"Symbol"_s)->AsString() == u"USD")
                return true;
            else if (ds->FindField(u"_mode"_s) && ds->FindField(u"_mode"_s)->AsString() == u"JPK_FA")
                return true;
        return false;
    };
    screen->ChooseRow = currency;
    screen->Values.push_back(Variant(folder.filePath(u"fa.xml"_s)));
    invoices.Run();
    EXPECT_TRUE(invoices.Written.isEmpty());
    EXPECT_TRUE(screen->Calls.join(u'\n').contains(u"Brak faktur sprzedaży w walucie USD"_s))
        << screen->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    // The bank account: the file carries the account's name.
    screen->Calls.clear();
    answer(u"JPK_WB"_s, {Variant(0), Variant(folder.filePath(u"wb.xml"_s))});
    auto bank = [](TDataSet *ds) {
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->FindField(u"NazwaKonta"_s) || ds->FindField(u"_mode"_s)->AsString() == u"JPK_WB")
                return true;
        return false;
    };
    screen->ChooseRow = bank;
    TJpkStatement statement;
    statement.Run();
    ASSERT_EQ(statement.Written,
              QStringList{folder.filePath(u"JPK_WB_%1_2026_03_Rachunek główny.xml"_s.arg(database()))})
        << screen->Calls.join(u'\n').toStdString();
    TSchemaCheck wb(u"Schemat_JPK_WB(1)_v1-0.xsd"_s);
    EXPECT_EQ(wb.Check(read(statement.Written[0])), QStringList());
}

// The purpose proposed for the VAT records: the highest stored number
// itself (0 and 1 stored: 1), 0 with none, and no prompt when it cannot be
// read; the server then says the structure is no longer filed.
TEST_F(JpkDialogue, TheVatRecordsProposeTheHighestStoredPurpose)
{
    const TDateTime march = QDateToDateTime(QDate(2026, 3, 1));
    EXPECT_EQ(TJpkStatement::StoredPurpose(u"JPK_VAT3"_s, march), -1) << "no table of the records: no prompt";
    admin->ExecuteDirect(u"CREATE TABLE IF NOT EXISTS zelto_dekl_jpk (idn INT AUTO_INCREMENT PRIMARY KEY, Rok INT, "
                         "Miesiac INT, deleted INT DEFAULT 0, KodFormularza VARCHAR(20), NrDok INT)"_s);
    admin->ExecuteDirect(u"DELETE FROM zelto_dekl_jpk"_s);
    InstallStation(adminConnection());
    EXPECT_EQ(TJpkStatement::StoredPurpose(u"JPK_VAT3"_s, march), 0);
    admin->ExecuteDirect(u"INSERT INTO zelto_dekl_jpk (Rok, Miesiac, KodFormularza, NrDok, deleted) VALUES "
                         "(2026, 3, 'JPK_VAT3', 0, 0), (2026, 3, 'JPK_VAT3', 1, 0), (2026, 3, 'JPK_VAT3', 5, 1), "
                         "(2026, 4, 'JPK_VAT3', 7, 0), (2026, 3, 'JPKV7M', 9, 0)"_s);
    EXPECT_EQ(TJpkStatement::StoredPurpose(u"JPK_VAT3"_s, march), 1);
    EXPECT_EQ(TJpkStatement::StoredPurpose(u"JPKV7M"_s, march), 9);
    admin->ExecuteDirect(u"DROP TABLE zelto_dekl_jpk"_s);
}

// The actions each kind offers, and the file names' month in two digits.
TEST_F(JpkDialogue, ActionsAndFileNames)
{
    EXPECT_EQ(TJpkStatement::Actions(u"JPK_VAT3"_s),
              (QStringList{u"Wygenerowanie pliku XML"_s, u"Weryfikacja danych sprzedażowych"_s,
                           u"Weryfikacja danych zakupowych"_s}));
    EXPECT_EQ(TJpkStatement::Actions(u"JPK_WB"_s), (QStringList{u"Wygenerowanie pliku XML"_s, u"Weryfikacja danych "_s}));
    EXPECT_EQ(TJpkStatement::Actions(u"JPK_KR"_s).size(), 4);
    EXPECT_EQ(TJpkStatement::FileName(u"JPK_KR"_s, u"firma"_s, QDateToDateTime(QDate(2021, 3, 1))),
              u"JPK_KR_firma_2021_03.xml"_s);
    EXPECT_EQ(TJpkStatement::FileName(u"JPK_WB"_s, u"firma"_s, QDateToDateTime(QDate(2021, 11, 30)), u"A/B:C"_s),
              u"JPK_WB_firma_2021_11_A_B_C.xml"_s);
    // The node runs the dialogue: its action is the statement's.
    EXPECT_EQ(TPlaceDispatcher::PlaceActions().count(44019), 0u) << "registered by the tax places only";
}
