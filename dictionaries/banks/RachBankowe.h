#pragma once
// TRachBankowe: the rules of counterparties' bank accounts that the account
// editor (TERachBankowe) and the dictionary window follow: the right levels
// of "K_RACHUNKI_BN", the number's check (the server's isValidIBAN), the
// bank's settlement number (NKB) inside a national number, the accounts
// that documents name, and the check that one number has one owner.
//
// Moving an account to another counterparty is the server's: the trigger
// of rachbankowe lets it through only for level 3 of "K_RACHUNKI_BN" and
// writes the two activity-log entries of the move itself.

#include <QString>

class TDataSet;

class TRachBankowe {
public:
    static inline const QString RightsKey = QStringLiteral("K_RACHUNKI_BN");
    // The bank accounts' place: the editor's activity log and grid colours.
    static constexpr int PlaceId = 5220;
    static constexpr int LogAction = 3;
    // Levels of "K_RACHUNKI_BN" for a new account, an edit and a delete.
    static constexpr int LevelNew = 2, LevelEdit = 3, LevelDelete = 5;

    static inline const QString TextBadChecksum = QStringLiteral("Uwaga - błędna suma kontrolna rachunku!");
    static inline const QString TextBadChecksumOf = QStringLiteral("Uwaga - błędna suma kontrolna rachunku %1 ");
    static inline const QString TextNot26 =
        QStringLiteral("Uwaga - krajowy numer rachunku powinien mieć 26 cyfr\r(Dla rachunków zagranicznych możliwy "
                       "dłuższy numer)");
    static inline const QString TextNoBank =
        QStringLiteral("Brak banku o podanym NKB. Prosze go wprowadzić i poprawić nr rachunku!");
    static inline const QString TextInUse = QStringLiteral("Rachunek używany (w %1 dok). Nie można usunąć rachunku.");
    static inline const QString TextFixBeforeSave = QStringLiteral("Przed zapisem popraw konto \"%1\" !");
    static inline const QString TextOwnedByOther =
        QStringLiteral("Rachunek %1 jest już używany przez innego kontrahenta %2.\rCzy chcesz przepiąć rachunek do "
                       "tego kontrahenta?");
    static inline const QString TextForceOther = QStringLiteral("Czy dodać rachunek bankowy innego kontrahenta?");
    static inline const QString TextForced =
        QStringLiteral("Wymuszony zapis rachunku bankowego innego kontrahenta");

    // The logged user's level of "K_RACHUNKI_BN"; 5 in administrator mode;
    // 0 without a user.
    static int UserLevel();

    // The number as typed: empty is not valid; without blanks, a number
    // that begins with a digit gets "PL" in front; one without "PL"
    // anywhere (a foreign account) is valid as it is; the rest is valid
    // when the server's isValidIBAN says 1.
    static bool IsValidAccountNumber(const QString &Number);
    // The bank's settlement number (characters 3 to 10) of a national
    // number of 26 digits (blanks ignored); empty for any other length.
    static QString SettlementNumber(const QString &Number);
    // The number with every occurrence of From replaced by To.
    static QString WithSettlementNumber(const QString &Number, const QString &From, const QString &To);

    // An account that documents name and that was verified keeps its
    // number, bank and kind and cannot be deleted.
    static bool IsLocked(int ExistInDoc, const QString &Status) { return ExistInDoc > 0 && !Status.isEmpty(); }
    // Why the account cannot be deleted; empty when it can.
    static QString DeleteRefusal(int ExistInDoc, const QString &Status);

    // Whether the edited counterparty may keep the number (the current row
    // of Accounts, owned by KontrGUID); asks the user when another
    // counterparty owns it. Yes moves the stored account to KontrGUID on
    // the server (which checks the right; its refusal is shown and the
    // check fails) and deletes the edited duplicate row, leaving Accounts
    // on its first row with Moved set. No passes only for an administrator
    // who then confirms the second question (two activity-log entries).
    static bool CheckAccountOwner(TDataSet *Accounts, const QString &Number, const QString &KontrGUID, bool &Moved);
};
