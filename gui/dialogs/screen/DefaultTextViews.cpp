#include "dialogs/screen/DefaultTextViews.h"
#include "dialogs/ShowStringsDlg.h"
#include "dialogs/SmallWindows.h"
#include "dialogs/TextFiles.h"

TDefaultTextViews::TDefaultTextViews() = default;

TDefaultTextViews::~TDefaultTextViews() = default;

void TDefaultTextViews::ShowStrings(const QString &Caption, const QStringList &Lines)
{
    TShowStringsDlg dlg;
    dlg.SetCaption(Caption);
    dlg.SetLines(Lines);
    dlg.ShowModal();
}

void TDefaultTextViews::ShowText(const QString &Caption, const QString &Text) { ShowStrings(Caption, TextLines(Text)); }

void TDefaultTextViews::ShowTextAs(const QString &Caption, const QString &Text, const QString &Kind)
{
    TShowStringsDlg dlg;
    dlg.SetCaption(Caption);
    dlg.SetText(Text, Kind);
    dlg.ShowModal();
}

void TDefaultTextViews::ShowSQLMonitor()
{
    if (!m_sqlMonitor)
        m_sqlMonitor = std::make_unique<TEShowSQLMonitor>();
}
