/*
 * Edits the VAT rows and two header amounts of one document's edit copy, held in two client
 * datasets that keep the user's changes locally until they are applied. OpenData reads both,
 * setupFields decides which fields are written and hooks the typed text, and showBands picks the
 * columns and has them fitted. A typed amount goes through typed(), where EditVatDialogTyped
 * completes the row; the data source's events then refresh the totals and the save action. Changes
 * reach the server through apply(), which Zapisz runs for the rows first and CloseQuery for the
 * header first. m_typing and m_fitQueued keep nested typing and repeated fits apart.
 */
#include "trade/editors/windows/E_NgEVatDlg.h"

#include "trade/editors/D_OpngE.h"
#include "trade/editors/EditCopyCall.h"

#include "grids/JDBGrid.h"
#include "calc/FixedPointMoney.h"
#include "records/DBEdit.h"

#include "connection/ConnectSupport.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"
#include "ui/Button.h"
#include "ui/DataSetTableModel.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The amount columns in the order of TEditVatField.
constexpr std::array<const char16_t *, 6> AmountFields = {u"Netto", u"Vat", u"Brutto", u"NettoWal", u"VatWal", u"BruttoWal"};

// The result serves both as a TEditVatField value and as an index into the six amounts of typed(),
// so the order of AmountFields has to follow that enum. A field that holds no amount gives -1;
// "BRUTTO" gives 2, as case does not count.
int amountIndex(const TField *f)
{
    for (size_t i = 0; i < AmountFields.size(); ++i)
        if (f->FieldName().compare(QString::fromUtf16(AmountFields[i]), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// A typed amount: spaces (also the grouping ones) left out, a point taken
// as the decimal comma; four decimals at most, rounded half away from zero.
Currency typedAmount(const QString &text)
{
    QString t = text.trimmed();
    // The no-break space and the narrow no-break space go too, since grouped numbers pasted from
    // elsewhere carry them: "1 234.5" becomes "1234,5" after the next line.
    t.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    t.replace(u'.', u',');
    // A cleared cell counts as zero, not as an error.
    if (t.isEmpty())
        return Currency();
    Currency value;
    // What TryStrToCurr does not take gets a second chance as a floating-point number, for which
    // the comma turns back into a point: "1e3" is read as 1000 this way.
    if (!TryStrToCurr(t, value)) {
        bool ok = false;
        const double d = QString(t).replace(u',', u'.').toDouble(&ok);
        // The bound keeps the scaled amount inside 64 bits: with four decimals 9e14 is stored as
        // 9e18, just under the limit of about 9.22e18.
        if (!ok || std::abs(d) > 9e14)
            throw EConvertError(u"'%1' nie jest poprawną kwotą."_s.arg(text));
        value = Currency::FromDouble(d);
    }
    return value;
}

// A column in two lines (the rates' names, the ways): its texts wrapped at
// a blank, the grid's lines drawn as the grid draws them; typing goes to
// the model as in any other column.
class TVatTwoLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Set after the base call, which takes the alignment from the model and would replace the
        // one given here.
        option->features |= QStyleOptionViewItem::WrapText;
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cell is painted first, since its background would cover lines drawn before it. The
        // pen is saved and restored around the lines because the same painter goes on to the next
        // cells.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

// The wider of the two lines a text takes when broken at its best blank.
int twoLineAdvance(const QFontMetrics &fm, const QString &text)
{
    // Starts from the unbroken width, so a text without a blank keeps it. Counting one unit a
    // character, "aa bbb c" is 8 whole, 5 when broken after "aa" and 6 when broken after "bbb";
    // the result is 5.
    int best = fm.horizontalAdvance(text);
    for (qsizetype i = text.indexOf(u' '); i > 0; i = text.indexOf(u' ', i + 1))
        best = std::min(best, std::max(fm.horizontalAdvance(text.left(i)), fm.horizontalAdvance(text.mid(i + 1))));
    return best;
}

}   // namespace

// Any number but 1 and 2 reads as automatic. setupFields also matches what the user types against
// the start of these texts, so rewording them changes what can be typed into the column.
QString TENgEVatDlg::FixedText(int Fixed)
{
    switch (Fixed) {
    case 1: return u"Edycja + naliczenie PLN"_s;
    case 2: return u"Edycja bez przeliczeń"_s;
    default: return u"Automatyczne (z pozycji)"_s;
    }
}

// The order matters: the controls and the event handlers are made first, then the data sources get
// their datasets, and only then does OpenData run, because it moves the grid's cursor, fits the
// columns and writes into the bands and the totals label.
TENgEVatDlg::TENgEVatDlg(const QString &Guid, QWidget *owner)
    : TDialogForm(owner), CdsEOpNg(std::make_unique<TJSQLClientDataSet>()),
      cds_edit_ng_vat(std::make_unique<TJSQLClientDataSet>()), GridVat(nullptr), BandFirst(new QLabel),
      BandSecond(new QLabel), LSumy(new QLabel), EKosztNabycia(new TDBEdit), EWartClo(new TDBEdit),
      ActionZapisz(new QAction(u"Zapisz"_s, this)), m_guid(Guid), m_header(std::make_unique<TDataSource>()),
      m_rows(std::make_unique<TDataSource>())
{
    setObjectName(u"ENgEVatDlg"_s);
    SetCaption(u"Edycja tabelki vat"_s);
    auto *layout = new QVBoxLayout(this);

    m_bandBar = new QWidget;
    auto *bands = new QHBoxLayout(m_bandBar);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    for (QLabel *band : {BandFirst, BandSecond}) {
        band->setAlignment(Qt::AlignCenter);
        band->setFrameShape(QFrame::StyledPanel);
    }
    BandFirst->setObjectName(u"BandPierwsza"_s);
    BandSecond->setObjectName(u"BandDruga"_s);
    bands->addWidget(BandFirst);
    bands->addWidget(BandSecond);
    bands->addStretch();
    layout->addWidget(m_bandBar);

    GridVat = new TGridList(this);
    GridVat->setObjectName(u"GridVat"_s);
    GridVat->SetDataSource(m_rows.get());
    GridVat->SetOption(dgRowSelect, false);
    GridVat->SetOption(dgEditing, true);
    layout->addWidget(GridVat, 1);
    // The bands are labels apart from the grid, so whenever a column is resized or the header is
    // laid out anew they have to be moved after it.
    connect(GridVat->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeBands(); });
    connect(GridVat->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { placeBands(); });
    connect(GridVat->Model(), &TDataSetTableModel::EditRejected, this,
            [](const QString &message) { ShowErrorText(message); });

    LSumy->setObjectName(u"LSumy"_s);
    layout->addWidget(LSumy);
    auto *form = new QFormLayout;
    EKosztNabycia->setObjectName(u"EKosztNabycia"_s);
    EKosztNabycia->SetDataSource(m_header.get());
    EKosztNabycia->SetDataField(u"koszt_nabycia"_s);
    EWartClo->setObjectName(u"EWartClo"_s);
    EWartClo->SetDataSource(m_header.get());
    EWartClo->SetDataField(u"wartclo"_s);
    auto *lKoszt = new QLabel(u"Koszt nabycia:"_s);
    lKoszt->setBuddy(EKosztNabycia);
    auto *lClo = new QLabel(u"Wartość cła:"_s);
    lClo->setBuddy(EWartClo);
    form->addRow(lKoszt, EKosztNabycia);
    form->addRow(lClo, EWartClo);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    auto *save = new TButton(u"Zapisz"_s, mrNone, this);
    save->setObjectName(u"BtnZapisz"_s);
    save->setToolTip(u"Zapisz <Ctrl+S>"_s);
    ActionZapisz->setObjectName(u"ActionZapisz"_s);
    ActionZapisz->setShortcut(QKeySequence(u"Ctrl+S"_s));
    ActionZapisz->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionZapisz);
    connect(ActionZapisz, &QAction::triggered, this, [this] { Zapisz(); });
    // The button only triggers the action, so the click and Ctrl+S share one path and a disabled
    // action stops both. The next connection copies the action's enabled state to the button,
    // which leaves updateState just the action to set.
    connect(save, &QPushButton::clicked, ActionZapisz, &QAction::trigger);
    connect(ActionZapisz, &QAction::changed, save, [this, save] { save->setEnabled(ActionZapisz->isEnabled()); });
    auto *ok = new TButton(u"OK"_s, mrOk, this);
    ok->setObjectName(u"BtnOK"_s);
    ok->setDefault(true);
    auto *cancel = new TButton(u"Anuluj"_s, mrCancel, this);
    cancel->setObjectName(u"BtnAnuluj"_s);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    m_header->SetDataSet(CdsEOpNg.get());
    m_rows->SetDataSet(cds_edit_ng_vat.get());
    m_rows->OnDataChange = [this](TDataSource *, TField *) {
        updateState();
        // A wider amount widens its column.
        if (!m_fitQueued && cds_edit_ng_vat->Active()) {
            // One queued fit serves all the changes that come before it runs. It is queued, not
            // called here, so that the dataset and the grid finish the current change before the
            // columns are measured.
            m_fitQueued = true;
            QMetaObject::invokeMethod(this, [this] { fitColumns(); }, Qt::QueuedConnection);
        }
    };
    m_rows->OnStateChange = [this](TDataSource *) { updateState(); };
    // Without a document nothing is opened: the dialog shows one empty PLN band, and CloseQuery
    // lets it close since the header dataset is not active.
    if (!m_guid.isEmpty())
        OpenData();
    else
        BandFirst->setText(u"Kwoty w PLN"_s), BandSecond->hide();
    // Sized only now, when the columns have been fitted to the opened data; 640 by 420 is the
    // least it starts with.
    resize(sizeHint().expandedTo(QSize(640, 420)));
    placeBands();
}

int TENgEVatDlg::ColumnsWidth() const
{
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    // Room for a vertical scroll bar too, so that one never brings a
    // horizontal one.
    int width = (GridVat->verticalHeader()->isVisible() ? GridVat->verticalHeader()->sizeHint().width() : 0) +
                2 * GridVat->frameWidth() + GridVat->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + margins.left() +
                margins.right();
    // Takes the sections as they stand at the moment. fitColumns relies on that: it sets the
    // one-line widths first and then asks here whether they still fit the screen.
    for (int c = 0; c < GridVat->horizontalHeader()->count(); ++c)
        width += GridVat->horizontalHeader()->sectionSize(c);
    return width;
}

// As wide as the grid's columns and as high as its rows (the screen's
// size at most).
QSize TENgEVatDlg::sizeHint() const
{
    QSize hint = TDialogForm::sizeHint();
    int width = ColumnsWidth();
    const int rows = GridVat->horizontalHeader()->sizeHint().height() + 2 * GridVat->frameWidth() +
                     GridVat->Model()->rowCount() * GridVat->verticalHeader()->defaultSectionSize();
    // Only the part of the rows that the grid's own hint does not cover is added: with a hint of
    // 192 and rows needing 300 the dialog grows by 108, and rows that fit add nothing.
    int height = hint.height() + std::max(0, rows - GridVat->sizeHint().height());
    if (const QScreen *screen = this->screen()) {
        width = std::min(width, screen->availableGeometry().width());
        height = std::min(height, screen->availableGeometry().height());
    }
    // The base hint stays the lower bound, even where the screen limit above came out smaller.
    hint.setWidth(std::max(hint.width(), width));
    hint.setHeight(std::max(hint.height(), height));
    return hint;
}

// Each column as wide as what it shows: its title, the texts of its rows
// (an amount at least "0,00"), every way a row can be counted. When that
// is wider than the screen the rates' names and the ways take two lines.
// The grid sizes its columns by characters on its own, after every change
// of its font; this runs after it.
void TENgEVatDlg::fitColumns()
{
    // Cleared before the work, so that a change arriving from here on can queue the next fit.
    m_fitQueued = false;
    TDataSetTableModel *m = GridVat->Model();
    QHeaderView *h = GridVat->horizontalHeader();
    const QFontMetrics fm(GridVat->font());
    const int ways = GridVat->ColumnIndexByFieldName(u"Fixed"_s);
    const int rates = GridVat->ColumnIndexByFieldName(u"Vat_Name"_s);
    std::vector<int> oneLine(size_t(m->ColumnCount())), twoLines(size_t(m->ColumnCount()));
    for (int c = 0; c < m->ColumnCount(); ++c) {
        // Takes away the two-line delegate of an earlier fit, so that the column returns to one
        // line when the font or the screen now allows it.
        GridVat->setItemDelegateForColumn(c, nullptr);
        QStringList texts;
        // The column of ways is measured over its three possible texts instead of its rows, so
        // choosing another way later does not call for a wider column.
        if (c == ways)
            texts = {FixedText(0), FixedText(1), FixedText(2)};
        for (int r = 0; r < m->rowCount() && c != ways; ++r)
            texts << m->data(m->index(r, c), Qt::DisplayRole).toString();
        const TField *f = m->ColumnField(c);
        if (f && amountIndex(f) >= 0)
            texts << u"0,00"_s;
        int one = 0, two = 0;
        for (const QString &t : texts) {
            one = std::max(one, fm.horizontalAdvance(t));
            two = std::max(two, twoLineAdvance(fm, t));
        }
        // The title is not wrapped, so it bounds the two-line width as well as the one-line width.
        const int title = fm.horizontalAdvance(m->headerData(c, Qt::Horizontal).toString()) + 12;
        oneLine[size_t(c)] = std::max(title, one + 10);
        twoLines[size_t(c)] = std::max(title, two + 10);
        h->resizeSection(c, oneLine[size_t(c)]);
    }
    const QScreen *screen = this->screen();
    // The sections hold their one-line widths here, which makes this the test whether one line is
    // enough. Without a screen to compare with, one line stays.
    m_twoLineWays = ways >= 0 && screen && ColumnsWidth() > screen->availableGeometry().width();
    if (m_twoLineWays) {
        // Made once and used again by later fits. The dialog is its parent, as a view does not
        // take ownership of a column's delegate.
        if (!m_twoLineDelegate)
            m_twoLineDelegate = new TVatTwoLineDelegate(this);
        for (int c : {rates, ways})
            if (c >= 0) {
                h->resizeSection(c, twoLines[size_t(c)]);
                GridVat->setItemDelegateForColumn(c, m_twoLineDelegate);
            }
    }
    // A band's title stands whole over its three amount columns.
    for (QLabel *band : {BandFirst, BandSecond}) {
        // isHidden is asked, not isVisible: during the constructor the dialog is not shown yet and
        // isVisible would be false for both bands. With the second band hidden the first one
        // stands over the PLN columns, otherwise over the currency ones.
        const int first = GridVat->ColumnIndexByFieldName(band == BandSecond || BandSecond->isHidden() ? u"Netto"_s
                                                                                                      : u"NettoWal"_s);
        if (band->isHidden() || first < 0 || first + 3 > m->ColumnCount())
            continue;
        const int need = band->fontMetrics().horizontalAdvance(band->text()) + 2 * band->frameWidth() + 12;
        int have = 0;
        for (int c = first; c < first + 3; ++c)
            have += h->sectionSize(c);
        // Spreads the missing width over the three columns, rounding up and recounting what is
        // left after each: 10 missing pixels become 4, 3 and 3, so the sum comes out exactly.
        for (int c = first, missing = need - have; missing > 0 && c < first + 3; ++c) {
            const int add = (missing + (first + 2 - c)) / (first + 3 - c);
            h->resizeSection(c, h->sectionSize(c) + add);
            missing -= add;
        }
    }
    // One height for the whole grid: two text lines when the names are wrapped, one otherwise, and
    // no less than a grid graphic needs.
    GridVat->verticalHeader()->setDefaultSectionSize(
        std::max((m_twoLineWays ? 2 * fm.lineSpacing() : fm.height()) + 4, TGridList::GraphicSize + 2));
    placeBands();
    updateGeometry();
    // A shown dialog grows with its columns (a wider amount typed), within the screen.
    if (isVisible() && width() < sizeHint().width())
        resize(sizeHint().width(), height());
}

void TENgEVatDlg::changeEvent(QEvent *event)
{
    TDialogForm::changeEvent(event);
    // The grid's own fit of its font runs first; the columns follow it.
    if (event->type() == QEvent::FontChange && !m_fitQueued) {
        // Shares the flag with the data source's handler, so a font change and a changed amount
        // that come together cost one fit.
        m_fitQueued = true;
        QMetaObject::invokeMethod(this, [this] { fitColumns(); }, Qt::QueuedConnection);
    }
}

TENgEVatDlg::~TENgEVatDlg()
{
    // The controls are child widgets, deleted by the base class only after this class's own
    // members, the data sources and datasets, are gone. Unhooking them here keeps them from
    // reaching into destroyed objects.
    GridVat->SetDataSource(nullptr);
    EKosztNabycia->SetDataSource(nullptr);
    EWartClo->SetDataSource(nullptr);
    m_rows->SetDataSet(nullptr);
    m_header->SetDataSet(nullptr);
}

// Runs from the constructor and again from Zapisz. Closing a dataset drops the changes it has not
// applied, so a caller must write what is to be kept before it comes here.
void TENgEVatDlg::OpenData()
{
    TSQLConnection *connection = EditCopyWork().GetConnection();
    const QString g = TEditCopyCall::Quoted(m_guid);
    CdsEOpNg->Close();
    CdsEOpNg->SetSQLConnection(connection);
    CdsEOpNg->SetCommandText(
        u" SELECT o.GUID, o.Netto, o.vat, o.brutto, o.NettoWal, o.bruttoWal, o.bezodliczen, o.koszt_nabycia, "
        "o.wartclo, o.kurs, o.waluta, o.RV_Id, o.blokada_przeliczenia_tab_vat, o.przeliczenie_B_N, o.data_vat, "
        "W.Symbol AS WalutaSymbol FROM opng_e o LEFT JOIN waluty W ON (o.waluta = W.Idn) WHERE o.GUID = %1 "_s.arg(g));
    CdsEOpNg->Open();
    const QString rows =
        u" SELECT ov.IdnOper_e AS IdnOper, ov.idnvat AS IdVat, v.name AS Vat_Name, v.ShortName AS Vat_ShortName, "
        "v.value AS Vat_Value, ov.netto AS Netto, ov.vat AS Vat, ov.brutto AS Brutto, ov.NettoWal, ov.VatWal, "
        "ov.BruttoWal, (SELECT COUNT(*) FROM oppo_e p WHERE p.IdnOper_e = ov.IdnOper_e AND p.idnvat = ov.idnvat) "
        "AS OperCount, ov.Fixed, v.IdOrder FROM `opng_vat_e` ov INNER JOIN `v_erp_vat` v ON v.ID = ov.idnvat "
        "WHERE ov.IdnOper_e = %1 ORDER BY v.IdOrder, ov.idnvat"_s.arg(g);
    cds_edit_ng_vat->Close();
    cds_edit_ng_vat->SetSQLConnection(connection);
    cds_edit_ng_vat->SetCommandText(rows);
    cds_edit_ng_vat->Open();
    // The rows are asked for only when the header exists, so an unknown document gets none. The
    // dataset is then opened again, because the server call made the rows behind its back.
    if (cds_edit_ng_vat->IsEmpty() && !CdsEOpNg->IsEmpty()) {
        EditCopyWork().ExecSQLText(
            TEditCopyCall(u"_ng_E_LetPost"_s).Text(u"vat.rows"_s).Text(u"OP"_s).Text(m_guid).Text(QString()).Text(QString()).Sql());
        cds_edit_ng_vat->Close();
        cds_edit_ng_vat->Open();
    }
    // The formats, labels and display texts have to be in place before showBands, which ends in a
    // fit that measures the texts as they will be shown. updateState comes last, with fields and
    // bands settled.
    setupFields();
    showBands();
    updateState();
    if (!cds_edit_ng_vat->IsEmpty()) {
        cds_edit_ng_vat->First();
        GridVat->setFocus();
        // Starts on a cell that can be typed into. It is the PLN net amount also for a currency
        // document, whose currency columns stand to the left of it.
        GridVat->setCurrentIndex(GridVat->Model()->index(0, GridVat->ColumnIndexByFieldName(u"Netto"_s)));
    }
}

void TENgEVatDlg::setupFields()
{
    // GUID alone is the key of the header row; the other fields are written and also compared in
    // the condition of the update.
    for (TField *f : CdsEOpNg->Fields())
        f->SetProviderFlags(f->FieldName().compare(u"GUID"_s, Qt::CaseInsensitive) == 0
                                ? TProviderFlags(pfInUpdate | pfInWhere | pfInKey)
                                : TProviderFlags(pfInUpdate | pfInWhere));
    // The symbol comes from the joined currency table, not from opng_e, so it must stay out of the
    // written statement.
    if (TField *f = CdsEOpNg->FindField(u"WalutaSymbol"_s))
        f->SetProviderFlags(TProviderFlags());
    for (TField *f : cds_edit_ng_vat->Fields()) {
        const QString n = f->FieldName();
        f->SetProviderFlags(TProviderFlags(pfInUpdate | pfInWhere));
        // The document and the rate together identify a row, so both are key fields; neither is
        // shown.
        if (n == u"IdnOper"_s || n == u"IdVat"_s) {
            f->SetProviderFlags(TProviderFlags(pfInUpdate | pfInWhere | pfInKey));
            f->SetVisible(false);
        }
        // These come from the joined rate table or from the counting subquery and are no columns
        // of opng_vat_e. Without flags they stay out of the update, and read-only keeps the user
        // from typing into them.
        if (n == u"Vat_Name"_s || n == u"Vat_ShortName"_s || n == u"Vat_Value"_s || n == u"IdOrder"_s ||
            n == u"OperCount"_s) {
            f->SetProviderFlags(TProviderFlags());
            f->SetReadOnly(true);
        }
        if (n == u"Vat_ShortName"_s || n == u"Vat_Value"_s || n == u"IdOrder"_s)
            f->SetVisible(false);
        if (amountIndex(f) >= 0) {
            if (auto *num = dynamic_cast<TNumericField *>(f)) {
                // The cell shows two decimals, while its edit text keeps up to four and no
                // grouping, so an amount such as 0.1234 is not cut to 0.12 when the cell is opened
                // for typing.
                num->SetDisplayFormat(u"###,###,##0.00"_s);
                num->SetEditFormat(u"#######0.####"_s);
            }
            // Typed text does not go straight into the field: typed() reads it and sets the whole
            // row.
            f->OnSetText = [this](TField *sender, const QString &text) { typed(sender, text); };
            f->SetDisplayWidth(11);
        }
    }
    // A currency document's nine columns fit an 800-pixel screen at the
    // normal font, the rates' names and the ways whole.
    const struct {
        const char16_t *name, *label;
        int width;
    } labels[] = {{u"Vat_Name", u"Stawka", 17}, {u"Netto", u"Netto", 11}, {u"Vat", u"VAT", 11},
                  {u"Brutto", u"Brutto", 11}, {u"NettoWal", u"Netto", 11}, {u"VatWal", u"VAT", 11},
                  {u"BruttoWal", u"Brutto", 11}, {u"OperCount", u"Poz.", 4}, {u"Fixed", u"Sposób", 24}};
    for (const auto &l : labels)
        if (TField *f = cds_edit_ng_vat->FindField(QString::fromUtf16(l.name))) {
            f->SetDisplayLabel(QString::fromUtf16(l.label));
            f->SetDisplayWidth(l.width);
        }
    if (TField *f = cds_edit_ng_vat->FindField(u"Fixed"_s)) {
        f->OnGetText = [](TField *sender, QString &text, bool) { text = FixedText(sender->AsInteger()); };
        // The way a row is counted, chosen by its number or the start of its
        // text: 0 takes the row back to its positions.
        f->OnSetText = [](TField *sender, const QString &text) {
            // The numbers are tried in the order 0, 1, 2 and the first match wins: "2" gives 2,
            // "a" gives 0, "e" or "Edycja" gives 1 because both edited ways start alike, and
            // "Edycja b" gives 2. A blank entry matches nothing and ends in the error below.
            const QString t = text.trimmed();
            for (int fixed = 0; fixed <= 2; ++fixed)
                if (t == QString::number(fixed) ||
                    (!t.isEmpty() && FixedText(fixed).startsWith(t, Qt::CaseInsensitive))) {
                    // Choosing the way the row already has sets nothing, so the row gets no change
                    // to save.
                    if (sender->AsInteger() != fixed)
                        sender->SetAsInteger(fixed);
                    return;
                }
            throw EConvertError(u"Wpisz 0 (%1), 1 (%2) lub 2 (%3)."_s.arg(FixedText(0), FixedText(1), FixedText(2)));
        };
    }
}

// A document in PLN shows one band of amounts ("Kwoty w PLN"); one in a
// currency shows its amounts first and the PLN ones at its rate after them.
void TENgEVatDlg::showBands()
{
    // Currency number 0 means PLN, and a header that was not found is treated the same way.
    const bool pln = CdsEOpNg->IsEmpty() || CdsEOpNg->FieldByName(u"waluta"_s)->AsInteger() == 0;
    const QStringList columns =
        pln ? QStringList{u"Vat_Name"_s, u"Netto"_s, u"Vat"_s, u"Brutto"_s, u"OperCount"_s, u"Fixed"_s}
            : QStringList{u"Vat_Name"_s, u"NettoWal"_s, u"VatWal"_s, u"BruttoWal"_s,
                          u"Netto"_s,    u"Vat"_s,      u"Brutto"_s, u"OperCount"_s, u"Fixed"_s};
    // The columns have to be set before the fit and the placing of the bands, which look them up
    // by field name. A PLN document leaves out the three currency columns altogether.
    GridVat->Model()->SetColumnFieldNames(columns);
    if (pln) {
        BandFirst->setText(u"Kwoty w PLN"_s);
        BandSecond->hide();
    } else {
        BandFirst->setText(u"Waluta: %1"_s.arg(CdsEOpNg->FieldByName(u"WalutaSymbol"_s)->AsString()));
        BandSecond->setText(u"Kwoty w PLN    <Kurs: %1>"_s.arg(
            FormatFloat(u"0.0000"_s, CdsEOpNg->FieldByName(u"kurs"_s)->AsCurrency().ToDouble())));
        BandSecond->show();
    }
    fitColumns();
}

// The bands stand over their three amount columns.
void TENgEVatDlg::placeBands()
{
    QHeaderView *h = GridVat->horizontalHeader();
    const int first = GridVat->ColumnIndexByFieldName(BandSecond->isHidden() ? u"Netto"_s : u"NettoWal"_s);
    // The grid does not have the column, so there is nothing to stand over.
    if (first < 0)
        return;
    // The section's position counts from the grid's viewport; the frame and the row header are
    // added to get a position within the bar of bands.
    const int offset = GridVat->frameWidth() + (GridVat->verticalHeader()->isVisible() ? GridVat->verticalHeader()->width() : 0);
    auto *bands = static_cast<QHBoxLayout *>(m_bandBar->layout());
    bands->setContentsMargins(offset + h->sectionViewportPosition(first), 0, 0, 0);
    // The upper bound stops the sum at the last column. A PLN document needs it: three columns
    // after its amounts would run past the end, as only two follow them, though the second band is
    // hidden then.
    const auto width = [h](int from) {
        int w = 0;
        for (int c = from; c < from + 3 && c < h->count(); ++c)
            w += h->sectionSize(c);
        return w;
    };
    BandFirst->setFixedWidth(width(first));
    BandSecond->setFixedWidth(width(first + 3));
}

void TENgEVatDlg::typed(TField *Sender, const QString &Text)
{
    const int index = amountIndex(Sender);
    // Read before the row is touched, so a text that is no amount raises its error while the row
    // is still as it was.
    const Currency value = Money::RoundCurrency(4, typedAmount(Text));
    if (m_typing || index < 0)
        return;
    // Blocks a nested call while the row is being set; the guard puts the flag back also when
    // setting a field throws.
    QScopedValueRollback guard(m_typing, true);
    TDataSet *ds = Sender->DataSet();
    TEditVatRow row;
    row.Rate = ds->FieldByName(u"Vat_Value"_s)->AsCurrency();
    // Pointers in the order of AmountFields, so that one index reads an amount into the row here
    // and writes it back after the rules have run.
    Currency *amounts[] = {&row.Netto, &row.Vat, &row.Brutto, &row.NettoWal, &row.VatWal, &row.BruttoWal};
    for (size_t i = 0; i < AmountFields.size(); ++i)
        *amounts[i] = ds->FieldByName(QString::fromUtf16(AmountFields[i]))->AsCurrency();
    row.Fixed = ds->FieldByName(u"Fixed"_s)->AsInteger();
    // Without an opened header row the rate counts as 1.
    const Currency kurs = CdsEOpNg->Active() && !CdsEOpNg->IsEmpty() ? CdsEOpNg->FieldByName(u"kurs"_s)->AsCurrency()
                                                                      : Currency::FromInt(1);
    // A false answer leaves all the fields as they are.
    if (!EditVatDialogTyped(row, TEditVatField(index), value, kurs))
        return;
    for (size_t i = 0; i < AmountFields.size(); ++i) {
        TField *f = ds->FieldByName(QString::fromUtf16(AmountFields[i]));
        // Amounts the rules did not change are not set again; the typed field is set in either
        // case.
        if (f->AsCurrency() != *amounts[i] || f == Sender)
            f->SetAsCurrency(*amounts[i]);
    }
    TField *fixed = ds->FieldByName(u"Fixed"_s);
    if (fixed->AsInteger() != row.Fixed)
        fixed->SetAsInteger(row.Fixed);
}

void TENgEVatDlg::updateState()
{
    // There is something to save when the change log holds a row or when a row is still being
    // edited and not yet posted.
    const bool pending = cds_edit_ng_vat->Active() &&
                         (cds_edit_ng_vat->UpdatesPending() || cds_edit_ng_vat->State() != dsBrowse);
    ActionZapisz->setEnabled(pending);
    if (!cds_edit_ng_vat->Active() || !CdsEOpNg->Active())
        return;
    Currency sums[6];
    // The rows are summed without moving the cursor, which would disturb the row being edited. The
    // current row is read through its field, so an amount just typed counts before it is posted;
    // the others are read by their position.
    const int current = cds_edit_ng_vat->CursorPosition();
    for (int i = 0; i < 6; ++i) {
        const TField *f = cds_edit_ng_vat->FieldByName(QString::fromUtf16(AmountFields[size_t(i)]));
        for (int row = 0; row < cds_edit_ng_vat->RecordCount(); ++row)
            sums[i] += row == current ? f->AsCurrency() : cds_edit_ng_vat->FieldValueAt(f, row).ToCurrency();
    }
    // The first index picks the group of three: 0 sums Netto, Vat and Brutto in PLN, 3 sums the
    // currency amounts.
    const auto line = [&sums](const QString &currency, int first) {
        return u"Razem w %1:   Netto %2    VAT %3    Brutto %4"_s.arg(currency, CurrToStrF(sums[first], ffNumber, 2),
                                                                    CurrToStrF(sums[first + 1], ffNumber, 2),
                                                                    CurrToStrF(sums[first + 2], ffNumber, 2));
    };
    // A currency document's totals in its currency are its rows' sums (the
    // server keeps them so in the header), shown first as the bands are.
    const bool pln = CdsEOpNg->IsEmpty() || CdsEOpNg->FieldByName(u"waluta"_s)->AsInteger() == 0;
    LSumy->setText(pln ? line(u"PLN"_s, 0)
                       : line(CdsEOpNg->FieldByName(u"WalutaSymbol"_s)->AsString(), 3) + u"\n"_s + line(u"PLN"_s, 0));
}

bool TENgEVatDlg::apply(TJSQLClientDataSet &Data)
{
    // A row still being edited has to be posted first, or it would be missing from the changes
    // that are applied.
    if (Data.State() != dsBrowse)
        Data.Post();
    if (!Data.UpdatesPending())
        return true;
    QString refused;
    // Keeps the first refusal as the one to tell and skips the refused row, which leaves its
    // change in the dataset for the user to correct.
    Data.OnReconcileError = [&refused](TClientDataSet *, EUpdateError &e, TUpdateKind, TReconcileAction &action) {
        if (refused.isEmpty())
            refused = e.Message();
        action = raSkip;
    };
    // With -1 the number of errors is not limited, so one refused row does not stop the rows after
    // it.
    Data.ApplyUpdates(-1);
    // The handler holds a reference to a local variable and must not outlive this call.
    Data.OnReconcileError = nullptr;
    if (refused.isEmpty())
        return true;
    ShowErrorText(u"Nie zapisano tabelki VAT: %1"_s.arg(refused));
    return false;
}

void TENgEVatDlg::Zapisz()
{
    // The rate is remembered before OpenData reads everything anew, so that the cursor can return
    // to the same row at the end.
    const Variant rate = cds_edit_ng_vat->IsEmpty() ? Variant() : cds_edit_ng_vat->FieldByName(u"IdVat"_s)->AsVariant();
    // A refusal of either write stops here: the header totals are not taken over and nothing is
    // read again, so the user's changes remain in the grid.
    if (!apply(*cds_edit_ng_vat) || !apply(*CdsEOpNg))
        return;
    EditCopyWork().ExecSQLText(
        TEditCopyCall(u"_ng_E_LetPost"_s).Text(u"vat.to.ng"_s).Text(u"OP"_s).Text(m_guid).Text(QString()).Text(QString()).Sql());
    OpenData();
    if (!rate.IsEmpty())
        cds_edit_ng_vat->Locate(u"IdVat"_s, rate);
}

bool TENgEVatDlg::CloseQuery()
{
    if (!CdsEOpNg->Active())
        return true;
    // A refused header stops before the rows, and the false result keeps the dialog open.
    if (ModalResult() == mrOk)
        return apply(*CdsEOpNg) && apply(*cds_edit_ng_vat);
    // First the row being edited, then the logged changes of the others. Amounts changed in the
    // header dataset are simply not applied and go with the dialog.
    if (cds_edit_ng_vat->Active()) {
        if (cds_edit_ng_vat->State() != dsBrowse)
            cds_edit_ng_vat->Cancel();
        cds_edit_ng_vat->CancelUpdates();
    }
    return true;
}

bool ExecuteNgEVatDlg(const QString &Guid)
{
    // The result only tells that OK closed the dialog. What Zapisz wrote before a cancel is
    // already in the copy and stays there.
    TENgEVatDlg dialog(Guid);
    return dialog.ShowModal() == mrOk;
}
