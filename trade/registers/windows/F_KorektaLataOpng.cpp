#include "trade/registers/windows/F_KorektaLataOpng.h"

#include "trade/registers/CorrectedDocuments.h"
#include "trade/documents/OperListRoutines.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "connection/ConnectSupport.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "core/Variant.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The counterparty's symbol and name for the box.
QString korektaKontrahText(const QString &Guid)
{
    IConnectSupport *w = ConnectSupport();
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

TFKorektaLataOpng::TFKorektaLataOpng(bool Now, int CorrectionKind, const QString &KontrGuid, QWidget *owner)
    : TEOkCancelDlg(owner), m_now(Now), m_mayNone(Now && CorrectionMayNameNoDocument(CorrectionKind)), m_kind(CorrectionKind),
      m_kontr(KontrGuid)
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

    Grid = new QTableWidget(0, 8, ContentArea());
    Grid->setObjectName(u"Grid"_s);
    Grid->setHorizontalHeaderLabels({u"Rodzaj"_s, u"Wystawiony"_s, u"Nr dok."_s, u"Symbol"_s, u"Kontrahent"_s,
                                     u"Brutto"_s, u"Netto"_s, u"VAT"_s});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->setVisible(false);
    Grid->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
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
        Variant key(m_kontr);
        if (place->GUI_ChoiceOrCancel(key) == 1)
            SetKontrah(VarToStr(key));
    });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (ButtonOK->isEnabled())
            ButtonOK->click();
    });
    connect(Grid, &QTableWidget::itemSelectionChanged, this, &TFKorektaLataOpng::UpdateOk);
    connect(CBBezDokumentu, &QCheckBox::toggled, this, &TFKorektaLataOpng::UpdateOk);
    SetDialogWidth(760);
    SetContentHeight(420);
    SetKontrah(m_kontr);
}

TFKorektaLataOpng::~TFKorektaLataOpng() = default;

void TFKorektaLataOpng::SetKontrah(const QString &Guid)
{
    m_kontr = Guid;
    LKontrah->setText(korektaKontrahText(Guid));
    Reload();
}

void TFKorektaLataOpng::Reload()
{
    Grid->setRowCount(0);
    try {
        m_rows = LoadCorrectedDocuments(m_now, m_year, m_kind, m_kontr);
    } catch (const Exception &e) {
        m_rows.reset();
        ScreenError(e.Message());
    }
    if (!m_rows) {
        UpdateOk();
        return;
    }
    const QStringList money{u"brutto"_s, u"netto"_s, u"vat"_s};
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        const int row = Grid->rowCount();
        Grid->insertRow(row);
        auto *kind = new QTableWidgetItem(RodzajToSymbol(m_rows->FieldByName(u"rodzaj"_s)->AsInteger()));
        kind->setData(Qt::UserRole, m_rows->FieldByName(u"GUID"_s)->AsString());
        Grid->setItem(row, 0, kind);
        Grid->setItem(row, 1,
                      new QTableWidgetItem(DateToStr(m_rows->FieldByName(u"datawystaw"_s)->AsDateTime())));
        Grid->setItem(row, 2, new QTableWidgetItem(m_rows->FieldByName(u"nrdokfin"_s)->AsString()));
        Grid->setItem(row, 3, new QTableWidgetItem(m_rows->FieldByName(u"kontrsymbol"_s)->AsString()));
        Grid->setItem(row, 4, new QTableWidgetItem(m_rows->FieldByName(u"kontrnazwa"_s)->AsString()));
        for (int i = 0; i < money.size(); ++i) {
            auto *item = new QTableWidgetItem(QString::number(m_rows->FieldByName(money[i])->AsFloat(), 'f', 2));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(row, 5 + i, item);
        }
    }
    Grid->resizeColumnsToContents();
    if (Grid->rowCount() > 0)
        Grid->selectRow(0);
    UpdateOk();
}

QString TFKorektaLataOpng::SelectedGuid() const
{
    const int row = Grid->currentRow();
    const QTableWidgetItem *item = row >= 0 ? Grid->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void TFKorektaLataOpng::changeEvent(QEvent *event)
{
    TEOkCancelDlg::changeEvent(event);
    if (event->type() == QEvent::FontChange && Grid)
        Grid->resizeColumnsToContents();
}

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
    DocumentGuid = window.SelectedGuid();
    return true;
}
