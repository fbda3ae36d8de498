// The VAT register's printouts from the register window's "Wydruki" as a
// user reaches them (node 2029, the register and month chosen): each
// printout through its scenario, written to a PDF that is read back and
// compared with sums the test takes from the stored documents over
// generated ones; the description is asked once a print, a document of a
// group the person does not see never prints, a zero document only with
// "Drukuj zapisy zerowe". Pictures of the first pages are kept under the
// build folder.

#include "TaxMainWindowFixture.h"

#include "tax/windows/registers/FDBC_Rejestry_Deklaracje.h"

#include "printing/presenter/DocumentPresentRep.h"
#include "printing/presenter/R_PresentRepPersist.h"
#include "printing/trade_extras/RejVatPresentRep.h"

#include "core/DateTime.h"
#include "db/SqlResult.h"
#include "dialogs/EDBChoice.h"
#include "grids/JDBGrid.h"
#include "services/PresentRep.h"
#include "settings/RegKelt.h"
#include "ui/Button.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <map>

using namespace Qt::StringLiterals;

namespace {

class Presenters : public IPresentReps {
public:
    std::unique_ptr<IPresentRep> Make(const QString &Kind) override { return MakePresentRep(Kind); }
};

// The buckets of the document's VAT table by rate id (as the server keeps
// them) that the generated documents fill.
struct TBucket {
    int Index;   // tabwart*<Index>
    const char *Rate;
    double Percent;
};
const TBucket Buckets[] = {{10, "23", 23}, {11, "8", 8}, {9, "5", 5}, {5, "0", 0}, {6, "zw", 0}, {1, "22", 22}};

class VatRegisterPrintouts : public TaxMainWindowFixture {
protected:
    void AdoptModules() override
    {
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        conn->ExecuteDirect(u"DELETE FROM opng"_s);
        conn->ExecuteDirect(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'RV'"_s.arg(auth));
        conn->ExecuteDirect(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('RV', 'ALL')"_s.arg(auth));
        LogProgramSession(u"RV"_s, u"rv"_s);
        // Generated sales of May 2026 in register 2021, each with one to
        // three rates; one of April, one of a group the person does not
        // see, and one whose amounts are all 0.
        QRandomGenerator rnd(2235);
        for (int i = 1; i <= 30; ++i) {
            const QString day = i == 30 ? u"2026-04-30"_s : u"2026-05-%1"_s.arg(1 + i % 28, 2, 10, QLatin1Char('0'));
            QStringList columns, values;
            double netto = 0, vat = 0;
            for (const TBucket &b : Buckets) {
                if (rnd.bounded(3) != 0 && !(b.Index == 10 && i % 4 == 0))
                    continue;
                const double n = rnd.bounded(1, 5000000) / 100.0;
                const double v = std::round(n * b.Percent) / 100.0;
                columns << u"tabwartnetto%1, tabwartvat%1, tabwartbrutto%1"_s.arg(b.Index);
                values << u"%1, %2, %3"_s.arg(n, 0, 'f', 2).arg(v, 0, 'f', 2).arg(n + v, 0, 'f', 2);
                netto += n, vat += v;
            }
            if (i == 7)
                columns.clear(), values.clear(), netto = vat = 0;
            conn->ExecuteDirect(
                u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datasprzed, data_vat, KontrNazwa, Kontrnip, "
                "KontrAdres, netto, vat, brutto, tymczasowa, ugrpGUID%1) VALUES (UUID(), 1, 'fv %2/2026', '%3', '%3', "
                "'%3', 'Odbiorca %2 Sp. z o.o. — Łódź', '52602509%4', 'ul. Piotrkowska %2, 90-001 Łódź', %5, %6, %7, "
                "0, "
                "'%8'%9)"_s.arg(columns.isEmpty() ? QString() : u", "_s + columns.join(u", "_s))
                    .arg(i)
                    .arg(day)
                    .arg(10 + i)
                    .arg(netto, 0, 'f', 2)
                    .arg(vat, 0, 'f', 2)
                    .arg(netto + vat, 0, 'f', 2)
                    .arg(i == 13 ? u"INNA"_s : u"ALL"_s)
                    .arg(values.isEmpty() ? QString() : u", "_s + values.join(u", "_s)));
        }
        Services::Install<IPresentReps>(std::make_shared<Presenters>());
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:22:35"_s; };
        TRRejVatPresentRep::PrintZeroEntries() = false;
    }
    void TearDown() override
    {
        Services::Install<IPresentReps>(nullptr);
        TaxMainWindowFixture::TearDown();
    }

    // The stored sums of what the person sees in May: per bucket and
    // rate, net and VAT; and the documents' totals.
    std::map<int, std::pair<double, double>> storedBuckets()
    {
        std::map<int, std::pair<double, double>> s;
        for (const TBucket &b : Buckets) {
            auto r = conn->ExecuteQuery(u"SELECT SUM(tabwartnetto%1), SUM(tabwartvat%1) FROM opng WHERE ugrpGUID = "
                                        "'ALL' AND data_vat BETWEEN '2026-05-01' AND '2026-05-31'"_s.arg(b.Index));
            s[b.Index] = {r->Value(0, 0).ToDouble(), r->Value(0, 1).ToDouble()};
        }
        return s;
    }
    std::pair<double, double> storedTotals()
    {
        auto r = conn->ExecuteQuery(u"SELECT SUM(netto), SUM(vat) FROM opng WHERE ugrpGUID = 'ALL' AND data_vat "
                                    "BETWEEN '2026-05-01' AND '2026-05-31'"_s);
        return {r->Value(0, 0).ToDouble(), r->Value(0, 1).ToDouble()};
    }
    // An amount as the printouts write it: "1 234,50".
    static QString amount(double v)
    {
        QString digits = QString::number(std::fabs(std::round(v * 100) / 100), 'f', 2);
        QString whole = digits.left(digits.size() - 3);
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u' ');
        return (v < -0.004 ? u"-"_s : QString()) + whole + u',' + digits.right(2);
    }
    static QString pdfText(const QString &file)
    {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static void pagePicture(const QString &pdf, const QString &name)
    {
        QProcess::execute(u"pdftoppm"_s,
                          {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, pdf, RegisterPicture(name)});
    }

    // Node 2029 with register 2021 and May 2026 chosen; the steps run in
    // the register window, which is closed after them.
    void inVatRegister(const std::function<void(TFDBC_Rejestry_Deklaracje *)> &steps)
    {
        services.Screen->Values = {Variant::FromDateTime(EncodeDate(2026, 5, 1))};
        bool shown = false;
        WhenModalShown([&](QWidget *dialog) {
            auto *choice = qobject_cast<TEDBChoice *>(dialog);
            ASSERT_NE(choice, nullptr);
            TGridList *grid = choice->findChild<TGridList *>();
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(grid->DataSet()->Locate(u"idn"_s, Variant(2021), {}));
            WhenModalShown([&](QWidget *w) {
                auto *register_ = w->findChild<TFDBC_Rejestry_Deklaracje *>();
                if (!register_)
                    register_ = qobject_cast<TFDBC_Rejestry_Deklaracje *>(w);
                ASSERT_NE(register_, nullptr);
                shown = true;
                steps(register_);
                QTest::keyClick(w, Qt::Key_Escape);
            });
            choice->BtnOK->click();
        });
        window->AppCenter1()->DispatchSysId(TFDBC_Rejestry_Deklaracje::WindowKey);
        EXPECT_TRUE(shown) << services.Screen->Calls.join(u"\n"_s).toStdString();
    }
    // A printout of the menu to a PDF, its text read back (one line).
    QString print(TFDBC_Rejestry_Deklaracje *w, int code, const QString &description)
    {
        if (!description.isNull())
            services.Screen->Inputs.push_back(description);
        const QString pdf = out.filePath(u"rv%1-%2.pdf"_s.arg(code).arg(++runs));
        EXPECT_TRUE(w->RunPrint(code, pmPDF, pdf)) << services.Screen->Calls.join(u'\n').toStdString();
        last = pdf;
        if (!QFile::exists(pdf))
            ADD_FAILURE() << QDir(out.path()).entryList(QDir::Files).join(u' ').toStdString() << "\n"
                          << services.Screen->Calls.join(u'\n').toStdString();
        return pdfText(pdf).replace(u'\n', u' ').simplified();
    }
    int asked() const { return int(services.Screen->Calls.filter(TRRejVatPresentRep::DescriptionPrompt).size()); }

    QTemporaryDir out;
    QString last;
    int runs = 0;
};

}   // namespace

// The column registers: the footer's sums of every rate column and the
// totals equal the stored documents' buckets; the description asked once
// a print and printed; the register's conditions printed; the 2010 layout
// (no first option) takes the 22 % columns.
TEST_F(VatRegisterPrintouts, TheColumnRegistersPrintTheStoredSumsOfEveryRate)
{
    inVatRegister([&](TFDBC_Rejestry_Deklaracje *w) {
        ASSERT_NE(w->MenuWydruki->findChild<QAction *>(u"ActionRV112"_s), nullptr);
        // The printouts stand in the window's own menu bar under "Dane".
        ASSERT_GE(w->MenuBar->actions().size(), 2);
        EXPECT_EQ(w->MenuBar->actions().at(1)->menu(), w->MenuDane);
        EXPECT_TRUE(w->MenuDane->actions().contains(w->MenuWydruki->menuAction()));
        EXPECT_FALSE(w->MenuPlik->actions().contains(w->MenuDane->menuAction())) << "not twice";
        const auto s = storedBuckets();
        const auto [netto, vat] = storedTotals();
        const QString std = print(w, 112, u"Sprzedaż krajowa maj"_s);
        EXPECT_EQ(asked(), 1);
        EXPECT_TRUE(std.contains(u"Sprzedaż krajowa maj"_s)) << std.toStdString();
        EXPECT_TRUE(std.contains(u"Data VAT: od 2026-05-01 do 2026-05-31"_s)) << std.toStdString();
        EXPECT_TRUE(std.contains(u"Rejestr dostaw towarów"_s)) << std.toStdString();
        EXPECT_TRUE(std.contains(u"FV 1/2026"_s));
        EXPECT_FALSE(std.contains(u"FV 13/2026"_s)) << "a document of a group the person does not see";
        EXPECT_FALSE(std.contains(u"FV 30/2026"_s)) << "April";
        EXPECT_FALSE(std.contains(u"FV 7/2026"_s)) << "a zero document without the setting";
        const QString sums = std.mid(std.lastIndexOf(u"Razem:"_s));
        QStringList expected;
        for (int b : {10, 11, 9})
            expected << amount(s.at(b).first) << amount(s.at(b).second);
        expected << amount(s.at(5).first) << amount(s.at(6).first) << amount(0) << amount(netto) << amount(vat)
                 << amount(netto + vat);
        EXPECT_TRUE(sums.startsWith(u"Razem: "_s + expected.join(u' '))) << expected.join(u' ').toStdString() << "\n"
                                                                         << sums.toStdString();
        pagePicture(last, u"vat-register-print-std"_s);

        // The simplified register with the 5 % rate, a second print: the
        // description is asked again.
        const QString poz = print(w, 114, u"Drugi opis"_s);
        EXPECT_EQ(asked(), 2);
        EXPECT_TRUE(poz.contains(u"Drugi opis"_s));
        EXPECT_FALSE(poz.contains(u"Sprzedaż krajowa maj"_s)) << "the description is the request's own";
        QStringList simplified;
        for (int b : {10, 11, 9})
            simplified << amount(s.at(b).first) << amount(s.at(b).second);
        simplified << amount(s.at(5).first) << amount(s.at(6).first) << amount(netto) << amount(vat);
        EXPECT_TRUE(poz.mid(poz.lastIndexOf(u"Razem:"_s)).startsWith(u"Razem: "_s + simplified.join(u' ')))
            << simplified.join(u' ').toStdString() << "\n"
            << poz.toStdString();
    });
}

// The conditions as the printouts name them, in the register's order.
TEST(VatRegisterConditions, AreNamedALineEach)
{
    TVatRegisterFilter f = TVatRegisterFilter::Month(QDate(2026, 2, 10));
    f.Kinds = {1, 2};
    f.InternalNumber = u"W/7"_s;
    EXPECT_EQ(f.Description().join(u'|'),
              u"Data VAT: od 2026-02-01 do 2026-02-28|Rodzaje dokumentów: 1, 2|Nr wewnętrzny: W/7"_s);
    EXPECT_TRUE(TVatRegisterFilter().Description().isEmpty());
}

// The row registers: one line a document and rate, the rates' sums as the
// server counts them equal the stored buckets, the total equals the
// documents' sums; a cancelled description prints none; with "Drukuj
// zapisy zerowe" the 2010 layout lists the zero document too.
TEST_F(VatRegisterPrintouts, TheRowRegistersPrintEveryRateAndTheRatesSums)
{
    inVatRegister([&](TFDBC_Rejestry_Deklaracje *w) {
        const auto s = storedBuckets();
        const auto [netto, vat] = storedTotals();
        for (const int code : {110, 120, 121}) {
            SCOPED_TRACE(code);
            const QString text = print(w, code, QString());
            EXPECT_TRUE(text.contains(u"FV 2/2026"_s)) << text.toStdString();
            EXPECT_FALSE(text.contains(u"FV 13/2026"_s));
            const QString total = text.mid(text.indexOf(u"Razem:"_s));
            EXPECT_TRUE(total.startsWith(u"Razem: "_s + amount(netto) + u' ' + amount(vat)))
                << amount(netto).toStdString() << "\n"
                << total.toStdString();
            const QString rates = text.mid(text.indexOf(u"Podsumowanie według stawek VAT:"_s));
            for (const TBucket &b : Buckets) {
                if (s.at(b.Index).first == 0)
                    continue;
                const QString line = amount(s.at(b.Index).first) + u' ' + amount(s.at(b.Index).second) + u' ' +
                    amount(s.at(b.Index).first + s.at(b.Index).second);
                EXPECT_TRUE(rates.contains(line)) << b.Rate << " " << line.toStdString() << "\n" << rates.toStdString();
            }
            if (code == 121)
                pagePicture(last, u"vat-register-print-rows"_s);
        }
        EXPECT_EQ(asked(), 3) << "each print asks";

        ASSERT_NE(RegKelt(), nullptr);
        RegKelt()->WriteBool(u"Drukuj zapisy zerowe"_s, true, u"FK\\Rejestr_Sprzedaży"_s);
        const QString archival = print(w, 111, u"Z zerowymi"_s);
        EXPECT_TRUE(archival.contains(u"FV 7/2026"_s)) << archival.toStdString();
        EXPECT_TRUE(archival.contains(u"Netto 22%"_s)) << "the 2010 columns";
        EXPECT_TRUE(archival.contains(amount(s.at(1).first))) << "the 22 % bucket";
        RegKelt()->WriteBool(u"Drukuj zapisy zerowe"_s, false, u"FK\\Rejestr_Sprzedaży"_s);
    });
}
