// Positions from deliveries: the filling's rules on the positions and
// deliveries of a table of cases, and the wizard over the goods turnover's
// deliveries on the real server, driven through its pages; pictures.

#include "EditCopyServerFixture.h"
#include "RecordingWork.h"

#include "trade/editors/AsortymentFill.h"
#include "trade/editors/windows/E_AsortymentZDostaw.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "settings/RegKelt.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>

namespace {

// Builds an empty in-memory dataset from column names. The type follows from the name: those in
// the list below become floats, the rest texts of 60 characters, including rodzaj and Checked.
std::unique_ptr<TClientDataSet> dataset(std::initializer_list<const char *> fields)
{
    auto ds = std::make_unique<TClientDataSet>();
    // A new numeric column has to be named here too, or add() stores it as text.
    static const QStringList numbers = {u"ilosc"_qs, u"iloscdo"_qs, u"cenanet"_qs, u"dostepne"_qs,
                                        u"dostepne_do_zwrotu"_qs};
    for (const char *f : fields) {
        const QString name = QString::fromLatin1(f);
        if (numbers.contains(name))
            ds->FieldDefs().Add(name, ftFloat, 0);
        else
            ds->FieldDefs().Add(name, ftString, 60);
    }
    ds->CreateDataSet();
    return ds;
}

// Appends one row from texts and converts each by its column's type, so "2.5" goes into cenanet as
// a number. Columns that are not named stay unset, and a text that is no number is stored as 0.
void add(TClientDataSet &ds, std::initializer_list<std::pair<const char *, QString>> values)
{
    ds.Append();
    for (const auto &[f, v] : values) {
        TField *field = ds.FieldByName(QString::fromLatin1(f));
        if (field->DataType() == ftFloat)
            field->SetAsFloat(v.toDouble());
        else
            field->SetAsString(v);
    }
    ds.Post();
}

std::unique_ptr<TClientDataSet> positionsDataset()
{
    // One set of columns for the table of cases and for the wizard; ilosc, iloscdo and cenanet are
    // the numeric ones.
    return dataset({"GUID", "idntowr", "towrnazwa", "ilosc", "iloscdo", "cenanet", "Guid_Dostawy", "GUIDzm",
                    "GUID_ZmPo_MM", "zmagazynu", "domagazynu", "nrseryjny", "info", "termin_waznosci"});
}

// Each case: the deliveries (available, checked), the need, the kind and
// whether the current position is filled first; the positions as
// "delivery:quantity" afterwards.
TEST(AsortymentFill, PositionsFromCheckedDeliveries)
{
    struct Case {
        // Names the case in a failure message through SCOPED_TRACE.
        const char *name;
        std::vector<std::pair<const char *, bool>> deliveries;
        const char *needed;
        int rodzaj;
        bool current;
        QStringList positions;
    };
    // Deliveries are numbered D0, D1 and so on in list order, unchecked ones included, which is
    // why the second case expects D1 and D3. For a need of 10, two deliveries of 6 give 6 and then
    // the remaining 4. Checked deliveries of 3 and 4 give 7 and the shortage is accepted. The
    // correction keeps its -2 although the delivery has 6.
    const std::vector<Case> cases = {
        {"need 10 from 6 and 6", {{"6", true}, {"6", true}}, "10", 10, false, {"D0:6", "D1:4"}},
        {"unchecked never used", {{"5", false}, {"3", true}, {"9", false}, {"4", true}}, "10", 10, false, {"D1:3", "D3:4"}},
        {"less than needed", {{"2", true}, {"3", true}}, "10", 10, false, {"D0:2", "D1:3"}},
        {"the current position first", {{"6", true}, {"6", true}}, "10", 10, true, {"D0:6", "D1:4"}},
        {"a correction links only", {{"6", true}}, "-2", 4, true, {"D0:-2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto header = dataset({"rodzaj", "zmagazynu", "domagazynu"});
        // Warehouse 1 is what each resulting position must carry as zmagazynu further down.
        add(*header, {{"rodzaj", QString::number(c.rodzaj)}, {"zmagazynu", u"1"_qs}, {"domagazynu", u"0"_qs}});
        auto deliveries = dataset({"GUID", "Checked", "dostepne", "dostepne_do_zwrotu", "nazwa", "nrseryjny", "info"});
        int n = 0;
        for (const auto &[available, checked] : c.deliveries)
            add(*deliveries, {{"GUID", u"D%1"_qs.arg(n++)}, {"Checked", checked ? u"1"_qs : u"0"_qs},
                              {"dostepne", QString::fromLatin1(available)}, {"dostepne_do_zwrotu", u"0"_qs},
                              {"nazwa", u"Mleko"_qs}, {"nrseryjny", u"S"_qs}, {"info", u"I"_qs}});
        auto positions = positionsDataset();
        // The current position starts with the whole need, so in the fourth case its 10 has to
        // shrink to 6 while a second position takes 4. Its price and GUIDzm are there to be found
        // again on the added position.
        if (c.current)
            add(*positions, {{"GUID", u"P0"_qs}, {"ilosc", QString::fromLatin1(c.needed)}, {"cenanet", u"2.5"_qs},
                             {"GUIDzm", u"Z"_qs}});
        TAsortymentFill fill;
        fill.GoodsGUID = u"{MLEKO}"_qs;
        fill.Needed = Currency::FromDouble(QString::fromLatin1(c.needed).toDouble());
        fill.Rodzaj = c.rodzaj;
        // Kind 4 occurs only in the last case, the one with a negative need.
        fill.Correction = c.rodzaj == 4;
        fill.FillCurrent = c.current;
        // The returned count includes the current position when it is filled: the fourth case
        // starts with one row and expects 2.
        EXPECT_EQ(fill.Fill(header.get(), positions.get(), deliveries.get()), c.positions.size());
        QStringList got;
        for (positions->First(); !positions->Eof(); positions->Next()) {
            // QString::number writes a whole quantity without decimals, so 6.0 compares equal to
            // the "6" in the expected text.
            got << positions->FieldByName(u"Guid_Dostawy"_qs)->AsString() + u':' +
                       QString::number(positions->FieldByName(u"ilosc"_qs)->AsFloat());
            EXPECT_EQ(positions->FieldByName(u"idntowr"_qs)->AsString(), u"{MLEKO}"_qs);
            EXPECT_EQ(positions->FieldByName(u"zmagazynu"_qs)->AsString(), u"1"_qs);
            if (c.current) {
                // What the current position had, every position after it takes.
                EXPECT_EQ(positions->FieldByName(u"GUIDzm"_qs)->AsString(), u"Z"_qs);
                EXPECT_EQ(positions->FieldByName(u"cenanet"_qs)->AsFloat(), 2.5);
            }
        }
        // Compares the order as well as the quantities, so deliveries used in another sequence
        // fail the case.
        EXPECT_EQ(got, c.positions);
    }
}

const QString AsortEwa = QStringLiteral("{00000000-0000-0000-0000-0000000003E7}");
const QString AsortMilk = QStringLiteral("{00000000-0000-0000-0000-0000000003F7}");

// The goods, stock and receipts are inserted once for the suite. Each test then logs on its own
// station and installs the services that the wizard reads from.
class AsortymentWizard : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', "
                                            "'Mleko', 15), ('{AS-CHLEB}', 'CHLEB', 'Chleb', 15)")
                                 .arg(AsortMilk));
        // Bread has a stock of 0, so the wizard's list can show the difference between goods in
        // stock and all goods.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 12), "
                                            "('{AS-CHLEB}', 1, 0)")
                                 .arg(AsortMilk));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokmag, tymczasowa, deleted) VALUES "
                                            "('{AS-PZ1}', 12, 'PZ 1/2026', 0, 0), ('{AS-PZ2}', 12, 'PZ 2/2026', 0, 0)"));
        // Each receipt gets one milk row of 6 with nothing issued, together the 12 in stock. The
        // row's GUID takes the last two characters of the receipt's: '{AS-PZ1}' gives '1}' and so
        // '{AS-D1}', the key expected at the end of the test.
        for (const char *pz : {"{AS-PZ1}", "{AS-PZ2}"})
            admin->ExecuteDirect(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, idnoper, idnoperfin, idntowr, towrnazwa, "
                                                "rodzaj, domagazynu, ilosc, wydano, tymczasowa, datawplywu) SELECT "
                                                "CONCAT('{AS-D', RIGHT('%1', 2)), GUID, idn, idn, '%2', 'Mleko', 12, 1, "
                                                "6, 0, 0, '2026-12-01' FROM opng WHERE GUID = '%1'")
                                     .arg(QLatin1String(pz), AsortMilk));
    }
    void SetUp() override
    {
        // The logon comes first because the work connection is given the station's raw connection
        // pointer.
        st = LoggedOn(AsortEwa, QStringLiteral("ewa"));
        work = std::make_shared<RecordingWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("ewa")));
    }
    void TearDown() override
    {
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }
    // Members are destroyed in reverse order: work, which was handed the pointer from st, goes
    // before st, and the services scope goes last.
    FakeServicesScope services;
    Station st;
    std::shared_ptr<RecordingWork> work;
};

// A sale from warehouse 1 without positions: the milk chosen, 10 needed,
// both deliveries checked by the keys; Finish writes 6 and 4 linked to them.
TEST_F(AsortymentWizard, FillsASaleThroughItsPages)
{
    auto header = dataset({"rodzaj", "zmagazynu", "domagazynu", "zlecenieGUID"});
    add(*header, {{"rodzaj", u"10"_qs}, {"zmagazynu", u"1"_qs}, {"domagazynu", u"0"_qs}});
    auto positions = positionsDataset();
    // Set up before the wizard is started, because the call that opens it returns only once the
    // window is closed. A failed ASSERT inside leaves just this callback, not the test.
    WhenModalShown([&](QWidget *w) {
        auto *wz = qobject_cast<TEAsortymentZDostaw *>(w);
        ASSERT_NE(wz, nullptr);
        // An issue offers only goods in stock.
        EXPECT_EQ(wz->Towary->RecordCount(), 1);
        wz->CBWszystkieTowary->setChecked(true);
        EXPECT_EQ(wz->Towary->RecordCount(), 2);
        // The wizard goes on with the row the list stands on, so the milk is found by symbol and
        // not by its place in the list.
        ASSERT_TRUE(wz->Towary->Locate(u"symbol"_qs, Variant(u"MLEKO"_qs)));
        wz->ButtonNext->click();
        wz->EIlosc->setValue(10);
        wz->ButtonNext->click();
        ASSERT_EQ(wz->CurrentPage(), TEAsortymentZDostaw::pgDostawy);
        ASSERT_NE(wz->Deliveries(), nullptr);
        ASSERT_EQ(wz->Deliveries()->RecordCount(), 2);
        // Checks the first delivery: 6 of the 10 needed, so 4,00 is missing. The second trigger
        // reaches the other delivery without the test moving the row. That makes 12,00 chosen, and
        // the missing amount turns into a dash.
        wz->ActionZaznacz->trigger();
        EXPECT_EQ(wz->LBrakuje->text(), u"4,00"_qs);
        wz->ActionZaznacz->trigger();
        EXPECT_EQ(wz->LWybrano->text(), u"12,00"_qs);
        EXPECT_EQ(wz->LBrakuje->text(), u"-"_qs);
        // The pictures are taken before Finish, while the page still shows both deliveries
        // checked.
        EXPECT_TRUE(SavePicture(w, u"asortyment_dostawy.png"_qs));
        EXPECT_TRUE(SaveLargePicture(w, u"asortyment_dostawy_large.png"_qs));
        wz->ButtonFinish->click();
    });
    ASSERT_TRUE(ExecuteAsortymentZDostaw(header.get(), positions.get(), QString()));
    QStringList got;
    for (positions->First(); !positions->Eof(); positions->Next())
        got << positions->FieldByName(u"Guid_Dostawy"_qs)->AsString() + u':' +
                   QString::number(positions->FieldByName(u"ilosc"_qs)->AsFloat());
    // The checked deliveries hold 12 but 10 are needed, so the second is cut to 4 and the sum
    // matches the quantity entered.
    EXPECT_EQ(got, (QStringList{u"{AS-D1}:6"_qs, u"{AS-D2}:4"_qs}));
}

}   // namespace
