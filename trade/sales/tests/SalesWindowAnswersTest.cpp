// The sales window as a user meets it: the payer follows the counterparty
// picked in the list, so the first save goes through; a document left
// untouched closes without asking; a touched one asks, and the question
// keeps the window on Enter.

#include "trade/sales/D_Sprzedaz.h"
#include "trade/documents/tests/KindMask.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/sales/tests/SalesWindowSteps.h"

#include "goods/delta/D_OperDelta.h"

#include "dialogs/DbGuiSupport.h"
#include "services/DbGuiSupport.h"

#include "support/ModalDriver.h"

#include <QApplication>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTableView>

namespace {

class SalesWindowAnswers : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "numdok", "numwewn", "auto_num", "Magazyny"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')");
        // A firm paid for by its head office, one that pays for itself, one
        // whose card names no payer.
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, PlatnikGUID, Nip) VALUES "
             "('{K1}', 'Sklep Oliwa', 'SKLEP', '{P1}', '5260250274'), ('{P1}', 'Centrala', 'CENTR', '{P1}', "
             "'5213017228'), ('{K2}', 'Bez płatnika', 'BEZPL', '', '7010001454')");
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID) VALUES "
             "('{G1}', 'G1', 'Gwoździe', 15, 0, '')");
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 100)");
        ResetOperKinds();
        SetKindMask(*conn, 1, QStringLiteral("FV %N/%YYYY"));
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
        FreeOperDelta();
        params.Rodzaj = 1;
        params.AskKind = false;
        // The window's questions go through the program's own dialogs service.
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    }
    void TearDown() override
    {
        Services::Install<IDbGuiSupport>(nullptr);
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // Esc pressed in the window.
    static void escape(QWidget *window)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
    }
    static void pick(QComboBox *list, const QString &text)
    {
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    TNgTransact params;
};

}   // namespace

TEST_F(SalesWindowAnswers, ThePayerFollowsTheCounterpartyAndTheFirstSaveGoesThrough)
{
    struct Case {
        const char *name;
        const char *kontrah;   // as the list shows it
        const char *payer;     // stored
    };
    const Case cases[] = {
        {"a payer on the card", "SKLEP Sklep Oliwa", "{P1}"},
        {"no payer on the card: the counterparty pays", "BEZPL Bez płatnika", "{K2}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM opng");
        exec("DELETE FROM oppo");
        services.Screen->Calls.clear();
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            pick(editor->EKontrahent, QString::fromUtf8(c.kontrah));
            EXPECT_EQ(editor->EPlatnik->currentData().toString(), QString::fromLatin1(c.payer))
                << "the payer's list shows the payer";
            pick(editor->EMagazyn, QStringLiteral("MG Główny"));
            editor->AddPozycja(QStringLiteral("{G1}"), 2, 10);
            editor->ApplyAndClose();
            EXPECT_FALSE(editor->isVisible()) << shown().toStdString();
        });
        EXPECT_TRUE(EditNewSalesDocument(params)) << shown().toStdString();
        EXPECT_EQ(shownCount(TINgPoCOMSprzed::NoKontrahentText), 0) << shown().toStdString();
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(kontrGUID, '|', platnikGUID, '|', nrdokfin LIKE 'FV %') "
                                       "FROM opng")),
                  QStringLiteral("%1|%2|1")
                      .arg(c.kontrah[0] == 'S' ? QStringLiteral("{K1}") : QStringLiteral("{K2}"),
                           QString::fromLatin1(c.payer)));
    }
}

TEST_F(SalesWindowAnswers, AnUntouchedDocumentClosesWithoutAQuestionATouchedOneAsksAndEnterKeepsIt)
{
    // Esc in a window nobody touched: no question, nothing stored.
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        escape(editor);
        EXPECT_FALSE(editor->isVisible()) << shown().toStdString();
    });
    EXPECT_FALSE(EditNewSalesDocument(params));
    EXPECT_EQ(shownCount(QStringLiteral("Dane uległy zmianie!")), 0) << shown().toStdString();
    EXPECT_EQ(shownCount(QStringLiteral("Dokonano modyfikacji danych!")), 0) << shown().toStdString();
    EXPECT_EQ(shownCount(QStringLiteral("Zapis na serwerze")), 0) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng")), QStringLiteral("0"));

    // A counterparty picked: Esc asks, with "Anuluj" the default; Cancel
    // keeps the window, No drops the document.
    services.Screen->Calls.clear();
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        pick(editor->EKontrahent, QStringLiteral("SKLEP Sklep Oliwa"));
        services.Screen->Buttons = {idCancel};
        escape(editor);
        EXPECT_TRUE(editor->isVisible());
        const QStringList asked = services.Screen->Calls.filter(
            QRegularExpression(QStringLiteral("Dane uległy zmianie!|Dokonano modyfikacji danych!")));
        ASSERT_EQ(asked.size(), 1) << shown().toStdString();
        EXPECT_TRUE(asked[0].startsWith(
            QStringLiteral("MessageFlags%1:").arg(MessageKindFlags(mbkQuestionCancel) | mbfDefButton3)))
            << asked[0].toStdString();
        services.Screen->Buttons = {idNo};
        escape(editor);
        EXPECT_FALSE(editor->isVisible()) << shown().toStdString();
    });
    EXPECT_FALSE(EditNewSalesDocument(params));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng")), QStringLiteral("0"));
}

// The positions list shows quantities with the quantity decimals, prices
// with the price decimals and values with two, with the decimal comma; the
// saved sale carries its counterparty in the header and its counterparty
// and warehouse in every position.
TEST_F(SalesWindowAnswers, ThePositionsShowPolishNumbersAndTheSavedSaleCarriesItsCounterparty)
{
    // 5 000 in stock worth 12 500,00: the sale's issue is valued at 2,50.
    exec("UPDATE TowrPo SET ilosc = 5000, wartosc = 12500");
    QStringList texts;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        pick(editor->EKontrahent, QStringLiteral("SKLEP Sklep Oliwa"));
        pick(editor->EMagazyn, QStringLiteral("MG Główny"));
        // The new position's quantity as it is typed: the decimal comma.
        texts << editor->EIlosc->text();
        editor->AddPozycja(QStringLiteral("{G1}"), 1200, 9.9);
        const QAbstractItemModel *m = editor->GridPozycje->model();
        for (int c = 3; c < m->columnCount(); ++c)
            texts << m->index(0, c).data().toString();
        // The status bar counts the positions, not the one header: on the
        // new second one, then on the first one clicked in the list.
        editor->AddPozycja(QStringLiteral("{G1}"), 2, 9.9);
        EXPECT_EQ(editor->StatusPositionPanel->text().trimmed(), QStringLiteral("Pozycja 2 z 2"));
        editor->GridPozycje->setCurrentIndex(m->index(0, 1));
        EXPECT_EQ(editor->StatusPositionPanel->text().trimmed(), QStringLiteral("Pozycja 1 z 2"));
        editor->ApplyAndClose();
    });
    EXPECT_TRUE(EditNewSalesDocument(params)) << shown().toStdString();
    const QString price = QStringLiteral("9,9").leftJustified(2 + OPNGInfo().CenyPrecision, u'0');
    const QString quantity = QStringLiteral("1 200,") + QString(OPNGInfo().IloscPrecision, u'0');
    EXPECT_EQ(texts.join(u'|').replace(QChar(0xA0), u' '),
              QStringList({QStringLiteral("1,").leftJustified(2 + OPNGInfo().IloscPrecision, u'0'), quantity, price, QStringLiteral("11 880,00"), QStringLiteral("2 732,40"),
                           QStringLiteral("14 612,40")})
                  .join(u'|'));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT_WS('|', kontrsymbol, kontrnazwa, zmagazynu) FROM opng")),
              QStringLiteral("SKLEP|Sklep Oliwa|1"));
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS('|', kontrGUID, zmagazynu)) FROM oppo")),
              QStringLiteral("{K1}|1"));
    // The issues took the stock's average price; the stock row's value fell by them.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(GROUP_CONCAT(CONCAT(p.cenamag, '/', p.wartmag) ORDER BY p.lp), '|', "
                                   "MAX(n.wartmag), '|', MAX(s.ilosc), '|', MAX(s.wartosc)) FROM oppo p JOIN opng n ON "
                                   "n.GUID = p.GUIDNg JOIN TowrPo s ON s.IdnTowr = p.IdnTowr AND s.Magazyn = 1")),
              QStringLiteral("2.5000/3000.0000,2.5000/5.0000|3005.0000|3798|9495"));
}

// A counterparty whose sales are blocked is refused: the controller clears
// the field; one taken gives the document its only location as the sales
// area, and none when it has two.
TEST_F(SalesWindowAnswers, ABlockedCounterpartyIsClearedAndATakenOneGivesItsOnlyLocation)
{
    exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, PlatnikGUID, Blokujsprzedaz, Nip) VALUES "
         "('{KB}', 'Zablokowany', 'BLOK', '', 1, '5260250274')");
    exec("DELETE FROM erp_area_nodes WHERE KontrGUID IN ('{K1}', '{K2}')");
    exec("INSERT INTO erp_area_nodes (GUID, KontrGUID, Symbol, Nazwa) VALUES ('{A1}', '{K1}', 'S1', 'Sklep'), "
         "('{A2}', '{K2}', 'M1', 'Magazyn'), ('{A3}', '{K2}', 'M2', 'Hala')");
    QStringList seen;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        TDataSet *h = editor->DS->DataSet();
        const auto header = [h] {
            return h->FieldByName(QStringLiteral("kontrGUID"))->AsString() + u'|' +
                   h->FieldByName(QStringLiteral("areaGUID"))->AsString();
        };
        pick(editor->EKontrahent, QStringLiteral("SKLEP Sklep Oliwa"));
        seen << header();
        pick(editor->EKontrahent, QStringLiteral("BLOK Zablokowany"));
        seen << header() << editor->EKontrahent->currentText();
        pick(editor->EKontrahent, QStringLiteral("BEZPL Bez płatnika"));
        seen << header();
        pick(editor->EMagazyn, QStringLiteral("MG Główny"));
        editor->AddPozycja(QStringLiteral("{G1}"), 1, 10);
        editor->ApplyAndClose();
    });
    EXPECT_TRUE(EditNewSalesDocument(params)) << shown().toStdString();
    EXPECT_EQ(seen, QStringList({QStringLiteral("{K1}|{A1}"), QStringLiteral("|{A1}"), QString(),
                                 QStringLiteral("{K2}|")}))
        << shown().toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("Zablokowany"))) << shown().toStdString();
}

// A counterparty picked that is deleted is said once, and the change stays.
TEST_F(SalesWindowAnswers, ADeletedCounterpartyIsSaidAndTheChoiceStays)
{
    exec("UPDATE kontrah SET deleted = 1 WHERE GUID = '{K2}'");
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(editor, nullptr);
        pick(editor->EKontrahent, QStringLiteral("SKLEP Sklep Oliwa"));
        EXPECT_EQ(shownCount(TDSprzedaz::DeletedKontrahentText), 0) << shown().toStdString();
        pick(editor->EKontrahent, QStringLiteral("BEZPL Bez płatnika"));
        EXPECT_EQ(shownCount(TDSprzedaz::DeletedKontrahentText), 1) << shown().toStdString();
        pick(editor->EMagazyn, QStringLiteral("MG Główny"));
        editor->AddPozycja(QStringLiteral("{G1}"), 1, 10);
        editor->ApplyAndClose();
    });
    EXPECT_TRUE(EditNewSalesDocument(params)) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT_WS('|', kontrGUID, IdnRachunku) FROM opng")), QStringLiteral("{K2}|0"));
}
