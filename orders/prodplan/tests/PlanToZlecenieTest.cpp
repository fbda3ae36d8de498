// The production order's preview on the server's data: recipes exploded for
// a customer's order and a plan, the stock and shortage texts, the
// distinguishers of a plan, and the wizard's pages and checks.

#include "orders/prodplan/PlanToZlecenie.h"
#include "orders/prodplan/windows/E_PlanToZlecenieWizard.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

class PlanToZlecenieFixture : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrNg", "DELETE FROM TowrPo",
                                "DELETE FROM rcng", "DELETE FROM rcpo", "DELETE FROM planprodpo"})
            exec(sql);
        LogProgramSession();
        exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol, primarymag) VALUES (1, 'Magazyn główny', 'MG', 1)");
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{CH}', 'CHLEB', 'Chleb żytni'), ('{MK}', 'MAKA', "
             "'Mąka żytnia'), ('{WD}', 'WODA', 'Woda'), ('{SL}', 'SOL', 'Sól bez receptury')");
        // One batch: 10 loaves of 5 kg of flour and 3 l of water.
        exec("INSERT INTO rcng (GUID, symbol, nazwa, opis) VALUES ('{R1}', 'REC-CH', 'Wypiek chleba', 'piec 2')");
        exec("INSERT INTO rcpo (GUID, idnng, idntowr, ilosc, przychod) VALUES ('{R1a}', '{R1}', '{CH}', 10, 1), "
             "('{R1b}', '{R1}', '{MK}', 5, 0), ('{R1c}', '{R1}', '{WD}', 3, 0)");
        // Loaves in stock, too little flour, no water row.
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zamowiono) VALUES ('{CH}', 1, 30, 0), ('{MK}', 1, 4, 2)");
        exec("INSERT INTO zmng (idn, GUID, rodzaj, kontrGUID, nrzamw, wersja, terminrealizacji, datawystaw) VALUES "
             "(10, '{Z1}', 27, '{K1}', 'ZM OO/1', 0, '2027-03-10', '2027-03-01')");
        exec("INSERT INTO zmpo (GUID, idnng, idntowr, towrsymb, rodzaj, wersja, lp, ilosc, zrealizowano, idnmagazyn) VALUES "
             "('{P1}', '{Z1}', '{CH}', 'CHLEB', 27, 0, 1, 25, 5, 1), ('{P2}', '{Z1}', '{SL}', 'SOL', 27, 0, 2, 1, 0, 1)");
    }
    void exec(const char *sql) { conn->ExecuteDirect(QString::fromUtf8(sql)); }
    // The preview's rows as the grid shows them.
    static QString shown(TDataSet *Ds)
    {
        QStringList rows;
        for (Ds->First(); !Ds->Eof(); Ds->Next()) {
            QStringList cells;
            for (const char *name : {"Status", "Symbol", "Ilosc", "Ilosc_W_Magazynie", "Braki", "Opis"})
                cells << Ds->FieldByName(QString::fromLatin1(name))->Text();
            rows << cells.join(u'|');
        }
        return rows.join(u" # "_s);
    }
};

}   // namespace

// A customer's order: the recipe of its loaves exploded for what is left
// to realise (20), the salt without a recipe gives nothing; the stock of
// each row's warehouse, "(brak)" without a stock row and no shortage sign,
// "+" where the stock covers the row, the shortage where it does not.
TEST_F(PlanToZlecenieFixture, TheOrdersRecipesAreExplodedWithTheirStock)
{
    TProdOrderBuilder builder;
    builder.AddFromOrder(u"{Z1}"_s, 1);
    builder.DropZeroProdRows();
    auto preview = PlanToZlecenie::BuildPreview(builder.Rows());
    TEPlanToZlecenieWizard wizard(&builder, TEPlanToZlecenieWizard::pmOrder, false);
    wizard.OrderGUID = u"{Z1}"_s;
    wizard.BuildProdOrderPreview();
    EXPECT_EQ(shown(wizard.Preview()),
              u"1,00|CHLEB|20|30|+|Magazyn główny # |MAKA|10|4|-6|Magazyn główny # |WODA|6|(brak)||Magazyn główny"_s);
    EXPECT_EQ(preview->RecordCount(), 3);
    EXPECT_EQ(wizard.LLiczba->text(), u"Łączna pozycji na zleceniu: 3"_s);
    EXPECT_TRUE(wizard.LSubtitle->text().endsWith(u"Receptura: Wypiek chleba Opis: piec 2"_s));
    const struct {
        Variant Braki;
        const char *Text;
    } shortages[] = {{Variant(2.5), "+"}, {Variant(-1.25), "-1,25"}, {Variant(0.0), ""}, {Variant::Null(), ""}};
    for (const auto &c : shortages)
        EXPECT_EQ(PlanToZlecenie::ShortageText(c.Braki), QString::fromUtf8(c.Text));
}

// A plan of two distinguishers shows their page and keeps to the chosen
// one; with one the page stays away and every row counts. The difference
// mode offers what the stock lacks, or the plan's quantity where the stock
// covers it.
TEST_F(PlanToZlecenieFixture, APlansDistinguishersChooseItsRows)
{
    exec("INSERT INTO planprodpo (GUID, IdnNG, IdnTowr, towrsymb, TowrNazwa, Ilosc, wyroznik_zlecenia) VALUES "
         "('{L1}', '{PL}', '{CH}', 'CHLEB', 'Chleb', 50, ''), ('{L2}', '{PL}', '{MK}', 'MAKA', 'Mąka', 3, 'PIEC'), "
         "('{L3}', '{PL1}', '{CH}', 'CHLEB', 'Chleb', 20, ''), ('{L4}', '{PL1}', '{MK}', 'MAKA', 'Mąka', 1, '')");
    const auto rows = [](TDataSet *Ds) {
        QStringList r;
        for (Ds->First(); !Ds->Eof(); Ds->Next())
            r << Ds->FieldByName(u"towrsymb"_s)->AsString() + u':' + Ds->FieldByName(u"Ilosc"_s)->AsString();
        return r.join(u',');
    };
    TProdOrderBuilder builder;
    {
        TEPlanToZlecenieWizard wizard(&builder, TEPlanToZlecenieWizard::pmPlan, false);
        wizard.PlanGUID = u"{PL}"_s;
        WhenModalShown([&](QWidget *) {
            EXPECT_EQ(wizard.DistinguisherCount(), 2);
            EXPECT_TRUE(wizard.IsPageEnabled(TEPlanToZlecenieWizard::PageWyroznik));
            EXPECT_EQ(wizard.CurrentPage(), int(TEPlanToZlecenieWizard::PageWyroznik));
            EXPECT_EQ(wizard.Distinguishers()->FieldByName(u"wyroznik_zlecenia_Str"_s)->AsString(), u"<Domyślny>"_s);
            EXPECT_TRUE(SavePicture(&wizard, u"plan_wyroznik.png"_s));
            wizard.ButtonNext->click();
            wizard.ButtonNext->click();
            EXPECT_EQ(rows(wizard.PlanRows()), u"CHLEB:20"_s) << "50 planned, 30 in stock";
            EXPECT_TRUE(SaveLargePicture(&wizard, u"plan_zestaw_large.png"_s));
            wizard.ButtonCancel->click();
        });
        EXPECT_FALSE(wizard.Execute());
    }
    TEPlanToZlecenieWizard single(&builder, TEPlanToZlecenieWizard::pmPlan, true);
    single.PlanGUID = u"{PL1}"_s;
    WhenModalShown([&](QWidget *) {
        EXPECT_FALSE(single.IsPageEnabled(TEPlanToZlecenieWizard::PageWyroznik));
        EXPECT_EQ(single.CurrentPage(), int(TEPlanToZlecenieWizard::PageStanMag));
        EXPECT_EQ(single.ButtonFinish->text(), u"OK"_s);
        single.ButtonNext->click();
        EXPECT_EQ(rows(single.PlanRows()), u"CHLEB:20,MAKA:1"_s)
            << "the stock covers the loaves: the plan's quantity; the flour's difference is short of its plan";
        single.ButtonCancel->click();
    });
    EXPECT_FALSE(single.Execute());
}

// From the customer's order: the preview and the target pages only, the
// order's due date proposed; an empty due date is refused, a given one
// taken with the rows.
TEST_F(PlanToZlecenieFixture, TheOrdersWizardWantsADueDate)
{
    TProdOrderBuilder builder;
    TEPlanToZlecenieWizard wizard(&builder, TEPlanToZlecenieWizard::pmOrder, false);
    wizard.OrderGUID = u"{Z1}"_s;
    WhenModalShown([&](QWidget *) {
        EXPECT_EQ(wizard.CurrentPage(), int(TEPlanToZlecenieWizard::PageTestZlecenia));
        EXPECT_EQ(wizard.ButtonFinish->text(), u"Buduj zlec."_s);
        EXPECT_EQ(wizard.Preview()->RecordCount(), 3);
        EXPECT_TRUE(SavePicture(&wizard, u"plan_zlecenie.png"_s));
        EXPECT_TRUE(SaveLargePicture(&wizard, u"plan_zlecenie_large.png"_s));
        wizard.ButtonNext->click();
        EXPECT_EQ(wizard.ETerminRealizacji->text(), u"2027-03-10"_s);
        wizard.ETerminRealizacji->clear();
        wizard.CBDodajDoZlecenia->setChecked(true);
        EXPECT_TRUE(SavePicture(&wizard, u"plan_podlacz.png"_s));
        wizard.ButtonFinish->click();
        EXPECT_TRUE(wizard.isVisible()) << "Finish is refused";
        wizard.ETerminRealizacji->setText(u"2027-03-09"_s);
        wizard.ButtonFinish->click();
    });
    EXPECT_TRUE(wizard.Execute());
    EXPECT_TRUE(services.Screen->Calls.contains(u"Error:Uzupełnij Termin realizacji!"_s)) << services.Screen->Calls.join(u"\n"_s).toStdString();
    EXPECT_EQ(builder.DueDate, u"2027-03-09"_s);
    EXPECT_EQ(builder.Rows().size(), 3u);
}

// The wizard over an order's exploded recipe fits the small screen at both
// fonts, and it is the folder's only window.
TEST_F(PlanToZlecenieFixture, TheWizardFitsAtBothFonts)
{
    TProdOrderBuilder builder;
    builder.AddFromOrder(u"{Z1}"_s, 1);
    builder.DropZeroProdRows();
    const QList<TWindowSample> samples{
        {"plan to production order",
         [&] {
             auto w = std::make_unique<TEPlanToZlecenieWizard>(&builder, TEPlanToZlecenieWizard::pmOrder, false);
             w->OrderGUID = u"{Z1}"_s;
             w->BuildProdOrderPreview();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_plan_zlecenie"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("orders/prodplan")}, opened);
}
