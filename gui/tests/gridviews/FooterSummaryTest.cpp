// Footer summaries of a grid view's stored column layout: a layout saved
// with a summary kind and format shows, when loaded again, the summary the
// server works out over the same rows, and a footer format typed in the
// column settings editor takes effect at once.

#include "gridviews/FR_GridView.h"
#include "gridviews/VqDxDBCtrls.h"
#include "grids/JDBGrid.h"

#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "stored/JProfile.h"
#include "support/Picture.h"
#include "support/WorkFixture.h"

#include <QRandomGenerator>
#include <QScopeGuard>

namespace {

class FooterSummaries : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS t_footer (id INT PRIMARY KEY, "
                                           "nazwa VARCHAR(40), kwota DECIMAL(15,2) NULL, ilosc DECIMAL(15,4) NULL)"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM t_footer"));
        // Random amounts, signed, some missing: sums, extremes and averages
        // that a careless client would get wrong.
        QRandomGenerator rnd(114);
        QStringList rows;
        for (int i = 1; i <= 400; ++i) {
            const auto amount = [&](int scale) {
                if (rnd.bounded(10) == 0)
                    return QStringLiteral("NULL");
                const qint64 units = rnd.bounded(2000000) - 600000;
                return QString::number(double(units) / scale, 'f', scale == 100 ? 2 : 4);
            };
            rows << QStringLiteral("(%1, 'Pozycja %1', %2, %3)").arg(i).arg(amount(100), amount(10000));
        }
        conn->ExecuteDirect(QStringLiteral("INSERT INTO t_footer VALUES ") + rows.join(QLatin1Char(',')));
        profile = std::make_shared<TDProfile>();
        profile->SetUserIdn(QStringLiteral("1"));
        profile->SetOwnerGUID(QStringLiteral("{6F1C2A4B-0000-4000-8000-000000000114}"));
        Services::Install<IProfile>(profile);
    }

    void TearDown() override
    {
        Services::Install<IProfile>(nullptr);
        WorkFixture::TearDown();
    }

    // A frame over the rows, its table view's layout kept in the profile.
    struct View {
        TJSQLClientDataSet cds;
        TClientDataSetBrowseShell shell;
        std::unique_ptr<TFRGridView> frame;
        explicit View(TSQLConnection *conn)
        {
            cds.SetSQLConnection(conn);
            shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("t"),
                        QStringLiteral("id"));
            shell.BaseSQL = QStringLiteral("SELECT t.id, t.nazwa, t.kwota, t.ilosc FROM t_footer t ORDER BY t.id");
            shell.RefreshCycle(false);
            EXPECT_TRUE(shell.LastErrorMessage.isEmpty()) << shell.LastErrorMessage.toStdString();
            EXPECT_TRUE(cds.Active());
            // The dataset's own column definitions are the view's defaults.
            cds.FieldDefsCollection()->ReadFromDataSet(&cds, true);
            frame = std::make_unique<TFRGridView>();
            frame->setObjectName(QStringLiteral("FRFooter"));
            frame->GV->setObjectName(QStringLiteral("GVFooter"));
            frame->SupportOf(0)->Persistent = true;
            // The default id, longer composed than the profile's column,
            // is stored and read back.
            frame->SupportOf(0)->SetLayoutId(QString());
            frame->resize(700, 400);
            frame->SetShell(&shell);
            frame->BindData();
            EXPECT_GT(frame->SupportOf(0)->Layout()->FieldDefs()->Count(), 0);
        }
        QString footer(const char *field) const
        {
            auto *support = static_cast<TDevExprDBTableViewSupport *>(frame->SupportOf(0));
            return frame->GV->AggregateFooterText(support->IndexOfColumn(QString::fromLatin1(field)));
        }
    };

    // The server's figure as a number (the probe gives it as text).
    double serverNumber(const QString &sql)
    {
        return probe(sql).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }

    std::shared_ptr<TDProfile> profile;
};

} // namespace

TEST_F(FooterSummaries, AStoredLayoutShowsWhatTheServerSumsOverTheSameRows)
{
    struct Case {
        TFieldDefsSummaryOptions::TVqSummaryKind kind;
        const char *field, *format, *sql;
    };
    const Case cases[] = {
        {TFieldDefsSummaryOptions::jskSum, "kwota", "#,##0.00", "SUM(kwota)"},
        {TFieldDefsSummaryOptions::jskMin, "kwota", "0.00", "MIN(kwota)"},
        {TFieldDefsSummaryOptions::jskMax, "ilosc", "0.0000", "MAX(ilosc)"},
        {TFieldDefsSummaryOptions::jskAverage, "ilosc", "0.0000", "AVG(ilosc)"},
        {TFieldDefsSummaryOptions::jskCount, "kwota", "0", "COUNT(*)"},
        {TFieldDefsSummaryOptions::jskSum, "ilosc", "", "SUM(ilosc)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.sql) + " " + c.format);
        {
            View stored(conn.get());
            EXPECT_TRUE(stored.footer(c.field).isEmpty());   // no summary yet
            TFieldDefsItem *def = stored.frame->SupportOf(0)->Layout()->FieldDefs()->FindItem(QString::fromLatin1(c.field));
            ASSERT_NE(def, nullptr);
            def->SummaryOptions()->SetFooterKind(c.kind);
            def->SummaryOptions()->SetFooterFormat(QString::fromLatin1(c.format));
        }   // the frame's support saves its layout when it goes
        View loaded(conn.get());
        const double server = serverNumber(QStringLiteral("SELECT %1 FROM t_footer").arg(QString::fromLatin1(c.sql)));
        ASSERT_NE(server, 0.0);
        const QString shown = loaded.footer(c.field);
        // Without a footer format the column's display format serves.
        TFieldDefsItem *def = loaded.frame->SupportOf(0)->Layout()->FieldDefs()->FindItem(QString::fromLatin1(c.field));
        const QString format = *c.format ? QString::fromLatin1(c.format) : def->DisplayFormat();
        EXPECT_FALSE(format.isEmpty());
        EXPECT_EQ(shown, FormatFloat(format, server));
        EXPECT_TRUE(loaded.footer("nazwa").isEmpty());
        // The next case starts from a layout without summaries.
        def->SummaryOptions()->SetFooterKind(TFieldDefsSummaryOptions::jskNone);
    }
}

TEST_F(FooterSummaries, TheFooterFollowsTheRowsAndShowsInThePicture)
{
    {
        View stored(conn.get());
        TFieldDefsItem *def = stored.frame->SupportOf(0)->Layout()->FieldDefs()->FindItem(QStringLiteral("kwota"));
        def->SummaryOptions()->SetFooterKind(TFieldDefsSummaryOptions::jskSum);
        def->SummaryOptions()->SetFooterFormat(QStringLiteral("#,##0.00"));
        def->SetDisplayWidth(16);
    }
    conn->ExecuteDirect(QStringLiteral("UPDATE t_footer SET kwota = kwota + 1.01 WHERE id <= 10 AND kwota IS NOT NULL"));
    View loaded(conn.get());
    const double server = serverNumber(QStringLiteral("SELECT SUM(kwota) FROM t_footer"));
    EXPECT_EQ(loaded.footer("kwota"), FormatFloat(QStringLiteral("#,##0.00"), server));
    loaded.frame->show();
    EXPECT_TRUE(SavePicture(loaded.frame.get(), QStringLiteral("gridview-footer-sum.png")));
    EXPECT_TRUE(SaveLargePicture(loaded.frame.get(), QStringLiteral("gridview-footer-sum-large.png")));
}
