/*
 * Shows the currency list beside the rate history of its current row, for browsing or for choosing
 * a rate. Prepare sets up the mode and the data, Run shows the window and hands the choice back
 * through its reference parameters, and the free functions at the end wrap this for callers. A
 * move in the list reaches currencyChanged, which reopens the rates and refreshes the history. The
 * member m_shownCurrency remembers whose history is loaded, so moves within the same currency cost
 * nothing.
 */
#include "dictionaries/currencies/windows/LWalutyKursy.h"

#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/currencies/windows/EWaluty.h"

#include "grids/JDBGrid.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/UiTypes.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

TLWalutyKursy::TLWalutyKursy(TDWaluty *Module, QWidget *owner)
    : TDialogForm(owner), m_module(Module ? Module : DWaluty())
{
    setObjectName(QStringLiteral("LWalutyKursy"));
    SetCaption(QStringLiteral("Waluty i ich kursy"));
    SetPosition(poScreenCenter);
    DSWaluty = new TDataSource(Components());
    DSKursy = new TDataSource(Components());

    // The currency list with the flags.
    m_listPanel = new QWidget;
    GL = new TGridList(m_listPanel);
    GL->setObjectName(QStringLiteral("GL"));
    GL->SetDataSource(DSWaluty);
    GL->SetOption(dgEditing, false);
    GL->SetOption(dgRowSelect, true);
    GL->SetFixedGraphicSize(false);
    GL->OnNeedGraphic = [this](TGridList *, int, TAlignBmp &, QPixmap &graphic) {
        // The grid's graphic goes into its first column, the flag's column.
        m_module->GetFlagGraphic(1, graphic);
    };
    ListBtn = new TButton(m_listPanel);
    ListBtn->setObjectName(QStringLiteral("ListBtn"));
    ListBtn->setText(QStringLiteral("Zapisz listę walut w bazie"));
    connect(ListBtn, &QPushButton::clicked, this, [this] { StoreList(); });
    auto *listColumn = new QVBoxLayout(m_listPanel);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(GL, 1);
    listColumn->addWidget(ListBtn);

    // The history with its description and commands.
    auto *historyPanel = new QWidget;
    LOpis = new QLabel(historyPanel);
    LOpis->setObjectName(QStringLiteral("LOpis"));
    QFont big = LOpis->font();
    big.setBold(true);
    LOpis->setFont(big);
    LSymbol = new QLabel(historyPanel);
    LSymbol->setObjectName(QStringLiteral("LSymbol"));
    LTabKurs = new QLabel(historyPanel);
    LTabKurs->setObjectName(QStringLiteral("LTabKurs"));
    ToolBar = new QToolBar(historyPanel);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ActionNew = ToolBar->addAction(QStringLiteral("Nowa pozycja"));
    ActionEdit = ToolBar->addAction(QStringLiteral("Edycja pozycji"));
    ActionDelete = ToolBar->addAction(QStringLiteral("Usuń pozycję"));
    ActionDelete->setVisible(false);
    ActionDelete->setEnabled(false);
    ActionCurrentRate = ToolBar->addAction(QStringLiteral("Przejdź do aktualnego kursu"));
    connect(ActionNew, &QAction::triggered, this, [this] { EditRate(TEWaluty::ModeAppend); });
    connect(ActionEdit, &QAction::triggered, this, [this] { EditRate(TEWaluty::ModeEdit); });
    connect(ActionCurrentRate, &QAction::triggered, this, [this] { GoToCurrentRate(); });
    GLKursy = new TGridList(historyPanel);
    GLKursy->setObjectName(QStringLiteral("GLKursy"));
    GLKursy->SetDataSource(DSKursy);
    GLKursy->SetOption(dgEditing, false);
    GLKursy->SetOption(dgRowSelect, true);
    // A double click accepts the row in both choosing modes; while browsing it does nothing, so
    // the window is not closed by accident.
    connect(GLKursy, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_mode != lmBrowse)
            SetModalResult(mrOk);
    });
    auto *heading = new QHBoxLayout;
    heading->addWidget(LOpis);
    heading->addWidget(LSymbol);
    heading->addStretch();
    auto *historyColumn = new QVBoxLayout(historyPanel);
    historyColumn->setContentsMargins(0, 0, 0, 0);
    historyColumn->addLayout(heading);
    historyColumn->addWidget(LTabKurs);
    historyColumn->addWidget(ToolBar);
    historyColumn->addWidget(GLKursy, 1);

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(m_listPanel);
    splitter->addWidget(historyPanel);
    splitter->setStretchFactor(1, 1);
    fitListWidth();

    PanelButtons = new TPanel;
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    ChoiceBtn = new TButton(QStringLiteral("OK"), mrOk, PanelButtons);
    ChoiceBtn->setObjectName(QStringLiteral("ChoiceBtn"));
    ChoiceBtn->setDefault(true);
    CloseCancelBtn = new TButton(QStringLiteral("&Anuluj"), mrCancel, PanelButtons);
    CloseCancelBtn->setObjectName(QStringLiteral("CloseCancelBtn"));
    CloseCancelBtn->SetCancel(true);
    auto *buttons = new QHBoxLayout(PanelButtons);
    buttons->addStretch();
    buttons->addWidget(ChoiceBtn);
    buttons->addWidget(CloseCancelBtn);

    auto *column = new QVBoxLayout(this);
    column->addWidget(splitter, 1);
    column->addWidget(PanelButtons);
    resize(900, 480);

    // Listening to the selection model catches each change of the current row, by mouse, by
    // keyboard or from code. It is connected last, when the labels and actions that the handler
    // updates exist.
    connect(GL->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { currencyChanged(); });
}

TLWalutyKursy::~TLWalutyKursy() = default;

// The answer -1 means no list, a closed list or an empty one. It differs from 0, which is the base
// currency, so callers that need a foreign currency test for a value above 0.
int TLWalutyKursy::CurrentCurrency() const
{
    TDataSet *list = DSWaluty->DataSet();
    return list && list->Active() && !list->IsEmpty() ? list->FieldByName(QStringLiteral("IDN"))->AsInteger() : -1;
}

// Both grids get their datasets before anything is located, and the currency is located before the
// rates are opened, because the history follows the current currency. The day is looked up last,
// in the history just loaded.
void TLWalutyKursy::Prepare(int Mode, int Currency, TDateTime Day)
{
    m_mode = Mode;
    const bool choosing = Mode != lmBrowse;
    ChoiceBtn->setText(choosing ? QStringLiteral("Wybierz") : QStringLiteral("OK"));
    // Choosing a currency and a rate goes by double click or Enter; the
    // panel shows while browsing and while choosing a rate of one currency.
    PanelButtons->setVisible(Mode != lmChooseCurrency);
    m_listPanel->setVisible(Mode != lmChooseRate);
    ListBtn->setVisible(m_module->LocalList() != nullptr);

    DSWaluty->SetDataSet(m_module->ShownList());
    DSKursy->SetDataSet(m_module->qrSubKursy());
    // CurrentRateTable is a callback that may be unset, so it is tested before it is called; unset
    // means that no single table is selected.
    if (m_module->CurrentRateTable) {
        const int table = m_module->CurrentRateTable();
        // The name is looked up only in an open table list; otherwise the label shows its prefix
        // with an empty name.
        const QString name = VarToStr(m_module->cdsTabeleKursowe()->Active()
                                          ? m_module->cdsTabeleKursowe()->Lookup(QStringLiteral("idn"), Variant(table),
                                                                                 QStringLiteral("nazwa"))
                                          : Variant());
        LTabKurs->setText(QStringLiteral("Tabelka kursów: ") + name);
        LTabKurs->setVisible(true);
    } else {
        LTabKurs->setVisible(false);
    }
    if (TDataSet *list = DSWaluty->DataSet(); list && list->Active())
        list->Locate(QStringLiteral("IDN"), Variant(Currency));
    m_module->OpenRates();
    // Called directly and not left to the row signal, since the list may already stand on the
    // wanted currency and then no row change is told.
    RefreshHistory();
    if (Day > 1)
        LocateDay(Day);
}

// On cancel the reference parameters keep the caller's values. On acceptance the currency is
// written in any case, but the day, rate and table number only when the history has a row. With an
// empty history the call still answers ChooseRateChosen and those three stay as they came in.
int TLWalutyKursy::Run(int Mode, int &Currency, TDateTime &Day, QString &TableNumber, double &Rate)
{
    Prepare(Mode, Currency, Day);
    if (ShowModal() != mrOk)
        return ChooseRateCancelled;
    TDataSet *history = DSKursy->DataSet();
    Currency = CurrentCurrency();
    if (history && history->Active() && !history->IsEmpty()) {
        Day = history->FieldByName(QStringLiteral("data"))->AsDateTime();
        Rate = history->FieldByName(QStringLiteral("kurs"))->AsFloat();
        TableNumber = history->FieldByName(QStringLiteral("numer_tab_kurs"))->AsString();
    }
    return ChooseRateChosen;
}

void TLWalutyKursy::RefreshHistory()
{
    TJSQLClientDataSet *history = m_module->qrSubKursy();
    // The filter is lifted before the history is reopened and set again afterwards with the table
    // that is current now. For table 3 it reads "Idn_tab_kurs=3"; without a rate table the history
    // stays unfiltered.
    history->SetFiltered(false);
    m_module->OpenHistory();
    // Noting the currency here lets currencyChanged skip the row signals that follow for the same
    // currency.
    m_shownCurrency = CurrentCurrency();
    if (m_module->CurrentRateTable) {
        history->SetFilter(QStringLiteral("Idn_tab_kurs=%1").arg(m_module->CurrentRateTable()));
        history->SetFiltered(true);
    }
    const int currency = CurrentCurrency();
    TDataSet *list = DSWaluty->DataSet();
    // The test is for 0 and above, so the base currency shows its name and symbol too; only -1
    // clears the labels.
    LOpis->setText(list && currency >= 0 ? list->FieldByName(QStringLiteral("Opis"))->AsString() : QString());
    LSymbol->setText(list && currency >= 0 ? list->FieldByName(QStringLiteral("Symbol"))->AsString() : QString());
    updateActions();
}

// The time of day is cut off before the search, so a value of 18:30 on some day looks for that
// day's row. A closed history also gives false.
bool TLWalutyKursy::LocateDay(TDateTime Day)
{
    TJSQLClientDataSet *history = m_module->qrSubKursy();
    return history->Active() && history->Locate(QStringLiteral("data"), Variant::FromDateTime(DateOf(Day)));
}

// Looks for yesterday in the loaded history first and asks the module only when the row is
// missing. The history must then be refreshed before the second search, or a newly stored rate
// would not be seen. If there is still no such row, the second search finds nothing and no message
// is shown.
void TLWalutyKursy::GoToCurrentRate()
{
    const TDateTime yesterday = m_module->Today() - 1;
    if (LocateDay(yesterday))
        return;
    m_module->GetKursYesterday(CurrentCurrency(), 0);
    RefreshHistory();
    LocateDay(yesterday);
}

void TLWalutyKursy::EditRate(int EditorMode)
{
    // Leaves out the base currency (0) and an empty list (-1), which have no rates to edit here.
    if (CurrentCurrency() <= 0)
        return;
    TJSQLClientDataSet *history = m_module->qrSubKursy();
    // The key is taken before the editor runs, because the refresh afterwards reopens the history
    // and loses the current row. For a new rate, or an edit without a row, it stays empty and no
    // row is looked up again.
    const Variant key = EditorMode == TEWaluty::ModeEdit && history->Active() && !history->IsEmpty()
                            ? history->FieldByName(QStringLiteral("idn"))->Value()
                            : Variant();
    // The editor's answer is not used: the history is refreshed after a cancel as well.
    ExecuteRateEditor(m_module, key, EditorMode);
    RefreshHistory();
    if (key.HasValue())
        history->Locate(QStringLiteral("idn"), key);
}

void TLWalutyKursy::StoreList()
{
    if (m_module->StoreLocalList() > 0) {
        // Once the list is stored, the module may show a different dataset, so the grid is
        // attached again and the button's visibility is worked out anew.
        DSWaluty->SetDataSet(m_module->ShownList());
        ListBtn->setVisible(m_module->LocalList() != nullptr);
        // The value -2 matches no answer of CurrentCurrency for an empty list, so the call below
        // reloads the rates even when the new list stands on the same currency as the old one.
        m_shownCurrency = -2;
        currencyChanged();
    }
}

void TLWalutyKursy::currencyChanged()
{
    // The grid tells every move of its current row; the rates follow the
    // currency only when it changed.
    if (CurrentCurrency() == m_shownCurrency)
        return;
    // The default day is set before the rates are opened, so that opening them already works with
    // yesterday.
    m_module->DefaultRateDay = m_module->Today() - 1;
    if (m_module->cdsWaluty()->Active())
        m_module->OpenRates();
    RefreshHistory();
}

void TLWalutyKursy::updateActions()
{
    // Rates can be edited only while the grid shows the module's own currency dataset; with
    // another list, such as one from the local file, all three actions are off.
    const bool foreign = CurrentCurrency() > 0 && DSWaluty->DataSet() == m_module->cdsWaluty();
    ActionNew->setEnabled(foreign);
    // Editing also needs an open history with at least one row, while a new rate can be added to
    // an empty one.
    ActionEdit->setEnabled(foreign && m_module->qrSubKursy()->Active() && !m_module->qrSubKursy()->IsEmpty());
    ActionCurrentRate->setEnabled(foreign);
}

void TLWalutyKursy::fitListWidth()
{
    // The list shows the code, the name and the symbol of a currency.
    m_listPanel->setMinimumWidth(fontMetrics().averageCharWidth() * 52);
}

void TLWalutyKursy::changeEvent(QEvent *event)
{
    TDialogForm::changeEvent(event);
    // The minimum width was computed from the old font, so it is worked out again when the font
    // changes.
    if (event->type() == QEvent::FontChange)
        fitListWidth();
}

void TLWalutyKursy::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    // In this mode the list is hidden, so the focus has to go to the history.
    if (m_mode == lmChooseRate)
        GLKursy->setFocus();
    else
        GL->setFocus();
}

int ShowCurrencyRatesWindow(int Mode, int &Currency, TDateTime &Day, QString &TableNumber, double &Rate,
                            TDWaluty *Module)
{
    TDWaluty *module = Module ? Module : DWaluty();
    if (!module)
        return ChooseRateCancelled;
    auto window = std::make_unique<TLWalutyKursy>(module);
    // The values are copied into the caller's variables inside Run, before the window is freed on
    // return.
    return window->Run(Mode, Currency, Day, TableNumber, Rate);
}

int BrowseCurrencyRates(TDWaluty *Module)
{
    TDWaluty *module = Module ? Module : DWaluty();
    if (!module)
        return ChooseRateCancelled;
    // Without an open, filled currency list the window starts from currency 0.
    int currency = module->cdsWaluty()->Active() && !module->cdsWaluty()->IsEmpty()
                       ? module->cdsWaluty()->FieldByName(QStringLiteral("IDN"))->AsInteger()
                       : 0;
    TDateTime day = module->Today() - 1;
    // The number and the rate only satisfy the parameters; browsing throws away what comes back in
    // them.
    QString number;
    double rate = 0;
    return ShowCurrencyRatesWindow(TLWalutyKursy::lmBrowse, currency, day, number, rate, module);
}

int ChooseCurrencyRate(int Currency, TDateTime &Day, double &Rate, QString &TableNumber, TDWaluty *Module)
{
    TDWaluty *module = Module ? Module : DWaluty();
    if (!module)
        return ChooseRateCancelled;
    if (Currency == 0) {
        // The base currency's rate is always 1: its information, no choice.
        module->GetKurs(0, 0, Day);
        // The caller gets the cancelled answer although nobody was asked, so it should not read it
        // as a refusal by the user.
        return ChooseRateCancelled;
    }
    return ShowCurrencyRatesWindow(TLWalutyKursy::lmChooseRate, Currency, Day, TableNumber, Rate, module);
}
