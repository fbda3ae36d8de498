/*
 * Edits a document's server-side edit copy, known by its GUID, in a modal window. Reload reads the
 * header text, totals and position list back from the server, and the positions, VAT and
 * attachment dialogs run it when they are done. NewDocument makes the GUID, runs the wizard,
 * starts the copy and opens the window. Save checks and applies the copy and then clears it; a
 * window closed without saving leaves the clearing to NewDocument.
 */
#include "trade/editors/windows/ENgEDocument.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/D_OpngE.h"
#include "trade/editors/EditCopyCall.h"
#include "trade/editors/NgERecMsgTimer.h"
#include "trade/editors/NgEWizard.h"
#include "trade/editors/windows/E_NgEVatDlg.h"
#include "trade/editors/windows/E_OppoE.h"
#include "trade/editors/windows/E_WZPZAttachE.h"
#include "trade/editors/windows/F_EditNgKontrah.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Gives an empty string when the set is null, closed or empty or lacks the field, so Reload can
// test a value without checking the row first.
QString value(TClientDataSet *ds, const QString &field)
{
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

}   // namespace

TENgEDocument::TENgEDocument(const QString &Guid, QWidget *owner)
    : TDialogForm(owner), HeaderInfo(new QLabel), Totals(new QLabel), FrameKontrah(nullptr), PositionsGrid(nullptr),
      m_guid(Guid), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"ENgEDocument"_s);
    SetCaption(u"Dokument"_s);
    auto *layout = new QVBoxLayout(this);
    HeaderInfo->setObjectName(u"LabelNaglowek"_s);
    HeaderInfo->setWordWrap(true);
    layout->addWidget(HeaderInfo);
    FrameKontrah = new TFEditNgKontrah(this);
    layout->addWidget(FrameKontrah);
    if (!m_guid.isEmpty()) {
        // The frame works on the copy's header; its posts are the copy's.
        m_header = std::make_unique<TJSQLClientDataSet>();
        m_header->SetSQLConnection(EditCopyWork().GetConnection());
        m_headerShell = std::make_unique<TShellOpngE>();
        m_headerShell->Setup(m_header.get(), m_header->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, u"n"_s,
                             u"GUID"_s);
        // A failure here is shown and the window still opens. When EditRecord refuses the record,
        // the frame gets no header but the addresses are still loaded.
        try {
            if (m_headerShell->EditRecord(Variant(m_guid), TPersistentDataSetBrowseShell::saEdit))
                FrameKontrah->SetHeader(m_header.get());
            FrameKontrah->LoadAdresy(m_guid, u"opng"_s);
        } catch (const Exception &e) {
            ShowErrorText(e.Message());
        }
    }
    PositionsGrid = new TGridList(this);
    PositionsGrid->setObjectName(u"GridPozycje"_s);
    PositionsGrid->SetOption(dgRowSelect, true);
    PositionsGrid->SetDataSource(m_source.get());
    layout->addWidget(PositionsGrid, 1);
    connect(PositionsGrid, &QAbstractItemView::doubleClicked, this, [this] { EditPositions(false); });
    Totals->setObjectName(u"LabelRazem"_s);
    layout->addWidget(Totals);
    auto *buttons = new QHBoxLayout;
    auto *positions = new TButton(u"&Pozycje..."_s, mrNone, this);
    positions->setObjectName(u"BtnPozycje"_s);
    buttons->addWidget(positions);
    connect(positions, &QPushButton::clicked, this, [this] { EditPositions(false); });
    auto *vat = new TButton(u"Tabelka &VAT..."_s, mrNone, this);
    vat->setObjectName(u"BtnTabelkaVat"_s);
    buttons->addWidget(vat);
    connect(vat, &QPushButton::clicked, this, [this] { EditVatTable(); });
    auto *attach = new TButton(u"Załączniki &WZ/PZ..."_s, mrNone, this);
    attach->setObjectName(u"BtnZalaczniki"_s);
    buttons->addWidget(attach);
    connect(attach, &QPushButton::clicked, this, [this] { AttachWarehouseDocuments(); });
    buttons->addStretch();
    // Carries mrNone, so the click itself does not close the window: a refused save leaves it
    // open, and only a true Save() sets mrOk.
    auto *save = new TButton(u"&Zapisz"_s, mrNone, this);
    save->setObjectName(u"BtnZapisz"_s);
    auto *cancel = new TButton(u"Anuluj"_s, mrCancel, this);
    cancel->setObjectName(u"BtnAnuluj"_s);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] {
        if (Save())
            SetModalResult(mrOk);
    });
    if (!m_guid.isEmpty()) {
        Reload();
        // The server's messages about the copy: one that ends the editing
        // closes the window without saving.
        MsgTimer = new TNgERecMsgTimer(m_guid, [this] { SetModalResult(mrCancel); }, this);
        MsgTimer->Start();
    }
    resize(760, 640);
}

// The frame and the grid are child widgets, deleted by the base class after this class's members.
// They must let go of the header and the source here, or they would be left pointing at freed
// objects.
TENgEDocument::~TENgEDocument()
{
    FrameKontrah->SetHeader(nullptr);
    PositionsGrid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

void TENgEDocument::Reload()
{
    const QString g = TEditCopyCall::Quoted(m_guid);
    // The left joins keep the header row even when its kind or currency has no match; a currency
    // missing from waluty then reads PLN.
    std::unique_ptr<TClientDataSet> head = EditCopyWork().OpenQueryOwned(
        u"SELECT h.rodzaj, d.nazwa, d.opis, h.kontrsymbol, h.KontrNazwa, h.zmagazynu, h.domagazynu, h.waluta, "
        "IFNULL(w.Symbol, 'PLN') AS Symbol, h.tymczasowa, h.netto, h.vat, h.brutto FROM opng_e h "
        "LEFT JOIN operdoc d ON d.rodzaj = h.rodzaj LEFT JOIN waluty w ON w.IDN = h.waluta WHERE h.GUID = %1"_s.arg(g));
    QStringList lines;
    lines << u"%1 (%2)"_s.arg(value(head.get(), u"nazwa"_s), value(head.get(), u"opis"_s));
    if (!value(head.get(), u"KontrNazwa"_s).isEmpty())
        lines << u"Kontrahent: %1 - %2"_s.arg(value(head.get(), u"kontrsymbol"_s), value(head.get(), u"KontrNazwa"_s));
    if (value(head.get(), u"zmagazynu"_s).toInt() > 0)
        lines << u"Magazyn rozchodowy: %1"_s.arg(value(head.get(), u"zmagazynu"_s));
    if (value(head.get(), u"domagazynu"_s).toInt() > 0)
        lines << u"Magazyn przychodowy: %1"_s.arg(value(head.get(), u"domagazynu"_s));
    lines << u"Waluta: %1"_s.arg(value(head.get(), u"Symbol"_s));
    if (value(head.get(), u"tymczasowa"_s) == u"1"_s)
        lines << u"Dokument tymczasowy"_s;
    HeaderInfo->setText(lines.join(u'\n'));
    const auto money = [&head](const QString &f) {
        TField *field = head && !head->IsEmpty() ? head->FindField(f) : nullptr;
        return field ? CurrToStrF(field->AsCurrency(), ffNumber, 2) : QString();
    };
    Totals->setText(u"Netto: %1    VAT: %2    Brutto: %3"_s.arg(money(u"netto"_s), money(u"vat"_s), money(u"brutto"_s)));
    // The assignment below frees the previous rows, so the source has to be detached first and
    // attached again to the new ones.
    m_source->SetDataSet(nullptr);
    m_positions = EditCopyWork().OpenQueryOwned(
        u"SELECT lp AS Lp, towrsymb AS Symbol, towrnazwa AS Nazwa, ilosc AS `Ilość`, cenanet AS `Cena netto`, "
        "wartnet AS `Wart.netto`, wartvat AS `Wart. VAT`, wartbrt AS `Wart. Brt` FROM oppo_e WHERE IdnOper_e = %1 "
        "ORDER BY lp"_s.arg(g));
    m_source->SetDataSet(m_positions.get());
}

void TENgEDocument::EditPositions(bool NewDocument)
{
    if (m_guid.isEmpty())
        return;
    {
        // The inner block destroys the form before Reload runs. How the form was closed is not
        // looked at: the copy is read again either way.
        TEOppoE form(m_guid, NewDocument, this);
        form.ShowModal();
    }
    Reload();
}

bool TENgEDocument::EditVatTable()
{
    try {
        // Cancelling leaves the totals alone. After OK the call must run before Reload, which
        // reads netto, vat and brutto from the header.
        if (!ExecuteNgEVatDlg(m_guid))
            return false;
        // The table the user typed becomes the header's totals shown here.
        EditCopyWork().ExecSQLText(
            TEditCopyCall(u"_ng_E_LetPost"_s).Text(u"vat.to.ng"_s).Text(u"OP"_s).Text(m_guid).Text(QString()).Text(QString()).Sql());
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
        return false;
    }
    Reload();
    return true;
}

// Hands the copy's currency and rate to the dialog. A copy without a header row returns at once;
// after the dialog, and after a shown error too, the window is reloaded.
bool TENgEDocument::AttachWarehouseDocuments()
{
    bool ok = false;
    try {
        std::unique_ptr<TClientDataSet> head = EditCopyWork().OpenQueryOwned(
            u"SELECT waluta, kurs FROM opng_e WHERE GUID = %1"_s.arg(TEditCopyCall::Quoted(m_guid)));
        if (head->IsEmpty())
            return false;
        ok = ExecuteWZPZAttachE(m_guid, QString(), head->FieldByName(u"waluta"_s)->AsInteger(),
                                head->FieldByName(u"kurs"_s)->AsCurrency(), false);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    Reload();
    return ok;
}

// Opens the copy's header, runs the checks, applies it, and then looks in opng for the document's
// number, which is what decides whether the save succeeded. Any false leaves the window open.
bool TENgEDocument::Save()
{
    TJSQLClientDataSet head;
    head.SetSQLConnection(EditCopyWork().GetConnection());
    TShellOpngE own;
    // The shared module's header shell is used when there is one; otherwise the local shell over
    // head stands in. own is declared after head, so it is destroyed first.
    TShellOpngE *shell = &own;
    if (TDOpngE *module = DOpngE()) {
        module->Attach();
        shell = module->Header;
    } else {
        own.Setup(&head, head.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, u"n"_s, u"GUID"_s);
    }
    if (!shell->EditRecord(Variant(m_guid), TPersistentDataSetBrowseShell::saEdit))
        return false;
    // Left to right: the shortage check runs only when the zero-position check has passed, and
    // nothing is applied unless both do.
    if (!shell->CheckZeroPozycjeBeforeApply() || !shell->CheckShortagesBeforeApply(false))
        return false;
    shell->ApplyEdit();
    QString number;
    if (!EditCopyWork().GetString(u"SELECT nrdokfin FROM opng WHERE GUID = %1 AND deleted = 0"_s.arg(TEditCopyCall::Quoted(m_guid)),
                          u"nrdokfin"_s, number)) {
        ShowErrorText(u"Dokument nie został zapisany."_s);
        return false;
    }
    // Printing comes after the number was found and before the Clear call; without the module
    // nothing is printed.
    if (TDOpngE *module = DOpngE())
        module->PrintAfterSave();
    TShellOpngE::Let(u"Clear"_s, m_guid, QString(), QString());
    ScreenMessage(u"Zapisano dokument %1."_s.arg(number));
    return true;
}

// True means the window was opened, not that a document was saved: it is returned after Anuluj as
// well. False means the wizard was not completed or InitEdit gave a non-zero code.
bool TENgEDocument::NewDocument()
{
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    if (!ExecuteNgEWizard(u"STZTMG"_s, guid, -1, -1))
        return false;
    if (TShellOpngE::InitEdit(guid, u"INSERT"_s) != 0)
        return false;
    TENgEDocument window(guid);
    // The positions form opens over the new document at once.
    QTimer::singleShot(0, &window, [&window] { window.EditPositions(true); });
    // Save already sent Clear when the result is mrOk, so only the other endings, among them the
    // server message that closes the window, send it here.
    if (window.ShowModal() != mrOk)
        TShellOpngE::Let(u"Clear"_s, guid, QString(), QString());
    return true;
}
