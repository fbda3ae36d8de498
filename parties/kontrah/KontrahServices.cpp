#include "parties/kontrah/KontrahServices.h"

#include "parties/commaddr/PartiesLogging_p.h"
#include "services/ScreenApplication.h"

#include "core/Format.h"

#include <QDate>

namespace {
std::shared_ptr<IKindNumbering> &installedNumbering()
{
    static std::shared_ptr<IKindNumbering> numbering;
    return numbering;
}
std::shared_ptr<IAttachmentsSupport> &installedAttachments()
{
    static std::shared_ptr<IAttachmentsSupport> support;
    return support;
}
std::function<int()> &yearProvider()
{
    static std::function<int()> provider;
    return provider;
}
}   // namespace

bool TLocalKindNumbering::NextNumber(int Kind, const QString &Table, const QString &, const QString &Key, QString &)
{
    qCInfo(lcParties) << "no numbering of kind" << Kind << "yet; no number for" << Table << Key;
    if (!m_told) {
        m_told = true;
        ScreenMessage(NotGivenMessage);
    }
    return false;
}

IKindNumbering *KindNumbering()
{
    if (!installedNumbering())
        installedNumbering() = std::make_shared<TLocalKindNumbering>();
    return installedNumbering().get();
}

void SetKindNumbering(std::shared_ptr<IKindNumbering> numbering) { installedNumbering() = std::move(numbering); }

std::shared_ptr<IAttachmentsSupport> AttachmentsSupport() { return installedAttachments(); }

void SetAttachmentsSupport(std::shared_ptr<IAttachmentsSupport> support) { installedAttachments() = std::move(support); }

int KontrahWorkingYear()
{
    const int year = yearProvider() ? yearProvider()() : 0;
    return year > 0 ? year : QDate::currentDate().year();
}

void SetKontrahWorkingYearProvider(std::function<int()> provider) { yearProvider() = std::move(provider); }

namespace {
std::shared_ptr<IKontrahPresentations> &installedPresentations()
{
    static std::shared_ptr<IKontrahPresentations> slot;
    return slot;
}
}   // namespace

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
    if (!installedPresentations())
        installedPresentations() = std::make_shared<TLocalKontrahPresentations>();
    return installedPresentations().get();
}

void SetKontrahPresentations(std::shared_ptr<IKontrahPresentations> presentations)
{
    installedPresentations() = std::move(presentations);
}

namespace {
std::function<void(const QString &)> &discountsEditor()
{
    static std::function<void(const QString &)> editor;
    return editor;
}
}   // namespace

void SetKontrahDiscountsEditor(std::function<void(const QString &KontrGUID)> Editor)
{
    discountsEditor() = std::move(Editor);
}

void OpenKontrahDiscounts(const QString &KontrGUID)
{
    if (discountsEditor()) {
        discountsEditor()(KontrGUID);
        return;
    }
    ScreenMessage(KontrahDiscountsMissingMessage);
}

namespace {
std::function<bool(const QString &)> &offersPresenter()
{
    static std::function<bool(const QString &)> presenter;
    return presenter;
}
}   // namespace

void SetKontrahOffersPresenter(std::function<bool(const QString &KontrGUID)> presenter)
{
    offersPresenter() = std::move(presenter);
}

bool ShowKontrahOffers(const QString &KontrGUID)
{
    if (!offersPresenter()) {
        ScreenMessage(KontrahOffersMissingMessage);
        return false;
    }
    return offersPresenter()(KontrGUID);
}

namespace {
std::shared_ptr<IKontrahSettlementInfo> &installedSettlementInfo()
{
    static std::shared_ptr<IKontrahSettlementInfo> slot;
    return slot;
}
}   // namespace

IKontrahSettlementInfo *KontrahSettlementInfo()
{
    if (!installedSettlementInfo())
        installedSettlementInfo() = std::make_shared<TLocalKontrahSettlementInfo>();
    return installedSettlementInfo().get();
}

void SetKontrahSettlementInfo(std::shared_ptr<IKontrahSettlementInfo> info)
{
    installedSettlementInfo() = std::move(info);
}

QStringList KontrahLimitWarnings(const TKontrahLimityInfo &Limity, bool DelayBlank)
{
    QStringList warnings;
    if (Limity.PozostaloFaktoring > Limity.LimitFaktoring)
        warnings << Format(QStringLiteral("Faktoring kontrahenta (%m) przekracza limit (%m)"),
                           {Variant(Limity.PozostaloFaktoring), Variant(Limity.LimitFaktoring)});
    if (Limity.PozostaloKredyt > Limity.LimitKredyt)
        warnings << Format(QStringLiteral("Kredyt kontrahenta (%m) przekracza limit (%m) "),
                           {Variant(Limity.PozostaloKredyt), Variant(Limity.LimitKredyt)});
    if (Limity.LimitOpoznienia < Limity.Dni)
        warnings << QStringLiteral("Kontrahent ma nierozliczone faktury powyżej %1 dni").arg(Limity.LimitOpoznienia) +
                        (DelayBlank ? QStringLiteral(" ") : QString());
    return warnings;
}

namespace {
TKontrahTurnoverViewFactory &turnoverFactory()
{
    static TKontrahTurnoverViewFactory factory;
    return factory;
}
}   // namespace

void SetKontrahTurnoverViewFactory(TKontrahTurnoverViewFactory factory)
{
    turnoverFactory() = std::move(factory);
}

QWidget *MakeKontrahTurnoverView(QWidget *Parent, const QString &KontrGUID, bool Statements)
{
    return turnoverFactory() ? turnoverFactory()(Parent, KontrGUID, Statements) : nullptr;
}
