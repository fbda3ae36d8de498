/*
 * Leads the user through three or four pages, loads the payers for the choices made and hands them
 * to BalanceConfirmations::Print. The pages' widgets are the only store of the choices: Choice()
 * reads them afresh whenever payers are loaded or printed. Currencies are opened when a page is
 * first activated, payers when the date page is left. Both lists belong to the wizard and reach
 * their grids through data sources, which must be detached before a list is replaced or destroyed.
 */
#include "settlements/windows/confirmations/E_PotwSaldWizard.h"

#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

}   // namespace

TEPotwSaldWizard::TEPotwSaldWizard(bool NewForm, bool Keyed, TPresentMode Mode, QWidget *owner)
    : TEWizardPersist(owner), m_new(NewForm), m_keyed(Keyed), m_mode(Mode)
{
    setObjectName(NewForm ? u"EPotwSaldWizardNew"_s : u"EPotwSaldWizard"_s);
    SetCaption(Caption);
    m_currencySource = new TDataSource(Components());
    m_payerSource = new TDataSource(Components());
    const int pages = NewForm ? 4 : 3;
    int step = 0;
    // Each call counts one step, so it must be called once per page, in the order the pages are
    // added. In the four-page form the first call gives "(1/4)" and the currency page gets "krok
    // 2/4"; in the three-page form the currency page gets "krok 1/3".
    const auto title = [&](const QString &what) {
        ++step;
        return NewForm && step == 1 ? u"Wybór trybu wydruku (1/4)"_s
                                    : u"Potwierdzenie Sald (krok %1/%2)"_s.arg(step).arg(pages) + what;
    };

    // The group exists in both forms but gets buttons only in the four-page one; Choice() reads it
    // only there.
    Variant = new QButtonGroup(this);
    if (NewForm) {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        auto *box = new QGroupBox(u"Tryb wydruku"_s, page);
        auto *inner = new QVBoxLayout(box);
        for (qsizetype i = 0; i < BalanceConfirmations::Variants.size(); ++i) {
            auto *r = new QRadioButton(BalanceConfirmations::Variants[i], box);
            r->setObjectName(u"RBVariant%1"_s.arg(i));
            // The button's id is its index in Variants, which lets Choice() use checkedId()
            // directly as the variant number.
            Variant->addButton(r, int(i));
            inner->addWidget(r);
        }
        Variant->button(BalanceConfirmations::DefaultVariant())->setChecked(true);
        column->addWidget(box);
        column->addStretch();
        AddPage(page, title(QString()));
    }

    auto *currencyPage = new QWidget;
    auto *currencyColumn = new QVBoxLayout(currencyPage);
    currencyColumn->addWidget(wrapped(u"Proszę wybrać walutę, w której znajdują się dane do wydruku"_s, currencyPage));
    GridWaluty = new TGridList(currencyPage);
    GridWaluty->setObjectName(u"GLWaluty"_s);
    GridWaluty->SetOption(dgEditing, false);
    GridWaluty->SetDataSource(m_currencySource);
    currencyColumn->addWidget(GridWaluty, 1);
    ChkWszystkieWaluty = new QCheckBox(u"Wszystkie waluty"_s, currencyPage);
    ChkWszystkieWaluty->setObjectName(u"chk_waluty"_s);
    ChkWszystkieWaluty->setVisible(NewForm);
    currencyColumn->addWidget(ChkWszystkieWaluty);
    // Ticking every currency makes the grid's current row irrelevant, so the grid is disabled;
    // Choice() then ignores the row as well.
    connect(ChkWszystkieWaluty, &QCheckBox::toggled, this, [this](bool all) { GridWaluty->setEnabled(!all); });
    AddPage(currencyPage, title(QString()));

    auto *datePage = new QWidget;
    auto *dateColumn = new QVBoxLayout(datePage);
    dateColumn->addWidget(wrapped(u"Proszę wybrać datę dla której mają zostać przygotowane dane"_s, datePage));
    auto *form = new QFormLayout;
    EData = new QDateEdit(QDate::currentDate(), datePage);
    EData->setObjectName(u"JvDataWydruku"_s);
    EData->setCalendarPopup(true);
    EData->setDisplayFormat(u"yyyy-MM-dd"_s);
    form->addRow(u"&Data:"_s, EData);
    CBJezyk = new QComboBox(datePage);
    CBJezyk->setObjectName(u"CBJezyk"_s);
    CBJezyk->addItems(BalanceConfirmations::Languages);
    form->addRow(u"&Język:"_s, CBJezyk);
    dateColumn->addLayout(form);
    ChkSaldaZerowe = new QCheckBox(u"Drukuj salda zerowe"_s, datePage);
    ChkSaldaZerowe->setObjectName(u"chkSaldaZerowe"_s);
    ChkSaldaZerowe->setChecked(true);
    dateColumn->addWidget(ChkSaldaZerowe);
    dateColumn->addStretch();
    // The returned index is kept because the currency and date pages shift by one between the two
    // forms; NextButtonClick compares against it.
    DatePage = AddPage(datePage, title(QString()));

    auto *payersPage = new QWidget;
    auto *payersColumn = new QVBoxLayout(payersPage);
    payersColumn->addWidget(wrapped(u"Spacja zaznacza płatnika albo zdejmuje zaznaczenie. Bez zaznaczonego płatnika "
                                    "drukuje się potwierdzenie płatnika wskazanego kursorem."_s,
                                    payersPage));
    GridPozycje = new TGridList(payersPage);
    GridPozycje->setObjectName(u"GLPozycje"_s);
    GridPozycje->SetOption(dgEditing, false);
    GridPozycje->SetDataSource(m_payerSource);
    // Space is marked as handled so that the grid does not act on it as well.
    GridPozycje->OnKeyPress = [this](TGridList *, QKeyEvent *e, bool &handled) {
        if (e->key() == Qt::Key_Space) {
            TogglePayer();
            handled = true;
        }
    };
    // Ticked rows get a lighter shade of the highlight colour. The grid may be painted before any
    // payers are loaded, hence the test of m_payers.
    GridPozycje->OnGetCellParams = [this](TGridList *, TField *, QColor &background, QFont &) {
        TField *checked = m_payers ? m_payers->FindField(u"checked"_s) : nullptr;
        if (checked && checked->AsInteger() != 0)
            background = palette().color(QPalette::Highlight).lighter(170);
    };
    payersColumn->addWidget(GridPozycje, 1);
    PayersPage = AddPage(payersPage, title(u" Wybór pozycji"_s));

    SetupPageButtons(true);
    // The pages' titles count the steps themselves.
    SetRouteMapVisible(false);
    resize(640, 440);
}

// The lists are members and are destroyed right after this body, while the grids, being child
// widgets, live until the base class destructor. Detaching first keeps grids and sources from
// pointing at destroyed lists. An exception leaving a destructor would end the program, so it is
// swallowed here.
TEPotwSaldWizard::~TEPotwSaldWizard()
{
    try {
        GridWaluty->SetDataSource(nullptr);
        GridPozycje->SetDataSource(nullptr);
        m_currencySource->SetDataSet(nullptr);
        m_payerSource->SetDataSet(nullptr);
    } catch (...) {}
}

// Currency is -1 for all currencies, the idn of the grid's current row for one, and 0 when no
// currency list is open or it is empty. checkedId() and currentIndex() return -1 when nothing is
// selected, and max turns that into 0, the first entry.
TPotwSaldChoice TEPotwSaldWizard::Choice() const
{
    TPotwSaldChoice c;
    c.Variant = m_new ? std::max(0, Variant->checkedId()) : 0;
    c.Currency = 0;
    if (m_new && ChkWszystkieWaluty->isChecked())
        c.Currency = -1;
    else if (m_currencies && m_currencies->Active() && !m_currencies->IsEmpty())
        c.Currency = m_currencies->FieldByName(u"idn"_s)->AsInteger();
    c.Date = EData->date();
    c.ZeroBalances = ChkSaldaZerowe->isChecked();
    c.Language = std::max(0, CBJezyk->currentIndex());
    c.Keyed = m_keyed;
    return c;
}

// Opens the payers for the present choice and shows them. The source is detached first because
// assigning m_payers destroys the previous list. After an error m_payers is cleared, so payers
// read for an earlier choice cannot be printed with a new one. Both an error and an empty list
// show a message and return false.
bool TEPotwSaldWizard::LoadPayers()
{
    m_payerSource->SetDataSet(nullptr);
    try {
        m_payers = BalanceConfirmations::OpenPayers(Choice());
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        m_payers.reset();
        return false;
    }
    if (!m_payers || m_payers->IsEmpty()) {
        ScreenMessage(BalanceConfirmations::EmptyListText);
        return false;
    }
    m_payerSource->SetDataSet(m_payers.get());
    return true;
}

// Flips "checked" between 0 and 1 in the loaded list; any non-zero value counts as ticked and
// becomes 0. The whole viewport is repainted because the tick colours the entire row, not just the
// changed cell.
void TEPotwSaldWizard::TogglePayer()
{
    if (!m_payers || m_payers->IsEmpty())
        return;
    TField *checked = m_payers->FieldByName(u"checked"_s);
    m_payers->Edit();
    checked->SetAsInteger(checked->AsInteger() != 0 ? 0 : 1);
    m_payers->Post();
    GridPozycje->viewport()->update();
}

// The || calls LoadPayers only for the date page; other pages return true at once. Going back and
// leaving the date page again reads a new list, so earlier ticks are lost.
bool TEPotwSaldWizard::NextButtonClick(int index)
{
    // Leaving the date page reads the payers for what the pages hold.
    return index != DatePage || LoadPayers();
}

// The currencies are opened once and then kept. A failed opening leaves m_currencies null, so the
// next activation of a page tries again.
void TEPotwSaldWizard::ActivatePage()
{
    if (!m_currencies) {
        try {
            m_currencies = BalanceConfirmations::OpenCurrencies();
        } catch (const std::exception &e) {
            ScreenError(QString::fromUtf8(e.what()));
        }
        if (m_currencies) {
            for (TField *f : m_currencies->Fields())
                f->SetDisplayLabel(f->FieldName() == u"idn" ? u"Id"_s
                                   : f->FieldName() == u"Symbol" ? u"Symbol"_s
                                                                  : u"Nazwa waluty"_s);
            m_currencySource->SetDataSet(m_currencies.get());
        }
    }
    // Focus goes to the grid so that Space reaches its key handler without a click first.
    if (CurrentPage() == PayersPage)
        GridPozycje->setFocus();
}

// Payers already loaded are printed as they stand, with their ticks; they are read here only when
// there are none yet.
bool TEPotwSaldWizard::FinishWizard()
{
    if (!m_payers && !LoadPayers())
        return false;
    BalanceConfirmations::Print(m_payers.get(), Choice(), m_mode);
    return true;
}

// The request number decides both flags together: a request for the new wizard gets the four pages
// and the keyed list, any other gets neither.
bool ExecutePotwSald(int Request, TPresentMode Mode, QWidget *owner)
{
    TEPotwSaldWizard wizard(BalanceConfirmations::IsNewWizard(Request), BalanceConfirmations::IsNewWizard(Request),
                            Mode, owner);
    return wizard.Execute();
}
