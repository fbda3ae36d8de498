/*
 * Shows a document's VAT rows beside its header fields and lets the rows be typed over by hand.
 * One data source links the controls to the header, the other feeds the grid. A typed cell goes
 * through the delegate into the row, then RowTyped carries the row into the header and raises the
 * lock flag, which the recalculation clears. Refresh derives the sums and the button from what is
 * bound, and runs again after binding, typing, recalculating and a change of the read-only state.
 */
#include "trade/documents/windows/FRVat.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/documents/ShellVatTable.h"

#include "calc/FixedPointMoney.h"
#include "connection/ConnectSupport.h"
#include "controls/DBKeyCombo.h"
#include "controls/JDBControls.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "records/DBEdit.h"
#include "ui/DataSetTableModel.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace Money;

namespace {

// Integer flag in the header; Refresh treats only the value 1 as locked, so a missing field counts
// as unlocked.
const QString LockField = u"blokada_przeliczenia_tab_vat"_s;
// The grid's columns: the rate, then the three amounts.
const QStringList AmountColumns{u"Netto"_s, u"Vat"_s, u"Brutto"_s};

// Tells the frame after a typed cell went into the row.
class TVatCellDelegate : public QStyledItemDelegate {
public:
    explicit TVatCellDelegate(TFRVat *frame) : QStyledItemDelegate(frame), m_frame(frame) {}
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The base class has to write the editor's value into the model first, because RowTyped
        // takes the amounts from the dataset and receives only the column number.
        QStyledItemDelegate::setModelData(editor, model, index);
        m_frame->RowTyped(index.column());
    }

private:
    TFRVat *m_frame;
};

QString money(Currency c) { return QLocale(QLocale::Polish).toString(c.ToDouble(), 'f', 2); }

}   // namespace

TFRVat::TFRVat(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"FRVat"_s);
    m_header = std::make_unique<TDataSource>();
    m_tableSource = std::make_unique<TDataSource>();
    const auto text = [this](const char *field) {
        auto *t = new TDBTextEx(this);
        t->SetDataSource(m_header.get());
        t->SetDataField(QString::fromLatin1(field));
        return t;
    };
    LNetto = text("netto");
    LVat = text("vat");
    LBrutto = text("brutto");
    const auto edit = [this](const char *name, const char *field) {
        auto *e = new TDBEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(m_header.get());
        e->SetDataField(QString::fromLatin1(field));
        return e;
    };
    EKosztNabycia = edit("EKosztNabycia", "koszt_nabycia");
    EWartClo = edit("EWartClo", "wartclo");
    ERejestr = new TDBKeyCombo(this);
    ERejestr->setObjectName(u"ERejestr"_s);
    ERejestr->SetDataSource(m_header.get());
    ERejestr->SetDataField(u"RV_Id"_s);
    EDataVat = new TJDBDateEdit(this);
    EDataVat->setObjectName(u"EDataVat"_s);
    EDataVat->SetDataSource(m_header.get());
    EDataVat->SetDataField(u"data_vat"_s);
    CDataVatWgRozlicz = new TDBInstantCheckBox(u"Data VAT wg rozliczenia"_s, this);
    CDataVatWgRozlicz->setObjectName(u"CDataVatWgRozlicz"_s);
    CDataVatWgRozlicz->SetDataSource(m_header.get());
    CDataVatWgRozlicz->SetDataField(u"data_VAT_wg_rozlicz"_s);

    m_model = new TDataSetTableModel(this);
    m_model->SetDataSource(m_tableSource.get());
    // The order here fixes the column numbers that RowTyped tests: Name is 0, Netto 1, Vat 2 and
    // Brutto 3. Moving a column means changing that test too.
    m_model->SetColumnFieldNames(QStringList{u"Name"_s} + AmountColumns);
    m_model->SetColumnTitles({u"Stawka"_s, u"Netto"_s, u"VAT"_s, u"Brutto"_s});
    GridVat = new QTableView(this);
    GridVat->setObjectName(u"GridVat"_s);
    GridVat->setModel(m_model);
    GridVat->setItemDelegate(new TVatCellDelegate(this));
    GridVat->setSelectionBehavior(QAbstractItemView::SelectItems);
    GridVat->setSelectionMode(QAbstractItemView::SingleSelection);
    GridVat->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridVat->horizontalHeader()->setStretchLastSection(true);
    GridVat->verticalHeader()->setDefaultSectionSize(GridVat->fontMetrics().height() + 6);
    // RowTyped works on the dataset's current record and gets no row number, so a press on a cell
    // moves the dataset to the pressed row.
    connect(GridVat, &QTableView::pressed, this, [this](const QModelIndex &i) { m_model->MoveToRow(i.row()); });
    LSumy = new QLabel(this);
    LSumy->setObjectName(u"LSumyVat"_s);

    ActionPrzelicz = new QAction(RecalcCaption, this);
    ActionPrzelicz->setObjectName(u"ActionPrzelicz"_s);
    connect(ActionPrzelicz, &QAction::triggered, this, [this] { recalcTable(); });
    BtnPrzelicz = new QPushButton(RecalcCaption, this);
    BtnPrzelicz->setObjectName(u"BtnPrzelicz"_s);
    connect(BtnPrzelicz, &QPushButton::clicked, ActionPrzelicz, &QAction::trigger);

    auto *totals = new QFormLayout;
    totals->addRow(u"Netto:"_s, LNetto);
    totals->addRow(u"VAT:"_s, LVat);
    totals->addRow(u"Razem Wart.Brutto:"_s, LBrutto);
    auto *fields = new QFormLayout;
    const auto row = [fields, this](const QString &caption, QWidget *w) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(w);
        fields->addRow(label, w);
    };
    row(u"&Koszt nabycia:"_s, EKosztNabycia);
    row(u"Wart.cła:"_s, EWartClo);
    row(u"Rejestr VAT:"_s, ERejestr);
    row(u"Data rozliczeń VAT:"_s, EDataVat);
    fields->addRow(CDataVatWgRozlicz);
    auto *top = new QHBoxLayout;
    top->addLayout(totals);
    top->addSpacing(24);
    top->addLayout(fields, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(LSumy, 1);
    bottom->addWidget(BtnPrzelicz);
    auto *page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(GridVat, 1);
    page->addLayout(bottom);

    // Set after the controls exist, since Refresh touches the action, the button and the sums
    // label.
    m_header->OnDataChange = [this](TDataSource *, TField *) { Refresh(); };
    Refresh();
}

TFRVat::~TFRVat()
{
    // The controls and the grid's model go before the data sources they
    // are linked to (the members go before the children would).
    m_header->OnDataChange = nullptr;
    // Only direct children are collected. Each one deletes its own children, so a recursive list
    // would hold pointers that are already freed.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    // The model is a QObject but no widget, so the sweep above misses it. It goes after the grid
    // that shows it and before the data source it reads.
    delete m_model;
}

TDataSet *TFRVat::header() const { return m_header->DataSet(); }

void TFRVat::Bind(TDataSet *Header, TShellVatTable *Table)
{
    m_table = Table;
    // Key 0 stands for no register; without a connection it is the only entry.
    QList<QPair<QString, QString>> registers{{u"0"_s, NotRegisteredText}};
    if (IConnectSupport *work = ConnectSupport(); work && work->GetConnection()) {
        auto rows = work->OpenQueryOwned(u"SELECT idn AS k, symbol AS t FROM rejestry_vat ORDER BY symbol"_s);
        for (rows->First(); !rows->Eof(); rows->Next())
            registers.append({rows->FieldByName(u"k"_s)->AsString(), rows->FieldByName(u"t"_s)->AsString()});
    }
    ERejestr->SetEntries(registers);
    m_header->SetDataSet(Header);
    m_tableSource->SetDataSet(Table ? Table->Table() : nullptr);
    // The read-only state also sits on the fields of the table, so it is applied again to the
    // newly bound one. SetReadOnly reaches those fields through m_table, which therefore has to be
    // set before.
    SetReadOnly(m_readOnly);
    Refresh();
    // The controller that owns the table hands its editor commands here.
    if (auto *controller = Table ? dynamic_cast<TINgPoCOM *>(Table->Owner()) : nullptr)
        controller->EditorCommand = [frame = QPointer<TFRVat>(this)](const QString &Command) {
            // QPointer turns null when the frame is destroyed, so a controller that outlives it
            // gets false instead of a call on a dead object.
            return frame && frame->ExecuteCommand(Command);
        };
}

bool TFRVat::ExecuteCommand(const QString &Command)
{
    if (Command != TINgPoCOM::SetFocusDataVatCommand)
        return false;
    // The page that holds the frame comes to the front of its tabs.
    QWidget *page = this;
    // A QTabWidget keeps its pages in an inner QStackedWidget, so the walk looks for a stack whose
    // parent is a tab widget. page trails one step behind up and is then the stack's direct child,
    // which setCurrentWidget needs. Without a match only the focus moves.
    for (QWidget *up = parentWidget(); up; page = up, up = up->parentWidget())
        if (qobject_cast<QStackedWidget *>(up))
            if (auto *tabs = qobject_cast<QTabWidget *>(up->parentWidget())) {
                tabs->setCurrentWidget(page);
                break;
            }
    EDataVat->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFRVat::SetReadOnly(bool ReadOnly)
{
    m_readOnly = ReadOnly;
    m_model->SetEditable(!ReadOnly);
    GridVat->setEditTriggers(ReadOnly ? QAbstractItemView::NoEditTriggers
                                      : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::AnyKeyPressed);
    GridVat->setFocusPolicy(ReadOnly ? Qt::NoFocus : Qt::StrongFocus);
    if (m_table && m_table->Table() && m_table->Table()->Active())
        for (const QString &f : AmountColumns)
            m_table->Table()->FieldByName(f)->SetReadOnly(ReadOnly);
    for (TDBEdit *e : {EKosztNabycia, EWartClo})
        e->SetReadOnly(ReadOnly);
    ERejestr->SetReadOnly(ReadOnly);
    EDataVat->setReadOnly(ReadOnly);
    CDataVatWgRozlicz->setEnabled(!ReadOnly);
    Refresh();
}

void TFRVat::Refresh()
{
    TDataSet *h = header();
    const bool active = h && h->Active() && !h->IsEmpty();
    TField *lock = active ? h->FindField(LockField) : nullptr;
    const bool locked = lock && lock->AsInteger() == 1;
    ActionPrzelicz->setVisible(locked && !m_readOnly);
    BtnPrzelicz->setVisible(locked && !m_readOnly);
    // Tested after the button's state is set, because that depends on the header alone and has to
    // be right with no table bound too.
    if (!m_table || !m_table->Table() || !m_table->Table()->Active()) {
        LSumy->clear();
        return;
    }
    LSumy->setText(u"Razem:   netto %1   VAT %2   brutto %3"_s.arg(money(m_table->SNetto()), money(m_table->SVat()),
                                                                   money(m_table->SBrutto())));
}

void TFRVat::RowTyped(int Column)
{
    TDataSet *h = header();
    TClientDataSet *t = m_table ? m_table->Table() : nullptr;
    if (m_readOnly || !h || !t || !t->Active() || t->Eof())
        return;
    if (t->State() == dsBrowse)
        t->Edit();
    // Net or VAT typed: the row's gross is their sum; gross typed stays.
    if (Column == 1 || Column == 2)
        t->FieldByName(u"Brutto"_s)
            ->SetAsCurrency(RoundTo2(Ratio(t->FieldByName(u"Netto"_s)->AsCurrency()) +
                                     Ratio(t->FieldByName(u"Vat"_s)->AsCurrency())));
    // With Netto 100.00 and Vat typed as 23.00, Brutto is 123.00 by now; a typed Brutto of 123.01
    // is posted without changing the other two. StoreToHeader below then works from the finished
    // row.
    t->Post();
    if (h->State() == dsBrowse)
        h->Edit();
    // Raised before the Post below, so the lock is saved with the header record.
    if (TField *lock = h->FindField(LockField))
        lock->SetAsInteger(1);
    h->Post();
    m_table->StoreToHeader(h, false);
    Refresh();
}

void TFRVat::recalcTable()
{
    TDataSet *h = header();
    if (!h || !h->Active() || m_readOnly)
        return;
    if (h->State() == dsBrowse)
        h->Edit();
    // The lock is cleared and posted before Recalc runs, so the count from the positions meets an
    // unlocked header.
    if (TField *lock = h->FindField(LockField))
        lock->SetAsInteger(0);
    h->Post();
    // Recalc is empty until the window sets it, and calling an empty std::function throws. Without
    // it the action only clears the lock.
    if (Recalc)
        Recalc();
    Refresh();
}
