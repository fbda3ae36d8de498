// The correction rows of an edit copy on the server: made from the
// corrected invoice and the corrections saved before, counted in each
// row's calculation mode, turned into the correction's positions (the
// differences) that the save stores, the removal of a corrected row
// refused, "what it was" restored and locked, a stored correction opened
// again; and what another station holding the program's account cannot do
// to the rows.

#include "EditCopyServerFixture.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <random>

using namespace Qt::StringLiterals;

namespace {

const QString CorrEwa = QStringLiteral("{00000000-0000-0000-0000-0000000C0E01}");
const QString CorrJan = QStringLiteral("{00000000-0000-0000-0000-0000000C0A01}");
const QString CorrKontrah = QStringLiteral("{00000000-0000-0000-0000-0000000C0C01}");
const QString CorrGoods = QStringLiteral("{00000000-0000-0000-0000-0000000C0F01}");

class EditCopyCorrections : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('%1', 'KOREKTOR', "
                                            "'Korektor sp. z o.o.', '5260001246')")
                                 .arg(CorrKontrah));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'SER', "
                                            "'Ser żółty 1 kg', 15)")
                                 .arg(CorrGoods));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 1000)").arg(CorrGoods));
    }

    static void corrLet(Station &st, const char *action, const QString &guid, const char *v2 = "1")
    {
        st->ExecuteDirect(
            QStringLiteral("CALL opng_E_Let('%1', '%2', '', '%3')").arg(QLatin1String(action), guid, QLatin1String(v2)));
    }
    static void postCorr(Station &st, const QString &action, const QString &guid, const QString &lock = QString())
    {
        st->ExecuteDirect(QStringLiteral("CALL opng_E_LetPostCorr('%1', '%2', '%3', '')").arg(action, guid, lock));
    }
    // A saved invoice: 3 of the goods at 10.00 less 10 % (27.00 net, 6.21
    // VAT, 33.21 gross).
    static QString savedInvoice(Station &st)
    {
        const QString g = NewGuid();
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, '', '', '', "
                                         "0, '', '', '')")
                              .arg(g, CorrKontrah));
        st->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
        const QString pos = Value(*st, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '1', "
                                                      "'0', '', '', '', '')")
                                           .arg(g, CorrGoods));
        st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = 3, cenanet = 10, rabat = 10, Rodzaj_Przeliczenia = 0 "
                                         "WHERE GUID = '%1'")
                              .arg(pos));
        corrLet(st, "PO.AfterPost", g, "");
        corrLet(st, "Apply", g);
        corrLet(st, "Clear", g);
        return g;
    }
    // A new correction (kind 3) of the invoice on the station's copy.
    static QString newCorrection(Station &st, const QString &invoice)
    {
        const QString k = NewGuid();
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(k));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 3, 1, 'KOR', 4, '%2', 0, 1, -1, 0, '', '', "
                                         "'%3', 0, '', '', '')")
                              .arg(k, CorrKontrah, invoice));
        return k;
    }
    static QHash<QString, QString> corrRow(Station &st, const QString &k)
    {
        return Row(*st, QStringLiteral("SELECT * FROM oppo_corr_e WHERE IdnOper_corr = '%1'").arg(k));
    }
    static void setRow(Station &st, const QString &k, const QString &assignments)
    {
        st->ExecuteDirect(QStringLiteral("UPDATE oppo_corr_e SET %1 WHERE IdnOper_corr = '%2'").arg(assignments, k));
    }
};

// A row of the corrected invoice starts as it was; a typed quantity is
// counted from the row's net price, a typed gross in mode 4; the
// correction's position holds the differences, the header their sums, and
// the save stores them. A second correction starts from what the first left.
TEST_F(EditCopyCorrections, RowsAreCountedInTheirModesAndSavedAsDifferences)
{
    Station ewa = LoggedOn(CorrEwa, QStringLiteral("ewa"));
    const QString fv = savedInvoice(ewa);
    const QString k = newCorrection(ewa, fv);
    auto row = corrRow(ewa, k);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value("b_ilosc"), "3");
    EXPECT_EQ(row.value("j_ilosc"), "3");
    EXPECT_EQ(row.value("b_wartbrt"), "33.21");
    EXPECT_EQ(row.value("b_towrsymb"), "SER");
    EXPECT_EQ(row.value("Changed"), "0");
    // An unchanged row gives a zero position; the zero-quantity question
    // passes correction positions by.
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT CONCAT(COUNT(*), '/', SUM(ilosc = 0), '/', MAX(GUIDKorPO)) FROM oppo_e "
                                         "WHERE IdnOper_e = '%1'")
                              .arg(k)),
              QStringLiteral("1/1/") + row.value("GUID_orig"));
    EXPECT_TRUE(Rows(*ewa, QStringLiteral("CALL opng_E_Let('CheckBeforeApply', '%1', 'PozycjeZerowe', '1')").arg(k)).empty());

    const struct {
        const char *name, *set;
        const char *net, *vat, *gross, *price;
    } cases[] = {
        {"mode 0: the quantity", "j_ilosc = 2", "18", "4.14", "22.14", "10"},
        {"mode 0: the net price", "j_cenanet = 12.5", "22.5", "5.18", "27.68", "12.5"},
        {"mode 4: the gross", "j_Rodzaj_Przeliczenia = 4, j_wartbrt = 24.6", "20", "4.6", "24.6", nullptr},
        {"mode 6: nothing counted", "j_Rodzaj_Przeliczenia = 6, j_ilosc = 1", "20", "4.6", "24.6", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setRow(ewa, k, QString::fromLatin1(c.set));
        postCorr(ewa, QString(), k);
        row = corrRow(ewa, k);
        EXPECT_EQ(row.value("j_wartnet"), QString::fromLatin1(c.net));
        EXPECT_EQ(row.value("j_wartvat"), QString::fromLatin1(c.vat));
        EXPECT_EQ(row.value("j_wartbrt"), QString::fromLatin1(c.gross));
        if (c.price) {
            EXPECT_EQ(row.value("j_cenanet"), QString::fromLatin1(c.price));
        }
        EXPECT_EQ(row.value("Changed"), "1");
        const double dNet = row.value("j_wartnet").toDouble() - 27, dGross = row.value("j_wartbrt").toDouble() - 33.21;
        EXPECT_NEAR(row.value("d_wartnet").toDouble(), dNet, 1e-9);
        EXPECT_NEAR(row.value("d_wartbrt").toDouble(), dGross, 1e-9);
        const auto pos = Row(*ewa, QStringLiteral("SELECT ilosc, wartnet, wartbrt, ilosc_Bylo FROM oppo_e WHERE "
                                                  "IdnOper_e = '%1'")
                                       .arg(k));
        EXPECT_EQ(pos.value("ilosc").toDouble(), row.value("d_ilosc").toDouble());
        EXPECT_NEAR(pos.value("wartbrt").toDouble(), dGross, 1e-9);
        EXPECT_EQ(pos.value("ilosc_Bylo"), "3");
        // The header's net is the rows' differences; its VAT is the VAT
        // table's, counted from the rate's net sum as for any document.
        const auto head = Row(*ewa, QStringLiteral("SELECT netto, vat FROM opng_e WHERE GUID = '%1'").arg(k));
        EXPECT_NEAR(head.value("netto").toDouble(), dNet, 1e-9);
        EXPECT_NEAR(head.value("vat").toDouble(), std::round(dNet * 23) / 100, 1e-9);
    }
    // Back to mode 0 with 2 pieces at 10.00 less 10 %, then saved.
    setRow(ewa, k, QStringLiteral("j_Rodzaj_Przeliczenia = 0, j_ilosc = 2, j_cenanet = 10, j_rabat = 10"));
    postCorr(ewa, u"Update.all.oppo_corr_e.rows"_s, k);
    EXPECT_EQ(corrRow(ewa, k).value("d_wartbrt"), "-11.07");
    corrLet(ewa, "Apply", k);
    corrLet(ewa, "Clear", k);
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT brutto FROM opng WHERE GUID = '%1'").arg(k)), "-11.07");
    const auto stored = Row(*admin, QStringLiteral("SELECT o.ilosc, o.wartnet, o.wartbrt, o.GUIDKorPO = p.GUID AS linked "
                                                   "FROM oppo o JOIN oppo p ON p.GUIDNg = '%1' WHERE o.GUIDNg = '%2'")
                                        .arg(fv, k));
    EXPECT_EQ(stored.value("ilosc"), "-1");
    EXPECT_EQ(stored.value("wartnet"), "-9");
    EXPECT_EQ(stored.value("linked"), "1");

    // Opened again: it was what the invoice was, it is what it made.
    ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init('EDIT', '%1', '', '', '')").arg(k));
    row = corrRow(ewa, k);
    EXPECT_EQ(row.value("b_ilosc"), "3");
    EXPECT_EQ(row.value("j_ilosc"), "2");
    EXPECT_EQ(row.value("Changed"), "1");
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT COUNT(*) FROM oppo_e WHERE IdnOper_e = '%1'").arg(k)), "1");
    corrLet(ewa, "Clear", k);

    // A second correction of the invoice: what was is after the first.
    const QString k2 = newCorrection(ewa, fv);
    row = corrRow(ewa, k2);
    EXPECT_EQ(row.value("b_ilosc"), "2");
    EXPECT_EQ(row.value("b_wartbrt"), "22.14");
    corrLet(ewa, "Clear", k2);
}

// A correction stored without naming the positions it corrects opens with
// each of its positions on the invoice's position of the same goods: the
// row shows what it made, no second position is added, and the save stores
// the link.
TEST_F(EditCopyCorrections, ACorrectionStoredWithoutLinksOpensOnItsPositions)
{
    Station ewa = LoggedOn(CorrEwa, QStringLiteral("ewa"));
    const QString fv = savedInvoice(ewa);
    const QString k = newCorrection(ewa, fv);
    setRow(ewa, k, QStringLiteral("j_ilosc = 2"));
    postCorr(ewa, QString(), k);
    corrLet(ewa, "Apply", k);
    corrLet(ewa, "Clear", k);
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("UPDATE oppo SET GUIDKorPO = '' WHERE GUIDNg = '%1'").arg(k));

    ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init('EDIT', '%1', '', '', '')").arg(k));
    const auto row = corrRow(ewa, k);
    EXPECT_EQ(row.value("b_ilosc"), "3");
    EXPECT_EQ(row.value("j_ilosc"), "2");
    EXPECT_EQ(row.value("Changed"), "1");
    EXPECT_EQ(row.value("deleted"), "0");
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT CONCAT(COUNT(*), '/', CAST(SUM(ilosc) AS DOUBLE)) FROM oppo_e WHERE IdnOper_e = '%1'").arg(k)),
              "1/-1");
    corrLet(ewa, "Apply", k);
    corrLet(ewa, "Clear", k);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(COUNT(*), '/', SUM(o.GUIDKorPO = p.GUID), '/', "
                                           "CAST(SUM(o.ilosc) AS DOUBLE)) "
                                           "FROM oppo o JOIN oppo p ON p.GUIDNg = '%1' WHERE o.GUIDNg = '%2'")
                              .arg(fv, k)),
              "1/1/-1");
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT brutto FROM opng WHERE GUID = '%1'").arg(k)), "-11.07");
}

// Corrections of generated invoices saved through the copy: each gets its
// number from its kind's mask (its warehouse document's too), and the
// goods' stock, the movement rows and the stock statement all count an
// invoice as an issue, a lowered quantity as goods coming back into the
// warehouse the invoice issued from and a raised one as a further issue.
TEST_F(EditCopyCorrections, CorrectionsAreNumberedAndTheirReturnsAgreeInStockAndStatement)
{
    const QString goods = QStringLiteral("{00000000-0000-0000-0000-0000000C0F02}");
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', "
                                        "'Mleko 1 l', 15)")
                             .arg(goods));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 500)").arg(goods));
    admin->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask = 'KFV %N/%YYYY', wspolna = 0 WHERE rodzaj = 3"));
    admin->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask = 'PZK %N/%YYYY', wspolna = 0 WHERE rodzaj = 16"));
    Station ewa = LoggedOn(CorrEwa, QStringLiteral("ewa"));
    struct Case {
        int sold, kept;
    };
    // The smallest case that lost the number and the return first, the
    // smallest raise that came back as a return, then generated ones, lower
    // and higher.
    std::vector<Case> cases{{2, 1}, {1, 2}};
    std::mt19937 rng(163);
    for (int i = 0; i < 10; ++i) {
        const int sold = std::uniform_int_distribution<int>(1, 9)(rng);
        int kept = std::uniform_int_distribution<int>(0, sold + 4)(rng);
        cases.push_back({sold, kept == sold ? sold + 1 : kept});
    }
    int sold = 0, back = 0;
    QSet<QString> numbers;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("sold %1, kept %2").arg(c.sold).arg(c.kept).toStdString());
        const QString fv = NewGuid();
        ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(fv));
        ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, '', '', '', "
                                          "0, '', '', '')")
                               .arg(fv, CorrKontrah));
        ewa->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
        const QString pos = Value(*ewa, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '1', "
                                                       "'0', '', '', '', '')")
                                            .arg(fv, goods));
        ewa->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = %1, cenanet = 2.5, Rodzaj_Przeliczenia = 0 "
                                          "WHERE GUID = '%2'")
                               .arg(c.sold)
                               .arg(pos));
        corrLet(ewa, "PO.AfterPost", fv, "");
        corrLet(ewa, "Apply", fv);
        corrLet(ewa, "Clear", fv);
        const QString k = newCorrection(ewa, fv);
        setRow(ewa, k, QStringLiteral("j_ilosc = %1").arg(c.kept));
        postCorr(ewa, QString(), k);
        corrLet(ewa, "Apply", k);
        corrLet(ewa, "Clear", k);
        // A lowered quantity comes back, a raised one is issued as well.
        sold += std::max(c.sold, c.kept);
        back += std::max(c.sold - c.kept, 0);

        const auto head = Row(*admin, QStringLiteral("SELECT nrdokfin, nrdokmag FROM opng WHERE GUID = '%1'").arg(k));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^KFV \\d+/\\d{4}$")).match(head.value("nrdokfin")).hasMatch())
            << head.value("nrdokfin").toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^PZK \\d+/\\d{4}$")).match(head.value("nrdokmag")).hasMatch())
            << head.value("nrdokmag").toStdString();
        EXPECT_FALSE(numbers.contains(head.value("nrdokfin")));
        numbers.insert(head.value("nrdokfin"));

        // What the stored positions say, against the stock row, the
        // movement rows and the statement.
        const double moved = back - sold;
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CAST(ilosc AS DOUBLE) FROM TowrPo WHERE IdnTowr = '%1' AND "
                                               "Magazyn = 1")
                                    .arg(goods))
                      .toDouble(),
                  500 + moved);
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(CAST(SUM(ilosc) AS DOUBLE), '/', "
                                               "CAST(SUM(IF(przychod = 1, ilosc, 0)) AS DOUBLE), '/', "
                                               "CAST(SUM(IF(przychod = 0, -ilosc, 0)) AS DOUBLE)) FROM oppo_mag "
                                               "WHERE idntowr = '%1' AND magazyn = 1")
                                    .arg(goods)),
                  QStringLiteral("%1/%2/%3").arg(moved).arg(back).arg(sold));
        ewa->ExecuteDirect(QStringLiteral("CALL zelto_stan_mag_towaru('CREATE_TABLE_FOR_MAGAZYNY', '', 0, '', '', '', '', "
                                          "'', '', '')"));
        ewa->ExecuteDirect(QStringLiteral("CALL zelto_stan_mag_towaru('0', '%1', 1, '', '', '', '', '', '', '')").arg(goods));
        EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT CONCAT(przyjeto, '/', wydano, '/', stan) FROM "
                                             "t_stan_mag_towaru_work")),
                  QStringLiteral("%1/%2/%3").arg(back).arg(sold).arg(moved));
    }
}

// A corrected row cannot be removed; restored to what it was (and locked)
// it can, and its position goes; "Update.all" leaves a locked row as it is.
TEST_F(EditCopyCorrections, ACorrectedRowIsNotRemovedUntilRestored)
{
    Station ewa = LoggedOn(CorrEwa, QStringLiteral("ewa"));
    const QString k = newCorrection(ewa, savedInvoice(ewa));
    setRow(ewa, k, QStringLiteral("j_ilosc = 1"));
    postCorr(ewa, QString(), k);
    EXPECT_EQ(Refused([&] { setRow(ewa, k, QStringLiteral("deleted = 1")); }),
              QStringLiteral("Nie można usunąć pozycji skorygowanej."));

    const QString rowGuid = corrRow(ewa, k).value("GUID");
    postCorr(ewa, u"Reset.to.oryginal.1.oppo_corr_e.row"_s, rowGuid, u"1"_s);
    auto row = corrRow(ewa, k);
    EXPECT_EQ(row.value("j_ilosc"), "3");
    EXPECT_EQ(row.value("Fixed"), "1");
    EXPECT_EQ(row.value("Changed"), "0");
    // Locked: a typed price is not counted into its values.
    setRow(ewa, k, QStringLiteral("j_cenanet = 50"));
    postCorr(ewa, u"Update.all.oppo_corr_e.rows"_s, k);
    EXPECT_EQ(corrRow(ewa, k).value("j_wartnet"), "27");
    setRow(ewa, k, QStringLiteral("j_cenanet = 10"));

    setRow(ewa, k, QStringLiteral("deleted = 1"));
    postCorr(ewa, QString(), k);
    EXPECT_EQ(corrRow(ewa, k).value("Changed"), "2");
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT COUNT(*) FROM oppo_e WHERE IdnOper_e = '%1'").arg(k)), "0");
    corrLet(ewa, "Clear", k);
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM oppo_corr_e WHERE IdnOper_corr = '%1'").arg(k)),
              "0");
}

// A row whose rate is changed takes the corrected position off at its old
// rate and puts it on at the new one: each rate's row of the copy's VAT
// table is what the invoice holds at that rate after the correction minus
// before it, whatever else the row changes, back and forth; the save
// stores that table, the stored correction opens on it again, and a
// position removed from the copy takes both its moves with it.
TEST_F(EditCopyCorrections, ARateChangeMovesTheNetFromTheOldRateToTheNew)
{
    Station ewa = LoggedOn(CorrEwa, QStringLiteral("ewa"));
    const QString fv = savedInvoice(ewa);
    const QString k = newCorrection(ewa, fv);
    // "rate:net:VAT" of the copy's rows that hold anything, then the header's
    // "net|VAT|gross".
    auto table = [&] {
        return Value(*ewa, QStringLiteral("SELECT CONCAT(IFNULL((SELECT GROUP_CONCAT(CONCAT_WS(':', idnvat, "
                                          "CAST(netto AS DOUBLE), CAST(vat AS DOUBLE)) ORDER BY idnvat) FROM opng_vat_e "
                                          "WHERE IdnOper_e = '%1' AND (netto <> 0 OR vat <> 0)), ''), ' ', "
                                          "CONCAT_WS('|', CAST(netto AS DOUBLE), CAST(vat AS DOUBLE), CAST(brutto AS DOUBLE))) "
                                          "FROM opng_e WHERE GUID = '%1'")
                                .arg(k));
    };
    const struct {
        const char *name, *set, *expected;
    } steps[] = {
        {"the rate alone: 27 net at 8 % for 23 %", "j_idnvat = 16", "15:-27:-6.21,16:27:2.16 0|-4.05|-4.05"},
        {"the quantity too: 2 pieces at 8 %", "j_ilosc = 2", "15:-27:-6.21,16:18:1.44 -9|-4.77|-13.77"},
        {"back to the old rate: one piece less", "j_idnvat = 15", "15:-9:-2.07 -9|-2.07|-11.07"},
        {"the new rate again", "j_idnvat = 16", "15:-27:-6.21,16:18:1.44 -9|-4.77|-13.77"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        setRow(ewa, k, QString::fromLatin1(step.set));
        postCorr(ewa, QString(), k);
        EXPECT_EQ(table(), QString::fromLatin1(step.expected));
    }
    corrLet(ewa, "Apply", k);
    corrLet(ewa, "Clear", k);
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', CAST(netto AS DOUBLE), CAST(vat AS DOUBLE), "
                                           "CAST(tabwartnetto10 AS DOUBLE), CAST(tabwartvat10 AS DOUBLE), "
                                           "CAST(tabwartnetto11 AS DOUBLE), CAST(tabwartvat11 AS DOUBLE)) FROM opng "
                                           "WHERE GUID = '%1'")
                              .arg(k)),
              "-9|-4.77|-27|-6.21|18|1.44");
    // Its position keeps the differences the row gave (not counted again as
    // a quantity times a price).
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', idnvat_Bylo, idnvat, CAST(ilosc AS DOUBLE), "
                                           "CAST(wartnet AS DOUBLE), CAST(wartvat AS DOUBLE), CAST(wartbrt AS DOUBLE)) "
                                           "FROM oppo WHERE GUIDNg = '%1'")
                              .arg(k)),
              "15|16|-1|-9|-4.77|-13.77");
    // The server's count of a saved document's table (the classic save's
    // and the print's) gives the table the copy stored.
    admin->ExecuteDirect(QStringLiteral("CALL erp_vat_tools('Update.oper', '%1', '', '', '', '')").arg(k));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', CAST(netto AS DOUBLE), CAST(vat AS DOUBLE), "
                                           "CAST(tabwartnetto10 AS DOUBLE), CAST(tabwartvat10 AS DOUBLE), "
                                           "CAST(tabwartnetto11 AS DOUBLE), CAST(tabwartvat11 AS DOUBLE)) FROM opng "
                                           "WHERE GUID = '%1'")
                              .arg(k)),
              "-9|-4.77|-27|-6.21|18|1.44");

    ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init('EDIT', '%1', '', '', '')").arg(k));
    EXPECT_EQ(table(), "15:-27:-6.21,16:18:1.44 -9|-4.77|-13.77");
    ewa->ExecuteDirect(QStringLiteral("DELETE FROM oppo_e WHERE IdnOper_e = '%1'").arg(k));
    corrLet(ewa, "PO.AfterPost", k, "");
    EXPECT_EQ(table(), " 0|0|0");
    corrLet(ewa, "Clear", k);
}

// Another station holding the program's account: it can neither write the
// rows nor run their actions on Ewa's copy, even with a temporary table in
// place of the rows; an unknown action and a call inside an open
// transaction are refused and change nothing.
TEST_F(EditCopyCorrections, AnotherStationCannotTouchTheRows)
{
    Station ewa = LoggedOn(CorrEwa, QStringLiteral("ewa"));
    Station jan = LoggedOn(CorrJan, QStringLiteral("jan"));
    const QString k = newCorrection(ewa, savedInvoice(ewa));
    const QString rowGuid = corrRow(ewa, k).value("GUID");
    EXPECT_EQ(Refused([&] {
                  jan->ExecuteDirect(QStringLiteral("UPDATE oppo_corr_e SET j_ilosc = 100 WHERE IdnOper_corr = '%1'").arg(k));
              }),
              QStringLiteral("Kopia edycyjna dokumentu nie należy do tej sesji programu."));
    // A table of the rows' name in his session points the routines nowhere else.
    jan->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE oppo_corr_e (GUID VARCHAR(38), IdnOper_corr VARCHAR(38))"));
    jan->ExecuteDirect(QStringLiteral("INSERT INTO oppo_corr_e VALUES ('%1', '%2')").arg(rowGuid, k));
    const struct {
        const char *name, *sql;
    } attacks[] = {
        {"the post", "CALL opng_E_LetPostCorr('', '%1', '', '')"},
        {"the recount", "CALL opng_E_LetPostCorr('Update.all.oppo_corr_e.rows', '%1', '', '')"},
        {"the restore", "CALL opng_E_LetPostCorr('Reset.to.oryginal.1.oppo_corr_e.row', '%2', '1', '')"},
        {"the window's apply", "CALL zelto_oppo_corr('edit.after apply oppo_corr_e', '%1', '', '', '')"},
        {"the inner fill", "CALL _ng_e_corr_fill('%1', '')"},
        {"the inner differences", "CALL _ng_e_corr_diff('%1', '')"},
    };
    for (const auto &a : attacks) {
        SCOPED_TRACE(a.name);
        EXPECT_FALSE(Refused([&] { jan->ExecuteDirect(QString::fromLatin1(a.sql).arg(k, rowGuid)); }).isEmpty());
    }
    EXPECT_FALSE(Refused([&] { postCorr(ewa, u"Drop.everything"_s, k); }).isEmpty());
    ewa->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_FALSE(Refused([&] { postCorr(ewa, QString(), k); }).isEmpty());
    ewa->ExecuteDirect(QStringLiteral("ROLLBACK"));
    const auto row = Row(*AdminConnection(), QStringLiteral("SELECT j_ilosc, Fixed, deleted FROM oppo_corr_e WHERE GUID = '%1'")
                                                 .arg(rowGuid));
    EXPECT_EQ(row.value("j_ilosc"), "3");
    EXPECT_EQ(row.value("Fixed"), "0");
    EXPECT_EQ(row.value("deleted"), "0");
    corrLet(ewa, "Clear", k);
}

}   // namespace

// ---------------------------------------------------------------- the window

#include "RecordingWork.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/windows/E_OpngE.h"
#include "trade/editors/windows/E_Oppo_corrE.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "services/ShellServices.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QTableView>

namespace {

const QString CorrWinEwa = QStringLiteral("{00000000-0000-0000-0000-0000000C1E01}");
const QString CorrWinBread = QStringLiteral("{00000000-0000-0000-0000-0000000C1F02}");

// The correction rows' window over a station's copy: the station's
// connection is the program's work connection.
class EditCopyCorrectionsWindow : public EditCopyCorrections {
protected:
    static void SetUpTestSuite()
    {
        EditCopyCorrections::SetUpTestSuite();
        AdminConnection()->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'CHLEB', 'Chleb razowy', 16)")
                .arg(CorrWinBread));
        AdminConnection()->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 1000)").arg(CorrWinBread));
    }
    void SetUp() override
    {
        st = LoggedOn(CorrWinEwa, QStringLiteral("ewa"));
        work = std::make_shared<RecordingWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("ewa")));
    }
    void TearDown() override { Services::Install<IConnectSupport>(nullptr); }
    // A correction copy of a saved invoice of cheese (3 at 10.00 less 10 %)
    // and bread (2 at 4.00).
    QString correctionOfTwo()
    {
        const QString fv = NewGuid();
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(fv));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, '', '', '', "
                                         "0, '', '', '')")
                              .arg(fv, CorrKontrah));
        for (const auto &[goods, set] : {std::pair{CorrGoods, "ilosc = 3, cenanet = 10, rabat = 10"},
                                         std::pair{CorrWinBread, "ilosc = 2, cenanet = 4, rabat = 0"}}) {
            st->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
            const QString pos = Value(*st, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '1', "
                                                          "'0', '', '', '', '')")
                                               .arg(fv, goods));
            st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET %1, Rodzaj_Przeliczenia = 0 WHERE GUID = '%2'")
                                  .arg(QLatin1String(set), pos));
            corrLet(st, "PO.AfterPost", fv, "");
        }
        corrLet(st, "Apply", fv);
        corrLet(st, "Clear", fv);
        return newCorrection(st, fv);
    }
    static QString cell(TEOppo_corrE &w, int line, int column)
    {
        return w.Grid->model()->index(w.CurrentRecord() * 3 + line, column).data().toString();
    }

    FakeServicesScope services;
    Station st;
    std::shared_ptr<RecordingWork> work;
};

// Each row in three lines; the typed quantity counted on the server and
// shown in "Jest" and "Różnica"; the mode moves the typed amount; a
// corrected row is not removed, a restored one is and shows grey and
// read-only under "Usunięte"; the pictures at both fonts.
TEST_F(EditCopyCorrectionsWindow, TheRowsAreTypedInTheirModesAndRemovedWhenAsTheyWere)
{
    const QString k = correctionOfTwo();
    TEOppo_corrE w(k);
    QAbstractItemModel *m = w.Grid->model();
    ASSERT_EQ(m->rowCount(), 6) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(w.LabelTytul->text(), QStringLiteral("Korektor sp. z o.o."));
    EXPECT_EQ(m->index(0, TEOppo_corrE::colLinia).data().toString(), QStringLiteral("Było"));
    EXPECT_EQ(m->index(1, TEOppo_corrE::colLinia).data().toString(), QStringLiteral("Jest"));
    EXPECT_EQ(m->index(2, TEOppo_corrE::colLinia).data().toString(), QStringLiteral("Różnica"));
    EXPECT_TRUE(w.Grid->isColumnHidden(TEOppo_corrE::colGrupa));
    w.SetCurrentRow(0);
    EXPECT_EQ(cell(w, 0, TEOppo_corrE::colSymbol), QStringLiteral("SER"));
    EXPECT_TRUE(w.IsEditable(TEOppo_corrE::lineJest, TEOppo_corrE::colCenaNet));
    EXPECT_FALSE(w.IsEditable(TEOppo_corrE::lineBylo, TEOppo_corrE::colIlosc));
    EXPECT_FALSE(w.IsEditable(TEOppo_corrE::lineJest, TEOppo_corrE::colWartBrt));

    // Typed through the grid's model as the cell editor does.
    ASSERT_TRUE(m->setData(m->index(1, TEOppo_corrE::colIlosc), QStringLiteral("2"), Qt::EditRole))
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(cell(w, 1, TEOppo_corrE::colWartBrt), QStringLiteral("22,14"));
    EXPECT_EQ(cell(w, 2, TEOppo_corrE::colWartBrt), QStringLiteral("-11,07"));
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT brutto FROM opng_e WHERE GUID = '%1'").arg(k)), QStringLiteral("-11.07"));

    const struct {
        int mode, typed, painted;
    } modes[] = {{4, TEOppo_corrE::colWartBrt, TEOppo_corrE::colWartBrt},
                 {5, TEOppo_corrE::colCenaBrt, TEOppo_corrE::colCenaBrt},
                 {1, TEOppo_corrE::colWartNetWal, TEOppo_corrE::colWartNetWal},
                 {6, -1, TEOppo_corrE::colWartVat},
                 {0, TEOppo_corrE::colCenaNet, TEOppo_corrE::colCenaNet}};
    for (const auto &c : modes) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(w.SetJestValue(TEOppo_corrE::colTryb, QString::number(c.mode)));
        for (int col : {TEOppo_corrE::colCenaNet, TEOppo_corrE::colCenaBrt, TEOppo_corrE::colWartNet,
                        TEOppo_corrE::colWartNetWal, TEOppo_corrE::colWartBrtWal, TEOppo_corrE::colWartVat,
                        TEOppo_corrE::colWartBrt})
            EXPECT_EQ(w.IsEditable(TEOppo_corrE::lineJest, col), col == c.typed) << col;
        EXPECT_TRUE(w.IsModeColumn(c.painted));
    }
    EXPECT_TRUE(SavePicture(&w, QStringLiteral("oppo_corre.png")));
    EXPECT_TRUE(SaveLargePicture(&w, QStringLiteral("oppo_corre_large.png")));

    // A corrected row stays; restored, it goes, and "Usunięte" shows it.
    w.ExecuteDelete();
    EXPECT_EQ(services.Screen->Calls.filter(TEOppo_corrE::CorrectedRowText).size(), 1);
    EXPECT_EQ(m->rowCount(), 6);
    w.ExecuteResetToOriginal(false);
    EXPECT_EQ(cell(w, 1, TEOppo_corrE::colIlosc), QStringLiteral("3,0000"));
    w.ExecuteDelete();
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM oppo_e WHERE IdnOper_e = '%1'").arg(k)), QStringLiteral("1"));
    w.SetView(TEOppo_corrE::vDeleted);
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(cell(w, 0, TEOppo_corrE::colSymbol), QStringLiteral("SER"));
    EXPECT_FALSE(w.IsEditable(TEOppo_corrE::lineJest, TEOppo_corrE::colIlosc));
    EXPECT_EQ(m->index(1, TEOppo_corrE::colIlosc).data(Qt::BackgroundRole).value<QColor>(), QColor(223, 223, 223));
    EXPECT_FALSE(w.ActionUsun->isEnabled());
    w.SetView(TEOppo_corrE::vChanged);
    EXPECT_EQ(m->rowCount(), 0);

    // No grouping position: "Koryguj grupę" does nothing.
    w.SetView(TEOppo_corrE::vAll);
    bool asked = false;
    w.EditGroup = [&asked](TDataSet *) { return asked = true; };
    w.ExecuteGroupCorrection();
    EXPECT_FALSE(asked);
    corrLet(st, "Clear", k);
}

// The header editor's "Pokaż pozycje" of a correction opens the rows'
// window (not the positions form); a remark typed there reaches the
// correction's position.
TEST_F(EditCopyCorrectionsWindow, TheHeaderEditorOpensTheRowsOfACorrection)
{
    const QString k = correctionOfTwo();
    TEOpngE doc(k);
    QString opened;
    WhenModalShown([&opened](QWidget *shown) {
        opened = QString::fromLatin1(shown->metaObject()->className());
        if (auto *rows = qobject_cast<TEOppo_corrE *>(shown)) {
            rows->AskText = [](const QString &, QString &text) {
                text = QStringLiteral("zwrot towaru");
                return true;
            };
            rows->ExecuteAddRemarks();
            rows->ActionZamknij->trigger();
        } else {
            shown->close();
        }
    });
    doc.ShowPositions(false);
    EXPECT_EQ(opened, QStringLiteral("TEOppo_corrE"));
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM oppo_e WHERE IdnOper_e = '%1' AND uwagi = 'zwrot towaru'").arg(k)),
              QStringLiteral("1"));
    corrLet(st, "Clear", k);
}

}   // namespace
