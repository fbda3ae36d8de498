#pragma once
// The balance confirmations of the settlements window: the choices of the
// confirmation wizard (variant, currency, date, zero balances, language),
// the server's list of payers as at the date and the print of the chosen
// ones, one confirmation per payer (per payer and ledger account in the
// variant that puts each account on its own), through the settlements'
// presenter.
//
// The list is zelto_pr_potwsald2('PotwSald_Checkownia'): the server
// counts each payer's balance from the documents the person sees; for the
// requests over the settlements list's selection the chosen rows reach it
// as keys (tmp_Prn_Chk_GUID), never as statement text.

#include "services/AppServices.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class IPresentRep;
class TClientDataSet;
class TDataSet;

struct TPotwSaldChoice {
    // 0 "Potwierdzenie sald", 1 by ledger account, 2 each account on a
    // confirmation of its own.
    int Variant = 0;
    // The settlement currency's id (0 the home one), -1 every currency.
    int Currency = 0;
    QDate Date = QDate::currentDate();
    bool ZeroBalances = true;
    // 0 Polish, 1 English, 2 German.
    int Language = 0;
    // The list takes only the documents stored as keys.
    bool Keyed = false;
};

namespace BalanceConfirmations {

// The settlements window's requests: the first wizard per payer and per
// payer and account, the second over the list's selection (checked, else
// the current row) or over it all (checked, else every row).
inline constexpr int PerPayer = 301;
inline constexpr int PerAccount = 10201;
inline constexpr int NewGroup = 90202;
inline constexpr int NewChecked = 10202;
inline constexpr int NewAll = 10203;
bool IsRequest(int Number);
// Whether the request runs the four-page wizard (with the variants and
// every currency).
bool IsNewWizard(int Number);

inline const QString Scenario = QStringLiteral("STPRN_POTW_SALD");
inline const QString ScenarioForeign = QStringLiteral("STPRN_POTW_SALD_WAL");
inline const QString EmptyListText = QStringLiteral("Brak pozycji spełniających założenia");
inline const QStringList Languages = {QStringLiteral("Polski"), QStringLiteral("Angielski"),
                                      QStringLiteral("Niemiecki")};
inline const QStringList Variants = {QStringLiteral("Potwierdzenie sald"),
                                     QStringLiteral("Potwierdzenie sald wg. kont FK"),
                                     QStringLiteral("Potwierdzenie sald wg. kont FK - każde konto na osobym potwierdzeniu")};

// The scenario of a language: the Polish one, or the one for foreign texts.
QString ScenarioOf(int Language);
// The date column the documents count by (setting FK\Rozrach_na_dzien_wg_daty),
// one of the four the server knows; any other value: datadekretacji.
QString DateColumn();
// The variant preselected by FK\Kazde_konto_FK_na_osobnym_potwierdzeniu.
int DefaultVariant();
// The currencies for the wizard's list: idn, Symbol, Nazwa.
std::unique_ptr<TClientDataSet> OpenCurrencies();
// The server's payers as at the choice's date, each row with "checked" 0.
std::unique_ptr<TClientDataSet> OpenPayers(const TPotwSaldChoice &Choice);

// The selection of a list as keys in the session's tmp_Prn_Chk_GUID: the
// rows whose CheckField is set, else the current row (ElseAll: every row).
// False when the list is empty or the keys could not be stored.
bool StoreSelection(TDataSet *Rows, const QString &CheckField, bool ElseAll);

// One confirmation request: the payer, its request parameters and the
// option value the presenter reads the language from.
struct TRequest {
    QString Payer;
    QString Params;
    QString Language;
};
// The requests for the payers list's checked rows ("checked"), or the
// current row alone when none is checked, in the list's order.
std::vector<TRequest> Requests(TDataSet *Payers, const TPotwSaldChoice &Choice);
// Prints the requests through a settlements presenter (made by Make); the
// print dialog is shown for the first only. False when nothing printed.
bool Print(TDataSet *Payers, const TPotwSaldChoice &Choice, TPresentMode Mode);
std::function<std::unique_ptr<IPresentRep>()> &Make();

}   // namespace BalanceConfirmations
