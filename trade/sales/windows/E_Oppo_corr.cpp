/*
 * Edits a correction's rows in a banded grid where each row takes three lines: before, after and
 * the difference. The model keeps only the order of the records by symbol and asks the editor for
 * each text and for what may be typed. A typed value goes from the delegate through setData to
 * CommitJestValue, which has SetJestValue write the field, recalculate and post the row, and then
 * rebuilds the order and the totals. The rows are the correction's own data set, not a copy. The
 * model's record positions hold only until rows are added, removed or moved, so RefreshRows must
 * follow such a change.
 */
#include "trade/sales/windows/E_Oppo_corr.h"

#include "trade/corrections/ShellKorektaPo.h"
#include "trade/documents/INgPoCOM.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/VatRates.h"
#include "trade/positions/CorrectionRowRules.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The grey of the lines the user does not type in.
const QColor oppoCorrReadOnlyColour(0xED, 0xEB, 0xE9);

// A band's title and its column of the correction rows' rules (-1: the
// band is no value of the rules: the symbol and the calculation kind).
struct TOppoCorrBand {
    // A plain UTF-16 pointer, so that the whole table can be constexpr; it becomes a QString when
    // the header is drawn.
    const char16_t *Title;
    int RuleColumn;
};

// Indexed by the band number, so the order here must match the band constants of the editor. Band
// 0 is the column with the names of the three lines.
constexpr TOppoCorrBand oppoCorrBands[TEOppo_corr::BandCount] = {
    {u"", -1},
    {u"Symbol", -1},
    {u"Ilość", TCorrectionRowRules::colIlosc},
    {u"Cena net", TCorrectionRowRules::colCena},
    {u"Rabat", TCorrectionRowRules::colRabat},
    {u"Wart net", TCorrectionRowRules::colWartNet},
    {u"Stawka vat", TCorrectionRowRules::colVat},
    {u"Wart vat", TCorrectionRowRules::colWartVat},
    {u"Wart brt", TCorrectionRowRules::colWartBrt},
    {u"Cena brt", TCorrectionRowRules::colCenaBrt},
    {u"Wart net wal", TCorrectionRowRules::colWartNetWal},
    {u"PKWiU", TCorrectionRowRules::colPkwiu},
    {u"Rodzaj przeliczenia", -1},
    {u"Nazwa", TCorrectionRowRules::colNazwa},
};

// Fixed rather than taken from the system, so numbers look the same on every station: 12.5 with
// two decimals is shown as "12,50".
const QLocale &oppoCorrLocale()
{
    static const QLocale locale(QLocale::Polish, QLocale::Poland);
    return locale;
}

// Quantities follow the application's precision and prices the calculation settings; amounts, the
// discount and the rest have two decimals.
int oppoCorrDecimals(int Band, const TCalcSettings &Settings)
{
    switch (Band) {
    case TEOppo_corr::bandIlosc: return OPNGInfo().IloscPrecision;
    case TEOppo_corr::bandCenaNet:
    case TEOppo_corr::bandCenaBrt: return Settings.CenyPrecision;
    default: return 2;
    }
}

// A row's value as a number or text, none read as 0 or an empty text.
double oppoCorrNumber(const Variant &v) { return v.IsNull() ? 0.0 : v.ToDouble(); }
QString oppoCorrString(const Variant &v) { return v.IsNull() ? QString() : v.ToString(); }

// Decides both whether typed text is parsed as a number and whether a band has a difference to
// show. A missing field counts as not numeric.
bool oppoCorrNumeric(TField *f) { return f && dynamic_cast<TNumericField *>(f) != nullptr; }

// A typed number with the decimal comma or point and blanks between the
// thousands; false when the text is none.
bool oppoCorrParse(QString Text, double &Value)
{
    Text = Text.trimmed();
    // "1 234,50" becomes "1234.50" and reads as 1234.5; the non-breaking blank goes too, as pasted
    // numbers may have it. "1,234.50" becomes "1.234.50" and is refused, so a comma is never taken
    // as a thousands separator. An empty text is refused as well.
    Text.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
    bool ok = false;
    Value = Text.toDouble(&ok);
    return ok;
}

// The calculation kind and VAT rate are chosen from their lists.
class TOppoCorrChoiceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Pairs of the stored number and the text shown. The texts must be the same as those CellText
    // gives, because the editor finds the current entry by its text. An empty list means that the
    // band is typed in.
    static QList<QPair<int, QString>> Choices(int Band)
    {
        QList<QPair<int, QString>> list;
        if (Band == TEOppo_corr::bandRodzajPrzeliczenia) {
            for (int i = 0; i < TEOppo_corr::CalcKindTexts().size(); ++i)
                list.append({i, TEOppo_corr::CalcKindTexts().at(i).trimmed()});
        } else if (Band == TEOppo_corr::bandStawkaVat) {
            for (const TVatRateEntry &e : BuiltInVatRates())
                list.append({e.Id, e.ShortName});
        }
        return list;
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto choices = Choices(index.column());
        if (choices.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        // The entry's number travels as the item's data, apart from the text.
        combo->setObjectName(u"OppoCorrChoice"_s);
        for (const auto &[value, text] : choices)
            combo->addItem(text, value);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // findText gives -1 for a text not on the list, such as an empty cell; the first entry
            // is then preselected.
            combo->setCurrentIndex(std::max(0, combo->findText(index.data(Qt::DisplayRole).toString())));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // Hands over the number as text, because SetJestValue parses what it gets: the fourth
            // calculation kind arrives as "3", while its caption would be refused as no number.
            model->setData(index, QString::number(combo->currentData().toInt()), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

}   // namespace

// The rows of the correction, three lines each, ordered by the symbol.
class TOppoCorrBandModel : public QAbstractTableModel {
public:
    // The editor is also the QObject parent, so it deletes the model.
    explicit TOppoCorrBandModel(TEOppo_corr *Editor) : QAbstractTableModel(Editor), m_editor(Editor) {}

    // The record positions (from 0) in the order of their symbols.
    QList<int> Order;
    // Rebuilds the order from nothing. A null or closed data set leaves the grid empty.
    void Reload(TDataSet *Rows)
    {
        beginResetModel();
        Order.clear();
        if (Rows && Rows->Active()) {
            TField *symbol = Rows->FindField(u"towrsymb"_s);
            QList<QPair<QString, int>> keys;
            // Without a symbol field all the keys are empty and the records keep their own order.
            for (int i = 0; i < Rows->RecordCount(); ++i)
                keys.append({symbol ? oppoCorrString(Rows->FieldValueAt(symbol, i)) : QString(), i});
            // Rows with equal symbols must stay in record order, hence the stable sort: the
            // symbols B, A, B at 0, 1, 2 give the order 1, 0, 2.
            std::stable_sort(keys.begin(), keys.end(),
                             [](const auto &a, const auto &b) { return a.first.localeAwareCompare(b.first) < 0; });
            for (const auto &k : keys)
                Order.append(k.second);
        }
        endResetModel();
    }

    // Zero under a valid parent, as a table model has no child rows.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(Order.size()) * 3; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : TEOppo_corr::BandCount;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < TEOppo_corr::BandCount)
            return QString::fromUtf16(oppoCorrBands[section].Title);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Guards against an index that is older than the last reload.
        if (!index.isValid() || index.row() / 3 >= Order.size())
            return {};
        const int record = Order.at(index.row() / 3);
        const int line = index.row() % 3;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return m_editor->CellText(record, line, index.column());
        case Qt::BackgroundRole:
            // The same test as in flags(), so a cell is grey exactly when it cannot be edited.
            if (line != TEOppo_corr::lineJest || !m_editor->IsEditableBand(record, index.column()))
                return QBrush(oppoCorrReadOnlyColour);
            return {};
        case Qt::FontRole:
            if (index.column() == 0) {
                QFont bold = m_editor->font();
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::TextAlignmentRole: {
            const int band = index.column();
            // Words are set to the left and numbers to the right, so that the digits of the three
            // lines stand under each other.
            const bool text = band == 0 || band == TEOppo_corr::bandSymbol || band == TEOppo_corr::bandPkwiu ||
                              band == TEOppo_corr::bandNazwa || band == TEOppo_corr::bandRodzajPrzeliczenia ||
                              band == TEOppo_corr::bandStawkaVat;
            return QVariant::fromValue(text ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        }
        default: return {};
        }
    }
    // Only the middle line can be typed in, and there only the bands that the row's calculation
    // kind allows.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.row() % 3 == TEOppo_corr::lineJest && index.row() / 3 < Order.size() &&
            m_editor->IsEditableBand(Order.at(index.row() / 3), index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Repeats the line and range tests of flags(), since setData can be called without going
        // through the view.
        if (role != Qt::EditRole || !index.isValid() || index.row() % 3 != TEOppo_corr::lineJest ||
            index.row() / 3 >= Order.size())
            return false;
        // The cell's edit ends before the rows are read again.
        QMetaObject::invokeMethod(
            m_editor,
            [editor = m_editor, record = Order.at(index.row() / 3), band = index.column(), text = value.toString()] {
                // Runs from the event loop, when the delegate has finished with the cell;
                // reloading at once would reset the model under an open editor. The record
                // position and text are captured by value because the index does not survive that
                // reset. With the editor as the context object, the call is dropped if the editor
                // is gone by then.
                editor->CommitJestValue(record, band, text);
            },
            Qt::QueuedConnection);
        // Says only that the value was passed on. A wrong text is refused later, and the reload
        // brings back the stored value.
        return true;
    }

private:
    TEOppo_corr *m_editor;
};

// The position in the list is the number kept in Rodzaj_Przeliczenia, so entries must not be
// moved. One text ends in a blank, which is why the users of the list trim it.
const QStringList &TEOppo_corr::CalcKindTexts()
{
    static const QStringList texts{u"Klasyczne od ceny netto"_s,
                                   u"Od wartości netto do ceny netto"_s,
                                   u"Od wartości netto do rabatu"_s,
                                   u"Od brutto do netto (fiskalny)"_s,
                                   u"Wychodzące od wart.Brutto"_s,
                                   u"Wychodzące od ceny Brutto "_s,
                                   u"Od netto wal do cena net. z edycja vat"_s,
                                   u"Od ceny brutto do netto POS"_s};
    return texts;
}

TEOppo_corr::TEOppo_corr(TShellKorektaPo *Rows, TINgPoCOM *Controller, const TCalcSettings &Settings,
                         QWidget *owner)
    : TEData(owner), m_rows(Rows), m_ctrl(Controller), m_settings(Settings)
{
    setObjectName(u"EOppo_corr"_s);
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    // The rows are the correction document's: its window saves them.
    AutoApply = false;
    AutoAppend = false;

    LabelInfo = new QLabel(DefaultInfo, TabGeneral);
    LabelInfo->setObjectName(u"LabelInfo"_s);
    QFont bold = LabelInfo->font();
    bold.setBold(true);
    LabelInfo->setFont(bold);
    // The counterparty's name replaces the default text only if the document header is open, has a
    // row and the name is filled.
    if (TDataSet *h = m_ctrl ? m_ctrl->GetNgDataSet() : nullptr; h && h->Active() && !h->IsEmpty())
        if (TField *name = h->FindField(u"kontrnazwa"_s); name && !name->AsString().isEmpty())
            LabelInfo->setText(name->AsString());

    m_model = new TOppoCorrBandModel(this);
    GL = new QTableView(TabGeneral);
    GL->setObjectName(u"GL"_s);
    GL->setModel(m_model);
    // Serves all the columns; bands without a list of choices fall back to the standard cell
    // editor.
    GL->setItemDelegate(new TOppoCorrChoiceDelegate(GL));
    GL->setSelectionBehavior(QAbstractItemView::SelectItems);
    GL->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing over a cell starts the edit at once, as in a spreadsheet.
    GL->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
    GL->verticalHeader()->hide();
    GL->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GL->horizontalHeader()->setStretchLastSection(true);
    // The hidden vertical header still sets the row height, here the font's height with a little
    // room, so the lines stay close at any font size.
    GL->verticalHeader()->setDefaultSectionSize(GL->fontMetrics().height() + 6);

    LSumy = new QLabel(TabGeneral);
    LSumy->setObjectName(u"LSumy"_s);

    auto *page = new QVBoxLayout(TabGeneral);
    page->addWidget(LabelInfo);
    page->addWidget(GL, 1);
    page->addWidget(LSumy);
    PageControl->setTabText(0, DefaultInfo);
    resize(900, 480);
}

TEOppo_corr::~TEOppo_corr() = default;

void TEOppo_corr::BindData()
{
    // The base binding runs first, so the data set given below is the one that stays.
    TEData::BindData();
    // The grid edits the rows themselves, not a copy of the browse shell.
    DS->SetDataSet(m_rows ? m_rows->GetDataSet() : nullptr);
    RefreshRows();
}

void TEOppo_corr::AfterShowData()
{
    TEData::AfterShowData();
    // Read again on showing, so the order and the totals match the rows at that moment.
    RefreshRows();
    // The first record's lines are grid rows 0 to 2, so the line constant can serve as the row:
    // the cursor starts on the new quantity of the first row.
    if (m_model->rowCount() > 0)
        GL->setCurrentIndex(m_model->index(lineJest, bandIlosc));
    GL->setFocus();
}

// Has no failure path of its own and always answers true.
bool TEOppo_corr::ApplyUpdates()
{
    // What is typed goes into the rows (and so into the correction's
    // positions); the document's window saves them with the document.
    PostData();
    AgreeClose = true;
    return true;
}

// Has to be called after every change of the rows, since neither the order nor the totals follow
// the data set by themselves. The reset also drops the grid's current cell.
void TEOppo_corr::RefreshRows()
{
    m_model->Reload(m_rows ? m_rows->GetDataSet() : nullptr);
    const QList<double> sums = DiffSums();
    const auto money = [](double v) { return oppoCorrLocale().toString(v, 'f', 2); };
    // All four texts go into one arg call, in the order DiffSums gives them: net, VAT, gross, net
    // in currency.
    LSumy->setText(u"Razem różnica:   netto %1   VAT %2   brutto %3   netto wal. %4"_s.arg(
        money(sums[0]), money(sums[1]), money(sums[2]), money(sums[3])));
}

// Always gives four values, so the caller can index them without a check; a closed data set gives
// zeros.
QList<double> TEOppo_corr::DiffSums() const
{
    QList<double> sums{0, 0, 0, 0};
    TDataSet *rows = m_rows ? m_rows->GetDataSet() : nullptr;
    if (!rows || !rows->Active())
        return sums;
    const int columns[] = {TCorrectionRowRules::colWartNet, TCorrectionRowRules::colWartVat,
                           TCorrectionRowRules::colWartBrt, TCorrectionRowRules::colWartNetWal};
    for (int i = 0; i < 4; ++i) {
        TField *was = rows->FindField(TCorrectionRowRules::WasField(columns[i]));
        TField *is = rows->FindField(TCorrectionRowRules::IsField(columns[i]));
        // If either field of a pair is missing, that total stays zero and the others are still
        // summed.
        if (!was || !is)
            continue;
        // Summed in four decimals, as the values are kept.
        qint64 sum = 0;
        // Whole numbers keep rounding errors from piling up over many rows: 10.10 after 9.90 adds
        // 101000 - 99000 = 2000, which is 0.2. An empty value counts as 0.
        for (int r = 0; r < rows->RecordCount(); ++r)
            sum += qRound64(oppoCorrNumber(rows->FieldValueAt(is, r)) * 10000.0) -
                   qRound64(oppoCorrNumber(rows->FieldValueAt(was, r)) * 10000.0);
        sums[i] = double(sum) / 10000.0;
    }
    return sums;
}

// Gives the text of one cell; Record is the position in the data set, not the grid's row.
// Positions or bands out of range and missing fields give an empty text.
QString TEOppo_corr::CellText(int Record, int Line, int Band) const
{
    static const QString captions[3] = {u"Było"_s, u"Jest"_s, u"Diff"_s};
    // Answered before the data set is looked at, as the line names need no record.
    if (Band == 0)
        return Line >= 0 && Line < 3 ? captions[Line] : QString();
    TDataSet *rows = m_rows ? m_rows->GetDataSet() : nullptr;
    if (!rows || !rows->Active() || Record < 0 || Record >= rows->RecordCount() || Band < 0 || Band >= BandCount)
        return {};
    const auto valueOf = [rows, Record](const QString &name) {
        TField *f = rows->FindField(name);
        return f ? rows->FieldValueAt(f, Record) : Variant();
    };
    // A correction does not change the symbol, so both value lines show the same field and the
    // difference stays blank.
    if (Band == bandSymbol)
        return Line == lineDiff ? QString() : oppoCorrString(valueOf(u"towrsymb"_s));
    if (Band == bandRodzajPrzeliczenia) {
        if (Line == lineDiff)
            return {};
        // An empty kind reads as 0 and shows the first text, in line with IsEditableBand, which
        // also takes it as 0. A number outside the list shows nothing.
        const int kind = int(oppoCorrNumber(valueOf(u"Rodzaj_Przeliczenia"_s)));
        return kind >= 0 && kind < CalcKindTexts().size() ? CalcKindTexts().at(kind).trimmed() : QString();
    }
    // The bands with rule column -1 have all returned above, so the column is a real one from here
    // on.
    const int column = oppoCorrBands[Band].RuleColumn;
    const QString wasName = TCorrectionRowRules::WasField(column);
    const QString isName = TCorrectionRowRules::IsField(column);
    TField *shape = rows->FindField(isName);
    if (!shape)
        return {};
    // Has to come before the numeric branch: the field holds a rate's number, and subtracting two
    // of those would show a meaningless difference.
    if (Band == bandStawkaVat) {
        if (Line == lineDiff)
            return {};
        const Variant id = valueOf(Line == lineBylo ? wasName : isName);
        return id.IsNull() ? QString() : VatRateAt(VatBucketOfIdVat(int(oppoCorrNumber(id)))).ShortName;
    }
    // Texts such as the name have no difference, so their third line is blank.
    if (!oppoCorrNumeric(shape)) {
        if (Line == lineDiff)
            return {};
        return oppoCorrString(valueOf(Line == lineBylo ? wasName : isName));
    }
    const int decimals = oppoCorrDecimals(Band, m_settings);
    double value = 0;
    // After minus before, with an empty value as 0: 5 corrected to 3 shows -2.
    if (Line == lineDiff)
        value = oppoCorrNumber(valueOf(isName)) - oppoCorrNumber(valueOf(wasName));
    else
        value = oppoCorrNumber(valueOf(Line == lineBylo ? wasName : isName));
    return oppoCorrLocale().toString(value, 'f', decimals);
}

// Decides for the colour, the flags and the writing alike, so the three cannot disagree.
bool TEOppo_corr::IsEditableBand(int Record, int Band) const
{
    // While the controller reports SkipApply, nothing in the grid can be changed.
    if (m_ctrl && m_ctrl->SkipApply())
        return false;
    // The kind can be changed whatever the row's current kind is; otherwise a row could not leave
    // a kind with few editable bands.
    if (Band == bandRodzajPrzeliczenia)
        return true;
    if (Band <= bandSymbol || Band >= BandCount)
        return false;
    TDataSet *rows = m_rows ? m_rows->GetDataSet() : nullptr;
    if (!rows || !rows->Active() || Record < 0 || Record >= rows->RecordCount())
        return false;
    TField *kind = rows->FindField(u"Rodzaj_Przeliczenia"_s);
    const int mode = kind ? int(oppoCorrNumber(rows->FieldValueAt(kind, Record))) : 0;
    // The allowed columns depend on the row's kind, so choosing another kind opens and closes
    // other cells of the same row.
    return TCorrectionRowRules::EditableColumns(mode).contains(oppoCorrBands[Band].RuleColumn);
}

// Writes one typed value and everything calculated from it as a single posted edit. Returns false
// with the row unchanged if the cell is not editable, the field is missing or the text is refused.
bool TEOppo_corr::SetJestValue(int Record, int Band, const QString &Text)
{
    TDataSet *rows = m_rows ? m_rows->GetDataSet() : nullptr;
    if (!rows || !rows->Active() || !IsEditableBand(Record, Band))
        return false;
    const QString name = Band == bandRodzajPrzeliczenia ? u"Rodzaj_Przeliczenia"_s
                                                        : TCorrectionRowRules::IsField(oppoCorrBands[Band].RuleColumn);
    TField *f = rows->FindField(name);
    if (!f)
        return false;
    // An edit still open on another row is kept by posting it before the cursor moves.
    if (rows->State() == dsEdit || rows->State() == dsInsert)
        rows->Post();
    // Record counts from 0 and the data set from 1: record 0 is row 1.
    rows->SetRecNo(Record + 1);
    rows->Edit();
    // Takes the row out of the edit on each refusal below and on an exception from the calculation
    // or the posting, so no half-changed row is left open.
    auto cancel = qScopeGuard([rows] {
        if (rows->State() == dsEdit)
            rows->Cancel();
    });
    if (oppoCorrNumeric(f)) {
        double v = 0;
        if (!oppoCorrParse(Text, v)) {
            ScreenWarning(u"'%1' nie jest poprawną liczbą"_s.arg(Text));
            return false;
        }
        // The range is tested first, so the conversion to int is done only for numbers that fit.
        // With eight kinds 0 to 7 pass, while 8 and 2.5 are refused.
        if (Band == bandRodzajPrzeliczenia && (v < 0 || v >= CalcKindTexts().size() || v != int(v))) {
            ScreenWarning(u"Nieznany rodzaj przeliczenia: %1"_s.arg(Text));
            return false;
        }
        if (Band == bandStawkaVat) {
            bool known = false;
            for (const TVatRateEntry &e : BuiltInVatRates())
                known = known || e.Id == int(v);
            // The rate must be one of the built-in list, the same list that the cell's combo
            // offers.
            if (!known) {
                ScreenWarning(u"Nieznana stawka VAT: %1"_s.arg(Text));
                return false;
            }
        }
        f->SetAsFloat(v);
    } else {
        f->SetAsString(Text);
    }
    TDataSet *h = m_ctrl ? m_ctrl->GetNgDataSet() : nullptr;
    // A non-zero Waluta in the document header tells the calculation that the document is in a
    // currency. Without an open header the row is calculated as not being in one.
    TField *waluta = h && h->Active() ? h->FindField(u"Waluta"_s) : nullptr;
    // Done before the posting, so the typed value and the amounts that depend on it reach the
    // correction together.
    CalcPositionFields(TCalcPosFields::Of(rows), false, waluta && waluta->AsInteger() != 0, m_settings);
    // Posting writes the row's difference into the correction's position.
    rows->Post();
    // The row is posted, so there is nothing left to cancel.
    cancel.dismiss();
    return true;
}

// The refresh follows a refused value too, so the cell shows again what is really stored. After an
// accepted one it brings the difference line and the totals up to date.
void TEOppo_corr::CommitJestValue(int Record, int Band, const QString &Text)
{
    Guarded([this, Record, Band, &Text] { SetJestValue(Record, Band, Text); });
    RefreshRows();
}

// Without rows or their data set it returns quietly and no window opens. The rows and the
// controller stay the caller's.
void ExecuteOppo_corr(TShellKorektaPo *Rows, TINgPoCOM *Controller, const TCalcSettings &Settings)
{
    if (!Rows || !Rows->GetDataSet())
        return;
    // Has no owner widget; the pointer holds the editor until Execute has returned.
    auto editor = std::make_unique<TEOppo_corr>(Rows, Controller, Settings);
    editor->Execute(Variant(), 18, Rows);
}
