/*
 * Builds the operations register window: the document list of a TDOperacje module, a dock with the
 * current document's positions, ledger lines and settlements, the side panels, and menus whose
 * commands act on the list. A change of row just starts a short timer, and RefreshDetails fills
 * the dock when it runs out. Activated opens the list before rights and footer are applied, as
 * both depend on it. Commands that change documents then refresh a row or reopen the list. Editing
 * goes through replaceable functions, and the functions at the end create the window and register
 * it with the place dispatcher.
 */
#include "trade/registers/windows/F_DBCSprzedaz.h"

#include "trade/registers/windows/DBPlacesSprzedaz.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "trade/registers/windows/FGL_Dekrety.h"
#include "trade/registers/windows/FGL_Rozliczenia.h"
#include "trade/registers/windows/FGL_OperacjeDetal.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/windows/OperacjeRowActions.h"
#include "trade/registers/windows/OperacjeStatementActions.h"
#include "trade/registers/windows/OperacjeExportActions.h"
#include "trade/registers/windows/OperacjeDocumentActions.h"
#include "trade/registers/windows/OperacjeHeaderActions.h"
#include "trade/registers/windows/OperacjePostingActions.h"
#include "trade/registers/windows/OperacjeStatusActions.h"
#include "trade/registers/windows/OperacjeIcons.h"
#include "trade/registers/windows/OperacjeListActions.h"
#include "trade/registers/windows/OperacjeModuleActions.h"
#include "trade/registers/windows/ServerCopyEditing.h"
#include "trade/registers/TradeOperations.h"
#include "trade/pricenotebook/windows/E_NotatnikCenZakupu.h"
#include "trade/sales/windows/FSerialPrint.h"

#include "trade/documents/D_Operacje.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperacjeRejestr.h"
#include "trade/documents/ShellOperacje.h"
#include "trade/editors/C_OpngE.h"
#include "trade/editors/NgEWizard.h"
#include "trade/editors/windows/E_OpngE.h"

#include "connection/ConnectSupport.h"
#include "controls/LeftHeaderPanel.h"
#include "core/Exceptions.h"
#include "db/Params.h"
#include "ui/Panel.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/FR_DP.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "leftpanel/FLP_Default.h"
#include "leftpanel/FLP_Filters.h"
#include "leftpanel/FLP_Zestawienia.h"
#include "leftpanel/LeftPanelSlides.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "sorvan/C_Sorvan.h"
#include "sorvan/FiscalYear.h"
#include "sorvan/SorvanLog.h"
#include "stored/PropsContainer.h"
#include "user/UprawnieniaList.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QUuid>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcRegister, "tarnik.trade.registers")

constexpr int OperationsRegisterRow = 154;
// The classic documents' calculation versions (0 and 2); the others are
// edited on the server's edit copy.
bool isEditCopy(int calcVer) { return calcVer == 1 || calcVer >= 3; }
// The classic corrections whose positions are edited in the corrections'
// edit tables: kind 3 of type 1.
constexpr int CorrectionTablesKind = 3;
constexpr int CorrectionTablesType = 1;

// Gives 0 for a missing dataset or field, so the drawing callbacks can ask for a column the list
// may lack. A caller cannot tell that 0 from a stored one.
int field(TDataSet *ds, const char *name)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsInteger() : 0;
}

// The number holds red in its lowest byte, the reverse of the usual RGB order: 0x0000FF is red and
// 0xFF0000 is blue.
QColor windowsColour(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}   // namespace

// Returns a reference to one function shared by the whole program, so assigning through it
// replaces the editor for each register window. The second argument says whether the document is
// new; a false result makes ExecuteNew stop and ExecuteEdit skip the footer.
std::function<bool(const QString &, bool)> &TFDBCSprzedaz::EditCopyEditor()
{
    static std::function<bool(const QString &, bool)> editor = [](const QString &Guid, bool New) {
        return ExecuteEditCopyDocument(Guid, New);
    };
    return editor;
}

std::function<bool(const QString &)> &TFDBCSprzedaz::ClassicEditor()
{
    // Place 2000's edit entry (the classic editor of the document's kind).
    static std::function<bool(const QString &)> editor = [](const QString &Guid) {
        // The place is looked up at each edit, not when the function is made, so it may be
        // registered later than this default.
        TDBPlacesSprzedaz *place = DBPlacesSprzedaz();
        if (!place) {
            ScreenInfo(TPlaceDispatcher::NotBuiltMessage(u"Operacje - sprzedaż/zakup/magazynowe"_s));
            return false;
        }
        return place->GUI_Edit(Variant(Guid), pemEdit, Variant(), 0);
    };
    return editor;
}

// A current user that is not a TUprawnieniaList counts as holding no key. As held needs the key,
// the level-0 restrictions of this window do not apply to such a user.
std::function<bool(const QString &)> &TFDBCSprzedaz::KeyHeld()
{
    static std::function<bool(const QString &)> held = [](const QString &Key) {
        const auto *list = dynamic_cast<const TUprawnieniaList *>(CurrentUser());
        return list && list->HasKey(Key);
    };
    return held;
}

QString TFDBCSprzedaz::DeleteRightsKey(int Rodzaj)
{
    const QString key = RightsPathOfGrupa(GrupaOfRodzaj(Rodzaj));
    return key.isEmpty() || key == u"???" ? u"opng|poziom"_s : key;
}

// The order matters: the module must exist before the view box reads its view, and buildPanels
// comes last because its pages take actions created above it. With no module given, the window
// makes one and owns it; otherwise the caller's module must outlive the window.
TFDBCSprzedaz::TFDBCSprzedaz(TDOperacje *Module, QWidget *owner) : TFDBChild(owner), m_module(Module)
{
    setObjectName(u"FDBCSprzedaz"_s);
    SetCaption(u"Operacje"_s);
    if (!m_module) {
        m_ownModule = std::make_unique<TDOperacje>();
        m_module = m_ownModule.get();
    }
    // New, Edit and Delete are the register's own (ExecuteNew and so on).
    EnableEditPresents();
    // While this flag is set, ChangeView does nothing, so filling the box cannot switch the
    // module's view.
    m_filling = true;
    CBView = new QComboBox(this);
    CBView->setObjectName(u"CBView"_s);
    CBView->setToolTip(u"Widok operacji"_s);
    CBView->addItems(TShellOperacje::ViewNames());
    CBView->setCurrentIndex(m_module->View());
    CBView->setMinimumWidth(200);
    ToolBarMain->addWidget(CBView);
    // The activated signal comes from the user's choice alone, so the setCurrentIndex inside
    // ChangeView does not lead back here.
    connect(CBView, &QComboBox::activated, this, [this](int index) {
        ChangeView(index);
        GL->setFocus();
    });
    m_filling = false;

    // Each start begins the 120 ms anew, so running through the list reads just the row where the
    // user stops: changes at 0, 50 and 100 ms give one read at about 220 ms.
    m_idle = new QTimer(this);
    m_idle->setSingleShot(true);
    m_idle->setInterval(120);
    connect(m_idle, &QTimer::timeout, this, [this] { RefreshDetails(); });
    DS->OnDataChange = [this](TDataSource *, TField *) { m_idle->start(); };

    // The kind picture needs three values of the row: the kind itself and the flags fvrudowz and
    // niefakturowana. The status picture needs its own field alone.
    GL->OnNeedGraphic = [](TGridList *grid, int column, TAlignBmp &, QPixmap &pixmap) {
        TField *f = grid->ColumnField(column);
        TDataSet *ds = grid->DataSet();
        if (!f || !ds)
            return;
        if (f->FieldName().compare(u"rodzaj", Qt::CaseInsensitive) == 0)
            pixmap = OperacjeKindPixmap(TDOperacje::KindIcon(f->AsInteger(), field(ds, "fvrudowz"),
                                                             field(ds, "niefakturowana")));
        else if (f->FieldName().compare(u"status", Qt::CaseInsensitive) == 0)
            pixmap = OperacjeStatusPixmap(TDOperacje::GetStatusIcon(f->AsInteger()));
    };
    // Enter, Insert and Delete keep the base's record commands.
    GL->OnKeyPress = [this, base = GL->OnKeyPress](TGridList *grid, QKeyEvent *event, bool &handled) {
        // base is the handler that was set before this one, copied before the assignment replaces
        // it. It goes first, and a key it has handled goes no further.
        if (base)
            base(grid, event, handled);
        if (handled)
            return;
        const int key = event->key();
        // A plain letter, with Shift or without, opens the search by number. Combinations with
        // Ctrl or Alt are left alone, so they can still serve as shortcuts.
        if (key >= Qt::Key_A && key <= Qt::Key_Z && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            handled = true;
            LocateByScannerIdn();
        }
    };
    GL->OnGetCellParams = [](TGridList *, TField *f, QColor &, QFont &font) {
        if (f && f->FieldName().compare(u"zaksiegowana", Qt::CaseInsensitive) == 0)
            font.setBold(true);
    };
    // The posting mark is tested first, so it stays red on a temporary document too; the row's
    // other cells take the colour set for temporary ones.
    GL->OnGetCellTextColor = [this](TGridList *grid, TField *f, QColor &text) {
        if (f && f->FieldName().compare(u"zaksiegowana", Qt::CaseInsensitive) == 0)
            text = Qt::red;
        else if (field(grid->DataSet(), "tymczasowa") != 0)
            text = windowsColour(FGL->ColorStatus1);
    };
    // The same action object goes into the given menu and the grid's popup menu, so its enabled
    // state and shortcut are shared by both.
    auto command = [this](QMenu *menu, const QString &caption, const char *name, const QKeySequence &key, auto run) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        PopupMenuGrid->addAction(action);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    MenuStatus = MenuDane->addMenu(u"Status"_s);
    MenuStatus->setObjectName(u"MenuStatus"_s);
    ActionZamknijOperacje = command(MenuStatus, u"Zamknij tę operację"_s, "ActionZamknijOperacje",
                                    QKeySequence(Qt::SHIFT | Qt::Key_F8), [this] {
                                        // One document changes here, so its row alone is read
                                        // again. The two commands below can close documents other
                                        // than the current one and therefore reopen the list.
                                        TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
                                        const QString guid = currentGuid();
                                        if (ds && ds->Active() && !ds->IsEmpty() && CloseOperation(ds, true))
                                            Shell()->RefreshRecordByKey(Variant(guid));
                                    });
    ActionZamknijWWidoku =
        command(MenuStatus, u"Zamknij operacje w widoku"_s, "ActionZamknijWWidoku", QKeySequence(), [this] {
            TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
            if (ds && ds->Active() && CloseVisibleOperations(ds) > 0)
                reopen(currentGuid());
        });
    ActionZamknijOperacjeIDN = command(MenuStatus, u"Zamknij operację (skaner - IDN)"_s, "ActionZamknijOperacjeIDN",
                                       QKeySequence(Qt::Key_F8), [this] {
                                           TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
                                           const int idn = ds && ds->Active() && !ds->IsEmpty() ? field(ds, "idn") : 0;
                                           if (CloseByScannerIdn(idn))
                                               reopen(currentGuid());
                                       });
    // Status, flow status, fiscal mark, temporary flag, approval.
    AddOperacjeStatusActions(this);
    // Posting to the ledger and removing postings.
    AddOperacjePostingActions(this);
    // Corrections of a document's header.
    AddOperacjeHeaderActions(this);
    // The uninvoiced notes' view and the document's e-mail notifications.
    const TOperacjeListActions lists = AddOperacjeListActions(this);
    ActionShowWZBezFv = lists.ShowWZBezFv;
    ActionPowiadomieniaMailowe = lists.MailAlerts;
    // The two commands are enabled by the current row just before the menu shows. Closing the
    // whole view is not touched, as it does not depend on one row.
    connect(MenuStatus, &QMenu::aboutToShow, this, [this] {
        TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
        const bool open = ds && ds->Active() && !ds->IsEmpty() && field(ds, "status") != ClosedDocumentStatus;
        ActionZamknijOperacje->setEnabled(open);
        ActionZamknijOperacjeIDN->setEnabled(open);
    });
    ActionWydrukSeryjny =
        command(MenuDane, u"Wydruk seryjny..."_s, "ActionWydrukSeryjny", QKeySequence(), [] { ShowSerialPrintWindow(); });
    ActionManagerCenFVPZ = command(MenuDane, u"Menadżer cen zakupu dla FV i PZ"_s, "ActionManagerCenFVPZ",
                                   QKeySequence(), [this] {
                                       const QString guid = currentGuid();
                                       if (!guid.isEmpty())
                                           ShowPurchasePriceNotebook(guid);
                                   });
    // Clone and storno, the profit statements.
    AddOperacjeRowActions(this);
    // The VAT registers and the search for notes below zero.
    const TOperacjeStatementActions statements = AddOperacjeStatementActions(this);
    ActionRejestrVatSprzedazy = statements.VatSales;
    ActionRejestrVatZakupow = statements.VatPurchases;
    AddOperacjeDocumentActions(this);
    // The sales data module's actions on the current document.
    AddOperacjeModuleActions(this);
    // Exports, the VAT-payer check and moving positions.
    AddOperacjeExportActions(this);
    // The report menu: documents printed, previewed and mailed.
    AddOperacjeReports(this);
    ActionOdblokuj = command(MenuDane, u"Odblokuj dokument"_s, "ActionOdblokuj", QKeySequence(), [this] {
        const QString guid = currentGuid();
        if (guid.isEmpty())
            return;
        // The refusal comes in two forms: a returned text other than "OK", or an exception. Both
        // are shown to the user, and the row is read again on success alone.
        try {
            const QString msg = OperacjeRejestr::UnlockOperation(guid);
            if (msg == u"OK")
                Shell()->RefreshRecordByKey(Variant(guid));
            else
                ScreenError(msg);
        } catch (const Exception &e) {
            ScreenError(e.Message());
        }
    });
    ActionShowLOGFrokKey = command(MenuDane, u"Pokaż LOG systemowy dla tej operacji"_s, "ActionShowLOGFrokKey",
                                   QKeySequence(), [this] {
                                       const QString guid = currentGuid();
                                       if (TSorvanLog *log = SorvanLog(); log && !guid.isEmpty())
                                           log->ShowRecordLog(SysId, guid);
                                   });
    ActionSrchSimilar = command(MenuDane, u"Szukaj wg wzorca"_s, "ActionSrchSimilar",
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), [this] {
                                    QString guid;
                                    TDBPlacesKontrahent *place = PlaceKontrahent();
                                    if (!place) {
                                        ScreenInfo(TPlaceDispatcher::NotBuiltMessage(u"Teczka kontrahentów"_s));
                                        return;
                                    }
                                    // The search fills guid with the counterparty found; a false
                                    // result leaves the list where it is.
                                    if (place->GUI_FindSimilar(guid))
                                        LocateCounterparty(guid);
                                });
    // The information link is the document's page of the web application.
    ExternalInfoURL = LinkDefault;
    // Without a settings store the default pattern stays; with one, the default serves when the
    // setting is absent.
    if (IRegKelt *settings = RegKelt())
        ExternalInfoURL = settings->ReadString(LinkSetting, LinkDefault);
    // With a null method, disconnect drops every connection from this signal to the window, so the
    // action the base class set up does not run beside OpenDocumentLink.
    disconnect(ActionURL, &QAction::triggered, this, nullptr);
    connect(ActionURL, &QAction::triggered, this, [this] { OpenDocumentLink(); });
    buildPanels();
}

TFDBCSprzedaz::~TFDBCSprzedaz() = default;

// The GUID is percent-encoded before it replaces each "%s", so "{AB}" becomes "%7BAB%7D" and its
// braces cannot break the address. The result is an empty QUrl, which is not valid, unless the
// scheme is http or https and a host is present. OpenDocumentLink relies on that to refuse other
// schemes.
QUrl TFDBCSprzedaz::DocumentLinkAddress(const QString &Pattern, const QString &Guid)
{
    QString text = Pattern;
    text.replace(u"%s"_s, QString::fromLatin1(QUrl::toPercentEncoding(Guid)));
    const QUrl address(text, QUrl::TolerantMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != u"http" && scheme != u"https") || address.host().isEmpty())
        return QUrl();
    return address;
}

void TFDBCSprzedaz::OpenDocumentLink()
{
    const QString guid = currentGuid();
    if (guid.isEmpty())
        return;
    const QUrl address = DocumentLinkAddress(ExternalInfoURL, guid);
    if (!address.isValid()) {
        qCWarning(lcRegister) << "the document's link is no http(s) address:" << ExternalInfoURL;
        return;
    }
    if (!QDesktopServices::openUrl(address))
        qCWarning(lcRegister) << "the document's link did not open:" << address.toString();
}

// Must run once, after the constructor has made the actions used by the pages. The shell is
// usually not set yet at this point; ShellChanged hands it to the filter page later.
void TFDBCSprzedaz::buildPanels()
{
    auto *slidePanel = new QWidget;
    slidePanel->setObjectName(u"PanelSlides"_s);
    PageWidoki = CreateLPFiltersPage(this, slidePanel, Shell());
    PageWidoki->SetCaption(u"Widoki filtrowane..."_s);
    PageZestawienia = CreateLPStatementsPage(this, slidePanel, nullptr);
    PageZestawienia->SetCaption(u"Zestawienia dla operacji..."_s);
    PageZestawienia->AddStatementActions({ActionRejestrVatSprzedazy, ActionRejestrVatZakupow});
    PageZadania = CreateLPDefaultPage(this, slidePanel);
    PageZadania->SetCaption(u"Zadania i szczegóły"_s);
    // The print link runs the register's reports, as its tool-bar button.
    PageZadania->AddTaskActions({ActionEditorProperties, ActionvprNew, ActionvptEdit, ActionvptDelete, ActionPaPrint,
                                 ActionShowWZBezFv, ActionManagerCenFVPZ},
                                {});
    PageZadania->LHPAdd->hide();
    PageZadania->LHPSzczegoly->setMinimumHeight(198);
    PageZadania->SetIconAndTitle(GetLargeIcon(), u"Operacje\nZadania i szczegóły..."_s);
    Slides = BuildLeftPanelSlides(this, slidePanel, {PageWidoki, PageZestawienia, PageZadania}, PageZadania);
    PlaceLeftPanelSlides(LMP, slidePanel, u"Operacje"_s);

    FRDP1 = CreateFRDP(PanelTop, alBottom);
    FRDP1->setObjectName(u"FRDP1"_s);
    FRDP1->SetHeaderOrientation(TFRDP::hoVertical);
    FGLOperacjeDetal1 = new TFGLOperacjeDetal(FRDP1);
    FGLOperacjeDetal1->SetStoreKey(u"GLOperacjeDetal"_s, 0, false);
    // A jump from a position to its invoice or goods note comes back to this list and moves its
    // cursor.
    FGLOperacjeDetal1->GoToDocument = [this](const QString &Guid) { return LocateDocument(Guid); };
    FRDP1->AddGridList(FGLOperacjeDetal1, u"Pozycje dokumentu"_s);
    // A person who holds the key at level 0 gets no ledger grid at all. FGLDekrety1 then stays
    // null, so code that uses it must test it first.
    if (!held(DekretyKey, 0)) {
        FGLDekrety1 = new TFGLDekrety(FRDP1);
        FGLDekrety1->SetStoreKey(u"GLOperacjeDekrety"_s, 0, false);
        // Shown as a tab of its own: read the current row's lines then.
        FGLDekrety1->OnShown = [this] { m_idle->start(); };
        FRDP1->AddGridList(FGLDekrety1, u"Dekrety"_s);
    }
    FGLRozliczenia1 = new TFGLRozliczenia(FRDP1);
    FGLRozliczenia1->SetStoreKey(u"GLOperacjeRozliczenia"_s, 0, false);
    FGLRozliczenia1->OnShown = [this] { m_idle->start(); };
    FRDP1->AddGridList(FGLRozliczenia1, u"Rozliczenia"_s);
    // These are the starting layout and height; LoadSettings replaces them when the person has
    // stored others.
    FRDP1->SetPresentMode(TFRDP::pmSideBySide);
    FRDP1->resize(FRDP1->width(), 200);
    FRDP1->ArrangeItems();
}

// Tests for a key that is held and has exactly this level. Used with level 0 it means "expressly
// forbidden": a person without the key gives false and keeps the feature, and so does one with
// level 1.
bool TFDBCSprzedaz::held(const QString &Key, int Level) const
{
    const IUser *user = CurrentUser();
    return KeyHeld() && KeyHeld()(Key) && user && user->GetLevel(Key) == Level;
}

// The test of the page covers a shell set before buildPanels has made it. MakeOperationsRegister
// sets the shell after construction, so the page gets its working shell here.
void TFDBCSprzedaz::ShellChanged()
{
    TFDBChild::ShellChanged();
    if (PageWidoki)
        PageWidoki->SetShell(Shell());
}

// Callers may pass currentGuid() directly: the argument is read while the list is still open,
// before Close takes the row away. Without a GUID the cursor is not moved after the read.
void TFDBCSprzedaz::reopen(const QString &Guid)
{
    // The documents' saves do not mark their rows' change time, so the
    // register is read anew rather than by its changed rows.
    Shell()->Close();
    Shell()->Refresh(false);
    if (!Guid.isEmpty())
        Shell()->LocateKey(Variant(Guid));
}

// An empty result stands for no shell, a closed list or a list without rows. The commands take it
// as nothing to act on, so they need no tests of their own.
QString TFDBCSprzedaz::currentGuid() const
{
    TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    return ds->FieldByName(u"GUID"_s)->AsString();
}

// The index is brought into range first, so the box and the module get the same view. The footer
// comes after SetView because its sums are asked of the module, which must already know the new
// view.
void TFDBCSprzedaz::ChangeView(int View)
{
    if (m_filling)
        return;
    const int view = TShellOperacje::ClampView(View);
    CBView->setCurrentIndex(view);
    m_module->SetView(view);
    UpdateFooter();
}

// A stored index outside the box is ignored and not clamped: with N views, N itself changes
// nothing, and the current view stays.
void TFDBCSprzedaz::ApplyStoredView(int Index)
{
    if (Index < 0 || Index >= CBView->count())
        return;
    ChangeView(Index);
}

// Nothing is read while the window or the dock is hidden. Each grid has its own catch, so a failed
// read is logged and the next grid still gets its turn. The positions are read without force and
// skip a document already shown. A ledger or settlement tab that is not visible is passed over;
// its OnShown starts the timer when it appears.
void TFDBCSprzedaz::RefreshDetails()
{
    if (!FRDP1 || !FRDP1->isVisible() || !isVisible())
        return;
    try {
        FGLOperacjeDetal1->ShowDocument(currentGuid());
    } catch (const Exception &e) {
        qCWarning(lcRegister) << "the positions of the document were not read:" << e.Message();
    }
    // The lines change by postings made from here and elsewhere: read again
    // on every pass (one indexed read of at most 100 lines).
    if (FGLDekrety1 && FGLDekrety1->isVisible()) {
        try {
            FGLDekrety1->ShowDocument(currentGuid(), true);
        } catch (const Exception &e) {
            qCWarning(lcRegister) << "the ledger lines of the document were not read:" << e.Message();
        }
    }
    // Settlements change from the settlements window and the cash desk: read again too.
    if (FGLRozliczenia1 && FGLRozliczenia1->isVisible()) {
        try {
            FGLRozliczenia1->ShowDocument(currentGuid(), true);
        } catch (const Exception &e) {
            qCWarning(lcRegister) << "the settlements of the document were not read:" << e.Message();
        }
    }
}

// The search covers the current view alone, so a document outside it, say one of another period,
// gives the message and false.
bool TFDBCSprzedaz::LocateDocument(const QString &Guid)
{
    if (Guid.isEmpty() || !Shell())
        return false;
    if (Shell()->LocateKey(Variant(Guid)))
        return true;
    ScreenMessage(u"Nie ma tej pozycji w aktualnym widoku"_s);
    return false;
}

bool TFDBCSprzedaz::LocateCounterparty(const QString &KontrGuid)
{
    TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
    if (!KontrGuid.isEmpty() && ds && ds->Active() && ds->Locate(u"kontrGUID"_s, Variant(KontrGuid)))
        return true;
    ScreenMessage(u"Nie ma tej pozycji w aktualnym widoku"_s);
    return false;
}

bool TFDBCSprzedaz::LocateByScannerIdn()
{
    TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
    if (!ds || !ds->Active())
        return false;
    // The variable serves both ways: it offers the current document's number in the dialog and
    // brings back the one entered. A cancelled dialog returns false without a message, unlike a
    // number that is not found.
    int idn = ds->IsEmpty() ? 0 : field(ds, "idn");
    if (!Screen().ValueDialogs().ExecuteEditInteger(idn, ScannerCaption, QString()))
        return false;
    if (ds->Locate(u"idn"_s, Variant(idn)))
        return true;
    ScreenMessage(u"Nie ma tej pozycji w aktualnym widoku"_s);
    return false;
}

// Needs the open list, so Activated calls it after OpenRegister; on a closed one the profit
// columns are skipped. It hides these fields and does not show them again. Without a user they are
// hidden too, while the dock stays unless its key is held at level 0.
void TFDBCSprzedaz::ApplyRights()
{
    const IUser *user = CurrentUser();
    TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
    if (ds && ds->Active()) {
        const bool zysk = user && user->GetLevel(ZyskKey) > 0;
        for (const char16_t *name : {u"Zysk", u"Marza", u"ewidenc"})
            if (TField *f = ds->FindField(QString::fromUtf16(name)); f && !zysk)
                f->SetVisible(false);
    }
    FRDP1->setVisible(!held(PanelKey, 0));
}

void TFDBCSprzedaz::UpdateFooter()
{
    // The old sums are cleared first, so a missing right or a failed read leaves an empty footer
    // and not the sums of another view.
    m_footerShown = false;
    GL->SetColumnSummaries({});
    if (held(SumyKey, 0))
        return;
    QHash<QString, QString> texts;
    try {
        const QHash<QString, Currency> sums = m_module->ReadFooterSums();
        for (auto it = sums.begin(); it != sums.end(); ++it)
            texts.insert(it.key(), FormatCurr(u"#,##0.00"_s, it.value()));
    } catch (const Exception &e) {
        qCWarning(lcRegister) << "the register's footer sums were not read:" << e.Message();
        return;
    }
    m_footerShown = true;
    // The field's name is looked up in lower case, so the keys from ReadFooterSums must be lower
    // case to be found. A column without a sum gets an empty text.
    GL->SetColumnSummaries([texts](TField *f) { return f ? texts.value(f->FieldName().toLower()) : QString(); });
}

void TFDBCSprzedaz::Activated()
{
    TFDBChild::Activated();
    // The list is opened before the next steps, as hiding fields needs an open dataset. The timer
    // then fills the dock even if no change of row follows.
    m_module->OpenRegister();
    ApplyRights();
    UpdateFooter();
    m_idle->start();
}

void TFDBCSprzedaz::ExecuteNew()
{
    TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
    // The wizard gets the kind and group of the current row. With nothing to go by, it gets kind 0
    // and group -1.
    const bool empty = !ds || !ds->Active() || ds->IsEmpty();
    const int group = empty ? -1 : field(ds, "grupaoper");
    const int kind = empty ? 0 : field(ds, "rodzaj");
    // The key is made here, before the document exists, so the wizard, the editor and the final
    // search for the row use the same one. Qt writes the hexadecimal digits in lower case, hence
    // toUpper.
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    if (!ExecuteNgEWizard(u"STZTMG"_s, guid, kind, group))
        return;
    if (!EditCopyEditor()(guid, true))
        return;
    reopen(guid);
    GL->setFocus();
    UpdateFooter();
}

void TFDBCSprzedaz::ExecuteEdit()
{
    const QString guid = currentGuid();
    if (guid.isEmpty())
        return;
    TDataSet *ds = Shell()->GetDataSet();
    bool saved = false;
    // The calculation version chooses the editor: 0 and 2 go to the classic one, while 1, 3 and
    // above go to the edit copy.
    if (isEditCopy(field(ds, "Calc_Ver"))) {
        saved = EditCopyEditor()(guid, false);
    } else {
        // A correction of kind 3 and type 1 keeps its positions in the
        // corrections' edit tables while it is edited; the switch is put back
        // as it was afterwards.
        const bool correctionTables = NewOppoTablesCorrection();
        // The guard restores the switch on leaving this branch, also when the editor throws, so a
        // later edit of another document does not inherit it.
        const auto restore = qScopeGuard([correctionTables] { SetNewOppoTablesCorrection(correctionTables); });
        if (field(ds, "rodzaj") == CorrectionTablesKind && field(ds, "rodzaj_typ") == CorrectionTablesType)
            SetNewOppoTablesCorrection(true);
        saved = ClassicEditor()(guid);
    }
    reopen(guid);
    if (saved) {
        UpdateFooter();
        // The positions may have changed: read them again when idle.
        FGLOperacjeDetal1->ShowDocument(QString());
        // The empty GUID above made the positions grid forget its document. Otherwise the timer's
        // pass would find the same GUID and keep the old positions.
        m_idle->start();
    }
}

void TFDBCSprzedaz::ExecuteDelete()
{
    const QString guid = currentGuid();
    if (guid.isEmpty())
        return;
    TDataSet *ds = Shell()->GetDataSet();
    const int kind = field(ds, "rodzaj");
    const QString key = DeleteRightsKey(kind);
    const IUser *user = CurrentUser();
    // Deleting needs level 5 or more on the key; no user counts as no right. The message names the
    // key, so the person knows which right to ask for.
    if (!user || user->GetLevel(key) < 5) {
        ScreenError(u"Brak uprawnienia do usuwania dokumentu (\"%1\")."_s.arg(key));
        return;
    }
    QStringList guids;
    // A correction of calculation version 3 or more is deleted alone and by its own server call;
    // checked rows are then ignored.
    const bool correction = IsKorektaRodzaj(kind) && field(ds, "Calc_Ver") >= 3;
    if (!correction) {
        // GotoBookmark moves the cursor, so the keys are collected before anything is deleted.
        // With no row checked, the list falls back to guid, which was read before the cursor could
        // move.
        for (const TBookmark &mark : CheckedBookmarks()) {
            ds->GotoBookmark(mark);
            guids << ds->FieldByName(u"GUID"_s)->AsString();
        }
    }
    if (guids.isEmpty())
        guids << guid;
    if (!ScreenQuestion(DeleteQuestion, false))
        return;
    QStringList refused;
    // A refusal does not stop the loop: the other documents are still tried and the texts
    // gathered. An empty answer counts as a refusal too. Duplicates are dropped later, so three
    // documents refused for the same reason give one line.
    for (const QString &g : guids) {
        try {
            const QString msg =
                correction ? OperacjeRejestr::DeleteCorrection(g) : OperacjeRejestr::DeleteOperation(g);
            if (msg != u"OK")
                refused << (msg.isEmpty() ? u"Serwer nie potwierdził usunięcia dokumentu."_s : msg);
        } catch (const Exception &e) {
            refused << e.Message();
        }
    }
    // The documents gone to the bin leave the list with the changed rows.
    Shell()->RefreshWithMaxTime();
    UpdateFooter();
    if (!refused.isEmpty()) {
        refused.removeDuplicates();
        ScreenError(refused.join(u"\r\n"_s));
    }
}

void TFDBCSprzedaz::LoadSettings()
{
    TFDBChild::LoadSettings();
    FGLOperacjeDetal1->LoadLayout();
    if (FGLDekrety1)
        FGLDekrety1->LoadLayout();
    FGLRozliczenia1->LoadLayout();
    // CreatedHere marks an item made by this very lookup, which means that nothing was stored; the
    // view then stays as it is.
    if (TPropsContainerItem *view = PropsContainer->ItemForName(CBView->objectName()); !view->CreatedHere)
        ApplyStoredView(view->IndexA);
    if (TPropsContainerItem *dock = PropsContainer->ItemForName(FRDP1->objectName()); !dock->CreatedHere) {
        if (dock->Height > 0)
            FRDP1->resize(FRDP1->width(), dock->Height);
        // A stored number that is neither of the two modes is passed over before the cast, so the
        // dock keeps its starting mode.
        if (dock->IndexA == TFRDP::pmSideBySide || dock->IndexA == TFRDP::pmTabs)
            FRDP1->SetPresentMode(TFRDP::TPresentMode(dock->IndexA));
    }
    // Comes after the stored layout has been applied, so the right to see the dock has the last
    // word.
    if (held(PanelKey, 0))
        FRDP1->hide();
}

// The view and dock values go into their items before StoreProps, which would otherwise write the
// old ones. They use the same names and fields that LoadSettings reads: IndexA for the view and
// the dock's mode, Height for the dock.
void TFDBCSprzedaz::SaveSettings()
{
    FGLOperacjeDetal1->SaveLayout();
    if (FGLDekrety1)
        FGLDekrety1->SaveLayout();
    FGLRozliczenia1->SaveLayout();
    PropsContainer->ItemForName(CBView->objectName())->IndexA = CBView->currentIndex();
    TPropsContainerItem *dock = PropsContainer->ItemForName(FRDP1->objectName());
    dock->Height = FRDP1->height();
    dock->IndexA = FRDP1->PresentMode();
    PropsContainer->StoreProps();
    TFDBChild::SaveSettings();
}

TFormMerge *MakeOperationsRegister(QWidget *Owner)
{
    TDOperacje *module = DOperacje();
    auto *window = new TFDBCSprzedaz(module, Owner);
    // The module is taken back from the window because DOperacje may give none; the window has
    // then made its own, and m is valid in both cases.
    TDOperacje *m = window->Module();
    // A dataset that is already active keeps its connection. Otherwise the connection and the year
    // variable are set here, before Activated opens the list. If setting the year fails, this is
    // logged and the window still opens.
    if (IConnectSupport *work = ConnectSupport(); work && !m->cdsOpNgAll->Active()) {
        m->cdsOpNgAll->SetSQLConnection(work->GetConnection());
        // The view names the category values by the active fiscal year.
        try {
            work->ExecSQL(u"SET @opng_rejestr_rok = %1"_s.arg(ActiveFiscalYear()), true);
        } catch (const Exception &e) {
            qCWarning(lcRegister) << "the fiscal year of the register's names was not set:" << e.Message();
        }
    }
    window->SetShell(m->ShellOperacje);
    window->SetSysId(TFDBCSprzedaz::SysId);
    window->SetTitle(u"Operacje - sprzedaż/zakup/magazynowe"_s);
    return window;
}

// The first function enters the window's maker under SysId and the second takes it out again, so
// both must use the same key. The window itself is created when the dispatcher calls the maker.
void AddOperationsRegisterRegistrations()
{
    AddPlaceRegistration(
        OperationsRegisterRow, [] { TPlaceDispatcher::PlaceWindows()[TFDBCSprzedaz::SysId] = MakeOperationsRegister; },
        [] { TPlaceDispatcher::PlaceWindows().erase(TFDBCSprzedaz::SysId); });
}
