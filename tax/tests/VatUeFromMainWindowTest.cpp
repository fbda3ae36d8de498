// A VAT-UE and its correction from node 44020 as a user works with them:
// the declaration made in its register over the month's EU documents,
// opened in its editor (the rows shown are the ones the server stores, the
// contact telephone typed is saved), then a document changes, "Utwórz
// korektę dla bieżącego rekordu" makes the VAT-UEK and its editor shows the
// changed partner before and after. Both editors are kept as pictures at
// the normal and a large font.

#include "TaxMainWindowFixture.h"

#include "tax/windows/declarations/DBPlacesEDekl.h"
#include "tax/windows/declarations/FDBCeDekl.h"
#include "tax/windows/vatue/EDekl_VAT_UE.h"

#include "gui/tests/EditorDriver.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include <QAction>

namespace {

// The tests' expected rows come from queries sent over conn directly, not through the register or
// the editors, so a wrong value in a window has something independent to differ from.
class VatUeFromMainWindow : public TaxMainWindowFixture {
protected:
    void AdoptModules() override
    {
        LogProgramSession();
        // The tables are emptied because the test finds its declarations by form code alone. A
        // VAT-UE left from an earlier run would be picked up by that query, and a leftover April
        // document could add to a partner's sum.
        for (const char *t : {"e_doc_log", "e_doc_po", "e_doc_ng", "zelto_dekl_vat_ue_poz", "zelto_dekl_vat_ue", "opng"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    // Saves the window as it stands, then again with the application font enlarged by half.
    static void pictures(QWidget *w, const QString &name)
    {
        w->grab().save(RegisterPicture(name + QStringLiteral("_100.png")));
        const QFont normal = QApplication::font();
        QFont large = normal;
        large.setPointSizeF(normal.pointSizeF() * 1.5);
        QApplication::setFont(large);
        // The new font reaches the widgets and their layouts through posted events, and one pass
        // can post more. The size hint read below must already be that of the large font.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        // Grows the window to its hint but not past 1024×600. A window of 800×560 with a hint of
        // 1100×500 first becomes 1100×560, then 1024×560.
        w->resize(w->size().expandedTo(w->sizeHint()).boundedTo(QSize(1024, 600)));
        w->grab().save(RegisterPicture(name + QStringLiteral("_150.png")));
        // The font belongs to the whole application, so without this the next window opened would
        // start large and its "_100" picture would be wrong.
        QApplication::setFont(normal);
        QApplication::processEvents();
    }

    // The grid's rows as its cells show them, "|"-joined.
    static QStringList shown(TGridList *grid)
    {
        QStringList out;
        const auto *m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            // Plain and no-break spaces are dropped, so an amount shown as "2 500" reads "2500"
            // whichever space groups its digits. The group's name loses its spaces too, hence the
            // run-together words in the expected rows.
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString().remove(u' ').remove(QChar(0xA0));
            // An empty last cell still leaves its separator, which is why the expected rows end
            // with "|".
            out << cells.join(u'|');
        }
        return out;
    }

    // The stored positions as the grid must show them.
    QStringList stored(const QString &guid)
    {
        // Writes the sales group into each line, so it only suits declarations made from sales.
        // The comparison is also by order: country, then number, here CZ, DE, FR.
        QStringList out;
        auto r = conn->ExecuteQuery(QStringLiteral("SELECT kraj, nip, CAST(ROUND(kwota) AS SIGNED) FROM zelto_dekl_vat_ue_poz "
                                                   "WHERE deklGUID = '%1' ORDER BY kraj, nip")
                                        .arg(guid));
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << QStringLiteral("wewnątrzwspólnotowychdostawachtowarów|%1|%2|%3|")
                       .arg(VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1)), VarToStr(r->Value(i, 2)));
        return out;
    }
};

TEST_F(VatUeFromMainWindow, AVatUeIsEditedFromItsNodeAndItsCorrectionShowsTheChangedPartnerBeforeAndAfter)
{
    const struct {
        const char *guid, *nip, *amount;
    } docs[] = {{"{D1}", "DE811907980", "1000.40"}, {"{D2}", "CZ27082440", "2500.00"}, {"{D3}", "FR40303265045", "12000.00"}};
    // The same amount goes into both tabwartnetto5 and netto. The 1000.40 has to show as 1000,
    // which tests rounding to whole złoty.
    for (const auto &d : docs)
        conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, Kontrnip, tabwartnetto5, netto, data_vat) VALUES "
                                           "('%1', 1, '%2', %3, %3, '2026-04-15')")
                                .arg(QLatin1String(d.guid), QLatin1String(d.nip), QLatin1String(d.amount)));
    inRegisterWindow(TDBPlacesEDekl::VatUeSysId, [&](QWidget *dialog, TFDBChild *browse) {
        auto *register_ = qobject_cast<TFDBCeDekl *>(browse);
        ASSERT_NE(register_, nullptr);
        ASSERT_NE(register_->ActionCreateCorr, nullptr);
        // The answer is queued before ExecuteNew, which asks for the month. It must be 4, because
        // the documents are dated in April.
        services.Screen->Values.push_back(Variant(4));   // "Mies. deklar."
        register_->ExecuteNew();
        const QString first = probe(QStringLiteral("SELECT GUID FROM zelto_dekl_vat_ue WHERE KodFormularza = 'VAT-UE'"));
        ASSERT_FALSE(first.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
        bool edited = false;
        // The handler is set before ExecuteEdit, since it has to run while the editor is open. A
        // failed ASSERT inside leaves only the handler, and the flag then stays false for the
        // check after the call.
        WhenModalShown(
            [&](QWidget *w) {
                auto *editor = qobject_cast<TEDekl_VAT_UE *>(w);
                ASSERT_NE(editor, nullptr) << w->metaObject()->className();
                EXPECT_FALSE(editor->IsCorrection());
                edited = true;
                EXPECT_EQ(editor->RowReads, 1);
                EXPECT_EQ(shown(editor->GridPoz), stored(first));
                TypeInto(editor->EditTelKontakt, QStringLiteral("22 555 01 02"));
                pictures(editor, QStringLiteral("editor_vat_ue"));
                editor->ActionApplyUpdatesAndExit->trigger();
            },
            dialog);
        register_->ExecuteEdit();
        EXPECT_TRUE(edited);
        // Read back from the table, so it proves that the action stored the typed number and did
        // not just close the window.
        EXPECT_EQ(probe(QStringLiteral("SELECT tel_kontakt FROM zelto_dekl_vat_ue WHERE GUID = '%1'").arg(first)),
                  QStringLiteral("22 555 01 02"));

        // The Czech sale grows; the correction lists that partner only.
        conn->ExecuteDirect(QStringLiteral("UPDATE opng SET tabwartnetto5 = 2600, netto = 2600 WHERE GUID = '{D2}'"));
        // The document has to change first: the correction compares the sums of now with those
        // stored in the first declaration.
        register_->ActionCreateCorr->trigger();
        const QString corr = probe(QStringLiteral("SELECT GUID FROM zelto_dekl_vat_ue WHERE KodFormularza = 'VAT-UEK'"));
        ASSERT_FALSE(corr.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_EQ(probe(QStringLiteral("SELECT korektaGUID FROM zelto_dekl_vat_ue WHERE GUID = '%1'").arg(corr)), first);
        // Still true from the first editor; without the reset the last check would pass even if no
        // second window appeared.
        edited = false;
        WhenModalShown(
            [&](QWidget *w) {
                auto *editor = qobject_cast<TEDekl_VAT_UE_kor *>(w);
                ASSERT_NE(editor, nullptr) << w->metaObject()->className();
                edited = true;
                // CZ went from 2500 to 2600 and gives one row for each side. DE and FR kept their
                // sums and must be absent.
                EXPECT_EQ(shown(editor->GridPoz),
                          QStringList({QStringLiteral("wewnątrzwspólnotowychdostawachtowarów|BYŁO|CZ|27082440|2500|"),
                                       QStringLiteral("wewnątrzwspólnotowychdostawachtowarów|JEST|CZ|27082440|2600|")}));
                pictures(editor, QStringLiteral("editor_vat_uek"));
                editor->ActionApplyUpdatesAndExit->trigger();
            },
            dialog);
        register_->ExecuteEdit();
        EXPECT_TRUE(edited);
    });
}

}   // namespace
