/*
 * Lets the user pick one goods card from a list that is queried again whenever the typed text
 * changes. Search replaces the shown rows only after the new query has succeeded, Chosen reads the
 * key of the row the list stands on, and Execute hands that key out after an accepted close.
 */
#include "trade/editors/windows/E_PoGoodsSearch.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEPoGoodsSearch::TEPoGoodsSearch(const QString &Text, QWidget *owner)
    : TDialogForm(owner),
      EditText(new QLineEdit),
      GridTowary(nullptr),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"EPoGoodsSearch"_s);
    SetCaption(u"Wybór towaru"_s);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(u"Symbol, nazwa lub kod kreskowy:"_s);
    layout->addWidget(label);
    EditText->setObjectName(u"EditText"_s);
    EditText->setMaxLength(100);
    // Set before textChanged is connected, so the starting text does not search by itself; the end
    // of the constructor does that once, and only for a text that is not empty.
    EditText->setText(Text);
    label->setBuddy(EditText);
    layout->addWidget(EditText);
    GridTowary = new TGridList(this);
    GridTowary->setObjectName(u"GridTowary"_s);
    GridTowary->SetOption(dgRowSelect, true);
    GridTowary->SetEmptyText(u"<Brak danych>"_s);
    GridTowary->SetDataSource(m_source.get());
    layout->addWidget(GridTowary, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new TButton(u"OK"_s, mrOk, this);
    ok->setObjectName(u"BtnOK"_s);
    ok->setDefault(true);
    auto *cancel = new TButton(u"Anuluj"_s, mrCancel, this);
    cancel->setObjectName(u"BtnAnuluj"_s);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(EditText, &QLineEdit::textChanged, this, [this] { Search(); });
    connect(GridTowary, &QAbstractItemView::doubleClicked, this, [this] { SetModalResult(mrOk); });
    resize(560, 380);
    if (!Text.isEmpty())
        Search();
}

// The list outlives the members as a child widget, so the links are cut before the source and rows
// are freed.
TEPoGoodsSearch::~TEPoGoodsSearch()
{
    GridTowary->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

// Without a connection, or when the query fails, the previous list stays in place and can still be
// chosen from.
void TEPoGoodsSearch::Search()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return;
    TParams p;
    p.CreateParam(ftString, u"t"_s).SetAsString(EditText->text());
    std::unique_ptr<TClientDataSet> rows;
    try {
        rows = work->OpenQueryOwned(u"CALL erp_search_similar_('SEARCH_TOWAR_LIKE.MULTI', :t, '', '', '', '')"_s, &p);
    } catch (const Exception &e) {
        ScreenErrorReport(u"Nie udało się odczytać listy towarów."_s, &e);
        return;
    }
    // The source must release the old rows first, because the move below destroys them.
    m_source->SetDataSet(nullptr);
    m_rows = std::move(rows);
    // Only the description is visible; Result_Key stays in the set, hidden, for Chosen.
    for (TField *f : m_rows->Fields())
        f->SetVisible(f->FieldName() == u"Result_Text"_s);
    if (TField *f = m_rows->FindField(u"Result_Text"_s)) {
        f->SetDisplayLabel(u"Towar"_s);
        f->SetDisplayWidth(60);
    }
    m_source->SetDataSet(m_rows.get());
}

QString TEPoGoodsSearch::Chosen() const
{
    if (!m_rows || !m_rows->Active() || m_rows->IsEmpty())
        return QString();
    return m_rows->FieldByName(u"Result_Key"_s)->AsString();
}

bool TEPoGoodsSearch::Execute(const QString &Text, QString &Goods)
{
    TEPoGoodsSearch dialog(Text);
    // OK on an empty list counts as no choice, and Goods then keeps the caller's value.
    if (dialog.ShowModal() != mrOk || dialog.Chosen().isEmpty())
        return false;
    Goods = dialog.Chosen();
    return true;
}
