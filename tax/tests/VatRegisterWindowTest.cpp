// The VAT register window from the main window's node 2029 as a user opens
// it: the register chosen, the month asked, the documents with their sums
// under the columns and the current document's rate lines; the sums shown
// equal the server's; "Vat +" shows its columns; a printout is written;
// closing drops the server's tables. Pictures at the normal and a large
// font and at 1024×600 are kept under the build folder.

#include "TaxMainWindowFixture.h"

#include "tax/windows/registers/FDBC_Rejestry_Deklaracje.h"

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "dialogs/EDBChoice.h"
#include "grids/DBReportService.h"
#include "grids/JDBGrid.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "ui/Button.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class VatRegisterWindow : public TaxMainWindowFixture {
protected:
    void AdoptModules() override
    {
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        conn->ExecuteDirect(u"DELETE FROM opng"_s);
        conn->ExecuteDirect(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'RV'"_s.arg(auth));
        conn->ExecuteDirect(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('RV', 'ALL')"_s.arg(auth));
        LogProgramSession(u"RV"_s, u"rv"_s);
        // Sales of May 2026 in register 2021, with 23 % and 8 % lines, and
        // one of April that the month leaves out.
        for (int i = 1; i <= 12; ++i) {
            const int n23 = 1000 * i, n8 = i % 3 ? 250 * i : 0;
            const double v23 = n23 * 0.23, v8 = n8 * 0.08;
            conn->ExecuteDirect(
                u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datasprzed, data_vat, KontrNazwa, Kontrnip, "
                "KontrAdres, netto, vat, brutto, tabwartnetto10, tabwartvat10, tabwartbrutto10, tabwartnetto11, "
                "tabwartvat11, tabwartbrutto11, bezodliczen, tymczasowa, ugrpGUID) VALUES (UUID(), 1, 'FV %1/2026', '%2', '%2', "
                "'%2', 'Odbiorca %1 Sp. z o.o. — Łódź', '526025099%3', 'ul. Piotrkowska %1, 90-001 Łódź', %4, %5, %6, "
                "%7, %8, %9, %10, %11, %12, %13, 0, 'ALL')"_s.arg(i)
                    .arg(i == 12 ? u"2026-04-30"_s : u"2026-05-%1"_s.arg(i, 2, 10, QLatin1Char('0')))
                    .arg(i % 10)
                    .arg(n23 + n8)
                    .arg(v23 + v8, 0, 'f', 2)
                    .arg(n23 + n8 + v23 + v8, 0, 'f', 2)
                    .arg(n23)
                    .arg(v23, 0, 'f', 2)
                    .arg(n23 + v23, 0, 'f', 2)
                    .arg(n8)
                    .arg(v8, 0, 'f', 2)
                    .arg(n8 + v8, 0, 'f', 2)
                    .arg(i == 3 ? 12.5 : 0.0, 0, 'f', 2));
        }
    }

    // Node 2029 with register 2021 and May 2026 chosen; the steps run in
    // the register window, which is closed after them.
    void inVatRegister(const std::function<void(TFDBC_Rejestry_Deklaracje *)> &steps)
    {
        services.Screen->Values = {Variant::FromDateTime(EncodeDate(2026, 5, 1))};
        bool chosen = false, shown = false;
        WhenModalShown([&](QWidget *dialog) {
            auto *choice = qobject_cast<TEDBChoice *>(dialog);
            ASSERT_NE(choice, nullptr);
            dialog->grab().save(RegisterPicture(u"vat-registers-choice.png"_s));
            TGridList *grid = choice->findChild<TGridList *>();
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(grid->DataSet()->Locate(u"idn"_s, Variant(2021), {}));
            chosen = true;
            WhenModalShown([&](QWidget *w) {
                auto *register_ = w->findChild<TFDBC_Rejestry_Deklaracje *>();
                if (!register_)
                    register_ = qobject_cast<TFDBC_Rejestry_Deklaracje *>(w);
                ASSERT_NE(register_, nullptr) << w->metaObject()->className();
                shown = true;
                steps(register_);
                QTest::keyClick(w, Qt::Key_Escape);
            });
            choice->BtnOK->click();
        });
        window->AppCenter1()->DispatchSysId(TFDBC_Rejestry_Deklaracje::WindowKey);
        EXPECT_TRUE(chosen);
        EXPECT_TRUE(shown) << services.Screen->Calls.join(u"\n"_s).toStdString();
    }

    static void pictures(QWidget *w, const QString &name)
    {
        w->grab().save(RegisterPicture(name + u"_100.png"_s));
        const QFont normal = QApplication::font();
        QFont large = normal;
        large.setPointSizeF(normal.pointSizeF() * 1.5);
        QApplication::setFont(large);
        const QSize size = w->size();
        w->resize(1024, 600);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        w->grab().save(RegisterPicture(name + u"_150_1024x600.png"_s));
        QApplication::setFont(normal);
        w->resize(size);
        QApplication::processEvents();
    }
};

}   // namespace

TEST_F(VatRegisterWindow, TheRegisterOfTheMonthShowsTheServersSumsAndTheLinesOfTheCurrentDocument)
{
    inVatRegister([&](TFDBC_Rejestry_Deklaracje *w) {
        TDataSet *docs = w->Shell()->GetDataSet();
        ASSERT_TRUE(docs->Active());
        EXPECT_EQ(docs->RecordCount(), 11);
        EXPECT_TRUE(w->Title().contains(u"Rejestr dostaw towarów"_s)) << w->Title().toStdString();
        // The footer's sums are the server's sums of the register.
        auto server = conn->ExecuteQuery(
            u"SELECT SUM(netto), SUM(vat), SUM(brutto) FROM opng WHERE data_vat BETWEEN '2026-05-01' AND '2026-05-31'"_s);
        ASSERT_TRUE(server && server->RowCount());
        const struct {
            const char *field;
            int column;
        } sums[] = {{"Netto", 0}, {"Vat", 1}, {"Brutto", 2}};
        for (const auto &s : sums) {
            TField *f = docs->FindField(QString::fromLatin1(s.field));
            ASSERT_NE(f, nullptr) << s.field;
            int column = -1;
            for (int c = 0; c < w->GL->model()->columnCount(); ++c)
                if (w->GL->ColumnField(c) == f)
                    column = c;
            ASSERT_GE(column, 0) << s.field;
            QString shown = w->GL->AggregateFooterText(column);
            shown.remove(QChar(0xA0)).remove(u' ').replace(u',', u'.');
            EXPECT_DOUBLE_EQ(shown.toDouble(), VarToStr(server->Value(0, s.column)).toDouble()) << s.field;
        }
        // The lines under the grid are those of the current document.
        docs->Locate(u"nrdokfin"_s, Variant(u"FV 4/2026"_s), {});
        QApplication::processEvents();
        TDataSet *lines = w->GLPozycje->DataSet();
        ASSERT_NE(lines, nullptr);
        QStringList rates;
        for (lines->First(); !lines->Eof(); lines->Next())
            rates << lines->FieldByName(u"IdnVarStr"_s)->AsString() + u'=' + lines->FieldByName(u"Netto"_s)->AsString();
        EXPECT_EQ(rates.join(u';'), u"Stawka 23 %=4000;Stawka 8 %=1000"_s);
        // "Vat +" shows the columns of the tax without deduction, and hides them again.
        TField *without = docs->FindField(u"bezodliczen"_s);
        ASSERT_NE(without, nullptr);
        EXPECT_FALSE(without->Visible());
        w->ActionVatPlus->trigger();
        EXPECT_TRUE(without->Visible());
        pictures(w->window(), u"vat-register"_s);
        w->ActionVatPlus->trigger();
        EXPECT_FALSE(without->Visible());
        // The view's own report goes to a file (the register's printouts:
        // VatRegisterPrintTest).
        QTemporaryDir out;
        const QString pdf = out.filePath(u"rejestr.pdf"_s);
        EXPECT_TRUE(w->RunPrint(0, pmPDF, pdf));
        EXPECT_GT(QFile(pdf).size(), 1000);
    });
    // The window's closing dropped the register's tables.
    EXPECT_THROW(conn->ExecuteDirect(u"SELECT COUNT(*) FROM t_rv_n"_s), Exception);
}

TEST_F(VatRegisterWindow, AMonthWithoutDocumentsOpensNoWindow)
{
    services.Screen->Values = {Variant::FromDateTime(EncodeDate(2025, 1, 1))};
    WhenModalShown([&](QWidget *dialog) {
        auto *choice = qobject_cast<TEDBChoice *>(dialog);
        ASSERT_NE(choice, nullptr);
        choice->BtnOK->click();
    });
    window->AppCenter1()->DispatchSysId(TFDBC_Rejestry_Deklaracje::WindowKey);
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"Brak danych w zestawie."_s))
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
