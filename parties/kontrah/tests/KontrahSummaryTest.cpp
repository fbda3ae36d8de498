// The counterparty summary, the settlement information and the logo view:
// the limit warnings, the documents' colours and counts, the logo's reloads
// and saves on the real server, and both dialogs as pictures.

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/KontrahLogoView.h"
#include "parties/kontrah/KontrahServices.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/kontrah/windows/EKontrahRozrachInfo.h"
#include "parties/kontrah/windows/EKontrahZestaw.h"

#include "grids/JDBGrid.h"

#include "support/Picture.h"
#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "settings/RegKelt.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

Currency limitMoney(const char *text) { return Currency::FromDouble(QString::fromLatin1(text).toDouble()); }

// Limits as the trade documents would answer them, and three documents.
class FakeSettlementInfo : public IKontrahSettlementInfo {
public:
    void GetKontrahLimity(const QString &, TKontrahLimityInfo &L) override { L = Limity; }
    QString GetUnsettledDocumentsSQL(const QString &) override
    {
        return QStringLiteral(
            "SELECT 'FV' AS rodzajStr, 'FV/1/2026' AS nrdokfin, 1000.00 AS brutto, 400.00 AS CPozostalo, 12 AS Dni "
            "UNION ALL SELECT 'FV', 'FV/2/2026', 250.50, 250.50, 3 "
            "UNION ALL SELECT 'FV', 'FV/3/2026', 99.00, 99.00, -5");
    }
    TKontrahLimityInfo Limity;
};

class KontrahSummary : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DELETE FROM kontrah"));
        conn->ExecuteDirect(QStringLiteral(
            "INSERT INTO kontrah SET GUID = '{K-Z}', symbol = 'ZOLW', nazwa = 'Hurtownia Żółw sp. z o.o.', "
            "ulica = 'ul. Długa 5', NazwaMiasta = 'Gdańsk', zipcode = '80-001', uwagi = 'Płaci w terminie', "
            "obrot_90 = 12000, zysk_90 = 3000, obrot_365 = 0, zysk_365 = 10, opozn_sr90 = 4.5"));
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
    }
    void TearDown() override
    {
        Services::Install<IKontrahSettlementInfo>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
};

TEST(KontrahLimits, WarningsOnlyWhereALimitIsPassed)
{
    struct Case {
        const char *name, *outstanding, *credit;
        int days, delayLimit;
        QStringList summary;
    } const cases[] = {
        {"credit equal to the limit", "1000", "1000", 0, 0, {}},
        {"a grosz over", "1000.01", "1000", 0, 0, {"Kredyt kontrahenta (1 000,01 zł) przekracza limit (1 000,00 zł) "}},
        {"days equal to the limit", "0", "0", 30, 30, {}},
        {"days over the limit", "0", "0", 31, 30, {"Kontrahent ma nierozliczone faktury powyżej 30 dni "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKontrahLimityInfo limits;
        limits.PozostaloKredyt = limitMoney(c.outstanding);
        limits.LimitKredyt = limitMoney(c.credit);
        limits.Dni = c.days;
        limits.LimitOpoznienia = c.delayLimit;
        EXPECT_EQ(KontrahLimitWarnings(limits, true), c.summary);
    }
    TKontrahLimityInfo limits;
    limits.PozostaloFaktoring = limitMoney("10");
    limits.Dni = 2;
    EXPECT_EQ(KontrahLimitWarnings(limits, false),
              (QStringList{"Faktoring kontrahenta (10,00 zł) przekracza limit (0,00 zł)",
                           "Kontrahent ma nierozliczone faktury powyżej 0 dni"}))
        << "the settlement information's delay warning has no final blank";
}

TEST(KontrahLimits, DocumentColoursByDaysAndThreshold)
{
    struct Case {
        int dni, threshold;
        QColor colour;
    } const cases[] = {
        {0, 0, Qt::red},   {5, 0, Qt::red},    {-1, 0, Qt::black},  {3, 10, TEKontrahRozrachInfo::LightRed},
        {0, 10, Qt::black}, {10, 10, Qt::red}, {-7, 10, Qt::black},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 dni, próg %2").arg(c.dni).arg(c.threshold).toStdString());
        EXPECT_EQ(TEKontrahRozrachInfo::RowColour(c.dni, c.threshold), c.colour);
    }
    EXPECT_EQ(TEKontrahZestaw::Margin(3000, 12000), 25.0);
    EXPECT_EQ(TEKontrahZestaw::Margin(1, 3), 33.33);
    EXPECT_EQ(TEKontrahZestaw::Margin(10, 0), 0.0);
}

TEST_F(KontrahSummary, SettlementInformationCountsTheOverdueDocuments)
{
    // Without the trade documents: no limits, no documents, no warnings.
    {
        TEKontrahRozrachInfo dialog;
        dialog.LoadForCounterparty(QStringLiteral("{K-Z}"));
        EXPECT_EQ(dialog.LabelNazwa->text(), "Hurtownia Żółw sp. z o.o.");
        EXPECT_EQ(dialog.LabelAdres->text(), "ul. Długa 5 Gdańsk 80-001");
        EXPECT_EQ(dialog.MemoUwagi->toPlainText(), "Płaci w terminie");
        EXPECT_EQ(dialog.LabelLimitKredyt->text(), "0,00");
        EXPECT_TRUE(dialog.BoxDocuments->isHidden());
        EXPECT_EQ(dialog.LabelCount->text(), "0");
    }
    auto info = std::make_shared<FakeSettlementInfo>();
    info->Limity.PozostaloKredyt = limitMoney("749.50");
    info->Limity.LimitKredyt = limitMoney("500");
    info->Limity.Dni = 12;
    info->Limity.LimitOpoznienia = 7;
    Services::Install<IKontrahSettlementInfo>(info);
    RegKelt()->WriteIntegerForYear(0, QStringLiteral("Wydruk_Zaleglosci_Ilosc_Dni_Przeterminowania"), 10,
                                   QStringLiteral("Zaleglosci"));
    TEKontrahRozrachInfo dialog;
    dialog.SetCaption(QStringLiteral("Rozliczenia: Hurtownia Żółw sp. z o.o."));
    dialog.LoadForCounterparty(QStringLiteral("{K-Z}"));
    EXPECT_FALSE(dialog.BoxDocuments->isHidden());
    EXPECT_EQ(dialog.Threshold, 10);
    EXPECT_EQ(dialog.LabelCount->text(), "2");
    EXPECT_EQ(dialog.LabelOverdue->text(), "1 250,50");
    EXPECT_EQ(dialog.LabelPozKredyt->text(), "-249,50");
    EXPECT_EQ(dialog.LabelDni->text(), "12");
    EXPECT_EQ(dialog.Warning[0]->text(), "Kredyt kontrahenta (749,50 zł) przekracza limit (500,00 zł) ");
    EXPECT_EQ(dialog.Warning[1]->text(), "Kontrahent ma nierozliczone faktury powyżej 7 dni");
    EXPECT_EQ(dialog.Documents()->FieldByName(QStringLiteral("nrdokfin"))->DisplayLabel(), "Nr dok fin");
    dialog.show();
    EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("rozliczenia_kontrahenta.png")));
    EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("rozliczenia_kontrahenta_duza.png")));
}

TEST_F(KontrahSummary, SummaryOfTheRegistersRow)
{
    auto info = std::make_shared<FakeSettlementInfo>();
    info->Limity.PozostaloKredyt = limitMoney("1000.01");
    info->Limity.LimitKredyt = limitMoney("1000");
    Services::Install<IKontrahSettlementInfo>(info);
    conn->ExecuteDirect(QStringLiteral("INSERT INTO zamowienia (GUID, kontrGUID, data) VALUES ('{Z1}', '{K-Z}', "
                                       "'2026-11-02'), ('{Z2}', '{K-Z}', '2026-12-01')"));
    TDKontrahent module;
    TShlKontrah *shell = module.ShlKontrah;
    shell->OpenIfClosed(false);
    ASSERT_TRUE(shell->LocateKeyValue(Variant(QStringLiteral("{K-Z}"))));
    TEKontrahZestaw dialog;
    dialog.Bind(shell);
    EXPECT_EQ(dialog.windowTitle(), "Informacja o \"Hurtownia Żółw sp. z o.o.\"");
    EXPECT_EQ(dialog.Marza90->text(), "25,00");
    EXPECT_EQ(dialog.Marza365->text(), "0,00");
    EXPECT_EQ(dialog.Opozn90->text(), "4,50");
    EXPECT_EQ(dialog.MemoWarnings->toPlainText(),
              "Kredyt kontrahenta (1 000,01 zł) przekracza limit (1 000,00 zł) ");
    EXPECT_EQ(dialog.LabelPozostalo->text(), "749,50");
    EXPECT_EQ(dialog.LabelCount->text(), "3");
    EXPECT_EQ(dialog.GridOrders->DataSource()->DataSet()->RecordCount(), 2);
    // Without the goods area the turnover pages say so.
    dialog.Pages->setCurrentIndex(2);
    EXPECT_FALSE(dialog.Pages->widget(2)->findChildren<QLabel *>().isEmpty());
    dialog.Pages->setCurrentIndex(0);
    dialog.show();
    EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("zestaw_kontrahenta.png")));
    EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("zestaw_kontrahenta_duza.png")));
}

TEST_F(KontrahSummary, TheLogoReloadsOnceAndSavesByKey)
{
    TKontrahLogoView view;
    view.SetCounterparty(QStringLiteral("{K-Z}"));
    view.SetCounterparty(QStringLiteral("{K-Z}"));
    EXPECT_EQ(view.Reloads, 1);
    ASSERT_EQ(view.DataSet()->RecordCount(), 1);
    view.Save();   // nothing changed: nothing applied, no reload
    EXPECT_EQ(view.Reloads, 1);
    const QByteArray picture("\x89PNG\r\n\x1a\n'\\\0x", 13);
    view.DataSet()->Edit();
    view.DataSet()->FieldByName(QStringLiteral("logo"))->SetAsBytes(picture);
    view.Save();
    EXPECT_EQ(view.Reloads, 2);
    EXPECT_EQ(probe("SELECT HEX(logo) FROM kontrah WHERE GUID = '{K-Z}'"), QString::fromLatin1(picture.toHex().toUpper()));
    EXPECT_EQ(probe("SELECT nazwa FROM kontrah WHERE GUID = '{K-Z}'"), "Hurtownia Żółw sp. z o.o.");
    view.SetCounterparty(QStringLiteral("{INNY}"));
    EXPECT_EQ(view.Reloads, 3);
    EXPECT_EQ(view.DataSet()->RecordCount(), 0);
}

}   // namespace
