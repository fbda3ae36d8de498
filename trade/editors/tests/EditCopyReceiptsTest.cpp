// Fiscal receipts on the two roads: a receipt's new position on the server's
// copy starts in the calculation mode the document window gives it, so a
// receipt saved through the copy holds the grosz the window counts.

#include "EditCopyServerFixture.h"

#include "trade/documents/PositionCalculator.h"
#include "trade/documents/VatTable.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <random>

namespace {

// What the window counts for one position of a new document of the kind.
TCalcPosValues windowPosition(int kind, bool fiscal, int64_t quantity, int64_t price)
{
    // A header with the kind as its single field is enough for the mode rule here. Amounts are raw
    // ten-thousandths, so 2300 is the rate 0.23 and 70000 a quantity of 7.
    TClientDataSet header;
    header.FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
    header.CreateDataSet();
    header.AppendRecord({Variant(kind)});
    TCalcPosValues v;
    // The mode comes from the window's own rule and is not written into the test, so the server is
    // compared with that rule. It has to be set before the engine runs, which fills the net and
    // gross values into the same structure.
    v.Mode = CalcModeOfIndex(DefaultCalcMode(&header, nullptr, TVatRuleSettings{fiscal, false}));
    v.Ilosc = Currency::FromRaw(quantity);
    v.CenaNet = Currency::FromRaw(price);
    v.Stawka = Currency::FromRaw(2300);
    CalcPositionEngine(v, TCalcSettings{});
    return v;
}

// Each case is counted twice: locally by the window's calculator, and on the server by creating,
// applying and reading back a document. Mode, net, gross and document total must then agree.
TEST_F(EditCopyServerSuite, AFiscalReceiptHoldsTheGroszTheWindowCounts)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("SET NAMES cp1250"));
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO operdoc (rodzaj, nazwa, opis, grupa, mask, mask_wewn) VALUES "
                                        "(0, 'ST ZS', 'Paragon', 0, 'P %N/%YYYY', ''), (2, 'ST RU', 'Rachunek "
                                        "uproszczony', 0, 'R %N/%YYYY', '')"));
    const QString goods = NewGuid(), buyer = NewGuid();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'DETAL', 'Klient detaliczny')")
                             .arg(buyer));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'DROB', 'Drobne', 15)")
                             .arg(goods));
    // The 25 cases take at most 7 + 24 x 20 = 487 pieces, so this stock rules out a shortage as
    // the reason for a failed save.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 100000)").arg(goods));
    // Deleting first leaves one row for the key, whatever was there before. The doubled
    // backslashes that remain after C++ reads the literal are SQL escapes, so the stored path has
    // single ones.
    const auto fiscalPrinter = [&](bool on) {
        admin->ExecuteDirect(QStringLiteral("DELETE FROM IReg WHERE IdKey = 'DrukarkaFiskalna'"));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), "
                                            "'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', 'DrukarkaFiskalna', 0, %1)")
                                 .arg(on ? 1 : 0));
    };
    Station st = LoggedOn(QStringLiteral("{00000000-0000-0000-0000-0000000D0E02}"), QStringLiteral("kasa"));
    struct Case {
        int kind;
        bool fiscal;
        int64_t quantity, price; // ten-thousandths
    };
    // The smallest case a grosz apart first (7 x 0.99: 6.94 net, 7.77 gross
    // counted from the gross price), then generated receipts, bills and
    // invoices with and without the printer.
    std::vector<Case> cases{{2, true, 70000, 9900}};
    // The fixed seed repeats the same cases on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(163);
    const int kinds[] = {0, 2, 1};
    // Kinds repeat every 3 steps and the printer is off on every fourth, so 24 steps meet each
    // pairing of the two cycles twice, and each kind has two cases without the printer. Quantities
    // are whole, 1 to 20; prices run from 0.01 to 9.99.
    for (int i = 0; i < 24; ++i)
        cases.push_back({kinds[i % 3], i % 4 != 3, std::uniform_int_distribution<int64_t>(1, 20)(rng) * 10000,
                         std::uniform_int_distribution<int64_t>(1, 999)(rng) * 100});
    for (const Case &c : cases) {
        const TCalcPosValues w = windowPosition(c.kind, c.fiscal, c.quantity, c.price);
        SCOPED_TRACE(QStringLiteral("kind %1%2, %3 x %4: mode %5")
                         .arg(c.kind)
                         .arg(c.fiscal ? QStringLiteral(" (fiscal)") : QString())
                         .arg(double(c.quantity) / 1e4)
                         .arg(double(c.price) / 1e4)
                         .arg(int(w.Mode))
                         .toStdString());
        // The setting lives in the database, so it must match the case before the document is
        // created and its position takes a mode.
        fiscalPrinter(c.fiscal);
        const QString g = NewGuid();
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', %2, -1, '', 4, '%3', -1, 1, 0, -1, '', '', '', "
                                         "0, '', '', '')")
                              .arg(g)
                              .arg(c.kind)
                              .arg(buyer));
        // The station is shared by all cases, so the variable would otherwise carry over from the
        // previous document.
        st->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
        // Four decimals hold a ten-thousandth exactly, and QString::number writes a dot in any
        // locale: 9900 goes out as 0.9900.
        st->ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '%3', '%4', '', '', '', '')")
                              .arg(g, goods, QString::number(double(c.quantity) / 1e4, 'f', 4),
                                   QString::number(double(c.price) / 1e4, 'f', 4)));
        // Apply comes first because Clear discards the copy. The saved document keeps the copy's
        // GUID, which is how the query below finds it.
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g));
        // The document has one position, so the join gives one row and the header total has to
        // equal that position's gross.
        const auto stored = Row(*admin, QStringLiteral("SELECT CAST(o.wartnet AS DECIMAL(19,2)) AS net, "
                                                       "CAST(o.wartbrt AS DECIMAL(19,2)) AS gross, o.Rodzaj_Przeliczenia AS mode, "
                                                       "CAST(h.brutto AS DECIMAL(19,2)) AS total "
                                                       "FROM oppo o JOIN opng h ON h.GUID = o.GUIDNg WHERE h.GUID = '%1'")
                                            .arg(g));
        // In grosze.
        const auto grosze = [](double v) { return qRound64(v * 100); };
        EXPECT_EQ(stored.value("mode").toInt(), int(w.Mode));
        // Amounts are compared as whole grosze, since a double such as 6.94 times 100 need not be
        // exactly 694.
        EXPECT_EQ(grosze(stored.value("net").toDouble()), grosze(w.WartNet.ToDouble()));
        EXPECT_EQ(grosze(stored.value("gross").toDouble()), grosze(w.WartBrt.ToDouble()));
        EXPECT_EQ(grosze(stored.value("total").toDouble()), grosze(w.WartBrt.ToDouble()));
    }
    fiscalPrinter(false);
}

}   // namespace
