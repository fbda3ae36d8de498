/*
 * Builds the settlements list window and carries out its commands on the dataset and shell held by
 * Module. The constructor wires the view selector, the menus and the reports; the document
 * commands then take the GUID of the current row or the ticked rows, run a dialog or service, and
 * have the shell read the row or the list again. The view is kept in the shell: the combo box and
 * the date write it through SetViewIndex(), and ShellChanged() copies it back to the combo.
 * Transfer export, transfer status and document editing can be supplied through hooks, which are
 * tested before use.
 */
#include "settlements/windows/F_DBCRozrachunki.h"

#include "settlements/D_Rozrachunki.h"
#include "settlements/collection/DebtCollectionNote.h"
#include "settlements/interest/InterestNoteMarker.h"
#include "settlements/prints/BalanceConfirmations.h"
#include "settlements/prints/InterestNotes.h"
#include "settlements/prints/SettlementPrints.h"
#include "settlements/state/ShellRozrachunki.h"
#include "settlements/windows/E_Rozliczenie.h"
#include "settlements/windows/cashreceipt/E_MakeKPDoOperIdn.h"
#include "settlements/windows/confirmations/E_PotwSaldWizard.h"
#include "settlements/windows/collection/E_NotkaWindykacyjnaDlg.h"
#include "settlements/windows/instalments/E_RatyWizard.h"
#include "settlements/windows/rodocument/E_Rozrachunki.h"
#include "settlements/windows/serverdialog/E_RozliczE.h"

#include "trade/places/windows/DBPlacesRozrachunki.h"
#include "trade/places/windows/DBPlacesZapisyKsiegowe.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/RozliczeniaGUI.h"

#include "bases/DBPlaces.h"
#include "grids/F_GridList.h"
#include "ui/Panel.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "controls/WinChldPanel.h"
#include "core/DateTime.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>

TFDBCRozrachunki *TFDBCRozrachunki::CreateBrowsing(TDRozrachunki *module, QWidget *owner)
{
    // The window is made by the lambda passed here, and the downcast relies on PlaceId being used
    // for this class alone.
    return static_cast<TFDBCRozrachunki *>(CreateBrowseWindow(
        PlaceId, module->cdsRozrachunki, [module, owner] { return new TFDBCRozrachunki(module, owner); },
        TFDBChild::bmClose, false, module->ShellRozrachunki));
}

TFDBCRozrachunki::TFDBCRozrachunki(TDRozrachunki *module, QWidget *owner) : TFDBChild(owner), Module(module)
{
    setObjectName(QStringLiteral("FDBCRozrachunki"));
    SetCaption(Title);

    auto *bar = new TPanel(PanelTop);
    bar->setObjectName(QStringLiteral("PanelView"));
    bar->SetAlign(alTop);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(QStringLiteral("&Widok:"), bar);
    CBView = new QComboBox(bar);
    CBView->setObjectName(QStringLiteral("CBView"));
    // The position in the list is the shell's view number: 0 to 3 show the present state, 4 to 7
    // the state on the date in EAsOf. SetViewIndex(), ShellChanged() and ViewCaption() rely on
    // this order, so an entry put in the middle would shift the views.
    CBView->addItems({QStringLiteral("Wszystkie"), QStringLiteral("Rozliczone"), QStringLiteral("Nierozliczone"),
                      QStringLiteral("Przeterminowane"), QStringLiteral("Wszystkie na dzień"),
                      QStringLiteral("Rozliczone na dzień"), QStringLiteral("Nierozliczone na dzień"),
                      QStringLiteral("Przeterminowane na dzień")});
    label->setBuddy(CBView);
    auto *dateLabel = new QLabel(QStringLiteral("&Na dzień:"), bar);
    EAsOf = new QDateEdit(QDate::currentDate(), bar);
    EAsOf->setObjectName(QStringLiteral("EAsOf"));
    EAsOf->setCalendarPopup(true);
    EAsOf->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dateLabel->setBuddy(EAsOf);
    row->addWidget(label);
    row->addWidget(CBView);
    row->addSpacing(12);
    row->addWidget(dateLabel);
    row->addWidget(EAsOf);
    row->addStretch();
    // Any change of the combo's view (a click, the keyboard, a set index)
    // reads the list again; the shell's own view shown in it does not.
    connect(CBView, &QComboBox::currentIndexChanged, this, [this](int index) {
        // When ShellChanged() sets the combo, the index already equals the shell's mode and the
        // chain stops here; without the test the list would be read a second time.
        if (Module && index != Module->ShellRozrachunki->GetViewMode())
            SetViewIndex(index);
    });
    // The caption bar names the view, also after the title is set anew.
    UpdateViewCaption();
    connect(this, &QWidget::windowTitleChanged, this, [this] { UpdateViewCaption(); });
    connect(EAsOf, &QDateEdit::dateChanged, this, [this] {
        // The date matters only to the views from 4 up. A date changed under view 2 just stays in
        // the control until SetViewIndex() next runs.
        if (CBView->currentIndex() >= 4)
            SetViewIndex(CBView->currentIndex());
    });

    // One QAction serves both the window's menu and the grid's popup, so enabling or hiding it
    // later takes effect in both.
    ActionRozlicz = new QAction(QStringLiteral("Rozlicz dokument..."), this);
    ActionRozlicz->setObjectName(QStringLiteral("ActionRozlicz"));
    connect(ActionRozlicz, &QAction::triggered, this, &TFDBCRozrachunki::SettleCurrent);
    MenuDane->addAction(ActionRozlicz);
    PopupMenuGrid->addAction(ActionRozlicz);
    ActionRozliczSerwer = new QAction(QStringLiteral("Rozlicz dokument (serwer)..."), this);
    ActionRozliczSerwer->setObjectName(QStringLiteral("ActionRozliczSerwer"));
    connect(ActionRozliczSerwer, &QAction::triggered, this, &TFDBCRozrachunki::SettleCurrentOnServer);
    MenuDane->addAction(ActionRozliczSerwer);
    PopupMenuGrid->addAction(ActionRozliczSerwer);
    ActionNotkaWindykacyjna = new QAction(QStringLiteral("Stwórz notatkę windykacyjną dla zaznaczonych dok..."), this);
    ActionNotkaWindykacyjna->setObjectName(QStringLiteral("ActionNotkaWindykacyjna"));
    connect(ActionNotkaWindykacyjna, &QAction::triggered, this, &TFDBCRozrachunki::DebtNoteForChecked);
    MenuDane->addAction(ActionNotkaWindykacyjna);
    PopupMenuGrid->addAction(ActionNotkaWindykacyjna);
    ActionUstawPlanTermZapl = new QAction(TPlannedPaymentDate::Caption, this);
    ActionUstawPlanTermZapl->setObjectName(QStringLiteral("ActionUstawPlanTermZapl"));
    connect(ActionUstawPlanTermZapl, &QAction::triggered, this, &TFDBCRozrachunki::SetPlannedPaymentDate);
    MenuDane->addAction(ActionUstawPlanTermZapl);
    PopupMenuGrid->addAction(ActionUstawPlanTermZapl);
    ActionKPDoSprzedazy = new QAction(QStringLiteral("Tworzenie dokumentów KP jako spłaty sprzedaży..."), this);
    ActionKPDoSprzedazy->setObjectName(QStringLiteral("ActionKPDoSprzedazy"));
    connect(ActionKPDoSprzedazy, &QAction::triggered, this, [this] {
        // The list is read again whatever the dialog's outcome, as its result is not looked at.
        ExecuteMakeKPDoOperIdn(this);
        if (Module)
            Module->ShellRozrachunki->Refresh(false);
    });
    MenuDane->addAction(ActionKPDoSprzedazy);
    ActionNowyRO = new QAction(QStringLiteral("Nowy dokument rozrachunkowy (RO)..."), this);
    ActionNowyRO->setObjectName(QStringLiteral("ActionNowyRO"));
    connect(ActionNowyRO, &QAction::triggered, this, &TFDBCRozrachunki::ExecuteNew);
    MenuDane->addAction(ActionNowyRO);
    PopupMenuGrid->addAction(ActionNowyRO);
    ActionRaty = new QAction(QStringLiteral("Rozbij płatność na raty"), this);
    ActionRaty->setObjectName(QStringLiteral("ActionRaty"));
    connect(ActionRaty, &QAction::triggered, this, &TFDBCRozrachunki::SplitIntoInstalments);
    MenuDane->addAction(ActionRaty);
    PopupMenuGrid->addAction(ActionRaty);
    // The VAT relief for bad debts: the right is checked, the preparation
    // and the correcting entries are not in the program yet.
    for (const auto &[caption, key] :
         {std::pair{QStringLiteral("Naliczenie złych długów"), QStringLiteral("Rozrach_NalizcenieZlychDlugow")},
          std::pair{QStringLiteral("Rozliczenie złych długów"), QStringLiteral("Rozrach_RozliczenieZlychDlugow")}}) {
        QAction *a = MenuDane->addAction(caption);
        // The object name is derived from the right's key, since the loop makes both actions with
        // the same code.
        a->setObjectName(key == QStringLiteral("Rozrach_NalizcenieZlychDlugow") ? QStringLiteral("ActionNalizcenieZlychDlugow")
                                                                                : QStringLiteral("ActionRozliczenieZlychDlugow"));
        // The lambda keeps its own copy of key, because the loop variable is gone by the time the
        // user clicks.
        connect(a, &QAction::triggered, this, [key] {
            // A missing user counts as having no right: that case and a level of 0 or below both
            // get the warning with the name of the right.
            const IUser *user = CurrentUser();
            if (!user || user->GetLevel(key) <= 0) {
                ScreenWarning(QStringLiteral("Nie masz uprawnień do wykonania tej czynności\rUprawnienie: ") + key);
                return;
            }
            ScreenInfo(BadDebtsMissingText);
        });
    }
    ActionEdytujDokument = new QAction(QStringLiteral("Edycja dokumentu..."), this);
    ActionEdytujDokument->setObjectName(QStringLiteral("ActionEdytujDokument"));
    connect(ActionEdytujDokument, &QAction::triggered, this, &TFDBCRozrachunki::ExecuteEdit);
    MenuDane->addAction(ActionEdytujDokument);
    PopupMenuGrid->addAction(ActionEdytujDokument);
    ActionStworzSplate = new QAction(PayCaption, this);
    ActionStworzSplate->setObjectName(QStringLiteral("ActionStworzSplate"));
    connect(ActionStworzSplate, &QAction::triggered, this, &TFDBCRozrachunki::PayCurrent);
    MenuDane->addAction(ActionStworzSplate);
    PopupMenuGrid->addAction(ActionStworzSplate);
    ActionWystawionoNote = new QAction(InterestNoteMarker::ActionCaption, this);
    ActionWystawionoNote->setObjectName(QStringLiteral("ActionWystawionoNote"));
    connect(ActionWystawionoNote, &QAction::triggered, this, &TFDBCRozrachunki::FlipInterestNoteMark);
    MenuDane->addAction(ActionWystawionoNote);
    PopupMenuGrid->addAction(ActionWystawionoNote);
    ActionDekretuj = new QAction(QStringLiteral("Dekretuj tę operację"), this);
    ActionDekretuj->setObjectName(QStringLiteral("ActionDekretuj"));
    ActionDekretuj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
    // With this context the keys act while the focus is in a widget the action was added to or in
    // one of its children, so addAction() on the window covers the grid, the combo and the date.
    ActionDekretuj->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionDekretuj);
    connect(ActionDekretuj, &QAction::triggered, this, [this] { PostCurrent(false); });
    MenuDane->addAction(ActionDekretuj);
    PopupMenuGrid->addAction(ActionDekretuj);
    ActionAutoDekrForOper = new QAction(QStringLiteral("Automatycznie dekretuj tę operację"), this);
    ActionAutoDekrForOper->setObjectName(QStringLiteral("ActionAutoDekrForOper"));
    ActionAutoDekrForOper->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    ActionAutoDekrForOper->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionAutoDekrForOper);
    connect(ActionAutoDekrForOper, &QAction::triggered, this, [this] { PostCurrent(true); });
    MenuDane->addAction(ActionAutoDekrForOper);
    PopupMenuGrid->addAction(ActionAutoDekrForOper);
    ActionEksportPrzelewow = new QAction(QStringLiteral("Eksport przelewów elektronicznych..."), this);
    ActionEksportPrzelewow->setObjectName(QStringLiteral("ActionExportVideoTel"));
    ActionEksportPrzelewow->setToolTip(QStringLiteral("Eksport do banku elektronicznego..."));
    // The hook is set when the transfers' place is registered and cleared on its release, so it is
    // tested at each click rather than once here.
    connect(ActionEksportPrzelewow, &QAction::triggered, this, [this] {
        if (ExportTransfers)
            ExportTransfers(this);
        else
            ScreenInfo(NoTransfersText);
    });
    MenuDane->addAction(ActionEksportPrzelewow);
    PopupMenuGrid->addAction(ActionEksportPrzelewow);
    QMenu *statusMenu = MenuDane->addMenu(QStringLiteral("Zmień status przelewu"));
    ActionUstawStanPrzelewu = statusMenu->addAction(QStringLiteral("dla wskazanego"));
    ActionUstawStanPrzelewu->setObjectName(QStringLiteral("ActionUstawStanPrzelewu"));
    ActionUstawStanPrzelewuSel = statusMenu->addAction(QStringLiteral("dla zaznaczonych"));
    ActionUstawStanPrzelewuSel->setObjectName(QStringLiteral("ActionUstawStanPrzelewuSel"));
    // Both entries share one handler; comparing a with the second action gives the Checked
    // argument, true for the ticked rows and false for the current one.
    for (QAction *a : {ActionUstawStanPrzelewu, ActionUstawStanPrzelewuSel})
        connect(a, &QAction::triggered, this, [this, a] {
            if (ChangeTransferStatus)
                ChangeTransferStatus(this, a == ActionUstawStanPrzelewuSel);
            else
                ScreenInfo(NoTransfersText);
        });
    connect(MenuDane, &QMenu::aboutToShow, this, [statusMenu] {
        // The setting is read each time the menu opens, so a change applies without reopening the
        // window. With no settings object, or no stored value, the submenu is shown.
        IRegKelt *reg = RegKelt();
        statusMenu->menuAction()->setVisible(!reg || reg->ReadBool(QStringLiteral("Rozrach_zmiana_przelewu"), true));
    });
    // The mark is offered for receivables and payables only.
    // The settling commands are not for a registry-office document (kind 104).
    const auto offerMark = [this] {
        TDataSet *ds = Module ? Module->cdsRozrachunki : nullptr;
        const bool current = ds && ds->Active() && !ds->IsEmpty();
        ActionWystawionoNote->setVisible(current && InterestNoteMarker::AppliesTo(
                                                    ds->FieldByName(QStringLiteral("gruparozrach"))->AsInteger()));
        // With no current row registry is false, so the four commands stay enabled; their own
        // tests for an empty list make them do nothing.
        const bool registry = current && ds->FieldByName(QStringLiteral("rodzaj"))->AsInteger() == 104;
        for (QAction *a : {ActionStworzSplate, ActionRozlicz, ActionRozliczSerwer, ActionRaty})
            a->setEnabled(!registry);
    };
    connect(MenuDane, &QMenu::aboutToShow, this, offerMark);
    connect(PopupMenuGrid, &QMenu::aboutToShow, this, offerMark);
    // The current row's document and its transfer form.
    PresenterItems->AddReport(QStringLiteral("Dokument"), QString(), SettlementPrints::DocumentReport,
                              pkPrint | pkPreview, QString());
    PresenterItems->AddReport(QStringLiteral("Wygeneruj druk przelewu"), QString(),
                              SettlementPrints::TransferFormReport, pkPrint | pkPreview, QString());
    // The list's letters: the calls to pay and the notes.
    PresenterItems->AddReport(QStringLiteral("Wezwania do zapłaty"), QString(), SettlementPrints::CallsGroup,
                              pkPrint | pkPreview | pkMail, QString());
    PresenterItems->AddReport(QStringLiteral("Nota odsetkowa"), QString(), SettlementPrints::NotesGroup,
                              pkPrint | pkPreview, QString());
    // A print with OverList set gets -1 as its parent; the others are placed under CallsGroup, the
    // entry added above.
    for (const TSettlementPrint &p : SettlementPrints::All())
        PresenterItems->AddReport(p.Caption, QString(), p.Number, pkPrint | pkPreview | pkMail, QString(),
                                  p.OverList ? -1 : SettlementPrints::CallsGroup);
    for (const TInterestNotePrint &p : InterestNotes::All())
        PresenterItems->AddReport(p.Caption, QString(), p.Number, pkPrint | pkPreview, QString(),
                                  SettlementPrints::NotesGroup);
    // The balance confirmations' wizards.
    PresenterItems->AddReport(QStringLiteral("Potwierdzenie sald (FRF)"), QString(), BalanceConfirmations::PerPayer,
                              pkPrint | pkPreview, QString());
    PresenterItems->AddReport(QStringLiteral("Potwierdzenie sald wg kont fk (FRF)"), QString(),
                              BalanceConfirmations::PerAccount, pkPrint | pkPreview, QString());
    // NewGroup is the parent of the two entries below, which differ in whether the ticked rows or
    // the whole list go to the wizard.
    PresenterItems->AddReport(QStringLiteral("Potwierdzenie sald (NEW)"), QString(), BalanceConfirmations::NewGroup,
                              pkPrint | pkPreview | pkMail, QString());
    PresenterItems->AddReport(QStringLiteral("...dla zaznaczonych"), QString(), BalanceConfirmations::NewChecked,
                              pkPrint | pkPreview | pkMail, QString(), BalanceConfirmations::NewGroup);
    PresenterItems->AddReport(QStringLiteral("...dla wszystkich"), QString(), BalanceConfirmations::NewAll,
                              pkPrint | pkPreview | pkMail, QString(), BalanceConfirmations::NewGroup);
    SetStoreKey(QStringLiteral("FDBCRozrachunki"));
}

// Finds the handler of the id by testing the groups in turn: a handled request returns at once,
// and what no test claims goes to the base class. Without Module the prints that work on the list
// also fall through to the base class, because they need its dataset.
void TFDBCRozrachunki::ExecuteReportById(int id, int kind, const Variant &params)
{
    if (id == SettlementPrints::DocumentReport && Module) {
        TDataSet *ds = Module->cdsRozrachunki;
        SettlementPrints::PrintDocument(ds && ds->Active() && !ds->IsEmpty()
                                            ? ds->FieldByName(QStringLiteral("GUID"))->AsString()
                                            : QString(),
                                        PrintKindToPresentMode(kind));
        return;
    }
    // The action is looked up by name at run time, so this window needs no header of the part that
    // adds it; when it is absent the user is told.
    if (id == SettlementPrints::TransferFormReport) {
        // The forms program's transfer of the current row, as "Dane" offers it.
        if (auto *transfer = findChild<QAction *>(QStringLiteral("ActionPrzygotujDrukPrzelewu")))
            transfer->trigger();
        else
            ScreenInfo(QStringLiteral("Druk przelewu nie jest dostępny: brak modułu wyciągów bankowych w programie."));
        return;
    }
    if (const TInterestNotePrint *note = InterestNotes::Find(id); note && Module) {
        // A true result from Run() is taken as a sign that rows changed, so the list is read
        // again.
        if (InterestNotes::Run(*note, Module->cdsRozrachunki, Module->ShellRozrachunki->CheckFieldName,
                               PrintKindToPresentMode(kind), Module->ShellRozrachunki))
            Module->ShellRozrachunki->Refresh(false);
        return;
    }
    // StoreSelection() has to come before ExecutePotwSald(), which is given the id and the print
    // mode but no rows; false from it ends the request with a message. The first wizard skips this
    // step.
    if (BalanceConfirmations::IsRequest(id) && Module) {
        // The second wizard takes the list's selection: checked, else the
        // current row (or every row).
        if (BalanceConfirmations::IsNewWizard(id) &&
            !BalanceConfirmations::StoreSelection(Module->cdsRozrachunki, Module->ShellRozrachunki->CheckFieldName,
                                                  id == BalanceConfirmations::NewAll)) {
            ScreenMessage(BalanceConfirmations::EmptyListText);
            return;
        }
        ExecutePotwSald(id, PrintKindToPresentMode(kind), this);
        return;
    }
    const TSettlementPrint *print = SettlementPrints::Find(id);
    if (!print || !Module) {
        TFDBChild::ExecuteReportById(id, kind, params);
        return;
    }
    SettlementPrints::Run(*print, Module->cdsRozrachunki, Module->ShellRozrachunki->CheckFieldName,
                          PrintKindToPresentMode(kind), Module->ShellRozrachunki);
}

// A view number outside 0 to 7 has no entry in the combo, so the combo keeps its position. The
// caption is written again in either case, also when the index did not change and no signal came.
void TFDBCRozrachunki::ShellChanged()
{
    // The combo shows the shell's view.
    if (Module && Module->ShellRozrachunki->GetViewMode() >= 0 && Module->ShellRozrachunki->GetViewMode() <= 7)
        CBView->setCurrentIndex(Module->ShellRozrachunki->GetViewMode());
    UpdateViewCaption();
}

void TFDBCRozrachunki::SetViewIndex(int index)
{
    // Index -1, which Qt sends when a combo has no current entry, is refused here with the other
    // numbers outside 0 to 7.
    if (!Module || index < 0 || index > 7)
        return;
    // The date must be in the shell before SetViewMode(), which reads the list again; set
    // afterwards, views 4 to 7 would show the state for the previous date.
    Module->ShellRozrachunki->AsOfDate = EAsOf->date();
    Module->ShellRozrachunki->SetViewMode(index, true);
    UpdateViewCaption();
}

// View 5 adds "( NA DZIEŃ ... )" to Description, with the date as year-month-day; view 2 adds "(
// AKTUALNE )" and ignores the date.
QString TFDBCRozrachunki::ViewCaption(int view, const QDate &asOf)
{
    return Description + (view >= 4 ? QStringLiteral("( NA DZIEŃ %1 )").arg(asOf.toString(QStringLiteral("yyyy-MM-dd")))
                                    : QStringLiteral("( AKTUALNE )"));
}

void TFDBCRozrachunki::UpdateViewCaption()
{
    // The shell's mode is preferred to the combo's index, since the combo can lag behind when the
    // mode has no entry or ShellChanged() has not run yet.
    const int view = Module ? Module->ShellRozrachunki->GetViewMode() : CBView->currentIndex();
    CaptionPanel()->SetCaption(ViewCaption(view, EAsOf->date()));
}

void TFDBCRozrachunki::SettleCurrent()
{
    TDataSet *ds = Module ? Module->cdsRozrachunki : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    const QString guid = ds->FieldByName(QStringLiteral("GUID"))->AsString();
    // A settlement concerns the partner documents' rows as well, so the whole list is read again
    // and not only the current row.
    if (ShowSettlementDialog(guid, this))
        Module->ShellRozrachunki->Refresh(false);
}

void TFDBCRozrachunki::ExecuteEdit()
{
    TDataSet *ds = Module ? Module->cdsRozrachunki : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    const QString guid = ds->FieldByName(QStringLiteral("GUID"))->AsString();
    bool saved = false;
    // A set EditDocument hook replaces the place's own editor. With neither available saved stays
    // false and the row is not read again.
    if (EditDocument)
        saved = EditDocument(guid);
    else if (TDBPlacesRozrachunki *place = DBPlacesRozrachunki())
        saved = place->GUI_Edit(Variant(guid), pemEdit, Variant(), 0);
    if (saved)
        Module->ShellRozrachunki->RefreshRecord();
}

void TFDBCRozrachunki::ExecuteNew()
{
    if (!Module)
        return;
    QString key;
    // The editor hands back the new document's GUID in key; a cancelled dialog and an empty key
    // both end here.
    if (!ExecuteRozrachunkiEditor(key, 43, this) || key.isEmpty())
        return;
    // The list has to be read first, since Locate() can find only a row already in the dataset; if
    // the present view leaves the new document out, the cursor is not moved to it.
    Module->ShellRozrachunki->Refresh(false);
    if (TDataSet *ds = Module->cdsRozrachunki; ds && ds->Active())
        ds->Locate(QStringLiteral("GUID"), Variant(key));
}

void TFDBCRozrachunki::SplitIntoInstalments()
{
    TDataSet *ds = Module ? Module->cdsRozrachunki : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // The amount to split, whichever side the document lies on.
    Currency amount = ds->FieldByName(QStringLiteral("CKwotaWal"))->AsCurrency();
    // A CKwotaWal of -1200.00 goes to the wizard as 1200.00, a positive one unchanged.
    if (amount < Currency())
        amount = -amount;
    if (ExecuteRatyWizard(ds->FieldByName(QStringLiteral("GUID"))->AsString(), amount, this))
        Module->ShellRozrachunki->RefreshAndRelocate();
}

void TFDBCRozrachunki::PayCurrent()
{
    // Kind 104 is tested again here because the menus disable the action only when they open, and
    // the current row can change afterwards.
    TDataSet *ds = Module ? Module->cdsRozrachunki : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty() || ds->FieldByName(QStringLiteral("rodzaj"))->AsInteger() == 104)
        return;
    TRozliczeniaGUI *services = RozliczeniaGUI();
    if (!services) {
        ScreenInfo(NoServicesText);
        return;
    }
    const QString guid = ds->FieldByName(QStringLiteral("GUID"))->AsString();
    // The controller depends on the document: GrupaOfRodzaj() maps the row's kind to the group
    // that GetDocumentController() takes.
    TPersistentDataSetShell *controller =
        services->GetDocumentController(GrupaOfRodzaj(ds->FieldByName(QStringLiteral("rodzaj"))->AsInteger()));
    // The list is read again (the payment is a row of its own), standing
    // on the paid document.
    if (services->SettleDocument(kgKS, guid, controller) > 0)
        Module->ShellRozrachunki->RefreshAndRelocate();
}

// Serves both posting shortcuts, with Automatic telling them apart. Without a ledger place or a
// current row it does nothing.
void TFDBCRozrachunki::PostCurrent(bool Automatic)
{
    TDataSet *ds = Module ? Module->cdsRozrachunki : nullptr;
    TDBPlacesZapisyKsiegowe *ledger = DBPlacesZapisyKsiegowe();
    if (!ds || !ds->Active() || ds->IsEmpty() || !ledger)
        return;
    const QString guid = ds->FieldByName(QStringLiteral("GUID"))->AsString();
    // The guard reads the row again on each way out from here on, an exception included. It is
    // made only after the tests above, because its lambda uses Module without a test and a
    // non-null ds proves that Module is set.
    const auto reread = qScopeGuard([this] { Module->ShellRozrachunki->RefreshRecord(); });
    if (Automatic && ds->FieldByName(QStringLiteral("zaksiegowana"))->AsInteger() == 0)
        ledger->PostAutomatically(guid);
    ledger->GUI_PostManually(guid, ds->FieldByName(QStringLiteral("rodzaj"))->AsInteger());
}

void TFDBCRozrachunki::SettleCurrentOnServer()
{
    TDataSet *ds = Module ? Module->cdsRozrachunki : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    const QString guid = ds->FieldByName(QStringLiteral("GUID"))->AsString();
    // The two-argument arg() fills both places in one pass, so a document number that itself
    // contains "%1" is not expanded again.
    const QString caption = QStringLiteral("Rozliczenia (serwer): %1 %2")
                                .arg(ds->FieldByName(QStringLiteral("RodzajStr"))->AsString(),
                                     ds->FieldByName(QStringLiteral("nrdokfin"))->AsString());
    if (ShowServerSettlementDialog(caption, guid, ds->FieldByName(QStringLiteral("opis"))->AsString(), this))
        Module->ShellRozrachunki->Refresh(false);
}

void TFDBCRozrachunki::SetPlannedPaymentDate()
{
    TDataSet *ds = Module ? Module->cdsRozrachunki : nullptr;
    IConnectSupport *work = ConnectSupport();
    if (!ds || !work || !work->GetConnection())
        return;
    // Documents() picks the GUIDs by the dataset and the check field; an empty result ends the
    // command before the date is asked for.
    const QStringList guids = TPlannedPaymentDate::Documents(ds, Module->ShellRozrachunki->CheckFieldName);
    if (guids.isEmpty())
        return;
    // Today without the time is offered as the default; the dialog writes the chosen date into the
    // same variable.
    TDateTime date = DateOf(Now());
    if (!Screen().ValueDialogs().ExecuteEditDate(TPlannedPaymentDate::DateQuestion, date))
        return;
    try {
        TPlannedPaymentDate::Save(work->GetConnection(), guids, DateTimeToQDate(date));
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        // Leaving here skips the reread and the closing message, so DoneText appears only after
        // Save() returned normally.
        return;
    }
    Module->ShellRozrachunki->Refresh(false);
    ScreenInfo(TPlannedPaymentDate::DoneText);
}

void TFDBCRozrachunki::DebtNoteForChecked()
{
    if (Module && ExecuteNotkaWindykacyjna(Module->cdsRozrachunki, Module->ShellRozrachunki->CheckFieldName, this))
        Module->ShellRozrachunki->Refresh(false);
}

void TFDBCRozrachunki::FlipInterestNoteMark()
{
    TDataSet *ds = Module ? Module->cdsRozrachunki : nullptr;
    IConnectSupport *work = ConnectSupport();
    if (!ds || !ds->Active() || ds->IsEmpty() || !work)
        return;
    try {
        // A false result leaves the row as it is; after true only the current row is read, as the
        // mark concerns one document.
        if (InterestNoteMarker::Flip(work->GetConnection(), ds->FieldByName(QStringLiteral("GUID"))->AsString()))
            Module->ShellRozrachunki->RefreshRecord();
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}
