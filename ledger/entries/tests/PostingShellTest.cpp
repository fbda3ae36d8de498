// The posting edit shell over the real server: lines typed as WN or MA, the
// kind that follows the sign, the completing amount, split lines, the
// evidence number, the balance refused before the server is asked, the save
// with the document's posting date, an emptied posting, a closed date
// entered as a correction and a posting of another year.

#include "ledger/entries/ShellEZapisyKsiegowe.h"
#include "ledger/entries/ManualPosting.h"
#include "ledger/entries/tests/LedgerServerFixture.h"

#include "ledger/chart/M_FK.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ShellServices.h"
#include "shells/ActivityLog.h"
#include "support/LinesActivityLog.h"

using namespace Qt::StringLiterals;

namespace {
// The shell under test gets a connection of its own, nowak, while the chart module fk and the
// tests' direct SQL go through conn. A line typed into the shell therefore has to be applied
// before a query over conn can find it.
class PostingShell : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        nowak = station(u"N"_s);
        // The user and the log are installed before the shell is built, so they are in place for
        // its whole life. The log is also kept as a member, because a test reads its Entries after
        // saving.
        Services::Install<IUser>(std::make_shared<FakeUser>(u"nowak"_s));
        Services::Install<IActivityLog>(log);
        fk = std::make_shared<TM_FK>(conn.get());
        fk->Start(2026);
        shell = std::make_unique<TShellEZapisyKsiegowe>(nowak.get(), fk.get());
        shell->EditorOpen = true;
    }
    void TearDown() override
    {
        // The shell was given raw pointers to nowak and fk, so it is destroyed while both still
        // exist. The base class takes down its part last.
        shell.reset();
        Services::Install<IActivityLog>(nullptr);
        LedgerServer::TearDown();
    }
    TClientDataSet *ds() { return shell->Lines(); }
    QString screenCalls() const { return services.Screen->Calls.join(u'\n'); }
    // A line typed: account, then WN or MA.
    void type(const QString &account, bool wn, double amount)
    {
        // Post runs the shell's checks on the line. With a document date in a closed month it asks
        // for a correction date, so the screen's answers must be queued before this helper is
        // called.
        ds()->Append();
        shell->SetAccount(account);
        ds()->FieldByName(wn ? u"WN"_s : u"MA"_s)->SetAsCurrency(Currency::FromDouble(amount));
        ds()->Post();
    }
    QString field(const char *name) { return ds()->FieldByName(QString::fromLatin1(name))->AsString(); }
    // Walks the lines from the first to the end and gives each as number, side and amount, such as
    // "1 WN 34, 2 WN 33". The walk leaves the cursor at the end, so a test that goes on to edit
    // has to choose its line again. Currency's ToString drops trailing zeros: 2.50 reads "2,5".
    QString amounts()
    {
        QStringList out;
        ds()->First();
        while (!ds()->Eof()) {
            out << u"%1 %2 %3"_s.arg(field("lp"), field("stronaWN") == u"1"_s ? u"WN"_s : u"MA"_s,
                                     ds()->FieldByName(u"kwota"_s)->AsCurrency().ToString());
            ds()->Next();
        }
        return out.join(u", "_s);
    }
    std::unique_ptr<TSQLConnection> nowak;
    std::shared_ptr<LinesActivityLog> log = std::make_shared<LinesActivityLog>();
    std::shared_ptr<TM_FK> fk;
    std::unique_ptr<TShellEZapisyKsiegowe> shell;
};
}   // namespace

TEST_F(PostingShell, TypedAmountsBecomeTheStoredAmountSideAndKind)
{
    ASSERT_TRUE(shell->OpenPosting(QString(), TShellEZapisyKsiegowe::ActionNew));
    shell->SetDocumentDate(QDate(2026, 3, 10));
    // The minus does not move the amount to the other side: -50 typed in WN stays a WN line with
    // kwota -50, and only the kind changes, to SNOR.
    type(u"*|100"_s, true, -50);
    EXPECT_EQ(field("kwota"), u"-50"_s);
    EXPECT_EQ(field("stronaWN"), u"1"_s);
    EXPECT_EQ(ds()->FieldByName(u"rodzaj_fk"_s)->DisplayText(), u"SNOR"_s);
    EXPECT_EQ(ds()->FieldByName(u"WN"_s)->DisplayText(), u"-50,00"_s);
    EXPECT_EQ(ds()->FieldByName(u"status"_s)->DisplayText(), u"Tymczasowy"_s);
    // A kind chosen shows the amount with the kind's sign.
    ds()->Edit();
    // NOR is a kind with a plus sign, so choosing it turns the stored -50 into 50 although no
    // amount was typed again.
    ds()->FieldByName(u"rodzaj_fk"_s)->SetAsInteger(ekNOR);
    ds()->Post();
    EXPECT_EQ(field("kwota"), u"50"_s);
}

TEST_F(PostingShell, ANewLineCompletesThePostingAndLinesSplit)
{
    // The proposal is the difference, put on the side that lacks it: 100 WN against 30 MA leaves
    // MA 70, and 30 against 100 leaves WN 70.
    const struct {
        const char *what;
        double wn, ma;
        QString proposed;
    } cases[] = {{"WN over MA", 100, 30, u"MA 70"_s}, {"MA over WN", 30, 100, u"WN 70"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(shell->OpenPosting(QString(), TShellEZapisyKsiegowe::ActionNew));
        shell->CompleteAmount = true;
        shell->SetDocumentDate(QDate(2026, 3, 10));
        type(u"*|100"_s, true, c.wn);
        ds()->Append();
        // The first line is still unbalanced here, so the appended line may already hold a
        // proposed amount; the MA typed now is the one that counts.
        ds()->FieldByName(u"MA"_s)->SetAsCurrency(Currency::FromDouble(c.ma));
        shell->SetAccount(u"*|201"_s);
        ds()->Post();
        ds()->Append();
        // A proposal fills one side, so a WN other than zero tells which side was chosen.
        const bool wn = ds()->FieldByName(u"WN"_s)->AsCurrency().Raw() != 0;
        EXPECT_EQ(u"%1 %2"_s.arg(wn ? u"WN"_s : u"MA"_s, ds()->FieldByName(wn ? u"WN"_s : u"MA"_s)->AsCurrency().ToString()),
                  c.proposed);
        // Drops the proposed line, so the next case does not open a posting over a line still
        // being edited.
        ds()->Cancel();
    }
    shell->CompleteAmount = false;
    // Splitting into parts gives whole amounts and leaves the remainder on the first line: 100 in
    // 3 is 33 each with 1 over, hence 34, 33, 33, and a negative amount mirrors it. With parts at
    // 0 the case calls SplitOff75 instead: 75 % of 10.01 is 7.5075, rounded to 7.51 on the new
    // line, and the old one keeps 2.50. The parts still add up to the amount typed.
    const struct {
        const char *what;
        double amount;
        int parts;
        QString after;
    } splits[] = {
        {"100 in 3", 100, 3, u"1 WN 34, 2 WN 33, 3 WN 33"_s},
        {"-100 in 3", -100, 3, u"1 WN -34, 2 WN -33, 3 WN -33"_s},
        {"75 % of 10.01", 10.01, 0, u"1 WN 2,5, 2 WN 7,51"_s},
    };
    for (const auto &s : splits) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(shell->OpenPosting(QString(), TShellEZapisyKsiegowe::ActionNew));
        shell->SetDocumentDate(QDate(2026, 3, 10));
        type(u"*|100"_s, true, s.amount);
        if (s.parts)
            shell->SplitLine(s.parts);
        else
            shell->SplitOff75();
        EXPECT_EQ(amounts(), s.after);
    }
}

TEST_F(PostingShell, SavingChecksTheBalanceAndMarksTheDocument)
{
    // The document's row has to exist first, because saving the posting writes datadekretacji into
    // it.
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw) VALUES ('{DOK-2}', 1, 'FV 2', '2026-03-05')"_s);
    ASSERT_TRUE(shell->OpenPosting(u"{DOK-2}"_s, TShellEZapisyKsiegowe::ActionNew));
    shell->SetDocumentDate(QDate(2026, 3, 11));
    // The number carries the year and month of the document date, so the date is set before the
    // number is asked for.
    EXPECT_EQ(shell->NumberPosting(), u"2026/03/0001"_s);
    type(u"*|100"_s, true, 100);
    type(u"*|201"_s, false, 100.01);
    // Either a result other than 0 or ApplySucceeded left false counts as a refusal. A difference
    // of 0.01 is enough to cause it.
    EXPECT_FALSE(shell->ApplyChanges(-1) == 0 && shell->ApplySucceeded);
    EXPECT_TRUE(screenCalls().contains(TLedgerLines::UnbalancedMessage));
    // No line of the refused posting was written, not even the WN one, which was correct in
    // itself.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE idnoper = '{DOK-2}'"_s), u"0"_s);
    // The lines stay in the shell after the refusal, so correcting the MA line to 100 and applying
    // again is enough to save them.
    ds()->Last();
    ds()->Edit();
    ds()->FieldByName(u"MA"_s)->SetAsCurrency(Currency::FromDouble(100));
    ds()->Post();
    shell->ApplyChanges(-1);
    EXPECT_TRUE(shell->ApplySucceeded);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(numer_dok, ' ', data_dowodu, ' ', status) ORDER BY lp) FROM zapisy "
                    "WHERE idnoper = '{DOK-2}'"_s),
              u"2026/03/0001 2026-03-11 0,2026/03/0001 2026-03-11 0"_s);
    EXPECT_EQ(probe(u"SELECT datadekretacji FROM opng WHERE GUID = '{DOK-2}'"_s), u"2026-03-11"_s);
    // Every line deleted and saved: logged, and the document's date cleared.
    ASSERT_TRUE(shell->OpenPosting(u"{DOK-2}"_s, TShellEZapisyKsiegowe::ActionEdit));
    while (!ds()->IsEmpty())
        ds()->Delete();
    shell->ApplyChanges(-1);
    EXPECT_TRUE(shell->ApplySucceeded);
    // IFNULL turns a missing date into a text of its own, so it cannot be mistaken for an empty
    // result.
    EXPECT_EQ(probe(u"SELECT IFNULL(datadekretacji, 'NULL') FROM opng WHERE GUID = '{DOK-2}'"_s), u"NULL"_s);
    EXPECT_TRUE(log->Entries.contains(u"2600|5|{DOK-2}|Usunięcie dekretu"_s)) << log->Entries.join(u"\n"_s).toStdString();
}

TEST_F(PostingShell, AClosedDateIsEnteredAsACorrectionIntoAnOpenMonth)
{
    ASSERT_TRUE(shell->OpenPosting(QString(), TShellEZapisyKsiegowe::ActionNew));
    shell->SetDocumentDate(QDate(2026, 2, 10));
    // The screen's replies are queued ahead: yes to the question, then the correction date. They
    // are set again before the second line because each line posted with a closed date asks anew.
    services.Screen->Answers = {true};
    services.Screen->Values = {Variant(QDateToDateTime(QDate(2026, 3, 2)))};
    type(u"*|100"_s, true, 10);
    services.Screen->Answers = {true};
    services.Screen->Values = {Variant(QDateToDateTime(QDate(2026, 3, 2)))};
    type(u"*|201"_s, false, 10);
    shell->ApplyChanges(-1);
    EXPECT_TRUE(shell->ApplySucceeded) << screenCalls().toStdString();
    // The line keeps its own date in February; the correction is recorded beside it, as the flag 1
    // and the date in March.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(data_dowodu, ' ', Czy_Korekta, ' ', data_korekty)) FROM zapisy"_s),
              u"2026-02-10 1 2026-03-02,2026-02-10 1 2026-03-02"_s);
    // A correction date in a closed month is refused and the line not posted.
    ASSERT_TRUE(shell->OpenPosting(QString(), TShellEZapisyKsiegowe::ActionNew));
    shell->SetDocumentDate(QDate(2026, 2, 10));
    services.Screen->Answers = {true};
    services.Screen->Values = {Variant(QDateToDateTime(QDate(2026, 2, 12)))};
    // The steps of type() are written out here so that only Post stands inside the expected
    // exception.
    ds()->Append();
    shell->SetAccount(u"*|100"_s);
    ds()->FieldByName(u"WN"_s)->SetAsCurrency(Currency::FromDouble(5));
    EXPECT_THROW(ds()->Post(), EAbort);
    EXPECT_TRUE(screenCalls().contains(TShellEZapisyKsiegowe::WrongCorrectionMessage));
}

TEST_F(PostingShell, APostingOfAnotherYearIsShownButNotSaved)
{
    conn->ExecuteDirect(u"INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES "
                        "(2025, '2025', '2025-01-01', '2025-12-31', '2025-12-31')"_s);
    ownerLine(u"{OLD}"_s, u"{P-OLD}"_s, u"*|100"_s, 1, u"10"_s, u"2025-05-05"_s, 0);
    // The call above passes no year, so the line is moved to 2025 afterwards. That year differs
    // from the 2026 fk was started with, which is what OtherYear reports.
    conn->ExecuteDirect(u"UPDATE zapisy SET rok = 2025 WHERE GUID = '{OLD}'"_s);
    ASSERT_TRUE(shell->OpenPosting(u"{P-OLD}"_s, TShellEZapisyKsiegowe::ActionEdit));
    EXPECT_TRUE(shell->OtherYear());
    EXPECT_TRUE(screenCalls().contains(TShellEZapisyKsiegowe::OtherYearMessage));
    // Editing and posting the line in the shell still work; it is the save that leaves the
    // server's row as it was.
    ds()->Edit();
    ds()->FieldByName(u"opis"_s)->SetAsString(u"zmiana"_s);
    ds()->Post();
    shell->ApplyChanges(-1);
    EXPECT_EQ(probe(u"SELECT opis FROM zapisy WHERE GUID = '{OLD}'"_s), QString());
}

// A document posted by hand: the posting starts with the kind's dates, the
// number and the amounts the invoice offers (the chosen one goes to the
// side asked), a draft and a kind that is not posted by hand are refused.
TEST_F(PostingShell, ADocumentPostedByHandOffersItsAmounts)
{
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datawplywu, netto, vat, brutto, dotyczy, opis) VALUES "
                        "('{DOK-M}', 1, 'FV 9', '2026-03-05', '2026-03-07', 100, 23, 123, 'hala', 'Sprzedaż'), "
                        "('{DOK-T}', 1, 'FV 10', '2026-03-05', '2026-03-05', 10, 0, 10, '', ''), "
                        "('{DOK-Z}', 101, 'ZL 1', '2026-03-05', '2026-03-05', 0, 0, 0, '', '')"_s);
    conn->ExecuteDirect(u"UPDATE opng SET Tymczasowa = 1 WHERE GUID = '{DOK-T}'"_s);
    // The kind's dekr_data_dowodu names the column the document date is read from. With
    // datawplywu, DOK-M gets 7 March as its document date, while the operation date stays at the
    // issue date, 5 March.
    conn->ExecuteDirect(u"UPDATE operdoc SET dekr_data_dowodu = 'datawplywu' WHERE rodzaj = 1"_s);
    ASSERT_TRUE(shell->OpenDocumentPosting(u"{DOK-M}"_s));
    EXPECT_EQ(shell->DocumentDate, QDate(2026, 3, 7));
    EXPECT_EQ(shell->OperationDate, QDate(2026, 3, 5));
    EXPECT_EQ(shell->DocumentNumber, u"FV 9"_s);
    EXPECT_EQ(shell->Description, u"Sprzedaż hala"_s);
    EXPECT_EQ(shell->SourceKind, 1);
    EXPECT_EQ(shell->AmountCaptions, (QStringList{u"Netto - 100,00  "_s, u"Vat - 23,00  "_s, u"Brutto - 123,00  "_s,
                                                  u"Netto - bez odliczeń - 100,00  "_s}));
    ds()->Append();
    shell->SetAccount(u"*|201"_s);
    // The index counts the captions above from 0, so 2 is the gross 123; true puts it on WN, false
    // on MA.
    ASSERT_TRUE(shell->OfferAmount(2, true));
    ds()->Post();
    ds()->Append();
    shell->SetAccount(u"*|100"_s);
    ASSERT_TRUE(shell->OfferAmount(2, false));
    ds()->Post();
    // Four amounts are offered, 0 to 3, so index 4 is refused and the two lines stay as they were.
    EXPECT_FALSE(shell->OfferAmount(4, true));
    EXPECT_EQ(amounts(), u"1 WN 123, 2 MA 123"_s);
    conn->ExecuteDirect(u"UPDATE operdoc SET dekr_data_dowodu = 'datawystaw' WHERE rodzaj = 1"_s);
    EXPECT_FALSE(shell->OpenDocumentPosting(u"{DOK-T}"_s));
    EXPECT_TRUE(screenCalls().contains(TManualPosting::DraftText)) << screenCalls().toStdString();
    EXPECT_FALSE(shell->OpenDocumentPosting(u"{DOK-Z}"_s));
    EXPECT_TRUE(screenCalls().contains(u"nie jest operacją, którą można dekretować ręcznie!"_s)) << screenCalls().toStdString();
}
