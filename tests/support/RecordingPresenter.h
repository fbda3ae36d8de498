#pragma once
// A trade documents' presenter that records what it is asked to present by
// GUID (and can fail a given number of times), installed as the presenter
// factory for one scope.

#include "core/Exceptions.h"
#include "core/Variant.h"
#include "services/PresentRep.h"
#include "services/ServiceRegistry.h"

#include "support/StubPresentRep.h"

#include <QString>

#include <vector>

struct RecordedPresent {
    QString Scenario, Guid, Variant, Params;
    TPresentMode Mode = pmPrint;
};

class RecordingPresenter : public StubPresentRep {
public:
    RecordingPresenter(std::vector<RecordedPresent> &Calls, int &Failures) : m_calls(Calls), m_failures(Failures) {}
    bool PresentForGUID(const QString &Scenario, const QString &ObjectGUID, TPresentMode Mode, const Variant &,
                        const Variant &OptionB, const QString &Params) override
    {
        m_calls.push_back({Scenario, ObjectGUID, OptionB.IsEmpty() ? QString() : OptionB.ToString(), Params, Mode});
        if (m_failures > 0) {
            --m_failures;
            throw Exception(QStringLiteral("Brak scenariusza"));
        }
        return true;
    }

private:
    std::vector<RecordedPresent> &m_calls;
    int &m_failures;
};

// The recording presenter is the documents' presenter (or the presenter of
// Kind) while this lives.
struct RecordingPresenterScope {
    std::vector<RecordedPresent> Calls;
    int Failures = 0;
    QString Kind = PresentRepDocuments;
    struct Makes : IPresentReps {
        explicit Makes(RecordingPresenterScope &Scope) : scope(Scope) {}
        std::unique_ptr<IPresentRep> Make(const QString &Kind) override
        {
            if (Kind != scope.Kind)
                return nullptr;
            return std::make_unique<RecordingPresenter>(scope.Calls, scope.Failures);
        }
        RecordingPresenterScope &scope;
    };
    RecordingPresenterScope() { Services::Install<IPresentReps>(std::make_shared<Makes>(*this)); }
    ~RecordingPresenterScope() { Services::Install<IPresentReps>(nullptr); }
    RecordingPresenterScope(const RecordingPresenterScope &) = delete;
    RecordingPresenterScope &operator=(const RecordingPresenterScope &) = delete;
};
