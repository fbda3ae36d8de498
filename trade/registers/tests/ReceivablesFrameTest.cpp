/*
 * Checks the list of a counterparty's unsettled receivables, first as a frame on its own and then
 * inside the counterparty information dialog. The fixture refills three tables with a small set of
 * firms and invoices before each test, and the expected numbers, order and totals all follow from
 * those rows. A test hands the frame a firm's key, then reads back the data set and the summary
 * text that the key produced.
 */
#include "trade/registers/windows/FRKontrahNaleznosci.h"

#include "support/Picture.h"
#include "support/WorkFixture.h"

#include "grids/JDBGrid.h"
#include "parties/registers/windows/EInfoKontrahDlg.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QTabWidget>

namespace {

class ReceivablesFrame : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Rows left in these tables would add to the exact lists, counts and totals expected
        // below.
        for (const char *t : {"kontrah", "opng", "platnosc"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // Its idn 2 is the sposobplatn that the invoices below carry.
        conn->ExecuteDirect(
            QStringLiteral("INSERT INTO platnosc (idn, nazwa, dni, rodzaj) VALUES (2, 'przelew', 14, 1)"));
        // Only {ODDZIAL} names another firm as its payer, so asking for it has to lead to the
        // invoices of {CENTRALA}.
        conn->ExecuteDirect(
            QStringLiteral("INSERT INTO kontrah (GUID, Symbol, Nazwa, PlatnikGUID) VALUES ('{ODDZIAL}', 'ODD', "
                           "'Oddział', '{CENTRALA}'), "
                           "('{CENTRALA}', 'CEN', 'Centrala', ''), ('{SAM}', 'SAM', 'Samodzielny', '')"));
        // Two open invoices of the head office (one of them partly paid), one
        // paid, one deleted; one of a firm paying for itself; one without a payer.
        conn->ExecuteDirect(QStringLiteral(
            "INSERT INTO opng (GUID, rodzaj, nrdokfin, platnikGUID, KontrNazwa, CKwota, CRozliczone, CWN, rozrachunek, "
            "deleted, sposobplatn, nierozliczony, datawystaw, dataplatnosci) VALUES "
            "('{F1}', 1, 'FV 1/2026', '{CENTRALA}', 'Oddział', 1000, 0, 1, 1, 0, 2, 1, CURRENT_DATE - INTERVAL 40 DAY, "
            "CURRENT_DATE - INTERVAL 26 DAY), "
            "('{F2}', 1, 'FV 2/2026', '{CENTRALA}', 'Centrala', 500, 200, 1, 1, 0, 2, 1, CURRENT_DATE - INTERVAL 10 "
            "DAY, CURRENT_DATE + INTERVAL 4 DAY), "
            "('{F3}', 1, 'FV 3/2026', '{CENTRALA}', 'Centrala', 300, 300, 1, 1, 0, 2, 0, CURRENT_DATE, CURRENT_DATE), "
            "('{F4}', 1, 'FV 4/2026', '{CENTRALA}', 'Centrala', 700, 0, 1, 1, 1, 2, 1, CURRENT_DATE, CURRENT_DATE), "
            "('{F5}', 1, 'FV 5/2026', '{SAM}', 'Samodzielny', 90, 0, 1, 1, 0, 2, 1, CURRENT_DATE, CURRENT_DATE), "
            "('{F6}', 1, 'FV 6/2026', '', 'Ktoś', 55, 0, 1, 1, 0, 2, 1, CURRENT_DATE, CURRENT_DATE)"));
    }
    // Walks the data set from the first row to the end, so the list keeps the frame's own sort
    // order; the cursor is left past the last row.
    static QStringList numbers(TDataSet *ds)
    {
        QStringList list;
        for (ds->First(); !ds->Eof(); ds->Next())
            list << ds->FieldByName(QStringLiteral("nrdokfin"))->AsString();
        return list;
    }
};

TEST_F(ReceivablesFrame, ShowsThePayersOpenReceivablesLongestOverdueFirst)
{
    TFRKontrahNaleznosci frame;
    frame.SetKontrGUID(QStringLiteral("{ODDZIAL}"));
    // FV 1 fell due 26 days ago and FV 2 is due in 4 days, hence this order; FV 3 is settled and
    // FV 4 deleted.
    EXPECT_EQ(numbers(frame.DataSet()), (QStringList{QStringLiteral("FV 1/2026"), QStringLiteral("FV 2/2026")}));
    // The sum takes off what is already paid: (1000 - 0) + (500 - 200) = 1300.
    EXPECT_EQ(frame.Summary->text(), QStringLiteral("Nierozliczone należności płatnika: 2, do zapłaty 1 300,00 zł"));
    EXPECT_EQ(frame.Grid->ColumnField(0)->DisplayLabel(), QStringLiteral("Rodzaj"));

    // A firm without a payer pays for itself; documents naming no payer are nobody's.
    frame.SetKontrGUID(QStringLiteral("{SAM}"));
    EXPECT_EQ(numbers(frame.DataSet()), QStringList{QStringLiteral("FV 5/2026")});
    // The quotes belong to the key's text: it must match no payer, instead of widening the
    // condition to every row.
    frame.SetKontrGUID(QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(frame.DataSet()->RecordCount(), 0);
    EXPECT_EQ(frame.Summary->text(), TFRKontrahNaleznosci::NoneText);
}

TEST_F(ReceivablesFrame, TheInformationDialogShowsThem)
{
    Services::Install<IKontrahInfoFrames>(std::make_shared<TTradeKontrahInfoFrames>());
    {
        // The inner block destroys the dialog before the service it was built with is taken away.
        TEInfoKontrahDlg dialog;
        dialog.LoadKey(QStringLiteral("{ODDZIAL}"));
        auto *frame = qobject_cast<TFRKontrahNaleznosci *>(dialog.SettlementFrame);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->DataSet()->RecordCount(), 2);
        // Brings the page holding the frame to the front, so that the pictures show it.
        for (int i = 0; i < dialog.Pages->count(); ++i)
            if (dialog.Pages->widget(i)->isAncestorOf(frame))
                dialog.Pages->setCurrentIndex(i);
        dialog.resize(900, 560);
        EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("naleznosci_kontrahenta.png")));
        EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("naleznosci_kontrahenta_duzy.png")));
    }
    Services::Install<IKontrahInfoFrames>(nullptr);
}

}   // namespace
