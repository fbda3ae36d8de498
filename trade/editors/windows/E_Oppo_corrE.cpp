/*
 * Shows the rows of a correction document as three grid lines each and lets the "Jest" line be
 * edited. An edit goes straight into oppo_corr_e, opng_E_LetPostCorr is called, and Reload reads
 * the rows back, so the grid shows stored values, not typed ones. The rows exist twice, in the
 * dataset m_rows and in the model's own list, tied together by GUID and by the same view
 * condition. The model passes edits to the window, which acts on the current record, so that
 * record must be selected first. The group dialog borrows the same dataset under a temporary
 * filter.
 */
#include "trade/editors/windows/E_Oppo_corrE.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"
#include "trade/editors/windows/DataSetChoiceBox.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "ui/Button.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// One correction row as read: its values by field name.
struct TCorrERow {
    // Filled by Reload from every field of the dataset. A name that was not read gives an empty
    // text, and so counts as 0 in num and integer.
    QHash<QString, QString> v;
    QString text(const QString &f) const { return v.value(f); }
    // Numbers as the fields give them as text (a decimal comma or point).
    double num(const QString &f) const { return QString(v.value(f)).remove(u' ').replace(u',', u'.').toDouble(); }
    // Cuts the fraction off toward zero, so "1,0000" gives 1 and "2,9" gives 2. Empty or
    // unreadable text gives 0, which the flags deleted, Fixed and Changed then take as "not set".
    int integer(const QString &f) const { return int(num(f)); }
};

// The field each column shows in a line (b_, j_, d_ + the name); empty
// where the line shows nothing.
QString corrEField(int Column)
{
    // SetJestValue puts "j_" before these names to build its UPDATE, so they have to be column
    // names of oppo_corr_e as well as fields of the query. A column that becomes editable needs
    // its entry here.
    switch (Column) {
    case TEOppo_corrE::colSymbol: return u"towrsymb"_s;
    case TEOppo_corrE::colNazwa: return u"towrnazwa"_s;
    case TEOppo_corrE::colTryb: return u"Rodzaj_Przeliczenia"_s;
    case TEOppo_corrE::colIlosc: return u"ilosc"_s;
    case TEOppo_corrE::colCenaNet: return u"cenanet"_s;
    case TEOppo_corrE::colCenaBrt: return u"cenabrt"_s;
    case TEOppo_corrE::colRabat: return u"rabat"_s;
    case TEOppo_corrE::colVat: return u"idnvat"_s;
    case TEOppo_corrE::colWartNet: return u"wartnet"_s;
    case TEOppo_corrE::colWartNetWal: return u"wartnetWal"_s;
    case TEOppo_corrE::colWartBrtWal: return u"wartbrtWal"_s;
    case TEOppo_corrE::colWartVat: return u"wartvat"_s;
    case TEOppo_corrE::colWartBrt: return u"wartbrt"_s;
    default: return QString();
    }
}

// Rests on the order of the column enum: everything from colIlosc to colWartBrt counts as an
// amount. The VAT column lies inside that range but holds the id of a rate, so it is taken out. A
// new column placed between the two ends becomes an amount without further notice.
bool corrEIsAmount(int Column) { return Column >= TEOppo_corrE::colIlosc && Column <= TEOppo_corrE::colWartBrt && Column != TEOppo_corrE::colVat; }

// The amount column the calculation mode takes typed (-1: none).
int corrEModeColumn(int Mode)
{
    // IsEditable compares the result with the column asked about. No column is numbered -1, so
    // modes 6 and 7 leave every price and value column closed.
    switch (Mode) {
    case 0: case 2: case 3: return TEOppo_corrE::colCenaNet;
    case 1: return TEOppo_corrE::colWartNetWal;
    case 4: return TEOppo_corrE::colWartBrt;
    case 5: return TEOppo_corrE::colCenaBrt;
    default: return -1;
    }
}

// The column painted as typed into by the mode (mode 6: the VAT, which it
// still does not take).
int corrEPaintedColumn(int Mode) { return Mode == 6 ? TEOppo_corrE::colWartVat : corrEModeColumn(Mode); }

// Always writes a decimal comma, whatever the system locale: 12.5 with 4 decimals gives "12,5000".
// SetJestValue turns the comma back into a point when the edited text returns.
QString corrENumber(double Value, int Decimals)
{
    QString s = QString::number(Value, 'f', Decimals);
    s.replace(u'.', u',');
    return s;
}

// A picture of the row's state: grey as it was, orange changed, red removed.
QIcon corrEStateIcon(int Changed)
{
    // Each picture is drawn at its first use and then kept. Drawing cannot move to static
    // initialisation, because a QPixmap needs the running GUI application.
    static QIcon icons[3];
    // A state outside 0 to 2 is pulled to the nearest end, which keeps the array access in range:
    // 5 is drawn as 2, red.
    const int i = std::clamp(Changed, 0, 2);
    if (icons[i].isNull()) {
        QPixmap pm(12, 12);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor colours[3] = {QColor(170, 170, 170), QColor(230, 140, 20), QColor(200, 40, 40)};
        p.setBrush(colours[i]);
        p.setPen(colours[i].darker());
        p.drawEllipse(1, 1, 10, 10);
        icons[i] = QIcon(pm);
    }
    return icons[i];
}

}   // namespace

// The rows in three lines each, over what was read.
class TEOppoCorrEModel : public QAbstractTableModel {
public:
    explicit TEOppoCorrEModel(TEOppo_corrE *Window) : QAbstractTableModel(Window), m_window(Window) {}

    std::vector<TCorrERow> Rows;
    QHash<int, QString> VatNames;
    bool ShowGroup = false;

    void Set(std::vector<TCorrERow> rows)
    {
        // The reset makes every index held by the view invalid, the current one included. That is
        // why Reload notes the current GUID and column before it calls this and selects the row
        // again afterwards.
        beginResetModel();
        Rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(Rows.size()) * 3;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : TEOppo_corrE::colCount;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QVariant();
        // Stands in the order of the column enum, since the section number is the index. A column
        // added to the enum needs its caption at the same place.
        static const char *const captions[TEOppo_corrE::colCount] = {
            "Grupa", "", "Lp", "Symbol", "Nazwa", "Sposób przeliczenia", "Ilość", "Cena netto", "Cena brutto",
            "Rabat %", "VAT", "Wart. netto", "Wart. netto wal.", "Wart. brutto wal.", "Wart. VAT", "Wart. brutto",
            "Zablokuj", "Nr dok. mag.", "Lokalizacja"};
        return QString::fromUtf8(captions[section]);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const int line = index.row() % 3;
        // The box of the lock sits on the "Różnica" line alone, so a record has one box and not
        // three. A removed row shows its state but cannot be toggled.
        if (index.column() == TEOppo_corrE::colZablokuj && line == TEOppo_corrE::lineRoznica &&
            !rowOf(index).integer(u"deleted"_s))
            f |= Qt::ItemIsUserCheckable;
        // IsEditable judges the current record and knows nothing of this index. Without the
        // comparison of the records, every other row would be opened or closed by the mode and
        // lock of the current one.
        if (m_window->CurrentRecord() == index.row() / 3 && m_window->IsEditable(line, index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    const TCorrERow &rowOf(const QModelIndex &index) const { return Rows[size_t(index.row() / 3)]; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        const TCorrERow &row = rowOf(index);
        const int line = index.row() % 3, col = index.column();
        const bool deleted = row.integer(u"deleted"_s) > 0;
        // The first match wins: a removed row is grey on all its lines, before any shade by line
        // is tried.
        if (role == Qt::BackgroundRole) {
            if (deleted)
                return QColor(223, 223, 223);
            if (line == TEOppo_corrE::lineBylo)
                return QColor(236, 236, 236);
            // Shades the amounts of the "Jest" line that cannot be typed into. Quantity and
            // discount are excepted because they can be typed in every mode, and the column of the
            // row's own mode stays white. In mode 4 colWartBrt is white while the prices and the
            // other values are shaded.
            if (line == TEOppo_corrE::lineJest && corrEIsAmount(col) && col != TEOppo_corrE::colIlosc &&
                col != TEOppo_corrE::colRabat &&
                col != corrEPaintedColumn(row.integer(u"j_Rodzaj_Przeliczenia"_s)))
                return QColor(246, 246, 240);
            return QVariant();
        }
        if (role == Qt::ForegroundRole && (line == TEOppo_corrE::lineBylo || deleted))
            return QColor(90, 90, 90);
        if (role == Qt::TextAlignmentRole && (corrEIsAmount(col) || col == TEOppo_corrE::colLp))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::DecorationRole && col == TEOppo_corrE::colLinia && line == TEOppo_corrE::lineBylo)
            return corrEStateIcon(row.integer(u"Changed"_s));
        if (role == Qt::CheckStateRole && col == TEOppo_corrE::colZablokuj && line == TEOppo_corrE::lineRoznica)
            return row.integer(u"Fixed"_s) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ToolTipRole && col == TEOppo_corrE::colLinia && line == TEOppo_corrE::lineBylo) {
            static const char *const states[3] = {"Bez zmian", "Skorygowana", "Usunięta z korekty"};
            return QString::fromUtf8(states[std::clamp(row.integer(u"Changed"_s), 0, 2)]);
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        static const char *const lines[3] = {"Było", "Jest", "Różnica"};
        const QString prefix = line == 0 ? u"b_"_s : line == 1 ? u"j_"_s : u"d_"_s;
        switch (col) {
        case TEOppo_corrE::colGrupa:
            return line == 0 && ShowGroup ? row.text(u"GrupaStr"_s) : QString();
        case TEOppo_corrE::colLinia:
            return QString::fromUtf8(lines[line]);
        case TEOppo_corrE::colLp:
            return line == 0 ? row.text(u"lp_corr"_s) : QString();
        case TEOppo_corrE::colNrDokMag:
            return line == 0 ? row.text(u"nrdokmag"_s) : QString();
        case TEOppo_corrE::colLokalizacja:
            return line == 0 ? row.text(u"lokalizacja"_s) : QString();
        case TEOppo_corrE::colZablokuj:
            return QVariant();
        case TEOppo_corrE::colSymbol:
        case TEOppo_corrE::colNazwa:
            return line == 2 ? QString() : row.text(prefix + corrEField(col));
        case TEOppo_corrE::colTryb:
            if (line == 2)
                return QString();
            // The edit role gives the bare number, which the delegate looks up in its list, while
            // the display role gives the caption. The VAT column below works the same way.
            return role == Qt::EditRole ? QVariant(row.integer(prefix + u"Rodzaj_Przeliczenia"_s))
                                        : QVariant(TEOppo_corrE::ModeCaption(row.integer(prefix + u"Rodzaj_Przeliczenia"_s)));
        case TEOppo_corrE::colVat:
            if (line == 2)
                return QString();
            return role == Qt::EditRole ? QVariant(row.integer(prefix + u"idnvat"_s))
                                        : QVariant(VatNames.value(row.integer(prefix + u"idnvat"_s)));
        default:
            break;
        }
        const QString field = prefix + corrEField(col);
        // Tells a field the query did not return from a zero: the first leaves the cell blank, the
        // second shows "0,00".
        if (!row.v.contains(field))
            return QString();
        // Quantity and the two unit prices carry 4 decimals, the discount and the values 2. The
        // editor opens with this same text, so what is shown is also what is sent back if one
        // digit is altered.
        const int decimals = col == TEOppo_corrE::colIlosc || col == TEOppo_corrE::colCenaNet ||
                                     col == TEOppo_corrE::colCenaBrt
                                 ? 4
                                 : 2;
        return corrENumber(row.num(field), decimals);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role == Qt::CheckStateRole && index.column() == TEOppo_corrE::colZablokuj) {
            // SetFixed and SetJestValue take no record but act on the current one, so the row of
            // the index has to become current first. A click on the lock of another row would
            // otherwise change the wrong record. No dataChanged is emitted, as both calls normally
            // end in Reload, which resets the model.
            m_window->SetCurrentRow(index.row() / 3);
            m_window->SetFixed(value.toInt() == Qt::Checked);
            return true;
        }
        if (role != Qt::EditRole)
            return false;
        m_window->SetCurrentRow(index.row() / 3);
        return m_window->SetJestValue(index.column(), value.toString());
    }

private:
    TEOppo_corrE *m_window;
};

namespace {

// The lists of the "Jest" line: the calculation modes and the VAT rates.
class TCorrEDelegate : public QStyledItemDelegate {
public:
    TCorrEDelegate(TEOppoCorrEModel *Model, QObject *parent) : QStyledItemDelegate(parent), m_model(Model) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == TEOppo_corrE::colTryb) {
            auto *box = new QComboBox(parent);
            // Runs over the same numbers 0 to 7 that ModeCaption has captions for. The number
            // travels as item data, so the order of the list carries no meaning.
            for (int m = 0; m <= 7; ++m)
                box->addItem(TEOppo_corrE::ModeCaption(m), m);
            return box;
        }
        if (index.column() == TEOppo_corrE::colVat) {
            auto *box = new QComboBox(parent);
            // A QHash gives its keys in no fixed order, so they are sorted to keep the list the
            // same each time it opens.
            QList<int> ids = m_model->VatNames.keys();
            std::sort(ids.begin(), ids.end());
            for (int id : ids)
                box->addItem(m_model->VatNames.value(id), id);
            return box;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // An id that is not in the list gives index -1 and the box opens with nothing chosen.
            // setModelData then writes nothing, so closing such an editor leaves the stored id as
            // it was.
            box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toInt()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // An unchanged choice is dropped here, because each setData costs an UPDATE, a call of
            // the database routine and a full reload. The number is passed as text since
            // SetJestValue parses text for every column.
            if (box->currentIndex() >= 0 && box->currentData().toInt() != index.data(Qt::EditRole).toInt())
                model->setData(index, QString::number(box->currentData().toInt()), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TEOppoCorrEModel *m_model;
};

// A text typed into a dialog of its own (the remarks of a row).
bool corrEAskText(const QString &Caption, QString &Text)
{
    // Text is both the starting value and the result. It is written after OK alone, so on cancel
    // the caller still holds what it passed in.
    TEOkCancelDlg dlg;
    dlg.SetCaption(Caption);
    auto *memo = new QPlainTextEdit;
    memo->setObjectName(u"MemoUwagi"_s);
    memo->setPlainText(Text);
    auto *layout = new QVBoxLayout(dlg.ContentArea());
    layout->addWidget(memo);
    dlg.SetDialogWidth(520);
    dlg.SetContentHeight(220);
    if (!dlg.Execute())
        return false;
    Text = memo->toPlainText();
    return true;
}

void corrEPost(const QString &Action, const QString &Guid, const QString &Lock = QString())
{
    // Passes four texts: action, GUID, lock and an empty one. With an empty action, as after a row
    // edit, the GUID is that of the document; the reset action sends the GUID of a row instead.
    // Nothing is caught here, so each caller needs its own try block.
    EditCopyWork().ExecSQLText(
        TEditCopyCall(u"opng_E_LetPostCorr"_s).Text(Action).Text(Guid).Text(Lock).Text(QString()).Sql());
}

}   // namespace

QString TEOppo_corrE::ModeCaption(int Mode)
{
    static const char *const captions[8] = {"Klasyczne od ceny netto",
                                            "Od wartości netto do ceny netto",
                                            "Od wartości netto do rabatu",
                                            "Od brutto do netto (fiskalny)",
                                            "Wychodzące od wart.Brutto",
                                            "Wychodzące od ceny Brutto",
                                            "Od netto wal do cena net. z edycja vat",
                                            "Od ceny brutto do netto POS"};
    // A number outside 0 to 7 is shown as itself, so an unknown mode stays visible in the grid and
    // does not read past the array.
    return Mode >= 0 && Mode <= 7 ? QString::fromUtf8(captions[Mode]) : QString::number(Mode);
}

TEOppo_corrE::TEOppo_corrE(const QString &Guid, QWidget *owner)
    : TDialogForm(owner), LabelTytul(new QLabel(u"Pozycje korekty"_s)), CBWidok(new QComboBox), Grid(new QTableView),
      m_guid(Guid)
{
    setObjectName(u"EOppo_corrE"_s);
    SetCaption(u"Edycja pozycji korekty"_s);
    // Both dialogs are called through members, so they can be replaced by other functions. An
    // empty AskText makes ExecuteAddRemarks do nothing, and an empty EditGroup skips the group
    // dialog.
    AskText = corrEAskText;
    EditGroup = [](TDataSet *rows) { return ExecuteCorrGroupDialog(rows); };

    auto *layout = new QVBoxLayout(this);
    QFont title = LabelTytul->font();
    title.setBold(true);
    LabelTytul->setFont(title);
    LabelTytul->setObjectName(u"LabelTytul"_s);
    layout->addWidget(LabelTytul);

    auto *tools = new QToolBar;
    tools->setObjectName(u"ToolBarKorekta"_s);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(tools);
    CBWidok->setObjectName(u"CBWidok"_s);
    // The order is that of TView, because the chosen index is cast straight to it. The filters
    // array in Reload follows the same order.
    CBWidok->addItems({u"Wszystkie"_s, u"Tylko skorygowane"_s, u"Usunięte"_s});
    tools->addWidget(new QLabel(u"Widok: "_s));
    tools->addWidget(CBWidok);
    tools->addSeparator();
    const auto action = [this](const char *name, const QString &caption, const QKeySequence &key) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // The action is also added to the window itself, so its shortcut works even when no
        // toolbar or open menu holds it, as with the two reset actions.
        addAction(a);
        return a;
    };
    ActionPrzeliczPozycje = action("ActionPrzeliczPozycje", u"Przelicz pozycje"_s, QKeySequence(Qt::Key_F6));
    ActionAddUwagi = action("ActionAddUwagi", u"Dodaj uwagi i uwagi2"_s, QKeySequence(u"Ctrl+W"_s));
    ActionKorygujGrupe = action("ActionKorygujGrupe", u"Koryguj grupę"_s, QKeySequence(u"Ctrl+G"_s));
    ActionUsun = action("ActionUsun", u"Usuń"_s, QKeySequence(u"Ctrl+D"_s));
    ActionWylaczGrupowanie = action("ActionWylaczGrupowanie", u"Wyłącz grupowanie"_s, QKeySequence());
    ActionZOryginalu = action("ActionZOryginalu", u"Ustaw wartości z oryginału"_s, QKeySequence());
    ActionZOryginaluIZablokuj =
        action("ActionZOryginaluIZablokuj", u"Ustaw wartości z oryginału i zablokuj"_s, QKeySequence());
    ActionZamknij = action("ActionZamknij", u"Zamknij"_s, QKeySequence());
    for (QAction *a : {ActionPrzeliczPozycje, ActionAddUwagi, ActionKorygujGrupe, ActionUsun, ActionWylaczGrupowanie})
        tools->addAction(a);

    m_model = new TEOppoCorrEModel(this);
    Grid->setObjectName(u"GVKorekta"_s);
    Grid->setModel(m_model);
    Grid->setItemDelegate(new TCorrEDelegate(m_model, Grid));
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(Grid, 1);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        for (QAction *a : {ActionZOryginalu, ActionZOryginaluIZablokuj, ActionUsun, ActionAddUwagi, ActionKorygujGrupe})
            menu.addAction(a);
        menu.exec(Grid->viewport()->mapToGlobal(at));
    });
    // Has to come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one. The signal fires for a change of line too, so
    // updateActions also runs when moving within one record.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { updateActions(); });

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto *close = new TButton(u"Zamknij"_s, mrNone, nullptr);
    close->setObjectName(u"BtnZamknij"_s);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(close, &QPushButton::clicked, ActionZamknij, &QAction::trigger);
    connect(ActionZamknij, &QAction::triggered, this, [this] { SetModalResult(mrOk); });

    // The activated signal comes from the user's choice alone. SetView sets the index of the box
    // itself, and with currentIndexChanged that would call SetView a second time.
    connect(CBWidok, &QComboBox::activated, this, [this](int i) { SetView(TView(i)); });
    connect(ActionPrzeliczPozycje, &QAction::triggered, this, [this] { ExecuteRecalculate(); });
    connect(ActionAddUwagi, &QAction::triggered, this, [this] { ExecuteAddRemarks(); });
    connect(ActionKorygujGrupe, &QAction::triggered, this, [this] { ExecuteGroupCorrection(); });
    connect(ActionUsun, &QAction::triggered, this, [this] { ExecuteDelete(); });
    connect(ActionWylaczGrupowanie, &QAction::triggered, this, [this] { ExecuteUngroup(); });
    connect(ActionZOryginalu, &QAction::triggered, this, [this] { ExecuteResetToOriginal(false); });
    connect(ActionZOryginaluIZablokuj, &QAction::triggered, this, [this] { ExecuteResetToOriginal(true); });
    resize(1100, 560);
    // With no document there is nothing to query: the grid stays empty, the row actions are
    // switched off and the database is not touched.
    if (m_guid.isEmpty()) {
        updateActions();
        return;
    }
    // A failure here costs the rate names or the title and is reported, but the rows are still
    // loaded afterwards. The rates come first, so an error in them also skips the title, which
    // then keeps its default text.
    try {
        std::unique_ptr<TClientDataSet> rates = EditCopyWork().OpenQueryOwned(u"SELECT ID, ShortName FROM v_erp_vat"_s);
        for (rates->First(); !rates->Eof(); rates->Next())
            m_model->VatNames.insert(rates->FieldByName(u"ID"_s)->AsInteger(),
                                     rates->FieldByName(u"ShortName"_s)->AsString());
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(m_guid);
        Variant name;
        EditCopyWork().GetFieldValue(u"SELECT KontrNazwa FROM opng_e WHERE GUID = :g"_s, u"KontrNazwa"_s, name, &p);
        if (name.HasValue() && !name.ToString().trimmed().isEmpty())
            LabelTytul->setText(name.ToString());
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    Reload();
    // One group only: the rows are not grouped.
    if (m_grouped)
        Grid->setColumnHidden(colGrupa, false);
    if (m_model->rowCount() > 0)
        Grid->setCurrentIndex(m_model->index(lineJest, colIlosc));
    Grid->resizeColumnsToContents();
}

TEOppo_corrE::~TEOppo_corrE() = default;

// The window stays the owner. Each successful Reload replaces the dataset, so a pointer taken from
// here must not be kept across an edit or a change of view.
TDataSet *TEOppo_corrE::Rows() const { return m_rows.get(); }

int TEOppo_corrE::CurrentRecord() const
{
    // Any of the three lines stands for its record. The result is -1 when nothing is current,
    // which callers have to test before they index the row list.
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? i.row() / 3 : -1;
}

void TEOppo_corrE::SetCurrentRow(int Record)
{
    // Staying on the same record returns early, so the selected line is left alone. A move to
    // another record keeps the column and lands on the "Jest" line, the one that can be edited.
    if (Record < 0 || Record >= int(m_model->Rows.size()) || Record == CurrentRecord())
        return;
    const int col = Grid->currentIndex().isValid() ? Grid->currentIndex().column() : colIlosc;
    Grid->setCurrentIndex(m_model->index(Record * 3 + lineJest, col));
}

QString TEOppo_corrE::CurrentGuid() const
{
    const int r = CurrentRecord();
    return r >= 0 && r < int(m_model->Rows.size()) ? m_model->Rows[size_t(r)].text(u"GUID"_s) : QString();
}

void TEOppo_corrE::Reload(const QString &KeepGuid)
{
    // Both values are taken before the model is reset, since the reset clears the current index.
    // Without KeepGuid the row that is current now is looked for again.
    const QString keep = KeepGuid.isEmpty() ? CurrentGuid() : KeepGuid;
    const int column = Grid->currentIndex().isValid() ? Grid->currentIndex().column() : colIlosc;
    std::vector<TCorrERow> rows;
    if (m_guid.isEmpty())
        return;
    try {
        TShellOppo_corrE shell;
        shell.DocumentGuid = m_guid;
        QString sql;
        shell.GetDefaultSQL(sql);
        m_rows = EditCopyWork().OpenQueryOwned(sql);
        static const char *const filters[3] = {"deleted = 0 ", "deleted = 0 and Changed > 0 ", "deleted <> 0 "};
        QSet<QString> groups;
        // The whole result is read before any filter is set. The shown test below and the text in
        // filters state the same condition twice, once for the grid and once for the dataset, and
        // have to be changed together.
        for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
            TCorrERow row;
            for (TField *f : m_rows->Fields())
                row.v.insert(f->FieldName(), f->AsString());
            const int deleted = row.integer(u"deleted"_s);
            const bool shown = m_view == vAll       ? deleted == 0
                               : m_view == vChanged ? deleted == 0 && row.integer(u"Changed"_s) > 0
                                                    : deleted != 0;
            if (!shown)
                continue;
            groups.insert(row.text(u"GrupaStr"_s));
            rows.push_back(std::move(row));
        }
        m_rows->SetFilter(QString::fromLatin1(filters[m_view]));
        m_rows->SetFiltered(true);
        // Groups are counted among the shown rows, so a change of view can switch grouping on or
        // off: five rows that share one GrupaStr stay ungrouped, and one more row with a different
        // value groups them.
        m_grouped = !m_groupingOff && groups.size() > 1;
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    // Three orders: after ungrouping by the original symbol, case ignored; when grouped by
    // GrupaStr and then lp_corr; otherwise by lp_corr. With groups "A" (positions 1, 4) and "B"
    // (2, 3) the grid shows 1, 4, 2, 3. The stable sort leaves equal rows as the query delivered
    // them.
    std::stable_sort(rows.begin(), rows.end(), [this](const TCorrERow &a, const TCorrERow &b) {
        if (m_groupingOff)
            return a.text(u"b_towrsymb"_s).compare(b.text(u"b_towrsymb"_s), Qt::CaseInsensitive) < 0;
        if (m_grouped && a.text(u"GrupaStr"_s) != b.text(u"GrupaStr"_s))
            return a.text(u"GrupaStr"_s) < b.text(u"GrupaStr"_s);
        return a.integer(u"lp_corr"_s) < b.integer(u"lp_corr"_s);
    });
    m_model->ShowGroup = m_grouped;
    m_model->Set(std::move(rows));
    Grid->setColumnHidden(colGrupa, !m_grouped);
    for (size_t i = 0; i < m_model->Rows.size(); ++i)
        if (!keep.isEmpty() && m_model->Rows[i].text(u"GUID"_s) == keep) {
            Grid->setCurrentIndex(m_model->index(int(i) * 3 + lineJest, column));
            break;
        }
    // Reached when the kept row is no longer shown, for example after its removal or a change of
    // view. The first record is then selected, so that the actions have a row to work on.
    if (!Grid->currentIndex().isValid() && m_model->rowCount() > 0)
        Grid->setCurrentIndex(m_model->index(lineJest, column));
    if (m_rows && !CurrentGuid().isEmpty())
        m_rows->Locate(u"GUID"_s, Variant(CurrentGuid()));
    // Differences may be longer than what was shown before.
    Grid->resizeColumnsToContents();
    updateActions();
}

void TEOppo_corrE::SetView(TView View)
{
    m_view = View;
    CBWidok->setCurrentIndex(int(View));
    Reload();
}

bool TEOppo_corrE::IsModeColumn(int Column) const
{
    const int r = CurrentRecord();
    if (r < 0)
        return false;
    // Uses the painted column and not the typed one, so in mode 6 this is true for colWartVat
    // although IsEditable refuses it.
    return corrEPaintedColumn(m_model->Rows[size_t(r)].integer(u"j_Rodzaj_Przeliczenia"_s)) == Column;
}

bool TEOppo_corrE::IsEditable(int Line, int Column) const
{
    const int r = CurrentRecord();
    if (Line != lineJest || r < 0)
        return false;
    // A locked or removed row takes no typing at all, whatever its mode. The lock itself is not
    // changed through this check, or it could never be taken off again.
    const TCorrERow &row = m_model->Rows[size_t(r)];
    if (row.integer(u"deleted"_s) > 0 || row.integer(u"Fixed"_s) > 0)
        return false;
    switch (Column) {
    case colNazwa:
    case colTryb:
    case colIlosc:
    case colRabat:
    case colVat:
        return true;
    case colCenaNet:
    case colCenaBrt:
    case colWartNet:
    case colWartNetWal:
    case colWartBrtWal:
    case colWartVat:
    case colWartBrt:
        // One price or value column at most is open, the one the row's mode starts from: mode 1
        // opens colWartNetWal, mode 5 colCenaBrt. No mode names colWartNet, colWartBrtWal or
        // colWartVat, so these stay closed.
        return corrEModeColumn(row.integer(u"j_Rodzaj_Przeliczenia"_s)) == Column;
    default:
        return false;
    }
}

bool TEOppo_corrE::SetJestValue(int Column, const QString &Text)
{
    const QString guid = CurrentGuid();
    if (guid.isEmpty() || !IsEditable(lineJest, Column))
        return false;
    const QString field = u"j_"_s + corrEField(Column);
    TParams p;
    if (Column == colNazwa) {
        // The name is cut to 250 characters and goes in as typed. Every other column has to parse
        // as a number, the mode and the VAT included, since the delegate sends their ids as text.
        p.CreateParam(ftString, u"v"_s).SetValue(Text.left(250));
    } else {
        QString t = Text.trimmed();
        // Drops plain and non-breaking spaces, so a pasted "1 234,5" becomes "1234.5" and is bound
        // as "1234.5000". An empty text does not parse and brings the warning, so a value cannot
        // be cleared to nothing.
        t.remove(u' ').remove(QChar(0x00A0)).replace(u',', u'.');
        bool ok = false;
        const double value = t.toDouble(&ok);
        if (!ok) {
            ScreenWarning(u"Wpisana wartość \"%1\" nie jest liczbą."_s.arg(Text));
            return false;
        }
        if (Column == colTryb || Column == colVat)
            p.CreateParam(ftInteger, u"v"_s).SetValue(int(value));
        else
            p.CreateParam(ftString, u"v"_s).SetValue(QString::number(value, 'f', 4));
    }
    // The statement marks its values with "?", so the parameters have to be created in the order
    // of the marks: value, row GUID, document GUID.
    p.CreateParam(ftString, u"g"_s).SetValue(guid);
    p.CreateParam(ftString, u"d"_s).SetValue(m_guid);
    try {
        // The column's name is one of the window's own, never typed text.
        EditCopyWork().ExecuteWithParams(u"UPDATE oppo_corr_e SET %1 = ? WHERE GUID = ? AND IdnOper_corr = ?"_s.arg(field), &p);
        corrEPost(QString(), m_guid);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
        // Reads the rows again after a failure too, so the grid returns to what is stored.
        Reload(guid);
        return false;
    }
    Reload(guid);
    return true;
}

void TEOppo_corrE::SetFixed(bool Fixed)
{
    // Does not ask IsEditable, because a locked row is not editable and has to be unlockable here.
    const QString guid = CurrentGuid();
    if (guid.isEmpty())
        return;
    TParams p;
    p.CreateParam(ftInteger, u"v"_s).SetValue(Fixed ? 1 : 0);
    p.CreateParam(ftString, u"g"_s).SetValue(guid);
    p.CreateParam(ftString, u"d"_s).SetValue(m_guid);
    try {
        EditCopyWork().ExecuteWithParams(u"UPDATE oppo_corr_e SET Fixed = ? WHERE GUID = ? AND IdnOper_corr = ?"_s, &p);
        corrEPost(QString(), m_guid);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    Reload(guid);
}

void TEOppo_corrE::ExecuteDelete()
{
    const QString guid = CurrentGuid();
    if (guid.isEmpty())
        return;
    try {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(guid);
        Variant changed;
        // Asks the database whether any compared "j_" column differs from its "b_" twin; an answer
        // of 1 stops the removal with a warning. Names and remarks are not among the compared
        // columns, so a row where just those were altered can be removed.
        EditCopyWork().GetFieldValue(
            u" SELECT  !(j_idnTowr = b_idnTowr AND  j_rodzaj_przeliczenia = b_rodzaj_przeliczenia AND  j_ilosc = b_ilosc "
            "AND  j_cenanet = b_cenanet AND  j_cenabrt = b_cenabrt AND  j_rabat = b_rabat AND  j_idnvat = b_idnvat AND  "
            "j_wartnet = b_wartnet AND  j_kurs = b_kurs AND  j_wartnetWal = b_wartnetWal AND  j_wartbrtWal = "
            "b_wartbrtWal AND  j_wartvat = b_wartvat AND  j_wartbrt = b_wartbrt) AS zmiana  FROM oppo_corr_e WHERE  "
            "guid = :g "_s,
            u"zmiana"_s, changed, &p);
        if (changed.HasValue() && changed.ToInt() == 1) {
            ScreenWarning(CorrectedRowText);
            return;
        }
        // Extends the list used for the query above: :g is already the first parameter, and the
        // document GUID becomes the second, as the UPDATE expects. The row is marked and not
        // erased, so it moves to the view of removed rows.
        p.CreateParam(ftString, u"d"_s).SetValue(m_guid);
        EditCopyWork().ExecuteWithParams(u"UPDATE oppo_corr_e SET deleted = 1 WHERE GUID = ? AND IdnOper_corr = ?"_s, &p);
        corrEPost(QString(), m_guid);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    Reload();
}

void TEOppo_corrE::ExecuteResetToOriginal(bool Lock)
{
    const QString guid = CurrentGuid();
    if (guid.isEmpty())
        return;
    try {
        // Sends the GUID of the row, with "1" as the lock text when the row is to be locked as
        // well. The values are restored by the database routine and become visible through the
        // reload.
        corrEPost(u"Reset.to.oryginal.1.oppo_corr_e.row"_s, guid, Lock ? u"1"_s : QString());
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    Reload(guid);
}

void TEOppo_corrE::ExecuteRecalculate()
{
    try {
        // Goes by the document GUID and does not depend on the current row or the chosen view.
        corrEPost(u"Update.all.oppo_corr_e.rows"_s, m_guid);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    Reload();
}

void TEOppo_corrE::ExecuteAddRemarks()
{
    const int r = CurrentRecord();
    if (r < 0 || !AskText)
        return;
    const QString guid = CurrentGuid();
    QString first = m_model->Rows[size_t(r)].text(u"j_uwagi"_s), second = m_model->Rows[size_t(r)].text(u"j_uwagi2"_s);
    // Cancelling the first remark ends everything with nothing stored. Cancelling the second one
    // still stores the first, since withSecond then stays false.
    if (!AskText(u" Dodaj uwagę do pozycji"_s, first))
        return;
    bool both = false;
    try {
        both = RegKelt() && RegKelt()->ReadBool(Uwagi2Setting, false);
    } catch (const Exception &) {
        // Settings that cannot be read leave the second remark out.
    }
    const bool withSecond = both && AskText(u" Dodaj drugie uwagi do pozycji"_s, second);
    TParams p;
    p.CreateParam(ftString, u"u"_s).SetValue(first);
    if (withSecond)
        p.CreateParam(ftString, u"u2"_s).SetValue(second);
    p.CreateParam(ftString, u"g"_s).SetValue(guid);
    p.CreateParam(ftString, u"d"_s).SetValue(m_guid);
    try {
        // The two statements differ in their number of marks, so the choice has to follow the same
        // withSecond that decided whether u2 was added.
        EditCopyWork().ExecuteWithParams(withSecond ? u"UPDATE oppo_corr_e SET j_uwagi = ?, j_uwagi2 = ? WHERE GUID = ? "
                                                      "AND IdnOper_corr = ?"_s
                                                    : u"UPDATE oppo_corr_e SET j_uwagi = ? WHERE GUID = ? AND "
                                                      "IdnOper_corr = ?"_s,
                                         &p);
        corrEPost(QString(), m_guid);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    Reload(guid);
}

void TEOppo_corrE::ExecuteGroupCorrection()
{
    const int r = CurrentRecord();
    if (r < 0)
        return;
    const QString group = m_model->Rows[size_t(r)].text(u"b_grp_GUID"_s);
    if (group.isEmpty() || !m_rows)
        return;
    const QString keep = CurrentGuid();
    const QString filter = m_rows->Filter();
    // The view filter can hide the row that stands for the group, so it is lifted for the search.
    // That row is the one whose GUID_orig equals the b_grp_GUID of the current row, and Locate
    // leaves the cursor on it for the dialog.
    m_rows->SetFiltered(false);
    if (m_rows->Locate(u"GUID_orig"_s, Variant(group)) && EditGroup)
        EditGroup(m_rows.get());
    m_rows->SetFilter(filter);
    m_rows->SetFiltered(true);
    // Runs whether the dialog was accepted or cancelled, and returns to the row the user came
    // from, not to the group's row.
    Reload(keep);
}

void TEOppo_corrE::ExecuteUngroup()
{
    // Nothing here sets this back, so the rows stay ungrouped and sorted by symbol through every
    // later reload of this window.
    m_groupingOff = true;
    Reload();
}

void TEOppo_corrE::updateActions()
{
    const int r = CurrentRecord();
    const bool row = r >= 0;
    const bool live = row && m_model->Rows[size_t(r)].integer(u"deleted"_s) == 0;
    for (QAction *a : {ActionUsun, ActionZOryginalu, ActionZOryginaluIZablokuj, ActionAddUwagi})
        a->setEnabled(live);
    // The test of live has to stand first: with no current record r is -1, and the row list must
    // not be indexed with it.
    ActionKorygujGrupe->setEnabled(live && !m_model->Rows[size_t(r)].text(u"b_grp_GUID"_s).isEmpty());
    ActionWylaczGrupowanie->setEnabled(m_grouped);
    // Moves the dataset's cursor along with the grid, so code that reads Rows() finds the record
    // the user has selected.
    if (m_rows && row)
        m_rows->Locate(u"GUID"_s, Variant(CurrentGuid()));
}

// ============================================================ TEOppo_corrEGroup

TEOppo_corrEGroup::TEOppo_corrEGroup(TDataSet *Rows, QWidget *owner) : TEOkCancelDlg(owner), m_rows(Rows)
{
    setObjectName(u"EOppo_corrEGroup"_s);
    SetCaption(u"Korekta pozycji grupującej"_s);
    auto *grid = new QGridLayout(ContentArea());
    const auto edit = [](const char *name, bool readOnly) {
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    ENazwaBylo = edit("ENazwaBylo", true);
    ESymbolBylo = edit("ESymbolBylo", true);
    EIloscBylo = edit("EIloscBylo", true);
    EJednostkaBylo = edit("EJednostkaBylo", true);
    ENazwa = edit("ENazwa", false);
    ESymbol = edit("ESymbol", false);
    EIlosc = edit("EIlosc", false);
    CBJednostka = new TDataSetChoiceBox;
    CBJednostka->setObjectName(u"CBJednostka"_s);
    CBJednostka->setEditable(true);
    grid->addWidget(new QLabel(u"Nazwa"_s), 0, 1);
    grid->addWidget(new QLabel(u"Symbol"_s), 0, 2);
    grid->addWidget(new QLabel(u"Ilość"_s), 0, 3);
    grid->addWidget(new QLabel(u"J.m."_s), 0, 4);
    grid->addWidget(new QLabel(u"Było"_s), 1, 0);
    grid->addWidget(new QLabel(u"Jest"_s), 2, 0);
    grid->addWidget(ENazwaBylo, 1, 1);
    grid->addWidget(ESymbolBylo, 1, 2);
    grid->addWidget(EIloscBylo, 1, 3);
    grid->addWidget(EJednostkaBylo, 1, 4);
    grid->addWidget(ENazwa, 2, 1);
    grid->addWidget(ESymbol, 2, 2);
    grid->addWidget(EIlosc, 2, 3);
    grid->addWidget(CBJednostka, 2, 4);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);
    SetDialogWidth(640);
    if (!m_rows)
        return;
    try {
        // The list is a help and not a condition: the box is editable, so a failed query is passed
        // over and a unit outside the list can still be entered.
        CBJednostka->SetRows(EditCopyWork().OpenQueryOwned(u"SELECT Nazwa FROM Jednostki ORDER BY Nazwa"_s),
                             u"Nazwa"_s, u"Nazwa"_s);
    } catch (const Exception &) {
        // No unit list: the unit is typed.
    }
    if (!m_rows || m_rows->IsEmpty())
        return;
    const auto text = [this](const char *f) {
        // FindField is tested for null, so a column the query lacks leaves its box empty and does
        // not stop the dialog.
        TField *field = m_rows->FindField(QString::fromLatin1(f));
        return field ? field->AsString() : QString();
    };
    ENazwaBylo->setText(text("b_grp_TowrNazwa"));
    ESymbolBylo->setText(text("b_grp_TowrSymb"));
    EIloscBylo->setText(text("b_grp_Ilosc"));
    EJednostkaBylo->setText(text("b_grp_Jednostka"));
    ENazwa->setText(text("j_grp_TowrNazwa"));
    ESymbol->setText(text("j_grp_TowrSymb"));
    EIlosc->setText(text("j_grp_Ilosc"));
    CBJednostka->setCurrentText(text("j_grp_Jednostka"));
}

bool TEOppo_corrEGroup::ApplyResult()
{
    // With no row there is nothing to store, which counts as success. False is returned for a
    // quantity that is not a number and for a failed UPDATE.
    if (!m_rows || m_rows->IsEmpty())
        return true;
    QString q = EIlosc->text().trimmed();
    q.remove(u' ').replace(u',', u'.');
    bool ok = false;
    // An empty quantity is stored as 0, and ok stays false in that case, which is why the next
    // test looks at q as well. "2,5" is bound as "2.5000", while "abc" brings the warning.
    const double ilosc = q.isEmpty() ? 0 : q.toDouble(&ok);
    if (!q.isEmpty() && !ok) {
        ScreenWarning(u"Wpisana ilość \"%1\" nie jest liczbą."_s.arg(EIlosc->text()));
        return false;
    }
    TParams p;
    p.CreateParam(ftString, u"n"_s).SetValue(ENazwa->text().left(250));
    p.CreateParam(ftString, u"s"_s).SetValue(ESymbol->text().left(50));
    p.CreateParam(ftString, u"q"_s).SetValue(QString::number(ilosc, 'f', 4));
    p.CreateParam(ftString, u"j"_s).SetValue(CBJednostka->currentText().left(10));
    // Takes the row the dataset stands on at this moment. ExecuteCorrGroupDialog narrows the
    // filter to one GUID beforehand, which keeps this on the intended row.
    p.CreateParam(ftString, u"g"_s).SetValue(m_rows->FieldByName(u"GUID"_s)->AsString());
    try {
        EditCopyWork().ExecuteWithParams(u"UPDATE oppo_corr_e SET j_grp_TowrNazwa = ?, j_grp_TowrSymb = ?, "
                                         "j_grp_Ilosc = ?, j_grp_Jednostka = ? WHERE GUID = ?"_s,
                                         &p);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
        return false;
    }
    return true;
}

bool ExecuteCorrGroupDialog(TDataSet *Rows)
{
    if (!Rows || Rows->IsEmpty())
        return false;
    // Filter, its switch and the GUID are read before anything is altered: the filter belongs to
    // the caller, and the GUID has to come from the row the caller stood on.
    const QString filter = Rows->Filter();
    const bool filtered = Rows->Filtered();
    const QString guid = Rows->FieldByName(u"GUID"_s)->AsString();
    bool ok = false;
    try {
        // A quote inside the GUID is doubled, so that it stays part of the text and does not end
        // the filter's string early.
        Rows->SetFilter(u"guid = '%1' "_s.arg(QString(guid).replace(u'\'', u"''"_s)));
        Rows->SetFiltered(true);
        TEOppo_corrEGroup dlg(Rows);
        ok = dlg.Execute();
    } catch (...) {
        // The caller's filter is put back on this path as on the normal one, and the exception
        // then travels on. The dialog has already left its scope, so it never sees the dataset
        // under the restored filter.
        Rows->SetFilter(filter);
        Rows->SetFiltered(filtered);
        throw;
    }
    Rows->SetFilter(filter);
    Rows->SetFiltered(filtered);
    return ok;
}

void ExecuteOppoCorrE(const QString &Guid)
{
    TEOppo_corrE window(Guid);
    // Blocks until the window is closed. No result is handed back, because each edit was stored
    // when it was made and closing has nothing left to save.
    window.ShowModal();
}
