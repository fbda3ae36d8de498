/*
 * Shows the open receivables of a counterparty's payer as a summary line above a grid, and plugs
 * that page into the counterparty information dialog. SetKontrGUID does the work: it frees the old
 * rows, reads new ones, lays out the columns, sums what is left to pay and attaches the grid last.
 * TTradeKontrahInfoFrames supplies this page for settlements and passes the CRM task calls on to
 * the local frames.
 */
#include "trade/registers/windows/FRKontrahNaleznosci.h"

#include "trade/documents/KontrahLimits.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The columns shown, in order, with their captions and widths in characters.
struct TReceivableColumn {
    const char *field;
    const char *label;
    int width;
    bool money = false;
};
constexpr TReceivableColumn ReceivableColumns[] = {
    {"rodzajStr", "Rodzaj", 8},
    {"nrdokfin", "Numer", 14},
    {"datawystaw", "Wystawiono", 12},
    {"dataplatnosci", "Termin", 12},
    {"Dni", "Dni po terminie", 8},
    {"CKwota", "Kwota", 12, true},
    {"CRozliczone", "Rozliczono", 12, true},
    {"CPozostalo", "Pozostało", 12, true},
    {"formaplatnosci", "Płatność", 14},
    {"Kontrahent", "Kontrahent", 24},
};

}   // namespace

TFRKontrahNaleznosci::TFRKontrahNaleznosci(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"FRKontrahNaleznosci"_s);
    auto *layout = new QVBoxLayout(this);
    Summary = new QLabel(this);
    Summary->setWordWrap(true);
    // The source gets no parent, so the destructor deletes it by hand.
    m_source = new TDataSource();
    Grid = new TGridList(this);
    Grid->SetOption(dgIndicator, false);
    Grid->SetOption(dgRowSelect, true);
    Grid->SetDataSource(m_source);
    layout->addWidget(Summary);
    layout->addWidget(Grid, 1);
}

// The grid is a child widget and is destroyed after this body, so it must let go of the source
// before the source is deleted. The source in turn lets go of the dataset.
TFRKontrahNaleznosci::~TFRKontrahNaleznosci()
{
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
    delete m_source;
}

TDataSet *TFRKontrahNaleznosci::DataSet() const { return m_data.get(); }

void TFRKontrahNaleznosci::SetKontrGUID(const QString &KontrGUID)
{
    m_source->SetDataSet(nullptr);
    m_data.reset();
    IConnectSupport *work = ConnectSupport();
    // An empty GUID or a missing connection leaves the grid empty and shows NoneText, the same
    // text as for a payer without open receivables.
    if (!work || KontrGUID.isEmpty()) {
        Summary->setText(NoneText);
        return;
    }
    m_data = work->OpenQueryOwned(ReceivablesSQL(KontrGUID));
    // Everything is hidden first, so a column of the statement that is not in ReceivableColumns
    // stays out of the grid.
    for (int i = 0; i < m_data->FieldCount(); ++i)
        m_data->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const TReceivableColumn &c : ReceivableColumns) {
        // The statement names some columns twice; the first of each is shown.
        if (TField *f = m_data->FindField(QString::fromLatin1(c.field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(c.label));
            f->SetDisplayWidth(c.width);
            if (auto *number = dynamic_cast<TNumericField *>(f); number && c.money)
                number->SetDisplayFormat(u"###,##0.00"_s);
            // The index grows with the fields found, so an absent column leaves no gap in the
            // order.
            f->SetIndex(index++);
        }
    }
    Currency open;
    int count = 0;
    TField *rest = m_data->FindField(u"CPozostalo"_s);
    // The sum is counted before the grid is attached, so the grid does not follow the cursor. Rows
    // with 100 and 50 left to pay give a count of 2 and a sum of 150.
    for (m_data->First(); !m_data->Eof(); m_data->Next()) {
        ++count;
        open += rest ? rest->AsCurrency() : Currency();
    }
    m_data->First();
    Summary->setText(count == 0 ? NoneText : SummaryText.arg(count).arg(CurrToStrF(open, ffCurrency, 2)));
    m_source->SetDataSet(m_data.get());
}

QWidget *TTradeKontrahInfoFrames::CrmTasksFrame(QWidget *Parent, const QString &KontrGUID)
{
    return m_local.CrmTasksFrame(Parent, KontrGUID);
}

void TTradeKontrahInfoFrames::SetCrmTasksKey(QWidget *Frame, const QString &KontrGUID)
{
    m_local.SetCrmTasksKey(Frame, KontrGUID);
}

QWidget *TTradeKontrahInfoFrames::SettlementFrame(QWidget *Parent) { return new TFRKontrahNaleznosci(Parent); }

void TTradeKontrahInfoFrames::SetSettlementKey(QWidget *Frame, const QString &KontrGUID)
{
    // A frame of another class is ignored.
    if (auto *frame = qobject_cast<TFRKontrahNaleznosci *>(Frame))
        frame->SetKontrGUID(KontrGUID);
}
