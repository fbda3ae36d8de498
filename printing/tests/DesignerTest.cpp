// The report designer: opened by the keys held while a print loads its
// template, the edited text previewed (a fault shown with its line, the
// text kept), saved and printed from the file; a delivered template saved
// only as the user's copy, after a question.

#include "PrintingFixture.h"

#include "printing/dialogs/E_OpngPrint.h"
#include "printing/dialogs/E_ZestDlaKier2.h"
#include <QLineEdit>

#include "printing/collector/JFRCollector.h"
#include "printing/designer/ReportDesigner.h"
#include "printing/grids/E_CustomWDReport.h"
#include "printing/grids/E_StylesWDReport.h"
#include "printing/lists/F_PrePrint.h"
#include "report/Report.h"
#include "services/ReportFiles.h"
#include "services/ShellServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WindowFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The login and the level are fixed (5 whatever right is asked about), so users made from this
// class differ in nothing but the administrator flag, which decides which keys open the designer.
class DesignUser : public IUser {
public:
    explicit DesignUser(bool Administrator) : m_admin(Administrator) {}
    QString GetLogin() const override { return QStringLiteral("ewa"); }
    int GetLevel(const QString &) const override { return 5; }
    bool IsAdministrator() const override { return m_admin; }

private:
    bool m_admin;
};

// Gives the print a dataset and the footer's text.
class RowsPresenter : public IRepCollectorPresenter {
public:
    // The order of the rows matters to the expected texts: the title of the second version reads
    // the first row, so "Pierwszy" has to be added before "Drugi".
    RowsPresenter()
    {
        Rows.AddRow({Variant(QStringLiteral("Pierwszy"))});
        Rows.AddRow({Variant(QStringLiteral("Drugi"))});
    }
    // Acts at the setup stage alone, registering the rows under "Dane", the name the template's
    // band and its [Dane.nazwa] refer to. The report is given the address of a member, so the
    // presenter has to live as long as the report uses the rows.
    void DoCollectorEvent(TFRCollectorItem &Item, int Stage) override
    {
        if (Stage == rcsSetup)
            Item.Report()->AddDataSet(QStringLiteral("Dane"), &Rows);
    }
    void SetPresentedMode(TPresentMode) override {}
    QString PrintContextGUID() const override { return QString(); }
    // Answers for "FooterText" alone; for another name it returns false and leaves Value
    // untouched.
    bool GetReportValue(const QString &Name, Variant &Value) override
    {
        if (Name != u"FooterText")
            return false;
        Value = QStringLiteral("Firma testowa");
        return true;
    }
    // One column, so a row added to it carries one value; the column's name is what the template's
    // field and title look up.
    TMemoryReportData Rows{QStringList{QStringLiteral("nazwa")}};
};

QByteArray designTemplate(const QByteArray &caption, const QByteArray &bands = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<report name=\"Projekt\" margins=\"10 10 10 10\">\n"
           "  <band kind=\"title\" name=\"T\" height=\"10\">\n"
           "    <text name=\"C\" left=\"0\" top=\"0\" width=\"150\" height=\"8\">"
        + caption + "</text>\n  </band>\n" + bands + "</report>\n";
}

// The second version: the title reads the dataset's first row, a band lists every row.
QByteArray secondVersion()
{
    // Needs both things the presenter supplies, the "FooterText" value and the "Dane" rows, so a
    // layout missing either would give different texts.
    return designTemplate("Wersja druga: [FooterText], [Dane.nazwa]",
                          "  <band kind=\"data\" name=\"D\" dataset=\"Dane\" height=\"5\">"
                          "<field name=\"F\" left=\"0\" top=\"0\" width=\"50\" height=\"5\">nazwa</field></band>\n");
}

// The editor's text replaced as typing would (the document marked changed).
void type(QPlainTextEdit *editor, const QString &text)
{
    // Inserting over a selection is an edit, so the document becomes modified. Calling
    // setPlainText instead would reset that flag, and the question about unsaved changes could not
    // be tested.
    editor->selectAll();
    editor->insertPlainText(text);
}

// Gives an empty string when the file can't be opened, so a missing file and an empty one look the
// same to the caller.
QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class Designer : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        // Takes the place of the printer: the finished report is turned into one string per page,
        // its texts joined with "|". The list is cleared first, so it describes the latest job and
        // not the sum of several runs.
        collector.PrintReport = [this](TReport &report, TFRCollectorItem &) {
            JobTexts.clear();
            for (int p = 0; p < report.PageCount(); ++p)
                JobTexts << report.PageTexts(p).join(u'|');
            return true;
        };
    }
    // Replaces the installed user, so a test can change the administrator flag between two runs of
    // the same collector.
    void user(bool administrator) { Services::Install<IUser>(std::make_shared<DesignUser>(administrator)); }
    // Declared before the collector, which gets its address through AddSectionItem; members are
    // destroyed in reverse order, so the presenter outlives the collector.
    RowsPresenter presenter;
    TFRCollector collector;
    QStringList JobTexts;
};

}   // namespace

// An administrator needs Ctrl, with or without the other two keys; anyone else needs Ctrl, Shift
// and Alt together, so Ctrl+Shift is still refused. The row with KeypadModifier added expects
// true, which means the keys are tested as bits that must be set and not compared for equality.
TEST(DesignerKeys, CtrlForTheAdministratorCtrlShiftAltForOthers)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, all = ctrl | Qt::ShiftModifier | Qt::AltModifier;
    struct Case {
        Qt::KeyboardModifiers held;
        bool administrator, opens;
    } cases[] = {
        {Qt::NoModifier, true, false},  {ctrl, true, true},   {all, true, true},
        {Qt::ShiftModifier, true, false}, {Qt::NoModifier, false, false}, {ctrl, false, false},
        {ctrl | Qt::ShiftModifier, false, false}, {all, false, true}, {all | Qt::KeypadModifier, false, true},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure; the message gives the
    // modifiers as a number, and the flag, to identify the row.
    for (const Case &c : cases)
        EXPECT_EQ(ReportDesignerRequested(c.held, c.administrator), c.opens)
            << int(c.held) << " administrator " << c.administrator;
}

TEST_F(Designer, OpensOnTheLoadedTemplateAndThePrintUsesWhatWasSaved)
{
    const QString file = put(u"Reports"_s, u"Projekt.xml"_s, designTemplate("Wersja pierwsza"));
    // Added once and used by all three runs below, so what the second run saves into the file is
    // what the third one loads.
    collector.AddSectionItem(nullptr, &presenter, 0, file, 1, false);

    // Without the keys the print goes on without the designer.
    user(true);
    // Counts across the three runs: 0 after the one without keys, 1 after the one with Ctrl, and
    // still 1 after the one by an ordinary user.
    int opened = 0;
    collector.HeldKeys = [] { return Qt::KeyboardModifiers(Qt::NoModifier); };
    collector.ExecDesigner = [&](TReportDesigner &) { ++opened; };
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(JobTexts, QStringList{u"Wersja pierwsza"_s});

    collector.HeldKeys = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
    int previews = 0;
    collector.ExecPreview = [&](QDialog &) { ++previews; };
    // Runs inside collector.Run, while the print waits for the designer. The window is shown
    // without a modal loop, so the buttons can be clicked from here and isVisible tells whether
    // closing worked. A failed ASSERT leaves just this lambda; the run then goes on.
    collector.ExecDesigner = [&](TReportDesigner &d) {
        ++opened;
        d.show();
        auto *editor = Child<QPlainTextEdit>(&d, "Tekst");
        auto *status = Child<QLabel>(&d, "Komunikat");
        ASSERT_TRUE(editor && status);
        EXPECT_EQ(editor->toPlainText(), QString::fromUtf8(designTemplate("Wersja pierwsza")));
        // A broken line: the fault names it, the cursor stands on it, nothing is lost.
        QString broken = editor->toPlainText();
        broken.replace(u"</text>"_s, u"</tekst>"_s);
        type(editor, broken);
        Child<QAbstractButton>(&d, "Podglad")->click();
        EXPECT_EQ(previews, 0);
        EXPECT_TRUE(status->text().contains(u"(wiersz 4)"_s)) << status->text().toStdString();
        EXPECT_EQ(editor->textCursor().blockNumber(), 3);
        EXPECT_EQ(editor->toPlainText(), broken);
        EXPECT_TRUE(SavePicture(&d, u"projektant-wydruku.png"_s));
        EXPECT_TRUE(SaveLargePicture(&d, u"projektant-wydruku-duzy.png"_s));

        // Fixed, with the print's variable and rows: the preview lays it out.
        type(editor, QString::fromUtf8(secondVersion()));
        Child<QAbstractButton>(&d, "Podglad")->click();
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(status->text(), u"Stron: 1"_s);

        // Closing with changes asks; "Nie" keeps the window and the text.
        services.Screen->Answers.push_back(false);
        // The answer has to be queued before the click, because click() runs the handler, and the
        // question in it, before returning.
        Child<QAbstractButton>(&d, "Zamknij")->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(services.Screen->Calls.last().contains(u"Zamknąć bez zapisania zmian?"_s));
        Child<QAbstractButton>(&d, "Zapisz")->click();
        EXPECT_FALSE(d.Modified());
        // Taken after the save, so an unchanged count proves that closing an unmodified text asks
        // nothing.
        const qsizetype asked = services.Screen->Calls.size();
        Child<QAbstractButton>(&d, "Zamknij")->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(services.Screen->Calls.size(), asked);
    };
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(fileText(file), QString::fromUtf8(secondVersion()));
    // The print sees the rows from the first, though the preview went through them.
    EXPECT_EQ(JobTexts, QStringList{u"Wersja druga: Firma testowa, Pierwszy|Pierwszy|Drugi"_s});

    // Ctrl alone is not enough for a user outside administrator mode.
    user(false);
    // Ctrl is still reported as held, since HeldKeys was not replaced; the change of user is what
    // keeps the count at 1.
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    EXPECT_EQ(opened, 1);
}

TEST_F(Designer, ADeliveredTemplateIsSavedAsTheUsersCopyAfterAQuestion)
{
    const QString delivered = DeliveredReportFile(u"STZTMGZM_WZ.xml"_s);
    ASSERT_FALSE(delivered.isEmpty());
    // Read before any saving, to show at the end that the delivered file was left as it was.
    const QString original = fileText(delivered);
    TReportDesigner d(delivered);
    auto *editor = Child<QPlainTextEdit>(&d, "Tekst");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->toPlainText(), original);
    // Appending starts a new paragraph, hence the "\n" before the comment in the expected copy; it
    // also marks the document as modified.
    editor->appendPlainText(u"<!-- poprawka -->"_s);
    const QString copy = path(u"Reports"_s, u"STZTMGZM_WZ.xml"_s);

    services.Screen->Answers.push_back(false);
    // A refusal must lose nothing: Save returns false, no copy appears and the text stays
    // modified, so the second attempt can save it.
    EXPECT_FALSE(d.Save());
    EXPECT_TRUE(services.Screen->Calls.last().contains(u"dostarczony z programem"_s));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(d.Modified());

    services.Screen->Answers.push_back(true);
    ASSERT_TRUE(d.Save());
    // After the save the designer stands on the copy, no longer on the delivered file. Paths are
    // cleaned before comparing, so a different spelling of the same path doesn't fail the test.
    EXPECT_EQ(QDir::cleanPath(d.Path()), copy);
    EXPECT_EQ(fileText(copy), original + u"\n<!-- poprawka -->"_s);
    EXPECT_EQ(fileText(delivered), original);
    EXPECT_EQ(QDir::cleanPath(ResolveReportFile(u"STZTMGZM_WZ.xml"_s, false, false)), copy);
}

// Every window class of the printing area, at the normal and at a large
// font: it fits the screen and 1024×600, and none of its controls is cut.
TEST_F(Designer, EveryPrintingWindowFitsTheScreen)
{
    const QString file = put(u"Reports"_s, u"Projekt.xml"_s, secondVersion());
    const QList<TWindowSample> samples = {
        {"report designer", [file] { return std::unique_ptr<QWidget>(std::make_unique<TReportDesigner>(file)); },
         nullptr},
        {"document copies", [] {
             auto d = std::make_unique<TEOpngPrint>();
             d->CBDokument->setChecked(true);
             d->SEDokument->setValue(2);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "kopie-dokumentu"},
        {"section copies", [] {
             // Static, so the list outlives the function that builds the dialog, even if the
             // dialog keeps a reference to it.
             static std::vector<TSTZTMGPrintPresentDlg::TSectionChoice> sections = {
                 {u"Oryginał"_s, 1, true}, {u"Kopia"_s, 2, true}, {u"Dokument magazynowy WZ"_s, 0, false}};
             return std::unique_ptr<QWidget>(std::make_unique<TSTZTMGPrintPresentDlg>(sections));
         },
         "kopie-sekcji"},
        {"driver summary names", [] {
             auto d = std::make_unique<TEZestDlaKier2>();
             d->Pojazd->setText(u"Kowalski WX 1234"_s);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "uzupelnianie-danych-kierowcy"},
        {"browse report settings", [] {
             auto d = std::make_unique<TECustomWDReport>();
             d->SetOptions(TDBReportOptions(), nullptr);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "ustawienia-raportu"},
        {"browse report table", [] {
             auto d = std::make_unique<TECustomWDReport>();
             d->SetOptions(TDBReportOptions(), nullptr);
             // A tab widget shows one page at a time, so the same window is sampled again with
             // another page in front; index 1 is the second tab.
             d->Tabs->setCurrentIndex(1);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "ustawienia-raportu-tabela"},
        {"browse report styles", [] {
             // The dialog receives the sheet's address and is returned from this function, so a
             // local sheet would be gone while the window still points to it.
             static TDBReportStyleSheet sheet = TDBReportStyleSheet::BuiltIn();
             auto d = std::make_unique<TECustomWDReport>();
             d->SetOptions(TDBReportOptions(), nullptr);
             d->SetStyleSheet(&sheet);
             d->Tabs->setCurrentIndex(3);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "ustawienia-raportu-style"},
        {"browse report style editor", [] {
             auto d = std::make_unique<TEStylesWDReport>();
             d->SetStyleSet(TDBReportStyleSheet::BuiltIn().Sets.front());
             // Rows count from 0, so this selects the third style; it comes after SetStyleSet,
             // which supplies the styles.
             d->LBStyl->setCurrentRow(2);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "edytor-stylu-raportu"},
        {"list print options", [] {
             auto d = std::make_unique<TFPrePrint>();
             TListPrintSettings settings;
             settings.Title = u"Kontrahenci"_s;
             settings.TitleHistory = {u"Kontrahenci"_s, u"Towary"_s};
             d->LoadFrom(settings, TListPrintPage());
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "opcje-wydruku-listy"},
    };
    // Filled by the fit check and then compared with the window classes of "printing", so the two
    // calls must keep this order, and a window class added to that area needs a sample in the list
    // above.
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("printing")}, opened);
}
