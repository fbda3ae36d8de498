/*
 * Lists ERP feature classes for a set of link tables and creates new ones through a server
 * procedure. A request for a new class is diverted from the general edit path to NewFeatureClass,
 * which asks for a name, calls the server, reloads the list and comes back to GUI_Edit in edit
 * mode with the new key. The shell's TableContext is the shared state: it filters the list and
 * says what a new class is linked to.
 */
#include "dictionaries/erp/windows/DBPlacesErpCechy.h"

#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/erp/windows/EERP_cechy_def.h"

#include "dialogs/ValueDialogs.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "core/ScopeGuard.h"

namespace {
const QString GoodsTables = QStringLiteral("TowrNg;");
const QString InstanceTables = QStringLiteral("towrng_instancje;");
}   // namespace

TDBPlacesERP_cechy_def::TDBPlacesERP_cechy_def(TShellERP_cechy_def *Shell)
    : TDBPlacesSlowniki(PlaceId, Shell, EditorCaption, false), m_shell(Shell)
{
}

QString TDBPlacesERP_cechy_def::PairedLinkTables(const QString &Tables)
{
    // The whole text is compared, so "TowrNg;" becomes "TowrNg;towrng_instancje;", while an
    // already paired, empty or other text comes back unchanged.
    if (Tables == GoodsTables)
        return Tables + InstanceTables;
    if (Tables == InstanceTables)
        return Tables + GoodsTables;
    return Tables;
}

QString TDBPlacesERP_cechy_def::GetLinkTables() { return m_shell ? m_shell->TableContext : QString(); }

void TDBPlacesERP_cechy_def::SetLinkTables(const QString &Tables)
{
    if (m_shell)
        m_shell->TableContext = Tables;
}

bool TDBPlacesERP_cechy_def::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    if (Mode == pemNew)
        return NewFeatureClass(QString());
    return TDBPlacesSlowniki::GUI_Edit(Key, Mode, Context, Option);
}

bool TDBPlacesERP_cechy_def::GUI_ExecuteEditor()
{
    if (!m_shell)
        return false;
    TEERP_cechy_def editor;
    TDBPlacesSlowniki *features = PlaceSlowniki(TDBPlacesERP_cechy::PlaceId);
    // Without a features place the editor gets nullptr and its second page stays without data.
    editor.SetFeaturesShell(features ? dynamic_cast<TClientDataSetBrowseShell *>(features->GetShell()) : nullptr);
    editor.Execute(m_shell->GetKeyValue(), TEData::ModeEdit, m_shell);
    return true;
}

bool TDBPlacesERP_cechy_def::NewFeatureClass(const QString &LinkTables)
{
    IConnectSupport *work = ConnectSupport();
    if (!m_shell || !work)
        return false;
    QString name;
    const bool named = AskName ? AskName(name) : ExecuteEditString(name, NewClassCaption, false);
    name = name.trimmed();
    if (!named || name.isEmpty())
        return false;
    // The link tables given stand for the shell's own for the time of the call.
    const QString saved = m_shell->TableContext;
    // Runs on every way out from here on, and only after the GUI_Edit of the last line has
    // returned, so the reload and the editor still see the tables given.
    const TFinally restore([this, saved] { m_shell->TableContext = saved; });
    if (!LinkTables.isEmpty())
        m_shell->TableContext = LinkTables;
    const QString tables = PairedLinkTables(m_shell->TableContext);
    // A refusal of the server reaches the user.
    std::unique_ptr<TClientDataSet> answer =
        work->OpenQueryOwned(QStringLiteral("CALL erp_cechy_links_do('CREATE', %1, %2, '', '', '1')")
                                 .arg(ConnectionQuotedText(tables), ConnectionQuotedText(name)));
    // No answer, an empty one and an IDN of 0 all count as nothing made.
    const int idn = answer && !answer->IsEmpty() ? answer->FieldByName(QStringLiteral("IDN"))->AsInteger() : 0;
    if (idn <= 0)
        return false;
    // The new class is listed (it is of the shell's tables) and edited.
    m_shell->ReopenAndRelocate();
    // pemEdit takes the inherited path of GUI_Edit; pemNew would lead back into this method.
    return GUI_Edit(Variant(idn), pemEdit, Variant(0), 0);
}

TDBPlacesERP_cechy::TDBPlacesERP_cechy(TPersistentDataSetBrowseShell *Shell)
    : TDBPlacesSlowniki(PlaceId, Shell, QStringLiteral("Cechy ERP"), true)
{
}
