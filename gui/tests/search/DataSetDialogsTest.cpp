// The dialogs over a dataset: sort, incremental search, choice of a row
// among a few, and the choice dialog over a shell; and the data framework's
// GUI support that opens them.

#include "dialogs/DbGuiSupport.h"
#include "dialogs/EDBChoice.h"
#include "grids/F_GridList.h"
#include "grids/GridFindBar.h"
#include "grids/JDBGrid.h"
#include "search/EDBFind.h"
#include "search/ERadioChoiceDB.h"
#include "search/ESearchIncr.h"
#include "search/ESortDB.h"
#include "search/JcxLookupComboBox.h"

#include "datasets/JClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/IndexDefs.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "ui/DataSetTableModel.h"
#include "support/Picture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QScreen>
#include <QTest>

namespace {

// Goods with a code, a name and a price; idn is the only key-like field.
struct Goods {
    TClientDataSet ds;
    explicit Goods(int rows = 5)
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("kod"), ftString, 10);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
        ds.FieldDefs().Add(QStringLiteral("cena"), ftFloat);
        ds.CreateDataSet();
        const char *names[] = {"Śruba", "Nakrętka", "Łożysko", "Zawias", "Ćwiek"};
        for (int i = 1; i <= rows; ++i)
            ds.AppendRecord({i, QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0')),
                             QString::fromUtf8(names[(i - 1) % 5]) + (i > 5 ? QString::number(i) : QString()),
                             double(i) * 1.5});
        ds.First();
    }
    QString column(const char *field)
    {
        QStringList values;
        for (ds.First(); !ds.Eof(); ds.Next())
            values << ds.FieldByName(QString::fromUtf8(field))->AsString();
        ds.First();
        return values.join(u',');
    }
};

class PlainDataSet : public TDataSet {};

}   // namespace

TEST(SortDialog, ReadsEditsAndAppliesTheSort)
{
    Goods g;
    g.ds.IndexDefs().Add(QStringLiteral("byPrice"), QStringLiteral("cena;kod"), ixDescending);
    g.ds.SetIndexName(QStringLiteral("byPrice"));
    TESortDB dlg;
    ASSERT_TRUE(dlg.Prepare(&g.ds));
    // An index marked descending without its descending fields: all descend.
    EXPECT_EQ(dlg.SortListText(), QStringLiteral("cena=1;kod=1"));
    EXPECT_EQ(dlg.LB->count(), 4);

    dlg.RemoveSortField(QStringLiteral("cena"));
    dlg.SetDescending(QStringLiteral("kod"), false);
    dlg.AddSortField(QStringLiteral("nazwa"));
    dlg.SetDescending(QStringLiteral("nazwa"), true);
    dlg.MoveSortField(1, 0);
    EXPECT_EQ(dlg.SortListText(), QStringLiteral("nazwa=1;kod=0"));
    EXPECT_EQ(dlg.LBSort->currentRow(), 0);
    int checked = 0;
    for (int i = 0; i < dlg.LB->count(); ++i)
        checked += dlg.LB->item(i)->checkState() == Qt::Checked;
    EXPECT_EQ(checked, 2);

    // A second field descending reaches the dataset as "a=0;b=1".
    dlg.MoveSortField(1, 0);
    ASSERT_EQ(dlg.SortListText(), QStringLiteral("kod=0;nazwa=1"));
    dlg.RemoveSortField(QStringLiteral("kod"));
    dlg.AddSortField(QStringLiteral("cena"));
    dlg.MoveSortField(1, 0);
    dlg.SetDescending(QStringLiteral("cena"), false);
    ASSERT_EQ(dlg.SortListText(), QStringLiteral("cena=0;nazwa=1"));
    dlg.ApplySort();
    EXPECT_EQ(g.column("idn"), QStringLiteral("1,2,3,4,5"));
    dlg.RemoveSortField(QStringLiteral("cena"));
    dlg.ApplySort();
    // Polish order, descending: Zawias, Śruba, Nakrętka, Łożysko, Ćwiek.
    EXPECT_EQ(g.column("idn"), QStringLiteral("4,1,2,3,5"));
}

TEST(SortDialog, OpensOnlyOverADatasetWithIndexDefinitions)
{
    EXPECT_FALSE(ExecuteSortDialog(nullptr));
    PlainDataSet plain;
    EXPECT_FALSE(ExecuteSortDialog(&plain));   // no dialog shows: nothing waits for it

    Goods g;
    bool shown = false;
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TESortDB *>(w);
        ASSERT_NE(dlg, nullptr);
        shown = true;
        EXPECT_TRUE(SavePicture(dlg, QStringLiteral("sort-dialog.png")));
        dlg->AddSortField(QStringLiteral("nazwa"));
        EXPECT_TRUE(SaveLargePicture(dlg, QStringLiteral("sort-dialog-large.png")));
        dlg->SetModalResult(mrOk);
    });
    EXPECT_TRUE(ExecuteSortDialog(&g.ds));
    EXPECT_TRUE(shown);
    EXPECT_EQ(g.column("idn"), QStringLiteral("5,3,2,1,4"));
}

TEST(SearchIncr, KeyFieldsAndListMode)
{
    Goods g;
    EXPECT_EQ(SearchIncrKeyFieldNames(&g.ds, QStringLiteral("nazwa")), QStringLiteral("idn"));
    g.ds.FieldByName(QStringLiteral("kod"))->SetProviderFlags(pfInKey | pfInWhere);
    EXPECT_EQ(SearchIncrKeyFieldNames(&g.ds, QStringLiteral("nazwa")), QStringLiteral("kod"));

    for (const int rows : {2500, 2501}) {
        SCOPED_TRACE(rows);
        Goods many(rows);
        TESearchIncr dlg;
        dlg.Prepare(&many.ds, QString(), QStringLiteral("nazwa"), QString(), 0, 0);
        EXPECT_EQ(dlg.GridMode(), rows > TESearchIncr::GridModeRecordLimit);
        EXPECT_EQ(dlg.KeyFieldNames(), QStringLiteral("idn"));
        EXPECT_EQ(dlg.ListFieldNames(), (QStringList{"nazwa", "idn", "kod", "cena"}));
    }
}

TEST(SearchIncr, EnterOnARowConfirmsIt)
{
    Goods g;
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TESearchIncr *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(SavePicture(dlg, QStringLiteral("search-incr.png")));
        dlg->SearchCombo->lineEdit()->setText(QStringLiteral("Zawias"));
        QTest::keyClick(dlg->SearchCombo, Qt::Key_Return);
    });
    EXPECT_TRUE(ExecuteSearchIncr(&g.ds, QString(), QStringLiteral("nazwa"), QString(), false, 0, 0));
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("idn"))->AsInteger(), 4);
}

TEST(RadioChoiceDB, ShowsTheNamedColumnsAndKeepsTheChosenRow)
{
    Goods g;
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TERadioChoiceDB *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GL->Model()->columnCount(), 2);
        EXPECT_EQ(dlg->LCaption->text(), QStringLiteral(" Wybierz towar "));
        EXPECT_TRUE(SavePicture(dlg, QStringLiteral("radio-choice-db.png")));
        g.ds.Locate(QStringLiteral("idn"), Variant(3));
        dlg->SetModalResult(mrOk);
    });
    EXPECT_TRUE(ExecuteRadioChoiceDB(QStringLiteral("Wybierz towar"), &g.ds, QStringLiteral("kod;;nazwa")));
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("idn"))->AsInteger(), 3);
}

TEST(DBChoice, SizesAndTheInitialSearch)
{
    Goods g;
    TPersistentDataSetBrowseShell shell;
    shell.SetDataSet(&g.ds);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    {
        TEDBChoice dlg;
        dlg.SetShell(&shell);
        dlg.Prepare(0, -1, QIcon());
        EXPECT_EQ(dlg.height(), area.height() - 5);
        dlg.Prepare(-1, 300, QIcon());
        EXPECT_EQ(dlg.width(), area.width() - 5);
        EXPECT_EQ(dlg.height(), 300);
    }
    // One apostrophe starts no search; a text moves to the first row that
    // begins with it in the sort field.
    g.ds.SetIndexFieldNames(QStringLiteral("nazwa"));
    struct Case {
        const char *initial;
        int idn;
    } cases[] = {{"'", 5}, {"Za", 4}, {"", 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.initial);
        g.ds.First();
        const bool searches = QString::fromUtf8(c.initial) == QStringLiteral("Za");
        QString searched;
        // The grid's classic search: the search line over the choice's grid,
        // with the text, on the record found; Enter there ends the search only.
        WhenModalShown([&](QWidget *w) {
            auto *dlg = qobject_cast<TEDBChoice *>(w);
            ASSERT_NE(dlg, nullptr);
            // The search line shows once the dialog has taken the initial text.
            const auto barShown = [dlg] {
                TGridFindBar *b = dlg->GL->FindBar();
                return b && b->isVisible();
            };
            if (searches)
                EXPECT_TRUE(QTest::qWaitFor(barShown, 30000));
            else
                QTest::qWait(50);
            if (TGridFindBar *bar = dlg->GL->FindBar(); bar && bar->isVisible()) {
                searched = bar->Edit()->text();
                QTest::keyClick(bar->Edit(), Qt::Key_Return);
                EXPECT_TRUE(dlg->isVisible());
            }
            EXPECT_TRUE(SavePicture(dlg, QStringLiteral("db-choice.png")));
            dlg->SetModalResult(mrOk);
        });
        EXPECT_TRUE(ExecuteDBChoiceShell(QStringLiteral("Towary"), &shell, 0, 0, QIcon(), {},
                                         QString::fromUtf8(c.initial)));
        EXPECT_EQ(g.ds.FieldByName(QStringLiteral("idn"))->AsInteger(), c.idn);
        EXPECT_EQ(searched.startsWith(QStringLiteral("Za")), searches) << searched.toStdString();
    }
}

TEST(DBChoice, EnterOnTheGridChoosesTheCurrentRow)
{
    Goods g;
    TPersistentDataSetBrowseShell shell;
    shell.SetDataSet(&g.ds);
    g.ds.Locate(QStringLiteral("idn"), Variant(3));
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEDBChoice *>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::qWait(50);
        QTest::keyClick(dlg->GL, Qt::Key_Down);
        QTest::keyClick(dlg->GL, Qt::Key_Return);
        if (dlg->isVisible()) {
            ADD_FAILURE() << "Enter did not choose";
            dlg->SetModalResult(mrCancel);
        }
    });
    EXPECT_TRUE(ExecuteDBChoiceShell(QStringLiteral("Towary"), &shell, 0, 0));
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("idn"))->AsInteger(), 4);
}

TEST(DBChoice, EditFieldsNeedACheckFieldAndLeaveFieldsWritable)
{
    Goods g;
    TPersistentDataSetBrowseShell shell;
    shell.SetDataSet(&g.ds);
    // No check field: false at once, nothing shown.
    EXPECT_FALSE(ExecuteDBChoiceEditFields(QStringLiteral("Towary"), &shell, 0, 0, QStringLiteral("cena")));

    shell.CheckFieldName = QStringLiteral("idn");
    bool readOnlyName = false, readOnlyPrice = true, deleteVisible = true;
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEDBChoice *>(w);
        ASSERT_NE(dlg, nullptr);
        readOnlyName = g.ds.FieldByName(QStringLiteral("nazwa"))->ReadOnly();
        readOnlyPrice = g.ds.FieldByName(QStringLiteral("cena"))->ReadOnly();
        deleteVisible = dlg->ActionDelete->isVisible();
        dlg->SetModalResult(mrCancel);
    });
    EXPECT_FALSE(ExecuteDBChoiceEditFields(QStringLiteral("Towary"), &shell, 0, 0, QStringLiteral("CENA")));
    EXPECT_TRUE(readOnlyName);
    EXPECT_FALSE(readOnlyPrice);
    EXPECT_FALSE(deleteVisible);
    for (int i = 0; i < g.ds.FieldCount(); ++i)
        EXPECT_FALSE(g.ds.Fields()[i]->ReadOnly()) << g.ds.Fields()[i]->FieldName().toStdString();
}

TEST(DBChoice, OverADatasetTheTemporaryShellAllowsPrintingOnly)
{
    Goods g;
    bool printVisible = false, deleteVisible = true;
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEDBChoice *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetShell()->Name(), QStringLiteral("EDBChoice_ExecuteShell"));
        printVisible = dlg->ActionPrint->isVisible();
        deleteVisible = dlg->ActionDelete->isVisible();
        EXPECT_TRUE(SaveLargePicture(dlg, QStringLiteral("db-choice-large.png")));
        dlg->SetModalResult(mrCancel);
    });
    EXPECT_FALSE(ExecuteDBChoice(QStringLiteral("Towary"), &g.ds, 0, 0));
    EXPECT_TRUE(printVisible);
    EXPECT_FALSE(deleteVisible);
    EXPECT_EQ(g.ds.State(), dsBrowse);
}

TEST(DbGuiSupportDialogs, ChoiceForFieldPutsTheChosenKeyIntoTheField)
{
    Goods goods;
    TPersistentDataSetBrowseShell shell;
    shell.SetDataSet(&goods.ds);
    shell.KeyFieldName = QStringLiteral("idn");
    TClientDataSet order;
    order.FieldDefs().Add(QStringLiteral("towar"), ftInteger);
    order.CreateDataSet();
    order.AppendRecord({2});
    TDbGuiSupport support;
    int startedOn = 0;
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEDBChoice *>(w);
        ASSERT_NE(dlg, nullptr);
        startedOn = goods.ds.FieldByName(QStringLiteral("idn"))->AsInteger();
        goods.ds.Locate(QStringLiteral("idn"), Variant(4));
        dlg->SetModalResult(mrOk);
    });
    EXPECT_TRUE(support.ChoiceForField(&shell, order.FieldByName(QStringLiteral("towar")), QStringLiteral("Towar"), {}));
    EXPECT_EQ(startedOn, 2);
    EXPECT_EQ(order.State(), dsEdit);
    EXPECT_EQ(order.FieldByName(QStringLiteral("towar"))->AsInteger(), 4);
    EXPECT_FALSE(support.ChoiceForField(nullptr, order.FieldByName(QStringLiteral("towar")), {}, {}));
    EXPECT_FALSE(support.SortDialog(nullptr));
}
