/*
 * Turns a preferences text into dataset rows, lets the user change them in a grid and writes the
 * rows back to text. EditPreferences drives a run: LoadText, then the modal Execute, then Text. A
 * value typed or picked in a cell goes from the delegate's setModelData through SetRowValue and
 * StoredValue into the dataset, while a double click on a cell of certain types goes to EditRow
 * and its dialogs. Both paths work on the dataset's current record, so they call MoveToRow before
 * touching fields. The last sort kind is shared by all dialogs of the run.
 */
#include "profiles/E_Upodobania.h"

#include "controls/ColorNumber.h"
#include "text/ColorNames.h"
#include "text/NumberText.h"
#include "core/Conversions.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "core/FormatDateTime.h"
#include "datasets/DataPacketRoutines.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"
#include "stored/Upodobania.h"
#include "ui/DataSetTableModel.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The sort chosen last, kept for the rest of the run.
int g_sortKind = TEUpodobania::skByType;

const QString nameField = QStringLiteral("Name");
const QString valueField = QStringLiteral("Value");
const QString typeField = QStringLiteral("Type");
const QString listField = QStringLiteral("ValueList");
// Holds the text of ptMemo rows and the font description of ptFont rows; for these types the Value
// field is not what gets edited.
const QString memoField = QStringLiteral("ValueMemo");
const QString blobField = QStringLiteral("ValueBlob");

// The rows of the preferences dataset in its index order, read when the view
// asks: the name, and the value shown for its type. The type and the pick
// list ride along as hidden columns; the value's cell carries them as roles
// for the delegate (UserRole the type, UserRole + 1 the pick list, EditRole
// the value as stored).
class TPreferencesModel : public TDataSetTableModel {
public:
    // These numbers are positions in the field list given to SetColumnFieldNames, so both must
    // keep the same order. The delegate's paint also relies on the value column being 1.
    enum TColumn { NameColumn = 0, ValueColumn = 1, TypeColumn = 2, ListColumn = 3 };

    explicit TPreferencesModel(QObject *parent) : TDataSetTableModel(parent)
    {
        SetColumnFieldNames({nameField, valueField, typeField, listField});
        SetColumnTitles({QStringLiteral("Właściwość"), QStringLiteral("Wartość")});
        SetRowHeaderChanges(false);
    }

    // Text that is no number gives 0, which matches no type code, so such a row is treated as
    // plain text.
    int TypeAt(int row) const { return TextAt(row, TypeColumn).toInt(); }
    QStringList ListAt(int row) const
    {
        // Accepts both line endings and drops blank lines, so list positions count only the lines
        // with text: "A", a blank line and "B" give A = 0 and B = 1.
        return TextAt(row, ListColumn).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.column() != ValueColumn)
            return TDataSetTableModel::data(index, role);
        const int row = index.row();
        const int type = TypeAt(row);
        // Display and edit roles differ on purpose: a ptIndex row storing "1" with the list A, B
        // shows "B" but hands out "1" for editing.
        switch (role) {
        case Qt::DisplayRole: return TEUpodobania::DisplayValue(type, TextAt(row, ValueColumn), ListAt(row));
        case Qt::EditRole: return TextAt(row, ValueColumn);
        case Qt::UserRole: return type;
        case Qt::UserRole + 1: return ListAt(row);
        case Qt::ForegroundRole: return QColor(0x00, 0x00, 0x80);   // navy
        case Qt::ToolTipRole:
            return TEUpodobania::EllipsisType(type) ? QVariant(QStringLiteral("Dwukrotne kliknięcie otwiera edytor wartości"))
                                                    : QVariant();
        default: return TDataSetTableModel::data(index, role);
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Read-only types get no in-cell editor; their values change only through EditRow.
        if (index.column() == ValueColumn && !TEUpodobania::ReadOnlyType(TypeAt(index.row())))
            flags |= Qt::ItemIsEditable;
        return flags;
    }
};

// Pick lists for the pick-list types; a colour swatch in colour cells.
class TPrefDelegate : public QStyledItemDelegate {
public:
    explicit TPrefDelegate(TEUpodobania *editor) : QStyledItemDelegate(editor), m_editor(editor) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int type = index.data(Qt::UserRole).toInt();
        // The list is empty for types without choices and also for a ptIndex or ptText row whose
        // own list is empty; those rows fall back to the standard editor, a line edit for text.
        const QStringList list = TEUpodobania::PickList(type, index.data(Qt::UserRole + 1).toStringList());
        if (list.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        combo->addItems(list);
        // Only ptText takes text outside the list. For ptIndex and ptBoolean the stored form is a
        // position or a 1/0 flag, so free text would have no meaning.
        combo->setEditable(type == TEUpodobania::ptText);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The combo holds display texts, so the entry is found by what the cell shows. A ptText
        // value that is not in the list is put into the edit line in its stored form, which keeps
        // an empty value empty instead of showing "(Pusty)" there.
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const QString shown = index.data(Qt::DisplayRole).toString();
            const int at = combo->findText(shown);
            if (at >= 0)
                combo->setCurrentIndex(at);
            else if (combo->isEditable())
                combo->setEditText(index.data(Qt::EditRole).toString());
            // The base class would write the stored value into the combo, looking for an entry
            // named "1" where the entry at position 1 is meant.
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    // The model argument is not used: the value goes through the dialog's SetRowValue, so the
    // conversion to the stored form happens in one place.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        QString typed;
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            typed = combo->currentText();
            // ptIndex stores the position, not the name: picking the third entry stores "2". The
            // other types pass on their text, and "Tak" or "Nie" is converted later by
            // StoredValue.
            if (index.data(Qt::UserRole).toInt() == TEUpodobania::ptIndex)
                typed = QString::number(combo->currentIndex());
        } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            typed = line->text();
        }
        m_editor->SetRowValue(index.row(), typed);
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        if (index.data(Qt::UserRole).toInt() == TEUpodobania::ptMemo)
            opt.font.setBold(true);
        QStyledItemDelegate::paint(painter, opt, index);
        // Drawn after the base class has painted the cell, otherwise the cell's background would
        // cover the swatch. A value that is no number gets no swatch.
        if (index.column() == 1 && index.data(Qt::UserRole).toInt() == TEUpodobania::ptColor) {
            bool ok = false;
            const int n = index.data(Qt::EditRole).toString().toInt(&ok);
            if (!ok)
                return;
            QRect swatch = option.rect.adjusted(2, 2, -2, -2);
            // Leaves room for the colour's name on the left: a cell 200 wide starts the swatch at
            // 100, a cell 400 wide at 130.
            swatch.setLeft(option.rect.left() + std::min(130, option.rect.width() / 2));
            painter->fillRect(swatch, ColorOfNumber(n));
            painter->setPen(Qt::black);
            // A one-pixel outline extends one pixel past the rectangle's size, so the rectangle is
            // shrunk to keep the frame on the filled area.
            painter->drawRect(swatch.adjusted(0, 0, -1, -1));
        }
    }

private:
    TEUpodobania *m_editor;
};

} // namespace

TEUpodobania::TEUpodobania(QWidget *owner)
    : TEOkCancelDlg(owner), m_data(std::make_unique<TClientDataSet>()), m_source(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("EUpodobania"));
    SetCaption(QStringLiteral("Upodobania"));
    QWidget *area = ContentArea();
    m_sort = new QComboBox(area);
    m_sort->addItems({QStringLiteral("Sortuj według kategorii właściwości"),
                      QStringLiteral("Sortuj według nazwy właściwości"), QStringLiteral("Sortuj według wartości")});
    m_source->SetDataSet(m_data.get());
    m_model = new TPreferencesModel(this);
    m_model->SetDataSource(m_source.get());
    m_grid = new QTableView(area);
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The view does not own its delegate; the dialog does, as the delegate's parent.
    m_grid->setItemDelegate(new TPrefDelegate(this));
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    auto *column = new QVBoxLayout(area);
    column->addWidget(m_sort);
    column->addWidget(m_grid, 1);
    // The activated signal comes only from the user's choice, so the setCurrentIndex call inside
    // SortRows does not call SortRows again.
    connect(m_sort, qOverload<int>(&QComboBox::activated), this, &TEUpodobania::SortRows);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        const int type = typeOf(index.row());
        if (index.column() == TPreferencesModel::ValueColumn && (ReadOnlyType(type) || type == ptDate))
            EditRow(index.row());
    });
    resize(380, 340);
}

// Defined here because the unique_ptr members need the complete dataset and data source types,
// which the header only declares.
TEUpodobania::~TEUpodobania() = default;

bool TEUpodobania::LoadText(const QString &text)
{
    try {
        // An empty text is replaced by the empty packet, so a user without preferences still gets
        // a dataset with its fields.
        m_data->SetXMLData(text.isEmpty() ? TUpodobaniaCDS::EmptyPacket : text);
        // Changes pending in the packet are merged before logging is switched off; from then on
        // edits alter the rows directly and leave no change log for Text to write.
        m_data->MergeChangeLog();
        m_data->SetLogChanges(false);
    } catch (const Exception &) {
        return false;
    }
    // Comes after loading because it sets the index on the loaded fields and, through showColumns,
    // adjusts columns that exist only then.
    SortRows(g_sortKind);
    return true;
}

QString TEUpodobania::Text() const
{
    QString text;
    DataSetToXMLText(m_data.get(), text);
    return text;
}

// An empty result tells the delegate to use the standard editor instead of a combo.
QStringList TEUpodobania::PickList(int type, const QStringList &valueList)
{
    switch (type) {
    case ptIndex:
    case ptText: return valueList;
    case ptBoolean: return {QStringLiteral("Tak"), QStringLiteral("Nie")};
    default: return {};
    }
}

bool TEUpodobania::ReadOnlyType(int type)
{
    // The last test is a range, not a list: an unlisted code such as 400 is read-only too, while
    // 300 stays editable as plain text.
    return type == ptColor || type == ptMemo || type == ptBinary || type >= ptObject;
}

bool TEUpodobania::EllipsisType(int type)
{
    return type == ptDate || type == ptDateTyped || ReadOnlyType(type);
}

QString TEUpodobania::DisplayValue(int type, const QString &value, const QStringList &valueList)
{
    // These types are answered before the empty check because their content is not kept in Value;
    // otherwise a memo row with text in ValueMemo would show "(Pusty)".
    switch (type) {
    case ptMemo: return QStringLiteral("<Text>");
    case ptBinary: return QStringLiteral("<Binarne>");
    case ptObject: return QStringLiteral("<Obiekt>");
    case ptFont: return QStringLiteral("<Czcionka>");
    case ptGraphic: return QStringLiteral("<Grafika>");
    case ptIcon: return QStringLiteral("<Ikona>");
    case ptBitmap: return QStringLiteral("<Bitmapa>");
    case ptMetafile: return QStringLiteral("<Metaplik>");
    default: break;
    }
    if (value.isEmpty())
        return QStringLiteral("(Pusty)");
    switch (type) {
    case ptIndex: {
        bool ok = false;
        const int index = value.toInt(&ok);
        // With the list A, B, the value "1" shows "B"; "5" or a value that is no number is shown
        // as stored.
        return ok && index >= 0 && index < valueList.size() ? valueList.at(index) : value;
    }
    case ptBoolean: return value.trimmed() == QLatin1String("1") ? QStringLiteral("Tak") : QStringLiteral("Nie");
    case ptDate:
    case ptDateTyped: {
        bool ok = false;
        // The value is a day number and may carry a decimal comma: "45000,5" is read as 45000.5. A
        // value that cannot be read or formatted is shown as stored.
        const double day = QString(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return value;
        try {
            return FormatDateTime(QStringLiteral("ddd d mmmm yyyy"), TDateTime(day));
        } catch (const Exception &) {
            return value;
        }
    }
    case ptColor: {
        bool ok = false;
        const int n = value.toInt(&ok);
        return ok ? ColorDisplayName(n) : QStringLiteral("(nie znany)");
    }
    default: return value;
    }
}

// Reverses DisplayValue for yes/no and dates. Other types are stored unchanged, so for ptIndex the
// caller must already pass the position and for ptColor the number.
QString TEUpodobania::StoredValue(int type, const QString &typed)
{
    switch (type) {
    // Any text containing "tak" in either case gives "1"; everything else, including empty text,
    // gives "0".
    case ptBoolean: return typed.contains(QLatin1String("TAK"), Qt::CaseInsensitive) ? QStringLiteral("1") : QStringLiteral("0");
    case ptDate:
    case ptDateTyped: {
        // A readable date becomes its day number with a decimal point; other text is kept as
        // typed, and DisplayValue then shows it as it is.
        TDateTime day = 0;
        if (TryStrToDate(typed, day))
            return FloatToStrDot(day);
        return typed;
    }
    default: return typed;
    }
}

// The cast holds because the constructor creates m_model as a TPreferencesModel and nothing
// replaces it.
int TEUpodobania::typeOf(int row) const { return static_cast<TPreferencesModel *>(m_model)->TypeAt(row); }

void TEUpodobania::showColumns()
{
    // The type and the pick list are the value cell's roles, not columns.
    m_grid->setColumnHidden(TPreferencesModel::TypeColumn, true);
    m_grid->setColumnHidden(TPreferencesModel::ListColumn, true);
    // The names fit their column at any font size (the columns exist once
    // the text is loaded).
    if (m_grid->horizontalHeader()->count() > TPreferencesModel::NameColumn)
        m_grid->horizontalHeader()->setSectionResizeMode(TPreferencesModel::NameColumn, QHeaderView::ResizeToContents);
}

// The combo's position is used directly as the sort kind, so its entries must stay in the order of
// TSortKind. A kind other than name or value sorts by type.
void TEUpodobania::SortRows(int kind)
{
    g_sortKind = kind;
    m_sort->setCurrentIndex(kind);
    switch (kind) {
    case skByName: m_data->SetIndexFieldNames(nameField); break;
    case skByValue: m_data->SetIndexFieldNames(valueField + QLatin1Char(';') + typeField); break;
    default: m_data->SetIndexFieldNames(typeField); break;
    }
    showColumns();
}

void TEUpodobania::SetRowValue(int row, const QString &typed)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Makes the row the dataset's current record; the field calls below act on that record and not
    // on the row number.
    m_model->MoveToRow(row);
    const int type = m_data->FieldByName(typeField)->AsInteger();
    m_data->Edit();
    m_data->FieldByName(valueField)->SetAsString(StoredValue(type, typed));
    m_data->Post();
    // The row may move in the sort by value; the cursor stays on its place.
    m_grid->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), TPreferencesModel::ValueColumn));
}

void TEUpodobania::EditRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_model->MoveToRow(row);
    const int type = m_data->FieldByName(typeField)->AsInteger();
    try {
        switch (type) {
        case ptDate: {
            // Drops the time of day, which is the fraction of the day number.
            TDateTime day = std::floor(m_data->FieldByName(valueField)->AsString().toDouble());
            if (Screen().ValueDialogs().ExecuteEditDate(m_data->FieldByName(nameField)->AsString(), day))
                SetRowValue(row, DateToStr(std::floor(day)));
            break;
        }
        case ptColor: {
            const QColor chosen =
                QColorDialog::getColor(ColorOfNumber(m_data->FieldByName(valueField)->AsString().toInt()), this);
            // An invalid colour means the dialog was cancelled, and the row stays as it was.
            if (chosen.isValid())
                SetRowValue(row, QString::number(NumberOfColor(chosen)));
            break;
        }
        case ptMemo: {
            QString text = m_data->FieldByName(memoField)->AsString();
            if (Screen().ValueDialogs().ExecuteEditMemo(text, m_data->FieldByName(nameField)->AsString())) {
                // Written directly rather than through SetRowValue, which would put the text into
                // Value instead of ValueMemo.
                m_data->Edit();
                m_data->FieldByName(memoField)->SetAsString(text);
                m_data->Post();
            }
            break;
        }
        case ptBinary: {
            const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Wczytaj plik"));
            QFile f(file);
            // The name is empty when the user cancels; then, or when the file cannot be opened,
            // the old bytes stay.
            if (!file.isEmpty() && f.open(QIODevice::ReadOnly)) {
                m_data->Edit();
                m_data->FieldByName(blobField)->SetAsBytes(f.readAll());
                m_data->Post();
            }
            break;
        }
        case ptFont: {
            QFont font;
            // The font is kept as QFont's own text form, so fromString here and toString below
            // must stay a pair.
            font.fromString(m_data->FieldByName(memoField)->AsString());
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, font, this);
            if (ok) {
                m_data->Edit();
                m_data->FieldByName(memoField)->SetAsString(chosen.toString());
                m_data->Post();
            }
            break;
        }
        default: break;   // graphics and objects: no editor
        }
    } catch (const Exception &e) {
        ScreenErrorReport(QStringLiteral("Niewłaściwa wartość koloru"), &e);
    }
}

// False means either that the text could not be loaded or that the user cancelled; in both cases
// preferencesText is unchanged.
bool EditPreferences(QString &preferencesText)
{
    TEUpodobania dlg;
    if (!dlg.LoadText(preferencesText))
        return false;
    if (!dlg.Execute())
        return false;
    preferencesText = dlg.Text();
    return true;
}

namespace {
// Adapts EditPreferences to the service interface. It holds no state, so one shared instance
// serves every call, each with its own dialog; the first argument of Edit is ignored.
class TUpodobaniaEditor final : public IUpodobaniaEditor {
public:
    bool Edit(const QString &, QString &Text) override { return EditPreferences(Text); }
};
}   // namespace

void InstallPreferencesEditor() { Services::Install<IUpodobaniaEditor>(std::make_shared<TUpodobaniaEditor>()); }
