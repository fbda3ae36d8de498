/*
 * Runs a two-page wizard that finds a counterparty by words and hands back its GUID. The first
 * page takes the text, and entering the second passes it to Search, which queries the server and
 * binds the rows to ResultGrid through m_source. FinishWizard then reads the GUID of the current
 * row into m_chosen, and ExecuteSimilarKontrahWizard copies it out. The grid points to m_source
 * and m_source to m_result, so both links are cut before a result is freed.
 */
#include "parties/kontrah/windows/ESimilarKontrahWizard.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct TSimilarColumn {
    const char *Name;
    const char *Label;
    int Width;
    bool Bold;
};

// The result's columns in the order shown: the counterparty, where it is,
// its contacts.
constexpr TSimilarColumn Columns[] = {
    {"symbol", "Symbol", 15, true},          {"nazwa", "Nazwa", 40, true},
    {"nip", "Nip", 16, true},                {"status", "Status", 6, false},
    {"symbPlatnika", "Symb płatnika", 15, false}, {"IsPlatnik", "Czy płatnik", 8, false},
    {"NazwaMiasta", "Miasto", 20, false},    {"Ulica", "Ulica", 25, false},
    {"Kontakty", "Kontakty", 40, false},
};

}   // namespace

TESimilarKontrahWizard::TESimilarKontrahWizard(QWidget *owner)
    : TEWizardPersist(owner), SearchEdit(new QLineEdit), ResultGrid(nullptr), ResultInfo(new QLabel),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"ESimilarKontrahWizard"_s);
    SetCaption(Caption);
    SetRouteMapVisible(false);

    auto *first = new QWidget;
    auto *firstLayout = new QVBoxLayout(first);
    auto *prompt = new QLabel(u"Podaj ciągi znaków oddzielonych spacjami"_s);
    prompt->setBuddy(SearchEdit);
    SearchEdit->setObjectName(u"EditSearch"_s);
    SearchEdit->setMinimumWidth(SearchEdit->fontMetrics().averageCharWidth() * 40);
    firstLayout->addWidget(prompt);
    firstLayout->addWidget(SearchEdit);
    firstLayout->addStretch();
    AddPage(first, Caption);

    auto *second = new QWidget;
    auto *secondLayout = new QVBoxLayout(second);
    auto *band = new QLabel(u"K o n t r a h e n t "_s);
    ResultGrid = new TGridList(second);
    ResultGrid->setObjectName(u"GridWynik"_s);
    ResultGrid->SetOption(dgRowSelect, true);
    ResultGrid->SetDataSource(m_source.get());
    // A counterparty whose sale is blocked is written in red.
    ResultGrid->OnGetCellTextColor = [](TGridList *grid, TField *, QColor &text) {
        TDataSet *ds = grid->DataSet();
        const TField *blocked = ds ? ds->FindField(u"Blokujsprzedaz"_s) : nullptr;
        // The lookup tolerates a missing dataset or field, in which case the text keeps its usual
        // colour.
        if (blocked && blocked->AsInteger() != 0)
            text = Qt::red;
    };
    connect(ResultGrid, &QAbstractItemView::doubleClicked, this, [this] {
        // FinishWizard has to run before the modal result is set, because it fills m_chosen from
        // the row under the cursor.
        if (FinishWizard())
            SetModalResult(mrOk);
    });
    secondLayout->addWidget(band);
    secondLayout->addWidget(ResultGrid, 1);
    secondLayout->addWidget(ResultInfo);
    AddPage(second, u"Wynik wyszukiwania"_s);
    SetupPageButtons(true);
    resize(760, 480);
}

TESimilarKontrahWizard::~TESimilarKontrahWizard()
{
    // The grid is a child widget and outlives the members: m_source and m_result are destroyed
    // before the base class deletes its children. Detaching here keeps the grid from reaching a
    // freed source.
    ResultGrid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

void TESimilarKontrahWizard::Search(const QString &Text)
{
    m_searchText = Text;
    m_chosen.clear();
    // The old dataset is detached before reset destroys it, so the grid holds no dangling pointer
    // while the new query runs.
    m_source->SetDataSet(nullptr);
    m_result.reset();
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TParams p;
    p.CreateParam(ftString, u"t"_s).SetValue(Text);
    m_result = work->OpenQueryOwned(u"CALL kontr_search('', :t, '', '')"_s, &p);
    if (!m_result)
        return;
    // Every field is hidden first and only those listed in Columns are shown again. GUID and
    // Blokujsprzedaz stay hidden yet readable, for FinishWizard and the text colour.
    for (int i = 0; i < m_result->FieldCount(); ++i)
        m_result->Fields()[i]->SetVisible(false);
    for (const TSimilarColumn &c : Columns)
        if (TField *f = m_result->FindField(QString::fromUtf8(c.Name))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(c.Label));
            f->SetDisplayWidth(c.Width);
        }
    // "TAK" for a payer, "NIE" for one that is not, nothing otherwise.
    if (TField *payer = m_result->FindField(u"IsPlatnik"_s))
        payer->OnGetText = [](TField *field, QString &text, bool) {
            text = field->IsNull() ? QString()
                   : field->AsInteger() == 1 ? u"TAK"_s
                   : field->AsInteger() == 0 ? u"NIE"_s
                                             : QString();
        };
    m_source->SetDataSet(m_result.get());
    const int count = m_result->RecordCount();
    // A count that reaches the limit is reported as a cut-off list: 499 rows read as found, 500 as
    // the first 500, even if exactly 500 matched.
    ResultInfo->setText(count == 0                ? u"<Brak danych>"_s
                        : count >= ServerRowLimit ? u"Pokazano pierwsze %1 pozycji; dopisz kolejne słowa, aby zawęzić wynik."_s.arg(count)
                                                  : u"Znaleziono %1 pozycji."_s.arg(count));
}

bool TESimilarKontrahWizard::NextButtonClick(int index)
{
    if (index == 0)
        m_searchText = SearchEdit->text();
    return true;
}

void TESimilarKontrahWizard::ActivatePage()
{
    if (CurrentPage() == 0) {
        SearchEdit->setFocus();
        return;
    }
    // The query runs anew on each activation of the result page, so text changed after going back
    // is taken into account.
    Search(SearchEdit->text());
    ResultGrid->setFocus();
}

bool TESimilarKontrahWizard::FinishWizard()
{
    // Clearing first means an empty result finishes with an empty GUID instead of an earlier
    // choice.
    m_chosen.clear();
    if (m_result && m_result->Active() && !m_result->IsEmpty())
        m_chosen = m_result->FieldByName(u"GUID"_s)->AsString();
    return true;
}

bool ExecuteSimilarKontrahWizard(QString &GUID)
{
    TESimilarKontrahWizard wizard;
    if (!wizard.Execute())
        return false;
    // Reached only after a finished wizard; on cancel the caller's string keeps its value.
    GUID = wizard.ChosenGUID();
    return true;
}
