/*
 * Runs a three-page wizard: periods, choice of counterparties, creation of corrections.
 * NextButtonClick on the first page sends the periods and then loads the list into
 * m_counterparties, which the grid shows through m_source. The check marks are kept in the field
 * "checked" of that dataset as "1" or "0", and runCreation reads them back from there.
 * ActivatePage starts the creation once per wizard object, on the first entry to the last page.
 */
#include "trade/registers/windows/E_Kompens3_Wizard.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QDateEdit *kmp3DateEdit(const char *Name)
{
    auto *e = new QDateEdit;
    e->setObjectName(QString::fromLatin1(Name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(u"yyyy-MM-dd"_s);
    return e;
}

// "od ... do ..." in a titled box.
QGroupBox *kmp3PeriodBox(const QString &Title, QDateEdit *From, QDateEdit *To)
{
    auto *box = new QGroupBox(Title);
    auto *row = new QHBoxLayout(box);
    row->addWidget(new QLabel(u"od"_s));
    row->addWidget(From);
    row->addWidget(new QLabel(u"do"_s));
    row->addWidget(To);
    row->addStretch(1);
    return box;
}

// Makes one column visible with its caption and width. A null dataset or an absent field is passed
// over, so the list still opens when a column is not there.
void kmp3Label(TClientDataSet *Rows, const char *Name, const QString &Label, int Width)
{
    if (TField *f = Rows ? Rows->FindField(QString::fromLatin1(Name)) : nullptr) {
        f->SetDisplayLabel(Label);
        f->SetDisplayWidth(Width);
        f->SetVisible(true);
    }
}

}   // namespace

// The pages are added in the order of TPage, because NextButtonClick, ActivatePage and runCreation
// address them by those numbers. The grid starts as null and is made together with the second
// page, its parent.
TEKompens3_Wizard::TEKompens3_Wizard(QWidget *owner)
    : TEWizardPersist(owner), EZwrotyOd(kmp3DateEdit("EZwrotyOd")), EZwrotyDo(kmp3DateEdit("EZwrotyDo")),
      ESprzedazOd(kmp3DateEdit("ESprzedazOd")), ESprzedazDo(kmp3DateEdit("ESprzedazDo")), GridKontrahenci(nullptr),
      Raport(new QTextEdit), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"EKompens3_Wizard"_s);
    SetCaption(Caption);

    auto *termin = new QWidget;
    auto *tl = new QVBoxLayout(termin);
    tl->addWidget(kmp3PeriodBox(u"Okres rozliczenia zwrotów:"_s, EZwrotyOd, EZwrotyDo));
    tl->addWidget(kmp3PeriodBox(u"Okres sprzedaży do kompensaty:"_s, ESprzedazOd, ESprzedazDo));
    tl->addStretch(1);
    AddPage(termin, u"Termin tworzenia kompensaty"_s);

    auto *kontrah = new QWidget;
    auto *kl = new QVBoxLayout(kontrah);
    GridKontrahenci = new TGridList(kontrah);
    GridKontrahenci->setObjectName(u"GLKontrah"_s);
    GridKontrahenci->SetOption(dgRowSelect, true);
    GridKontrahenci->SetDataSource(m_source.get());
    GridKontrahenci->setContextMenuPolicy(Qt::ActionsContextMenu);
    kl->addWidget(GridKontrahenci, 1);
    AddPage(kontrah, u"Wybór kontrahenta do tworzenia kompensaty"_s);

    auto *tworzenie = new QWidget;
    auto *rl = new QVBoxLayout(tworzenie);
    Raport->setObjectName(u"Raport"_s);
    Raport->setReadOnly(true);
    rl->addWidget(Raport, 1);
    AddPage(tworzenie, u"Tworzenie zwrotów"_s);
    SetupPageButtons(true);

    const struct {
        const char *Name;
        QString Text;
        QKeySequence Keys;
        bool All, On;
    } checks[] = {
        {"ActionZaznacz", u"Zaznacz"_s, QKeySequence(u"Ctrl+T"_s), false, true},
        {"ActionOdznacz", u"Odznacz"_s, QKeySequence(u"Ctrl+U"_s), false, false},
        {"ActionZaznaczWszystkie", u"Zaznacz wszystkie"_s, QKeySequence(u"Ctrl+Shift+T"_s), true, true},
        {"ActionOdznaczWszystkie", u"Odznacz wszystkie"_s, QKeySequence(u"Ctrl+Shift+U"_s), true, false},
    };
    for (const auto &c : checks) {
        auto *a = new QAction(c.Text, GridKontrahenci);
        a->setObjectName(QString::fromLatin1(c.Name));
        a->setShortcut(c.Keys);
        // The shortcuts work only while the grid or a child of it has the focus, so Ctrl+U and the
        // others stay free on the other pages.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The flags are copied because the handler runs long after the local array checks has
        // gone.
        const bool all = c.All, on = c.On;
        connect(a, &QAction::triggered, this, [this, all, on] { all ? CheckAll(on) : CheckCurrent(on); });
        GridKontrahenci->addAction(a);
    }
    // The space bar toggles the current row's check and moves to the next.
    GridKontrahenci->OnKeyPress = [this](TGridList *, QKeyEvent *e, bool &handled) {
        TClientDataSet *ds = m_counterparties.get();
        // Other keys, Space with a modifier, and a missing or empty list leave handled untouched.
        // The dataset is fetched at each key press, since openCounterparties replaces it.
        if (e->key() != Qt::Key_Space || e->modifiers() != Qt::NoModifier || !ds || !ds->Active() || ds->IsEmpty())
            return;
        CheckCurrent(ds->FieldByName(u"checked"_s)->AsString() != u"1"_s);
        ds->Next();
        handled = true;
    };
    SetPeriods(Kompensata3::DefaultPeriods(QDate::currentDate()));
    resize(760, 480);
}

// The grid is a child widget and is destroyed by the base class after the members, so it would
// outlive m_source. Both links are cut first: grid from source, then source from dataset.
TEKompens3_Wizard::~TEKompens3_Wizard()
{
    GridKontrahenci->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

Kompensata3::TPeriods TEKompens3_Wizard::Periods() const
{
    return {EZwrotyOd->date(), EZwrotyDo->date(), ESprzedazOd->date(), ESprzedazDo->date()};
}

void TEKompens3_Wizard::SetPeriods(const Kompensata3::TPeriods &Periods)
{
    EZwrotyOd->setDate(Periods.ReturnsFrom);
    EZwrotyDo->setDate(Periods.ReturnsTo);
    ESprzedazOd->setDate(Periods.SalesFrom);
    ESprzedazDo->setDate(Periods.SalesTo);
}

// Writes the mark as the text "1" or "0", the same values the space bar handler and runCreation
// compare with. Without a current row to edit it does nothing.
void TEKompens3_Wizard::CheckCurrent(bool On)
{
    TClientDataSet *ds = m_counterparties.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    ds->Edit();
    ds->FieldByName(u"checked"_s)->SetAsString(On ? u"1"_s : u"0"_s);
    ds->Post();
}

// Walks the dataset's own cursor, as CheckCurrent works on the current row. The position the user
// had is not kept: the first row is current afterwards.
void TEKompens3_Wizard::CheckAll(bool On)
{
    TClientDataSet *ds = m_counterparties.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    for (ds->First(); !ds->Eof(); ds->Next())
        CheckCurrent(On);
    ds->First();
}

bool TEKompens3_Wizard::NextButtonClick(int index)
{
    if (index != JvWPTermin)
        return true;
    try {
        // The periods go to the server before the list is read, since the list depends on them. If
        // they are refused, the message is shown and the list is not read.
        Kompensata3::InitDates(Periods());
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return openCounterparties();
}

// Reads the list into a local first, so a failed read leaves the previous list and the grid's link
// untouched. A successful read replaces the list, and marks set in the earlier one are gone.
bool TEKompens3_Wizard::openCounterparties()
{
    std::unique_ptr<TClientDataSet> rows;
    try {
        rows = Kompensata3::OpenCounterparties();
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    // The move below destroys the old dataset, so the source has to let go of it first.
    m_source->SetDataSet(nullptr);
    m_counterparties = std::move(rows);
    TClientDataSet *ds = m_counterparties.get();
    if (!ds)
        return false;
    // CheckCurrent edits and posts rows of this dataset, which needs it writable.
    ds->SetReadOnly(false);
    // Everything is hidden first and only the fields named below are shown again. "kontrguid"
    // stays hidden this way, yet runCreation can still read it.
    for (TField *f : ds->Fields())
        f->SetVisible(false);
    kmp3Label(ds, "checked", u"Zazn."_s, 5);
    kmp3Label(ds, "kontrsymbol", u"Symbol"_s, 14);
    kmp3Label(ds, "Akwizytor", u"Akwizytor"_s, 20);
    kmp3Label(ds, "kontrnazwa", u"Nazwa"_s, 32);
    kmp3Label(ds, "Magazyn", u"Magazyn"_s, 9);
    // Only the displayed text becomes a box sign. The stored value remains "1" or "0", so
    // comparisons through AsString keep working.
    if (TField *f = ds->FindField(u"checked"_s))
        f->OnGetText = [](TField *s, QString &text, bool) { text = s->AsString() == u"1" ? u"☑"_s : u"☐"_s; };
    ds->First();
    // The grid gets the dataset only now, with its fields already labelled and the cursor on the
    // first row.
    m_source->SetDataSet(ds);
    return true;
}

void TEKompens3_Wizard::ActivatePage()
{
    if (CurrentPage() == JvWPTworzenieZwrotu && !m_created) {
        // Set before the run, not after it: report processes events during the run, and a second
        // activation of the page must not start another creation. Coming back to the page later
        // does not repeat it either.
        m_created = true;
        runCreation();
    }
}

void TEKompens3_Wizard::report(const QString &Line)
{
    Raport->setTextColor(Qt::black);
    Raport->append(Line);
    // Lets the new line be painted while the run still holds the main thread. User input is
    // handled here too, which is why runCreation takes the page's buttons away first.
    QApplication::processEvents();
}

// Creates the corrections for the checked rows. With nothing checked, or no open list, it only
// goes through the progress steps and then offers the Finish button.
void TEKompens3_Wizard::runCreation()
{
    SetPageButtons(JvWPTworzenieZwrotu, 0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress)
        progress->Start(false, false, u"Tworzenie trzeciej kompensaty"_s, u"Przetwarzanie danych"_s);
    QString failure;
    TClientDataSet *ds = m_counterparties.get();
    if (ds && ds->Active()) {
        // The GUIDs are gathered before the first correction is made, so the creation loop does
        // not depend on the dataset's cursor while events are processed.
        QStringList chosen;
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->FieldByName(u"checked"_s)->AsString() == u"1"_s)
                chosen << ds->FieldByName(u"kontrguid"_s)->AsString();
        ds->First();
        // One try spans the whole loop: of three chosen counterparties, a refusal at the second
        // leaves the first one's corrections made and the third untried.
        try {
            for (const QString &kontr : chosen)
                Kompensata3::CreateFor(kontr, [this](const QString &line) { report(line); });
        } catch (const Exception &e) {
            failure = e.Message();
        }
    }
    if (progress)
        progress->Close();
    QApplication::restoreOverrideCursor();
    // The message waits until the progress window is closed and the normal cursor is back.
    if (!failure.isEmpty())
        ScreenError(failure);
    SetPageButtons(JvWPTworzenieZwrotu, wbFinish);
}

bool ExecuteKompens3Wizard()
{
    TEKompens3_Wizard wizard(QApplication::activeWindow());
    return wizard.Execute();
}
