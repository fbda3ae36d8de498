/*
 * Shows the pages of a TNgEWizard as a dialog for creating a document. The wizard object holds the
 * choices, the lists and the page order, and syncPages copies that state to the pages, buttons,
 * sources and radio buttons. Return in a list, Finish and the double clicks that move on go
 * through NextButtonClick, which asks LeavePage for permission. The counterparty comes from a list
 * on its page or, in modal mode, from the register, where an accepted choice ends the dialog
 * directly. Show runs the dialog and reports whether it was finished.
 */
#include "trade/editors/windows/ENgE_Wizard.h"

#include "trade/editors/NgEWizard.h"

#include "parties/kontrah/ShlKontrah.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "grids/JDBGrid.h"
#include "dialogs/EDBChoice.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "db/ShownFields.h"
#include "services/ScreenApplication.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "ui/Button.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The columns each page's list shows (the others are hidden).
const std::array<std::vector<TShownField>, TNgEWizard::wpCount> &pageColumns()
{
    // The position in the array is the page number, so these entries must keep the order of the wp
    // constants; the empty one stands for a page with no columns to show. Built once, on the first
    // call.
    static const std::array<std::vector<TShownField>, TNgEWizard::wpCount> columns = {{
        {{u"opis", u"Grupa operacji", 40}},
        {{u"Nazwa", u"Nazwa", 14}, {u"Opis", u"Opis", 40}},
        {{u"Typ", u"Typ", 6}, {u"nazwa", u"Nazwa", 20}, {u"opis", u"Opis", 34}},
        {{u"Symbol", u"Symbol", 8}, {u"NazwaWaluty", u"Nazwa waluty", 24}, {u"Opis", u"Opis", 30}},
        {},
        {{u"idnMagazynu", u"Magazyn", 10}, {u"Opis", u"Opis", 40}},
        {{u"idnMagazynu", u"Magazyn", 10}, {u"Opis", u"Opis", 40}},
        {{u"idn", u"Kasa", 8}, {u"Nazwakasy", u"Opis", 40}},
        {{u"symbol", u"Symbol", 14}, {u"nazwa", u"Nazwa", 40}, {u"nip", u"Nip", 14}, {u"pesel", u"Pesel", 12}},
    }};
    return columns;
}

// What typing in a list searches on the server (erp_search_similar) and
// how the list is found again.
struct TWizardListSearch {
    const char16_t *action, *resultKey, *listKey, *caption, *notFound, *notInList;
};

// The two warehouse pages share one search. Null means that the page's list has no server search,
// and SearchList then returns without doing anything.
const TWizardListSearch *wizardListSearch(int Page)
{
    static const TWizardListSearch warehouses{u"SEARCH_Magazyny", u"IdnMagazynu", u"idnMagazynu",
                                              u"Wyszukiwanie magazynu",
                                              u"Nie znaleziono magazynu podobnego do \"%1\".",
                                              u"Tego magazynu nie ma na liście."};
    static const TWizardListSearch cashDesks{u"SEARCH_Kasy", u"Idn", u"idn", u"Wyszukiwanie kasy",
                                             u"Nie znaleziono kasy podobnej do \"%1\".",
                                             u"Tej kasy nie ma na liście."};
    static const TWizardListSearch counterparties{
        u"SEARCH_KONTRAH_LIKE", u"KontrGUID", u"GUID", u"Wyszukiwanie kontrahenta",
        u"Nie znaleziono kontrahenta podobnego do \"%1\".",
        u"Brak kontrahenta w filtrowanym zestawie danych.\rZmień ustawienia filtru w kartotece kontrahentów."};
    switch (Page) {
    case TNgEWizard::wpMagFrom:
    case TNgEWizard::wpMagTo: return &warehouses;
    case TNgEWizard::wpKasy: return &cashDesks;
    case TNgEWizard::wpKontrahent: return &counterparties;
    default: return nullptr;
    }
}

const QString KontrahUnavailable = u"Kartoteka kontrahentów nie jest dostępna."_s;

}   // namespace

// Builds one page per wizard page number, so that an index means the same page in m_wizard,
// m_grids and m_sources. The loop must finish before the code below reaches for single grids, and
// syncPages needs all of them.
TENgE_Wizard::TENgE_Wizard(TNgEWizard &Wizard, QWidget *owner)
    : TEWizardPersist(owner), Tymczasowa(new QCheckBox(u"   Tymczasowa"_s)),
      PlnOnly(new QRadioButton(u"Dokument nie zawiera pozycji w walucie obcej ?"_s)),
      Foreign(new QRadioButton(u"Dokument zawiera pozycje w walucie obcej ?"_s)),
      OwnPositions(new QRadioButton(u"Typowy dokument zawierający własne pozycje"_s)),
      FromWarehouseDocs(new QRadioButton(u"Dokument będzie wystawiony na podstawie stosownego dokumentu magazynowego."_s)),
      ActionNewKontrah(new QAction(u"Nowy kontrahent"_s, this)),
      ActionKartotekaKontrah(new QAction(u"Kartoteka kontrahenta"_s, this)),
      ButtonNewKontrah(new TButton(u"F3 - Nowy kontrahent"_s, mrNone, nullptr)),
      ButtonKartoteka(new TButton(u"Ctrl+K - Kartoteka kontrahenta"_s, mrNone, nullptr)), KontrahLabel(new QLabel(u"Proszę czekać..."_s)),
      m_wizard(Wizard)
{
    setObjectName(u"ENgE_Wizard"_s);
    SetCaption(u"Tworzenie dokumentów"_s);
    SetRouteMapVisible(false);
    for (int p = 0; p < TNgEWizard::wpCount; ++p) {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        if (p == TNgEWizard::wpInternational) {
            layout->addWidget(PlnOnly);
            layout->addWidget(Foreign);
        }
        // This page has only radio buttons: its slots in m_sources and m_grids stay null, so loops
        // over them have to test for that.
        if (p == TNgEWizard::wpZalacznik) {
            OwnPositions->setObjectName(u"RBWlasnePozycje"_s);
            FromWarehouseDocs->setObjectName(u"RBZalacznik"_s);
            layout->addWidget(OwnPositions);
            layout->addWidget(FromWarehouseDocs);
            layout->addStretch();
        } else {
            m_sources[size_t(p)] = std::make_unique<TDataSource>();
            auto *grid = new TGridList(page);
            grid->setObjectName(u"Grid%1"_s.arg(p));
            grid->SetOption(dgRowSelect, true);
            grid->SetDataSource(m_sources[size_t(p)].get());
            m_grids[size_t(p)] = grid;
            if (p == TNgEWizard::wpKontrahent) {
                KontrahLabel->setObjectName(u"LabelKontrahent"_s);
                layout->addWidget(KontrahLabel);
            }
            layout->addWidget(grid, 1);
            // On the counterparty page a double click opens the card for editing, while Return
            // still moves on. On the other lists a double click moves on.
            connect(grid, &QAbstractItemView::doubleClicked, this, [this, p] {
                if (p == TNgEWizard::wpKontrahent)
                    EditKontrah();
                else
                    advance(p);
            });
            grid->installEventFilter(this);
        }
        if (p == TNgEWizard::wpOperacje) {
            Tymczasowa->setObjectName(u"CBTymczasowa"_s);
            layout->addWidget(Tymczasowa);
        }
        if (p == TNgEWizard::wpKontrahent) {
            m_kontrahButtons = new QWidget;
            auto *buttons = new QHBoxLayout(m_kontrahButtons);
            buttons->setContentsMargins(0, 0, 0, 0);
            ButtonNewKontrah->setObjectName(u"BtnNowyKontrahent"_s);
            ButtonKartoteka->setObjectName(u"BtnKartotekaKontrahenta"_s);
            buttons->addWidget(ButtonNewKontrah);
            buttons->addWidget(ButtonKartoteka);
            buttons->addStretch();
            layout->addWidget(m_kontrahButtons);
        }
        AddPage(page, m_wizard.Title(p));
    }
    PlnOnly->setObjectName(u"RBBezWaluty"_s);
    Foreign->setObjectName(u"RBWaluta"_s);
    // The two buttons share a parent and so exclude each other: choosing PlnOnly switches Foreign
    // off and also arrives here, with on false.
    connect(Foreign, &QRadioButton::toggled, this, [this](bool on) {
        m_wizard.SetForeignCurrency(on);
        m_grids[TNgEWizard::wpInternational]->setVisible(on);
    });
    connect(FromWarehouseDocs, &QRadioButton::toggled, this, [this](bool on) { m_wizard.SetAttachment(on ? 1 : 0); });
    // Blocked counterparties in red.
    m_grids[TNgEWizard::wpKontrahent]->OnGetCellTextColor = [](TGridList *grid, TField *, QColor &text) {
        TDataSet *ds = grid->DataSet();
        const TField *blocked = ds ? ds->FindField(u"Blokujsprzedaz"_s) : nullptr;
        if (blocked && blocked->AsInteger() != 0)
            text = Qt::red;
    };
    for (int p : {int(TNgEWizard::wpMagFrom), int(TNgEWizard::wpMagTo), int(TNgEWizard::wpKasy),
                  int(TNgEWizard::wpKontrahent)})
        m_grids[size_t(p)]->OnSearch = [this, p](TGridList *, const QString &typed) { SearchList(p, typed); };
    // The counterparty page's actions, by their keys only while it shows.
    ActionNewKontrah->setObjectName(u"ActionNewKontrah"_s);
    ActionNewKontrah->setShortcut(QKeySequence(Qt::Key_F3));
    ActionKartotekaKontrah->setObjectName(u"ActionKartotekaKontrah"_s);
    ActionKartotekaKontrah->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    for (QAction *a : {ActionNewKontrah, ActionKartotekaKontrah}) {
        // A window-wide shortcut would answer on every page, so the actions start disabled and
        // ActivatePage enables them for the counterparty page. The two buttons trigger the same
        // actions and obey the same switch.
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(false);
        addAction(a);
    }
    connect(ActionNewKontrah, &QAction::triggered, this, [this] { NewKontrah(); });
    connect(ActionKartotekaKontrah, &QAction::triggered, this, [this] { KartotekaKontrah(); });
    connect(ButtonNewKontrah, &QPushButton::clicked, ActionNewKontrah, &QAction::trigger);
    connect(ButtonKartoteka, &QPushButton::clicked, ActionKartotekaKontrah, &QAction::trigger);
    // The modal choice shows no list: the register chooses when the page opens.
    KontrahLabel->setVisible(m_wizard.ModalKontrah());
    m_grids[TNgEWizard::wpKontrahent]->setVisible(!m_wizard.ModalKontrah());
    ButtonNewKontrah->setVisible(!m_wizard.ModalKontrah());
    // Drops the click handlers that lead from this button to the dialog, leaving finish() in
    // charge. It has to come before the connect below, which it would otherwise undo as well.
    disconnect(ButtonFinish, &QPushButton::clicked, this, nullptr);
    connect(ButtonFinish, &QPushButton::clicked, this, [this] { finish(); });
    syncPages();
    resize(720, 460);
}

TENgE_Wizard::~TENgE_Wizard()
{
    for (TGridList *g : m_grids)
        if (g)
            g->SetDataSource(nullptr);
    for (auto &s : m_sources)
        if (s)
            s->SetDataSet(nullptr);
}

void TENgE_Wizard::syncPages()
{
    for (int p = 0; p < TNgEWizard::wpCount; ++p) {
        SetPageEnabled(p, m_wizard.Enabled(p));
        // Back, Next and Finish are worked out afresh, as the route can change with the choices: a
        // page with no prior one that is not the last gets Next and Cancel, the last of several
        // gets Back, Finish and Cancel.
        const bool last = p == m_wizard.LastPage();
        const bool first = m_wizard.PriorPage(p) < 0;
        SetPageButtons(p, (first ? 0 : wbBack) | (last ? wbFinish : wbNext) | wbCancel);
        TDataSource *source = m_sources[size_t(p)].get();
        TClientDataSet *list = m_wizard.List(p);
        // A list already bound is skipped, so its columns and handler are set up once. Without
        // this test kindMoved, which calls back into here, would rebind the grids on every move.
        if (!source || source->DataSet() == list)
            continue;
        if (p == TNgEWizard::wpOperacje && source->DataSet())
            source->DataSet()->AfterScroll = nullptr;
        source->SetDataSet(list);
        if (!list)
            continue;
        ShowOnlyFields(*list, pageColumns()[size_t(p)]);
        if (p == TNgEWizard::wpOperacje)
            list->AfterScroll = [this](TDataSet *) { kindMoved(); };
    }
    // Clearing the checked button of an exclusive pair has no effect, so it is the call with true
    // that moves the mark. The grid is shown or hidden explicitly because toggled is not sent when
    // the state stays the same.
    PlnOnly->setChecked(!m_wizard.ForeignCurrency());
    Foreign->setChecked(m_wizard.ForeignCurrency());
    m_grids[TNgEWizard::wpInternational]->setVisible(m_wizard.ForeignCurrency());
    OwnPositions->setChecked(m_wizard.Attachment() == 0);
    FromWarehouseDocs->setChecked(m_wizard.Attachment() == 1);
}

// Looks up the typed text on the server, lets the user pick a hit and then moves the page's list
// to it by key. It adds no row, so a hit outside the list ends in a message. An empty or closed
// list is not searched.
void TENgE_Wizard::SearchList(int Page, const QString &Typed)
{
    TClientDataSet *list = m_wizard.List(Page);
    const TWizardListSearch *search = wizardListSearch(Page);
    if (!search || !list || !list->Active() || list->IsEmpty())
        return;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    // The typed text is meant literally: the pattern's wildcards escaped.
    QString text = Typed;
    // The backslash goes first; replaced last, it would double the ones just added for % and _.
    // Typing 5%_a sends 5\%\_a.
    text.replace(u'\\', u"\\\\"_s).replace(u'%', u"\\%"_s).replace(u'_', u"\\_"_s);
    TParams params;
    params.CreateParam(ftString, u"action"_s).SetValue(QString::fromUtf16(search->action));
    params.CreateParam(ftString, u"text"_s).SetValue(text);
    std::unique_ptr<TClientDataSet> found =
        work->OpenQueryOwned(u"CALL erp_search_similar(:action, :text, '', '', '', '')"_s, &params);
    if (found->IsEmpty()) {
        ScreenMessage(QString::fromUtf16(search->notFound).arg(Typed));
        return;
    }
    const QString resultKey = QString::fromUtf16(search->resultKey);
    // Hidden from the choice, but still read below to find the row in the list.
    if (TField *f = found->FindField(resultKey))
        f->SetVisible(false);
    for (const auto &[name, label] : {std::pair{u"AdrSearch", u"Symbol, NIP, adres"}, std::pair{u"LkSearch", u"Symbol"},
                                      std::pair{u"FullName", u"Nazwa"}})
        if (TField *f = found->FindField(QString::fromUtf16(name)))
            f->SetDisplayLabel(QString::fromUtf16(label));
    if (!ExecuteDBChoice(QString::fromUtf16(search->caption), found.get(), 640, 400))
        return;
    if (!list->Locate(QString::fromUtf16(search->listKey), found->FieldByName(resultKey)->AsVariant()))
        ScreenMessage(QString::fromUtf16(search->notInList));
}

void TENgE_Wizard::NewKontrah()
{
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!place || !place->ShlEKontrah()) {
        ScreenWarning(KontrahUnavailable);
        return;
    }
    if (!place->GUI_Edit(Variant(), pemNew, Variant(), 0))
        return;
    // A new card has no key beforehand, so it is taken from the edit shell once the dialog was
    // accepted. syncPages follows so that the grid shows whatever list the wizard now holds.
    m_wizard.ShowKontrahent(VarToStr(place->GetEditShell()->GetKeyValue()));
    syncPages();
    m_grids[TNgEWizard::wpKontrahent]->setFocus();
}

void TENgE_Wizard::EditKontrah()
{
    TClientDataSet *list = m_wizard.List(TNgEWizard::wpKontrahent);
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!list || !list->Active() || list->IsEmpty())
        return;
    if (!place || !place->ShlEKontrah()) {
        ScreenWarning(KontrahUnavailable);
        return;
    }
    const QString guid = list->FieldByName(u"GUID"_s)->AsString();
    if (!place->GUI_Edit(Variant(guid), pemEdit, Variant(), 0))
        return;
    m_wizard.ShowKontrahent(guid);
    syncPages();
}

// Works in two ways. In modal mode a missing register or a cancelled choice cancels the wizard,
// and an accepted counterparty finishes it. Otherwise the chosen counterparty is only shown in the
// page's list and the wizard stays open.
void TENgE_Wizard::KartotekaKontrah()
{
    const bool modal = m_wizard.ModalKontrah();
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!place || !place->ShlKontrah()) {
        ScreenWarning(KontrahUnavailable);
        if (modal)
            SetModalResult(mrCancel);
        return;
    }
    TClientDataSet *list = m_wizard.List(TNgEWizard::wpKontrahent);
    place->ShlKontrah()->OpenIfClosed(false);
    // The choice starts from the register's own row in modal mode, otherwise from the page's row,
    // or from no row when that list is closed or empty.
    Variant key = modal ? place->GetCurrentKey()
                  : list && list->Active() && !list->IsEmpty() ? list->FieldByName(u"GUID"_s)->AsVariant()
                                                               : Variant();
    if (!place->GUI_Choice(key, u"Wybierz kontrahenta"_s)) {
        // A cancelled modal choice cancels the wizard.
        if (modal)
            SetModalResult(mrCancel);
        return;
    }
    const QString guid = VarToStr(key);
    if (!modal) {
        if (!m_wizard.ShowKontrahent(guid))
            ScreenMessage(QString::fromUtf16(wizardListSearch(TNgEWizard::wpKontrahent)->notInList));
        syncPages();
        m_grids[TNgEWizard::wpKontrahent]->setFocus();
        return;
    }
    // The label is filled before the wizard is asked, so that a refused counterparty can be named
    // on the page afterwards.
    TDataSet *rows = place->ShlKontrah()->GetDataSet();
    if (rows && rows->Active() && !rows->IsEmpty())
        KontrahLabel->setText(u"%1 - %2"_s.arg(rows->FieldByName(u"symbol"_s)->AsString(),
                                                rows->FieldByName(u"nazwa"_s)->AsString()));
    if (m_wizard.ChooseKontrahent(guid))
        SetModalResult(mrOk);
}

void TENgE_Wizard::enterKontrahModal()
{
    // The page shows nothing while the register chooses; a refused
    // counterparty leaves it with its name, Back, Finish and Cancel.
    KontrahLabel->hide();
    m_kontrahButtons->hide();
    SetPageButtons(TNgEWizard::wpKontrahent, 0);
    KartotekaKontrah();
    // A result is set when the choice was cancelled or accepted, and the page need not come back.
    // Only a refusal goes on, and Ctrl+K can then open the register again.
    if (ModalResult() != mrNone)
        return;
    KontrahLabel->show();
    SetPageButtons(TNgEWizard::wpKontrahent, wbBack | wbFinish | wbCancel);
}

// The wizard is told of the new kind before syncPages reads the route from it. DefaultTymczasowa
// sets the box: -1 hides it, 0 shows it unticked, 1 shows it ticked; with no rows or no such field
// it is hidden and unticked.
void TENgE_Wizard::kindMoved()
{
    m_wizard.KindChanged();
    TClientDataSet *kinds = m_wizard.List(TNgEWizard::wpOperacje);
    const TField *draft = kinds && !kinds->IsEmpty() ? kinds->FindField(u"DefaultTymczasowa"_s) : nullptr;
    Tymczasowa->setVisible(draft && draft->AsInteger() != -1);
    Tymczasowa->setChecked(draft && draft->AsInteger() == 1);
    syncPages();
}

bool TENgE_Wizard::NextButtonClick(int index)
{
    if (index == TNgEWizard::wpOperacje) {
        TClientDataSet *kinds = m_wizard.List(TNgEWizard::wpOperacje);
        // The tick is written into the kind's own row before LeavePage runs. Coming back to the
        // page needs it there too, since ActivatePage calls kindMoved, which sets the box from
        // that row. A hidden box writes nothing, so -1 is kept.
        if (kinds && !kinds->IsEmpty() && Tymczasowa->isVisible()) {
            kinds->Edit();
            kinds->FieldByName(u"DefaultTymczasowa"_s)->SetAsInteger(Tymczasowa->isChecked() ? 1 : 0);
            kinds->Post();
        }
    }
    const bool ok = m_wizard.LeavePage(index);
    syncPages();
    return ok;
}

void TENgE_Wizard::advance(int page)
{
    // finish() calls NextButtonClick itself; testing for the last page first keeps the page from
    // being left twice.
    if (page == m_wizard.LastPage())
        finish();
    else if (NextButtonClick(page))
        GoNext();
}

bool TENgE_Wizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier)
            for (int p = 0; p < int(m_grids.size()); ++p)
                if (m_grids[size_t(p)] && m_grids[size_t(p)] == watched) {
                    // Consumed here, so neither the list nor a default button acts on the same key
                    // press.
                    advance(p);
                    return true;
                }
    }
    return TEWizardPersist::eventFilter(watched, event);
}

void TENgE_Wizard::finish()
{
    if (NextButtonClick(CurrentPage()))
        SetModalResult(mrOk);
}

void TENgE_Wizard::ActivatePage()
{
    const bool kontrahPage = CurrentPage() == TNgEWizard::wpKontrahent;
    ActionNewKontrah->setEnabled(kontrahPage && !m_wizard.ModalKontrah());
    ActionKartotekaKontrah->setEnabled(kontrahPage);
    // Put off until control is back in the event loop, so the register does not open in the middle
    // of the page change. By then the page may have changed or the dialog may have a result, hence
    // the second test.
    if (kontrahPage && m_wizard.ModalKontrah())
        QTimer::singleShot(0, this, [this] {
            if (CurrentPage() == TNgEWizard::wpKontrahent && ModalResult() == mrNone)
                enterKontrahModal();
        });
    if (CurrentPage() == TNgEWizard::wpMagTo)
        m_wizard.EnterMagTo();
    // AfterScroll reports only moves, so entering the page sets up the draft box for the row
    // already current.
    if (CurrentPage() == TNgEWizard::wpOperacje)
        kindMoved();
    if (TGridList *g = Grid(CurrentPage()))
        g->setFocus();
}

bool TENgE_Wizard::Show(TNgEWizard &Wizard)
{
    TENgE_Wizard dialog(Wizard);
    if (!dialog.Execute())
        return false;
    // The register stands on the chosen counterparty.
    TClientDataSet *list = Wizard.List(TNgEWizard::wpKontrahent);
    TDBPlacesKontrahent *place = PlaceKontrahent();
    // Done only after a choice from the list: in modal mode the register itself was used to
    // choose, and a disabled counterparty page was not part of the route. A closed register is not
    // opened for this.
    if (!Wizard.ModalKontrah() && Wizard.Enabled(TNgEWizard::wpKontrahent) && place && place->ShlKontrah() &&
        place->ShlKontrah()->IsActive() && list && list->Active() && !list->IsEmpty())
        place->LocateKey(list->FieldByName(u"GUID"_s)->AsVariant());
    return true;
}
