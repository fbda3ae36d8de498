/*
 * Leads the user through planning one delivery trip, with Planning doing the server work behind
 * each page. NextButtonClick runs when a page is left and prepares what the next one needs:
 * districts from the date, planner lines from the district, and finally the saved trip.
 * ActivatePage fills what has to be fresh on entry, namely the history, the summary and the trip
 * form. Each grid stays bound to one data source for its whole life, and the data sets behind the
 * sources are swapped, so a source is detached before its data set is replaced. Marks go to the
 * server line by line, and the summary is read again after each one.
 */
#include "orders/planning/windows/E_PlanowanieWyjazdow_Wizard.h"

#include "grids/JDBGrid.h"
#include "trade/editors/windows/DataSetChoiceBox.h"

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "datasets/ControlsDisabled.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One shown column: the field's name, its heading and its display width.
struct TTripColumn {
    const char16_t *Name, *Label;
    int Width;
};

// Hides and locks every field first, then brings back the listed ones in list order. A listed name
// the data set lacks is skipped without using up a position: if the second of three is missing,
// the third gets index 1. A caller that must write to a field has to lift its read-only flag
// afterwards.
void showTripColumns(TDataSet *Rows, std::initializer_list<TTripColumn> Shown)
{
    for (int i = 0; i < Rows->FieldCount(); ++i) {
        Rows->Fields()[i]->SetVisible(false);
        Rows->Fields()[i]->SetReadOnly(true);
    }
    int index = 0;
    for (const TTripColumn &c : Shown)
        if (TField *f = Rows->FindField(QString::fromUtf16(c.Name))) {
            f->SetDisplayLabel(QString::fromUtf16(c.Label));
            f->SetDisplayWidth(c.Width);
            f->SetVisible(true);
            f->SetIndex(index++);
        }
}

// Makes a grid without cell editing, bound to a source that may still be empty. Rows appear later,
// when a data set is put into that source, so the grid itself needs no further handling.
TGridList *tripGrid(QWidget *parent, const QString &name, const QString &empty, TDataSource *source)
{
    auto *g = new TGridList(parent);
    g->setObjectName(name);
    g->SetOption(dgEditing, false);
    g->SetEmptyText(empty);
    g->SetDataSource(source);
    return g;
}

}   // namespace

// The four sources are made in the initialiser list because the grids built in the body bind to
// them at once. No data is loaded here; the data sets stay null until the pages ask for them.
TEplanowanieWyjazdowWizard::TEplanowanieWyjazdowWizard(QWidget *owner)
    : TEWizardPersist(owner),
      m_districtsSource(std::make_unique<TDataSource>()),
      m_plannerSource(std::make_unique<TDataSource>()),
      m_summarySource(std::make_unique<TDataSource>()),
      m_historySource(std::make_unique<TDataSource>())
{
    setObjectName(u"EplanowanieWyjazdowWizard"_s);
    SetCaption(WizardCaption);

    auto *termin = new QWidget;
    auto *tf = new QFormLayout(termin);
    DateEdit = new QDateEdit(QDate::currentDate(), termin);
    DateEdit->setObjectName(u"DateEdit"_s);
    DateEdit->setCalendarPopup(true);
    DateEdit->setDisplayFormat(u"yyyy-MM-dd"_s);
    tf->addRow(u"Wybierz termin: "_s, DateEdit);
    AddPage(termin, u"Wybór terminu"_s);

    auto *rewir = new QWidget;
    auto *rl = new QVBoxLayout(rewir);
    GridRewir = tripGrid(rewir, u"GridRewir"_s, u"Brak rewirów"_s, m_districtsSource.get());
    GridRewir->SetOption(dgRowSelect, true);
    rl->addWidget(GridRewir, 1);
    AddPage(rewir, u"Trasa do wyjazdów"_s);

    auto *planer = new QWidget;
    auto *pl = new QVBoxLayout(planer);
    auto *split = new QSplitter(Qt::Horizontal, planer);
    auto *left = new QSplitter(Qt::Vertical, split);
    GridPlaner = tripGrid(left, u"GridPlaner"_s, u"Brak pozycji"_s, m_plannerSource.get());
    auto *summary = new QWidget(left);
    auto *sl = new QVBoxLayout(summary);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(new QLabel(u" Podsumowanie wyjazdu   "_s, summary));
    GridSummary = tripGrid(summary, u"GridSummary"_s, u"Brak pozycji"_s, m_summarySource.get());
    sl->addWidget(GridSummary, 1);
    auto *history = new QWidget(split);
    auto *hl = new QVBoxLayout(history);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new QLabel(u" Historia wyjazdów"_s, history));
    GridHistory = tripGrid(history, u"GridHistory"_s, u"Brak wyjazdów"_s, m_historySource.get());
    hl->addWidget(GridHistory, 1);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    pl->addWidget(split, 1);
    AddPage(planer, u"Planer wyjazdów"_s);

    auto *wyjazd = new QWidget;
    auto *wf = new QFormLayout(wyjazd);
    ENrWewn = new QLineEdit(wyjazd);
    ENrWewn->setObjectName(u"ENrWewn"_s);
    ENrWewn->setMaxLength(50);
    wf->addRow(u"Wyjazd:"_s, ENrWewn);
    ETemat = new QLineEdit(wyjazd);
    ETemat->setObjectName(u"ETemat"_s);
    ETemat->setMaxLength(250);
    wf->addRow(u"Symbol:"_s, ETemat);
    EStartTime = new QDateEdit(QDate::currentDate(), wyjazd);
    EStartTime->setObjectName(u"EStartTime"_s);
    EStartTime->setCalendarPopup(true);
    EStartTime->setDisplayFormat(u"yyyy-MM-dd"_s);
    wf->addRow(u"Termin realizacji::"_s, EStartTime);
    CBTrasa = new TDataSetChoiceBox(wyjazd);
    CBTrasa->setObjectName(u"CBTrasa"_s);
    wf->addRow(u"Trasa:"_s, CBTrasa);
    CBKierowca = new TDataSetChoiceBox(wyjazd);
    CBKierowca->setObjectName(u"CBKierowca"_s);
    wf->addRow(u"Kierowca:"_s, CBKierowca);
    EKasa = new QLineEdit(wyjazd);
    EKasa->setObjectName(u"EKasa"_s);
    EKasa->setMaxLength(50);
    wf->addRow(u"Nr kasy fiskalnej:"_s, EKasa);
    CBSamochod = new TDataSetChoiceBox(wyjazd);
    CBSamochod->setObjectName(u"CBSamochod"_s);
    wf->addRow(u"Samochód:"_s, CBSamochod);
    AddPage(wyjazd, u"Tworzenie wyjazdu"_s);

    auto *koniec = new QWidget;
    auto *kl = new QVBoxLayout(koniec);
    LWynik = new QLabel(koniec);
    LWynik->setObjectName(u"LWynik"_s);
    LWynik->setWordWrap(true);
    kl->addWidget(LWynik);
    kl->addStretch(1);
    AddPage(koniec, u"Budowanie wyjazdu"_s);

    SetupPageButtons(true);
    // The end page offers Back, Finish and Cancel, but no Next. It is set after the general button
    // setup so that this choice is the one that stands.
    SetPageButtons(JvWP_BudowanieWyjazdu, wbBack | wbFinish | wbCancel);
    SetRouteMapVisible(false);

    connect(EStartTime, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        // Warns only for a valid date that differs from the planning day. With the day on the
        // 10th, a change to the 11th warns and a change back to the 10th does not. The flag is
        // false until openTripPage has filled the form.
        if (m_warnArmed && d.isValid() && d != Planning.Day)
            ScreenWarning(TTripPlanning::DateChangeWarning);
    });

    // Makes one action and hangs it on both grids, where it also forms the right-click menu. The
    // shortcut context limits the keys to a focused grid or its children, so Ctrl+U typed in a
    // text field elsewhere in the wizard does not reach the handler.
    const auto action = [this](const QString &Caption, const char *Name, const QKeySequence &Key, auto Handler) {
        auto *a = new QAction(Caption, this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        for (TGridList *g : {GridPlaner, GridRewir}) {
            g->addAction(a);
            g->setContextMenuPolicy(Qt::ActionsContextMenu);
        }
        connect(a, &QAction::triggered, this, Handler);
        return a;
    };
    ActionZaznacz = action(u"Zaznacz"_s, "ActionZaznacz", QKeySequence(Qt::CTRL | Qt::Key_T), [this] { SetTripMark(1, false); });
    ActionOdznacz = action(u"Odznacz"_s, "ActionOdznacz", QKeySequence(Qt::CTRL | Qt::Key_U), [this] { SetTripMark(0, false); });
    ActionZaznaczWszystkie = action(u"Zaznacz wszystkie"_s, "ActionZaznaczWszystkie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), [this] { SetTripMark(1, true); });
    ActionOdznaczWszystkie = action(u"Odznacz wszystkie"_s, "ActionOdznaczWszystkie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U), [this] { SetTripMark(0, true); });
    // Space on the planner turns the line's mark over; on the districts it
    // does nothing (they have no mark).
    GridPlaner->OnKeyPress = [this](TGridList *, QKeyEvent *e, bool &handled) {
        // Space with a modifier is left to the grid's own handling.
        if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
            ToggleTripMark();
            handled = true;
        }
    };
    GridHistory->OnGetCellParams = [](TGridList *g, TField *, QColor &, QFont &font) {
        TField *f = g->DataSet() ? g->DataSet()->FindField(u"Font"_s) : nullptr;
        const QString kind = f ? f->AsString() : QString();
        // Everything but STRIKE is bold, including an empty value or a data set without the Font
        // field. A RED row is therefore bold here and gets its colour from the handler below.
        font.setBold(kind != u"STRIKE"_s);
        font.setStrikeOut(kind == u"STRIKE"_s);
    };
    GridHistory->OnGetCellTextColor = [](TGridList *g, TField *, QColor &text) {
        TField *f = g->DataSet() ? g->DataSet()->FindField(u"Font"_s) : nullptr;
        // The invalid QColor means that no colour is chosen here for rows other than RED.
        text = f && f->AsString() == u"RED"_s ? QColor(Qt::red) : QColor();
    };
    resize(960, 520);
}

// Detaches the data sets while both they and the sources still exist. The grids are child widgets
// and are destroyed later, by the base class, so they must not be left looking at rows that the
// members have already freed.
TEplanowanieWyjazdowWizard::~TEplanowanieWyjazdowWizard()
{
    for (TDataSource *s : {m_districtsSource.get(), m_plannerSource.get(), m_summarySource.get(), m_historySource.get()})
        s->SetDataSet(nullptr);
}

// Marks the current row; the caller must have checked that there is one. The row is posted locally
// before the mark is sent, and the summary is read last because it has to reflect the new mark. If
// sending throws, the local mark is already posted, while the counter and the summary keep their
// former state.
void TEplanowanieWyjazdowWizard::markRow(int Value)
{
    TDataSet *ds = m_planner.get();
    ds->Edit();
    ds->FieldByName(u"checked"_s)->SetAsInteger(Value);
    ds->Post();
    Planning.SendTripOrderMark(ds->FieldByName(u"GUID_zmpo"_s)->AsString(), Value);
    ++m_marksSent;
    reloadSummary();
}

// Does nothing without an open, non-empty planner. For all lines it runs markRow per row, so 40
// lines mean 40 marks sent and 40 summary reads. An exception ends the walk with a message: rows
// already done keep their marks, and the cursor is not sent back to the first row.
void TEplanowanieWyjazdowWizard::SetTripMark(int Value, bool All)
{
    TDataSet *ds = m_planner.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    try {
        if (!All) {
            markRow(Value);
            return;
        }
        {
            // The block ends the freeze before First is called, so the grid is live again when the
            // cursor returns to the top.
            TControlsDisabled frozen(ds);
            for (ds->First(); !ds->Eof(); ds->Next())
                markRow(Value);
        }
        ds->First();
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

// Checks the data set itself because it reads the mark before SetTripMark gets to make the same
// checks. A mark of 0 becomes 1 and any other value becomes 0.
void TEplanowanieWyjazdowWizard::ToggleTripMark()
{
    TDataSet *ds = m_planner.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    SetTripMark(ds->FieldByName(u"checked"_s)->AsInteger() == 0 ? 1 : 0, false);
}

void TEplanowanieWyjazdowWizard::reloadSummary()
{
    // The assignment below destroys the old summary, so the source has to let go of it first. If
    // the load throws, the source stays detached and the grid shows no rows.
    m_summarySource->SetDataSet(nullptr);
    m_summary = Planning.LoadTripSummary();
    ++m_summaryLoads;
    showTripColumns(m_summary.get(), {{u"towrsymb", u"Symbol", 12}, {u"towrnazwa", u"Nazwa", 24}, {u"Ilosc", u"Ilość", 9},
                                  {u"Ilosc_ALL", u"Ilość wszystkich", 9}, {u"towrwagasuma", u"Waga", 9},
                                  {u"towrwagasuma_ALL", u"Waga wszystkich", 9}});
    m_summarySource->SetDataSet(m_summary.get());
}

// Does the work of the page being left. It answers false when there is no district to go on with
// or when a call throws, after telling the user why.
bool TEplanowanieWyjazdowWizard::NextButtonClick(int index)
{
    try {
        switch (index) {
        case JvWP_Termin:
            m_districtsSource->SetDataSet(nullptr);
            m_districts = Planning.InitTripPlanning(DateEdit->date());
            showTripColumns(m_districts.get(), {{u"Nazwa", u"Trasa", 34}, {u"TerminRealizacji", u"Termin realizacji", 12},
                                            {u"IleKontrah", u"Ile kontrah.", 8}, {u"IleZam", u"Ilość zamówień", 8}});
            m_districtsSource->SetDataSet(m_districts.get());
            return true;
        case JvWP_Rewir:
            if (!m_districts || m_districts->IsEmpty()) {
                ScreenWarning(u"Brak rewirów"_s);
                return false;
            }
            // The district is the row the cursor stands on. It has to be set before the planner is
            // loaded, because LoadTripPlanner takes no argument and works from what Planning
            // holds.
            Planning.SetTripDistrict(m_districts->FieldByName(u"Rew_GUID"_s)->AsString());
            m_plannerSource->SetDataSet(nullptr);
            m_planner = Planning.LoadTripPlanner();
            showTripColumns(m_planner.get(), {{u"checked", u" ", 3}, {u"numer_na_trasie", u"Nr trasa", 5},
                                          {u"kontrsymbol", u"Kontrah", 12}, {u"towrsymb", u"Towar", 12},
                                          {u"towrnazwa", u"Nazwa towaru", 24}, {u"ilosc", u"Ilość", 9},
                                          {u"towrwagasuma", u"Waga zam.", 9}});
            // showTripColumns has locked every field, and markRow must be able to write this one.
            // The grid has editing off, so the user still changes it through the mark commands
            // only.
            m_planner->FieldByName(u"checked"_s)->SetReadOnly(false);
            m_planner->FieldByName(u"checked"_s)->OnGetText = [](TField *f, QString &text, bool) {
                text = f->AsInteger() == 1 ? u"✔"_s : QString();
            };
            m_plannerSource->SetDataSet(m_planner.get());
            return true;
        case JvWP_Wyjazdy: {
            TTripPlanning::TTrip trip;
            trip.NrWewn = ENrWewn->text().trimmed();
            trip.Temat = ETemat->text().trimmed();
            trip.StartTime = EStartTime->date();
            trip.AreaGUID = CBTrasa->KeyAt(CBTrasa->currentIndex());
            // Without a key from the list the trip takes the district chosen on the second page.
            if (trip.AreaGUID.isEmpty())
                trip.AreaGUID = Planning.District;
            trip.KierowcaGUID = CBKierowca->KeyAt(CBKierowca->currentIndex());
            // The driver goes in twice: the key as KierowcaGUID and the text shown in the box as
            // Opis.
            trip.Opis = CBKierowca->currentText();
            trip.KasaFiskalna = EKasa->text().trimmed();
            // toInt gives 0 for an empty or non-numeric key, so a missing choice is stored as 0.
            trip.Samochod = CBSamochod->KeyAt(CBSamochod->currentIndex()).toInt();
            QString message;
            // The message comes back through the pointer and is put on the end page's label before
            // that page is shown.
            m_savedTrip = Planning.SaveTrip(trip, &message);
            LWynik->setText(message);
            return true;
        }
        // The planner page has nothing to do here, as its marks were sent when they were made.
        default:
            return true;
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
}

// Runs at each entry to the trip page. The lists are refilled and the start date goes back to the
// planning day, while the typed trip number, symbol and cash register are left as they were. The
// warning is off meanwhile, so that filling the form cannot raise it.
void TEplanowanieWyjazdowWizard::openTripPage()
{
    m_warnArmed = false;
    CBTrasa->SetRows(Planning.UserDistricts(), u"Nazwa"_s, u"GUID"_s, true);
    // A district the user's list does not hold still goes to the trip.
    CBTrasa->SetCurrentKey(Planning.District);
    CBKierowca->SetRows(Planning.Drivers(), u"Kierowca_NazwiskoImie"_s, u"osobaGUID"_s, true);
    CBSamochod->SetRows(Planning.Vehicles(), u"valuex"_s, u"klucz"_s, true);
    CBSamochod->setCurrentIndex(0);
    EStartTime->setDate(Planning.Day);
    m_warnArmed = true;
}

// Loads on entry rather than on Next, so that coming back to a page refreshes it too. A failed
// load is reported and the page stays open.
void TEplanowanieWyjazdowWizard::ActivatePage()
{
    try {
        switch (CurrentPage()) {
        case JvWP_Termin:
            DateEdit->setFocus();
            DateEdit->setSelectedSection(QDateTimeEdit::YearSection);
            break;
        case JvWP_Rewir:
            GridRewir->setFocus();
            break;
        case JvWP_PlanerZam:
            m_historySource->SetDataSet(nullptr);
            m_history = Planning.LoadTripHistory();
            showTripColumns(m_history.get(), {{u"Dzien", u"Dzień", 10}, {u"IleZam", u"Ilość zam", 6}, {u"Nrwewn", u"Nr wewn", 12}});
            m_historySource->SetDataSet(m_history.get());
            // This read counts as well: entering the page and marking two lines gives 2 marks sent
            // and 3 summary loads.
            reloadSummary();
            GridPlaner->setFocus();
            break;
        case JvWP_Wyjazdy:
            openTripPage();
            ENrWewn->setFocus();
            break;
        default:
            break;
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

bool ShowTripPlanningWizard(const QString &Text)
{
    TEplanowanieWyjazdowWizard wizard;
    // The argument has to be in place before Execute starts the pages.
    wizard.Planning.Args.Action = Text;
    return wizard.Execute();
}
