/*
 * Tests a shell that reads the whole result of its SQL statement into a client dataset of its own,
 * together with helpers that work on such datasets. The table zestawienie is rebuilt with two rows
 * before each test; a test sets BaseSQL, calls RefreshCycle and then reads the rows through
 * FlatDataSet. The filled dataset feeds the XML and stream routines, the undo of changes and the
 * sort caption. The last test asks a linked variant of the shell for the texts that identify its
 * current record.
 */
#include "support/WorkFixture.h"
#include "datasets/DBSortAgent.h"
#include "datasets/DataPacketRoutines.h"
#include "datasets/JClientDataSet.h"
#include "db/SqlDataSet.h"
#include "shells/FlatCDSShell.h"
#include "shells/FlatCDSShellDBExtSupporting.h"

#include <QBuffer>

namespace {

class FlatShell : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS zestawienie"));
        conn->ExecuteDirect(QStringLiteral("CREATE TABLE zestawienie (idn INT PRIMARY KEY, nazwa VARCHAR(40), "
                                           "kwota DECIMAL(12,2))"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO zestawienie VALUES (1, 'Łódź', 10.50), (2, 'Kraków', 3)"));
        shell.KeyFieldName = QStringLiteral("idn");
    }
    TFlatCDSShell shell;
};

}   // namespace

TEST_F(FlatShell, OpensThePacketOfItsStatement)
{
    shell.BaseSQL = QStringLiteral("SELECT idn, nazwa, kwota FROM zestawienie ORDER BY idn");
    shell.RefreshCycle(false);
    // The pointer is taken once and used after later refreshes too, so a refresh has to refill
    // this dataset and not put another in its place.
    TJClientDataSet *ds = shell.FlatDataSet();
    EXPECT_EQ(ds->Name(), QStringLiteral("FlatCDSShell"));
    ASSERT_TRUE(ds->Active());
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Łódź"));
    EXPECT_EQ(shell.LastOpenedSQL, shell.DefaultSQL);
    EXPECT_EQ(shell.GetSQLDataSet(), nullptr);

    // A later refresh reads the whole statement again.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO zestawienie VALUES (3, 'Gdańsk', 1)"));
    shell.RefreshCycle(false);
    EXPECT_EQ(ds->RecordCount(), 3);

    // A failing statement leaves the rows as they were.
    shell.SetDefaultSQL(QStringLiteral("SELECT brak FROM zestawienie"));
    // OpenData runs the DefaultSQL just set, while RefreshCycle starts again from BaseSQL. The
    // error reaches the caller here.
    EXPECT_THROW(shell.OpenData(), Exception);
    EXPECT_EQ(ds->RecordCount(), 3);

    // No rows: open and empty, with the statement's fields.
    shell.BaseSQL = QStringLiteral("SELECT idn, nazwa FROM zestawienie WHERE idn < 0");
    shell.RefreshCycle(false);
    EXPECT_TRUE(ds->Active());
    EXPECT_TRUE(ds->IsEmpty());
    // Two fields, not the three of the earlier statement: the field list is replaced even when no
    // row arrives.
    EXPECT_EQ(ds->FieldCount(), 2);
}

TEST_F(FlatShell, DataPacketRoutines)
{
    shell.BaseSQL = QStringLiteral("SELECT idn, nazwa, kwota FROM zestawienie ORDER BY idn");
    shell.RefreshCycle(false);
    TJClientDataSet *ds = shell.FlatDataSet();
    // One edit and one append, neither sent to the database, fill the change log that the copies
    // below must carry.
    ds->Edit();
    ds->FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Zielona Góra"));
    ds->Post();
    ds->Append();
    ds->FieldByName(QStringLiteral("idn"))->SetAsInteger(9);
    ds->Post();
    EXPECT_TRUE(HasPendingChanges(ds));

    QString xml;
    DataSetToXMLText(ds, xml);
    TClientDataSet copy;
    LoadDataSetFromXMLText(&copy, xml);
    EXPECT_EQ(copy.RecordCount(), 3);
    // The XML holds the change log beside the rows. Without it the copy could show Zielona Góra
    // but not give Łódź as the old value.
    EXPECT_EQ(copy.ChangeCount(), ds->ChangeCount());
    ASSERT_TRUE(copy.Locate(QStringLiteral("idn"), Variant(1)));
    EXPECT_EQ(copy.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Zielona Góra"));
    EXPECT_EQ(copy.FieldByName(QStringLiteral("nazwa"))->OldValue(), Variant(QStringLiteral("Łódź")));

    LoadDataSetFromXMLText(&copy, QString());   // nothing happens
    EXPECT_EQ(copy.RecordCount(), 3);

    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    SaveDataSetToStream(&copy, stream);
    EXPECT_TRUE(stream.data().startsWith("<?xml"));
    // Writing leaves the position at the end of the buffer, so it goes back to the start before
    // the load reads.
    stream.seek(0);
    TClientDataSet fromStream;
    LoadDataSetFromStream(&fromStream, stream);
    EXPECT_EQ(fromStream.RecordCount(), 3);

    // The last change in time is undone, not the one of the current record. The copy stands on idn
    // 1, whose edit came first, yet the appended idn 9 goes and 3 rows become 2.
    EXPECT_TRUE(UndoLastChangeOf(&copy));
    EXPECT_EQ(copy.RecordCount(), 2);
    TSQLDataSet notClient;
    EXPECT_FALSE(UndoLastChangeOf(&notClient));
    EXPECT_FALSE(HasPendingChanges(&notClient));
    EXPECT_FALSE(HasPendingChanges(nullptr));
}

TEST_F(FlatShell, SortCaptionOfBrowseDataSets)
{
    shell.BaseSQL = QStringLiteral("SELECT idn, nazwa FROM zestawienie");
    shell.RefreshCycle(false);
    QString caption;
    GetDataSetSortCaption(shell.FlatDataSet(), caption);
    EXPECT_TRUE(caption.isEmpty());   // a framework dataset, but no browse dataset

    TBrowseClientDataSet browse;
    browse.SetData(shell.FlatDataSet()->Data());
    // The caption quotes the display label, so Miasto appears and not the field name nazwa.
    browse.FieldByName(QStringLiteral("nazwa"))->SetDisplayLabel(QStringLiteral("Miasto"));
    GetDataSetSortCaption(&browse, caption);
    EXPECT_TRUE(caption.isEmpty());   // not sorted
    browse.SortAgent().SortByField(QStringLiteral("nazwa"), TDBSortAgent::sdAscending, false);
    GetDataSetSortCaption(&browse, caption);
    EXPECT_EQ(caption, QStringLiteral("Sortowanie wg pola \"Miasto\" (rosnąco)"));
    browse.SortAgent().SetAscending(false);
    GetDataSetSortCaption(&browse, caption);
    EXPECT_EQ(caption, QStringLiteral("Sortowanie wg pola \"Miasto\" (malejąco)"));
}

TEST_F(FlatShell, RecordLinkTextsNameTheCurrentRecord)
{
    TFlatCDSShellDBExtSupporting linked;
    linked.KeyFieldName = QStringLiteral("idn");
    linked.BaseSQL = QStringLiteral("SELECT idn, nazwa FROM zestawienie ORDER BY idn");
    linked.LinkTableName = QStringLiteral("zestawienie");
    linked.LinkKeyFieldName = QStringLiteral("idn");
    linked.LinkExtra = QStringLiteral("dodatek");
    linked.RefreshCycle(false);
    // Asked for as the document register asks any shell.
    auto *link = dynamic_cast<IRecordLinkSupport *>(static_cast<QObject *>(&linked));
    // The static_cast to QObject hides the shell's type, so the dynamic_cast has to find the
    // interface from the live object. The assertion stops the test before the lambda could call
    // through a null link.
    ASSERT_NE(link, nullptr);
    // Collects the six answers in a fixed order, with the key value at index 1. It asks anew on
    // each call, so the list follows the current record and the present KeyFieldName.
    const auto texts = [link] {
        QStringList list;
        for (auto method : {&IRecordLinkSupport::GetLinkCaption, &IRecordLinkSupport::GetLinkKeyValue,
                            &IRecordLinkSupport::GetLinkKeyFieldName, &IRecordLinkSupport::GetLinkTableName,
                            &IRecordLinkSupport::GetLinkDocumentPrefix, &IRecordLinkSupport::GetLinkExtra}) {
            QString text = QStringLiteral("?");   // every answer replaces what the caller held
            (link->*method)(text);
            list << text;
        }
        return list;
    };
    EXPECT_EQ(texts(), (QStringList{"", "1", "idn", "zestawienie", "", "dodatek"}));
    linked.FlatDataSet()->Next();
    linked.KeyFieldName = QStringLiteral("idn;nazwa");
    // The values of a key of several fields are joined with the same semicolon that parts their
    // names.
    EXPECT_EQ(texts().at(1), QStringLiteral("2;Kraków"));

    linked.KeyFieldName = QStringLiteral("idn");
    linked.BaseSQL = QStringLiteral("SELECT idn, nazwa FROM zestawienie WHERE idn < 0");
    linked.RefreshCycle(false);
    EXPECT_EQ(texts().at(1), QString());   // no current record
}
