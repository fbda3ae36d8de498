/*
 * Shows one cash desk's state for one report: a table where the counted coins and notes are typed,
 * their sums, and a read-only table per salesman. Control runs downwards: the choice of a desk
 * refills the report box, the choice of a report resets both table models, and every reset or edit
 * of the count recalculates the three sums. The models only hold rows; reading and storing go
 * through m_state, which works on the dialog's own controller. The signals must be connected
 * before the first DeskChanged, because that call fills the window.
 */
#include "settlements/cash/windows/E_WizardStanKasy.h"

#include "services/ScreenApplication.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

int TDenominationsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(Rows.size()); }

int TDenominationsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 3; }

QVariant TDenominationsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // Section is used as the index unchecked, so the array must have as many names as columnCount
    // returns. The texts are UTF-8 because of the Polish letters.
    static const char *names[] = {"Nominał", "Ilość", "Wartość"};
    return QString::fromUtf8(names[section]);
}

Qt::ItemFlags TDenominationsModel::flags(const QModelIndex &index) const
{
    // Only the count can be typed; the nominal is given and the value follows from both.
    return index.column() == 1 ? QAbstractTableModel::flags(index) | Qt::ItemIsEditable : QAbstractTableModel::flags(index);
}

QVariant TDenominationsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TDenomination &d = Rows[size_t(index.row())];
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // The edit role gives the same value as the display role, so an editor opens with the present
    // count instead of an empty field.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (index.column()) {
    case 0: return d.Nominal;
    case 1: return d.Ilosc;
    default: return MoneyText(d.Wartosc());
    }
}

bool TDenominationsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 1 || role != Qt::EditRole)
        return false;
    // Text that is not a whole number of at least zero is refused and the old count stays: "12"
    // and " 0 " are taken, while "", "-1" and "2,5" return false.
    bool ok = false;
    const int count = value.toString().trimmed().toInt(&ok);
    if (!ok || count < 0)
        return false;
    Rows[size_t(index.row())].Ilosc = count;
    // The range covers column 2 as well, since the value shown there is worked out from the count.
    // The same signal makes the dialog recalculate its sums.
    emit dataChanged(this->index(index.row(), 1), this->index(index.row(), 2));
    return true;
}

// The rows are replaced between the begin and end calls, so views drop their old indexes. The
// modelReset signal that follows also brings the dialog's sums up to date.
void TDenominationsModel::Reset(std::vector<TDenomination> NewRows)
{
    beginResetModel();
    Rows = std::move(NewRows);
    endResetModel();
}

int TCashStateModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(Rows.size()); }

int TCashStateModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 4; }

QVariant TCashStateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    static const char *names[] = {"Handlowiec", "Wn", "Ma", "Saldo"};
    return QString::fromUtf8(names[section]);
}

QVariant TCashStateModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TCashStateRow &r = Rows[size_t(index.row())];
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case 0: return r.Handlowiec;
    // A zero amount is shown as an empty cell, here and in the two columns that follow, so only
    // real movements stand out.
    case 1: return r.WN == Currency() ? QString() : MoneyText(r.WN);
    case 2: return r.MA == Currency() ? QString() : MoneyText(r.MA);
    default: return r.Saldo == Currency() ? QString() : MoneyText(r.Saldo);
    }
}

void TCashStateModel::Reset(std::vector<TCashStateRow> NewRows)
{
    beginResetModel();
    Rows = std::move(NewRows);
    endResetModel();
}

// Builds a separate controller over the given one's connection, so the window that opened the
// dialog keeps its own. The state object and the raw pointer both refer to m_cash, which is
// declared before them and therefore created first and destroyed last. Without a controller the
// window still opens, with empty boxes.
TEWizardStanKasy::TEWizardStanKasy(TINgPoCOMKasaBank *Controller, bool Print, QWidget *parent)
    : QDialog(parent),
      m_cash(Controller ? std::make_unique<TINgPoCOMKasaBank>(Controller->Connection(), true) : nullptr),
      m_controller(m_cash.get()), m_state(m_cash.get())
{
    setObjectName(u"EWizardStanKasy"_s);
    setWindowTitle(TCashState::Title);
    auto *choice = new QFormLayout;
    CBKasa = new QComboBox(this);
    CBKasa->setObjectName(u"CBKasa"_s);
    CBRaport = new QComboBox(this);
    CBRaport->setObjectName(u"CBRaport"_s);
    CBRaport->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    LPoprzedni = new QLabel(this);
    LPoprzedni->setObjectName(u"LPoprzedni"_s);
    choice->addRow(u"Wybierz &kasę, której stan sprawdzasz:"_s, CBKasa);
    choice->addRow(u"&Raport kasowy:"_s, CBRaport);
    choice->addRow(u"Stan poprzedni:"_s, LPoprzedni);

    auto *countBox = new QGroupBox(u"Nominały w kasie"_s, this);
    auto *countLayout = new QVBoxLayout(countBox);
    auto *countHint = new QLabel(u"Wpisz liczbę odpowiednich nominałów po przeliczeniu kasy"_s, countBox);
    countHint->setWordWrap(true);
    countLayout->addWidget(countHint);
    Nominaly = new TDenominationsModel(this);
    GNominaly = new QTableView(countBox);
    GNominaly->setObjectName(u"GNominaly"_s);
    GNominaly->setModel(Nominaly);
    GNominaly->verticalHeader()->hide();
    GNominaly->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GNominaly->horizontalHeader()->setStretchLastSection(true);
    GNominaly->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    countLayout->addWidget(GNominaly);
    auto *sums = new QGridLayout;
    LBilon = new QLabel(countBox);
    LBanknot = new QLabel(countBox);
    LSuma = new QLabel(countBox);
    LSuma->setObjectName(u"LSuma"_s);
    sums->addWidget(new QLabel(u"Suma bilonów:"_s, countBox), 0, 0);
    sums->addWidget(LBilon, 0, 1);
    sums->addWidget(new QLabel(u"Suma banknotów:"_s, countBox), 1, 0);
    sums->addWidget(LBanknot, 1, 1);
    sums->addWidget(new QLabel(u"Suma:"_s, countBox), 2, 0);
    sums->addWidget(LSuma, 2, 1);
    countLayout->addLayout(sums);
    auto *store = new QPushButton(u"Zapisz do BO"_s, countBox);
    store->setObjectName(u"ZapiszDoBO"_s);
    countLayout->addWidget(store, 0, Qt::AlignRight);

    auto *stateBox = new QGroupBox(u"Stan kasy..."_s, this);
    auto *stateLayout = new QVBoxLayout(stateBox);
    Stan = new TCashStateModel(this);
    GStan = new QTableView(stateBox);
    GStan->setObjectName(u"GStan"_s);
    GStan->setModel(Stan);
    GStan->verticalHeader()->hide();
    GStan->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GStan->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The sample text stands for a salesman with three amounts, which keeps the columns readable
    // before any row is loaded.
    GStan->setMinimumWidth(fontMetrics().horizontalAdvance(u"Handlowiec 9 999,99 9 999,99 9 999,99"_s) + 24);
    stateLayout->addWidget(GStan);

    auto *middle = new QHBoxLayout;
    middle->addWidget(countBox, 1);
    middle->addWidget(stateBox, 1);
    auto *buttons = new QDialogButtonBox(this);
    auto *finish = buttons->addButton(Print ? u"Drukuj"_s : u"Podgląd"_s, QDialogButtonBox::ActionRole);
    buttons->addButton(u"&Zamknij"_s, QDialogButtonBox::RejectRole);
    connect(finish, &QPushButton::clicked, this, [] {
        ScreenMessage(u"Wydruk zestawienia wpłat od handlowców (szablon R_zestawienie_wplat_handlowcow) nie jest "
                      "jeszcze dostępny w programie; zestawienie widać w oknie."_s);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(middle, 1);
    layout->addWidget(buttons);

    connect(store, &QPushButton::clicked, this, &TEWizardStanKasy::StoreCounts);
    // The activated signal comes only from the user's choice, not from filling the boxes in code.
    // That is why DeskChanged is called by hand below and calls ReportChanged itself.
    connect(CBKasa, &QComboBox::activated, this, &TEWizardStanKasy::DeskChanged);
    connect(CBRaport, &QComboBox::activated, this, &TEWizardStanKasy::ReportChanged);
    connect(Nominaly, &QAbstractItemModel::dataChanged, this, &TEWizardStanKasy::updateSums);
    connect(Nominaly, &QAbstractItemModel::modelReset, this, &TEWizardStanKasy::updateSums);
    if (m_controller)
        for (const TRegisterItem &r : m_controller->Registers())
            CBKasa->addItem(u"%1 - %2"_s.arg(r.Idn).arg(r.Name), r.Idn);
    DeskChanged();
    // Wide enough for its columns, never beyond the screen it opens on.
    const int room = screen() ? screen()->availableGeometry().width() * 9 / 10 : sizeHint().width();
    // On a screen 1920 wide the limit is 1728. If an M takes 12 pixels and the layout asks for
    // 600, the width becomes max(600, 720) = 720.
    resize(std::min(room, std::max(sizeHint().width(), fontMetrics().horizontalAdvance(u'M') * 60)),
           sizeHint().height());
}

void TEWizardStanKasy::DeskChanged()
{
    CBRaport->clear();
    if (CBKasa->currentIndex() < 0 || !m_controller)
        return;
    for (const TCashReportItem &r : m_state.Reports(CBKasa->currentData().toInt()))
        CBRaport->addItem(u"%1 (%2)"_s.arg(r.NrRaportu, r.Date.toString(u"yyyy-MM-dd"_s)), r.NrRaportu);
    // The last report of the list is chosen. A desk without reports gives index -1, which
    // ReportChanged sees as an empty report number.
    CBRaport->setCurrentIndex(CBRaport->count() - 1);
    ReportChanged();
}

void TEWizardStanKasy::ReportChanged()
{
    const int desk = CBKasa->currentData().toInt();
    const QString report = CBRaport->currentData().toString();
    // The nominals are asked for even when no report is chosen, while the summary and the previous
    // balance are then emptied so that nothing of the last desk remains.
    Nominaly->Reset(m_controller ? m_state.Denominations(desk, report) : std::vector<TDenomination>{});
    Stan->Reset(m_controller && !report.isEmpty() ? m_state.Summary(desk, report) : std::vector<TCashStateRow>{});
    LPoprzedni->setText(m_controller && !report.isEmpty()
                            ? MoneyText(m_controller->GetOpeningBalance(report, desk, QDate::currentDate()))
                            : QString());
}

void TEWizardStanKasy::StoreCounts()
{
    const QString report = CBRaport->currentData().toString();
    if (!m_controller || report.isEmpty())
        return;
    try {
        // The rows go to the store just as they stand in the table. A false result means the
        // report has no opening balance document to hold the count; other failures arrive as
        // exceptions.
        if (!m_state.StoreCounts(CBKasa->currentData().toInt(), report, Nominaly->Rows))
            ScreenMessage(u"Raport %1 nie ma dokumentu bilansu otwarcia (BO): liczba nominałów nie została zapisana."_s
                              .arg(report));
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

void TEWizardStanKasy::updateSums()
{
    // The three sums are filled by the called function, which also decides which nominals are
    // coins and which are notes.
    Currency coins, notes, all;
    TCashState::Sums(Nominaly->Rows, coins, notes, all);
    LBilon->setText(MoneyText(coins));
    LBanknot->setText(MoneyText(notes));
    LSuma->setText(MoneyText(all));
}
