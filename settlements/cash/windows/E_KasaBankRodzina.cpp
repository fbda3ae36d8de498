/*
 * Edits the lines of one cash report or one bank statement together in a grid and saves them as a
 * whole through the controller. The model owns the lines: grid cells change them through setData,
 * while the party box and the check boxes below the grid write into the current row. The totals
 * follow the model's signals, so code that alters an amount directly has to call Changed. The
 * controller also carries the account and the rate used last from line to line. Deleted lines stay
 * in the model, marked, until Save has passed them on.
 */
#include "settlements/cash/windows/E_KasaBankRodzina.h"

#include "settlements/windows/E_Rozliczenie.h"

#include "dictionaries/currencies/CurrencyWindows.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace KasaBankKinds;

namespace {

// Decides whether a new line starts as a receipt or a payment. The debit side is the answer when
// there are no settings and when the key is not set.
bool defaultSideWn()
{
    IRegKelt *reg = RegKelt();
    return !reg || reg->ReadBool(u"Edycja_Rodzinna_Domyslnie_BN_WN"_s, true, u"OPNGINFOPATH"_s);
}

// The category columns' cells are chosen from their values.
class TCategoryDelegate : public QStyledItemDelegate {
public:
    TCategoryDelegate(TKasaBankLinesModel *Model, QObject *parent) : QStyledItemDelegate(parent), m_model(Model) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The two grid columns stand for entries 1 and 2 of Categories; entry 0 has no column in
        // this grid.
        const int column = index.column() == TKasaBankLinesModel::ColKat1 ? 1 : 2;
        if (size_t(column) >= m_model->Categories.size())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        // The blank entry carries key 0, which CategoryText shows as an empty cell, so choosing it
        // takes the category off the line.
        combo->addItem(QString(), 0);
        for (const auto &[key, text] : m_model->Categories[size_t(column)].Values)
            combo->addItem(text, key);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The edit role of a category cell is its key, not its text, so it can be looked up here.
        // A key that is not among the values selects the blank entry.
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(std::max(0, combo->findData(index.data(Qt::EditRole))));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Writes the chosen key; passing the visible text on would end as 0 in setData, which
        // converts the value with toInt.
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            model->setData(index, combo->currentData(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TKasaBankLinesModel *m_model;
};

}   // namespace

// Turns a stored key into the text of its column. A key without a value there is shown as its
// number, so 17 appears as "17" and not as an empty cell that would look unset.
QString TKasaBankLinesModel::CategoryText(int Category, int Key) const
{
    if (Key == 0)
        return QString();
    if (size_t(Category) < Categories.size())
        for (const auto &[key, text] : Categories[size_t(Category)].Values)
            if (key == Key)
                return text;
    return QString::number(Key);
}

int TKasaBankLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Lines.size());
}

int TKasaBankLinesModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TKasaBankLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // Indexed by the section, so the order must match the column constants. The category columns
    // have no entry here and are answered before the array is read.
    static const char *names[] = {"Poz.", "Rodzaj", "Data", "Kontrahent", "Opis", "Wn", "Ma", "Konto FK", "Konto FK 5*"};
    if (section == ColKat1 || section == ColKat2) {
        const size_t column = section == ColKat1 ? 1 : 2;
        return column < Categories.size() ? Categories[column].Name : QString();
    }
    return QString::fromUtf8(names[section]);
}

Qt::ItemFlags TKasaBankLinesModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A deleted line stays visible but can no longer be edited.
    if (!index.isValid() || Lines[size_t(index.row())].Deleted)
        return f;
    switch (index.column()) {
    case ColOpis:
    case ColWn:
    case ColMa:
    case ColKonto:
    case ColKonto2:
    case ColKat1:
    case ColKat2:
        return f | Qt::ItemIsEditable;
    case ColData:
        // In a bank statement the lines share the date of the header, which Save writes into each
        // of them, so only cash lines have a date of their own to edit.
        return Cash ? f | Qt::ItemIsEditable : f;
    default:
        return f;
    }
}

QVariant TKasaBankLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TKasaBankLine &l = Lines[size_t(index.row())];
    // The strike-out is the only sign in the grid that a line will go with the next save.
    if (role == Qt::FontRole && l.Deleted) {
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    if (role == Qt::TextAlignmentRole && (index.column() == ColWn || index.column() == ColMa))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (index.column()) {
    case ColPozycja: return u"%1/%2"_s.arg(l.PozycjaWyciagu).arg(l.Podpozycja);
    case ColRodzaj: return Symbol(l.Rodzaj);
    case ColData: return l.DataWystaw == 0 ? QString() : DateTimeToQDate(l.DataWystaw).toString(u"yyyy-MM-dd"_s);
    case ColKontrahent: return l.KontrSymbol;
    case ColOpis: return l.Opis;
    // A zero amount is shown blank, so that only the side in use catches the eye, but it opens for
    // editing as "0,00", a text that can be read as an amount.
    case ColWn: return l.Deleted || l.Wn() == Currency() ? (role == Qt::EditRole ? u"0,00"_s : u" "_s) : MoneyText(l.Wn());
    case ColMa: return l.Deleted || l.Ma() == Currency() ? (role == Qt::EditRole ? u"0,00"_s : u" "_s) : MoneyText(l.Ma());
    case ColKonto: return l.KontoFK;
    case ColKonto2: return l.KontoFK2;
    // The editor needs the key and the cell its text, so the two roles differ here.
    case ColKat1: return role == Qt::EditRole ? QVariant(l.KatCol[1]) : QVariant(CategoryText(1, l.KatCol[1]));
    case ColKat2: return role == Qt::EditRole ? QVariant(l.KatCol[2]) : QVariant(CategoryText(2, l.KatCol[2]));
    default: return QVariant();
    }
}

bool TKasaBankLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    TKasaBankLine &l = Lines[size_t(index.row())];
    switch (index.column()) {
    case ColOpis: l.Opis = value.toString(); break;
    case ColKonto:
        l.KontoFK = value.toString().trimmed();
        // Remembered for CopyLastAccount. Clearing a cell does not count, so the account typed
        // before it remains available.
        if (Controller && !l.KontoFK.isEmpty())
            Controller->LastKontoFK = l.KontoFK;
        break;
    case ColKonto2: l.KontoFK2 = value.toString().trimmed(); break;
    case ColKat1: l.KatCol[1] = value.toInt(); break;
    case ColKat2: l.KatCol[2] = value.toInt(); break;
    case ColData: {
        const QDate d = QDate::fromString(value.toString().trimmed(), u"yyyy-MM-dd"_s);
        // Returning false keeps the old date; the same holds below for an amount that cannot be
        // read.
        if (!d.isValid())
            return false;
        l.DataWystaw = QDateToDateTime(d);
        break;
    }
    case ColWn:
    case ColMa: {
        Currency amount;
        if (!ParseMoney(value.toString(), amount))
            return false;
        // The column alone decides the side, so a typed sign is dropped: -50 entered under Wn
        // becomes 50 under Wn.
        if (amount < Currency())
            amount = -amount;
        // A zero confirmed under Ma is ignored when the line has no Ma amount. A line with 100
        // under Wn therefore keeps it when the user merely passes through its Ma cell, while a
        // zero over an existing Ma amount is taken.
        if (index.column() == ColWn)
            TKasaBankRules::SetWn(l, amount);
        else if (amount != Currency() || l.Ma() != Currency())
            TKasaBankRules::SetMa(l, amount);
        break;
    }
    default: return false;
    }
    // Reached only when a value was taken; the signal redraws the row and brings the totals up to
    // date.
    Changed(index.row());
    return true;
}

// Replaces all lines at once. Views drop their current cell on a model reset, so a caller that
// needs a current row has to set it again.
void TKasaBankLinesModel::Reset(std::vector<TKasaBankLine> NewLines)
{
    beginResetModel();
    Lines = std::move(NewLines);
    endResetModel();
}

void TKasaBankLinesModel::Append(const TKasaBankLine &Line)
{
    beginInsertRows(QModelIndex(), int(Lines.size()), int(Lines.size()));
    Lines.push_back(Line);
    endInsertRows();
}

// Announces the whole row, since one change can touch several cells: choosing a party may fill in
// the FK account as well.
void TKasaBankLinesModel::Changed(int Row) { emit dataChanged(index(Row, 0), index(Row, ColumnCount - 1)); }

// Builds the controls, connects the signals and only then loads the lines. Without a controller it
// works in bank mode with no registers, no parties and a zero opening balance, and Save refuses.
TEKasaBankRodzina::TEKasaBankRodzina(TINgPoCOMKasaBank *Controller, int NrKasy, const QString &Number,
                                     const QDate &Date, bool New, QWidget *parent)
    : QDialog(parent), m_controller(Controller), m_nrkasy(NrKasy), m_cash(Controller && Controller->CashMode())
{
    setObjectName(u"EKasaBankRodzina"_s);
    setWindowTitle(m_cash ? CashCaption : BankCaption);
    auto *header = new QGridLayout;
    ENumber = new QLineEdit(Number, this);
    ENumber->setObjectName(u"Nrraportu"_s);
    // The number of a cash report is not typed: the server gives it, and Save puts it here
    // afterwards.
    ENumber->setReadOnly(m_cash);
    ENumber->setPlaceholderText(m_cash ? u"(bieżący raport kasy)"_s : QString());
    auto *numberLabel = new QLabel(m_cash ? u"Numer raportu"_s : u"Numer &wyciągu"_s, this);
    numberLabel->setBuddy(ENumber);
    EDate = new QDateEdit(Date.isValid() ? Date : QDate::currentDate(), this);
    EDate->setObjectName(u"datawystaw"_s);
    EDate->setCalendarPopup(true);
    EDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    auto *dateLabel = new QLabel(u"&Data wystawienia"_s, this);
    dateLabel->setBuddy(EDate);
    LRegister = new QLabel(this);
    LRegister->setObjectName(u"KasaBankStr"_s);
    LOpeningCaption = new QLabel(m_cash ? u"BO"_s : u"Saldo poprz."_s, this);
    LOpening = new QLabel(this);
    LOpening->setObjectName(u"LOpening"_s);
    LClosing = new QLabel(this);
    LClosing->setObjectName(u"LClosing"_s);
    LDifference = new QLabel(this);
    LDifference->setObjectName(u"LDifference"_s);
    for (QLabel *l : {LOpening, LClosing, LDifference}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(fontMetrics().horizontalAdvance(u"-9 999 999,99"_s) + 8);
    }
    header->addWidget(numberLabel, 0, 0);
    header->addWidget(ENumber, 0, 1);
    header->addWidget(dateLabel, 0, 2);
    header->addWidget(EDate, 0, 3);
    header->addWidget(new QLabel(m_cash ? u"Kasa:"_s : u"Bank:"_s, this), 0, 4);
    header->addWidget(LRegister, 0, 5);
    header->addWidget(LOpeningCaption, 1, 0);
    header->addWidget(LOpening, 1, 1);
    header->addWidget(new QLabel(u"Saldo nast."_s, this), 1, 2);
    header->addWidget(LClosing, 1, 3);
    header->addWidget(new QLabel(u"Suma(Wn)-Suma(Ma)"_s, this), 1, 4);
    header->addWidget(LDifference, 1, 5);
    EDeclared = new QLineEdit(this);
    EDeclared->setObjectName(u"EDeclared"_s);
    auto *declaredLabel = new QLabel(u"Podaj wartość Salda:"_s, this);
    declaredLabel->setBuddy(EDeclared);
    header->addWidget(declaredLabel, 2, 0);
    header->addWidget(EDeclared, 2, 1);
    IRegKelt *reg = RegKelt();
    // Only bank statements can ask for a declared balance, and only when the setting is on; Save
    // tests the same flag before it compares.
    DeclaredBalanceCheck = !m_cash && reg && reg->ReadBool(u"Kontrola_salda_w_wyciagu_bankowym"_s, false);
    declaredLabel->setVisible(DeclaredBalanceCheck);
    EDeclared->setVisible(DeclaredBalanceCheck);
    header->setColumnStretch(5, 1);

    Model = new TKasaBankLinesModel(this);
    Model->Cash = m_cash;
    Model->Controller = m_controller;
    // Read before the grid is set up, because the hiding of the category columns below depends on
    // them. They are those of the date the editor opens with.
    if (m_controller)
        Model->Categories = m_controller->CategoryColumns(EDate->date());
    Grid = new QTableView(this);
    Grid->setObjectName(u"GL"_s);
    Grid->setModel(Model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(false);
    Grid->horizontalHeader()->setSectionResizeMode(TKasaBankLinesModel::ColOpis, QHeaderView::Stretch);
    Grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    Grid->setColumnHidden(TKasaBankLinesModel::ColData, !m_cash);
    Grid->setColumnHidden(TKasaBankLinesModel::ColKonto2, !(reg && reg->ReadBool(u"Drugie_konto_w_KW"_s, false)));
    // A category column is hidden both when the list is too short to have it and when it has no
    // values to choose from.
    for (const int column : {1, 2})
        Grid->setColumnHidden(column == 1 ? TKasaBankLinesModel::ColKat1 : TKasaBankLinesModel::ColKat2,
                              size_t(column) >= Model->Categories.size() || Model->Categories[size_t(column)].Values.empty());
    // One delegate serves both columns, as it finds the category from the index. The view does not
    // take ownership of it, hence the Grid as its parent.
    auto *categories = new TCategoryDelegate(Model, Grid);
    Grid->setItemDelegateForColumn(TKasaBankLinesModel::ColKat1, categories);
    Grid->setItemDelegateForColumn(TKasaBankLinesModel::ColKat2, categories);

    auto *lineBox = new QHBoxLayout;
    CBKontrahent = new QComboBox(this);
    CBKontrahent->setObjectName(u"kontrGUID"_s);
    CBKontrahent->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBKontrahent->setMinimumContentsLength(24);
    auto *partyLabel = new QLabel(u"&Kontrahent pozycji:"_s, this);
    partyLabel->setBuddy(CBKontrahent);
    CBRozrachunek = new QCheckBox(u"Dokument podlega rozliczeniom"_s, this);
    CBRozrachunek->setObjectName(u"rozrachunek"_s);
    auto *settle = new QPushButton(u"Rozliczaj"_s, this);
    settle->setObjectName(u"Rozliczaj"_s);
    lineBox->addWidget(partyLabel);
    lineBox->addWidget(CBKontrahent, 1);
    lineBox->addWidget(CBRozrachunek);
    CBBlokadaFifo = new QCheckBox(u"Nie naliczaj RK fifo"_s, this);
    CBBlokadaFifo->setObjectName(u"blokada_fifo"_s);
    lineBox->addWidget(CBBlokadaFifo);
    lineBox->addWidget(settle);

    auto *buttons = new QDialogButtonBox(this);
    auto *add = buttons->addButton(u"Dodaj pozycję"_s, QDialogButtonBox::ActionRole);
    auto *remove = buttons->addButton(u"Usuń pozycję"_s, QDialogButtonBox::ActionRole);
    auto *save = buttons->addButton(u"Zapisz"_s, QDialogButtonBox::AcceptRole);
    save->setAutoDefault(false);
    // Kept because SetViewOnly hides these three buttons.
    m_save = save;
    m_add = add;
    m_remove = remove;
    buttons->addButton(u"&Anuluj"_s, QDialogButtonBox::RejectRole);
    connect(add, &QPushButton::clicked, this, &TEKasaBankRodzina::AddLine);
    connect(remove, &QPushButton::clicked, this, &TEKasaBankRodzina::DeleteLine);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Save())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Adds a key that works wherever the focus is in the dialog. The action has to be added to the
    // dialog itself, as one without a widget would not react to its key.
    const auto shortcut = [this](const QKeySequence &key, auto slot) {
        auto *a = new QAction(this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    shortcut(QKeySequence(Qt::Key_Insert), [this] { AddLine(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { DeleteLine(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), [this] {
        if (Save())
            accept();
    });
    // Settles the current line. The document has to be stored before its dialog opens, so the
    // whole set is saved first, and a refused save ends here with the editor still open.
    const auto settleCurrent = [this] {
        const int row = currentRow();
        if (row < 0)
            return;
        takeCurrentParty();
        TKasaBankLine &l = Model->Lines[size_t(row)];
        // Checked before the save because Save takes the settlement mark off a line without a
        // party, and the mark set below would be lost.
        if (l.KontrGUID.isEmpty()) {
            ScreenMessage(u"Wybierz kontrahenta pozycji: rozliczenia łączą dokumenty jednego płatnika."_s);
            return;
        }
        l.Rozrachunek = true;
        if (!Save())
            return;
        ShowSettlementDialog(Model->Lines[size_t(row)].GUID, this);
    };
    connect(settle, &QPushButton::clicked, this, settleCurrent);
    shortcut(QKeySequence(Qt::Key_F11), settleCurrent);
    // The grid's menu.
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Adds an entry to the grid's context menu. One with a key is added to the dialog too, so the
    // key also works from the header fields.
    const auto gridAction = [this](const QString &caption, const char *name, const QKeySequence &key, auto slot) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, slot);
        Grid->addAction(a);
        return a;
    };
    // Adding and deleting get no key here, since Insert and Ctrl+Delete are already bound above; a
    // second action with the same key would make it ambiguous and neither would run.
    gridAction(u"Dodaj pozycję"_s, "ActionDodaj", QKeySequence(), [this] { AddLine(); });
    gridAction(u"Usuń pozycję"_s, "ActionUsun", QKeySequence(), [this] { DeleteLine(); });
    ActionCopyAccount = gridAction(u"Przepisz ost. edyt. konto"_s, "ActionPrzepiszKonto", QKeySequence(Qt::Key_F8),
                                   [this] { CopyLastAccount(); });
    ActionRateForAll = gridAction(u"Ustaw kurs dla wszystkich pozycji"_s, "ActionKursDlaWszystkich", QKeySequence(),
                                  [this] { SetRateForAllLines(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(Grid, 1);
    layout->addLayout(lineBox);
    layout->addWidget(buttons);

    // Zero stands for a register kept in zlotys.
    int currency = 0;
    if (m_controller) {
        for (const TRegisterItem &r : m_controller->Registers())
            if (r.Idn == m_nrkasy) {
                LRegister->setText(r.Name);
                currency = r.Waluta;
            }
        m_parties = m_controller->Counterparties();
    }
    // Takes entry 0, so the party at entry n is m_parties[n - 1]; takeCurrentParty relies on this
    // shift.
    CBKontrahent->addItem(u"(brak)"_s);
    for (const TPartyItem &p : m_parties)
        CBKontrahent->addItem(p.Symbol + u" - "_s + p.Name, p.GUID);
    // Only a register in another currency has exchange differences.
    CBBlokadaFifo->setVisible(currency != 0);
    // activated comes only from the user's choice, unlike toggled below, which is also sent when
    // code changes a box.
    connect(CBKontrahent, &QComboBox::activated, this, [this] { takeCurrentParty(); });
    connect(CBRozrachunek, &QCheckBox::toggled, this, [this](bool on) {
        if (const int row = currentRow(); row >= 0)
            Model->Lines[size_t(row)].Rozrachunek = on;
    });
    connect(CBBlokadaFifo, &QCheckBox::toggled, this, [this](bool on) {
        if (const int row = currentRow(); row >= 0)
            Model->Lines[size_t(row)].BlokadaFifo = on;
    });
    // Connected before the lines are loaded, so the first reset or added line already fills in the
    // totals and the controls below the grid.
    connect(Model, &QAbstractItemModel::dataChanged, this, &TEKasaBankRodzina::updateTotals);
    connect(Model, &QAbstractItemModel::rowsInserted, this, &TEKasaBankRodzina::updateTotals);
    connect(Model, &QAbstractItemModel::modelReset, this, &TEKasaBankRodzina::updateTotals);
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TEKasaBankRodzina::currentChanged);

    std::vector<TKasaBankLine> lines;
    // A bank statement is looked up by its number and date, a cash report by its number alone,
    // hence the empty date.
    if (m_controller && !New && !Number.isEmpty())
        lines = m_controller->LoadSet(m_nrkasy, Number, m_cash ? QDate() : EDate->date());
    // Has to be known before the reset below, which makes updateTotals compute the closing balance
    // from it.
    m_opening = m_controller ? m_controller->GetOpeningBalance(Number, m_nrkasy, EDate->date(), EDate->date())
                             : Currency();
    Model->Reset(std::move(lines));
    // A new set, or one for which nothing was loaded, starts with one line, so there is a row to
    // type into and to make current.
    if (Model->Lines.empty())
        AddLine();
    Grid->setCurrentIndex(Model->index(0, TKasaBankLinesModel::ColWn));
    Grid->resizeColumnsToContents();
    // Amounts typed later fit their columns; the description keeps room.
    const int money = fontMetrics().horizontalAdvance(u"9 999 999,99"_s) + 12;
    for (const int column : {int(TKasaBankLinesModel::ColWn), int(TKasaBankLinesModel::ColMa)})
        Grid->setColumnWidth(column, std::max(Grid->columnWidth(column), money));
    Grid->setColumnWidth(TKasaBankLinesModel::ColOpis,
                         std::max(Grid->columnWidth(TKasaBankLinesModel::ColOpis), fontMetrics().horizontalAdvance(u'M') * 12));
    int columns = Grid->frameWidth() * 2 + 24;
    for (int c = 0; c < TKasaBankLinesModel::ColumnCount; ++c)
        if (!Grid->isColumnHidden(c))
            columns += Grid->columnWidth(c);
    // Proposes the closing balance at opening and does not follow later changes. If it says 1
    // 200,00 and the edited lines close at 1 250,00, Save refuses until the user types the new
    // balance.
    EDeclared->setText(MoneyText(Totals().Closing));
    // Wide enough for its columns, never beyond the screen it opens on.
    const int room = screen() ? screen()->availableGeometry().width() * 9 / 10 : sizeHint().width();
    resize(std::min(room, std::max({sizeHint().width(), columns, fontMetrics().horizontalAdvance(u'M') * 70})),
           sizeHint().height());
}

// Gives -1 when no cell is current or the index lies beyond the lines; callers test for it before
// they index Lines.
int TEKasaBankRodzina::currentRow() const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() && size_t(i.row()) < Model->Lines.size() ? i.row() : -1;
}

void TEKasaBankRodzina::currentChanged()
{
    const int row = currentRow();
    const bool has = row >= 0;
    // View-only has to be asked here too, because this runs at each change of row and would
    // otherwise enable the controls that SetViewOnly disabled.
    CBKontrahent->setEnabled(has && !m_viewOnly);
    CBRozrachunek->setEnabled(has && !m_viewOnly);
    CBBlokadaFifo->setEnabled(has && !m_viewOnly);
    if (!has)
        return;
    const TKasaBankLine &l = Model->Lines[size_t(row)];
    // Filling the controls from the line is not an edit by the user, so their signals are held
    // back until the end of the method.
    const QSignalBlocker b1(CBKontrahent), b2(CBRozrachunek), b3(CBBlokadaFifo);
    // A line without a party, or with one missing from the list, shows "(brak)".
    CBKontrahent->setCurrentIndex(std::max(0, CBKontrahent->findData(l.KontrGUID)));
    CBRozrachunek->setChecked(l.Rozrachunek);
    CBBlokadaFifo->setChecked(l.BlokadaFifo);
}

// Copies the party shown in the box into the current line: entry 3 gives m_parties[2]. Besides the
// user's choice, Save and the settlement call it, so that both work with what the box shows.
void TEKasaBankRodzina::takeCurrentParty()
{
    const int row = currentRow();
    if (row < 0)
        return;
    TKasaBankLine &l = Model->Lines[size_t(row)];
    const int index = CBKontrahent->currentIndex();
    if (index > 0 && size_t(index - 1) < m_parties.size()) {
        const TPartyItem &p = m_parties[size_t(index - 1)];
        l.KontrGUID = p.GUID;
        l.KontrSymbol = p.Symbol;
        l.KontrNazwa = p.Name;
        // The party's account is only a proposal and does not replace one already entered.
        if (l.KontoFK.isEmpty())
            l.KontoFK = p.KontoFK;
    } else {
        // GUID, symbol and name go together, as Save judges by the GUID whether there is a party
        // while the grid shows the symbol.
        l.KontrGUID.clear();
        l.KontrSymbol.clear();
        l.KontrNazwa.clear();
    }
    Model->Changed(row);
}

void TEKasaBankRodzina::CopyLastAccount()
{
    const int row = currentRow();
    if (row < 0 || m_viewOnly || Model->Lines[size_t(row)].Deleted)
        return;
    const QString account = m_controller ? m_controller->LastKontoFK : QString();
    if (account.isEmpty()) {
        ScreenMessage(u"Nie wpisano jeszcze żadnego konta FK do przepisania."_s);
        return;
    }
    TKasaBankLine &l = Model->Lines[size_t(row)];
    // An account already on the line is replaced only after the user agrees.
    if (!l.KontoFK.isEmpty() && !ScreenQuestion(u"Konto nie jest puste. Czy na pewno zmienić konto?"_s, false))
        return;
    l.KontoFK = account;
    Model->Changed(row);
}

// Sets the rate on lines that already have one and remembers it for lines added later. A zero rate
// is left alone: 4,25, 0 and 4,30 become 4,28, 0 and 4,28 when 4,28 is chosen.
void TEKasaBankRodzina::ApplyRate(Currency Rate)
{
    if (m_controller)
        m_controller->LastKurs = Rate;
    for (size_t i = 0; i < Model->Lines.size(); ++i)
        if (Model->Lines[i].Kurs != Currency()) {
            Model->Lines[i].Kurs = Rate;
            Model->Changed(int(i));
        }
}

void TEKasaBankRodzina::SetRateForAllLines()
{
    if (m_viewOnly || !m_controller)
        return;
    // Stays zero when the register is not in the list, which is then treated like one kept in
    // zlotys.
    int currency = 0;
    for (const TRegisterItem &r : m_controller->Registers())
        if (r.Idn == m_nrkasy)
            currency = r.Waluta;
    if (currency == 0) {
        ScreenMessage(m_cash ? u"Kasa prowadzona jest w złotych: kurs pozycji jest równy 1."_s
                             : u"Rachunek prowadzony jest w złotych: kurs pozycji jest równy 1."_s);
        return;
    }
    ICurrencyWindows *windows = CurrencyWindows();
    if (!windows) {
        ScreenMessage(u"Wybór kursu waluty nie jest dostępny w tym programie."_s);
        return;
    }
    TDateTime day = QDateToDateTime(EDate->date());
    double rate = 0;
    QString table;
    // A rate of zero must not reach ApplyRate: it would clear the rates, and lines without one are
    // skipped at the next choice.
    if (!windows->ChooseRate(currency, day, rate, table, DWaluty()) || rate <= 0)
        return;
    ApplyRate(Currency::FromDouble(rate));
}

// Called after the constructor, since it changes controls that must exist. There is no way back to
// editing for this dialog.
void TEKasaBankRodzina::SetViewOnly()
{
    m_viewOnly = true;
    setWindowTitle(windowTitle() + u" (tylko do odczytu: dokument zadekretowany)"_s);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QPushButton *b : {m_save, m_add, m_remove})
        if (b)
            b->hide();
    // Found by its text, which has to stay the same as the one given in the constructor.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == u"&Anuluj"_s)
            b->setText(u"&Zamknij"_s);
    // Covers only the menu's actions. The keys bound to the dialog itself stay active, and
    // AddLine, DeleteLine and Save turn them away by m_viewOnly.
    for (QAction *a : Grid->actions())
        a->setEnabled(false);
    // Disabled directly because currentChanged does so only at the next change of row.
    CBKontrahent->setEnabled(false);
    CBRozrachunek->setEnabled(false);
    CBBlokadaFifo->setEnabled(false);
    ENumber->setReadOnly(true);
    EDate->setEnabled(false);
    EDeclared->setReadOnly(true);
}

void TEKasaBankRodzina::AddLine()
{
    if (m_viewOnly)
        return;
    const bool wn = defaultSideWn();
    // For the debit side a cash register gets KP and a bank BNWN; for the credit side KW and BNMA.
    const int kind = m_cash ? (wn ? KP : KW) : (wn ? BNWN : BNMA);
    TKasaBankLine l = TINgPoCOMKasaBank::NewSetLine(Model->Lines, kind, m_nrkasy, ENumber->text().trimmed(),
                                                    QDateToDateTime(EDate->date()));
    // The rate chosen last stands for the new line's.
    if (m_controller && m_controller->LastKurs != Currency())
        l.Kurs = m_controller->LastKurs;
    Model->Append(l);
    const int row = int(Model->Lines.size()) - 1;
    // Puts the cursor on the amount of the side the kind stands for, so that the user can type it
    // at once.
    Grid->setCurrentIndex(Model->index(row, wn ? TKasaBankLinesModel::ColWn : TKasaBankLinesModel::ColMa));
    Grid->setFocus();
}

// Only marks the line. It stays in the model so that Save can hand it to the controller, and is
// dropped once the save has succeeded.
void TEKasaBankRodzina::DeleteLine()
{
    const int row = currentRow();
    if (row < 0 || m_viewOnly)
        return;
    TKasaBankLine &l = Model->Lines[size_t(row)];
    l.Deleted = true;
    // The amount is cleared with the mark, so a deleted line carries no money.
    l.Zaplacono = Currency();
    Model->Changed(row);
    // Moves on to the next line, which lets repeated Ctrl+Delete go down the grid; on the last
    // line the cursor stays.
    if (row + 1 < int(Model->Lines.size()))
        Grid->setCurrentIndex(Model->index(row + 1, Grid->currentIndex().column()));
}

TReportTotals TEKasaBankRodzina::Totals() const { return TReportTotals::Of(m_opening, Model->Lines); }

void TEKasaBankRodzina::updateTotals()
{
    const TReportTotals t = Totals();
    LOpening->setText(MoneyText(t.Opening));
    LClosing->setText(MoneyText(t.Closing));
    LDifference->setText(MoneyText(t.Difference));
}

// Saves the whole set or nothing of it as far as the editor is concerned: after a refusal the
// dialog keeps its lines, with the deletions still marked, and the user can correct them and try
// again.
bool TEKasaBankRodzina::Save()
{
    if (!m_controller || m_viewOnly)
        return false;
    takeCurrentParty();
    const TReportTotals t = Totals();
    if (DeclaredBalanceCheck) {
        Currency declared;
        // Text that is not an amount is refused like a wrong balance. The typed value is rounded
        // to two places before it is compared.
        if (!ParseMoney(EDeclared->text(), declared) || RoundTo2(declared) != t.Closing) {
            ScreenError(u"Zadeklarowana na początku kwota salda: %1\rnie pokrywa się z saldem wyciągu."_s.arg(
                MoneyText(declared)));
            return false;
        }
    }
    bool zero = false;
    for (TKasaBankLine &l : Model->Lines) {
        // Statement lines take the date and the number from the header at this point, so later
        // changes there reach lines added earlier. Cash lines keep their own dates, and their
        // report number is the server's.
        if (!m_cash)
            l.DataWystaw = QDateToDateTime(EDate->date());
        if (!m_cash)
            l.NrRaportu = ENumber->text().trimmed();
        // A settlement joins documents of one payer, so a line without a party cannot be subject
        // to it.
        if (l.KontrGUID.isEmpty())
            l.Rozrachunek = false;
        // Deleted lines are left out, because DeleteLine set their amounts to zero.
        zero = zero || (!l.Deleted && l.Zaplacono == Currency());
    }
    // Only a warning; the save goes on.
    if (m_cash && zero)
        ScreenMessage(u"Uwaga! Jedna z pozycji dokumentu ma kwotę zerową."_s);
    // The controller works on a copy, which replaces the model's lines only after a success.
    std::vector<TKasaBankLine> lines = Model->Lines;
    if (const QString refusal = m_controller->Save(lines); !refusal.isEmpty()) {
        ScreenError(refusal);
        return false;
    }
    // What the server stored (a cash report's number among it).
    std::vector<TKasaBankLine> kept;
    for (const TKasaBankLine &l : lines)
        if (!l.Deleted)
            kept.push_back(l);
    // When all lines were deleted there is none to read the number from, and the field keeps its
    // text.
    if (!kept.empty())
        ENumber->setText(kept.front().NrRaportu);
    // Needed although "Zapisz" closes the dialog: settling saves and leaves it open, and the next
    // save has to start from what is stored. The reset also refreshes the totals.
    Model->Reset(std::move(kept));
    return true;
}

bool EditKasaBankSet(TINgPoCOMKasaBank *Controller, int NrKasy, const QString &Number, const QDate &Date, bool New,
                     QWidget *parent, bool ViewOnly)
{
    TEKasaBankRodzina editor(Controller, NrKasy, Number, Date, New, parent);
    if (ViewOnly)
        editor.SetViewOnly();
    // Save returns false in view-only mode, so such a dialog can only be closed by rejecting it
    // and the result is false.
    return editor.exec() == QDialog::Accepted;
}
