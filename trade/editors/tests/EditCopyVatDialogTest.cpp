// The VAT table dialog of the edit copy against the real server: what the
// dialog shows after a typed amount is what the server completes and keeps
// (generated cases over rates, document rates, fields and what was typed
// before), a typed row stays as typed while the positions change, through
// the apply and in the next copy of the saved document; the dialog driven
// by keys from the document window; the rows as another station or a
// hostile caller holding the program's account would use them.

#include "EditCopyServerFixture.h"
#include "RecordingWork.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/D_OpngE.h"
#include "trade/editors/windows/E_NgEVatDlg.h"
#include "trade/editors/windows/E_OpngE.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "grids/JDBGrid.h"
#include "ui/Button.h"
#include "ui/DataSetTableModel.h"

#include "calc/FixedPointMoney.h"
#include "core/FormatFloat.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QRandomGenerator>
#include <QTest>

using Money::ToFixed4;

namespace {

const QString VatEwa = QStringLiteral("{00000000-0000-0000-0000-0000000000E5}");
const QString VatJan = QStringLiteral("{00000000-0000-0000-0000-0000000000A5}");
const QString VatBuyer = QStringLiteral("{00000000-0000-0000-0000-0000000000C5}");
const QString Milk = QStringLiteral("{00000000-0000-0000-0000-0000000000F5}");
const QString Bread = QStringLiteral("{00000000-0000-0000-0000-0000000000F6}");

class EditCopyVatDialog : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('%1', 'ODBIORCA', "
                                            "'Odbiorca sp. z o.o.', '5260001246')")
                                 .arg(VatBuyer));
        // Milk at 23 % (id 15), bread at 8 % (id 16).
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', 'Mleko', "
                                            "15), ('%2', 'CHLEB', 'Chleb', 16)")
                                 .arg(Milk, Bread));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 1000), ('%2', 1, 1000)")
                .arg(Milk, Bread));
    }
    void SetUp() override
    {
        st = LoggedOn(VatEwa, QStringLiteral("ewa"));
        work = std::make_shared<RecordingWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
    }
    void TearDown() override { Services::Install<IConnectSupport>(nullptr); }

    // A new invoice in the currency at the rate with a position of each goods
    // (quantity and net price; its positions' values in the currency).
    QString newInvoice(int waluta, const char *kurs, const char *milkPrice = "25", const char *breadPrice = "10")
    {
        const QString g = NewGuid();
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'ewa', '', '')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, %3, 'ewa', '', '', "
                                         "0, '', '', '')")
                              .arg(g, VatBuyer)
                              .arg(waluta));
        st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET kurs = %1 WHERE GUID = '%2'").arg(QLatin1String(kurs), g));
        addPosition(g, Milk, "2", milkPrice);
        addPosition(g, Bread, "1", breadPrice);
        return g;
    }
    void addPosition(const QString &g, const QString &goods, const char *ilosc, const char *cena)
    {
        st->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
        const QString pos = Value(*st, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '1', '0', "
                                                      "'', '', '', '')")
                                           .arg(g, goods));
        st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = %1, cenanet = %2, Rodzaj_Przeliczenia = 0 WHERE GUID = "
                                         "'%3'")
                              .arg(QLatin1String(ilosc), QLatin1String(cena), pos));
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
    }
    void toNg(const QString &g)
    {
        st->ExecuteDirect(QStringLiteral("CALL _ng_E_LetPost('vat.to.ng', 'OP', '%1', '', '')").arg(g));
    }
    // The row of a rate as the server keeps it: the six amounts to the
    // 0.0001 and Fixed, "/"-separated.
    QString serverRow(const QString &g, int idVat)
    {
        return Value(*st, QStringLiteral("SELECT CONCAT_WS('/', netto, vat, brutto, NettoWal, VatWal, BruttoWal, Fixed) "
                                         "FROM opng_vat_e WHERE IdnOper_e = '%1' AND idnvat = %2")
                              .arg(g)
                              .arg(idVat));
    }
    static QString dialogRow(TENgEVatDlg &d)
    {
        QStringList out;
        for (const char *f : {"Netto", "Vat", "Brutto", "NettoWal", "VatWal", "BruttoWal"})
            out << ToFixed4(d.cds_edit_ng_vat->FieldByName(QLatin1String(f))->AsCurrency());
        out << d.cds_edit_ng_vat->FieldByName(QStringLiteral("Fixed"))->AsString();
        return out.join(u'/');
    }
    // Types the text into the row's cell as the grid's editor hands it on.
    static bool type(TENgEVatDlg &d, int idVat, const QString &field, const QString &text)
    {
        EXPECT_TRUE(d.cds_edit_ng_vat->Locate(QStringLiteral("IdVat"), Variant(idVat)));
        TDataSetTableModel *m = d.GridVat->Model();
        const int column = d.GridVat->ColumnIndexByFieldName(field);
        EXPECT_GE(column, 0) << field.toStdString();
        return m->setData(m->index(m->CurrentRow(), column), text, Qt::EditRole);
    }

    FakeServicesScope services;
    Station st;
    std::shared_ptr<RecordingWork> work;
};

// The plan's cases: a currency amount typed on an automatic row counts the
// PLN amounts at the rate; typed on a row typed in PLN it changes only the
// currency amounts; the same value again changes nothing; OK writes the
// rows without making them the header's ('vat.to.ng' is the caller's).
TEST_F(EditCopyVatDialog, TheDialogsRulesAndItsOk)
{
    const QString g = newInvoice(978, "4");
    {
        TENgEVatDlg d(g);
        ASSERT_TRUE(type(d, 15, QStringLiteral("NettoWal"), QStringLiteral("100")));
        EXPECT_EQ(dialogRow(d), QStringLiteral("400.0000/92.0000/492.0000/100.0000/23.0000/123.0000/1"));
        // The same value again: nothing changes, Fixed stays.
        ASSERT_TRUE(type(d, 15, QStringLiteral("NettoWal"), QStringLiteral("100,00")));
        EXPECT_EQ(dialogRow(d), QStringLiteral("400.0000/92.0000/492.0000/100.0000/23.0000/123.0000/1"));
        // A PLN amount on the bread row, then its currency: only the currency moves.
        ASSERT_TRUE(type(d, 16, QStringLiteral("Brutto"), QStringLiteral("108")));
        ASSERT_TRUE(type(d, 16, QStringLiteral("NettoWal"), QStringLiteral("30")));
        EXPECT_EQ(dialogRow(d), QStringLiteral("100.0000/8.0000/108.0000/30.0000/2.4000/32.4000/2"));
        EXPECT_TRUE(d.ActionZapisz->isEnabled());
        d.show();
        work->Sent.clear();
        Child<TButton>(&d, "BtnOK")->click();
        EXPECT_EQ(d.ModalResult(), mrOk);
        EXPECT_TRUE(work->Sent.filter(QStringLiteral("vat.to.ng")).isEmpty()) << work->Sent.join(u'\n').toStdString();
    }
    EXPECT_EQ(serverRow(g, 15), QStringLiteral("400.0000/92.0000/492.0000/100.0000/23.0000/123.0000/1"));
    EXPECT_EQ(serverRow(g, 16), QStringLiteral("100.0000/8.0000/108.0000/30.0000/2.4000/32.4000/2"));
    // The header follows once the table is made its own.
    toNg(g);
    const auto h = Row(*st, QStringLiteral("SELECT netto, vat, brutto, tabwartnetto10, tabwartvat10, tabwartnetto11, "
                                           "BruttoWal, blokada_przeliczenia_tab_vat AS b FROM opng_e WHERE GUID = '%1'")
                                .arg(g));
    EXPECT_EQ(h.value(QStringLiteral("netto")), QStringLiteral("500"));
    EXPECT_EQ(h.value(QStringLiteral("vat")), QStringLiteral("100"));
    EXPECT_EQ(h.value(QStringLiteral("brutto")), QStringLiteral("600"));
    EXPECT_EQ(h.value(QStringLiteral("tabwartnetto10")), QStringLiteral("400"));
    EXPECT_EQ(h.value(QStringLiteral("tabwartvat10")), QStringLiteral("92"));
    EXPECT_EQ(h.value(QStringLiteral("tabwartnetto11")), QStringLiteral("100"));
    EXPECT_EQ(h.value(QStringLiteral("BruttoWal")), QStringLiteral("155.4"));
    EXPECT_EQ(h.value(QStringLiteral("b")), QStringLiteral("1"));
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
}

// Generated cases: a row of each rate in a state the server completed
// (automatic, typed in currency, typed in PLN), a document rate, an amount
// typed into one of the six fields; what the dialog shows after OK is what
// the server keeps after completing the table again.
TEST_F(EditCopyVatDialog, WhatTheDialogShowsIsWhatTheServerKeeps)
{
    const QString g = newInvoice(978, "4");
    QRandomGenerator rnd(20261217);
    const char *fields[] = {"Netto", "Vat", "Brutto", "NettoWal", "VatWal", "BruttoWal"};
    const char *kursy[] = {"1", "4", "4.3217", "0.2561", "3.9999"};
    const auto amount = [&rnd] {
        const qint64 raw = qint64(rnd.bounded(2000000)) - 200000;   // -20.0000 .. 180.0000 in 0.0001
        return rnd.bounded(3) == 0 ? ToFixed4(Currency::FromRaw(raw * 100)) : ToFixed4(Currency::FromRaw(raw));
    };
    int cases = 0;
    for (int i = 0; i < 90; ++i) {
        const int idVat = rnd.bounded(2) ? 15 : 16;
        const int start = rnd.bounded(3);
        const char *kurs = kursy[rnd.bounded(5)];
        const char *field = fields[rnd.bounded(6)];
        const QString typedText = amount().replace(u'.', u',');
        st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET kurs = %1 WHERE GUID = '%2'").arg(QLatin1String(kurs), g));
        st->ExecuteDirect(QStringLiteral("UPDATE opng_vat_e SET Fixed = %1, netto = %2, vat = %3, NettoWal = %4, VatWal = %5 "
                                         "WHERE IdnOper_e = '%6' AND idnvat = %7")
                              .arg(start)
                              .arg(amount(), amount(), amount(), amount(), g)
                              .arg(idVat));
        toNg(g);
        QString shown;
        {
            TENgEVatDlg d(g);
            const QString before = dialogRow(d);
            SCOPED_TRACE(QStringLiteral("case %1: rate %2, Fixed %3, kurs %4, %5 <- %6, before %7")
                             .arg(i)
                             .arg(idVat)
                             .arg(start)
                             .arg(QLatin1String(kurs), QLatin1String(field), typedText, before)
                             .toStdString());
            ASSERT_TRUE(type(d, idVat, QLatin1String(field), typedText));
            shown = dialogRow(d);
            d.show();
            Child<TButton>(&d, "BtnOK")->click();
            ASSERT_EQ(d.ModalResult(), mrOk);
            toNg(g);
            EXPECT_EQ(serverRow(g, idVat), shown);
        }
        ++cases;
    }
    EXPECT_EQ(cases, 90);
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
}

// Generated invoices in euro (positions of two rates, quantities and prices
// with fractions of a cent, several rates of exchange): the copy's totals in
// the currency are the sums of its rate rows, and so are the document
// window's line in the currency and the VAT dialog's sums; the amount to
// settle follows; after the apply the stored header is the stored rows'
// sums. The złoty amounts divided by the rate, the rule before, differ by a
// cent in some of them.
TEST_F(EditCopyVatDialog, ACurrencyDocumentsTotalsAreItsRateRowsInTheWindowTheDialogAndTheStore)
{
    QRandomGenerator rnd(1641);
    const char *kursy[] = {"4.3117", "4.2405", "3.9876", "4.5500", "1.0001"};
    const auto money = [](const QString &v) { return CurrToStrF(Currency::FromDouble(v.toDouble()), ffNumber, 2); };
    int differed = 0;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const QString g = NewGuid();
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'ewa', '', '')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, 978, 'ewa', '', "
                                         "'', 0, '', '', '')")
                              .arg(g, VatBuyer));
        st->ExecuteDirect(
            QStringLiteral("UPDATE opng_e SET kurs = %1 WHERE GUID = '%2'").arg(QLatin1String(kursy[i % 5]), g));
        for (int n = 1 + int(rnd.bounded(5)); n > 0; --n)
            addPosition(g, rnd.bounded(2) ? Milk : Bread,
                        QString::number(double(1 + rnd.bounded(4000)) / 1000.0, 'f', 3).toLatin1().constData(),
                        QString::number(double(1 + rnd.bounded(999999)) / 10000.0, 'f', 4).toLatin1().constData());
        const auto rows = Row(*st, QStringLiteral("SELECT SUM(NettoWal) AS n, SUM(VatWal) AS v, SUM(BruttoWal) AS b "
                                                  "FROM opng_vat_e WHERE IdnOper_e = '%1'")
                                       .arg(g));
        const auto head = Row(*st, QStringLiteral("SELECT nettowal AS n, vatWal AS v, BruttoWal AS b, CKwotaWal AS k, "
                                                  "ROUND(brutto / kurs, 2) AS old FROM opng_e WHERE GUID = '%1'")
                                       .arg(g));
        for (const char *f : {"n", "v", "b"})
            EXPECT_EQ(money(head.value(QLatin1String(f))), money(rows.value(QLatin1String(f)))) << f;
        EXPECT_EQ(money(head.value(QStringLiteral("k"))), money(rows.value(QStringLiteral("b"))));
        differed += money(head.value(QStringLiteral("old"))) != money(rows.value(QStringLiteral("b")));
        const QString inCurrency = QStringLiteral("W walucie EUR:   Netto: %1    VAT: %2    Brutto: %3")
                                       .arg(money(rows.value(QStringLiteral("n"))), money(rows.value(QStringLiteral("v"))),
                                            money(rows.value(QStringLiteral("b"))));
        {
            TENgEVatDlg d(g);
            EXPECT_TRUE(d.LSumy->text().startsWith(QStringLiteral("Razem w EUR:   Netto %1    VAT %2    Brutto %3\nRazem w PLN:")
                                                       .arg(money(rows.value(QStringLiteral("n"))),
                                                            money(rows.value(QStringLiteral("v"))),
                                                            money(rows.value(QStringLiteral("b"))))))
                << d.LSumy->text().toStdString();
        }
        {
            // The window drops the copy when it closes: the apply is made
            // while it stands.
            TEOpngE doc(g);
            doc.show();
            EXPECT_TRUE(doc.Totals->text().contains(inCurrency)) << doc.Totals->text().toStdString();
            if (i == 0) {
                EXPECT_TRUE(SavePicture(&doc, QStringLiteral("opnge_currency_totals.png")));
                EXPECT_TRUE(SaveLargePicture(&doc, QStringLiteral("opnge_currency_totals_large.png")));
            }
            st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
        }
        ASSERT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(g)), QStringLiteral("1"));
        const auto stored = Row(*st, QStringLiteral("SELECT SUM(NettoWal) AS n, SUM(VatWal) AS v, SUM(BruttoWal) AS b "
                                                    "FROM opng_vat_wal WHERE GUIDNg = '%1'")
                                         .arg(g));
        const auto saved = Row(*st, QStringLiteral("SELECT nettowal AS n, vatWal AS v, BruttoWal AS b, CKwotaWal AS k "
                                                   "FROM opng WHERE GUID = '%1'")
                                        .arg(g));
        for (const char *f : {"n", "v", "b"}) {
            EXPECT_EQ(money(saved.value(QLatin1String(f))), money(stored.value(QLatin1String(f)))) << f;
            EXPECT_EQ(money(stored.value(QLatin1String(f))), money(rows.value(QLatin1String(f)))) << f;
        }
        EXPECT_EQ(money(saved.value(QStringLiteral("k"))), money(stored.value(QStringLiteral("b"))));
    }
    EXPECT_GT(differed, 0);
}

// A typed row stays as typed while its positions change, through the
// apply (the saved document's typed table) and in the next copy of it;
// back to automatic, it follows the positions again.
TEST_F(EditCopyVatDialog, ATypedRowStaysThroughPositionsApplyAndTheNextCopy)
{
    const QString g = newInvoice(0, "1");
    {
        TENgEVatDlg d(g);
        EXPECT_TRUE(d.BandSecond->isHidden());
        EXPECT_EQ(d.BandFirst->text(), QStringLiteral("Kwoty w PLN"));
        ASSERT_TRUE(type(d, 15, QStringLiteral("Brutto"), QStringLiteral("123")));
        EXPECT_EQ(dialogRow(d), QStringLiteral("100.0000/23.0000/123.0000/25.0000/5.7500/30.7500/2").section(u'/', 0, 2) +
                                    QStringLiteral("/50.0000/11.5000/61.5000/2"));
        d.Zapisz();
        EXPECT_FALSE(d.ActionZapisz->isEnabled());
    }
    EXPECT_EQ(work->Sent.filter(QStringLiteral("vat.to.ng")).size(), 1);
    addPosition(g, Milk, "7", "3");
    EXPECT_EQ(serverRow(g, 15).section(u'/', 0, 2), QStringLiteral("100.0000/23.0000/123.0000"));
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT netto FROM opng_e WHERE GUID = '%1'").arg(g)), QStringLiteral("110"));
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
    const auto saved = Row(*AdminConnection(), QStringLiteral("SELECT netto, tabwartnetto10, tabwartvat10, tabwartbrutto10, "
                                                              "blokada_przeliczenia_tab_vat AS b FROM opng WHERE GUID = '%1'")
                                                   .arg(g));
    EXPECT_EQ(saved.value(QStringLiteral("tabwartnetto10")), QStringLiteral("100"));
    EXPECT_EQ(saved.value(QStringLiteral("tabwartvat10")), QStringLiteral("23"));
    EXPECT_EQ(saved.value(QStringLiteral("tabwartbrutto10")), QStringLiteral("123"));
    EXPECT_EQ(saved.value(QStringLiteral("netto")), QStringLiteral("110"));
    EXPECT_EQ(saved.value(QStringLiteral("b")), QStringLiteral("1"));
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));

    // The next copy of the saved document keeps the typed table.
    st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('EDIT', '%1', 'ewa', '', '')").arg(g));
    EXPECT_EQ(serverRow(g, 15).section(u'/', 0, 2) + u'/' + serverRow(g, 15).section(u'/', 6),
              QStringLiteral("100.0000/23.0000/123.0000/2"));
    EXPECT_EQ(serverRow(g, 16).section(u'/', 0, 2), QStringLiteral("10.0000/0.8000/10.8000"));
    // Back to automatic: the milk row follows its positions (2 x 25 + 7 x 3).
    st->ExecuteDirect(QStringLiteral("UPDATE opng_vat_e SET Fixed = 0 WHERE IdnOper_e = '%1'").arg(g));
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
    EXPECT_EQ(serverRow(g, 15), QStringLiteral("71.0000/16.3300/87.3300/71.0000/16.3300/87.3300/0"));
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT blokada_przeliczenia_tab_vat FROM opng_e WHERE GUID = '%1'").arg(g)),
              QStringLiteral("0"));
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
}

// Another station cannot type into or complete this station's table; a row
// says what was typed only as 0, 1 or 2; a session's own temporary table of
// the rows' name changes nothing the server completes; a completion inside
// the caller's rolled-back transaction leaves nothing.
TEST_F(EditCopyVatDialog, OtherStationsAndHostileCallers)
{
    const QString g = newInvoice(978, "4");
    const QString before = serverRow(g, 15);
    Station jan = LoggedOn(VatJan, QStringLiteral("jan"));
    for (const char *sql : {"UPDATE opng_vat_e SET Fixed = 2, netto = 1 WHERE IdnOper_e = '%1'",
                            "CALL _ng_E_LetPost('vat.to.ng', 'OP', '%1', '', '')",
                            "CALL _ng_E_LetPost('vat.rows', 'OP', '%1', '', '')"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(Refused([&] { jan->ExecuteDirect(QString::fromLatin1(sql).arg(g)); }).isEmpty());
    }
    EXPECT_EQ(serverRow(g, 15), before);
    EXPECT_EQ(Refused([&] {
                  st->ExecuteDirect(QStringLiteral("UPDATE opng_vat_e SET Fixed = 7 WHERE IdnOper_e = '%1'").arg(g));
              }),
              QStringLiteral("Nieznany sposób edycji wiersza tabeli VAT."));
    EXPECT_FALSE(Refused([&] { toNg(QStringLiteral("x'); DROP TABLE opng; --")); }).isEmpty());

    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE opng_vat_e (IdnOper_e VARCHAR(38), idnvat INT, netto DECIMAL(19,4), "
                                     "vat DECIMAL(19,4), brutto DECIMAL(19,4), NettoWal DECIMAL(19,4), VatWal DECIMAL(19,4), "
                                     "BruttoWal DECIMAL(19,4), Fixed INT, sum_netto DECIMAL(19,4))"));
    st->ExecuteDirect(QStringLiteral("INSERT INTO opng_vat_e VALUES ('%1', 15, 1, 1, 2, 1, 1, 2, 2, 999)").arg(g));
    toNg(g);
    st->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE opng_vat_e"));
    EXPECT_EQ(serverRow(g, 15), before);

    st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    st->ExecuteDirect(QStringLiteral("UPDATE opng_vat_e SET Fixed = 2, netto = 5, vat = 1 WHERE IdnOper_e = '%1' AND "
                                     "idnvat = 15")
                          .arg(g));
    toNg(g);
    st->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(serverRow(g, 15), before);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT blokada_przeliczenia_tab_vat FROM opng_e WHERE GUID = '%1'").arg(g)),
              QStringLiteral("0"));
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
}

// A document without positions gets a row of each offered rate to type
// into; the dialog from the document window, driven by keys, at the normal
// and a large font; Cancel drops what was typed.
TEST_F(EditCopyVatDialog, FromTheDocumentWindowByKeysAsPictures)
{
    const QString g = NewGuid();
    st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'ewa', '', '')").arg(g));
    st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, 978, 'ewa', '', '', 0, "
                                     "'', '', '')")
                          .arg(g, VatBuyer));
    st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET kurs = 4.3 WHERE GUID = '%1'").arg(g));
    TEOpngE doc(g);
    doc.show();
    // Cancel first: nothing typed stays.
    WhenModalShown([](QWidget *w) {
        auto *d = qobject_cast<TENgEVatDlg *>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(type(*d, 15, QStringLiteral("Netto"), QStringLiteral("1000")));
        Child<TButton>(w, "BtnAnuluj")->click();
    });
    Child<TButton>(&doc, "BtnTabelkaVat")->click();
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM opng_vat_e WHERE IdnOper_e = '%1' AND (netto <> 0 OR Fixed <> 0)")
                         .arg(g)),
              QStringLiteral("0"));
    EXPECT_GE(Value(*st, QStringLiteral("SELECT COUNT(*) FROM opng_vat_e WHERE IdnOper_e = '%1'").arg(g)).toInt(), 3);

    WhenModalShown([](QWidget *w) {
        auto *d = qobject_cast<TENgEVatDlg *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->BandFirst->text(), QStringLiteral("Waluta: EUR"));
        EXPECT_EQ(d->BandSecond->text(), QStringLiteral("Kwoty w PLN    <Kurs: 4,3000>"));
        ASSERT_TRUE(d->cds_edit_ng_vat->Locate(QStringLiteral("IdVat"), Variant(15)));
        TGridList *grid = d->GridVat;
        grid->setFocus();
        grid->setCurrentIndex(grid->Model()->index(grid->Model()->CurrentRow(), grid->ColumnIndexByFieldName(QStringLiteral("NettoWal"))));
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = nullptr;
        for (QWidget *c : grid->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisible())
                editor = c;
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("250"));
        QTest::keyClick(editor, Qt::Key_Return);
        RunEventLoopFor(20);   // the editor's value is committed from the event loop
        if (d->cds_edit_ng_vat->State() != dsBrowse)
            d->cds_edit_ng_vat->Post();
        EXPECT_EQ(dialogRow(*d), QStringLiteral("1075.0000/247.2500/1322.2500/250.0000/57.5000/307.5000/1"));
        // At the normal font a currency document's columns fit an 800-pixel
        // screen, every way of counting whole on one line.
        EXPECT_LE(d->sizeHint().width(), 800);
        EXPECT_FALSE(d->TwoLineWays());
        // The amount typed widened its columns and the dialog with them.
        QCoreApplication::processEvents();
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        // The bands' titles stand whole over their columns.
        for (QLabel *band : {d->BandFirst, d->BandSecond})
            EXPECT_GE(band->width(), band->fontMetrics().horizontalAdvance(band->text())) << band->text().toStdString();
        const int ways = grid->ColumnIndexByFieldName(QStringLiteral("Fixed"));
        for (int fixed = 0; fixed <= 2; ++fixed)
            EXPECT_GT(grid->columnWidth(ways), grid->fontMetrics().horizontalAdvance(TENgEVatDlg::FixedText(fixed)));
        EXPECT_TRUE(SavePicture(w, QStringLiteral("nge_vat_dialog.png")));
        // At a font half as large again they fit the smallest screen (1024
        // pixels) without scrolling sideways, the names and ways in two lines.
        QFont large = w->font();
        large.setPointSizeF(large.pointSizeF() * 1.5);
        w->setFont(large);
        QCoreApplication::processEvents();
        EXPECT_TRUE(d->TwoLineWays());
        EXPECT_LE(d->ColumnsWidth(), 1024);
        w->resize(std::max(d->ColumnsWidth(), d->sizeHint().width()), d->sizeHint().height());
        QCoreApplication::processEvents();
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        for (QLabel *band : {d->BandFirst, d->BandSecond})
            EXPECT_GE(band->width(), band->fontMetrics().horizontalAdvance(band->text())) << band->text().toStdString();
        EXPECT_TRUE(SavePicture(w, QStringLiteral("nge_vat_dialog_large.png")));
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(d->ActionZapisz->isEnabled());
        Child<TButton>(w, "BtnOK")->click();
    });
    Child<TButton>(&doc, "BtnTabelkaVat")->click();
    EXPECT_EQ(serverRow(g, 15), QStringLiteral("1075.0000/247.2500/1322.2500/250.0000/57.5000/307.5000/1"));
    EXPECT_TRUE(doc.Totals->text().contains(QStringLiteral("1 322,25"))) << doc.Totals->text().toStdString();
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
}

}   // namespace
