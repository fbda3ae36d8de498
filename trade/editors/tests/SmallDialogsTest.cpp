// The positions editors' small dialogs: the value of a bulk command by its
// kind, and the discount back-calculated from a price after discount, each
// run through its Execute routine as a user answers it; pictures of both.

#include "trade/editors/windows/E_CalcFieldGL.h"
#include "trade/editors/windows/E_CalcRabatWstecz.h"
#include "trade/editors/windows/E_GetEditVaraiant.h"
#include "goods/towary/windows/FGL_TowrPo.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "core/DateTime.h"
#include "db/DBTypes.h"
#include "ui/Button.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <gtest/gtest.h>

namespace {

// Each kind: what the editor starts with, what the user types, what OK hands back.
TEST(SmallDialogs, ValueInputByKind)
{
    // The type step fills the control that belongs to the kind; back is compared as text, so one
    // table can hold kinds of different types.
    struct Case {
        const char *name;
        int kind;
        Variant start;
        std::function<void(TEGetEditVaraiant *)> type;
        QString back;   // the value handed back as text
    };
    // Whole numbers are typed into the same EditNum as fractions, so the rounding happens when the
    // value is handed back: 2.5 gives 2 and 3.5 gives 4. Money has to keep its four decimals, and
    // the kind without an input of its own must return the start value unchanged.
    const Case cases[] = {
        {"text", ftString, Variant(u"ab"_qs), [](TEGetEditVaraiant *d) { d->EditStr->setText(u"cd"_qs); }, u"cd"_qs},
        {"integer, half down to even", ftInteger, Variant(1), [](TEGetEditVaraiant *d) { d->EditNum->setValue(2.5); }, u"2"_qs},
        {"integer, half up to even", ftInteger, Variant(1), [](TEGetEditVaraiant *d) { d->EditNum->setValue(3.5); }, u"4"_qs},
        {"yes/no", ftBoolean, Variant(false), [](TEGetEditVaraiant *d) { d->CB->setChecked(true); }, u"True"_qs},
        {"number", ftFloat, Variant(1.5), [](TEGetEditVaraiant *d) { d->EditNum->setValue(12.25); }, u"12.25"_qs},
        {"money", ftCurrency, Variant(0.0), [](TEGetEditVaraiant *d) { d->EditNum->setValue(1.2345); }, u"1.2345"_qs},
        {"date", ftDate, Variant::FromDateTime(QDateToDateTime(QDate(2026, 1, 2))),
         [](TEGetEditVaraiant *d) { d->EditData->setDate(QDate(2026, 12, 17)); }, u"2026-12-17"_qs},
        {"other kind keeps the value", ftBlob, Variant(u"x"_qs), [](TEGetEditVaraiant *) {}, u"x"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Variant value = c.start;
        // Capturing by reference is sound here, because the dialog opens and closes inside the
        // Execute call below, while c and value still exist.
        WhenModalShown([&](QWidget *w) {
            auto *d = qobject_cast<TEGetEditVaraiant *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), u"Ustaw rabat"_qs);
            c.type(d);
            d->BtnOK->click();
        });
        EXPECT_EQ(ExecuteGetEditVariant(u"Ustaw rabat"_qs, u"Wartość rabatu:"_qs, c.kind, value), 1);
        // Brings the answer to one spelling whatever the locale: a date in ISO form, a boolean as
        // True or False, and a decimal comma turned into a point, so 12,25 compares equal to
        // 12.25.
        const QString text = c.kind == ftDate ? DateTimeToQDate(value.ToDateTime()).toString(Qt::ISODate)
                             : c.kind == ftBoolean ? (value.ToBool() ? u"True"_qs : u"False"_qs)
                                                   : value.ToString().replace(u',', u'.');
        EXPECT_EQ(text, c.back);
    }
    // Cancel answers -1 and keeps the caller's value.
    Variant value(7);
    // 9 is typed over the caller's 7 before Cancel, so a dialog that wrote its value back too
    // early would be caught.
    WhenModalShown([](QWidget *w) {
        auto *d = qobject_cast<TEGetEditVaraiant *>(w);
        d->EditNum->setValue(9);
        EXPECT_TRUE(SavePicture(w, u"get_edit_variant.png"_qs));
        EXPECT_TRUE(SaveLargePicture(w, u"get_edit_variant_large.png"_qs));
        d->BtnAnuluj->click();
    });
    EXPECT_EQ(ExecuteGetEditVariant(u"Ustaw rabat"_qs, u"Wartość rabatu:"_qs, ftInteger, value), -1);
    EXPECT_EQ(value.ToInt(), 7);
}

TEST(SmallDialogs, DiscountBackCalculation)
{
    // p0 is the price before the discount, start the price the dialog opens with and typed the one
    // the user enters over it.
    struct Case {
        const char *name;
        double p0, kurs, start, typed;
        double rabat;        // handed back on OK
        const char *label;   // Label3 after typing
    };
    // The discount is (1 − typed / p0) × 100: 80 of 100 gives 20, and 60 of 50 gives −20, a
    // surcharge. With p0 at 0 there is nothing to divide by, so the discount is 0 and the label
    // shows no price. kurs takes no part, as the second row shows with 4.3.
    const Case cases[] = {
        {"20 per cent", 100, 1, 90, 80, 20, "Cena obliczona: 80,00"},
        {"the rate changes nothing", 100, 4.3, 90, 80, 20, "Cena obliczona: 80,00"},
        {"above the input price", 50, 1, 50, 60, -20, "Cena obliczona: 60,00"},
        {"input price 0", 0, 1, 5, 3, 0, "Cena obliczona: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // None of the cases expects 55, so a result left unwritten cannot pass for a right one.
        double rabat = 55;
        WhenModalShown([&](QWidget *w) {
            auto *d = qobject_cast<TECalcRabatWstecz *>(w);
            ASSERT_NE(d, nullptr);
            d->ECenaPoRabacie->setValue(c.typed);
            EXPECT_EQ(d->Label3->text(), QString::fromUtf8(c.label));
            // Only the first case meets this condition, so the pictures are taken once. Spaces,
            // plain and non-breaking, are removed before the comparison because the formatted
            // percentage may contain either.
            if (c.p0 == 100 && c.kurs == 1) {
                EXPECT_EQ(d->LRabat->text().remove(u'\u00a0').remove(u' '), u"20,00%"_qs);
                EXPECT_TRUE(SavePicture(w, u"calc_rabat_wstecz.png"_qs));
                EXPECT_TRUE(SaveLargePicture(w, u"calc_rabat_wstecz_large.png"_qs));
            }
            d->BtnOK->click();
        });
        EXPECT_EQ(ExecuteCalcRabatWstecz(rabat, u"EUR"_qs, c.p0, c.kurs, c.start), mrOk);
        // The discount comes from a floating-point division, hence the tolerance. After Cancel
        // below the comparison is exact, since nothing may have been calculated into the variable.
        EXPECT_NEAR(rabat, c.rabat, 1e-9);
    }
    // The typed 10 would make a discount of 90, so a 5 left in place shows that Cancel wrote
    // nothing.
    double rabat = 5;
    WhenModalShown([](QWidget *w) {
        qobject_cast<TECalcRabatWstecz *>(w)->ECenaPoRabacie->setValue(10);
        qobject_cast<TECalcRabatWstecz *>(w)->BtnAnuluj->click();
    });
    EXPECT_EQ(ExecuteCalcRabatWstecz(rabat, QString(), 100, 1, 90), mrCancel);
    EXPECT_EQ(rabat, 5);
}

}   // namespace

namespace {

// The converter used so far takes the caller's numerator and denominator
// (an unknown key touches none); Enter confirms with the typed values, Esc
// does not; a cell at the left edge leaves the popup where it was put.
TEST(SmallDialogs, ConverterPopup)
{
    // Both converters start at 1/1 with the same description, so only the GUID can decide which
    // row is changed.
    TClientDataSet conv;
    conv.FieldDefs().Add(u"GUID"_qs, ftString, 38);
    conv.FieldDefs().Add(u"Opis"_qs, ftString, 40);
    conv.FieldDefs().Add(u"ilosc_L"_qs, ftFloat, 0);
    conv.FieldDefs().Add(u"ilosc_M"_qs, ftFloat, 0);
    conv.CreateDataSet();
    for (const char *g : {"{P1}", "{P2}"}) {
        conv.Append();
        conv.FieldByName(u"GUID"_qs)->SetAsString(QString::fromLatin1(g));
        conv.FieldByName(u"Opis"_qs)->SetAsString(u"Karton"_qs);
        conv.FieldByName(u"ilosc_L"_qs)->SetAsFloat(1);
        conv.FieldByName(u"ilosc_M"_qs)->SetAsFloat(1);
        conv.Post();
    }
    // Lists every row as ilosc_L/ilosc_M, which shows both the row that changed and the one that
    // had to stay. The walk moves the data set's cursor to the end.
    const auto numbers = [&conv] {
        QStringList out;
        for (conv.First(); !conv.Eof(); conv.Next())
            out << u"%1/%2"_qs.arg(conv.FieldByName(u"ilosc_L"_qs)->AsFloat()).arg(conv.FieldByName(u"ilosc_M"_qs)->AsFloat());
        return out;
    };
    WhenModalShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    // No row has the key {X}, so 12 and 2 must land nowhere; Esc makes the call answer false.
    EXPECT_FALSE(ExecuteCalcFieldGL(u"Ilość"_qs, QRect(), &conv, Currency::FromInt(12), Currency::FromInt(2), u"{X}"_qs));
    EXPECT_EQ(numbers(), (QStringList{u"1/1"_qs, u"1/1"_qs}));
    WhenModalShown([](QWidget *w) {
        auto *p = qobject_cast<TECalcFieldGL *>(w);
        EXPECT_EQ(p->PanelLablel->text(), u"Ilość"_qs);
        // The popup keeps the cell's left edge at 100 and is raised from the cell's top at 200 by
        // the preferred height of its caption.
        EXPECT_EQ(p->pos(), QPoint(100, 200 - p->PanelLablel->sizeHint().height()));
        EXPECT_TRUE(SavePicture(w, u"calc_field_gl.png"_qs));
        QTest::keyClick(w, Qt::Key_Return);
    });
    // {P2} is the second row, so 12/2 appearing there also proves that the key is looked up and
    // the first row is not simply taken.
    EXPECT_TRUE(ExecuteCalcFieldGL(u"Ilość"_qs, QRect(100, 200, 80, 20), &conv, Currency::FromInt(12),
                                   Currency::FromInt(2), u"{P2}"_qs));
    EXPECT_EQ(numbers(), (QStringList{u"1/1"_qs, u"12/2"_qs}));
}

}   // namespace

namespace {

// The stock frame draws the first column bold only where the stock is
// short of the minimum (Braki above 0), not at 0 or below.
TEST(SmallDialogs, StockFrameMarksShortages)
{
    TClientDataSet stock;
    stock.FieldDefs().Add(u"Magazyn"_qs, ftString, 20);
    stock.FieldDefs().Add(u"ilosc"_qs, ftFloat, 0);
    stock.FieldDefs().Add(u"Braki"_qs, ftFloat, 0);
    stock.CreateDataSet();
    // One value above 0, 0 itself and one below it; the number goes into the name too, so the row
    // with 2 becomes "Magazyn 2".
    for (double braki : {2.0, 0.0, -1.0}) {
        stock.Append();
        stock.FieldByName(u"Magazyn"_qs)->SetAsString(u"Magazyn %1"_qs.arg(braki));
        stock.FieldByName(u"ilosc"_qs)->SetAsFloat(5);
        stock.FieldByName(u"Braki"_qs)->SetAsFloat(braki);
        stock.Post();
    }
    TFGLTowrPo frame;
    frame.SetDataSet(&stock);
    QStringList bold;
    for (stock.First(); !stock.Eof(); stock.Next()) {
        // The second field is asked as well, to show that a shortage makes only the first column
        // bold.
        for (const char *f : {"Magazyn", "ilosc"}) {
            QColor background;
            QFont font;
            // The grid's handler is called directly, cell by cell, so no painting is needed. Font
            // and background are new for each cell; otherwise bold from one cell would carry over
            // to the next.
            frame.GL->OnGetCellParams(frame.GL, stock.FieldByName(QString::fromLatin1(f)), background, font);
            if (font.bold())
                bold << stock.FieldByName(u"Magazyn"_qs)->AsString() + u'.' + QString::fromLatin1(f);
        }
    }
    // Of the six cells asked, only the first column of the row with a shortage of 2 may be bold.
    EXPECT_EQ(bold, QStringList{u"Magazyn 2.Magazyn"_qs});
    frame.resize(400, 160);
    EXPECT_TRUE(SavePicture(&frame, u"fgl_towr_po.png"_qs));
}

}   // namespace
