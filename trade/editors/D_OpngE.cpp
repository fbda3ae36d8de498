/*
 * Holds the client rules for a document being edited in the server's copy: first free functions
 * that recalculate money on plain values, then the data module that ties the copy's datasets to
 * their shells. A typed VAT amount enters through one of two functions that share the small
 * helpers above them, and the row's Fixed field carries over from call to call whether PLN may
 * still be derived from currency. The module's methods read kind, GUID and rate from the current
 * header row and change the copy through server procedures. Attach has to give the datasets their
 * connection before they can be opened.
 */
#include "trade/editors/D_OpngE.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"
#include "trade/editors/EditCopyWindows.h"

#include "appmodules/ModuleClasses.h"
#include "calc/FixedPointMoney.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Returns a reference into the row, not a copy, so the callers can compare the old amount and
// overwrite it through one lookup. The default branch serves evBruttoWal and gives every path a
// return value.
Currency &field(TEditVatRow &r, TEditVatField f)
{
    switch (f) {
    case evNetto: return r.Netto;
    case evVat: return r.Vat;
    case evBrutto: return r.Brutto;
    case evNettoWal: return r.NettoWal;
    case evVatWal: return r.VatWal;
    default: return r.BruttoWal;
    }
}

// A rate that cannot divide counts as 1 (the amounts are then PLN).
Currency usableKurs(Currency k) { return k > Currency() ? k : Currency::FromInt(1); }

// Converts the three amounts independently, so the currency net and VAT need not add up to the
// currency gross. With 100.00 + 23.00 = 123.00 PLN at 4.30 the results are 23.26, 5.35 and 28.60,
// although 23.26 + 5.35 is 28.61. The rate must not be zero, which is why callers pass it through
// usableKurs first.
void currencyFromPln(TEditVatRow &r, Currency k)
{
    using namespace Money;
    r.NettoWal = RoundTo2(Ratio(r.Netto) / Ratio(k));
    r.BruttoWal = RoundTo2(Ratio(r.Brutto) / Ratio(k));
    r.VatWal = RoundTo2(Ratio(r.Vat) / Ratio(k));
}

// Only the VAT is rounded and the gross is a sum, so the three amounts always agree. Net 10.05 at
// rate 0.23 gives VAT 2.31 (from 2.3115) and gross 12.36.
void plnFromNet(TEditVatRow &r)
{
    r.Vat = Money::RoundTo2(Money::Ratio(r.Netto) * Money::Ratio(r.Rate));
    r.Brutto = r.Netto + r.Vat;
}

// Here the net is the rounded amount and the VAT takes the remainder, which leaves the typed gross
// untouched. Gross 100.00 at rate 0.23 gives net 81.30 and VAT 18.70.
void plnFromGross(TEditVatRow &r)
{
    r.Netto = Money::RoundTo2(Money::Ratio(r.Brutto) / Money::OnePlus(r.Rate));
    r.Vat = r.Brutto - r.Netto;
}

// Same rule as plnFromNet on the currency amounts. It must run before plnFromCurrency, which
// multiplies the amounts computed here.
void walFromNet(TEditVatRow &r)
{
    r.VatWal = Money::RoundTo2(Money::Ratio(r.NettoWal) * Money::Ratio(r.Rate));
    r.BruttoWal = r.NettoWal + r.VatWal;
}

void walFromGross(TEditVatRow &r)
{
    r.NettoWal = Money::RoundTo2(Money::Ratio(r.BruttoWal) / Money::OnePlus(r.Rate));
    r.VatWal = r.BruttoWal - r.NettoWal;
}

// A currency amount typed: 1 after the first; the PLN amounts follow
// unless a PLN amount was typed (2). The dialog counts the VAT as gross
// less net, the module rounds it from the currency VAT.
void plnFromCurrency(TEditVatRow &r, Currency k, bool vatAsDifference)
{
    using namespace Money;
    // Fixed only moves from 0 to 1 here, never down from 2: once a PLN amount was typed, later
    // currency typing leaves the PLN side alone.
    if (r.Fixed == 0)
        r.Fixed = 1;
    if (r.Fixed > 1)
        return;
    r.Netto = RoundTo2(Ratio(r.NettoWal) * Ratio(k));
    r.Brutto = RoundTo2(Ratio(r.BruttoWal) * Ratio(k));
    // The two ways can differ by a grosz. Currency 23.26 + 5.35 = 28.61 at 4.33 gives net 100.72
    // and gross 123.88, so the difference is 23.16, while the VAT converted by itself is 23.17.
    r.Vat = vatAsDifference ? r.Brutto - r.Netto : RoundTo2(Ratio(r.VatWal) * Ratio(k));
}

}   // namespace

// Stores the value first, then lets the helpers work from the row. A typed net or gross in PLN
// sets Fixed to 2 and overwrites the currency amounts as well; a typed net or gross in currency
// goes the other way, subject to Fixed.
bool EditVatRowTyped(TEditVatRow &Row, TEditVatField Field, Currency Value, Currency Kurs)
{
    Currency &target = field(Row, Field);
    // Leaving a field without changing it must not count as typing, otherwise Fixed would change
    // and rounded amounts would be computed anew. The reference aliases the row, so the assignment
    // below is already visible to the helpers.
    if (target == Value)
        return false;
    target = Value;
    const Currency k = usableKurs(Kurs);
    switch (Field) {
    case evNetto:
        plnFromNet(Row);
        Row.Fixed = 2;
        currencyFromPln(Row, k);
        break;
    case evBrutto:
        plnFromGross(Row);
        Row.Fixed = 2;
        currencyFromPln(Row, k);
        break;
    case evNettoWal:
        walFromNet(Row);
        plnFromCurrency(Row, k, false);
        break;
    case evBruttoWal:
        walFromGross(Row);
        plnFromCurrency(Row, k, false);
        break;
    // A typed VAT amount, PLN or currency, ends here: it is stored as it is, and the other amounts
    // and Fixed keep their values.
    default:
        break;
    }
    return true;
}

// Differs from EditVatRowTyped in three ways: PLN typing never reaches currencyFromPln, both VAT
// fields recalculate their gross as net plus VAT, and the PLN VAT derived from currency is gross
// less net.
bool EditVatDialogTyped(TEditVatRow &Row, TEditVatField Field, Currency Value, Currency Kurs)
{
    Currency &target = field(Row, Field);
    if (target == Value)
        return false;
    target = Value;
    const Currency k = usableKurs(Kurs);
    switch (Field) {
    case evNetto: plnFromNet(Row); Row.Fixed = 2; break;
    // A typed VAT keeps the net and moves the gross, so the VAT may depart from what the rate
    // gives: net 100.00 with VAT 22.99 typed makes gross 122.99.
    case evVat: Row.Brutto = Row.Netto + Row.Vat; Row.Fixed = 2; break;
    case evBrutto: plnFromGross(Row); Row.Fixed = 2; break;
    case evNettoWal: walFromNet(Row); plnFromCurrency(Row, k, true); break;
    case evVatWal: Row.BruttoWal = Row.NettoWal + Row.VatWal; plnFromCurrency(Row, k, true); break;
    case evBruttoWal: walFromGross(Row); plnFromCurrency(Row, k, true); break;
    }
    return true;
}

// Compares the field name without regard to case. Modes 3 and 2 are sticky for their own fields:
// typing cenanet in mode 3 stays in 3 but from any other mode goes to 0, and wartnetwal stays in 2
// or else takes 2 or 1 by the setting.
int RecalcModeAfterTyping(const QString &Field, int Mode, bool FromValueToDiscount)
{
    const QString f = Field.toLower();
    if (f == u"cenanet"_s)
        return Mode == 3 ? 3 : 0;
    if (f == u"wartnet"_s)
        return 1;
    if (f == u"wartnetwal"_s)
        return Mode == 2 ? 2 : (FromValueToDiscount ? 2 : 1);
    if (f == u"wartbrt"_s)
        return 4;
    if (f == u"cenabrt"_s)
        return 5;
    if (f == u"wartvat"_s)
        return 6;
    return Mode;
}

QString PackageSizeWarning(Currency Ilosc, Currency IleWOpakowaniu)
{
    const float q = float(Ilosc.ToDouble()), p = float(IleWOpakowaniu.ToDouble());
    // The remainder after taking out whole packages: 25 in packages of 10 leaves 25 - 10 * 2 = 5
    // and warns, 30 leaves 0 and does not. A package size of practically zero is caught before the
    // division and gives no warning. The absolute value makes a quantity of -25 behave like 25.
    const float rest = std::fabs(p) <= 0.0000001f ? 0.0f : std::fabs(q - p * std::trunc(q / p));
    if (rest <= 0.0000001f)
        return QString();
    // The package size is shown with a decimal comma, so 2.5 appears as 2,5.
    return u"U W A G A  Ilość musi być wielokrotnością liczby %1 "_s.arg(
        QString::number(IleWOpakowaniu.ToDouble(), 'g', 15).replace(u'.', u','));
}

QString WithValidatorMark(const QString &ExtFlags)
{
    static const QString mark = u"<GUI><USE_VALIDATOR>"_s;
    return ExtFlags.contains(mark) ? ExtFlags : ExtFlags + mark;
}

TDOpngE::TDOpngE(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DOpngE"));
    cdsEOpNgE = new TJSQLClientDataSet(this);
    cdsEOppoE = new TJSQLClientDataSet(this);
    cdsEOppoEgE = new TJSQLClientDataSet(this);
    cdsOppo_CorrE = new TJSQLClientDataSet(this);
    cds_edit_ng_vat = new TJSQLClientDataSet(this);
    // The three detail shells are made before the header's shell because it receives pointers to
    // them further down. Each shell is bound to one dataset with its own one-letter alias and GUID
    // as the key.
    Corrections = new TShellOppo_corrE(this);
    Corrections->Setup(cdsOppo_CorrE, cdsOppo_CorrE->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"c"_s,
                       u"GUID"_s);
    Positions = new TShlPoE(this);
    Positions->Setup(cdsEOppoE, cdsEOppoE->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"p"_s, u"GUID"_s);
    Positions->CheckFieldName = u"Tag"_s;
    Instances = new TShlPoEgE(this);
    Instances->Setup(cdsEOppoEgE, cdsEOppoEgE->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"i"_s, u"GUID"_s);
    Header = new TShellOpngE(this);
    Header->Setup(cdsEOpNgE, cdsEOpNgE->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, u"n"_s, u"GUID"_s);
    Header->Positions = Positions;
    Header->Instances = Instances;
    Header->Corrections = Corrections;
    Header->VatTable = cds_edit_ng_vat;
    // The link goes both ways: the header's shell knows the positions and the positions' shell
    // knows the header, so it can only be closed once both exist.
    Positions->Header = Header;
}

// Defined here and not in the header because the unique_ptr members need the complete
// TClientDataSet type to delete it, and the header only declares that class.
TDOpngE::~TDOpngE() = default;

void TDOpngE::Attach(TSQLConnection *Connection)
{
    TSQLConnection *c = Connection ? Connection : EditCopyWork().GetConnection();
    for (TJSQLClientDataSet *ds : {cdsEOpNgE, cdsEOppoE, cdsEOppoEgE, cdsOppo_CorrE, cds_edit_ng_vat})
        ds->SetSQLConnection(c);
    // The VAT rates are read through the work object even when a connection was passed in, so
    // EditCopyWork must be available in both cases; it throws when it is not.
    cdsVat = EditCopyWork().OpenQueryOwned(u"SELECT * FROM v_erp_vat ORDER BY idorder;"_s);
    cdsVat->SetFilter(u"Visible=True"_s);
    cdsVat->SetFiltered(true);
}

// A closed or empty header, or a missing field, gives an empty string, so callers need no checks
// of their own.
QString TDOpngE::headerText(const QString &Field) const
{
    TField *f = cdsEOpNgE->Active() && !cdsEOpNgE->IsEmpty() ? cdsEOpNgE->FindField(Field) : nullptr;
    return f ? f->AsString() : QString();
}

// The fallback 0 is also a document kind that LinkOrders and PrintDocument handle, so a result of
// 0 does not tell whether a header row was there.
int TDOpngE::headerInt(const QString &Field) const
{
    TField *f = cdsEOpNgE->Active() && !cdsEOpNgE->IsEmpty() ? cdsEOpNgE->FindField(Field) : nullptr;
    return f ? f->AsInteger() : 0;
}

Currency TDOpngE::GetKurs() const
{
    TField *f = cdsEOpNgE->Active() && !cdsEOpNgE->IsEmpty() ? cdsEOpNgE->FindField(u"kurs"_s) : nullptr;
    return f ? f->AsCurrency() : Currency::FromInt(1);
}

int TDOpngE::GetPrintMode() const { return Header->PrintMode; }

// Rebuilds cdsZmPoSynch from scratch, with one query for each position that carries a GUIDzm.
void TDOpngE::LoadLinkedOrders()
{
    if (!cdsEOppoE->Active() || cdsEOppoE->IsEmpty())
        return;
    // The walk below moves the cursor of the dataset the editor works on, so the current position
    // is remembered by its GUID and found again afterwards, also when a query throws.
    const Variant here = cdsEOppoE->FieldByName(u"GUID"_s)->AsVariant();
    cdsZmPoSynch.reset();
    try {
        for (cdsEOppoE->First(); !cdsEOppoE->Eof(); cdsEOppoE->Next()) {
            TField *zm = cdsEOppoE->FindField(u"GUIDzm"_s);
            if (zm && !zm->AsString().isEmpty())
                AddLinkedOrderPosition(zm->AsString());
        }
    } catch (...) {
        cdsEOppoE->Locate(u"GUID"_s, here);
        throw;
    }
    cdsEOppoE->Locate(u"GUID"_s, here);
}

void TDOpngE::AddLinkedOrderPosition(const QString &OrderPositionGuid)
{
    if (OrderPositionGuid.isEmpty())
        return;
    std::unique_ptr<TClientDataSet> rows = EditCopyWork().OpenQueryOwned(
        u"SELECT N.nrzamw, N.nrzamwkontr, Z.terminrealizacji, Z.ilosc AS Ilosc, Z.zrealizowano, Z.GUID, "
        "N.GUID AS NGuid FROM zmpo Z JOIN zmng N ON N.GUID = Z.idnng WHERE Z.GUID = %1"_s.arg(
            TEditCopyCall::Quoted(OrderPositionGuid)));
    // The first result becomes the list itself and gets its captions and hidden columns once;
    // later calls only append to it. After LoadLinkedOrders resets the pointer, the next call sets
    // all this up again.
    if (!cdsZmPoSynch) {
        cdsZmPoSynch = std::move(rows);
        const struct {
            const char16_t *name, *label;
        } captions[] = {{u"nrzamw", u"Nr zamów."}, {u"nrzamwkontr", u"Nr zamów. kontrahenta"},
                        {u"terminrealizacji", u"Termin realiz."}, {u"Ilosc", u"Ilość"},
                        {u"zrealizowano", u"Zrealizowano"}};
        for (const auto &c : captions)
            if (TField *f = cdsZmPoSynch->FindField(QString::fromUtf16(c.name)))
                f->SetDisplayLabel(QString::fromUtf16(c.label));
        for (const char16_t *hidden : {u"NGuid", u"GUID"})
            if (TField *f = cdsZmPoSynch->FindField(QString::fromUtf16(hidden)))
                f->SetVisible(false);
        return;
    }
    // Values are copied by column index. This works because the list came from the same SELECT, so
    // a change to its columns has to stay in this one statement.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        std::vector<Variant> values;
        for (int i = 0; i < rows->FieldCount(); ++i)
            values.push_back(rows->Fields()[i]->AsVariant());
        cdsZmPoSynch->AppendRecord(values);
    }
}

void TDOpngE::LinkOrders(bool Choose, const QString &OrderGuids)
{
    // The document's kind decides which order kinds can be realised and how they are matched: by
    // the contractor for the first two groups, by the warehouse in zmagazynu for kind 9. Other
    // kinds have nothing to link and return silently.
    const int kind = headerInt(u"rodzaj"_s);
    QString where;
    if (kind == 0 || kind == 1 || kind == 2 || kind == 10 || kind == 50 || kind == 80)
        where = u"O.rodzaj IN (27, 52) AND N.kontrGUID = %1"_s.arg(TEditCopyCall::Quoted(headerText(u"kontrGUID"_s)));
    else if (kind == 5 || kind == 12 || kind == 62 || kind == 81)
        where = u"O.rodzaj IN (28, 74) AND N.kontrGUID = %1"_s.arg(TEditCopyCall::Quoted(headerText(u"kontrGUID"_s)));
    else if (kind == 9)
        where = u"O.rodzaj IN (91, 91) AND O.idnmagazyn = %1"_s.arg(headerInt(u"zmagazynu"_s));
    else
        return;
    if (!Choose && !OrderGuids.isEmpty()) {
        QStringList quoted;
        // The GUIDs may arrive bare or already in quotes; the quotes are stripped and added again,
        // so both forms end up as one clean IN list.
        for (const QString &g : OrderGuids.split(u',', Qt::SkipEmptyParts))
            quoted << TEditCopyCall::Quoted(g.trimmed().remove(u'\''));
        where += u" AND N.GUID IN (%1)"_s.arg(quoted.join(u", "_s));
    }
    auto list = std::make_unique<TJSQLClientDataSet>();
    list->SetSQLConnection(EditCopyWork().GetConnection());
    // Comparing absolute values also covers negative lines: ordered -5 with -2 realised is still
    // open, with DoRealizacji -3. Selected starts as '0' on every row, so nothing is ticked when
    // the list appears.
    list->SetCommandText(u"SELECT '0' AS Selected, O.terminrealizacji, N.nrzamw AS NrZamw, N.nrzamwkontr AS NrZamwKontr, "
                         "O.towrnazwa, O.ilosc, O.zrealizowano, O.ilosc - O.zrealizowano AS DoRealizacji, O.GUID, "
                         "O.idnng AS idnNG, O.idntowr, O.rodzaj FROM zmng N INNER JOIN zmpo O ON O.idnng = N.GUID "
                         "WHERE "_s + where + u" AND ABS(O.zrealizowano) < ABS(O.ilosc)"_s);
    list->Open();
    if (list->IsEmpty()) {
        ScreenMessage(u"Brak pozycji zamówień możliwych\rdo zrealizowania tym dokumentem."_s);
        return;
    }
    for (const char16_t *hidden : {u"Selected", u"GUID", u"idnNG", u"idntowr", u"rodzaj"})
        if (TField *f = list->FindField(QString::fromUtf16(hidden)))
            f->SetVisible(false);
    if (TField *f = list->FindField(u"towrnazwa"_s)) {
        f->SetDisplayLabel(u"Nazwa towaru"_s);
        f->SetDisplayWidth(25);
    }
    if (TField *f = list->FindField(u"terminrealizacji"_s))
        f->SetDisplayLabel(u"Term.realizacji"_s);
    if (!Choose)
        return;
    TClientDataSetBrowseShell shell;
    shell.Setup(list.get(), list->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"z"_s, u"GUID"_s);
    // The ticks are kept in this column, and the loop after the dialog picks the rows where it
    // reads 1.
    shell.CheckFieldName = u"Selected"_s;
    IEditCopyWindows *windows = EditCopyWindows();
    if (!windows || !windows->ChooseChecked(u"Zamówienia do realizacji"_s, &shell))
        return;
    const QString guid = headerText(u"GUID"_s);
    for (list->First(); !list->Eof(); list->Next()) {
        if (list->FieldByName(u"Selected"_s)->AsString() != u"1"_s)
            continue;
        // One call for each ticked line. The arguments are positional, so the empty texts and
        // zeros hold places and cannot be dropped; @ng_e_pos goes in unquoted as a server
        // variable.
        EditCopyWork().ExecSQLText(TEditCopyCall(u"oppo_E_Let_Insert"_s)
                               .Text(u"From.zmng.NEW"_s)
                               .Variable(u"@ng_e_pos"_s)
                               .Text(guid)
                               .Text(QString())
                               .Text(u"0"_s)
                               .Text(u"0"_s)
                               .Text(list->FieldByName(u"idnNG"_s)->AsString())
                               .Text(QString::number(Header->OrderRealisationMode))
                               .Text(list->FieldByName(u"GUID"_s)->AsString())
                               .Text(QString())
                               .Sql());
    }
}

// Runs a whole edit without a window: start the copy, open it in the header's shell, set the flag,
// check, then apply or clear. The steps depend on each other in this order.
void TDOpngE::SaveTemporary(const QString &Guid, int Temporary)
{
    Header->CorrectionMode = false;
    if (TShellOpngE::InitEdit(Guid, u"EDIT"_s) == 1)
        return;
    if (!Header->EditRecord(Variant(Guid), TPersistentDataSetBrowseShell::saEdit))
        return;
    TShellOpngE::Let(u"SetTymczasowa"_s, Guid, QString::number(Temporary), QString());
    // The shortage check runs only when the zero position check passed. If either fails, the copy
    // gets Clear in place of ApplyTymczasowa.
    if (!Header->CheckZeroPozycjeBeforeApply() || !Header->CheckShortagesBeforeApply(true))
        EditCopyWork().ExecSQLText(TEditCopyCall(u"opng_E_Let"_s).Text(u"Clear"_s).Text(Guid).Text(QString()).Text(QString()).Sql());
    else
        EditCopyWork().ExecSQLText(
            TEditCopyCall(u"opng_E_Let"_s).Text(u"ApplyTymczasowa"_s).Text(Guid).Text(QString()).Text(QString()).Sql());
    // The orders the document realises follow it.
    EditCopyWork().ExecSQLText(
        TEditCopyCall(u"_ZM_Update_Realizacja"_s).Text(u"UPDATE.for.opng"_s).Text(Guid).Text(QString()).Text(QString()).Sql());
}

// Prints only when the copy's state row says INSERT, so saving an edited document does not print.
// The after.print step follows only a result of true from PrintDocument.
void TDOpngE::PrintAfterSave()
{
    TClientDataSet *state = Header->StateRow();
    TField *oper = state && state->Active() && !state->IsEmpty() ? state->FindField(u"handle_oper"_s) : nullptr;
    if (!oper || oper->AsString() != u"INSERT"_s)
        return;
    if (PrintDocument(GetPrintMode(), 1))
        Header->Run(u"after.print"_s);
}

bool TDOpngE::PrintDocument(int Mode, int Kind)
{
    IRegKelt *store = RegKelt();
    const QString path = u"Wydruki\\FV"_s;
    const auto flag = [store, &path](const QString &key, bool def) {
        return store ? store->ReadBool(key, def, path) : def;
    };
    const auto text = [store, &path](const QString &key, const QString &def) {
        return store ? store->ReadString(key, def, path) : def;
    };
    const int kind = headerInt(u"rodzaj"_s);
    const QString guid = headerText(u"GUID"_s);
    // Tested before the settings are read, so a caller that passes 0 gets no printout even if
    // operdoc holds another mode for this kind.
    if (Mode == 0)
        return false;
    if (flag(u"Domyslny tryb druku z operdoc"_s, true)) {
        // A PrintAutomat of 0 or more replaces the caller's mode; a failed read or a negative
        // value leaves it. The replacement may itself be 0, hence the second test.
        int automat = -1;
        if (EditCopyWork().GetInteger(u"SELECT PrintAutomat FROM operdoc WHERE rodzaj = %1"_s.arg(kind), u"PrintAutomat"_s,
                              automat) &&
            automat >= 0)
            Mode = automat;
        if (Mode == 0)
            return false;
    }
    // Only mode 2 asks. With the second setting off the answer is taken as no and nothing is
    // printed, while a disabled first setting skips the question and goes on to print.
    if (flag(u"Pytaj o wydruk powystawieniu FV old"_s, true) && Mode == 2) {
        if (!flag(u"Pytaj o wydruk powystawieniu FV"_s, true))
            return false;
        TClientDataSet *state = Header->StateRow();
        TField *label = state && state->Active() && !state->IsEmpty() ? state->FindField(u"LabelInfo1"_s) : nullptr;
        if (!ScreenQuestion(u"Czy chcesz teraz drukować dokument\r\"%1\""_s.arg(label ? label->AsString() : QString()),
                            true))
            return false;
    }
    // The printing area's presenter of trade documents (none while it is
    // not there).
    std::function<bool(const QString &, const QString &, int, const QString &, const QString &)> present;
    // This presenter is made only to learn whether one exists; each print makes its own. An empty
    // present then stands for no presenter in the tests below.
    if (NewPresentRep(PresentRepDocuments))
        present = [](const QString &scenario, const QString &document, int printKind, const QString &printVariant,
                     const QString &opts) {
            std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
            if (!presenter)
                throw Exception(PresentRepMissingMessage);
            const TPresentMode mode = printKind == 2 ? pmPreview : printKind == 3 ? pmPDF : pmPrint;
            QString params = opts;
            // Options are collected with a carriage return after each and handed over with
            // semicolons: aFirstPrint=1 and SimplePath=1 arrive as "aFirstPrint=1;SimplePath=1;".
            params.replace(u'\r', u';');
            return presenter->PresentForGUID(scenario, document, mode, Variant(),
                                             printVariant.isEmpty() ? Variant() : Variant(printVariant), params);
        };
    // The scenario printouts are this program's printouts, so they are the
    // default road.
    if (flag(u"Drukuj FV w FR3"_s, true) && present) {
        QString options = u"aAutomatic=%1\r"_s.arg(Mode);
        const QString variant = Mode == 4 ? u"NoDialog"_s : QString();
        if (!flag(u"Pytaj o drukarke powystawieniu FV"_s, false) &&
            !text(u"Pytaj o drukarke powystawieniu dok wyjatki"_s, u";-1;"_s).contains(u";%1;"_s.arg(kind)))
            options = u"PrintWithNoDialogs=1\r"_s;
        if (flag(u"Szybki wydruk operacji po zapisie"_s, false))
            options += u"SimplePath=1\r"_s;
        options = u"aFirstPrint=1\r"_s + options;
        QString scenario = text(u"Domyslny wydruk FV"_s, QString());
        if (kind == 0)
            scenario = text(u"Domyslny wydruk po wystawieniu paragonu"_s, u"STPRN_PARAGON_I_DOKUMENT"_s);
        else if (kind == 2)
            scenario = text(u"Domyslny wydruk po wystawieniu ST RU"_s, u"STPRN_PARAGON_I_DOKUMENT"_s);
        bool printed = false;
        try {
            printed = present(scenario, guid, Kind, variant, options);
        } catch (const Exception &) {
            // Only an exception leads to this second attempt, a plain false does not. It drops the
            // configured scenario and asks for no dialogs; if it throws too, the error is shown
            // and printed stays false.
            try {
                printed = present(QString(), guid, Kind, variant, u"PrintWithNoDialogs=1\r"_s + options);
            } catch (const Exception &e) {
                ShowErrorText(u"Errorek: "_s + e.Message());
            }
        }
        if (printed && store && store->ReadBool(u"ZamknijWydrukowanaOperacje"_s, false))
            Header->Run(u"after.print"_s);
        if (IActivityLog *log = ActivityLog()) {
            if (Kind == 1)
                log->LogAction(3, 6, guid,
                               u"Wydruk po wystawieniu. Data: "_s +
                                   QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s),
                               QString());
            else
                log->LogAction(3, 7, guid, u"Wydruk po wystawieniu"_s, QString());
        }
        return printed;
    }
    ScreenMessage(u"Wydruk niedostępny (QR)"_s);
    const int opTyp = Header->StateInt(u"OpTyp"_s, -1);
    if (opTyp == 2) {
        // Reached when the scenario printouts are switched off or have no presenter. The preview
        // returns false, so PrintAfterSave does not run its after.print step for it.
        if ((kind == 11 || kind == 13) && store && store->ReadInteger(u"Zewnetrzny wydruk RW_PW"_s, 0, u"Wydruki"_s) == 1) {
            // The RW/PW printout of the trade presenter, previewed.
            if (present)
                present(u"STZTMGZM_RWPW"_s, guid, 2, QString(), QString());
            return false;
        }
        if (!store || store->ReadInteger(u"Wydruk MG dwuliniowy"_s, 0, u"Wydruki"_s) == 0)
            return true;
    }
    return false;
}

TDOpngE *DOpngE() { return ModuleReference<TDOpngE>(QStringLiteral("DOpngE")); }
