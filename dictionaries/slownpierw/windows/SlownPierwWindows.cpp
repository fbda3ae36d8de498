/*
 * Runs the dialogs for browsing dictionaries, editing a definition and editing values. The browse
 * window filters its own clone of the module's definitions list by folder and offers each command
 * to OnPlaceCommand first, handling it itself when that answers false. The value editor has two
 * modes: with category columns it switches between the columns' shells, without them it edits the
 * dictionary already open in the module, so OpenDictionary must come first. The definition dialog
 * edits the current row of the dataset it is given and also serves to rename a column. Edits
 * gather in client datasets until OK sends them or cancelling drops them.
 */
#include "dictionaries/slownpierw/windows/SlownPierwWindows.h"

#include "dictionaries/slownpierw/windows/DBPlacesSlownikiPierw.h"

#include "dictionaries/slownpierw/D_SlownPierw.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/kategorie/Kategorie.h"
#include "dictionaries/slownpierw/windows/DBPlacesSlownikiPierw.h"
#include "dictionaries/slownpierw/SlownPierwShells.h"
#include "dictionaries/treedict/windows/DictWindows_p.h"

#include "datasets/JClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"

#include "core/Exceptions.h"

#include <QCheckBox>
#include <QScreen>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The text colour of inactive values (7566195).
const QColor InactiveColor = QColor(0x73, 0x73, 0x73);

}   // namespace

using dictionary_windows::GuidField;
using dictionary_windows::okCancel;

// This right restricts instead of granting: level 1 or higher makes the category columns
// view-only. Administrators are exempt whatever their level, and with no current user the answer
// is false, so editing stays enabled.
bool CatColsReadOnly()
{
    const IUser *user = CurrentUser();
    return user && !user->IsAdministrator() && user->GetLevel(KatColTylkoOgladanie) >= 1;
}

// ------------------------------------------------------------------ definition dialog

TESlownPierwDef::TESlownPierwDef(TDataSet *definition, TClientDataSet *master, bool showNavigator, int mode,
                                 bool applyMaster, QWidget *parent)
    : QDialog(parent), m_ds(definition), m_master(master), m_applyMaster(applyMaster)
{
    // mode sets the title and, for spmNew, appends a row; any other mode edits the row the dataset
    // already stands on. The dataset and master are borrowed and must outlive the dialog.
    setWindowTitle(mode == spmNew ? QStringLiteral("Tworzenie nowego słownika")
                                  : QStringLiteral("Edycja definicji słownika"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_nazwa = new QLineEdit(this);
    m_opis = new QLineEdit(this);
    m_unique = new QCheckBox(QStringLiteral("Unikalne wartości słownika"), this);
    form->addRow(QStringLiteral("&Nazwa:"), m_nazwa);
    form->addRow(QStringLiteral("O&pis:"), m_opis);
    form->addRow(QString(), m_unique);
    layout->addLayout(form);
    m_navigator = new QWidget(this);
    auto *nav = new QHBoxLayout(m_navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char *, std::function<void()>> moves[] = {
        {"|<", [this] { m_ds->First(); }},
        {"<", [this] { m_ds->Prior(); }},
        {">", [this] { m_ds->Next(); }},
        {">|", [this] { m_ds->Last(); }},
    };
    for (const auto &[text, move] : moves) {
        auto *b = new QPushButton(QString::fromLatin1(text), m_navigator);
        // The widgets are not bound to the dataset, so their text is stored before the cursor
        // moves and read again afterwards. Stepping first would write the old row's text into the
        // new row.
        connect(b, &QPushButton::clicked, this, [this, step = move] {
            store();
            step();
            load();
        });
        nav->addWidget(b);
    }
    nav->addStretch();
    m_navigator->setVisible(showNavigator);
    layout->addWidget(m_navigator);
    layout->addWidget(okCancel(this));
    // Leaving a text field already posts the row, so cancelling has to undo posted changes as well
    // as an open edit. The check box has no such link; its state is picked up by the next store,
    // at a navigator step or on OK at the latest.
    for (QLineEdit *e : {m_nazwa, m_opis})
        connect(e, &QLineEdit::editingFinished, this, &TESlownPierwDef::store);
    // The row is appended before load, so that the widgets show the new row and not the one the
    // cursor stood on.
    if (mode == spmNew && m_ds && m_ds->Active())
        m_ds->Append();
    load();
    m_nazwa->setFocus();
    resize(420, sizeHint().height());
}

void TESlownPierwDef::load()
{
    if (!m_ds || !m_ds->Active())
        return;
    m_nazwa->setText(m_ds->FieldByName(QStringLiteral("Nazwa"))->AsString());
    m_opis->setText(m_ds->FieldByName(QStringLiteral("Opis"))->AsString());
    m_unique->setChecked(m_ds->FieldByName(QStringLiteral("uniqueValue"))->AsInteger() == 1);
}

void TESlownPierwDef::store()
{
    // An empty dataset has no row to edit, unless a new one is being inserted and not yet posted.
    if (!m_ds || !m_ds->Active() || (m_ds->IsEmpty() && m_ds->State() != dsInsert))
        return;
    TField *nazwa = m_ds->FieldByName(QStringLiteral("Nazwa"));
    TField *opis = m_ds->FieldByName(QStringLiteral("Opis"));
    TField *unique = m_ds->FieldByName(QStringLiteral("uniqueValue"));
    const int uniqueValue = m_unique->isChecked() ? 1 : 0;
    // Unchanged text must not open an edit, or merely tabbing through the fields would post the
    // row. The comparison counts only in browse state: a freshly appended row is in insert state
    // and is posted even when nothing was typed.
    if (m_ds->State() == dsBrowse && nazwa->AsString() == m_nazwa->text() && opis->AsString() == m_opis->text() &&
        unique->AsInteger() == uniqueValue)
        return;
    if (m_ds->State() == dsBrowse)
        m_ds->Edit();
    nazwa->SetAsString(m_nazwa->text());
    opis->SetAsString(m_opis->text());
    unique->SetAsInteger(uniqueValue);
    m_ds->Post();
}

void TESlownPierwDef::accept()
{
    // The dialog closes only when both the post and the apply finish without an exception;
    // otherwise it stays open with the user's entries. The -1 sets no limit on the number of
    // errors during the apply.
    const TWorkEnd end = RunShowingErrorReport([this] {
        store();
        if (m_applyMaster && m_master)
            m_master->ApplyUpdates(-1);
    });
    if (end == TWorkEnd::Done)
        QDialog::accept();
}

void TESlownPierwDef::reject()
{
    // The open edit is cancelled first, then the master's pending changes, which include rows
    // posted by earlier stores. Without applyMaster those posted rows remain in the dataset and
    // the caller must discard them, as RunCommand does with CancelChanges.
    if (m_ds && (m_ds->State() == dsEdit || m_ds->State() == dsInsert))
        m_ds->Cancel();
    if (m_applyMaster && m_master)
        m_master->CancelUpdates();
    QDialog::reject();
}

// True means OK was pressed and the row is posted. With applyMaster false nothing has been sent
// yet: the caller applies or cancels the changes, and master may be nullptr.
bool EditSlownPierwDef(TDataSet *definition, TClientDataSet *master, bool showNavigator, int mode, bool applyMaster)
{
    TESlownPierwDef dialog(definition, master, showNavigator, mode, applyMaster);
    return dialog.exec() == QDialog::Accepted;
}

// ------------------------------------------------------------------ value editor

TESlownPierw::TESlownPierw(TDSlownPierw *module, TAllCatCols *catCols, QWidget *parent)
    : QDialog(parent), m_module(module), m_catCols(catCols), m_source(new TDataSource)
{
    setWindowTitle(QStringLiteral("Edytor pozycji słownka"));
    // The view-only right concerns category columns alone; an ordinary dictionary opened without
    // catCols is not restricted by it.
    m_readOnly = catCols && CatColsReadOnly();
    auto *layout = new QVBoxLayout(this);
    auto *menu = new QMenuBar(this);
    QMenu *options = menu->addMenu(QStringLiteral("&Opcje"));
    options->addAction(QStringLiteral("Odśwież wszystko"), this, &TESlownPierw::refreshAll);
    layout->setMenuBar(menu);
    m_header = new QLabel(this);
    m_header->setTextFormat(Qt::RichText);
    layout->addWidget(m_header);
    auto *body = new QHBoxLayout;
    m_grid = new TGridList(this);
    m_grid->SetDataSource(m_source);
    // A title click sorts the values by that column.
    m_grid->SetSortWhenTitleClick(true);
    if (catCols) {
        auto *left = new QVBoxLayout;
        m_columns = new QListWidget(this);
        m_rename = new QPushButton(QStringLiteral("Zmień nazwę słownika (F7)"), this);
        m_rename->setShortcut(QKeySequence(Qt::Key_F7));
        m_rename->setEnabled(!m_readOnly);
        left->addWidget(m_columns, 1);
        left->addWidget(m_rename);
        body->addLayout(left);
        const int typ = catCols->CurrentTyp;
        // Items are added in column order, so an item's row equals its column index. SelectColumn
        // and RenameColumn rely on this when they address the list by index. A column without a
        // name shows its number counted from one: index 0 becomes "Kolumna 1".
        for (int i = 0; i < CatColLookupColumns; ++i) {
            const QString name = module->GetCatColName(typ, i);
            auto *item = new QListWidgetItem(name.isEmpty() ? QStringLiteral("Kolumna %1").arg(i + 1) : name, m_columns);
            item->setData(Qt::UserRole, i);
        }
        connect(m_columns, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem *item) { SelectColumn(item->data(Qt::UserRole).toInt()); });
        connect(m_rename, &QPushButton::clicked, this, &TESlownPierw::RenameColumn);
        // The editor shows inactive values too, painted grey.
        if (TCatColTypeList *list = catCols->FindTypeList(typ))
            for (int i = 0; i < CatColCloneColumns; ++i)
                list->Shell(i)->SetHideInactive(false);
        // The dataset is looked up at each paint and not captured, so the colouring follows
        // whichever column SelectColumn has bound last.
        m_grid->OnGetCellTextColor = [this](TGridList *, TField *, QColor &text) {
            TDataSet *ds = m_source->DataSet();
            if (ds && ds->FieldByName(QStringLiteral("nieaktywna"))->AsInteger() == 1)
                text = InactiveColor;
        };
    }
    body->addWidget(m_grid, 1);
    layout->addLayout(body, 1);
    if (catCols) {
        m_inactive = new QCheckBox(QStringLiteral("Status nieaktywna?"), this);
        m_inactive->setEnabled(!m_readOnly);
        layout->addWidget(m_inactive);
        connect(m_inactive, &QCheckBox::clicked, this, [this](bool on) {
            TDataSet *ds = m_source->DataSet();
            if (!ds || ds->IsEmpty())
                return;
            try {
                ds->Edit();
                ds->FieldByName(QStringLiteral("nieaktywna"))->SetAsInteger(on ? 1 : 0);
                ds->Post();
            } catch (const EAbort &) {
            } catch (const Exception &e) {
                ScreenMessage(e.Message());
            }
        });
    }
    layout->addWidget(okCancel(this));

    if (catCols) {
        // A negative CurrentColumn means no column has been chosen yet, so the first one opens.
        // Otherwise the editor resumes at the stored column, which SelectColumn keeps up to date.
        SelectColumn(catCols->CurrentColumn < 0 ? 0 : catCols->CurrentColumn);
    } else {
        // The values shell is taken as it stands, already holding the dictionary that
        // OpenDictionary loaded. The name comes from the definition shell and is escaped because
        // the header is rich text: a name such as A<B would otherwise be read as markup.
        m_shell = module->ShellEValues();
        m_source->SetDataSet(m_shell->GetDataSet());
        TShellESlownPierwDef *def = module->ShellEDef();
        const QString name = def->HasData() ? def->FieldByName(QStringLiteral("Nazwa"))->AsString() : QString();
        m_header->setText(QStringLiteral("Pozycje słownika <b>\"%1\"</b>").arg(name.toHtmlEscaped()));
        if (TField *system = m_shell->FindField(QStringLiteral("System")))
            system->SetReadOnly(true);
        const bool colour = def->HasData() &&
            def->FieldByName(QStringLiteral("IntVarType"))->AsInteger() == svtColor;
        if (colour) {
            auto *pick = new QPushButton(QStringLiteral("Kolor..."), this);
            // The OK and Cancel row is the last layout item, so inserting at count - 1 puts the
            // button just above it. Here the header, the body and the buttons make 3 items, and
            // the button takes index 2.
            layout->insertWidget(layout->count() - 1, pick);
            connect(pick, &QPushButton::clicked, this, [this] {
                TDataSet *ds = m_source->DataSet();
                if (!ds || ds->IsEmpty())
                    return;
                // A colour is kept as the decimal text of its 24-bit RGB number: pure red is
                // 0xFF0000, stored as 16711680. Text that is not a number reads as 0, which is
                // black.
                const int current = ds->FieldByName(QStringLiteral("Value"))->AsString().toInt();
                const QColor chosen = QColorDialog::getColor(QColor::fromRgb(QRgb(current)), this);
                // rgb() carries the alpha in its top byte, so it is masked off before comparing.
                // Picking the same red again gives 0xFFFF0000, masked to 16711680, which equals
                // current, and the row is left alone.
                if (!chosen.isValid() || int(chosen.rgb() & 0xFFFFFF) == current)
                    return;
                try {
                    // The check comes before Edit, so that a refusal by exception leaves the row
                    // out of edit state. The cast holds because this handler is connected only in
                    // the branch where m_shell is the module's values shell.
                    static_cast<TShellESlownPierw *>(m_shell)->CheckNotSystem();
                    ds->Edit();
                    ds->FieldByName(QStringLiteral("Value"))->SetAsString(QString::number(chosen.rgb() & 0xFFFFFF));
                    ds->Post();
                } catch (const EAbort &) {
                }
            });
        }
    }
    m_grid->SetOption(dgEditing, !m_readOnly);
    resize(catCols ? 760 : 600, 460);
}

TESlownPierw::~TESlownPierw()
{
    // The grid is a child widget, destroyed only after this body has run, so it must let go of the
    // source before the source is deleted.
    m_grid->SetDataSource(nullptr);
    // The column shells outlive the dialog, so the hiding of inactive values that the constructor
    // switched off is restored for their other users. The list is found by CurrentTyp, which
    // therefore must not change while the editor is open.
    if (m_catCols)
        if (TCatColTypeList *list = m_catCols->FindTypeList(m_catCols->CurrentTyp))
            for (int i = 0; i < CatColCloneColumns; ++i)
                list->Shell(i)->SetHideInactive(true);
    delete m_source;
}

void TESlownPierw::SelectColumn(int index)
{
    if (!m_catCols)
        return;
    // The shell is fetched before anything is changed: when there is none for this index, the
    // previous column stays selected and bound.
    TShellECatCol *shell = m_catCols->GetColumnShell(m_catCols->CurrentTyp, index);
    if (!shell)
        return;
    m_catCols->CurrentColumn = index;
    m_shell = shell;
    // The uniqueness rule is read again at each selection because the rename dialog can change it
    // along with the name.
    shell->UniqueValue = m_module->GetCatColUnique(m_catCols->CurrentTyp, index);
    shell->SetSkipApply(m_readOnly);
    m_source->SetDataSet(shell->GetDataSet());
    if (TField *inactive = shell->FindField(QStringLiteral("nieaktywna")))
        inactive->SetReadOnly(true);
    if (m_columns)
        m_columns->setCurrentRow(index);
    m_header->setText(QStringLiteral("Pozycje słownika <b>\"%1\"</b>")
                          .arg(m_module->GetCatColName(m_catCols->CurrentTyp, index).toHtmlEscaped()));
}

void TESlownPierw::RenameColumn()
{
    if (!m_catCols || m_readOnly)
        return;
    TShlKatColsName *names = m_module->KatColsName();
    const int column = m_catCols->CurrentColumn;
    // LocateColumn also places the names dataset on the column's row, and that is the row the
    // dialog then edits. It must succeed first, or the dialog would open on some other column's
    // definition.
    if (!ShellAllowsEditing(names) || !names->LocateColumn(m_catCols->CurrentTyp, column))
        return;
    auto *cds = dynamic_cast<TClientDataSet *>(names->GetDataSet());
    // The same dataset serves as definition and master, so OK posts the row and sends it at once,
    // and cancelling drops its pending changes.
    if (!EditSlownPierwDef(names->GetDataSet(), cds, true, spmDefinition, true))
        return;
    names->RefreshAndNotify();
    if (QListWidgetItem *item = m_columns->item(column))
        item->setText(m_module->GetCatColName(m_catCols->CurrentTyp, column));
    // Selecting the same column again renews the header text and the uniqueness rule after the
    // edit.
    SelectColumn(column);
}

// True lets accept close the dialog, also when there is no shell or the columns are view-only.
// False keeps it open with the edits still pending.
bool TESlownPierw::Save()
{
    if (!m_shell || m_readOnly)
        return true;
    try {
        // Posting comes first, so that a row still being typed is included in the change count
        // below.
        m_shell->Post();
        if (m_shell->GetChangeCount() > 0) {
            m_shell->ApplyChanges(-1);
            // A rejected apply is reported through ApplySucceeded, so it is turned into an
            // exception to share the failure path below. The user sees the general message there,
            // not this text.
            if (!m_shell->ApplySucceeded)
                throw Exception(QStringLiteral("Zmiany odrzucone przez serwer"));
        }
        return true;
    } catch (const EAbort &) {
        // EAbort is the silent exception: the save stops without a message of its own.
        return false;
    } catch (const Exception &) {
        ScreenMessage(QStringLiteral("Wystąpił błąd podczas zapisu"));
        return false;
    }
}

void TESlownPierw::accept()
{
    if (Save())
        QDialog::accept();
}

void TESlownPierw::reject()
{
    // The shell belongs to the module or to the category columns and lives on after the dialog, so
    // unsaved edits must be dropped here. The open row is cancelled first, then the changes
    // already posted.
    if (m_shell) {
        m_shell->Cancel();
        m_shell->CancelChanges();
    }
    QDialog::reject();
}

void TESlownPierw::refreshAll()
{
    if (m_shell) {
        m_shell->Cancel();
        m_shell->CancelChanges();
    }
    // Local edits are dropped above, before the category columns' master is reloaded. The dialog
    // then closes as cancelled, calling the base reject because its own discard has already been
    // done.
    if (m_catCols)
        m_catCols->Master()->RefreshCycle(false);
    QDialog::reject();
}

// ------------------------------------------------------------------ dictionaries window

TFSlownPierw::TFSlownPierw(TDSlownPierw *module, const QString &caption, const QString &exactFolder, bool showNew,
                           bool catColsOnly, QWidget *parent)
    : QDialog(parent), m_module(module), m_clone(new TShellSlownPierwDefClone), m_cloneDataSet(new TJClientDataSet),
      m_source(new TDataSource)
{
    // The window filters its own clone of the definitions list, so choosing a folder here does not
    // change the filter of the module's list.
    setWindowTitle(caption);
    m_cloneDataSet->SetName(QStringLiteral("cdsSlowniki_pierwotne_defWindow"));
    m_clone->SetDataSet(m_cloneDataSet.get());
    m_clone->AddCloneShell(module->ShellDef());
    auto *splitter = new QSplitter(this);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *hint = new QLabel(
        QStringLiteral("Kliknij dwukrotnie na folder wybranej kategorii aby wyświetlić jej słowniki"), left);
    hint->setWordWrap(true);
    m_folders = new QTreeWidget(left);
    m_folders->setHeaderHidden(true);
    auto *showButton = new QPushButton(QStringLiteral("Pokaż słowniki tej kategorii"), left);
    leftLayout->addWidget(hint);
    leftLayout->addWidget(m_folders, 1);
    leftLayout->addWidget(showButton);
    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new TGridList(right);
    m_grid->SetDataSource(m_source);
    m_grid->SetSortWhenTitleClick(true);
    m_grid->SetEmptyText(QStringLiteral("Brak słowników w tym folderze kategorii!\r\nWybierz inną kategorię"));
    rightLayout->addWidget(m_grid, 1);
    auto *commands = new QHBoxLayout;
    m_modify = new QPushButton(QStringLiteral("Modyfikuj"), right);
    m_new = new QPushButton(QStringLiteral("Nowy słownik..."), right);
    m_folderButton = new QPushButton(QStringLiteral("Zmień kategorie tego słownika"), right);
    m_folderButton->setShortcut(QKeySequence(Qt::Key_F6));
    commands->addWidget(m_modify);
    commands->addWidget(m_new);
    commands->addWidget(m_folderButton);
    commands->addStretch();
    rightLayout->addLayout(commands);
    splitter->setStretchFactor(1, 1);
    // Room for the folders' names beside the list.
    splitter->setSizes({340, 560});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zamknij"));
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(close);

    m_new->setVisible(showNew);
    // With a fixed folder the tree is hidden, which leaves the user no way to switch to another
    // one.
    left->setVisible(exactFolder.isEmpty());
    connect(m_folders, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { ShowFolder(item->data(0, Qt::UserRole).toString()); });
    connect(showButton, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem *item = m_folders->currentItem())
            ShowFolder(item->data(0, Qt::UserRole).toString());
    });
    connect(m_modify, &QPushButton::clicked, this, [this] { RunCommand(spmEditValues); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { RunCommand(spmEditValues); });
    connect(m_new, &QPushButton::clicked, this, [this] { RunCommand(spmNew); });
    connect(m_folderButton, &QPushButton::clicked, this, [this] { RunCommand(spmFolders); });

    // The clone draws its rows from the module's list, so the list is loaded if nothing has opened
    // it yet.
    if (!module->ShellDef()->IsActive())
        module->ShellDef()->RefreshCycle(false);
    m_source->SetDataSet(m_cloneDataSet.get());
    loadFolders(catColsOnly);
    m_clone->SetKategoria(FolderAll);
    m_clone->SetKategoriaExact(exactFolder);
    updateActions();
    // The designed size, within the screen's room (less its frame).
    const QSize room = screen()->availableGeometry().size() - QSize(16, 40);
    // On an 800 by 600 screen area the room is 784 by 560, so the window opens at 784 by 480. The
    // minimum size hint is applied last and wins even over the room.
    resize(QSize(900, 480).boundedTo(room).expandedTo(minimumSizeHint()));
}

TFSlownPierw::~TFSlownPierw()
{
    m_grid->SetDataSource(nullptr);
    // The clone shell works on m_cloneDataSet, so it is deleted here, while that dataset still
    // exists; the dataset goes with the members after this body.
    delete m_source;
    delete m_clone;
}

void TFSlownPierw::loadFolders(bool catColsOnly)
{
    TShellKategorie_def *folders = KategorieDB()->Prepare(KategorieKindSlownPierw, true, false);
    TDataSet *ds = folders->GetDataSet();
    struct Row {
        QString guid, parent, text;
    };
    std::vector<Row> rows;
    // DisplayText takes no row argument and answers for the current folder, so the rows are copied
    // out during this single pass and the tree is built from the copies.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString guid = ds->FieldByName(GuidField)->AsString();
        if (catColsOnly && !guid.startsWith(CatColFolderPrefix) && guid != QStringLiteral("SLOWPRW 1"))
            continue;
        rows.push_back({guid, ds->FieldByName(QStringLiteral("ParentGUID"))->AsString(), folders->DisplayText()});
    }
    QHash<QString, QTreeWidgetItem *> items;
    // All items are made before any is linked, because a child may come ahead of its parent in the
    // dataset. The parent's GUID is kept in the second role for ShowFolder.
    for (const Row &r : rows) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, r.text);
        item->setData(0, Qt::UserRole, r.guid);
        item->setData(0, Qt::UserRole + 1, r.parent);
        items.insert(r.guid, item);
    }
    for (const Row &r : rows) {
        // A folder becomes a top-level item when its parent is not in the map, for instance
        // because the category-column filter left it out, or when it names itself as parent, which
        // would otherwise make it its own child.
        if (QTreeWidgetItem *parent = items.value(r.parent); parent && parent != items.value(r.guid))
            parent->addChild(items.value(r.guid));
        else
            m_folders->addTopLevelItem(items.value(r.guid));
    }
    m_folders->expandAll();
    if (m_folders->topLevelItemCount() > 0)
        m_folders->setCurrentItem(m_folders->topLevelItem(0));
}

void TFSlownPierw::ShowFolder(const QString &guid)
{
    QString parent;
    const auto all = m_folders->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem *item : all)
        if (item->data(0, Qt::UserRole).toString() == guid)
            parent = item->data(0, Qt::UserRole + 1).toString();
    if (!m_module->ShellDef()->IsActive())
        m_module->ShellDef()->RefreshCycle(false);
    // A folder directly under KategorieRoot stands for the whole list, so it selects FolderAll; a
    // deeper folder filters by its own GUID. Hence the search for the parent above, which has to
    // go through all levels of the tree.
    m_clone->SetKategoria(parent == KategorieRoot ? FolderAll : guid);
    updateActions();
}

// A closed dataset counts as 0, so callers can ask before the list is loaded.
int TFSlownPierw::DictionaryCount() const { return m_cloneDataSet->Active() ? m_cloneDataSet->RecordCount() : 0; }

void TFSlownPierw::updateActions()
{
    // Creating a dictionary needs no current row, so its button is left out here and stays usable
    // in an empty folder.
    const bool rows = DictionaryCount() > 0;
    m_modify->setEnabled(rows);
    m_folderButton->setEnabled(rows);
}

void TFSlownPierw::RunCommand(int mode)
{
    // The key is read before the command runs, since a command may change the list or move its
    // cursor. A double click on an empty list yields an empty key and ends here.
    const QString key = DictionaryCount() > 0 ? m_cloneDataSet->FieldByName(GuidField)->AsString() : QString();
    if (mode != spmNew && key.isEmpty())
        return;
    bool refresh = true;
    RunShowingErrorReport([&] {
        // An answer of true means the place has dealt with the command, so the branch is empty on
        // purpose. The branches after it serve folder changes and a window without a place.
        if (OnPlaceCommand && OnPlaceCommand(mode, key)) {
        } else if (mode == spmFolders) {
            Kategorie()->CheckKategorieForField(KategorieKindSlownPierw, m_cloneDataSet.get(), false,
                                                QStringLiteral("Kategorie"));
            m_clone->ApplyChanges(-1);
        } else if (mode == spmNew || mode == spmDefinition) {
            // The window's clone sends its row through the list (CloneApply.h).
            if (EditSlownPierwDef(m_cloneDataSet.get(), nullptr, false, mode, false))
                m_clone->ApplyChanges(-1);
            else
                m_clone->CancelChanges();
        } else {
            // The editor's constructor reads the module's value and definition shells, so they
            // must be filled first. If the dictionary cannot be opened, no editor appears and the
            // buttons keep their state.
            if (!m_module->OpenDictionary(key)) {
                refresh = false;
                return;
            }
            TESlownPierw editor(m_module, nullptr, this);
            editor.exec();
        }
    });
    if (refresh)
        updateActions();
}

namespace {

void showDictionaries(const QString &caption, const QString &exactFolder, bool showNew, bool catColsOnly)
{
    TDSlownPierw *module = DSlownPierw();
    if (!module)
        return;
    TFSlownPierw window(module, caption, exactFolder, showNew, catColsOnly);
    window.OnPlaceCommand = [](int mode, const QString &key) {
        TDBPlacesSlownikiPierw *place = PlaceSlownikiPierw();
        // Folder changes, and every command while no place is registered, are handed back for the
        // window to handle itself.
        if (!place || mode == spmFolders)
            return false;
        // The result of GUI_Edit is not passed on: it is false for category-column definitions
        // even when the edit was carried out. Returning it would make RunCommand open a second
        // editor for the same command.
        place->GUI_Edit(Variant(key), mode, Variant(0), 0);
        return true;
    };
    window.exec();
}

}   // namespace

void ShowSlownPierw(const QString &caption, const QString &exactFolder, bool showNew)
{
    showDictionaries(caption, exactFolder, showNew, false);
}

// The category-column restriction applies to the folder tree alone. With an exactFolder the tree
// is hidden, and the window then looks the same as the one from ShowSlownPierw.
void ShowSlownPierwKatCols(const QString &caption, const QString &exactFolder, bool showNew)
{
    showDictionaries(caption, exactFolder, showNew, true);
}
