/*
 * Shows one counterparty on six tabs, filled partly at once and partly on demand. Bind copies the
 * shell's current row into labels, keeps its GUID and uses that to read the limits, orders,
 * settlements and contacts. The turnover and notes tabs stay empty until pageChanged sees them
 * selected, and it needs the GUID that Bind stored. The three grids take their data through
 * sources that the dialog deletes itself, while the datasets belong to its smart pointers.
 */
#include "parties/kontrah/windows/EKontrahZestaw.h"

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/KontrahServices.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "shells/PersistentDataSetShell.h"

#include "core/FormatFloat.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Tab positions, set by the order of the addTab calls in the constructor: general 0, orders 1,
// turnover 2, settlements 3, notes 4, contacts 5. Adding or moving a tab means changing these too,
// or pageChanged fills the wrong page.
constexpr int TurnoverPage = 2, NotesPage = 4;

QString amountText(double Value)
{
    return FormatFloat(QStringLiteral("###,###,##0.00"), Value);
}

// A field the shell does not have reads as 0, so the summary still opens for a shell with fewer
// columns.
double shellNumber(TPersistentDataSetShell *Shell, const char *Name)
{
    TField *f = Shell->FieldByName(QString::fromLatin1(Name));
    return f ? f->AsFloat() : 0;
}

// The SQL has to name its parameter :k. The caller owns the returned dataset; Bind puts it
// straight into a unique_ptr.
TClientDataSet *openFor(const QString &SQL, const QString &KontrGUID)
{
    TParams params;
    params.CreateParam(ftString, QStringLiteral("k")).SetValue(KontrGUID);
    return ConnectSupport()->OpenQuery(SQL, &params);
}

}   // namespace

TEKontrahZestaw::TEKontrahZestaw(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EKontrahZestaw"));
    SetCaption(QStringLiteral("..."));
    ButtonCancel->setText(QStringLiteral("&Anuluj"));
    auto *column = new QVBoxLayout(ContentArea());
    Pages = new QTabWidget(ContentArea());
    column->addWidget(Pages);

    auto *general = new QWidget(Pages);
    auto *generalColumn = new QVBoxLayout(general);
    auto *names = new QFormLayout;
    LabelNazwa = new QLabel(general);
    LabelNazwa->setWordWrap(true);
    LabelSymbol = new QLabel(general);
    names->addRow(QStringLiteral("Nazwa:"), LabelNazwa);
    names->addRow(QStringLiteral("Symbol:"), LabelSymbol);
    generalColumn->addLayout(names);
    auto *sales = new QGroupBox(QStringLiteral("Sprzedaż/Zysk"), general);
    auto *salesGrid = new QGridLayout(sales);
    const auto value = [](QWidget *parent) {
        auto *l = new QLabel(parent);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    salesGrid->addWidget(new QLabel(QStringLiteral("90 dni"), sales), 0, 1, Qt::AlignRight);
    salesGrid->addWidget(new QLabel(QStringLiteral("365 dni"), sales), 0, 2, Qt::AlignRight);
    const QString rows[] = {QStringLiteral("Obrót:"), QStringLiteral("Zysk:"), QStringLiteral("Marża %:")};
    // Holds the addresses of the label members, so the loop below both creates the labels and sets
    // the members that Bind writes to.
    QLabel **cells[3][2] = {{&Obrot90, &Obrot365}, {&Zysk90, &Zysk365}, {&Marza90, &Marza365}};
    for (int r = 0; r < 3; ++r) {
        salesGrid->addWidget(new QLabel(rows[r], sales), r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            *cells[r][c] = value(sales);
            // Shifted by one because row 0 holds the period headings and column 0 the captions.
            salesGrid->addWidget(*cells[r][c], r + 1, c + 1);
        }
    }
    generalColumn->addWidget(sales);
    auto *delay = new QGroupBox(QStringLiteral("Średnie (ważone) opóźnienie w płatnościach"), general);
    auto *delayForm = new QFormLayout(delay);
    Opozn90 = value(delay);
    Opozn365 = value(delay);
    delayForm->addRow(QStringLiteral("90 dni:"), Opozn90);
    delayForm->addRow(QStringLiteral("365 dni:"), Opozn365);
    generalColumn->addWidget(delay);
    MemoWarnings = new QPlainTextEdit(general);
    MemoWarnings->setReadOnly(true);
    MemoWarnings->setMaximumHeight(MemoWarnings->fontMetrics().height() * 5);
    generalColumn->addWidget(MemoWarnings);
    generalColumn->addStretch(1);
    Pages->addTab(general, QStringLiteral("Dane ogólne"));

    // Adds a tab with one grid and returns the grid. The source comes back through the reference
    // parameter and has no owner, so a source made here also needs its delete in the destructor.
    const auto gridPage = [this](const QString &caption, TDataSource *&source, const char *name) {
        auto *page = new QWidget(Pages);
        auto *layout = new QVBoxLayout(page);
        source = new TDataSource(nullptr);
        auto *grid = new TGridList(page);
        grid->setObjectName(QString::fromLatin1(name));
        grid->SetDataSource(source);
        layout->addWidget(grid);
        Pages->addTab(page, caption);
        return grid;
    };
    GridOrders = gridPage(QStringLiteral("Zamówienia..."), m_ordersSource, "GridOrders");
    m_turnoverPage = new QWidget(Pages);
    // The layout is made now, although the page is empty, because pageChanged adds the view to
    // page->layout().
    new QVBoxLayout(m_turnoverPage);
    Pages->addTab(m_turnoverPage, QStringLiteral("Dotychczasowe operacje..."));
    GridSettlements = gridPage(QStringLiteral("Rozliczenia"), m_settlementsSource, "GridSettlements");
    auto *totals = new QFormLayout;
    LabelPozostalo = value(GridSettlements->parentWidget());
    LabelCount = value(GridSettlements->parentWidget());
    totals->addRow(QStringLiteral("Pozostało:"), LabelPozostalo);
    totals->addRow(QStringLiteral("Razem oper.rozrach.:"), LabelCount);
    // The cast holds because gridPage gives its pages a QVBoxLayout; a different layout there
    // would break it.
    static_cast<QVBoxLayout *>(GridSettlements->parentWidget()->layout())->addLayout(totals);
    m_notesPage = new QWidget(Pages);
    new QVBoxLayout(m_notesPage);
    Pages->addTab(m_notesPage, QStringLiteral("Notatnik"));
    GridContacts = gridPage(QStringLiteral("Kontakt z ..."), m_contactsSource, "GridContacts");
    // Connected after all the tabs are added, so the change signalled when the first tab becomes
    // current does not reach pageChanged.
    connect(Pages, &QTabWidget::currentChanged, this, &TEKontrahZestaw::pageChanged);
    resize(720, 520);
}

TEKontrahZestaw::~TEKontrahZestaw()
{
    // The grids are child widgets, destroyed only after this body, so they must drop their sources
    // before these are deleted. The datasets are members and go later still.
    for (TGridList *grid : {GridOrders, GridSettlements, GridContacts})
        grid->SetDataSource(nullptr);
    delete m_ordersSource;
    delete m_settlementsSource;
    delete m_contactsSource;
}

// A profit of 1 on a turnover of 3 gives 33.333..., which times 100 rounds to 3333 and comes back
// as 33.33. A loss gives a negative margin: -5 on 40 is -12.5. The zero test keeps the division
// defined.
double TEKontrahZestaw::Margin(double Profit, double Turnover)
{
    if (Turnover == 0)
        return 0;
    const double m = 100.0 * Profit / Turnover;
    return std::round(m * 100.0) / 100.0;
}

// The GUID is stored first because the queries below and pageChanged work from it. Text fields the
// shell lacks come out as empty strings.
void TEKontrahZestaw::Bind(TPersistentDataSetShell *Shell)
{
    const auto text = [Shell](const char *name) {
        TField *f = Shell->FieldByName(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    m_kontrGUID = text("GUID");
    SetCaption(QStringLiteral("Informacja o \"%1\"").arg(text("nazwa")));
    LabelNazwa->setText(text("nazwa"));
    LabelSymbol->setText(text("symbol"));
    const double o90 = shellNumber(Shell, "obrot_90"), o365 = shellNumber(Shell, "obrot_365");
    const double z90 = shellNumber(Shell, "zysk_90"), z365 = shellNumber(Shell, "zysk_365");
    Obrot90->setText(amountText(o90));
    Obrot365->setText(amountText(o365));
    Zysk90->setText(amountText(z90));
    Zysk365->setText(amountText(z365));
    Marza90->setText(amountText(Margin(z90, o90)));
    Marza365->setText(amountText(Margin(z365, o365)));
    Opozn90->setText(amountText(shellNumber(Shell, "opozn_sr90")));
    Opozn365->setText(amountText(shellNumber(Shell, "opozn_sr365")));

    IKontrahSettlementInfo *info = KontrahSettlementInfo();
    TKontrahLimityInfo limits;
    info->GetKontrahLimity(m_kontrGUID, limits);
    MemoWarnings->setPlainText(KontrahLimitWarnings(limits, true).join(u'\n'));

    // Leaves out orders marked deleted and puts the newest first; idn settles the order of those
    // with the same date.
    m_orders.reset(openFor(QStringLiteral("SELECT data AS Data, GUID FROM zamowienia WHERE kontrGUID = :k AND "
                                          "deleted = 0 ORDER BY data DESC, idn DESC"),
                           m_kontrGUID));
    // GUID is selected but kept out of the grid.
    if (m_orders)
        if (TField *f = m_orders->FindField(QStringLiteral("GUID")))
            f->SetVisible(false);
    m_ordersSource->SetDataSet(m_orders.get());

    const QString unsettled = info->GetUnsettledDocumentsSQL(m_kontrGUID);
    // With no SQL the dataset is null, the grid stays empty and both totals show zero.
    m_settlements.reset(unsettled.isEmpty() ? nullptr : ConnectSupport()->OpenQuery(unsettled));
    double remaining = 0;
    int count = 0;
    if (m_settlements) {
        TField *rest = m_settlements->FindField(QStringLiteral("CPozostalo"));
        // The count goes up in the loop's step, once per row read, whether or not CPozostalo
        // exists. Rows with 100 and 50.50 remaining give 150.50 and 2.
        for (m_settlements->First(); !m_settlements->Eof(); m_settlements->Next(), ++count)
            remaining += rest ? rest->AsFloat() : 0;
        // Puts the cursor back on the first row before the grid is attached.
        m_settlements->First();
    }
    m_settlementsSource->SetDataSet(m_settlements.get());
    LabelPozostalo->setText(amountText(remaining));
    LabelCount->setText(QString::number(count));

    m_contacts.reset(ConnectSupport()->OpenQuery(TDKontrahent::CallContactSQL(m_kontrGUID)));
    m_contactsSource->SetDataSet(m_contacts.get());
}

// For tabs other than turnover and notes, made refers to m_notesMade, which does no harm because
// page is null and the method returns before writing it. An empty GUID returns without setting the
// flag, so the page can still be filled on a later visit.
void TEKontrahZestaw::pageChanged(int Index)
{
    // The goods area's views are made for the counterparty when first shown.
    bool &made = Index == TurnoverPage ? m_turnoverMade : m_notesMade;
    QWidget *page = Index == TurnoverPage ? m_turnoverPage : Index == NotesPage ? m_notesPage : nullptr;
    if (!page || made || m_kontrGUID.isEmpty())
        return;
    // Set before the view is requested, so it is asked for once per page, even if that call gives
    // nothing or throws.
    made = true;
    QWidget *view = MakeKontrahTurnoverView(page, m_kontrGUID, Index == NotesPage);
    if (!view) {
        // Stands in for the view when none is made, so the page explains itself instead of staying
        // blank.
        auto *none = new QLabel(QStringLiteral("Obroty towarowe kontrahenta nie są dostępne w tej wersji programu."), page);
        none->setAlignment(Qt::AlignCenter);
        view = none;
    }
    page->layout()->addWidget(view);
}

bool ShowCounterpartySummary(TPersistentDataSetShell *Shell)
{
    if (!Shell || !Shell->IsActive() || Shell->IsEmpty())
        return false;
    // The shell is read only during Bind; the dialog keeps no pointer to it while it is open.
    TEKontrahZestaw dialog;
    dialog.Bind(Shell);
    return dialog.Execute();
}
