/*
 * Shows a modal window with a list of warehouse documents to tick and, below it, the positions of
 * the current one, and on OK hands the ticks on to be applied. The list, its details, the ticks
 * and the final write all belong to one TWZPZAttach object; the window only displays its two data
 * sets and forwards actions to it. Moving in the upper list refills the lower one, and the columns
 * are then set up again. Closing with OK first asks that object whether it refuses, and the write
 * happens only after the window has closed.
 */
#include "trade/sales/windows/E_WZPZAttach.h"

#include "trade/documents/OperListRoutines.h"
#include "trade/sales/ShlEOpPo.h"

#include "grids/JDBGrid.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/ShownFields.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEWZPZAttach::TEWZPZAttach(const TWZPZAttach::TParams &Params, TShlEOpPo *Positions, QWidget *owner)
    : TDialogForm(owner), GridNg(new TGridList), GridPo(new TGridList),
      CBDolnyPanel(new QCheckBox(u"Pokaż dolny panel"_s)), m_attach(std::make_unique<TWZPZAttach>(Params, Positions)),
      m_ng(std::make_unique<TDataSource>()), m_po(std::make_unique<TDataSource>())
{
    setObjectName(u"EWZPZAttach"_s);
    SetCaption(Caption);
    auto *layout = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical);
    GridNg->setObjectName(u"GridNg"_s);
    GridNg->SetOption(dgRowSelect, true);
    GridNg->SetDataSource(m_ng.get());
    GridPo->setObjectName(u"GridPo"_s);
    GridPo->SetOption(dgRowSelect, true);
    GridPo->SetDataSource(m_po.get());
    split->addWidget(GridNg);
    split->addWidget(GridPo);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    auto *buttons = new QHBoxLayout;
    CBDolnyPanel->setObjectName(u"CBDolnyPanel"_s);
    CBDolnyPanel->setChecked(true);
    buttons->addWidget(CBDolnyPanel);
    buttons->addStretch();
    if (Params.ReadOnly) {
        // Nothing the user ticks is applied: he is told so.
        auto *readOnly = new QLabel(ReadOnlyText);
        readOnly->setObjectName(u"LReadOnly"_s);
        readOnly->setWordWrap(true);
        layout->addWidget(readOnly);
    }
    auto *ok = new TButton(u"OK"_s, mrOk, this);
    ok->setObjectName(u"BtnOK"_s);
    ok->setDefault(true);
    auto *cancel = new TButton(u"Anuluj"_s, mrCancel, this);
    cancel->setObjectName(u"BtnAnuluj"_s);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Only the lower grid is hidden; its data set goes on following the list.
    connect(CBDolnyPanel, &QCheckBox::toggled, GridPo, &QWidget::setVisible);
    resize(980, 560);

    // Order matters: the data is loaded and its columns are chosen before the grids are joined to
    // it, and the change handler comes last, so joining does not run it.
    m_attach->Load();
    setupColumns();
    m_ng->SetDataSet(m_attach->cdsWZPZAttach.get());
    m_po->SetDataSet(m_attach->qrDetailWZPZAttach.get());
    m_ng->OnDataChange = [this](TDataSource *, TField *field) {
        // A null field means the record as a whole changed, for example by scrolling; a change of
        // a single field leaves the details alone.
        if (!field) {
            m_attach->ShowDetail();
            setupColumns();
        }
    };
    WireWarehouseDocumentsList(
        GridNg,
        [this] {
            // Reads the list's current record, so the colour is right only while the grid has the
            // painted row current. With a document currency of 0, a row with waluta 1 is red.
            return m_attach->cdsWZPZAttach->FieldByName(u"waluta"_s)->AsInteger() != m_attach->Params().Waluta;
        },
        [this] { ToggleCurrent(); });
}

// Call it once for a grid: a second call would replace the two handlers but add another
// double-click connection, so one double click would toggle twice. Whatever the two functions
// capture must live as long as the grid can call them.
void WireWarehouseDocumentsList(TGridList *Grid, std::function<bool()> OtherCurrency, std::function<void()> Toggle)
{
    Grid->OnGetCellTextColor = [OtherCurrency](TGridList *, TField *, QColor &text) {
        if (OtherCurrency())
            text = QColor(Qt::red);
    };
    Grid->OnKeyPress = [Toggle](TGridList *, QKeyEvent *e, bool &handled) {
        // Space with Ctrl, Shift or Alt is left to the grid.
        if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
            Toggle();
            handled = true;
        }
    };
    QObject::connect(Grid, &QAbstractItemView::doubleClicked, Grid, [Toggle] { Toggle(); });
}

// The grids are child widgets, destroyed only after this class's members, so they must let go of
// the data sources first. The sources in turn let go of the data sets owned by m_attach, which
// makes the members' destruction order harmless.
TEWZPZAttach::~TEWZPZAttach()
{
    GridNg->SetDataSource(nullptr);
    GridPo->SetDataSource(nullptr);
    m_ng->SetDataSet(nullptr);
    m_po->SetDataSet(nullptr);
}

void TEWZPZAttach::setupColumns()
{
    TDataSet &list = *m_attach->cdsWZPZAttach;
    // The caption "Zazn." doubles as the mark that the list is already set up, so scrolling does
    // not repeat the work. Change it here and in the field list below together.
    if (list.Active() && list.FindField(u"Checked"_s) &&
        list.FieldByName(u"Checked"_s)->DisplayLabel() != u"Zazn."_s) {
        ShowOnlyFields(list, {{u"Checked", u"Zazn.", 5},
                              {u"rodzaj", u"Dokument", 8},
                              {u"nrdokmag", u"Nr dok. mag.", 14},
                              {u"kontrsymbol", u"Symbol kontr.", 14},
                              {u"datawystaw", u"Data wystaw.", 11},
                              {u"datasprzed", u"Data sprzed.", 11},
                              {u"Netto", u"Netto", 12},
                              {u"Vat", u"Vat", 10},
                              {u"Brutto", u"Brutto", 12},
                              {u"nrdokfin", u"Nr dok.fin", 14},
                              {u"nrwewn", u"Nr wewn.", 10},
                              {u"SymbolWaluty", u"Waluta", 6}});
        // Any value other than "1", an empty one included, is drawn as unticked, matching the test
        // in ToggleCurrent.
        list.FieldByName(u"Checked"_s)->OnGetText = [](TField *sender, QString &text, bool) {
            text = sender->AsString() == u"1"_s ? u"☑"_s : u"☐"_s;
        };
        list.FieldByName(u"rodzaj"_s)->OnGetText = [](TField *sender, QString &text, bool) {
            text = RodzajToSymbol(sender->AsInteger());
        };
        list.FieldByName(u"rodzaj"_s)->SetAlignment(taLeftJustify);
        // A field that is not numeric fails the cast and keeps its own format.
        for (const QString &name : {u"Netto"_s, u"Vat"_s, u"Brutto"_s})
            if (auto *num = dynamic_cast<TNumericField *>(list.FieldByName(name)))
                num->SetDisplayFormat(u"###,##0.00"_s);
    }
    // The details carry no such mark, so they are set up on each call while open.
    TDataSet &detail = *m_attach->qrDetailWZPZAttach;
    if (!detail.Active())
        return;
    ShowOnlyFields(detail, {{u"towrsymb", u"Symbol", 14},
                            {u"towrnazwa", u"Opis", 30},
                            {u"ilosc", u"Ilość", 9},
                            {u"cenanet", u"Cena netto", 10},
                            {u"rabat", u"Rabat", 6},
                            {u"wartnet", u"Netto", 11},
                            {u"idnVatStr", u"Stawka VAT", 8},
                            {u"wartvat", u"VAT", 10},
                            {u"wartbrt", u"Brutto", 11},
                            {u"usluga", u"Usługa", 10}});
    for (const QString &name : {u"cenanet"_s, u"wartnet"_s, u"wartvat"_s, u"wartbrt"_s})
        if (auto *num = dynamic_cast<TNumericField *>(detail.FieldByName(name)))
            num->SetDisplayFormat(u"###,##0.00"_s);
    detail.FieldByName(u"usluga"_s)->OnGetText = [](TField *sender, QString &text, bool) {
        const int v = sender->AsInteger();
        // A value outside 0 to 2 is shown as it is: 5 gives "5".
        text = v == 0 ? u"Towar"_s : v == 1 ? u"Usługa"_s : v == 2 ? u"Kaucja"_s : sender->AsString();
    };
}

// Turns the tick of the current record over: "1" becomes unticked, anything else ticked. Returns
// false, changing nothing, when the window is read-only or the list is closed or empty.
bool TEWZPZAttach::ToggleCurrent()
{
    TDataSet *list = m_attach->cdsWZPZAttach.get();
    if (m_attach->Params().ReadOnly || !list->Active() || list->IsEmpty())
        return false;
    m_attach->SetChecked(list->FieldByName(u"Checked"_s)->AsString() != u"1"_s);
    return true;
}

// Cancel passes without a check. After OK, an empty refusal text means the choice is accepted;
// otherwise the text is shown and the window stays open with its ticks, so the user can correct
// them.
bool TEWZPZAttach::CloseQuery()
{
    if (ModalResult() != mrOk)
        return true;
    const QString refusal = m_attach->CloseRefusal();
    if (refusal.isEmpty())
        return true;
    ScreenError(refusal);
    return false;
}

// Returns whether OK was accepted, whatever Apply says; with Apply false the ticks are dropped
// with the dialog. The write has to come before the return, because the dialog owns the object
// that holds the ticks.
bool ExecuteWZPZAttach(const TWZPZAttach::TParams &Params, TShlEOpPo *Positions, bool Apply)
{
    TEWZPZAttach dialog(Params, Positions);
    const bool ok = dialog.ShowModal() == mrOk;
    if (ok && Apply)
        dialog.Attach().Apply();
    return ok;
}
