// The orders' printouts as the orders' presenter makes them from the
// server's rows: generated orders whose printed lines, VAT table and totals
// are the stored ones, the fax form's variables, the refusals of the print
// routine (another group's order, no right, no session, hostile keys, the
// caller's temporary tables), and pages read back from the PDF.

#include "PrintingFixture.h"

#include "printing/presenter/OrderPresentRep.h"
#include "printing/presenter/TradePresentRep.h"
#include "trade/registers/tests/ServerRights.h"

#include "core/Exceptions.h"
#include "db/SqlResult.h"
#include "report/Report.h"
#include "support/FakeServices.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// An amount as "#,##0.00" prints it: "1 998,82".
QString zmMoney(double v)
{
    QString digits = QString::number(std::fabs(v), 'f', 2);
    QString whole = digits.left(digits.size() - 3);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    return (v < 0 ? u"-"_s : QString()) + whole + u',' + digits.right(2);
}

double zmRound2(double v) { return std::round(v * 100) / 100.0; }

}   // namespace

class OrderPresenter : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        DropServerRights(*conn, Db().Name(), u"EWA"_s);
        GrantServerRight(*conn, Db().Name(), u"EWA"_s, u"zmng|rodzaj|OO"_s, 1);
        exec(u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', '{G1}'), ('EWA', 'ALL')"_s.arg(auth));
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:21:60"_s; };
        for (const char *t : {"zmng", "zmpo", "zmng_vat"})
            exec(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        exec(u"DELETE FROM kontrah WHERE GUID = '{ZK}'"_s);
        exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, ulica, zipcode, nazwamiasta, nip) VALUES "
             "('{ZK}', 'HUT', 'Huta Łabędy S.A.', 'Przemysłowa 5', '44-109', 'Gliwice', '6310200418')"_s);
        exec(u"DELETE FROM kontakty WHERE kontrGUID = '{ZK}'"_s);
        // The scenarios and templates as delivered.
        QFile seed(qEnvironmentVariable("TARNIK_SOURCE_DIR") + u"/db/seed/2160_order_prints.sql"_s);
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        exec(u"DELETE FROM rep_sekcje WHERE scenario IN ('STZTMGZM_ZAMOWIENIE', 'STZTMGZM_PROFORMA', "
             "'STZTMGZM_TELEFAX', 'STZTMGZM_ZAM_PACZKI')"_s);
        for (const QString &statement : QString::fromUtf8(seed.readAll()).split(u";\n"_s, Qt::SkipEmptyParts)) {
            QString sql;
            for (const QString &line : statement.split(u'\n'))
                if (!line.startsWith(u"--"_s))
                    sql += line + u'\n';
            if (!sql.trimmed().isEmpty())
                exec(sql.replace(u"INSERT IGNORE"_s, u"REPLACE"_s));
        }
        presenter.Collector.ShowProgress = false;
        presenter.Collector.PrintReport = [this](TReport &report, TFRCollectorItem &) {
            QStringList pages;
            for (int i = 0; i < report.PageCount(); ++i)
                pages << report.PageTexts(i).join(u'|');
            Printed << QString(pages.join(u"\n"_s)).replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ');
            return true;
        };
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    QString messages() const { return services.Screen->Calls.join(u'\n'); }
    // An order of kind 27 in group {G1} (or the one given), version 1.
    void order(const QString &guid, const QString &number, double netto, double brutto, const QString &group = u"{G1}"_s,
               int kind = 27)
    {
        exec(u"INSERT INTO zmng (GUID, rodzaj, wersja, status, nrzamw, nrzamwkontr, kontrGUID, kontrsymbol, "
             "zamawiajacy, netto, brutto, datawystaw, terminrealizacji, ugrpGUID) VALUES ('%1', %6, 1, 0, '%2', "
             "'K/77', '{ZK}', 'HUT', 'Jan Kowalski', %3, %4, '2026-03-02', '2026-03-09', '%5')"_s.arg(guid, number)
                 .arg(netto, 0, 'f', 2)
                 .arg(brutto, 0, 'f', 2)
                 .arg(group)
                 .arg(kind));
    }
    void line(const QString &order, int lp, const QString &symbol, double qty, double price, double discount,
              int vatId, double net, double vat, double pack, int version = 1)
    {
        exec(u"INSERT INTO zmpo (GUID, idnng, wersja, lp, towrsymb, towrnazwa, ilosc, cenanet, rabat, idnvat, wartnet, "
             "wartvat, wartbrt, ilewopakowaniu) VALUES (UUID(), '%1', %2, %3, '%4', 'Towar %4', %5, %6, %7, %8, %9, "
             "%10, %11, %12)"_s.arg(order)
                 .arg(version)
                 .arg(lp)
                 .arg(symbol)
                 .arg(qty, 0, 'f', 4)
                 .arg(price, 0, 'f', 4)
                 .arg(discount, 0, 'f', 2)
                 .arg(vatId)
                 .arg(net, 0, 'f', 2)
                 .arg(vat, 0, 'f', 2)
                 .arg(net + vat, 0, 'f', 2)
                 .arg(pack, 0, 'f', 4));
    }
    // The first page of a request written to PDF, as text, and drawn among the build's pictures.
    QString pdf(const QString &scenario, const QString &object, const QString &name, IPresentRep *rep = nullptr)
    {
        const QString out = folder.filePath(u"pdf-"_s + name);
        QDir().mkpath(out);
        if (!(rep ? rep : &presenter)->PresentForGUID(scenario, object, pmPDF, {}, {}, u"PrintMode=PDF;OutputPath="_s + out)) {
            ADD_FAILURE() << messages().toStdString();
            return QString();
        }
        const QStringList files = QDir(out).entryList(QDir::Files);
        if (files.size() != 1) {
            ADD_FAILURE() << files.join(u',').toStdString();
            return QString();
        }
        QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
        QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, u"-f"_s, u"1"_s, u"-singlefile"_s,
                                          out + u'/' + files.front(), QStringLiteral(TARNIK_ARTIFACTS_DIR) + u'/' + name});
        return pdfText(out + u'/' + files.front());
    }
    // The routine's answer for a key, or its refusal's text.
    QString call(const QString &key, const QString &guid, int *rows = nullptr)
    {
        try {
            std::unique_ptr<TSQLResult> r;
            conn->Execute(u"CALL fr_zelto_zamowienie(%1, %2)"_s.arg(conn->QuotedString(key), conn->QuotedString(guid)),
                          nullptr, &r);
            if (rows)
                *rows = r ? r->RowCount() : 0;
            return QString();
        } catch (const Exception &e) {
            return e.Message();
        }
    }

    TROrderPresentRep presenter;
    QStringList Printed;
};

// Over generated orders each printed line shows the stored quantity, price
// and values, the VAT table the stored table and the totals the header's;
// lines of an older version are not printed.
TEST_F(OrderPresenter, PrintedLinesAndTotalsAreTheStoredOrders)
{
    QRandomGenerator random(2160);
    // Three rates of the rates' table, each with its percentage and short name.
    std::map<int, std::pair<double, QString>> rates;
    {
        std::unique_ptr<TSQLResult> r;
        conn->Execute(u"SELECT ID, `VALUE`, shortname FROM erp_vat WHERE `VALUE` > 0 ORDER BY ID LIMIT 3"_s, nullptr, &r);
        for (int i = 0; r && i < r->RowCount(); ++i)
            rates[r->Value(i, 0).ToInt()] = {r->Value(i, 1).ToDouble() / 100.0, r->Value(i, 2).ToString()};
    }
    ASSERT_EQ(rates.size(), 3u);
    for (int round = 0; round < 5; ++round) {
        for (const char *t : {"zmng", "zmpo", "zmng_vat"})
            exec(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        const QString guid = u"{ZM-%1}"_s.arg(round);
        struct Line {
            QString Symbol;
            double Qty, Price, Net, Vat;
        };
        std::vector<Line> lines;
        std::map<int, std::pair<double, double>> table;
        double netto = 0, vat = 0;
        const int count = 1 + int(random.bounded(6));
        for (int i = 0; i < count; ++i) {
            const double qty = (1 + random.bounded(4000)) / 100.0;
            const double price = (1 + random.bounded(100000)) / 100.0;
            const double discount = random.bounded(3) * 5.0;
            const int vatId = std::next(rates.begin(), random.bounded(int(rates.size())))->first;
            const double net = zmRound2(qty * price * (1 - discount / 100));
            const double v = zmRound2(net * rates.at(vatId).first);
            const QString symbol = u"S%1-%2"_s.arg(round).arg(i);
            line(guid, i + 1, symbol, qty, price, discount, vatId, net, v, 0);
            lines.push_back({symbol, qty, price, net, v});
            table[vatId].first += net;
            table[vatId].second += v;
            netto += net;
            vat += v;
        }
        line(guid, 9, u"STARA"_s, 1, 1, 0, 1, 1, 0.23, 0, 0);   // an older version's line
        for (const auto &[id, sums] : table)
            exec(u"INSERT INTO zmng_vat (IdnOper, IdVat, Netto, Vat, Brutto) VALUES ('%1', %2, %3, %4, %5)"_s.arg(guid)
                     .arg(id)
                     .arg(sums.first, 0, 'f', 2)
                     .arg(sums.second, 0, 'f', 2)
                     .arg(sums.first + sums.second, 0, 'f', 2));
        order(guid, u"ZM OO/%1/2026"_s.arg(round + 1), netto, netto + vat);
        Printed.clear();
        ASSERT_TRUE(presenter.PresentForGUID(OrderScenario::Zamowienie, guid, pmPrint, {}, {}, {})) << messages().toStdString();
        ASSERT_EQ(Printed.size(), 1);
        const QString &page = Printed.front();
        SCOPED_TRACE(page.toStdString());
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line &l = lines[i];
            const QString price = zmMoney(l.Price);
            EXPECT_TRUE(page.contains(u"%1|%2 Towar %2|"_s.arg(i + 1).arg(l.Symbol))) << l.Symbol.toStdString();
            EXPECT_TRUE(page.contains(u"|"_s + price + u"|"_s)) << price.toStdString();
            EXPECT_TRUE(page.contains(u"|"_s + zmMoney(l.Net) + u"|"_s)) << zmMoney(l.Net).toStdString();
            EXPECT_TRUE(page.contains(u"|"_s + zmMoney(l.Net + l.Vat))) << zmMoney(l.Net + l.Vat).toStdString();
        }
        for (const auto &[id, sums] : table)
            EXPECT_TRUE(page.contains(u"%1|%2|%3|%4"_s.arg(rates.at(id).second, zmMoney(sums.first), zmMoney(sums.second),
                                                             zmMoney(sums.first + sums.second))))
                << rates.at(id).second.toStdString();
        EXPECT_TRUE(page.contains(u"Razem|%1|%2|%3"_s.arg(zmMoney(netto), zmMoney(vat), zmMoney(netto + vat))));
        EXPECT_FALSE(page.contains(u"STARA"_s));
        EXPECT_TRUE(page.contains(u"Huta Łabędy S.A."_s));
        EXPECT_TRUE(page.contains(u"nr ZM OO/%1/2026"_s.arg(round + 1)));
    }
    // The last one on paper, read back from the PDF.
    const QString text = pdf(OrderScenario::Proforma, u"{ZM-4}"_s, u"zamowienie-proforma"_s);
    EXPECT_TRUE(text.contains(u"Faktura proforma"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"ZM OO/5/2026"_s)) << text.toStdString();
    pdf(OrderScenario::Zamowienie, u"{ZM-4}"_s, u"zamowienie"_s);
    // Asked of the trade documents' presenter, the order's own printout is
    // made by the orders' presenter (its sections read its datasets).
    TRSTZTMGPresentRep trade;
    const QString traded = pdf(OrderScenario::Zamowienie, u"{ZM-4}"_s, u"zamowienie-z-handlowego"_s, &trade);
    EXPECT_TRUE(traded.contains(u"Razem"_s)) << traded.toStdString();
    EXPECT_TRUE(traded.contains(u"ZM OO/5/2026"_s)) << traded.toStdString();
}

// The fax form: the counterparty's first contacts by person, the package
// counts rounded up (none for a package size of 0), the order's dates.
TEST_F(OrderPresenter, TheFaxFormsVariablesAndPackages)
{
    order(u"{ZF}"_s, u"ZM OO/7/2026"_s, 10, 12.3);
    line(u"{ZF}"_s, 1, u"MLEKO"_s, 25, 1, 0, 1, 25, 5.75, 12);
    line(u"{ZF}"_s, 2, u"SER"_s, 3, 1, 0, 1, 3, 0.69, 0);
    const auto fax = [this] {
        Printed.clear();
        EXPECT_TRUE(presenter.PresentForGUID(OrderScenario::Telefax, u"{ZF}"_s, pmPrint, {}, {}, {})) << messages().toStdString();
        return Printed.value(0);
    };
    QString page = fax();
    EXPECT_TRUE(page.contains(u"faks: |"_s)) << page.toStdString();   // no fax contact: empty
    EXPECT_TRUE(page.contains(u"|25|3|"_s)) << page.toStdString();      // 25 / 12 rounded up
    EXPECT_TRUE(page.contains(u"|3|"_s) && !page.contains(u"|3|0|"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"Zamówienie nr ZM OO/7/2026"_s));
    EXPECT_TRUE(page.contains(u"z dnia 2026-03-02, termin realizacji 2026-03-09"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"Jan Kowalski"_s));
    EXPECT_TRUE(page.contains(QDate::currentDate().toString(u"yyyy-MM-dd"_s)));
    exec(u"INSERT INTO kontakty (osobaGUID, kontrGUID, typ_medium, adres) VALUES ('{P-B}', '{ZK}', 1, '32 111 22 33'), "
         "('{P-A}', '{ZK}', 1, '32 999 88 77'), ('{P-A}', '{ZK}', 0, '600 100 200')"_s);
    page = fax();
    EXPECT_TRUE(page.contains(u"faks: 32 999 88 77"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"tel.: 600 100 200"_s)) << page.toStdString();
    // The packages list totals the packages.
    Printed.clear();
    ASSERT_TRUE(presenter.PresentForGUID(OrderScenario::Paczki, u"{ZF}"_s, pmPrint, {}, {}, {}));
    EXPECT_TRUE(Printed.value(0).contains(u"Razem paczek|3"_s)) << Printed.value(0).toStdString();
    // The names are compared with case: "v_data" is no variable of the form.
    Variant v;
    EXPECT_TRUE(presenter.GetReportValue(u"V_Data"_s, v));
    EXPECT_EQ(v.ToString(), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    Variant lower;
    EXPECT_FALSE(presenter.GetReportValue(u"v_data"_s, lower));
    const QString text = pdf(OrderScenario::Telefax, u"{ZF}"_s, u"zamowienie-faks"_s);
    EXPECT_TRUE(text.contains(u"32 999 88 77"_s)) << text.toStdString();
    pdf(OrderScenario::Paczki, u"{ZF}"_s, u"zamowienie-paczki"_s);
}

// The print routine answers only for an order the person may see: another
// group's, an unknown or hostile key, no right on the kind, no session;
// the caller's temporary tables of the orders' names change nothing.
TEST_F(OrderPresenter, TheRoutineRefusesWhatThePersonMayNotSee)
{
    order(u"{ZA}"_s, u"ZM OO/1/2026"_s, 1, 1.23);
    line(u"{ZA}"_s, 1, u"A"_s, 1, 1, 0, 1, 1, 0.23, 0);
    order(u"{ZB}"_s, u"ZM OO/2/2026"_s, 1, 1.23, u"{G2}"_s);
    line(u"{ZB}"_s, 1, u"B"_s, 1, 1, 0, 1, 1, 0.23, 0);
    const QString hidden = u"Nie ma takiego zamówienia albo nie masz do niego dostępu."_s;
    int rows = -1;
    EXPECT_EQ(call(u"POZYCJE"_s, u"{ZA}"_s, &rows), QString());
    EXPECT_EQ(rows, 1);
    for (const QString &key : {u"{ZB}"_s, u"{NONE}"_s, u"' OR '1'='1"_s, QString(), u"{ZA}' -- "_s}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(call(u"NAGLOWEK"_s, key).contains(hidden));
        EXPECT_TRUE(call(u"PARDEX"_s, key).contains(hidden));
    }
    EXPECT_TRUE(call(u"WSZYSTKO"_s, u"{ZA}"_s).contains(u"Nieznany klucz"_s));
    // A temporary zmng and zmpo of the caller's are not what the routine reads.
    exec(u"CREATE TEMPORARY TABLE zmng (GUID VARCHAR(38), rodzaj INT, wersja INT, ugrpGUID VARCHAR(38))"_s);
    exec(u"INSERT INTO zmng VALUES ('{ZB}', 27, 1, '')"_s);
    exec(u"CREATE TEMPORARY TABLE zmpo LIKE zmng_vat"_s);
    EXPECT_TRUE(call(u"NAGLOWEK"_s, u"{ZB}"_s).contains(hidden));
    EXPECT_EQ(call(u"POZYCJE"_s, u"{ZA}"_s, &rows), QString());
    EXPECT_EQ(rows, 1);
    exec(u"DROP TEMPORARY TABLE zmng"_s);
    exec(u"DROP TEMPORARY TABLE zmpo"_s);
    // Inside the caller's open transaction it reads as well and leaves it open.
    exec(u"START TRANSACTION"_s);
    EXPECT_EQ(call(u"VAT"_s, u"{ZA}"_s), QString());
    EXPECT_EQ(probe(u"SELECT 1"_s), u"1"_s);
    exec(u"ROLLBACK"_s);
    // The presenter tells the refusal and prints nothing.
    Printed.clear();
    EXPECT_FALSE(presenter.PresentForGUID(OrderScenario::Zamowienie, u"{ZB}"_s, pmPrint, {}, {}, {}));
    EXPECT_TRUE(Printed.isEmpty());
    EXPECT_TRUE(messages().contains(hidden)) << messages().toStdString();
    // Without the right on the kind, and without a session.
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, u"zmng|rodzaj|OO"_s, 0);
    EXPECT_TRUE(call(u"POZYCJE"_s, u"{ZA}"_s).contains(u"Brak uprawnień"_s));
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, u"zmng|rodzaj|OO"_s, 1);
    exec(u"DELETE FROM `%1_auth`._db_logons WHERE connection_id = CONNECTION_ID()"_s.arg(Db().Name()));
    EXPECT_TRUE(call(u"POZYCJE"_s, u"{ZA}"_s).contains(u"Brak zalogowanej sesji"_s));
    std::unique_ptr<TSQLResult> r;
    EXPECT_THROW(conn->Execute(u"CALL zelto_imp_exp_tools('ZM_EXPORT_TXT', '{ZA}', '', '', '', '', '')"_s, nullptr, &r),
                 Exception);
}

// The order's text export: a header line and a line per position with
// dot decimals, a semicolon typed in a name never splitting a field.
TEST_F(OrderPresenter, TheTextExportOfAnOrder)
{
    order(u"{ZT}"_s, u"ZM/1/2024"_s, 10, 12.3);
    line(u"{ZT}"_s, 1, u"A;B"_s, 2.9, 3.5, 0, 1, 10.15, 2.33, 0);
    std::unique_ptr<TSQLResult> r;
    conn->Execute(u"CALL zelto_imp_exp_tools('ZM_EXPORT_TXT', '{ZT}', '', '', '', '', '')"_s, nullptr, &r);
    ASSERT_TRUE(r && r->RowCount() == 1);
    EXPECT_EQ(r->Value(0, 0).ToString(), u"ZM;ZM/1/2024;2026-03-02;2026-03-09;HUT;6310200418;Huta Łabędy S.A.\r\n"
                                         "1;A,B;Towar A,B;2.9000;;3.5000;10.1500"_s);
}
