#include "trade/editors/windows/ENgE_Wizard.h"
#include "trade/editors/windows/ShownColumn_p.h"

#include "trade/editors/NgEWizard.h"

#include "grids/JDBGrid.h"
#include "dialogs/EDBChoice.h"
#include "search/ESearchIncr.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "ui/Button.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The columns each page's list shows (the others are hidden).
const std::array<std::vector<TShownColumn>, TNgEWizard::wpCount> &pageColumns()
{
    static const std::array<std::vector<TShownColumn>, TNgEWizard::wpCount> columns = {{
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

}   // namespace

TENgE_Wizard::TENgE_Wizard(TNgEWizard &Wizard, QWidget *owner)
    : TEWizardPersist(owner), Tymczasowa(new QCheckBox(u"   Tymczasowa"_s)),
      PlnOnly(new QRadioButton(u"Dokument nie zawiera pozycji w walucie obcej ?"_s)),
      Foreign(new QRadioButton(u"Dokument zawiera pozycje w walucie obcej ?"_s)),
      OwnPositions(new QRadioButton(u"Typowy dokument zawierający własne pozycje"_s)),
      FromWarehouseDocs(new QRadioButton(u"Dokument będzie wystawiony na podstawie stosownego dokumentu magazynowego."_s)),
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
            layout->addWidget(grid, 1);
            connect(grid, &QAbstractItemView::doubleClicked, this, [this, p] {
                if (p == m_wizard.LastPage())
                    finish();
                else if (NextButtonClick(p))
                    GoNext();
            });
        }
        if (p == TNgEWizard::wpOperacje) {
            Tymczasowa->setObjectName(u"CBTymczasowa"_s);
            layout->addWidget(Tymczasowa);
        }
        AddPage(page, m_wizard.Title(p));
    }
    PlnOnly->setObjectName(u"RBBezWaluty"_s);
    Foreign->setObjectName(u"RBWaluta"_s);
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
        const bool last = p == m_wizard.LastPage();
        const bool first = m_wizard.PriorPage(p) < 0;
        SetPageButtons(p, (first ? 0 : wbBack) | (last ? wbFinish : wbNext) | wbCancel);
        TDataSource *source = m_sources[size_t(p)].get();
        TClientDataSet *list = m_wizard.List(p);
        if (!source || source->DataSet() == list)
            continue;
        if (p == TNgEWizard::wpOperacje && source->DataSet())
            source->DataSet()->AfterScroll = nullptr;
        source->SetDataSet(list);
        if (!list)
            continue;
        for (int i = 0; i < list->FieldCount(); ++i)
            list->Fields()[i]->SetVisible(false);
        int index = 0;
        for (const TShownColumn &c : pageColumns()[size_t(p)])
            if (TField *f = list->FindField(QString::fromUtf16(c.name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(QString::fromUtf16(c.label));
                f->SetDisplayWidth(c.width);
                f->SetIndex(index++);
            }
        if (p == TNgEWizard::wpOperacje)
            list->AfterScroll = [this](TDataSet *) { kindMoved(); };
    }
    PlnOnly->setChecked(!m_wizard.ForeignCurrency());
    Foreign->setChecked(m_wizard.ForeignCurrency());
    m_grids[TNgEWizard::wpInternational]->setVisible(m_wizard.ForeignCurrency());
    OwnPositions->setChecked(m_wizard.Attachment() == 0);
    FromWarehouseDocs->setChecked(m_wizard.Attachment() == 1);
}

void TENgE_Wizard::SearchList(int Page, const QString &Typed)
{
    TClientDataSet *list = m_wizard.List(Page);
    if (!list || !list->Active() || list->IsEmpty())
        return;
    if (Page != TNgEWizard::wpKontrahent) {
        const bool kasa = Page == TNgEWizard::wpKasy;
        ExecuteSearchIncr(list, kasa ? u"idn"_s : u"idnMagazynu"_s, kasa ? u"Nazwakasy"_s : u"Opis"_s, Typed, false, 0,
                          0);
        return;
    }
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    // The typed text is meant literally: the pattern's wildcards escaped.
    QString text = Typed;
    text.replace(u'\\', u"\\\\"_s).replace(u'%', u"\\%"_s).replace(u'_', u"\\_"_s);
    TParams params;
    params.CreateParam(ftString, u"text"_s).SetValue(text);
    std::unique_ptr<TClientDataSet> found = work->OpenQueryOwned(
        u"CALL erp_search_similar('SEARCH_KONTRAH_LIKE', :text, '', '', '', '')"_s, &params);
    if (found->IsEmpty()) {
        ScreenMessage(u"Nie znaleziono kontrahenta podobnego do \"%1\"."_s.arg(Typed));
        return;
    }
    if (TField *f = found->FindField(u"KontrGUID"_s))
        f->SetVisible(false);
    if (TField *f = found->FindField(u"AdrSearch"_s))
        f->SetDisplayLabel(u"Symbol, NIP, adres"_s);
    if (!ExecuteDBChoice(u"Wyszukiwanie kontrahenta"_s, found.get(), 640, 400))
        return;
    if (!list->Locate(u"GUID"_s, found->FieldByName(u"KontrGUID"_s)->AsVariant()))
        ScreenMessage(u"Brak kontrahenta w filtrowanym zestawie danych.\rZmień ustawienia filtru w kartotece kontrahentów."_s);
}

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

void TENgE_Wizard::finish()
{
    if (NextButtonClick(CurrentPage()))
        SetModalResult(mrOk);
}

void TENgE_Wizard::ActivatePage()
{
    if (CurrentPage() == TNgEWizard::wpMagTo)
        m_wizard.EnterMagTo();
    if (CurrentPage() == TNgEWizard::wpOperacje)
        kindMoved();
    if (TGridList *g = Grid(CurrentPage()))
        g->setFocus();
}

bool TENgE_Wizard::Show(TNgEWizard &Wizard)
{
    TENgE_Wizard dialog(Wizard);
    return dialog.Execute();
}
