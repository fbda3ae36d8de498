#include "parties/kontrah/KontrahServices.h"

#include "parties/commaddr/PartiesLogging_p.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"

#include "core/Format.h"

#include <QDate>

namespace {
std::function<int()> &yearProvider()
{
    // Created at first use, so a provider can be set even while other static objects are being
    // built.
    static std::function<int()> provider;
    return provider;
}
}   // namespace

bool TLocalKindNumbering::NextNumber(int Kind, const QString &Table, const QString &, const QString &Key, QString &)
{
    qCInfo(lcParties) << "no numbering of kind" << Kind << "yet; no number for" << Table << Key;
    // The flag is set before the message, so a call arriving while it is shown does not repeat it.
    // Later calls only log, and the number passed in is left unchanged.
    if (!m_told) {
        m_told = true;
        ScreenMessage(NotGivenMessage);
    }
    return false;
}

IKindNumbering *KindNumbering()
{
    return Services::Get<IKindNumbering>([] { return std::make_shared<TLocalKindNumbering>(); });
}

int KontrahWorkingYear()
{
    // The provider is asked on every call, so a changed year takes effect at once. An answer of
    // 2023 is used as it is; 0 or a negative one gives the calendar year.
    const int year = yearProvider() ? yearProvider()() : 0;
    return year > 0 ? year : QDate::currentDate().year();
}

// Replaces the earlier provider; an empty function brings back the calendar year.
void SetKontrahWorkingYearProvider(std::function<int()> provider) { yearProvider() = std::move(provider); }

bool TLocalKontrahPresentations::Present(const QString &ScenarioKey, const QString &KontrGUID, int Mode)
{
    qCInfo(lcParties) << "no printing subsystem yet; scenario" << ScenarioKey << "for" << KontrGUID << "mode" << Mode;
    ScreenMessage(PrintoutMissingMessage.arg(ScenarioKey));
    return false;
}

bool TLocalKontrahPresentations::ShowGoodsTurnover(const QString &KontrGUID)
{
    qCInfo(lcParties) << "no goods turnover yet for" << KontrGUID;
    ScreenMessage(GoodsTurnoverMissingMessage);
    return false;
}

IKontrahPresentations *KontrahPresentations()
{
    return Services::Get<IKontrahPresentations>([] { return std::make_shared<TLocalKontrahPresentations>(); });
}

void OpenKontrahDiscounts(const QString &KontrGUID)
{
    // Get is called without a factory here, so null is a normal answer and leads to the message.
    if (IKontrahDiscountsWindow *window = Services::Get<IKontrahDiscountsWindow>()) {
        window->OpenDiscounts(KontrGUID);
        return;
    }
    ScreenMessage(KontrahDiscountsMissingMessage);
}

bool ShowKontrahOffers(const QString &KontrGUID, const QString &TowarGUID)
{
    IKontrahOffersWindow *window = Services::Get<IKontrahOffersWindow>();
    if (!window) {
        ScreenMessage(KontrahOffersMissingMessage);
        return false;
    }
    // A false result therefore means either no window or a dialog not closed with OK; only the
    // first has shown a message.
    return window->ShowOffers(KontrGUID, TowarGUID);
}

IKontrahSettlementInfo *KontrahSettlementInfo()
{
    return Services::Get<IKontrahSettlementInfo>([] { return std::make_shared<TLocalKontrahSettlementInfo>(); });
}

QStringList KontrahLimitWarnings(const TKontrahLimityInfo &Limity, bool DelayBlank)
{
    QStringList warnings;
    // Reaching a limit is still allowed: 500 against 500 gives no warning, 500.01 does. A limit of
    // 0 is a real limit, so any positive amount exceeds it.
    if (Limity.PozostaloFaktoring > Limity.LimitFaktoring)
        warnings << Format(QStringLiteral("Faktoring kontrahenta (%m) przekracza limit (%m)"),
                           {Variant(Limity.PozostaloFaktoring), Variant(Limity.LimitFaktoring)});
    if (Limity.PozostaloKredyt > Limity.LimitKredyt)
        warnings << Format(QStringLiteral("Kredyt kontrahenta (%m) przekracza limit (%m) "),
                           {Variant(Limity.PozostaloKredyt), Variant(Limity.LimitKredyt)});
    // With a limit of 14 days, 14 days pass and 15 warn; the text names the limit, not the days.
    // All-zero data, as the local service gives, yields an empty list.
    if (Limity.LimitOpoznienia < Limity.Dni)
        warnings << QStringLiteral("Kontrahent ma nierozliczone faktury powyżej %1 dni").arg(Limity.LimitOpoznienia) +
                        (DelayBlank ? QStringLiteral(" ") : QString());
    return warnings;
}

QWidget *MakeKontrahTurnoverView(QWidget *Parent, const QString &KontrGUID, bool Statements)
{
    IKontrahTurnoverViews *views = Services::Get<IKontrahTurnoverViews>();
    return views ? views->MakeTurnoverView(Parent, KontrGUID, Statements) : nullptr;
}
