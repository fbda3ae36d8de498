// The declarations from the main window's nodes as a user works with them:
// a VAT-UE made in its register (node 44020) and taken by its wizard through
// generation, the disk for the signing tool, the signed file read back and
// sent, and its receipt; its history then shows the versions and the steps.
// A JPK_V7 (node 44013) is made, generated, validated and sent with its
// receipt in one run. The wizard's pages and the history are kept as
// pictures at the normal and a large font.

#include "TaxMainWindowFixture.h"

#include "tax/declarations/EDeclarationGateway.h"
#include "tax/declarations/EDocText.h"
#include "tax/jpk_send/JpkLibrary.h"
#include "tax/windows/declarations/DBPlacesEDekl.h"
#include "tax/windows/declarations/EeDekl_InfoDlg.h"
#include "tax/windows/declarations/EeDeklaracjeWizard.h"
#include "tax/windows/declarations/FDBCeDekl.h"
#include "tax/windows/declarations/EDekl_JPKV7.h"
#include "tax/jpk/JpkStatement.h"
#include "gui/tests/EditorDriver.h"
#include "support/StubPresentRep.h"
#include "connection/ConnectSupport.h"
#include "records/DBEdit.h"
#include "controls/JDBControls.h"

#include <QRandomGenerator>

#include "db/ClientDataSet.h"
#include "grids/JDBGrid.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// Notes the receipts' print requests and how many marked documents the
// session's list holds at the time.
class UpoNotingPresenter : public StubPresentRep {
public:
    // The list is borrowed and has to outlive the presenter.
    explicit UpoNotingPresenter(QStringList *Notes) : m_notes(Notes) {}
    // Adds one note "scenario|GUID|mode|marked" for each request. The session's list is read
    // during the call, because the note has to show what a real print would find at that moment.
    bool PresentForGUID(const QString &Scenario, const QString &GUID, TPresentMode Mode, const Variant &,
                        const Variant &, const QString &) override
    {
        // Scenarios other than UPO do not query the list and keep "0", which is why the note of
        // the history's print ends in 0.
        QString marked = QStringLiteral("0");
        if (Scenario == QStringLiteral("UPO"))
            ConnectSupport()->GetString(QStringLiteral("SELECT COUNT(*) AS n FROM t_e_doc_ng"), QStringLiteral("n"),
                                        marked, nullptr);
        *m_notes << QStringLiteral("%1|%2|%3|%4").arg(Scenario, GUID).arg(int(Mode)).arg(marked);
        return true;
    }

private:
    QStringList *m_notes;
};

// Hands out noting presenters that all write into its own Notes, so the requests can still be read
// after a presenter is destroyed. The test holds it by a shared pointer for as long as presenters
// may be made.
class UpoNotingPresenters : public IPresentReps {
public:
    std::unique_ptr<IPresentRep> Make(const QString &Kind) override
    {
        Kinds << Kind;
        return std::make_unique<UpoNotingPresenter>(&Notes);
    }
    QStringList Kinds, Notes;
};

// Runs the register windows against a local gateway and a local JPK library, both kept in a
// temporary folder, so generating, sending and receiving a receipt happen on this machine.
class DeclarationsFromMainWindow : public TaxMainWindowFixture {
protected:
    void AdoptModules() override
    {
        LogProgramSession();
        // Old company data go first, so that each key inserted below has a single value under this
        // path.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM IReg WHERE IdPath = 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy'"));
        for (const auto &[key, value] : {std::pair{"NIP", "8730001246"}, std::pair{"Pelna_nazwa", "Tarnik Demo Sp. z o.o."},
                                         std::pair{"Email", "biuro@tarnik-demo.pl"},
                                         std::pair{"US_GUID", "{5A7C0000-0000-4000-8000-000000000202}"}})
            conn->ExecuteDirect(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueA) VALUES (UUID(), "
                                               "'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', '%1', 0, '%2')")
                                    .arg(QLatin1String(key), QString::fromUtf8(value)));
        // The gateway and the library are installed for the whole program, not for this fixture
        // alone, so ReleasePlaces has to take them out again.
        gateway = std::make_shared<TLocalEDeclarationGateway>(spool.path());
        SetEDeclarationGateway(gateway);
        SetJpkLibrary(std::make_shared<TLocalJpkLibrary>(spool.path() + QStringLiteral("/jpk")));
    }
    // Without this the next test could meet a gateway whose temporary folder was deleted together
    // with this fixture.
    void ReleasePlaces() override
    {
        SetEDeclarationGateway(nullptr);
        SetJpkLibrary(nullptr);
    }

    // Pictures of a window at the normal font and at one half larger.
    static void pictures(QWidget *w, const QString &name)
    {
        w->grab().save(RegisterPicture(name + QStringLiteral("_100.png")));
        const QFont normal = QApplication::font();
        QFont large = normal;
        large.setPointSizeF(normal.pointSizeF() * 1.5);
        QApplication::setFont(large);
        // A new font reaches the widgets through events and their layouts are recomputed by
        // further posted ones, so a single round might grab a half-laid-out window.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        // The window grows to what the larger font needs but stays within 1024 × 600: a 700 × 500
        // window with a hint of 1050 × 560 becomes 1024 × 560.
        w->resize(w->size().expandedTo(w->sizeHint()).boundedTo(QSize(1024, 600)));
        w->grab().save(RegisterPicture(name + QStringLiteral("_150.png")));
        // The font belongs to the application, so leaving it large would change every window shown
        // afterwards.
        QApplication::setFont(normal);
        QApplication::processEvents();
    }

    // Runs the register window's wizard: the action chosen, every page
    // passed with Next (the folder page given Folder), the log read at the
    // end, Finish.
    QString wizard(TFDBCeDekl *register_, const QString &action, const QString &picture = QString())
    {
        QString text;
        // The steps are registered before the action is triggered, because the trigger returns
        // only after the modal wizard has closed; text is filled by then.
        WhenModalShown([&](QWidget *w) {
            auto *wiz = qobject_cast<TEeDeklaracjeWizard *>(w);
            // A failed assertion leaves only this lambda; wizard() then returns an empty text and
            // the caller's check fails too.
            ASSERT_NE(wiz, nullptr);
            wiz->ChooseAction(action);
            if (!picture.isEmpty())
                pictures(wiz, picture + QStringLiteral("_opcje"));
            // At most five Next clicks, so a page that refuses to move on ends in a failed check
            // and not in an endless loop.
            for (int guard = 0; guard < 5 && wiz->CurrentPage() != TEeDeklaracjeWizard::JvWP_CreateDoc; ++guard) {
                if (wiz->CurrentPage() == TEeDeklaracjeWizard::JvWP_SaveDoc)
                    wiz->EPath->setText(folder.path());
                if (wiz->CurrentPage() == TEeDeklaracjeWizard::JvWP_CheckDoc && !picture.isEmpty())
                    pictures(wiz, picture + QStringLiteral("_dokumenty"));
                wiz->ButtonNext->click();
                QApplication::processEvents();
            }
            // The log is read before Finish, while the wizard is still open.
            text = wiz->RECreate->toPlainText();
            if (!picture.isEmpty())
                pictures(wiz, picture + QStringLiteral("_log"));
            wiz->ButtonFinish->click();
        });
        register_->ActionEDekl->trigger();
        return text;
    }

    // The status of the declaration's document, or "-" when no document exists. MAX runs over the
    // whole table, so the answer is meaningful only while the table holds one declaration.
    QString status(const QString &table)
    {
        return probe(QStringLiteral("SELECT IFNULL(MAX(n.status), '-') FROM %1 v LEFT JOIN e_doc_ng n ON n.Src_GUID = v.GUID")
                         .arg(table));
    }

    // spool holds what the gateway and the library keep; folder plays the user's disk. Both are
    // removed with the fixture.
    QTemporaryDir spool, folder;
    std::shared_ptr<TLocalEDeclarationGateway> gateway;
};

// Follows one declaration through the statuses CREATE, SENT and UPO. Each step needs the result of
// the one before, so the order of the blocks cannot be changed.
TEST_F(DeclarationsFromMainWindow, AVatUeIsMadeGeneratedSignedSentAndConfirmedFromItsNode)
{
    inRegisterWindow(TDBPlacesEDekl::VatUeSysId, [&](QWidget *dialog, TFDBChild *browse) {
        auto *register_ = qobject_cast<TFDBCeDekl *>(browse);
        ASSERT_NE(register_, nullptr);
        EXPECT_TRUE(dialog->windowTitle().endsWith(QStringLiteral("e-Deklaracje VAT-UE"))) << dialog->windowTitle().toStdString();
        // Answers are queued before the action that asks for them, since the question comes up
        // inside the call.
        services.Screen->Values.push_back(Variant(3));   // "Mies. deklar."
        register_->ExecuteNew();
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(rok, '/', miesiac, '/', KodFormularza) FROM zelto_dekl_vat_ue")),
                  QStringLiteral("2026/3/VAT-UE"));
        EXPECT_EQ(register_->GL->model()->rowCount(), 1);

        // Declining keeps the generated document on the server only; the next wizard run writes it
        // to the folder as a step of its own.
        services.Screen->Answers.push_back(false);   // "Czy zapisać stworzone dokumenty na dysku?"
        EXPECT_TRUE(wizard(register_, EDoc::ActCreateXml, QStringLiteral("wizard_vat_ue")).contains(QStringLiteral("Deklaracja za okres: 3 / 2026 r.")));
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("Czy zapisać stworzone dokumenty na dysku?")));
        EXPECT_EQ(status(QStringLiteral("zelto_dekl_vat_ue")), QStringLiteral("CREATE"));

        EXPECT_TRUE(wizard(register_, EDoc::ActSaveOrig).contains(QStringLiteral("Zapisano plik")));
        const QString file = folder.filePath(QStringLiteral("VAT_UE_2026_3.xml"));
        ASSERT_TRUE(QFile::exists(file));
        QFile::copy(file, file + QStringLiteral(".XAdES"));   // the outside signing tool

        // The signed file read back from the folder the wizard starts in is
        // the setting's; the road here asks for the chosen folder itself.
        services.Screen->Answers.push_back(true);   // "Czy wysłać podpisane pliki?"
        TDBPlacesEDekl *place = PlaceEDeklVatUe();
        ASSERT_NE(place, nullptr);
        QString sent;
        // The steps are written out here because wizard() sets the folder only on the saving page,
        // which this action does not rely on.
        WhenModalShown([&](QWidget *w) {
            auto *wiz = qobject_cast<TEeDeklaracjeWizard *>(w);
            wiz->RunState().TargetDir = folder.path();
            wiz->ChooseAction(EDoc::ActLoadSign);
            wiz->ButtonNext->click();
            // Set again after the page change, so that the step started by the next click reads
            // the chosen folder whatever the change of page put there.
            wiz->RunState().TargetDir = folder.path();
            wiz->ButtonNext->click();
            QApplication::processEvents();
            sent = wiz->RECreate->toPlainText();
            wiz->ButtonFinish->click();
        });
        register_->ActionEDekl->trigger();
        EXPECT_TRUE(sent.contains(QStringLiteral("Wysłano plik za miesiąc marzec 2026 r."))) << sent.toStdString();
        // The signed file leaves the folder once it is sent, so a second reading would not find it
        // there.
        EXPECT_FALSE(QFile::exists(file + QStringLiteral(".XAdES")));
        EXPECT_EQ(status(QStringLiteral("zelto_dekl_vat_ue")), QStringLiteral("SENT"));

        EXPECT_TRUE(wizard(register_, EDoc::ActGetRespond).contains(QStringLiteral("UPO za miesiąc marzec 2026 r.")));
        EXPECT_EQ(status(QStringLiteral("zelto_dekl_vat_ue")), QStringLiteral("UPO"));

        // The receipts' print goes to the statement-driven presenter with
        // the marked documents in the session's list.
        auto receipts = std::make_shared<UpoNotingPresenters>();
        // Installed only now, because the earlier steps print nothing the test looks at; it is
        // taken out again after the history window.
        Services::Install<IPresentReps>(receipts);
        wizard(register_, EDoc::ActPrintUpo);
        EXPECT_EQ(receipts->Kinds, QStringList{PresentRepCall});
        // The GUID is empty because the documents to print are named by the session's list, which
        // holds the one marked document.
        EXPECT_EQ(receipts->Notes, QStringList{QStringLiteral("UPO||%1|1").arg(int(pmPreview))});

        // The history: three versions, the receipt's print, every step.
        WhenModalShown([&](QWidget *w) {
            // The counts are exact, so a step logged twice or a version stored twice fails here.
            auto *info = qobject_cast<TEeDekl_InfoDlg *>(w);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->Versions()->RecordCount(), 3);
            EXPECT_EQ(info->Log()->RecordCount(), 6);
            EXPECT_TRUE(info->ButtonPrintUPO->isVisible());
            pictures(info, QStringLiteral("history_vat_ue"));
            info->ButtonPrintUPO->click();
            info->ButtonOK->click();
        });
        register_->ActionHistoriaED->trigger();
        Services::Install<IPresentReps>(nullptr);
        // An assertion and not an expectation, because the next check reads the second note by its
        // index.
        ASSERT_EQ(receipts->Notes.size(), 2);
        // From the history, one stored version is printed: the request carries the idn of the
        // GET_RESPOND content instead of relying on the marked list.
        EXPECT_EQ(receipts->Notes[1],
                  QStringLiteral("UPO_Z_WERSJI_DOK|%1|%2|0")
                      .arg(probe(QStringLiteral("SELECT MAX(idn) FROM e_doc_po WHERE `Mode` = 'GET_RESPOND'")))
                      .arg(int(pmPreview)));
        // A confirmed declaration stays: the server refuses its deletion.
        services.Screen->Answers.push_back(true);
        // The queued answer agrees to the deletion, so it is not the user who stops it; the
        // deleted flag must still be 0 afterwards.
        register_->ExecuteDelete();
        EXPECT_EQ(probe(QStringLiteral("SELECT deleted FROM zelto_dekl_vat_ue")), QStringLiteral("0"));
        pictures(dialog, QStringLiteral("register_vat_ue"));
    });
}

// Unlike the VAT-UE, this declaration needs no file on disk and no separate receipt step: a single
// send takes it to the status UPO.
TEST_F(DeclarationsFromMainWindow, AJpkV7IsMadeGeneratedValidatedAndSentWithItsReceiptFromItsNode)
{
    inRegisterWindow(TDBPlacesEDekl::JpkV7SysId, [&](QWidget *dialog, TFDBChild *browse) {
        auto *register_ = qobject_cast<TFDBCeDekl *>(browse);
        ASSERT_NE(register_, nullptr);
        // The answers are taken in the order of the questions. The last one is the choice at
        // position 0, which is stored as CelZlozenia 1.
        for (const Variant &v : {Variant(3), Variant(2026), Variant(0)})   // month, year, "Złożenie po raz pierwszy ..."
            services.Screen->Values.push_back(v);
        register_->ExecuteNew();
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(rok, '/', miesiac, '/', CelZlozenia) FROM zelto_dekl_jpkv7")),
                  QStringLiteral("2026/3/1"));
        EXPECT_TRUE(wizard(register_, EDoc::ActCreateXml, QStringLiteral("wizard_jpk_v7")).contains(QStringLiteral("Deklaracja za okres: 3 / 2026 r.")));
        // Calls has not been cleared since the test began, so this covers the creation as well as
        // the generation.
        EXPECT_FALSE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("Czy zapisać stworzone dokumenty")));
        wizard(register_, EDoc::ActCheckXml);
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("Walidacja struktury XML")))
            << services.Screen->Calls.join(u'\n').toStdString();
        // The status is read right after this one action, without ActGetRespond in between.
        const QString sent = wizard(register_, EDoc::ActSend);
        EXPECT_TRUE(sent.contains(QStringLiteral("Wysłano: JPKV7_2026_3.xml"))) << sent.toStdString();
        EXPECT_EQ(status(QStringLiteral("zelto_dekl_jpkv7")), QStringLiteral("UPO"));
        pictures(dialog, QStringLiteral("register_jpk_v7"));
    });
}

// "Przypisz Nr UPO": a number pasted over two lines is stored on one, its
// history says it was set by hand; a declaration with a number cannot be
// deleted; the editor follows the form version, and a version without an
// editor says the data are wrong.
TEST_F(DeclarationsFromMainWindow, AReceiptNumberFromMailIsStoredOnOneLineAndTheEditorFollowsTheVersion)
{
    inRegisterWindow(TDBPlacesEDekl::JpkV7SysId, [&](QWidget *, TFDBChild *browse) {
        auto *register_ = qobject_cast<TFDBCeDekl *>(browse);
        ASSERT_NE(register_, nullptr);
        ASSERT_NE(register_->ActionPrzypiszUPO, nullptr);
        for (const Variant &v : {Variant(4), Variant(2026), Variant(0)})
            services.Screen->Values.push_back(v);
        register_->ExecuteNew();
        const QString guid = probe(QStringLiteral("SELECT GUID FROM zelto_dekl_jpkv7 WHERE rok = 2026 AND miesiac = 4"));
        // The common tail of the statements below; each puts its own column in front.
        const QString mine = QStringLiteral(" FROM zelto_dekl_jpkv7 WHERE GUID = '%1'").arg(guid);
        ASSERT_FALSE(guid.isEmpty());
        // The ends are trimmed, and the line break and the double space each shrink to one space,
        // giving "a1b2c3d4e5f6 0123 4567".
        services.Screen->Inputs.push_back(QStringLiteral("  a1b2c3d4e5f6\r\n0123  4567 "));
        register_->ActionPrzypiszUPO->trigger();
        EXPECT_EQ(probe(QStringLiteral("SELECT DocumentID") + mine), QStringLiteral("a1b2c3d4e5f6 0123 4567"))
            << services.Screen->Calls.join(u'\n').toStdString();
        // The newest log entry is taken by the highest idn. Only its beginning is compared, as the
        // description goes on after the word for the user.
        EXPECT_TRUE(probe(QStringLiteral("SELECT CONCAT(`Process`, '|', Status_Before, '|', Respond_No, '|', Respond_Descr) "
                                         "FROM e_doc_log ORDER BY idn DESC LIMIT 1"))
                        .startsWith(QStringLiteral("GET_RESPOND|UPO|a1b2c3d4e5f6 0123 4567|Ręczne dodanie NR-u UPO "
                                                   "użytkownik")));
        // The open register shows the number too, without the test reading it again.
        EXPECT_EQ(register_->Shell()->GetDataSet()->FieldByName(QStringLiteral("DocumentID"))->AsString(),
                  QStringLiteral("a1b2c3d4e5f6 0123 4567"));
        // Not deletable with its number.
        register_->ExecuteDelete();
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("Dokument posiada status uniemożliwiający usuwanie!")));
        EXPECT_EQ(probe(QStringLiteral("SELECT deleted") + mine), QStringLiteral("0"));
        // The editor by the form version: a form of April 2021 has none.
        conn->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO e_doc_def (ID, owner_doc_id, doc_id, doc_type, DateFrom) "
                                           "VALUES (99, 99, 'JPK_V7M(x)', 'JPKV7M', '2021-04-01')"));
        // The declaration is pointed at the definition inserted above, so opening it has to choose
        // an editor for that form version.
        conn->ExecuteDirect(QStringLiteral("UPDATE zelto_dekl_jpkv7 SET e_Doc_Def_ID = 99 WHERE GUID = '%1'").arg(guid));
        // Cleared so that a message from an earlier step cannot satisfy the check.
        services.Screen->Calls.clear();
        register_->ExecuteEdit();
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(TDBPlacesEDekl::DataProblemMessage))
            << services.Screen->Calls.join(u'\n').toStdString();
        // The form definitions are not this test's own data, so the added row is taken out again.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM e_doc_def WHERE ID = 99"));
    });
}

// The JPK_V7 editor from its register: the user's excess carried over is
// saved, the server works out the positions from the month's documents, and
// the reopened record shows them; over generated months the stored
// positions equal the sums the test works out. A 202201 declaration whose
// file was signed keeps its change unsaved when the user keeps the file,
// and drops the file when he agrees.
TEST_F(DeclarationsFromMainWindow, TheJpkV7EditorSavesAndTheServerWorksOutThePositions)
{
    // A fixed seed gives the same amounts on every run, so a failure can be repeated.
    QRandomGenerator rng(20260601);
    conn->ExecuteDirect(QStringLiteral("UPDATE IReg SET ValueA = '8730001246' WHERE IdKey = 'NIP'"));
    for (int month : {5, 6}) {
        SCOPED_TRACE(month);
        // Only the 25 documents of the current month remain, so the sums below are complete.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
        // Sums are kept in whole grosze, which avoids the rounding drift of adding fractions.
        qint64 net23 = 0, vat23 = 0, net8 = 0, vat8 = 0, inputVat = 0;
        for (int i = 1; i <= 25; ++i) {
            // Every fourth document is a purchase: 4, 8, 12, 16, 20 and 24, so 6 purchases and 19
            // sales.
            const bool sale = i % 4 != 0;
            // Net at 23% runs from 10.00 to 5009.99; about two documents in three have nothing at
            // 8%, the others 1.00 to 900.99.
            const qint64 n23 = 1000 + rng.bounded(500000), n8 = rng.bounded(3) ? 0 : 100 + rng.bounded(90000);
            // Adding 50 before the division rounds to the nearest grosz: 1003 × 23 = 23069, plus
            // 50 is 23119, which gives 231.
            const qint64 v23 = (n23 * 23 + 50) / 100, v8 = (n8 * 8 + 50) / 100;
            const auto c = [](qint64 gr) { return QString::number(double(gr) / 100.0, 'f', 2); };
            conn->ExecuteDirect(
                QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datasprzed, datawplywu, data_vat, "
                               "Kontrnip, KontrNazwa, tabwartnetto10, tabwartvat10, tabwartnetto11, tabwartvat11, "
                               "ugrpGUID) VALUES (UUID(), %1, 'D %2/%3', '2026-%3-10', '2026-%3-10', '2026-%3-10', "
                               "'2026-%3-10', '5260250995', 'Kontrahent %2', %4, %5, %6, %7, 'ALL')")
                    .arg(sale ? 1 : 5)
                    .arg(i)
                    .arg(month, 2, 10, QLatin1Char('0'))
                    .arg(c(n23), c(v23), c(n8), c(v8)));
            // Sales add up net and VAT by rate, while for purchases only the VAT of both rates
            // together is needed.
            if (sale)
                net23 += n23, vat23 += v23, net8 += n8, vat8 += v8;
            else
                inputVat += v23 + v8;
        }
        // Whole zlotys, half rounded up: 12350 grosze are 123.50 and become "124".
        const auto zl = [](qint64 gr) { return QString::number(qRound64(double(gr) / 100.0)); };
        inRegisterWindow(TDBPlacesEDekl::JpkV7SysId, [&](QWidget *dialog, TFDBChild *browse) {
            auto *register_ = qobject_cast<TFDBCeDekl *>(browse);
            ASSERT_NE(register_, nullptr);
            for (const Variant &v : {Variant(month), Variant(2026), Variant(0)})
                services.Screen->Values.push_back(v);
            register_->ExecuteNew();
            const QString guid = probe(QStringLiteral("SELECT GUID FROM zelto_dekl_jpkv7 WHERE rok = 2026 AND miesiac = %1 "
                                                      "AND deleted = 0").arg(month));
            ASSERT_FALSE(guid.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
            // Set by the steps inside the editor; without it a window that never opened would let
            // the checks in it pass unnoticed.
            bool edited = false;
            WhenModalShown(
                [&](QWidget *w) {
                    auto *editor = qobject_cast<TEDekl_JPKV7 *>(w);
                    ASSERT_NE(editor, nullptr) << w->metaObject()->className();
                    edited = true;
                    auto *excess = qobject_cast<TDBEdit *>(editor->Cells.value(QStringLiteral("P_39")));
                    ASSERT_NE(excess, nullptr);
                    TypeInto(excess, QStringLiteral("150"));
                    if (month == 5)
                        pictures(editor, QStringLiteral("editor_jpk_v7_202201"));
                    // Saving leaves the editor open with the record read again. The text compared
                    // next has its ordinary and non-breaking spaces removed, since they only group
                    // thousands.
                    editor->ActionApplyUpdates->trigger();
                    // The reopened record shows the server's positions.
                    EXPECT_EQ(editor->Positions.value(QStringLiteral("P_20"))->text().remove(u' ').remove(QChar(0xA0)),
                              zl(vat23));
                    // The month's records as the file states them, sales and purchases.
                    int rows[3] = {0, 0, 0};
                    QString taxDue;
                    // The view's opener is a replaceable function held by the program, so the
                    // current one is kept to be put back.
                    auto saved = TJpkStatement::JpkViewWindow();
                    TJpkStatement::JpkViewWindow() = [&](TJpkView &view) {
                        // A view that sums K_20 is the sales one and goes to index 1; the other,
                        // purchases, goes to index 2. Index 0 is unused.
                        const int part = view.SumFields.contains(QStringLiteral("K_20")) ? 1 : 2;
                        rows[part] = view.Data->RecordCount();
                        if (part == 1)
                            taxDue = QString::number(qRound64(view.Sums.value(QStringLiteral("K_20")).ToDouble()));
                    };
                    editor->ActionEwidSprzedaz->trigger();
                    editor->ActionEwidZakup->trigger();
                    // Put back before the lambda ends, because the replacement refers to its local
                    // variables.
                    TJpkStatement::JpkViewWindow() = saved;
                    EXPECT_EQ(rows[1], 19);
                    EXPECT_EQ(rows[2], 6);
                    EXPECT_EQ(taxDue, QString::number(qRound64(double(vat23) / 100.0)));
                    editor->ActionApplyUpdatesAndExit->trigger();
                },
                dialog);
            register_->ExecuteEdit();
            EXPECT_TRUE(edited);
            // CONCAT_WS skips NULL, so a position that was not worked out shortens the text and
            // fails the comparison.
            const QString stored = probe(QStringLiteral("SELECT CONCAT_WS('|', ROUND(P_19), ROUND(P_20), ROUND(P_17), "
                                                        "ROUND(P_18), ROUND(P_39), ROUND(P_43), ROUND(P_48), ROUND(P_51), "
                                                        "ROUND(P_53), ROUND(P_62)) FROM zelto_dekl_jpkv7 WHERE GUID = '%1'")
                                             .arg(guid));
            // Each rate is rounded before adding, as the positions are: 100.50 and 50.50 give 101
            // + 51 = 152, not 151.
            const qint64 due = qRound64(double(vat23) / 100.0) + qRound64(double(vat8) / 100.0);
            const qint64 input = 150 + qRound64(double(inputVat) / 100.0);
            // Only one of the two can be above zero: due 500 against input 200 leaves 300 to pay,
            // due 200 against 500 leaves an excess of 300, and equal sums leave 0 in both.
            const qint64 pay = due > input ? due - input : 0, excess = due > input ? 0 : input - due;
            EXPECT_EQ(stored, QStringList({zl(net23), zl(vat23), zl(net8), zl(vat8), QStringLiteral("150"),
                                           zl(inputVat), QString::number(input), QString::number(pay),
                                           QString::number(excess), QString::number(excess)})
                                  .join(u'|'));
            // Leaves the steps of this month only; the loop goes on to June, which also runs the
            // part below.
            if (month != 6)
                return;
            // A signed file: kept, the change stays unsaved; dropped, it is saved.
            conn->ExecuteDirect(QStringLiteral("INSERT INTO e_doc_ng (Src_GUID, src_table, status) VALUES ('%1', "
                                               "'zelto_dekl_jpkv7', 'SIGN')").arg(guid));
            // The join with the two-row list stores two contents, ORYG and SIGN, for the one
            // document, hence the "SIGN/2" expected below.
            conn->ExecuteDirect(QStringLiteral("INSERT INTO e_doc_po (idnNg, `Mode`, content, src_guid) SELECT idn, m, "
                                               "'<x/>', Src_GUID FROM e_doc_ng, (SELECT 'ORYG' AS m UNION SELECT 'SIGN') "
                                               "t WHERE Src_GUID = '%1'").arg(guid));
            // Keeping the file comes first, because agreeing to drop it removes what the question
            // is about.
            for (const bool drop : {false, true}) {
                SCOPED_TRACE(drop ? "file dropped" : "file kept");
                services.Screen->Calls.clear();
                // The file's question, then (kept) the question of leaving with the change unsaved.
                services.Screen->Answers = drop ? std::deque<bool>{true} : std::deque<bool>{false, true};
                WhenModalShown(
                    [&](QWidget *w) {
                        auto *editor = qobject_cast<TEDekl_JPKV7 *>(w);
                        ASSERT_NE(editor, nullptr);
                        // 200 and 300 both differ from the stored 150, so the value read
                        // afterwards tells whether the change was saved.
                        TypeInto(qobject_cast<TDBEdit *>(editor->Cells.value(QStringLiteral("P_39"))),
                                 drop ? QStringLiteral("300") : QStringLiteral("200"));
                        // Leaving follows the saving in both passes. With the file dropped the
                        // change is already stored, so no second answer is queued.
                        editor->ActionApplyUpdates->trigger();
                        editor->ActionCancelUpdatesAndExit->trigger();
                    },
                    dialog);
                register_->ExecuteEdit();
                const QString calls = services.Screen->Calls.join(u'\n');
                EXPECT_TRUE(calls.contains(QStringLiteral("UWAGA! Dokument ma już stworzony plik XML."))) << calls.toStdString();
                EXPECT_EQ(calls.contains(TEDekl_JPKV7::NotSavedMessage), !drop) << calls.toStdString();
                EXPECT_EQ(probe(QStringLiteral("SELECT ROUND(P_39) FROM zelto_dekl_jpkv7 WHERE GUID = '%1'").arg(guid)),
                          drop ? QStringLiteral("300") : QStringLiteral("150"));
                // Dropping clears the status and deletes both contents but keeps the document's
                // row, giving "/0".
                EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(n.status, '/', (SELECT COUNT(*) FROM e_doc_po p WHERE "
                                               "p.idnNg = n.idn)) FROM e_doc_ng n WHERE n.Src_GUID = '%1'").arg(guid)),
                          drop ? QStringLiteral("/0") : QStringLiteral("SIGN/2"));
            }
        });
    }
}

}   // namespace
