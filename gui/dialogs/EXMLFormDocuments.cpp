/*
 * Keeps the versions of a form's document stored for one parent GUID: the user picks a form
 * definition, sees its versions in a grid and adds, edits, copies or prints one. FindDefinitions
 * fills the list of definitions; LoadDefinition then builds m_form and points m_data and m_list at
 * its model and parent. m_list supplies the rows of the grid, while m_data opens a single version
 * whose rows are loaded into m_form. New and edited versions both pass through editAndStore, which
 * writes the form back and rereads the list.
 */
#include "dialogs/EXMLFormDocuments.h"

#include "core/Exceptions.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "dialogs/EXMLFormEditor.h"
#include "grids/DBReportService.h"
#include "grids/JDBGrid.h"
#include "services/ReportFiles.h"
#include "services/ScreenApplication.h"
#include "services/SystemInfo.h"
#include "services/screen/Desktop.h"
#include "db/ClientDataSet.h"
#include "ui/DataSetTableModel.h"
#include "xmlform/ShellXMLData.h"
#include "xmlform/XMLForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

const QString TEXMLFormDocuments::NoDocumentsText = QStringLiteral("Brak dokumentów");
const QString TEXMLFormDocuments::NewVersionQuestion = QStringLiteral("Czy zapisać jako nowa wersja ?");
const QString TEXMLFormDocuments::NoDefinitionsText =
    QStringLiteral("Nie odnaleziono żadnej definicji formularza (pliku XML z elementem SETTINGS) w folderach "
                   "raportów programu:\n%1");

namespace {

// A definition: an XML file whose document element has a SETTINGS child.
bool isDefinitionFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // An XML file that cannot be parsed raises an Exception and counts as no definition, so one
    // broken file does not stop the search through the folders.
    try {
        return TXmlNode::Parse(file.readAll())->FindChild(QStringLiteral("SETTINGS")) != nullptr;
    } catch (const Exception &) {
        return false;
    }
}

}   // namespace

// Builds the window only; the definitions list stays empty until FindDefinitions runs. m_form
// starts as an empty form, so the pointer is set even before a definition is loaded.
TEXMLFormDocuments::TEXMLFormDocuments(const QString &parentGUID, const QString &caption, QWidget *owner)
    : TDialogForm(owner), m_parentGUID(parentGUID), m_form(std::make_unique<TXMLForm>()),
      m_data(std::make_unique<TShellXMLData>()), m_list(std::make_unique<TShellXMLDataList>()),
      m_versionSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("EXMLFormDocuments"));
    SetCaption(caption);
    auto *column = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_definitions = new QComboBox(this);
    m_definitions->setObjectName(QStringLiteral("CBDefinicje"));
    form->addRow(QStringLiteral("&Formularz:"), m_definitions);
    column->addLayout(form);
    m_versions = new TGridList(this);
    m_versions->setObjectName(QStringLiteral("ListaWersji"));
    // A list of the names: one column, no titles, rows chosen whole.
    m_versions->SetOptions(dgRowSelect | dgAlwaysShowSelection);
    m_versions->SetSearchOnTyping(false);
    m_versions->SetSortWhenTitleClick(false);
    m_versions->SetEmptyText(NoDocumentsText);
    m_versions->Model()->SetColumnFieldNames({QStringLiteral("Name")});
    m_versions->horizontalHeader()->setStretchLastSection(true);
    m_versionSource->SetDataSet(m_list->XMLDataSet());
    m_versions->SetDataSource(m_versionSource.get());
    column->addWidget(new QLabel(QStringLiteral("&Dokumenty:"), this));
    // Takes the label just added, the last item of the column, so this line must stay ahead of
    // adding the grid. The buddy lets the label's mnemonic move the focus to the grid.
    qobject_cast<QLabel *>(column->itemAt(column->count() - 1)->widget())->setBuddy(m_versions);
    column->addWidget(m_versions, 1);
    auto *buttons = new QDialogButtonBox(this);
    m_new = buttons->addButton(QStringLiteral("&Nowa wersja..."), QDialogButtonBox::ActionRole);
    m_edit = buttons->addButton(QStringLiteral("&Edytuj..."), QDialogButtonBox::ActionRole);
    m_copy = buttons->addButton(QStringLiteral("&Kopiuj wersję"), QDialogButtonBox::ActionRole);
    m_print = buttons->addButton(QStringLiteral("&Drukuj..."), QDialogButtonBox::ActionRole);
    QPushButton *close = buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(close, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(m_new, &QPushButton::clicked, this, [this] { NewVersion(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { EditVersion(); });
    connect(m_copy, &QPushButton::clicked, this, [this] { CopyVersion(); });
    connect(m_print, &QPushButton::clicked, this, [this] { PrintFormDocument(); });
    // Activating a row bypasses the state of the edit button, so EditVersion itself checks that a
    // version is chosen.
    connect(m_versions, &QAbstractItemView::activated, this, [this] { EditVersion(); });
    connect(m_versions->Model(), &TDataSetTableModel::CurrentRowChanged, this, [this] { updateButtons(); });
    connect(m_definitions, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadDefinition())
            RefreshVersions();
    });
    column->addWidget(buttons);
    // The editor is called through this member and can be replaced; true from it means that the
    // values are to be stored.
    RunEditor = [](TXMLForm *sheet) { return ExecuteXMLFormEditor(sheet); };
    resize(460, 360);
}

TEXMLFormDocuments::~TEXMLFormDocuments()
{
    // The grid goes with the window, after the list's dataset.
    m_versions->SetDataSource(nullptr);
    // Members are destroyed before the base class deletes the child widgets, so the grid outlives
    // the source and the dataset. With both links cut, the order in which the members go does not
    // matter.
    m_versionSource->SetDataSet(nullptr);
}

void TEXMLFormDocuments::FindDefinitions()
{
    const QString root = ProgramDataFolder();
    QStringList names;
    // The order of the folders is their precedence: a name found earlier hides the same name
    // later, whatever its case, so "Form.XML" in the root and "form.xml" in /Reports give one
    // entry. A file that is no definition hides nothing, as only accepted names are kept.
    for (const QString &folder : {QString(), QStringLiteral("/Reports/PL"), QStringLiteral("/Reports/Zelto"),
                                  QStringLiteral("/Reports")}) {
        const QDir dir(root + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files))
            if (!names.contains(name, Qt::CaseInsensitive) && isDefinitionFile(dir.filePath(name)))
                names << name;
    }
    names.sort(Qt::CaseInsensitive);
    {
        // Adding the first item changes the current index, which would load the definition from
        // the signal and then again below. Blocked, the signal stays out and the load runs once.
        const QSignalBlocker block(m_definitions);
        m_definitions->clear();
        m_definitions->addItems(names);
        m_definitions->setCurrentIndex(names.isEmpty() ? -1 : 0);
    }
    if (names.isEmpty())
        ScreenMessage(NoDefinitionsText.arg(QDir::toNativeSeparators(root)));
    else if (LoadDefinition())
        RefreshVersions();
    // Needed for the paths that do not reach RefreshVersions: no definition found, or one that
    // failed to load.
    updateButtons();
}

// Returns false when no entry is current or the file cannot be read; callers refresh the versions
// only on true.
bool TEXMLFormDocuments::LoadDefinition()
{
    const QString name = m_definitions->currentText();
    if (name.isEmpty())
        return false;
    try {
        m_form = std::make_unique<TXMLForm>();
        // The host is set before the file is read, so the form knows it throughout the loading.
        m_form->SetHost(this);
        m_form->LoadFromFile(name);
    } catch (const Exception &e) {
        ScreenMessage(QStringLiteral("Nie można wczytać definicji formularza %1:\n%2").arg(name, e.Message()));
        return false;
    }
    // FormId comes from the definition, so the model can be set only after the load. Both objects
    // need the same model and parent, or the grid would list versions that m_data does not open.
    m_data->SetModel(m_form->FormId);
    m_data->SetParentGUID(m_parentGUID);
    m_list->SetModel(m_form->FormId);
    m_list->SetParentGUID(m_parentGUID);
    return true;
}

// The list is closed first because OpenIfClosed leaves an open one alone, and rows stored since
// would not appear.
void TEXMLFormDocuments::RefreshVersions()
{
    m_list->Close();
    m_list->OpenIfClosed(false);
    // The newest version is the chosen one.
    m_list->XMLDataSet()->Last();
    updateButtons();
}

// An empty string means that nothing is chosen, be the list closed or without rows; the fields are
// not touched in either case.
QString TEXMLFormDocuments::chosenVersion() const
{
    TDataSet *ds = m_list->XMLDataSet();
    return ds->Active() && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("Ver"))->AsString() : QString();
}

// Here "loaded" means that an entry of the definitions list is current. A new version needs just
// that, the other actions a chosen version as well.
void TEXMLFormDocuments::updateButtons()
{
    const bool loaded = m_definitions->currentIndex() >= 0;
    const bool chosen = !chosenVersion().isEmpty();
    m_new->setEnabled(loaded);
    m_edit->setEnabled(loaded && chosen);
    m_copy->setEnabled(loaded && chosen);
    m_print->setEnabled(loaded && chosen);
}

// Loads the version into the form, runs the editor and stores the result. The edited values live
// in m_form, not in m_data, which is why m_data can be moved to another version before they are
// written.
bool TEXMLFormDocuments::editAndStore(const QString &version, bool offerNewVersion)
{
    m_data->OpenVersion(version);
    m_form->SetDataXML(QString());
    m_form->LoadValuesFromRows(m_data->XMLDataSet());
    // A cancelled editor, or an empty RunEditor, leaves before any row is written.
    if (!RunEditor || !RunEditor(m_form.get()))
        return false;
    QString stored = version;
    if (offerNewVersion && ScreenQuestion(NewVersionQuestion, true)) {
        // The version after the greatest stored one: the version after the
        // edited one may be stored already, and its rows would be overwritten.
        m_data->Close();
        m_data->LastVersion();
        m_data->NextVersion();
        stored = m_data->Ver();
        // From here the rows belong to the new version: with 1, 2 and 3 stored and 1 edited,
        // version 1 keeps its rows.
        m_data->OpenVersion(stored);
    }
    m_form->SaveValuesToRows(m_data->XMLDataSet());
    m_data->ApplyChanges(0);
    RefreshVersions();
    // RefreshVersions ends on the last row, so the version just written has to be found again;
    // otherwise editing 1 of 3 would leave 3 chosen.
    m_list->XMLDataSet()->Locate(QStringLiteral("Ver"), Variant(stored));
    return true;
}

// Leaves the definition unbound when it names no dictionary or XMLFormLookupSource returns none
// for the name.
void TEXMLFormDocuments::BindLookupSource(TRepFieldPropsItem *definition)
{
    if (!definition || definition->LookUpSource.isEmpty())
        return;
    TDataSet *list = XMLFormLookupSource(definition->LookUpSource);
    if (!list)
        return;
    // One data source per dictionary, kept while the dialog lives (the
    // definitions of every sheet loaded meanwhile point at them).
    TDataSource *source = nullptr;
    for (const auto &known : m_lookupSources)
        if (known->DataSet() == list)
            source = known.get();
    if (!source) {
        // The vector holds pointers, so its growth does not move the data sources and the
        // addresses given to earlier definitions stay valid.
        m_lookupSources.push_back(std::make_unique<TDataSource>());
        source = m_lookupSources.back().get();
        source->SetDataSet(list);
    }
    definition->LookupDataSource = source;
    // Without a named display field the second field is shown: for a list with the fields Id and
    // Nazwa that is Nazwa. A list with a single field leaves the name empty.
    if (definition->LookUpDisplay.isEmpty() && list->FieldCount() > 1)
        definition->LookUpDisplay = list->Fields()[1]->FieldName();
}

// Prints the stored version as a two-column table. The values arrive as one record with a column
// per field and are turned into a row per visible field, its label in "Pole" and its text in
// "Wartosc".
void TEXMLFormDocuments::PrintFormDocument()
{
    const QString version = chosenVersion();
    if (version.isEmpty() || !m_form)
        return;
    m_data->OpenVersion(version);
    m_form->SetDataXML(QString());
    m_form->LoadValuesFromRows(m_data->XMLDataSet());
    TClientDataSet values;
    m_form->LoadValuesIntoDataSet(&values);
    TClientDataSet rows;
    CreateDataSetField(DefaultFieldClass(ftString), &rows, QStringLiteral("Pole"), DefaultProviderFlags, fkData,
                       QStringLiteral("Pole"))
        ->SetSize(250);
    CreateDataSetField(DefaultFieldClass(ftMemo), &rows, QStringLiteral("Wartosc"), DefaultProviderFlags, fkData,
                       QStringLiteral("Wartość"));
    // Both fields must exist before this call, which builds the dataset from them.
    rows.CreateDataSet();
    if (values.Active() && !values.IsEmpty())
        for (TField *f : values.Fields()) {
            if (!f->Visible())
                continue;
            rows.Append();
            rows.FieldByName(QStringLiteral("Pole"))->SetAsString(f->DisplayLabel());
            // DisplayText gives a field as the user sees it; blobs go through AsString to get
            // their content.
            rows.FieldByName(QStringLiteral("Wartosc"))->SetAsString(f->IsBlob() ? f->AsString() : f->DisplayText());
            rows.Post();
        }
    QString file = PrintFileName;
    if (file.isEmpty()) {
        // The sheet's id comes from its definition file: only its letters
        // and digits name the file.
        QString name = m_form->FormId + QStringLiteral(" wer ") + version;
        // A FormId of "A/1" with version 2 turns from "A/1 wer 2" into "A_1_wer_2". Dots and
        // slashes are replaced too, so the name cannot lead out of the temporary folder.
        for (QChar &c : name)
            if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
                c = u'_';
        file = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(name + QStringLiteral(".pdf"));
    }
    const QString title = QStringLiteral("%1, wer. %2").arg(m_form->Title, version);
    // The file is opened only when the report routine returns true. It must have finished with
    // rows by then, since the dataset is local to this method.
    if (DBReportService()->PrintDataSet(QStringLiteral("XMLForm"), &rows, pmPDF, file, this, title, QString()))
        Screen().Desktop().ShellOpen(file, QString(), QString());
}

// Works out the number after the last stored version and edits under it. No question about a new
// version follows, as this one is new already, and cancelling the editor stores nothing.
bool TEXMLFormDocuments::NewVersion()
{
    if (m_definitions->currentIndex() < 0)
        return false;
    m_data->Close();
    m_data->SetVer(QString());
    m_data->LastVersion();
    m_data->NextVersion();
    return editAndStore(m_data->Ver(), false);
}

// Returns false both when no version is chosen and when the editor is cancelled.
bool TEXMLFormDocuments::EditVersion()
{
    const QString version = chosenVersion();
    return !version.isEmpty() && editAndStore(version, true);
}

void TEXMLFormDocuments::CopyVersion()
{
    const QString version = chosenVersion();
    if (version.isEmpty())
        return;
    m_data->Close();
    try {
        m_data->CloneVersion(version);
    } catch (const std::exception &e) {
        // The server's refusal (no session, a version stored meanwhile).
        Screen().Errors().ShowException(e);
    }
    // Runs after a refusal too, so a version stored meanwhile shows up in the list.
    RefreshVersions();
}
