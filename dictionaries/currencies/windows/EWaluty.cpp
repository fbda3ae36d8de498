/*
 * Edits one currency's rates in a window where a history grid and three field editors share the
 * data source DS, so the editors follow the grid's current row. BindData opens the rates, finds
 * the keyed row and prepares the highest rate and the latest day, which the painting code reads.
 * Saving sends the pending changes to the server and keeps them when it refuses any; cancelling
 * drops them. A successful save and a cancel both recompute the rate range, because the bars are
 * scaled by it.
 */
#include "dictionaries/currencies/windows/EWaluty.h"

#include "dictionaries/currencies/D_Waluty.h"

#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "shells/ActivityLog.h"
#include "ui/Button.h"
#include "ui/DataSetTableModel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString FactorField = QStringLiteral("Factor");

// A null dataset counts as not being edited, so a data source without a dataset can be asked too.
bool editing(const TDataSet *ds) { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); }

// The grid's own painting of the "Factor" cell, then the rate's bar over it.
class TRateBarDelegate : public QStyledItemDelegate {
public:
    // The grid is the Qt parent and deletes this delegate; the base delegate is only borrowed, so
    // it has to outlive this one.
    TRateBarDelegate(TEWaluty *editor, QAbstractItemDelegate *base)
        : QStyledItemDelegate(editor->GLKurs), m_editor(editor), m_base(base)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base paints first, because the bar has to lie over the cell's background and text.
        m_base->paint(painter, option, index);
        TGridList *grid = m_editor->GLKurs;
        TDataSet *ds = grid->DataSet();
        if (!ds || !ds->Active())
            return;
        // Values are taken by the row's position, not from the current record, since the grid
        // paints many rows while only one is current.
        const int position = grid->Model()->PositionOfRow(index.row());
        const TField *rate = ds->FindField(QStringLiteral("kurs"));
        const TField *day = ds->FindField(QStringLiteral("data"));
        if (!rate || !day || position < 0)
            return;
        const QRect bar = m_editor->RateBar(option.rect, ds->FieldValueAt(rate, position).ToDouble());
        if (bar.isEmpty())
            return;
        const Variant when = ds->FieldValueAt(day, position);
        // Both sides are cut to the date, so a rate stored with a time of day still matches the
        // latest day. A row without a date gets a red bar.
        const bool latest = when.HasValue() && DateOf(when.ToDateTime()) == DateOf(m_editor->LatestDay());
        painter->fillRect(bar, latest ? QColor(Qt::blue) : QColor(Qt::red));
    }

private:
    TEWaluty *m_editor;
    QAbstractItemDelegate *m_base;
};
}   // namespace

TEWaluty::TEWaluty(TDWaluty *Module, QWidget *owner) : TEData(owner), m_module(Module ? Module : DWaluty())
{
    setObjectName(QStringLiteral("EWaluty"));
    SetCaption(QStringLiteral("Edycja walut"));
    SetTitle(QStringLiteral("Edycja walut"));
    AutoAppend = false;
    NavigationDefault = false;

    GLKurs = new TGridList(TabGeneral);
    GLKurs->setObjectName(QStringLiteral("GLKurs"));
    GLKurs->SetDataSource(DS);
    GLKurs->SetSortWhenTitleClick(true);
    GLKurs->SetOption(dgEditing, false);
    GridList = GLKurs;
    GLKurs->OnGetCellParams = [this](TGridList *, TField *, QColor &, QFont &font) {
        const TDataSet *ds = DS->DataSet();
        const TField *day = ds ? ds->FindField(QStringLiteral("data")) : nullptr;
        if (day && !day->IsNull() && DateOf(day->AsDateTime()) == DateOf(m_latestDay))
            font.setBold(true);
    };

    const auto edit = [this](const QString &field, int chars) {
        return NewDBEdit(TabGeneral, DS, field, QStringLiteral("E") + field, chars);
    };
    RateDateEdit = edit(QStringLiteral("data"), 14);
    EKurs = edit(QStringLiteral("kurs"), 18);
    RateTableNumberEdit = edit(QStringLiteral("numer_tab_kurs"), 24);

    ActionKursAktualny = new QAction(QStringLiteral("Kurs aktualny"), this);
    ActionKursAktualny->setObjectName(QStringLiteral("ActionKursAktualny"));
    connect(ActionKursAktualny, &QAction::triggered, this, [this] { Guarded([this] { GoToCurrentRate(); }); });
    ButtonKurs = new TButton(TabGeneral);
    ButtonKurs->setObjectName(QStringLiteral("ButtonKurs"));
    ButtonKurs->setText(ActionKursAktualny->text());
    // The button only triggers the action, so a click and the action itself take the same guarded
    // path.
    connect(ButtonKurs, &QPushButton::clicked, ActionKursAktualny, &QAction::trigger);

    auto *fields = new QFormLayout;
    AddFormRow(fields, QStringLiteral("&Data:"), RateDateEdit);
    AddFormRow(fields, QStringLiteral("&Kurs:"), EKurs);
    AddFormRow(fields, QStringLiteral("&Numer tabeli kursowej:"), RateTableNumberEdit);
    fields->addRow(QString(), ButtonKurs);

    auto *column = new QVBoxLayout(TabGeneral);
    column->addWidget(GLKurs, 1);
    column->addLayout(fields);
    resize(520, 460);
}

// Scales the rate to the cell less a margin of 4 at the sides and 2 above and below. A cell of 108
// by 20 leaves 100 by 16; with a highest rate of 5.0, a rate of 4.0 gives a bar 80 wide. A rate
// above the highest is capped at the full 100, and one of 0.01 rounds to a length of 0 and gives
// an empty rectangle.
QRect TEWaluty::RateBar(const QRect &Cell, double Rate) const
{
    // The check on the highest rate also keeps the division below from dividing by zero.
    if (editing(DS->DataSet()) || m_module->HighestRate <= 0 || Rate <= 0)
        return {};
    const QRect inner = Cell.adjusted(4, 2, -4, -2);
    const int length = qRound(std::min(Rate / m_module->HighestRate, 1.0) * inner.width());
    return length > 0 ? QRect(inner.left(), inner.top(), length, inner.height()) : QRect();
}

// The order matters: the rates are opened before the key is looked up, and the range and latest
// day are computed from the stored rows before a new, still empty one is appended. The base
// binding comes last, when the current row is settled.
void TEWaluty::BindData()
{
    m_module->OpenRates();
    TJSQLClientDataSet *rates = m_module->cdsKurs();
    DS->SetDataSet(rates);
    if (Key().HasValue())
        rates->Locate(QStringLiteral("idn"), Key());
    m_module->RecomputeRateRange();
    m_latestDay = m_module->LatestRateDay();
    const int factor = GLKurs->ColumnIndexByFieldName(FactorField);
    // Binding can run more than once; the type check keeps a second run from creating another bar
    // delegate. The index is negative when the grid has no "Factor" column, and then no bars are
    // drawn.
    if (factor >= 0 && !dynamic_cast<TRateBarDelegate *>(GLKurs->itemDelegateForColumn(factor)))
        GLKurs->setItemDelegateForColumn(factor, new TRateBarDelegate(this, GLKurs->itemDelegate()));
    m_focusRate = false;
    if (Mode() == ModeAppend) {
        rates->Append();
        m_focusRate = true;
    }
    TEData::BindData();
}

void TEWaluty::AfterShowData()
{
    TEData::AfterShowData();
    PageControl->setCurrentIndex(0);
    // The zero timer sets the focus only once control is back in the event loop, after the work of
    // showing the window. EKurs is the timer's context, so the call is dropped if the edit is
    // destroyed first.
    if (m_focusRate)
        QTimer::singleShot(0, EKurs, [this] { EKurs->setFocus(); });
}

void TEWaluty::ExecuteNew()
{
    TJSQLClientDataSet *rates = m_module->cdsKurs();
    if (!rates->Active())
        return;
    rates->Append();
    // A row added from inside the open window starts at its day, unlike the row appended while
    // binding, which starts at the rate.
    RateDateEdit->setFocus();
}

void TEWaluty::GoToCurrentRate()
{
    // The focus moves only when the module answers false; when yesterday's rate was found, the row
    // is current and the focus stays where it was.
    if (!m_module->LocateYesterdayRate())
        EKurs->setFocus();
}

bool TEWaluty::ApplyUpdates()
{
    TJSQLClientDataSet *rates = m_module->cdsKurs();
    AgreeClose = true;
    // With nothing to send the window may close, but m_saved is left alone, so Saved() does not
    // report a write that did not happen.
    if (!rates->Active() || rates->ChangeCount() == 0)
        return true;
    // The currency, its symbol and the day are read before the changes are sent, because the
    // refusal message and the log entry need them afterwards.
    const int currency = rates->FieldByName(QStringLiteral("idnwaluty"))->AsInteger();
    QString symbol;
    m_module->GetSymbol(currency, symbol);
    // A rate the server refuses stays in the editor, and the user is told
    // why: the rate of that day in that table is already stored, or the
    // server's own reason.
    QString refusal;
    const auto previous = rates->OnReconcileError;
    // The handler set below refers to local variables of this call, so it must not stay on the
    // dataset after the return. The guard puts the previous one back on each way out, an exception
    // included.
    const auto restore = qScopeGuard([&] { rates->OnReconcileError = previous; });
    const QString day = rates->FieldByName(QStringLiteral("data"))->AsString();
    rates->OnReconcileError = [&](TClientDataSet *, EUpdateError &e, TUpdateKind, TReconcileAction &) {
        // Only the first refusal is kept, so several refused rows still give one reason. Error
        // 1062 is replaced by the text with the symbol and day; other errors show the server's
        // message.
        if (refusal.isEmpty())
            refusal = e.ErrorCode() == DuplicateKeyError ? DuplicateRateMessage.arg(symbol, day) : e.Message();
    };
    // The limit of -1 lets the server try all changes instead of stopping at the first error. The
    // result is the number of errors, so 0 alone lets the window close.
    AgreeClose = rates->ApplyUpdates(-1) == 0;
    if (!AgreeClose) {
        ScreenWarning(RefusedMessage + (refusal.isEmpty() ? QString() : QStringLiteral("\r") + refusal));
        return false;
    }
    // Nothing sets this back to false, so Saved() stays true even if a later save in the same
    // window is refused.
    m_saved = true;
    m_module->RecomputeRateRange();
    if (IActivityLog *log = ActivityLog())
        log->LogAction(LogPlace, LogAction, QString::number(currency), LogText + symbol, QStringLiteral("kursy"));
    return true;
}

void TEWaluty::CancelUpdates()
{
    TJSQLClientDataSet *rates = m_module->cdsKurs();
    // A row still being typed is not yet among the pending changes, so it is cancelled first;
    // CancelUpdates then drops the changes already posted.
    if (editing(rates))
        rates->Cancel();
    if (rates->Active())
        rates->CancelUpdates();
    m_module->RecomputeRateRange();
    AgreeClose = true;
}

bool ExecuteRateEditor(TDWaluty *Module, const Variant &Key, int Mode)
{
    // The editor lives on the stack, so its result is read before it is destroyed on return.
    TEWaluty editor(Module);
    editor.Execute(Key, Mode, nullptr);
    return editor.Saved();
}
