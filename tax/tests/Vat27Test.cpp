// The VAT-27 on the real server and from its node: the rows worked out from
// generated months of sales equal the sums worked out here from the same
// documents (per part and buyer), the editor's parts' sums equal what the
// server stores, a first filing hides the change column and saves only its
// header, a correction saves its marks and keeps them when worked out
// again; the refusals a caller meets, the program's account included.

#include "TaxMainWindowFixture.h"

#include "tax/vat27/Vat27.h"
#include "tax/windows/declarations/DBPlacesEDekl.h"
#include "tax/windows/declarations/FDBCeDekl.h"
#include "tax/windows/vat27/EDekl_VAT27.h"

#include "gui/tests/EditorDriver.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QAction>
#include <QLabel>
#include <QRandomGenerator>

#include <map>

namespace {

using V27Key = std::pair<int, QString>;   // part, buyer's NIP

// The tests here share the fixture's connection conn: documents go into opng by plain SQL, Vat27
// works the declarations out on the server, and the helpers read the result back to compare it
// with sums worked out in the test. Amounts are held as whole grosze in qint64, so the comparisons
// are exact.
class Vat27Declarations : public TaxMainWindowFixture {
protected:
    void AdoptModules() override
    {
        LogProgramSession();
        // The declarations' rows are emptied before the declarations their deklGUID names. Earlier
        // documents must go as well, since any sale left in a tested month would add to its sums.
        for (const char *t : {"e_doc_log", "e_doc_po", "e_doc_ng", "zelto_dekl_vat27_poz", "zelto_dekl_vat27", "opng"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    void TearDown() override
    {
        // The delete needs the connection, so it comes before the base class takes its own parts
        // down.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
        TaxMainWindowFixture::TearDown();
    }

    // Sales of a month: domestic buyers (some with the PL prefix), a foreign
    // one and a day outside the month that must not count; services or goods.
    std::map<V27Key, qint64> generate(QRandomGenerator &rng, int month, int count)
    {
        // The first and the third entry are one buyer: 526-025-09-95 without its dashes is
        // 5260250995, so their sales in the same part have to meet in one row. The last entry is
        // the foreign buyer.
        const QStringList buyers = {QStringLiteral("5260250995"), QStringLiteral("PL7791011327"), QStringLiteral("526-025-09-95"),
                                    QStringLiteral("8730001246"), QStringLiteral("DE811907980")};
        std::map<V27Key, qint64> expected;
        for (int i = 0; i < count; ++i) {
            const QString nip = buyers.at(rng.bounded(buyers.size()));
            // bounded(6) gives 0 to 5, so about one sale in six falls outside the month.
            const bool service = rng.bounded(2) == 1, inMonth = rng.bounded(6) != 0;
            // The range is 100 to 2000099 grosze, that is 1.00 to 20000.99.
            const qint64 gr = 100 + rng.bounded(2000000);
            // A stray sale is dated six months later, so March to June give September to December
            // and never touch another month the tests declare. A month above 6 would give an
            // invalid date here. Days stop at 28, which exist in all months.
            conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, Kontrnip, KontrNazwa, jpkflags, tabwartnetto14, "
                                               "data_vat) VALUES (UUID(), 1, '%1', 'Nabywca %1', '%2', %3, '2026-%4-%5')")
                                    .arg(nip, service ? QStringLiteral("GTU_12,USL") : QString(),
                                         QString::number(double(gr) / 100.0, 'f', 2))
                                    .arg(inMonth ? month : month + 6, 2, 10, QLatin1Char('0'))
                                    .arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0')));
            // This is the rule the server's rows are held to: the USL mark, also when it stands in
            // a list as in "GTU_12,USL", means part 2 and no mark means part 1. The buyer counts
            // under the bare digits, so PL7791011327 is expected as 7791011327.
            if (inMonth && !nip.startsWith(u"DE"))
                expected[{service ? 2 : 1, QString(nip).remove(u'-').remove(QStringLiteral("PL"))}] += gr;
        }
        return expected;
    }

    // Reads a declaration's rows in the same shape as generate returns them; 1500.25 comes back as
    // 150025. If the server split one buyer's sum in a part over two rows, the later would
    // overwrite the earlier here and the comparison would fail.
    std::map<V27Key, qint64> stored(const QString &guid)
    {
        std::map<V27Key, qint64> out;
        auto r = conn->ExecuteQuery(QStringLiteral("SELECT grupa, kontrNIP, ROUND(kwota * 100) FROM zelto_dekl_vat27_poz "
                                                   "WHERE deklGUID = '%1'").arg(guid));
        for (int i = 0; r && i < r->RowCount(); ++i)
            out[{VarToStr(r->Value(i, 0)).toInt(), VarToStr(r->Value(i, 1))}] = VarToStr(r->Value(i, 2)).toLongLong();
        return out;
    }

    static void pictures(QWidget *w, const QString &name)
    {
        // The first picture is taken at the normal font, the second with the font one and a half
        // times as large.
        w->grab().save(RegisterPicture(name + QStringLiteral("_100.png")));
        const QFont normal = QApplication::font();
        QFont large = normal;
        large.setPointSizeF(normal.pointSizeF() * 1.5);
        QApplication::setFont(large);
        // The font change reaches the widgets through events, so a few rounds are run before the
        // size hint is asked for.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        // The window may grow to what the larger font needs, but not beyond 1024 by 600.
        w->resize(w->size().expandedTo(w->sizeHint()).boundedTo(QSize(1024, 600)));
        w->grab().save(RegisterPicture(name + QStringLiteral("_150.png")));
        // The font belongs to the whole application; left large, it would change the windows and
        // pictures of later tests.
        QApplication::setFont(normal);
        QApplication::processEvents();
    }

    // Gives the exception's text, or an empty string when the call went through. A check for a
    // part of the message therefore also fails if nothing was refused.
    static QString refusal(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
};

// For four months in turn a first filing and then a correction are made from the same documents.
// The documents stay in opng between the rounds, so each month must also leave the others' sales
// out.
TEST_F(Vat27Declarations, TheRowsAreThePeriodsDomesticReverseChargeSalesPerPartAndBuyerAndACorrectionKeepsItsMarks)
{
    // The fixed seed gives the same documents on each run, so a failure can be repeated.
    QRandomGenerator rng(2705);
    for (int month = 3; month <= 6; ++month) {
        SCOPED_TRACE(month);
        const auto expected = generate(rng, month, 30);
        const QString first = QStringLiteral("{V27-%1}").arg(month), corr = QStringLiteral("{V27K-%1}").arg(month);
        // The third number after the GUID is the purpose: 1 for a first filing, 2 for a
        // correction.
        Vat27::Insert(first, 2026, month, 1, 1);
        EXPECT_EQ(stored(first), expected);
        // The editor's sums of the parts are the stored rows' sums.
        std::map<int, qint64> parts;
        // The parts are summed from the test's own figures and not from the stored rows, so
        // GroupSums is checked against an independent result.
        for (const auto &[k, v] : expected)
            parts[k.first] += v;
        auto rows = Vat27::OpenRows(first);
        EXPECT_EQ(Vat27::GroupSums(rows.get()), parts);
        EXPECT_TRUE(Vat27::FirstFilingExists(2026, month));
        // A month takes one first filing. The correction inserted below for the same month is
        // accepted, so the refusal depends on the purpose.
        EXPECT_TRUE(refusal([&] { Vat27::Insert(QStringLiteral("{V27-DUP}"), 2026, month, 1, 1); })
                        .contains(QStringLiteral("Deklaracja za ten miesiąc już istnieje")));
        // A first filing's rows take no mark.
        const QString row = probe(QStringLiteral("SELECT MIN(GUID) FROM zelto_dekl_vat27_poz WHERE deklGUID = '%1'").arg(first));
        EXPECT_TRUE(refusal([&] { Vat27::MarkRow(row, true); }).contains(QStringLiteral("tylko w wierszu korekty")));

        // No document has changed since the first filing, so the correction must come to the same
        // rows.
        Vat27::Insert(corr, 2026, month, 2, 1);
        EXPECT_EQ(stored(corr), expected);
        const QString markedRow =
            probe(QStringLiteral("SELECT MIN(GUID) FROM zelto_dekl_vat27_poz WHERE deklGUID = '%1'").arg(corr));
        // Part and buyer are read before the new calculation, because the check after it looks for
        // the marked row by these two and not by its GUID.
        const QString part = probe(QStringLiteral("SELECT grupa FROM zelto_dekl_vat27_poz WHERE GUID = '%1'").arg(markedRow));
        const QString marked = probe(QStringLiteral("SELECT kontrNIP FROM zelto_dekl_vat27_poz WHERE GUID = '%1'").arg(markedRow));
        Vat27::MarkRow(markedRow, true);
        // A new sale to the marked buyer in the marked part: worked out
        // again, the mark stays on that row only.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, Kontrnip, jpkflags, tabwartnetto14, data_vat) VALUES "
                                           "(UUID(), 1, '%1', '%2', 10, '2026-%3-15')")
                                .arg(marked, part == QStringLiteral("2") ? QStringLiteral("USL") : QString())
                                .arg(month, 2, 10, QLatin1Char('0')));
        // Only the correction is worked out again; the first filing must keep its old sums
        // although the new sale lies in its month.
        Vat27::Calculate(corr);
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(grupa, '|', kontrNIP) FROM zelto_dekl_vat27_poz WHERE deklGUID = '%1' "
                                       "AND zmiana = 1").arg(corr)),
                  part + u'|' + marked);
        auto grown = expected;
        // The added sale of 10 is 1000 grosze, in the marked buyer's row alone.
        grown[{part.toInt(), marked}] += 1000;
        EXPECT_EQ(stored(corr), grown);
        EXPECT_EQ(stored(first), expected);
    }
    // One value is out of bounds in each case: month 13, purpose 3, the year 2012, and 2 as the
    // last argument for 2015.
    for (const auto &[args, message] :
         {std::pair{std::tuple{2026, 13, 1, 1}, "Niepoprawny okres"}, std::pair{std::tuple{2026, 5, 3, 1}, "Niepoprawny okres"},
          std::pair{std::tuple{2012, 5, 1, 1}, "Niepoprawny okres"}, std::pair{std::tuple{2015, 5, 1, 2}, "Niepoprawny okres"}}) {
        const auto [y, m, c, k] = args;
        EXPECT_TRUE(refusal([&] { Vat27::Insert(QStringLiteral("{V27-BAD}"), y, m, c, k); }).contains(QLatin1String(message)))
            << y << "/" << m << "/" << c << "/" << k;
    }
    // The quotes must reach the server as part of the GUID's text: the call finds no such
    // declaration instead of taking the rest as a condition.
    EXPECT_TRUE(refusal([&] { Vat27::Calculate(QStringLiteral("' OR 1=1 -- ")); }).contains(QStringLiteral("Nie ma takiej")));
}

// Goes the way a user does: a new declaration from the register window, then its editor, first for
// a first filing and then for a correction of the same month. The order matters, as the loop's
// second round needs the window and documents of the first.
TEST_F(Vat27Declarations, AFirstFilingSavesItsHeaderOnlyAndACorrectionItsMarksFromTheNode)
{
    QRandomGenerator rng(44015);
    const auto expected = generate(rng, 4, 12);
    // With no rows the sums loop in the editor would check nothing, and a mark would have no row
    // to land on.
    ASSERT_FALSE(expected.empty());
    inRegisterWindow(TDBPlacesEDekl::Vat27SysId, [&](QWidget *dialog, TFDBChild *browse) {
        auto *register_ = qobject_cast<TFDBCeDekl *>(browse);
        ASSERT_NE(register_, nullptr);
        EXPECT_TRUE(dialog->windowTitle().endsWith(QStringLiteral("e-Deklaracje VAT-27")));
        for (int purpose : {1, 2}) {
            // The answers are queued before ExecuteNew, which asks for them in this order. The
            // month is given as itself, the purpose as a position counted from 0, so purpose 2 is
            // answered with 1.
            services.Screen->Values.push_back(Variant(4));             // "Mies. deklar."
            services.Screen->Values.push_back(Variant(purpose - 1));   // "Cel deklaracji: "
            register_->ExecuteNew();
            // The purpose is enough to find the declaration, since the table was emptied and the
            // loop makes one of each.
            const QString guid = probe(QStringLiteral("SELECT GUID FROM zelto_dekl_vat27 WHERE CelZlozenia = %1").arg(purpose));
            ASSERT_FALSE(guid.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
            bool edited = false;
            // The steps are registered before ExecuteEdit below opens the editor. An ASSERT inside
            // them leaves only the lambda, so the edited flag shows afterwards that they got past
            // the cast.
            WhenModalShown(
                [&](QWidget *w) {
                    auto *editor = qobject_cast<TEDekl_VAT27 *>(w);
                    ASSERT_NE(editor, nullptr) << w->metaObject()->className();
                    edited = true;
                    EXPECT_EQ(editor->IsCorrection(), purpose == 2);
                    EXPECT_EQ(editor->Caption(), purpose == 2 ? TEDekl_VAT27::CorrectionCaption : TEDekl_VAT27::FirstCaption);
                    // The change column belongs to corrections; a first filing has it in the data
                    // set but hidden.
                    EXPECT_EQ(editor->Rows()->FieldByName(QStringLiteral("zmiana"))->Visible(), purpose == 2);
                    EXPECT_EQ(editor->GridPoz->model()->rowCount(), int(expected.size()));
                    // The parts' sums shown are the stored rows' sums.
                    std::map<int, qint64> parts;
                    for (const auto &[k, v] : stored(guid))
                        parts[k.first] += v;
                    // The label may group thousands with ordinary or non-breaking spaces, so both
                    // are taken out before comparing: 123450 grosze is looked for as "1234,50".
                    for (const auto &[part, gr] : parts)
                        EXPECT_TRUE(editor->LabelSums->text().remove(QChar(0xA0)).remove(u' ').contains(
                            QString::number(double(gr) / 100.0, 'f', 2).replace(u'.', u',')))
                            << editor->LabelSums->text().toStdString() << " " << gr;
                    // The number ends in the purpose, so the check after saving cannot be met by
                    // the other declaration's value.
                    TypeInto(editor->EditTelKontakt, QStringLiteral("22 600 70 %1").arg(purpose));
                    // The key press below acts on the grid's current row, so the grid takes the
                    // focus from the edit field first.
                    editor->GridPoz->setFocus();
                    QTest::keyClick(editor->GridPoz, Qt::Key_Space);   // a mark: only a correction takes it
                    pictures(editor, purpose == 2 ? QStringLiteral("editor_vat27_korekta") : QStringLiteral("editor_vat27"));
                    editor->ActionApplyUpdatesAndExit->trigger();
                },
                dialog);
            register_->ExecuteEdit();
            EXPECT_TRUE(edited);
            EXPECT_EQ(probe(QStringLiteral("SELECT tel_kontakt FROM zelto_dekl_vat27 WHERE GUID = '%1'").arg(guid)),
                      QStringLiteral("22 600 70 %1").arg(purpose));
            // Space was pressed in both editors. The sum of 0 shows that the first filing ignored
            // it, the sum of 1 that the correction saved exactly one mark.
            EXPECT_EQ(probe(QStringLiteral("SELECT SUM(zmiana) FROM zelto_dekl_vat27_poz WHERE deklGUID = '%1'").arg(guid)),
                      purpose == 2 ? QStringLiteral("1") : QStringLiteral("0"));
        }
        // No file of a VAT-27 yet: the wizard says so.
        register_->ActionEDekl->trigger();
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(TDBPlacesEDekl::NoVat27SendingMessage));
    });
}

}   // namespace

namespace {

// Works on the server alone, without the main window. All its figures come from the single August
// sale made in SetUp.
class Vat27Server : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        LogProgramSession();
        for (const char *t : {"zelto_dekl_vat27_poz", "zelto_dekl_vat27", "opng"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The sale carries no jpkflags, so it is expected in part 1.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, Kontrnip, tabwartnetto14, data_vat) VALUES "
                                           "(UUID(), 1, '5260250995', 1500.25, '2026-08-10')"));
    }
    void TearDown() override
    {
        conn->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
        WorkFixture::TearDown();
    }
};

// Three stages build on one another: the first filing {V27-S} stays stored, the correction {V27-T}
// is rolled back, and the program's account then works with what is left.
TEST_F(Vat27Server, ACallerMeetsOnlyTheRoutineTheCallersTransactionAndShadowTablesChangeNothing)
{
    // Tables of the routine's names in the session change nothing.
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE t_vat27_rows (x INT)"));
    // This one has the columns of opng. In its session a temporary table hides the stored table of
    // the same name, so a routine that resolved the name there would not reach the real rows.
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE zelto_dekl_vat27_poz LIKE opng"));
    Vat27::Insert(QStringLiteral("{V27-S}"), 2026, 8, 1, 1);
    // Dropped before the check, so that the name means the stored table again.
    conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE zelto_dekl_vat27_poz"));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(grupa, '|', kontrNIP, '|', kwota) FROM zelto_dekl_vat27_poz")),
              QStringLiteral("1|5260250995|1500.25"));
    // Inside the caller's transaction the call is whole or absent with it.
    conn->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    Vat27::Insert(QStringLiteral("{V27-T}"), 2026, 8, 2, 1);
    // Read on conn itself, which holds the open transaction; another connection would not normally
    // see the uncommitted row.
    auto inside = conn->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM zelto_dekl_vat27_poz WHERE deklGUID = '{V27-T}'"));
    EXPECT_EQ(inside ? VarToStr(inside->Value(0, 0)) : QString(), QStringLiteral("1"));
    conn->ExecuteDirect(QStringLiteral("ROLLBACK"));
    // Were the routine to commit on its own, the ROLLBACK would come too late and these counts
    // would not be 0.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM zelto_dekl_vat27 WHERE GUID = '{V27-T}'")), QStringLiteral("0"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM zelto_dekl_vat27_poz WHERE deklGUID = '{V27-T}'")), QStringLiteral("0"));

    // The program's account reads the rows and writes them only through the routine.
    const QString user = QStringLiteral("%1_v27").arg(Db().Name()).right(60);
    // Clears an account left by a run that stopped before the last line of this test.
    conn->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
    conn->ExecuteDirect(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'Vat.27x'").arg(user));
    conn->ExecuteDirect(QStringLiteral("GRANT `%1_program` TO '%2'@'localhost'").arg(Db().Name(), user));
    // A granted role is not active in a new session by itself; as the default role it is in force
    // as soon as the station connects.
    conn->ExecuteDirect(QStringLiteral("SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'").arg(Db().Name(), user));
    TSQLConnection station;
    QStringList params = ConnectionParams();
    // Only the user and the password change, so the station reaches the same server and database
    // as the test's own connection.
    for (QString &line : params) {
        if (line.startsWith(QStringLiteral("User_Name=")))
            line = QStringLiteral("User_Name=") + user;
        else if (line.startsWith(QStringLiteral("Password=")))
            line = QStringLiteral("Password=Vat.27x");
    }
    station.SetParams(params);
    station.Open();
    // The row marks the station's connection as logged on. It needs that connection's id and so
    // can be written only after Open.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, connection_id, state, "
                                       "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), %2, "
                                       "'LOGGED', 'E', 'ewa', _sys_now())")
                            .arg(Db().Name())
                            .arg(station.ConnectionId()));
    // Any exception counts as a refusal, whatever its text; the two calls accepted further down
    // show that the account can run the routine.
    const auto refused = [&](const QString &sql) {
        try {
            station.ExecuteDirect(sql);
        } catch (const std::exception &) {
            return true;
        }
        return false;
    };
    // After the three direct writes come two calls of the routine: a mark on a row of {V27-S}, the
    // only declaration stored at this point, and a second first filing for August.
    for (const char *sql : {"UPDATE zelto_dekl_vat27_poz SET kwota = 1", "DELETE FROM zelto_dekl_vat27_poz",
                            "INSERT INTO zelto_dekl_vat27_poz (GUID, deklGUID) VALUES ('x', '{V27-S}')",
                            "CALL e_dekl_vat27_tools('vat27.poz.mark', '', '', (SELECT MIN(GUID) FROM zelto_dekl_vat27_poz), "
                            "@t, '1', '')",
                            "CALL e_dekl_vat27_tools('vat27.rec.insert', '2026', '8', '{V27-S2}', @t, '1', '1')"})
        EXPECT_TRUE(refused(QString::fromLatin1(sql))) << sql;
    EXPECT_FALSE(refused(QStringLiteral("CALL e_dekl_vat27_tools('vat27.rec.insert', '2026', '8', '{V27-K}', @t, '2', '1')")));
    EXPECT_FALSE(refused(QStringLiteral("CALL e_dekl_vat27_tools('vat27.poz.mark', '', '', (SELECT MIN(GUID) FROM "
                                        "zelto_dekl_vat27_poz WHERE deklGUID = '{V27-K}'), @t, '1', '')")));
    // Two declarations with one row each give 2 rows, 1 mark and 2 * 1500.25 = 3000.50, which also
    // shows that the refused statements changed nothing.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(COUNT(*), '|', SUM(zmiana), '|', SUM(kwota)) FROM zelto_dekl_vat27_poz")),
              QStringLiteral("2|1|3000.50"));
    // The station is closed before its account is dropped.
    station.Close();
    conn->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
}

}   // namespace
