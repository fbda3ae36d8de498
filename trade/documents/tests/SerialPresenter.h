#pragma once
// The trade documents' presenter as far as serial printing uses it: each
// document handed to it is recorded, and it answers false for the
// documents in Refused (not presented).

#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "services/ServiceRegistry.h"

#include "support/StubPresentRep.h"

#include "core/Variant.h"

#include <QSet>
#include <QString>

#include <vector>

struct SerialCall {
    QString Scenario, GUID, ExportName, Option, Params;
    TPresentMode Mode;
};

// The trade documents' presenter as far as the run uses it: records each
// document and answers false for the documents in Refused.
class SerialPresenter : public StubPresentRep {
public:
    SerialPresenter(std::vector<SerialCall> &Calls, const QSet<QString> &Refused) : m_calls(Calls), m_refused(Refused) {}
    bool PresentForGUID(const QString &Scenario, const QString &ObjectGUID, TPresentMode Mode, const Variant &OptionA,
                        const Variant &OptionB, const QString &Params) override
    {
        m_calls.push_back({Scenario, ObjectGUID, OptionA.ToString(), OptionB.ToString(), Params, Mode});
        return !m_refused.contains(ObjectGUID);
    }
    // A collective preview is recorded with the shell's marked GUIDs.
    bool PresentForShellVar(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                            const Variant &OptionA, const Variant &OptionB, const QString &Params) override
    {
        m_calls.push_back({Scenario, Shell ? QStringLiteral("shell") : QString(), OptionA.ToString(), OptionB.ToString(), Params, Mode});
        return Shell != nullptr;
    }
    bool IsScenarioActive(const QString &) override { return true; }

private:
    std::vector<SerialCall> &m_calls;
    const QSet<QString> &m_refused;
};

// Makes a SerialPresenter for the trade documents' kind, nothing for another kind.
class SerialPresenters : public IPresentReps {
public:
    SerialPresenters(std::vector<SerialCall> &Calls, const QSet<QString> &Refused) : m_calls(Calls), m_refused(Refused) {}
    std::unique_ptr<IPresentRep> Make(const QString &Kind) override
    {
        return Kind == PresentRepDocuments ? std::make_unique<SerialPresenter>(m_calls, m_refused) : nullptr;
    }

private:
    std::vector<SerialCall> &m_calls;
    const QSet<QString> &m_refused;
};
