/*
 * Builds the turnover window and keeps its view combo, grid footer and related operations panel in
 * step with the module's statement. The module's shell holds the view mode and the period; the
 * window reads them in Activated and changes them from the combo, the period dialogs and the
 * stored settings. After such a change the footer sums are linked again, because the sums belong
 * to the shell. Row actions take their keys from the current record through rowValue and do
 * nothing when it returns an empty text. A jump to another window first closes a statement opened
 * for one goods item.
 */
#include "goods/zestawienia/windows/F_DBCZObrotyTowaru.h"

#include "goods/zestawienia/D_Zestawienia.h"
#include "goods/zestawienia/C_ZObrotyTowaru.h"
#include "goods/towary/windows/GoodsRegisterAccess.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "sorvan/windows/F_DBCSorqLog.h"

#include "grids/FR_DP.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "ui/Panel.h"
#include "stored/PropsContainer.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/DataSource.h"
#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>

// The cast down is valid because the factory passed here makes a TFDBCZObrotyTowaru. The same
// module supplies the data set, the shell and the window's Module, so the three belong to one
// statement.
TFDBCZObrotyTowaru *TFDBCZObrotyTowaru::CreateBrowsing(TDZestawienia *module, QWidget *owner)
{
    return static_cast<TFDBCZObrotyTowaru *>(CreateBrowseWindow(
        PlaceId, module->cdsZObrotyTowaru, [module, owner] { return new TFDBCZObrotyTowaru(module, owner); },
        TFDBChild::bmClose, false, module->ShellZObroty));
}

TFDBCZObrotyTowaru::TFDBCZObrotyTowaru(TDZestawienia *module, QWidget *owner) : TFDBChild(owner), Module(module)
{
    setObjectName(QStringLiteral("FDBCZObrotyTowaru"));
    SetCaption(QStringLiteral("Zestawienia Obrotu Towaru"));
    setToolTip(QStringLiteral("Kartoteka zawierająca obroty towarów. "));

    auto *bar = new TPanel(PanelTop);
    bar->setObjectName(QStringLiteral("PanelView"));
    bar->SetAlign(alTop);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(QStringLiteral("&Widok:"), bar);
    CBView = new QComboBox(bar);
    CBView->setObjectName(QStringLiteral("CBView"));
    // The position of an entry is passed to SetViewModeIndex and compared with positions in
    // TurnoverViewModes, so both lists must keep the same order. An entry inserted here alone
    // would shift the views after it and the indexes already stored in the settings.
    CBView->addItems({QStringLiteral("Obroty"), QStringLiteral("Obroty magazynu"),
                      QStringLiteral("Sprzedaż poniżej min. ceny zakupu"), QStringLiteral("Dostawy niewyzerowane (fifo)")});
    label->setBuddy(CBView);
    row->addWidget(label);
    row->addWidget(CBView);
    row->addStretch();
    connect(CBView, &QComboBox::activated, this, [this](int index) {
        if (!Module)
            return;
        Module->SetViewModeIndex(index);
        // Another view may bring other columns and sums.
        GL->SetAggLinkFields(Module->ShellZObroty->AggLinks());
    });

    FRDP1 = CreateFRDP(PanelTop, alBottom);
    FRDP1->setObjectName(QStringLiteral("FRDP1"));
    FGLPowiazane = new TFGridList(FRDP1);
    FGLPowiazane->setObjectName(QStringLiteral("FGLPowiazane"));
    FGLPowiazane->setWindowTitle(QStringLiteral("Pozycje operacji powiązanych"));
    FRDP1->AddGridList(FGLPowiazane, QStringLiteral("Pozycje operacji powiązanych"));
    if (Module)
        FGLPowiazane->DS->SetDataSet(Module->qrPowiazane);
    SetStoreKey(SettingsKey);
    FGLPowiazane->SetStoreKey(QStringLiteral("GLPowiazane"), 0, false);

    ActionOkres = new QAction(QStringLiteral("Okres dat wpływu..."), this);
    connect(ActionOkres, &QAction::triggered, this, &TFDBCZObrotyTowaru::ChoosePeriod);
    MenuDane->addAction(ActionOkres);
    PopupMenuGrid->addAction(ActionOkres);

    // Makes an action that runs a method of this window and puts the same action in both the data
    // menu and the grid's popup menu, so hiding or disabling it acts on both places at once.
    auto rowAction = [this](const QString &text, void (TFDBCZObrotyTowaru::*run)()) {
        auto *action = new QAction(text, this);
        connect(action, &QAction::triggered, this, run);
        MenuDane->addAction(action);
        PopupMenuGrid->addAction(action);
        return action;
    };
    ActionShowLog =
        rowAction(QStringLiteral("Pokaż LOG systemowy dla tej operacji"), &TFDBCZObrotyTowaru::ShowOperationLog);
    ActionGoToGoods = rowAction(QStringLiteral("Przejdź do karty towarowej"), &TFDBCZObrotyTowaru::GoToGoods);
    ActionGoToKontrah = rowAction(QStringLiteral("Przejdź do karty kontrahenta"), &TFDBCZObrotyTowaru::GoToKontrah);
    ActionGoToOper = rowAction(QStringLiteral("Przejdź do operacji"), &TFDBCZObrotyTowaru::GoToOperation);
    ActionDokumenty = new QAction(QStringLiteral("Dokumenty związane z tą operacją"), this);
    connect(ActionDokumenty, &QAction::triggered, this, [this] {
        if (rowValue(QStringLiteral("idnoper")).isEmpty())
            return;
        ScreenInfo(NotYetText(QStringLiteral("Dokumenty związane z operacjami")), QString());
    });
    MenuDane->addAction(ActionDokumenty);
    PopupMenuGrid->addAction(ActionDokumenty);
    // A jump whose place is not in the run is not offered.
    ActionGoToGoods->setVisible(GoodsRegisterPlace() != nullptr);
    // Visibility is decided once, while the window is being built. The jump methods therefore ask
    // for their place or opener again at the click and return quietly if there is none.
    ActionGoToKontrah->setVisible(PlaceKontrahent() != nullptr);
    ActionGoToOper->setVisible(StoredDocumentOpener() != nullptr);

    // Runs for the grid's cells and looks the field up by name, so a view whose columns lack
    // "tymczasowa" simply keeps the normal background. Any value other than 0 marks the row as
    // temporary.
    GL->OnGetCellParams = [](TGridList *grid, TField *, QColor &background, QFont &) {
        TDataSet *ds = grid->DataSet();
        TField *temporary = ds ? ds->FindField(QStringLiteral("tymczasowa")) : nullptr;
        if (temporary && temporary->AsInteger() != 0)
            background = TemporaryRowColour;
    };
}

QString TFDBCZObrotyTowaru::NotYetText(const QString &what)
{
    return QStringLiteral("%1: ta część programu nie jest jeszcze dostępna w tej wersji.").arg(what);
}

// The numbers 0 and 1 given to the reports are the ids that ExecuteReportById receives. Id 0 is
// also the default report, so it must stay one that the base class can run.
void TFDBCZObrotyTowaru::InitChild()
{
    TFDBChild::InitChild();
    const TPresentKinds all = pkPrint | pkPreview | pkMail;
    PresenterItems->AddReport(QStringLiteral("Raport"), QString(), 0, all, QString(), -1, true);
    PresenterItems->AddReport(QStringLiteral("Wydruk nalepek"), QString(), 1, all, QString());
    SetDefaultReportId(0);
}

// Only id 1 is handled here; every other id goes to the base class with its params. The labels do
// not use params: they are selected by the GUID of the current row's document, so without a row
// there is nothing to print and the user is told so.
void TFDBCZObrotyTowaru::ExecuteReportById(int id, int kind, const Variant &params)
{
    if (id == 1) {
        // The goods labels of the current row's document, through the
        // goods presenter.
        const QString document = rowValue(QStringLiteral("GUIDoper"));
        if (document.isEmpty()) {
            ScreenMessage(QStringLiteral("Brak dokumentu bieżącej pozycji do wydruku nalepek."));
            return;
        }
        std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepGoods);
        if (!presenter) {
            ScreenMessage(PresentRepMissingMessage);
            return;
        }
        presenter->PresentForGUID(QStringLiteral("TOWR_NALEPKI"), document, PrintKindToPresentMode(kind), Variant(),
                                  Variant(QStringLiteral("GUIDOper")), QString());
        return;
    }
    TFDBChild::ExecuteReportById(id, kind, params);
}

// Gives one empty result for no module, a closed or empty data set, a missing column and an empty
// value, so callers need a single isEmpty test before they act.
QString TFDBCZObrotyTowaru::rowValue(const QString &field) const
{
    TDataSet *ds = Module ? Module->cdsZObrotyTowaru : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    TField *f = ds->FindField(field);
    return f ? f->AsString() : QString();
}

void TFDBCZObrotyTowaru::leaveForJump()
{
    // A statement made for one goods item is modal: it closes so that the
    // window jumped to can be used.
    if (Module && Module->OpenedForGoods)
        SetModalResult(mrCancel);
}

// Unlike the jumps below, this does not call leaveForJump, so a modal statement stays open under
// the log.
void TFDBCZObrotyTowaru::ShowOperationLog()
{
    const QString idnoper = rowValue(QStringLiteral("idnoper"));
    if (!idnoper.isEmpty())
        ShowActivityLog(PlaceId, Variant(idnoper));
}

// The key and the place are both fetched before leaveForJump. If either is missing the statement
// stays open, and once it starts closing the jump works from the local copy, no longer from the
// data set.
void TFDBCZObrotyTowaru::GoToGoods()
{
    const QString goods = rowValue(QStringLiteral("idntowr"));
    TDBPlacesSlowniki *place = GoodsRegisterPlace();
    if (goods.isEmpty() || !place)
        return;
    leaveForJump();
    place->GUI_ShowPosition(Variant(goods));
}

void TFDBCZObrotyTowaru::GoToKontrah()
{
    const QString kontrah = rowValue(QStringLiteral("kontrGUID"));
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (kontrah.isEmpty() || !place)
        return;
    leaveForJump();
    place->GUI_ShowPosition(Variant(kontrah));
}

// Follows the same order as the other jumps: read the key, check the opener, leave, then open. The
// editor is found by the document's number, hence the conversion from text.
void TFDBCZObrotyTowaru::GoToOperation()
{
    const QString idnoper = rowValue(QStringLiteral("idnoper"));
    IStoredDocumentOpener *opener = StoredDocumentOpener();
    if (idnoper.isEmpty() || !opener)
        return;
    leaveForJump();
    opener->OpenStoredDocument(idnoper.toInt());
}

void TFDBCZObrotyTowaru::ChoosePeriod()
{
    if (!Module)
        return;
    TShellZObrotyTowaru *shell = Module->ShellZObroty;
    // A date not above 0 counts as not set and gets a default for the dialog: the last 31 days up
    // to today. On 31 January the dialogs would offer 31 December and 31 January.
    TDateTime from = shell->DateFrom > 0 ? shell->DateFrom : DateOf(Now()) - 31;
    TDateTime to = shell->DateTo > 0 ? shell->DateTo : DateOf(Now());
    // The dialogs edit local copies, so giving up in either one leaves the shell's period
    // untouched. A new start date is never applied without its end date.
    if (!Screen().ValueDialogs().ExecuteEditDate(QStringLiteral("Data wpływu od"), from) ||
        !Screen().ValueDialogs().ExecuteEditDate(QStringLiteral("Data wpływu do"), to))
        return;
    shell->DateFrom = DateOf(from);
    shell->DateTo = DateOf(to);
    shell->ReopenAndRelocate();
    GL->SetAggLinkFields(shell->AggLinks());
}

// Brings the window in line with the shell: first the combo, then the data, then the captions and
// sums, and last the related operations. The opening must come before the later steps, which work
// on the opened statement.
void TFDBCZObrotyTowaru::Activated()
{
    TFDBChild::Activated();
    if (!Module)
        return;
    TShellZObrotyTowaru *shell = Module->ShellZObroty;
    {
        const QSignalBlocker quiet(CBView);
        const auto &modes = TShellZObrotyTowaru::TurnoverViewModes;
        const auto it = std::find(modes.begin(), modes.end(), shell->ViewMode);
        // Shows the shell's mode as its position in the list, so the third mode selects entry 2. A
        // mode that is not in the list shows entry 0, while the shell's own mode stays as it was.
        CBView->setCurrentIndex(it == modes.end() ? 0 : int(it - modes.begin()));
    }
    CBView->setEnabled(!ChoosingDelivery);
    // The application's window opened from its node has no statement yet:
    // the user chooses its filters first. A statement made for one goods
    // item asks nothing.
    Module->OpenIfClosed(!Module->OpenedForGoods);
    Module->LabelCategoryFields();
    GL->SetAggLinkFields(shell->AggLinks());
    // Qt reports a child as not visible while its window is not shown. The second condition keeps
    // that from being taken for a panel the user has hidden, so before the first show the related
    // operations do not count as hidden.
    Module->RelatedHidden = !FRDP1->isVisible() && isVisible();
    Module->ReloadRelated();
}

// Restores the layouts first and then, if allowed, the stored view. A view item that was only just
// created holds no earlier choice, and the delivery choice must keep its own view, so both leave
// the combo alone.
void TFDBCZObrotyTowaru::LoadSettings()
{
    TFDBChild::LoadSettings();
    FGLPowiazane->LoadLayout();
    PropsContainer->RestoreProps();
    TPropsContainerItem *view = PropsContainer->ItemForName(CBView->objectName());
    if (view->CreatedHere || !Module || ChoosingDelivery)
        return;
    const TShellZObrotyTowaru *shell = Module->ShellZObroty;
    // A statement of a goods item with a counterparty in a given warehouse
    // keeps the warehouse's view it was opened in.
    if (shell->Mode == TShellZObrotyTowaru::zmGoodsAndCounterparty && shell->Warehouse > 0)
        return;
    const int index = view->IndexA;
    const auto &modes = TShellZObrotyTowaru::TurnoverViewModes;
    // The stored index comes from outside the program's lists and is checked against both of them.
    // The combo has four entries, so a stored 4 or -1 is ignored and the present view stays.
    if (index < 0 || index >= int(modes.size()) || index >= CBView->count())
        return;
    CBView->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the combo's handler does not run and the shell
    // has to be switched here. When the mode is already the stored one, the switch is skipped.
    if (modes[size_t(index)] != shell->ViewMode) {
        Module->SetViewModeIndex(index);
        GL->SetAggLinkFields(Module->ShellZObroty->AggLinks());
    }
}

// The related grid's layout is saved in every case, but the view only outside the delivery choice.
// Otherwise the view forced by that choice would become the starting view of ordinary statements.
void TFDBCZObrotyTowaru::SaveSettings()
{
    FGLPowiazane->SaveLayout();
    if (!ChoosingDelivery) {
        PropsContainer->ItemForName(CBView->objectName())->IndexA = CBView->currentIndex();
        PropsContainer->StoreProps();
    }
    TFDBChild::SaveSettings();
}

void TFDBCZObrotyTowaru::ShellChanged()
{
    TFDBChild::ShellChanged();
    // A shell of another type, or none, gives a null cast and leaves the footer as it is.
    if (auto *shell = dynamic_cast<TClientDataSetBrowseShell *>(Shell()))
        GL->SetAggLinkFields(shell->AggLinks());
}
