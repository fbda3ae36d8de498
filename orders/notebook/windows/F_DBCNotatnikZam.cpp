/*
 * Shows a notebook of goods rows to order in a grid, with panes for the current item's stock per
 * warehouse, open supplier orders and sales sums, and turns the rows into registered supplier
 * orders. A wizard collects the filter, OpenNotebook or LoadNotebook fills the shared Notebook
 * object, and the models are then reset and the row filters applied again. Grid row numbers serve
 * directly as indexes into Notebook.Rows, so filtering hides rows and doesn't remove them. Edits
 * come back as dataChanged, which leads through notebookChanged and currentChanged to the sum line
 * and the side panes. Methods that replace or rearrange rows must reset the model first, then
 * apply the filters, then call notebookChanged.
 */
#include "orders/notebook/windows/F_DBCNotatnikZam.h"

#include "orders/notebook/windows/NotebookModel.h"

#include "orders/documents/OrderEditorWindow.h"
#include "orders/turnover/windows/F_DBCZObrotyZamowien.h"
#include "trade/editors/windows/E_HistCenZakupOferta.h"
#include "goods/towary/windows/GoodsRegisterAccess.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "dictionaries/treedict/windows/DictTreeView.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "settings/RegKelt.h"
#include "core/Exceptions.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ShellServices.h"
#include "user/UprawnieniaList.h"
#include "services/ScreenApplication.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int NotebookPlaceRow = 166;

// Fetched anew for each operation and not kept. The result is null when there is no connect
// support, so callers test it before they read or register anything.
TSQLConnection *connection()
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->GetConnection() : nullptr;
}

void fill(QComboBox *box, const QList<TNotebookChoice> &choices)
{
    for (const TNotebookChoice &c : choices)
        box->addItem(c.Text, c.Key);
}

QString amount(double v) { return QLocale(QLocale::Polish).toString(v, 'f', 2); }

// A command under a right key: allowed unless the user's rights hold the
// key at level 0.
bool allowedUnlessDenied(const QString &key)
{
    // With no current user the answer is false, so an action guarded this way is off until someone
    // is logged in when the window is built.
    const IUser *user = CurrentUser();
    if (!user)
        return false;
    const auto *list = dynamic_cast<const TUprawnieniaList *>(user);
    // The level counts only when the key is listed or the user is not a TUprawnieniaList. A list
    // without the key gives true at once; a listed key at level 0 gives false, at level 1 true.
    return (list && !list->HasKey(key)) || user->GetLevel(key) > 0;
}

}   // namespace

// The stock of the current goods item per warehouse.
class TNotebookStockModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    QList<TNotebookStock> Rows;
    // The quantity being ordered in the notebook's current row. It is the same for all stock lines
    // and enters only the last column.
    double Ile = 0;
    // The whole model is reset because the new item may have another number of warehouses. The
    // reset also drops the current line of the stock grid, after which CopyShortageToIle falls
    // back to the first line.
    void Set(const QList<TNotebookStock> &rows, double ile)
    {
        beginResetModel();
        Rows = rows;
        Ile = ile;
        endResetModel();
    }
    // A flat table: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(Rows.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 8; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const char16_t *t[] = {u"Magazyn", u"Ilość", u"Stan min", u"Zam.DD", u"Zam.OO", u"Brakuje...",
                                      u"Potencjalnie", u"Gdy zamówimy"};
        // The test s < 8 comes before t[s] is read; the conditional evaluates just the chosen
        // branch, so a larger section number never indexes the array.
        return o == Qt::Horizontal && role == Qt::DisplayRole && s < 8 ? QVariant(QString::fromUtf16(t[s])) : QVariant();
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || i.row() >= Rows.size())
            return {};
        const TNotebookStock &s = Rows[i.row()];
        // What would be left once both kinds of open orders are settled. With 10 in stock, 4 in
        // zamowiono_OO and 6 in zamowiono it is 10 - 4 + 6 = 12; with Ile 5 the last column shows
        // 17. It can go below zero.
        const double potential = s.Ilosc - s.zamowiono_OO + s.zamowiono;
        if (role == Qt::TextAlignmentRole && i.column() > 0)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (i.column()) {
        case 0: return QString::number(s.idnmagazynu);
        case 1: return amount(s.Ilosc);
        case 2: return amount(s.stan_minimalny);
        case 3: return amount(s.zamowiono);
        case 4: return amount(s.zamowiono_OO);
        // A positive Braki is printed as the missing quantity, a negative one means more than the
        // minimum and reads OK, and exactly 0 reads Minimum.
        case 5: return s.Braki > 0 ? amount(s.Braki) : s.Braki < 0 ? u"OK"_s : u"Minimum"_s;
        case 6: return amount(potential);
        case 7: return amount(potential + Ile);
        default: return {};
        }
    }
};

// The open supplier order positions of the current goods item.
class TNotebookOrdersModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // GoToOrder looks up the order by the grid's row number, so the sequence here has to stay the
    // sequence shown. A sorting proxy between the model and the grid would need an index mapping
    // there.
    QList<TNotebookOpenOrder> Rows;
    void Set(const QList<TNotebookOpenOrder> &rows)
    {
        // The reset brackets the swap so that the view never asks for a row by the old count while
        // the new list is in place.
        beginResetModel();
        Rows = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(Rows.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 8; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const char16_t *t[] = {u"Nr.zamw.", u"Nr.zamw.kontr.", u"Data wystaw.", u"Termin realiz.",
                                      u"Ilość",    u"Zrealizowano",   u"Mag.",         u"Kontrahent"};
        return o == Qt::Horizontal && role == Qt::DisplayRole && s < 8 ? QVariant(QString::fromUtf16(t[s])) : QVariant();
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || i.row() >= Rows.size())
            return {};
        const TNotebookOpenOrder &o = Rows[i.row()];
        if (role == Qt::TextAlignmentRole && (i.column() == 4 || i.column() == 5 || i.column() == 6))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (i.column()) {
        case 0: return o.nrzamw;
        case 1: return o.nrzamwkontr;
        // Dates leave the model as formatted text, so sorting on these cells would go by day
        // first, not by time.
        case 2: return o.datawystaw.toString(u"dd-MM-yyyy"_s);
        case 3: return o.terminrealizacji.toString(u"dd-MM-yyyy"_s);
        case 4: return amount(o.ilosc);
        case 5: return amount(o.zrealizowano);
        case 6: return QString::number(o.idnmagazyn);
        case 7: return o.Kontrahent;
        default: return {};
        }
    }
};

// ---------------------------------------------------------------- the wizard

TENotatnikZamowienWizard::TENotatnikZamowienWizard(const TNotebookFilter &Filter,
                                                   const QList<TNotebookChoice> &Warehouses,
                                                   const QList<TNotebookChoice> &Currencies,
                                                   const QList<TNotebookChoice> &InternalOrders, QWidget *parent)
    : QDialog(parent)
{
    // The choices are handed in ready-made, so the dialog itself runs no query. Everything is
    // preset from Filter, and the caller reads the result back through Filter() after the dialog
    // is accepted.
    setObjectName(u"ENotatnikZamowienWizard"_s);
    setWindowTitle(Caption);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout();
    CBKind = new QComboBox(this);
    CBKind->setObjectName(u"CBKind"_s);
    // The kinds are added in numeric order from 0, so the index of an entry equals its kind. That
    // is why Filter.Kind can be used as the index two lines down.
    for (int k = 0; k < NotebookKindCount; ++k)
        CBKind->addItem(NotebookKindName(k), k);
    CBKind->setCurrentIndex(Filter.Kind);
    CBWarehouse = new QComboBox(this);
    CBWarehouse->setObjectName(u"CBWarehouse"_s);
    // Warehouse and currency numbers are held as decimal text in the item data. The lookups by
    // QString::number and the reading in Filter() depend on that form.
    CBWarehouse->addItem(u"Wszystkie magazyny"_s, QString::number(AllWarehouses));
    fill(CBWarehouse, Warehouses);
    // findData gives -1 for a warehouse that is not in the list; the lower bound of 0 then picks
    // the first entry, which is all warehouses.
    CBWarehouse->setCurrentIndex(std::max(0, CBWarehouse->findData(QString::number(Filter.Warehouse))));
    CBCurrency = new QComboBox(this);
    CBCurrency->setObjectName(u"CBCurrency"_s);
    fill(CBCurrency, Currencies);
    // Keeps one entry in the box when no currencies were read, so that there is always a current
    // choice to convert to a number.
    if (CBCurrency->count() == 0)
        CBCurrency->addItem(u"PLN"_s, u"0"_s);
    CBCurrency->setCurrentIndex(std::max(0, CBCurrency->findData(QString::number(Filter.Currency))));
    CBOrder = new QComboBox(this);
    CBOrder->setObjectName(u"CBOrder"_s);
    fill(CBOrder, InternalOrders);
    // An unknown or empty order selects the first one. If there are no internal orders the box
    // stays without a current item, and the check on OK catches that for the kind that needs one.
    CBOrder->setCurrentIndex(std::max(0, CBOrder->findData(Filter.OrderGUID)));
    CHDay = new QCheckBox(u"Tylko zamówienia z terminem przed"_s, this);
    CHDay->setChecked(Filter.Day.isValid());
    // The edit can't show an invalid date, so today stands in. The check box, not the edit, tells
    // whether a day was set.
    EDay = new QDateEdit(Filter.Day.isValid() ? Filter.Day : QDate::currentDate(), this);
    EDay->setCalendarPopup(true);
    EDay->setDisplayFormat(u"dd-MM-yyyy"_s);
    ETree = new QLineEdit(Filter.TreePath, this);
    ETree->setObjectName(u"ETree"_s);
    ETree->setPlaceholderText(u"cała kartoteka towarów"_s);
    form->addRow(u"Rodzaj notatnika"_s, CBKind);
    form->addRow(u"Magazyn"_s, CBWarehouse);
    form->addRow(u"Waluta cen zakupu"_s, CBCurrency);
    form->addRow(u"Zapotrzebowanie"_s, CBOrder);
    form->addRow(CHDay, EDay);
    form->addRow(u"Gałąź klasyfikacji"_s, ETree);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"&Anuluj"_s);
    // OK goes through this check and not straight to accept(), because the kind nkZapotrzebowanie
    // can't be opened without an internal order. On a missing order the dialog stays open with its
    // entries.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (CBKind->currentData().toInt() == nkZapotrzebowanie && CBOrder->currentData().toString().isEmpty()) {
            ScreenWarning(u"Wybierz zamówienie wewnętrzne (zapotrzebowanie)."_s);
            return;
        }
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(CBKind, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
    layout->addWidget(buttons);
    // The kind was preset before the signal was connected, so the enabled states have to be worked
    // out once by hand.
    kindChanged();
}

// Disabling leaves the entered values in place, so they come back when the user returns to the
// earlier kind; Filter() keeps them out of the result meanwhile.
void TENotatnikZamowienWizard::kindChanged()
{
    const int kind = CBKind->currentData().toInt();
    CBOrder->setEnabled(kind == nkZapotrzebowanie);
    CHDay->setEnabled(NotebookKindPerDay(kind));
    EDay->setEnabled(NotebookKindPerDay(kind));
}

// Builds a new filter from the widgets. The order and the day are filled in only for kinds that
// use them and otherwise keep their defaults, so a value left in a disabled field does not reach
// the notebook. An unchecked day box likewise leaves Day unset.
TNotebookFilter TENotatnikZamowienWizard::Filter() const
{
    TNotebookFilter f;
    f.Kind = CBKind->currentData().toInt();
    f.Warehouse = CBWarehouse->currentData().toString().toInt();
    f.Currency = CBCurrency->currentData().toString().toInt();
    f.TreePath = ETree->text().trimmed();
    if (f.Kind == nkZapotrzebowanie)
        f.OrderGUID = CBOrder->currentData().toString();
    if (NotebookKindPerDay(f.Kind) && CHDay->isChecked())
        f.Day = EDay->date();
    return f;
}

// ---------------------------------------------------------------- the window

TFDBCNotatnikZam::TFDBCNotatnikZam(QWidget *owner) : TFChild(owner)
{
    setObjectName(u"FDBCNotatnikZam"_s);
    SetStoreKey(u"FDBCNotatnikZam"_s);
    // The model gets the address of the Notebook member. Opening and loading must therefore change
    // that object in place, since the model would not follow a notebook stored elsewhere.
    m_model = new TNotebookModel(&Notebook, this);
    m_stock = new TNotebookStockModel(this);

    auto *body = new QWidget(PanelTop);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBarZam = new QToolBar(body);
    ToolBarZam->setObjectName(u"ToolBarZam"_s);
    ToolBarZam->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action is added to the window itself, with a shortcut that works while the focus is in
    // the window or one of its children. The keys thus work from the tree and the lower grids too,
    // and not in other windows.
    auto action = [this](const char *name, const QString &caption, const QKeySequence &key = {}) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        return a;
    };
    XEditRefreshF51 = action("XEditRefreshF51", u"Odśwież"_s, QKeySequence(Qt::Key_F5));
    ActionLoadTemp = action("ActionLoadTemp", u"Załaduj notatnik"_s);
    ActionSaveTemp = action("ActionSaveTemp", u"Zachowaj bieżący notatnik"_s);
    ActionNaliczIle = action("ActionNaliczIle", u"Nalicz"_s);
    ActionBuildZamowienieDD = action("ActionBuildZamowienieDD", u"Buduj zamowienie"_s, QKeySequence(u"Ctrl+B"_s));
    ActionBuildZlecenieProd = action("ActionBuildZlecenieProd", u"Buduj zlecenie prod."_s);
    ActionPokazNiezerowe = action("ActionPokazNiezerowe", u"Pokaż Niezerowe"_s);
    ActionPokazNiezerowe->setCheckable(true);
    ActionPokazNiezerowe->setToolTip(u"Pokazuj tylko zamówione (niezerowe wartości)"_s);
    ActionGoToNextNoneZeroPos =
        action("ActionGoToNextNoneZeroPos", u"Przejdź do następnej niezerowej"_s, QKeySequence(u"Alt+Down"_s));
    ActionInsZamowicDoIle = action("ActionInsZamowicDoIle", u"Dodaj \"zamowić\" do \"Ile\""_s, QKeySequence(u"Ctrl+I"_s));
    ActionClonowaniePoz = action("ActionClonowaniePoz", u"Kolonowanie pozycji"_s, QKeySequence(Qt::Key_Insert));
    ActionDeleteZeroAndStatusPos = action("ActionDeleteZeroAndStatusPos", u"Usuń pozycje z ilością zero i statusem"_s);
    ActionHistCenZakupOfert =
        action("ActionHistCenZakupOfert", u"Historia cen z zakupow i ofert"_s, QKeySequence(Qt::Key_F7));
    ActionBezWycofanych = action("ActionBezWycofanych", u"Bez wycofanych"_s);
    ActionBezWycofanych->setCheckable(true);
    ActionDostawcaChange = action("ActionDostawcaChange", u"Zmiana dostwacy w zaznaczonych pozycjach"_s);
    ActionShowZamowienia = action("ActionShowZamowienia", u"Zamówienia towaru..."_s, QKeySequence(Qt::Key_F8));
    // The right is read once, when the window is built. ShowOrderTurnover tests the enabled state
    // again, so a direct call is held to the same right.
    ActionShowZamowienia->setEnabled(allowedUnlessDenied(u"Obroty_zamowien"_s));
    ActionObrotyTygodniowe1 = action("ActionObrotyTygodniowe1", u"tygodniowe"_s, QKeySequence(u"Ctrl+1"_s));
    ActionObrowyMiesieczne1 = action("ActionObrowyMiesieczne1", u"miesieczne"_s, QKeySequence(u"Ctrl+2"_s));
    ActionObrowyKwartalne1 = action("ActionObrowyKwartalne1", u"kwartalne"_s, QKeySequence(u"Ctrl+3"_s));
    ActionObrowyRoczne1 = action("ActionObrowyRoczne1", u"roczne"_s, QKeySequence(u"Ctrl+4"_s));
    ActionGoToTowary =
        action("ActionGoToTowary", u"Przejdź do tej pozycji w kartotece towarów"_s, QKeySequence(u"Alt+F"_s));
    ActionRefreshTree = action("ActionRefreshTree", u"Odśwież drzewo klasyfikacji"_s);
    for (QAction *a : {XEditRefreshF51, ActionLoadTemp, ActionSaveTemp, ActionNaliczIle, ActionBuildZamowienieDD,
                       ActionBuildZlecenieProd, ActionPokazNiezerowe})
        ToolBarZam->addAction(a);
    layout->addWidget(ToolBarZam);

    // Left: the classification tree and the current item's sales sums.
    auto *across = new QSplitter(Qt::Horizontal, body);
    auto *left = new QWidget(across);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *treeBox = new QGroupBox(u"Klasyfikacja hierachiczna"_s, left);
    treeBox->setObjectName(u"LHP_TV"_s);
    auto *treeLayout = new QVBoxLayout(treeBox);
    treeLayout->setContentsMargins(2, 2, 2, 2);
    TreeKlasyfikacji = new TDictTreeView(treeBox);
    TreeKlasyfikacji->setObjectName(u"TreeKlasyfikacji"_s);
    TreeKlasyfikacji->setContextMenuPolicy(Qt::ActionsContextMenu);
    TreeKlasyfikacji->addAction(ActionRefreshTree);
    treeLayout->addWidget(TreeKlasyfikacji);
    leftLayout->addWidget(treeBox, 1);
    LHPSzczegoly = new QGroupBox(u"Szczegóły"_s, left);
    LHPSzczegoly->setObjectName(u"LHPSzczegoly"_s);
    auto *details = new QFormLayout(LHPSzczegoly);
    details->setContentsMargins(4, 2, 4, 2);
    static const char16_t *periods[] = {u"Ost. 7 dni:", u"Ost. 14 dni:", u"Ost. 31 dni:", u"Od 31 od 60 dni:",
                                        u"Ost. rok:"};
    for (int i = 0; i < 5; ++i) {
        LSprzedaz[i] = new QLabel(LHPSzczegoly);
        LSprzedaz[i]->setObjectName(u"LSprzedaz%1"_s.arg(i));
        LSprzedaz[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        details->addRow(QString::fromUtf16(periods[i]), LSprzedaz[i]);
    }
    // The links trigger the same actions as the menu. For a checkable action a trigger flips the
    // mark, so clicking the non-zero link a second time shows all rows again.
    auto link = [this](const QString &text, QAction *run) {
        auto *l = new QLabel(u"<a href=\"#\">%1</a>"_s.arg(text.toHtmlEscaped()), LHPSzczegoly);
        l->setWordWrap(true);
        connect(l, &QLabel::linkActivated, run, &QAction::trigger);
        return l;
    };
    details->addRow(link(u"Pokaż Niezerowe"_s, ActionPokazNiezerowe));
    details->addRow(link(ActionGoToTowary->text(), ActionGoToTowary));
    leftLayout->addWidget(LHPSzczegoly);

    auto *split = new QSplitter(Qt::Vertical, across);
    GridTowary = new QTableView(split);
    GridTowary->setObjectName(u"GL"_s);
    GridTowary->setModel(m_model);
    // One row at a time is selected; marking several rows for a supplier change goes through each
    // row's checked field instead.
    GridTowary->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTowary->setSelectionMode(QAbstractItemView::SingleSelection);
    GridTowary->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    for (QAction *a : {ActionGoToTowary, ActionPokazNiezerowe, ActionGoToNextNoneZeroPos, ActionDeleteZeroAndStatusPos,
                       ActionHistCenZakupOfert, ActionShowZamowienia, separator, ActionBezWycofanych,
                       ActionClonowaniePoz, ActionDostawcaChange, ActionInsZamowicDoIle})
        GridTowary->addAction(a);
    for (QAction *a : {ActionObrotyTygodniowe1, ActionObrowyMiesieczne1, ActionObrowyKwartalne1, ActionObrowyRoczne1})
        addAction(a);
    GridTowary->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGStan = new QTableView(split);
    DBGStan->setObjectName(u"DBGStan"_s);
    DBGStan->setModel(m_stock);
    DBGStan->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGStan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGStan->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGStan->horizontalHeader()->setStretchLastSection(true);
    // The dock of the current item's open supplier orders.
    FRDP1 = new QGroupBox(u"Zamowienia"_s, split);
    FRDP1->setObjectName(u"FRDP1"_s);
    auto *ordersLayout = new QVBoxLayout(FRDP1);
    ordersLayout->setContentsMargins(2, 2, 2, 2);
    m_orders = new TNotebookOrdersModel(this);
    FGLZamowienia1 = new QTableView(FRDP1);
    FGLZamowienia1->setObjectName(u"FGLZamowienia1"_s);
    FGLZamowienia1->setModel(m_orders);
    FGLZamowienia1->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGLZamowienia1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGLZamowienia1->horizontalHeader()->setStretchLastSection(true);
    ordersLayout->addWidget(FGLZamowienia1);
    // This action belongs to the orders grid and is not added to the window, so it is offered just
    // in that grid's context menu. A double click runs the same method.
    ActionGoToOrder = new QAction(u"Przejdź to tego zamówienia"_s, FGLZamowienia1);
    ActionGoToOrder->setObjectName(u"ActionGoToOrder"_s);
    FGLZamowienia1->addAction(ActionGoToOrder);
    FGLZamowienia1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ActionGoToOrder, &QAction::triggered, this, [this] { GoToOrder(); });
    connect(FGLZamowienia1, &QAbstractItemView::doubleClicked, this, [this] { GoToOrder(); });
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 1);
    across->setStretchFactor(0, 0);
    across->setStretchFactor(1, 1);
    across->setSizes({200, 800});
    layout->addWidget(across, 1);
    LSuma = new QLabel(body);
    LSuma->setObjectName(u"LSuma"_s);
    layout->addWidget(LSuma);
    SetControlAlign(body, alClient);

    connect(XEditRefreshF51, &QAction::triggered, this, [this] { RefreshNotebook(); });
    connect(ActionNaliczIle, &QAction::triggered, this, [this] { CalculateProposals(); });
    connect(ActionBuildZamowienieDD, &QAction::triggered, this, [this] { BuildSupplierOrders(); });
    connect(ActionBuildZlecenieProd, &QAction::triggered, this, [this] { BuildProductionOrder(); });
    // Bound to toggled and not to triggered: ShowNonZeroOnly may set the mark itself, and
    // setChecked emits toggled but no triggered. The action for withdrawn goods is bound in the
    // same way.
    connect(ActionPokazNiezerowe, &QAction::toggled, this, [this](bool on) { ShowNonZeroOnly(on); });
    connect(ActionGoToNextNoneZeroPos, &QAction::triggered, this, [this] { GoToNextNonZero(); });
    connect(ActionInsZamowicDoIle, &QAction::triggered, this, [this] { CopyShortageToIle(); });
    connect(ActionClonowaniePoz, &QAction::triggered, this, [this] { CloneCurrentRow(); });
    connect(ActionDeleteZeroAndStatusPos, &QAction::triggered, this, [this] { DeleteZeroAndStatusRows(); });
    connect(ActionHistCenZakupOfert, &QAction::triggered, this, [this] { PriceHistory(); });
    connect(ActionBezWycofanych, &QAction::toggled, this, [this](bool on) { ShowWithoutWithdrawn(on); });
    connect(ActionDostawcaChange, &QAction::triggered, this, [this] { ChangeSupplierOfChecked(); });
    connect(ActionShowZamowienia, &QAction::triggered, this, [this] { ShowOrderTurnover(); });
    for (QAction *a : {ActionObrotyTygodniowe1, ActionObrowyMiesieczne1, ActionObrowyKwartalne1, ActionObrowyRoczne1})
        connect(a, &QAction::triggered, this, [] { ScreenInfo(PeriodsNotYetText); });
    connect(ActionGoToTowary, &QAction::triggered, this, [this] { GoToGoods(); });
    connect(ActionRefreshTree, &QAction::triggered, this, [this] { LoadTree(); });
    // The tree speaks in paths that start with the root, the row filter in paths below it. With
    // root R, "R|A|B" becomes "A|B"; the root alone lacks the separator and becomes an empty path,
    // which LoadTree maps back to the root.
    connect(TreeKlasyfikacji, &TDictTreeView::PathSelected, this, [this](const QString &path) {
        const QString prefix = TreeRoot + u'|';
        SetTreeFilter(path.startsWith(prefix) ? path.mid(prefix.size()) : QString());
    });
    // The dialog starts from the last file used. Cancelling it leaves the notebook and that name
    // as they were.
    connect(ActionSaveTemp, &QAction::triggered, this, [this] {
        QString name = m_fileName;
        if (Screen().FileDialogs().SaveFileDialog(name, u"xml"_s, TNotebook::FileFilter))
            SaveNotebook(name);
    });
    connect(ActionLoadTemp, &QAction::triggered, this, [this] {
        QString name = m_fileName;
        if (Screen().FileDialogs().OpenFileDialog(name, u"xml"_s, TNotebook::FileFilter))
            LoadNotebook(name);
    });
    // The selection model belongs to the model set on the grid, so this connection has to come
    // after setModel; another setModel would call for connecting again.
    connect(GridTowary->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { currentChanged(); });
    // Covers single edits. A model reset sends no dataChanged, which is why methods that call
    // Reset also call notebookChanged themselves.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { notebookChanged(); });

    // The questions to the user sit in callable members, and the methods that use them test them
    // for being set before the call. This one returns false on a missing connection or a cancelled
    // wizard and then leaves f as it was.
    AskFilter = [this](TNotebookFilter &f) {
        TSQLConnection *c = connection();
        if (!c)
            return false;
        TENotatnikZamowienWizard wizard(f, NotebookWarehouses(c), NotebookCurrencies(c), NotebookInternalOrders(c),
                                        this);
        if (wizard.exec() != QDialog::Accepted)
            return false;
        f = wizard.Filter();
        return true;
    };
    AskWarehouse = [this](int &warehouse) {
        TSQLConnection *c = connection();
        if (!c)
            return false;
        // The texts are built in the order of the list, so the position of the chosen text is also
        // the position of its key. An empty list counts as no choice.
        const QList<TNotebookChoice> list = NotebookWarehouses(c);
        QStringList texts;
        for (const TNotebookChoice &w : list)
            texts << w.Text;
        if (texts.isEmpty())
            return false;
        bool ok = false;
        const QString chosen =
            QInputDialog::getItem(this, Title, u"Wybierz magazyn dla zamówienia "_s, texts, 0, false, &ok);
        if (!ok)
            return false;
        warehouse = list.value(int(texts.indexOf(chosen))).Key.toInt();
        return true;
    };
    // Asks about the orders one by one and returns the indexes of those to register. The stop
    // button ends the asking but keeps earlier answers: save, skip, stop on three orders gives
    // just index 0.
    MarkOrders = [this](const QList<TNotebookSupplierOrder> &orders) {
        QList<int> chosen;
        for (int i = 0; i < orders.size(); ++i) {
            const TNotebookSupplierOrder &o = orders[i];
            QMessageBox box(QMessageBox::Question, Title,
                            u"Zamówienie %1 z %2 do dostawcy %3 %4\nna dzień %5: %6 poz., wartość %7"_s.arg(i + 1)
                                .arg(orders.size())
                                .arg(o.KontrSymbol, o.Kontrahent, o.Termin.toString(u"dd-MM-yyyy"_s))
                                .arg(o.Rows.size())
                                .arg(amount(o.Value)),
                            QMessageBox::NoButton, this);
            QPushButton *save = box.addButton(u"&Zarejestruj"_s, QMessageBox::AcceptRole);
            // As the one button with the reject role it also answers Escape and the closing of the
            // box, so either of these skips the order and goes on to the next.
            box.addButton(u"&Pomiń"_s, QMessageBox::RejectRole);
            QPushButton *stop = box.addButton(u"&Anuluj"_s, QMessageBox::DestructiveRole);
            box.exec();
            if (box.clickedButton() == stop)
                break;
            if (box.clickedButton() == save)
                chosen << i;
        }
        return chosen;
    };
    // guid goes in as the supplier to start from and comes out as the chosen one. False means no
    // register, a cancelled choice or an empty key, and callers then change nothing.
    ChooseSupplier = [](QString &guid) {
        TDBPlacesKontrahent *place = PlaceKontrahent();
        Variant key(guid);
        if (!place || !place->GUI_Choice(key, u"Wybierz dostawcę"_s))
            return false;
        guid = VarToStr(key);
        return !guid.isEmpty();
    };
    // kontr and price are both results: the history may return a price from another supplier than
    // the one passed in, which PriceHistory then has to carry into the row.
    ChoosePrice = [](const QString &goods, QString &kontr, double &price) {
        Currency cena;
        if (!ExecuteHistCenZakupOferta(goods, kontr, cena))
            return false;
        price = cena.ToDouble();
        return true;
    };
    // Sets the sum line, the enabled actions and the empty panes for a notebook without rows. It
    // uses nearly all widgets, so it must stay at the end of the constructor.
    notebookChanged();
}

void TFDBCNotatnikZam::Activated()
{
    TFChild::Activated();
    // The first activation opens the stock planning of all warehouses at
    // once; the kind and the filters are chosen with Odśwież (F5).
    if (!m_asked) {
        // Set before the loading starts, so that an activation arriving meanwhile, for example
        // after an error box closes, doesn't start a second load. A failed opening is not repeated
        // on later activations; the refresh command is the way to try again.
        m_asked = true;
        LoadTree();
        OpenNotebook(Notebook.Filter);
    }
}

// The row number is also the index into Notebook.Rows, because the grid shows the model without a
// proxy. The result is -1 without a current cell, and callers must test for that before indexing.
int TFDBCNotatnikZam::CurrentRow() const { return GridTowary->currentIndex().isValid() ? GridTowary->currentIndex().row() : -1; }

// Widths and row heights are computed from font metrics and don't follow a new font by themselves.
void TFDBCNotatnikZam::changeEvent(QEvent *event)
{
    TFChild::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitColumns();
}

// Every column as wide as its title and figures; the goods' name at most
// eighteen wide letters.
void TFDBCNotatnikZam::fitColumns()
{
    // The fitting to contents comes first and the limit after it, since the fitting would undo the
    // limit. If W is 12 pixels wide the name column is cut to 216; a narrower one keeps its width.
    GridTowary->resizeColumnsToContents();
    const int name = GridTowary->fontMetrics().horizontalAdvance(u"W"_s) * 18;
    if (GridTowary->columnWidth(TNotebookModel::cTowar) > name)
        GridTowary->setColumnWidth(TNotebookModel::cTowar, name);
    for (QTableView *grid : {GridTowary, DBGStan, FGLZamowienia1}) {
        grid->setWordWrap(false);
        // Rows are one text line plus 8 pixels, so a font 16 high gives rows of 24. Word wrap is
        // off to match, as a second line would not fit.
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    }
    FGLZamowienia1->resizeColumnsToContents();
}

// The one place that brings the sum line, the actions and the panes in step with Notebook; call it
// after any change that doesn't arrive as dataChanged. The sums run over all rows, hidden ones
// included: 2 at 10 and 3 at 5 give a quantity of 5 and a value of 35.
void TFDBCNotatnikZam::notebookChanged()
{
    double ile = 0, value = 0;
    for (const TNotebookRow &r : Notebook.Rows) {
        ile += r.Ile;
        value += r.Ile * r.Cena;
    }
    LSuma->setText(u"%1 · %2 · pozycji: %3 · suma ilości PU: %4 · wartość: %5%6"_s
                       .arg(NotebookKindName(Notebook.Filter.Kind),
                            Notebook.Filter.Warehouse == AllWarehouses ? u"wszystkie magazyny"_s
                                                                         : u"magazyn %1"_s.arg(Notebook.Filter.Warehouse))
                       .arg(Notebook.Rows.size())
                       .arg(amount(ile), amount(value), Notebook.Saved ? QString() : u" · niezapisany"_s));
    // Proposals are not calculated for this kind; CalculateProposals tests the same condition for
    // calls that don't come from the action.
    ActionNaliczIle->setEnabled(Notebook.Filter.Kind != nkZapotrzebowanie);
    const bool rows = !Notebook.Rows.isEmpty();
    ActionGoToNextNoneZeroPos->setVisible(rows);
    ActionDeleteZeroAndStatusPos->setVisible(rows);
    ActionInsZamowicDoIle->setEnabled(rows);
    // Needed even when the current row is the same, because its Ile may have changed and the stock
    // pane adds it to the last column.
    currentChanged();
}

void TFDBCNotatnikZam::currentChanged()
{
    const int row = CurrentRow();
    // The upper bound matters when the rows have just been replaced and the grid still holds an
    // older position. An item without stock lines gives an empty list, which clears the pane.
    if (row < 0 || row >= Notebook.Rows.size())
        m_stock->Set({}, 0);
    else
        m_stock->Set(Notebook.Stock.value(Notebook.Rows[row].GUID), Notebook.Rows[row].Ile);
    RefreshDetails();
}

bool TFDBCNotatnikZam::RefreshNotebook()
{
    if (!Notebook.Saved && !Notebook.Rows.isEmpty() && ScreenQuestion(SaveQuestion, false)) {
        QString name = m_fileName;
        if (Screen().FileDialogs().SaveFileDialog(name, u"xml"_s, TNotebook::FileFilter))
            SaveNotebook(name);
    }
    // The wizard works on a copy, so cancelling leaves the filter of the open notebook untouched.
    // The offer to save comes before this, while the old rows are still there, and is made just
    // for unsaved, non-empty notebooks.
    TNotebookFilter f = Notebook.Filter;
    if (!AskFilter || !AskFilter(f))
        return false;
    return OpenNotebook(f);
}

bool TFDBCNotatnikZam::OpenNotebook(const TNotebookFilter &Filter)
{
    TSQLConnection *c = connection();
    if (!c)
        return false;
    // Read again at each opening, with 0.3 when there are no settings or the key has no value.
    // CalculateProposals later uses the value kept here.
    Threshold = RegKelt() ? RegKelt()->ReadFloat(ThresholdKey, 0.3) : 0.3;
    try {
        Notebook.Open(c, Filter);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    // The model must be reset before the steps below: widths, hidden flags and the current cell
    // all refer to the new rows.
    m_model->Reset();
    m_detailsFor = u"-"_s;   // the details are read afresh
    fitColumns();
    ApplyFilters();
    if (!Notebook.Rows.isEmpty())
        GridTowary->setCurrentIndex(m_model->index(0, TNotebookModel::cIle));
    notebookChanged();
    return true;
}

void TFDBCNotatnikZam::CalculateProposals()
{
    // The same rule as for the enabled state of the action, kept here for direct calls.
    if (Notebook.Filter.Kind == nkZapotrzebowanie)
        return;
    Notebook.CalculateProposals(Threshold, SinglePackage);
    // A calculation can touch many rows, so the model is reset as a whole, and the hidden flags
    // are then set again because the non-zero filter may now let other rows through.
    m_model->Reset();
    fitColumns();
    ApplyFilters();
    notebookChanged();
}

bool TFDBCNotatnikZam::SaveNotebook(const QString &Path)
{
    QString error;
    if (!Notebook.SaveToFile(Path, &error)) {
        ScreenError(error);
        return false;
    }
    // Remembered only after a successful write, so a failed path is not offered next time. The sum
    // line is then rebuilt, as it shows whether the notebook is saved.
    m_fileName = Path;
    notebookChanged();
    return true;
}

bool TFDBCNotatnikZam::LoadNotebook(const QString &Path)
{
    // The file is read into a separate object, so a failure in reading the file or the stock
    // leaves the open notebook as it was.
    TNotebook loaded;
    QString error;
    if (!loaded.LoadFromFile(Path, &error)) {
        ScreenError(error);
        return false;
    }
    // The stock is read again for the file's filter values.
    if (TSQLConnection *c = connection()) {
        try {
            loaded.OpenStock(c);
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
            return false;
        }
    }
    // The rows now equal the file, whatever the stock reading did to the flag. Without a
    // connection the stock step is skipped and the file still opens.
    loaded.Saved = true;
    // Copied into the member and not swapped by pointer, because m_model keeps pointing at that
    // member.
    Notebook = loaded;
    m_fileName = Path;
    m_model->Reset();
    m_detailsFor = u"-"_s;
    fitColumns();
    ApplyFilters();
    notebookChanged();
    return true;
}

// Groups the rows into orders, settles the warehouse, asks which orders to keep and registers them
// one at a time. Returns how many were registered, and Registered holds their numbers for this run
// only; it is cleared first, so an early return leaves it empty.
int TFDBCNotatnikZam::BuildSupplierOrders()
{
    Registered.clear();
    // The grid's filters are not passed on here, unlike in the methods that work with VisibleRows,
    // so hidden rows are not left out on account of being hidden.
    const QList<TNotebookSupplierOrder> orders = Notebook.SupplierOrders();
    if (orders.isEmpty()) {
        ScreenWarning(TNotebook::NoRowsText);
        return 0;
    }
    int warehouse = Notebook.Filter.Warehouse;
    // The user is asked only if the notebook covers all warehouses, since an order is registered
    // for a single one. Without an answer nothing is registered.
    if (warehouse == AllWarehouses && !(AskWarehouse && AskWarehouse(warehouse))) {
        ScreenWarning(NoWarehouseText);
        return 0;
    }
    const QList<int> marked = MarkOrders ? MarkOrders(orders) : QList<int>();
    TSQLConnection *c = connection();
    if (!c)
        return 0;
    // marked holds positions in orders, so that list must not change between the question and this
    // loop. A failed order is reported and the loop goes on: of three marked with the second
    // failing, two are registered and 2 is returned.
    for (int i : marked) {
        const TNotebookRegistered r = RegisterNotebookOrder(c, Notebook, orders[i], warehouse);
        if (!r.Ok) {
            ScreenError(u"Zamówienie do %1 na %2 nie zostało zarejestrowane:\n%3"_s.arg(
                orders[i].KontrSymbol, orders[i].Termin.toString(u"dd-MM-yyyy"_s), r.Error));
            continue;
        }
        Registered << r.Number;
    }
    if (!Registered.isEmpty())
        ScreenInfo(u"Zarejestrowano zamówienia do dostawców: %1"_s.arg(Registered.join(u", "_s)));
    return int(Registered.size());
}

// Returns ascending indexes into Notebook.Rows, not positions on screen: with row 1 of three
// hidden it gives 0 and 2. The indexes hold until rows are inserted or removed.
QList<int> TFDBCNotatnikZam::VisibleRows() const
{
    QList<int> out;
    for (int i = 0; i < Notebook.Rows.size(); ++i)
        if (!GridTowary->isRowHidden(i))
            out << i;
    return out;
}

void TFDBCNotatnikZam::BuildProductionOrder()
{
    const QList<TNotebookProductionLine> lines = Notebook.ProductionList(VisibleRows());
    if (lines.isEmpty()) {
        ScreenWarning(TNotebook::NoRowsText);
        return;
    }
    ScreenInfo(u"Lista do zlecenia produkcyjnego: %1 poz.\n%2"_s.arg(lines.size()).arg(NoProductionText));
}

// ApplyFilters reads the setting from the action's check mark. When On differs from the mark, the
// mark is moved first and the nested call does the filtering; returning after that avoids a second
// pass over the rows.
void TFDBCNotatnikZam::ShowNonZeroOnly(bool On)
{
    if (ActionPokazNiezerowe->isChecked() != On) {
        ActionPokazNiezerowe->setChecked(On);   // its toggle comes back here
        return;
    }
    ApplyFilters();
}

void TFDBCNotatnikZam::ShowWithoutWithdrawn(bool On)
{
    // Works like ShowNonZeroOnly: setChecked re-enters this method with mark and On equal, and
    // that inner call applies the filters.
    if (ActionBezWycofanych->isChecked() != On) {
        ActionBezWycofanych->setChecked(On);
        return;
    }
    ApplyFilters();
}

void TFDBCNotatnikZam::SetTreeFilter(const QString &Path)
{
    // Choosing the same branch again ends here, without a pass over the rows.
    if (Path == TreePath)
        return;
    TreePath = Path;
    ApplyFilters();
}

// Sets the hidden flag of each row from the tree path and both check marks, so flags left from
// earlier rows are overwritten. Must run after each reset of the model.
void TFDBCNotatnikZam::ApplyFilters()
{
    const bool nonZero = ActionPokazNiezerowe->isChecked(), withdrawn = ActionBezWycofanych->isChecked();
    for (int i = 0; i < Notebook.Rows.size(); ++i)
        GridTowary->setRowHidden(i, !NotebookRowPasses(Notebook.Rows[i], TreePath, nonZero, withdrawn));
    // The current row stays when it is still shown, else the first shown.
    const int row = CurrentRow();
    // Moving the current cell refreshes the side panes through currentRowChanged. If no row passes
    // the filters, the current cell is left as it is.
    if (row < 0 || GridTowary->isRowHidden(row)) {
        const QList<int> shown = VisibleRows();
        if (!shown.isEmpty())
            GridTowary->setCurrentIndex(m_model->index(shown.first(), TNotebookModel::cIle));
    }
}

void TFDBCNotatnikZam::LoadTree()
{
    TClientDataSet paths;
    paths.FieldDefs().Add(u"Symbol"_s, ftString, 200);
    paths.CreateDataSet();
    // The root is added before the database is asked, so the tree has its top node even without a
    // connection or after a failed query.
    paths.AppendRecord({TreeRoot});
    if (TSQLConnection *c = connection()) {
        try {
            for (const QString &path : NotebookTreePaths(c))
                paths.AppendRecord({TreeRoot + u'|' + path});
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    }
    // Puts the root back in front of the path, the reverse of the cut made on PathSelected: with
    // root R, a TreePath of "A" becomes "R|A".
    TreeKlasyfikacji->Load(&paths, u"Symbol"_s, TreePath.isEmpty() ? TreeRoot : TreeRoot + u'|' + TreePath);
}

// Reads the open orders and sales of the current item. It is reached on each move and each edit,
// so it queries only when the goods differ from the last ones read.
void TFDBCNotatnikZam::RefreshDetails()
{
    const int row = CurrentRow();
    const QString goods = row >= 0 && row < Notebook.Rows.size() ? Notebook.Rows[row].GUID : QString();
    // Compares goods, not rows: moving between a row and its clone reads nothing. The mark "-" set
    // elsewhere equals neither a GUID nor the empty text for no row, so it forces a new reading in
    // both cases.
    if (goods == m_detailsFor)
        return;
    // Noted before the queries, so a failing one reports its error once and not again on each edit
    // of the same item. The old figures are cleared first and can't remain beside the new item.
    m_detailsFor = goods;
    OpenOrders.clear();
    Sales = {};
    if (TSQLConnection *c = goods.isEmpty() ? nullptr : connection()) {
        try {
            OpenOrders = NotebookOpenSupplierOrders(c, goods);
            Sales = NotebookSalesSummary(c, goods);
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
    }
    m_orders->Set(OpenOrders);
    FGLZamowienia1->resizeColumnsToContents();
    const double sums[] = {Sales.Ilosc7, Sales.Ilosc14, Sales.Ilosc31, Sales.Ilosc90, Sales.Ilosc365};
    // Without an item the labels are blank; an item without sales shows a formatted zero.
    for (int i = 0; i < 5; ++i)
        LSprzedaz[i]->setText(goods.isEmpty() ? QString() : amount(sums[i]));
}

int TFDBCNotatnikZam::DeleteZeroAndStatusRows()
{
    // Candidates come from the shown rows only, so rows hidden by a filter are not removed. The
    // list is made before the question, and nothing may alter the rows until it is used.
    const QList<int> rows = NotebookZeroStatusRows(Notebook, VisibleRows());
    if (rows.isEmpty()) {
        ScreenInfo(NothingToDeleteText);
        return 0;
    }
    if (!ScreenQuestion(DeleteQuestion, false))
        return 0;
    const int removed = NotebookRemoveRows(Notebook, rows);
    m_model->Reset();
    // The row under the cursor may now be another item, so the details are forced to load again.
    m_detailsFor = u"-"_s;
    ApplyFilters();
    notebookChanged();
    ScreenInfo(u"Usunięto %1 pozycji."_s.arg(removed));
    return removed;
}

void TFDBCNotatnikZam::PriceHistory()
{
    const int row = CurrentRow();
    if (row < 0 || !ChoosePrice)
        return;
    // A reference into the list, so the writes below change the notebook directly. No row may be
    // inserted or removed while it is in use.
    TNotebookRow &r = Notebook.Rows[row];
    QString kontr = r.DostawcaGUID;
    double price = 0;
    if (!ChoosePrice(r.GUID, kontr, price))
        return;
    // The names are looked up only for a different supplier. This happens before the row is
    // written, so an unknown supplier or a failed query leaves both the old supplier and the old
    // price.
    if (!kontr.isEmpty() && kontr != r.DostawcaGUID) {
        QString symbol, name;
        TSQLConnection *c = connection();
        try {
            if (!c || !NotebookSupplierNames(c, kontr, symbol, name))
                return ScreenWarning(u"Nie ma kontrahenta wybranego w historii cen."_s);
        } catch (const std::exception &e) {
            return ScreenError(QString::fromUtf8(e.what()));
        }
        r.DostawcaGUID = kontr;
        r.KontrSymbol = symbol;
        r.Kontrahent = name;
    }
    r.Cena = price;
    Notebook.Saved = false;
    // Announces the whole row as changed, because supplier, names and price sit in different
    // columns. notebookChanged then runs through the connection, and the current cell stays where
    // it is, as no reset is needed.
    emit m_model->dataChanged(m_model->index(row, 0), m_model->index(row, TNotebookModel::ColumnCount - 1));
}

int TFDBCNotatnikZam::ChangeSupplierOfChecked()
{
    const QList<int> shown = VisibleRows();
    bool any = false;
    // Only shown rows count: a checked row hidden by a filter doesn't stop the message that
    // nothing is checked.
    for (int i : shown)
        any = any || Notebook.Rows[i].checked;
    if (!any) {
        ScreenInfo(NoCheckedText);
        return 0;
    }
    // Taken before the model is reset, for two uses: its supplier is the starting point of the
    // choice, and the same row is made current again at the end.
    const int row = CurrentRow();
    QString guid = row >= 0 ? Notebook.Rows[row].DostawcaGUID : QString();
    if (!ChooseSupplier || !ChooseSupplier(guid))
        return 0;
    // The names are fetched once, before any row changes, so a missing supplier or a failed query
    // leaves all rows as they were.
    QString symbol, name;
    try {
        TSQLConnection *c = connection();
        if (!c || !NotebookSupplierNames(c, guid, symbol, name)) {
            ScreenWarning(u"Nie ma wybranego kontrahenta."_s);
            return 0;
        }
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return 0;
    }
    const int changed = NotebookChangeSupplierOfChecked(Notebook, shown, guid, symbol, name);
    m_model->Reset();
    ApplyFilters();
    if (row >= 0)
        GridTowary->setCurrentIndex(m_model->index(row, TNotebookModel::cDostawca));
    notebookChanged();
    return changed;
}

void TFDBCNotatnikZam::ShowOrderTurnover()
{
    const int row = CurrentRow();
    if (row < 0 || !ActionShowZamowienia->isEnabled())
        return;
    // The item's open positions of orders ("Niezrealizowane"), modally.
    ShowOrderTurnoverForTowar(Notebook.Rows[row].GUID, QString(), true);
    // Orders may have been changed in the modal window, and the goods are still the same, so
    // without this mark RefreshDetails would return at once.
    m_detailsFor = u"-"_s;
    RefreshDetails();
}

void TFDBCNotatnikZam::GoToOrder()
{
    const QModelIndex at = FGLZamowienia1->currentIndex();
    if (!at.isValid() || at.row() >= m_orders->Rows.size())
        return;
    // A copy, not a reference: the refresh below replaces the model's rows, and the editor runs in
    // between.
    const TNotebookOpenOrder order = m_orders->Rows[at.row()];
    // The panes are read again only when the editor returns true.
    if (EditOrderInEditor(order.GUID, order.rodzaj, false)) {
        m_detailsFor = u"-"_s;
        RefreshDetails();
    }
}

void TFDBCNotatnikZam::GoToGoods()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    TDBPlacesSlowniki *place = GoodsRegisterPlace();
    if (!place)
        return ScreenInfo(NotInGoodsText);
    // The item is found by its GUID, since row numbers here mean nothing in the goods register.
    place->GUI_ShowPosition(Variant(Notebook.Rows[row].GUID));
}

void TFDBCNotatnikZam::GoToNextNonZero()
{
    // Starts below the current row and doesn't wrap around. With Ile of 0, 5, 0, 3 and row 1
    // current it lands on row 3, and the next call gives the message. Without a current row, -1 +
    // 1 starts the search at row 0.
    for (int i = CurrentRow() + 1; i < Notebook.Rows.size(); ++i)
        if (Notebook.Rows[i].Ile != 0 && !GridTowary->isRowHidden(i)) {
            GridTowary->setCurrentIndex(m_model->index(i, TNotebookModel::cIle));
            return;
        }
    ScreenInfo(NoNonZeroText);
}

void TFDBCNotatnikZam::CloneCurrentRow()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    // Copied by value, so the new date does not reach the original row. The copy of row 3 becomes
    // row 4 and the former row 4 moves to 5.
    TNotebookRow copy = Notebook.Rows[row];
    copy.terminrealizacji = QDate::currentDate();
    Notebook.Rows.insert(row + 1, copy);
    Notebook.Saved = false;
    m_model->Reset();
    fitColumns();
    ApplyFilters();
    // Placed on the date column, the field in which the clone is meant to differ. It follows
    // ApplyFilters, which may itself move the current cell.
    GridTowary->setCurrentIndex(m_model->index(row + 1, TNotebookModel::cTermin));
    notebookChanged();
}

// Works out a quantity from one stock line, writes it to the current row and moves down, so
// repeated use walks through the list.
void TFDBCNotatnikZam::CopyShortageToIle()
{
    const int row = CurrentRow();
    const QModelIndex stock = DBGStan->currentIndex();
    if (row < 0 || m_stock->Rows.isEmpty())
        return;
    // value() returns a copy that the const reference keeps alive, so s doesn't depend on the
    // model's list, which is replaced when the edit refreshes the stock pane. Without a chosen
    // line the first warehouse is taken.
    const TNotebookStock &s = m_stock->Rows.value(stock.isValid() ? stock.row() : 0);
    // Zamowic: the shortage against the minimum in whole default order
    // quantities; the per-day stock has none.
    double zamowic = 0;
    if (!NotebookKindPerDay(Notebook.Filter.Kind) && s.Braki > 0) {
        // A shortage of 7 with a default quantity of 5 gives ceil(1.4) * 5 = 10. Without a
        // positive default the unit is 1, so 2.3 becomes 3; this also avoids a division by zero.
        const double unit = Notebook.Rows[row].default_na_zam > 0 ? Notebook.Rows[row].default_na_zam : 1;
        zamowic = std::ceil(s.Braki / unit) * unit;
    }
    // Written through the model as an edit and not straight into Notebook.Rows. With no shortage,
    // or in a per-day notebook, the number written is 0.
    m_model->setData(m_model->index(row, TNotebookModel::cIle), zamowic, Qt::EditRole);
    if (row + 1 < Notebook.Rows.size())
        GridTowary->setCurrentIndex(m_model->index(row + 1, TNotebookModel::cIle));
}

// ---------------------------------------------------------------- the place

TFormMerge *MakeNotebookWindow(QWidget *Owner)
{
    auto *window = new TFDBCNotatnikZam(Owner);
    window->Initialize();
    window->SetSysId(TFDBCNotatnikZam::PlaceId);
    window->SetTitle(TFDBCNotatnikZam::Title);
    return window;
}

// Hands over two steps: the first enters the window's maker in the dispatcher's map under PlaceId,
// the second takes it out again. Both must use the same key, or the entry would outlive its
// registration.
void RegisterOrdersNotebookWindows()
{
    AddPlaceRegistration(
        NotebookPlaceRow,
        [] { TPlaceDispatcher::PlaceWindows()[TFDBCNotatnikZam::PlaceId] = MakeNotebookWindow; },
        [] { TPlaceDispatcher::PlaceWindows().erase(TFDBCNotatnikZam::PlaceId); });
}
