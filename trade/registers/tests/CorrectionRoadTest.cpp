// A correction as a user makes it: the invoice opened from the goods
// turnover in its window, "Korekta dokumentu..." of its menu, the page of
// correction rows where a row's quantity is typed as it is now, then the
// save. A second correction of the same invoice starts from the state the
// first one left, as the server sums it.

#include "trade/registers/windows/StoredDocumentOpening.h"

#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/sales/windows/E_Sprzedaz.h"

#include "goods/delta/D_OperDelta.h"
#include "support/Picture.h"

#include "support/ModalDriver.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <cmath>
#include <random>

using namespace Qt::StringLiterals;

namespace {

class CorrectionRoad : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "Magazyny", "numdok_taken"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')");
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, PlatnikGUID) VALUES ('{K1}', 'Odbiorca', 'ODB', '{K1}')");
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat) VALUES ('{G1}', 'G1', 'Gwoździe', 15), "
             "('{G2}', 'G2', 'Śruby', 15)");
        ResetOperKinds();
        OperKinds()[3].mask = u"KFV %N/%YYYY"_s;
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
        for (int g = kgST; g <= kgZP; ++g)
            user->Levels[RightsPathOfGrupa(g)] = 5;
        // The invoice: 5 nails at 10,00 and 8 screws at 2,50, VAT 23 %.
        exec("INSERT INTO opng SET idn = 1, GUID = '{FV}', rodzaj = 1, grupaoper = 0, kontrGUID = '{K1}', "
             "platnikGUID = '{K1}', zmagazynu = 1, nrdokfin = 'FV 1/2026', DataWplywu = CURDATE(), "
             "DataWystaw = CURDATE(), DataSprzed = CURDATE(), netto = 70, vat = 16.10, brutto = 86.10, kurs = 1, "
             "Kontrnip = '5260250274'");
        // The correction's reason is the classic window's own check (its tests).
        reg().WriteBool(u"KorektaBlokadaWystawieniaBezWskazaniaPowodu"_s, false, u"E_Sprzedaz"_s);
        position("{P1}", 1, "{G1}", "G1", "Gwoździe", 5, 10);
        position("{P2}", 2, "{G2}", "G2", "Śruby", 8, 2.5);
    }
    void TearDown() override
    {
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
        DocumentController::TearDown();
    }
    void position(const char *guid, int lp, const char *goods, const char *symbol, const char *name, double qty,
                  double price)
    {
        const double net = std::round(qty * price * 100) / 100;
        const double vat = std::round(net * 23) / 100;
        exec(u"INSERT INTO oppo SET GUID = '%1', GUIDNg = '{FV}', idnoper = 1, idnoperfin = 1, lp = %2, rodzaj = 1, "
             "IdnTowr = '%3', towrsymb = '%4', towrnazwa = '%5', ilosc = %6, cenanet = %7, wartnet = %8, "
             "wartvat = %9, wartbrt = %10, wartnetWal = %8, kurs = 1, idnvat = 15, zmagazynu = 1, "
             "datawplywu = CURDATE()"_s.arg(QString::fromLatin1(guid))
                 .arg(lp)
                 .arg(QString::fromLatin1(goods), QString::fromLatin1(symbol), QString::fromUtf8(name))
                 .arg(qty, 0, 'f', 4)
                 .arg(price, 0, 'f', 4)
                 .arg(net, 0, 'f', 2)
                 .arg(vat, 0, 'f', 2)
                 .arg(net + vat, 0, 'f', 2));
    }
    // A number as a list shows it (decimal comma, spaces between thousands).
    static double number(QString text)
    {
        text.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
        return text.toDouble();
    }
    static void escape(QWidget *w)
    {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &esc);
    }
    // The invoice opened from the goods turnover, "Korekta dokumentu...",
    // the nails' row typed as Quantity now, saved. What the rows page showed
    // as "was" of each row by symbol.
    QHash<QString, double> correct(double quantity, const QString &picture = {})
    {
        QHash<QString, double> was;
        bool corrected = false;
        WhenModalShown([&](QWidget *w) {
            auto *invoice = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(invoice, nullptr);
            ASSERT_TRUE(invoice->ActionKorekta->isVisible()) << "the invoice's menu offers its correction";
            WhenModalShown(
                [&](QWidget *c) {
                    auto *editor = qobject_cast<TESprzedaz *>(c);
                    ASSERT_NE(editor, nullptr);
                    ASSERT_NE(editor->GridKorekta, nullptr);
                    editor->PageControl->setCurrentIndex(editor->PageControl->indexOf(editor->GridKorekta->parentWidget()));
                    QAbstractItemModel *m = editor->GridKorekta->model();
                    for (int r = 0; r < m->rowCount(); ++r)
                        was[m->index(r, 0).data().toString()] = number(m->index(r, 2).data().toString());
                    for (int r = 0; r < m->rowCount(); ++r)
                        if (m->index(r, 0).data().toString() == u"G1"_s)
                            editor->GridKorekta->setCurrentIndex(m->index(r, 3));
                    editor->EKorIlosc->setValue(quantity);
                    editor->BtnKorZmien->click();
                    if (!picture.isEmpty()) {
                        EXPECT_TRUE(SavePicture(editor, picture + u".png"_s));
                        EXPECT_TRUE(SaveLargePicture(editor, picture + u"_large.png"_s));
                    }
                    editor->ApplyAndClose();
                    corrected = !editor->isVisible();
                    if (editor->isVisible())
                        escape(editor);
                },
                invoice);
            invoice->ActionKorekta->trigger();
            escape(invoice);
        });
        EXPECT_TRUE(EditStoredDocument(1));
        EXPECT_TRUE(corrected) << shown().toStdString();
        return was;
    }
    // The server's state of each invoice position after every correction, by symbol.
    QString serverState()
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(P.towrsymb, ':', CAST(P.ilosc + IFNULL((SELECT SUM(K.ilosc) FROM "
                     "oppo K WHERE K.GUIDKorPo = P.GUID), 0) AS DECIMAL(19,2))) ORDER BY P.lp) FROM oppo P "
                     "WHERE P.GUIDNg = '{FV}'"_s);
    }
};

TEST_F(CorrectionRoad, ACorrectionStartsWhereTheEarlierOnesLeftTheInvoice)
{
    const QHash<QString, double> first = correct(3, u"ESprzedaz_Korekta"_s);
    EXPECT_EQ(first.value(u"G1"_s), 5.0);
    EXPECT_EQ(first.value(u"G2"_s), 8.0);
    EXPECT_EQ(serverState(), u"G1:3.00,G2:8.00"_s);
    EXPECT_EQ(probe(u"SELECT CONCAT(rodzaj, '|', KorektaGUID) FROM opng WHERE idn <> 1"_s), u"3|{FV}"_s);
    EXPECT_EQ(probe(u"SELECT CAST(CAST(SUM(wartbrt) AS DECIMAL(19,2)) AS CHAR) FROM oppo WHERE GUIDNg <> '{FV}'"_s),
              u"-24.60"_s)
        << "two nails fewer at 10,00 with VAT";

    // The second correction's "was" is the invoice after the first one.
    const QHash<QString, double> second = correct(1);
    EXPECT_EQ(second.value(u"G1"_s), 3.0);
    EXPECT_EQ(second.value(u"G2"_s), 8.0);
    EXPECT_EQ(serverState(), u"G1:1.00,G2:8.00"_s);
}

// Corrections by the classic window that raise and lower the nails'
// quantity, one after another: the stock row moves by what each changed
// (a raise issues more nails, a lowering takes them back), and the
// movement rows and the server's stock statement count the same receipts
// and issues as the invoice and its corrections say.
TEST_F(CorrectionRoad, RaisedAndLoweredQuantitiesMoveStockAsTheStatementsCountThem)
{
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 100)");
    std::vector<int> targets{7, 4};
    std::mt19937 rng(1633);
    for (int i = 0; i < 3; ++i)
        targets.push_back(std::uniform_int_distribution<int>(0, 12)(rng));
    double state = 5, received = 0, issued = 5;
    for (int target : targets) {
        if (target == state)
            ++target;
        SCOPED_TRACE(u"from %1 to %2"_s.arg(state).arg(target).toStdString());
        correct(target);
        (target > state ? issued : received) += std::abs(target - state);
        state = target;
        EXPECT_EQ(probe(u"SELECT CAST(ilosc AS DOUBLE) FROM TowrPo WHERE IdnTowr = '{G1}' AND Magazyn = 1"_s).toDouble(),
                  100 - (state - 5));
        EXPECT_EQ(probe(u"SELECT CONCAT(CAST(SUM(IF(przychod, ilosc, 0)) AS DOUBLE), '/', "
                        "CAST(SUM(IF(przychod, 0, -ilosc)) AS DOUBLE)) FROM oppo_mag WHERE idntowr = '{G1}'"_s),
                  u"%1/%2"_s.arg(received).arg(issued));
        exec("CALL zelto_stan_mag_towaru('CREATE_TABLE_FOR_MAGAZYNY', '', 0, '', '', '', '', '', '', '')");
        exec("CALL zelto_stan_mag_towaru('0', '{G1}', 1, '', '', '', '', '', '', '')");
        const std::unique_ptr<TSQLResult> statement =
            conn->ExecuteQuery(u"SELECT CONCAT(przyjeto, '/', wydano) FROM t_stan_mag_towaru_work"_s);
        ASSERT_EQ(statement->RowCount(), 1);
        EXPECT_EQ(VarToStr(statement->Value(0, 0)), u"%1/%2"_s.arg(received).arg(issued));
    }
}

}   // namespace
