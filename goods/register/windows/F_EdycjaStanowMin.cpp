/*
 * Edits the minimum stock of one goods item per warehouse, in a modal dialog over a dataset of
 * stock rows. Open loads the rows of the warehouses the user may see, AddWarehouse appends a row
 * for another one, and UpdateEditable locks or frees the value for the row the cursor is on.
 * Changes stay in the dataset until OK, when CloseQuery runs SaveChanges and keeps the dialog open
 * if that fails. Warehouse data comes through three replaceable functions, set up in the
 * constructor over the warehouses place.
 */
#include "goods/register/windows/F_EdycjaStanowMin.h"

#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"
#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSetProvider.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace {

TDBPlacesMagazyny *warehousesPlace() { return dynamic_cast<TDBPlacesMagazyny *>(PlaceMagazyny()); }

// Gives the warehouses' dataset only when it is open; a missing place, shell or dataset, or a
// closed one, gives null, so callers have one test to make.
TDataSet *warehousesData()
{
    TDBPlacesMagazyny *place = warehousesPlace();
    TPersistentDataSetShell *shell = place ? place->GetShell() : nullptr;
    TDataSet *ds = shell ? shell->GetDataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

TFEdycjaStanowMin::TWarehouse readWarehouse(TDataSet *ds)
{
    return {ds->FieldByName(QStringLiteral("IdnMagazynu"))->AsInteger(), ds->FieldByName(QStringLiteral("Opis"))->AsString(),
            ds->FieldByName(QStringLiteral("upr_prz"))->AsInteger(), ds->FieldByName(QStringLiteral("upr_roz"))->AsInteger()};
}

// Both rights must be below EditLevel to lock a warehouse: a receipt right at EditLevel with an
// issue right of 0 still allows editing.
bool lowRights(const TFEdycjaStanowMin::TWarehouse &w)
{
    return w.Receipt < TFEdycjaStanowMin::EditLevel && w.Issue < TFEdycjaStanowMin::EditLevel;
}

void minStockError(const QString &text) { ScreenError(text); }

// The QPointer becomes null by itself when the dialog is destroyed, so nobody has to reset it,
// even when an exception ends the dialog.
QPointer<TFEdycjaStanowMin> &shownDialog()
{
    static QPointer<TFEdycjaStanowMin> dialog;
    return dialog;
}

}   // namespace

TFEdycjaStanowMin::TFEdycjaStanowMin(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("FEdycjaStanowMin"));
    SetCaption(DialogCaption);
    ButtonOK->setText(QStringLiteral("Zapisz"));

    cdsStanyMin = new TJSQLClientDataSet(nullptr);
    cdsStanyMin->SetName(QStringLiteral("cdsStanyMin"));
    if (IConnectSupport *work = ConnectSupport())
        cdsStanyMin->SetSQLConnection(work->GetConnection());
    // The changes go to the stock rows, whatever the statement joins.
    cdsStanyMin->VqProvider()->OnGetTableName = [](TComponent *, TDataSet *, QString &name) { name = QStringLiteral("TowrPo"); };
    cdsStanyMin->SetUpdateMode(upWhereKeyOnly);
    cdsStanyMin->AfterOpen = [this](TDataSet *ds) {
        // All flags are cleared first, so the joined columns (symbol, nazwa, Opis, symbmagazynu)
        // take no part in the updates to TowrPo.
        for (TField *f : ds->Fields())
            f->SetProviderFlags(TProviderFlags());
        // The column idn helps to find a row but is not written, so the -1 that AddWarehouse puts
        // there stays out of the INSERT. The two columns below are written too, since a new row
        // needs them.
        ds->FieldByName(QStringLiteral("idn"))->SetProviderFlags(pfInKey);
        for (const char *name : {"idntowr", "magazyn"})
            ds->FieldByName(QString::fromLatin1(name))->SetProviderFlags(pfInKey | pfInUpdate);
        ds->FieldByName(QStringLiteral("stan_minimalny"))->SetProviderFlags(pfInUpdate);
        const struct {
            const char *Name, *Label;
            bool Visible;
        } columns[] = {{"magazyn", "Id mag", true},   {"Opis", "Magazyn", true},          {"stan_minimalny", "Wartość", true},
                       {"idn", "idn", false},         {"idntowr", "idntowr", false},      {"symbol", "symbol", false},
                       {"nazwa", "nazwa", false},     {"symbmagazynu", "symbmagazynu", false}};
        for (const auto &c : columns)
            if (TField *f = ds->FindField(QString::fromLatin1(c.Name))) {
                f->SetDisplayLabel(QString::fromUtf8(c.Label));
                f->SetVisible(c.Visible);
            }
        // The user may type only the value; AddWarehouse lifts this lock for a moment to fill a
        // new row.
        ds->FieldByName(QStringLiteral("magazyn"))->SetReadOnly(true);
        ds->FieldByName(QStringLiteral("Opis"))->SetReadOnly(true);
        UpdateEditable();
    };
    // Read-only is a property of the field, not of a row, so it must be worked out again whenever
    // the cursor moves.
    cdsStanyMin->AfterScroll = [this](TDataSet *) { UpdateEditable(); };
    // Keeps the first refusal as the message to show. Skipping leaves the refused change pending
    // in the dataset, so the user can correct it and save again.
    cdsStanyMin->OnReconcileError = [this](TClientDataSet *, EUpdateError &e, TUpdateKind, TReconcileAction &action) {
        if (m_lastError.isEmpty())
            m_lastError = e.Message();
        action = raSkip;
    };
    DSStanyMin = new TDataSource(nullptr);
    DSStanyMin->SetDataSet(cdsStanyMin);

    auto *column = new QVBoxLayout(ContentArea());
    auto *header = new QGridLayout;
    LabelSymbol = new QLabel(ContentArea());
    LabelNazwa = new QLabel(ContentArea());
    for (QLabel *l : {LabelSymbol, LabelNazwa}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->setStyleSheet(QStringLiteral("color: blue"));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    header->addWidget(new QLabel(QStringLiteral("Symbol: "), ContentArea()), 0, 0);
    header->addWidget(LabelSymbol, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Nazwa: "), ContentArea()), 1, 0);
    header->addWidget(LabelNazwa, 1, 1);
    header->setColumnStretch(1, 1);
    column->addLayout(header);
    GridStanyMin = new TGridList(ContentArea());
    GridStanyMin->setObjectName(QStringLiteral("cxGridStanyMin"));
    GridStanyMin->SetDataSource(DSStanyMin);
    GridStanyMin->SetOption(dgEditing, true);
    GridStanyMin->setMinimumHeight(GridStanyMin->fontMetrics().height() * 8);
    column->addWidget(GridStanyMin, 1);

    ActionDodaj = new QAction(QStringLiteral("Dodaj stan do nowego magazynu"), this);
    ActionDodaj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ActionDodaj->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionDodaj);
    connect(ActionDodaj, &QAction::triggered, this, [this] { AddWarehouse(); });
    auto *popup = new QMenu(this);
    popup->addAction(ActionDodaj);
    GridStanyMin->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridStanyMin, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint &at) { popup->popup(GridStanyMin->mapToGlobal(at)); });

    WarehouseList = [] {
        QString list;
        TDBPlacesMagazyny *place = warehousesPlace();
        if (auto *shell = place ? dynamic_cast<TShlMagazyny *>(place->GetShell()) : nullptr)
            shell->GetWarehouseList(0, list);
        return list;
    };
    // Walks the warehouses' dataset itself, which other windows may be showing. The bookmark
    // brings its cursor back and the disabled controls hide the walk.
    FindWarehouse = [](int number, TWarehouse &warehouse) {
        TDataSet *ds = warehousesData();
        if (!ds)
            return false;
        bool found = false;
        const TBookmark mark = ds->GetBookmark();
        ds->DisableControls();
        for (ds->First(); !ds->Eof() && !found; ds->Next())
            if (ds->FieldByName(QStringLiteral("IdnMagazynu"))->AsInteger() == number) {
                warehouse = readWarehouse(ds);
                found = true;
            }
        ds->GotoBookmark(mark);
        ds->EnableControls();
        return found;
    };
    // False means the user cancelled or there is no warehouses place. A key that is not a number
    // gives Number -1, which AddWarehouse takes as no choice.
    ChooseWarehouse = [](TWarehouse &warehouse) {
        TDBPlacesMagazyny *place = warehousesPlace();
        Variant key;
        if (!place || !place->GUI_Choice(key, QStringLiteral("Wybierz magazyn ")))
            return false;
        bool ok = false;
        warehouse.Number = VarToStr(key).toInt(&ok);
        if (!ok)
            warehouse.Number = -1;
        TDataSet *ds = warehousesData();
        if (ds && !ds->IsEmpty()) {
            // Name and rights come from the dataset's current row; they are not looked up by the
            // chosen number.
            const TWarehouse current = readWarehouse(ds);
            warehouse.Name = current.Name;
            warehouse.Receipt = current.Receipt;
            warehouse.Issue = current.Issue;
        }
        return true;
    };
    resize(560, 420);
}

TFEdycjaStanowMin::~TFEdycjaStanowMin()
{
    // The grid is a child widget and is destroyed only after this body, so the source is emptied
    // before it and the dataset go.
    DSStanyMin->SetDataSet(nullptr);
    delete DSStanyMin;
    delete cdsStanyMin;
}

// The list goes into the text as it is, so the caller must pass plain numbers: "3,7" gives "and
// m.IdnMagazynu IN (3,7)". Rows with magazyn 0 are left out.
QString TFEdycjaStanowMin::RowsStatement(const QString &towarGUID, const QString &warehouseList)
{
    // No warehouse of the user: no row (the condition is never left out).
    const QString condition = warehouseList.trimmed().isEmpty()
                                  ? QStringLiteral(" and 1 = 0")
                                  : QStringLiteral(" and m.IdnMagazynu IN (%1)").arg(warehouseList);
    // Both values go into one arg call, which fills the places together; chained calls would also
    // replace a "%2" that came in with the first value.
    return QStringLiteral(" SELECT  tp.idn, tp.idntowr, tp.magazyn, tp.stan_minimalny,  tn.symbol, tn.nazwa, m.Opis, "
                          "m.symbol as symbmagazynu  FROM TowrPo tp  LEFT JOIN Magazyny m ON m.IdnMagazynu = tp.magazyn "
                          " LEFT JOIN TowrNg tn ON tn.guid = tp.idntowr  WHERE idntowr = %1 and tp.magazyn <> 0 %2 ")
        .arg(ConnectionQuotedText(towarGUID), condition);
}

void TFEdycjaStanowMin::Open(const QString &towarGUID)
{
    m_towarGUID = towarGUID;
    QString list = WarehouseList ? WarehouseList() : QString();
    // Only numbers reach the statement.
    QStringList numbers;
    // The list "3, x,,7" becomes "3,7": blanks are trimmed, empty parts skipped and anything that
    // is not a whole number dropped. If nothing is left, RowsStatement selects no row.
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (ok)
            numbers << QString::number(n);
    }
    cdsStanyMin->Close();
    cdsStanyMin->SetCommandText(RowsStatement(towarGUID, numbers.join(u',')));
    cdsStanyMin->Open();
    // Set only after the rows have opened, so a row added later carries the GUID of the goods
    // whose rows are in the grid.
    m_openedGUID = towarGUID;
    // The header from the card itself (also when it has no stock row yet).
    QString symbol, nazwa;
    if (IConnectSupport *work = ConnectSupport()) {
        TParams params;
        params.CreateParam(ftString, QStringLiteral("g")).SetValue(towarGUID);
        std::unique_ptr<TSQLResult> r;
        work->ExecuteWithParams(QStringLiteral("SELECT symbol, nazwa FROM TowrNg WHERE GUID = ?"), &params, &r);
        if (r && r->RowCount() > 0) {
            symbol = VarToStr(r->Value(0, 0));
            nazwa = VarToStr(r->Value(0, 1));
        }
    }
    LabelSymbol->setText(symbol);
    LabelNazwa->setText(nazwa);
    GridStanyMin->setFocus();
}

// Leaves the new row unposted, with minimum 0 and the cursor on it, ready for typing. The post
// comes with a later command or with SaveChanges.
void TFEdycjaStanowMin::AddWarehouse()
{
    TWarehouse chosen;
    if (!ChooseWarehouse || !ChooseWarehouse(chosen))
        return;
    if (lowRights(chosen)) {
        minStockError(NoRightMessage.arg(chosen.Name));
        return;
    }
    if (chosen.Number == -1 || !cdsStanyMin->Active())
        return;
    // The row being edited is posted before the cursor moves to another one.
    if (cdsStanyMin->State() != dsBrowse)
        cdsStanyMin->Post();
    // A warehouse already in the list gets no second row; Locate has moved the cursor to the
    // existing one.
    if (cdsStanyMin->Locate(QStringLiteral("magazyn"), Variant(chosen.Number), {}))
        return;
    cdsStanyMin->Append();
    // The columns the user may not type in are written here.
    const auto set = [this](const char *name, const Variant &value) {
        TField *f = cdsStanyMin->FieldByName(QString::fromLatin1(name));
        // The field's own lock is remembered and put back. This matters for stan_minimalny too,
        // which may be locked for the warehouse the cursor was on before.
        const bool readOnly = f->ReadOnly();
        f->SetReadOnly(false);
        f->SetValue(value);
        f->SetReadOnly(readOnly);
    };
    set("idn", Variant(-1));
    set("magazyn", Variant(chosen.Number));
    set("idntowr", Variant(m_openedGUID));
    set("Opis", Variant(chosen.Name));
    set("stan_minimalny", Variant(0.0));
    // Needed again: when Append moved the cursor, the new row had no warehouse yet to take the
    // rights from.
    UpdateEditable();
}

// Sets the lock of stan_minimalny from the rights to the current row's warehouse. With no rows the
// field is left unlocked.
void TFEdycjaStanowMin::UpdateEditable()
{
    TField *value = cdsStanyMin->Active() ? cdsStanyMin->FindField(QStringLiteral("stan_minimalny")) : nullptr;
    if (!value)
        return;
    bool readOnly = false;
    if (!cdsStanyMin->IsEmpty()) {
        TWarehouse warehouse;
        if (FindWarehouse && FindWarehouse(cdsStanyMin->FieldByName(QStringLiteral("magazyn"))->AsInteger(), warehouse))
            readOnly = lowRights(warehouse);
    }
    value->SetReadOnly(readOnly);
}

// Returns true when everything is stored or nothing had changed. Otherwise it shows the first
// error and returns false. Exceptions, for example from Post, end in the same message as refused
// rows.
bool TFEdycjaStanowMin::SaveChanges()
{
    // Cleared first, because OnReconcileError keeps an older text and the result below depends on
    // this one being empty.
    m_lastError.clear();
    if (!cdsStanyMin->Active())
        return true;
    try {
        if (cdsStanyMin->State() != dsBrowse)
            cdsStanyMin->Post();
        if (cdsStanyMin->ChangeCount() == 0)
            return true;
        // The -1 sets no limit on errors: every changed row is tried, the good ones are stored and
        // only the refused ones stay pending.
        const int refused = cdsStanyMin->ApplyUpdates(-1);
        // Covers refusals that brought no text of their own, so they still count as a failure.
        if (refused > 0 && m_lastError.isEmpty())
            m_lastError = QStringLiteral("Nie zapisano %1 zmian.").arg(refused);
    } catch (const Exception &e) {
        m_lastError = e.Message();
    }
    if (m_lastError.isEmpty())
        return true;
    minStockError(QStringLiteral("Nie udało się zapisać stanów minimalnych:\n%1").arg(m_lastError));
    return false;
}

// Saving is tried only for OK; any other result closes at once and the pending changes go with the
// dataset.
bool TFEdycjaStanowMin::CloseQuery()
{
    // A refused save keeps the dialog and the user's input.
    return ModalResult() != mrOk || SaveChanges();
}

// Only one such dialog can be open: a call made while it is shown returns false at once, the same
// answer as a dialog left without OK.
bool EditMinimumStock(const QString &towarGUID)
{
    if (shownDialog())
        return false;
    TFEdycjaStanowMin dialog;
    shownDialog() = &dialog;
    dialog.Open(towarGUID);
    return dialog.Execute();
}
