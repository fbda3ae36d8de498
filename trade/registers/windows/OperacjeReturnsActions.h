#pragma once
// The operations register's customer-returns actions, under "Korekty":
//   "Zwroty dla wybranego kontrahenta": the counterparty chosen (from the
//     current row's), its registered returns listed, or said that it has
//     none;
//   "Buduj dokument zwrotu na podstawie zwrotów kontrahenta": the same
//     choice, the receiving warehouse asked, a return document (kind 70)
//     of what the customer's notebook holds;
//   "Buduj automatycznie dokumenty zwrotu na podstawie zwrotów kontrahenta
//     (Akwizytor/Data)": a return document for every customer of a chosen
//     sales representative;
//   "Buduj korektę z dok. zwrotu <Zwroty do końca 2011roku>": the
//     counterparty and the representative's warehouse chosen, the
//     counterparty's latest sales invoice from that warehouse corrected by
//     a return correction ("ZWROT") filled from the notebook, each goods
//     on the invoice's position of it (its price, at most what the invoice
//     still holds), edited in the classic document window; the notebook
//     gives up what the saved correction took back.
// The first three are offered while the setting "Kompensaty1i2Wlaczyc"
// (default on) is on.

#include <QString>

#include <functional>

class TFDBCSprzedaz;
class QAction;
class QMenu;

struct TOperacjeReturnsActions {
    QAction *ZwrotyDlaKontrahenta = nullptr;
    QAction *DoZwrotToPZ = nullptr;
    QAction *MakeZwrotyAsZW = nullptr;
    QAction *DoZwrotToKorekta = nullptr;
};

namespace OperacjeReturnsTexts {
inline constexpr const char *Setting = "Kompensaty1i2Wlaczyc";
inline constexpr const char *CheckCaption = "Wybierz kontrahenta dla którego chcesz sprawdzić zwroty";
inline constexpr const char *ReturnCaption = "Wybierz kontrahenta dla którego chcesz wystawić dokument ZWROTU";
inline constexpr const char *NoReturns = "Ten kontrahent nie ma aktualnie zarejestrowanych żadnych zwrotów!";
inline constexpr const char *ReturnWarehouse = "Wybierz magazyn na który dokonasz zwrotu...";
inline constexpr const char *NothingReturned =
    "Żaden towar z notatnika zwrotów tego kontrahenta nie był mu wydany na niezafakturowanych WZ: zwrot nie "
    "został utworzony.";
inline constexpr const char *CorrectionCaption = "Wybierz kontrahenta dla którego dokonujesz korekty";
inline constexpr const char *AcquirerWarehouse = "Wybierz magazyn akwizytora";
inline constexpr const char *NoInvoice = "Kontrahent ten nie miał dokumentów sprzedaży z tego magazynu!";
inline constexpr const char *NotOnInvoice =
    "Faktura nie zawiera towarów z notatnika zwrotów kontrahenta (albo zostały już w całości skorygowane): "
    "korekta nie została utworzona.";
inline constexpr const char *NotebookNotLowered =
    "Korekta została zapisana, ale notatnik zwrotów nie został zmniejszony: popraw go ręcznie.";
}   // namespace OperacjeReturnsTexts

// The counterparty choice of these actions (the counterparty place's);
// Key holds the key to start on and gets the chosen one. Tests set their own.
std::function<bool(const QString &Caption, QString &Key)> &OperacjeReturnsCounterpartyChoice();

// The return correction of the invoice Invoice for the counterparty's
// notebook into Warehouse, edited in the classic document window. Whether
// it was saved.
bool EditReturnCorrection(const QString &Invoice, int Warehouse, const QString &KontrGUID);

// Adds the actions to the menu (owned by the window).
TOperacjeReturnsActions AddOperacjeReturnsActions(TFDBCSprzedaz *Window, QMenu *Menu);
