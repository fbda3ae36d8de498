#pragma once
// What the data framework asks of the windows without knowing them: the
// questions about unsaved changes, database errors told in words, and the
// debug log. The window framework installs the objects at start-up
// (InstallDbGuiServices); until then the slots are empty.

#include <QString>
#include <QStringList>
#include <memory>

// Database error codes told in words by ShowDatabaseError.
enum TDatabaseErrorCode : int {
    dbeKeyViol = 9729,
    dbeRequiredField = 9732,
    dbePartNumber = 9733,
    dbeDetailRecordsExist = 9734,
    dbeRecordLocked = 10241
};

class IDbGuiSupport {
public:
    virtual ~IDbGuiSupport() = default;
    // Yes/No/Cancel questions; each answers the button (idYes 6, idNo 7,
    // idCancel 2), and idYes without asking when there is no screen service.
    // "Anulowanie dokonanych zmian!" / "Czy chcesz anulować dokonane zmiany ?"
    virtual int AskCancelChanges() = 0;
    // "Dane uległy zmianie!" / "Czy chcesz zachować dokonane zmiany ?"
    virtual int AskSaveChanges() = 0;
    // "Dokonano modyfikacji danych!" / "Czy chcesz potwierdzić zmiany na serwerze ?"
    virtual int AskConfirmOnServer() = 0;
    // Shows the code's text (DatabaseErrorText) with the system's text for
    // the code as an error, then abandons the operation silently (raises EAbort).
    [[noreturn]] virtual void ShowDatabaseError(int ErrorCode, const QString &Detail) = 0;
};

// The text of a database error code (its low 16 bits; empty for a code
// without one), followed by " \r" and the detail when one is given.
QString DatabaseErrorText(int ErrorCode, const QString &Detail);

IDbGuiSupport *DbGuiSupport();
void SetDbGuiSupport(std::shared_ptr<IDbGuiSupport> support);

// Timed lines collected in memory.
class IDebugMiniModul {
public:
    virtual ~IDebugMiniModul() = default;
    // "yyyy-mm-dd hh:nn:ss.zzz [name]: text" (no brackets without a name);
    // the first line starts the clock.
    virtual void AddLine(const QString &Text) = 0;
    // The lines are not written anywhere.
    virtual void Flush() = 0;
    virtual void Clear() = 0;
    // Adds "Koniec! calosc wykonana w: hh:nn:ss.zzz", the time since the first line.
    virtual void Finish() = 0;
    virtual QString GetName() const = 0;
    // "[login]" in the name becomes "_" and the logged user's login without
    // "," and ".".
    virtual void SetName(const QString &Name) = 0;
    virtual QStringList Lines() const = 0;
};

IDebugMiniModul *DebugMiniModul();
void SetDebugMiniModul(std::shared_ptr<IDebugMiniModul> log);
