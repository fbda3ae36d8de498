/*
 * Implements IPresentRep with fixed answers and no state, so a test writes only the methods it
 * cares about. Arguments are ignored, setters store nothing, and a getter returns the same value
 * whatever was set before.
 */
#pragma once
// A presenter that presents nothing: every request answers false or does
// nothing. A test's presenter derives from it and overrides what its code
// under test asks.

#include "core/Variant.h"
#include "services/PresentRep.h"

#include <QString>

class StubPresentRep : public IPresentRep {
public:
    bool PresentForGUID(const QString &, const QString &, TPresentMode, const Variant &, const Variant &,
                        const QString &) override
    {
        return false;
    }
    bool PresentForShell(const QString &, TClientDataSetBrowseShell *, TPresentMode, const Variant &, const Variant &,
                         const QString &) override
    {
        return false;
    }
    bool PresentForValue(const QString &, const Variant &, TPresentMode, const Variant &, const Variant &,
                         const QString &) override
    {
        return false;
    }
    bool PresentForKey(const QString &, const QString &, TPresentMode, const Variant &, const Variant &,
                       const QString &) override
    {
        return false;
    }
    bool PresentForShellVar(const QString &, TClientDataSetBrowseShell *, TPresentMode, const Variant &,
                            const Variant &, const QString &) override
    {
        return false;
    }
    // The Variant is left as the caller passed it, so the caller finds its own earlier value
    // there, not an empty one.
    void RepGetValue(const QString &, Variant &) override {}
    bool MailDocument(const QString &, const QString &) override { return false; }
    void DoCollectorEvent(TFRCollectorItem &, int) override {}
    bool IsScenarioActive(const QString &) override { return false; }
    void SetPresentedMode(TPresentMode) override {}
    // Stays pmPrint after any SetPresentedMode(); a test of code that sets a mode and reads it
    // back has to override both.
    TPresentMode GetPresentedMode() const override { return pmPrint; }
    void SetRequestTag(int) override {}
    int GetRequestTag() const override { return 0; }
    // The one bool method here that answers true; a test of what happens when the check fails has
    // to override it.
    bool CheckScenario() override { return true; }
    QString GetLastScenario() const override { return QString(); }
    QString GetReservedText() const override { return QString(); }
    int GetPrintedCount() const override { return 0; }
    bool SetCheckedGUID(const QString &) override { return false; }
    bool SetCheckedFromDataSet(TDataSet *) override { return false; }
    void CleanAfterAll() override {}
    bool GetAddToDoc() const override { return false; }
    // Not remembered: GetAddToDoc() answers false even after SetAddToDoc(true).
    void SetAddToDoc(bool) override {}
};
