// The server's count of a stored document's VAT table and totals
// (erp_vat_tools 'Update.oper') over generated headers and positions: the
// totals it writes with the table are the sums of the table as the header
// keeps it, exactly what the count of the totals from a stored table
// ('Update.oper.from.tabwart_x') makes of it afterwards; a typed table
// stays as typed.

#include "EditCopyServerFixture.h"

#include <QRandomGenerator>

namespace {

class VatCountServer : public EditCopyServerSuite {};

QString vatTableColumns()
{
    QStringList columns;
    // The two exempt rates' buckets (13, 14) have no VAT column.
    for (int i = 1; i <= 14; ++i) {
        columns << QStringLiteral("tabwartnetto%1").arg(i) << QStringLiteral("tabwartbrutto%1").arg(i);
        if (i < 13)
            columns << QStringLiteral("tabwartvat%1").arg(i);
    }
    return columns.join(u',');
}

TEST_F(VatCountServer, TheTotalsAreTheSumsOfTheTableAsTheHeaderKeepsIt)
{
    auto admin = AdminConnection();
    const auto exec = [&admin](const QString &sql) { admin->ExecuteDirect(sql); };
    QRandomGenerator random(116);
    // Every built-in rate, the empty rate 0 and one the server does not know.
    const int rates[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 18, 19, 99};
    const int kinds[] = {1, 0, 2, 10, 81, 12, 5};
    const char *const amounts[] = {"0", "0.005", "0.0049", "1.2345", "10", "33.3333", "-4.4449", "100.125", "99999.9999"};
    const auto amount = [&] { return QString::fromLatin1(amounts[random.bounded(int(std::size(amounts)))]); };
    const QString table = vatTableColumns();
    const QString state = QStringLiteral("SELECT CONCAT_WS('/', %1, netto, vat, brutto) FROM opng WHERE GUID = '%2'");
    int locked = 0, gross = 0;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        exec(QStringLiteral("DELETE FROM IReg WHERE IdKey = 'DrukarkaFiskalna'"));
        if (random.bounded(2))
            exec(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), "
                                "'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', 'DrukarkaFiskalna', 0, 1)"));
        const QString g = NewGuid();
        const int kind = kinds[random.bounded(int(std::size(kinds)))];
        const bool typed = random.bounded(5) == 0, fromGross = random.bounded(3) == 0, forWz = random.bounded(4) == 0;
        locked += typed;
        gross += fromGross;
        QStringList typedValues;
        for (int i = 0; i < 40; ++i)
            typedValues << amount();
        exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, rodzaj2, Przeliczenie_B_N, paragon_printed, "
                            "blokada_przeliczenia_tab_vat, fvrudowz, bezodliczen, %1) VALUES ('%2', %3, %4, %5, %6, "
                            "%7, %8, %9, %10)")
                 .arg(table, g)
                 .arg(kind)
                 .arg(random.bounded(3))
                 .arg(fromGross ? 1 : 0)
                 .arg(random.bounded(2))
                 .arg(typed ? 1 : 0)
                 .arg(forWz ? 1 : 0)
                 .arg(amount(), typedValues.join(u',')));
        const int positions = random.bounded(8);
        for (int p = 0; p < positions; ++p) {
            // Some of an invoice's positions come from its warehouse documents.
            const bool taken = forWz && random.bounded(2);
            exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, idnwz_guid, lp, idnvat, wartnet, wartbrt, "
                                "koszt_nabycia, deleted) VALUES ('%1', '%2', '%3', %4, %5, %6, %7, %8, %9)")
                     .arg(NewGuid(), taken ? NewGuid() : g, taken ? g : QString())
                     .arg(p + 1)
                     .arg(rates[random.bounded(int(std::size(rates)))])
                     .arg(amount(), amount(), amount())
                     .arg(random.bounded(6) == 0 ? 1 : 0));
        }
        const QString before = Value(*admin, state.arg(table, g));
        exec(QStringLiteral("CALL erp_vat_tools('Update.oper', '%1', '', '', '', '')").arg(g));
        const QString counted = Value(*admin, state.arg(table, g));
        if (typed) {
            EXPECT_EQ(counted.section(u'/', 0, 39), before.section(u'/', 0, 39)) << "a typed table stays";
        }
        exec(QStringLiteral("CALL erp_vat_tools('Update.oper.from.tabwart_x', '%1', '', '', '', '')").arg(g));
        EXPECT_EQ(counted, Value(*admin, state.arg(table, g)));
    }
    EXPECT_GE(locked, 15);
    EXPECT_GE(gross, 30);
}

}   // namespace
