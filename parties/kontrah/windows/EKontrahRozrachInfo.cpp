/*
 * Fills a read-only dialog about one counterparty in a single pass. The constructor builds empty
 * labels, a grid and a data source; LoadForCounterparty then reads the address data, the limits
 * and the unsettled documents, works out the overdue totals and attaches the documents to the
 * grid. The grid's colour callback reads Threshold whenever it is asked for a colour, so the load
 * sets it before the documents are attached. ShowSettlementInfo runs the sequence: construct,
 * load, execute.
 */
#include "parties/kontrah/windows/EKontrahRozrachInfo.h"

#include "parties/kontrah/KontrahServices.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "connection/VqSQLQuery.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "settings/RegKelt.h"

#include "core/FormatFloat.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The documents' columns with their captions, in their order.
const struct {
    const char *Field, *Label;
} DocumentColumns[] = {
    {"rodzajStr", "Rodzaj dok"},     {"nrdokfin", "Nr dok fin"},          {"datawystaw", "Data wystaw."},
    {"datasprzed", "Data sprzed"},   {"dataplatnosci", "Data płatności"}, {"netto", "Netto"},
    {"brutto", "Brutto"},            {"CKwota", "Kwota"},                 {"CPozostalo", "Pozostało"},
    {"CRozliczone", "Rozliczone"},   {"Dni", "Dni"},                      {"sr_opoznienie", "Śr. opóźnienie"},
    {"nazwaplatnosci", "Nazwa płat."}, {"formaplatnosci", "Forma płat."}, {"WN", "WN"},
    {"MA", "MA"},                    {"rodzajplatnosci", "Rodzaj płat."}, {"nrraportu", "Nr raportu"},
    {"STATUS", "Status"},            {"nrkasy", "Nr kasy"},               {"rozrachunek", "Rozrachunek"},
    {"zaplacono", "Zapłacono"},      {"nrdokkas", "Nr dok kas."},         {"uwagi", "Uwagi"},
    {"opis", "Opis"},
};

// Goes through double because FormatFloat is given one here; the result is for display only and is
// not calculated with again.
QString moneyText(const Currency &Value)
{
    return FormatFloat(TEKontrahRozrachInfo::MoneyFormat, Value.ToDouble());
}

}   // namespace

TEKontrahRozrachInfo::TEKontrahRozrachInfo(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EKontrahRozrachInfo"));
    auto *column = new QVBoxLayout(ContentArea());
    auto *header = new QGroupBox(QStringLiteral("Kontrahent:   "), ContentArea());
    auto *headerForm = new QFormLayout(header);
    LabelNazwa = new QLabel(header);
    LabelSymbol = new QLabel(header);
    LabelAdres = new QLabel(header);
    LabelNazwa->setWordWrap(true);
    MemoUwagi = new QPlainTextEdit(header);
    MemoUwagi->setReadOnly(true);
    MemoUwagi->setMaximumHeight(MemoUwagi->fontMetrics().height() * 4);
    headerForm->addRow(QStringLiteral("Nazwa:"), LabelNazwa);
    headerForm->addRow(QStringLiteral("Symbol:"), LabelSymbol);
    headerForm->addRow(QStringLiteral("Adres:"), LabelAdres);
    headerForm->addRow(QStringLiteral("Uwagi:"), MemoUwagi);
    column->addWidget(header);

    auto *box = new QGroupBox(QStringLiteral("Rozliczenia:   "), ContentArea());
    auto *grid = new QGridLayout(box);
    // Adds a caption and its value label side by side and returns the value label. A logical
    // column takes two grid columns: col 0 uses 0 and 1, col 1 uses 2 and 3.
    const auto value = [&](const QString &caption, int row, int col) {
        auto *l = new QLabel(box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(new QLabel(caption, box), row, col * 2);
        grid->addWidget(l, row, col * 2 + 1);
        return l;
    };
    LabelNalFaktoring = value(QStringLiteral("Należności (faktoring):"), 0, 0);
    LabelNalKredyt = value(QStringLiteral("Należności (kredyt):"), 0, 1);
    LabelLimitFaktoring = value(QStringLiteral("Limit (faktoring):"), 1, 0);
    LabelLimitKredyt = value(QStringLiteral("Limit (kredyt):"), 1, 1);
    LabelPozFaktoring = value(QStringLiteral("Pozost. limit (faktoring):"), 2, 0);
    LabelPozKredyt = value(QStringLiteral("Pozost. limit (kredyt):"), 2, 1);
    LabelDni = value(QStringLiteral("Dni:"), 3, 0);
    LabelCount = value(QStringLiteral("dokumentów"), 4, 0);
    LabelOverdue = value(QStringLiteral("w tym przeterminowanych"), 4, 1);
    for (int i = 0; i < 3; ++i) {
        Warning[i] = new QLabel(box);
        Warning[i]->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
        Warning[i]->setWordWrap(true);
        // The warnings take rows 5 to 7, below the values in rows 0 to 4, and span all four grid
        // columns so that long texts can wrap.
        grid->addWidget(Warning[i], 5 + i, 0, 1, 4);
    }
    column->addWidget(box);

    BoxDocuments = new QGroupBox(QStringLiteral("Nierozliczone dokumenty"), ContentArea());
    auto *documents = new QVBoxLayout(BoxDocuments);
    // Made without an owner, so the destructor has to delete it.
    m_source = new TDataSource(nullptr);
    GridDocuments = new TGridList(BoxDocuments);
    GridDocuments->setObjectName(QStringLiteral("F_RozrachKlient"));
    GridDocuments->SetDataSource(m_source);
    // Looks up Dni in the dataset of the field being drawn, so a cell in any column gets the
    // colour of its row. Without a Dni field the grid's own colour stays.
    GridDocuments->OnGetCellTextColor = [this](TGridList *, TField *field, QColor &text) {
        if (TField *dni = field ? field->DataSet()->FindField(QStringLiteral("Dni")) : nullptr)
            text = RowColour(dni->AsInteger(), Threshold);
    };
    documents->addWidget(GridDocuments);
    column->addWidget(BoxDocuments, 1);
    BoxDocuments->hide();
    resize(760, 520);
}

// The grid is a child widget and outlives this body, so it lets go of the source before the source
// is deleted. m_documents is a member and is freed after the body, when no source points at it any
// more.
TEKontrahRozrachInfo::~TEKontrahRozrachInfo()
{
    GridDocuments->SetDataSource(nullptr);
    delete m_source;
}

// With a threshold of 30, 10 days give light red, 0 or -5 give black, and 30 or more give red. The
// order matters: the second test counts on positive days below the threshold having returned
// already.
QColor TEKontrahRozrachInfo::RowColour(int Dni, int Threshold)
{
    if (Dni > 0 && Dni < Threshold)
        return LightRed;
    if (Dni < Threshold)
        return QColor(Qt::black);
    return QColor(Qt::red);
}

void TEKontrahRozrachInfo::LoadForCounterparty(const QString &KontrGUID)
{
    // A later load may bring fewer warnings than the one before, so old texts are cleared first.
    for (QLabel *w : Warning)
        w->clear();
    TParams params;
    params.CreateParam(ftString, QStringLiteral("guid")).SetValue(KontrGUID);
    {
        // The block ends the query's life before the limits and documents are read.
        std::unique_ptr<TVqSQLQuery> q(ConnectSupport()->OpenSQLQuery(
            QStringLiteral("select nazwa, symbol, ulica, NazwaMiasta, zipcode, uwagi from kontrah where GUID = :guid"),
            &params));
        if (q && !q->Eof()) {
            LabelNazwa->setText(q->FieldByName(QStringLiteral("nazwa"))->AsString());
            LabelSymbol->setText(q->FieldByName(QStringLiteral("symbol"))->AsString());
            QStringList address;
            for (const char *part : {"ulica", "NazwaMiasta", "zipcode"}) {
                const QString text = q->FieldByName(QString::fromLatin1(part))->AsString();
                // Empty parts are left out so that join adds no double spaces: a street, no town
                // and a code give "street code".
                if (!text.isEmpty())
                    address << text;
            }
            LabelAdres->setText(address.join(u' '));
            MemoUwagi->setPlainText(q->FieldByName(QStringLiteral("uwagi"))->AsString());
        }
    }
    IKontrahSettlementInfo *info = KontrahSettlementInfo();
    TKontrahLimityInfo limits;
    info->GetKontrahLimity(KontrGUID, limits);
    LabelNalFaktoring->setText(moneyText(limits.PozostaloFaktoring));
    LabelNalKredyt->setText(moneyText(limits.PozostaloKredyt));
    LabelLimitFaktoring->setText(moneyText(limits.LimitFaktoring));
    LabelLimitKredyt->setText(moneyText(limits.LimitKredyt));
    // The Pozostalo amounts are what is still owed, shown above as receivables, so the free limit
    // is the limit less that amount. A limit of 1000 with 1200 owed shows -200.00.
    LabelPozFaktoring->setText(moneyText(limits.LimitFaktoring - limits.PozostaloFaktoring));
    LabelPozKredyt->setText(moneyText(limits.LimitKredyt - limits.PozostaloKredyt));
    LabelDni->setText(QString::number(limits.Dni));
    const QStringList warnings = KontrahLimitWarnings(limits, false);
    // There are three warning labels, so the index is bounded by both the list and the labels.
    for (int i = 0; i < warnings.size() && i < 3; ++i)
        Warning[i]->setText(warnings[i]);

    // Without a registry Threshold keeps its value, which is 0 in a new dialog.
    if (IRegKelt *reg = RegKelt())
        Threshold = reg->ReadInteger(QStringLiteral("Wydruk_Zaleglosci_Ilosc_Dni_Przeterminowania"), 0,
                                     QStringLiteral("Zaleglosci"));
    const QString sql = info->GetUnsettledDocumentsSQL(KontrGUID);
    // The source is detached first because reset destroys the previous dataset, and the source
    // would be left pointing at it.
    m_source->SetDataSet(nullptr);
    // Empty SQL means there is no list to read: no query is run and the documents box is hidden
    // below.
    m_documents.reset(sql.isEmpty() ? nullptr : ConnectSupport()->OpenQuery(sql));
    int count = 0;
    double overdue = 0;
    if (m_documents && !m_documents->IsEmpty()) {
        TField *dni = m_documents->FindField(QStringLiteral("Dni"));
        TField *brutto = m_documents->FindField(QStringLiteral("brutto"));
        // Counts documents with Dni above 0, whatever Threshold says, and adds up their gross
        // amounts. Days of 5, 0, -3 and 12 with gross 100, 50, 200 and 300 give 2 documents and
        // 400.00.
        for (m_documents->First(); !m_documents->Eof(); m_documents->Next())
            if (dni && dni->AsInteger() > 0) {
                ++count;
                overdue += brutto ? brutto->AsFloat() : 0;
            }
        // The loop left the cursor past the last row; the grid is to open on the first.
        m_documents->First();
        for (int i = 0; i < m_documents->FieldCount(); ++i)
            m_documents->Fields()[i]->SetDisplayWidth(12);
        // Columns the query did not return are skipped, and fields not in the table keep the label
        // they have.
        for (const auto &c : DocumentColumns)
            if (TField *f = m_documents->FindField(QString::fromLatin1(c.Field)))
                f->SetDisplayLabel(QString::fromUtf8(c.Label));
        m_source->SetDataSet(m_documents.get());
        BoxDocuments->show();
    } else {
        BoxDocuments->hide();
    }
    // Set on both paths, so a counterparty without documents shows 0 and 0.00.
    LabelCount->setText(QString::number(count));
    LabelOverdue->setText(FormatFloat(QStringLiteral("###,##0.00"), overdue));
}

bool ShowSettlementInfo(const QString &KontrGUID, const QString &Caption, bool)
{
    TEKontrahRozrachInfo dialog;
    dialog.SetCaption(Caption);
    dialog.LoadForCounterparty(KontrGUID);
    return dialog.Execute();
}
