/*
 * Runs the list of cash or bank documents; one class serves both, and the Cash flag fixed at
 * construction picks texts, actions and rules. Both windows share one module, with its dataset and
 * shell, so the register mode must be set before the list is filtered. The choice of register and
 * report goes through ApplyFilter into the shell, which reads the rows. Commands take the current
 * row through currentText and currentInt, work through the module's controller, and after a change
 * call refreshAt to read the list and the balance again.
 */
#include "settlements/cash/windows/F_DBCKasa.h"

#include "settlements/cash/CashReportPrint.h"
#include "settlements/cash/CashVoucherPrint.h"
#include "settlements/cash/D_KasaBank.h"
#include "settlements/cash/KasaBankController.h"
#include "settlements/cash/ShellKasaBank.h"
#include "settlements/cash/StatementPackage.h"
#include "settlements/cash/windows/E_DefRaportKasowy.h"
#include "settlements/cash/windows/E_KasaBank.h"
#include "settlements/cash/windows/E_KasaBankFiltr.h"
#include "settlements/cash/windows/E_KasaBankRodzina.h"
#include "settlements/cash/windows/E_WizardStanKasy.h"
#include "settlements/windows/E_Rozliczenie.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/places/windows/DBPlacesZapisyKsiegowe.h"
#include "shell/sorvan/SorvanLog.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "grids/F_GridList.h"
#include "ui/Panel.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/ActivityLog.h"
#include "core/Exceptions.h"
#include "settings/RegKelt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace KasaBankKinds;

// The mode is set first because the dataset handed to the window is the one both modes share. The
// cast relies on the two place ids being used for windows of this class only. When no window comes
// back, the shell's filter editor is left as it was.
TFDBCKasa *TFDBCKasa::CreateBrowsing(TDKasaBank *module, bool Cash, QWidget *owner)
{
    module->SetRegisterMode(Cash);
    auto *w = static_cast<TFDBCKasa *>(CreateBrowseWindow(
        Cash ? CashPlaceId : BankPlaceId, module->cdsKasaBank,
        [module, Cash, owner] { return new TFDBCKasa(module, Cash, owner); }, TFDBChild::bmClose, true,
        module->ShellKasaBank));
    if (w)
        module->ShellKasaBank->SetFilterEditor(w->m_filtersEditor);
    return w;
}

// Builds the filter bar, then the actions, then fills the boxes. The order of the action calls is
// the order of the menu entries, so moving one moves its entry in both menus. Both report controls
// are created in either mode and only one is shown, which lets the other methods use them without
// a null test.
TFDBCKasa::TFDBCKasa(TDKasaBank *module, bool CashMode, QWidget *owner)
    : TFDBChild(owner), Module(module), Cash(CashMode)
{
    setObjectName(Cash ? u"FDBCKasa"_s : u"FDBCBank"_s);
    SetCaption(Cash ? CashTitle : BankTitle);

    auto *bar = new TPanel(PanelTop);
    bar->setObjectName(u"PanelKasa"_s);
    bar->SetAlign(alTop);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto *registerLabel = new QLabel(Cash ? u"&Kasa:"_s : u"&Bank:"_s, bar);
    CBRegister = new QComboBox(bar);
    CBRegister->setObjectName(u"CBRegister"_s);
    CBRegister->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    registerLabel->setBuddy(CBRegister);
    auto *reportLabel = new QLabel(Cash ? u"&Raport:"_s : u"Nr &wyciągu:"_s, bar);
    CBReport = new QComboBox(bar);
    CBReport->setObjectName(u"CBReport"_s);
    CBReport->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    EStatement = new QLineEdit(bar);
    EStatement->setObjectName(u"EStatement"_s);
    EStatement->setPlaceholderText(u"(wszystkie)"_s);
    // The caption's access key must lead to the control that is visible in this mode.
    reportLabel->setBuddy(Cash ? static_cast<QWidget *>(CBReport) : EStatement);
    CBReport->setVisible(Cash);
    EStatement->setVisible(!Cash);
    LInfo = new QLabel(bar);
    LInfo->setObjectName(u"LInfo"_s);
    row->addWidget(registerLabel);
    row->addWidget(CBRegister);
    row->addSpacing(12);
    row->addWidget(reportLabel);
    row->addWidget(CBReport);
    row->addWidget(EStatement);
    row->addSpacing(12);
    row->addWidget(LInfo, 1);
    connect(CBRegister, &QComboBox::activated, this, [this] {
        // The reports depend on the register, so they are refilled before the filter reads the
        // report box.
        fillReports();
        ApplyFilter();
    });
    connect(CBReport, &QComboBox::activated, this, &TFDBCKasa::ApplyFilter);
    connect(EStatement, &QLineEdit::editingFinished, this, &TFDBCKasa::ApplyFilter);

    const auto action = [this](const QString &caption, const QKeySequence &key, auto slot) {
        auto *a = new QAction(caption, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            // The shortcut works only while the focus is inside this window, so the cash and bank
            // windows can be open together with the same keys. For that context the action must
            // also be added to the window itself, not just to the menus.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, slot);
        MenuDane->addAction(a);
        PopupMenuGrid->addAction(a);
        return a;
    };
    ActionFiltr = action(u"Filtr rejestru..."_s, QKeySequence(), [this] { EditFilters(); });
    // The filter editor needs a connection, so it is made only when the module has a controller.
    // This window is its parent.
    ActionFiltr->setObjectName(u"ActionFiltr"_s);
    if (Module && Module->Controller())
        m_filtersEditor = new TKasaBankFiltersEditor(Module->Controller()->Connection(), this);
    ActionNowyZestaw = action(Cash ? u"Nowy raport zbiorczo (zestaw dokumentów)..."_s
                                   : u"Nowy wyciąg zbiorczo (zestaw pozycji)..."_s,
                              QKeySequence(Qt::SHIFT | Qt::Key_Insert), [this] { NewSet(); });
    ActionNowyZestaw->setObjectName(u"ActionNowyZestaw"_s);
    ActionEdytujZestaw = action(Cash ? u"Edytuj raport zbiorczo..."_s : u"Edytuj wyciąg zbiorczo..."_s,
                                QKeySequence(Qt::SHIFT | Qt::Key_Return), [this] { EditSet(); });
    ActionEdytujZestaw->setObjectName(u"ActionEdytujZestaw"_s);
    MenuDane->addSeparator();
    ActionShowRozlicz = action(u"Pokaż rozliczenie"_s, QKeySequence(Qt::Key_F11), [this] { ShowSettlement(); });
    ActionShowRozlicz->setObjectName(u"ActionShowRozlicz"_s);
    if (Cash) {
        ActionZamknijRaportKasowy = action(u"Zamknij Raport Kasowy"_s, QKeySequence(), [this] { CloseCashReport(); });
        ActionPokazSaldo = action(u"Pokaż saldo tej kasy"_s, QKeySequence(Qt::Key_F2), [this] { ShowBalance(); });
    } else {
        // A bank account has no report to close, so the action is null here and every use of it
        // must be tested first.
        ActionZamknijRaportKasowy = nullptr;
        ActionPokazSaldo = action(u"Pokaż saldo tego rachunku"_s, QKeySequence(Qt::Key_F2), [this] { ShowBalance(); });
    }
    ActionPokazSaldoEx = action(Cash ? u"Pokaż saldo końcowe raportu kasowego zapisu"_s
                                     : u"Pokaż saldo końcowe wyciągu zapisu"_s,
                                QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { ShowReportBalance(); });
    ActionStanKasy = nullptr;
    if (Cash) {
        ActionStanKasy = action(u"Stan kasy..."_s, QKeySequence(), [this] {
            // The wizard lives only as long as the modal call, and gets false so that its finish
            // button offers the preview.
            TEWizardStanKasy wizard(Module ? Module->Controller() : nullptr, false, this);
            wizard.exec();
        });
        ActionStanKasy->setObjectName(u"ActionStanKasy"_s);
    }
    ActionImport = nullptr;
    if (!Cash) {
        ActionImport = action(u"Importuj paczkę wyciągów..."_s, QKeySequence(), [this] { ImportStatementPackage(); });
        ActionImport->setObjectName(u"ActionImport"_s);
    }
    MenuDane->addSeparator();
    ActionDekretuj = action(Cash ? u"Dekretuj tę operację"_s : u"Dekretuj ten wyciąg"_s,
                            QKeySequence(Qt::CTRL | Qt::Key_F12), [this] { PostDocument(false); });
    ActionDekretuj->setObjectName(u"ActionDekretuj"_s);
    ActionAutoDekrForOper = action(u"Automatycznie dekretuj tę operację"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12),
                                   [this] { PostDocument(true); });
    ActionAutoDekrForOper->setObjectName(u"ActionAutoDekrForOper"_s);
    ActionSetStatus = action(u"Zmień status dokumentu"_s, QKeySequence(), [this] { SetStatus(); });
    ActionSetStatus->setObjectName(u"ActionSetStatus"_s);
    {
        const IUser *user = CurrentUser();
        // Changing a status is offered to administrators and to users with a level above 0 for
        // this right; with no current user the entry is hidden.
        ActionSetStatus->setVisible(user && (user->IsAdministrator() || user->GetLevel(u"opng|EditStatus"_s) > 0));
    }
    ActionShowLOGFrokKey =
        action(u"Pokaż LOG systemowy dla tej operacji"_s, QKeySequence(), [this] { ShowDocumentLog(); });
    ActionShowLOGFrokKey->setObjectName(u"ActionShowLOGFrokKey"_s);
    ActionShowLOGFrokKey->setVisible(SorvanLog() != nullptr);
    MenuDane->addSeparator();
    ActionZatwierdz = action(u"Zatwierdź"_s, QKeySequence(), [this] { SetTemporary(false); });
    ActionDokDoZatwierdzenia = action(u"Wymaga zatwierdzenia"_s, QKeySequence(), [this] { SetTemporary(true); });
    if (ActionZamknijRaportKasowy)
        ActionZamknijRaportKasowy->setObjectName(u"ActionZamknijRaportKasowy"_s);
    ActionPokazSaldo->setObjectName(u"ActionPokazSaldo"_s);
    ActionPokazSaldoEx->setObjectName(u"ActionPokazSaldoEx"_s);
    ActionZatwierdz->setObjectName(u"ActionZatwierdz"_s);
    ActionDokDoZatwierdzenia->setObjectName(u"ActionDokDoZatwierdzenia"_s);
    // The cash voucher of the current KP or KW, the cash reports.
    if (Cash) {
        // Reports added here are not run by the list itself: their ids come back to
        // ExecuteReportById, which has to know each of them.
        PresenterItems->AddReport(u"Dowód kasowy KP/KW"_s, QString(), CashVoucherReport, pkPrint | pkPreview | pkMail,
                                  QString());
        PresenterItems->AddReport(u"Raporty kasowe (nowy układ)"_s, QString(), CashReportReport,
                                  pkPrint | pkPreview | pkMail, QString());
        ActionShowRaportKasowy = action(u"Pokaż Raport Kasowy"_s, QKeySequence(), [this] { PrintChosenReport(); });
        ActionShowRaportKasowy->setObjectName(u"ActionShowRaportKasowy"_s);
    } else {
        ActionShowRaportKasowy =
            action(u"Raport wyciągów bankowych"_s, QKeySequence(), [this] { PrintChosenReport(); });
        ActionShowRaportKasowy->setObjectName(u"ActionShowRaportKasowy"_s);
    }
    SetStoreKey(Cash ? u"FDBCKasa"_s : u"FDBCBank"_s);
    // The order matters: a single register is chosen while the registers are filled, and both the
    // report box and the balance text depend on that choice.
    fillRegisters();
    fillReports();
    updateInfo();
}

void TFDBCKasa::Activated()
{
    TFDBChild::Activated();
    // The shell is shared by the cash and the bank window: F5's filter
    // dialog opens over the active one.
    if (Module)
        Module->ShellKasaBank->SetFilterEditor(m_filtersEditor);
    // If the other window worked last, the module is in the wrong mode and the rows belong to that
    // window, so the filter is applied again. When the mode already matches, the list is left
    // alone and nothing is read needlessly.
    if (Module && Module->CashMode() != Cash) {
        Module->SetRegisterMode(Cash);
        ApplyFilter();
    }
    for (const TGUIPresentType type : {vprNew, vptEdit, vptDelete}) {
        SetPresentSupported(type, true);
        SetPresentEnabled(type, true);
    }
}

void TFDBCKasa::fillRegisters()
{
    CBRegister->clear();
    // The value 0 stands for all registers. CurrentRegister also gives 0 when nothing is chosen,
    // so both cases mean no restriction to one register.
    CBRegister->addItem(Cash ? u"(wszystkie kasy)"_s : u"(wszystkie rachunki)"_s, 0);
    if (!Module || !Module->Controller())
        return;
    for (const TRegisterItem &r : Module->Controller()->Registers())
        CBRegister->addItem(u"%1 - %2"_s.arg(r.Idn).arg(r.Name), r.Idn);
    // One register: it is the one shown.
    if (CBRegister->count() == 2)
        CBRegister->setCurrentIndex(1);
}

int TFDBCKasa::CurrentRegister() const { return CBRegister->currentData().toInt(); }

// Offers all reports and, for one chosen desk, its current report. In bank mode, or with all desks
// chosen, only the first entry remains.
void TFDBCKasa::fillReports()
{
    const QString was = CBReport->currentData().toString();
    CBReport->clear();
    CBReport->addItem(u"(wszystkie raporty)"_s, QString());
    if (!Cash || !Module || !Module->Controller() || CurrentRegister() == 0)
        return;
    const QString current = Module->Controller()->CurrentReport(CurrentRegister());
    if (!current.isEmpty())
        CBReport->addItem(u"%1 (bieżący)"_s.arg(current), current);
    // The earlier choice is kept while it is still offered. If the current report has changed from
    // A to B, looking for A gives -1, and the maximum with 0 falls back to all reports.
    CBReport->setCurrentIndex(std::max(0, CBReport->findData(was)));
}

// Hands the chosen register and report to the shell and reads the list. Register 0 and an empty
// number mean no restriction. The mode is set first because the other window may have changed it.
void TFDBCKasa::ApplyFilter()
{
    if (!Module)
        return;
    Module->SetRegisterMode(Cash);
    Module->ShellKasaBank->NrKasy = CurrentRegister();
    Module->ShellKasaBank->NrRaportu = Cash ? CBReport->currentData().toString() : EStatement->text().trimmed();
    // The list may not have been opened yet; then it is opened with the new filter instead of
    // being refreshed. False leaves the filter dialog out, unlike the call in EditFilters.
    if (Module->cdsKasaBank->Active())
        Module->ShellKasaBank->Refresh(false);
    else
        Module->ShellKasaBank->OpenIfClosed(false);
    updateInfo();
}

void TFDBCKasa::EditFilters()
{
    if (!Module)
        return;
    Module->SetRegisterMode(Cash);
    // The editor is set before the refresh, because the refresh opens the dialog and must use the
    // one that belongs to this window.
    Module->ShellKasaBank->SetFilterEditor(m_filtersEditor);
    Module->ShellKasaBank->Refresh(true);
    updateInfo();
}

void TFDBCKasa::updateInfo()
{
    // A current report belongs to one desk, so the text is shown only in cash mode with a single
    // desk chosen.
    if (!Module || !Module->Controller() || !Cash || CurrentRegister() == 0) {
        LInfo->clear();
        return;
    }
    TINgPoCOMKasaBank *c = Module->Controller();
    const QString report = c->CurrentReport(CurrentRegister());
    if (report.isEmpty()) {
        LInfo->setText(u"Bieżący raport: (otworzy go pierwszy dokument)"_s);
        return;
    }
    LInfo->setText(u"Bieżący raport: %1   Saldo: %2"_s.arg(
        report, MoneyText(c->GetReportBalance(report, CurrentRegister(), QDate::currentDate(), 0))));
}

// Reads a field of the current row as text. A closed or empty list and an unknown field all give
// an empty string, so callers test for an empty GUID to learn that there is no row.
QString TFDBCKasa::currentText(const char *Field) const
{
    TDataSet *ds = Module ? Module->cdsKasaBank : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    TField *f = ds->FindField(QString::fromLatin1(Field));
    return f ? f->AsString() : QString();
}

// Missing rows, empty fields and text that is no number all become 0, which callers treat as no
// value, for example by testing the desk number for > 0.
int TFDBCKasa::currentInt(const char *Field) const { return currentText(Field).toInt(); }

// The shell keeps the filter that ApplyFilter last gave it. The report box and the balance text
// are read again because a saved document can open a report or change its balance.
void TFDBCKasa::refreshAt(const QString &GUID)
{
    Q_UNUSED(GUID)
    fillReports();
    if (Module)
        Module->ShellKasaBank->Refresh(false);
    updateInfo();
}

void TFDBCKasa::ExecuteNew()
{
    if (!Module || !Module->Controller())
        return;
    TKasaBankLine l;
    l.Rodzaj = Cash ? KP : BNWN;
    // With all registers chosen, the first real one is proposed: item 0 is the entry for all, so
    // for desks 3 and 5 item 1 gives 3. An empty register list leaves 1.
    l.NrKasy = CurrentRegister() > 0 ? CurrentRegister() : (CBRegister->count() > 1 ? CBRegister->itemData(1).toInt() : 1);
    l.DataWystaw = QDateToDateTime(QDate::currentDate());
    // A bank line starts with the statement number typed in the filter, so lines of one statement
    // can be entered one after another.
    if (!Cash)
        l.NrRaportu = EStatement->text().trimmed();
    if (EditKasaBankLine(Module->Controller(), l, this))
        refreshAt(l.GUID);
}

void TFDBCKasa::ExecuteEdit()
{
    const QString guid = currentText("GUID");
    if (!Module || !Module->Controller() || guid.isEmpty())
        return;
    TKasaBankLine l;
    // The document is read from the database, not from the list, whose row may be older than the
    // last change or already deleted by someone else.
    if (!Module->Controller()->Load(guid, l)) {
        ScreenError(u"Dokumentu nie ma już w bazie."_s);
        return;
    }
    bool viewOnly = false;
    if (!askPosted(l.Zaksiegowana > 0, viewOnly))
        return;
    if (EditKasaBankLine(Module->Controller(), l, this, viewOnly))
        refreshAt(l.GUID);
}

// Returns false when the user gives up, true when the editor may open; ViewOnly then says how. An
// unposted document passes without a question.
bool TFDBCKasa::askPosted(bool Posted, bool &ViewOnly) const
{
    ViewOnly = false;
    if (!Posted)
        return true;
    if (!ScreenQuestion(PostedQuestion, false))
        return false;
    // The server keeps the same rule on every save.
    const IUser *user = CurrentUser();
    // Editing a posted document needs both the setting and the right. With the setting off even an
    // administrator only views it; with it on, an administrator or a user of level 1 and up may
    // edit.
    ViewOnly = !(DocSettingBool(u"MozliwoscEdycjiDokZadekretowanego"_s, false) && user &&
                 (user->IsAdministrator() || user->GetLevel(u"Mozliwosc_edycji_po_zadekr"_s) > 0));
    return true;
}

void TFDBCKasa::ExecuteDelete()
{
    const QString guid = currentText("GUID");
    if (!Module || !Module->Controller() || guid.isEmpty())
        return;
    const IUser *user = CurrentUser();
    const QString key = Module->Controller()->RightsKey();
    // Deleting needs level 5: a user with level 4 is refused, while an administrator passes
    // whatever the level.
    if (user && !user->IsAdministrator() && user->GetLevel(key) < 5) {
        ScreenError(u"Brak uprawnienia do usuwania dokumentu (\"%1\")."_s.arg(key));
        return;
    }
    if (!ScreenQuestion(u"Czy usunąć dokument %1 ?"_s.arg(currentText("nrdokfin")), false))
        return;
    TKasaBankLine l;
    if (!Module->Controller()->Load(guid, l))
        return;
    // Deleting is a save of the line marked as deleted, so it passes through the same controller
    // call as an edit. An empty answer means success; any other text is the reason for refusal and
    // the list stays as it was.
    l.Deleted = true;
    std::vector<TKasaBankLine> lines{l};
    if (const QString refusal = Module->Controller()->Save(lines); !refusal.isEmpty()) {
        ScreenError(refusal);
        return;
    }
    refreshAt(QString());
}

void TFDBCKasa::NewSet()
{
    if (!Module || !Module->Controller())
        return;
    const int desk =
        CurrentRegister() > 0 ? CurrentRegister() : (CBRegister->count() > 1 ? CBRegister->itemData(1).toInt() : 1);
    // A new cash set takes the number of the desk's current report, while a bank statement starts
    // with an empty number.
    if (EditKasaBankSet(Module->Controller(), desk, Cash ? Module->Controller()->CurrentReport(desk) : QString(),
                        QDate::currentDate(), true, this))
        refreshAt(QString());
}

void TFDBCKasa::EditSet()
{
    if (!Module || !Module->Controller() || currentText("GUID").isEmpty())
        return;
    const int rodzaj = currentInt("rodzaj");
    // An opening balance is no line of a set, so it opens in the editor for a single document.
    if (IsOpeningBalance(rodzaj)) {
        ExecuteEdit();
        return;
    }
    TKasaBankLine l;
    if (!Module->Controller()->Load(currentText("GUID"), l))
        return;
    bool posted = false;
    // A cash report is found by its number alone, so an empty date is passed; a statement needs
    // its number and date. One posted line is enough to treat the whole set as posted, since the
    // editor opens and saves all its lines together.
    for (const TKasaBankLine &o : Module->Controller()->LoadSet(l.NrKasy, l.NrRaportu,
                                                                 Cash ? QDate() : DateTimeToQDate(l.DataWystaw)))
        posted = posted || o.Zaksiegowana > 0;
    bool viewOnly = false;
    if (!askPosted(posted, viewOnly))
        return;
    if (EditKasaBankSet(Module->Controller(), l.NrKasy, l.NrRaportu, DateTimeToQDate(l.DataWystaw), false, this,
                        viewOnly))
        refreshAt(QString());
}

void TFDBCKasa::CloseCashReport()
{
    if (!Module || !Module->Controller())
        return;
    TINgPoCOMKasaBank *c = Module->Controller();
    // The desk of the current row comes before the one chosen in the filter, so with all desks
    // shown the command acts on the row the user stands on.
    const int desk = currentInt("nrkasy") > 0 ? currentInt("nrkasy") : CurrentRegister();
    if (desk <= 0) {
        ScreenMessage(u"Wybierz kasę, której raport zamknąć."_s);
        return;
    }
    const QString report = c->CurrentReport(desk);
    // Documents still waiting for approval stop the closing before the user is asked anything.
    if (c->HasTemporaryInReport(report, desk)) {
        ScreenError(u"W raporcie %1 znajdują się pozycje do potwierdzenia. Raport kasowy nie zostaine zamknięty!"_s.arg(
            report));
        return;
    }
    if (report.isEmpty()) {
        ScreenMessage(u"Brak zapisów w bieżącym raporcie (nr. ),\r\noperacja zostanie przerwana"_s);
        return;
    }
    if (!ScreenQuestion(u"Czy na pewno zamknąć raport kasowy ?"_s, true))
        return;
    IRegKelt *reg = RegKelt();
    // Without a settings store the values equal the defaults of the reads: close the documents,
    // make no opening balance document, and date the balance on the next day.
    const bool documents = !reg || reg->ReadBool(u"zamknij_zapisy_przy_zamknieciu_raportu_kasowego"_s, true);
    const bool opening = reg && reg->ReadBool(u"generuj_KS_BO"_s, false);
    const bool nextDay = !reg || reg->ReadBool(u"BO_kasy_na_nastepny_dzien"_s, true);
    try {
        const TCloseReportOutcome o = c->CloseCashReport(desk, documents, opening, nextDay);
        ScreenMessage(u"Raport kasowy %1 został zamknięty (saldo: %2).\r\nBieżący raport: %3"_s.arg(o.Closed,
                                                                                                 MoneyText(o.Balance), o.Next));
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
    // The list is read again after a failure too, so it shows what is really in the database.
    refreshAt(QString());
}

void TFDBCKasa::ShowBalance()
{
    if (!Module || !Module->Controller())
        return;
    TINgPoCOMKasaBank *c = Module->Controller();
    const int desk = currentInt("nrkasy") > 0 ? currentInt("nrkasy") : CurrentRegister();
    if (desk <= 0)
        return;
    // The name in the row is only a fallback; when the desk is among the registers, the name from
    // there replaces it.
    QString name = currentText("NazwaKasaBank");
    for (const TRegisterItem &r : c->Registers())
        if (r.Idn == desk)
            name = r.Name;
    // Tomorrow as the limit: today's documents count.
    const Currency balance = c->BalanceBefore(desk, QDate::currentDate().addDays(1));
    if (Cash)
        ScreenMessage(u"Kasa: '%1' - saldo: %2 \rNr raportu: %3"_s.arg(name, MoneyText(balance), c->CurrentReport(desk)));
    else
        ScreenMessage(u"Bank: '%1' - saldo: %2"_s.arg(name, MoneyText(balance)));
}

void TFDBCKasa::ShowReportBalance()
{
    if (!Module || !Module->Controller() || currentText("GUID").isEmpty())
        return;
    TINgPoCOMKasaBank *c = Module->Controller();
    const QString report = currentText("nrraportu");
    const int desk = currentInt("nrkasy");
    // The document is loaded only for its date, which the opening balance needs besides the number
    // and the desk.
    TKasaBankLine l;
    c->Load(currentText("GUID"), l);
    Currency wn, ma;
    c->ReportSums(report, desk, wn, ma);
    const Currency bo = c->GetOpeningBalance(report, desk, DateTimeToQDate(l.DataWystaw));
    // Each sum is rounded before it is used, so the result agrees with the amounts shown. An
    // opening balance of 100.00 with 50.00 in Wn and 30.00 in Ma gives a closing balance of 120.00
    // and a difference of 20.00, in which the opening balance takes no part.
    const Currency closing = RoundTo2(RoundTo2(wn) + bo - RoundTo2(ma));
    const Currency difference = RoundTo2(RoundTo2(wn) - RoundTo2(ma));
    ScreenMessage(u"Numer raportu: %1\r  Saldo początkowe: %2 \r  Saldo końcowe: %3 \r  Suma(Wn)-Suma(Ma): %4 "_s.arg(
        report, MoneyText(bo), MoneyText(closing), MoneyText(difference)));
}

void TFDBCKasa::SetTemporary(bool Flag)
{
    const QString guid = currentText("GUID");
    if (!Module || !Module->Controller() || guid.isEmpty())
        return;
    // If the row already has the wanted state, the user is told so and nothing is written.
    if ((currentInt("tymczasowa") != 0) == Flag) {
        ScreenMessage(Flag ? u"Dokument już oczekuje na zatwierdzenie."_s : u"Dokument jest już zatwierdzony."_s);
        return;
    }
    try {
        Module->Controller()->SetTemporary(guid, Flag);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
    refreshAt(guid);
}

void TFDBCKasa::SetStatus()
{
    const QString guid = currentText("GUID");
    if (guid.isEmpty())
        return;
    try {
        // The list is read again only when a status was really set; leaving the choice returns
        // false.
        if (ChooseStatus(guid, currentInt("rodzaj"), u"opng"_s))
            refreshAt(guid);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
}

void TFDBCKasa::ShowDocumentLog()
{
    const QString guid = currentText("GUID");
    // The log is looked up under the same place id the window was created with, so the cash and
    // bank records are kept apart.
    if (TSorvanLog *log = SorvanLog(); log && !guid.isEmpty())
        log->ShowRecordLog(Cash ? CashPlaceId : BankPlaceId, guid);
}

void TFDBCKasa::ShowSettlement()
{
    const QString guid = currentText("GUID");
    // An opening balance has nothing to settle, so the command does nothing on such a row.
    if (guid.isEmpty() || IsOpeningBalance(currentInt("rodzaj")))
        return;
    if (ShowSettlementDialog(guid, this))
        refreshAt(guid);
}

void TFDBCKasa::PostDocument(bool Automatic)
{
    TDBPlacesZapisyKsiegowe *ledger = DBPlacesZapisyKsiegowe();
    const QString guid = currentText("GUID");
    if (!ledger || guid.isEmpty())
        return;
    // The list shows the document as the ledger left it, also after a failure.
    const auto reread = qScopeGuard([this, guid] { refreshAt(guid); });
    // Automatic posting is tried only on a document not posted yet. The manual window follows in
    // either case, so the user sees the entry that was made or completes it.
    if (Automatic && currentInt("zaksiegowana") == 0)
        ledger->PostAutomatically(guid);
    if (ledger->GUI_PostManually(guid, currentInt("rodzaj")) && !Cash) {
        if (IActivityLog *log = ActivityLog()) {
            // The activity log is secondary: its failure is swallowed so that it does not disturb
            // a posting already done.
            try {
                log->LogAction(4000, 100, guid, u"Utworzenie operacji dekretującej"_s, QString());
            } catch (const Exception &) {
            }
        }
    }
}

void TFDBCKasa::ImportStatementPackage(const QString &FileName)
{
    if (!Module || !Module->Controller())
        return;
    // The dialog starts from the package used last; a name given by the caller skips the dialog.
    QString file = FileName.isEmpty() ? m_lastPackage : FileName;
    if (FileName.isEmpty() &&
        !Screen().FileDialogs().OpenFileDialog(file, u"xml"_s, u"Paczka wyciągów (*.xml *.cds);;Wszystkie pliki (*)"_s))
        return;
    // The name is kept before the import starts, so a file that failed is proposed again the next
    // time.
    m_lastPackage = file;
    try {
        TStatementPackage package(Module->Controller());
        const TStatementImportOutcome o = package.Import(file);
        if (o.Rows == 0)
            ScreenMessage(TStatementPackage::EmptyPackage);
        else
            ScreenMessage(o.Summary());
    } catch (const std::exception &e) {
        ScreenError(u"Nie można wczytać paczki wyciągów \"%1\":\r%2"_s.arg(file, QString::fromUtf8(e.what())));
    }
    // The mode is set again before the refresh, which runs after a failed import as well.
    Module->SetRegisterMode(Cash);
    refreshAt(QString());
}

void TFDBCKasa::PrintCurrentReport(TPresentMode Mode)
{
    const QString report = currentText("nrraportu");
    const int desk = currentInt("nrkasy");
    if (report.isEmpty() || desk <= 0) {
        ScreenMessage(CashReportPrint::NoRowText);
        return;
    }
    // The print goes on whether or not the description was confirmed.
    QString description = u"dotyczy: "_s;
    if (!Screen().ValueDialogs().ExecuteEditMemo(description, CashReportPrint::DescriptionCaption))
        description = u"dotyczy: "_s;
    // The print needs to know whether the desk is kept in a foreign currency: a register with a
    // nonzero Waluta is, and a desk not found in the list counts as one that is not.
    bool currency = false;
    if (Module && Module->Controller())
        for (const TRegisterItem &r : Module->Controller()->Registers())
            if (r.Idn == desk)
                currency = r.Waluta != 0;
    CashReportPrint::Print(desk, report, description, currency, Mode);
}

// Prints a report chosen in a dialog, independent of the current row. Unlike in
// PrintCurrentReport, leaving the description question cancels the print. The dialog object still
// exists after it closes, so its choices are read from it directly.
void TFDBCKasa::PrintChosenReport()
{
    TEDefRaportKasowy dialog(false, !Cash, this);
    if (!dialog.Load() || dialog.exec() != QDialog::Accepted)
        return;
    QString description = u"za okres: "_s;
    if (!Screen().ValueDialogs().InputQuery(CashReportPrint::DescriptionCaption, CashReportPrint::DescriptionPrompt,
                                            description))
        return;
    bool currency = false;
    if (Module && Module->Controller())
        for (const TRegisterItem &r : Module->Controller()->Registers())
            if (r.Idn == dialog.ChosenDesk())
                currency = r.Waluta != 0;
    CashReportPrint::Print(dialog.ChosenDesk(), dialog.ChosenReport(), description, currency,
                           dialog.ChkPodglad->isChecked() ? pmPreview : pmPrint, !Cash, dialog.ChosenDate());
}

void TFDBCKasa::ExecuteReportById(int id, int kind, const Variant &params)
{
    // The cash report is handled only in the cash window. In the bank window its id goes to the
    // base class, like any other id except the voucher's.
    if (id == CashReportReport && Cash) {
        PrintCurrentReport(PrintKindToPresentMode(kind));
        return;
    }
    if (id != CashVoucherReport) {
        TFDBChild::ExecuteReportById(id, kind, params);
        return;
    }
    // The voucher is printed for the current row; its GUID is empty when the list has none.
    CashVoucherPrint::Print(currentText("GUID"), currentText("rodzaj").toInt(), PrintKindToPresentMode(kind));
}
