#pragma once
// The default form of the text views: the framework's text viewer
// (TShowStringsDlg) and the SQL monitor window. Main thread only.

#include "services/screen/TextViews.h"

#include <memory>

class TEShowSQLMonitor;

class TDefaultTextViews : public ITextViews {
public:
    TDefaultTextViews();
    ~TDefaultTextViews() override;

    void ShowStrings(const QString &Caption, const QStringList &Lines) override;
    void ShowText(const QString &Caption, const QString &Text) override;
    void ShowTextAs(const QString &Caption, const QString &Text, const QString &Kind) override;
    // Makes the monitor once; it is freed with the service.
    void ShowSQLMonitor() override;
    TEShowSQLMonitor *SQLMonitor() const { return m_sqlMonitor.get(); }

private:
    std::unique_ptr<TEShowSQLMonitor> m_sqlMonitor;
};
