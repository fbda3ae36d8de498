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

#include <QString>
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

// Never nil: the installed service, else the local one.
IKindNumbering *KindNumbering();
// nullptr puts a new local one back.
void SetKindNumbering(std::shared_ptr<IKindNumbering> numbering);

class IAttachmentsSupport {
public:
    virtual ~IAttachmentsSupport() = default;
    // The attachments shell (owned by the documents module).
    virtual TPersistentDataSetBrowseShell *GetAttachmentsShell() = 0;
};

// The documents module's attachments; nullptr while the module is absent.
std::shared_ptr<IAttachmentsSupport> AttachmentsSupport();
void SetAttachmentsSupport(std::shared_ptr<IAttachmentsSupport> support);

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

// Never nil: the installed service, else the local one.
IKontrahPresentations *KontrahPresentations();
// nullptr puts a new local one back.
void SetKontrahPresentations(std::shared_ptr<IKontrahPresentations> presentations);

// The discounts of one counterparty (the discounts editor of the goods
// area, which installs it at start-up); until it is installed the user is
// told the window is not in this version. nullptr uninstalls.
void SetKontrahDiscountsEditor(std::function<void(const QString &KontrGUID)> Editor);
void OpenKontrahDiscounts(const QString &KontrGUID);
inline const QString KontrahDiscountsMissingMessage =
    QStringLiteral("Rabaty kontrahenta nie są jeszcze dostępne w tej wersji programu.");
