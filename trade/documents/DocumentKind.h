#pragma once
// A document kind: a description (what its documents are and where they are
// kept) and the ordered steps of its save.
//
// A step is a small function of the save's context that answers SaveGoesOn,
// or the save's result: the first step that answers a result ends its phase
// and the save. Steps belong to a phase, run in this order:
//  - Checks: the typed values, before anything is held on the server;
//  - Preparation: the document completed (positions, deposits, VAT table,
//    the stock check), still before anything is held; the checks and the
//    preparation are the only phases that ask the user (through the screen
//    services);
//  - Writes and LastWrites: one transaction of the work connection; the
//    first failure rolls it all back (LastWrites run after the controller's
//    framework has finished its own after-apply work);
//  - AfterCommit: what follows a committed save (caches, other areas'
//    refreshes, the document read again); it cannot undo the save.
// The kind's controller assembles the steps once and runs a phase with Run.
// A new kind starts from its own list, or from a copy of another kind's, and
// adds, replaces or removes steps by name; it does not subclass another
// kind's controller. RunDocumentSave runs a whole save of a kind whose
// context needs nothing but the three phases (see trade/documents/tests).
// A save whose writes are one server routine holding its own transaction
// (the server's edit copy, trade/editors/EditCopySave.h) runs the phases in
// the same order with no client transaction around the writes.

#include "db/SqlConnection.h"
#include "db/TransactionGuard.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct TDocumentKindDescription {
    QString Name;              // for the user ("Sprzedaż")
    QList<int> Groups;         // the kind groups (grupaoper) of its documents
    QList<int> Kinds;          // its kinds (rodzaje); empty: every kind of the groups
    QString HeaderTable;       // "opng"
    QString PositionsTable;    // "oppo"
    QString KeyField;          // "GUID"
    QString NumberField;       // empty: the kind's own (DocumentNumberFieldOfRodzaj)
    QString RightsKey;         // empty: the group's (RightsPathOfGrupa)
};

enum class TSavePhase { Checks, Preparation, Writes, LastWrites, AfterCommit };

// What a step answers: nothing (the save goes on) or the save's result.
using TStepResult = std::optional<int>;
inline constexpr std::nullopt_t SaveGoesOn = std::nullopt;

template <class Context>
struct TSaveStep {
    QString Name;
    TSavePhase Phase = TSavePhase::Writes;
    std::function<TStepResult(Context &)> Run;
};

template <class Context>
class TSaveSteps {
public:
    using TRun = std::function<TStepResult(Context &)>;

    TSaveSteps &Add(const QString &name, TSavePhase phase, TRun run)
    {
        m_steps.push_back({name, phase, std::move(run)});
        return *this;
    }
    // The step of the name runs this instead (same place, same phase).
    TSaveSteps &Replace(const QString &name, TRun run)
    {
        at(name).Run = std::move(run);
        return *this;
    }
    TSaveSteps &InsertBefore(const QString &before, const QString &name, TSavePhase phase, TRun run)
    {
        m_steps.insert(m_steps.begin() + index(before), {name, phase, std::move(run)});
        return *this;
    }
    TSaveSteps &InsertAfter(const QString &after, const QString &name, TSavePhase phase, TRun run)
    {
        m_steps.insert(m_steps.begin() + index(after) + 1, {name, phase, std::move(run)});
        return *this;
    }
    TSaveSteps &Remove(const QString &name)
    {
        m_steps.erase(m_steps.begin() + index(name));
        return *this;
    }

    // The steps of the phase in order; the first that answers a result ends
    // the phase with it.
    TStepResult Run(TSavePhase phase, Context &context) const
    {
        for (const TSaveStep<Context> &step : m_steps)
            if (step.Phase == phase)
                if (TStepResult r = step.Run(context))
                    return r;
        return SaveGoesOn;
    }

    QStringList Names(TSavePhase phase) const
    {
        QStringList names;
        for (const TSaveStep<Context> &step : m_steps)
            if (step.Phase == phase)
                names << step.Name;
        return names;
    }

private:
    std::ptrdiff_t index(const QString &name) const
    {
        const auto it = std::find_if(m_steps.begin(), m_steps.end(),
                                     [&](const TSaveStep<Context> &s) { return s.Name == name; });
        if (it == m_steps.end())
            throw std::logic_error("no save step " + name.toStdString());
        return it - m_steps.begin();
    }
    TSaveStep<Context> &at(const QString &name) { return m_steps[std::size_t(index(name))]; }

    std::vector<TSaveStep<Context>> m_steps;
};

template <class Context>
struct TDocumentKind {
    TDocumentKindDescription Description;
    TSaveSteps<Context> Steps;
};

// The whole save of a kind: the checks and the preparation, the writes in one
// transaction of the connection (committed when every write went on; rolled
// back when one answered a result or raised, the exception going on to the
// caller), then the after-commit steps. The result of the step that ended
// the save, or 0.
template <class Context>
int RunDocumentSave(const TSaveSteps<Context> &steps, Context &context, TSQLConnection &connection)
{
    for (TSavePhase phase : {TSavePhase::Checks, TSavePhase::Preparation})
        if (TStepResult r = steps.Run(phase, context))
            return *r;
    {
        TTransactionGuard transaction(connection);
        for (TSavePhase phase : {TSavePhase::Writes, TSavePhase::LastWrites})
            if (TStepResult r = steps.Run(phase, context))
                return *r;
        transaction.Commit();
    }
    return steps.Run(TSavePhase::AfterCommit, context).value_or(0);
}
