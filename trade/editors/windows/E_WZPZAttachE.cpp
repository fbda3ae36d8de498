/*
 * Lets the user tick warehouse documents for an invoice and sends the ticks to the server when the
 * dialog closes. The constructor has the server prepare the offer, opens the documents and their
 * positions on one connection, and only then attaches them to the grids. Ticks are posted to the
 * local dataset cdsNg, and each change refreshes the totals in the footer. Moving to another
 * document refilters the positions already loaded. Closing runs finish, which writes the pending
 * ticks and then ends the server's session with either 'Apply' or 'Cancel'.
 */
#include "trade/editors/windows/E_WZPZAttachE.h"

#include "trade/editors/EditCopyCall.h"
#include "trade/sales/windows/E_WZPZAttach.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/ShownFields.h"
#include "services/ErrorReporting.h"
#include "ui/Button.h"
#include "ui/DataSetTableModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The four steps 'Init', 'select.detail', 'Apply' and 'Cancel' share this one procedure and differ
// only in the action text; the last two arguments are left empty.
QString call(const QString &action, const QString &guid)
{
    return TEditCopyCall(u"oppo_E_Editor_WZPZ"_s).Text(action).Text(guid).Text(QString()).Text(QString()).Sql();
}

}   // namespace

TEWZPZAttachE::TEWZPZAttachE(const QString &Guid, int Waluta, Currency Kurs, bool ReadOnly, QWidget *owner)
    : TDialogForm(owner), cdsNg(std::make_unique<TJSQLClientDataSet>()), cdsPo(std::make_unique<TJSQLClientDataSet>()),
      GridNg(nullptr), GridPo(nullptr), CBCheckAll(new QCheckBox(u"Zaznacz wszystkie"_s)), LFooter(new QLabel),
      m_guid(Guid), m_waluta(Waluta), m_kurs(Kurs), m_readOnly(ReadOnly), m_ng(std::make_unique<TDataSource>()),
      m_po(std::make_unique<TDataSource>())
{
    setObjectName(u"EWZPZAttachE"_s);
    SetCaption(u"Wybierz dokumenty jako załączniki"_s);
    auto *layout = new QVBoxLayout(this);
    CBCheckAll->setObjectName(u"CBCheckAll"_s);
    CBCheckAll->setEnabled(!ReadOnly);
    layout->addWidget(CBCheckAll);
    auto *split = new QSplitter(Qt::Vertical);
    GridNg = new TGridList;
    GridNg->setObjectName(u"GridNg"_s);
    GridNg->SetOption(dgRowSelect, true);
    GridNg->SetDataSource(m_ng.get());
    GridPo = new TGridList;
    GridPo->setObjectName(u"GridPo"_s);
    GridPo->SetOption(dgRowSelect, true);
    GridPo->SetDataSource(m_po.get());
    split->addWidget(GridNg);
    split->addWidget(GridPo);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    LFooter->setObjectName(u"LFooter"_s);
    layout->addWidget(LFooter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new TButton(u"OK"_s, mrOk, this);
    ok->setObjectName(u"BtnOK"_s);
    ok->setDefault(true);
    auto *cancel = new TButton(u"Anuluj"_s, mrCancel, this);
    cancel->setObjectName(u"BtnAnuluj"_s);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    resize(980, 560);
    // Without a document the window is built but nothing is opened or connected, and finish also
    // returns early, so the server gets no call at all.
    if (m_guid.isEmpty())
        return;
    // 'Init' has to come before the datasets open, since they read what it prepared. Both use the
    // connection that ran it, because the offer belongs to the session.
    EditCopyWork().ExecSQLText(call(u"Init"_s, m_guid));
    TSQLConnection *connection = EditCopyWork().GetConnection();
    cdsNg->SetSQLConnection(connection);
    cdsNg->SetCommandText(u"SELECT t.* FROM `t_opng_e_wzpz` t"_s);
    cdsNg->Open();
    cdsPo->SetSQLConnection(connection);
    // The positions are read once for the invoice; showPositions then narrows them to the current
    // document without asking the server again.
    cdsPo->SetCommandText(call(u"select.detail"_s, m_guid) + u"; "_s);
    cdsPo->Open();
    setupColumns();
    m_ng->SetDataSet(cdsNg.get());
    m_po->SetDataSet(cdsPo.get());
    // A null field means the record as a whole changed, such as a move to another document, so the
    // positions follow. A change of a single field can only affect the sums. The handler is set
    // after the datasets are attached, which is why the first fill is called by hand below.
    m_ng->OnDataChange = [this](TDataSource *, TField *field) {
        if (!field)
            showPositions();
        UpdateFooter();
    };
    // The first callback marks a document whose currency differs from the invoice's; the second is
    // the toggle the list runs for the user.
    WireWarehouseDocumentsList(
        GridNg, [this] { return cdsNg->FieldByName(u"waluta"_s)->AsInteger() != m_waluta; },
        [this] { ToggleCurrent(); });
    connect(CBCheckAll, &QCheckBox::clicked, this, [this](bool on) { checkAll(on); });
    // QDialog emits finished for OK, Cancel and a close by Escape alike, so the server session is
    // ended in each case.
    connect(this, &QDialog::finished, this, [this] { finish(); });
    showPositions();
    UpdateFooter();
}

TEWZPZAttachE::~TEWZPZAttachE()
{
    // The grids outlive the member sources and datasets, since the base destructor deletes child
    // widgets last; the links are therefore cut here.
    GridNg->SetDataSource(nullptr);
    GridPo->SetDataSource(nullptr);
    m_ng->SetDataSet(nullptr);
    m_po->SetDataSet(nullptr);
}

void TEWZPZAttachE::setupColumns()
{
    ShowOnlyFields(*cdsNg, {{u"Checked", u"Zazn.", 5},
                         {u"nrdokmag", u"Nr dok mag", 14},
                         {u"datawystaw", u"Data wystaw", 11},
                         {u"Netto", u"Netto", 12},
                         {u"Vat", u"Vat", 10},
                         {u"Brutto", u"Brutto", 12},
                         {u"nrdokfin", u"Nr dok fin", 14},
                         {u"nrwewn", u"Nr Wewn", 10},
                         {u"ilepozycji", u"Ile poz.", 6},
                         {u"SymbolWaluty", u"Waluta", 6},
                         {u"Kurs", u"Kurs", 8},
                         {u"MagazynStr", u"Magazyn", 18}});
    for (TField *f : cdsNg->Fields()) {
        const bool tick = f->FieldName() == u"Checked"_s;
        // Only Checked may be edited and written back. The other fields get no provider flags and
        // are read-only, apart from GUID, which gets the key flags that let an update find its
        // row.
        f->SetProviderFlags(tick ? TProviderFlags(pfInUpdate) : TProviderFlags());
        f->SetReadOnly(!tick);
        if (f->FieldName() == u"GUID"_s)
            f->SetProviderFlags(TProviderFlags(pfInWhere | pfInKey));
        // Amounts get two decimals and thousands grouping. The position count, the tick and the
        // two codes waluta and Magazyn are numeric too but keep their plain form.
        if (auto *num = dynamic_cast<TNumericField *>(f); num && f->FieldName() != u"ilepozycji"_s && !tick &&
                                                            f->FieldName() != u"waluta"_s && f->FieldName() != u"Magazyn"_s)
            num->SetDisplayFormat(u"###,##0.00"_s);
    }
    cdsNg->FieldByName(u"Checked"_s)->OnGetText = [](TField *sender, QString &text, bool) {
        text = sender->AsInteger() == 1 ? u"☑"_s : u"☐"_s;
    };
    ShowOnlyFields(*cdsPo, {{u"towrsymb", u"Towr symbol", 14},
                         {u"towrnazwa", u"Towr nazwa", 30},
                         {u"ilosc", u"Ilość", 9},
                         {u"cenanet", u"Cena net.", 10},
                         {u"rabat", u"Rabat", 6},
                         {u"wartnet", u"Wart netto", 11},
                         {u"idnVatStr", u"Stawka vat", 8},
                         {u"wartvat", u"Wart vat", 10},
                         {u"wartbrt", u"Wart brutto", 11}});
    for (TField *f : cdsPo->Fields()) {
        f->SetReadOnly(true);
        const QString n = f->FieldName();
        if (auto *num = dynamic_cast<TNumericField *>(f);
            num && (n == u"cenanet"_s || n == u"wartnet"_s || n == u"wartvat"_s || n == u"wartbrt"_s))
            num->SetDisplayFormat(u"###,##0.00"_s);
    }
}

void TEWZPZAttachE::showPositions()
{
    const QString g = cdsNg->IsEmpty() ? QString() : cdsNg->FieldByName(u"GUID"_s)->AsString();
    cdsPo->SetFiltered(false);
    // Quotes inside the GUID are doubled so that they can't end the literal: a'b becomes 'a''b'.
    // The filter is off while its text changes and takes effect when switched on again.
    cdsPo->SetFilter(u"idnoper = '%1'"_s.arg(QString(g).replace(u'\'', u"''"_s)));
    cdsPo->SetFiltered(true);
}

bool TEWZPZAttachE::ToggleCurrent()
{
    if (m_readOnly || !cdsNg->Active() || cdsNg->IsEmpty())
        return false;
    TField *tick = cdsNg->FieldByName(u"Checked"_s);
    const bool on = tick->AsInteger() == 1;
    // Only clearing is refused here; a document with Istnieje_grupa 1 that has no tick can still
    // be given one.
    if (on && cdsNg->FieldByName(u"Istnieje_grupa"_s)->AsInteger() == 1)
        return false;
    // A row already being edited is not put into edit again; its open changes are posted together
    // with the tick.
    if (cdsNg->State() == dsBrowse)
        cdsNg->Edit();
    tick->SetAsInteger(on ? 0 : 1);
    // Post stores the tick in the local dataset only; the server sees it in finish.
    cdsNg->Post();
    UpdateFooter();
    return true;
}

void TEWZPZAttachE::checkAll(bool On)
{
    if (m_readOnly || !cdsNg->Active() || cdsNg->IsEmpty())
        return;
    // The loop moves the cursor through the whole list, so the current document is remembered by
    // GUID and found again afterwards.
    const Variant here = cdsNg->FieldByName(u"GUID"_s)->AsVariant();
    for (cdsNg->First(); !cdsNg->Eof(); cdsNg->Next()) {
        TField *tick = cdsNg->FieldByName(u"Checked"_s);
        // Rows already in the wanted state are passed over, so they don't become pending updates.
        // With ticks 1, 0, 1 and On true only the second row is edited.
        if (tick->AsInteger() == (On ? 1 : 0))
            continue;
        cdsNg->Edit();
        tick->SetAsInteger(On ? 1 : 0);
        cdsNg->Post();
    }
    cdsNg->Locate(u"GUID"_s, here);
    UpdateFooter();
}

void TEWZPZAttachE::UpdateFooter()
{
    if (!cdsNg->Active())
        return;
    // The sums follow the order of these names, which the footer text relies on. The column
    // ilosc_wegla is summed although setupColumns doesn't show it.
    const char16_t *names[] = {u"Netto", u"Vat", u"Brutto", u"ilosc_wegla"};
    Currency sums[4];
    const TField *tick = cdsNg->FieldByName(u"Checked"_s);
    // The other rows are read by position without moving the cursor, since a move would fire
    // OnDataChange, which calls this method again. The current row is read through its fields so
    // that a value still being edited counts. With ticked Netto values 100 and 50 and an unticked
    // 30, the footer shows 150.
    const int current = cdsNg->CursorPosition();
    for (int row = 0; row < cdsNg->RecordCount(); ++row) {
        const int on = row == current ? tick->AsInteger() : cdsNg->FieldValueAt(tick, row).ToInt();
        if (on != 1)
            continue;
        for (int i = 0; i < 4; ++i) {
            const TField *f = cdsNg->FieldByName(QString::fromUtf16(names[i]));
            sums[i] += row == current ? f->AsCurrency() : cdsNg->FieldValueAt(f, row).ToCurrency();
        }
    }
    const auto money = [](Currency v) { return FormatFloat(u"###,##0.00"_s, v.ToDouble()); };
    LFooter->setText(u"Zaznaczone:   Netto %1    Vat %2    Brutto %3    Ilość węgla %4"_s.arg(
        money(sums[0]), money(sums[1]), money(sums[2]), money(sums[3])));
}

void TEWZPZAttachE::finish()
{
    // This runs from the finished signal and once more from ExecuteWZPZAttachE; the flag turns the
    // second call into nothing, so the server gets one closing action.
    if (m_finished || m_guid.isEmpty())
        return;
    m_finished = true;
    if (cdsNg->Active() && cdsNg->State() != dsBrowse)
        cdsNg->Post();
    QString refused;
    // The first refusal is kept for the message, and skipping lets the remaining rows go on. The
    // handler captures a local by reference, so it must be removed before this method ends.
    cdsNg->OnReconcileError = [&refused](TClientDataSet *, EUpdateError &e, TUpdateKind, TReconcileAction &action) {
        if (refused.isEmpty())
            refused = e.Message();
        action = raSkip;
    };
    // The value -1 sets no limit on errors, so one refused row doesn't stop the others. The ticks
    // are written whichever button closed the dialog; the action below decides what becomes of
    // them.
    if (cdsNg->Active() && cdsNg->UpdatesPending())
        cdsNg->ApplyUpdates(-1);
    cdsNg->OnReconcileError = nullptr;
    // A single refused tick turns the whole choice into 'Cancel', so the server never applies a
    // partial selection.
    const bool apply = ModalResult() == mrOk && !m_readOnly && refused.isEmpty();
    EditCopyWork().ExecSQLText(call(apply ? u"Apply"_s : u"Cancel"_s, m_guid));
    if (!refused.isEmpty())
        ShowErrorText(u"Nie zapisano wyboru dokumentów: %1"_s.arg(refused));
}

bool ExecuteWZPZAttachE(const QString &Guid, const QString &Unused, int Waluta, Currency Kurs, bool ReadOnly)
{
    Q_UNUSED(Unused);
    TEWZPZAttachE dialog(Guid, Waluta, Kurs, ReadOnly);
    const bool ok = dialog.ShowModal() == mrOk;
    dialog.finish();
    // The result tells which button closed the dialog, not whether the server applied the ticks:
    // after a refused update it is still true for OK.
    return ok;
}
