/*
 * Turns the wizard's choice into a list of payers and then into printed balance confirmations.
 * OpenPayers asks the server for the list; Print takes it back with its checked rows, has Requests
 * build a parameter string for each confirmation and hands them one by one to a presenter from
 * Make. When the list is to cover a selection of settlement rows, StoreSelection has to run before
 * OpenPayers is called with Keyed set, because the server then reads the stored keys.
 */
#include "settlements/prints/BalanceConfirmations.h"
#include "settlements/prints/SettlementPrints.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

using namespace Qt::StringLiterals;

bool BalanceConfirmations::IsRequest(int Number)
{
    return Number == PerPayer || Number == PerAccount || Number == NewChecked || Number == NewAll;
}

bool BalanceConfirmations::IsNewWizard(int Number) { return Number == NewChecked || Number == NewAll; }

QString BalanceConfirmations::ScenarioOf(int Language) { return Language == 0 ? Scenario : ScenarioForeign; }

QString BalanceConfirmations::DateColumn()
{
    IRegKelt *reg = RegKelt();
    const QString column = reg ? reg->ReadString(u"Rozrach_na_dzien_wg_daty"_s, u"datadekretacji"_s, u"FK"_s)
                               : u"datadekretacji"_s;
    // The setting is trimmed and lower-cased before the test, so " Data_VAT " gives data_vat,
    // while a name outside this list falls back to datadekretacji.
    static const QStringList known = {u"datadekretacji"_s, u"datawystaw"_s, u"data_vat"_s, u"datasprzed"_s};
    return known.contains(column.trimmed().toLower()) ? column.trimmed().toLower() : u"datadekretacji"_s;
}

int BalanceConfirmations::DefaultVariant()
{
    IRegKelt *reg = RegKelt();
    const int v = reg ? reg->ReadInteger(u"Kazde_konto_FK_na_osobnym_potwierdzeniu"_s, 0, u"FK"_s) : 0;
    // Out of range means 0, not the nearest variant: a stored 3 gives 0, whereas OpenPayers would
    // clamp 3 to 2.
    return v >= 0 && v <= 2 ? v : 0;
}

std::unique_ptr<TClientDataSet> BalanceConfirmations::OpenCurrencies()
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    // The comparison is 0 for idn 0 and 1 for the others, so the home currency comes first and the
    // rest follow by symbol.
    return work->OpenQueryOwned(u"SELECT idn, Symbol, Nazwa FROM waluty ORDER BY idn <> 0, Symbol"_s);
}

std::unique_ptr<TClientDataSet> BalanceConfirmations::OpenPayers(const TPotwSaldChoice &Choice)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    TParams p;
    p.CreateParam(ftString, u"d"_s).SetValue(Choice.Date.toString(u"yyyy-MM-dd"_s));
    p.CreateParam(ftString, u"c"_s).SetValue(DateColumn());
    p.CreateParam(ftInteger, u"w"_s).SetValue(Variant(Choice.Currency < 0 ? -1 : Choice.Currency));
    p.CreateParam(ftString, u"k"_s).SetValue(Choice.Keyed ? u"1"_s : QString());
    // Two characters in a fixed order, the zero balances flag and then the variant: zero balances
    // with variant 2 give "12". The clamp keeps the variant to a single digit.
    p.CreateParam(ftString, u"o"_s)
        .SetValue(QString(Choice.ZeroBalances ? u'1' : u'0') + QString::number(qBound(0, Choice.Variant, 2)));
    std::unique_ptr<TClientDataSet> rows =
        work->OpenQueryOwned(u"CALL zelto_pr_potwsald2('PotwSald_Checkownia', '', :d, :c, :w, '', :k, :o)"_s, &p);
    if (!rows)
        return rows;
    // The list shows what the confirmation is about; the rest stays for the print.
    static const QStringList shown = {u"symbol"_s, u"nazwa"_s, u"miasto"_s, u"WalutaStr"_s, u"kwotawn"_s,
                                      u"kontofk"_s, u"kontofkKontrah"_s};
    // Labels and widths are matched to the names above by position, so the three lists must change
    // together.
    static const QStringList labels = {u"Symbol"_s, u"Nazwa"_s, u"Miasto"_s, u"Waluta"_s, u"Saldo"_s,
                                       u"Konto FK"_s, u"Konta płatnika"_s};
    static const QList<int> widths = {14, 40, 18, 6, 14, 14, 22};
    for (TField *f : rows->Fields()) {
        // Columns are hidden, not removed: Requests still reads platnikGUID and Waluta from these
        // rows. The match is case-sensitive, so a name spelled in another case would be hidden.
        const qsizetype i = shown.indexOf(f->FieldName());
        f->SetVisible(i >= 0);
        if (i >= 0) {
            f->SetDisplayLabel(labels[i]);
            f->SetDisplayWidth(widths[i]);
        }
    }
    // Has to follow the loop, which has just made kontofk visible.
    if (Choice.Variant == 0)
        if (TField *f = rows->FindField(u"kontofk"_s))
            f->SetVisible(false);
    rows->First();
    return rows;
}

bool BalanceConfirmations::StoreSelection(TDataSet *Rows, const QString &CheckField, bool ElseAll)
{
    const QStringList keys = SettlementPrints::Selection(Rows, CheckField, ElseAll);
    return !keys.isEmpty() && SettlementPrints::StoreKeys(keys);
}

std::vector<BalanceConfirmations::TRequest> BalanceConfirmations::Requests(TDataSet *Payers,
                                                                           const TPotwSaldChoice &Choice)
{
    std::vector<TRequest> out;
    if (!Payers || !Payers->Active() || Payers->IsEmpty())
        return out;
    // Builds the request from whatever row the cursor is on, so the dataset must be positioned
    // first.
    const auto request = [&] {
        QStringList params = {u"aLang=%1"_s.arg(Choice.Language),
                              u"Waluta=%1"_s.arg(Payers->FieldByName(u"Waluta"_s)->AsInteger()),
                              u"data=%1"_s.arg(Choice.Date.toString(u"yyyy-MM-dd"_s))};
        // Each account on a confirmation of its own.
        if (Choice.Variant == 2)
            params << u"kontofk=%1"_s.arg(Payers->FieldByName(u"kontofk"_s)->AsString().replace(u'-', u'|'));
        return TRequest{Payers->FieldByName(u"platnikGUID"_s)->AsString(), params.join(u';'),
                        Choice.Language == 0 ? QString() : QString::number(Choice.Language)};
    };
    TField *checked = Payers->FindField(u"checked"_s);
    const TBookmark mark = Payers->GetBookmark();
    Payers->DisableControls();
    for (Payers->First(); checked && !Payers->Eof(); Payers->Next())
        if (checked->AsInteger() != 0) {
            TRequest r = request();
            // One confirmation per payer and currency, unless each account goes on its own.
            const bool seen = std::any_of(out.begin(), out.end(), [&r](const TRequest &o) {
                // Two checked accounts of one payer in one currency have equal parameters in
                // variant 1 and merge into one confirmation; in variant 2 kontofk differs and both
                // stay.
                return o.Payer == r.Payer && o.Params == r.Params;
            });
            if (!seen)
                out.push_back(std::move(r));
        }
    // The cursor must be back on the user's row before the fallback below, which reads the current
    // row.
    Payers->GotoBookmark(mark);
    Payers->EnableControls();
    if (out.empty())
        out.push_back(request());
    return out;
}

std::function<std::unique_ptr<IPresentRep>()> &BalanceConfirmations::Make()
{
    // Returned by reference, so assigning to it replaces the factory for later prints.
    static std::function<std::unique_ptr<IPresentRep>()> make = [] { return NewPresentRep(PresentRepRozrach); };
    return make;
}

bool BalanceConfirmations::Print(TDataSet *Payers, const TPotwSaldChoice &Choice, TPresentMode Mode)
{
    const std::vector<TRequest> requests = Requests(Payers, Choice);
    if (requests.empty()) {
        ScreenMessage(EmptyListText);
        return false;
    }
    // The factory is tested before the call, since calling an empty std::function throws.
    std::unique_ptr<IPresentRep> presenter = Make() ? Make()() : nullptr;
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    presenter->CleanAfterAll();
    bool printed = false;
    for (size_t i = 0; i < requests.size(); ++i) {
        const TRequest &r = requests[i];
        // The call stands left of ||, so an earlier success never skips a later confirmation, and
        // one success is enough for true.
        printed = presenter->PresentForGUID(ScenarioOf(Choice.Language), r.Payer, Mode,
                                            r.Language.isEmpty() ? Variant() : Variant(r.Language),
                                            i == 0 ? Variant() : Variant(u"NoDialog"_s), r.Params) ||
                  printed;
    }
    return printed;
}
