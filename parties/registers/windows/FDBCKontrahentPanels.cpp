// The counterparty register's left panel (filtered views, statements,
// tasks and details), the commands the panels link to, and drops.

#include "parties/registers/windows/FDBCKontrahent.h"
#include "services/ScreenApplication.h"

#include "parties/registers/windows/FRDetalPim.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "controls/LeftHeaderPanel.h"
#include "controls/LeftMainPanel.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "leftpanel/FLP_Default.h"
#include "leftpanel/FLP_Filters.h"
#include "leftpanel/FLP_Zestawienia.h"
#include "leftpanel/LeftPanelSlides.h"
#include "sorvan/windows/F_DBCSorqLog.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ShellServices.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>


QString TFDBCKontrahent::NotYetText(const QString &what) { return LeftPanelNotYetText(what); }

void TFDBCKontrahent::notYet(const QString &what) { ScreenInfo(NotYetText(what)); }

// Works in a fixed order: commands first, then the menus and slides that list them, and last the
// data link that writes into the labels. The goods turnover, similar search, persons, mailing and
// assignment actions are used here but not created here. Their pointers have no initial value, so
// they must be set before this call.
void TFDBCKontrahent::buildPanels()
{
    const auto command = [this](const QString &text, const QKeySequence &key, const std::function<void()> &run) {
        auto *a = new QAction(text, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // Qt looks for a shortcut through the widgets holding the action, so one with a key
            // must be added to the window. An action without a key is reached only from the menus
            // and panels it is put in.
            addAction(a);
        }
        // The callback is copied into the connection, because it runs after the locals of this
        // method are gone.
        connect(a, &QAction::triggered, this, [run] { run(); });
        return a;
    };
    // Captures the helper and the area name by value for the same reason; a reference would dangle
    // by the time of the click.
    const auto later = [this, command](const QString &text, const QKeySequence &key, const QString &what) {
        return command(text, key, [this, what] { notYet(what); });
    };
    const auto placeCommand = [this](int code) {
        // The place and the current key are looked up at the click, so the command acts on the row
        // current then. Without a place or a row it does nothing.
        if (TDBPlacesKontrahent *place = PlaceKontrahent(); place && !CurrentKey().isEmpty())
            place->GUI_ExecuteCommand(Variant(CurrentKey()), code, Variant());
    };

    // The goods turnover needs its right where the key is defined.
    ActionGoodsTurnover->setShortcut(QKeySequence(Qt::Key_F7));
    // Limits F7 to the time the focus is in this window or its children, so other windows can give
    // the key their own meaning.
    ActionGoodsTurnover->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionGoodsTurnover);
    // The right is read once, while the panel is built. A disabled action ignores its shortcut
    // too, so F7 is refused together with the menu entry.
    ActionGoodsTurnover->setEnabled(CommandAllowedUnlessDenied(QStringLiteral("Obroty_Kontrahenta")));
    ActionFindSimilar->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    ActionFindSimilar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionFindSimilar);

    ActionKontakty = command(QStringLiteral("Adresy i numery kontaktowe"), {}, [placeCommand] { placeCommand(111); });
    ActionLog = command(QStringLiteral("Pokaż LOG systemowy dla tego kontrahenta"), {}, [this] {
        // With no current row the key is empty and no log is opened.
        if (!CurrentKey().isEmpty())
            ShowActivityLog(TDBPlacesKontrahent::PlaceSysId, Variant(CurrentKey()));
    });
    ActionSprzedaz = later(QStringLiteral("Pokaż sprzedaż (zysk)"), {}, QStringLiteral("Sprzedaż kontrahenta z zyskiem"));
    ActionObrotyZamowien = later(QStringLiteral("Pokaż obroty zamówień kontrahenta"), QKeySequence(Qt::Key_F8),
                                 QStringLiteral("Obroty zamówień kontrahenta"));
    ActionObrotyZamowien->setEnabled(CommandAllowedUnlessDenied(QStringLiteral("Obroty_zamowien")));
    // The periods keep no Ctrl+1..4: Ctrl+1 is the main window's key of
    // this register.
    const QString periods = QStringLiteral("Obroty kontrahenta w okresach");
    // The four periods share one area name, so they all show the same message.
    ActionTygodniowe = later(QStringLiteral("tygodniowe"), {}, periods);
    ActionMiesieczne = later(QStringLiteral("miesieczne"), {}, periods);
    ActionKwartalne = later(QStringLiteral("kwartalne"), {}, periods);
    ActionRoczne = later(QStringLiteral("roczne"), {}, periods);
    // Has no command connected and is disabled, so it only shows its text at the head of the list
    // on the statements page.
    ActionZestawienia = new QAction(QStringLiteral("Zestawienia"), this);
    ActionZestawienia->setEnabled(false);
    // Shift+F7 is a different key sequence from the F7 of the goods turnover, so the two do not
    // clash.
    ActionOlap = later(QStringLiteral("OLAP"), QKeySequence(Qt::SHIFT | Qt::Key_F7),
                       QStringLiteral("Zestawienia OLAP-owe kontrahentów"));
    ActionDokumenty = later(QStringLiteral("Dokumenty kontrahenta"), {}, QStringLiteral("Dokumenty kontrahenta"));
    const QString crm = QStringLiteral("Moduł CRM (operacje i zdarzenia kontrahentów)");
    ActionCrmOperacje = later(QStringLiteral("Operacje, zdarzenia kontrahentów "), {}, crm);
    ActionCrmZdarzenia = later(QStringLiteral("Pokaż zdarzenia związane z kontrahentem"), {}, crm);

    // The menus: the data menu and the grid's popup.
    auto *statements = new QMenu(QStringLiteral("Zestawienia"), this);
    statements->addActions({ActionGoodsTurnover, ActionSprzedaz, ActionObrotyZamowien});
    statements->addSeparator();
    statements->addActions({ActionTygodniowe, ActionMiesieczne, ActionKwartalne, ActionRoczne, ActionOlap});
    auto *ofKontrah = new QMenu(QStringLiteral("Kontrahenta..."), this);
    ofKontrah->addActions({ActionKontakty, ActionDokumenty, ActionCrmZdarzenia});
    // The same two submenus go into all three menus. addMenu takes no ownership, so they stay
    // children of the window, and an entry added to one of them later appears in all three places.
    for (QMenu *menu : {MenuDane, PopupMenuGrid, FGL->PopupMenuGrid}) {
        menu->addSeparator();
        menu->addAction(ActionLog);
        menu->addMenu(ofKontrah);
        menu->addMenu(statements);
        menu->addAction(ActionCrmOperacje);
    }
    // The register's own log command takes the place of the generic one.
    ActionShowLOGFrokKey->setVisible(false);

    // The left panel: a slide per page, the tasks first.
    auto *slidePanel = new QWidget;
    slidePanel->setObjectName(QStringLiteral("PanelSlides"));
    // The page works on the shell current now; shellChangedPanels hands it the new one after a
    // change.
    PageWidoki = CreateLPFiltersPage(this, slidePanel, Shell());
    PageWidoki->SetCaption(QStringLiteral("Widoki filtrowane..."));
    PageZestawienia = CreateLPStatementsPage(this, slidePanel, nullptr);
    PageZestawienia->SetCaption(QStringLiteral("Zestawienia kontrahentów..."));
    PageZestawienia->AddStatementActions({ActionZestawienia, ActionGoodsTurnover, ActionSprzedaz, ActionObrotyZamowien,
                                          ActionTygodniowe, ActionMiesieczne, ActionKwartalne, ActionRoczne},
                                         {0, 32, 0, 32});
    // The OLAP area has no action in the list above; its frame carries the "not yet" text as a
    // note instead.
    PageZestawienia->FRZestawyOLAP->SetNote(NotYetText(QStringLiteral("Zestawienia OLAP-owe kontrahentów")));
    PageZadania = CreateLPDefaultPage(this, slidePanel);
    PageZadania->SetCaption(QStringLiteral("Zadania i szczegóły"));
    PageZadania->AddTaskActions({ActionEditorProperties, ActionvprNew, ActionvptEdit, ActionvptDelete, ActionPaPrint,
                                 ActionPersons, ActionKontakty, ActionMailing, ActionMailingSave, ActionDokumenty,
                                 ActionPrzypiszKatcol, ActionPrzypiszKlasyfikacje},
                                {29, 0, 0, 0, 0, 32, 32, 32, 32, 0, 32, 32});
    PageZadania->LHPAdd->hide();
    PageZadania->SetIconAndTitle(GetLargeIcon(), QStringLiteral("Kartoteka kontrahentów\nZadania i szczegóły..."));
    // The current counterparty in the details.
    auto *details = new QVBoxLayout(PageZadania->BoxSzczegoly);
    details->setContentsMargins(4, 4, 4, 4);
    LabelNazwa = new QLabel(PageZadania->BoxSzczegoly);
    LabelNazwa->setObjectName(QStringLiteral("LabelNazwa"));
    LabelNazwa->setWordWrap(true);
    LabelSymbol = new QLabel(PageZadania->BoxSzczegoly);
    LabelSymbol->setObjectName(QStringLiteral("LabelSymbol"));
    LabelSymbol->setWordWrap(true);
    details->addWidget(LabelNazwa);
    details->addWidget(LabelSymbol);
    details->addStretch();
    Slides = BuildLeftPanelSlides(this, slidePanel, {PageWidoki, PageZestawienia, PageZadania}, PageZadania);
    PlaceLeftPanelSlides(LMP, slidePanel, WindowCaption);

    m_detailSource = new TDataSource;
    m_detailSource->setParent(this);
    // Set after the labels exist and before the dataset is linked, so a notification raised by the
    // linking already finds everything RefreshDetails needs.
    m_detailSource->OnDataChange = [this](TDataSource *, TField *) { RefreshDetails(); };
    m_detailSource->SetDataSet(DS ? DS->DataSet() : nullptr);

    // Files dropped on the grid are taken (and told that the counterparty's
    // documents are not in the program yet).
    DropTargetEnabled = true;
}

// Moves the page, the data link and the labels over to the new shell. The pointers tested start as
// null, so a call before buildPanels skips what is not built yet.
void TFDBCKontrahent::shellChangedPanels()
{
    if (PageWidoki)
        PageWidoki->SetShell(Shell());
    if (m_detailSource)
        m_detailSource->SetDataSet(DS ? DS->DataSet() : nullptr);
    // Hidden again so that the generic log command does not stand beside ActionLog after a shell
    // change.
    if (ActionShowLOGFrokKey)
        ActionShowLOGFrokKey->setVisible(false);
    // Called directly, so the labels are right even if linking the dataset raised no event.
    RefreshDetails();
}

void TFDBCKontrahent::RefreshDetails()
{
    // This is an override and can be called before buildPanels has made the labels. LabelNazwa
    // stands for both, since LabelSymbol is created right after it.
    if (!LabelNazwa)
        return;
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    // A missing, closed or empty dataset counts as no row, and both labels are then cleared
    // instead of keeping the previous counterparty.
    const bool row = ds && ds->Active() && !ds->IsEmpty();
    const TField *name = row ? ds->FindField(QStringLiteral("Nazwa")) : nullptr;
    const TField *symbol = row ? ds->FindField(QStringLiteral("Symbol")) : nullptr;
    // A column missing from the view clears only its own label. With Nazwa = Alfa and Symbol = A1
    // the texts are Kontrahent: Alfa and Symbol: "A1".
    LabelNazwa->setText(name ? QStringLiteral("Kontrahent: %1").arg(name->AsString()) : QString());
    LabelSymbol->setText(symbol ? QStringLiteral("Symbol: \"%1\"").arg(symbol->AsString()) : QString());
}

// Nothing is attached: both paths return 0, and they differ only in whether the user gets the
// message.
int TFDBCKontrahent::HandleDrop(const QMimeData *dropped, Qt::DropAction, const QPoint &point)
{
    GL->DragOverScroll(point);
    // Links, which is how dropped files arrive, and plain text get the message; other content is
    // ignored silently.
    if (!dropped || (!dropped->hasUrls() && !dropped->hasText()))
        return 0;
    notYet(QStringLiteral("Dokumenty kontrahenta (załączanie plików)"));
    return 0;
}
