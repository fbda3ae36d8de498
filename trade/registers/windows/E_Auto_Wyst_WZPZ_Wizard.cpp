/*
 * Runs a two-page wizard that turns goods notes without an invoice into invoices. InitWizard asks
 * the filter and openDocuments loads the notes into the first grid, where the user toggles their
 * checks. Entering the second page starts runIssue once; it passes the checks to
 * TAutoInvoicesWZPZ, drops refused counterparties, then prepares, creates and prints the invoices
 * and lists the result. m_engine carries the filter, the warehouse flag and the invoice date
 * between these stages, so they must be set before the notes are opened. The second grid shows
 * first the counterparties, then the result, through one shared data source.
 */
#include "trade/registers/windows/E_Auto_Wyst_WZPZ_Wizard.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/documents/KontrahLimits.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/sales/D_Sprzedaz.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/F_GridList.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "ui/Button.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The documents page's filter as a small dialog: the issue dates, the
// numbers, the route and the warehouse.
bool askFilterDialog(TAutoInvoicesFilter &Filter)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(u"EAutoWZPZFiltr"_s);
    dialog.setWindowTitle(u"Filtr dokumentów"_s);
    auto *form = new QFormLayout(&dialog);
    auto *od = new QDateEdit(Filter.From.isValid() ? Filter.From : QDate(QDate::currentDate().year(), 1, 1));
    auto *dd = new QDateEdit(Filter.To.isValid() ? Filter.To : QDate::currentDate());
    for (QDateEdit *e : {od, dd}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(u"yyyy-MM-dd"_s);
    }
    auto *dates = new QHBoxLayout;
    dates->addWidget(od);
    dates->addWidget(new QLabel(u"do"_s));
    dates->addWidget(dd);
    form->addRow(u"Wystawiono..."_s, dates);
    // Empty bounds are shown as "A" and "Ź", and those two letters are turned back into empty
    // strings on OK, so opening and confirming the dialog adds no number condition.
    auto *nrOd = new QLineEdit(Filter.NumberFrom.isEmpty() ? u"A"_s : Filter.NumberFrom);
    auto *nrDo = new QLineEdit(Filter.NumberTo.isEmpty() ? u"Ź"_s : Filter.NumberTo);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(nrOd);
    numbers->addWidget(new QLabel(u"do"_s));
    numbers->addWidget(nrDo);
    form->addRow(u"Nr dok.finan."_s, numbers);
    auto *trasa = new QLineEdit(Filter.Route);
    form->addRow(u"Trasa"_s, trasa);
    auto *magazyn = new QSpinBox;
    // Zero is the minimum of the range, and Qt shows the special text at the minimum, so 0 reads
    // as all warehouses.
    magazyn->setRange(0, 999999);
    magazyn->setSpecialValueText(u"(wszystkie)"_s);
    magazyn->setValue(Filter.Warehouse);
    form->addRow(u"Magazyn"_s, magazyn);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // Filter is written only after OK; a cancelled dialog leaves the caller's values as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Filter.From = od->date();
    Filter.To = dd->date();
    // The whole range of numbers is no condition.
    Filter.NumberFrom = nrOd->text() == u"A" ? QString() : nrOd->text();
    Filter.NumberTo = nrDo->text() == u"Ź" ? QString() : nrDo->text();
    Filter.Route = trasa->text();
    Filter.Warehouse = magazyn->value();
    return true;
}

// The column's caption and width (in characters).
void label(TClientDataSet *Rows, const char *Name, const QString &Label, int Width)
{
    if (TField *f = Rows ? Rows->FindField(QString::fromLatin1(Name)) : nullptr) {
        f->SetDisplayLabel(Label);
        f->SetDisplayWidth(Width);
    }
}

// Only the listed columns are shown, in their order.
void showOnly(TClientDataSet *Rows, const QStringList &Names)
{
    if (!Rows)
        return;
    for (int i = 0; i < Rows->FieldCount(); ++i) {
        TField *f = Rows->Fields().Fields(i);
        f->SetVisible(Names.contains(f->FieldName(), Qt::CaseInsensitive));
    }
}

// Replaces the number by a word on display only: a value of 2 shows as "Istnieje", 0 as an empty
// cell, while AsInteger still gives the number that the exclusion check reads.
void showZeroPrice(TClientDataSet *Rows)
{
    if (TField *f = Rows ? Rows->FindField(u"cenaZero"_s) : nullptr)
        f->OnGetText = [](TField *s, QString &text, bool) { text = s->AsInteger() > 0 ? u"Istnieje"_s : QString(); };
}

}   // namespace

// Returns a reference to a function held for the whole run of the program, so assigning to it
// replaces the dialog for each wizard opened later, not just for one.
std::function<bool(TAutoInvoicesFilter &)> &TEAuto_Wyst_WZPZ_Wizard::AskFilter()
{
    static std::function<bool(TAutoInvoicesFilter &)> ask = askFilterDialog;
    return ask;
}

// Shared and replaceable in the same way as AskFilter. A false answer makes runIssue exclude the
// counterparty.
std::function<bool(const QString &)> &TEAuto_Wyst_WZPZ_Wizard::CheckLimits()
{
    static std::function<bool(const QString &)> check = [](const QString &KontrGuid) {
        return CheckKontrahLimity(u"K"_s, KontrGuid, QString(), Currency(), 0, true);
    };
    return check;
}

std::function<void(int, const QStringList &)> &TEAuto_Wyst_WZPZ_Wizard::PrintInvoices()
{
    static std::function<void(int, const QStringList &)> print = [](int PrintMode, const QStringList &Guids) {
        TDSprzedaz module;
        module.PrintDocuments(1, PrintMode, Guids);
    };
    return print;
}

TEAuto_Wyst_WZPZ_Wizard::TEAuto_Wyst_WZPZ_Wizard(QWidget *owner)
    : TEWizardPersist(owner), CBDrukuj(new QCheckBox(u"&Drukować dokumenty po utworzeniu"_s)),
      CBMagazyny(new QCheckBox(u"&Uwzględnij magazyny"_s)), BOdswiez(new QPushButton(u"Odśwież F5"_s)),
      GridDokumenty(nullptr), GridKontrahenci(nullptr), PanelPostep(new QWidget), Postep(new QProgressBar),
      LOpis(new QLabel), m_documentsSource(std::make_unique<TDataSource>()), m_listSource(std::make_unique<TDataSource>())
{
    setObjectName(u"EAuto_Wyst_WZPZ_Wizard"_s);
    SetCaption(Caption);
    CBDrukuj->setObjectName(u"CBDrukuj"_s);
    CBDrukuj->setChecked(true);
    CBMagazyny->setObjectName(u"CBMagazyny"_s);
    BOdswiez->setObjectName(u"BOdswiez"_s);

    auto *documents = new QWidget;
    auto *dl = new QVBoxLayout(documents);
    GridDokumenty = new TGridList(documents);
    GridDokumenty->setObjectName(u"GLDokWZPZChecked"_s);
    GridDokumenty->SetOption(dgRowSelect, true);
    GridDokumenty->SetDataSource(m_documentsSource.get());
    dl->addWidget(GridDokumenty, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(BOdswiez);
    bottom->addWidget(CBDrukuj);
    bottom->addWidget(CBMagazyny);
    bottom->addStretch(1);
    dl->addLayout(bottom);
    AddPage(documents, u"Wybór dokumentów"_s);

    auto *list = new QWidget;
    auto *ll = new QVBoxLayout(list);
    GridKontrahenci = new TGridList(list);
    GridKontrahenci->setObjectName(u"GLKontrahList"_s);
    GridKontrahenci->SetOption(dgRowSelect, true);
    GridKontrahenci->SetDataSource(m_listSource.get());
    ll->addWidget(GridKontrahenci, 1);
    auto *pl = new QVBoxLayout(PanelPostep);
    auto *opis = new QHBoxLayout;
    opis->addWidget(new QLabel(u"Opis:"_s));
    LOpis->setObjectName(u"LOpis"_s);
    opis->addWidget(LOpis, 1);
    pl->addLayout(opis);
    Postep->setObjectName(u"Postep"_s);
    pl->addWidget(Postep);
    PanelPostep->setVisible(false);
    ll->addWidget(PanelPostep);
    AddPage(list, u"Lista kontrahentów"_s);
    SetupPageButtons(true);

    auto *refresh = new QAction(u"Odśwież"_s, this);
    refresh->setObjectName(u"ActionOdswiez"_s);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    // With the window-wide context F5 works whichever control of the wizard has the focus; the
    // button triggers the same action, so both paths end in Refresh.
    refresh->setShortcutContext(Qt::WindowShortcut);
    addAction(refresh);
    connect(refresh, &QAction::triggered, this, [this] { Refresh(); });
    connect(BOdswiez, &QPushButton::clicked, refresh, &QAction::trigger);
    // The space bar and a double click toggle the current note's check.
    auto toggle = [this] {
        TClientDataSet *ds = m_documents.get();
        if (!ds || !ds->Active() || ds->IsEmpty())
            return;
        // A value other than 1 becomes 1. The change stays in the local row until runIssue hands
        // it on with Step.
        const int now = ds->FieldByName(u"Checked"_s)->AsInteger();
        ds->Edit();
        ds->FieldByName(u"Checked"_s)->SetValue(Variant(now == 1 ? 0 : 1));
        ds->Post();
    };
    GridDokumenty->OnKeyPress = [toggle](TGridList *, QKeyEvent *e, bool &handled) {
        if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
            toggle();
            handled = true;
        }
    };
    connect(GridDokumenty, &QAbstractItemView::doubleClicked, this, toggle);
    resize(900, 560);
}

// The grids are child widgets, deleted by the QWidget base after the members of this class are
// gone. Detaching grids and sources first keeps them from reaching freed data sources and data
// sets.
TEAuto_Wyst_WZPZ_Wizard::~TEAuto_Wyst_WZPZ_Wizard()
{
    GridDokumenty->SetDataSource(nullptr);
    GridKontrahenci->SetDataSource(nullptr);
    m_documentsSource->SetDataSet(nullptr);
    m_listSource->SetDataSet(nullptr);
}

// Returns false when the filter was not confirmed or the notes could not be read. The invoice date
// is fixed here once, so a later Refresh does not change it.
bool TEAuto_Wyst_WZPZ_Wizard::InitWizard()
{
    m_engine.Filter.From = QDate(QDate::currentDate().year(), 1, 1);
    m_engine.Filter.To = QDate::currentDate();
    m_engine.InvoiceDate = DocumentWorkingDate();
    if (!AskFilter()(m_engine.Filter))
        return false;
    return openDocuments();
}

void TEAuto_Wyst_WZPZ_Wizard::Refresh()
{
    // Once the issue has begun, m_documents is what runIssue walks through, so it must not be
    // replaced; progress lets events in, and F5 could otherwise arrive in the middle.
    if (m_issued || CurrentPage() != JvWP_DokWZPZChecked)
        return;
    // A copy is edited, so a dialog that changes values and is then cancelled does not touch the
    // filter that belongs to the listed notes.
    TAutoInvoicesFilter filter = m_engine.Filter;
    if (!AskFilter()(filter))
        return;
    m_engine.Filter = filter;
    openDocuments();
}

bool TEAuto_Wyst_WZPZ_Wizard::openDocuments()
{
    // The box is read at loading time; runIssue later uses this stored flag, so ticking the box
    // takes effect with the next load.
    m_engine.Warehouses = CBMagazyny->isChecked();
    try {
        // The assignment below frees the previous data set, so the source must let go of it first.
        m_documentsSource->SetDataSet(nullptr);
        m_documents = m_engine.OpenDocuments();
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    TClientDataSet *ds = m_documents.get();
    ds->SetReadOnly(false);
    showOnly(ds, {u"Checked"_s, u"rodzaj"_s, u"Pozycji"_s, u"nrdokmag"_s, u"kontrsymbol"_s, u"kontrnazwa"_s,
                  u"datasprzed"_s, u"datawystaw"_s, u"zmagazynu"_s, u"domagazynu"_s, u"cenaZero"_s});
    label(ds, "Checked", u"Zazn."_s, 5);
    label(ds, "rodzaj", u"Rodzaj"_s, 7);
    label(ds, "Pozycji", u"Ile poz."_s, 7);
    label(ds, "nrdokmag", u"Nr dok. mag."_s, 14);
    label(ds, "kontrsymbol", u"Symbol kontrah"_s, 14);
    label(ds, "kontrnazwa", u"Nazwa kontrah"_s, 28);
    label(ds, "datasprzed", u"Data sprzed"_s, 11);
    label(ds, "datawystaw", u"Data wystaw"_s, 11);
    label(ds, "zmagazynu", u"Z mag."_s, 6);
    label(ds, "domagazynu", u"Do mag."_s, 7);
    label(ds, "cenaZero", u"Cena zerowa"_s, 11);
    ShowKindSymbols(ds->FindField(u"rodzaj"_s));
    // The check as a box.
    if (TField *f = ds->FindField(u"Checked"_s))
        f->OnGetText = [](TField *s, QString &text, bool) { text = s->AsInteger() == 1 ? u"☑"_s : u"☐"_s; };
    showZeroPrice(ds);
    ds->First();
    m_documentsSource->SetDataSet(ds);
    return true;
}

void TEAuto_Wyst_WZPZ_Wizard::ActivatePage()
{
    // m_issued is set before the run starts, because runIssue handles events on its way and a
    // second activation would otherwise issue the invoices twice.
    if (CurrentPage() == JvWP_KontrahList && !m_issued) {
        m_issued = true;
        runIssue();
    }
}

// Events are processed here so that the panel repaints during the run, which also lets clicks and
// keys through. A call with 0 and 0 makes the Qt bar show a busy state without a percentage.
void TEAuto_Wyst_WZPZ_Wizard::progress(int Position, int Maximum, const QString &Text)
{
    Postep->setMaximum(Maximum);
    Postep->setValue(Position);
    LOpis->setText(Text);
    QApplication::processEvents();
}

void TEAuto_Wyst_WZPZ_Wizard::showCounterparties(TClientDataSet *Rows)
{
    showOnly(Rows, {u"KontrNazwa"_s, u"cenaZero"_s, u"nip"_s});
    label(Rows, "KontrNazwa", u"Symbol i nazwa"_s, 40);
    label(Rows, "cenaZero", u"Cena zerowa"_s, 11);
    label(Rows, "nip", u"Nip"_s, 14);
    showZeroPrice(Rows);
    m_listSource->SetDataSet(Rows);
}

void TEAuto_Wyst_WZPZ_Wizard::showResult()
{
    TClientDataSet *ds = m_result.get();
    showOnly(ds, {u"RodzajOpis"_s, u"nrdokfin"_s, u"KontrNazwa"_s, u"cenaZero"_s});
    label(ds, "RodzajOpis", u"Rodzaj"_s, 20);
    label(ds, "nrdokfin", u"Nr dok. fin."_s, 16);
    label(ds, "KontrNazwa", u"Nazaw kontrah"_s, 32);
    label(ds, "cenaZero", u"Cena zerowa"_s, 11);
    showZeroPrice(ds);
    if (ds)
        ds->First();
    m_listSource->SetDataSet(ds);
}

// An exception from a step abandons the steps after it and is shown and recorded; the progress
// panel and the buttons are put right in both cases. A failed single invoice is milder:
// CreateInvoice reports it by returning false, and the loop carries on.
void TEAuto_Wyst_WZPZ_Wizard::runIssue()
{
    const auto buttons = PageButtons(JvWP_KontrahList);
    // No buttons during the run, since progress processes clicks; the old set is kept to build the
    // final one.
    SetPageButtons(JvWP_KontrahList, 0);
    PanelPostep->setVisible(true);
    try {
        // 1. The checks of the notes.
        TClientDataSet *docs = m_documents.get();
        if (docs && docs->Active()) {
            GridDokumenty->setVisible(false);
            int i = 0;
            const int count = docs->RecordCount();
            for (docs->First(); !docs->Eof(); docs->Next()) {
                progress(++i, count, u"Nr dok. mag.. '%1' "_s.arg(docs->FieldByName(u"nrdokmag"_s)->AsString()));
                // Sent for unchecked notes as well, with 0, together with the filter text and the
                // warehouse flag under which the list was opened.
                TAutoInvoicesWZPZ::Step(TAutoInvoicesWZPZ::stCheck, docs->FieldByName(u"GUIDNg"_s)->AsString(),
                                        docs->FieldByName(u"Checked"_s)->AsInteger(), m_engine.Filter.Text(),
                                        m_engine.Warehouses ? 1 : 0);
            }
            docs->First();
            GridDokumenty->setVisible(true);
        }
        // 2. The counterparties and who is excluded.
        progress(0, 0, u"Kontrahenci z wcześniej wybranych dokumentów."_s);
        m_counterparties = m_engine.OpenCounterparties();
        TClientDataSet *k = m_counterparties.get();
        QStringList excluded;
        int i = 0;
        const int count = k->RecordCount();
        for (k->First(); !k->Eof(); k->Next()) {
            const QString name = k->FieldByName(u"KontrNazwa"_s)->AsString();
            const QString guid = k->FieldByName(u"kontrGUID"_s)->AsString();
            progress(++i, count, u"Kontrahent: '%1' "_s.arg(name));
            const QString why = TAutoInvoicesWZPZ::Exclusion(name, k->FieldByName(u"cenaZero"_s)->AsInteger(),
                                                             k->FieldByName(u"nip"_s)->AsString());
            // An empty reason means the counterparty passes. A reason also skips the limits check,
            // because the condition below stops at its first true part; a refusal by the limits
            // adds nothing to m_messages here.
            if (!why.isEmpty()) {
                ScreenError(why);
                m_messages << why;
            }
            if (!why.isEmpty() || !CheckLimits()(guid)) {
                m_engine.Exclude(guid);
                excluded << guid;
            }
        }
        k->SetReadOnly(false);
        // Rows are deleted after the loop, because a deletion moves the cursor. With three rows
        // and the first deleted during the walk, the second would become current, Next would go on
        // to the third, and the second would never be examined.
        for (const QString &guid : excluded)
            if (k->Locate(u"kontrGUID"_s, Variant(guid)))
                k->Delete();
        showCounterparties(k);
        // 3. The invoices prepared.
        progress(0, 0, u"Przygotowanie zestawów dokumentów do przetwarzania."_s);
        const QStringList invoices = m_engine.PrepareInvoices(
            [this](int done, int all) { progress(done, all, u"Dok. %1 z %2 "_s.arg(done).arg(all)); });
        // 4. Each made, dated and saved; an error shown and the run goes on.
        progress(0, int(invoices.size()), u"Tworzenie dokumentów."_s);
        for (int n = 0; n < invoices.size(); ++n) {
            progress(n + 1, int(invoices.size()), u"Dok. %1 z %2 "_s.arg(n + 1).arg(invoices.size()));
            QString error;
            if (m_engine.CreateInvoice(invoices[n], error)) {
                ++m_made;
            } else {
                ScreenError(error);
                m_messages << error;
            }
        }
        // 5. The print of what was made.
        const bool setting = !RegKelt() || RegKelt()->ReadBool(TAutoInvoicesWZPZ::PrintSetting, true);
        // Mode 0 means no print. Printing needs the setting, the ticked box and at least one
        // result row; without a settings store the setting counts as on.
        const int printMode = CBDrukuj->isChecked() ? 4 : 0;
        // 6. The result.
        m_result = m_engine.OpenResult();
        QStringList made;
        if (m_result && m_result->Active())
            for (m_result->First(); !m_result->Eof(); m_result->Next())
                made << m_result->FieldByName(u"GUID"_s)->AsString();
        if (setting && printMode != 0 && !made.isEmpty())
            PrintInvoices()(printMode, made);
        showResult();
    } catch (const Exception &e) {
        ScreenError(e.Message());
        m_messages << e.Message();
    }
    PanelPostep->setVisible(false);
    // The run cannot be repeated, so Back is removed from the saved set while Finish and Cancel
    // are added.
    SetPageButtons(JvWP_KontrahList, (buttons & ~wbBack) | wbFinish | wbCancel);
}

bool ExecuteAutoInvoicesWizard()
{
    TEAuto_Wyst_WZPZ_Wizard wizard(QApplication::activeWindow());
    return wizard.Execute();
}
