/*
 * Edits one owner's contact rows in a modal dialog and draws each row as a two-line band. Prepare
 * loads the rows through the shell and sets both tab bars; ApplyTabs then turns the chosen tabs
 * into a record mode, media tab, filter and column layout, and runs again after a tab change or
 * before a contact is added. followDescriptionColumn comes last, as it fits delegates to the
 * columns ApplyTabs has laid out. m_preparing mutes the tab signals while code moves the tabs. OK
 * sends the shell's changes and Cancel discards them.
 */
#include "parties/commaddr/windows/EPimAdr.h"

#include "parties/commaddr/windows/EChoiceKontakt.h"

#include "parties/commaddr/ShellsPim.h"

#include "grids/JDBGrid.h"
#include "gridviews/GridCellEditors.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "ui/DataSetTableModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// The position of a code here is also its index in MediaTabs: the constructor adds the tabs in
// this order, and indexOf and value convert between the two. Reordering the list reorders the
// tabs.
const QStringList MediaTabCodes = {PimTabPhone, PimTabInternet, PimTabOther};

struct TColumn {
    const char *name, *caption;
};

// One cell of a contact's banded row: the row is two lines high; a band's
// caption (a read-only field of the row: the chosen description above the
// number, the owner above the flags) is drawn on the upper line, and the
// cell's own value is drawn and edited on the lower line by the cell's
// delegate (the grid's own, or a column's editor). A caption may span the
// columns after its own (the owner over the three flags); their cells then
// leave the upper line to it.
class TPimBandCellDelegate : public QStyledItemDelegate {
public:
    // The cell delegate is borrowed and never deleted here. spanColumns counts the columns after
    // the cell's own, so 0 means that the caption stays within its cell.
    TPimBandCellDelegate(TGridList *grid, QAbstractItemDelegate *cell, QString captionField, int spanColumns,
                         bool underSpan)
        : QStyledItemDelegate(grid), m_grid(grid), m_cell(cell), m_captionField(std::move(captionField)),
          m_spanColumns(spanColumns), m_underSpan(underSpan)
    {
    }
    // Tells followDescriptionColumn that the installed delegate still fits, so that a mere row
    // move does not replace it.
    [[nodiscard]] bool Same(QAbstractItemDelegate *cell, const QString &caption, int span, bool under) const
    {
        return m_cell == cell && m_captionField == caption && m_spanColumns == span && m_underSpan == under;
    }

    // The caption's text at a row of the grid, as the band shows it.
    QString CaptionAt(int row) const
    {
        TDataSet *ds = m_grid->DataSet();
        TField *field = ds && ds->Active() && !m_captionField.isEmpty() ? ds->FindField(m_captionField) : nullptr;
        if (!field)
            return {};
        const int position = m_grid->Model()->PositionOfRow(row);
        if (position < 0)
            return field->DisplayText();   // the record being inserted
        // The field is read while the peek stands on that record, so the text belongs to the
        // painted row and not to the current one.
        TDataSet::TRecordPeek peek(*ds, position);
        return peek.Valid() ? field->DisplayText() : QString();
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem lower = option;
        lower.rect = lowerRect(option.rect);
        // A cell under a spanning caption paints only its lower half; filling the upper half would
        // wipe out the text drawn from the cell to its left.
        if (m_underSpan) {
            m_cell->paint(painter, lower, index);
            return;
        }
        int width = option.rect.width();
        // The caption's width is summed over the spanned columns: with a span of 2 and widths of
        // 60, 80 and 80 it is 220 pixels.
        for (int c = 1; c <= m_spanColumns; ++c)
            width += m_grid->columnWidth(index.column() + c);
        const QRect top(option.rect.left(), option.rect.top(), width, option.rect.height() / 2);
        // The highlight follows the selection only while the grid has the focus, unless
        // dgAlwaysShowSelection is set.
        const bool selected = (option.state & QStyle::State_Selected) &&
                              (m_grid->hasFocus() || m_grid->HasOption(dgAlwaysShowSelection));
        // The cell's delegate uses the same painter afterwards, so the caption's font and pen must
        // be undone first.
        painter->save();
        painter->fillRect(top, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        const QString caption = CaptionAt(index.row());
        if (!caption.isEmpty()) {
            QFont small = option.font;
            small.setItalic(true);
            painter->setFont(small);
            painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
            const QRect text = top.adjusted(3, 0, -3, 0);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetrics(small).elidedText(caption, Qt::ElideRight, text.width()));
        }
        painter->restore();
        m_cell->paint(painter, lower, index);
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Editing is left wholly to the cell's delegate; only the editor's geometry is overridden,
        // to keep the caption above it in sight.
        return m_cell->createEditor(parent, option, index);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override { m_cell->setEditorData(editor, index); }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        m_cell->setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        editor->setGeometry(lowerRect(option.rect));
    }

private:
    static QRect lowerRect(const QRect &r)
    {
        // The lower half takes the odd pixel, so the halves meet without a gap: a height of 41
        // gives 20 above and 21 below.
        return QRect(r.left(), r.top() + r.height() / 2, r.width(), r.height() - r.height() / 2);
    }
    TGridList *m_grid;
    QAbstractItemDelegate *m_cell;
    QString m_captionField;
    int m_spanColumns;
    bool m_underSpan;
};
}   // namespace

// Builds the datasets, shell and widgets, but reads only the description dictionary; the contacts
// are read in Prepare and the examples at the first AddContact. Without a connection the
// dictionary stays closed too, and DescriptionsOf then answers an empty list.
TEPimAdr::TEPimAdr(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EPimAdr"));
    SetCaption(EditorCaption);
    DataSet = new TJSQLClientDataSet();
    DataSet->SetName(QStringLiteral("cdsEPimAdr"));
    Examples = new TJSQLClientDataSet();
    Examples->SetName(QStringLiteral("cdsExamples"));
    if (IConnectSupport *work = ConnectSupport()) {
        DataSet->SetSQLConnection(work->GetConnection());
        Examples->SetSQLConnection(work->GetConnection());
    }
    Examples->SetCommandText(QStringLiteral("SELECT * FROM v_pim_media_examples ORDER BY ID_Example"));
    Descriptions = new TJSQLClientDataSet();
    Descriptions->SetName(QStringLiteral("cdsOpisy"));
    Descriptions->SetCommandText(
        QStringLiteral("SELECT * FROM slowniki_pierwotne WHERE slownik_guid='pim_media_examples';"));
    Descriptions->SetSQLConnection(DataSet->SQLConnection());
    if (Descriptions->SQLConnection()) {
        try {
            Descriptions->Open();
        } catch (const std::exception &e) {
            // The descriptions can still be typed; the drop-down stays empty.
            Screen().Errors().ShowException(e);
        }
    }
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
    // A click on the header adds a contact, as "Dodaj inny kontakt" does.
    Header->setCursor(Qt::PointingHandCursor);
    Header->setToolTip(QStringLiteral("Dodaj inny kontakt"));
    // A QLabel has no clicked signal, so the event filter catches the mouse release.
    Header->installEventFilter(this);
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
    OpisEditor = CreateGridCellEditor(QStringLiteral("TcxComboBoxProperties"), Grid);
    // Key presses arrive at the grid but mouse events at its viewport, so the filter has to sit on
    // both.
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    // The drop-down's texts depend on the current row's kind, so they are fetched again whenever
    // the current row changes.
    connect(Grid->Model(), &TDataSetTableModel::CurrentRowChanged, this, [this] { followDescriptionColumn(); });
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
    connect(OwnerTabs, &QTabBar::currentChanged, this, [this] { tabChanged(); });
    connect(MediaTabs, &QTabBar::currentChanged, this, [this] { tabChanged(); });
    connect(ButtonAdd, &QAbstractButton::clicked, this, [this] { AddContact(); });
    ExampleChooser = [this](TDataSet *examples, const QString &header) {
        TEChoiceKontakt chooser(this);
        return chooser.Choose(examples, header);
    };
    resize(760, 420);
}

TEPimAdr::~TEPimAdr()
{
    // Links are undone before their targets go: the grid lets go of the source, the source of the
    // dataset, and the shell is deleted ahead of the dataset it was set up on.
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
    delete m_source;
    delete Shell;
    delete Examples;
    delete Descriptions;
    delete DataSet;
}

void TEPimAdr::Prepare(const QString &OwnerKind, const QString &OwnerKey, const QString &CurrentKey,
                       const QString &Mode)
{
    // Moving the tabs below emits currentChanged; the flag makes tabChanged ignore it, so the
    // layout is applied once, at the end.
    const QScopedValueRollback<bool> busy(m_preparing, true);
    Shell->Close();
    Shell->OwnerKind = OwnerKind;
    Shell->OwnerGUID = OwnerKey;
    Shell->CurrentKey = CurrentKey;
    // An empty mode falls back on the owner's kind: PimModeKK for a counterparty, PimModeOO for
    // any other.
    Shell->SetRecordMode(Mode.isEmpty() ? (OwnerKind == PimOwnerKontrah ? PimModeKK : PimModeOO) : Mode);
    if (Shell->MediaTab.isEmpty())
        Shell->SetMediaTab(PimTabPhone);
    Shell->Refresh(false);
    // Without a key to look for, editing starts on the first row.
    if (CurrentKey.isEmpty())
        DataSet->First();
    OwnerTabs->setVisible(OwnerKind != PimOwnerKontrah);
    // The second tab is hidden only for a person outside PimModeOK; other owner kinds keep it.
    OwnerTabs->setTabVisible(1, OwnerKind != PimOwnerOsoba || Shell->RecordMode == PimModeOK);
    OwnerTabs->setCurrentIndex(Shell->RecordMode == PimModeOK ? 1 : 0);
    const int tab = int(MediaTabCodes.indexOf(Shell->MediaTab));
    if (tab >= 0)
        MediaTabs->setCurrentIndex(tab);
    // ApplyTabs ends by restoring a remembered row, so the row just loaded has to be remembered
    // first.
    Shell->RememberPosition();
    ApplyTabs();
}

QString TEPimAdr::HeaderText() const
{
    return PimOwnerHeader(Shell->OwnerKind, OwnerTabs->currentIndex() == 1, DataSet);
}

void TEPimAdr::ApplyTabs()
{
    const bool business = OwnerTabs->currentIndex() == 1;
    Shell->SetRecordMode(business ? PimModeOK : (Shell->OwnerKind == PimOwnerKontrah ? PimModeKK : PimModeOO));
    // An index outside the list, such as -1 for no current tab, falls back to the phone tab.
    Shell->SetMediaTab(MediaTabCodes.value(MediaTabs->currentIndex(), PimTabPhone));
    // The order matters: the filter depends on the mode and tab set above, and the remembered row
    // can be restored only once the filter has settled which rows are present.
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
                             {"priorytet", "Priorytet"},
                             {"nieaktywny", "Nieaktywny"},
                             {"newsletter", "Newsletter"}};
    // All fields are hidden first, so columns of the previous tab and fields outside the table
    // above do not linger.
    for (int i = 0; i < DataSet->FieldCount(); ++i)
        DataSet->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const TColumn &c : shown) {
        TField *f = DataSet->FindField(QString::fromLatin1(c.name));
        if (!f)
            continue;
        const bool visible = (QLatin1StringView(c.name) != "ex_Numer_Ext" || tab == PimTabPhone) &&
                             (QLatin1StringView(c.name) != "newsletter" || tab == PimTabInternet);
        f->SetDisplayLabel(QString::fromUtf8(c.caption));
        // The long texts at a width that leaves the flags in sight.
        const QLatin1StringView name(c.name);
        if (name == "opis" || name == "adres" || name == "ex_Numer_Edit")
            f->SetDisplayWidth(28);
        f->SetVisible(visible);
        // A missing field uses up no index, while a hidden one does. With every field present on
        // the phone tab, ex_Numer_Ext gets 2, priorytet 3 and nieaktywny 4, and the hidden
        // newsletter gets 5.
        f->SetIndex(index++);
    }
    if (TField *owner = DataSet->FindField(QStringLiteral("K_Nazwa")))
        owner->SetReadOnly(true);
    followDescriptionColumn();
}

void TEPimAdr::followDescriptionColumn()
{
    TField *kind = DataSet->Active() ? DataSet->FindField(QStringLiteral("typ_medium")) : nullptr;
    // A closed or empty dataset, or a null kind, clears the list, so texts of an earlier row's
    // kind are not offered.
    OpisEditor->Items = kind && !DataSet->IsEmpty() && !kind->IsNull() ? DescriptionsOf(kind->AsInteger())
                                                                        : QStringList();
    // Every column of the row is a cell of its band: the number under the
    // chosen description ("Numer/adres"), the flags under the owner
    // ("Dodatkowe"), the others under an empty line.
    const QString number = Shell->MediaTab == PimTabPhone ? QStringLiteral("ex_Numer_Edit") : QStringLiteral("adres");
    const auto named = [this](int column, const char *name) {
        TField *f = Grid->ColumnField(column);
        return f && f->FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    const int columns = Grid->model()->columnCount();
    for (int c = 0; c < columns; ++c) {
        TField *f = Grid->ColumnField(c);
        if (!f)
            continue;
        QString caption;
        int span = 0;
        const bool flag = named(c, "nieaktywny") || named(c, "newsletter");
        if (f->FieldName().compare(number, Qt::CaseInsensitive) == 0) {
            caption = QStringLiteral("ex_Descryption");
        } else if (named(c, "priorytet")) {
            caption = QStringLiteral("K_Nazwa");
            // Counts the flag columns directly to the right. With priorytet, nieaktywny and
            // newsletter in columns 2, 3 and 4, the span grows to 2; if newsletter is not shown,
            // it stops at 1.
            while (c + span + 1 < columns && (named(c + span + 1, "nieaktywny") || named(c + span + 1, "newsletter")))
                ++span;
        }
        // A flag gives up its upper line only when its left neighbour belongs to the same run; in
        // the columns 2, 3 and 4 above, this holds for 3 and 4.
        const bool under = flag && c > 0 && (named(c - 1, "priorytet") || named(c - 1, "nieaktywny"));
        // The grid's general delegate is wrapped here, not the one installed for the column, so a
        // band never wraps another band.
        QAbstractItemDelegate *cell =
            named(c, "opis") ? static_cast<QAbstractItemDelegate *>(OpisEditor) : Grid->itemDelegate();
        auto *band = dynamic_cast<TPimBandCellDelegate *>(Grid->itemDelegateForColumn(c));
        if (band && band->Same(cell, caption, span, under))
            continue;
        // The view does not own column delegates, so the replaced band has to be freed here. It
        // goes through deleteLater, after the new one is in place, because this method can run
        // inside a signal while the old band is still in use.
        Grid->setItemDelegateForColumn(c, new TPimBandCellDelegate(Grid, cell, caption, span, under));
        if (band)
            band->deleteLater();
    }
    fitBandedRows();
}

void TEPimAdr::fitBandedRows()
{
    // Two lines a row: the band's caption above the value.
    Grid->verticalHeader()->setDefaultSectionSize(2 * (Grid->fontMetrics().height() + 4));
}

QString TEPimAdr::BandCaption(int row, int column) const
{
    auto *band = dynamic_cast<TPimBandCellDelegate *>(Grid->itemDelegateForColumn(column));
    return band ? band->CaptionAt(row) : QString();
}

// Collects the texts in dictionary order, each once. The kind is compared as trimmed text, so 3
// matches " 3 " but not "03"; a closed dictionary or a missing field gives an empty list.
QStringList TEPimAdr::DescriptionsOf(int Kind) const
{
    QStringList texts;
    if (!Descriptions->Active())
        return texts;
    TField *kind = Descriptions->FindField(QStringLiteral("ParamExtra"));
    TField *text = Descriptions->FindField(QStringLiteral("DisplayValue"));
    if (!kind || !text)
        return texts;
    const QString wanted = QString::number(Kind);
    for (int row = 0; row < Descriptions->RecordCount(); ++row) {
        TDataSet::TRecordPeek peek(*Descriptions, row);
        if (kind->AsString().trimmed() == wanted && !texts.contains(text->AsString()))
            texts << text->AsString();
    }
    return texts;
}

// A filter sees an event before its widget does, so the row height is set again by a zero timer,
// once the grid has handled its font change. That event is passed on, while those that add a
// contact are consumed.
bool TEPimAdr::eventFilter(QObject *watched, QEvent *event)
{
    // The grid sets its one-line rows again when its font changes.
    if (watched == Grid && event->type() == QEvent::FontChange)
        QTimer::singleShot(0, this, [this] { fitBandedRows(); });
    if (watched == Header && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        AddContact();
        return true;
    }
    // Insert, Down on the last row and a double click below the rows add a
    // contact too, as they add a row in other lists.
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A closed or empty dataset counts as being on the last row, so Down adds the first
        // contact too. With 5 rows, only row 4 qualifies.
        const bool last = !DataSet->Active() || DataSet->IsEmpty() ||
                          Grid->currentIndex().row() >= Grid->model()->rowCount() - 1;
        // Keys typed into a cell's editor go to the editor, not here.
        if (key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && last))) {
            AddContact();
            return true;
        }
    }
    // An invalid index means that the click hit no cell; a double click on a cell goes on to the
    // grid.
    if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        !Grid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid()) {
        AddContact();
        return true;
    }
    return TEOkCancelDlg::eventFilter(watched, event);
}

void TEPimAdr::tabChanged()
{
    // Tab changes made while the dialog is hidden are skipped here, as showEvent applies the tabs
    // anyway.
    if (m_preparing || !isVisible())
        return;
    // The shell still holds the previous mode and media tab at this point, so the row is
    // remembered for the tabs being left. After ApplyTabs it would be stored under the new ones.
    Shell->RememberPosition();
    ApplyTabs();
}

void TEPimAdr::showEvent(QShowEvent *event)
{
    TEOkCancelDlg::showEvent(event);
    ApplyTabs();
}

// Answers false, with nothing added, when the examples cannot be opened for lack of a connection
// or the chooser is cancelled. The examples stay open for later calls.
bool TEPimAdr::AddContact()
{
    if (!Examples->Active() && Examples->SQLConnection())
        Examples->Open();
    if (!Examples->Active() || !ExampleChooser(Examples, HeaderText()))
        return false;
    const int tab = int(MediaTabCodes.indexOf(Examples->FieldByName(QStringLiteral("ex_media_TAB"))->AsString()));
    {
        // The signal is muted because the position and tabs are handled explicitly below; an
        // example with an unknown tab code leaves the current tab in place.
        const QScopedValueRollback<bool> busy(m_preparing, true);
        if (tab >= 0)
            MediaTabs->setCurrentIndex(tab);
    }
    Shell->RememberPosition();
    ApplyTabs();
    // The row is added only after the shell has switched to the example's tab and its filter.
    Shell->AddFromExample(Examples);
    Grid->setFocus();
    return true;
}

bool TEPimAdr::ApplyResult()
{
    try {
        // Only a result of 0 counts as success; another result or an exception answers false.
        return Shell->ApplyChanges(-1) == 0;
    } catch (const std::exception &e) {
        Screen().Errors().ShowException(e);
        return false;
    }
}

bool TEPimAdr::CancelResult()
{
    if (DataSet->Active())
        Shell->CancelUpdates();
    return true;
}

bool ExecuteContactEditor(const QString &OwnerKind, const QString &OwnerKey, const QString &CurrentKey,
                          const QString &RecordMode)
{
    TEPimAdr editor;
    // Prepare has to come before Execute, because showing the dialog applies the tabs to the
    // owner's rows held by the shell.
    editor.Prepare(OwnerKind, OwnerKey, CurrentKey, RecordMode);
    return editor.Execute();
}
