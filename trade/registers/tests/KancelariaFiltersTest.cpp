// The registry office list's filters: every list of values is a statement
// the server runs; a status chosen narrows the list the server reads; the
// default profile restored hides the department and shows the workflow
// status and the actual receipt date.

#include "trade/registers/KancelariaFilters.h"

#include "trade/documents/ShellKancelaria.h"
#include "trade/registers/windows/FDBCKancelaria.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "core/FormatFloat.h"
#include "grids/JDBGrid.h"
#include "ui/DataSetTableModel.h"

#include "support/Picture.h"
#include "support/WorkFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the filters against three letters, two with status 2 and one with status 3. Both tests
// build the same chain: a data set on the fixture's connection, a shell over it and the filters
// made for that shell. After a filter is changed, Refresh is called before rows or sums are looked
// at. The fake user is in place before the filters are created and is withdrawn before the base
// fixture is torn down.
class KancelariaFilters : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(u"DELETE FROM opng"_s);
        conn->ExecuteDirect(
            u"INSERT INTO opng (GUID, rodzaj, kancelaria_kierunek, nrdokfin, status_obieg, dzial, datawplywu) VALUES "
            "('{P1}', 104, 1, 'PISMO 1', 2, 1, CURDATE()), ('{P2}', 104, 1, 'PISMO 2', 3, 1, CURDATE()), "
            "('{P3}', 104, 2, 'PISMO 3', 2, 2, CURDATE())"_s);
        // The amounts follow idn, which the INSERT leaves to the database, so each letter has its
        // own and a sum shows which rows went into it.
        conn->ExecuteDirect(u"UPDATE opng SET netto = 100 * idn, brutto = 123 * idn, CKwotaWal = idn"_s);
        Services::Install<IUser>(std::make_shared<FakeUser>(u"admin"_s));
    }
    void TearDown() override
    {
        Services::Install<IUser>(nullptr);
        WorkFixture::TearDown();
    }
};

TEST_F(KancelariaFilters, ListsNarrowingAndTheDefaultProfile)
{
    // Declared before the shell, which is given its address: locals are destroyed in reverse
    // order, so the data set outlives the shell.
    TJSQLClientDataSet ds;
    ds.SetSQLConnection(conn.get());
    TShellKancelaria shell;
    shell.SetDataSet(&ds);
    TFilterConteners *fc = CreateKancelariaFilters(&shell, &ds);
    shell.SetFilters(fc);
    EXPECT_EQ(fc->Stored_IdStored(), u"cdsKancelaria"_s);

    // Every list of values runs on the server.
    TFilterCollection *items = fc->Filters();
    int lists = 0;
    for (int i = 0; i < items->Count(); ++i) {
        const QString sql = items->Item(i)->LookUpSQL();
        if (sql.isEmpty())
            continue;
        SCOPED_TRACE(items->Item(i)->Name().toStdString());
        ++lists;
        EXPECT_NO_THROW(conn->ExecuteQuery(sql));
    }
    // The loop passes over items without a statement, so a list that lost its own would go
    // unnoticed there; the exact count catches it.
    EXPECT_EQ(lists, 10);
    // A statement can run and still return nothing, so the workflow statuses are checked to have
    // rows.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM slowniki_pierwotne WHERE Slownik_GUID = 'STATUSY_OBIEGU'"_s).toInt() > 0, true);

    shell.Refresh(false);
    EXPECT_EQ(ds.RecordCount(), 3);
    TFilterItem *status = items->ItemByName(u"status_obieg"_s);
    ASSERT_NE(status, nullptr);
    status->SetValueDown(Variant(2));
    status->SetActive(true);
    shell.Refresh(false);
    QStringList numbers;
    for (ds.First(); !ds.Eof(); ds.Next())
        numbers << ds.FieldByName(u"nrdokfin"_s)->AsString();
    // Sorted because the test is about which letters remain, not their order.
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{u"PISMO 1"_s, u"PISMO 3"_s}));

    // The default profile.
    items->ItemByName(u"dzial"_s)->SetVisible(true);
    // Both columns are first set opposite to the default, so the restore has to change them for
    // the checks to pass.
    items->ItemByName(u"status_obieg"_s)->SetVisible(false);
    fc->RestoreInitialProps();
    EXPECT_FALSE(items->ItemByName(u"dzial"_s)->Visible());
    EXPECT_TRUE(items->ItemByName(u"status_obieg"_s)->Visible());
    EXPECT_TRUE(items->ItemByName(u"datawplywu_rzeczywista"_s)->Visible());
    // The filter was switched on above with value 2, so the restore itself must have turned it
    // off.
    EXPECT_FALSE(items->ItemByName(u"status_obieg"_s)->Active()) << "the default profile filters nothing";
}

// The footer's sums are the server's sums of the rows the list reads, with
// the filter and the view; the window shows them under its columns.
TEST_F(KancelariaFilters, SumsOfTheListAsFiltered)
{
    TJSQLClientDataSet ds;
    ds.SetSQLConnection(conn.get());
    TShellKancelaria shell;
    shell.SetDataSet(&ds);
    shell.SetFilters(CreateKancelariaFilters(&shell, &ds));
    std::unique_ptr<TFDBChild> window(CreateBrowseWindow(
        TFDBCKancelaria::SysId, &ds, [] { return new TFDBCKancelaria; }, TFDBChild::bmClose, false, &shell));
    window->resize(1000, 500);
    window->show();
    shell.Refresh(false);
    // Runs at most once because of the break. If the filter were not found the body would be
    // skipped, and the sums would take in the status 3 letter too.
    for (TFilterItem *status = shell.GetFilters()->Filters()->ItemByName(u"status_obieg"_s); status;) {
        status->SetValueDown(Variant(2));
        status->SetActive(true);
        break;
    }
    shell.Refresh(false);
    QString statement;
    // The sums are read from the shell's own statement, so they cover the same filter and view as
    // the list.
    shell.GetCommandText(statement);
    const QHash<QString, Currency> sums = ReadKancelariaSums(statement);
    QString expected = probe(u"SELECT CONCAT_WS('|', SUM(netto), SUM(brutto), SUM(CKwotaWal)) FROM opng "
                                   "WHERE kancelaria_kierunek <> 0 AND status_obieg = 2"_s);
    // The keys are lower case, ckwotawal for the column CKwotaWal. Cutting .0000 suits whole
    // amounts only, which these are: ids 1 and 3 would give 400|492|4.
    EXPECT_EQ(QStringList({sums.value(u"netto"_s).ToString(), sums.value(u"brutto"_s).ToString(),
                           sums.value(u"ckwotawal"_s).ToString()})
                  .join(u'|'),
              expected.replace(u".0000"_s, QString()));
    TField *brutto = ds.FindField(u"brutto"_s);
    ASSERT_NE(brutto, nullptr);
    const int column = window->GL->Model()->ColumnOfField(brutto);
    // A negative column would mean the grid does not show the field, and there would be no footer
    // text to compare.
    ASSERT_GE(column, 0);
    EXPECT_EQ(window->GL->AggregateFooterText(column), FormatCurr(u"#,##0.00"_s, sums.value(u"brutto"_s)));
    EXPECT_TRUE(SavePicture(window.get(), u"registry_office_sums_100.png"_s));
    EXPECT_TRUE(SaveLargePicture(window.get(), u"registry_office_sums_150.png"_s));
}

}   // namespace
