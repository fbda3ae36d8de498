// A subclass of the base shell overriding its hooks. Built once exactly as
// the base declares them, and once per drift case, which the build must
// refuse (see CMakeLists.txt beside it).

#include "shells/PersistentDataSetShell.h"

class TOwnShell : public TPersistentDataSetShell {
public:
#if defined(HOOK_CASE_lost_const)
    bool GetProviderEOF() override { return false; }
#elif defined(HOOK_CASE_drift_without_override)
    virtual void GetSQL(QString &text) { text.clear(); }
#elif defined(HOOK_CASE_parameter_by_value)
    void SetSQL(QString text) override { text.clear(); }
#elif defined(HOOK_CASE_missing_override)
    void GetTableNameOf(const QString &, QString &name) const { name.clear(); }
#else
    bool GetProviderEOF() const override { return false; }
    void GetSQL(QString &text) const override { text.clear(); }
    void SetSQL(const QString &text) override { TPersistentDataSetShell::SetSQL(text); }
    void GetTableNameOf(const QString &, QString &name) const override { name.clear(); }
#endif

protected:
    void AfterSetDataSet() override {}
};

void MakeOwnShell() { TOwnShell shell; }
