/*
 * Keeps the stored column layout of a data view in step with the live columns of a grid or a tree.
 * PrepareLayout fills the layout from the profile or else from the dataset, and merges the
 * defaults; BuildColumns pushes each definition to its column, and ReadColumnsIntoLayout pulls
 * width, place and visibility back. Export, footers and the column chooser work from the same
 * layout. The grid support acts through the dataset's fields, the tree support through its own
 * list of field names, so their column numbers are found differently. TVqGUIFrameView ties one
 * support at a time to a data source.
 */
#include "gridviews/VqDxDBCtrls.h"

#include "controls/JDBTreeView.h"
#include "grids/JDBGrid.h"
#include "bases/GuiLogging_p.h"
#include "core/Logging.h"

#include "calc/VqDisplayFormat.h"
#include "datasets/DBSortAgent.h"
#include "datasets/GridExport.h"
#include "datasets/JFields.h"
#include "db/AggregateField.h"
#include "core/FormatFloat.h"
#include "db/Expression.h"
#include "services/DbGuiSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "services/ScreenApplication.h"
#include "stored/JProfile.h"
#include "ui/DataSetTableModel.h"

#include <QCryptographicHash>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Paints the tree's cells as Qt does, with what a column's editor presents
// (an image combo's description and picture), and the grid lines its
// support asks for.
class TTreeListLinesDelegate : public QStyledItemDelegate {
public:
    // The view is the parent and frees the delegate. The support can go before the view does,
    // which is why it is held by a guarded pointer and tested in paint.
    TTreeListLinesDelegate(TDevExprTVSupport *support, QAbstractItemView *view)
        : QStyledItemDelegate(view), m_support(support), m_view(view)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cell is painted first so that its background does not cover the lines.
        QStyledItemDelegate::paint(painter, option, index);
        if (!m_support || (!m_support->GetHorzLines() && !m_support->GetVertLines()))
            return;
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        if (m_support->GetVertLines())
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        if (m_support->GetHorzLines())
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A column's editor paints through the view's general delegate, which is this object, so
        // its text and icon must be fetched again here to reach the cell. For a column without an
        // editor the lookup returns this object itself, which is no presenter, and Qt's own text
        // stands.
        const auto *presenter = m_view ? dynamic_cast<const IGridCellPresenter *>(m_view->itemDelegateForIndex(index))
                                       : nullptr;
        if (!presenter)
            return;
        QIcon icon;
        presenter->PresentCell(index, option->text, icon);
        if (!icon.isNull()) {
            option->icon = icon;
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }

private:
    QPointer<TDevExprTVSupport> m_support;
    QPointer<QAbstractItemView> m_view;
};

} // namespace

// ---------------------------------------------------------------- layout

TGUIViewColLayout::TGUIViewColLayout(TComponent *owner) : TFieldDefsConteners(owner)
{
    SetDescryption(QStringLiteral("GUIViewColLayout"));
}

// Brings a stored layout up to the defaults. A definition that is missing is copied whole, one
// with a newer default takes over its settings, and one that only the stored layout knows is left
// alone.
void TGUIViewColLayout::MergeDefaults(const TPersistFieldDefsCollection &defaults)
{
    TFieldDefsCollection *own = FieldDefs();
    own->BatchUpdate([&] {
        for (int i = 0; i < defaults.Count(); ++i) {
            const TFieldDefsItem *def = defaults.GetItem(i);
            TFieldDefsItem *mine = own->FindItem(def->FieldName());
            if (!mine) {
                own->Add()->Assign(def);
                continue;
            }
            // A newer default brings its settings back; otherwise the
            // stored ones stay.
            if (CompareVersionTexts(def->Version(), mine->Version()) > 0) {
                mine->SetVisible(def->Visible());
                mine->FieldIndex();   // the remembered position is its place now
                mine->SetFieldIndex(def->FieldIndex());
                mine->SetDisplayWidth(def->DisplayWidth());
                mine->SetDisplayLabel(def->DisplayLabel());
                mine->SetDisplayFormat(def->DisplayFormat());
                mine->SetAlignment(def->Alignment());
                // Taking over the version makes the next merge find equal versions, so what the
                // user changes afterwards holds until a default comes with a higher one.
                mine->SetVersion(def->Version());
            }
            // These two follow the default at each merge, whatever the versions say, so a stored
            // value of either does not outlive a merge.
            mine->ExtOptions()->SetNeverVisible(def->ExtOptions()->NeverVisible());
            mine->SetProviderFlags(def->ProviderFlags());
        }
    });
}

// ---------------------------------------------------------------- controller

TGUIViewControler::TGUIViewControler(QObject *parent)
    : TPersistent(parent), m_layout(std::make_unique<TGUIViewColLayout>()),
      m_defaults(std::make_unique<TFieldDefsCollection>())
{
}

// SaveLayout depends on GetColumnCount, which the derived class answers. That class is already
// gone here, so the derived destructors do the saving and this body does nothing.
TGUIViewControler::~TGUIViewControler()
{
    // The subclass has gone: only the stored layout is saved here.
}

// The old defaults go even when defs is null; the next PrepareLayout then finds the collection
// empty and takes the defaults from the dataset.
void TGUIViewControler::SetDefaultFieldDefs(const TPersistFieldDefsCollection *defs)
{
    m_defaults->Clear();
    if (defs)
        m_defaults->Assign(defs);
}

// The default layout id is built from this name, so renaming the component makes the view look for
// its stored layout under another id.
QString TGUIViewControler::ComponentName() const
{
    if (m_component && !m_component->objectName().isEmpty())
        return m_component->objectName();
    return QString::fromLatin1(metaObject()->className());
}

// An unchanged value returns early, because ApplyOptions goes over the options of every definition
// in the layout.
void TGUIViewControler::SetEditable(bool on)
{
    if (m_editable == on)
        return;
    m_editable = on;
    ApplyOptions();
}

void TGUIViewControler::SetIncSearch(bool on)
{
    if (m_incSearch == on)
        return;
    m_incSearch = on;
    ApplyOptions();
}

void TGUIViewControler::SetFindDlgActive(bool on)
{
    if (m_findDlg == on)
        return;
    m_findDlg = on;
    ApplyOptions();
}

// With no open dataset it cannot be known which fields are missing, so each definition counts as
// shown. Once data is open, a definition whose NoExists is not zero drops out.
bool TGUIViewControler::IsFieldShown(const TFieldDefsItem *def) const
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return true;
    return def->NoExists() == 0;
}

// The id joins the component's class, the support's class and the component's name with
// underscores; without a component the support's class stands twice. The support's class comes
// from metaObject(), so the derived part must still be alive when this runs.
QString TGUIViewControler::DefaultLayoutId() const
{
    const QString support = QString::fromLatin1(metaObject()->className());
    const QString id = m_component
        ? ComponentClassName() + QLatin1Char('_') + support + QLatin1Char('_') + ComponentName()
        : support + QLatin1Char('_') + support;
    // The profile keeps at most kStoredIdLength characters of an id and
    // refuses a longer one: a long composed id keeps its head and ends in a
    // digest of the whole, so it stays the same at every run and apart from
    // other views of the same classes.
    if (id.size() <= kStoredIdLength)
        return id;
    const QByteArray digest =
        QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    // Nine characters are kept free for the underscore and the eight hex digits, so the result is
    // exactly kStoredIdLength long.
    return id.left(kStoredIdLength - 9) + QLatin1Char('_') + QString::fromLatin1(digest);
}

void TGUIViewControler::SetLayoutId(const QString &id)
{
    // An empty id asks for the default one, so passing the current id back in fills it when none
    // was set.
    m_layout->SetStored_IdStored(id.isEmpty() ? DefaultLayoutId() : id);
    // The component name heads the layout's stored text, which is read back
    // by that name.
    const QString name = QStringLiteral("GUIViewColLayout_") + ComponentName();
    // A component name with a space or a hyphen, for example, makes no valid identifier; it then
    // bypasses SetName and goes straight into the object name.
    if (TComponent::IsValidIdent(name))
        m_layout->SetName(name);
    else
        m_layout->setObjectName(name);
}

void TGUIViewControler::LoadLayout()
{
    IProfile *store = Profiles();
    if (!Persistent || !store)
        return;
    // Must come before the load: it settles the id to look up and the name under which the stored
    // text is read back.
    SetLayoutId(m_layout->Stored_IdStored());
    store->LoadLastUsed(m_layout.get());
    // Nothing stored yet: the layout stays empty and is filled from the dataset.
    if (!m_layout->PropsText.trimmed().isEmpty())
        m_layout->ReadPropsFromText();
}

// Writes the definitions as they stand. Widths and places changed on screen get in only if
// ReadColumnsIntoLayout ran before.
void TGUIViewControler::SaveLayout()
{
    IProfile *store = Profiles();
    // No columns means the view was not built or has been cleared; saving then could put an empty
    // layout over a good stored one.
    if (!Persistent || GetColumnCount() == 0 || !store)
        return;
    SetLayoutId(m_layout->Stored_IdStored());
    m_layout->WritePropsToText();
    store->SaveProfile(m_layout.get());
}

// Destructors call this, and an exception leaving a destructor would end the program. A failed
// save is logged, and the stored layout is not brought up to date.
void TGUIViewControler::SaveLayoutQuietly() noexcept
{
    try {
        SaveLayout();
    } catch (...) {
        LogIgnoredError(lcGui(), QStringLiteral("Zapis układu kolumn widoku %1").arg(ComponentName()));
    }
}

// A TTervoSQLClientDataSet brings definitions of its own, which are copied; for other datasets
// they are derived from the fields. Without a dataset the collection is left as it was.
void TGUIViewControler::fillFromDataSet(TPersistFieldDefsCollection *defs) const
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    if (auto *tervo = dynamic_cast<TTervoSQLClientDataSet *>(ds)) {
        defs->Assign(tervo->FieldDefsCollection());
        return;
    }
    defs->Clear();
    defs->ReadFromFields(ds->Fields(), false);
}

// Can run again and again: the load and both fills happen only while their collection is empty,
// and the merge happens each time. The profile has to come before the dataset, because a layout
// already filled from the dataset is no longer empty and the stored one would be skipped.
void TGUIViewControler::PrepareLayout()
{
    if (m_layout->FieldDefs()->Count() == 0)
        LoadLayout();
    if (m_layout->FieldDefs()->Count() == 0)
        fillFromDataSet(m_layout->FieldDefs());
    if (m_defaults->Count() == 0)
        fillFromDataSet(m_defaults.get());
    m_layout->MergeDefaults(*m_defaults);
}

void TGUIViewControler::SyncWithDataSet()
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    m_layout->FieldDefs()->ApplyDisplayToFields(ds->Fields());
}

// Switching on pushes the layout's display settings to the fields once; switching off leaves the
// fields as they are.
void TGUIViewControler::SetDataActive(bool on)
{
    if (m_dataActive == on)
        return;
    m_dataActive = on;
    if (on)
        SyncWithDataSet();
}

// Returns false when the dataset is missing or closed, or when the user cancels the dialog. The
// caller's fileName changes only after the dialog is accepted, so it can serve as the proposal for
// the next export.
bool TGUIViewControler::Export(int kind, QString &fileName)
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return false;
    const QString ext = GridExportExtension(kind);
    QString name = QFileInfo(fileName).completeBaseName();
    // The folder and the last extension are dropped and the kind's own is added: with xml,
    // "/tmp/orders.v2.csv" is proposed as "orders.v2.xml", and an empty name as "Nowy.xml".
    name = (name.isEmpty() ? QStringLiteral("Nowy") : name) + QLatin1Char('.') + ext;
    if (!Screen().FileDialogs().SaveFileDialog(name, ext, QString()))
        return false;
    fileName = name;
    std::vector<TGridExportColumn> columns;
    std::vector<std::pair<int, TFieldDefsItem *>> shown;
    for (int i = 0; i < m_layout->FieldDefs()->Count(); ++i) {
        TFieldDefsItem *def = m_layout->FieldDefs()->GetItem(i);
        TField *f = ds->Fields().FindField(def->FieldName());
        // The file follows the order of the definitions in the layout. A label left empty there
        // falls back to the field's own.
        if (f && def->Visible() && IsFieldShown(def))
            columns.push_back({f, def->DisplayLabel().isEmpty() ? f->DisplayLabel() : def->DisplayLabel(),
                               def->DisplayWidth()});
    }
    // Nothing matched, for instance because no layout has been prepared yet, so the columns are
    // taken from the dataset instead.
    if (columns.empty())
        columns = GridExportColumnsOf(ds);
    ExportGridToFile(kind, name, ds, columns);
    return true;
}

// ---------------------------------------------------------------- column support

QString TDevExprColumnSupport::FooterGetText(const QString &format, const Variant &value, const QString &text, bool tree)
{
    // A capital T in the format marks a duration, and a value is then written as "SUM: " and the
    // duration. A null or empty value keeps the text passed in. The tree form only adds a dot in
    // front, so "12" becomes ".12".
    QString result = text;
    if (format.contains(QLatin1Char('T')) && !value.IsNull() && !value.IsEmpty())
        result = QStringLiteral("SUM: ") + FormatDurationValue(format, value.ToDouble());
    return tree ? QLatin1Char('.') + result : result;
}

// Definitions measure width in characters. The width of a zero in the view's font converts that to
// pixels and back; 7 is used when there is no view.
int TDevExprColumnSupport::CharWidth() const
{
    QAbstractItemView *view = ItemView();
    return view ? view->fontMetrics().horizontalAdvance(QLatin1Char('0')) : 7;
}

// The columns already exist in the view here; this only matches definitions to them by field name
// and passes over those without a column. The layout must be prepared first, since a fresh one
// holds no definitions.
void TDevExprColumnSupport::BuildColumns()
{
    PrepareLayout();
    SyncWithDataSet();
    if (!ItemView() || !GetDataSet())
        return;
    TFieldDefsCollection *defs = Layout()->FieldDefs();
    for (int i = 0; i < defs->Count(); ++i) {
        TFieldDefsItem *def = defs->GetItem(i);
        // Looked up afresh for each definition, because ApplyColumn may move or hide a field and
        // so shift the numbers of the others.
        const int column = IndexOfColumn(def->FieldName());
        if (column >= 0)
            ApplyColumn(column, def);
    }
    AfterColumnsBuilt();
    customizationChanged();
}

// A definition without a column is not touched, so a hidden column keeps its stored width and
// place for when it is shown again.
void TDevExprColumnSupport::ReadColumnsIntoLayout()
{
    TFieldDefsCollection *defs = Layout()->FieldDefs();
    for (int i = 0; i < defs->Count(); ++i) {
        TFieldDefsItem *def = defs->GetItem(i);
        const int column = IndexOfColumn(def->FieldName());
        if (column >= 0)
            StoreColumn(column, def);
    }
}

// The layout is applied to a cleared view, so editors and footers of the earlier build do not
// linger. The tree depends on the clearing: its RebuildColumns does nothing while it still has
// columns.
void TDevExprColumnSupport::Refresh()
{
    ClearColumns();
    RebuildColumns();
}

// The map holds guarded pointers, so an editor destroyed elsewhere, for example together with its
// view, reads as nullptr here.
TGridCellEditor *TDevExprColumnSupport::ColumnEditor(int column) const
{
    const auto it = m_editors.find(column);
    return it == m_editors.end() ? nullptr : it->second.data();
}

// Gives the column a delegate of the kind its definition asks for and copies the settings into it.
// An editor already of that kind is kept and only brought up to date. A kind not listed in the
// switch leaves the present editor in place, or returns nullptr if there is none.
TGridCellEditor *TDevExprColumnSupport::ApplyEditor(int column, TFieldDefsItem *def)
{
    QAbstractItemView *view = ItemView();
    const TFieldDefsEditorOptions *options = def ? def->EditorOptions() : nullptr;
    if (!view || !options)
        return nullptr;
    QString kind;
    // Column data is kept by field name and editors by column number, so only the former stays
    // with a field that moves.
    TVqcxGridDBColumn &data = ColumnData(def->FieldName());
    switch (options->EditorProps()) {
    case epNone: kind = QStringLiteral("TcxTextEditProperties"); break;
    case epComboBox:
        // Stored values mean that the shown text differs from the saved one, which only the image
        // combo can keep apart.
        kind = options->ComboValues().isEmpty() ? QStringLiteral("TcxComboBoxProperties")
                                                : QStringLiteral("TcxImageComboBoxProperties");
        break;
    case epDateEdit: kind = QStringLiteral("TcxDateEditProperties"); break;
    case epImageComboBox: kind = QStringLiteral("TcxImageComboBoxProperties"); break;
    case epLookUpComboBox: kind = QStringLiteral("TcxLookupComboBoxProperties"); break;
    case epMRUEdit: kind = QStringLiteral("TcxMRUEditProperties"); break;
    case epPopupEdit: kind = QStringLiteral("TcxPopupEditProperties"); break;
    default: break;
    }
    TGridCellEditor *editor = ColumnEditor(column);
    if (!kind.isEmpty() && (!editor || editor->Kind() != kind)) {
        // The old delegate is a child of the view and would otherwise live as long as the view
        // does. Deleting a null pointer does nothing.
        delete editor;
        editor = CreateGridCellEditor(kind, view);
        m_editors[column] = editor;
        view->setItemDelegateForColumn(column, editor);
    }
    if (!editor)
        return nullptr;
    if (options->EditorProps() == epComboBox && !options->ComboValues().isEmpty()) {
        // Every item line makes an image item; the values go with the first ones.
        data.ImageItems().Clear();
        const QStringList &items = options->ComboItems();
        const QStringList &values = options->ComboValues();
        // Items A, B, C with values 1, 2 give 1 for A, 2 for B and an empty value for C; surplus
        // values are dropped. Index -1 means no picture.
        for (int i = 0; i < items.size(); ++i)
            data.ImageItems().Add(i < values.size() ? values[i] : QString(), items[i], -1);
        editor->ImageItems = data.ImageItems();
    } else if (options->EditorProps() == epComboBox || options->EditorProps() == epMRUEdit) {
        editor->Items = options->ComboItems();
    } else if (options->EditorProps() == epImageComboBox) {
        if (TDataSet *lookup = options->LookupDataSet()) {
            FillImageItems(data.ImageItems(), lookup, options->LookupKeyFields(), options->LookupListFieldNames(),
                           options->LookupImageIndexField());
            editor->ImageItems = data.ImageItems();
        }
    } else if (options->EditorProps() == epLookUpComboBox) {
        editor->LookupDataSet = options->LookupDataSet();
        editor->LookupKeyFields = options->LookupKeyFields();
        editor->LookupListFieldNames = options->LookupListFieldNames();
    }
    editor->DisplayFormat = def->DisplayFormat();
    editor->Alignment = def->Alignment() == taRightJustify ? Qt::AlignRight | Qt::AlignVCenter
                        : def->Alignment() == taCenter    ? Qt::AlignHCenter | Qt::AlignVCenter
                                                          : Qt::AlignLeft | Qt::AlignVCenter;
    editor->AutoSelect = options->AutoSelect();
    editor->ReadOnly = def->ReadOnly();
    editor->DropDownRows = options->DropDownRows();
    // The hook comes last, so a handler sees the finished editor and what it sets is not
    // overwritten in this call.
    if (OnUpdatePropsOfColumn)
        OnUpdatePropsOfColumn(this, column, int(options->EditorProps()), def);
    return editor;
}

void TDevExprColumnSupport::ApplyColumnOptions(TFieldDefsItem *def)
{
    TGridColumnAccess *access = ColumnAccess();
    const TFieldDefsOptions *options = def ? def->ExtOptions() : nullptr;
    if (!access || !options)
        return;
    // The editing option is passed on as it is, while the focusing option counts only in an
    // editable view. That is why ApplyOptions has to repeat this after Editable changes.
    access->Set(def->FieldName(), options->Editing(), Editable() && options->Focusing());
    if (const TFieldDefsSummaryOptions *summary = def->SummaryOptions()) {
        // The key is in lower case, as FooterSummaryText looks it up. An entry is made even for a
        // column without a summary, which is why HasFooterSummaries tests the kinds and not
        // whether the map is empty.
        TFooterSummary &footer = m_footers[def->FieldName().toLower()];
        footer.Kind = int(summary->FooterKind());
        // Without a footer format of its own the summary is written in the column's display
        // format.
        footer.Format = summary->FooterFormat().isEmpty() ? def->DisplayFormat() : summary->FooterFormat();
    }
}

bool TDevExprColumnSupport::HasFooterSummaries() const
{
    return std::any_of(m_footers.begin(), m_footers.end(),
                       [](const auto &entry) { return entry.second.Kind != TFieldDefsSummaryOptions::jskNone; });
}

// Builds an aggregate expression for the column, lets the dataset compute it and formats the
// result. A closed dataset, a column without a summary or an expression that does not parse gives
// an empty text.
QString TDevExprColumnSupport::FooterSummaryText(TField *field) const
{
    TDataSet *ds = GetDataSet();
    if (!field || !ds || !ds->Active())
        return {};
    const auto it = m_footers.find(field->FieldName().toLower());
    if (it == m_footers.end() || it->second.Kind == TFieldDefsSummaryOptions::jskNone)
        return {};
    // The kind's number is the index, so the order here is tied to the enumeration: kind 1 on the
    // field AMOUNT becomes SUM(AMOUNT), and kind 4 counts rows whatever the field is.
    static const char *const byKind[] = {"", "SUM(%1)", "MIN(%1)", "MAX(%1)", "COUNT(*)", "AVG(%1)"};
    const int kind = it->second.Kind;
    if (kind < 0 || kind > 5)
        return {};
    const QString pattern = QString::fromLatin1(byKind[kind]);
    TExpression expression;
    try {
        // COUNT(*) has no place for a name, and QString::arg would warn about the missing marker,
        // so it is parsed as it stands.
        expression = TExpression::Parse(pattern.contains(u'%') ? pattern.arg(field->FieldName()) : pattern,
                                        TExprUse::Aggregate);
    } catch (const EExpressionError &) {
        return {};
    }
    const Variant value = ds->AggregateValue(expression);
    if (!value.HasValue())
        return {};
    const QString &format = it->second.Format;
    // The duration test comes first, because a duration may be numeric as well and would otherwise
    // go to FormatFloat.
    if (format.contains(QLatin1Char('T')))
        return FooterGetText(format, value, VarToStr(value), false);
    if (!format.isEmpty() && value.IsNumeric())
        return FormatFloat(format, value.ToDouble());
    return VarToStr(value);
}

void TDevExprColumnSupport::applyColumnsOptions()
{
    TFieldDefsCollection *defs = Layout()->FieldDefs();
    for (int i = 0; i < defs->Count(); ++i)
        ApplyColumnOptions(defs->GetItem(i));
}

// A chooser that was switched off still exists, so its visibility is the state, not the pointer.
bool TDevExprColumnSupport::GetCustomization() const { return m_customization && m_customization->isVisible(); }

// The chooser is created the first time it is switched on and then only shown or hidden. Its
// callbacks lead back into this support, so ticking a column goes through SetColumnShown.
void TDevExprColumnSupport::SetCustomization(bool on)
{
    QAbstractItemView *view = ItemView();
    if (!view)
        return;
    if (!m_customization) {
        if (!on)
            return;
        m_customization = new TGridColumnsCustomization(view->window());
        m_customization->ReadColumns = [this] { return CustomizableColumns(); };
        m_customization->SetColumnVisible = [this](const QString &name, bool visible) { SetColumnShown(name, visible); };
        // The chooser belongs to the top-level window, which can outlive both the view and this
        // support, and its callbacks hold this. It therefore has to go with whichever of the two
        // dies first.
        connect(view, &QObject::destroyed, m_customization.data(), &QObject::deleteLater);
        connect(this, &QObject::destroyed, m_customization.data(), &QObject::deleteLater);
    }
    m_customization->setVisible(on);
}

void TDevExprColumnSupport::customizationChanged()
{
    // The refresh is queued because the change may come from the chooser itself: SetColumnShown
    // rebuilds the columns and ends up here, and an immediate refresh would run inside the
    // chooser's own callback.
    if (m_customization && m_customization->isVisible())
        QMetaObject::invokeMethod(m_customization.data(), &TGridColumnsCustomization::Refresh, Qt::QueuedConnection);
}

QList<TGridColumnsCustomization::TColumn> TDevExprColumnSupport::CustomizableColumns() const
{
    QList<TGridColumnsCustomization::TColumn> columns;
    TFieldDefsCollection *defs = Layout()->FieldDefs();
    for (int i = 0; i < defs->Count(); ++i) {
        const TFieldDefsItem *def = defs->GetItem(i);
        // A definition with Hidden set is not offered at all, while one that is merely not visible
        // is listed without its tick.
        if (def->ExtOptions()->Hidden() || !IsFieldShown(def))
            continue;
        columns.append({def->FieldName(), def->DisplayLabel(), def->Visible()});
    }
    return columns;
}

void TDevExprColumnSupport::SetColumnShown(const QString &fieldName, bool visible)
{
    TFieldDefsItem *def = Layout()->FieldDefs()->FindItem(fieldName);
    if (!def || def->Visible() == visible)
        return;
    // The rebuild applies the layout, so widths and places changed on screen are read back first.
    // The new visibility must follow that, as StoreColumn would overwrite it with what the screen
    // still shows.
    ReadColumnsIntoLayout();
    def->SetVisible(visible);
    Refresh();
}

// Makes the column an image combo whatever its definition says. The column must exist already,
// otherwise nothing happens. A later ApplyEditor that asks for another kind replaces this editor,
// and ClearColumns removes it, so the items have to be set again after either.
void TDevExprColumnSupport::SetImageItems(const QString &fieldName, const TJImageItems &items,
                                          const QList<QIcon> &images)
{
    const int column = IndexOfColumn(fieldName);
    QAbstractItemView *view = ItemView();
    if (column < 0 || !view)
        return;
    TGridCellEditor *editor = ColumnEditor(column);
    if (!editor || editor->Kind() != QLatin1String("TcxImageComboBoxProperties")) {
        delete editor;
        editor = CreateGridCellEditor(QStringLiteral("TcxImageComboBoxProperties"), view);
        m_editors[column] = editor;
        view->setItemDelegateForColumn(column, editor);
    }
    ColumnData(fieldName).ImageItems() = items;
    editor->ImageItems = items;
    editor->Images = images;
}

// ---------------------------------------------------------------- table view

TDevExprDBTableViewSupport::TDevExprDBTableViewSupport(QObject *parent) : TDevExprColumnSupport(parent) {}

TDevExprDBTableViewSupport::~TDevExprDBTableViewSupport()
{
    // The save belongs in this destructor: the column count and the class name in the default id
    // both come from virtual calls, which still reach this class here.
    SaveLayoutQuietly();
    // The grid outlives its support in a frame: its footer stops asking it.
    if (TGridList *v = View(); v && v->HasColumnSummaries())
        v->SetColumnSummaries({});
}

TGridList *TDevExprDBTableViewSupport::View() const { return qobject_cast<TGridList *>(m_component.data()); }

void TDevExprDBTableViewSupport::SetView(TGridList *view)
{
    m_component = view;
    ApplyOptions();
}

void TDevExprColumnSupport::ClearColumns()
{
    QAbstractItemView *view = ItemView();
    for (auto &[column, editor] : m_editors) {
        // The column lets go of its delegate before the delegate is deleted, so the view is not
        // left pointing at a destroyed object.
        if (view)
            view->setItemDelegateForColumn(column, nullptr);
        delete editor.data();
    }
    // Footers and column rights are filled again by ApplyColumnOptions at the next build. The
    // column data kept by field name is not cleared here.
    m_editors.clear();
    m_footers.clear();
    if (TGridColumnAccess *access = ColumnAccess())
        access->Clear();
}

QAbstractItemView *TDevExprDBTableViewSupport::ItemView() const { return View(); }

TGridColumnAccess *TDevExprDBTableViewSupport::ColumnAccess() const { return View() ? &View()->ColumnAccess() : nullptr; }

TDataSet *TDevExprDBTableViewSupport::GetDataSet() const { return View() ? View()->DataSet() : nullptr; }

int TDevExprDBTableViewSupport::GetColumnCount() const
{
    TGridList *v = View();
    return v && v->Model() ? v->Model()->ColumnCount() : 0;
}

int TDevExprDBTableViewSupport::IndexOfColumn(const QString &fieldName) const
{
    TGridList *v = View();
    if (!v)
        return -1;
    for (int c = GetColumnCount() - 1; c >= 0; --c)
        if (TField *f = v->ColumnField(c); f && f->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// A column of our grid is its field: the field takes the definition's
// visibility, position, label and alignment; the section its width.
void TDevExprDBTableViewSupport::ApplyColumn(int column, TFieldDefsItem *def)
{
    TGridList *v = View();
    TField *f = v ? v->ColumnField(column) : nullptr;
    if (!f || !def)
        return;
    // Taken from the definition at the start, but put on the header only at the end, when the
    // field has its final column.
    const int width = ColumnPixels(def->DisplayWidth(), CharWidth(), 0);
    f->SetDisplayLabel(def->DisplayLabel());
    f->SetAlignment(def->Alignment());
    f->SetDisplayWidth(def->DisplayWidth());
    // A framework string field shows its text through the definition's
    // pattern ("Nr %s") itself; the flag records that the column does.
    ColumnData(def->FieldName()).TextPattern = qobject_cast<TJStringField *>(f) != nullptr;
    ApplyEditor(column, def);
    ApplyColumnOptions(def);
    // A layout stored for a wider query can hold a place this dataset does not have, such as 12
    // with ten fields; the field then stays where it is.
    if (f->Index() != def->FieldIndex() && def->FieldIndex() < f->DataSet()->Fields().Count())
        f->SetIndex(def->FieldIndex());
    f->SetVisible(def->Visible() && IsFieldShown(def));
    // The section of the field after the columns followed the fields.
    const int now = IndexOfColumn(def->FieldName());
    // A field hidden just above has no column any more, so the lookup gives -1 and there is no
    // section to size.
    if (now >= 0)
        v->horizontalHeader()->resizeSection(now, width);
}

void TDevExprDBTableViewSupport::StoreColumn(int column, TFieldDefsItem *def)
{
    TGridList *v = View();
    TField *f = v ? v->ColumnField(column) : nullptr;
    // The name check keeps one field's width and place out of another field's definition should
    // the column number not belong to it.
    if (!f || !def || f->FieldName().compare(def->FieldName(), Qt::CaseInsensitive) != 0)
        return;
    def->SetNoExists(0);
    def->SetVisible(f->Visible() && !v->horizontalHeader()->isSectionHidden(column));
    // Pixels go back to characters, the unit ApplyColumn starts from, so the two must use the same
    // character width.
    def->SetDisplayWidth(ColumnChars(v->horizontalHeader()->sectionSize(column), CharWidth(), 0));
    def->SetFieldIndex(f->Index());
}

void TDevExprDBTableViewSupport::BuildColumns()
{
    // A hidden field has no column to apply a definition to: a definition
    // that shows it again makes it visible first.
    if (TDataSet *ds = GetDataSet(); ds && ds->Active()) {
        // The definitions must be there before the loop can decide which fields to show. The base
        // BuildColumns prepares the layout again, but by then the collections are normally filled
        // and only the merge is repeated.
        PrepareLayout();
        SyncWithDataSet();
        TFieldDefsCollection *defs = Layout()->FieldDefs();
        for (int i = 0; i < defs->Count(); ++i) {
            TFieldDefsItem *def = defs->GetItem(i);
            TField *f = ds->Fields().FindField(def->FieldName());
            if (f && !f->Visible() && def->Visible() && IsFieldShown(def) && f->FieldKind() != fkAggregate)
                f->SetVisible(true);
        }
    }
    TDevExprColumnSupport::BuildColumns();
    // The grid fits its columns anew whenever its fields change: the widths
    // go on once every field has its settings.
    TGridList *v = View();
    TDataSet *ds = GetDataSet();
    if (!v || !ds)
        return;
    TFieldDefsCollection *defs = Layout()->FieldDefs();
    for (int i = 0; i < defs->Count(); ++i) {
        const int column = IndexOfColumn(defs->GetItem(i)->FieldName());
        if (column >= 0)
            v->horizontalHeader()->resizeSection(column, ColumnPixels(defs->GetItem(i)->DisplayWidth(), CharWidth(), 0));
    }
}

// Unlike the tree's, this builds anew at each call, even when the columns are there already.
void TDevExprDBTableViewSupport::RebuildColumns()
{
    BuildColumns();
    AfterColumnsBuilt();
}

void TDevExprDBTableViewSupport::ApplyOptions()
{
    TGridList *v = View();
    if (!v)
        return;
    // Editing and row selection exclude each other: an editable grid works cell by cell, a
    // read-only one marks the whole row.
    v->SetOption(dgEditing, Editable());
    v->SetOption(dgRowSelect, !Editable());
    v->SetSearchOnTyping(IncSearch() || FindDlgActive());
    v->SetEmptyText(QStringLiteral("<Brak danych w widoku>"));
    // Column rights depend on Editable, so they are worked out again with the options.
    applyColumnsOptions();
}

// Gives an empty Variant for a record outside 0 to RecordCount - 1 and for a field without a
// column in the grid, so a hidden field yields nothing even though the dataset has it.
Variant TDevExprDBTableViewSupport::GetRecordValue(const QString &fieldName, int record) const
{
    TDataSet *ds = GetDataSet();
    if (!ds || IndexOfColumn(fieldName) < 0 || record < 0 || record >= ds->RecordCount())
        return Variant();
    TDataSet::TRecordPeek peek(*ds, record);
    TField *f = ds->Fields().FindField(fieldName);
    return peek.Valid() && f ? f->Value() : Variant();
}

// The value goes through its text: "12" gives 12, while "12.5", "abc", an empty text and null give
// def.
int TDevExprDBTableViewSupport::GetRecordInteger(const QString &fieldName, int record, int def) const
{
    const Variant v = GetRecordValue(fieldName, record);
    if (v.IsNull() || v.ToString().isEmpty())
        return def;
    bool ok = false;
    const int n = v.ToString().toInt(&ok);
    return ok ? n : def;
}

// For the lines, the indicator and the header the grid's own options are the only store. Without a
// view the getters say false and the setters drop the value, so set these after SetView.
bool TDevExprDBTableViewSupport::GetHorzLines() const { return View() && View()->HasOption(dgRowLines); }
bool TDevExprDBTableViewSupport::GetVertLines() const { return View() && View()->HasOption(dgColLines); }
void TDevExprDBTableViewSupport::SetHorzLines(bool on)
{
    if (View())
        View()->SetOption(dgRowLines, on);
}
void TDevExprDBTableViewSupport::SetVertLines(bool on)
{
    if (View())
        View()->SetOption(dgColLines, on);
}
bool TDevExprDBTableViewSupport::GetIndicator() const { return View() && View()->HasOption(dgIndicator); }
void TDevExprDBTableViewSupport::SetIndicator(bool on)
{
    if (View())
        View()->SetOption(dgIndicator, on);
}
bool TDevExprDBTableViewSupport::GetHeader() const { return View() && View()->HasOption(dgTitles); }
void TDevExprDBTableViewSupport::SetHeader(bool on)
{
    if (View())
        View()->SetOption(dgTitles, on);
}
bool TDevExprDBTableViewSupport::GetFooter() const { return View() && !View()->AggLinkFields().isEmpty(); }

void TDevExprDBTableViewSupport::ApplyViewSettings(const TGUIViewSettings &settings)
{
    // The grid has no group-by box, filter row or navigator, and shows its
    // footer while aggregates are linked to it.
    SetGroupByBox(settings.GroupByBox);
    SetFilterRow(settings.FilterRow);
    SetNavigator(settings.Navigator);
    SetIndicator(settings.Indicator);
    SetFooter(settings.Footer);
    SetHeader(settings.Header);
}

void TDevExprDBTableViewSupport::SetIncSearchField(const QString &fieldName)
{
    TGridList *v = View();
    const int column = IndexOfColumn(fieldName);
    if (!v || column < 0)
        return;
    v->IncSearchField = v->ColumnField(column)->FieldName();
    SetIncSearch(true);
    // SetIncSearch returns early when the flag is already set, so the grid's option is switched on
    // directly as well.
    v->SetSearchOnTyping(true);
}

void TDevExprDBTableViewSupport::AfterColumnsBuilt()
{
    TGridList *v = View();
    if (!v)
        return;
    // This handler captures nothing and may outlive the support. The summaries callback below
    // captures this, which is why the destructor takes it away.
    v->OnGetFooterText = [](TGridList *, int, TField *aggregate, QString &text) {
        auto *field = dynamic_cast<TAggregateField *>(aggregate);
        if (field)
            text = FooterGetText(field->DisplayFormat(), field->Value(), text, false);
    };
    // The second branch removes the callback of an earlier build when no definition asks for a
    // summary any longer.
    if (HasFooterSummaries())
        v->SetColumnSummaries([this](TField *field) { return FooterSummaryText(field); });
    else if (v->HasColumnSummaries())
        v->SetColumnSummaries({});
    v->update();
}

// ---------------------------------------------------------------- tree list

TDevExprTVSupport::TDevExprTVSupport(QObject *parent) : TDevExprColumnSupport(parent) {}

// Only the layout needs care here: Qt takes a destroyed object off the event filter lists, and the
// lines delegate holds this support by a guarded pointer.
TDevExprTVSupport::~TDevExprTVSupport() { SaveLayoutQuietly(); }

TJDBTreeView *TDevExprTVSupport::TreeList() const { return qobject_cast<TJDBTreeView *>(m_component.data()); }

void TDevExprTVSupport::SetTreeList(TJDBTreeView *tree)
{
    // The old tree must lose the filters first, or the keys and drops of two trees would reach one
    // support. Keys arrive at the tree and drags at its viewport, hence two filters each time.
    if (TJDBTreeView *old = TreeList()) {
        old->removeEventFilter(this);
        old->viewport()->removeEventFilter(this);
    }
    m_component = tree;
    if (tree) {
        tree->installEventFilter(this);
        tree->viewport()->installEventFilter(this);
        // The column editors paint through the tree's general delegate, so this one draws the
        // lines for columns with an editor as well as for those without.
        tree->setItemDelegate(new TTreeListLinesDelegate(this, tree));
    }
    ApplyOptions();
}

QAbstractItemView *TDevExprTVSupport::ItemView() const { return TreeList(); }

TGridColumnAccess *TDevExprTVSupport::ColumnAccess() const
{
    return TreeList() ? &TreeList()->ColumnAccess() : nullptr;
}

TDataSet *TDevExprTVSupport::GetDataSet() const { return TreeList() ? TreeList()->DataSet() : nullptr; }

// Column 0 is not counted. Zero therefore means that nothing is built: RebuildColumns then builds,
// and SaveLayout refuses to save.
int TDevExprTVSupport::GetColumnCount() const { return int(m_fieldNames.size()); }

// The tree's column 0 is always its item field; the support's fields are
// the columns after it, so a field's column is its place in the list + 1.
int TDevExprTVSupport::IndexOfColumn(const QString &fieldName) const
{
    for (int c = int(m_fieldNames.size()) - 1; c >= 0; --c)
        if (m_fieldNames[c].compare(fieldName, Qt::CaseInsensitive) == 0)
            return c + 1;
    return -1;
}

// The tree shows the visible definitions in the order of their positions.
void TDevExprTVSupport::BuildColumns()
{
    PrepareLayout();
    SyncWithDataSet();
    TJDBTreeView *tree = TreeList();
    if (!tree || !GetDataSet())
        return;
    TFieldDefsCollection *defs = Layout()->FieldDefs();
    std::vector<TFieldDefsItem *> shown;
    for (int i = 0; i < defs->Count(); ++i)
        if (defs->GetItem(i)->Visible() && IsFieldShown(defs->GetItem(i)))
            shown.push_back(defs->GetItem(i));
    // Equal places keep their order in the layout: A, B, C with places 2, 0, 0 come out as B, C,
    // A.
    std::stable_sort(shown.begin(), shown.end(),
                     [](TFieldDefsItem *a, TFieldDefsItem *b) { return a->FieldIndex() < b->FieldIndex(); });
    m_fieldNames.clear();
    QStringList titles{QString()};   // the item field's column keeps its label
    for (TFieldDefsItem *d : shown) {
        m_fieldNames << d->FieldName();
        titles << d->DisplayLabel();
    }
    tree->Model()->SetColumnFieldNames(m_fieldNames);
    tree->Model()->SetColumnTitles(titles);
    // The model has its field names by now, so the header has sections to size. The first shown
    // definition goes to column 1, after the item field.
    for (int c = 0; c < int(shown.size()); ++c)
        ApplyColumn(c + 1, shown[size_t(c)]);
    AfterColumnsBuilt();
    customizationChanged();
}

// Label, order and visibility are missing here on purpose of the split: BuildColumns has already
// settled them by the names and titles it gave the model.
void TDevExprTVSupport::ApplyColumn(int column, TFieldDefsItem *def)
{
    TJDBTreeView *tree = TreeList();
    if (!tree || !def || column < 0)
        return;
    tree->header()->resizeSection(column, ColumnPixels(def->DisplayWidth(), CharWidth(), 0));
    ApplyEditor(column, def);
    ApplyColumnOptions(def);
}

void TDevExprTVSupport::StoreColumn(int column, TFieldDefsItem *def)
{
    TJDBTreeView *tree = TreeList();
    if (!tree || !def || column < 0)
        return;
    def->SetNoExists(0);
    def->SetVisible(!tree->header()->isSectionHidden(column));
    def->SetDisplayWidth(ColumnChars(tree->header()->sectionSize(column), CharWidth(), 0));
    // The item field takes one place in the header, hence the minus one: a field at visual place 1
    // is stored as 0. One dragged in front of the item field would give -1 and is held at 0.
    def->SetFieldIndex(std::max(0, tree->header()->visualIndex(column) - 1));
}

// Binding the tree again keeps the columns it has. To apply a changed layout, go through Refresh.
void TDevExprTVSupport::RebuildColumns()
{
    if (GetColumnCount() == 0)
        BuildColumns();
}

void TDevExprTVSupport::ClearColumns()
{
    TDevExprColumnSupport::ClearColumns();
    m_fieldNames.clear();
}

void TDevExprTVSupport::ApplyOptions()
{
    TJDBTreeView *tree = TreeList();
    if (!tree)
        return;
    tree->setEditTriggers(Editable() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    tree->setDragEnabled(m_dragActive);
    tree->setAcceptDrops(m_dragActive);
    // InternalMove lets Qt start the drag and show where it would land. The drop itself is taken
    // over in eventFilter.
    tree->setDragDropMode(m_dragActive ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    applyColumnsOptions();
}

// Either kind goes on or off alone; the tree repaints its lines.
void TDevExprTVSupport::SetHorzLines(bool on)
{
    // The lines delegate reads this flag while painting, so a repaint is enough and the value
    // holds even before a tree is set.
    m_hLines = on;
    if (TreeList())
        TreeList()->viewport()->update();
}

void TDevExprTVSupport::SetVertLines(bool on)
{
    m_vLines = on;
    if (TreeList())
        TreeList()->viewport()->update();
}

void TDevExprTVSupport::SetIncSearchField(const QString &fieldName)
{
    const int column = IndexOfColumn(fieldName);
    if (column < 0)
        return;
    // Column 1 is entry 0 of the name list. KeyPress falls back on this field when the dataset
    // gives no sort field.
    m_searchField = m_fieldNames[column - 1];
    SetIncSearch(true);
}

// Hands the typed character to the application's search. True means the search took the key and
// the tree must not see it; false leaves the key to the tree.
bool TDevExprTVSupport::KeyPress(const QString &text)
{
    TJDBTreeView *tree = TreeList();
    TDataSet *ds = GetDataSet();
    IDbGuiSupport *support = DbGuiSupport();
    // Codes up to 32 are control characters and the space, so Enter, Escape and Space stay with
    // the tree.
    if (!FindDlgActive() || !tree || !ds || !ds->Active() || !support || text.isEmpty() || text.at(0).unicode() <= 32 ||
        !text.at(0).isPrint())
        return false;
    TDBSortAgent agent(ds);
    QString field;
    agent.GetSortTextOrIndexFields(field);
    // The search takes the first sort field only: "NAME;DATE" searches in NAME.
    field = field.section(QLatin1Char(';'), 0, 0).trimmed();
    if (field.isEmpty())
        field = m_searchField;
    const QPoint at = tree->mapToGlobal(QPoint(0, 0));
    // The position passed lies 90 pixels above the tree but not below zero: a tree at 300 gives
    // 210, one at 60 gives 0.
    support->FindOrSearch(ds, field, text, true, at.x(), std::max(0, at.y() - 90));
    return true;
}

bool TDevExprTVSupport::GetHeader() const { return TreeList() && !TreeList()->header()->isHidden(); }

void TDevExprTVSupport::SetHeader(bool on)
{
    if (TreeList())
        TreeList()->header()->setHidden(!on);
}

void TDevExprTVSupport::SetDragActive(bool on)
{
    if (m_dragActive == on)
        return;
    m_dragActive = on;
    ApplyOptions();
}

void TDevExprTVSupport::SetAutoDragCopy(bool on)
{
    if (m_autoDragCopy == on)
        return;
    m_autoDragCopy = on;
    ApplyOptions();
}

// Ctrl+Right opens the current node and Ctrl+Left closes it; on a node without children Ctrl+Left
// closes the parent. With a current node the key counts as handled even if nothing changed, so the
// tree's own handling does not run as well.
bool TDevExprTVSupport::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    TJDBTreeView *tree = TreeList();
    if (!tree || !(modifiers & Qt::ControlModifier) || (key != Qt::Key_Left && key != Qt::Key_Right))
        return false;
    const QModelIndex node = tree->currentIndex();
    if (!node.isValid())
        return false;
    // Children hang on column 0 of a row, so the current cell is first taken back to that column.
    const QModelIndex first = node.siblingAtColumn(0);
    const bool children = tree->model()->hasChildren(first);
    if (key == Qt::Key_Right) {
        if (children && !tree->isExpanded(first))
            tree->expand(first);
    } else if (!children) {
        if (first.parent().isValid())
            tree->collapse(first.parent());
    } else if (tree->isExpanded(first)) {
        tree->collapse(first);
    }
    return true;
}

// Reads the model's master field from the record behind the node. Without a node or a field the
// answer is a Variant holding an empty string, not a null one.
Variant TDevExprTVSupport::keyOf(const QModelIndex &index) const
{
    TJDBTreeView *tree = TreeList();
    TDataSet *ds = GetDataSet();
    if (!tree || !ds || !index.isValid())
        return Variant(QString());
    const int position = tree->Model()->PositionOf(index);
    TDataSet::TRecordPeek peek(*ds, position);
    TField *f = ds->Fields().FindField(tree->Model()->MasterField());
    return peek.Valid() && f ? f->Value() : Variant(QString());
}

// Reads the detail field of the node's own record, so the parent node need not be looked up.
Variant TDevExprTVSupport::parentKeyOf(const QModelIndex &index) const
{
    TJDBTreeView *tree = TreeList();
    TDataSet *ds = GetDataSet();
    if (!tree || !ds || !index.isValid())
        return Variant(QString());
    const int position = tree->Model()->PositionOf(index);
    TDataSet::TRecordPeek peek(*ds, position);
    TField *f = ds->Fields().FindField(tree->Model()->DetailField());
    return peek.Valid() && f ? f->Value() : Variant(QString());
}

// Moves nothing by itself: it sets the dragged key, the old parent and the new parent, and calls
// the handler once for each node, the last first. Dropped on a node with key 7 whose parent is 3,
// the new parent is 7 as a child and 3 beside it. A copy, or a missing handler, ends at once.
void TDevExprTVSupport::MoveTo(const QModelIndex &target, bool asChild, const QList<QModelIndex> &nodes, bool copy)
{
    if (!OnEndDragNodeToNewParent || copy)
        return;
    // Settled before the loop, so all nodes get the same new parent even if the handler changes
    // the target's record.
    m_newParent = asChild ? keyOf(target) : parentKeyOf(target);
    for (qsizetype i = nodes.size() - 1; i >= 0; --i) {
        m_dragged = keyOf(nodes[i]);
        m_oldParent = parentKeyOf(nodes[i]);
        OnEndDragNodeToNewParent(this);
    }
    // The three values hold only while the handler runs; read them there and not later.
    m_newParent = m_oldParent = m_dragged = Variant(QString());
}

bool TDevExprTVSupport::eventFilter(QObject *watched, QEvent *event)
{
    TJDBTreeView *tree = TreeList();
    if (tree && watched == tree && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Opening and closing nodes is tried before the search. The search skips keys with Ctrl,
        // Alt or Meta so that shortcuts do not start it, while Shift passes because capitals need
        // it.
        if (KeyDown(key->key(), key->modifiers()))
            return true;
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && KeyPress(key->text()))
            return true;
    }
    if (tree && watched == tree->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves
            // both. With dragging on they go on to the tree; with it off they are refused and stop
            // here.
            auto *drag = static_cast<QDropEvent *>(event);
            if (!m_dragActive)
                drag->ignore();
            return !m_dragActive;
        }
        if (event->type() == QEvent::Drop && m_dragActive) {
            auto *drop = static_cast<QDropEvent *>(event);
            const QModelIndex target = tree->indexAt(drop->position().toPoint());
            const QRect rect = tree->visualRect(target);
            // In a row 20 pixels high with its top at 100 the bottom is 119, so y from 106 to 113
            // makes a child and the rest means beside. Below the last node the target is invalid
            // and cannot take a child.
            const int y = drop->position().toPoint().y();
            // On the middle of a node: as its child; near its edges: beside it.
            const bool asChild = target.isValid() && y > rect.top() + rect.height() / 4 &&
                                 y < rect.bottom() - rect.height() / 4;
            QList<QModelIndex> nodes;
            for (const QModelIndex &i : tree->selectionModel()->selectedRows())
                nodes << i;
            if (nodes.isEmpty())
                nodes << tree->currentIndex();
            // The copy action counts only with AutoDragCopy on; otherwise such a drag is treated
            // as a move.
            MoveTo(target, asChild, nodes, drop->dropAction() == Qt::CopyAction && AutoDragCopy());
            // The nodes move when the dataset's parent values change, not here.
            drop->setDropAction(Qt::IgnoreAction);
            // Returning true keeps Qt's own drop code from running, and with the action set to
            // ignore the tree does not remove the dragged rows afterwards.
            drop->accept();
            return true;
        }
    }
    return TDevExprColumnSupport::eventFilter(watched, event);
}

// ---------------------------------------------------------------- frame view

void TVqGUIFrameView::SetSupport(TDevExprColumnSupport *support)
{
    if (m_support == support)
        return;
    // Each support has its own column chooser, so an open one is closed on the old support and
    // opened on the new one. The data source is not bound here; that takes a call to
    // BindDataSource.
    const bool shown = GetCustomization();
    if (shown)
        m_support->SetCustomization(false);
    m_support = support;
    if (shown && m_support)
        m_support->SetCustomization(true);
}

void TVqGUIFrameView::SetIncSearchField(const QString &fieldName)
{
    if (m_support)
        m_support->SetIncSearchField(fieldName);
}

void TVqGUIFrameView::SetDataSource(TDataSource *source)
{
    // The same source again does nothing, so after a change of support alone BindDataSource has to
    // be called directly.
    if (m_source == source)
        return;
    m_source = source;
    BindDataSource();
}

void TVqGUIFrameView::BindDataSource()
{
    if (!m_source || !m_support)
        return;
    if (auto *table = qobject_cast<TDevExprDBTableViewSupport *>(m_support.data()); table && table->View())
        table->View()->SetDataSource(m_source);
    if (auto *tree = qobject_cast<TDevExprTVSupport *>(m_support.data()); tree && tree->TreeList())
        tree->TreeList()->SetDataSource(m_source);
    // The view must have its source by now, because the support takes its dataset from the view
    // when it fills the layout.
    m_support->PrepareLayout();
    m_support->RebuildColumns();
}

// ---------------------------------------------------------------- image items

void FillImageItems(TJImageItems &items, TDataSet *dataSet, const QString &valueField,
                    const QString &descriptionField, const QString &imageIndexField)
{
    if (!dataSet)
        return;
    try {
        // A closed dataset is opened and stays open, and the loop leaves its cursor at the end, so
        // a caller that needs the current record must restore it.
        if (!dataSet->Active())
            dataSet->Open();
        TField *value = dataSet->FieldByName(valueField);
        TField *description = descriptionField.isEmpty() ? nullptr : dataSet->FieldByName(descriptionField);
        TField *image = imageIndexField.isEmpty() ? nullptr : dataSet->FieldByName(imageIndexField);
        // Without an image field each item gets index 0, the first picture of the editor's list.
        int imageIndex = 0;
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
            if (image)
                imageIndex = image->AsInteger();
            items.Add(value->AsString(), description ? description->AsString() : QString(), imageIndex);
        }
    } catch (const std::exception &) {
        // What was read so far stays.
    }
}
