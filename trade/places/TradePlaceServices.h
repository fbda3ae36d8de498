#pragma once
// What the trade module's service places do on the tables that exist: the
// settled state of a document, the advance-settlement mark, the void of a
// settlement document, the checks of an advance document before its
// settlement, the refusal of a manual posting for a kind that is never
// posted, and the kind of a stored document (which place edits it).
// Where a register or module of another area is needed and not built yet,
// the places show MissingMessage naming it.

#include <QDate>
#include <QString>
#include <QStringList>

class TradePlaceServices {
public:
    // The settlement documents (43, 44, 48, 49 and their second set 55, 56,
    // 88, 89) and the advance documents ZP and ZT (5, 6, 23, 24).
    static bool IsSettlementKind(int Rodzaj);
    static bool IsAdvanceKind(int Rodzaj);

    // True when the stored document (not deleted) has a settled amount.
    static bool IsSettled(const QString &Key);
    // Marks a live advance document (ZP, ZT) as settled for its recipient
    // (1) or not (0); true when it was changed. Voids a live settlement
    // document: its amount 0 and the row deleted, in one statement, so a
    // failure leaves it whole; true when it was voided. Both on the server
    // (opng_rozrach_znacz), which checks the right on the document's kind
    // and that the person sees it; a refusal raises.
    static bool SetAdvanceSettled(const QString &Key, bool Flag);
    static bool VoidSettlementDocument(const QString &Key);
    // Settles the advance document for the recipient on the server
    // (opng_rozlicz_zaliczke): the settlement documents of kinds 44 and 56
    // and the advance's mark, in one unit; a refusal raises with its text.
    static void SettleAdvance(const QString &Key, const QString &Recipient);
    // The kind of the stored document, -1 when there is none.
    static int KindOfDocument(const QString &Key);

    // Why an advance document cannot be settled for its recipient (empty
    // when it can); checked before the recipient is asked for.
    static QString AdvanceRefusal(int Rodzaj, int IsRO, double CRozliczoneWal, const QString &KontrGuid,
                                  const QString &PlatnikGuid);
    // AdvanceRefusal of the stored document as the server holds it now (a
    // missing or deleted one is no advance document).
    static QString AdvanceRefusalOf(const QString &Key);
    // A stored advance of kind 5, 23 or 24 already settled for its recipient
    // (its mark may be taken back).
    static bool AdvanceMarked(const QString &Key);
    // Why the kind cannot be posted by hand (empty when it can: groups 0,
    // 1, 3 to 6, 9 and 11); names the kind's symbol and description.
    static QString ManualPostingRefusal(int Rodzaj);

    // The chart of accounts of the year after the last one in the chart
    // (fk_plan_kont_next_year, one unit on the server); the new year and
    // the number of accounts copied. A server refusal raises.
    static void CreateNextYearChart(int &NewYear, int &Accounts);

    // --- The ledger's lines (zapisy)
    // The prefixes of the settlement accounts: the lines of the memo
    // setting "GenerujZapisy_RO_DlaKont" (FK), else the one of
    // "GenerujZapisyRODlaKont" (FK, default "20"); FillMemo first writes an
    // empty memo with that one.
    static QStringList SettlementAccountPrefixes(bool FillMemo);
    // Whether the document has ledger lines on an account whose stored
    // symbol starts with "*|" and one of the prefixes.
    static bool HasSettlementEntries(const QString &Key, const QStringList &Prefixes);
    // What the generation of settlement documents from ledger lines did.
    struct TEntriesGeneration {
        bool Linked = false;   // a document has the key: nothing was made
        int Entries = 0;
        int Made = 0;
        int Repeated = 0;
        QStringList Failed;    // document numbers of the lines refused
    };
    // Settlement documents from the lines of the posting Key (or the line
    // Key) on the settlement accounts (fk_ro_z_zapisow, one unit on the
    // server). A server refusal raises.
    static TEntriesGeneration GenerateFromEntries(const QString &Key, bool ByEntryKey, bool SecondSet,
                                                  const QStringList &Prefixes);
    // Deletes the document's temporary lines (status 0); when no line of
    // it is left, it is no longer posted.
    static void DeleteTemporaryEntries(const QString &Key);
    // The posting template and the source base of the line; false when
    // there is no such line.
    static bool EntryTemplate(const QString &Key, QString &Template, QString &BaseId);

    // The server's opening balance (fk_salda): 'BO_CHECK' checks what the
    // BO of the year after Year would be, 'BO' makes it with the options
    // ("POZABILANS", "Z47", "Z5", "Z9", "USUN" joined by ";"). A server
    // refusal raises.
    struct TOpeningBalance {
        int Status = 1;    // 1 or more: refused, Info says why
        QString Info;
        bool HasBO = false;   // the next year has BO lines
    };
    // Description: the BO lines' (the server's "Bilans otwarcia" when
    // empty); the option "ZAMKNIETY" (the year's closing) refuses while a
    // line of the year is not closed.
    static TOpeningBalance OpeningBalance(const QString &Action, int Year, const QString &Options,
                                          const QString &Description = QString());
    // The fiscal year's name and first and last days; false when there is
    // no such year.
    static bool FiscalYearRange(int Year, QString &Name, QDate &From, QDate &To);

    // Posts the temporary lines of the fiscal year dated up to To (from
    // From when it is valid): all of them, or those of the evidence number
    // (fk_ksieguj); the number of lines posted. A refusal raises.
    static int PostEntries(bool All, const QDate &From, const QDate &To, int Year, const QString &Number);
    // The evidence numbers with temporary lines in the same range.
    static QStringList PostingNumbers(const QDate &From, const QDate &To, int Year);

    // "„<What>”: ten moduł nie jest jeszcze dostępny w tej wersji programu."
    static QString MissingMessage(const QString &What);

    static inline const QString WrongAdvanceDocument =
        QStringLiteral("Nieprawidłowy dokument. Funkcja jest dostępna tylko dla dokumentów ZP i ZT");
    static inline const QString AdvanceAlreadyMade =
        QStringLiteral("Rozliczenie dla zaliczkobiorcy już zostało stworzone.");
    static inline const QString AlreadySettled = QStringLiteral("Dokument jest już rozliczony!");
    static inline const QString PartiesDiffer =
        QStringLiteral("Pola \"kontrahent\" i \"płatnik\" muszą być takie same!");
    static inline const QString OverdueRightsKey = QStringLiteral("opng|rodzaj|RO|visible");
    static inline const QString NoOverdueRight =
        QStringLiteral("Brak uprawnień do przeglądania zaległości.\r\nUprawnienie: \"opng|rodzaj|RO|visible\"");
};
