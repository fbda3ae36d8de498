// The VAT table the sales window shows against the one the server stores on
// saving: generated receipts, simplified bills, invoices and warehouse
// issues at every rate, with and without a fiscal printer and gross
// counting, with quantities and prices that round (0.07 at 23 %).

#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/documents/windows/FRVat.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/PositionCalculator.h"
#include "trade/documents/ShellVatTable.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/documents/VatRates.h"
#include "trade/documents/tests/DocumentFixture.h"

#include "goods/delta/D_OperDelta.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "ui/DataSetTableModel.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <random>
#include <tuple>

namespace {

struct SaleDoc : TestDocument<TINgPoCOMSprzed, TShlEOpPo> {
    explicit SaleDoc(TSQLConnection *c) : TestDocument(c) { ctrl.WorkingDateOverride = day(2026, 6, 1); }
    // A new document of the kind for the counterparty, from warehouse 1 (into
    // it for a receipt kind), counted from gross where asked; its header posted.
    bool start(int kind, bool gross = false)
    {
        ctrl.NewParams.Rodzaj = kind;
        ctrl.NewParams.AskKind = false;
        if (!ctrl.ExecuteAction(17, Variant(), false))
            return false;
        setH("kontrGUID", QStringLiteral("{K1}"));
        setH("platnikGUID", QStringLiteral("{K1}"));
        setH(StockDirectionOfRodzaj(kind) == sdReceipt ? "DoMagazynu" : "ZMagazynu", 1);
        if (gross)
            setH("Przeliczenie_B_N", 1);
        header.Post();
        return true;
    }
};

class SalesVatAgreement : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "numdok", "numwewn", "auto_num", "Magazyny", "zmpo", "zmng"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')");
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, faktura_na_platnika) VALUES ('{K1}', 'Odbiorca', 'ODB', 0)");
        // One article at each rate (and one at an id that is no rate).
        QString goods, stock;
        for (int id : Rates) {
            const QString g = QStringLiteral("{V%1}").arg(id);
            goods += QStringLiteral("%1('%2', 'V%3', 'Towar %3', %3, 0, '')")
                         .arg(goods.isEmpty() ? QString() : QStringLiteral(", "), g)
                         .arg(id);
            stock += QStringLiteral("%1('%2', 1, 1000000)").arg(stock.isEmpty() ? QString() : QStringLiteral(", "), g);
        }
        exec(QStringLiteral("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID) VALUES %1").arg(goods));
        exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES %1").arg(stock));
        // The receipts' kinds as the server numbers them.
        exec("INSERT IGNORE INTO operdoc (rodzaj, nazwa, opis, grupa, mask, mask_wewn) VALUES "
             "(0, 'ST ZS', 'Paragon', 0, 'D0 %N/%YYYY', '%N/%YYYY'), (2, 'ST RU', 'Rachunek uproszczony', 0, "
             "'D2 %N/%YYYY', '%N/%YYYY')");
        ResetOperKinds();
        for (int k : {0, 1, 2, 10})
            OperKinds()[k].mask = QStringLiteral("D%1 %N/%YYYY").arg(k);
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
        FreeOperDelta();
    }
    void TearDown() override
    {
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
        DocumentController::TearDown();
    }
    void setPrinter(bool on)
    {
        reg().WriteBool(QStringLiteral("DrukarkaFiskalna"), on, TOPNGInfo::SettingsPath);
        OPNGInfo().Load();
    }
    static constexpr int Rates[] = {15, 16, 8, 17, 2, 3, 5, 18, 19, 0, 1, 4, 6, 7, 44};
};

// The header's rate columns and totals as text, one "name=value" a line.
QStringList vatColumns(TDataSet *h)
{
    QStringList names{QStringLiteral("netto"), QStringLiteral("vat"), QStringLiteral("brutto")};
    for (int b = 0; b < VatRateCount; ++b)
        for (const QString &c : {VatNettoColumn(b), VatVatColumn(b), VatBruttoColumn(b)})
            if (!c.isEmpty())
                names.append(c);
    QStringList out;
    for (const QString &n : names)
        out.append(QStringLiteral("%1=%2").arg(n, QString::number(h->FieldByName(n)->AsCurrency().ToDouble(), 'f', 2)));
    return out;
}

TEST_F(SalesVatAgreement, TheSavedTableIsTheOneTheWindowShowed)
{
    std::mt19937 rng(20261216);
    const auto pick = [&rng](auto const &list) { return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(rng)]; };
    const int kinds[] = {0, 2, 1, 10};
    const double quantities[] = {1, 2, 3, 0.5, 1.5, 7, 10, 0.333, 13, 100};
    const double fixedPrices[] = {0.07, 0.01, 0.03, 0.05, 0.99, 1.2345, 0.15, 12.34};
    int differing = 0;
    QString firstDifference;
    // Every kind with and without the printer and gross counting, five
    // times over: the positions' goods, quantities and prices are drawn.
    for (int n = 0; n < 80; ++n) {
        const bool printer = (n / 4) % 2 == 1;
        setPrinter(printer);
        const int kind = kinds[n % 4];
        SaleDoc d(conn.get());
        ASSERT_TRUE(d.start(kind, (n / 8) % 2 == 1));
        const QString trace = QStringLiteral("document %1: kind %2, printer %3, gross setting %4")
                                  .arg(n)
                                  .arg(kind)
                                  .arg(printer)
                                  .arg(d.h("Przeliczenie_B_N")->AsInteger());
        SCOPED_TRACE(trace.toStdString());
        {
            TESprzedaz window(&d.ctrl);
            const int count = std::uniform_int_distribution<int>(1, 6)(rng);
            for (int i = 0; i < count; ++i) {
                const double price = rng() % 2 ? pick(fixedPrices)
                                               : std::uniform_int_distribution<int>(1, 20000)(rng) / 100.0;
                window.AddPozycja(QStringLiteral("{V%1}").arg(pick(Rates)), pick(quantities), price);
            }
        }
        const QStringList shown = vatColumns(&d.header);
        const QString guid = d.h("GUID")->AsString();
        ASSERT_EQ(d.ctrl.ApplyChanges(-1), 0) << this->shown().toStdString() << logText().toStdString();
        auto stored = conn->ExecuteQuery(QStringLiteral("SELECT * FROM opng WHERE GUID = '%1'").arg(guid));
        ASSERT_TRUE(stored && stored->RowCount() == 1);
        // The stored columns beside the shown ones; the first document's
        // differences are kept for the report.
        QStringList onServer;
        bool differs = false;
        for (const QString &line : shown) {
            const QString name = line.section(u'=', 0, 0);
            onServer.append(QStringLiteral("%1=%2").arg(
                name, QString::number(stored->Value(0, stored->IndexOf(name)).ToDouble(), 'f', 2)));
            if (onServer.last() != line) {
                differs = true;
                if (differing == 0)
                    firstDifference += trace + QStringLiteral(": shown %1, saved %2\n").arg(line, onServer.last());
            }
        }
        differing += differs ? 1 : 0;
        // What the window holds after the save is what the server stored.
        EXPECT_EQ(vatColumns(&d.header), onServer);
    }
    EXPECT_EQ(differing, 0) << firstDifference.toStdString();
}

// Three positions of 0.07 net at 23 %: a receipt without a fiscal printer
// is counted from net (0.21 / 0.05 / 0.26), with one from gross (each
// position 0.09 gross: 0.22 / 0.05 / 0.27), on the screen and on the server.
TEST_F(SalesVatAgreement, AReceiptCountsFromGrossOnlyWithAFiscalPrinter)
{
    for (bool printer : {false, true}) {
        SCOPED_TRACE(printer ? "fiscal printer" : "no fiscal printer");
        setPrinter(printer);
        SaleDoc d(conn.get());
        ASSERT_TRUE(d.start(0));
        {
            TESprzedaz window(&d.ctrl);
            for (int i = 0; i < 3; ++i)
                window.AddPozycja(QStringLiteral("{V15}"), 1, 0.07);
            EXPECT_EQ(window.LSumy->text(), printer ? QStringLiteral("Netto: 0,22   VAT: 0,05   Brutto: 0,27")
                                                     : QStringLiteral("Netto: 0,21   VAT: 0,05   Brutto: 0,26"));
        }
        const QString guid = d.h("GUID")->AsString();
        ASSERT_EQ(d.ctrl.ApplyChanges(-1), 0) << shown().toStdString();
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(CAST(netto AS CHAR), '|', CAST(vat AS CHAR), '|', "
                                       "CAST(brutto AS CHAR)) FROM opng WHERE GUID = '%1'")
                            .arg(guid)),
                  printer ? QStringLiteral("0.2200|0.0500|0.2700") : QStringLiteral("0.2100|0.0500|0.2600"));
    }
}

// The firm's price decimals and product fee value the window's positions;
// the server stores what the window showed.
TEST_F(SalesVatAgreement, PricesTakeTheFirmsDecimalsAndTheProductFee)
{
    reg().WriteInteger(QStringLiteral("CenyPrecision"), 3, TOPNGInfo::SettingsPath);
    OPNGInfo().Load();
    exec("UPDATE TowrNg SET oplata_produktowa = 0.10 WHERE GUID = '{V15}'");
    const auto sale = [this](bool fee) {
        SaleDoc d(conn.get());
        EXPECT_TRUE(d.start(1));
        {
            TESprzedaz window(&d.ctrl);
            EXPECT_EQ(window.ECena->decimals(), 3);
            EXPECT_EQ(window.CalcSettings.ProductFee, fee);
            window.AddPozycja(QStringLiteral("{V15}"), 1000, 1.2345);
        }
        const QString shown = QString::number(d.p("wartnet")->AsFloat(), 'f', 2);
        EXPECT_EQ(d.ctrl.ApplyChanges(-1), 0) << this->shown().toStdString();
        EXPECT_EQ(QString::number(probe(QStringLiteral("SELECT wartnet FROM oppo WHERE GUIDNg = '%1'")
                                            .arg(d.h("GUID")->AsString()))
                                      .toDouble(),
                                  'f', 2),
                  shown);
        return shown;
    };
    // 1 000 × 1,235 (the price to three decimals).
    EXPECT_EQ(sale(false), QStringLiteral("1235.00"));
    // With the fee: 1 000 × 0,10 more.
    reg().WriteBoolForYear(0, QStringLiteral("naliczanie_oplaty_produktowej"), true, TOPNGInfo::SettingsPath);
    EXPECT_EQ(sale(true), QStringLiteral("1335.00"));
}

// A new sale asks whether to take the product fee when the setting is on; a
// warehouse issue takes none and is not asked.
TEST_F(SalesVatAgreement, ANewSaleAsksWhetherToTakeTheProductFee)
{
    reg().WriteBoolForYear(0, QStringLiteral("naliczanie_oplaty_produktowej"), true, TOPNGInfo::SettingsPath);
    for (const auto &[kind, answer, asked] : {std::tuple{1, false, true}, std::tuple{1, true, true},
                                              std::tuple{10, true, false}}) {
        SCOPED_TRACE(QStringLiteral("kind %1, answer %2").arg(kind).arg(answer).toStdString());
        services.Screen->Calls.clear();
        services.Screen->Answers = {answer};
        TNgTransact params;
        params.Rodzaj = kind;
        params.AskKind = false;
        bool fee = !answer;
        WhenModalShown([&fee](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            fee = editor->CalcSettings.ProductFee;
            editor->CancelAndClose();
        });
        EditNewSalesDocument(params);
        EXPECT_EQ(shownCount(TESprzedaz::ProductFeeQuestion), asked ? 1 : 0) << shown().toStdString();
        EXPECT_EQ(fee, asked && answer);
    }
}

// A purchase invoice's VAT table typed as the supplier printed it (a VAT of
// 23,01 where the positions give 23,00) is what the header and the server
// keep; a sale typed the same way too; "Przelicz tabelkę VAT" counts it from
// the positions again.
TEST_F(SalesVatAgreement, ATypedVatTableIsKeptUntilCountedAgain)
{
    for (const int kind : {5, 1}) {
        SCOPED_TRACE(kind);
        SaleDoc d(conn.get());
        ASSERT_TRUE(d.start(kind));
        const QString guid = d.h("GUID")->AsString();
        TESprzedaz window(&d.ctrl);
        window.AddPozycja(QStringLiteral("{V15}"), 3, 33.33);
        TFRVat *frame = window.FrameVat;
        EXPECT_TRUE(frame->BtnPrzelicz->isHidden());
        TClientDataSet *table = d.ctrl.VatTable()->Table();
        ASSERT_TRUE(table->Locate(QStringLiteral("IdVat"), Variant(15)));
        const int row = table->RecNo() - 1;
        auto *model = qobject_cast<TDataSetTableModel *>(frame->GridVat->model());
        ASSERT_NE(model, nullptr);
        model->MoveToRow(row);
        ASSERT_TRUE(model->setData(model->index(row, 2), QStringLiteral("23,01")));
        frame->RowTyped(2);
        EXPECT_EQ(d.h("tabwartvat10")->AsCurrency().ToDouble(), 23.01);
        EXPECT_EQ(d.h("brutto")->AsCurrency().ToDouble(), 123.0);
        EXPECT_EQ(d.h("blokada_przeliczenia_tab_vat")->AsInteger(), 1);
        EXPECT_FALSE(frame->BtnPrzelicz->isHidden());
        // Another position leaves the typed table as it is.
        window.AddPozycja(QStringLiteral("{V15}"), 1, 1);
        EXPECT_EQ(d.h("vat")->AsCurrency().ToDouble(), 23.01);
        if (kind == 5) {
            window.PageControl->setCurrentWidget(frame);
            window.resize(800, 560);
            EXPECT_TRUE(SavePicture(&window, QStringLiteral("trade_document_vat.png")));
            EXPECT_TRUE(SaveLargePicture(&window, QStringLiteral("trade_document_vat_large.png")));
            // Counted again: the positions' table.
            frame->BtnPrzelicz->click();
            EXPECT_EQ(d.h("blokada_przeliczenia_tab_vat")->AsInteger(), 0);
            EXPECT_EQ(d.h("vat")->AsCurrency().ToDouble(), 23.23);
            EXPECT_TRUE(frame->BtnPrzelicz->isHidden());
        }
        ASSERT_EQ(d.ctrl.ApplyChanges(-1), 0) << shown().toStdString();
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT_WS('|', CAST(netto AS DECIMAL(19,2)), CAST(vat AS DECIMAL(19,2)), "
                                       "CAST(brutto AS DECIMAL(19,2)), blokada_przeliczenia_tab_vat) FROM opng "
                                       "WHERE GUID = '%1'")
                            .arg(guid)),
                  kind == 5 ? QStringLiteral("100.99|23.23|124.22|0") : QStringLiteral("99.99|23.01|123.00|1"));
    }
}

// Positions added, changed and deleted in any order: the table counted from
// the sums it keeps in step with each post (no position read again) equals
// the table counted from every position, and the server stores it. A
// reopened positions list is read again once.
TEST_F(SalesVatAgreement, TheTableKeptInStepEqualsTheOneCountedFromEveryPosition)
{
    std::mt19937 rng(20261218);
    const auto draw = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    const auto tableOf = [](SaleDoc &d) {
        QStringList rows;
        const TVatTableValues &c = d.ctrl.VatTable()->Computed();
        for (size_t b = 0; b < c.size(); ++b)
            rows.append(QStringLiteral("%1:%2/%3/%4").arg(b).arg(c[b].Netto.ToDouble()).arg(c[b].Vat.ToDouble()).arg(
                c[b].Brutto.ToDouble()));
        return rows.join(u' ');
    };
    for (const int kind : {1, 0, 10}) {
        SCOPED_TRACE(kind);
        SaleDoc d(conn.get());
        ASSERT_TRUE(d.start(kind));
        const QString guid = d.h("GUID")->AsString();
        TShellVatTable *vat = d.ctrl.VatTable();
        TESprzedaz window(&d.ctrl);
        for (int step = 0; step < 60; ++step) {
            SCOPED_TRACE(step);
            const int what = d.positions.RecordCount() < 3 ? 0 : draw(0, 3);
            if (what == 0) {
                window.AddPozycja(QStringLiteral("{V%1}").arg(Rates[draw(0, 7)]), draw(1, 9) / 3.0, draw(1, 9999) / 100.0);
            } else if (what == 3) {
                d.positions.SetRecNo(draw(1, d.positions.RecordCount()));
                window.DeletePozycja();
            } else {
                // A price, a quantity or a rate changed on a position.
                d.positions.SetRecNo(draw(1, d.positions.RecordCount()));
                d.positions.Edit();
                if (what == 1)
                    d.p("cenanet")->SetAsFloat(draw(1, 9999) / 100.0);
                else
                    d.p("idnvat")->SetAsInteger(Rates[draw(0, 7)]);
                CalcPositionFields(TCalcPosFields::Of(&d.positions), false, false, window.CalcSettings);
                d.positions.Post();
                d.ctrl.RecalcVatTable();
            }
            const int read = vat->PositionsRead;
            d.ctrl.RecalcVatTable();
            EXPECT_EQ(vat->PositionsRead, read) << "a post read positions again";
            const QString kept = tableOf(d);
            d.ctrl.RecalcVatTable(true);
            ASSERT_EQ(kept, tableOf(d));
        }
        // Read again once after the list was reopened, then kept again.
        d.positions.Close();
        d.positions.Open();
        int read = vat->PositionsRead;
        d.ctrl.RecalcVatTable();
        EXPECT_EQ(vat->PositionsRead, read + d.positions.RecordCount());
        read = vat->PositionsRead;
        window.AddPozycja(QStringLiteral("{V15}"), 1, 1);
        EXPECT_EQ(vat->PositionsRead, read);
        const QStringList shown = vatColumns(&d.header);
        ASSERT_EQ(d.ctrl.ApplyChanges(-1), 0) << this->shown().toStdString() << logText().toStdString();
        auto stored = conn->ExecuteQuery(QStringLiteral("SELECT * FROM opng WHERE GUID = '%1'").arg(guid));
        ASSERT_TRUE(stored && stored->RowCount() == 1);
        QStringList onServer;
        for (const QString &line : shown) {
            const QString name = line.section(u'=', 0, 0);
            onServer.append(QStringLiteral("%1=%2").arg(
                name, QString::number(stored->Value(0, stored->IndexOf(name)).ToDouble(), 'f', 2)));
        }
        EXPECT_EQ(shown, onServer);
    }
}

}   // namespace
