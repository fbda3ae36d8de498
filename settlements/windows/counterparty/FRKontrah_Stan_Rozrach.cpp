/*
 * Shows one counterparty's settlement documents and summary in two grids, with totals in a footer,
 * and plugs that page into the counterparty dialog. SetSettlementKey passes the GUID to
 * SetKontrahGUID, which calls reload unless that GUID has already been read. reload runs both
 * queries, sets up the columns, adds up the documents and only then connects the lists to the
 * grids. The frame owns the lists and the data sources, so the sources are detached before a list
 * goes away.
 */
#include "settlements/windows/counterparty/FRKontrah_Stan_Rozrach.h"

#include "settlements/counterparty/KontrahStanRozrach.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One grid column: the field's name in the query result, its heading, its display width, and
// whether it is formatted as an amount.
struct TShownColumn {
    const char *field;
    const char *label;
    int width;
    bool money = false;
    bool bold = false;
};
// The three groups of columns: the document, its settlement, the remarks.
constexpr TShownColumn DocumentColumns[] = {
    {"RodzajStr", "Dok.", 10},
    {"NrDokFin", "Nr dok.", 14, false, true},
    {"Datawystaw", "Data wystaw", 10},
    {"DataPlatnosci", "Data płatn.", 10, false, true},
    {"CKwota", "Kwota", 12, true},
    {"CPozostalo", "Pozostało do zap.", 12, true, true},
    {"CRozliczone", "Rozliczono", 12, true},
    {"Dni", "Opóź.Dni", 6},
    {"DataSprzed", "Data sprzed.", 10},
    {"NazwaPlatnosci", "Nazwa płatności", 14},
    {"Opis", "Opis", 24},
};
constexpr TShownColumn InfoColumns[] = {
    {"r_info", "Opis", 26},
    {"r_Value", "Wartość", 14},
    {"r_Descr", "Uwagi", 24},
};

// Hides every field, then shows the listed ones in the order of the table. A field the query does
// not return is skipped and index does not advance, so no gap appears: without "CKwota",
// "CPozostalo" takes index 4 instead of 5.
void showColumns(TClientDataSet *data, const auto &columns)
{
    for (int i = 0; i < data->FieldCount(); ++i)
        data->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const TShownColumn &c : columns) {
        if (TField *f = data->FindField(QString::fromLatin1(c.field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(c.label));
            f->SetDisplayWidth(c.width);
            // Only numeric fields take a display format; a money column that arrives as another
            // type keeps its plain text.
            if (auto *number = dynamic_cast<TNumericField *>(f); number && c.money)
                number->SetDisplayFormat(u"#,##0.00;-#,##0.00;"_s);
            f->SetIndex(index++);
        }
    }
}

TGridList *makeGrid(QWidget *parent, TDataSource *source, const char *name)
{
    auto *grid = new TGridList(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetOption(dgIndicator, false);
    grid->SetOption(dgRowSelect, true);
    grid->SetOption(dgEditing, false);
    grid->SetDataSource(source);
    return grid;
}

// A zero amount gives an empty string, so the footer shows the label with nothing after it.
QString moneyText(Currency c) { return c.Raw() == 0 ? QString() : CurrToStrF(c, ffNumber, 2); }

}   // namespace

TFRKontrah_Stan_Rozrach::TFRKontrah_Stan_Rozrach(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"FRKontrah_Stan_Rozrach"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // The sources are created without an owner, so the destructor has to delete them itself.
    m_docsSource = new TDataSource();
    m_infoSource = new TDataSource();
    GridInfo = makeGrid(this, m_infoSource, "GridRozrachInfo");
    GridRozrach = makeGrid(this, m_docsSource, "GridRozrach");
    Footer = new QLabel(EmptyText, this);
    Footer->setObjectName(u"LFooter"_s);
    Footer->setWordWrap(true);
    layout->addWidget(GridInfo);
    layout->addWidget(GridRozrach, 1);
    layout->addWidget(Footer);
}

// Takes the chain apart from the grids inwards: grids leave the sources, sources leave the lists,
// then the sources are deleted. The grids are child widgets and outlive this body, so they must
// not keep pointers to deleted sources.
TFRKontrah_Stan_Rozrach::~TFRKontrah_Stan_Rozrach()
{
    GridRozrach->SetDataSource(nullptr);
    GridInfo->SetDataSource(nullptr);
    m_docsSource->SetDataSet(nullptr);
    m_infoSource->SetDataSet(nullptr);
    delete m_docsSource;
    delete m_infoSource;
}

// m_guid starts empty, so comparing GUIDs alone would skip a first call with an empty GUID; Loads
// > 0 makes sure that one read has taken place before a repeat is ignored.
void TFRKontrah_Stan_Rozrach::SetKontrahGUID(const QString &KontrGUID)
{
    if (KontrGUID == m_guid && Loads > 0)
        return;
    m_guid = KontrGUID;
    reload();
}

// Both sources let go of the old lists before those are destroyed. Without a connection service
// the frame stays empty, shows EmptyText and does not count a load.
void TFRKontrah_Stan_Rozrach::reload()
{
    m_docsSource->SetDataSet(nullptr);
    m_infoSource->SetDataSet(nullptr);
    m_docs.reset();
    m_info.reset();
    IConnectSupport *work = ConnectSupport();
    if (!work) {
        Footer->setText(EmptyText);
        return;
    }
    ++Loads;
    TSQLConnection *connection = work->GetConnection();
    m_docs = work->OpenQueryOwned(KontrahStanRozrach::DocumentsSQL(connection, m_guid));
    m_info = work->OpenQueryOwned(KontrahStanRozrach::SummarySQL(connection, m_guid));
    showColumns(m_docs.get(), DocumentColumns);
    showColumns(m_info.get(), InfoColumns);

    Currency kwota, rozliczone, pozostalo;
    int maxDays = 0;
    bool any = false;
    for (m_docs->First(); !m_docs->Eof(); m_docs->Next()) {
        kwota += m_docs->FieldByName(u"CKwota"_s)->AsCurrency();
        rozliczone += m_docs->FieldByName(u"CRozliczone"_s)->AsCurrency();
        pozostalo += m_docs->FieldByName(u"CPozostalo"_s)->AsCurrency();
        const int days = m_docs->FieldByName(u"Dni"_s)->AsInteger();
        // The first document sets the maximum instead of being compared with the initial 0, so
        // negative values survive: delays of -5 and -2 give -2, not 0.
        maxDays = any ? std::max(maxDays, days) : days;
        any = true;
    }
    // The loop left the cursor at the end. It returns to the first row before the sources are
    // attached, so the grids never follow the summing pass.
    m_docs->First();
    // The three-argument arg fills %1 to %3 in one go, which leaves %4 for the number of days.
    Footer->setText(any ? u"Kwota: %1    Rozliczono: %2    Pozostało do zap.: %3    Maks: %4"_s.arg(
                              moneyText(kwota), moneyText(rozliczone), moneyText(pozostalo))
                              .arg(maxDays)
                        : EmptyText);
    m_docsSource->SetDataSet(m_docs.get());
    m_infoSource->SetDataSet(m_info.get());
    // The summary is a few lines: all of them show, the documents take the rest.
    const int rows = std::max(1, m_info->RecordCount());
    // The height is the header, the rows, both frame edges and room for a horizontal scroll bar.
    // Three summary lines reserve three row heights; an empty summary still reserves one.
    GridInfo->setFixedHeight(GridInfo->horizontalHeader()->sizeHint().height() +
                             rows * GridInfo->verticalHeader()->defaultSectionSize() + 2 * GridInfo->frameWidth() +
                             GridInfo->horizontalScrollBar()->sizeHint().height());
}

TSettlementKontrahInfoFrames::TSettlementKontrahInfoFrames(std::shared_ptr<IKontrahInfoFrames> Previous)
    : m_previous(std::move(Previous))
{
}

// Uses the earlier provider when there is one; otherwise a temporary TLocalKontrahInfoFrames makes
// the widget, and only the widget outlives the call.
QWidget *TSettlementKontrahInfoFrames::CrmTasksFrame(QWidget *Parent, const QString &KontrGUID)
{
    return m_previous ? m_previous->CrmTasksFrame(Parent, KontrGUID)
                      : TLocalKontrahInfoFrames().CrmTasksFrame(Parent, KontrGUID);
}

void TSettlementKontrahInfoFrames::SetCrmTasksKey(QWidget *Frame, const QString &KontrGUID)
{
    if (m_previous)
        m_previous->SetCrmTasksKey(Frame, KontrGUID);
}

QWidget *TSettlementKontrahInfoFrames::SettlementFrame(QWidget *Parent) { return new TFRKontrah_Stan_Rozrach(Parent); }

// The dialog hands back a plain QWidget; qobject_cast gives null for a null pointer or a widget of
// another class, and the call then does nothing.
void TSettlementKontrahInfoFrames::SetSettlementKey(QWidget *Frame, const QString &KontrGUID)
{
    if (auto *frame = qobject_cast<TFRKontrah_Stan_Rozrach *>(Frame))
        frame->SetKontrahGUID(KontrGUID);
}
