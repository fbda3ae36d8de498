#pragma once
// The order header editor's save on the edit copy, apart from its window:
// the checks that refuse the apply (a zero rate, an empty payment method
// with "alert_pusty_sposob_platnosci", a counterparty with blocked sales
// with "Blokuj_kontrahenta_przy_zam_i_zlecprod"), the apply by the server,
// then the realisation figures the server counts again for the stored
// order ('oferta' for an offer, 'zmng' with "1" for every other kind, then
// the job order's 'Update.zm.for.zmng.zlecenie.GUID'), and whether closing
// the editor has anything to save (IS_need_Apply of the server).

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class TClientDataSet;
class TDataSet;

namespace ZamowieniaE {
inline const QString KursZeroText = QStringLiteral("Kurs waluty nie może być zerowy.\rProsimy poprawić");
inline const QString PustaPlatnoscText =
    QStringLiteral("Pole z wyborem sposobu płatności jest puste.\rProsimy poprawić");
QString BlokadaText(const QString &KontrSymbol);
inline const QString SaveQuestionCaption = QStringLiteral("Dane uległy zmianie!");
inline const QString SaveQuestion = QStringLiteral("Czy chcesz zachować dokonane zmiany ?");
inline const QString TerminQuestion =
    QStringLiteral("Czy przepisać termin realizacji tego zamówienia z nagłówka do jego pozycji?");
inline const QString KursQuestion = QStringLiteral("Dokonano modyfikacji kursu!\rCzy chcesz przeliczyć pozycje ?");
inline const QString KontrahentQuestion =
    QStringLiteral("Przypisano kontrahenta lub się on zmienił\rCzy przeliczyć dla niego ceny?");
constexpr int OfferKind = 87;

// The refusal of the apply for the header row (empty when it may go on).
// A zero rate is also put right: the header takes the rate 1 (KursReset).
QString ApplyRefusal(TDataSet *Header, bool &KursReset);
// The realisation calls after the apply for the kind: their action keys
// and third arguments, in order.
QList<std::pair<QString, QString>> RealisationCalls(int Rodzaj);
// Runs them for the stored order; false (the server's text shown) when one
// failed.
bool UpdateRealisation(const QString &Guid, int Rodzaj);
// 1 when saving the copy would change the order (a new one always), 0
// when not; -1 when the server could not say (then the editor asks).
int IsNeedApply(const QString &Guid);
// The whole save: the server's checks before the apply (its questions
// asked), the apply, the realisation. False when refused or failed.
bool Apply(const QString &Guid, int Rodzaj);
// A new order's copy of the kind: started on the server ("INSERT"), then
// given its kind, rate 1, today's due date and the first warehouse. False
// when the server refused (its text shown).
bool StartNewOrder(const QString &Guid, int Rodzaj);
// The due date of the new order's copy for its issue date Issue, by
// NewOrderDueDate with the copy's counterparty's delivery days and the
// settings "Inicjuj_Termin_Realizacji" (section "Zamowienia", on by
// default) and "ZamDniRealizacji" (the documents', 5 by default); nullopt
// keeps the copy's due date.
std::optional<QDate> DueDateForIssue(const QString &Guid, int Rodzaj, const QDate &Issue);
// The positions priced again for the header's counterparty
// (Zmpo_E_Let_Update); false (the server's text shown) when refused.
bool RepriceForKontrahent(const QString &Guid);
// The rows of the header editor's lists (nullptr without a connection):
// the payment methods (idn, nazwa), the currencies (idn, symbol).
std::unique_ptr<TClientDataSet> PaymentMethods();
std::unique_ptr<TClientDataSet> Currencies();
}   // namespace ZamowieniaE
