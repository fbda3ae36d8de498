// The barcode labels of goods instances against the real server through
// the program's account: the card's list with those printed before
// unticked, the labels printed by the trade presenter to a PDF that is read
// back, the prints counted (twice: "2 razy"), a label without a barcode
// refusing the whole run, the labels still due counted only when the user
// confirms, and the routine's refusals.

#include "goods/towary/InstanceLabels.h"

#include "printing/presenter/DocumentPresentRep.h"
#include "printing/presenter/R_PresentRepPersist.h"

#include "support/ModalDriver.h"
#include "support/WorkFixture.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "dialogs/DbGuiSupport.h"
#include "dialogs/EDBChoice.h"
#include "services/DbGuiSupport.h"
#include "services/PresentRep.h"
#include "ui/Button.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace InstanceLabels;

namespace {

class LabelPresenters : public IPresentReps {
public:
    std::unique_ptr<IPresentRep> Make(const QString &Kind) override { return MakePresentRep(Kind); }
};

class GoodsInstanceLabels : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM towrng_instancje", "DELETE FROM TowrNg"})
            exec(QString::fromLatin1(sql));
        exec(u"INSERT INTO TowrNg (GUID, symbol, nazwa, SymbolProducenta) VALUES ('{T-L}', 'LAPTOP', "
             "'Laptop służbowy 14\"', 'PRD-1'), ('{T-Q}', 'TEL', 'Telefon', 'PRD-2')"_s);
        exec(u"INSERT INTO towrng_instancje (guid, idntowr, opis, kod_kreskowy, printed, datawystaw, info1) VALUES "
             "('{I-1}', '{T-L}', 'Laptop A', '0000000110', 0, '2026-03-15', 'EW-1'), "
             "('{I-2}', '{T-L}', 'Laptop B', '0000000120', 1, NULL, ''), "
             "('{I-3}', '{T-L}', 'Laptop C', '0000000130', 2, NULL, ''), "
             "('{I-Q}', '{T-Q}', 'Telefon bez kodu', '00000?', 0, NULL, ''), "
             "('{I-R}', '{T-Q}', 'Telefon', '0000000150', 0, NULL, '')"_s);
        exec(u"UPDATE towrng_instancje SET zmiana_kodu = 1, kod_kreskowy_old = 'A1;B2' WHERE guid = '{I-R}'"_s);
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        exec(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'E'"_s.arg(auth));
        exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'ALL')"_s.arg(auth));
        LogProgramSession(u"E"_s, u"ewa"_s);
        Services::Install<IPresentReps>(std::make_shared<LabelPresenters>());
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:22:32"_s; };
    }
    void TearDown() override
    {
        Services::Install<IDbGuiSupport>(nullptr);
        Services::Install<IPresentReps>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    int printed(const char *guid)
    {
        return conn->ExecuteQuery(u"SELECT printed FROM towrng_instancje WHERE guid = '%1'"_s.arg(QLatin1String(guid)))
            ->Value(0, 0)
            .ToInt();
    }
    // Runs the labels to a PDF; in the choice the ticks are read
    // ("code=checked", in the list's order), Tick applied, and OK pressed.
    bool run(const QString &goods, TLabelList list, QStringList *ticks = nullptr,
             const std::function<void(TDataSet *)> &tick = {})
    {
        WhenModalShown([&](QWidget *w) {
            auto *choice = qobject_cast<TEDBChoice *>(w);
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->windowTitle(), ChoiceCaption);
            TDataSet *rows = choice->GetShell()->GetDataSet();
            for (rows->First(); !rows->Eof(); rows->Next())
                if (ticks)
                    *ticks << rows->FieldByName(u"kod_kreskowy"_s)->AsString() + u'=' +
                            rows->FieldByName(u"checked"_s)->AsString();
            if (tick)
                tick(rows);
            choice->BtnOK->click();
        });
        const QString folder = out.filePath(u"run%1"_s.arg(++runs));
        QDir().mkpath(folder);
        const bool done = PrintInstanceLabels(goods, pmPDF, list,
                                              u"PrintMode=PDF;OutputPath=%1;ExportFilename=etykiety"_s.arg(folder));
        const QStringList files = QDir(folder).entryList(QDir::Files);
        text = files.size() == 1 ? pdfText(folder + u'/' + files.front()) : QString();
        if (files.size() == 1 && runs == 1) {
            QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
            QProcess::execute(u"pdftoppm"_s,
                              {u"-png"_s, u"-r"_s, u"100"_s, u"-f"_s, u"1"_s, u"-singlefile"_s,
                               folder + u'/' + files.front(),
                               QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/etykiety-egzemplarzy"_s});
        }
        return done;
    }
    static QString pdfText(const QString &file)
    {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString shown() const { return services.Screen->Calls.join(u'\n'); }

    QTemporaryDir out;
    QString text;
    int runs = 0;
};

}   // namespace

// A card with labels printed 0, 1 and 2 times lists all three, the second
// and third unticked; the first prints and counts; ticked again it prints
// after the warning and reads "2 razy".
TEST_F(GoodsInstanceLabels, ACardsLabelsPrintTheTickedOnesAndCountThem)
{
    QStringList ticks;
    ASSERT_TRUE(run(u"{T-L}"_s, TLabelList::Card, &ticks)) << shown().toStdString() << ticks.join(u' ').toStdString();
    EXPECT_EQ(ticks.join(u' '), u"0000000110=1 0000000120=0 0000000130=0"_s);
    EXPECT_TRUE(text.contains(u"0000000110"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Laptop służbowy"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"3/26"_s)) << "the month of the instance's date";
    EXPECT_FALSE(text.contains(u"0000000120"_s));
    EXPECT_EQ(printed("{I-1}"), 1);
    EXPECT_EQ(printed("{I-2}"), 1);
    EXPECT_EQ(printed("{I-3}"), 2);

    // The second print of the first label: warned, confirmed, counted.
    services.Screen->Answers.push_back(true);
    ASSERT_TRUE(run(u"{T-L}"_s, TLabelList::Card, nullptr, [](TDataSet *rows) {
        ASSERT_TRUE(rows->Locate(u"ti_GUID"_s, Variant(u"{I-1}"_s), {}));
        rows->Edit();
        rows->FieldByName(u"checked"_s)->SetAsString(u"1"_s);
        rows->Post();
    })) << shown().toStdString();
    EXPECT_TRUE(shown().contains(PrintedBefore.arg(u"0000000110"_s, QString()).arg(1))) << shown().toStdString();
    EXPECT_TRUE(shown().contains(PrintAnyway));
    EXPECT_EQ(printed("{I-1}"), 2);
    auto list = conn->ExecuteQuery(u"CALL towrng_instancje_etykiety('LISTA_TOWARU', '{T-L}')"_s);
    ASSERT_TRUE(list && list->RowCount() == 3);
    int drukowano = -1;
    for (int c = 0; c < list->ColumnCount(); ++c)
        if (list->Columns()[size_t(c)].Name == u"drukowano")
            drukowano = c;
    ASSERT_GE(drukowano, 0);
    EXPECT_EQ(VarToStr(list->Value(0, drukowano)), u"2 razy"_s);

    // Nothing ticked: said, nothing printed.
    services.Screen->Calls.clear();
    EXPECT_FALSE(run(u"{T-L}"_s, TLabelList::Card, nullptr, [](TDataSet *rows) {
        for (rows->First(); !rows->Eof(); rows->Next()) {
            rows->Edit();
            rows->FieldByName(u"checked"_s)->SetAsString(u"0"_s);
            rows->Post();
        }
    }));
    EXPECT_TRUE(shown().contains(NothingChecked)) << shown().toStdString();
    EXPECT_EQ(printed("{I-1}"), 2);
}

// A ticked label whose barcode holds "?" refuses the run with both messages
// although the other label is fine; nothing prints or counts.
TEST_F(GoodsInstanceLabels, ALabelWithoutABarcodeRefusesTheRun)
{
    EXPECT_FALSE(run(u"{T-Q}"_s, TLabelList::Card));
    EXPECT_TRUE(shown().contains(NoBarcode.arg(u"00000?"_s, QString()))) << shown().toStdString();
    EXPECT_TRUE(shown().contains(Refused)) << shown().toStdString();
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(printed("{I-Q}"), 0);
    EXPECT_EQ(printed("{I-R}"), 0);
}

// The labels still due: the new code's instance with its old code; counted
// (and marked labelled) only when the user confirms the print.
TEST_F(GoodsInstanceLabels, TheDueLabelsCountOnlyWhenConfirmed)
{
    QStringList ticks;
    services.Screen->Answers.push_back(false);
    ASSERT_TRUE(run(QString(), TLabelList::Due, &ticks)) << shown().toStdString();
    EXPECT_EQ(ticks.join(u' '), u"0000000150=1"_s);
    EXPECT_TRUE(text.contains(u"Stary kod: B2"_s)) << text.toStdString();
    EXPECT_TRUE(shown().contains(AllPrintedWell));
    EXPECT_EQ(printed("{I-R}"), 0);

    services.Screen->Answers.push_back(true);
    ASSERT_TRUE(run(QString(), TLabelList::Due));
    EXPECT_EQ(printed("{I-R}"), 1);
    auto r = conn->ExecuteQuery(u"SELECT zmiana_kodu FROM towrng_instancje WHERE guid = '{I-R}'"_s);
    EXPECT_EQ(r->Value(0, 0).ToInt(), 2);
    // Printed now, it is due no more.
    services.Screen->Calls.clear();
    EXPECT_FALSE(PrintInstanceLabels(QString(), pmPDF, TLabelList::Due));
    EXPECT_TRUE(shown().contains(NoInstances)) << shown().toStdString();
}

// The routine refuses what it does not know and counts past a small
// integer's end.
TEST_F(GoodsInstanceLabels, TheRoutineRefusesUnknownActionsAndInstances)
{
    EXPECT_THROW(conn->ExecuteDirect(u"CALL towrng_instancje_etykiety('USUN', '{I-1}')"_s), Exception);
    EXPECT_THROW(conn->ExecuteDirect(u"CALL towrng_instancje_etykiety('WYDRUKOWANO_TOWARU', 'x'' OR 1=1 -- ')"_s),
                 Exception);
    EXPECT_THROW(conn->ExecuteDirect(u"CALL towrng_instancje_etykiety('LISTA_TOWARU', '')"_s), Exception);
    exec(u"UPDATE towrng_instancje SET printed = 127 WHERE guid = '{I-3}'"_s);
    conn->ExecuteDirect(u"CALL towrng_instancje_etykiety('WYDRUKOWANO_TOWARU', '{I-3}')"_s);
    EXPECT_EQ(printed("{I-3}"), 128);
    EXPECT_EQ(printed("{I-1}"), 0) << "only the named instance";
}
