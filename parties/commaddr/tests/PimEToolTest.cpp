// Contact media on the real server: the telephone forms of the server
// against the program's formatter, the edit protocol of PIM_E_Tool through
// the editor's shell (owner modes, flags, the stored number), the frames'
// lists, texts an attacker would type, the session's own edit table after a
// reconnect and around the caller's transactions, and the counterparty's
// last-contact and settlement calls.

#include "parties/commaddr/D_Kontakty.h"
#include "parties/commaddr/D_PimAdr.h"
#include "parties/commaddr/PimAddrFmt.h"
#include "parties/commaddr/ShellsPim.h"

#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

namespace {

const QString Firm = QStringLiteral("{K-FIRMA}");
const QString Other = QStringLiteral("{K-INNA}");
// The key must begin with "{O-", because SetUp clears only the persons whose GUID has that prefix.
const QString Kowalski = QStringLiteral("{O-KOWALSKI}");

// Gives each test two counterparties, one person who belongs to Firm, and no contacts or orders.
// The helpers write rows straight into the tables, so what a shell reads can be checked against
// data that did not pass through a shell.
class PimServer : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base class goes first: exec below needs the connection it provides.
        WorkFixture::SetUp();
        // Contacts, counterparties and orders are emptied completely, which lets tests count whole
        // tables; persons outside the test prefix stay.
        for (const char *sql : {"DELETE FROM kontakty", "DELETE FROM kontrah", "DELETE FROM zamowienia",
                                "DELETE FROM osoby WHERE GUID LIKE '{O-%'"})
            exec(sql);
        exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'FIRMA', 'Firma Sp. z o.o.'), "
                            "('%2', 'INNA', 'Inna S.A.')")
                 .arg(Firm, Other));
        exec(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, imiona, kontrGUID, Stanowisko) VALUES "
                            "('%1', 'Kowalski', 'Jan', '%2', 'Kierownik')")
                 .arg(Kowalski, Firm));
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // A contact row: owner keys, kind, address, description.
    QString contact(const QString &kontr, const QString &osoba, int kind, const QString &adres,
                    const QString &opis = QString(), int priority = 0)
    {
        // The number is padded to four digits, giving {C-0001}, {C-0002} and so on, so sorting by
        // key keeps the order of creation. Several tests rely on that when they compare sorted
        // rows. The count starts again for each test, as GoogleTest makes a new fixture object for
        // each.
        const QString guid = QStringLiteral("{C-%1}").arg(++m_count, 4, 10, QChar(u'0'));
        // The keys get their quotes from the statement, while adres and opis arrive already quoted
        // by the connection; that is why %5 and %6 stand without quotes.
        exec(QStringLiteral("INSERT INTO kontakty (GUID, kontrGUID, osobaGUID, typ_medium, adres, opis, priorytet) "
                            "VALUES ('%1', '%2', '%3', %4, %5, %6, %7)")
                 .arg(guid, kontr, osoba)
                 .arg(kind)
                 .arg(conn->QuotedString(adres), conn->QuotedString(opis))
                 .arg(priority));
        return guid;
    }
    QString one(const QString &sql) { return probe(sql); }
    // Collects one column, counted from 0, as strings. A query without a result gives an empty
    // list, the same as one without rows, so an expectation of at least one row also notices a
    // missing result.
    QStringList column(const QString &sql, int col = 0)
    {
        QStringList out;
        auto r = conn->ExecuteQuery(sql);
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, col));
        return out;
    }
    // The editor's shell over its own dataset on the test connection, filled for the owner.
    void openEditor(TShellEPimExt &shell, TJSQLClientDataSet &cds, const QString &kind, const QString &key)
    {
        // The connection is set before Setup, which is handed the dataset's own SQL dataset; the
        // owner is set before Refresh, which reads that owner's rows.
        cds.SetSQLConnection(conn.get());
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, QStringLiteral("k"),
                    QStringLiteral("GUID"));
        shell.OwnerKind = kind;
        shell.OwnerGUID = key;
        shell.Refresh(false);
        // A failed ASSERT leaves only this helper, not the test that called it, so the message of
        // the shell is printed here, next to the cause.
        ASSERT_TRUE(cds.Active()) << shell.LastErrorMessage.toStdString();
    }
    int m_count = 0;
};

// The server shows and splits telephone numbers as the program's formatter
// does: the stored forms of the typed shapes and a number of every Polish
// range, as telephones, faxes and mobiles.
TEST_F(PimServer, TelephoneFormsAgreeWithTheProgramsFormatter)
{
    // The four members follow the rows of the included table; this test uses only the stored form.
    struct Case {
        const char *typed, *stored, *display, *tel;
    } cases[] = {
#include "PhoneCases.inc"
    };
    QStringList stored;
    for (const Case &c : cases)
        stored << QString::fromUtf8(c.stored);
    // Three digits of prefix and six more make a national number of nine digits, e.g.
    // +48100234567, and a second one with an extension, +48100000000w7. Running through all 900
    // prefixes covers the ones the plan does not know as well.
    for (int prefix = 100; prefix <= 999; ++prefix)
        stored << QStringLiteral("+48") + QString::number(prefix) + QStringLiteral("234567")
               << QStringLiteral("+48") + QString::number(prefix) + QStringLiteral("000000w7");
    // Numbers shorter than nine digits: with prefix 640 the three tails give +48640345, +486403456
    // and +4864034567, that is six, seven and eight national digits.
    for (const char *tail : {"345", "3456", "34567"})
        for (int prefix = 640; prefix <= 649; ++prefix)
            stored << QStringLiteral("+48") + QString::number(prefix) + QString::fromLatin1(tail);
    stored << QStringLiteral("+488003456789") << QStringLiteral("+488001234567");
    stored << QStringLiteral("+4858123") << QStringLiteral("+480581234567") << QStringLiteral("+3531234567890");
    stored.removeDuplicates();

    exec("CREATE TEMPORARY TABLE ph (id INT PRIMARY KEY, a VARCHAR(250), k INT)");
    QStringList rows;
    // The running id fixes the order. The query sorts by it, so the result can be read row by row
    // without a lookup.
    int id = 0;
    for (const QString &s : stored)
        for (int kind : {akTelephone, akFax, akMobile})
            rows << QStringLiteral("(%1, %2, %3)").arg(id++).arg(conn->QuotedString(s)).arg(kind);
    // Each number gives three rows, more than 5400 in all; batches of 500 keep a single INSERT
    // from growing with the list. The last batch takes what is left, since mid() stops at the end.
    for (qsizetype i = 0; i < rows.size(); i += 500)
        exec(QStringLiteral("INSERT INTO ph VALUES ") + rows.mid(i, 500).join(u','));
    auto r = conn->ExecuteQuery(QStringLiteral(
        "SELECT a, k, PIM_PhoneNumber('FMT1', a, k), PIM_PhoneNumber('FMT2', a, k), PIM_PhoneValid(a) FROM ph ORDER BY id"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->RowCount(), rows.size());
    // Bounds the output when the two formatters differ in principle: the loop ends after the
    // eleventh differing row, which is still reported because the expectations stand before the
    // break.
    int mismatches = 0;
    // One formatter serves all rows, so a result left over from the previous number or format
    // would show up as a mismatch.
    TPimAddrFmt fmt;
    for (int i = 0; i < r->RowCount(); ++i) {
        const QString a = VarToStr(r->Value(i, 0));
        const int kind = r->Value(i, 1).ToInt();
        QString fmt1, fmt2;
        fmt.FormatText(QStringLiteral("FMT1"), a, kind, fmt1);
        fmt.FormatText(QStringLiteral("FMT2"), a, kind, fmt2);
        SCOPED_TRACE(QStringLiteral("%1 kind %2").arg(a).arg(kind).toStdString());
        EXPECT_EQ(VarToStr(r->Value(i, 4)), QStringLiteral("1"));
        if (VarToStr(r->Value(i, 2)) != fmt1 || VarToStr(r->Value(i, 3)) != fmt2)
            ++mismatches;
        EXPECT_EQ(VarToStr(r->Value(i, 2)), fmt1);
        EXPECT_EQ(VarToStr(r->Value(i, 3)), fmt2);
        if (mismatches > 10)
            break;
    }
    // Texts that are not in the stored form come back as they stand.
    for (const char *typed : {"58 123 45 67", "sekretariat", "+48 58 123", "", "+0123456789", "+4858123w"}) {
        // Column 1 is the formatted number; the query also selects the validity, which the next
        // check reads by itself. One arg() fills both places of %1.
        EXPECT_EQ(column(QStringLiteral("SELECT PIM_PhoneValid(%1), PIM_PhoneNumber('FMT1', %1, 0)")
                             .arg(conn->QuotedString(QString::fromUtf8(typed))),
                         1),
                  QStringList{QString::fromUtf8(typed)})
            << typed;
        EXPECT_EQ(column(QStringLiteral("SELECT PIM_PhoneValid(%1)").arg(conn->QuotedString(QString::fromUtf8(typed)))),
                  QStringList{QStringLiteral("0")})
            << typed;
    }
    // Other kinds and formats are not numbers.
    EXPECT_EQ(one(QStringLiteral("SELECT PIM_PhoneNumber('FMT1', '+48581234567', 3)")), QStringLiteral("+48581234567"));
    EXPECT_EQ(one(QStringLiteral("SELECT PIM_PhoneNumber('XYZ', '+48581234567', 0)")), QStringLiteral("+48581234567"));
}

// The editor reads the owner's contacts with their record modes; owner
// kind K holds the company's and its persons' business contacts, kind O the
// person's private and business ones.
TEST_F(PimServer, TheEditTableHoldsTheOwnersContactsWithTheirModes)
{
    const QString own = contact(Firm, QString(), 0, QStringLiteral("+48581234567w12"), QStringLiteral("Sekretariat"));
    const QString business = contact(Firm, Kowalski, 2, QStringLiteral("+48601234567"));
    const QString privat = contact(QString(), Kowalski, 3, QStringLiteral("jan@dom.pl"));
    contact(Other, QString(), 0, QStringLiteral("+48221234567"));
    // The mode follows from the owner keys of the row: the company alone gives KK, company and
    // person OK, the person alone OO. The business number therefore appears under both owners, and
    // the contact of Other under neither. An empty key and a key made of quotes are compared as
    // plain text and find no rows.
    const struct {
        QString kind, key;
        QStringList rows;
    } cases[] = {
        {PimOwnerKontrah, Firm, {own + QStringLiteral(" KK PHONE"), business + QStringLiteral(" OK PHONE")}},
        {PimOwnerOsoba, Kowalski, {business + QStringLiteral(" OK PHONE"), privat + QStringLiteral(" OO INTERNET")}},
        {PimOwnerKontrah, QString(), {}},
        {PimOwnerKontrah, QStringLiteral("' OR ''='"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.kind + u' ' + c.key).toStdString());
        // A fresh dataset and shell for each case, so no row or owner is carried over from the one
        // before.
        TJSQLClientDataSet cds;
        TShellEPimExt shell;
        openEditor(shell, cds, c.kind, c.key);
        QStringList rows;
        for (cds.First(); !cds.Eof(); cds.Next())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(cds.FieldByName(QStringLiteral("GUID"))->AsString(),
                             cds.FieldByName(QStringLiteral("RecordMode"))->AsString(),
                             cds.FieldByName(QStringLiteral("ex_media_TAB"))->AsString());
        // The order in which the server returns the rows is not part of this check; sorting makes
        // the comparison depend on the contents only.
        rows.sort();
        EXPECT_EQ(rows, c.rows);
    }
    // The parts of a stored number and its display.
    TJSQLClientDataSet cds;
    TShellEPimExt shell;
    openEditor(shell, cds, PimOwnerKontrah, Firm);
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(own)));
    // "+48581234567w12" is split over several fields: the edit field holds the number without its
    // extension, the country 48 and the extension 12 have fields of their own. The value keeps the
    // stored form; only the display text is grouped.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ex_Numer_Edit"))->AsString(), QStringLiteral("+48581234567"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ex_Numer_Edit"))->DisplayText(), QStringLiteral("+48 58 123 45 67"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ex_Numer_CC"))->AsString(), QStringLiteral("48"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ex_Numer_Ext"))->AsString(), QStringLiteral("12"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("K_Nazwa"))->AsString(), QStringLiteral("Firma Sp. z o.o."));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("InvalidNumber"))->AsInteger(), 0);
}

// A valid number typed with its extension is stored in the stored form and
// shown by the plan; a number the server marked invalid is stored as typed;
// changing one row of ten flags only that row (and the new one).
TEST_F(PimServer, TheEditorStoresNumbersAndFlagsOnlyChangedRows)
{
    QStringList keys;
    for (int i = 0; i < 9; ++i)
        keys << contact(Firm, QString(), 3, QStringLiteral("biuro%1@firma.pl").arg(i));
    // The tenth row. Its text is no number, so the server sets InvalidNumber and the editor has to
    // leave the text alone.
    const QString invalid = contact(Firm, QString(), 0, QStringLiteral("sekretariat 58-12"));
    TJSQLClientDataSet cds;
    TShellEPimExt shell;
    openEditor(shell, cds, PimOwnerKontrah, Firm);
    ASSERT_EQ(cds.RecordCount(), 10);

    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(invalid)));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("InvalidNumber"))->AsInteger(), 1);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ex_Numer_Edit"))->DisplayText(), QStringLiteral("sekretariat 58-12"));
    cds.Edit();
    cds.FieldByName(QStringLiteral("ex_Numer_Edit"))->SetAsString(QStringLiteral("sekretariat 58-13"));
    cds.Post();
    // On a row marked invalid the typed text goes into adres as it is; the row added below shows
    // the other path, where adres is built from number and extension.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("adres"))->AsString(), QStringLiteral("sekretariat 58-13"));

    // Company mode and telephone tab are set before Append and agree with the row that follows: a
    // telephone with a counterparty and no person.
    shell.RecordMode = PimModeKK;
    shell.MediaTab = PimTabPhone;
    cds.Append();
    cds.FieldByName(QStringLiteral("typ_medium"))->SetAsInteger(akTelephone);
    cds.FieldByName(QStringLiteral("kontrGUID"))->SetAsString(Firm);
    cds.FieldByName(QStringLiteral("ex_Numer_Edit"))->SetAsString(QStringLiteral("58 123 45 67"));
    cds.FieldByName(QStringLiteral("ex_Numer_Ext"))->SetAsString(QStringLiteral("12"));
    cds.Post();
    // The test never sets this key; the row has it after Post. It is kept because ApplyChanges
    // reads the rows again and the new one must then be found by key.
    const QString added = cds.FieldByName(QStringLiteral("GUID"))->AsString();
    // Number and extension typed in two fields are joined into one stored text: "58 123 45 67" and
    // "12" give "+48581234567w12".
    EXPECT_EQ(cds.FieldByName(QStringLiteral("adres"))->AsString(), QStringLiteral("+48581234567w12"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ex_Numer_Edit"))->DisplayText(), QStringLiteral("+48 58 123 45 67"));
    {
        // Two numbers typed in one field stay as typed, and the user is told.
        services.Screen->Calls.clear();
        cds.Edit();
        cds.FieldByName(QStringLiteral("ex_Numer_Edit"))->SetAsString(QStringLiteral("601 234 567, 602 345 678"));
        cds.FieldByName(QStringLiteral("ex_Numer_Ext"))->SetAsString(QString());
        cds.Post();
        EXPECT_EQ(cds.FieldByName(QStringLiteral("adres"))->AsString(), QStringLiteral("601 234 567, 602 345 678"));
        ASSERT_EQ(services.Screen->Calls.size(), 1);
        EXPECT_TRUE(services.Screen->Calls.front().contains(QStringLiteral("2 numery telefonu")))
            << services.Screen->Calls.front().toStdString();
        // Puts the valid number back, because the checks after ApplyChanges expect this row to be
        // stored as "+48581234567w12".
        cds.Edit();
        cds.FieldByName(QStringLiteral("ex_Numer_Edit"))->SetAsString(QStringLiteral("58 123 45 67"));
        cds.FieldByName(QStringLiteral("ex_Numer_Ext"))->SetAsString(QStringLiteral("12"));
        cds.Post();
        // The calls were not cleared since the message above, so a count that is still 1 means
        // this Post added none.
        EXPECT_EQ(services.Screen->Calls.size(), 1) << "a number says nothing";
    }

    // The flags as the server gets them: spy on the edit table before APPLY.
    Trace.clear();
    ASSERT_EQ(shell.ApplyChanges(-1), 0) << shell.LastErrorMessage.toStdString();
    EXPECT_EQ(traced(QStringLiteral("'APPLY'")), 1);
    QStringList updates;
    // Picks the statements that write to the edit table out of everything sent since the trace was
    // cleared. Two are expected: the UPDATE of the changed invalid row and one INSERT for the new
    // row, although that one was posted three times. The nine untouched addresses send nothing.
    for (const QString &sql : Trace)
        if (sql.contains(QStringLiteral("t_pim_e")) && (sql.startsWith(QStringLiteral("UPDATE")) ||
                                                        sql.startsWith(QStringLiteral("INSERT"))))
            updates << sql;
    EXPECT_EQ(updates.size(), 2) << updates.join(u'\n').toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT adres FROM kontakty WHERE GUID = '%1'").arg(invalid)),
              QStringLiteral("sekretariat 58-13"));
    // CONCAT gives NULL as soon as one part is NULL, so the trailing "|" also shows that the
    // missing person is stored as an empty text and not as NULL.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(adres, '|', kontrGUID, '|', osobaGUID) FROM kontakty WHERE GUID = '%1'")
                      .arg(added)),
              QStringLiteral("+48581234567w12|") + Firm + u'|');
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM kontakty WHERE kontrGUID = '%1'").arg(Firm)), QStringLiteral("11"));
    // The editor reads the stored rows again, with the server's parts of the new number.
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(added)));
    // The row was new when it was posted; 0 shows that it now comes from the server and would be
    // updated, not inserted, by a later save.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("NewRecord"))->AsInteger(), 0);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ex_Numer_Ext"))->AsString(), QStringLiteral("12"));
}

// Texts holding quotes, backslashes and LIKE wildcards are saved, found and
// shown unchanged, as keys too; they change no statement's shape.
TEST_F(PimServer, HostileTextsAreStoredFoundAndShownUnchanged)
{
    // Each text strains the quoting in another way: both kinds of quotes, a backslash at the very
    // end, which would take the closing quote of a literal with it if left single, a comment mark,
    // and the two wildcards of LIKE.
    const QStringList texts = {QStringLiteral("a'b\"c\\d%e_f@x.pl"), QStringLiteral("koniec\\"),
                               QStringLiteral("' OR 1=1 -- "), QStringLiteral("%_%"), QStringLiteral("\\'\\\"")};
    TJSQLClientDataSet cds;
    TShellEPimExt shell;
    openEditor(shell, cds, PimOwnerKontrah, Firm);
    shell.RecordMode = PimModeKK;
    shell.MediaTab = PimTabInternet;
    for (const QString &t : texts) {
        cds.Append();
        cds.FieldByName(QStringLiteral("typ_medium"))->SetAsInteger(akEmail);
        cds.FieldByName(QStringLiteral("kontrGUID"))->SetAsString(Firm);
        cds.FieldByName(QStringLiteral("adres"))->SetAsString(t);
        cds.FieldByName(QStringLiteral("opis"))->SetAsString(t);
        cds.Post();
    }
    ASSERT_EQ(shell.ApplyChanges(-1), 0) << shell.LastErrorMessage.toStdString();
    // Address and description were given the same text, so comparing the two columns checks both
    // without putting the text into the query.
    QStringList stored = column(QStringLiteral("SELECT adres FROM kontakty WHERE kontrGUID = '%1' AND adres = opis").arg(Firm));
    QStringList expected = texts;
    stored.sort();
    expected.sort();
    EXPECT_EQ(stored, expected);
    // Each is found by its own text on the server, and the frame shows it as typed.
    for (const QString &t : texts)
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM kontakty WHERE adres = %1").arg(conn->QuotedString(t))),
                  QStringLiteral("1"))
            << t.toStdString();
    // A second dataset with the frame's shell reads the rows from the server, so the texts
    // compared below are not the ones the editor still holds.
    TJSQLClientDataSet view;
    view.SetSQLConnection(conn.get());
    TShellPim_fr_view frame;
    frame.Setup(&view, view.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("k"), QStringLiteral("GUID"));
    frame.OwnerKind = PimOwnerKontrah;
    frame.OwnerGUID = Firm;
    frame.Refresh(false);
    QStringList shown;
    for (view.First(); !view.Eof(); view.Next())
        shown << view.FieldByName(QStringLiteral("ex_Numer"))->DisplayText();
    shown.sort();
    EXPECT_EQ(shown, expected);
    // A hostile key is a key: it finds nothing and deletes nothing.
    exec(PimEToolCall(QStringLiteral("DELETE"), QString(), QStringLiteral("' OR ''='")));
    // Matched with LIKE, "%" would select every contact; the unchanged count shows that the key is
    // compared for equality.
    exec(PimEToolCall(QStringLiteral("DELETE"), QString(), QStringLiteral("%")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM kontakty")), QString::number(texts.size()));
}

// The edit table is the session's: another connection, or this one after a
// reconnect, has none, and APPLY there raises instead of writing nothing;
// the editor then reads the contacts again and says so. Rows of another
// owner are never written; APPLY inside the caller's transaction is undone
// with it.
TEST_F(PimServer, TheEditTableBelongsToItsSession)
{
    const QString phone = contact(Firm, QString(), 0, QStringLiteral("+48581234567"));
    const QString foreign = contact(Other, QString(), 0, QStringLiteral("+48221234567"));
    {
        // The same parameters but a session of its own, in which no edit was ever begun.
        TSQLConnection other;
        other.SetParams(conn->Params());
        other.Open();
        // Stays empty when nothing is thrown, and the check on its text then fails; a missing
        // exception cannot pass unnoticed.
        QString error;
        try {
            other.ExecuteDirect(PimEToolCall(QStringLiteral("APPLY"), PimOwnerKontrah, Firm));
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(error.contains(QStringLiteral("Edycja kontaktów nie została rozpoczęta"))) << error.toStdString();
    }

    TJSQLClientDataSet cds;
    TShellEPimExt shell;
    openEditor(shell, cds, PimOwnerKontrah, Firm);
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(phone)));
    cds.Edit();
    cds.FieldByName(QStringLiteral("ex_Numer_Edit"))->SetAsString(QStringLiteral("58 765 43 21"));
    cds.Post();
    // The server drops the session and its edit table with it, while the dataset still holds the
    // posted change. This is the state ApplyChanges has to recognise.
    conn->Close();
    conn->Open();
    QString error;
    try {
        shell.ApplyChanges(-1);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    EXPECT_EQ(error, PimEditLostMessage);
    EXPECT_EQ(one(QStringLiteral("SELECT adres FROM kontakty WHERE GUID = '%1'").arg(phone)), QStringLiteral("+48581234567"));
    // The exception leaves the editor ready for use: the contacts are read again and the typed
    // number is gone, so nothing is pending and the user has to enter it once more.
    EXPECT_EQ(shell.GetChangeCount(), 0);
    EXPECT_EQ(cds.RecordCount(), 1) << "read again on the new session";
    // The edit table now belongs to the new session. The statements below write to t_pim_e
    // directly and depend on that.
    EXPECT_EQ(shell.FilledOnConnection(), conn->ConnectionId());

    // A row of another counterparty slipped into the table writes nothing at all.
    exec(QStringLiteral("UPDATE t_pim_e SET RecordChanged = 1, adres = 'x'"));
    // The slipped-in row names Firm as its owner, but the contact with this key belongs to Other.
    // Only a comparison with the stored contact reveals it, not one with the edit table alone.
    exec(QStringLiteral("INSERT INTO t_pim_e (GUID, RecordChanged, kontrGUID, adres) VALUES ('%1', 1, '%2', 'y')")
             .arg(foreign, Firm));
    error.clear();
    try {
        exec(PimEToolCall(QStringLiteral("APPLY"), PimOwnerKontrah, Firm));
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(error.contains(QStringLiteral("nie należą do edytowanego właściciela"))) << error.toStdString();
    // Key order is creation order here, the phone before the foreign contact. The phone keeps its
    // number although its own row was in order: one refused row stops the whole APPLY.
    EXPECT_EQ(column(QStringLiteral("SELECT adres FROM kontakty ORDER BY GUID")),
              (QStringList{QStringLiteral("+48581234567"), QStringLiteral("+48221234567")}));

    // Inside the caller's transaction the caller's rollback undoes APPLY.
    exec(QStringLiteral("DELETE FROM t_pim_e WHERE GUID = '%1'").arg(foreign));
    exec("START TRANSACTION");
    // The foreign row had to go first, or APPLY would raise again. It now writes 'x' to the phone;
    // had it committed by itself, the ROLLBACK could not bring the old number back.
    exec(PimEToolCall(QStringLiteral("APPLY"), PimOwnerKontrah, Firm));
    exec("ROLLBACK");
    EXPECT_EQ(one(QStringLiteral("SELECT adres FROM kontakty WHERE GUID = '%1'").arg(phone)), QStringLiteral("+48581234567"));
    // On its own it commits; a failing row undoes the rows before it.
    exec(QStringLiteral("UPDATE t_pim_e SET RecordChanged = 1, adres = 'nowy'"));
    exec(QStringLiteral("INSERT INTO t_pim_e (GUID, NewRecord, RecordChanged, kontrGUID, adres, typ_medium) VALUES "
                        "('{C-NOWY}', 1, 1, '%1', REPEAT('z', 250), 0)")
             .arg(Firm));
    // The column of the edit table is widened so that it can take 300 characters; the failure then
    // comes from APPLY and not from preparing the row.
    exec("ALTER TABLE t_pim_e MODIFY adres VARCHAR(300) NOT NULL DEFAULT ''");
    exec(QStringLiteral("UPDATE t_pim_e SET adres = REPEAT('z', 300) WHERE GUID = '{C-NOWY}'"));
    EXPECT_ANY_THROW(exec(PimEToolCall(QStringLiteral("APPLY"), PimOwnerKontrah, Firm)));
    EXPECT_EQ(one(QStringLiteral("SELECT adres FROM kontakty WHERE GUID = '%1'").arg(phone)), QStringLiteral("+48581234567"));
    // Still the two contacts from the start: the new row was not kept, just as 'nowy' was not
    // written to the phone.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM kontakty")), QStringLiteral("2"));
    // After the failure no transaction may stay open, or later statements of the session would
    // silently become part of it.
    EXPECT_EQ(column(QStringLiteral("SELECT @@in_transaction")), QStringList{QStringLiteral("0")});
}

// The frame's list and the detail rows: the company's contacts and each
// active person with the media joined; a missing telephone is the code-255
// mark, shown empty.
TEST_F(PimServer, TheFramesListTheOwnersContacts)
{
    contact(Firm, QString(), 0, QStringLiteral("+48581234567"), QStringLiteral("Centrala"), 2);
    contact(Firm, QString(), 3, QStringLiteral("a@x.pl"), QString(), 1);
    contact(Firm, QString(), 3, QStringLiteral("b@y.pl"), QString(), 0);
    contact(Firm, Kowalski, 2, QStringLiteral("+48601234567"));
    contact(Firm, QString(), 4, QStringLiteral("www.firma.pl"));
    contact(QString(), Kowalski, 3, QStringLiteral("jan@dom.pl"));

    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    TShellDetalPim detal;
    detal.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(),
                QStringLiteral("Nazwa_NazwiskoImiona"));
    // OwnerKind is left at its default, which lists a company's rows; the part for the person sets
    // it explicitly.
    detal.OwnerKey = Firm;
    detal.Refresh(false);
    ASSERT_TRUE(cds.Active()) << detal.LastErrorMessage.toStdString();
    ASSERT_EQ(cds.RecordCount(), 2);
    cds.First();
    // The name begins with a space, which sorts before letters, and the row is expected ahead of
    // the persons.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Nazwa_NazwiskoImiona"))->AsString(), QStringLiteral(" Kontakty firmowe"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("A_Tel"))->AsString(), QStringLiteral("+48 58 123 45 67"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("A_Email"))->AsString(), QStringLiteral("a@x.pl, b@y.pl"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("A_www"))->AsString(), QStringLiteral("www.firma.pl"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("A_Gsm"))->AsString(), PimNoNumber);
    // Value and display differ here: code that tests AsString for an empty text would take the
    // mark for a number and must compare with PimNoNumber instead.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("A_Gsm"))->DisplayText(), QString());
    cds.Next();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Nazwa_NazwiskoImiona"))->AsString(), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("A_Gsm"))->AsString(), QStringLiteral("+48 601 234 567"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("A_Tel"))->AsString(), PimNoNumber);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Stanowisko"))->AsString(), QStringLiteral("Kierownik"));

    // The person's rows: private contacts and one per counterparty.
    detal.OwnerKind = PimOwnerOsoba;
    detal.OwnerKey = Kowalski;
    detal.Refresh(false);
    QStringList rows;
    for (cds.First(); !cds.Eof(); cds.Next())
        rows << cds.FieldByName(QStringLiteral("KontrGUID"))->AsString() + u'|' +
                    cds.FieldByName(QStringLiteral("A_Email"))->AsString();
    // The first row has no counterparty and holds the private address. The second stands for Firm
    // and has no e-mail, because Kowalski's only business contact is a mobile number.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("|jan@dom.pl"), Firm + u'|'}));

    // The newsletter toggle of the frame is written back.
    TJSQLClientDataSet view;
    view.SetSQLConnection(conn.get());
    TShellPim_fr_view frame;
    frame.Setup(&view, view.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("k"), QStringLiteral("GUID"));
    frame.OwnerKind = PimOwnerKontrah;
    frame.OwnerGUID = Firm;
    frame.RecordMode = PimModeKK;
    frame.Refresh(false);
    frame.ApplyFilter();
    // Firm has five contacts, four of its own and one through Kowalski; the filter for mode KK
    // leaves the four.
    EXPECT_EQ(view.RecordCount(), 4) << "the person's business number is on the other tab";
    ASSERT_TRUE(view.Locate(QStringLiteral("adres"), Variant(QStringLiteral("a@x.pl"))));
    EXPECT_TRUE(frame.ToggleNewsletter());
    EXPECT_EQ(one(QStringLiteral("SELECT newsletter FROM kontakty WHERE adres = 'a@x.pl'")), QStringLiteral("1"));
    // The toggle must leave the same row current, or the user's next action would hit another
    // contact.
    EXPECT_EQ(view.FieldByName(QStringLiteral("adres"))->AsString(), QStringLiteral("a@x.pl"));
    EXPECT_EQ(view.FieldByName(QStringLiteral("newsletter"))->AsInteger(), 1);
    ASSERT_TRUE(view.Locate(QStringLiteral("adres"), Variant(QStringLiteral("+48581234567"))));
    // The toggle answers false for a telephone; a newsletter belongs to mail addresses.
    EXPECT_FALSE(frame.ToggleNewsletter());
}

// The counterparty's last contact follows its latest order, never back;
// the settlement calls answer with their columns: no open document of a
// counterparty without documents, and the summary's five lines.
TEST_F(PimServer, LastContactAndSettlementCalls)
{
    exec(QStringLiteral("UPDATE kontrah SET ostkontakt = '2026-01-10' WHERE GUID = '%1'").arg(Firm));
    // Firm has a live order of 1 February and a deleted one of 1 March: its date moves from 10
    // January to 1 February, so the deleted order does not count. Other's order of 1 December is
    // older than its last contact of 5 January, so that date stays.
    exec(QStringLiteral("INSERT INTO zamowienia (GUID, kontrGUID, data, deleted) VALUES ('z1', '%1', '2026-02-01', 0), "
                        "('z2', '%1', '2026-03-01', 1), ('z3', '%2', '2025-12-01', 0)")
             .arg(Firm, Other));
    exec(QStringLiteral("UPDATE kontrah SET ostkontakt = '2026-01-05' WHERE GUID = '%1'").arg(Other));
    // The third key belongs to no counterparty; the call has to pass without an error and leave
    // the other two dates alone.
    for (const QString &key : {Firm, Other, QStringLiteral("' OR ''='")})
        exec(QStringLiteral("CALL zelto_kontrahInfos('UaktualnijOstatniKontakt', %1, '', '')").arg(conn->QuotedString(key)));
    EXPECT_EQ(one(QStringLiteral("SELECT ostkontakt FROM kontrah WHERE GUID = '%1'").arg(Firm)), QStringLiteral("2026-02-01"));
    EXPECT_EQ(one(QStringLiteral("SELECT ostkontakt FROM kontrah WHERE GUID = '%1'").arg(Other)), QStringLiteral("2026-01-05"));
    for (const auto &[action, rows] : {std::pair{"SELECT_NIEROZLICZONE_DOC", 0}, std::pair{"SELECT_SHORT_INFO", 5}}) {
        auto r = conn->ExecuteQuery(QStringLiteral("CALL zelto_rozrach_tools('%1', '%2', '', '', '', '')")
                                        .arg(QString::fromLatin1(action), Firm));
        ASSERT_TRUE(r) << action;
        EXPECT_EQ(r->RowCount(), rows) << action;
        // Checked for the empty result as well: callers can rely on the columns even when there
        // are no rows.
        EXPECT_GE(r->ColumnCount(), 2) << action;
    }
    // An unknown action raises, so a misspelt name is noticed instead of doing nothing.
    EXPECT_ANY_THROW(exec("CALL zelto_kontrahInfos('Nieznana', '', '', '')"));
}

// The modules: the medium kinds, the descriptions and flags as shown, the
// owner modes of the contacts shell and the key given to a new counterparty.
TEST_F(PimServer, TheContactsModuleShowsKindsAndKeepsItsOwner)
{
    contact(Firm, QString(), 0, QStringLiteral("+48581234567"));
    const QString mail = contact(Firm, QString(), 3, QStringLiteral("a@x.pl"), QStringLiteral("Biuro"));
    contact(Firm, Kowalski, 2, QStringLiteral("+48601234567"));
    contact(QString(), Kowalski, 3, QStringLiteral("jan@dom.pl"));
    // Set on every contact, the telephones too, to show below that the flag is displayed for the
    // mail only.
    exec(QStringLiteral("UPDATE kontakty SET newsletter = 1"));

    TDKontakty module;
    ASSERT_EQ(module.cdsMedia->RecordCount(), 5);
    // The module has filled the list by itself; filling it again must replace the five kinds and
    // not add five more.
    module.FillMediaKinds();
    EXPECT_EQ(module.cdsMedia->RecordCount(), 5);
    TShlEKontakty *shell = module.ShlEKontakty;
    // The expected counts: the company's own telephone and mail; Kowalski's number at Firm; his
    // private mail; and with pomOsobaAll both of his contacts, private and business.
    const struct {
        int mode;
        QString kontr, osoba;
        int rows;
    } cases[] = {
        {pomKontrah, Firm, QString(), 2},
        {pomOsobaKontrah, Firm, Kowalski, 1},
        {pomOsoba, QString(), Kowalski, 1},
        {pomOsobaAll, QString(), Kowalski, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        shell->OwnerMode = c.mode;
        shell->KontrGUID = c.kontr;
        shell->OsobaGUID = c.osoba;
        shell->Refresh(false);
        EXPECT_EQ(module.cdsEKontakty->RecordCount(), c.rows) << shell->LastErrorMessage.toStdString();
        module.cdsEKontakty->Append();
        // A new row takes the keys its mode stands for. With pomOsobaAll it gets neither, as that
        // mode does not say whether the contact is private or business.
        EXPECT_EQ(module.cdsEKontakty->FieldByName(QStringLiteral("kontrGUID"))->AsString(),
                  c.mode == pomKontrah || c.mode == pomOsobaKontrah ? c.kontr : QString());
        EXPECT_EQ(module.cdsEKontakty->FieldByName(QStringLiteral("osobaGUID"))->AsString(),
                  c.mode == pomOsoba || c.mode == pomOsobaKontrah ? c.osoba : QString());
        // The row was appended only to read its keys; Cancel drops it before the next case.
        module.cdsEKontakty->Cancel();
    }
    shell->OwnerMode = pomKontrah;
    shell->KontrGUID = Firm;
    shell->Refresh(false);
    TDataSet *ds = module.cdsEKontakty;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const bool isMail = ds->FieldByName(QStringLiteral("GUID"))->AsString() == mail;
        // An empty description is displayed as the name of the kind, "Telefon". MainField is
        // compared with the values of the fields, not with these display texts.
        EXPECT_EQ(ds->FieldByName(QStringLiteral("opis"))->DisplayText(), isMail ? QStringLiteral("Biuro") : QStringLiteral("Telefon"));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("newsletter"))->DisplayText(), isMail ? QStringLiteral("newsletter") : QString());
        EXPECT_EQ(ds->FieldByName(QStringLiteral("MainField"))->AsString(),
                  ds->FieldByName(QStringLiteral("opis"))->AsString() + QStringLiteral(": ") +
                      ds->FieldByName(QStringLiteral("adres"))->AsString());
    }
    // Setting the key the rows already have answers false and leaves nothing to save; another key
    // answers true and is put into every row.
    EXPECT_FALSE(shell->SetKontrGUID(Firm));
    EXPECT_EQ(shell->GetChangeCount(), 0);
    EXPECT_TRUE(shell->SetKontrGUID(Other));
    for (ds->First(); !ds->Eof(); ds->Next())
        EXPECT_EQ(ds->FieldByName(QStringLiteral("kontrGUID"))->AsString(), Other);

    // The module reads its lists when first asked, not when it is made.
    TDPimAdr pim;
    // The cds members do not open by themselves: the methods MediaTypes, MediaExamples and
    // CountryCodes do it, so code has to call them before it uses the members directly, as the
    // checks below do.
    for (TJSQLClientDataSet *list : {pim.cdsMediaTypes, pim.cdsMediaExamples, pim.cdsCountryCodes})
        EXPECT_FALSE(list->Active()) << list->Name().toStdString();
    EXPECT_TRUE(pim.MediaTypes()->Active());
    EXPECT_TRUE(pim.MediaExamples()->Active());
    EXPECT_GE(pim.cdsMediaExamples->RecordCount(), 5);
    EXPECT_TRUE(pim.CountryCodes()->Active());
    EXPECT_TRUE(pim.cdsCountryCodes->Locate(QStringLiteral("Kod"), Variant(QStringLiteral("48"))));
    EXPECT_EQ(pim.cdsCountryCodes->FieldByName(QStringLiteral("Opis"))->AsString(), QStringLiteral("+48 Polska"));
}

}   // namespace
