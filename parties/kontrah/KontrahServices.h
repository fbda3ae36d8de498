#pragma once
// What the counterparty shells need of later areas, reached through
// interfaces those areas install at start-up:
//  - the numbering of operation kinds (trade documents core): the next
//    number of a kind for a record, used for the contract numbers (kind 79)
//    of counterparties; until that area installs its service, the local one
//    gives no number and says so;
//  - the attachments of the documents module (CRM): the shell of a record's
//    attachments, made the detail of the counterparty edit shell;
//  - the working year of the bookkeeping module, which the register's
//    category columns are read for;
//  - the printing subsystem's presentations of a counterparty and the
//    goods turnover of the trade area: until those areas install theirs,
//    the local service shows nothing and says that they come later.

#include "core/Currency.h"
#include "services/ServiceRegistry.h"

#include <QString>
#include <QStringList>

class QWidget;
#include <functional>
#include <memory>

class TPersistentDataSetBrowseShell;

inline constexpr int KontrahContractKind = 79;

class IKindNumbering {
public:
    virtual ~IKindNumbering() = default;
    // Gives number the next number of the kind's numbering for the record
    // (table, key field, key); false when no number was given (number
    // unchanged).
    virtual bool NextNumber(int Kind, const QString &Table, const QString &KeyField, const QString &Key,
                            QString &Number) = 0;
};

// Gives no number: it logs and tells the user once per run that contract
// numbers are not given yet.
class TLocalKindNumbering : public IKindNumbering {
public:
    static inline const QString NotGivenMessage =
        QStringLiteral("Numeracja umów (rodzaj operacji 79) nie jest jeszcze dostępna: numer umowy nie został "
                       "nadany. Można go wpisać ręcznie.");
    bool NextNumber(int Kind, const QString &Table, const QString &KeyField, const QString &Key,
                    QString &Number) override;
    // Whether the message has been shown in this run.
    [[nodiscard]] bool Told() const { return m_told; }

private:
    bool m_told = false;
};

// Never nil: the installed service (Services::Install<IKindNumbering>), else
// the local one.
IKindNumbering *KindNumbering();

class IAttachmentsSupport {
public:
    virtual ~IAttachmentsSupport() = default;
    // The attachments shell (owned by the documents module).
    virtual TPersistentDataSetBrowseShell *GetAttachmentsShell() = 0;
};

// The documents module's attachments (Services::Install<IAttachmentsSupport>);
// nullptr while the module is absent.
inline std::shared_ptr<IAttachmentsSupport> AttachmentsSupport() { return Services::Shared<IAttachmentsSupport>(); }

// The working year of the bookkeeping module; without it (or an answer
// of 0) the current calendar year.
int KontrahWorkingYear();
void SetKontrahWorkingYearProvider(std::function<int()> provider);

class IKontrahPresentations {
public:
    virtual ~IKontrahPresentations() = default;
    // Presents the printing subsystem's scenario for the counterparty in the
    // output mode; false when nothing was presented.
    virtual bool Present(const QString &ScenarioKey, const QString &KontrGUID, int Mode) = 0;
    // Opens the goods turnover of the counterparty; false when it could not.
    virtual bool ShowGoodsTurnover(const QString &KontrGUID) = 0;
};

// Presents nothing: tells the user which printout or window is not in this
// version yet.
class TLocalKontrahPresentations : public IKontrahPresentations {
public:
    static inline const QString PrintoutMissingMessage =
        QStringLiteral("Wydruk „%1” nie jest jeszcze dostępny w tej wersji programu.");
    static inline const QString GoodsTurnoverMissingMessage =
        QStringLiteral("Obroty towarowe kontrahenta nie są jeszcze dostępne w tej wersji programu.");
    bool Present(const QString &ScenarioKey, const QString &KontrGUID, int Mode) override;
    bool ShowGoodsTurnover(const QString &KontrGUID) override;
};

// Never nil: the installed service (Services::Install<IKontrahPresentations>),
// else the local one.
IKontrahPresentations *KontrahPresentations();
// The limits and receivables of a counterparty's payer, as the summary and
// the settlement-information dialogs show them.
struct TKontrahLimityInfo {
    Currency PozostaloFaktoring;   // outstanding receivables paid by factoring
    Currency PozostaloKredyt;      // outstanding receivables on credit
    int Dni = 0;                   // the largest number of days past a payment date
    Currency LimitFaktoring;
    Currency LimitKredyt;          // credit plus temporary credit
    int LimitOpoznienia = 0;       // the payment-delay limit in days
};

// The trade documents' limits and unsettled documents of a counterparty.
class IKontrahSettlementInfo {
public:
    virtual ~IKontrahSettlementInfo() = default;
    virtual void GetKontrahLimity(const QString &KontrGUID, TKontrahLimityInfo &Limity) = 0;
    // The statement of the payer's unsettled documents, the most overdue
    // first; empty when there are none to read.
    virtual QString GetUnsettledDocumentsSQL(const QString &KontrGUID) = 0;
};

// Until the trade documents install theirs: no limits, no receivables and
// no documents.
class TLocalKontrahSettlementInfo : public IKontrahSettlementInfo {
public:
    void GetKontrahLimity(const QString &, TKontrahLimityInfo &Limity) override { Limity = TKontrahLimityInfo(); }
    QString GetUnsettledDocumentsSQL(const QString &) override { return QString(); }
};

// Never nil: the installed one (Services::Install<IKontrahSettlementInfo>),
// else the local one.
IKontrahSettlementInfo *KontrahSettlementInfo();

// The limit warnings of the summary and the settlement information, each
// only when it applies: factoring over its limit, credit over its limit,
// the delay limit below the days. The delay warning ends with a blank when
// DelayBlank is set (the summary's form).
QStringList KontrahLimitWarnings(const TKontrahLimityInfo &Limity, bool DelayBlank);

// A view of a counterparty's goods turnover made by the goods area for the
// summary dialog (Statements: the turnover statements window, else the
// turnover choice view), a child of Parent; without the goods area none
// (nullptr).
class IKontrahTurnoverViews {
public:
    virtual ~IKontrahTurnoverViews() = default;
    virtual QWidget *MakeTurnoverView(QWidget *Parent, const QString &KontrGUID, bool Statements) = 0;
};
QWidget *MakeKontrahTurnoverView(QWidget *Parent, const QString &KontrGUID, bool Statements);

// The offers of a counterparty, of one goods of his when TowarGUID is not
// empty, shown by the goods area, which installs the window at start-up
// (Services::Install<IKontrahOffersWindow>); without one the user is told
// that offers are not in this version. True when the dialog was closed with
// OK (the offers may have changed).
class IKontrahOffersWindow {
public:
    virtual ~IKontrahOffersWindow() = default;
    virtual bool ShowOffers(const QString &KontrGUID, const QString &TowarGUID) = 0;
};
bool ShowKontrahOffers(const QString &KontrGUID, const QString &TowarGUID = QString());
inline const QString KontrahOffersMissingMessage =
    QStringLiteral("Oferty cenowe nie są dostępne w tej wersji programu.");

// The discounts of one counterparty (the discounts editor of the goods
// area, which installs it at start-up: Services::Install<IKontrahDiscountsWindow>);
// until it is installed the user is told the window is not in this version.
class IKontrahDiscountsWindow {
public:
    virtual ~IKontrahDiscountsWindow() = default;
    virtual void OpenDiscounts(const QString &KontrGUID) = 0;
};
void OpenKontrahDiscounts(const QString &KontrGUID);
inline const QString KontrahDiscountsMissingMessage =
    QStringLiteral("Rabaty kontrahenta nie są jeszcze dostępne w tej wersji programu.");
