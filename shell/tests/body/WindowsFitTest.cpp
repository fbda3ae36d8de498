// Every window class of the window layer, the framework and the shell, at
// the normal and at a large font: each one fits the screen and 1024×600, and
// none of its labels, buttons and edits is cut. The classes are found in the
// sources, so a new window fails here until it is opened. Pictures are kept
// under the build folder.

#include "admin/E_DatyGraninczneDlg.h"
#include "admin/E_SetOwnerMail.h"
#include "admin/E_SqlDlg.h"
#include "appdata/E_MailNotificationsWizard.h"
#include "dialogs/EXMLFormDocuments.h"
#include "dialogs/EXMLFormEditor.h"
#include "xmlform/XMLForm.h"
#include "appdata/F_About.h"
#include "body/F_MainZelto.h"
#include "logon/E_ChangePswd.h"
#include "logon/F_SorvanHello.h"
#include "logon/FR_Login.h"
#include "logon/Jdblogdlg.h"
#include "languages/F_LangTranslations.h"
#include "mainwin/F_ZeltoHome.h"
#include "sorvan/D_SorqLog.h"
#include "sorvan/windows/F_DBCSorqLog.h"
#include "sorvan/windows/F_Update.h"
#include "dialogs/E_OkCancelDlg.h"
#include "dialogs/E_WizardPersist.h"
#include "dialogs/FRTranslateEditor.h"
#include "dialogs/PrinterSetup.h"
#include "stored/JProfile.h"
#include "profiles/E_Profile.h"

#include "services/ApplicationSupport.h"
#include "bases/F_Child.h"
#include "bases/F_DBChild.h"
#include "ui/Panel.h"
#include "bases/JActionFind.h"
#include "controls/LeftMainPanel.h"
#include "dialogs/COMProgress.h"
#include "dialogs/ECheckList.h"
#include "dialogs/EChoicePrintReport.h"
#include "db/ClientDataSet.h"
#include "dialogs/EDBChoice.h"
#include "dialogs/EDateRange.h"
#include "dialogs/EYesNoAll.h"
#include "dialogs/FProgressWizard.h"
#include "dialogs/SmallWindows.h"
#include "dialogs/E_OkCancel.h"
#include "dialogs/EditDateDialogs.h"
#include "dialogs/EditNumberDialogs.h"
#include "dialogs/EditTextDialogs.h"
#include "dialogs/InputQueryForm.h"
#include "dialogs/MessageForm.h"
#include "dialogs/RadioChoice.h"
#include "dialogs/ShowStringsDlg.h"
#include "search/ERadioChoiceDB.h"
#include "search/ESearchIncr.h"
#include "search/ESortDB.h"
#include "grids/E_GridListLayout.h"
#include "gridviews/E_DisplayFormat.h"
#include "gridviews/E_FieldDefsItems.h"
#include "gridviews/E_FormatField.h"
#include "gridviews/E_PropFields.h"
#include "grids/FR_Aggregates.h"
#include "grids/GridColumnsCustomization.h"
#include "grids/F_GridList.h"
#include "profiles/E_Profil.h"
#include "profiles/E_Upodobania.h"
#include "bases/EData.h"
#include "records/EEditRecord.h"
#include "records/FRecord.h"
#include "search/EDBFind.h"
#include "db/AggregateField.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "dialogs/E_OkCancel.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"
#include "ui/WindowPlacement.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

#include "places/FDBCRegister.h"
#include "places/EMailSubjectBody.h"
#include "places/EPrintersOper.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolBar>
#include <functional>
#include <memory>

namespace {

// Windows are built by factories listed in one table, opened and measured by CheckWindowsFit, and
// noted in a TOpenedWindows that is then compared with the window classes found in the source
// folders. This template serves the classes that need no data; T must be default-constructible and
// derive from QWidget. The other factories fill their window first, from datasets the window owns
// or from objects the fixture holds. Fixture objects are passed as plain pointers, so they have to
// outlive the windows. Two smaller tests check the folder coverage and the first focus of the
// password dialog.
template <class T> std::unique_ptr<QWidget> plain() { return std::make_unique<T>(); }

// The sheet editor over a sheet of two sections (the sheet outlives the windows).
std::unique_ptr<QWidget> sheetEditor()
{
    // Static because the editor gets only its address and is used after this function has
    // returned.
    static TXMLForm sheet;
    // The lambda runs in the initialiser of a static, so the definition is loaded on the first
    // call only, however often the factory is asked for an editor.
    static const bool loaded = [] {
        sheet.LoadDefinitionText(QStringLiteral(
                                     "<F><SETTINGS Title=\"Karta uzgodnień\"/><FIELDS>"
                                     "<ITEM FieldName=\"Nr\" DisplayLabel=\"Numer karty\" Required=\"-1\"/>"
                                     "<ITEM FieldName=\"Uwagi\" DisplayLabel=\"Uwagi\" DataType=\"ftMemo\"/>"
                                     "</FIELDS><SECTIONS><SECTION Title=\"Karta\" Number=\"1\"><EDITFIELDS>"
                                     "<EDITOR FieldName=\"Nr\" Left=\"8\" Top=\"-1\" Width=\"200\"/>"
                                     "<EDITOR FieldName=\"Uwagi\" EditDataType=\"edtMemo\" Left=\"8\" Top=\"-1\" "
                                     "Width=\"300\"/></EDITFIELDS></SECTION></SECTIONS></F>"),
                                 false);
        return true;
    }();
    // The variable exists for its initialiser alone; this keeps the compiler from warning about
    // it.
    Q_UNUSED(loaded);
    auto editor = std::make_unique<TEXML_Form_Editor>();
    // Prepare needs the sheet already loaded, which the static initialiser above has seen to.
    editor->Prepare(&sheet, nullptr);
    return editor;
}

// Goods for the dialogs over a dataset, owned by the window's components.
TClientDataSet *goods(TComponent *owner)
{
    auto *ds = new TClientDataSet(owner);
    // The definitions come before CreateDataSet, which builds the dataset from them. Their order
    // is also the order of the values in AppendRecord: 1 goes to idn, "ŚR-8" to kod, the name to
    // nazwa and 0.35 to cena.
    ds->FieldDefs().Add(QStringLiteral("idn"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("kod"), ftString, 10);
    ds->FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("cena"), ftFloat);
    ds->CreateDataSet();
    ds->AppendRecord({1, QStringLiteral("ŚR-8"), QStringLiteral("Śruba ocynkowana M8 × 40"), 0.35});
    ds->AppendRecord({2, QStringLiteral("NK-8"), QStringLiteral("Nakrętka sześciokątna M8"), 0.12});
    ds->AppendRecord({3, QStringLiteral("ŁŻ-6204"), QStringLiteral("Łożysko kulkowe 6204"), 14.9});
    // Appending leaves the cursor on the last row, so it is moved back and the windows open on the
    // first one.
    ds->First();
    return ds;
}
// Goods for the windows over data: a client dataset with a sum of the
// prices, its browse shell and a data source.
struct SampleGoods {
    // Declared first and therefore destroyed last: the shell and the source both hold its address
    // and must go before it.
    TClientDataSet ds;
    TClientDataSetBrowseShell shell;
    TDataSource source;
    SampleGoods()
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
        ds.FieldDefs().Add(QStringLiteral("cena"), ftFloat);
        // The data fields are made from their definitions by hand, so they stand in the dataset
        // together with the aggregate field added below before CreateDataSet runs.
        for (int i = 0; i < ds.FieldDefs().Count(); ++i)
            ds.FieldDefs()[i].CreateField(&ds);
        auto *sum = new TAggregateField;
        // The link given to the shell below refers to the aggregate by this name, so the two must
        // stay the same.
        sum->SetFieldName(QStringLiteral("SUMcena"));
        sum->SetExpression(QStringLiteral("Sum(cena)"));
        sum->SetDisplayFormat(QStringLiteral("###,##0.00"));
        sum->SetActive(true);
        // Attached only when name, expression and format are set, and still ahead of
        // CreateDataSet.
        sum->SetDataSet(&ds);
        ds.CreateDataSet();
        ds.FieldByName(QStringLiteral("idn"))->SetDisplayLabel(QStringLiteral("Numer"));
        ds.FieldByName(QStringLiteral("nazwa"))->SetDisplayLabel(QStringLiteral("Nazwa towaru"));
        ds.FieldByName(QStringLiteral("cena"))->SetDisplayLabel(QStringLiteral("Cena netto"));
        const QStringList names{QStringLiteral("Śruba ocynkowana M8"), QStringLiteral("Wkręt do drewna 4×40"),
                                QStringLiteral("Podkładka sprężysta"), QStringLiteral("Kołek rozporowy żółty")};
        // The prices are 1.25, 2.50, 3.75 and 5.00, so the sum over the column is 12.50. The row
        // number is i + 1, which keeps idn starting at 1.
        for (int i = 0; i < names.size(); ++i)
            ds.AppendRecord({i + 1, names.at(i), 1.25 * (i + 1)});
        ds.First();
        shell.SetDataSet(&ds);
        // Pairs the column with the aggregate field that sums it, as "column;aggregate". The grid
        // list frame sample passes these links on to its grid.
        shell.AggLinks() << QStringLiteral("cena;SUMcena");
        source.SetDataSet(&ds);
    }
};

// Holds what the windows over data only point to. The objects are made anew for each test and have
// to stay alive until the last window built over them is gone.
class WindowsFit : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because the services used on the next line come from it.
        WorkFixture::SetUp();
        services.Support->Title = QStringLiteral("Tarnik");
        sample = std::make_unique<SampleGoods>();
        profiles = std::make_unique<TDProfile>();
        // The same user, "jan", is named again when the profiles window is built; change both
        // together.
        profiles->SetUserIdn(QStringLiteral("jan"));
        profiles->SetOwnerGUID(QStringLiteral("{6F1C2A4B-0000-4000-8000-000000000001}"));
    }
    void TearDown() override
    {
        // Everything made on top of the services goes before WorkFixture takes its own part down.
        // Resetting an empty pointer does nothing, so this also holds when the activity log
        // factory never ran.
        profiles.reset();
        logModule.reset();
        sample.reset();
        WorkFixture::TearDown();
    }
    // Pointers rather than plain members, so that SetUp and TearDown decide the lifetime. Plain
    // members would be built before WorkFixture::SetUp and destroyed only after its TearDown.
    std::unique_ptr<SampleGoods> sample;
    std::unique_ptr<TDProfile> profiles;
    // Not filled in SetUp: the activity log factory creates it when it is called.
    std::unique_ptr<TDSorqLog> logModule;
};
}   // namespace

TEST_F(WindowsFit, EveryWindowFitsTheScreenAndShowsItsControlsWhole)
{
    // Each row holds a name for the messages, a factory and the name of the picture, or nullptr
    // where none is given. Listing a row builds nothing; the window comes into being when the
    // factory is called. The factories that capture this reach the fixture's data at that moment,
    // so the list must not be used after the test has ended.
    const QList<TWindowSample> samples = {
        {"splash with the login frame",
         [] {
             auto splash = std::make_unique<TFSorvanHello>();
             splash->ResetProgress();
             // Goes through stages 0 to 3 in order, so the splash is measured with its progress at
             // the last of them.
             for (int stage = 0; stage < 4; ++stage)
                 splash->SetStage(stage);
             // The button and the login panel are shown on purpose, so that they are measured
             // along with the rest of the splash.
             splash->ShowRemindButton();
             splash->SetLoginPanelVisible(true);
             // Ownership passes to the caller as a plain QWidget; deleting through that type is
             // correct because its destructor is virtual.
             return std::unique_ptr<QWidget>(std::move(splash));
         },
         "splash"},
        {"password change", plain<TEChangePswd>, "change_password"},
        {"boundary dates", plain<TEDatyGraninczneDlg>, "boundary_dates"},
        {"own mail address", plain<TESetOwnerMail>, "owner_mail"},
        {"SQL window", [] { return std::unique_ptr<QWidget>(std::make_unique<TESQLDlg>(true)); }, "sql_dialog"},
        {"login dialog",
         [] {
             auto dlg = std::make_unique<TELoginDialog>();
             // An empty label can never be cut, so the labels get texts of a realistic length
             // before they are measured.
             dlg->LDBName->setText(QStringLiteral("Baza danych: Demo"));
             dlg->LOpis->setText(QStringLiteral("Autoryzacja dostępu do zasobów systemu: \"Tarnik\""));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         nullptr},
        {"main window", plain<TFMainZelto>, "main_window"},
        {"busy window",
         [] {
             auto busy = std::make_unique<TFCOMProgress>();
             busy->LTitle->setText(QStringLiteral("Pakowanie danych"));
             // The bar and the cancel button are switched on so that the window is measured with
             // both. Position 120 in the range 0 to 200 stands at 60 percent.
             busy->SetProgressVisible(true);
             busy->SetCancelAllowed(true);
             busy->SetRange(0, 200, 1);
             busy->SetPosition(120, QStringLiteral("Plik 120"));
             return std::unique_ptr<QWidget>(std::move(busy));
         },
         nullptr},
        {"message box",
         [] {
             return std::unique_ptr<QWidget>(
                 TMessageForm::FromFlags(QStringLiteral("Czy usunąć dokument?"), mbfYesNoCancel | mbfIconQuestion,
                                         QStringLiteral("Pytanie")));
         },
         nullptr},
        {"radio choice",
         [] {
             auto dlg = std::make_unique<TERadioChoice>();
             dlg->Setup(QStringLiteral("Wybierz bazę (serwer) danych: "),
                        {QStringLiteral("Demo"), QStringLiteral("Firma"), QStringLiteral("Archiwum")}, 0);
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "radio_choice"},
        {"sort dialog",
         [] {
             auto dlg = std::make_unique<TESortDB>();
             // Owned by the dialog's components, so the dataset lives as long as the dialog and
             // the fixture need not keep it.
             TClientDataSet *ds = goods(dlg->Components());
             // The order is set before Prepare, so the dialog meets a dataset that is already
             // sorted by name.
             ds->SetIndexFieldNames(QStringLiteral("nazwa"));
             dlg->Prepare(ds);
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "sort_dialog"},
        {"incremental search",
         [] {
             auto dlg = std::make_unique<TESearchIncr>();
             dlg->Prepare(goods(dlg->Components()), QString(), QStringLiteral("nazwa"), QString(), 0, 0);
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "search_incr"},
        {"choice of a row",
         [] {
             auto dlg = std::make_unique<TERadioChoiceDB>();
             dlg->Prepare(QStringLiteral("Wybierz towar do wydania"), goods(dlg->Components()),
                          QStringLiteral("kod;nazwa"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "radio_choice_db"},
        {"choice over a register",
         [] {
             auto dlg = std::make_unique<TEDBChoice>();
             // The shell and its dataset have the same owner, the dialog's components, so neither
             // has to be deleted here.
             auto *shell = new TPersistentDataSetBrowseShell(dlg->Components());
             shell->SetDataSet(goods(dlg->Components()));
             shell->AllowPrint = true;
             // The shell is handed over once it has its dataset and its print setting, and Prepare
             // comes after it.
             dlg->SetShell(shell);
             dlg->SetCaption(QStringLiteral("Towary"));
             dlg->Prepare(0, 0, QIcon());
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "db_choice"},
        {"text", plain<TEEditString>, nullptr},
        {"memo", plain<TEEditMemo>, nullptr},
        {"combo box", plain<TEEditComboBox>, nullptr},
        {"value list", plain<TEEditValueList>, nullptr},
        {"amount", plain<TEEditFloat>, nullptr},
        {"whole number", plain<TEEditInteger>, nullptr},
        {"month and year", plain<TEYearMonthChoice>, nullptr},
        {"month", plain<TEEditMonth>, nullptr},
        {"date", plain<TEEditDate>, nullptr},
        {"lines", plain<TShowStringsDlg>, nullptr},
        {"input query",
         [] {
             return std::unique_ptr<QWidget>(std::make_unique<TInputQueryForm>(
                 QStringLiteral("Nazwa"), QStringLiteral("Podaj nazwę nowego widoku:"), QString()));
         },
         nullptr},
        {"frame host", plain<TEOkCancel>, nullptr},
        {"find", plain<TFindDialog>, "find_dialog"},
        {"report choice",
         [] {
             auto dlg = std::make_unique<TEChoicePrintReport>();
             // Entries are separated by semicolons, each a caption with a number after the equals
             // sign. The text gives three reports, two of them with the number 1.
             dlg->BuildFromText(QStringLiteral("Faktura VAT=1;Faktura VAT - kopia=1;Zestawienie sprzedaży za okres=2"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "report_choice"},
        {"check list",
         [] {
             auto dlg = std::make_unique<TECheckList>();
             dlg->SetEntries({QStringLiteral("Hurtownie"), QStringLiteral("Odbiorcy zagraniczni"),
                              QStringLiteral("Dostawcy usług")},
                             {QStringLiteral("Hurtownie")});
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "check_list"},
        {"yes no all",
         [] {
             std::unique_ptr<TEYesNoAll> dlg =
                 CreateYesNoAll(15, QStringLiteral("Usuwanie"), QStringLiteral("Czy usunąć dokument FV 12/2024?"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "yes_no_all"},
        {"date range",
         [] {
             auto dlg = std::make_unique<TEDateRange>();
             // Fixed dates, the whole of September 2024, keep the window and its picture the same
             // whatever day the test runs.
             dlg->SetRange(drkMonth, EncodeDate(2024, 9, 1), EncodeDate(2024, 9, 30));
             dlg->Recalculate(drkMonth);
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "date_range"},
        {"cell editor",
         [] {
             auto dlg = std::make_unique<TECalcFieldEdit>();
             dlg->LCaption->setText(QStringLiteral("Rabat procentowy"));
             dlg->EField->setText(QStringLiteral("12,5"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "cell_editor"},
        {"HTML message",
         [] {
             auto dlg = std::make_unique<TEShowMessageHTML>();
             dlg->SetCaption(QStringLiteral("Komunikat"));
             dlg->SetMessage(QStringLiteral("<h3>Zaległe płatności</h3>\r<p>Kontrahent ma <b>3</b> nierozliczone faktury.</p>"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "html_message"},
        {"SQL monitor", plain<TEShowSQLMonitor>, "sql_monitor"},
        {"child window",
         [] {
             auto child = std::make_unique<TFChild>();
             child->SetCaption(QStringLiteral("Kontrahenci"));
             // Both reports are added before Initialize. They differ in what they allow: the first
             // can be printed, previewed and mailed, the second only printed and previewed.
             child->PresenterItems->AddReport(QStringLiteral("Kartoteka kontrahenta"), QString(), 1,
                                              pkPrint | pkPreview | pkMail, QString(), -1, true);
             child->PresenterItems->AddReport(QStringLiteral("Saldo"), QString(), 2, pkPrint | pkPreview, QString());
             child->Initialize();
             // The panels are the parents of these two labels and delete them. The labels stand in
             // for real content, one filling the top panel and the other lying along the top of
             // the left one.
             auto *list = new QLabel(QStringLiteral("Lista kontrahentów"), child->PanelTop);
             list->setAlignment(Qt::AlignCenter);
             SetControlAlign(list, alClient);
             auto *node = new QLabel(QStringLiteral("Grupy kontrahentów"), child->PanelLeft);
             SetControlAlign(node, alTop);
             child->LMP->show();
             return std::unique_ptr<QWidget>(std::move(child));
         },
         "child_window"},
        {"browse window",
         [] {
             auto window = std::make_unique<TFDBChild>();
             auto *shell = new TPersistentDataSetBrowseShell(window->Components());
             shell->SetDataSet(goods(window->Components()));
             // The shell and the window get their settings for deleted rows first, so these are in
             // place when SetShell and Initialize run.
             shell->DeletedFieldName = QStringLiteral("usuniety");
             window->DeletedBinEnabled = true;
             window->SetShell(shell);
             window->SetCaption(QStringLiteral("Towary"));
             window->Initialize();
             // The panel is shown by hand, so that its caption is measured too without a switch to
             // the deleted rows.
             window->PanelSpecial->show();
             window->LSpecial->setText(QStringLiteral("Kosz - Usunięte elementy..."));
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "browse_window"},
        {"register window",
         [] {
             auto window = std::make_unique<TFDBCRegister>(nullptr, false);
             auto *shell = new TPersistentDataSetBrowseShell(window->Components());
             shell->SetDataSet(goods(window->Components()));
             window->SetShell(shell);
             window->SetCaption(QStringLiteral("Towary"));
             // As in the browse window, the shell and the caption are set before this call.
             window->Initialize();
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "register_window"},
        {"progress window",
         [] {
             auto wizard = std::make_unique<TFProgressWizard>();
             // The steps, messages and progress below belong to a run, so the run is started
             // first.
             wizard->Start(true, true, QStringLiteral("Księgowanie dokumentów sprzedaży za maj 2024"),
                           QStringLiteral("Pobieranie dokumentów"));
             wizard->AddStep(QStringLiteral("FV 1/05/2024 - zaksięgowano"));
             wizard->AddWarning(QStringLiteral("FV 2/05/2024 - brak daty sprzedaży"));
             // The line break makes this a message of two lines, next to the one-line step and
             // warning above.
             wizard->AddError(QStringLiteral("FV 3/05/2024 - nie można zaksięgować\nkonto 201 zablokowane"));
             wizard->SetProgressMax(40);
             wizard->SetProgressPosition(3);
             wizard->SetProgressText(QStringLiteral("3 z 40"));
             // Leaves the window hidden, as a freshly built widget is, so that opening it is left
             // to CheckWindowsFit.
             wizard->hide();
             return std::unique_ptr<QWidget>(std::move(wizard));
         },
         "progress_window"},
        {"grid list frame",
         [this] {
             // A frame is no window of its own, so an OK and Cancel dialog carries it. The
             // dialog's main panel is the frame's parent and deletes it.
             auto host = std::make_unique<TEOkCancel>();
             auto *frame = new TFGridList(host->PanelMain);
             SetControlAlign(frame, alClient);
             frame->BindShell(&sample->shell, nullptr, QString(), 0, false);
             // Follows BindShell, which gets the frame its data; the links are the "cena;SUMcena"
             // pair set up in SampleGoods.
             frame->GL->SetAggLinkFields(sample->shell.AggLinks());
             frame->ExecuteCommand(gtShowPulpit);
             return std::unique_ptr<QWidget>(std::move(host));
         },
         "grid_list_frame"},
        {"record window", [this] { return std::unique_ptr<QWidget>(CreateRecordWindow(&sample->source, nullptr)); },
         "record_window"},
        {"record editor",
         [this] {
             auto dlg = std::make_unique<TEEditRecord>();
             dlg->Setup(&sample->ds, nullptr, QStringLiteral("Towary"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "record_editor"},
        {"data editor",
         [this] {
             auto editor = std::make_unique<TEData>();
             editor->DS->SetDataSet(&sample->ds);
             return std::unique_ptr<QWidget>(std::move(editor));
         },
         "data_editor"},
        {"aggregates", [this] { return std::unique_ptr<QWidget>(CreateAggregatesDialog(&sample->shell)); },
         "aggregates"},
        {"grid list layout", plain<TEGridListLayout>, "grid_list_layout"},
        {"display format", plain<TEDisplayFormat>, nullptr},
        {"column definitions", plain<TEFieldDefsItems>, nullptr},
        {"field format", plain<TEFormatField>, nullptr},
        {"field properties", plain<TEPropFields>, nullptr},
        {"columns customization",
         [this] {
             auto form = std::make_unique<TGridColumnsCustomization>(nullptr);
             // The form asks for its columns through this callback instead of being given them, so
             // the fields are read when the call comes. The callback reaches the dataset through
             // the fixture, which must still exist then.
             form->ReadColumns = [this] {
                 QList<TGridColumnsCustomization::TColumn> columns;
                 // Fields that are not customizable are skipped. Name, label and visibility go
                 // into the list as values, so the form holds no pointers to the fields.
                 for (TField *f : sample->ds.Fields())
                     if (TGridColumnsCustomization::IsCustomizable(f))
                         columns.append({f->FieldName(), f->DisplayLabel(), f->Visible()});
                 return columns;
             };
             return std::unique_ptr<QWidget>(std::move(form));
         },
         "columns_customization"},
        {"sheet editor", sheetEditor, "xml_form_editor"},
        {"filled-in sheets",
         [] {
             return std::unique_ptr<QWidget>(std::make_unique<TEXMLFormDocuments>(
                 QStringLiteral("{K}"), QStringLiteral("Formularze XML kontrahenta")));
         },
         "xml_form_documents"},
        {"find in a register", plain<TEDBFind>, "find_in_register"},
        {"profile", [] { return std::unique_ptr<QWidget>(std::make_unique<TEProfil>(nullptr, nullptr)); }, "profile"},
        {"preferences", plain<TEUpodobania>, "preferences"},
        {"wizard",
         [] {
             auto wizard = std::make_unique<TEWizardPersist>();
             wizard->setWindowTitle(QStringLiteral("Kreator eksportu"));
             wizard->AddPage(new QLabel(QStringLiteral("Wybierz dokumenty do wysłania.")), QStringLiteral("Dokumenty"));
             wizard->AddPage(new QLabel(QStringLiteral("Podaj folder docelowy.")), QStringLiteral("Folder"));
             // The pages are added first, so the buttons and the route map are set up for a wizard
             // that already has its two pages.
             wizard->SetupPageButtons(true);
             wizard->SetRouteMapVisible(true);
             return std::unique_ptr<QWidget>(std::move(wizard));
         },
         "wizard"},
        {"OK and Cancel dialog", plain<TEOkCancelDlg>, nullptr},
        {"printer setup",
         [] {
             auto dlg = std::make_unique<TEPrinterSetup>();
             // The printer in the last argument is not among the two in the list, so the dialog is
             // measured with a kept choice that it cannot find there.
             dlg->Setup({QStringLiteral("Biuro HP LaserJet"), QStringLiteral("Magazyn Zebra")},
                        QStringLiteral("Biuro HP LaserJet"), {QStringLiteral("Księgowość Brother"), true});
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "printer_setup"},

        {"profiles",
         [this] {
             // The dialog gets a plain pointer and the fixture keeps the module. "jan" is the user
             // set on the module in SetUp.
             auto dlg = std::make_unique<TEProfile>(profiles.get(), 0, QStringLiteral("jan"), 201,
                                                    QStringLiteral("cdsKontrah"));
             dlg->Setup();
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "profiles"},
        {"translations", plain<TLangTranslationsModalForm>, "translations"},
        {"home page", plain<TFZeltoHome>, "home_page"},
        {"activity log",
         [this] {
             // The module is kept in the fixture because the window gets only its address. Calling
             // the factory again replaces the module and frees the earlier one, so a window built
             // over that one has to be gone by then.
             logModule = std::make_unique<TDSorqLog>();
             auto window = std::make_unique<TFDBCSorqLog>(logModule.get());
             window->SetTitle(QStringLiteral("Dziennik zdarzeń"));
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "activity_log"},
        {"translation editor",
         [] {
             auto form = std::make_unique<TTranslateEditorForm>();
             // The form is put in browse mode before it is handed over, so this is the mode whose
             // controls are measured.
             form->SetMode(TFRTranslateEditor::ModeBrowse);
             return std::unique_ptr<QWidget>(std::move(form));
         },
         "translation_editor"},
        {"about window", [] { return std::unique_ptr<QWidget>(std::make_unique<TFAbout>()); }, "about_window"},
        {"new message", [] { return std::unique_ptr<QWidget>(std::make_unique<TEMailSubjectBody>()); },
         "mail_subject_body"},
        {"printers per operation",
         [] {
             return std::unique_ptr<QWidget>(std::make_unique<TEPrintersOper>(
                 QStringList{QStringLiteral("FV;-1;Domyślna"), QStringLiteral("WZ;1;Magazyn")},
                 QStringList{QStringLiteral("Biuro"), QStringLiteral("Magazyn")}));
         },
         "printers_oper"},
        {"mail notifications wizard",
         [] {
             return std::unique_ptr<QWidget>(
                 std::make_unique<TEMailNotificationsWizard>(QStringLiteral("{0F0E0D0C-0000-4000-8000-00000000A001}"),
                                                             QStringLiteral("opng")));
         },
         "mail_notifications_wizard"},
        {"update window",
         [] {
             auto window = std::make_unique<TFUpdate>();
             window->SetNotice(QStringLiteral("Dostępna jest nowsza wersja programu w katalogu new\r(2026-12-14 10:00:00) !!!"),
                               QStringLiteral("https://wersje.example/webserv/v1/?CMD=GETVERSIONLOG&prog=Tarnik"));
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "update_window"},
    };
    // Filled while the samples are opened and read by the check after it, so the two calls cannot
    // change places.
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    // A window class in one of these four folders needs either a row in the samples above or an
    // entry here with its reason. The entries are base classes, which are opened only through the
    // windows built on them.
    ExpectEveryWindowClassOpened(
        {QStringLiteral("platform"), QStringLiteral("foundation"), QStringLiteral("gui"), QStringLiteral("shell")},
        opened,
        {{QStringLiteral("TDialogForm"), QStringLiteral("every dialog of the program is one")},
         {QStringLiteral("TPersistForm"), QStringLiteral("the persistent child window's base")},
         {QStringLiteral("TEFieldRowsDlg"), QStringLiteral("the column and field properties editors' base")},
         {QStringLiteral("TFormMerge"), QStringLiteral("the merged child window's base")},
         {QStringLiteral("TParentAppForm"), QStringLiteral("the main window's base")},
         {QStringLiteral("TFMainApp"), QStringLiteral("the main window's base; the program's main window is built on it")}});
}

// Each area's fit test checks the window classes of its folders; together
// they cover every window class of the program.
TEST(WindowsFitAreas, EveryWindowClassLiesInAFolderThatAFitTestChecks)
{
    // Complements the folder list of the test above: that one looks only into the folders it
    // names, so a window class in a folder that no fit test names would go unnoticed there.
    ExpectEveryWindowFolderChecked();
}

// The password change dialog opens with the focus in the old password: what
// the user types goes there from the first key.
TEST(PasswordChangeFocus, TypingStartsInTheOldPassword)
{
    TEChangePswd dlg;
    dlg.show();
    // Showing the dialog queues events, and the focus is looked at only after they have been
    // handled.
    QCoreApplication::processEvents();
    // Stops the test here if nothing has the focus, since the key events below need a receiver.
    // The dialog's own focusWidget() is asked because it gives an answer even when the window is
    // not the active one, where the application's would be null.
    ASSERT_NE(dlg.focusWidget(), nullptr);
    EXPECT_EQ(dlg.focusWidget(), dlg.EOldPswd);
    for (QChar c : QStringLiteral("Stare1")) {
        // The key code is 0 because a line edit inserts the text carried by the event, here one
        // character at a time.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        // The focus is asked for again at every key, so if it moved after the first one, the later
        // characters would be missing from the old password.
        QApplication::sendEvent(dlg.focusWidget(), &press);
    }
    EXPECT_EQ(dlg.EOldPswd->text(), QStringLiteral("Stare1"));
}
