#pragma once
// The allocation templates' commands: the copy of a template under a new
// symbol (an apostrophe typed becomes a backtick, as symbols of copies
// always have), and the runs, which the bookkeeping area gives
// (Services::Install<IAllocationCommands>): without it the register says
// so in Polish.

#include <QString>
#include <QStringList>

class QWidget;
class TSQLConnection;

class IAllocationCommands {
public:
    virtual ~IAllocationCommands() = default;
    // "Wykonaj wybraną": the template's run for a month asked, with its
    // preview; true when a posting was written.
    virtual bool RunSelected(QWidget *Parent, const QString &Guid) = 0;
    // "Wykonaj zanaczone": the marked templates' runs for one month asked,
    // without a preview; the number of postings written.
    virtual int RunMarked(QWidget *Parent, const QStringList &Guids) = 0;
};

namespace AllocationTemplates {

inline const QString RunsMissing = QStringLiteral("Automatyczne przeksięgowania nie są dostępne: brak modułu księgowości.");
inline const QString SymbolTaken = QStringLiteral("Taki symbol już istnieje");

// The copy of the template Guid named Symbol; its key, or empty with the
// reason in Message.
QString CloneTemplate(TSQLConnection *Connection, const QString &Guid, const QString &Symbol, QString &Message);

}   // namespace AllocationTemplates
