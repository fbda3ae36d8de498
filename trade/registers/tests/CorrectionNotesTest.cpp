// The correction notes of the register's print menu ("Noty korygujące..."):
// the checked documents grouped by counterparty, the counterparties the
// user keeps, the two texts asked once and a number per note; one note per
// chosen counterparty with its checked documents; a table read only under a
// checked table's name.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeFixedPrintNotaKor.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/tests/FixedPrintFixture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "grids/F_GridList.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// Runs the note report on an open register with scripted answers, then tests the table name check
// and the counterparty list on their own. Answers wait in a queue that the prompts take from in
// order; prompts and messages are recorded in shown(), and each printed page lands in Texts().
// Checking rows, queuing answers and executing the report must therefore happen in that order.
class CorrectionNotes : public FixedPrintFixture {
protected:
    void SetUp() override
    {
        FixedPrintFixture::SetUp();
        // K3 has no symbol, which is what keeps it off the list of counterparties offered.
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, ulica, zipcode, NazwaMiasta, nip) VALUES "
             "('{K1}', 'K1', 'Alfa Sp. z o.o.', 'Polna 1', '60-001', 'Poznań', '7770001111'), "
             "('{K2}', 'K2', 'Beta', 'Leśna 2', '00-001', 'Warszawa', ''), "
             "('{K3}', '', 'Bez symbolu', 'Długa 3', '80-001', 'Gdańsk', '')");
        // K1 owns three invoices, of which FV/5/2026 is never checked, so a note that took all of
        // a counterparty's documents would show it.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, kontrGUID, KontrNazwa, datawystaw, "
             "datasprzed, datawplywu, netto, vat, brutto) VALUES "
             "(1, '{D1}', 1, 0, '{G1}', 'FV/1/2026', '{K1}', 'Alfa Sp. z o.o.', CURDATE(), CURDATE(), CURDATE(), 100, 23, 123), "
             "(2, '{D2}', 1, 0, '{G1}', 'FV/2/2026', '{K2}', 'Beta', CURDATE(), CURDATE(), CURDATE(), 10, 2.3, 12.3), "
             "(3, '{D3}', 1, 0, '{G1}', 'FV/3/2026', '{K1}', 'Alfa Sp. z o.o.', CURDATE(), CURDATE(), CURDATE(), 1000, 230, 1230), "
             "(4, '{D4}', 1, 0, '{G1}', 'FV/4/2026', '{K3}', 'Bez symbolu', CURDATE(), CURDATE(), CURDATE(), 5, 0, 5), "
             "(5, '{D5}', 1, 0, '{G1}', 'FV/5/2026', '{K1}', 'Alfa Sp. z o.o.', CURDATE(), CURDATE(), CURDATE(), 7, 0, 7)");
        reg().WriteString(u"O_Pelna_nazwa"_s, u"Tarnik Sp. z o.o."_s, u"Owner"_s);
        reg().WriteString(u"O_Miasto"_s, u"Poznań"_s, u"Owner"_s);
        reg().WriteString(u"O_NIP"_s, u"7811111111"_s, u"Owner"_s);
        reg().WriteString(u"BDO"_s, u"000123456"_s, u"DaneFirmy"_s);
        SetUpFixedPrint(u"nota-korygujaca-%1"_s);
    }
    // Moves to each row and toggles its mark, so naming a row that is already checked would
    // uncheck it. A failed ASSERT leaves only this helper, not the test.
    void check(TFDBCSprzedaz *w, const QStringList &Numbers)
    {
        for (const QString &number : Numbers) {
            ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(number))) << number.toStdString();
            w->FGL->ToggleCheck(false);
        }
    }
    // Adds to the end of the queue: the first value answers the first prompt.
    void answer(const QStringList &Values)
    {
        for (const QString &v : Values)
            services.Screen->Values.push_back(Variant(v));
    }
};

TEST_F(CorrectionNotes, OneNotePerChosenCounterpartyWithItsCheckedDocuments)
{
    std::unique_ptr<TFDBCSprzedaz> w = OpenRegister();
    ASSERT_NE(w, nullptr);
    // Nothing checked: said, nothing asked.
    ExecuteOperacjeReport(w.get(), OperacjeReports::NotyKorygujace, 1);
    // The message appears once and nothing is printed, so the run ends before any prompt needs an
    // answer.
    EXPECT_EQ(shownCount(OperacjeReports::NoneChecked), 1) << shown().toStdString();
    EXPECT_TRUE(Texts().isEmpty());

    // Three counterparties' documents checked; the one without a symbol is
    // not offered; Beta is left out of the choice.
    check(w.get(), {u"FV/3/2026"_s, u"FV/2/2026"_s, u"FV/1/2026"_s, u"FV/4/2026"_s});
    // Four answers in the order of the prompts: the choice, the wrong text, the right text and the
    // number. One counterparty is chosen, so one number is enough; each further note would ask for
    // another.
    answer({u"1. K1 - Alfa Sp. z o.o."_s, u"Błędna nazwa towaru:\r\nmąka"_s, u"Mąka żytnia typ 720"_s,
            u"Nr NK/1/2026\n"_s});
    ExecuteOperacjeReport(w.get(), OperacjeReports::NotyKorygujace, 2);
    ASSERT_EQ(Texts().size(), 1) << shown().toStdString();
    // The last argument of the call, 2, must arrive unchanged at the output.
    EXPECT_EQ(Kinds().value(0), 2);
    EXPECT_TRUE(shown().contains(u"CheckList:"_s + TRNotaKor::ChooseCaption
                                 + u"|1. K1 - Alfa Sp. z o.o.\n2. K2 - Beta|1. K1 - Alfa Sp. z o.o.\n2. K2 - Beta"_s))
        << shown().toStdString();
    EXPECT_FALSE(shown().contains(u"Bez symbolu"_s));
    EXPECT_TRUE(shown().contains(u"EditMemo:"_s + TRNotaKor::NumberCaption + u"|Nr "_s)) << shown().toStdString();
    // Taken from the local clock, while the documents were dated by the server's CURDATE(), so
    // both must be on the same day.
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    const QString page = Texts().value(0);
    // FV/3/2026 was checked before FV/1/2026, yet the page names FV/1/2026 first: the order is not
    // that of checking.
    for (const QString &part :
         {u"NOTA KORYGUJĄCA"_s, u"Nr NK/1/2026"_s, u"Tarnik Sp. z o.o."_s, u"NIP: 7811111111"_s, u"BDO: 000123456"_s,
          u"Alfa Sp. z o.o."_s, u"Polna 1, 60-001 Poznań"_s, u"NIP: 7770001111"_s,
          u"FV/1/2026 z "_s + today + u", FV/3/2026 z "_s + today, u"Błędna nazwa towaru:"_s,
          u"Mąka żytnia typ 720"_s, u"123,00 PLN"_s})
        EXPECT_TRUE(page.contains(part)) << part.toStdString() << "\n" << page.toStdString();
    // Each is absent for its own reason: FV/2/2026 and Beta were left out of the choice, FV/4/2026
    // belongs to the counterparty without a symbol, and FV/5/2026 was not checked.
    for (const char *other : {"FV/2/2026", "FV/4/2026", "FV/5/2026", "Beta"})
        EXPECT_FALSE(page.contains(QString::fromLatin1(other))) << other;

    // A cancelled text prints nothing.
    check(w.get(), {u"FV/2/2026"_s});
    // Only the choice is answered, so the queue is empty when the first text is asked for, and
    // that counts as cancelling. The count below stays at the one page printed earlier.
    answer({u"1. K2 - Beta"_s});
    ExecuteOperacjeReport(w.get(), OperacjeReports::NotyKorygujace, 1);
    EXPECT_EQ(Texts().size(), 1) << shown().toStdString();
}

// Only a checked table's name is read; any other text is refused before a
// statement is made of it.
TEST_F(CorrectionNotes, OnlyACheckedTablesNameIsRead)
{
    // The first three names are accepted; tb_x, the last, is the one that must be refused, hence
    // the comparison as the expected value.
    for (const char *name : {"tmp_notakor", "t_prn_sprzed", "temp_1", "tb_x"})
        EXPECT_EQ(OperacjeReports::IsCheckedTableName(QString::fromLatin1(name)), QByteArray(name) != "tb_x") << name;
    // A real table, a prefix with nothing after it, added SQL, a backtick, a comment, capitals and
    // letters outside ASCII must all be refused, even where the name begins with an accepted
    // prefix.
    for (const char *name : {"opng", "tmp_", "tmp_x;DROP TABLE opng", "tmp_x` t JOIN osoby", "tmp_x -- ", "",
                             "TMP_X", "tmp_ąę"}) {
        EXPECT_FALSE(OperacjeReports::IsCheckedTableName(QString::fromUtf8(name))) << name;
        EXPECT_EQ(TRNotaKor::Counterparties(QString::fromUtf8(name)), nullptr) << name;
    }
    // Counterparties reports the refused name once; the name check called just before it adds no
    // message of its own.
    EXPECT_EQ(shownCount(TRNotaKor::BadTableName.arg(u"opng"_s)), 1) << shown().toStdString();
    // A checked table of the session: its counterparties.
    exec("CREATE TEMPORARY TABLE tmp_nk_test (GUID VARCHAR(38))");
    // {D5} is entered twice and {D4} has no symbol, so four rows give two counterparties. K2 comes
    // before K1 because {D2} precedes {D5}, neither by symbol nor by order of insertion.
    exec("INSERT INTO tmp_nk_test VALUES ('{D5}'), ('{D2}'), ('{D5}'), ('{D4}')");
    // A temporary table is visible only to the connection that made it, so this call must use the
    // same one as exec.
    std::unique_ptr<TClientDataSet> list = TRNotaKor::Counterparties(u"tmp_nk_test"_s);
    ASSERT_NE(list, nullptr);
    QStringList rows;
    for (list->First(); !list->Eof(); list->Next())
        rows << list->FieldByName(u"symbol"_s)->AsString() + u':' + list->FieldByName(u"GUIDop"_s)->AsString();
    EXPECT_EQ(rows, (QStringList{u"K2:{D2}"_s, u"K1:{D5}"_s}));
    // The table would otherwise last as long as the connection does.
    exec("DROP TEMPORARY TABLE tmp_nk_test");
}

}   // namespace
