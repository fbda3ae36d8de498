/*
 * Exercises the versioned storage of form values in the table xml_form_values, where a row is
 * found by Model, Parent_GUID, Ver and Pak_FieldName. One test checks the version text arithmetic
 * without a fixture; the others run SQL against the fixture's database. Values travel from a
 * dataset through TXMLForm into the rows that TShellXMLData has opened, reach the table with
 * ApplyChanges, and are read back by a second form. The clone tests call the stored procedure
 * xml_form_values_tools, which needs a logged session on the calling connection. The tests share
 * the table, so it is emptied before each one.
 */
#include "support/WorkFixture.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "core/Exceptions.h"
#include "xmlform/ShellXMLData.h"
#include "xmlform/XMLForm.h"

namespace {

// Five items, so one saved version is five rows. "Tekst" names no DataType and so covers the
// default type.
const char *const kValuesSheet = R"(<F><SETTINGS/><FIELDS>
  <ITEM FieldName="Kwota" DataType="ftFloat"/>
  <ITEM FieldName="Data" DataType="ftDate"/>
  <ITEM FieldName="Ile" DataType="ftInteger"/>
  <ITEM FieldName="Opis" DataType="ftMemo"/>
  <ITEM FieldName="Tekst"/>
</FIELDS><DATA/></F>)";

// Adds to the work database two helpers for Model 'M': one plants versions directly with SQL, the
// other asks TShellXMLData for the last one.
class XMLFormValues : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the table is emptied: several tests count rows over
        // the whole table or by Ver alone, and leftover rows would spoil those counts.
        WorkFixture::SetUp();
        ConnectSupport()->ExecSQL(QStringLiteral("DELETE FROM xml_form_values"));
    }
    // Writes one 'Tekst' row per version, without going through the classes under test. Both texts
    // pass ConnectionQuotedText, and the two-argument arg() fills both places in one pass, so a
    // '%' in a value is not taken for a place marker.
    void store(const QString &owner, const QStringList &versions)
    {
        for (const QString &v : versions)
            ConnectSupport()->ExecSQL(
                QStringLiteral("INSERT INTO xml_form_values (Model, Ver, Parent_GUID, Pak_FieldName) VALUES "
                               "('M', %1, %2, 'Tekst')")
                    .arg(ConnectionQuotedText(v), ConnectionQuotedText(owner)));
    }
    // Uses a new shell for each call, so no Ver is carried over from an earlier owner. For an
    // owner without rows the result is therefore the empty Ver the shell started with.
    QString last(const QString &owner)
    {
        TShellXMLData shell;
        shell.SetModel(QStringLiteral("M"));
        shell.SetParentGUID(owner);
        shell.LastVersion();
        return shell.Ver();
    }
};

}   // namespace

TEST(XMLFormVersions, NextVersion)
{
    // The digits at the end are the counter and what stands before them is kept as text: "wer09"
    // gives "wer10", and the "-" of "-3" is a prefix, not a sign, hence "-4". Without digits at
    // the end a "1" is appended ("5A" gives "5A1"). Leading zeros go unless the carry fills them
    // ("007" gives "8"). The twenty nines exceed 64 bits, so the counter must not be held in a
    // built-in integer.
    const std::pair<const char *, const char *> cases[] = {
        {"", "1"},       {"0", "1"},     {"007", "8"},     {"A", "A1"},   {"A5", "A6"},
        {"wer09", "wer10"}, {"-3", "-4"}, {"9", "10"},   {"5A", "5A1"}, {"99999999999999999999", "100000000000000000000"},
    };
    for (const auto &[from, to] : cases) {
        SCOPED_TRACE(from);
        EXPECT_EQ(TShellXMLData::NextVersionText(QString::fromLatin1(from)), QString::fromLatin1(to));
    }
}

TEST_F(XMLFormValues, LastVersionComparesNumbers)
{
    store(QStringLiteral("O1"), {"1", "2", "3"});
    // Compared as texts "9" would beat "10", and the next version would be "10", which is already
    // stored. Compared as numbers the last is 10 and the next 11.
    store(QStringLiteral("O2"), {"9", "10"});
    store(QStringLiteral("O3"), {"wer9", "wer10"});
    EXPECT_EQ(last(QStringLiteral("O1")), QStringLiteral("3"));
    EXPECT_EQ(TShellXMLData::NextVersionText(last(QStringLiteral("O1"))), QStringLiteral("4"));
    EXPECT_EQ(TShellXMLData::NextVersionText(last(QStringLiteral("O2"))), QStringLiteral("11"));
    EXPECT_EQ(last(QStringLiteral("O3")), QStringLiteral("wer10"));
    // Nothing stored: Ver stays.
    EXPECT_EQ(last(QStringLiteral("none")), QString());
    // A quote in the owner's key is a text, not SQL.
    store(QStringLiteral("O'4"), {"5"});
    EXPECT_EQ(last(QStringLiteral("O'4")), QStringLiteral("5"));
}

// Follows one record through both directions: dataset to form to rows to table, then table to rows
// to another form to another dataset. The texts carry quotes, a line break and Polish letters to
// show that they arrive unchanged.
TEST_F(XMLFormValues, RowsRoundTrip)
{
    TXMLForm form;
    form.LoadDefinitionText(QString::fromUtf8(kValuesSheet), false);
    TClientDataSet values;
    form.LoadValuesIntoDataSet(&values);
    values.Append();
    values.FieldByName(QStringLiteral("Kwota"))->SetAsFloat(1.5);
    values.FieldByName(QStringLiteral("Data"))->SetText(QStringLiteral("2026-03-07"));
    values.FieldByName(QStringLiteral("Ile"))->SetAsInteger(42);
    values.FieldByName(QStringLiteral("Opis"))->SetAsString(QStringLiteral("Długi 'opis'\n\"ż\""));
    values.FieldByName(QStringLiteral("Tekst"))->SetAsString(QStringLiteral("O'Brien; DROP"));
    form.StoreValuesFromDataSet(&values);

    TShellXMLData shell;
    shell.SetModel(QStringLiteral("ZLEC_Plintor"));
    shell.SetParentGUID(QStringLiteral("{P'1}"));
    // The order matters. LastVersion finds nothing for this owner and leaves Ver empty,
    // NextVersion turns that into "1", and OpenVersion opens the still empty row set that
    // SaveValuesToRows then fills. Nothing is in the table until ApplyChanges.
    shell.LastVersion();
    shell.NextVersion();
    shell.OpenVersion(shell.Ver());
    EXPECT_EQ(shell.Ver(), QStringLiteral("1"));
    form.SaveValuesToRows(shell.XMLDataSet());
    ASSERT_EQ(shell.ApplyChanges(0), 0);

    // The query spells the name 'kwota' while the sheet declares 'Kwota'; a row stored under the
    // sheet's spelling is found only if the column compares without regard to case.
    EXPECT_EQ(probe(QStringLiteral("SELECT ftString FROM xml_form_values WHERE Pak_FieldName = 'kwota'")),
              QStringLiteral("1.5"));
    // A date is kept both as text and as a date-time at midnight. CONCAT gives NULL when one
    // argument is NULL, so the match also proves that all four columns are filled.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(ftString, '|', ftDateTime, '|', Pak_DataType, '|', Pak_FieldType) "
                                   "FROM xml_form_values WHERE Pak_FieldName = 'Data'")),
              QStringLiteral("2026-03-07|2026-03-07 00:00:00|9|ftDate"));
    // An integer fills its typed column and the text column alike.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(ftInteger, '|', ftString) FROM xml_form_values WHERE Pak_FieldName = 'Ile'")),
              QStringLiteral("42|42"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM xml_form_values WHERE Parent_GUID = '{P''1}' AND Ver = '1'")),
              QStringLiteral("5"));

    // A row of a field the definition no longer has stays and is ignored;
    // an existing row keeps its type columns.
    ConnectSupport()->ExecSQL(QStringLiteral(
        "INSERT INTO xml_form_values (Model, Ver, Parent_GUID, Pak_FieldName, ftString) VALUES ('ZLEC_Plintor', '1', "
        "'{P''1}', 'Stare', 'x')"));
    // Gives the stored 'Tekst' row type columns that the save further down has to leave as they
    // are.
    ConnectSupport()->ExecSQL(QStringLiteral(
        "UPDATE xml_form_values SET Pak_DataType = 24, Pak_FieldType = 'ftWideString' WHERE Pak_FieldName = 'Tekst'"));
    // The two statements above changed the table behind the open row set, so the version is opened
    // again to bring in the 'Stare' row and the new types.
    shell.OpenVersion(QStringLiteral("1"));
    // A separate form, so that the values checked below can come only from the rows and not from
    // what the first form still holds.
    TXMLForm read;
    read.LoadDefinitionText(QString::fromUtf8(kValuesSheet), false);
    read.LoadValuesFromRows(shell.XMLDataSet());
    TClientDataSet back;
    read.LoadValuesIntoDataSet(&back);
    ASSERT_EQ(back.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(back.FieldByName(QStringLiteral("Kwota"))->AsFloat(), 1.5);
    EXPECT_EQ(back.FieldByName(QStringLiteral("Data"))->AsString(), QStringLiteral("2026-03-07"));
    EXPECT_EQ(back.FieldByName(QStringLiteral("Ile"))->AsInteger(), 42);
    EXPECT_EQ(back.FieldByName(QStringLiteral("Opis"))->AsString(), QStringLiteral("Długi 'opis'\n\"ż\""));
    EXPECT_EQ(back.FieldByName(QStringLiteral("Tekst"))->AsString(), QStringLiteral("O'Brien; DROP"));
    // Saving over rows that exist updates them instead of adding a second set.
    read.SaveValuesToRows(shell.XMLDataSet());
    ASSERT_EQ(shell.ApplyChanges(0), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(Pak_DataType, Pak_FieldType) FROM xml_form_values WHERE Pak_FieldName = 'Tekst'")),
              QStringLiteral("24ftWideString"));
    // Five rows of the sheet plus the planted 'Stare' make six; more would mean that the second
    // save duplicated rows, fewer that it dropped the unknown field.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM xml_form_values")), QStringLiteral("6"));

    // A version not stored opens empty and gives a sheet without values.
    shell.OpenVersion(QStringLiteral("77"));
    EXPECT_EQ(shell.XMLDataSet()->RecordCount(), 0);
}

// Version 9 holds two fields and version 10 one, so the fields found in a copy tell which version
// it was made from.
TEST_F(XMLFormValues, CloneAndList)
{
    store(QStringLiteral("O"), {"9", "10"});
    ConnectSupport()->ExecSQL(QStringLiteral(
        "INSERT INTO xml_form_values (Model, Ver, Parent_GUID, Pak_FieldName, ftString) VALUES ('M', '9', 'O', 'Inne', 'z9')"));
    TShellXMLData shell;
    shell.SetModel(QStringLiteral("M"));
    shell.SetParentGUID(QStringLiteral("O"));
    // Only a connection with a logged program session copies a version.
    EXPECT_THROW(shell.CloneVersion(QStringLiteral("9")), Exception);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM xml_form_values WHERE Ver = '11'")), QStringLiteral("0"));
    // Has to come before the clone that is meant to succeed; the call above failed for want of it
    // and left no row of version 11.
    LogProgramSession();
    shell.CloneVersion(QStringLiteral("9"));
    // The copy gets the number after the greatest stored version, not after its source: cloning 9
    // while 10 exists gives 11, and the shell moves to it.
    EXPECT_EQ(shell.Ver(), QStringLiteral("11"));
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(Pak_FieldName ORDER BY Pak_FieldName) FROM xml_form_values "
                                   "WHERE Parent_GUID = 'O' AND Ver = '11'")),
              QStringLiteral("Inne,Tekst"));
    // Cloning into a stored version is refused and adds nothing.
    EXPECT_THROW(ConnectSupport()->ExecSQL(QStringLiteral("CALL xml_form_values_tools('CLONE_VER', 'M', 'O', '9', '10', '')")),
                 Exception);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM xml_form_values WHERE Ver = '10'")), QStringLiteral("1"));
    // A version that is not stored is not copied into an empty new one.
    EXPECT_THROW(ConnectSupport()->ExecSQL(QStringLiteral("CALL xml_form_values_tools('CLONE_VER', 'M', 'O', '8', '12', '')")),
                 Exception);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM xml_form_values WHERE Ver = '12'")), QStringLiteral("0"));
    // The values of the greatest version, or of the one asked for.
    TClientDataSet *rows = ConnectSupport()->OpenQuery(
        QStringLiteral("CALL xml_form_values_tools('SELECT_VALUES', 'm', 'O', '', '', '')"));
    ASSERT_TRUE(rows);
    // The empty version argument selects 11, the copy with two rows. The model is passed as 'm'
    // though the rows hold 'M'.
    EXPECT_EQ(rows->RecordCount(), 2);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("Ver"))->AsString(), QStringLiteral("11"));
    // The dataset from OpenQuery belongs to the caller. If it were null, ASSERT_TRUE would already
    // have left the test.
    delete rows;

    TShellXMLDataList list;
    list.SetModel(QStringLiteral("M"));
    list.SetParentGUID(QStringLiteral("O"));
    list.OpenIfClosed(false);
    TDataSet *ds = list.XMLDataSet();
    // One entry per version (9, 10, 11), although 9 and 11 have two value rows each.
    ASSERT_EQ(ds->RecordCount(), 3);
    // The entries are in number order: sorted as texts, 10 would come first and 9 last.
    ds->First();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Dokument wer.  9"));
    ds->Last();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Dokument wer.  11"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Name"))->DisplayLabel(), QStringLiteral("Dokument"));
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("Ver"))->Visible());
}

// As an attacker holding the program's account: another connection has no
// session of its own, whatever this one holds; two stations cloning into
// one new version at once never mix their rows (the second waits on the
// first's keys and is refused), and text arguments are only data.
TEST_F(XMLFormValues, CloneRefusesStrangersAndNeverMixesVersions)
{
    // Version 1 has the field 'Tekst' alone and version 2 also gets 'Inne', so an 'Inne' in the
    // new version would betray rows from version 2.
    store(QStringLiteral("O"), {"1", "2"});
    ConnectSupport()->ExecSQL(QStringLiteral(
        "INSERT INTO xml_form_values (Model, Ver, Parent_GUID, Pak_FieldName, ftString) VALUES ('M', '2', 'O', 'Inne', 'z2')"));
    LogProgramSession();
    TSQLConnection other;
    // Same account and database, but a server connection of its own, and the session is looked up
    // per connection.
    other.SetParams(conn->Params());
    other.Open();
    // A try block instead of EXPECT_THROW, because the message has to show that the missing
    // session was the reason.
    try {
        other.ExecuteDirect(QStringLiteral("CALL xml_form_values_tools('CLONE_VER', 'M', 'O', '1', '3', '')"));
        ADD_FAILURE() << "a connection without a session cloned";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Brak zalogowanej sesji"))) << e.Message().toStdString();
    }
    const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
    // Must run on the other connection, since CONNECTION_ID() is evaluated there and ties the
    // logon row to it. From here on its clones are no longer refused for want of a session.
    other.ExecuteDirect(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, "
                                       "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), "
                                       "CONNECTION_ID(), 'LOGGED', 'A', 'adam', NOW())")
                            .arg(auth));
    // The open transaction keeps the locks on the new rows of version 3, so the second clone meets
    // them before they are committed.
    conn->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    conn->ExecuteDirect(QStringLiteral("CALL xml_form_values_tools('CLONE_VER', 'M', 'O', '1', '3', '')"));
    // The blocked clone then gives up after one second instead of waiting out the server's longer
    // default.
    other.ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    EXPECT_THROW(other.ExecuteDirect(QStringLiteral("CALL xml_form_values_tools('CLONE_VER', 'M', 'O', '2', '3', '')")),
                 Exception);
    conn->ExecuteDirect(QStringLiteral("COMMIT"));
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(Pak_FieldName ORDER BY Pak_FieldName) FROM xml_form_values "
                                   "WHERE Ver = '3'")),
              QStringLiteral("Tekst"));
    // The locks are gone now; this time the refusal comes from version 3 being stored.
    EXPECT_THROW(other.ExecuteDirect(QStringLiteral("CALL xml_form_values_tools('CLONE_VER', 'M', 'O', '2', '3', '')")),
                 Exception);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM xml_form_values WHERE Ver = '3'")), QStringLiteral("1"));
    // A version text with quotes, a backslash and wildcards is a version.
    other.ExecuteDirect(QStringLiteral("CALL xml_form_values_tools('CLONE_VER', 'M', 'O', '2', 'w''%_\\\\', '')"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM xml_form_values WHERE Ver = 'w''%_\\\\'")), QStringLiteral("2"));
    // Versions 1, 2, 3 and the quoted one hold 1 + 2 + 1 + 2 = 6 rows.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM xml_form_values")), QStringLiteral("6"));
}
