/*
 * Lets the user pick the document a new correction refers to, and hands back its GUID, the
 * counterparty and, in the year mode, the year. A new counterparty, a new year or F5 leads to
 * Reload, which replaces the rows and binds them to the grid through the data source. Changes of
 * the data and of the tick lead to UpdateOk, which decides whether OK can be pressed. The two
 * functions at the end run the dialog modally and write the caller's variables only after OK, so a
 * cancel leaves them as they were.
 */
#include "trade/registers/windows/F_KorektaLataOpng.h"

#include "trade/registers/CorrectedDocuments.h"
#include "trade/documents/OperListRoutines.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "connection/ConnectSupport.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "core/Variant.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The counterparty's symbol and name for the box.
QString korektaKontrahText(const QString &Guid)
{
    IConnectSupport *w = ConnectSupport();
    // An empty GUID, no connection or an unknown counterparty gives an empty text, so the box is
    // simply blank.
    if (Guid.isEmpty() || !w || !w->GetConnection())
        return QString();
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    std::unique_ptr<TClientDataSet> row =
        w->OpenQueryOwned(u"SELECT symbol, nazwa FROM kontrah WHERE GUID = :g"_s, &p);
    if (!row || row->IsEmpty())
        return QString();
    return row->FieldByName(u"symbol"_s)->AsString() + u"  "_s + row->FieldByName(u"nazwa"_s)->AsString();
}

}   // namespace

// The choice without a document depends on the kind only in the current-period mode; in the year
// mode m_mayNone is false whatever kind is passed.
TFKorektaLataOpng::TFKorektaLataOpng(bool Now, int CorrectionKind, const QString &KontrGuid, QWidget *owner)
    : TEOkCancelDlg(owner), m_now(Now), m_mayNone(Now && CorrectionMayNameNoDocument(CorrectionKind)), m_kind(CorrectionKind),
      m_kontr(KontrGuid), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"FKorektaLataOpng"_s);
    setWindowTitle(Now ? NowCaption : YearCaption);
    auto *layout = new QVBoxLayout(ContentArea());
    layout->setContentsMargins(6, 6, 6, 6);

    PanelOkres = new QWidget(ContentArea());
    auto *okres = new QHBoxLayout(PanelOkres);
    okres->setContentsMargins(0, 0, 0, 0);
    okres->addWidget(new QLabel(u"Podaj okres:"_s, PanelOkres));
    CBOkres = new QComboBox(PanelOkres);
    CBOkres->setObjectName(u"CBOkres"_s);
    // The year travels as the item's data: 0 stands for the current tables, and an archive entry
    // such as "2019" carries the number 2019. The list is filled before currentIndexChanged is
    // connected below, so filling it does not read the documents.
    CBOkres->addItem(u"<bieżący>"_s, 0);
    if (!Now)
        for (int year : ArchiveYears())
            CBOkres->addItem(QString::number(year), year);
    okres->addWidget(CBOkres);
    okres->addStretch();
    layout->addWidget(PanelOkres);
    PanelOkres->setVisible(!Now);

    auto *box = new QGroupBox(u" Kontrahent"_s, ContentArea());
    auto *kontrah = new QHBoxLayout(box);
    LKontrah = new QLabel(box);
    LKontrah->setObjectName(u"LKontrah"_s);
    kontrah->addWidget(LKontrah, 1);
    BKontrahent = new TButton(u"&Kontrahent"_s, mrNone, box);
    BKontrahent->setObjectName(u"BKontrahent"_s);
    kontrah->addWidget(BKontrahent);
    layout->addWidget(box);

    Grid = new TGridList(ContentArea());
    Grid->setObjectName(u"Grid"_s);
    Grid->SetOption(dgRowSelect, true);
    // The grid gets a plain pointer while the dialog keeps the ownership, which is why the
    // destructor has to detach it.
    Grid->SetDataSource(m_source.get());
    layout->addWidget(Grid, 1);

    CBBezDokumentu = new QCheckBox(NoDocumentText, ContentArea());
    CBBezDokumentu->setObjectName(u"CBBezDokumentu"_s);
    CBBezDokumentu->setVisible(m_mayNone);
    layout->addWidget(CBBezDokumentu);

    ActionOdswiez = new QAction(u"Odśwież"_s, this);
    ActionOdswiez->setObjectName(u"ActionOdswiez"_s);
    ActionOdswiez->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(ActionOdswiez);
    connect(ActionOdswiez, &QAction::triggered, this, &TFKorektaLataOpng::Reload);
    connect(CBOkres, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_year = CBOkres->itemData(index).toInt();
        Reload();
    });
    connect(BKontrahent, &QAbstractButton::clicked, this, [this] {
        TDBPlacesKontrahent *place = PlaceKontrahent();
        if (!place) {
            ScreenInfo(u"Teczka kontrahentów nie jest dostępna."_s);
            return;
        }
        // The choice starts from the present counterparty, and only the result 1 replaces it;
        // otherwise neither the box nor the list changes.
        Variant key(m_kontr);
        if (place->GUI_ChoiceOrCancel(key) == 1)
            SetKontrah(VarToStr(key));
    });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click accepts the row in the same way as the button, so it does nothing while
        // OK is disabled.
        if (ButtonOK->isEnabled())
            ButtonOK->click();
    });
    // OK depends on two things, the current row and the tick, so both of them report to UpdateOk.
    m_source->OnDataChange = [this](TDataSource *, TField *) { UpdateOk(); };
    connect(CBBezDokumentu, &QCheckBox::toggled, this, &TFKorektaLataOpng::UpdateOk);
    SetDialogWidth(760);
    SetContentHeight(420);
    // This comes last because it starts the first read, and Reload needs the grid, the check box
    // and the handlers in place.
    SetKontrah(m_kontr);
}

TFKorektaLataOpng::~TFKorektaLataOpng()
{
    // m_source is destroyed before m_rows, and the child widgets only later by the base class, so
    // the grid would be left with a dangling pointer. The handler is removed first because it
    // captures this dialog and could otherwise run while the data are being detached.
    m_source->OnDataChange = nullptr;
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

TDataSet *TFKorektaLataOpng::Rows() const
{
    return m_rows.get();
}

void TFKorektaLataOpng::SetKontrah(const QString &Guid)
{
    m_kontr = Guid;
    LKontrah->setText(korektaKontrahText(Guid));
    Reload();
}

void TFKorektaLataOpng::Reload()
{
    // The source lets go of the old rows before m_rows is replaced, since the assignment destroys
    // the data set it points to.
    m_source->SetDataSet(nullptr);
    try {
        m_rows = LoadCorrectedDocuments(m_now, m_year, m_kind, m_kontr);
    } catch (const Exception &e) {
        // After a failed read the previous list is dropped, so that documents of another year or
        // counterparty can't be picked by mistake.
        m_rows.reset();
        ScreenError(e.Message());
    }
    // With no rows bound, OK is worked out here: it stays enabled only when the choice without a
    // document is ticked.
    if (!m_rows) {
        UpdateOk();
        return;
    }
    struct TShown {
        QString Name, Caption;
        int Width;
    };
    static const QList<TShown> shown = {{u"rodzaj"_s, u"Rodzaj"_s, 6},        {u"datawystaw"_s, u"Wystawiony"_s, 10},
                                        {u"nrdokfin"_s, u"Nr dok."_s, 12},     {u"kontrsymbol"_s, u"Symbol"_s, 8},
                                        {u"kontrnazwa"_s, u"Kontrahent"_s, 16}, {u"brutto"_s, u"Brutto"_s, 10},
                                        {u"netto"_s, u"Netto"_s, 10},          {u"vat"_s, u"VAT"_s, 10}};
    // All fields are hidden first and the listed ones shown again, so the GUID stays readable for
    // SelectedGuid without being a column.
    for (TField *f : m_rows->Fields())
        f->SetVisible(false);
    // The index moves on only for a field that is found, so an absent one leaves no gap: without
    // "nrdokfin" the symbol column takes 2 instead of 3.
    int index = 0;
    for (const TShown &c : shown)
        if (TField *f = m_rows->FindField(c.Name)) {
            f->SetVisible(true);
            f->SetDisplayLabel(c.Caption);
            f->SetDisplayWidth(c.Width);
            f->SetIndex(index++);
            // Amounts get two decimals; "rodzaj" is left out because it holds a kind number and
            // gets its text from the handler below.
            if (auto *num = dynamic_cast<TNumericField *>(f); num && c.Name != u"rodzaj"_s)
                num->SetDisplayFormat(u"###,###,##0.00"_s);
        }
    // The kind by its symbol, as the registers show it.
    m_rows->FieldByName(u"rodzaj"_s)->OnGetText = [](TField *f, QString &text, bool) {
        text = RodzajToSymbol(f->AsInteger());
    };
    // The rows are bound only after the columns are set up, so the grid meets them in their final
    // form.
    m_rows->First();
    m_source->SetDataSet(m_rows.get());
    UpdateOk();
}

QString TFKorektaLataOpng::SelectedGuid() const
{
    if (!m_rows || !m_rows->Active() || m_rows->IsEmpty())
        return QString();
    return m_rows->FieldByName(u"GUID"_s)->AsString();
}

// The tick counts only where it is offered, so the year mode can't return an empty document
// through it.
bool TFKorektaLataOpng::NoDocument() const { return m_mayNone && CBBezDokumentu->isChecked(); }

void TFKorektaLataOpng::UpdateOk()
{
    // OK names a document, or none where the kind allows it.
    ButtonOK->setEnabled(NoDocument() || !SelectedGuid().isEmpty());
}

bool ChooseCorrectedDocumentNow(QString &KontrGuid, int CorrectionKind, QString &DocumentGuid)
{
    TFKorektaLataOpng window(true, CorrectionKind, KontrGuid);
    if (!window.Execute())
        return false;
    KontrGuid = window.KontrGuid();
    // The tick wins over the list: a row can still be current there, and its GUID must not be
    // returned as the corrected document.
    DocumentGuid = window.NoDocument()
                       ? QString()
                       : window.SelectedGuid();
    return true;
}

bool ChooseCorrectedDocumentOfYear(QString &KontrGuid, int &Year, QString &DocumentGuid)
{
    TFKorektaLataOpng window(false, 0, KontrGuid);
    if (!window.Execute())
        return false;
    KontrGuid = window.KontrGuid();
    Year = window.Year();
    // No test for an empty GUID is needed, as OK is enabled in this mode only while a document is
    // selected.
    DocumentGuid = window.SelectedGuid();
    return true;
}
