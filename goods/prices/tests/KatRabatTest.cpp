// The matrix of discount classes over the real server: the grid in name
// order, percents typed in place, a copied column, OK and Anuluj; the main
// window's node that opens it.

#include "goods/prices/D_CenyRabaty.h"
#include "goods/prices/windows/DiscountPlaces.h"
#include "goods/prices/windows/E_KatRabat.h"
#include "goods/prices/windows/E_KlasyRabatowe.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WorkFixture.h"

#include "appmodules/ModuleClasses.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "mainwin/PlaceDispatcher.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Seeds the smallest data that tells order by name from order by number: three counterparty
// classes, two goods classes and three price classes, which make a matrix of 3 x 2 = 6 pairs. The
// tests share the module, and write or read the tables directly through exec, probe and table to
// check what the windows did.
class KatRabat : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"tabrabat", "klasyrabatowe", "klasycen", "kontrah", "TowrNg"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The price class 'Sieci' is not the counterparty class 'Sieci handlowe': the first has
        // idn 3 here, the second idn 1 in klasyrabatowe.
        exec("INSERT INTO klasycen (idn, nazwa) VALUES (1, 'Detal'), (2, 'Hurt'), (3, 'Sieci')");
        // Counterparty classes named out of order, one name longer than a header.
        exec("INSERT INTO klasyrabatowe (idn, nazwa, typ) VALUES (1, 'Sieci handlowe', 'K'), (2, 'Apteki', 'K'), "
             "(3, 'Hurtownie', 'K'), (10, 'Środki czystości', 'T'), (11, 'Chemia', 'T')");
        // The classes have to be in place before the module is built: tabrabat was just emptied,
        // and the UPDATE below counts on finding its rows there.
        module = std::make_unique<TDCenyRabaty>();
        // The row of class 11 gets 5, 10 and 15 percent for counterparty classes 1, 2 and 3, while
        // class 10 keeps its zeros, so a swapped row or column shows up as a wrong number.
        exec("UPDATE tabrabat SET procent = 5 * klasarabatkontrah, cennik = klasarabatkontrah, "
             "waznosc = '2031-06-30' WHERE klasarabattowar = 11");
        // The UPDATE went past the module, so it has to read the rows again before a window is
        // bound to them.
        module->RefreshDiscountData();
    }
    void TearDown() override
    {
        // The module goes before the base fixture is torn down, the reverse of SetUp. In the node
        // test it has already been moved out, and the reset does nothing.
        module.reset();
        WorkFixture::TearDown();
    }
    void exec(const char *sql) { conn->ExecuteDirect(QString::fromUtf8(sql)); }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    // One string for the whole of tabrabat, with parts such as 11:1:5:1:2031-06-30, so that two
    // states compare with a single EXPECT_EQ. IFNULL matters: CONCAT with a NULL gives NULL,
    // GROUP_CONCAT skips it, and a pair without a date would vanish from the comparison.
    QString table() { return probe("SELECT GROUP_CONCAT(CONCAT(klasarabattowar, ':', klasarabatkontrah, ':', procent, ':', "
                                   "cennik, ':', IFNULL(waznosc, '-')) ORDER BY klasarabattowar, klasarabatkontrah) "
                                   "FROM tabrabat"); }
    // Hides the base version that takes a QString, so a query built with arg() has to be handed
    // over as UTF-8 bytes, as CopiedColumn does.
    QString probe(const char *sql) { return WorkFixture::probe(QString::fromUtf8(sql)); }
    // Each section needs a header item of its own, since Qt returns null for one that was never
    // set.
    static QStringList headers(QTableWidget *g, Qt::Orientation o)
    {
        QStringList out;
        const int n = o == Qt::Horizontal ? g->columnCount() : g->rowCount();
        for (int i = 0; i < n; ++i)
            out << (o == Qt::Horizontal ? g->horizontalHeaderItem(i) : g->verticalHeaderItem(i))->text();
        return out;
    }
    static QStringList column(QTableWidget *g, int c)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, c)->text();
        return out;
    }

    std::unique_ptr<TDCenyRabaty> module;
};

// Classes in name order (Polish collation: "Środki" after "Chemia"),
// headers of 10 characters, the percents of the rows in their cells.
TEST_F(KatRabat, GridInNameOrder)
{
    TEKatRabat w(module.get());
    w.Bind(module->cdsTabRabat);
    EXPECT_EQ(headers(w.SG, Qt::Horizontal), (QStringList{"Apteki", "Hurtownie", "Sieci hand"}));
    EXPECT_EQ(headers(w.SG, Qt::Vertical), (QStringList{"Chemia", "Środki czy"}));
    // Class 1 is the last column by name: Chemia (11) has 5 * 1 = 5, and the other row was left at
    // 0.
    EXPECT_EQ(column(w.SG, w.ColumnOfClass(1)), (QStringList{"5", "0"}));
    // Moving the current cell fills the edit fields: pair 11/3 holds 5 * 3 = 15 percent and price
    // class 3, shown by its name.
    w.SG->setCurrentCell(w.RowOfClass(11), w.ColumnOfClass(3));
    EXPECT_EQ(w.EProcent->text(), QStringLiteral("15"));
    EXPECT_EQ(w.ECennik->currentText(), QStringLiteral("Sieci"));
    w.show();
    SavePicture(&w, QStringLiteral("katrabat_100.png"));
    SaveLargePicture(&w, QStringLiteral("katrabat_150.png"));
}

// The rows follow the server's order of names (its Polish collation judges).
TEST_F(KatRabat, RowOrderIsTheServers)
{
    const char *names[] = {"Łódzkie", "lody", "Zboża", "Żywność", "źródła", "ser", "Śledzie", "sery", "aaa", "Ąbc",
                           "ab", "Ćma", "czyste", "Óla", "ol", "Ńa", "na", "Ęcie", "ec", "z"};
    // Numbers from 200 up stay clear of the fixture's 1 to 11.
    int idn = 200;
    for (const char *n : names)
        exec(QStringLiteral("INSERT INTO klasyrabatowe (idn, nazwa, typ) VALUES (%1, '%2', 'T')")
                 .arg(idn++)
                 .arg(QString::fromUtf8(n)));
    module->SyncDiscountTable();
    TEKatRabat w(module.get());
    w.Bind(module->cdsTabRabat);
    // The expected text comes from the server, cut to 10 characters like the headers. The idn
    // settles names the collation holds equal. The fixture's two goods classes are in both lists,
    // 22 rows in all.
    EXPECT_EQ(headers(w.SG, Qt::Vertical).join(u'|'),
              probe("SELECT GROUP_CONCAT(LEFT(nazwa, 10) ORDER BY nazwa, idn SEPARATOR '|') FROM klasyrabatowe "
                    "WHERE typ = 'T'"));
}

// "7,5" in a cell goes into exactly that pair, pending until OK; a text
// that is no number is refused and the cell shows the stored value again;
// Anuluj leaves the server as it was.
TEST_F(KatRabat, TypedPercentsAndTheButtons)
{
    const QString before = table();
    // Anuluj comes first because both passes expect the server to equal the state taken before the
    // loop; after OK the pair would already hold 7.5.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        module->RefreshDiscountData();
        TEKatRabat w(module.get());
        w.Bind(module->cdsTabRabat);
        const int r = w.RowOfClass(10), c = w.ColumnOfClass(2);
        // Setting the item's text raises the table's change signal, as an edit typed in the cell
        // does.
        w.SG->item(r, c)->setText(QStringLiteral("7,5"));
        EXPECT_EQ(w.SG->item(r, c)->text(), QStringLiteral("7,5"));
        services.Screen->Calls.clear();
        w.SG->item(r, c)->setText(QStringLiteral("siedem"));
        EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Message:Wartość nie jest liczbą")});
        // The value put back is the pending 7,5, not the 0 still on the server.
        EXPECT_EQ(w.SG->item(r, c)->text(), QStringLiteral("7,5"));
        EXPECT_EQ(table(), before);
        // Must be set up before ShowModal, which does not return until the dialog closes.
        WhenModalShown([ok](QWidget *d) {
            for (auto *b : d->findChildren<QPushButton *>())
                if (b->text() == (ok ? QStringLiteral("OK") : QStringLiteral("Anuluj")))
                    b->click();
        });
        EXPECT_EQ(w.ShowModal(), ok ? mrOk : mrCancel);
        EXPECT_EQ(probe("SELECT CONCAT(procent) FROM tabrabat WHERE klasarabattowar = 10 AND klasarabatkontrah = 2"),
                  ok ? QStringLiteral("7.5") : QStringLiteral("0"));
    }
    // The seeded percents are 0, 5, 10 and 15, so a second 7.5 could come only from an edit that
    // hit another pair.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM tabrabat WHERE procent = 7.5"), QStringLiteral("1"));
}

// A copied column: a new counterparty class with the column's percents,
// price classes and dates, pending; Anuluj takes the class back too.
TEST_F(KatRabat, CopiedColumn)
{
    // All six pairs get values here, so both rows of the copied column have something to carry
    // over.
    exec("UPDATE tabrabat SET procent = 5 * klasarabatkontrah, cennik = klasarabatkontrah, waznosc = '2031-06-30'");
    module->RefreshDiscountData();
    const QString before = table();
    // Nothing refreshes the module between the passes, so the second one starts from whatever
    // Anuluj left in it.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        TEKatRabat w(module.get());
        w.Bind(module->cdsTabRabat);
        // An edit in a different column, pending while the copy is made; it must survive the copy
        // and later share its fate under OK or Anuluj.
        w.SG->item(0, w.ColumnOfClass(1))->setText(QStringLiteral("2,5"));
        // The current column is the one copied: class 3, with 15 percent in both rows.
        w.SG->setCurrentCell(0, w.ColumnOfClass(3));
        ASSERT_TRUE(w.CloneClass(QStringLiteral("K"), QStringLiteral("Kopia hurtowni")));
        // The copy becomes the current column, which is how its new number is found.
        const int added = w.ClassOfColumn(w.SG->currentColumn());
        ASSERT_GT(added, 3);
        EXPECT_EQ(headers(w.SG, Qt::Horizontal), (QStringList{"Apteki", "Hurtownie", "Kopia hurt", "Sieci hand"}));
        EXPECT_EQ(column(w.SG, w.ColumnOfClass(added)), (QStringList{"15", "15"}));
        EXPECT_EQ(column(w.SG, w.ColumnOfClass(1)), (QStringList{"2,5", "5"}));
        WhenModalShown([ok](QWidget *d) {
            for (auto *b : d->findChildren<QPushButton *>())
                if (b->text() == (ok ? QStringLiteral("OK") : QStringLiteral("Anuluj")))
                    b->click();
        });
        w.ShowModal();
        if (!ok) {
            EXPECT_EQ(table(), before);
            EXPECT_EQ(probe("SELECT COUNT(*) FROM klasyrabatowe"), QStringLiteral("5"));
            continue;
        }
        // No ORDER BY is needed, as both rows of the copy are alike.
        EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(procent, ':', cennik, ':', waznosc)) FROM tabrabat "
                                       "WHERE klasarabatkontrah = %1")
                            .arg(added)
                            .toUtf8()
                            .constData()),
                  QStringLiteral("15:3:2031-06-30,15:3:2031-06-30"));
        // Descending numbers put Chemia (11) first, the row where 2,5 was typed; class 10 keeps 5
        // * 1 = 5.
        EXPECT_EQ(probe("SELECT GROUP_CONCAT(procent ORDER BY klasarabattowar DESC) FROM tabrabat WHERE klasarabatkontrah = 1"),
                  QStringLiteral("2.5,5"));
    }
}

// The list of classes: a new class of each kind gets its table rows at
// once, a renamed one shows its name, one in use is not deleted.
TEST_F(KatRabat, ClassesListedAddedRenamedDeleted)
{
    exec("INSERT INTO TowrNg (GUID, klasarabatowa) VALUES ('{T-1}', 11)");
    TEKlasyRabatowe w(module.get());
    ASSERT_EQ(w.Grid->rowCount(), 5);
    EXPECT_EQ(w.Grid->item(0, 0)->text(), QStringLiteral("Apteki"));
    EXPECT_EQ(w.Grid->item(0, 1)->text(), QStringLiteral("Kontrahenci"));
    // The answers to the name prompts are taken in this order: the goods class first, then the
    // counterparty class.
    services.Screen->Inputs = {QStringLiteral("Spożywcze"), QStringLiteral("Drogerie")};
    w.AddClass(QStringLiteral("T"));
    w.AddClass(QStringLiteral("K"));
    EXPECT_EQ(w.Grid->rowCount(), 7);
    // Three goods classes by four counterparty classes; Drogerie therefore has three pairs, one of
    // them with the equally new Spożywcze.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM tabrabat"), QStringLiteral("12"));
    EXPECT_EQ(probe("SELECT COUNT(*) FROM tabrabat R JOIN klasyrabatowe K ON K.idn = R.klasarabatkontrah "
                    "WHERE K.nazwa = 'Drogerie'"),
              QStringLiteral("3"));

    services.Screen->Inputs = {QStringLiteral("Chemia gospodarcza")};
    // Both kinds share one list by name, so Chemia stays second, after Apteki and before Drogerie.
    w.Grid->setCurrentCell(1, 0);   // Chemia, used by a goods
    ASSERT_EQ(w.CurrentClass(), 11);
    w.RenameClass();
    EXPECT_EQ(probe("SELECT nazwa FROM klasyrabatowe WHERE idn = 11"), QStringLiteral("Chemia gospodarcza"));
    EXPECT_EQ(w.CurrentClass(), 11);
    w.DeleteClass();
    EXPECT_TRUE(services.Screen->Calls.last().endsWith(QStringLiteral("przypisana do 1 towarów")));
    EXPECT_EQ(w.Grid->rowCount(), 7);
    w.show();
    SavePicture(&w, QStringLiteral("klasyrabatowe_100.png"));
}

// The node: refused without the right, the matrix with it.
TEST_F(KatRabat, NodeOpensTheMatrixForItsRight)
{
    struct Clerk : IUser {
        QString GetLogin() const override { return QStringLiteral("ola"); }
        int GetLevel(const QString &key) const override { return key == u"Edycja_Tabeli_Rabatow" ? Level : 0; }
        bool IsAdministrator() const override { return false; }
        int Level = 0;
    };
    // The test keeps its own pointer to the installed user, so it can raise the level later
    // without installing another.
    auto clerk = std::make_shared<Clerk>();
    Services::Install<IUser>(clerk);
    // Ownership passes to the application's modules, and the fixture's pointer is null from here
    // on.
    ApplicationModules().Adopt(std::move(module), QStringLiteral("DCenyRabaty"));
    auto cleanup = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    RegisterDiscountPlaces();
    // Guards run in reverse order: the places are released first, then the modules are destroyed,
    // both before TearDown.
    auto release = qScopeGuard([] { ReleaseDiscountPlaces(); });
    ASSERT_EQ(TPlaceDispatcher::PlaceActions().count(DiscountTableSysId), 1u);
    EXPECT_EQ(TPlaceDispatcher::PlaceActions().count(DiscountClassesSysId), 1u);
    TPlaceDispatcher::PlaceActions()[DiscountTableSysId]();
    // Comparing the whole list shows that the warning was the one call recorded.
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Warning:") + TPlaceDispatcher::RightsMessage});
    clerk->Level = 1;
    bool shown = false;
    // Set up only after the refused attempt, which should open no window. The cast tells which
    // window came up, and the cancel result closes it so that the action can return.
    WhenModalShown([&shown](QWidget *d) {
        shown = qobject_cast<TEKatRabat *>(d) != nullptr;
        qobject_cast<TDialogForm *>(d)->SetModalResult(mrCancel);
    });
    TPlaceDispatcher::PlaceActions()[DiscountTableSysId]();
    EXPECT_TRUE(shown);
}

}   // namespace
