/*
 * Adds the counterparty commands and a detail frame to the common register window. The constructor
 * makes most commands through small local factories that build the action, put it in the menus and
 * wrap its handler in the shared checks. Row commands start from CurrentKey, which is read when
 * the command is triggered; an empty key means there is no row to act on. Searches work the other
 * way, finding a key and passing it to LocateKontrah. Company-data commands go through
 * RunCompanyData, which edits the record on a separate shell and then refreshes the register's
 * row.
 */
#include "windows/FDBCKontrahent.h"

#include "windows/EInfoKontrahDlg.h"
#include "windows/EKontrahRozrachInfo.h"
#include "windows/EKontrahZestaw.h"
#include "windows/FRDetalPim.h"

#include "controls/SplitterInner.h"

#include "dictionaries/banks/DBPlacesRachBankowe.h"

#include "kontrah/KontrahCompanyData.h"
#include "kontrah/KontrahMailing.h"
#include "kontrah/KontrahServices.h"
#include "kontrah/ShlEKontrah.h"
#include "kontrah/ShlKontrah.h"
#include "places/DBPlacesKontrahent.h"

#include "grids/F_GridList.h"

#include "counterparties/D_Kontrahent.h"

#include "db/DataSource.h"
#include "dialogs/EXMLFormDocuments.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QAction>
#include <QMenu>
#include <functional>

// The base constructor runs first, and the code relies on it for MenuDane, PopupMenuGrid and FGL.
// Entries appear in MenuDane in the order they are added, so moving a block here also moves its
// menu entry.
TFDBCKontrahent::TFDBCKontrahent(IDBPlacesPersistant *place, QWidget *owner) : TFDBCSlowniki(place, owner)
{
    setObjectName(QStringLiteral("FDBCKontrahent"));
    ActionInfo = new QAction(QStringLiteral("Informacje o kontrahencie"), this);
    ActionInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // The shortcut answers only while the focus is in this window or its children, so several open
    // registers do not compete for it.
    ActionInfo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionInfo);
    MenuDane->addAction(ActionInfo);
    PopupMenuGrid->addAction(ActionInfo);
    FGL->PopupMenuGrid->addAction(ActionInfo);
    connect(ActionInfo, &QAction::triggered, this, [this] { ShowInfo(); });
    // Makes a command on the current row and puts it in all three menus. The handler is copied
    // into the slot because the slot outlives this constructor. It runs only with a data module
    // and a non-empty key, so the handlers below need not test either.
    auto rowAction = [this](const QString &text, std::function<void(TDKontrahent *, const QString &)> run) {
        auto *a = new QAction(text, this);
        MenuDane->addAction(a);
        PopupMenuGrid->addAction(a);
        FGL->PopupMenuGrid->addAction(a);
        connect(a, &QAction::triggered, this, [this, run] {
            TDKontrahent *module = DKontrahent();
            if (module && !CurrentKey().isEmpty())
                run(module, CurrentKey());
        });
        return a;
    };
    ActionPersons = new QAction(QStringLiteral("Osoby kontrahenta"), this);
    for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid})
        menu->addAction(ActionPersons);
    // Built by hand rather than with rowAction: it needs no data module, and it has to tell the
    // user when ShowKontrahPersons returns false.
    connect(ActionPersons, &QAction::triggered, this, [this] {
        if (!CurrentKey().isEmpty() && !ShowKontrahPersons(CurrentKey()))
            if (TScreenApplication *screen = ScreenApplication())
                screen->Messages().ShowMessage(TFRDetalPim::PersonsMissingMessage);
    });
    ActionCall = rowAction(QStringLiteral("Zadzwoń do kontrahenta..."),
                           [](TDKontrahent *module, const QString &key) { module->CallContact(key); });
    ActionGoodsTurnover = rowAction(QStringLiteral("Obroty towarowe kontrahenta"),
                                    [](TDKontrahent *module, const QString &key) { module->ShowGoodsTurnover(key); });
    // The module is not used here, but rowAction still requires one before the editor opens.
    ActionDiscounts = rowAction(QStringLiteral("Rabaty kontrahenta..."),
                                [](TDKontrahent *, const QString &key) { OpenKontrahDiscounts(key); });
    // The counterparty's filled-in sheets (versions in xml_form_values).
    ActionXMLForms = new QAction(QStringLiteral("Formularze XML kontrahenta..."), this);
    for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid})
        menu->addAction(ActionXMLForms);
    connect(ActionXMLForms, &QAction::triggered, this, [this] {
        if (CurrentKey().isEmpty())
            return;
        // The dialog takes the key when it is made and lives only for this call, so a later move
        // in the register does not affect it.
        TEXMLFormDocuments documents(CurrentKey(), QStringLiteral("Formularze XML kontrahenta"), this);
        documents.FindDefinitions();
        documents.ShowModal();
    });
    // The register's columns show their codes and flags in words.
    auto opened = FGL->OnDataSetOpened;
    // Wraps the handler already installed instead of replacing it. The old one is copied before
    // the assignment and called first, so the display texts are applied on top of whatever it set
    // up.
    FGL->OnDataSetOpened = [opened](TFGridList *grid, TDataSet *dataSet) {
        if (opened)
            opened(grid, dataSet);
        if (TDKontrahent *module = DKontrahent())
            module->ApplyRegisterDisplayTexts(dataSet);
    };

    // The splitter lies on the panel's top edge and sizes the panel.
    PanelDetalPim = new QWidget(PanelTop);
    PanelDetalPim->setObjectName(QStringLiteral("PanelDetalPim"));
    SplitterDetalPim = new TSplitterInner(PanelDetalPim);
    SplitterDetalPim->setObjectName(QStringLiteral("SplitterDetalPim"));
    SplitterDetalPim->SetResizeStyle(rsLine);
    SplitterDetalPim->SetInner(true);
    SplitterDetalPim->SetDockPanel(PanelDetalPim);
    SetControlAlign(SplitterDetalPim, alTop);
    FRDetalPim = new TFRDetalPim(PanelDetalPim);
    SetControlAlign(FRDetalPim, alClient);
    // Sets the starting height of 170 and hands the width back unchanged; this comes before the
    // panel is aligned to the bottom.
    PanelDetalPim->resize(PanelDetalPim->width(), DetalPimHeight);
    SetControlAlign(PanelDetalPim, alBottom);
    // The first binding of the detail frame; ShellChanged repeats it whenever the dataset may have
    // been exchanged. Without a data source the frame gets a null master.
    FRDetalPim->SetMaster(DS ? DS->DataSet() : nullptr, QStringLiteral("GUID"));

    ActionRachunki = new QAction(QStringLiteral("Rachunki bankowe kontrahenta"), this);
    ActionRachunki->setObjectName(QStringLiteral("ActionRachunki"));
    ActionRachunki->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    ActionRachunki->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionRachunki);
    MenuDane->addAction(ActionRachunki);
    PopupMenuGrid->addAction(ActionRachunki);
    FGL->PopupMenuGrid->addAction(ActionRachunki);
    connect(ActionRachunki, &QAction::triggered, this, [this] {
        // The key is read once, so the test and the editor use the same value.
        const QString key = CurrentKey();
        if (!key.isEmpty())
            ExecuteBankAccountsEditor(key);
    });

    // The counterparty's offers, summary, settlement information and the
    // company-data service's data of the current row.
    MenuDane->addSeparator();
    ActionOferty = rowAction(QStringLiteral("Oferty cenowe kontrahenta..."),
                             [](TDKontrahent *, const QString &key) { ShowKontrahOffers(key); });
    // Takes the whole shell rather than the key, so the key argument stays unnamed.
    ActionZestaw = rowAction(QStringLiteral("Zestaw informacji o kontrahencie..."),
                             [this](TDKontrahent *, const QString &) { ShowCounterpartySummary(Shell()); });
    ActionRozrachInfo = rowAction(QStringLiteral("Informacja o rozliczeniach kontrahenta..."),
                                  [this](TDKontrahent *, const QString &key) {
                                      // DS can be used without a test here: rowAction has just
                                      // received a non-empty key, which CurrentKey returns only
                                      // for an open dataset with a row. If the nazwa field is
                                      // absent, the title is just the "Rozliczenia: " prefix.
                                      const TField *name = DS->DataSet()->FindField(QStringLiteral("nazwa"));
                                      ShowSettlementInfo(key, QStringLiteral("Rozliczenia: ") +
                                                                  (name ? name->AsString() : QString()));
                                  });
    // The members of a counterparty group (a row marked as a group).
    ActionGroupMembers = rowAction(QStringLiteral("Kontrahenci grupy..."), [this](TDKontrahent *, const QString &key) {
        const TField *group = DS->DataSet()->FindField(QStringLiteral("grupakontrahentow"));
        // Only a field that is present and reads 0 stops the command. When the dataset lacks the
        // field the test is passed over and the member list is opened.
        if (group && group->AsInteger() == 0) {
            if (TScreenApplication *screen = ScreenApplication())
                screen->Messages().ShowMessage(NotAGroupMessage);
            return;
        }
        if (TDBPlacesKontrahent *kontrah = PlaceKontrahent())
            kontrah->GUI_ShowGroupMembers(key);
    });
    ActionGroupMembers->setObjectName(QStringLiteral("ActionGroupMembers"));
    ActionDaneFirmy = rowAction(QStringLiteral("Pobierz dane kontrahenta"),
                                [this](TDKontrahent *module, const QString &key) {
                                    RunCompanyData(module, key, [](TKontrahCompanyData &card) {
                                        return card.FillCompanyData();
                                    });
                                });
    // The operation counts as successful when the verification returns a non-empty text, and
    // RunCompanyData then rereads the register's row.
    ActionPlatnikVat = rowAction(QStringLiteral("Weryfikacja płatnika vat"),
                                 [this](TDKontrahent *module, const QString &key) {
                                     RunCompanyData(module, key, [](TKontrahCompanyData &card) {
                                         return !card.VerifyVatPayer().isEmpty();
                                     });
                                 });

    // Makes a search command, in MenuDane only since it does not depend on the row under the
    // cursor. The handler must fill the key and return true.
    auto searchAction = [this](const QString &text, std::function<bool(TDBPlacesKontrahent *, QString &)> find) {
        auto *a = new QAction(text, this);
        MenuDane->addAction(a);
        connect(a, &QAction::triggered, this, [this, find] {
            TDBPlacesKontrahent *kontrahent = PlaceKontrahent();
            QString guid;
            // The order of the tests matters: LocateKontrah moves the register and runs only for a
            // key that was found. A search that finds nothing therefore ends silently, and the
            // message appears only when the counterparty exists but is not among the listed rows.
            if (kontrahent && find(kontrahent, guid) && !guid.isEmpty() && !LocateKontrah(guid))
                if (TScreenApplication *screen = ScreenApplication())
                    screen->Messages().ShowMessage(
                        QStringLiteral("Znaleziony kontrahent nie należy do listy wybranej filtrem."));
        });
        return a;
    };
    MenuDane->addSeparator();
    ActionFindPattern = searchAction(QStringLiteral("Szukaj kontrahenta wg wzorca..."),
                                     [](TDBPlacesKontrahent *found, QString &guid) { return found->GUI_FindByPattern(guid); });
    ActionFindDocument = searchAction(QStringLiteral("Szukaj kontrahenta wg numeru dokumentu..."),
                                      [](TDBPlacesKontrahent *target, QString &guid) {
                                          Variant found;
                                          // The result arrives as a Variant, so it is turned into
                                          // text, and success is judged by whether that text is
                                          // empty.
                                          target->GUI_FindByDocumentNumber(QString(), found, QStringLiteral("kontrGUID"));
                                          guid = VarToStr(found);
                                          return !guid.isEmpty();
                                      });
    ActionFindSimilar = searchAction(QStringLiteral("Wyszukiwanie kontrahenta..."),
                                     [](TDBPlacesKontrahent *found, QString &guid) { return found->GUI_FindSimilar(guid); });
    // Both mailing commands share this slot and differ only in mode. They work on the addresses
    // chosen through the module, not on the current row, so no key is needed.
    auto mailingAction = [this](const QString &text, int mode) {
        auto *a = new QAction(text, this);
        MenuDane->addAction(a);
        connect(a, &QAction::triggered, this, [mode] {
            TDKontrahent *module = DKontrahent();
            if (!module || !module->ChooseMailingAddresses())
                return;
            const bool done = MailToCheckedList(QString(), QString(), module->ShlKontrahMailing->GetDataSet(), mode);
            // Only saving is confirmed with a message; after sending, nothing is shown from here.
            if (mode == mcmSave && done)
                if (TScreenApplication *screen = ScreenApplication())
                    screen->Messages().ShowMessage(QStringLiteral("Adresy e-mail zostały zapisane."));
        });
        return a;
    };
    MenuDane->addSeparator();
    ActionMailing = mailingAction(QStringLiteral("Seryjna poczta elektroniczna"), mcmSend);
    ActionMailingSave = mailingAction(QStringLiteral("Przygotowanie adresów e-mail'owych"), mcmSave);
}

// Also false when there is no dataset or it is closed. The search covers only the rows the
// register holds, so false does not mean the counterparty does not exist.
bool TFDBCKontrahent::LocateKontrah(const QString &GUID)
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    return ds && ds->Active() && ds->Locate(QStringLiteral("GUID"), Variant(GUID));
}

// The base goes first so that DS is read after its own handling of the change. The constructor
// binds the frame itself, because a virtual call made during base construction would not reach
// this override.
void TFDBCKontrahent::ShellChanged()
{
    TFDBCSlowniki::ShellChanged();
    FRDetalPim->SetMaster(DS ? DS->DataSet() : nullptr, QStringLiteral("GUID"));
}

// The frame is a child widget destroyed later by the base, so it must stop following the dataset
// now. The QPointer reads null if the dialog is already gone, and deleting null does nothing.
TFDBCKontrahent::~TFDBCKontrahent()
{
    FRDetalPim->SetMaster(nullptr, QString());
    delete m_info.data();
}

// Gives an empty string in every case without a usable row: no data source, no dataset, a closed
// or empty one, or no GUID field. The row commands rely on this one test.
QString TFDBCKontrahent::CurrentKey() const
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    const TField *key = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QStringLiteral("GUID")) : nullptr;
    return key ? key->AsString() : QString();
}

// The QPointer clears itself when the dialog is destroyed, so the next call makes a new one.
// Returns null when there is no dataset to follow.
TEInfoKontrahDlg *TFDBCKontrahent::ShowInfo()
{
    if (!m_info) {
        if (!DS || !DS->DataSet())
            return nullptr;
        m_info = ShowKontrahInfoFollowing(QStringLiteral("GUID"), DS->DataSet());
    } else {
        m_info->show();
        m_info->raise();
    }
    return m_info;
}

// Returns what Operation returned, which is separate from whether anything was saved. False also
// comes back when the record cannot be opened for editing, and Operation is then not called.
bool TFDBCKontrahent::RunCompanyData(TDKontrahent *Module, const QString &GUID,
                                     const std::function<bool(TKontrahCompanyData &)> &Operation)
{
    // The card's operation on the module's edit shell, saved at once when
    // it changed the row; the register's row is read again.
    TShlEKontrah *card = Module->ShlEEKontrah;
    if (!card->EditRecord(Variant(GUID), TPersistentDataSetBrowseShell::saEdit) || card->IsEmpty())
        return false;
    TKontrahCompanyData companyData(card);
    const bool changed = Operation(companyData);
    // An edit still open is posted first, so that the change count below is taken after it.
    if (card->IsEditing())
        card->Post();
    // The count decides about saving, not the operation's result. If a verification returns a text
    // but leaves the row alone, changed is true and the count is 0: the edit is cancelled and the
    // register's row is still reread.
    if (card->GetChangeCount() > 0)
        card->ApplyChanges(-1);
    else
        card->CancelChanges();
    if (changed && Shell())
        Shell()->RefreshRecordByKey(Variant(GUID));
    return changed;
}
