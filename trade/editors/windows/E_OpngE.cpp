/*
 * Runs the window that edits one document's copy on the server, from its opening until the copy is
 * saved or dropped. A value typed into a control goes through writeValue, which posts the header
 * at once and shows it again. Larger actions (positions, VAT table, rate, currency, counterparty)
 * work on the server, and ReloadAfterAction then reads back the header, VAT rows, totals and
 * positions. m_showing tells filling the controls from typing, m_refusedField holds back a save
 * while a refused text stands, and m_closeAgreed lets the window close unasked. clearCopy drops
 * the copy at the end; the functions at the bottom choose the window that opens a copy.
 */
#include "trade/editors/windows/E_OpngE.h"

#include "trade/editors/windows/F_EditNgBottom.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/D_OpngE.h"
#include "trade/editors/EditCopyCall.h"
#include "trade/editors/EditCopySave.h"
#include "trade/editors/NgERecMsgTimer.h"
#include "trade/editors/NgEWizard.h"
#include "trade/editors/windows/DataSetChoiceBox.h"
#include "trade/editors/windows/E_NgEVatDlg.h"
#include "trade/editors/windows/E_OppoE.h"
#include "trade/editors/windows/E_Oppo_corrE.h"
#include "trade/editors/windows/E_WZPZAttachE.h"
#include "trade/editors/windows/E_ZakupESimple.h"
#include "trade/editors/windows/F_EditNgKontrah.h"

#include "trade/documents/DocumentSettings.h"

#include "calc/FixedPointMoney.h"
#include "dialogs/EDBChoice.h"
#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/Logging.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/DbGuiSupport.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "ui/Button.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TARNIK_LOGGING_CATEGORY(lcEditCopy, "tarnik.trade.editcopy")
using namespace OpngEHeader;

namespace {

// The kind groups by their numbers.
constexpr int GroupST = 0, GroupZT = 1, GroupSI = 3, GroupZP = 4, GroupWE = 5;

// A missing, closed or empty dataset and an unknown field all read as empty text, so callers can
// ask without checking; they cannot tell these cases from a field that is really empty.
QString datasetText(TDataSet *ds, const QString &field)
{
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

QDateEdit *dateEdit(const QString &name)
{
    auto *e = new QDateEdit;
    e->setObjectName(name);
    e->setCalendarPopup(true);
    e->setDisplayFormat(u"yyyy-MM-dd"_s);
    // The minimum date stands for "no date": at that date the control shows this blank instead.
    // showHeader sets it for an empty field, and writeDate turns it back into an empty text.
    e->setSpecialValueText(u" "_s);
    e->setMinimumDate(QDate(1900, 1, 1));
    return e;
}

// A row of the list chosen by the user (or by a test's chooser); its key
// field's value, empty when cancelled.
QString chooseRow(const QString &caption, TDataSet *rows, const QString &key)
{
    if (auto &hook = TFEditNgKontrah::RowChooser()) {
        QString chosen;
        return hook(caption, rows, chosen) ? chosen : QString();
    }
    if (!ExecuteDBChoice(caption, rows, 500, 400))
        return {};
    // The dialog leaves the list on the row the user chose, so the key is read from the current
    // row.
    return rows->FieldByName(key)->AsString();
}

bool kindHasNonDeductibleVat(int rodzaj)
{
    static const QList<int> kinds{5, 7, 8, 23, 24, 25, 26, 75, 78, 83};
    return kinds.contains(rodzaj);
}

// The document page's scroll area asks for its whole page (a plain
// scroll area asks for at most 24 lines), so that the window gives the page
// its room first and scrolls it only where the screen is too small.
class TOpngEPageScroll : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        // The scroll bar's width is included even when no bar shows, so that one appearing does
        // not squeeze the page below the width it asked for.
        return widget()->sizeHint() + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
};

// The positions grid under the pages keeps room for its header and a few
// rows at any font: the document page gives up its height (it scrolls)
// before the positions shrink below that.
class TOpngEPositionsGrid : public TGridList {
public:
    using TGridList::TGridList;
    QSize minimumSizeHint() const override
    {
        constexpr int Rows = 4;
        // With rows of 24, a font 16 high, a header of 24, a scroll bar of 14 and a frame of 1,
        // the least height is 2 + 24 + 4 * 24 + 14 = 136. A larger font raises both the row and
        // the header through its height plus 6.
        const int row = std::max(verticalHeader()->defaultSectionSize(), fontMetrics().height() + 6);
        const int header = std::max(horizontalHeader()->sizeHint().height(), fontMetrics().height() + 6);
        const int bar = horizontalScrollBar()->sizeHint().height();
        return {TGridList::minimumSizeHint().width(), 2 * frameWidth() + header + Rows * row + bar};
    }
    // It asks for no more: the height left over by the page is its own.
    QSize sizeHint() const override { return {TGridList::sizeHint().width(), minimumSizeHint().height()}; }
};

}   // namespace

TEOpngE::TEOpngE(const QString &Guid, QWidget *owner)
    : TDialogForm(owner), HeaderInfo(new QLabel), Totals(new QLabel), LWaluta(new QLabel), MemoValid(new QPlainTextEdit),
      EUwagi(new QPlainTextEdit), PageControl(new QTabWidget), m_guid(Guid), m_source(std::make_unique<TDataSource>()),
      m_vatSource(std::make_unique<TDataSource>()), m_headerSource(std::make_unique<TDataSource>())
{
    setObjectName(u"EOpngE"_s);
    SetCaption(u"Dokument"_s);
    auto *layout = new QVBoxLayout(this);
    HeaderInfo->setObjectName(u"LabelNaglowek"_s);
    HeaderInfo->setWordWrap(true);
    layout->addWidget(HeaderInfo);
    MemoValid->setObjectName(u"c_valid"_s);
    MemoValid->setReadOnly(true);
    MemoValid->setMaximumHeight(60);
    MemoValid->setMinimumHeight(20);
    MemoValid->hide();
    layout->addWidget(MemoValid);
    // Has to exist before buildPages, which puts it on the second page.
    FrameKontrah = new TFEditNgKontrah(this);
    buildPages();
    layout->addWidget(PageControl);
    PositionsGrid = new TOpngEPositionsGrid(this);
    PositionsGrid->setObjectName(u"GridPozycje"_s);
    PositionsGrid->SetOption(dgRowSelect, true);
    PositionsGrid->SetDataSource(m_source.get());
    // The positions take the height the document page leaves, and never
    // less than their header and a few rows.
    PositionsGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The summary beside the positions, so that they keep the height; it
    // joins the window after the totals line, which stays the first of the
    // window's texts below the header.
    FEditNgBottom = new TFEditNgBottom;
    FEditNgBottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    FEditNgBottom->setMinimumWidth(fontMetrics().averageCharWidth() * 38);
    FEditNgBottom->setMaximumWidth(fontMetrics().averageCharWidth() * 52);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(PositionsGrid, 1);
    layout->addLayout(bottom, 1);
    connect(PositionsGrid, &QAbstractItemView::doubleClicked, this, [this] { ShowPositions(false); });
    Totals->setObjectName(u"LabelRazem"_s);
    layout->addWidget(Totals);
    bottom->addWidget(FEditNgBottom);

    auto *buttons = new QHBoxLayout;
    BtnPozycje = new TButton(u"&Pokaż pozycje"_s, mrNone, this);
    BtnPozycje->setObjectName(u"BtnPozycje"_s);
    BtnPozycje->setToolTip(u"Pozycje dokumentu (F12)"_s);
    BtnPozycjeAtach = new TButton(u"Edytuj poz. WZ/PZ"_s, mrNone, this);
    BtnPozycjeAtach->setObjectName(u"BtnZalaczniki"_s);
    BtnZapiszWBazie = new TButton(u"Zapisz w &bazie"_s, mrNone, this);
    BtnZapiszWBazie->setObjectName(u"BtnZapiszWBazie"_s);
    BtnZapisz = new TButton(u"&Zapisz"_s, mrNone, this);
    BtnZapisz->setObjectName(u"BtnZapisz"_s);
    BtnZapisz->setToolTip(u"Zapisz w bazie i zamknij (Ctrl+F10)"_s);
    BtnAnuluj = new TButton(u"Anuluj"_s, mrNone, this);
    BtnAnuluj->setObjectName(u"BtnAnuluj"_s);
    BtnAnuluj->setToolTip(u"Anuluj i zamknij"_s);
    buttons->addWidget(BtnPozycje);
    buttons->addWidget(BtnPozycjeAtach);
    buttons->addStretch();
    buttons->addWidget(BtnZapiszWBazie);
    buttons->addWidget(BtnZapisz);
    buttons->addWidget(BtnAnuluj);
    layout->addLayout(buttons);
    connect(BtnPozycje, &QPushButton::clicked, this, [this] { ShowPositions(false); });
    connect(BtnPozycjeAtach, &QPushButton::clicked, this, [this] { ShowPositions(true); });
    connect(BtnZapiszWBazie, &QPushButton::clicked, this, [this] { saveUnlessRefused(false); });
    connect(BtnZapisz, &QPushButton::clicked, this, [this] { saveUnlessRefused(true); });
    connect(BtnAnuluj, &QPushButton::clicked, this, [this] { CancelAndClose(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F12), this), &QShortcut::activated, this, [this] { ShowPositions(false); });
    connect(new QShortcut(QKeySequence(u"Ctrl+F10"_s), this), &QShortcut::activated, this, [this] { saveUnlessRefused(true); });
    // Joins the texts as they stand in the two controls: "Towar" and "FV 7" give "Towar FV 7". It
    // is written like a typed description, so a refusal is handled the same way.
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] {
        // "Dopisz Nr dok. fin do opisu".
        writeField(u"opis"_s, (EOpis->text() + u' ' + ENrDokFin->text()));
    });

    // Without a document the window has its controls but no header, and the actions below return
    // at once.
    if (!m_guid.isEmpty()) {
        // The window's fields are the copy's header; its posts are the copy's.
        m_header = std::make_unique<TJSQLClientDataSet>();
        m_header->SetSQLConnection(EditCopyWork().GetConnection());
        m_headerShell = std::make_unique<TShellOpngE>();
        m_headerShell->Setup(m_header.get(), m_header->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, u"n"_s,
                             u"GUID"_s);
        m_headerShell->EditorOpen = true;
        // A change without a field means that the whole record changed, so all the controls are
        // filled again. While they are being filled, changes are ignored, or showing the header
        // would call itself.
        m_headerSource->OnDataChange = [this](TDataSource *, TField *Field) {
            if (m_showing)
                return;
            if (!Field) {
                showHeader();
                return;
            }
            // A counterparty set by the frame: handled once the frame's own
            // change is over (a post inside the change would reread the
            // header under it).
            if (Field->FieldName().compare(u"kontrGUID"_s, Qt::CaseInsensitive) == 0)
                QTimer::singleShot(0, this, [this] { KontrahentChanged(); });
        };
        // A failure while opening is told to the user, and the window still comes up with what has
        // been read so far.
        try {
            if (m_headerShell->EditRecord(Variant(m_guid), TPersistentDataSetBrowseShell::saEdit)) {
                m_headerSource->SetDataSet(m_header.get());
                FrameKontrah->SetHeader(m_header.get());
                // The counterparty as the server has it. KontrahentChanged compares with it to
                // tell a new choice from a mere rereading.
                m_kontr = HeaderText(u"kontrGUID"_s);
            }
            FrameKontrah->LoadAdresy(m_guid, u"opng"_s);
            // The copy's totals and VAT table as the server counts them
            // (another session's copy is shown as that session keeps it).
            m_readOnly = TShellOpngE::HeldByAnotherSession(m_guid);
            // Who holds the copy is asked first, because Post makes the server work on it, and a
            // copy of another session must be left alone. The state row is read after the Post, so
            // that it describes the recounted copy.
            if (!m_readOnly)
                TShellOpngE::Let(u"Post"_s, m_guid, QString(), QString());
            m_headerShell->GetRecordRights();
            FEditNgBottom->SetDataSet(m_headerShell->StateRow());
        } catch (const Exception &e) {
            ShowErrorText(e.Message());
        }
        // Other documents correct this one's positions: its positions, the
        // currency and the counterparty stay as they are.
        if (HeaderText(u"IsKorekta"_s) != u"1"_s && StateInt(u"IsKorekta"_s) != 1 &&
            datasetText(m_headerShell->StateRow(), u"handle_oper"_s) != u"INSERT"_s) {
            // Counts the positions elsewhere that correct positions of this document; one is
            // enough to mark it as related. Corrections and documents just being inserted were
            // left out by the condition above.
            TParams p;
            p.CreateParam(ftString, u"g"_s).SetValue(m_guid);
            int count = 0;
            EditCopyWork().GetInteger(u"SELECT count(*) AS C FROM oppo o INNER JOIN oppo k ON o.guid = k.guidkorpo "
                                      "WHERE NOT (k.rodzaj IN (64, 65, 66, 70)) AND o.GUIDNg = :g"_s,
                                      u"C"_s, count, &p);
            // Has to be known before the reload, which mentions it in the heading, and before
            // applyKindLayout, which disables the positions, currency and counterparty by it.
            m_related = count > 0;
        }
        // The order of the three matters: the layout depends on the header and state that the
        // reload reads, and the read-only lock comes last because applyKindLayout would enable
        // some of the buttons again.
        ReloadAfterAction();
        applyKindLayout();
        applyReadOnly();
        // The server's messages about the copy: one that ends the editing
        // closes the window without saving.
        MsgTimer = new TNgERecMsgTimer(m_guid, [this] {
            // Agreed in advance, so that CloseQuery neither asks nor saves on the way out.
            m_closeAgreed = true;
            SetModalResult(mrCancel);
        }, this);
        MsgTimer->Start();
    }
    resize(860, 720);
}

TEOpngE::~TEOpngE()
{
    // A window left without its modal loop (a test, an error) drops the copy too.
    clearCopy();
    // Undoes what the constructor set when it opened the header for this window.
    if (m_headerShell)
        m_headerShell->EditorOpen = false;
    // The handler goes before the dataset does, as taking the dataset away can report a change to
    // a window that is being destroyed. The grids and the frame are child widgets that outlive
    // this class's own members, hence the unhooking below.
    m_headerSource->OnDataChange = nullptr;
    m_headerSource->SetDataSet(nullptr);
    FrameKontrah->SetHeader(nullptr);
    PositionsGrid->SetDataSource(nullptr);
    GridVat->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
    m_vatSource->SetDataSet(nullptr);
}

void TEOpngE::buildPages()
{
    // " &1 Dokument": numbers, dates, payment, description, VAT table.
    auto *general = new QWidget;
    auto *g = new QGridLayout(general);
    ENrDokFin = new QLineEdit;
    // The object names of the edits are the names of their header fields. writeValue finds the
    // control by that name to keep a refused text in it, so renaming a control breaks this.
    ENrDokFin->setObjectName(u"nrdokfin"_s);
    BtnNrDokFin = new QPushButton(u"…"_s);
    BtnNrDokFin->setObjectName(u"BtnNrDokFin"_s);
    BtnNrDokFin->setToolTip(u"Nadaj numer dokumentu"_s);
    ENrWewn = new QLineEdit;
    ENrWewn->setObjectName(u"nrwewn"_s);
    BtnAutoNum = new QPushButton(u"…"_s);
    BtnAutoNum->setObjectName(u"BtnAutoNum"_s);
    BtnAutoNum->setToolTip(u"Nadaj numer wewnętrzny"_s);
    EDataWystaw = dateEdit(u"datawystaw"_s);
    EDataSprzed = dateEdit(u"datasprzed"_s);
    EDataWplywu = dateEdit(u"datawplywu"_s);
    EDataVat = dateEdit(u"data_vat"_s);
    EDataPlatnosci = dateEdit(u"dataplatnosci"_s);
    CBPlatnosc = new TDataSetChoiceBox;
    CBPlatnosc->setObjectName(u"sposobplatn"_s);
    EOpis = new QLineEdit;
    EOpis->setObjectName(u"opis"_s);
    int row = 0;
    // Puts a label and its control into the two columns that start at col, with an optional small
    // button beside the control. The row is captured by reference and moved on between the calls,
    // so two calls without a step share one line of the page.
    const auto add = [&](const QString &label, QWidget *w, int col, QWidget *button = nullptr) {
        auto *l = new QLabel(label);
        l->setObjectName(u'L' + w->objectName());
        l->setBuddy(w);
        g->addWidget(l, row, col);
        if (button) {
            button->setMaximumWidth(button->fontMetrics().horizontalAdvance(u"……"_s) + 16);
            auto *h = new QHBoxLayout;
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(w, 1);
            h->addWidget(button);
            g->addLayout(h, row, col + 1);
        } else {
            g->addWidget(w, row, col + 1);
        }
    };
    add(u"Nr dokumentu:"_s, ENrDokFin, 0, BtnNrDokFin);
    add(u"Data wystawienia:"_s, EDataWystaw, 2);
    ++row;
    add(u"Nr wewnętrzny:"_s, ENrWewn, 0, BtnAutoNum);
    add(u"Data sprzedaży:"_s, EDataSprzed, 2);
    ++row;
    add(u"Forma płatności:"_s, CBPlatnosc, 0);
    add(u"Data wpływu:"_s, EDataWplywu, 2);
    ++row;
    add(u"Termin płatności:"_s, EDataPlatnosci, 0);
    add(u"Data VAT:"_s, EDataVat, 2);
    ++row;
    add(u"Opis:"_s, EOpis, 0);
    // Placed a second time to span three columns, as add gives a control just one; the layout
    // takes it out of the earlier cell.
    g->addWidget(EOpis, row, 1, 1, 3);
    ++row;
    GridVat = new TGridList(general);
    GridVat->setObjectName(u"GridVat"_s);
    GridVat->SetOption(dgRowSelect, true);
    GridVat->SetDataSource(m_vatSource.get());
    GridVat->setMinimumHeight(90);
    g->addWidget(GridVat, row, 0, 1, 4);
    ++row;
    BtnEdytujVat = new TButton(u"Edytuj tabelke &VAT"_s, mrNone, this);
    BtnEdytujVat->setObjectName(u"BtnTabelkaVat"_s);
    g->addWidget(BtnEdytujVat, row, 0, 1, 2, Qt::AlignLeft);
    ++row;
    // The VAT that may not be deducted: fuel and vehicles.
    VATBox = new QGroupBox(u"VAT nie podlegający odliczeniu"_s);
    VATBox->setObjectName(u"VATBox"_s);
    auto *v = new QGridLayout(VATBox);
    EPaliwo = new QLineEdit;
    EPaliwo->setObjectName(u"vat_bez_odliczenia_paliwo"_s);
    EPojazd = new QLineEdit;
    EPojazd->setObjectName(u"vat_bez_odliczenia_pojazd"_s);
    int vrow = 0;
    // Each of the two lines gets a caption over the full width and below it an edit with five
    // buttons. The object name of the edit is the header field that the line writes.
    for (const auto &[caption, edit, line] :
         {std::tuple{u"VAT nie podlegajacy odliczaniu - paliwo (poz. 57)"_s, EPaliwo, ndlFuel},
          std::tuple{u"VAT nie podlegajacy odliczaniu - pojazdy (poz. 58)"_s, EPojazd, ndlVehicle}}) {
        v->addWidget(new QLabel(caption), vrow, 0, 1, 6);
        ++vrow;
        v->addWidget(edit, vrow, 0);
        const TNonDeductibleLine l = line;
        const QString suffix = l == ndlFuel ? u"Paliwo"_s : u"Pojazd"_s;
        int col = 1;
        // 0 is no percentage here: it asks NonDeductibleVat to count by the firm's structure.
        for (const int percent : {50, 75, 25, 100, 0}) {
            auto *b = new QPushButton(percent ? u"Wylicz %1 % vat"_s.arg(percent) : u"Nalicz strukturę"_s);
            b->setObjectName(u"Btn%1%2"_s.arg(suffix).arg(percent));
            v->addWidget(b, vrow, col++);
            connect(b, &QPushButton::clicked, this, [this, l, percent] { NonDeductibleVat(l, percent); });
        }
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            Currency value;
            // Blanks are left out and a decimal comma is tried first, then a point: "1 234,50" and
            // "12.5" are both read. A text that neither form reads is not written.
            if (Currency::TryParse(QString(edit->text()).replace(u' ', QString()), u',', value) ||
                Currency::TryParse(edit->text(), u'.', value))
                writeMoney(edit->objectName(), value);
        });
        ++vrow;
    }
    g->addWidget(VATBox, row, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Each page scrolls rather than push the window past a small screen:
    // the tabs are as tall as their tallest page.
    const auto scrolled = [](QWidget *page, const QString &name) {
        // Takes the page into the scroll area, which stretches it to the visible width and scrolls
        // it once it needs more height than there is.
        auto *scroll = new TOpngEPageScroll;
        scroll->setObjectName(name);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(page);
        return scroll;
    };
    PageControl->addTab(scrolled(general, u"ScrollDokument"_s), u" &1 Dokument "_s);

    // " &2 Klient ".
    PageControl->addTab(scrolled(FrameKontrah, u"ScrollKlient"_s), u" &2 Klient "_s);

    // " &3 Uwagi ".
    auto *notes = new QWidget;
    auto *n = new QVBoxLayout(notes);
    EUwagi->setObjectName(u"uwagi"_s);
    n->addWidget(new QLabel(u"Uwagi:"_s));
    n->addWidget(EUwagi);
    PageControl->addTab(notes, u" &3 Uwagi "_s);

    // " &4 Pozostałe": currency and rate.
    auto *other = new QWidget;
    auto *o = new QFormLayout(other);
    LWaluta->setObjectName(u"LabelWaluta"_s);
    EKurs = new QLineEdit;
    EKurs->setObjectName(u"kurs"_s);
    BtnZmienWalute = new QPushButton(u"Zmień walutę"_s);
    BtnZmienWalute->setObjectName(u"BtnZmienWalute"_s);
    BtnZmienWaluteRozl = new QPushButton(u"Zmień walutę rozliczeń"_s);
    BtnZmienWaluteRozl->setObjectName(u"BtnZmienWaluteRozliczen"_s);
    o->addRow(u"Waluta:"_s, LWaluta);
    o->addRow(u"Kurs:"_s, EKurs);
    auto *cur = new QHBoxLayout;
    cur->addWidget(BtnZmienWalute);
    cur->addWidget(BtnZmienWaluteRozl);
    cur->addStretch();
    o->addRow(cur);
    PageControl->addTab(scrolled(other, u"ScrollPozostale"_s), u" &4 Pozostałe"_s);

    connect(BtnNrDokFin, &QPushButton::clicked, this, [this] { AssignDocumentNumber(); });
    connect(BtnAutoNum, &QPushButton::clicked, this, [this] { AssignInternalNumber(); });
    connect(BtnEdytujVat, &QPushButton::clicked, this, [this] { EditVatTable(); });
    connect(BtnZmienWalute, &QPushButton::clicked, this, [this] { ChangeWaluta(false); });
    connect(BtnZmienWaluteRozl, &QPushButton::clicked, this, [this] { ChangeWaluta(true); });
    connect(ENrDokFin, &QLineEdit::editingFinished, this, [this] { writeField(u"nrdokfin"_s, ENrDokFin->text()); });
    connect(ENrWewn, &QLineEdit::editingFinished, this, [this] { writeField(u"nrwewn"_s, ENrWewn->text()); });
    connect(EOpis, &QLineEdit::editingFinished, this, [this] { writeField(u"opis"_s, EOpis->text()); });
    connect(EUwagi, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing && !EUwagi->hasFocus())
            writeField(u"uwagi"_s, EUwagi->toPlainText());
    });
    EUwagi->installEventFilter(this);
    connect(EDataWystaw, &QDateEdit::editingFinished, this, [this] { writeDate(u"datawystaw"_s, EDataWystaw); });
    // The VAT date may follow the sale date or the receipt date. Both controls offer theirs after
    // writing it, and proposeDataVat lets just one of them through.
    connect(EDataSprzed, &QDateEdit::editingFinished, this, [this] {
        writeDate(u"datasprzed"_s, EDataSprzed);
        proposeDataVat(true);
    });
    connect(EDataWplywu, &QDateEdit::editingFinished, this, [this] {
        writeDate(u"datawplywu"_s, EDataWplywu);
        proposeDataVat(false);
    });
    connect(EDataVat, &QDateEdit::editingFinished, this, [this] { writeDate(u"data_vat"_s, EDataVat); });
    connect(EDataPlatnosci, &QDateEdit::editingFinished, this,
            [this] { writeDate(u"dataplatnosci"_s, EDataPlatnosci); });
    // This signal comes from the user's choice alone, so showHeader can set the current key
    // without causing a write.
    connect(CBPlatnosc, &QComboBox::activated, this, [this](int i) {
        writeField(u"sposobplatn"_s, CBPlatnosc->KeyAt(i));
    });
    connect(EKurs, &QLineEdit::editingFinished, this, [this] {
        Currency k;
        QString t = EKurs->text().trimmed();
        // A text that is no number is replaced by the header's rate. The comma form is tried
        // before the point form.
        if (!Currency::TryParse(t, u',', k) && !Currency::TryParse(t, u'.', k)) {
            showHeader();
            return;
        }
        // SetKurs is called for a changed rate only, since it asks whether to recalculate the
        // positions and leaving the field untouched must not raise that question.
        TField *kurs = m_header ? m_header->FindField(u"kurs"_s) : nullptr;
        if (kurs && k != kurs->AsCurrency())
            SetKurs(k);
    });
}

QString TEOpngE::HeaderText(const QString &Field) const { return datasetText(m_header.get(), Field); }

// Absent is the answer while there is no header shell. The document group is asked for with -1,
// which equals none of the group numbers, so an unknown group switches on nothing.
int TEOpngE::StateInt(const QString &Field, int Absent) const
{
    return m_headerShell ? m_headerShell->StateInt(Field, Absent) : Absent;
}

TDataSet *TEOpngE::header() const { return m_header.get(); }

QString TEOpngE::StateText(const QString &Field) const
{
    return m_headerShell ? datasetText(m_headerShell->StateRow(), Field) : QString();
}

// Answers from the state row as last read, so it can become true after a reload; m_readOnly, the
// flag that stops the writes, is settled while the window opens.
bool TEOpngE::isReadOnly() const { return StateInt(u"IsReadOnly"_s) == 1; }

void TEOpngE::applyReadOnly()
{
    // The copy is another session's (its user edits the document): the
    // window shows it and changes nothing; the server refuses every write
    // of it anyway.
    m_readOnly = m_readOnly || isReadOnly();
    if (!m_readOnly)
        return;
    const QString owner = StateText(u"Wlasciciel"_s);
    SetCaption(owner.isEmpty() ? u"Dokument (tylko do odczytu)"_s
                               : u"Dokument (tylko do odczytu: edytuje użytkownik %1)"_s.arg(owner));
    // Text fields become read-only instead of disabled, so their contents can still be selected
    // and copied. A combo box has no such mode for its list and is disabled further down.
    for (QLineEdit *e : PageControl->findChildren<QLineEdit *>())
        e->setReadOnly(true);
    for (QAbstractSpinBox *e : PageControl->findChildren<QAbstractSpinBox *>())
        e->setReadOnly(true);
    for (QPlainTextEdit *e : PageControl->findChildren<QPlainTextEdit *>())
        e->setReadOnly(true);
    for (QComboBox *e : PageControl->findChildren<QComboBox *>())
        e->setEnabled(false);
    // The buttons that belong to the tab bar are left alone, or pages scrolled out of the bar
    // could no longer be reached.
    for (QAbstractButton *b : PageControl->findChildren<QAbstractButton *>())
        if (!qobject_cast<QTabBar *>(b->parentWidget()))
            b->setEnabled(false);
    // These stand outside the pages, so the searches above do not find them. The cancel button
    // stays enabled as the way out and is renamed to say so.
    for (QPushButton *b : {static_cast<QPushButton *>(BtnPozycje), static_cast<QPushButton *>(BtnPozycjeAtach),
                           static_cast<QPushButton *>(BtnZapiszWBazie), static_cast<QPushButton *>(BtnZapisz)})
        b->setEnabled(false);
    BtnAnuluj->setText(u"Zamknij"_s);
    BtnAnuluj->setToolTip(u"Zamknij okno"_s);
}

void TEOpngE::writeField(const QString &Field, const QString &Value)
{
    // Answers false for a text that the field already holds, and writeValue then posts nothing;
    // leaving a control without typing causes no write.
    writeValue(Field, [&Value](TField *f) {
        if (f->AsString() == Value)
            return false;
        f->SetAsString(Value);
        return true;
    });
}

void TEOpngE::writeMoney(const QString &Field, Currency Value)
{
    // Compares amounts, not texts, so "12,5" over a stored 12.50 counts as unchanged.
    writeValue(Field, [Value](TField *f) {
        if (f->AsCurrency() == Value)
            return false;
        f->SetAsCurrency(Value);
        return true;
    });
}

// The one way from the controls into the header. Set changes the field and tells whether it did;
// the row is then posted at once, so the copy keeps up with the controls and the server can refuse
// each value by itself. It does nothing while the controls are being filled or when the copy
// belongs to another session.
void TEOpngE::writeValue(const QString &Field, const std::function<bool(TField *)> &Set)
{
    if (m_readOnly || m_showing || !m_header || !m_header->Active() || m_header->IsEmpty())
        return;
    TField *f = m_header->FindField(Field);
    if (!f)
        return;
    // The control that shows the field (named by it), whose typed text a
    // refusal keeps. The same text refused again is not told twice.
    auto *control = findChild<QLineEdit *>(Field);
    const QString typed = control ? control->text() : QString();
    // The field was refused before. The same text again ends here without another attempt; a
    // different one lifts the mark and is tried.
    if (m_refusedField == Field) {
        if (control && typed == m_refusedText)
            return;
        m_refusedField.clear();
    }
    QString refusal;
    try {
        if (m_header->State() == dsBrowse)
            m_header->Edit();
        if (!Set(f)) {
            // Nothing was changed, so the edit state opened above is left again without a post.
            if (m_header->State() != dsBrowse)
                m_header->Cancel();
            return;
        }
        m_header->Post();
    } catch (const Exception &e) {
        // Takes the refused value out of the row, so the header holds the earlier one and the next
        // write starts clean.
        if (m_header->State() != dsBrowse)
            m_header->Cancel();
        refusal = e.Message();
    }
    // Comes before the typed text is put back: it fills all the controls from the header and would
    // wipe that text if it ran later.
    showHeader();
    showValidation();
    if (refusal.isEmpty())
        return;
    // The user's text stays in the field, which takes the focus back, and
    // no save starts until the field holds a value it takes.
    if (control) {
        m_refusedField = Field;
        m_refusedText = typed;
        m_refusal = refusal;
        control->setText(typed);
    }
    // Dates and combo boxes have no line edit under the field's name. For them the message is all:
    // they already show the header's value again, and a save is not held back.
    ShowErrorText(refusal);
    if (!control)
        return;
    // A click on a save button that took the focus from the field comes
    // right after this message: the message it would repeat was just read.
    m_refusalFresh = true;
    // Queued, because the focus change that caused this write is still under way and would take
    // the focus away again. Until this runs, a save click counts as following straight after the
    // message.
    QTimer::singleShot(0, this, [this, control] {
        m_refusalFresh = false;
        control->setFocus(Qt::OtherFocusReason);
    });
}

void TEOpngE::saveUnlessRefused(bool Close)
{
    // Ctrl+F10 leads here as well, and disabling the buttons does not stop that key.
    if (m_readOnly) {
        ScreenWarning(ReadOnlyCopyText);
        return;
    }
    if (!m_refusedField.isEmpty()) {
        auto *control = findChild<QLineEdit *>(m_refusedField);
        // The field still shows the refused text, so no save starts. The reason is told again
        // unless it has only just been read, and the focus goes back to the field.
        if (control && control->text() == m_refusedText) {
            if (!m_refusalFresh)
                ScreenError(m_refusal);
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The text is no longer the refused one, so the mark has lost its meaning and the save
        // goes on.
        m_refusedField.clear();
    }
    SaveDocument(Close);
}

void TEOpngE::writeDate(const QString &Field, QDateEdit *Edit)
{
    const QDate d = Edit->date();
    // The blank date is written as an empty text, any other as year, month and day.
    writeField(Field, d == Edit->minimumDate() ? QString() : d.toString(Qt::ISODate));
}

void TEOpngE::showHeader()
{
    if (!m_header || !m_header->Active())
        return;
    // Setting the texts and dates below raises the controls' change signals and may bring the data
    // source's handler; the flag keeps all of that from being written back as typing.
    m_showing = true;
    const auto setDate = [this](QDateEdit *e, const QString &f) {
        const QString t = HeaderText(f);
        // Ten characters are the date part of a date with time. An empty or unreadable value falls
        // back to the minimum date, which shows as blank.
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        e->setDate(d.isValid() ? d : e->minimumDate());
    };
    ENrDokFin->setText(HeaderText(u"nrdokfin"_s));
    ENrWewn->setText(HeaderText(u"nrwewn"_s));
    EOpis->setText(HeaderText(u"opis"_s));
    // Notes being typed are not replaced by the stored ones; without this, a reread caused by
    // another field would throw away what the user has not saved yet.
    if (!EUwagi->hasFocus())
        EUwagi->setPlainText(HeaderText(u"uwagi"_s));
    setDate(EDataWystaw, u"datawystaw"_s);
    setDate(EDataSprzed, u"datasprzed"_s);
    setDate(EDataWplywu, u"datawplywu"_s);
    setDate(EDataVat, u"data_vat"_s);
    setDate(EDataPlatnosci, u"dataplatnosci"_s);
    CBPlatnosc->SetCurrentKey(HeaderText(u"sposobplatn"_s));
    const auto money = [this](const QString &f) {
        TField *field = m_header->FindField(f);
        return field ? CurrToStrF(field->AsCurrency(), ffNumber, 2) : QString();
    };
    EPaliwo->setText(money(u"vat_bez_odliczenia_paliwo"_s));
    EPojazd->setText(money(u"vat_bez_odliczenia_pojazd"_s));
    TField *kurs = m_header->FindField(u"kurs"_s);
    // The rate shows four decimals where amounts show two, because the handler of this edit
    // compares its text with the stored rate.
    EKurs->setText(kurs ? CurrToStrF(kurs->AsCurrency(), ffNumber, 4) : QString());
    // Lowered before the validation box is filled, which writes to no field.
    m_showing = false;
    showValidation();
}

void TEOpngE::showValidation()
{
    QString text;
    const QString err = HeaderText(u"c_valid_err"_s), msg = HeaderText(u"c_valid_msg"_s);
    if (!err.isEmpty())
        text = u"Błędy: \n"_s + err + u"\n"_s;
    if (!msg.isEmpty())
        text += u"Ostrzeżenia: \n"_s + msg;
    // An empty result also hides the box, so a document without errors and warnings gives its
    // height back to the pages.
    MemoValid->setPlainText(text);
    MemoValid->setVisible(!text.isEmpty());
}

void TEOpngE::showTotalsAndPositions()
{
    const QString g = TEditCopyCall::Quoted(m_guid);
    // Read by a query of its own, since the names of the kind and of the currencies come from
    // joined tables. A document without a matching currency row reads as PLN.
    std::unique_ptr<TClientDataSet> head = EditCopyWork().OpenQueryOwned(
        u"SELECT h.rodzaj, d.nazwa, d.opis, h.kontrsymbol, h.KontrNazwa, h.zmagazynu, h.domagazynu, h.waluta, "
        "h.waluta_rozliczen, IFNULL(w.Symbol, 'PLN') AS Symbol, IFNULL(r.Symbol, 'PLN') AS SymbolRozl, h.tymczasowa, "
        "h.netto, h.vat, h.brutto, h.nettowal, h.vatWal, h.BruttoWal FROM opng_e h LEFT JOIN operdoc d ON d.rodzaj = h.rodzaj "
        "LEFT JOIN waluty w ON w.IDN = h.waluta LEFT JOIN waluty r ON r.IDN = h.waluta_rozliczen WHERE h.GUID = %1"_s.arg(g));
    QStringList lines;
    const QString kind = datasetText(head.get(), u"nazwa"_s);
    // A kind without a name in the table is shown by its number.
    lines << (kind.isEmpty() ? u"Rodzaj dokumentu %1"_s.arg(datasetText(head.get(), u"rodzaj"_s))
                             : u"%1 (%2)"_s.arg(kind, datasetText(head.get(), u"opis"_s)));
    if (!datasetText(head.get(), u"KontrNazwa"_s).isEmpty())
        lines << u"Kontrahent: %1 - %2"_s.arg(datasetText(head.get(), u"kontrsymbol"_s),
                                             datasetText(head.get(), u"KontrNazwa"_s));
    if (datasetText(head.get(), u"zmagazynu"_s).toInt() > 0)
        lines << u"Magazyn rozchodowy: %1"_s.arg(datasetText(head.get(), u"zmagazynu"_s));
    if (datasetText(head.get(), u"domagazynu"_s).toInt() > 0)
        lines << u"Magazyn przychodowy: %1"_s.arg(datasetText(head.get(), u"domagazynu"_s));
    lines << u"Waluta: %1"_s.arg(datasetText(head.get(), u"Symbol"_s));
    if (datasetText(head.get(), u"tymczasowa"_s) == u"1"_s)
        lines << u"Dokument tymczasowy"_s;
    if (m_related)
        lines << u"Pozycje dokumentu korygują inne dokumenty: pozycji, waluty i kontrahenta nie można zmieniać."_s;
    HeaderInfo->setText(lines.join(u'\n'));
    LWaluta->setText(u"%1 (rozliczenia: %2)"_s.arg(datasetText(head.get(), u"Symbol"_s),
                                                   datasetText(head.get(), u"SymbolRozl"_s)));
    const auto money = [&head](const QString &f) {
        // An empty result or a missing column gives an empty text, not 0,00.
        TField *field = head && !head->IsEmpty() ? head->FindField(f) : nullptr;
        return field ? CurrToStrF(field->AsCurrency(), ffNumber, 2) : QString();
    };
    QString totals = u"Netto: %1    VAT: %2    Brutto: %3"_s.arg(money(u"netto"_s), money(u"vat"_s), money(u"brutto"_s));
    // A currency document's totals in its currency: the sums of its rate
    // rows, which its paper prints.
    if (datasetText(head.get(), u"waluta"_s).toInt() != 0)
        totals += u"\nW walucie %1:   Netto: %2    VAT: %3    Brutto: %4"_s.arg(
            datasetText(head.get(), u"Symbol"_s), money(u"nettowal"_s), money(u"vatWal"_s), money(u"BruttoWal"_s));
    Totals->setText(totals);
    FEditNgBottom->Refresh();
    // The grid lets go of the old rows first: the assignment below destroys that dataset, and the
    // grid must not read it meanwhile. The new one is attached at the end, with its widths and
    // formats already set.
    m_source->SetDataSet(nullptr);
    m_positions = EditCopyWork().OpenQueryOwned(
        u"SELECT lp AS Lp, towrsymb AS Symbol, towrnazwa AS Nazwa, ilosc AS `Ilość`, cenanet AS `Cena netto`, "
        "wartnet AS `Wart.netto`, wartvat AS `Wart. VAT`, wartbrt AS `Wart. Brt` FROM oppo_e WHERE IdnOper_e = %1 "
        "ORDER BY lp"_s.arg(g));
    // Columns as wide as their contents need, prices and values with grosze.
    const struct {
        const char16_t *Name;
        int Width;
        const char16_t *Format;
    } columns[] = {{u"Lp", 4, nullptr},
                   {u"Symbol", 14, nullptr},
                   {u"Nazwa", 28, nullptr},
                   {u"Ilość", 9, u"###,###,##0.####"},
                   {u"Cena netto", 11, u"###,###,##0.00##"},
                   {u"Wart.netto", 12, u"###,###,##0.00"},
                   {u"Wart. VAT", 11, u"###,###,##0.00"},
                   {u"Wart. Brt", 12, u"###,###,##0.00"}};
    // The fields are found by the column aliases of the query, which are also the grid's titles.
    // Changing an alias there without changing it here silently loses the width and the format.
    for (const auto &c : columns) {
        TField *f = m_positions->FindField(QString::fromUtf16(c.Name));
        if (!f)
            continue;
        f->SetDisplayWidth(c.Width);
        if (auto *number = dynamic_cast<TNumericField *>(f); number && c.Format)
            number->SetDisplayFormat(QString::fromUtf16(c.Format));
    }
    m_source->SetDataSet(m_positions.get());
}

// Brings the window back in line with the server after an action that changed the copy. The steps
// depend on each other: the server recounts first, then the VAT rows, the header and the rights
// are read, and the controls and totals are filled last.
void TEOpngE::ReloadAfterAction()
{
    if (m_guid.isEmpty())
        return;
    try {
        // The recount is asked for only by the session that owns the copy; a copy of another
        // session is just read.
        if (!m_readOnly)
            TShellOpngE::Let(u"Post"_s, m_guid, QString(), QString());
        // Detached before the assignment below destroys the dataset that the VAT grid is showing.
        m_vatSource->SetDataSet(nullptr);
        m_vat = EditCopyWork().OpenQueryOwned(
            u"SELECT ov.IdnOper_e AS IdnOper, ov.idnvat AS IdVat, v.name AS Vat_Name, v.ShortName AS Vat_ShortName, "
            "v.value AS Vat_Value, ov.netto AS Netto, ov.vat AS Vat, ov.brutto AS Brutto, ov.NettoWal, ov.VatWal, "
            "ov.BruttoWal, ov.Fixed, v.IdOrder FROM opng_vat_e ov INNER JOIN v_erp_vat v ON v.ID = ov.idnvat "
            // A rate that holds nothing (a position that left it, one not
            // yet given its goods) shows no row, unless typed.
            "WHERE ov.IdnOper_e = %1 AND (ov.netto <> 0 OR ov.vat <> 0 OR ov.brutto <> 0 OR ov.NettoWal <> 0 "
            "OR ov.VatWal <> 0 OR ov.BruttoWal <> 0 OR ov.Fixed <> 0) ORDER BY v.IdOrder"_s.arg(TEditCopyCall::Quoted(m_guid)));
        // Hidden in the grid but still selected: VatRatesFilter takes IdVat from these rows, for
        // example.
        for (const char *hidden : {"IdnOper", "IdVat", "Vat_Name", "Vat_Value", "Fixed", "IdOrder"})
            if (TField *f = m_vat->FindField(QString::fromLatin1(hidden)))
                f->SetVisible(false);
        if (TField *f = m_vat->FindField(u"Vat_ShortName"_s))
            f->SetDisplayLabel(u"Stawka"_s);
        for (const char *amount : {"Netto", "Vat", "Brutto", "NettoWal", "VatWal", "BruttoWal"})
            if (auto *num = dynamic_cast<TNumericField *>(m_vat->FindField(QString::fromLatin1(amount)))) {
                num->SetDisplayFormat(u"###,###,##0.00"_s);
                num->SetDisplayWidth(11);
            }
        m_vatSource->SetDataSet(m_vat.get());
        if (m_header && m_header->Active()) {
            // Closing and opening gets the values the server has changed. An edit not yet posted
            // would be lost here, so the actions post the header before they call the server.
            m_header->Close();
            m_header->Open();
        }
        if (m_headerShell)
            m_headerShell->GetRecordRights();
        // The payment forms are read once; later reloads keep the list.
        if (!CBPlatnosc->HasRows())
            CBPlatnosc->SetRows(EditCopyWork().OpenQueryOwned(u"SELECT idn, nazwa FROM platnosc ORDER BY idn"_s),
                                u"nazwa"_s, u"idn"_s);
    } catch (const Exception &e) {
        reloadFailed(e.Message());
    }
    // Set from the reread header, so that the counterparty just loaded is not taken for a new
    // choice.
    m_kontr = HeaderText(u"kontrGUID"_s);
    showHeader();
    // Guarded apart from the first part, so that the totals and positions are still attempted when
    // the VAT table or the header could not be read.
    try {
        showTotalsAndPositions();
    } catch (const Exception &e) {
        reloadFailed(e.Message());
    }
}

void TEOpngE::reloadFailed(const QString &Message)
{
    // The reload follows the user's own action (or a drive of the
    // program): nothing is asked here; what could not be read is said in
    // the validation box above the pages.
    LogIgnoredError(lcEditCopy(), u"TEOpngE::ReloadAfterAction"_s);
    MemoValid->setPlainText(u"Nie udało się odczytać kopii dokumentu z serwera: "_s + Message);
    MemoValid->setVisible(true);
}

void TEOpngE::applyKindLayout()
{
    const int rodzaj = HeaderText(u"rodzaj"_s).toInt();
    // An unknown group is -1, which leaves the group-dependent controls hidden.
    const int group = StateInt(u"OpTyp"_s, -1);
    const bool positions = StateInt(u"IsPozycjeVisible"_s, 1) == 1;
    VATBox->setVisible(kindHasNonDeductibleVat(rodzaj));
    BtnPozycje->setVisible(positions);
    // Needs both visible positions and a header marked by FVRUdoWZ.
    BtnPozycjeAtach->setVisible(positions && HeaderText(u"FVRUdoWZ"_s).toInt() != 0);
    const bool vatGroup = group == GroupST || group == GroupZT || group == GroupSI || group == GroupZP || group == GroupWE;
    EDataVat->setVisible(vatGroup);
    // A document without visible positions shows its VAT table whatever its group. The button
    // below asks isVisibleTo, as nothing counts as visible yet while the window is still being
    // built.
    GridVat->setVisible(vatGroup || !positions);
    // The typed VAT table (its rows kept as typed while positions change).
    BtnEdytujVat->setVisible(GridVat->isVisibleTo(this) || StateInt(u"IsTabelkaVatEditable"_s) == 1);
    // The numbering buttons: the document number for group SI, the internal
    // one for the sale, purchase, warehouse and other-purchase groups.
    BtnAutoNum->setVisible(group == GroupST || group == GroupZT || group == 2 || group == GroupSI || group == GroupZP);
    // Related documents: no positions, currency or counterparty changes.
    for (QWidget *w : {static_cast<QWidget *>(BtnPozycje), static_cast<QWidget *>(BtnPozycjeAtach),
                       static_cast<QWidget *>(BtnZmienWalute)})
        w->setEnabled(!m_related);
    // An administrator may change the counterparty even of a related document, and is warned about
    // it.
    IUser *user = CurrentUser();
    const bool admin = user && user->IsAdministrator();
    FrameKontrah->GBKontrahent->setEnabled(!m_related || admin);
    // Queued, so that the message appears when the event loop runs and not in the middle of the
    // constructor.
    if (m_related && admin)
        QTimer::singleShot(0, this, [] { ScreenInfo(AdminWarningText); });
    PageControl->setTabVisible(1, HeaderText(u"rodzaj"_s).isEmpty() || true);
    PositionsGrid->setVisible(positions);
}

QList<TVatPosition> TEOpngE::vatPositions() const
{
    QList<TVatPosition> out;
    // Read from the server each time: the positions shown in the grid do not carry the deduction
    // kind that the counting needs.
    std::unique_ptr<TClientDataSet> rows = EditCopyWork().OpenQueryOwned(
        u"SELECT odliczenieVAT, wartvat FROM oppo_e WHERE IdnOper_e = %1"_s.arg(TEditCopyCall::Quoted(m_guid)));
    for (rows->First(); !rows->Eof(); rows->Next())
        out.append({rows->FieldByName(u"odliczenieVAT"_s)->AsInteger(), rows->FieldByName(u"wartvat"_s)->AsCurrency()});
    return out;
}

// Counts the amount for one of the two lines and writes it into the header. 100 takes the whole
// VAT, 0 counts by the firm's structure, either on the server or here, and any other number is
// handed to ByPercent. A header without the needed fields ends it with nothing written.
void TEOpngE::NonDeductibleVat(TNonDeductibleLine Line, int Percent)
{
    const QString field = Line == ndlFuel ? u"vat_bez_odliczenia_paliwo"_s : u"vat_bez_odliczenia_pojazd"_s;
    TField *f = m_header ? m_header->FindField(field) : nullptr;
    TField *vat = m_header ? m_header->FindField(u"vat"_s) : nullptr;
    if (!f || !vat)
        return;
    try {
        // The positions are the base only where the document shows them and is not a correction;
        // ByPercent also gets the header's VAT total.
        const bool byPositions = StateInt(u"IsPozycjeVisible"_s, 1) == 1 && StateInt(u"IsKorekta"_s) != 1;
        Currency value;
        if (Percent == 100) {
            // Set to zero first, so that the VAT total below is read with this amount cleared. For
            // a total of 230.00 the field then gets 230.00.
            writeMoney(field, Currency());
            // The post read the header anew: its fields with it.
            value = Money::RoundCurrency(2, m_header->FieldByName(u"vat"_s)->AsCurrency());
        } else if (Percent == 0 && RegKelt() && RegKelt()->ReadBool(u"Rejestr_vat_struktura_naliczenie_by_call"_s, false)) {
            // The firm's structure counted by the server.
            const auto sqlNumber = [](Currency c) {
                // Builds the number from its scaled integer, independent of the locale's decimal
                // comma. The sign is written separately, since -0.5 is stored as -5000 and its
                // whole part, 0, would lose it; the result is "-0.5000". The padding to four
                // digits keeps 0.05 from becoming "0.500".
                const qint64 raw = c.Raw();
                const qint64 abs = raw < 0 ? -raw : raw;
                return u"%1%2.%3"_s.arg(raw < 0 ? u"-"_s : QString())
                    .arg(abs / Currency::Scale)
                    .arg(abs % Currency::Scale, 4, 10, QChar(u'0'));
            };
            std::unique_ptr<TClientDataSet> row = EditCopyWork().OpenQueryOwned(
                u"CALL zelto_vat_struktura('NALICZ','%1',%2, %3, %4,'','','')"_s.arg(
                    field, sqlNumber(vat->AsCurrency()), sqlNumber(f->AsCurrency()), TEditCopyCall::Quoted(m_guid)));
            // The server answers in a column named like the header field. Without such an answer
            // the field stays as it was.
            TField *answer = row && !row->IsEmpty() ? row->FindField(field) : nullptr;
            if (!answer)
                return;
            value = answer->AsCurrency();
        } else if (Percent == 0) {
            // Without the firm's settings both factors are 0.
            const double pre = RegKelt() ? RegKelt()->ReadFloat(u"Rejestr_vat_struktura_pre_wspolczynnik"_s, 0) : 0;
            const double w = RegKelt() ? RegKelt()->ReadFloat(u"Rejestr_vat_struktura_wspolczynnik"_s, 0) : 0;
            value = ByStructure(vatPositions(), StateInt(u"IsPozycjeVisible"_s, 1) == 1 && StateInt(u"IsKorekta"_s) == 0,
                                vat->AsCurrency(), f->AsCurrency(), pre, w);
        } else {
            // Cleared first, as for 100 percent. The total is looked up again afterwards, because
            // the post may have reopened the header and the field found at the top is not to be
            // used any more.
            writeMoney(field, Currency());
            value = ByPercent(Line, vatPositions(), byPositions, m_header->FindField(u"vat"_s)->AsCurrency(), Percent);
        }
        writeMoney(field, value);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
}

QString TEOpngE::VatRatesFilter() const
{
    QList<TVatRow> rows;
    if (m_vat && m_vat->Active()) {
        TClientDataSet *ds = m_vat.get();
        // Walks the same dataset that the VAT grid shows, so the grid's cursor moves along and is
        // put back on the first row afterwards. Without loaded VAT rows the filter is built from
        // an empty list.
        for (ds->First(); !ds->Eof(); ds->Next())
            rows.append({ds->FieldByName(u"IdVat"_s)->AsInteger(), ds->FieldByName(u"Brutto"_s)->AsCurrency()});
        ds->First();
    }
    return OpngEHeader::VatRatesFilter(rows);
}

void TEOpngE::KontrahentChanged()
{
    if (!m_header || !m_header->Active() || m_header->IsEmpty())
        return;
    const QString next = HeaderText(u"kontrGUID"_s);
    const QString previous = m_kontr;
    // Also ends the calls that come from a mere rereading; GUIDs are compared without regard to
    // case.
    if (next.compare(previous, Qt::CaseInsensitive) == 0)
        return;
    const int rodzaj = HeaderText(u"rodzaj"_s).toInt();
    // A true answer means that the new counterparty is refused.
    if (TShellOpngE::CheckNewKontrahent(m_guid, next, rodzaj)) {
        // Refused: the copy keeps its counterparty.
        if (m_header->State() != dsBrowse)
            m_header->Cancel();
        showHeader();
        return;
    }
    try {
        // The header is posted before anything is asked, so that the server call below already
        // works with the new counterparty. m_kontr follows only after the post has succeeded.
        if (m_header->State() != dsBrowse)
            m_header->Post();
        m_kontr = next;
        const QString question = KontrahentChangeQuestion(previous, next, rodzaj);
        // An empty question means that this change needs none. The positions are updated only
        // after a yes; the new counterparty stays in either case.
        if (!question.isEmpty() && ScreenQuestion(question, true))
            EditCopyWork().ExecSQLText(TEditCopyCall(u"oppo_E_Let_Update"_s)
                                           .Text(u"when.kontrguid.changed.from_opng_e"_s)
                                           .Text(QString())
                                           .Text(m_guid)
                                           .Text(QString())
                                           .Text(QString())
                                           .Sql());
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    // Done after a failure too, which brings back the counterparty that the server really holds.
    ReloadAfterAction();
    FrameKontrah->LoadAdresy(m_guid, u"opng"_s);
}

// Writes the rate and, if the user agrees, has the server recalculate the positions by it. The
// rate is kept even when the recalculation is declined.
void TEOpngE::SetKurs(Currency Kurs)
{
    // A rate of zero is explained to the user and replaced by 1 before it is written.
    if (Kurs == Currency()) {
        ScreenInfo(KursZeroText, u"HELP_KursZero"_s);
        Kurs = Currency::FromInt(1);
    }
    writeMoney(u"kurs"_s, Kurs);
    // The recalculation re-reads the rate: the question is not asked again
    // while it runs.
    if (m_inKurs || StateInt(u"IsPozycjeVisible"_s, 1) != 1 || !ScreenQuestion(KursQuestion, true))
        return;
    m_inKurs = true;
    try {
        // The posted header goes first, because the next call recalculates by the rate it finds
        // there.
        TShellOpngE::Let(u"Post"_s, m_guid, QString(), QString());
        EditCopyWork().ExecSQLText(TEditCopyCall(u"opng_E_Let"_s)
                                       .Text(u"Update.kurs.z.zaglowka.i.przelicz"_s)
                                       .Text(m_guid)
                                       .Text(QString())
                                       .Text(QString())
                                       .Sql());
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    ReloadAfterAction();
    // Lowered after the reload, which fills the rate's control and so still belongs to the
    // recalculation.
    m_inKurs = false;
}

// Changes the document's currency or, with Settlement, the currency it is settled in. A negative
// Waluta asks the user; 0 is a real choice and means PLN. True comes back only when the server has
// made the change.
bool TEOpngE::ChangeWaluta(bool Settlement, int Waluta)
{
    // Once any amount is settled, neither currency can be changed.
    if (HeaderText(u"CRozliczone"_s).toDouble() != 0) {
        ScreenWarning(Settlement ? SettledSettlementCurrencyText : SettledCurrencyText);
        return false;
    }
    // Applies to the document's own currency only; the settlement currency may change with such
    // positions present.
    if (!Settlement && HeaderText(u"FVRUdoWZ"_s).toInt() != 0 && m_positions && !m_positions->IsEmpty()) {
        ScreenWarning(AttachedCurrencyText);
        return false;
    }
    if (Waluta < 0) {
        // PLN is added by hand as number 0, because the query takes only numbers above 0 from the
        // currency table.
        std::unique_ptr<TClientDataSet> list = EditCopyWork().OpenQueryOwned(
            u"SELECT 0 AS IDN, 'PLN' AS Symbol, 'Złoty polski' AS Nazwa UNION ALL "
            "SELECT IDN, Symbol, NazwaWaluty FROM waluty WHERE IDN > 0 ORDER BY IDN"_s);
        list->FieldByName(u"IDN"_s)->SetVisible(false);
        // The list opens on the currency the document has now.
        list->Locate(u"IDN"_s, Variant(HeaderText(Settlement ? u"waluta_rozliczen"_s : u"waluta"_s).toInt()));
        const QString chosen = chooseRow(u"Wybierz walutę..."_s, list.get(), u"IDN"_s);
        // Tested as text before the conversion: a cancelled choice is empty, while PLN is "0", and
        // as numbers both would be 0.
        if (chosen.isEmpty())
            return false;
        Waluta = chosen.toInt();
    }
    try {
        TShellOpngE::Let(u"Post"_s, m_guid, QString(), QString());
        EditCopyWork().ExecSQLText(TEditCopyCall(u"opng_E_Let"_s)
                                       .Text(Settlement ? u"ChangeWalutaRozliczen"_s : u"ChangeWaluta"_s)
                                       .Text(m_guid)
                                       .Text(QString::number(Waluta))
                                       .Text(QString())
                                       .Sql());
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
        return false;
    }
    // The server may have changed rates, totals and positions along with the currency, so all of
    // it is read again.
    ReloadAfterAction();
    return true;
}

void TEOpngE::AssignDocumentNumber()
{
    // The button gives no number itself: a number already present is refused with a message, and
    // an empty one brings only the explanation below.
    if (!HeaderText(u"nrdokfin"_s).isEmpty()) {
        ScreenError(NumberOnlyEmptyText);
        return;
    }
    // The document's number is drawn by the save, under the series' lock,
    // so two stations never give one number twice.
    ScreenInfo(NumberOnSaveText);
}

// Takes the next counter from the server and writes it, with the year, into the number of the
// document. The groups tested here are those for which applyKindLayout shows the button.
void TEOpngE::AssignInternalNumber()
{
    const int group = StateInt(u"OpTyp"_s, -1);
    if (!(group == GroupST || group == GroupZT || group == 2 || group == GroupSI || group == GroupZP))
        return;
    try {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(m_guid);
        p.CreateParam(ftInteger, u"r"_s).SetValue(Variant(HeaderText(u"rodzaj"_s).toInt()));
        p.CreateParam(ftInteger, u"v"_s).SetValue(Variant(HeaderText(u"RV_Id"_s).toInt()));
        p.CreateParam(ftString, u"o"_s).SetValue(HeaderText(u"RodzajDowodu"_s));
        p.CreateParam(ftInteger, u"bp"_s)
            .SetValue(Variant(DocSettingBool(u"nrwewn_polautomat_wg_rodzaju_dowodu"_s, false, QString()) ? 1 : 0));
        // With the setting on, the counter depends on the sum of the two warehouse numbers: 0 and
        // 3 give 3. With it off, -1 is passed instead of a warehouse.
        p.CreateParam(ftInteger, u"w"_s)
            .SetValue(Variant(DocSettingBool(u"nrwewn_polautomat_wg_magazynu"_s, false, QString())
                                  ? HeaderText(u"domagazynu"_s).toInt() + HeaderText(u"zmagazynu"_s).toInt()
                                  : -1));
        // Stays -1 when the server answers nothing; a counter of zero or less is not turned into a
        // number.
        int counter = -1;
        if (!EditCopyWork().GetInteger(u"CALL opng_nrwewn_take(:g, :r, :v, :o, :bp, :w)"_s, u"nr_int"_s, counter, &p) ||
            counter <= 0)
            return;
        // The server wrote the counter into the copy: the header read anew first.
        ReloadAfterAction();
        // For group SI the counter makes the document number, for the others the internal one.
        const QString field = group == GroupSI ? u"nrdokfin"_s : u"nrwewn"_s;
        // The year of the issue date, or the current one when that date is empty: the year of an
        // invalid date is 0. A counter of 17 gives "17/" followed by the year.
        const int year = QDate::fromString(HeaderText(u"datawystaw"_s).left(10), Qt::ISODate).year();
        writeField(field, u"%1/%2"_s.arg(counter).arg(year > 0 ? year : QDate::currentDate().year()));
        ReloadAfterAction();
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
}

void TEOpngE::proposeDataVat(bool FromSaleDate)
{
    const int group = StateInt(u"OpTyp"_s, -1);
    const int rodzaj = HeaderText(u"rodzaj"_s).toInt();
    const bool fromSale = DocSettingBool(u"DataVAT_inicjuj_z_datasprzed"_s, false, QString());
    // Lets one of the two callers through. In group ST with the setting on, that is the change of
    // the sale date; in all other cases it is the change of the receipt date.
    if (FromSaleDate != (fromSale && group == GroupST))
        return;
    const bool askPurchase =
        (group == GroupZT || group == GroupZP) && DocSettingBool(u"PytacOPrzepisanieDatyWplywuDoDatyVAT"_s, true, QString());
    QString source;
    bool ask = false;
    // Picks the field the VAT date is copied from. A correction in group ST takes its confirmation
    // date, whichever control was left; the remaining branches choose between sale and receipt
    // date and whether to ask first.
    if (group == GroupST && StateInt(u"IsKorekta"_s) == 1) {
        source = u"korekta_data_potw"_s;
    } else if (group == GroupST && fromSale) {
        source = u"datasprzed"_s;
    } else if (group == GroupST) {
        source = u"datawplywu"_s;
        ask = rodzaj == 50 || rodzaj == 80;
    } else {
        source = u"datawplywu"_s;
        ask = askPurchase;
    }
    // An empty source date, a setting that forbids the copying or a VAT date that is already the
    // same ends it here, before any question is asked.
    const QString date = HeaderText(source).left(10);
    if (date.isEmpty() || DocSettingBool(u"NiePrzepisujDatyWplywuDoDatyVAT"_s, false, QString()) ||
        HeaderText(u"data_vat"_s).left(10) == date)
        return;
    if (ask && !ScreenQuestion(u"Czy przepisać wartość \"%1\" do pola <Data rozliczeń VAT>?"_s.arg(date), true))
        return;
    writeField(u"data_vat"_s, date);
}

void TEOpngE::ShowPositions(bool Attach)
{
    if (m_guid.isEmpty() || m_related)
        return;
    // F12 and a double click on the grid come here too, and the disabled button does not stop
    // them.
    if (m_readOnly) {
        ScreenWarning(ReadOnlyCopyText);
        return;
    }
    if (!Attach && HeaderText(u"kontrGUID"_s).isEmpty() && StateInt(u"OpTyp"_s, -1) == GroupST &&
        StateInt(u"IsKorekta"_s) == -2) {
        ScreenWarning(NoKontrahForPositionsText);
        return;
    }
    try {
        // The positions forms work on the copy on the server, so a header change still open has to
        // be there first.
        if (m_header && m_header->State() != dsBrowse)
            m_header->Post();
        // A correction always opens its own form, whatever Attach says; only then do the attached
        // documents or the ordinary positions follow.
        if (StateInt(u"IsKorekta"_s) == 1) {
            ExecuteOppoCorrE(m_guid);
        } else if (Attach) {
            ExecuteWZPZAttachE(m_guid, QString(), HeaderText(u"waluta"_s).toInt(),
                               m_header->FieldByName(u"kurs"_s)->AsCurrency(), m_related);
        } else {
            TEOppoE form(m_guid, false, this);
            form.ShowModal();
        }
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    // Runs after an error as well, since the form may have changed the copy before it failed.
    ReloadAfterAction();
    // Back on the document's positions as the form left them.
    if (PositionsGrid->isVisibleTo(this))
        PositionsGrid->setFocus();
    // The reload has just read the state anew, so this tells the user when the copy turned
    // read-only while the positions were open.
    if (isReadOnly())
        ScreenWarning(ReadOnlyText);
}

void TEOpngE::EditPositions(bool NewDocument)
{
    if (m_guid.isEmpty())
        return;
    {
        // The block destroys the form before the reload begins, so that the form no longer holds
        // anything on the copy.
        TEOppoE form(m_guid, NewDocument, this);
        form.ShowModal();
    }
    ReloadAfterAction();
    PositionsGrid->setFocus();
}

bool TEOpngE::EditVatTable()
{
    try {
        // The dialog opens the same header row through a dataset of its own, so an open change
        // here has to be posted before it reads.
        if (m_header && m_header->State() != dsBrowse)
            m_header->Post();
        if (!ExecuteNgEVatDlg(m_guid))
            return false;
        // Only for documents that show positions. It comes before the call below, so that the
        // header takes its totals last, from the table as this step leaves it.
        if (StateInt(u"IsPozycjeVisible"_s, 1) == 1)
            TShellOpngE::Let(u"PO.AfterPost"_s, m_guid, QString(), QString());
        // The table the user typed becomes the header's totals shown here.
        EditCopyWork().ExecSQLText(TEditCopyCall(u"_ng_E_LetPost"_s)
                                       .Text(u"vat.to.ng"_s)
                                       .Text(u"OP"_s)
                                       .Text(m_guid)
                                       .Text(QString())
                                       .Text(QString())
                                       .Sql());
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
        return false;
    }
    ReloadAfterAction();
    return true;
}

// Hands the copy to EditCopySave and acts on its result and on the two flags it sets: CopyDropped,
// when the copy is gone, and CopyEnded, when it can no longer be edited. True means that the
// document was saved.
bool TEOpngE::SaveDocument(bool Close)
{
    if (m_guid.isEmpty() || !m_headerShell)
        return false;
    TEditCopySaveContext save;
    save.Guid = m_guid;
    save.Header = m_headerShell.get();
    save.Close = Close;
    // The server's messages about the copy are not read while a closing
    // save drops it.
    if (Close && MsgTimer)
        MsgTimer->Stop();
    // When the copy is still there after a closing save that failed, the messages are read again;
    // when it was dropped, m_cleared keeps clearCopy from dropping it a second time.
    const int result = EditCopySave(save);
    if (save.CopyDropped)
        m_cleared = true;
    else if (Close && MsgTimer)
        MsgTimer->Start();
    // A refusal by the server can leave its reasons in the copy; the reload brings them into the
    // validation box.
    if (result == ecsApplyRefused)
        ReloadAfterAction();
    if (result != ecsSaved)
        return false;
    // A copy that ended closes the window even when only a save was asked for, as there is nothing
    // left to edit.
    if (Close || save.CopyEnded) {
        m_cleared = m_cleared || save.CopyEnded;
        m_closeAgreed = true;
        SetModalResult(mrOk);
        return true;
    }
    // The window stays open and shows the document as the save left it.
    ReloadAfterAction();
    return true;
}

void TEOpngE::CancelAndClose()
{
    // A read-only window has nothing to lose and closes without the question.
    if (!isReadOnly() && !ScreenQuestion(CancelQuestion, false))
        return;
    m_closeAgreed = true;
    SetModalResult(mrCancel);
}

bool TEOpngE::CloseQuery()
{
    // Set by a finished save, an agreed cancel or a message that ended the editing; the question
    // has then been settled already.
    if (m_closeAgreed || m_guid.isEmpty())
        return true;
    // The close box or Esc: the server says whether saving would change
    // the document; only then the question.
    int need = 0;
    try {
        EditCopyWork().GetInteger(TEditCopyCall(u"_ng_E_Tools"_s)
                                      .Text(u"IS_need_Apply"_s)
                                      .Text(m_guid)
                                      .Text(u"OP"_s)
                                      .Text(QString())
                                      .Sql(),
                                  u"IS_need_Apply"_s, need);
    } catch (const Exception &) {
        // An error counts as nothing to save, so the window closes without asking.
        need = 0;
    }
    if (need != 1 || isReadOnly())
        return true;
    IDbGuiSupport *support = DbGuiSupport();
    // Without the support for asking, the answer is no: the window closes and nothing is saved.
    const int answer = support ? support->AskConfirmOnServer() : idNo;
    // After a yes the save decides: if it fails, the window stays open with the user's work.
    if (answer == idYes)
        return SaveDocument(true);
    // Of the remaining answers only a no closes the window; a cancel keeps it open.
    return answer == idNo;
}

// Drops the copy on the server at most once. ShowModal and the destructor both call it, and the
// flag makes the second call do nothing. A copy of another session is never dropped, since that
// session is still working on it.
void TEOpngE::clearCopy()
{
    if (m_cleared || m_guid.isEmpty() || m_readOnly)
        return;
    // Raised before the server call, so that a call that fails is not repeated by the destructor.
    m_cleared = true;
    if (MsgTimer)
        MsgTimer->Stop();
    TShellOpngE::Let(u"Clear"_s, m_guid, QString(), QString());
}

int TEOpngE::ShowModal()
{
    const int result = TDialogForm::ShowModal();
    // Every way out drops the copy on the server.
    clearCopy();
    return result;
}

// Makes a new document: the wizard prepares it under a fresh GUID, InitEdit starts its copy, and
// the window opens over that copy. Stopping at either of the first two steps gives false; after
// that the result is true however the window was closed.
bool TEOpngE::NewDocument()
{
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    if (!ExecuteNgEWizard(u"STZTMG"_s, guid, -1, -1))
        return false;
    if (TShellOpngE::InitEdit(guid, u"INSERT"_s) != 0)
        return false;
    // The window is the context of the queued call, so the call is dropped if the window goes
    // before it runs. It fires once the window's modal loop has started.
    TEOpngE window(guid);
    // The positions form opens over the new document at once.
    QTimer::singleShot(0, &window, [&window] { window.EditPositions(true); });
    window.ShowModal();
    return true;
}

bool ExecuteEditCopyDocument(const QString &Guid, bool New)
{
    if (Guid.isEmpty())
        return false;
    // Anything but 0 means that the copy was not started for this session.
    if (TShellOpngE::InitEdit(Guid, New ? u"INSERT"_s : u"EDIT"_s) != 0) {
        // Another session's copy (the start said it opens read-only): the
        // window shows that copy read-only; nothing else opens.
        if (New || !TShellOpngE::HeldByAnotherSession(Guid))
            return false;
        TEOpngE window(Guid);
        window.ShowModal();
        // False, as this session could not save anything.
        return false;
    }
    return ExecuteEditCopyWindow(Guid);
}

bool ExecuteEditCopyWindow(const QString &Guid)
{
    // Stays -1 when the copy's kind cannot be read, which leads to the general window below.
    int rodzaj = -1;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    EditCopyWork().GetInteger(u"SELECT rodzaj FROM opng_e WHERE GUID = :g"_s, u"rodzaj"_s, rodzaj, &p);
    // These two kinds have a window of their own; every other kind opens in TEOpngE. Either way
    // the result is true only when the window closed with OK.
    if (rodzaj == 104 || rodzaj == 111) {
        TEZakupESimple window(Guid);
        return window.ShowModal() == mrOk;
    }
    TEOpngE window(Guid);
    return window.ShowModal() == mrOk;
}
