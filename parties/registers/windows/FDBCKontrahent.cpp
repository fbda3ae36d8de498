/*
 * Runs the counterparty register: the list with its contacts dock, role filter, sums line,
 * searches, reports and commands on one row or on the checked rows. Commands take the current row
 * from CurrentKey, whose empty text means "no row", and hand the work to the counterparty module,
 * its place or the Kontrah functions. Most bulk changes end in refreshKeepingChecks, which reads
 * the rows again and puts the user's checks back. RefreshSums, called by a timer and after
 * changes, works the sums out again when its key differs. Reports over checked rows go through
 * overCheckedRows, which borrows the dataset's filter and gives it back.
 */
#include "parties/registers/windows/FDBCKontrahent.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "services/ScreenApplication.h"

#include "parties/registers/windows/EInfoKontrahDlg.h"
#include "parties/kontrah/windows/EKontrahRozrachInfo.h"
#include "parties/kontrah/windows/EKontrahZestaw.h"
#include "parties/registers/windows/FRDetalPim.h"
#include "parties/kontrah/windows/EScalenieKontrahWizard.h"
#include "parties/kontrah/windows/Eerp_cechy_links.h"

#include "grids/FR_DP.h"

#include "dictionaries/banks/windows/DBPlacesRachBankowe.h"

#include "parties/kontrah/KontrahCompanyData.h"
#include "parties/kontrah/KontrahMailing.h"
#include "parties/kontrah/KontrahPresenter.h"
#include "parties/kontrah/KontrahRegister.h"
#include "parties/kontrah/KontrahServices.h"
#include "parties/kontrah/ShlEKontrah.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "grids/F_GridList.h"
#include "grids/GridSearch.h"
#include "grids/JDBGrid.h"
#include "dictionaries/slownpierw/windows/DBPlacesSlownikiPierw.h"
#include "sorvan/D_Sorvan.h"
#include "user/UprawnieniaList.h"

#include "parties/kontrah/D_Kontrahent.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Expression.h"
#include "services/DbGuiSupport.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "dialogs/EXMLFormDocuments.h"
#include "db/Field.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace {
// Keeps a bottom dock at most a third of its parent's height.
class TDockHeightCap : public QObject {
public:
    // The filter is a child of the widget it watches and goes with it; the dock is only pointed
    // to.
    TDockHeightCap(QWidget *parent, QWidget *dock) : QObject(parent), m_dock(dock) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Reacts to the parent's resizing alone. The cast holds because the filter is installed on
        // a widget.
        if (event->type() == QEvent::Resize) {
            // A parent 600 high allows 200; one 150 high would allow 50, so the minimum of 60
            // applies.
            const int most = std::max(static_cast<QWidget *>(watched)->height() / 3, MinimalHeight);
            // The dock is only ever made smaller: a lower dock, for instance one the user has
            // pulled down, keeps its height.
            if (m_dock->height() > most)
                m_dock->resize(m_dock->width(), most);
        }
        // The event is not consumed, so the parent still handles its own resizing.
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int MinimalHeight = 60;
    QWidget *m_dock;
};
}   // namespace

// The contacts dock and the row commands are made here; buildRegisterTools and buildPanels follow
// at the end, when the menus already hold these entries, so the order of the calls is also the
// order in the menus.
TFDBCKontrahent::TFDBCKontrahent(IDBPlacesPersistant *place, QWidget *owner) : TFDBCRegister(place, IsReadOnlyDictionary(place), owner)
{
    setObjectName(QStringLiteral("FDBCKontrahent"));
    ActionInfo = new QAction(QStringLiteral("Informacje o kontrahencie"), this);
    ActionInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ActionInfo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionInfo);
    MenuDane->addAction(ActionInfo);
    PopupMenuGrid->addAction(ActionInfo);
    FGL->PopupMenuGrid->addAction(ActionInfo);
    connect(ActionInfo, &QAction::triggered, this, [this] { ShowInfo(); });
    // Makes a command on the current row and puts it into the window's menu and both popups. The
    // key is read when the command is triggered, and without a module or a current row nothing
    // runs, so the functions passed in need not test for either.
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
    ActionPersons = new QAction(QStringLiteral("Zasoby ludzkie, osoby lub grupy związane"), this);
    for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid})
        menu->addAction(ActionPersons);
    // Not made with rowAction, because it does not need the counterparty module; a false answer
    // from ShowKontrahPersons leads to the message.
    connect(ActionPersons, &QAction::triggered, this, [this] {
        if (!CurrentKey().isEmpty() && !ShowKontrahPersons(CurrentKey()))
            ScreenMessage(TFRDetalPim::PersonsMissingMessage);
    });
    ActionCall = rowAction(QStringLiteral("Zadzwoń do kontrahenta..."),
                           [](TDKontrahent *module, const QString &key) { module->CallContact(key); });
    ActionGoodsTurnover = rowAction(QStringLiteral("Pokaż obroty kontrahenta"),
                                    [](TDKontrahent *module, const QString &key) { module->ShowGoodsTurnover(key); });
    ActionDiscounts = rowAction(QStringLiteral("Rabaty kontrahenta..."),
                                [](TDKontrahent *, const QString &key) { OpenKontrahDiscounts(key); });
    // The counterparty's filled-in sheets (versions in xml_form_values).
    ActionXMLForms = new QAction(QStringLiteral("Formularze XML kontrahenta..."), this);
    for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid})
        menu->addAction(ActionXMLForms);
    connect(ActionXMLForms, &QAction::triggered, this, [this] {
        if (CurrentKey().isEmpty())
            return;
        // Lives on the stack for the length of the modal call; the definitions are looked up
        // before the window is shown.
        TEXMLFormDocuments documents(CurrentKey(), QStringLiteral("Formularze XML kontrahenta"), this);
        documents.FindDefinitions();
        documents.ShowModal();
    });
    // The register's columns show their codes and flags in words.
    auto opened = FGL->OnDataSetOpened;
    // Assigning replaces the handler, so the earlier one is captured and called first. The display
    // texts are applied after each opening of the dataset.
    FGL->OnDataSetOpened = [opened](TFGridList *grid, TDataSet *dataSet) {
        if (opened)
            opened(grid, dataSet);
        if (TDKontrahent *module = DKontrahent())
            module->ApplyRegisterDisplayTexts(dataSet);
    };

    // The dock under the grid: the current counterparty's contacts.
    FFRDPKontrah1 = CreateFRDP(PanelTop, alBottom);
    FFRDPKontrah1->setObjectName(QStringLiteral("FFRDPKontrah1"));
    FFRDPKontrah1->SetCaption(QStringLiteral("Pozycje skojarzone"));
    FRDetalPim = new TFRDetalPim(FFRDPKontrah1);
    FRDetalPim->setObjectName(QStringLiteral("FFRDetalPim1"));
    FFRDPKontrah1->AddGridList(FRDetalPim, QStringLiteral("Kontakty"));
    FFRDPKontrah1->resize(FFRDPKontrah1->width(), DetalPimHeight);
    FFRDPKontrah1->ArrangeItems();
    SetDetailControl(FFRDPKontrah1);
    // On a low screen (or a large font) the contacts take at most a third
    // of the register's height, so that the list keeps most of it.
    PanelTop->installEventFilter(new TDockHeightCap(PanelTop, FFRDPKontrah1));
    // While the base class is being constructed, a virtual call does not reach this class's
    // ShellChanged, so the contacts get their master here; later changes of shell go through
    // ShellChanged.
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
        // The key is copied before the editor opens, so the test and the call work with the same
        // counterparty.
        const QString key = CurrentKey();
        if (!key.isEmpty())
            ExecuteBankAccountsEditor(key);
    });

    // The counterparty's offers, summary, settlement information and the
    // company-data service's data of the current row.
    MenuDane->addSeparator();
    ActionOferty = rowAction(QStringLiteral("Oferty cenowe kontrahenta..."),
                             [](TDKontrahent *, const QString &key) { ShowKontrahOffers(key); });
    ActionZestaw = rowAction(QStringLiteral("Zestaw informacji o kontrahencie..."),
                             [this](TDKontrahent *, const QString &) { ShowCounterpartySummary(Shell()); });
    ActionRozrachInfo = rowAction(QStringLiteral("Informacja o rozliczeniach kontrahenta..."),
                                  [this](TDKontrahent *, const QString &key) {
                                      // Without a "nazwa" column the title is just "Rozliczenia: "
                                      // and the window still opens.
                                      const TField *name = DS->DataSet()->FindField(QStringLiteral("nazwa"));
                                      ShowSettlementInfo(key, QStringLiteral("Rozliczenia: ") +
                                                                  (name ? name->AsString() : QString()));
                                  });
    // The members of a counterparty group (a row marked as a group).
    ActionGroupMembers = rowAction(QStringLiteral("Kontrahenci grupy..."), [this](TDKontrahent *, const QString &key) {
        // Only a row that has the column with the value 0 is refused. Where the dataset lacks the
        // column, the request goes on to the place.
        const TField *group = DS->DataSet()->FindField(QStringLiteral("grupakontrahentow"));
        if (group && group->AsInteger() == 0) {
            ScreenMessage(NotAGroupMessage);
            return;
        }
        if (TDBPlacesKontrahent *kontrah = PlaceKontrahent())
            kontrah->GUI_ShowGroupMembers(key);
    });
    ActionGroupMembers->setObjectName(QStringLiteral("ActionGroupMembers"));
    // The answer of the operation tells RunCompanyData whether to read the register's row again:
    // here it is the result of FillCompanyData.
    ActionDaneFirmy = rowAction(QStringLiteral("Pobierz dane kontrahenta"),
                                [this](TDKontrahent *module, const QString &key) {
                                    RunCompanyData(module, key, [](TKontrahCompanyData &card) {
                                        return card.FillCompanyData();
                                    });
                                });
    // VerifyVatPayer answers with a text, and a text that is not empty counts as a change.
    ActionPlatnikVat = rowAction(QStringLiteral("Weryfikacja płatnika vat"),
                                 [this](TDKontrahent *module, const QString &key) {
                                     RunCompanyData(module, key, [](TKontrahCompanyData &card) {
                                         return !card.VerifyVatPayer().isEmpty();
                                     });
                                 });

    // Makes a search command. The function passed in fills a GUID; if it fails or leaves the GUID
    // empty, nothing is said. A GUID that was found is then located in the list, and the message
    // covers the case where the current filter leaves that counterparty out.
    auto searchAction = [this](const QString &text, std::function<bool(TDBPlacesKontrahent *, QString &)> find) {
        auto *a = new QAction(text, this);
        MenuDane->addAction(a);
        connect(a, &QAction::triggered, this, [this, find] {
            TDBPlacesKontrahent *kontrahent = PlaceKontrahent();
            QString guid;
            if (kontrahent && find(kontrahent, guid) && !guid.isEmpty() && !LocateKontrah(guid))
                ScreenMessage(QStringLiteral("Znaleziony kontrahent nie należy do listy wybranej filtrem."));
        });
        return a;
    };
    MenuDane->addSeparator();
    ActionFindPattern = searchAction(QStringLiteral("Szukaj kontrahenta wg wzorca..."),
                                     [](TDBPlacesKontrahent *found, QString &guid) { return found->GUI_FindByPattern(guid); });
    ActionFindDocument = searchAction(QStringLiteral("Szukaj kontrahenta wg numeru dokumentu..."),
                                      [](TDBPlacesKontrahent *target, QString &guid) {
                                          // The search answers with the value of "kontrGUID" as a
                                          // Variant, which is turned into text; an empty text
                                          // counts as not found.
                                          Variant found;
                                          target->GUI_FindByDocumentNumber(QString(), found, QStringLiteral("kontrGUID"));
                                          guid = VarToStr(found);
                                          return !guid.isEmpty();
                                      });
    ActionFindSimilar = searchAction(QStringLiteral("Wyszukiwanie kontrahenta..."),
                                     [](TDBPlacesKontrahent *found, QString &guid) { return found->GUI_FindSimilar(guid); });
    // Both mailing commands share the choice of addresses and differ only in the mode handed to
    // MailToCheckedList.
    auto mailingAction = [this](const QString &text, int mode) {
        auto *a = new QAction(text, this);
        MenuDane->addAction(a);
        connect(a, &QAction::triggered, this, [mode] {
            TDKontrahent *module = DKontrahent();
            // Giving up the choice of addresses ends the command before anything is sent or saved.
            if (!module || !module->ChooseMailingAddresses())
                return;
            const bool done = MailToCheckedList(QString(), QString(), module->ShlKontrahMailing->GetDataSet(), mode);
            // Saving reports its success here; sending ends without a message from this place.
            if (mode == mcmSave && done)
                ScreenMessage(QStringLiteral("Adresy e-mail zostały zapisane."));
        });
        return a;
    };
    MenuDane->addSeparator();
    ActionMailing = mailingAction(QStringLiteral("Seryjna poczta elektroniczna"), mcmSend);
    ActionMailingSave = mailingAction(QStringLiteral("Przygotowanie adresów e-mail'owych"), mcmSave);
    buildRegisterTools();
    buildPanels();
}

// Moves the register to the counterparty if it is among the rows. False means no dataset, a closed
// one, or no such row.
bool TFDBCKontrahent::LocateKontrah(const QString &GUID)
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    return ds && ds->Active() && ds->Locate(QStringLiteral("GUID"), Variant(GUID));
}

void TFDBCKontrahent::ShellChanged()
{
    // The base class goes first, so that the contacts and the side panels are bound to the dataset
    // of the new shell.
    TFDBCRegister::ShellChanged();
    FRDetalPim->SetMaster(DS ? DS->DataSet() : nullptr, QStringLiteral("GUID"));
    shellChangedPanels();
    if (auto *shell = dynamic_cast<TShlKontrah *>(Shell()); shell && ComboRola)
        ComboRola->setCurrentIndex(shell->RoleFilter());
    // The key holds the dataset's address, and a new dataset could come to lie at an old address
    // with the same row count. Clearing it forces the sums to be worked out.
    m_sumsKey.clear();
    RefreshSums();
}

TFDBCKontrahent::~TFDBCKontrahent()
{
    // The contacts panel lets go of the dataset before the child widgets are destroyed.
    FRDetalPim->SetMaster(nullptr, QString());
    // The information window follows this register's dataset, so it goes with the register.
    // Deleting a null pointer does nothing, which covers a window that was not opened.
    delete m_info.data();
}

// An empty text stands for every case without a usable row: no dataset, a closed or empty one, or
// no "GUID" column. The commands test for that alone.
QString TFDBCKontrahent::CurrentKey() const
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    const TField *key = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QStringLiteral("GUID")) : nullptr;
    return key ? key->AsString() : QString();
}

// There is one information window for each register: the first call creates it on the current
// dataset, later calls bring the same one to the front. Null is returned when there is no dataset
// to follow.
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

// Opens the counterparty in the module's edit shell, lets the operation change it, stores the row
// and returns the operation's answer. That answer governs the refresh of the register, while the
// shell's count of changes governs the saving.
bool TFDBCKontrahent::RunCompanyData(TDKontrahent *Module, const QString &GUID,
                                     const std::function<bool(TKontrahCompanyData &)> &Operation)
{
    // The card's operation on the module's edit shell, saved at once when
    // it changed the row; the register's row is read again.
    TShlEKontrah *card = Module->ShlEEKontrah;
    // An edit that was refused, or one that found no row, ends here before the operation runs.
    if (!card->EditRecord(Variant(GUID), TPersistentDataSetBrowseShell::saEdit) || card->IsEmpty())
        return false;
    TKontrahCompanyData companyData(card);
    const bool changed = Operation(companyData);
    // The operation may leave the row in edit mode. It is posted first, so that its changes are
    // included in the count tested next.
    if (card->IsEditing())
        card->Post();
    // With nothing changed the edit is cancelled, so the shell shared by the module is not left
    // with an open edit.
    if (card->GetChangeCount() > 0)
        card->ApplyChanges(-1);
    else
        card->CancelChanges();
    if (changed && Shell())
        Shell()->RefreshRecordByKey(Variant(GUID));
    return changed;
}

// ---------------------------------------------------------------- the register's tools

namespace {

// The money columns summed under the grid.
const struct {
    // Field is looked up in the dataset and Caption is shown before the sum. The order here is the
    // order in the line, and a column that the dataset lacks is skipped.
    const char *Field, *Caption;
} RegisterSumColumns[] = {{"kredyt", "Kredyt"},
                  {"kwota_ryczaltu", "Kwota ryczałtu"},
                  {"Kwota_Ryczaltu_Msc", "Kwota ryczałtu w (msc)"},
                  {"obrot_365", "Obrót 365"},
                  {"obrot_90", "Obrót 90"},
                  {"zysk_365", "Zysk 365"},
                  {"zysk_90", "Zysk 90"},
                  {"obrot_ost_365", "Obrót w roku bieżącym"}};


}   // namespace

void TFDBCKontrahent::buildRegisterTools()
{
    // The role list of the tool bar.
    ComboRola = new QComboBox(this);
    ComboRola->setObjectName(QStringLiteral("ComboRola"));
    ComboRola->setToolTip(QStringLiteral("Rola kontrahentów"));
    // Roles run from 0 without a gap, so an item's index equals its role. SetRole(index) and
    // setCurrentIndex(RoleFilter()) both rest on that; an item put in between would shift the
    // filter.
    for (int role = 0; role < KontrahRoleCount; ++role)
        ComboRola->addItem(KontrahRoleCaption(role), role);
    ComboRola->setMinimumContentsLength(14);
    // activated comes from the user's choice alone, so setting the index from the shell's state
    // does not filter again.
    connect(ComboRola, &QComboBox::activated, this, [this](int index) { SetRole(index); });
    // First on the bar, so that a narrow window never folds it away.
    ToolBarMain->insertWidget(ToolBarMain->actions().value(0), ComboRola);

    // The sums of the view, under the grid.
    LabelSums = new QLineEdit(PanelTop);
    LabelSums->setObjectName(QStringLiteral("LabelSums"));
    // One line that scrolls in a narrow window instead of widening it.
    LabelSums->setReadOnly(true);
    LabelSums->setFrame(false);
    // Focus by click lets the user select and copy the sums, while the Tab key passes the line by.
    LabelSums->setFocusPolicy(Qt::ClickFocus);
    LabelSums->setBackgroundRole(QPalette::Window);
    SetControlAlign(LabelSums, alBottom);
    // The view can change by a filter or by rows still arriving, so it is looked at twice a
    // second. A tick that finds the same key stops before any summing.
    m_sumsTimer = new QTimer(this);
    m_sumsTimer->setInterval(500);
    connect(m_sumsTimer, &QTimer::timeout, this, [this] { RefreshSums(); });
    m_sumsTimer->start();

    // For the rest of this method the name hides QWidget::addAction. With inMenu false the command
    // would appear in the two popups but not in the window's menu.
    auto addAction = [this](const QString &text, std::function<void()> run, bool inMenu = true) {
        auto *a = new QAction(text, this);
        if (inMenu)
            MenuDane->addAction(a);
        PopupMenuGrid->addAction(a);
        FGL->PopupMenuGrid->addAction(a);
        connect(a, &QAction::triggered, this, [run] { run(); });
        return a;
    };
    MenuDane->addSeparator();
    // The number picks the branch in AssignFromDictionary: 0 for the katcol columns, 1 for the
    // classification.
    ActionPrzypiszKatcol = addAction(QStringLiteral("Przypisz katcol w widoku"), [this] { AssignFromDictionary(0); });
    ActionPrzypiszKlasyfikacje =
        addAction(QStringLiteral("Przypisz klasyfikację kontrahenta w widoku"), [this] { AssignFromDictionary(1); });
    ActionOdpowiada = addAction(QStringLiteral("Przypisz osobę odpowiedzialną zaznaczonym"), [this] { AssignResponsible(); });
    ActionAkwizytor = addAction(QStringLiteral("Zmiana akwizytora dla zaznaczonych"), [this] { ChangeAcquirer(); });
    ActionNastKontakt =
        addAction(QStringLiteral("Zmiana daty nast. kontaktu dla zaznaczonych"), [this] { ChangeNextContact(); });
    MenuDane->addSeparator();
    ActionCechy = addAction(QStringLiteral("Cechy kontrahenta"), [this] { EditFeatures(); });
    ActionScalenie = addAction(QStringLiteral("Scalenie kontrahentów"), [this] { MergeCurrent(); });
    ActionGenerujINI = addAction(QStringLiteral("Generuj plik INI dla Nurtanu Sorvany"), [this] { GenerateIni(); });
    // The merge shows where the station asks for it or the user may merge.
    IRegKelt *reg = RegKelt();
    // Either reason is enough. Without the settings only the user's level decides, the same level
    // that ExecuteDelete asks for.
    ActionScalenie->setVisible((reg && reg->ReadBool(QStringLiteral("MenuScalenieKontrahVisible"), false)) ||
                               KontrahHasLevel(KontrahMergeLevel));

    // The register's reports.
    PresenterItems->AddReport(QStringLiteral("Raport"), QString(), krRaport, pkPrint | pkPreview | pkMail, QString(), -1,
                              true);
    // The ids given here are what ExecuteReportById receives, so a new report needs a case there
    // unless the base class can present it.
    PresenterItems->AddReport(QStringLiteral("Nalepki"), QString(), krNalepki, pkPrint | pkPreview, QString());
    PresenterItems->AddReport(QStringLiteral("Karta Uzgodnień"), QString(), krKartaUzgodnien,
                              pkPrint | pkPreview | pkMail, QString());
    // The next three entries name this one's id as their last argument. They present the same
    // statement for the current row, the checked rows and all rows of the view.
    PresenterItems->AddReport(QStringLiteral("Oświadczenie do samofakturowania"), QString(), krOswiadczenieGrupa,
                              pkPrint | pkPreview, QString());
    PresenterItems->AddReport(QStringLiteral("... dla wskazanego"), QString(), krOswiadczenie, pkPrint | pkPreview,
                              QString(), krOswiadczenieGrupa);
    PresenterItems->AddReport(QStringLiteral("... dla zaznaczonych"), QString(), krOswiadczenieZaznaczone,
                              pkPrint | pkPreview, QString(), krOswiadczenieGrupa);
    PresenterItems->AddReport(QStringLiteral("... dla wszystkich"), QString(), krOswiadczenieWszystkie,
                              pkPrint | pkPreview, QString(), krOswiadczenieGrupa);
    SetDefaultReportId(krRaport);

    // The grid's searches: the find window for the classic mode, the
    // incremental search over symbol and name, and the similar search on
    // the server with the typed text bound as a parameter.
    GL->OnSearch = [this](TGridList *, const QString &text) { GridSearchDialog(text); };
    // The similar search fills the dataset it is handed through FillKontrahSimilar; a grid search
    // without a combo box goes without it.
    if (TJcxLookupComboBox *combo = GL->GridSearch()->Combo()) {
        TSearchSimilarPersist *params = combo->Params();
        params->EventSearch = true;
        params->OnSearch = [](TSearchSimilarPersist *, TClientDataSet *target, const QString &text) {
            FillKontrahSimilar(target, text);
        };
        combo->SetSimilarSource(QStringLiteral("KontrGUID"), QStringLiteral("Kontrahent;AdrSearch"), QString(), nullptr);
    }
    GL->GridSearch()->SetEnabledModes(TGridSearch::ModeClassicBit | TGridSearch::ModeIncrementalBit |
                                      TGridSearch::ModeSimilarBit);
    GL->GridSearch()->SetSearchFieldName(QStringLiteral("Nazwa"));

    // Counterparties whose sale is blocked are drawn in red.
    auto colour = GL->OnGetCellTextColor;
    // The earlier colour handler runs first and red is set after it, so a blocked sale overrides
    // any other text colour. The flag is read from the row and not from the drawn field, so the
    // whole row turns red.
    GL->OnGetCellTextColor = [colour](TGridList *grid, TField *field, QColor &text) {
        if (colour)
            colour(grid, field, text);
        TDataSet *ds = field ? field->DataSet() : nullptr;
        if (const TField *blocked = ds ? ds->FindField(QStringLiteral("Blokujsprzedaz")) : nullptr;
            blocked && blocked->AsInteger() != 0)
            text = Qt::red;
    };
}

// The shell may have been given another role while the window was in the background, so the role
// list is set from it again. The incremental search is also bound to the shell's current dataset
// on every activation.
void TFDBCKontrahent::Activated()
{
    TFDBCRegister::Activated();
    if (auto *shell = dynamic_cast<TShlKontrah *>(Shell())) {
        ComboRola->setCurrentIndex(shell->RoleFilter());
        if (TJcxLookupComboBox *combo = GL->GridSearch()->Combo()) {
            combo->SetSyncDataSet(QStringLiteral("GUID"), shell->GetDataSet());
            combo->Params()->SetIncrementalSource(QStringLiteral("GUID"), QStringLiteral("Symbol;Nazwa"), QString(),
                                                  shell->GetDataSet());
        }
    }
    RefreshSums();
}

// The shell's filter is set first and the box follows. Setting the box by code does not send
// activated, so this method does not call itself again. Without a counterparty shell nothing
// changes.
void TFDBCKontrahent::SetRole(int role)
{
    auto *shell = dynamic_cast<TShlKontrah *>(Shell());
    if (!shell)
        return;
    shell->SetRoleFilter(role);
    if (ComboRola->currentIndex() != role)
        ComboRola->setCurrentIndex(role);
    GL->setFocus();
    RefreshSums();
}

QString TFDBCKontrahent::SumsText() const
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return {};
    QStringList parts;
    for (const auto &column : RegisterSumColumns) {
        const QString name = QString::fromLatin1(column.Field);
        // Tested before the expression is built, so no sum is asked for over a column the dataset
        // does not have.
        if (!ds->FindField(name))
            continue;
        TExpression sum = TExpression::Parse(QStringLiteral("SUM(%1)").arg(name), TExprUse::Aggregate);
        // The dataset works out the sum itself, so the current row does not move and the grid does
        // not flicker through the records.
        const Variant value = ds->AggregateValue(sum);
        const QString text = value.HasValue() ? FormatFloat(QStringLiteral("###,##0.00;-###,##0.00;"), value.ToDouble())
                                              : QString();
        // A sum without a value, or one that formats to an empty text, shows a dash, as in
        // "Kredyt: -".
        parts << QStringLiteral("%1: %2").arg(QString::fromUtf8(column.Caption), text.isEmpty() ? QStringLiteral("-") : text);
    }
    return parts.join(QStringLiteral("   "));
}

void TFDBCKontrahent::RefreshSums()
{
    // Calls can come before buildRegisterTools has made the line.
    if (!LabelSums)
        return;
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    // Worked out again only when the view changed.
    const QString key = ds && ds->Active() ? QStringLiteral("%1|%2|%3|%4")
                                                  .arg(quintptr(ds))
                                                  .arg(ds->RecordCount())
                                                  .arg(ds->Filtered())
                                                  .arg(ds->Filter())
                                            : QString();
    // The key joins the dataset's address, its row count, the filter switch and the filter text. A
    // changed amount alone leaves it the same, so code that changes amounts clears m_sumsKey
    // first. An empty key (no open dataset) does not stop here, and the line is then emptied.
    if (key == m_sumsKey && !key.isEmpty())
        return;
    m_sumsKey = key;
    LabelSums->setText(SumsText());
}

// Sets one column to one value on the server, for the checked rows or for the wider set, as the
// user answers. True means that at least one row changed; an error is shown and gives false.
bool TFDBCKontrahent::BulkSetField(const QString &column, const QString &value)
{
    TScreenApplication &s = Screen();
    if (!Shell())
        return false;
    // The answer is asked for before the busy title appears, so the title does not cover the
    // question.
    const bool checkedOnly = ScreenQuestion(BulkQuestion, true);
    s.Busy().ShowBusyTitle(QStringLiteral("Ustawiam wartości...Proszę czekać"));
    int changed = 0;
    {
        // Closes the busy title on every way out of this block. The block ends before the refresh,
        // so the title is gone when the final message opens.
        const auto closeBusy = qScopeGuard([] { Screen().Busy().CloseBusy(); });
        try {
            changed = KontrahBulkSetField(Shell(), column, value, checkedOnly);
        } catch (const Exception &e) {
            // Closed by hand here, because the guard would act only after the error window had
            // been answered.
            s.Busy().CloseBusy();
            ScreenError(e.Message());
            return false;
        }
    }
    // The refresh comes before the message, so the list already shows the new values when the
    // count is read.
    refreshKeepingChecks();
    ScreenMessage(BulkDoneMessage.arg(changed));
    return changed > 0;
}

// Collects the GUIDs of the checked rows, reads the list again and checks those rows anew. Each
// pass walks the whole dataset inside KeepingBookmark, which looks after the user's place in the
// list.
void TFDBCKontrahent::refreshKeepingChecks()
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    if (!Shell() || !ds || !ds->Active())
        return;
    // The changed rows come back from the server unchecked; the user's
    // checks are put back on them.
    QStringList checked;
    Shell()->KeepingBookmark([&] {
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->FieldByName(QStringLiteral("Checked"))->AsString() == QStringLiteral("1"))
                checked << ds->FieldByName(QStringLiteral("GUID"))->AsString();
    });
    // Between the two passes: a check not collected before this call would be lost with the old
    // rows.
    Shell()->RefreshCycle(false);
    if (!checked.isEmpty())
        Shell()->KeepingBookmark([&] {
            // Only rows that were checked and have come back unchecked are edited. A row that no
            // longer belongs to the list is simply not met, and its check lapses.
            for (ds->First(); !ds->Eof(); ds->Next())
                if (checked.contains(ds->FieldByName(QStringLiteral("GUID"))->AsString()) &&
                    ds->FieldByName(QStringLiteral("Checked"))->AsString() != QStringLiteral("1")) {
                    ds->Edit();
                    ds->FieldByName(QStringLiteral("Checked"))->SetAsString(QStringLiteral("1"));
                    ds->Post();
                }
        });
    // The bulk change may have altered amounts without changing the row count or the filter, so
    // the key is cleared to force new sums.
    m_sumsKey.clear();
    RefreshSums();
}

// Both branches end in BulkSetField, one for each filled katcol column, the other once for the
// class. False also covers a choice that was given up or left empty.
bool TFDBCKontrahent::AssignFromDictionary(int kind)
{
    if (kind == 0) {
        QString values;
        TDBPlacesKatColsName *place = PlaceKatColsName();
        // A function set in ChooseCatColValues takes the place of the dialog; otherwise the katcol
        // place has to be there to ask.
        const bool chosen = ChooseCatColValues ? ChooseCatColValues(values)
                                               : place && place->EditCatColsFree(TShlKontrah::CatColTyp, values);
        if (!chosen || values.isEmpty())
            return false;
        bool result = false;
        // Lines "n=value": every filled column of 0..4 in turn.
        const QStringList lines = values.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        // The text "0=A" and "2=B" on two lines sets katcol0 to A and katcol2 to B. Each goes
        // through BulkSetField, with its own question and message. A number outside the range
        // matches no n and is ignored.
        for (int n = 0; n < TShlKontrah::CatColCount; ++n)
            for (const QString &line : lines)
                if (line.section(u'=', 0, 0).trimmed() == QString::number(n)) {
                    // Takes everything after the first equals sign, so "1=a=b" gives the value
                    // "a=b".
                    const QString value = line.section(u'=', 1);
                    if (!value.isEmpty())
                        result = BulkSetField(QStringLiteral("katcol%1").arg(n), value);
                }
        return result;
    }
    // The counterparty classification: a class chosen in the classes tree
    // through the counterparty place; the root (every class) sets nothing.
    TDBPlacesKontrahent *place = PlaceKontrahent();
    QString guid, symbol;
    // Giving up the choice and choosing the root, whose symbol is empty, both end here without a
    // change.
    if (!place || !place->GUI_ChooseClass(guid, symbol) || symbol.isEmpty())
        return false;
    return BulkSetField(QStringLiteral("treenode"), symbol);
}

void TFDBCKontrahent::AssignResponsible()
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    if (!Shell() || !ds || !ds->Active())
        return;
    bool anyChecked = false;
    Shell()->KeepingBookmark([&] {
        ds->SetFilter(QStringLiteral(" Checked <> '0' "));
        ds->SetFiltered(true);
        anyChecked = !ds->IsEmpty();
        ds->SetFiltered(false);
    });
    // Tested before the list of users opens, so nobody is asked to choose a person for no rows.
    if (!anyChecked) {
        ScreenInfo(QStringLiteral("Brak zaznaczonych pozycji.\rOperacja anulowana"),
                   QStringLiteral("HELP_PrzypiszKlasyfKontrah"));
        return;
    }
    TDSorvan *module = DSorvan();
    IDbGuiSupport *support = DbGuiSupport();
    // No user module, no user list or a choice given up ends the command quietly, before the login
    // is read.
    if (!module || !module->cdsUsers() || !support ||
        !support->ChoiceFromDataSet(QStringLiteral("Wybierz osobę"), module->cdsUsers(), 400, 400))
        return;
    // The choice is made on the dataset itself, so the login is read from its current row
    // afterwards.
    const QString login = module->cdsUsers()->FieldByName(QStringLiteral("loginname"))->AsString();
    try {
        // The choice reaches the server: the checked rows' odpowiada, with
        // the activity log, in one statement.
        const int changed = KontrahSetResponsible(Shell(), login);
        refreshKeepingChecks();
        ScreenMessage(BulkDoneMessage.arg(changed));
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

void TFDBCKontrahent::ChangeAcquirer()
{
    TDBPlacesKontrahent *place = PlaceKontrahent();
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    if (!place || !Shell() || !ds || !ds->Active())
        return;
    // The dialog starts from the current row's acquirer; without that column it starts from an
    // empty value.
    const TField *current = ds->FindField(QStringLiteral("akwizytorGUID"));
    Variant key = current ? current->Value() : Variant();
    // Placed after the checks and before the dialog: from here on the list is read again on every
    // way out, whether the change succeeded, failed or was given up, and after any error message.
    const auto refresh = qScopeGuard([this] { refreshKeepingChecks(); });
    if (!place->GUI_ChoiceAcquirer(key, QStringLiteral("Wybierz akwizytora")))
        return;
    try {
        // The choice goes back through the same variable that held the starting value, so key now
        // holds the chosen acquirer.
        KontrahSetAcquirer(Shell(), VarToStr(key));
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

void TFDBCKontrahent::ChangeNextContact()
{
    if (!Shell() || !PlaceKontrahent())
        return;
    // Today's date is what the dialog offers first.
    TDateTime date = QDateToDateTime(QDate::currentDate());
    // As with the acquirer, the list is read again however the command ends.
    const auto refresh = qScopeGuard([this] { refreshKeepingChecks(); });
    if (!Screen().ValueDialogs().ExecuteEditDate(QStringLiteral("Podaj datę nast. kontaktu"), date))
        return;
    try {
        KontrahSetNextContact(Shell(), DateTimeToQDate(date));
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

void TFDBCKontrahent::MergeCurrent()
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    if (CurrentKey().isEmpty() || !ds)
        return;
    // Without a "nip" column the wizard gets an empty text and still starts for the current
    // counterparty.
    const TField *nip = ds->FindField(QStringLiteral("nip"));
    // A merge can touch more rows than the current one, so the whole list is read again and not
    // just one record.
    if (ExecuteMergeKontrahWizard(CurrentKey(), nip ? nip->AsString() : QString()))
        Shell()->RefreshCycle(false);
}

void TFDBCKontrahent::EditFeatures()
{
    if (!CurrentKey().isEmpty())
        ExecuteErpCechyLinks(CurrentKey(), QStringLiteral("kontrah"), QString());
}

// Asks for a file name, fills the settings, prepares the file, stores the secret's digest and then
// puts the file in place. It returns the file's name, or an empty text when it stops on the way.
QString TFDBCKontrahent::GenerateIni()
{
    TScreenApplication &s = Screen();
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    if (CurrentKey().isEmpty() || !ds)
        return {};
    // The level is tested only for a user whose rights list has this key. A level below 1 ends the
    // command here, and GetLevelChecked is called with true.
    if (auto *rights = dynamic_cast<TUprawnieniaList *>(CurrentUser());
        rights && rights->HasKey(IniRightKey) && rights->GetLevelChecked(IniRightKey, true) < 1)
        return {};
    // Only a proposal: the dialog can replace fileName, and the later steps use what it holds
    // then.
    QString fileName = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                           .filePath(RemoteOrderingIniName);
    if (!s.FileDialogs().SaveFileDialog(fileName, QStringLiteral("ini"), QStringLiteral("Pliki INI (*.ini)")))
        return {};
    TRemoteOrderingIni ini;
    ini.GUID = CurrentKey();
    ini.Nazwa = ds->FieldByName(QStringLiteral("nazwa"))->AsString();
    // A new secret is made on each run, so storing its digest replaces the one that belonged to an
    // earlier file.
    ini.Secret = NewRemoteOrderingSecret();
    // Without the settings these three fields keep the values the structure starts with.
    if (IRegKelt *reg = RegKelt()) {
        ini.Database = reg->ReadString(QStringLiteral("Nazwa bazy danych zamowien"), QStringLiteral("rinzal"),
                                       QStringLiteral("System"));
        ini.Address = reg->ReadString(QStringLiteral("Adres IP bazy zamowien"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("System"));
        ini.Smtp = reg->ReadString(QStringLiteral("Serwer SMTP zamowien"), QStringLiteral("localhost"),
                                   QStringLiteral("System"));
    }
    // The file is kept only when the secret's digest was stored, and the
    // digest only replaces the old one when the file can be written.
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file, so an existing file of that name stays as it was until
    // commit. A failure here comes before the digest is touched, and the old secret goes on
    // working.
    if (!file.open(QIODevice::WriteOnly) || file.write(RemoteOrderingIniText(ini)) < 0) {
        ScreenError(QStringLiteral("Nie można zapisać pliku %1.").arg(QDir::toNativeSeparators(fileName)));
        return {};
    }
    try {
        if (!StoreRemoteOrderingSecret(ini.GUID, ini.Secret)) {
            // Drops the temporary file; whatever stood under the chosen name before is still
            // there.
            file.cancelWriting();
            ScreenError(QStringLiteral("Nie zapisano hasła kontrahenta; plik nie został utworzony."));
            return {};
        }
    } catch (const Exception &e) {
        file.cancelWriting();
        ScreenError(e.Message());
        return {};
    }
    // commit moves the finished file to the chosen name in one step, so no half-written file can
    // appear there.
    if (!file.commit()) {
        ScreenError(QStringLiteral("Nie można zapisać pliku %1.").arg(QDir::toNativeSeparators(fileName)));
        return {};
    }
    ScreenMessage(QStringLiteral("Wygenerowano plik %1.\rHasło kontrahenta zapisane w pliku: %2\r"
                                 "(hasło nie jest przechowywane w programie i nie zostanie pokazane ponownie)")
                      .arg(QDir::toNativeSeparators(fileName), ini.Secret));
    return fileName;
}

void TFDBCKontrahent::GridSearchDialog(const QString &text)
{
    IDbGuiSupport *support = DbGuiSupport();
    TDataSet *ds = GL->DataSet();
    if (!support || !ds)
        return;
    // With no current cell the search starts on the first column.
    const int column = GL->currentIndex().isValid() ? GL->currentIndex().column() : 0;
    const TField *field = GL->ColumnField(column);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // The text "#" is passed on as an empty one, so the window opens without a pattern. The
    // position is given in screen coordinates, 90 pixels above the register's top edge.
    support->FindDialog(ds, field ? field->FieldName() : QString(), text == QStringLiteral("#") ? QString() : text,
                        false, origin.x(), origin.y() - 90);
}

void TFDBCKontrahent::ExecuteDelete()
{
    // The right is tested before the base class starts, so the refusal comes before any question
    // about the deletion.
    if (!KontrahHasLevel(KontrahMergeLevel)) {
        ScreenError(DeleteRightMessage);
        return;
    }
    TFDBCRegister::ExecuteDelete();
}

// Shows the dataset filtered to the checked rows while run works on it, then restores the user's
// filter. It returns whether there were any such rows, and tells the user when there were none.
bool TFDBCKontrahent::overCheckedRows(const std::function<void(TDataSet *)> &run)
{
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    if (!ds || !ds->Active() || !Shell())
        return false;
    const QString filter = ds->Filter();
    const bool filtered = ds->Filtered();
    bool any = false;
    Shell()->KeepingBookmark([&] {
        // The guard sits inside the function given to KeepingBookmark, so the user's filter is
        // back before KeepingBookmark goes on; it is also restored if run throws.
        const auto restore = qScopeGuard([&] {
            // The filter is switched off before its text is put back, and the old switch is set
            // last, so the dataset does not filter on a half-restored state.
            ds->SetFiltered(false);
            ds->SetFilter(filter);
            ds->SetFiltered(filtered);
        });
        // This replaces the user's filter for the time being instead of adding to it: if that
        // filter showed 3 of 10 checked rows, run still gets all 10.
        ds->SetFilter(QStringLiteral(" Checked <> '0' "));
        ds->SetFiltered(true);
        ds->First();
        any = !ds->IsEmpty();
        if (any)
            run(ds);
    });
    // Said after the filter has been restored, so the list behind the message is the user's own
    // view.
    if (!any)
        ScreenMessage(NoCheckedMessage);
    return any;
}

// Turns a report id into a call of the presenter for the shell, the current counterparty or row
// after row. The general report and unknown ids go to the base class.
void TFDBCKontrahent::ExecuteReportById(int id, int kind, const Variant &params)
{
    if (id == krRaport) {
        TFDBCRegister::ExecuteReportById(id, kind, params);
        return;
    }
    // Any kind other than print, preview or mail is passed on as 0.
    const int mode = kind == pkPrintKind || kind == pkPreviewKind || kind == pkMailKind ? kind : 0;
    IKontrahPresenter *presenter = KontrahPresenter();
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    auto guidOf = [](TDataSet *set) { return set->FieldByName(QStringLiteral("GUID"))->AsString(); };
    // Tells the user when no presenter is there. It is called after the tests for rows, so a
    // missing row is dealt with first and at most one message appears.
    auto needPresenter = [presenter] {
        if (!presenter)
            ScreenMessage(KontrahPresenterMissingMessage);
        return presenter != nullptr;
    };
    switch (id) {
    // The presenter is called while the filter on checked rows is still set, so the shell's
    // dataset holds just those rows at that moment.
    case krNalepki:
        overCheckedRows([&](TDataSet *) {
            if (needPresenter())
                presenter->PresentForShell(QStringLiteral("KONTR_NALEPKI"), Shell(), QString(), Variant(), Variant(), mode);
        });
        break;
    case krKartaUzgodnien:
        if (!CurrentKey().isEmpty() && needPresenter())
            presenter->PresentForGUID(QStringLiteral("KontrahPresent_KUWH"), CurrentKey(), mode);
        break;
    case krKontakty:
        if (needPresenter()) {
            // The contact report also receives the shell's sort text as its last value, so it can
            // follow the order of the list.
            QString sortText;
            Shell()->GetSortText(sortText);
            presenter->PresentForShell(QStringLiteral("PRN_KONTRAHKONTAKT"), Shell(), QString(), Variant(),
                                       Variant(sortText), mode);
        }
        break;
    case krSeryjny:
        overCheckedRows([&](TDataSet *) {
            if (needPresenter())
                presenter->PresentForShell(QStringLiteral("KONTRAH_SERYJNY"), Shell(), QString(), Variant(), Variant(),
                                           mode);
        });
        break;
    case krKlatki:
        if (needPresenter())
            presenter->PresentForShell(QStringLiteral("PRN_KLATKI"), Shell(), QString(), Variant(), Variant(), mode);
        break;
    // Two reports on the current counterparty that differ only in the presenter's name, picked by
    // the id.
    case krKartaKontaktu:
    case krOswiadczenie:
        if (!CurrentKey().isEmpty() && needPresenter())
            presenter->PresentForGUID(id == krOswiadczenie ? QStringLiteral("KONTR_OSWIADCZENIE")
                                                           : QStringLiteral("KontrahPresent_KUWH_Kont"),
                                      CurrentKey(), mode);
        break;
    // One call for each checked row: three checked rows give three statements. The presenter is
    // tested once before the loop, so its message is not repeated for every row.
    case krOswiadczenieZaznaczone:
        overCheckedRows([&](TDataSet *set) {
            if (!needPresenter())
                return;
            for (set->First(); !set->Eof(); set->Next())
                presenter->PresentForGUID(QStringLiteral("KONTR_OSWIADCZENIE"), guidOf(set), mode);
        });
        break;
    // Takes the rows of the current view, so the user's filter applies here and the checks do not
    // matter. KeepingBookmark surrounds the walk because it moves the current row.
    case krOswiadczenieWszystkie:
        if (!ds || !ds->Active() || ds->IsEmpty()) {
            ScreenMessage(NoRowsMessage);
            break;
        }
        if (!needPresenter())
            break;
        Shell()->KeepingBookmark([&] {
            for (ds->First(); !ds->Eof(); ds->Next())
                presenter->PresentForGUID(QStringLiteral("KONTR_OSWIADCZENIE"), guidOf(ds), mode);
        });
        break;
    // Ids without a case here, such as krOswiadczenieGrupa, are left to the base class.
    default:
        TFDBCRegister::ExecuteReportById(id, kind, params);
        break;
    }
}
