/*
 * Shows one owner's contacts in an embeddable frame and starts the commands on them. Bind loads
 * the owner's rows, and ApplyTab then filters them by the owner tab and brings the columns, header
 * and commands up to date. Editing is handed to a separate editor and followed by a full reload,
 * while deleting and the newsletter switch work on the current row through the shell. After each
 * of these the code comes back to ApplyTab, so it is the one place where the view is made
 * consistent.
 */
#include "windows/FRPimAdr.h"

#include "windows/EPimAdr.h"

#include "commaddr/PimAddrFmt.h"
#include "commaddr/ShellsPim.h"

#include "grids/JDBGrid.h"

#include "text/TextRoutines.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

// Widgets, shell and actions must all exist before updateActions is first called at the end,
// because it reads each of them.
TFRPimAdr::TFRPimAdr(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRPimAdr"));
    DataSet = new TJSQLClientDataSet();
    DataSet->SetName(QStringLiteral("cdsFRPimAdr"));
    if (IConnectSupport *work = ConnectSupport())
        DataSet->SetSQLConnection(work->GetConnection());
    Shell = new TShellPim_fr_view();
    Shell->Setup(DataSet, DataSet->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("k"),
                 QStringLiteral("GUID"));
    m_source = new TDataSource();
    m_source->SetDataSet(DataSet);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Header = new QLabel(this);
    QFont bold = Header->font();
    bold.setBold(true);
    Header->setFont(bold);
    OwnerTabs = new QTabBar(this);
    OwnerTabs->addTab(QStringLiteral("Osobiste"));
    OwnerTabs->addTab(QStringLiteral("Służbowe"));
    Grid = new TGridList(this);
    Grid->SetDataSource(m_source);
    Grid->SetEmptyText(EmptyText);
    layout->addWidget(Header);
    layout->addWidget(OwnerTabs);
    layout->addWidget(Grid, 1);

    // Makes a command from a member function and adds it to the frame itself. That makes the
    // shortcut work while the focus is inside the frame and also puts the command in the context
    // menu.
    auto action = [this](const QString &text, const QKeySequence &key, void (TFRPimAdr::*run)()) {
        auto *a = new QAction(text, this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, run);
        addAction(a);
        return a;
    };
    ActionEdit = action(QStringLiteral("Edytuj kontakty"), QKeySequence(Qt::CTRL | Qt::Key_Return), &TFRPimAdr::EditContacts);
    ActionDelete = action(QStringLiteral("Usuń kontakt"), QKeySequence(Qt::CTRL | Qt::Key_D), &TFRPimAdr::DeleteContact);
    ActionNewsletter = action(QStringLiteral("Włącz newsletter"), QKeySequence(), &TFRPimAdr::ToggleNewsletter);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The grid leaves the context menu to its parent, so a right click on a row opens the frame's
    // list of actions.
    Grid->setContextMenuPolicy(Qt::NoContextMenu);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { EditContacts(); });
    connect(OwnerTabs, &QTabBar::currentChanged, this, [this] { ApplyTab(); });
    // Moving to another row can change which commands apply, so they are worked out again on each
    // data change.
    m_source->OnDataChange = [this](TDataSource *, TField *) { updateActions(); };
    // EditContacts calls the editor through this function object, which by default opens the modal
    // contact editor.
    ContactEditor = [](const QString &kind, const QString &key, const QString &current, const QString &mode) {
        return ExecuteContactEditor(kind, key, current, mode);
    };
    updateActions();
}

// The grid outlives this body as a child widget, so the links are undone from the grid inwards
// before the source, shell and dataset are deleted.
TFRPimAdr::~TFRPimAdr()
{
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
    delete m_source;
    delete Shell;
    delete DataSet;
}

// Can be called again for another owner. The record mode is chosen here only when it is still
// empty, so a frame left on the business tab stays there.
void TFRPimAdr::Bind(const QString &OwnerKind, const QString &OwnerKey, const QString &CurrentKey)
{
    Shell->Close();
    Shell->OwnerKind = OwnerKind;
    Shell->OwnerGUID = OwnerKey;
    Shell->CurrentKey = CurrentKey;
    if (Shell->RecordMode.isEmpty())
        Shell->SetRecordMode(OwnerKind == PimOwnerKontrah ? PimModeKK : PimModeOO);
    // Without a connection or an owner key nothing is loaded, and the header then shows only the
    // title.
    if (DataSet->SQLConnection() && !OwnerKey.isEmpty())
        Shell->Refresh(false);
    // The row has to be found before ApplyTab, which begins by remembering the current position.
    if (!CurrentKey.isEmpty() && DataSet->Active())
        DataSet->Locate(QStringLiteral("GUID"), Variant(CurrentKey));
    OwnerTabs->setVisible(OwnerKind != PimOwnerKontrah);
    {
        // Silences the tab bar, since a changed index would run ApplyTab once here and again
        // below.
        const QSignalBlocker quiet(OwnerTabs);
        OwnerTabs->setCurrentIndex(Shell->RecordMode == PimModeOK ? 1 : 0);
    }
    ApplyTab();
}

// The owner's name is read from the current row, so it is missing when the filter leaves no rows.
// For a PimOwnerKontrah owner whose K_Nazwa is "Alfa", the parts joined are "Kontakty firmowe" and
// "Alfa".
QString TFRPimAdr::HeaderText() const
{
    QString title;
    if (OwnerTabs->currentIndex() == 1)
        title = QStringLiteral("Kontakty służbowe");
    else
        title = Shell->OwnerKind == PimOwnerKontrah ? QStringLiteral("Kontakty firmowe") : QStringLiteral("Kontakty osobiste");
    QString owner;
    if (DataSet->Active() && !DataSet->IsEmpty())
        owner = DataSet->FieldByName(Shell->OwnerKind == PimOwnerKontrah ? QStringLiteral("K_Nazwa")
                                                                        : QStringLiteral("O_Nazwisko"))
                    ->AsString();
    return JoinNonEmpty(title, owner, QStringLiteral("  -  "));
}

// The position is remembered before the filter and restored after it. The header and the commands
// come last because both depend on the rows the filter leaves.
void TFRPimAdr::ApplyTab()
{
    Shell->RememberPosition();
    Shell->SetRecordMode(OwnerTabs->currentIndex() == 1 ? PimModeOK
                                                        : (Shell->OwnerKind == PimOwnerKontrah ? PimModeKK : PimModeOO));
    if (DataSet->Active()) {
        Shell->ApplyFilter();
        Shell->RestorePosition();
        const struct {
            const char *name, *caption;
        } shown[] = {{"ex_Descryption", "Opis"}, {"ex_Numer", "Numer/Adres"}, {"K_Nazwa", "Dotyczy"}};
        for (int i = 0; i < DataSet->FieldCount(); ++i)
            DataSet->Fields()[i]->SetVisible(false);
        // Only the caption and visibility are set, so the columns keep the order of the dataset's
        // fields.
        for (const auto &c : shown)
            if (TField *f = DataSet->FindField(QString::fromLatin1(c.name))) {
                f->SetDisplayLabel(QString::fromUtf8(c.caption));
                f->SetVisible(true);
            }
    }
    Header->setText(HeaderText());
    updateActions();
}

// Editing needs just an owner, so the first contact can be added from an empty list, while
// deleting needs a row.
void TFRPimAdr::updateActions()
{
    const bool rows = DataSet->Active() && !DataSet->IsEmpty();
    ActionEdit->setEnabled(!Shell->OwnerGUID.isEmpty());
    ActionDelete->setEnabled(rows);
    // The rows test stands first so that the field is not read from a closed or empty dataset.
    const bool mail = rows && DataSet->FieldByName(QStringLiteral("typ_medium"))->AsInteger() == akEmail;
    ActionNewsletter->setVisible(mail);
    // The caption names what the click will do: a newsletter value of 0 gives "Włącz newsletter",
    // any other value "Wyłącz newsletter".
    if (mail)
        ActionNewsletter->setText((DataSet->FieldByName(QStringLiteral("newsletter"))->AsInteger() == 0
                                       ? QStringLiteral("Włącz")
                                       : QStringLiteral("Wyłącz")) +
                                  QStringLiteral(" newsletter"));
}

// Closes first so that Refresh loads the rows again, picking up what the editor stored.
void TFRPimAdr::reload()
{
    Shell->Close();
    Shell->Refresh(false);
    ApplyTab();
}

void TFRPimAdr::EditContacts()
{
    if (Shell->OwnerGUID.isEmpty())
        return;
    // The editor opens on the contact selected here; an empty key makes it start at the first row.
    Shell->CurrentKey = DataSet->Active() && !DataSet->IsEmpty()
        ? DataSet->FieldByName(QStringLiteral("GUID"))->AsString()
        : QString();
    ContactEditor(Shell->OwnerKind, Shell->OwnerGUID, Shell->CurrentKey, Shell->RecordMode);
    // Runs whatever the editor answered, as its result is not looked at.
    reload();
}

void TFRPimAdr::DeleteContact()
{
    if (!DataSet->Active() || DataSet->IsEmpty())
        return;
    const QString owner = DataSet->FieldByName(Shell->OwnerKind == PimOwnerKontrah ? QStringLiteral("K_Nazwa")
                                                                                  : QStringLiteral("O_Nazwisko"))
                              ->AsString();
    // The number is taken as its display text, so the question shows it formatted by the field
    // rather than as the raw value.
    const QString what = JoinNonEmpty(DataSet->FieldByName(QStringLiteral("ex_Descryption"))->AsString(),
                                      DataSet->FieldByName(QStringLiteral("ex_Numer"))->DisplayText(), QStringLiteral(" "));
    TScreenApplication *screen = ScreenApplication();
    // Without a screen object the question cannot be asked and nothing is deleted. Passing both
    // texts to one arg call keeps a percent sign in a name from being taken for a placeholder.
    if (!screen || !screen->Messages().Ask(DeleteQuestion.arg(owner, what), false))
        return;
    Shell->DeleteCurrent();
    ApplyTab();
}

// Offered only on e-mail rows, since updateActions hides it elsewhere. ApplyTab then refreshes the
// caption to the opposite action.
void TFRPimAdr::ToggleNewsletter()
{
    Shell->ToggleNewsletter();
    ApplyTab();
}

// The tab sheet owns the frame through the parent link. The frame stays empty until the caller
// uses Bind.
TFRPimAdr *CreateContactsFrame(QWidget *TabSheet)
{
    auto *frame = new TFRPimAdr(TabSheet);
    if (!TabSheet->layout())
        new QVBoxLayout(TabSheet);
    TabSheet->layout()->addWidget(frame);
    return frame;
}
