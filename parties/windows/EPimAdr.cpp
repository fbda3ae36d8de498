/*
 * Builds and runs the dialog that edits one owner's contacts: a grid over a single dataset,
 * narrowed by an owner tab and a media tab. Prepare loads the owner's rows and sets the tabs;
 * ApplyTabs then turns the tab indexes into the shell's record mode and media tab, filters, and
 * lays out the columns. The tabs are therefore the source of the filter state, and m_preparing
 * keeps their signals quiet while code moves them. New rows start from an example picked out of a
 * second dataset. The edits stay in the dataset until ApplyResult sends them or CancelResult drops
 * them.
 */
#include "windows/EPimAdr.h"

#include "windows/EChoiceKontakt.h"

#include "commaddr/ShellsPim.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// The position in this list is the tab index: the constructor adds the tabs in this order, and the
// code converts both ways with indexOf and value. With PimTabInternet current the index is 1.
const QStringList MediaTabCodes = {PimTabPhone, PimTabInternet, PimTabOther};

struct TColumn {
    const char *name, *caption;
};
}   // namespace

TEPimAdr::TEPimAdr(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EPimAdr"));
    SetCaption(EditorCaption);
    DataSet = new TJSQLClientDataSet();
    DataSet->SetName(QStringLiteral("cdsEPimAdr"));
    Examples = new TJSQLClientDataSet();
    Examples->SetName(QStringLiteral("cdsExamples"));
    // Without connection support both datasets stay unconnected, and AddContact then does not try
    // to open the examples.
    if (IConnectSupport *work = ConnectSupport()) {
        DataSet->SetSQLConnection(work->GetConnection());
        Examples->SetSQLConnection(work->GetConnection());
    }
    // Only the query is set here; it runs at the first AddContact, so opening the dialog does not
    // pay for it.
    Examples->SetCommandText(QStringLiteral("SELECT * FROM v_pim_media_examples ORDER BY ID_Example"));
    Shell = new TShellEPimExt();
    Shell->Setup(DataSet, DataSet->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, QStringLiteral("k"),
                 QStringLiteral("GUID"));
    m_source = new TDataSource();
    m_source->SetDataSet(DataSet);

    QWidget *area = ContentArea();
    auto *layout = new QVBoxLayout(area);
    Header = new QLabel(area);
    QFont bold = Header->font();
    bold.setBold(true);
    Header->setFont(bold);
    OwnerTabs = new QTabBar(area);
    OwnerTabs->addTab(QStringLiteral("Osobiste"));
    OwnerTabs->addTab(QStringLiteral("Służbowe"));
    MediaTabs = new QTabBar(area);
    for (const QString &tab : MediaTabCodes)
        MediaTabs->addTab(PimMediaTabCaption(tab));
    Grid = new TGridList(area);
    Grid->SetDataSource(m_source);
    Grid->SetEmptyText(EmptyText);
    Grid->SetOption(dgEditing, true);
    ButtonAdd = new TButton(area);
    ButtonAdd->setText(QStringLiteral("Dodaj inny kontakt"));
    ButtonAdd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    layout->addWidget(Header);
    layout->addWidget(OwnerTabs);
    layout->addWidget(MediaTabs);
    layout->addWidget(Grid, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(ButtonAdd);
    row->addStretch(1);
    layout->addLayout(row);
    // Connected after the tabs are added, because QTabBar emits currentChanged when its first tab
    // goes in.
    connect(OwnerTabs, &QTabBar::currentChanged, this, [this] { tabChanged(); });
    connect(MediaTabs, &QTabBar::currentChanged, this, [this] { tabChanged(); });
    connect(ButtonAdd, &QAbstractButton::clicked, this, [this] { AddContact(); });
    // AddContact reaches the chooser through this function object, so the dialog class is named in
    // this one place.
    ExampleChooser = [this](TDataSet *examples, const QString &header) {
        TEChoiceKontakt chooser(this);
        return chooser.Choose(examples, header);
    };
    resize(760, 420);
}

// The grid is a child widget and outlives this body, so it must let go of m_source first. The
// source in turn lets go of the dataset before either is deleted, and the shell goes before the
// dataset it was set up on.
TEPimAdr::~TEPimAdr()
{
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
    delete m_source;
    delete Shell;
    delete Examples;
    delete DataSet;
}

// Must run before Execute. The owner fields and the mode go into the shell between Close and
// Refresh, so the load sees the new owner. An empty Mode becomes PimModeKK for a PimOwnerKontrah
// owner and PimModeOO for others.
void TEPimAdr::Prepare(const QString &OwnerKind, const QString &OwnerKey, const QString &CurrentKey,
                       const QString &Mode)
{
    const QScopedValueRollback<bool> busy(m_preparing, true);
    Shell->Close();
    Shell->OwnerKind = OwnerKind;
    Shell->OwnerGUID = OwnerKey;
    Shell->CurrentKey = CurrentKey;
    Shell->SetRecordMode(Mode.isEmpty() ? (OwnerKind == PimOwnerKontrah ? PimModeKK : PimModeOO) : Mode);
    // A media tab left from an earlier Prepare is kept; the phone tab is only the starting choice.
    if (Shell->MediaTab.isEmpty())
        Shell->SetMediaTab(PimTabPhone);
    Shell->Refresh(false);
    if (CurrentKey.isEmpty())
        DataSet->First();
    OwnerTabs->setVisible(OwnerKind != PimOwnerKontrah);
    // For a PimOwnerOsoba owner the second tab appears only when the mode is PimModeOK. With an
    // empty Mode such an owner gets PimModeOO, so just the first tab is shown.
    OwnerTabs->setTabVisible(1, OwnerKind != PimOwnerOsoba || Shell->RecordMode == PimModeOK);
    // ApplyTabs reads the mode back from this index, so the index has to be right before it is
    // called.
    OwnerTabs->setCurrentIndex(Shell->RecordMode == PimModeOK ? 1 : 0);
    const int tab = int(MediaTabCodes.indexOf(Shell->MediaTab));
    if (tab >= 0)
        MediaTabs->setCurrentIndex(tab);
    // ApplyTabs ends its filtering with RestorePosition, so the row reached by now has to be
    // remembered first.
    Shell->RememberPosition();
    ApplyTabs();
}

QString TEPimAdr::HeaderText() const
{
    return PimOwnerHeader(Shell->OwnerKind, OwnerTabs->currentIndex() == 1, DataSet);
}

// Callers that may have moved to another row call RememberPosition beforehand, since the filter
// can move the cursor. The mode and the media tab are both set before ApplyFilter, and the header
// follows the filter because it is given the dataset.
void TEPimAdr::ApplyTabs()
{
    const bool business = OwnerTabs->currentIndex() == 1;
    Shell->SetRecordMode(business ? PimModeOK : (Shell->OwnerKind == PimOwnerKontrah ? PimModeKK : PimModeOO));
    // Without a current tab the index is -1, and value falls back to the phone tab.
    Shell->SetMediaTab(MediaTabCodes.value(MediaTabs->currentIndex(), PimTabPhone));
    Shell->ApplyFilter();
    Shell->RestorePosition();
    Header->setText(HeaderText());
    if (!DataSet->Active())
        return;
    const QString tab = Shell->MediaTab;
    const TColumn shown[] = {{"opis", "Opis"},
                             {tab == PimTabPhone ? "ex_Numer_Edit" : "adres",
                              tab == PimTabPhone ? "Numer" : (tab == PimTabInternet ? "Adres" : "Numer, Adres")},
                             {"ex_Numer_Ext", "Wew."},
                             {"newsletter", "Newsletter"},
                             {"priorytet", "Priorytet"},
                             {"nieaktywny", "Nieaktywny"},
                             {"K_Nazwa", "Dotyczy"}};
    // Hiding everything first leaves visible only the columns named above, whatever else the query
    // returns.
    for (int i = 0; i < DataSet->FieldCount(); ++i)
        DataSet->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const TColumn &c : shown) {
        TField *f = DataSet->FindField(QString::fromLatin1(c.name));
        if (!f)
            continue;
        // The extension column belongs to the phone tab and the newsletter column to the internet
        // tab; the others show on all three.
        const bool visible = (QLatin1StringView(c.name) != "ex_Numer_Ext" || tab == PimTabPhone) &&
                             (QLatin1StringView(c.name) != "newsletter" || tab == PimTabInternet);
        f->SetDisplayLabel(QString::fromUtf8(c.caption));
        f->SetVisible(visible);
        // Hidden columns take an index too, but absent fields do not. With all fields present, the
        // internet tab gives opis 0, adres 1, the hidden ex_Numer_Ext 2 and newsletter 3.
        f->SetIndex(index++);
    }
    // The grid allows editing, so this column has to be closed to it separately.
    if (TField *owner = DataSet->FindField(QStringLiteral("K_Nazwa")))
        owner->SetReadOnly(true);
}

void TEPimAdr::tabChanged()
{
    // Changes made before the window is visible are not lost: showEvent applies the tabs as they
    // then stand.
    if (m_preparing || !isVisible())
        return;
    Shell->RememberPosition();
    ApplyTabs();
}

void TEPimAdr::showEvent(QShowEvent *event)
{
    TEOkCancelDlg::showEvent(event);
    ApplyTabs();
}

// Returns false when the examples cannot be opened or none is chosen, leaving tabs and rows as
// they were.
bool TEPimAdr::AddContact()
{
    if (!Examples->Active() && Examples->SQLConnection())
        Examples->Open();
    if (!Examples->Active() || !ExampleChooser(Examples, HeaderText()))
        return false;
    const int tab = int(MediaTabCodes.indexOf(Examples->FieldByName(QStringLiteral("ex_media_TAB"))->AsString()));
    {
        // Keeps tabChanged out while the tab moves to the example's medium, so the filter is
        // applied once, below. A code missing from the list gives -1 and the current tab stays.
        const QScopedValueRollback<bool> busy(m_preparing, true);
        if (tab >= 0)
            MediaTabs->setCurrentIndex(tab);
    }
    Shell->RememberPosition();
    ApplyTabs();
    // Comes after ApplyTabs so that the shell already carries the mode and media tab of the new
    // contact.
    Shell->AddFromExample(Examples);
    Grid->setFocus();
    return true;
}

// True only when ApplyChanges returns 0. A standard exception is shown to the user and becomes
// false instead of leaving the dialog.
bool TEPimAdr::ApplyResult()
{
    try {
        return Shell->ApplyChanges(-1) == 0;
    } catch (const std::exception &e) {
        if (TScreenApplication *screen = ScreenApplication())
            screen->Errors().ShowException(e);
        return false;
    }
}

bool TEPimAdr::CancelResult()
{
    if (DataSet->Active())
        Shell->CancelUpdates();
    return true;
}

// The editor lives on the stack, so its datasets and shell are gone on return; the caller gets
// only Execute's answer.
bool ExecuteContactEditor(const QString &OwnerKind, const QString &OwnerKey, const QString &CurrentKey,
                          const QString &RecordMode)
{
    TEPimAdr editor;
    editor.Prepare(OwnerKind, OwnerKey, CurrentKey, RecordMode);
    return editor.Execute();
}
