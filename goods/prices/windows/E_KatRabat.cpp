/*
 * Shows the discount table as an editable grid and keeps the two in step through the table's one
 * cursor. BuildGrid turns the classes into columns and rows, and the two lists it fills translate
 * grid positions into class numbers and back. Once the grid is built, work on a cell starts with
 * locateCell, which moves the table to the pair's row; percentText and the field accesses that
 * follow depend on that position. Edits are posted to the client dataset and sent on by
 * ApplyChanges when the window closes with OK, while any other close cancels them and drops the
 * classes cloned meanwhile.
 */
#include "goods/prices/windows/E_KatRabat.h"

#include "goods/prices/D_CenyRabaty.h"

#include "connection/ConnectSupport.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Collation.h"
#include "db/Field.h"
#include "db/SqlResult.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "ui/Button.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

namespace {

constexpr int HeaderLength = 10;

// Cuts a class name to HeaderLength characters, so "Hurtownicy krajowi" is shown as "Hurtownicy";
// an empty name becomes a dash.
QString header(const QString &name) { return name.isEmpty() ? QStringLiteral("-") : name.left(HeaderLength); }

// Runs a count query whose %1 takes the class number and whose result column must be named "ile".
// Without a connection object the count stays 0, so 0 can also mean that nothing was asked.
int countOf(const QString &sql, int idn)
{
    IConnectSupport *cs = ConnectSupport();
    int count = 0;
    if (cs)
        cs->GetInteger(sql.arg(idn), QStringLiteral("ile"), count);
    return count;
}

}   // namespace

TEKatRabat::TEKatRabat(TDCenyRabaty *Module, QWidget *owner) : TDialogForm(owner), m_module(Module)
{
    setObjectName(QStringLiteral("EKatRabat"));
    SetCaption(QStringLiteral("Kategorie rabatu..."));
    auto *column = new QVBoxLayout(this);

    auto *matrixBox = new QGroupBox(QStringLiteral("Matryca rabatów... "), this);
    auto *matrixLayout = new QVBoxLayout(matrixBox);
    SG = new QTableWidget(matrixBox);
    SG->setObjectName(QStringLiteral("SG"));
    SG->setSelectionMode(QAbstractItemView::SingleSelection);
    SG->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
    SG->horizontalHeader()->setSectionsMovable(true);
    SG->verticalHeader()->setSectionsMovable(true);
    SG->setContextMenuPolicy(Qt::ActionsContextMenu);
    matrixLayout->addWidget(SG);
    column->addWidget(matrixBox, 1);

    auto *priceBox = new QGroupBox(QStringLiteral("Cennik... "), this);
    auto *form = new QFormLayout(priceBox);
    EProcent = new QLineEdit(priceBox);
    EProcent->setObjectName(QStringLiteral("EProcent"));
    EProcent->setMinimumWidth(fontMetrics().averageCharWidth() * 12);
    form->addRow(QStringLiteral("Wartość rabatu:"), EProcent);
    ECennik = new QComboBox(priceBox);
    ECennik->setObjectName(QStringLiteral("ECennik"));
    ECennik->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
    // The price classes are read once per window, each idn kept as item data so that showCurrent
    // can find the entry by number. If the query throws, the list stays empty and the window still
    // opens.
    if (IConnectSupport *cs = ConnectSupport(); cs && cs->GetConnection()) {
        std::unique_ptr<TSQLResult> r;
        try {
            cs->ExecuteWithParams(QStringLiteral("SELECT idn, nazwa FROM klasycen ORDER BY idn"), nullptr, &r);
        } catch (const std::exception &) {
            r.reset();
        }
        for (int i = 0; r && i < r->RowCount(); ++i)
            ECennik->addItem(VarToStr(r->Value(i, 1)), r->Value(i, 0).ToInt());
    }
    form->addRow(QStringLiteral("Klasa cen:"), ECennik);
    column->addWidget(priceBox);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new TButton(QStringLiteral("OK"), mrOk, this);
    ok->setDefault(true);
    auto *cancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    cancel->SetCancel(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    // Each action goes into the grid's context menu. One with a shortcut is also added to the
    // form, and its key works wherever the focus is within the window.
    auto action = [this](const QString &caption, const QKeySequence &key = QKeySequence()) {
        auto *a = new QAction(caption, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        SG->addAction(a);
        return a;
    };
    ActionCloneKontrah = action(QStringLiteral("Kopiuj kolumnę"));
    ActionCloneTowr = action(QStringLiteral("Kopiuj wiersz"));
    ActionShowInfo = action(QStringLiteral("Pokaż zbiorcze informacje"));
    ActionShowInfo->setCheckable(true);
    ActionListklasarabatkontrah = action(QStringLiteral("Lista kontrahentów"), QKeySequence(Qt::Key_F11));
    ActionListklasarabattowar = action(QStringLiteral("Lista towarów"), QKeySequence(Qt::Key_F12));
    connect(ActionCloneKontrah, &QAction::triggered, this, [this] { cloneAction(QStringLiteral("K")); });
    connect(ActionCloneTowr, &QAction::triggered, this, [this] { cloneAction(QStringLiteral("T")); });
    // The signal triggered is not emitted by setChecked, so ShowInfoWindow can set the check mark
    // without being called again.
    connect(ActionShowInfo, &QAction::triggered, this, [this](bool on) { ShowInfoWindow(on); });
    connect(ActionListklasarabatkontrah, &QAction::triggered, this, [this] { listClass(true); });
    connect(ActionListklasarabattowar, &QAction::triggered, this, [this] { listClass(false); });

    connect(SG, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { showCurrent(); });
    connect(SG, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) { cellEdited(item); });
    // The signal also comes when the field merely loses focus, so only a text changed by the user
    // is stored. The flag is cleared first, because a focus change during the message in
    // SetCellText would otherwise store the same text a second time.
    connect(EProcent, &QLineEdit::editingFinished, this, [this] {
        if (SG->currentRow() >= 0 && SG->currentColumn() >= 0 && EProcent->isModified()) {
            EProcent->setModified(false);
            SetCellText(SG->currentRow(), SG->currentColumn(), EProcent->text());
        }
    });
    // The signal activated comes from a user's choice and not from setCurrentIndex, so showCurrent
    // can set the list without writing to the table. The choice is posted to the located row and
    // stays pending like a percent.
    connect(ECennik, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || !locateCell(SG->currentRow(), SG->currentColumn()))
            return;
        m_table->Edit();
        m_table->FieldByName(QStringLiteral("cennik"))->SetAsInteger(ECennik->itemData(index).toInt());
        m_table->Post();
    });
    resize(640, 420);
}

// InfoWindow is created without a parent, so Qt does not delete it with this form. When it was
// never opened the pointer is null and the delete does nothing.
TEKatRabat::~TEKatRabat() { delete InfoWindow; }

void TEKatRabat::Bind(TClientDataSet *TabRabat)
{
    m_table = TabRabat;
    BuildGrid();
}

// Formats the percent of the row the table stands on, so the caller has to position the table
// first. No table, or a table without the field, gives an empty text.
QString TEKatRabat::percentText() const
{
    TField *f = m_table ? m_table->FindField(QStringLiteral("procent")) : nullptr;
    return f ? f->DisplayText() : QString();
}

// Rebuilds headers and cells from the classes, then fills in the percents from the bound table.
// m_building is set meanwhile because a change of a cell's text emits itemChanged, which
// cellEdited would take for typing. Both datasets are walked to their end, so a position held
// before the call is lost.
void TEKatRabat::BuildGrid()
{
    m_building = true;
    m_columns.clear();
    m_rows.clear();
    SG->clear();
    if (m_module && m_module->cdsklasyrabatowe && m_module->cdsklasyrabatowe->Active()) {
        TDataSet *classes = m_module->cdsklasyrabatowe;
        QList<std::tuple<QString, int, QString>> all;   // name, idn, kind
        for (classes->First(); !classes->Eof(); classes->Next())
            all.append({classes->FieldByName(QStringLiteral("nazwa"))->AsString(),
                        classes->FieldByName(QStringLiteral("idn"))->AsInteger(),
                        classes->FieldByName(QStringLiteral("typ"))->AsString().trimmed().toUpper()});
        // Name order as the server's collation sorts (the classes are read
        // in their own order); ties keep the class number's order.
        std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) {
            const int c = PolishCompare(std::get<0>(a), std::get<0>(b), true);
            return c != 0 ? c < 0 : std::get<1>(a) < std::get<1>(b);
        });
        // Kind T becomes a row and kind K a column; another kind is left out. For example, Alfa
        // (4, K), Beta (2, T) and Gama (7, K) give the columns 4 and 7 and the single row 2.
        for (const auto &[name, idn, kind] : all) {
            if (kind == u"T")
                m_rows.append({idn, name});
            else if (kind == u"K")
                m_columns.append({idn, name});
        }
    }
    SG->setColumnCount(int(m_columns.size()));
    SG->setRowCount(int(m_rows.size()));
    for (int c = 0; c < m_columns.size(); ++c)
        SG->setHorizontalHeaderItem(c, new QTableWidgetItem(header(m_columns[c].second)));
    for (int r = 0; r < m_rows.size(); ++r)
        SG->setVerticalHeaderItem(r, new QTableWidgetItem(header(m_rows[r].second)));
    // Every cell gets an item, even when the table has no row for its pair, because the loop below
    // calls setText on the item without a null check. Such a cell simply stays blank.
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < m_columns.size(); ++c) {
            auto *item = new QTableWidgetItem(QString());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SG->setItem(r, c, item);
        }
    if (m_table && m_table->Active())
        for (m_table->First(); !m_table->Eof(); m_table->Next()) {
            // A class that is not in the grid gives -1, and the table row naming it is skipped.
            const int c = ColumnOfClass(m_table->FieldByName(QStringLiteral("klasarabatkontrah"))->AsInteger());
            const int r = RowOfClass(m_table->FieldByName(QStringLiteral("klasarabattowar"))->AsInteger());
            if (c >= 0 && r >= 0)
                SG->item(r, c)->setText(percentText());
        }
    // The current cell locates its row below.
    m_building = false;
    fitCells();
    // The call of showCurrent below is needed as well: setCurrentCell emits no signal when the
    // cell is already current, and it is not reached for an empty grid.
    if (SG->rowCount() > 0 && SG->columnCount() > 0)
        SG->setCurrentCell(0, 0);
    showCurrent();
}

void TEKatRabat::fitCells()
{
    // Every header whole, and room for a percent such as "100,25".
    SG->resizeColumnsToContents();
    SG->resizeRowsToContents();
    // Blank cells and short headers would leave a column too narrow for typing, hence a minimum of
    // seven characters plus 8 pixels.
    const int least = SG->fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) + 8;
    for (int c = 0; c < SG->columnCount(); ++c)
        SG->setColumnWidth(c, std::max(SG->columnWidth(c), least));
}

void TEKatRabat::changeEvent(QEvent *event)
{
    TDialogForm::changeEvent(event);
    // The widths were measured in the former font, so they are measured again once the base class
    // has handled the change.
    if (event->type() == QEvent::FontChange)
        fitCells();
}

int TEKatRabat::ColumnOfClass(int Idn) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].first == Idn)
            return c;
    return -1;
}

int TEKatRabat::RowOfClass(int Idn) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].first == Idn)
            return r;
    return -1;
}

// 0 stands for a position outside the list, such as the -1 the grid reports when no cell is
// current; UpdateInfo passes it on to its queries.
int TEKatRabat::ClassOfColumn(int Column) const
{
    return Column >= 0 && Column < m_columns.size() ? m_columns[Column].first : 0;
}

int TEKatRabat::ClassOfRow(int Row) const { return Row >= 0 && Row < m_rows.size() ? m_rows[Row].first : 0; }

// Moves the table to the row of the cell's pair and tells whether there is one. The values follow
// the order of the key fields, counterparty class first: with class 4 in column 0 and class 2 in
// row 0, cell (0, 0) looks for 4 and 2. A closed table or a negative position gives false and
// moves nothing.
bool TEKatRabat::locateCell(int Row, int Column)
{
    if (!m_table || !m_table->Active() || Row < 0 || Column < 0)
        return false;
    return m_table->Locate(QStringLiteral("klasarabatkontrah;klasarabattowar"),
                           VarArrayOf({ClassOfColumn(Column), ClassOfRow(Row)}));
}

// Loads the percent and the price class below the grid from the current pair. When the table has
// no row for it both fields are emptied and disabled, since there is nothing an entry could be
// stored in.
void TEKatRabat::showCurrent()
{
    const bool found = locateCell(SG->currentRow(), SG->currentColumn());
    EProcent->setEnabled(found);
    ECennik->setEnabled(found);
    if (!found) {
        EProcent->clear();
        ECennik->setCurrentIndex(-1);
        return;
    }
    EProcent->setText(percentText());
    // The text just set is not the user's, so editingFinished must not store it.
    EProcent->setModified(false);
    ECennik->setCurrentIndex(ECennik->findData(m_table->FieldByName(QStringLiteral("cennik"))->AsInteger()));
    // A hidden info window is left alone, which saves its two count queries on every move of the
    // current cell.
    if (InfoWindow && InfoWindow->isVisible())
        UpdateInfo();
}

// Stores a typed percent in the pair's row and then rewrites the cell from the table, so the grid
// shows the stored value in the field's own format and a refused text disappears. A pair without a
// row or a text that is no number returns false; a blank text returns true and brings the old
// percent back.
bool TEKatRabat::SetCellText(int Row, int Column, const QString &Text)
{
    const bool found = locateCell(Row, Column);
    QTableWidgetItem *item = SG->item(Row, Column);
    // m_building is raised while the item is rewritten, or its itemChanged would lead back here
    // through cellEdited. The former value is put back instead of a plain false, so a call made
    // during a build leaves the flag set. For the current cell the fields below the grid are
    // refreshed too.
    auto restore = [&] {
        const bool building = std::exchange(m_building, true);
        if (item)
            item->setText(found ? percentText() : QString());
        m_building = building;
        if (Row == SG->currentRow() && Column == SG->currentColumn())
            showCurrent();
    };
    const QString text = Text.trimmed();
    if (!found || text.isEmpty()) {
        restore();
        return !found ? false : true;
    }
    // The Polish decimal comma, or a point.
    double value = 0;
    QString normal = text;
    // Typed "12.5" becomes "12,5", so the conversion meets one decimal mark only.
    normal.replace(u'.', u',');
    if (!TryStrToFloat(normal, value)) {
        ScreenMessage(QStringLiteral("Wartość nie jest liczbą"));
        restore();
        return false;
    }
    m_table->Edit();
    m_table->FieldByName(QStringLiteral("procent"))->SetAsFloat(value);
    m_table->Post();
    restore();
    return true;
}

void TEKatRabat::cellEdited(QTableWidgetItem *item)
{
    // Changes made by BuildGrid or by the restore step of SetCellText arrive with the flag set and
    // must not be stored again.
    if (m_building || !item)
        return;
    SetCellText(item->row(), item->column(), item->text());
}

bool TEKatRabat::CloneClass(const QString &Kind, const QString &Name)
{
    if (!m_module || !locateCell(SG->currentRow(), SG->currentColumn()))
        return false;
    const bool counterparty = Kind == u"K";
    // Read while the table still stands on the current pair; the rebuild below moves it.
    const int source = m_table->FieldByName(counterparty ? QStringLiteral("klasarabatkontrah")
                                                         : QStringLiteral("klasarabattowar"))
                           ->AsInteger();
    const int target = m_module->AddDiscountClass(Kind, Name);
    if (target <= 0)
        return false;
    // Noted before the rows are copied, so that a class whose copying throws is still removed by
    // "Anuluj".
    m_addedClasses.append(target);
    m_module->CopyDiscountClassRows(Kind, source, target);
    BuildGrid();
    // The rebuild sorts the new class in by name, so its position has to be looked up now. A
    // copied column is selected in row 0, a copied row in column 0.
    const int c = counterparty ? ColumnOfClass(target) : 0;
    const int r = counterparty ? 0 : RowOfClass(target);
    if (c >= 0 && r >= 0 && SG->rowCount() > 0 && SG->columnCount() > 0)
        SG->setCurrentCell(r, c);
    return true;
}

void TEKatRabat::cloneAction(const QString &Kind)
{
    // Checked before the question, so the user is not asked to name a copy that CloneClass would
    // refuse.
    if (!locateCell(SG->currentRow(), SG->currentColumn()))
        return;
    QString name;
    if (!Screen().ValueDialogs().InputQuery(Kind == u"K" ? QStringLiteral("Dodanie nowej klasy rabatowej kontrahenta")
                                                         : QStringLiteral("Dodanie nowej klasy rabatowej towaru"),
                                            QStringLiteral("Podaj nazwę klasy:"), name) ||
        name.trimmed().isEmpty())
        return;
    try {
        CloneClass(Kind, name.trimmed());
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()), QString());
    }
}

// Posts an edit still open, so that it joins the pending updates, and then sends them. The result
// is taken from what is still pending afterwards and not from the call itself, so rows left
// unapplied give false. A missing or closed table has nothing to send and counts as done.
bool TEKatRabat::ApplyChanges()
{
    if (!m_table || !m_table->Active())
        return true;
    if (m_table->State() == dsEdit || m_table->State() == dsInsert)
        m_table->Post();
    if (m_table->UpdatesPending())
        m_table->ApplyUpdates(0);
    return !m_table->UpdatesPending();
}

// Decides whether the window may close. After OK it stays open when applying throws or leaves
// updates pending, so the user keeps the edits and can try again; any other result is treated as a
// cancel.
bool TEKatRabat::CloseQuery()
{
    if (ModalResult() == mrOk) {
        try {
            return ApplyChanges();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()), QString());
            return false;
        }
    }
    // The open edit is cancelled first, then the posted ones are dropped. Both happen before the
    // added classes are removed, so no pending edit is left for a class that goes away.
    if (m_table && m_table->Active()) {
        if (m_table->State() == dsEdit || m_table->State() == dsInsert)
            m_table->Cancel();
        m_table->CancelUpdates();
    }
    if (m_module && !m_addedClasses.isEmpty()) {
        // An error here is shown but does not keep the window open. The list is emptied only after
        // every class in it has been handled without an exception.
        try {
            for (int idn : std::as_const(m_addedClasses))
                m_module->DropUnusedDiscountClass(idn);
            m_addedClasses.clear();
            m_module->RefreshDiscountData();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()), QString());
        }
    }
    return true;
}

void TEKatRabat::ShowInfoWindow(bool Show)
{
    if (!Show) {
        if (InfoWindow)
            InfoWindow->hide();
        ActionShowInfo->setChecked(false);
        return;
    }
    // Built on first use; later calls only hide and show the same window.
    if (!InfoWindow) {
        // A tool window of its own, freed with the matrix.
        InfoWindow = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        InfoWindow->setObjectName(QStringLiteral("KatRabatInfo"));
        InfoWindow->setWindowTitle(QStringLiteral("Kontrahenci i towary o danej klasie rabatowej."));
        auto *layout = new QVBoxLayout(InfoWindow);
        // The label parameters are references to the member pointers, so each call also fills in
        // the members that UpdateInfo writes to. The button triggers the menu's own action and
        // takes its caption from it.
        auto box = [&](const QString &caption, QLabel *&count, QLabel *&name, QAction *list) {
            auto *group = new QGroupBox(caption, InfoWindow);
            auto *inner = new QVBoxLayout(group);
            count = new QLabel(group);
            name = new QLabel(group);
            auto *button = new QPushButton(list->text(), group);
            connect(button, &QPushButton::clicked, list, &QAction::trigger);
            inner->addWidget(count);
            inner->addWidget(name);
            inner->addWidget(button);
            layout->addWidget(group);
        };
        box(QStringLiteral("Kontrahenci"), InfoKontrahCount, InfoKontrahName, ActionListklasarabatkontrah);
        box(QStringLiteral("Towary"), InfoTowrCount, InfoTowrName, ActionListklasarabattowar);
        InfoWindow->resize(140, 200);
    }
    // Needed before showing, because showCurrent does not update the window while it is hidden.
    UpdateInfo();
    InfoWindow->show();
    ActionShowInfo->setChecked(true);
}

void TEKatRabat::UpdateInfo()
{
    const int c = SG->currentColumn(), r = SG->currentRow();
    // These four are set even when there is no window yet, because listClass takes its class and
    // its title from them.
    InfoKontrahClass = ClassOfColumn(c);
    InfoTowrClass = ClassOfRow(r);
    InfoKontrahCaption = c >= 0 && c < m_columns.size() ? m_columns[c].second : QString();
    InfoTowrCaption = r >= 0 && r < m_rows.size() ? m_rows[r].second : QString();
    if (!InfoWindow)
        return;
    InfoKontrahCount->setText(QStringLiteral("Kontrahentów: %1")
                                  .arg(countOf(QStringLiteral("select Count(*) as ile from kontrah where klasarabatowa = %1"),
                                               InfoKontrahClass)));
    InfoTowrCount->setText(QStringLiteral("Towarów: %1")
                               .arg(countOf(QStringLiteral("select Count(*) as ile from TowrNg where klasarabatowa = %1"),
                                            InfoTowrClass)));
    InfoKontrahName->setText(InfoKontrahCaption);
    InfoTowrName->setText(InfoTowrCaption);
}

// Works from the class numbers and captions stored by UpdateInfo, so the list agrees with what the
// info window shows. The query result is owned here and lent as a bare pointer, and it is freed
// after ChoiceFromDataSet has returned.
void TEKatRabat::listClass(bool Counterparties)
{
    IConnectSupport *cs = ConnectSupport();
    IDbGuiSupport *support = DbGuiSupport();
    if (!cs || !support)
        return;
    const int idn = Counterparties ? InfoKontrahClass : InfoTowrClass;
    std::unique_ptr<TClientDataSet> list =
        cs->OpenQueryOwned(Counterparties ? QStringLiteral("select Symbol, Nazwa from kontrah where klasarabatowa = %1").arg(idn)
                                          : QStringLiteral("select Symbol, Nazwa from TowrNg where klasarabatowa = %1").arg(idn));
    if (!list)
        return;
    support->ChoiceFromDataSet(Counterparties ? QStringLiteral("Kontrahenci o klasie '%1'").arg(InfoKontrahCaption)
                                              : QStringLiteral("Towary o klasie \"%1\"").arg(InfoTowrCaption),
                               list.get(), 0, 0);
}

bool ShowDiscountClassMatrix(TDCenyRabaty *Module)
{
    if (!Module)
        return false;
    // Bind has to come before ShowModal, since it builds the grid. The window is a local object
    // and is gone when the function returns, so it needs the module just for the length of this
    // call.
    TEKatRabat window(Module);
    window.Bind(Module->cdsTabRabat);
    return window.ShowModal() == mrOk;
}
