// The counterparty place's searches on the real server: the similar-record
// search (kontr_search) and the pattern and document-number searches judged
// against the server's own literal matching (INSTR), the role choices that
// put the register's role back, the dialling of a contact's number, and
// mailing to the checked rows of the mailing list.

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/KontrahMailing.h"
#include "parties/kontrah/KontrahServices.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/commaddr/windows/DBPlacesPhoneCall.h"
#include "parties/registers/windows/EKontrahent_HR.h"
#include "parties/kontrah/windows/ESimilarKontrahWizard.h"

#include "mail/ApplicationMailSender.h"
#include "places/MailGuiManager.h"
#include "ui/Form.h"

#include "parties/commaddr/Telephony.h"

#include "support/BrowseShellFixture.h"
#include "support/MemoryRegistry.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WorkFixture.h"

#include "appmodules/ModuleClasses.h"
#include "settings/RegKelt.h"

#include "dialogs/DbGuiSupport.h"
#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "settings/RegistryWin.h"

#include <QFile>
#include <QScopeGuard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Chooses the row whose field holds the scripted value (none: cancels) and
// notes what it was offered.
class ScriptedChoice : public TDbGuiSupport {
public:
    // The shell may reach the user through any of these dialog entry points. They all forward to
    // choose(), so captions and offered rows are recorded the same way whichever one a tested
    // method calls, and a test need not know which it was.
    bool ChoiceFromDataSet(const QString &Caption, TDataSet *DataSet, int, int) override
    {
        return choose(Caption, DataSet);
    }
    bool ChoiceFromDataSetWithGraphic(const QString &Caption, TDataSet *DataSet, int, int, const QIcon *) override
    {
        return choose(Caption, DataSet);
    }
    // Reads the whole set before deciding, so Offered is filled even when the choice is then
    // cancelled. The walk leaves the cursor past the last row; only the Locate of an accepted
    // choice moves it to a row that the caller can read from.
    bool choose(const QString &Caption, TDataSet *DataSet)
    {
        // Captions pile up over the calls, while Offered holds only the rows of the latest one. If
        // a tested method never opens a dialog, Offered therefore still shows the rows of the call
        // before it.
        Captions << Caption;
        Offered.clear();
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
            Offered << DataSet->FieldByName(Field)->AsString();
        // Each call uses up one scripted value. With one value queued, the first call chooses and
        // the second cancels, which lets a test check both outcomes through the same method.
        if (Choose.isEmpty())
            return false;
        return DataSet->Locate(Field, Variant(Choose.takeFirst()));
    }
    bool ChoiceFromShell(const QString &Caption, TPersistentDataSetShell *Shell, int, int, const QIcon *,
                         const QString &) override
    {
        return choose(Caption, Shell->GetDataSet());
    }
    // Key is written only after a successful choice, so a cancel leaves the caller's value as it
    // was. The role list test relies on this when it expects "stary" to survive.
    bool ChoiceByKey(TPersistentDataSetShell *Shell, Variant &Key, const QString &Caption, const QString &) override
    {
        if (!choose(Caption, Shell->GetDataSet()))
            return false;
        // The answer is read from GUID whatever Field names, so a test may list rows by another
        // column and still get a key back.
        Key = Shell->GetDataSet()->FieldByName(u"GUID"_s)->Value();
        return true;
    }
    // The column that both fills Offered and is searched for the scripted value. A test that
    // changes it must put values of that same column into Choose.
    QString Field = u"GUID"_s;
    QStringList Captions, Offered, Choose;
};

class KontrahSearch : public WorkFixture {
protected:
    // The connection and the fake screen come from the base fixture, so its SetUp runs first. The
    // fakes are installed before the place is registered and fetched, so the place never runs here
    // against a real choice dialog or registry.
    void SetUp() override
    {
        WorkFixture::SetUp();
        // The counterparty, document and parcel tables are emptied whole, because tests compare
        // complete result lists and row counts. Contacts and bank accounts lose only the rows of
        // keys beginning with {S-, which are the ones these tests create.
        for (const char *sql : {"DELETE FROM kontrah", "DELETE FROM kontakty WHERE kontrGUID LIKE '{S-%'",
                                "DELETE FROM opng", "DELETE FROM PaczkiNg", "DELETE FROM rachbankowe WHERE KontrGUID LIKE '{S-%'"})
            exec(sql);
        // The texts hold the characters that pattern matching or quoting could misread: %, _, a
        // quote and a backslash. The four backslashes in the C++ literal reach the server as two
        // and are stored as one. {S-PROC} has {S-ZOLW} as its payer, which the search must resolve
        // to a symbol.
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, nip, NazwaMiasta, ulica, PlatnikGUID, platnik, Blokujsprzedaz, "
             "dostawca, uwagi) VALUES "
             "('{S-ZOLW}', 'ZOLW', 'Hurtownia Żółw sp. z o.o.', '521-301-72-28', 'Gdańsk', 'Długa 1', '', 1, 0, 1, NULL), "
             "('{S-PROC}', 'X_1', '100% Pewna Firma', '', 'Sopot', 'Morska 5', '{S-ZOLW}', 0, 1, 0, NULL), "
             "('{S-QUOT}', 'O''HARA', 'Bar O''Hara \\\\ spółka', '', 'Gdynia', 'Portowa', '', 0, 0, 1, NULL), "
             "('{S-DEL}', 'ZOLW2', 'Żółw usunięty', '', 'Gdańsk', '', '', 0, 0, 0, NULL)");
        // This row matches both "żółw" and "gdańsk", so a search that ignored the deleted flag
        // would list it beside {S-ZOLW} and fail the comparison.
        exec("UPDATE kontrah SET deleted = 1 WHERE GUID = '{S-DEL}'");
        exec("INSERT INTO kontakty (osobaGUID, kontrGUID, typ_medium, adres, priorytet) VALUES "
             "('', '{S-ZOLW}', 3, 'biuro@zolw.pl', 1), ('', '{S-ZOLW}', 0, '58 301 22 33', 0), "
             "('', '{S-PROC}', 3, 'info@pewna.pl', 0)");
        exec("INSERT INTO operdoc (rodzaj, nazwa) VALUES (1, 'Faktura VAT sprzedaży'), (20, 'KP'), (36, 'Raport') "
             "ON DUPLICATE KEY UPDATE nazwa = VALUES(nazwa)");
        // The numbers come in near pairs: with % taken as a wildcard, "100%" would also find
        // FV/1000/2026. {D-3} carries different financial and cash numbers, {D-4} has only a
        // report number and no payer, {D-5} is deleted, and {D-6} is there to be found through its
        // parcel.
        exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, nrdokkas, nrraportu, kontrsymbol, KontrNazwa, platnikGUID, "
             "CKwota, deleted) VALUES "
             "('{D-1}', 1, 'FV/100%/2026', '', '', 'X_1', 'Pewna', '{S-PROC}', 100, 0), "
             "('{D-2}', 1, 'FV/1000/2026', '', '', 'ZOLW', 'Żółw', '{S-ZOLW}', 200, 0), "
             "('{D-3}', 20, 'FV/100X', 'KP/100%', '', 'ZOLW', 'Żółw', '{S-ZOLW}', 50, 0), "
             "('{D-4}', 36, '', '', 'RK/A_B', 'ZOLW', 'Żółw', '', 0, 0), "
             "('{D-5}', 1, 'FV/O''X', '', '', 'ZOLW', 'Żółw', '{S-ZOLW}', 1, 1), "
             "('{D-6}', 1, 'FV/7', '', '', 'ZOLW', 'Żółw', '{S-ZOLW}', 1, 0)");
        // IdnOper holds the GUID of the document the parcel belongs to. The stored consignment
        // number has a single backslash, LIST\777, after both the C++ and the SQL escapes are
        // resolved.
        exec("INSERT INTO PaczkiNg (GUID, IdnOper, nrlistu) VALUES ('{P-1}', '{D-6}', 'LIST\\\\777')");
        Services::Install<IUser>(std::make_shared<FakeUser>(u"jan"_s));
        choice = std::make_shared<ScriptedChoice>();
        Services::Install<IDbGuiSupport>(choice);
        registry = std::make_shared<TMemoryRegistry>();
        Services::Install<IRegistryWin>(registry);
        RegisterPlaceKontrahent();
        place = PlaceKontrahent();
    }
    // The place is released while the fakes it was used with are still installed, and the base
    // fixture is torn down last because the place was built on its connection.
    void TearDown() override
    {
        ReleasePlaceKontrahent();
        Services::Install<IDbGuiSupport>(nullptr);
        Services::Install<IRegistryWin>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const char *sql) { conn->ExecuteDirect(QString::fromUtf8(sql)); }
    // Returns the first column of the result, sorted here rather than by the server. Two queries
    // can then be compared as sets, whatever row order or collation each of them used. A missing
    // result gives an empty list.
    QStringList column(const QString &sql)
    {
        QStringList out;
        auto r = conn->ExecuteQuery(sql);
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, 0));
        out.sort();
        return out;
    }
    // Builds an SQL string literal. Backslashes must be doubled before quotes are escaped: o'hara
    // becomes 'o\'hara', but in the reverse order the new backslash would be doubled too, giving
    // \\' and ending the literal early.
    static QString quoted(const QString &text)
    {
        QString t = text;
        t.replace(u"\\"_s, u"\\\\"_s).replace(u"'"_s, u"\\'"_s);
        return u'\'' + t + u'\'';
    }
    QStringList &calls() { return services.Screen->Calls; }

    std::shared_ptr<ScriptedChoice> choice;
    std::shared_ptr<TMemoryRegistry> registry;
    TDBPlacesKontrahent *place = nullptr;
};

// kontr_search lists the counterparties in which every word occurs; the
// server judges every case with INSTR, which knows no wildcards.
TEST_F(KontrahSearch, SimilarSearchMatchesEveryWordLiterally)
{
    // The list covers case folding, words spread over several columns, a mail address, the NIP
    // with and without dashes, lone wildcard characters, a pair of words no single row has, an
    // empty text and surplus spaces.
    const QStringList texts = {u"żółw"_s,       u"ŻÓŁW gdańsk"_s, u"zolw.pl"_s,      u"5213017228"_s,
                               u"521-301"_s,    u"100%"_s,        u"%"_s,            u"_"_s,
                               u"x_1"_s,        u"o'hara"_s,      u"\\"_s,           u"pewna sopot morska"_s,
                               u"pewna gdańsk"_s, u"58 301"_s,     u""_s,             u"  sopot   "_s};
    // The text a counterparty is compared by, as the server is asked to see it.
    const QString hay = u"CONCAT_WS(' ', K.symbol, K.nazwa, K.NazwaMiasta, K.ulica, K.nip, REPLACE(K.nip, '-', ''), "
                        "(SELECT GROUP_CONCAT(C.adres SEPARATOR ' ') FROM kontakty C WHERE C.kontrGUID = K.GUID AND "
                        "C.adres <> ''))"_s;
    for (const QString &text : texts) {
        QStringList conditions;
        for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
            QString digits = word;
            digits.remove(u'-');
            // A word of digits and dashes may also match the NIP without its dashes: "521-301" is
            // tried as typed and as 521301, which occurs in 5213017228. The emptiness check is
            // needed because all_of holds for an empty range, so a word of dashes alone would
            // otherwise count as a number, and INSTR finds an empty text in every row.
            const bool numeric = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
            // All the parts go in through one arg call, which substitutes in a single pass. A %
            // that arrives with a searched word, as in "100%", is therefore not taken for a place
            // marker.
            conditions << u"(INSTR(%1, %2) > 0%3)"_s.arg(hay, quoted(word),
                                                        numeric ? u" OR INSTR(%1, %2) > 0"_s.arg(hay, quoted(digits)) : QString());
        }
        // A text without words adds no condition, so the empty text is expected to list every
        // counterparty that is not deleted, which is three of the four seeded rows.
        const QStringList expected = column(u"SELECT K.GUID FROM kontrah K WHERE K.deleted = 0"_s +
                                            (conditions.isEmpty() ? QString() : u" AND "_s + conditions.join(u" AND "_s)));
        const QStringList found = column(u"CALL kontr_search('', %1, '', '')"_s.arg(quoted(text)));
        EXPECT_EQ(found, expected) << text.toStdString();
    }
    // The payer's symbol, the payer flag and the blocked sale come with the row.
    auto r = conn->ExecuteQuery(u"CALL kontr_search('', 'pewna', '', '')"_s);
    // Only {S-PROC} holds "pewna". The check must stop the test on failure, since the lines after
    // it read row 0.
    ASSERT_EQ(r->RowCount(), 1);
    EXPECT_EQ(VarToStr(r->Value(0, 8)), u"ZOLW"_s);
    // The 1 agrees with Blokujsprzedaz of {S-PROC}, whose platnik is 0, so a swap of the two flags
    // would show here. The columns are read by position, which ties this test to the procedure's
    // column order.
    EXPECT_EQ(VarToStr(r->Value(0, 10)), u"1"_s);
    // Column 6 gathers the contacts of the counterparty into one text, here the telephone number
    // and the mail address joined by "; ".
    EXPECT_EQ(VarToStr(conn->ExecuteQuery(u"CALL kontr_search('', 'żółw', '', '')"_s)->Value(0, 6)),
              u"58 301 22 33; biuro@zolw.pl"_s);
    // The search follows every change of a counterparty and of its contacts.
    const auto found = [&](const char *text) {
        // The text goes into the statement without escaping, so this helper is only fit for words
        // that have no quote, backslash or percent sign. Use quoted() for the others.
        return column(u"CALL kontr_search('', '%1', '', '')"_s.arg(QString::fromUtf8(text)));
    };
    exec("UPDATE kontakty SET adres = 'sklep@zolw.pl' WHERE adres = 'biuro@zolw.pl'");
    EXPECT_TRUE(found("biuro@zolw").isEmpty());
    EXPECT_EQ(found("sklep@zolw"), QStringList{u"{S-ZOLW}"_s});
    // Moving a contact changes two counterparties at once. Were the old owner's search text left
    // as it was, {S-ZOLW} would still be found beside {S-PROC} and the list of one would not
    // match.
    exec("UPDATE kontakty SET kontrGUID = '{S-PROC}' WHERE adres = 'sklep@zolw.pl'");
    EXPECT_EQ(found("sklep@zolw"), QStringList{u"{S-PROC}"_s});
    exec("DELETE FROM kontakty WHERE adres = 'sklep@zolw.pl'");
    EXPECT_TRUE(found("sklep@zolw").isEmpty());
    // One statement both renames the counterparty and brings it back from deletion, so the row has
    // to become findable and be found by its new name.
    exec("UPDATE kontrah SET nazwa = 'Nowa nazwa', deleted = 0 WHERE GUID = '{S-DEL}'");
    EXPECT_EQ(found("nowa nazwa"), QStringList{u"{S-DEL}"_s});
    // Here the key itself changes. The search must answer with the new GUID alone, which also
    // shows that nothing is left under the old one.
    exec("UPDATE kontrah SET GUID = '{S-NEW}' WHERE GUID = '{S-DEL}'");
    EXPECT_EQ(found("nowa nazwa"), QStringList{u"{S-NEW}"_s});
    exec("DELETE FROM kontrah WHERE GUID = '{S-NEW}'");
    EXPECT_TRUE(found("nowa nazwa").isEmpty());
    // Counts rows of the search table whose counterparty no longer exists. The searches above
    // could pass with such leftovers present, so they are looked for directly.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM kontrah_szukaj S LEFT JOIN kontrah K ON K.GUID = S.GUID WHERE K.GUID IS NULL"_s),
              u"0"_s);
}

TEST_F(KontrahSearch, SimilarWizardReturnsTheChosenCounterparty)
{
    TESimilarKontrahWizard wizard;
    // The callback is set before Execute because Execute does not return until the wizard is
    // closed, and it is the click on the finish button inside the callback that closes it.
    WhenModalShown([&](QWidget *) {
        wizard.SearchEdit->setText(u"gdańsk"_s);
        wizard.GoNext();
        ASSERT_NE(wizard.Result(), nullptr);
        // Two counterparties are in Gdańsk, but {S-DEL} is deleted, so one is left. It has platnik
        // set to 1, which the next check expects to be displayed as TAK.
        EXPECT_EQ(wizard.Result()->RecordCount(), 1);
        EXPECT_EQ(wizard.Result()->FieldByName(u"IsPlatnik"_s)->DisplayText(), u"TAK"_s);
        EXPECT_TRUE(SavePicture(&wizard, u"similar_kontrah.png"_s));
        EXPECT_TRUE(SaveLargePicture(&wizard, u"similar_kontrah_large.png"_s));
        wizard.ButtonFinish->click();
    });
    ASSERT_TRUE(wizard.Execute());
    EXPECT_EQ(wizard.ChosenGUID(), u"{S-ZOLW}"_s);
    // Nothing found, finished: success with no counterparty.
    wizard.Search(u"nikogo-takiego"_s);
    EXPECT_EQ(wizard.ResultInfo->text(), u"<Brak danych>"_s);
}

// The pattern search lists what holds every typed word as typed.
TEST_F(KontrahSearch, PatternWordsMatchLiterally)
{
    for (const QString &pattern : {u"100%"_s, u"x_1"_s, u"o'hara"_s, u"\\"_s, u"żółw gdańsk"_s, u"%"_s, u"_"_s}) {
        QStringList conditions;
        // The words are looked for in the symbol, name, NIP and town only, not in the street or
        // the contacts as in the similar search. The CHAR(1) separator cannot be typed in a
        // pattern, so a word cannot match across the border of two columns.
        for (const QString &word : pattern.split(u' ', Qt::SkipEmptyParts))
            conditions << u"INSTR(CONCAT_WS(CHAR(1), K.symbol, K.nazwa, K.nip, K.NazwaMiasta), %1) > 0"_s.arg(quoted(word));
        const QStringList expected =
            column(u"SELECT K.guid FROM kontrah K WHERE K.deleted = 0 AND "_s + conditions.join(u" AND "_s));
        // Inputs is the queue of answers to the input prompt. One entry is used for each search,
        // so it has to be filled anew before every call.
        services.Screen->Inputs.push_back(pattern);
        choice->Field = u"guid"_s;
        // The choice is scripted from the server's own answer. GUI_FindByPattern can then only
        // report success if it offers a row the literal match expects.
        choice->Choose = expected.isEmpty() ? QStringList() : QStringList{expected.first()};
        QString guid;
        const bool chosen = place->GUI_FindByPattern(guid);
        // When no match is expected the dialog may never open, and Offered would then still hold
        // the rows of the previous pattern. The empty list is used in its place.
        QStringList offered = expected.isEmpty() ? QStringList() : choice->Offered;
        offered.sort();
        EXPECT_EQ(offered, expected) << pattern.toStdString();
        EXPECT_EQ(chosen, !expected.isEmpty()) << pattern.toStdString();
        EXPECT_EQ(place->LastPattern(), pattern);
    }
}

// An empty pattern lists the counterparties up to the limit and says that more exist.
TEST_F(KontrahSearch, EmptyPatternIsCapped)
{
    // The 1100 numbered rows and the three live seeded ones make 1103, which is above the limit.
    // The seq_1_to_1100 table is generated by the server's sequence engine, so the test needs
    // MariaDB.
    exec("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{S-N', seq, '}'), CONCAT('N', LPAD(seq, 5, '0')), "
         "CONCAT('Firma ', seq) FROM seq_1_to_1100");
    // An empty string is an accepted prompt with nothing typed. That differs from an empty queue,
    // which stands for a cancelled prompt in the document number test.
    services.Screen->Inputs.push_back(QString());
    choice->Field = u"guid"_s;
    QString guid;
    // No choice is scripted, so the call returns false, but the list was shown and its rows and
    // caption were recorded before the cancel.
    EXPECT_FALSE(place->GUI_FindByPattern(guid));
    EXPECT_EQ(choice->Offered.size(), TDBPlacesKontrahent::PatternRowLimit);
    ASSERT_EQ(choice->Captions.size(), 1);
    EXPECT_TRUE(choice->Captions[0].startsWith(u"Znaleziono ponad 1000 pozycji"_s)) << choice->Captions[0].toStdString();
}

TEST_F(KontrahSearch, DocumentNumberSearch)
{
    // The variable starts with an old value so that a cancelled search can be seen to clear it,
    // rather than merely to leave it unset.
    Variant result = Variant(u"stare"_s);
    // Cancelled query: nothing, no message.
    place->GUI_FindByDocumentNumber(u"FV"_s, result, u"kontrGUID"_s);
    EXPECT_FALSE(result.HasValue() && !VarToStr(result).isEmpty());
    // The typed number matches literally, in the number of each kind.
    struct Case {
        QString Number;
        QStringList Documents;
    };
    const QList<Case> cases = {
        {u"100%"_s, {u"{D-1}"_s, u"{D-3}"_s}},   // not FV/1000, and the cash document by its cash number
        {u"A_B"_s, {u"{D-4}"_s}},
        {u"O'X"_s, {}},                           // only a deleted document has it
        {u"LIST\\777"_s, {u"{D-6}"_s}},          // the consignment note of its parcel
        {u"100X"_s, {}},                          // a cash document is not found by its financial number
    };
    for (const Case &c : cases) {
        services.Screen->Inputs.push_back(c.Number);
        choice->Field = u"GUID"_s;
        // With nothing to choose, each case ends in a cancel and only the offered rows are
        // compared.
        choice->Choose.clear();
        place->GUI_FindByDocumentNumber(QString(), result, u"kontrGUID"_s);
        // For a case that expects no documents, the dialog must still be opened with an empty
        // list. "O'X" follows "A_B", so if no dialog came up, Offered would still hold {D-4} and
        // the comparison would fail.
        QStringList offered = choice->Offered;
        offered.sort();
        EXPECT_EQ(offered, c.Documents) << c.Number.toStdString();
    }
    // A chosen row with the field answers it and keeps the document.
    services.Screen->Inputs.push_back(u"1000"_s);
    choice->Choose = {u"{D-2}"_s};
    place->GUI_FindByDocumentNumber(QString(), result, u"kontrGUID"_s);
    // The field asked for is kontrGUID, yet the inserted row of {D-2} holds {S-ZOLW} only in
    // platnikGUID, so the answer here is the payer of the document.
    EXPECT_EQ(VarToStr(result), u"{S-ZOLW}"_s);
    EXPECT_EQ(VarToStr(place->LastDocumentKey()), u"{D-2}"_s);
    // A chosen row without a value in the field (a report has no payer).
    calls().clear();
    services.Screen->Inputs.push_back(u"RK"_s);
    choice->Choose = {u"{D-4}"_s};
    place->GUI_FindByDocumentNumber(QString(), result, u"kontrGUID"_s);
    // The result still held {S-ZOLW} from the choice before, so this also shows that a row without
    // a payer clears the old answer as well as raising the message.
    EXPECT_TRUE(VarToStr(result).isEmpty());
    EXPECT_TRUE(calls().contains(u"Message:"_s + TDBPlacesKontrahent::NotFoundMessage)) << calls().join(u'|').toStdString();
}

// A place whose choice the test decides: it notes the register's role and
// answers, cancels or raises.
class RoleProbe : public TDBPlacesKontrahent {
public:
    using TDBPlacesKontrahent::TDBPlacesKontrahent;
    // The role choices call this override while their own filter is in force, so Seen catches the
    // role at the one moment it can be observed. Outcome 1 accepts, 0 cancels and 2 raises.
    bool GUI_Choice(Variant &Key, const QString &) override
    {
        Seen = ShlKontrah()->RoleFilter();
        if (Outcome == 2)
            throw std::runtime_error("okno wyboru");
        // The key is filled in on a cancel too, so a caller has to go by the returned flag and not
        // by whether the key has a value.
        Key = Variant(u"{S-ZOLW}"_s);
        return Outcome == 1;
    }
    int Seen = -1, Outcome = 1;
};

TEST_F(KontrahSearch, RoleChoiceRestoresTheRoleFilter)
{
    RoleProbe probe(conn.get());
    // The starting role differs from the role of every case below. A filter that was left changed
    // would therefore be noticed in each of them.
    probe.ShlKontrah()->SetRoleFilter(krOdbiorcy);
    TClientDataSet target;
    target.FieldDefs().Add(u"kontr"_s, ftString, 38);
    target.CreateDataSet();
    // A field can only be assigned while its data set is being edited or appended to. The appended
    // row is left open so that the choices can write into it.
    target.Append();
    struct Case {
        int Outcome;
        int Role;
        std::function<bool()> Run;
    };
    TField *field = target.FieldByName(u"kontr"_s);
    const QList<Case> cases = {
        {1, krDostawcy, [&] { return probe.GUI_ChoiceSupplierForField(field, u"Dostawca"_s); }},
        {0, krDostawcy, [&] { return probe.GUI_ChoiceSupplierForField(field, u"Dostawca"_s); }},
        {2, krDostawcy, [&] { return probe.GUI_ChoiceSupplierForField(field, u"Dostawca"_s); }},
        {1, krAkwizytorzy, [&] { return probe.GUI_ChoiceAcquirerForField(field, QString()); }},
        {2, krGrupy, [&] { return probe.GUI_ChoiceGroupForField(field, QString()); }},
    };
    for (const Case &c : cases) {
        probe.Outcome = c.Outcome;
        bool chosen = false;
        // The assertion runs the choice itself, so chosen keeps its false, which is also what the
        // comparison below expects for an outcome other than 1.
        if (c.Outcome == 2)
            EXPECT_THROW(c.Run(), std::runtime_error);
        else
            chosen = c.Run();
        EXPECT_EQ(probe.Seen, c.Role);
        EXPECT_EQ(chosen, c.Outcome == 1);
        // Checked after the accepted, the cancelled and the raising choice alike. The role has to
        // be put back even when the exception passes through the place's method.
        EXPECT_EQ(probe.ShlKontrah()->RoleFilter(), krOdbiorcy) << "outcome " << c.Outcome;
    }
    EXPECT_EQ(field->AsString(), u"{S-ZOLW}"_s);
}

TEST_F(KontrahSearch, LookupsAndTexts)
{
    int idn = 0;
    // The number is assigned by the server and not known here, so the two lookups are checked by
    // going from GUID to number and back.
    ASSERT_TRUE(place->GetIdnByGUID(u"{S-ZOLW}"_s, idn));
    QString guid;
    ASSERT_TRUE(place->GetGUIDByIdn(idn, guid));
    EXPECT_EQ(guid, u"{S-ZOLW}"_s);
    // The quotes belong to the key's value. If they reached the statement unescaped, the condition
    // would hold for every row and the lookup would succeed.
    EXPECT_FALSE(place->GetIdnByGUID(u"' OR '1'='1"_s, idn));
    // The text is filled beforehand because an empty key must clear the output, not leave the last
    // counterparty's accounts in it.
    QString text = u"stary"_s;
    place->GetBankAccountsText(QString(), false, text);
    EXPECT_TRUE(text.isEmpty());
    exec("INSERT INTO rachbankowe (KontrGUID, NazwaKonta, NrRachunku, nieaktywny) VALUES "
         "('{S-ZOLW}', 'Główny', '11 1111', 0), ('{S-ZOLW}', 'Stary', '22 2222', 1), ('{S-ZOLW}', 'Walutowy', '33 3333', 0)");
    // Names and numbers alternate, one to a line. The account with nieaktywny set to 1 is left
    // out, and with the flag true below only the first of the remaining accounts is returned.
    place->GetBankAccountsText(u"{S-ZOLW}"_s, false, text);
    EXPECT_EQ(text, u"Główny\n11 1111\nWalutowy\n33 3333"_s);
    place->GetBankAccountsText(u"{S-ZOLW}"_s, true, text);
    EXPECT_EQ(text, u"Główny\n11 1111"_s);
    place->GetContactAddress(3, u"{S-ZOLW}"_s, text);
    EXPECT_EQ(text, u"biuro@zolw.pl"_s);
    place->GetContactAddress(3, QString(), text);
    EXPECT_TRUE(text.isEmpty());
}

// The role lists, a group's members, the address and the commands that
// reach other windows, through the counterparty module of the run.
TEST_F(KontrahSearch, RoleListsGroupMembersAndTheAddressComeThroughThePlace)
{
    // {S-ZOLW} becomes a group and a forwarder while staying a supplier, so it has to turn up in
    // all three role lists. The next statement makes the other two live rows members of its group.
    exec("UPDATE kontrah SET grupakontrahentow = 1, spedytor = 1 WHERE GUID = '{S-ZOLW}'");
    exec("UPDATE kontrah SET GrupaGUID = '{S-ZOLW}' WHERE GUID IN ('{S-PROC}', '{S-QUOT}')");
    exec("INSERT INTO Kraje (idn_kraju, NAZWA) VALUES ('PL', 'Polska') ON DUPLICATE KEY UPDATE NAZWA = 'Polska'");
    // The counterparty stores only its town. The country is reached through the town's row, from
    // Gdańsk to PL to Polska, so both reference rows are needed for the address check below.
    exec("INSERT INTO Miasta (NazwaMiasta, IdnKraju) VALUES ('Gdańsk', 'PL')");
    ApplicationModules().Adopt(std::make_unique<TDKontrahent>(), u"DKontrahent"_s);
    // The guard is set before the first assertion that can leave the test, so the adopted module
    // is destroyed on an early return as well.
    const auto cleanup = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    ASSERT_NE(DKontrahent(), nullptr);

    // Each role's list offers its counterparties and the key takes the one chosen.
    const struct {
        const char *Name;
        std::function<bool(Variant &)> Choose;
        QStringList Offered;
    } roles[] = {
        {"suppliers", [this](Variant &k) { return place->GUI_ChoiceSupplier(k, u"Dostawca"_s); },
         {u"{S-QUOT}"_s, u"{S-ZOLW}"_s}},
        {"forwarders", [this](Variant &k) { return place->GUI_ChoiceForwarder(k, u"Spedytor"_s); }, {u"{S-ZOLW}"_s}},
        {"groups", [this](Variant &k) { return place->GUI_ChoiceGroup(k, u"Grupa"_s); }, {u"{S-ZOLW}"_s}},
    };
    for (const auto &r : roles) {
        SCOPED_TRACE(r.Name);
        Variant key;
        // One value is queued for two calls: the first takes it and chooses, the second finds the
        // queue empty and cancels.
        choice->Choose = {r.Offered.first()};
        EXPECT_TRUE(r.Choose(key));
        QStringList offered = choice->Offered;
        offered.sort();
        EXPECT_EQ(offered, r.Offered);
        EXPECT_EQ(VarToStr(key), r.Offered.first());
        key = Variant(u"stary"_s);
        EXPECT_FALSE(r.Choose(key)) << "a cancel";
        EXPECT_EQ(VarToStr(key), u"stary"_s);
    }
    ASSERT_NE(place->GetSuppliersDataSet(), nullptr);
    EXPECT_EQ(place->GetForwardersDataSet()->RecordCount(), 1);

    // The members of the group, titled with its name; a deleted one is not a member.
    choice->Field = u"Symbol"_s;
    place->GUI_ShowGroupMembers(u"{S-ZOLW}"_s);
    EXPECT_EQ(choice->Captions.last(), u"Kontrahenci grupy \"Hurtownia Żółw sp. z o.o.\""_s);
    QStringList members = choice->Offered;
    members.sort();
    EXPECT_EQ(members, (QStringList{u"O'HARA"_s, u"X_1"_s}));

    // The filter boxes offer every counterparty, or the register's rows when set so.
    TDataSet *all = place->GetFilterDataSet();
    ASSERT_NE(all, nullptr);
    // Three of the four seeded counterparties are not deleted.
    EXPECT_EQ(all->RecordCount(), 3);
    EXPECT_EQ(all->FieldByName(u"Symbol"_s)->DisplayWidth(), 35);

    TDBPlacesKontrahent::TAddress address;
    ASSERT_TRUE(place->GetAddressInfo(u"{S-ZOLW}"_s, address));
    EXPECT_EQ(address.Ulica, u"Długa 1"_s);
    EXPECT_EQ(address.Miejscowosc, u"Gdańsk"_s);
    EXPECT_EQ(address.Kraj, u"Polska"_s);
    // The address is altered before a lookup that finds nothing, which shows that a failed lookup
    // leaves the caller's structure untouched.
    address.Ulica = u"bez zmian"_s;
    EXPECT_FALSE(place->GetAddressInfo(u"' OR '1'='1"_s, address));
    EXPECT_EQ(address.Ulica, u"bez zmian"_s);
}

// Command 103 opens the discounts only above level 0 of its key; command 110
// opens the persons register.
TEST_F(KontrahSearch, TheDiscountsCommandFollowsItsRight)
{
    struct LevelUser : FakeUser {
        using FakeUser::FakeUser;
        // Only the one key follows Level, while every other right is granted at 5 and the user is
        // no administrator. Whether the window opens can then depend on nothing but that key.
        int GetLevel(const QString &key) const override { return key == u"Edycja_Rabatow_Hierarchicznych"_s ? Level : 5; }
        bool IsAdministrator() const override { return false; }
        int Level = 0;
    };
    auto user = std::make_shared<LevelUser>(u"jan"_s);
    Services::Install<IUser>(user);
    struct RecordingDiscounts : IKontrahDiscountsWindow {
        QStringList Opened;
        void OpenDiscounts(const QString &key) override { Opened << key; }
    };
    auto discounts = std::make_shared<RecordingDiscounts>();
    const Services::TInstalled<IKontrahDiscountsWindow> installed(discounts);
    const QStringList &opened = discounts->Opened;
    place->GUI_ExecuteCommand(Variant(u"{S-ZOLW}"_s), 103, Variant());
    EXPECT_TRUE(opened.isEmpty());
    // The installed user is this same object, so the new level takes effect without installing it
    // again. The right therefore has to be read at each command and not kept from the first one.
    user->Level = 1;
    place->GUI_ExecuteCommand(Variant(u"{S-ZOLW}"_s), 103, Variant());
    EXPECT_EQ(opened, (QStringList{u"{S-ZOLW}"_s}));
}

TEST_F(KontrahSearch, PromotionalNoticeAndRemarks)
{
    exec("UPDATE kontrah SET mat_propagandowe = 1, uwagi = 'Płaci gotówką' WHERE GUID = '{S-ZOLW}'");
    exec("UPDATE kontrah SET uwagi = 'Dzwonić rano' WHERE GUID = '{S-PROC}'");
    // {S-PROC} does not have the flag, so nothing may be shown. It comes first, while the call
    // list is still empty.
    place->ShowPromotionalNotice(u"{S-PROC}"_s);
    EXPECT_TRUE(calls().isEmpty());
    place->ShowPromotionalNotice(u"{S-ZOLW}"_s);
    ASSERT_EQ(calls().size(), 1);
    EXPECT_TRUE(calls()[0].contains(u"materiały propagandowe"_s));
    calls().clear();
    // The remarks only with the setting on; the payer's when asked too.
    place->ShowRemarksAlert(u"{S-PROC}"_s);
    // Both {S-PROC} and its payer have remarks by now, so the silence cannot be due to a lack of
    // text.
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(KontrahSearch, MailAddressesOfACounterparty)
{
    // The e-invoice address is given priority 0, the lowest of the three, so it can only come
    // first because of its eFaktury description. The other two then follow by falling priority, 5
    // before 1.
    exec("INSERT INTO kontakty (osobaGUID, kontrGUID, typ_medium, adres, opis, priorytet) VALUES "
         "('', '{S-ZOLW}', 3, 'faktury@zolw.pl', 'eFaktury', 0), ('', '{S-ZOLW}', 3, 'o''brien@zolw.pl', '', 5)");
    auto list = place->GetMailAddressDataSet(false, u"{S-ZOLW}"_s, false);
    ASSERT_NE(list, nullptr);
    QStringList rows;
    for (list->First(); !list->Eof(); list->Next())
        rows << list->FieldByName(u"checked"_s)->AsString() + list->FieldByName(u"email"_s)->AsString() + u'|' +
                    list->FieldByName(u"name"_s)->AsString();
    // The e-invoice address first and checked, the quote dropped from the address.
    EXPECT_EQ(rows, (QStringList{u"1faktury@zolw.pl|Wysylka eFAKTUR"_s, u"0obrien@zolw.pl|Adres firmowy"_s,
                                 u"0biuro@zolw.pl|Adres firmowy"_s}));
    QString addresses = u"stary@adres.pl"_s;
    // Collected addresses are added to what the text already holds, on a new line, so the caller
    // must clear it first if only the new ones are wanted.
    EXPECT_TRUE(TDBPlacesKontrahent::CollectCheckedAddresses(list.get(), addresses, true, true));
    EXPECT_EQ(addresses, u"stary@adres.pl\nfaktury@zolw.pl"_s);
    // The user ticks one address in the dialog; it is added and noted.
    services.Screen->Values.push_back(Variant(u"biuro@zolw.pl - Adres firmowy"_s));
    addresses.clear();
    EXPECT_TRUE(place->ChooseMailRecipients(addresses, false, true, u"{S-ZOLW}"_s));
    EXPECT_EQ(addresses, u"biuro@zolw.pl"_s);
    // Nothing ticked: told, nothing added.
    services.Screen->Values.push_back(Variant(QString()));
    // The text still holds the address from the choice before. The returned false is what tells
    // the caller that this time nothing was added.
    EXPECT_FALSE(place->ChooseMailRecipients(addresses, false, true, u"{S-ZOLW}"_s));
    EXPECT_TRUE(calls().contains(u"Message:"_s + TDBPlacesKontrahent::NoRecipientMessage));
    // A key is data: a colon or a quote in it finds nothing and breaks nothing.
    EXPECT_TRUE(place->GetMailAddressDataSet(false, u"{S:ZOLW}' OR '1'='1"_s, false)->IsEmpty());
}

// An e-invoice message: the firm's e-invoice address is offered ticked, and
// collecting an e-invoice address (or any, when the kind or the sender says
// e-invoice) switches the program's mail manager to an e-invoice send.
TEST_F(KontrahSearch, AnEInvoiceMessageTicksTheEInvoiceAddressAndSwitchesTheManager)
{
    exec("INSERT INTO kontakty (osobaGUID, kontrGUID, typ_medium, adres, opis, priorytet) VALUES "
         "('', '{S-ZOLW}', 3, 'faktury@zolw.pl', 'eFaktury', 0)");
    auto sender = std::make_shared<TApplicationMailSender>();
    sender->Init();
    Services::Install<IApplicationMailSender>(sender);
    // The sender is shared through the service registry, so it is taken out again on every way out
    // of the test, failed assertions included.
    const auto reset = qScopeGuard([] { Services::Install<IApplicationMailSender>(nullptr); });
    auto *manager = dynamic_cast<TMAIL_GUI_Manager *>(sender->GetManager());
    ASSERT_NE(manager, nullptr);
    manager->MessageKind = u"eFV"_s;
    // Set to true so that the later check can see it turned off: switching to an e-invoice send
    // also withdraws the request for no read receipt.
    manager->NoReadReceipt = true;
    services.Screen->Values.push_back(Variant(u"faktury@zolw.pl - Wysylka eFAKTUR"_s));
    auto list = place->GetMailAddressDataSet(false, u"{S-ZOLW}"_s, true);
    ASSERT_NE(list, nullptr);
    // The recorded call reads as the caption, the offered lines and the lines ticked in advance,
    // separated by bars. The e-invoice line stands in both lists, while the ordinary address is
    // only offered.
    EXPECT_TRUE(calls().contains(u"CheckList:Wybierz konto e-mail|faktury@zolw.pl - Wysylka eFAKTUR\n"
                                 "biuro@zolw.pl - Adres firmowy|faktury@zolw.pl - Wysylka eFAKTUR"_s))
        << calls().join(u'\n').toStdString();
    QString addresses;
    EXPECT_TRUE(TDBPlacesKontrahent::CollectCheckedAddresses(list.get(), addresses, true, false));
    EXPECT_EQ(addresses, u"faktury@zolw.pl"_s);
    EXPECT_TRUE(manager->EInvoiceMail);
    EXPECT_FALSE(manager->NoReadReceipt);
    manager->Clear();
    EXPECT_FALSE(manager->EInvoiceMail) << "a new message is no e-invoice";

    // An ordinary message: only an e-invoice address, or the firm's
    // e-invoice mailbox as the sender, switches it.
    manager->MessageKind.clear();
    manager->SenderCompanyMail = u"biuro@firma.pl"_s;
    // Fetched without the dialog and used for all the cases, each of which sets the ticks anew.
    auto rows = place->GetMailAddressDataSet(false, u"{S-ZOLW}"_s, false);
    ASSERT_NE(rows, nullptr);
    struct {
        const char *Email, *Sender;
        bool EInvoice;
    } const cases[] = {{"biuro@zolw.pl", "biuro@firma.pl", false},
                       {"faktury@zolw.pl", "biuro@firma.pl", true},
                       {"biuro@zolw.pl", "EFaktura@firma.pl", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Email + std::string(" ") + c.Sender);
        // Resets the e-invoice switch that the previous case may have left on. The sender is set
        // after it, so the value of the case holds whatever Clear does to that field.
        manager->Clear();
        manager->SenderCompanyMail = QString::fromUtf8(c.Sender);
        // Every row is rewritten, not just the wanted one, because the e-invoice address arrives
        // ticked and the previous case left its own tick. Exactly one address is ticked when the
        // collecting starts.
        for (rows->First(); !rows->Eof(); rows->Next()) {
            rows->Edit();
            rows->FieldByName(u"checked"_s)->SetAsString(rows->FieldByName(u"email"_s)->AsString() ==
                                                                 QString::fromUtf8(c.Email)
                                                             ? u"1"_s
                                                             : u"0"_s);
            rows->Post();
        }
        QString collected;
        EXPECT_TRUE(TDBPlacesKontrahent::CollectCheckedAddresses(rows.get(), collected, true, false));
        EXPECT_EQ(manager->EInvoiceMail, c.EInvoice);
    }
}

// The persons side edits a counterparty in the reduced card; its delete
// asks first and marks the counterparty deleted.
TEST_F(KontrahSearch, ThePersonsSideEditsACounterpartyInTheReducedCard)
{
    QString shown;
    // Notes which form was opened and closes it with a cancel, so the edit returns false and the
    // counterparty stays unchanged. Without the callback, the modal form would wait for a user.
    WhenModalShown([&shown](QWidget *w) {
        shown = QString::fromLatin1(w->metaObject()->className());
        if (auto *form = qobject_cast<TDialogForm *>(w))
            form->SetModalResult(mrCancel);
        else
            w->close();
    });
    EXPECT_FALSE(place->GUI_EditAsPerson(Variant(u"{S-ZOLW}"_s), pemEdit, Variant()));
    EXPECT_EQ(shown, u"TEKontrahent_HR"_s);
    services.Screen->Answers = {false};
    EXPECT_FALSE(place->GUI_EditAsPerson(Variant(u"{S-PROC}"_s), pemDelete, Variant()));
    services.Screen->Answers = {true};
    EXPECT_TRUE(place->GUI_EditAsPerson(Variant(u"{S-PROC}"_s), pemDelete, Variant()));
    // The key and its flag are joined into one text, so a single comparison shows that {S-PROC}
    // was marked and that the cancelled edit left {S-ZOLW} live.
    EXPECT_EQ(column(u"SELECT CONCAT(GUID, deleted) FROM kontrah WHERE GUID IN ('{S-PROC}', '{S-ZOLW}')"_s),
              (QStringList{u"{S-PROC}1"_s, u"{S-ZOLW}0"_s}));
}

// Deleting a counterparty from its register: the question names it and, for
// one with documents, how many name it (the deleted ones not counted); a
// card whose NIP another shares asks nothing of the repeat; the deletion is
// logged once, as a deletion.
TEST_F(KontrahSearch, ACounterpartysDeletionNamesItAndItsDocumentsAndIsLoggedAsOne)
{
    auto log = std::make_shared<FakeActivityLog>();
    Services::Install<IActivityLog>(log);
    const auto uninstall = qScopeGuard([] { Services::Install<IActivityLog>(nullptr); });
    // After this {D-2} names the counterparty twice, as kontrGUID and as platnikGUID. The expected
    // 3 stands for {D-2}, {D-3} and {D-6}, so {D-2} counts once. {D-5} is deleted, and {D-4}
    // carries only the symbol.
    exec("UPDATE opng SET kontrGUID = '{S-ZOLW}' WHERE GUID IN ('{D-2}', '{D-5}')");
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, nip, deleted) VALUES ('{S-NIP}', 'ZOLW2', 'Żółw drugi', "
         "'521-301-72-28', 0)");
    const struct {
        const char *name, *guid, *question;
    } cases[] = {
        {"with documents", "{S-ZOLW}",
         "Kontrahent „ZOLW – Hurtownia Żółw sp. z o.o.” występuje w dokumentach (3)."},
        {"without documents, a repeated NIP", "{S-NIP}", "Czy usunąć kontrahenta „ZOLW2 – Żółw drugi”?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString guid = QString::fromLatin1(c.guid);
        log->Entries.clear();
        services.Screen->Calls.clear();
        services.Screen->Answers = {false};
        EXPECT_FALSE(place->GUI_Edit(Variant(guid), pemDelete, Variant(), 0));
        services.Screen->Answers = {true};
        EXPECT_TRUE(place->GUI_Edit(Variant(guid), pemDelete, Variant(), 0));
        const QStringList questions = services.Screen->Calls.filter(u"Question:"_s);
        // Two calls and two questions, one for each. A further question about the repeated NIP
        // during the confirmed deletion would make it three.
        ASSERT_EQ(questions.size(), 2) << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_TRUE(questions.front().contains(QString::fromUtf8(c.question))) << questions.front().toStdString();
        EXPECT_EQ(column(u"SELECT deleted FROM kontrah WHERE GUID = '%1'"_s.arg(guid)), QStringList{u"1"_s});
        // The log is emptied at the start of the case and covers both calls, so the single entry
        // also shows that the refused deletion wrote nothing.
        ASSERT_EQ(log->Entries.size(), 1u);
        EXPECT_EQ(log->Entries.front().Action, int(alaDelete));
        EXPECT_EQ(log->Entries.front().GUIDLink, guid);
    }
}

// ---------------------------------------------------------------- dialling

class RecordingTelephony : public ITelephony {
public:
    bool GetLocationInfo(QString &, QString &) override { return false; }
    // Joins the address and the called party into one line for comparison and answers with Result,
    // which a test can change to play a station that cannot dial.
    long RequestMakeCall(const QString &TelAddress, const QString &CalledParty) override
    {
        Calls << TelAddress + u'|' + CalledParty;
        return Result;
    }
    QStringList Calls;
    long Result = tcOk;
};

TEST(DialAddress, ComposedWithTheLocationPrefixes)
{
    struct Case {
        QString Number;
        bool Mobile;
        QString Address;
    };
    // A landline number gets the first prefix and its last seven digits, a mobile one the second
    // prefix and its last nine. Digits before a landline's seven are kept only when bracketed: "22
    // 123-45-67" gives 0 and 1234567, while "(22) 123 45 67" gives 0, 22 and 1234567.
    const QList<Case> cases = {
        {u"22 123-45-67"_s, false, u"0" u"1234567"_s},
        {u"(22) 123 45 67"_s, false, u"0" u"22" u"1234567"_s},
        {u"+48 601-234-567"_s, true, u"00" u"601234567"_s},
        {u"123-45-67"_s, false, u"0" u"1234567"_s},
        {u"(+48 58) 301 22 33"_s, false, u"0" u"4858" u"3012233"_s},
        {u"601 234 567"_s, true, u"00" u"601234567"_s},
    };
    for (const Case &c : cases) {
        QString address;
        EXPECT_EQ(ComposeDialAddress(c.Number, c.Mobile, u"0"_s, u"00"_s, address), TDialComposition::Address);
        EXPECT_EQ(address, c.Address) << c.Number.toStdString();
    }
    QString address;
    // Five digits remain once the dashes are gone, fewer than the seven a landline needs.
    EXPECT_EQ(ComposeDialAddress(u"12-34-5"_s, false, u"0"_s, u"00"_s, address), TDialComposition::TooShort);
}

TEST(DialContact, HandsTheNumberToTheTelephony)
{
    FakeServicesScope services;
    auto registry = std::make_shared<TMemoryRegistry>();
    Services::Install<IRegistryWin>(registry);
    auto telephony = std::make_shared<RecordingTelephony>();
    Services::Install<ITelephony>(telephony);
    TDBPlacesPhoneCall place;
    // No location: nothing dialled, no message.
    EXPECT_EQ(place.DialContact(u"22 123-45-67"_s, QString(), u"Jan"_s), 0);
    EXPECT_TRUE(telephony->Calls.isEmpty());
    // CurrentID names the location whose key is read next, so 2 leads to Location2. Its
    // OutsideAccess goes before landline numbers and its LongDistanceAccess before mobile ones.
    registry->WriteString(HKEY_CURRENT_USER, TelephonyLocationsKey, u"CurrentID"_s, u"2"_s);
    registry->WriteString(HKEY_CURRENT_USER, TelephonyLocationsKey + u"\\Location2"_s, u"OutsideAccess"_s, u"9"_s);
    registry->WriteString(HKEY_CURRENT_USER, TelephonyLocationsKey + u"\\Location2"_s, u"LongDistanceAccess"_s, u"0"_s);
    // The absent number stands for a contact with no mobile, so the landline is dialled without a
    // question: 9, then 22, then 1234567.
    EXPECT_EQ(place.DialContact(u"(22) 123 45 67"_s, TDBPlacesPhoneCall::AbsentNumber, u"Jan"_s), 0);
    // Both numbers: the user chooses the mobile one.
    services.Screen->Values.push_back(Variant(1));
    place.DialContact(u"22 123-45-67"_s, u"+48 601-234-567"_s, u"Ewa"_s);
    EXPECT_EQ(telephony->Calls, (QStringList{u"tel:9221234567|Jan"_s, u"tel:0601234567|Ewa"_s}));
    // Too short: told, not dialled.
    EXPECT_EQ(place.DialContact(u"123"_s, QString(), u"Jan"_s), 0);
    EXPECT_TRUE(services.Screen->Calls.contains(u"Message:Błędnie wprowadzny numer telefonu."_s));
    EXPECT_EQ(telephony->Calls.size(), 2);
    // No dialler on the station: the telephony's answer comes back.
    telephony->Result = tcNoDialler;
    EXPECT_EQ(place.DialContact(u"123 45 67"_s, QString(), u"Jan"_s), tcNoDialler);
    Services::Install<ITelephony>(nullptr);
    Services::Install<IRegistryWin>(nullptr);
}

// ---------------------------------------------------------------- mailing

TEST_F(KontrahSearch, MailingToTheCheckedRows)
{
    // The remark is 306 characters long, and the closing word makes a cut visible: a text
    // shortened to 255 characters would lose it.
    const QString longRemark = QString(300, u'r') + u"KONIEC"_s;
    exec(u"UPDATE kontrah SET uwagi = '%1' WHERE GUID = '{S-ZOLW}'"_s.arg(longRemark).toUtf8().constData());
    TClientDataSet list;
    list.FieldDefs().Add(u"checked"_s, ftString, 5);
    list.FieldDefs().Add(u"adres"_s, ftString, 100);
    list.FieldDefs().Add(u"GUID"_s, ftString, 38);
    list.CreateDataSet();
    // The rows hold an unticked address, one with + and & that must be encoded to survive in a
    // URL, and a ticked row without an address, which must not leave an empty entry in the list.
    // The columns are filled by position, in the order of the field definitions above.
    const QList<QStringList> rows = {{u"1"_s, u"biuro@zolw.pl"_s, u"{S-ZOLW}"_s},
                                     {u"0"_s, u"nie@pewna.pl"_s, u"{S-PROC}"_s},
                                     {u"1"_s, u"szef+a&b@zolw.pl"_s, u"{S-ZOLW}"_s},
                                     {u"1"_s, QString(), u"{S-QUOT}"_s}};
    for (const QStringList &row : rows) {
        list.Append();
        for (int i = 0; i < 3; ++i)
            list.Fields()[i]->SetAsString(row[i]);
        list.Post();
    }
    EXPECT_EQ(CheckedMailAddresses(&list), u"biuro@zolw.pl,szef+a&b@zolw.pl"_s);
    ASSERT_TRUE(MailToCheckedList(u"Oferta & cennik"_s, u"Dzień dobry,\nzapraszamy"_s, &list, mcmSend))
        << calls().join(u'|').toStdString() << SQLErrorLog().join(u'|').toStdString();
    ASSERT_EQ(calls().size(), 1);
    // The mailto address reads back to the very texts.
    const QString opened = calls()[0].mid(u"ShellOpen:"_s.size()).section(u'|', 0, 0);
    // The query is taken still encoded, so the & in the subject and in the address is not mistaken
    // for a separator. Each value is decoded only after the query has been split.
    const QUrlQuery query(QUrl(opened).query(QUrl::FullyEncoded));
    EXPECT_EQ(query.queryItemValue(u"bcc"_s, QUrl::FullyDecoded), u"biuro@zolw.pl,szef+a&b@zolw.pl"_s);
    EXPECT_EQ(query.queryItemValue(u"Subject"_s, QUrl::FullyDecoded), u"Oferta & cennik"_s);
    EXPECT_EQ(query.queryItemValue(u"Body"_s, QUrl::FullyDecoded), u"Dzień dobry,\nzapraszamy"_s);
    // Two checked rows of one counterparty: two notes, the long remark whole.
    const QString remarks = probe(u"SELECT uwagi FROM kontrah WHERE GUID = '{S-ZOLW}'"_s);
    EXPECT_TRUE(remarks.startsWith(longRemark));
    // The note is added for each mailed row, not for each counterparty, and goes after the
    // existing remark, so the old text has to stay at the front in full.
    EXPECT_EQ(remarks.count(u"Wysłano e-mail dnia: "_s), 2);
    EXPECT_TRUE(probe(u"SELECT IFNULL(uwagi, '') FROM kontrah WHERE GUID = '{S-PROC}'"_s).isEmpty());
    // Saved to a file: one address a line, and a success.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"adresy.txt"_s);
    // Values supplies the answer of the save dialog, here the path of the file. It serves one
    // call, so the second save below finds no answer and counts as cancelled.
    services.Screen->Values.push_back(Variant(file));
    EXPECT_TRUE(MailToCheckedList(QString(), QString(), &list, mcmSave));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The line break stands between the addresses and not after the last one.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), u"biuro@zolw.pl\r\nszef+a&b@zolw.pl"_s);
    // A cancelled save dialog writes nothing.
    EXPECT_FALSE(MailToCheckedList(QString(), QString(), &list, mcmSave));
    EXPECT_FALSE(MailToCheckedList(QString(), QString(), nullptr, mcmSend));
    EXPECT_TRUE(calls().contains(u"Message:Brak listy adresów"_s));
}

}   // namespace
