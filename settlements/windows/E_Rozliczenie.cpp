/*
 * Shows the documents that one document can settle and lets the user tick and order them.
 * TERozliczenie keeps the working rows in m_rows; TSettlingCalls ticks and numbers them there,
 * after which refresh() computes a new pairing preview and hands a copy of the rows to the model
 * for display. Load() must succeed before the dialog is shown, because it fills the document, its
 * kind, the currency and the candidates. The choice goes to the server only when Save() sends the
 * selection.
 */
#include "settlements/windows/E_Rozliczenie.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/FormatDateTime.h"
#include "db/SqlConnection.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The order is shared with the titles in headerData(), and data() right-aligns everything from cWn
// on, so a column added or moved must be changed in those places too.
enum TColumn : int { cLp, cCheck, cRozliczam, cPozostalo, cRodzaj, cNr, cWystaw, cTermin, cWn, cMa, cCount };

QString money(Currency v) { return QLocale(QLocale::Polish).toString(v.ToDouble(), 'f', 2); }

QString date(TDateTime d) { return d > 0 ? FormatDateTime(u"yyyy-mm-dd"_s, d) : QString(); }

}   // namespace

int TSettlementCandidatesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TSettlementCandidatesModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : cCount; }

QVariant TSettlementCandidatesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char *const titles[] = {"Lp",     "Rozlicz", "Rozliczam",        "Pozostało",        "Rodzaj",
                                         "Numer",  "Data wystawienia", "Termin płatności", "Wn", "Ma"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < cCount)
        return QString::fromUtf8(titles[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant TSettlementCandidatesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_rows.size())
        return {};
    const TSettlementCandidate &c = m_rows[size_t(index.row())];
    // The box only displays the state: flags() is not overridden, so the view cannot edit it, and
    // a tick changes through TERozliczenie::Toggle().
    if (role == Qt::CheckStateRole && index.column() == cCheck)
        return c.Checked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && (index.column() >= cWn || index.column() == cRozliczam || index.column() == cPozostalo))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case cLp:
        return c.Checked ? QString::number(c.LP) : QString();
    case cRodzaj:
        return c.RodzajStr;
    case cNr:
        return c.Nr;
    case cWystaw:
        return date(c.DataWystaw);
    case cTermin:
        return date(c.DataPlatnosci);
    case cWn:
        return c.WN.Raw() ? money(c.WN) : QString();
    case cMa:
        return c.MA.Raw() ? money(c.MA) : QString();
    case cPozostalo:
        return money(c.CPozostaloWal);
    case cRozliczam:
        // A ticked row has an amount here only if the preview paired it; with no pairing row for
        // its GUID the cell stays empty.
        for (const TPairingRow &r : m_preview.Rows)
            if (r.Partner == c.GUID)
                return money(r.Amount);
        return QString();
    default:
        return {};
    }
}

void TSettlementCandidatesModel::SetRows(std::vector<TSettlementCandidate> Rows, const TPairingResult &Preview)
{
    beginResetModel();
    m_rows = std::move(Rows);
    m_preview = Preview;
    endResetModel();
}

TERozliczenie::TERozliczenie(TSQLConnection *Connection, const QString &DocGUID, QWidget *parent)
    : QDialog(parent), m_calls(Connection), m_doc(DocGUID)
{
    setObjectName(u"ERozliczenie"_s);
    setWindowTitle(Caption);
    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(u"Zaznacz (spacja lub dwuklik) dokumenty do rozliczenia w kolejności rozliczania."_s, this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    Model = new TSettlementCandidatesModel(this);
    Grid = new QTableView(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setModel(Model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // The filter sees a key before the table does, which lets Space toggle the row instead of
    // reaching the table's own key handling.
    Grid->installEventFilter(this);
    connect(Grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { Toggle(i.row()); });
    layout->addWidget(Grid, 1);
    auto *sums = new QHBoxLayout();
    LSum = new QLabel(this);
    LAmount = new QLabel(this);
    LDiff = new QLabel(this);
    for (QLabel *l : {LSum, LAmount, LDiff})
        sums->addWidget(l);
    sums->addStretch();
    layout->addLayout(sums);
    const QString alert = u"Uwaga: suma rozliczana jest większa do kwoty przeznaczonej do rozliczania."_s;
    LAlert = new QLabel(alert, this);
    LAlert->setObjectName(u"LAlert"_s);
    LAlertSum = new QLabel(alert, this);
    LAlertSum->setObjectName(u"LAlertSum"_s);
    for (QLabel *l : {LAlert, LAlertSum}) {
        l->setStyleSheet(u"color: #b00000"_s);
        l->setWordWrap(true);
        l->hide();
        layout->addWidget(l);
    }
    const auto action = [this](const QString &caption, auto slot) {
        auto *a = new QAction(caption, this);
        connect(a, &QAction::triggered, this, slot);
        Grid->addAction(a);
        return a;
    };
    ActionChangeLP = action(u"Zmień numer kolejności rozliczania \"LP\""_s, [this] { ChangeLP(); });
    ActionUpdateLP = action(u"Ustaw \"LP\" zgodnie z aktualnym porządkiem"_s, [this] { UpdateLP(); });
    ActionSortByLP = action(u"Przywróć naturalny porządek \"LP\""_s, [this] { SortByLP(); });
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(u"&Zapisz"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"&Anuluj"_s);
    // A failed save keeps the dialog open with the ticks and numbers as they were, so the user can
    // try again or cancel.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Save())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 420);
}

bool TERozliczenie::Load()
{
    if (!m_calls.LoadDocument(m_doc, m_document, m_waluta))
        return false;
    m_rodzaj = m_calls.DocumentKind(m_doc);
    m_rows = m_calls.LoadCandidates(m_doc);
    refresh();
    return true;
}

// Called after each change of m_rows, so that the grid, the sums and the warnings come from the
// same state.
void TERozliczenie::refresh()
{
    const TPairingResult preview = TSettlingCalls::Preview(m_document, m_rows);
    Currency sum;
    for (const TPairingRow &r : preview.Rows)
        sum += r.Amount;
    // The document's amount can be negative, so its size is what gets compared: a raw value of
    // -10000 becomes 10000.
    const Currency amount = Currency::FromRaw(std::llabs(m_document.CKwotaWal.Raw()));
    // The current row must be read before SetRows(), whose model reset clears it. The number is
    // then cut to the list: row 7 in a list now 5 rows long becomes row 4.
    const int current = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : 0;
    Model->SetRows(m_rows, preview);
    if (!m_rows.empty())
        Grid->setCurrentIndex(Model->index(std::min(current, int(m_rows.size()) - 1), cCheck));
    LSum->setText(u"Suma rozliczana: %1"_s.arg(money(sum)));
    LAmount->setText(u"Kwota do rozliczenia: %1"_s.arg(money(amount)));
    LDiff->setText(u"Różnica: %1"_s.arg(money(amount - sum)));
    // The difference above uses the amounts the preview pairs, while the warnings use the sum of
    // the ticked rows. For an amount of 100.00 with 130.00 ticked, amount - ticked is -30.00, so
    // both labels show if PaymentAmountDiffers() reports a difference; with 80.00 ticked the
    // second stays hidden.
    const Currency ticked = TSettlingCalls::CheckedSum(m_rows);
    const bool differs = TSettlingCalls::PaymentAmountDiffers(m_rodzaj, amount, ticked);
    LAlert->setVisible(differs);
    LAlertSum->setVisible(differs && amount - ticked < Currency());
}

void TERozliczenie::ChangeLP()
{
    const QModelIndex i = Grid->currentIndex();
    // Only a ticked row has a number to change. The row index serves both the grid and m_rows, as
    // the model holds a copy in the same order.
    if (!i.isValid() || !m_rows[size_t(i.row())].Checked)
        return;
    QString text = QString::number(m_rows[size_t(i.row())].LP);
    if (!Screen().ValueDialogs().ExecuteEditString(text, u"Podaj numer:"_s, false))
        return;
    TSettlingCalls::SetLP(m_rows, size_t(i.row()), TSettlingCalls::ParseLP(text));
    refresh();
}

void TERozliczenie::UpdateLP()
{
    TSettlingCalls::RenumberLP(m_rows);
    refresh();
}

void TERozliczenie::SortByLP()
{
    TSettlingCalls::SortByLP(m_rows);
    refresh();
}

void TERozliczenie::Toggle(int row)
{
    if (row < 0 || size_t(row) >= m_rows.size())
        return;
    // The rule needs the document's currency from Load(); a refused tick is reported and the grid
    // is not rebuilt.
    if (!TSettlingCalls::ToggleChecked(m_rows, size_t(row), m_waluta)) {
        ScreenWarning(QString::fromUtf8(TSettlingCalls::OtherCurrencyText));
        return;
    }
    refresh();
}

bool TERozliczenie::Save()
{
    try {
        // Messages that come with a successful save are shown as a warning, yet the result is
        // still true; only an exception counts as failure.
        const TSettleOutcome out = m_calls.Save(m_doc, TSettlingCalls::Selection(m_rows));
        if (!out.Messages.isEmpty())
            ScreenWarning(out.Messages);
        return true;
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
}

bool TERozliczenie::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the key. Other keys, and Space with no current row, take the normal
    // path.
    if (watched == Grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space && Grid->currentIndex().isValid()) {
        Toggle(Grid->currentIndex().row());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool ShowSettlementDialog(const QString &DocGUID, QWidget *parent)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return false;
    TERozliczenie dialog(work->GetConnection(), DocGUID, parent);
    // A failed Load() ends here, before exec(), so the user gets the message and not an empty
    // dialog.
    if (!dialog.Load()) {
        ScreenWarning(u"Nie ma takiego dokumentu albo nie podlega rozrachunkom."_s);
        return false;
    }
    return dialog.exec() == QDialog::Accepted;
}
