/*
 * Shows the rows of one counterparty in a child window and sends its new, edit and delete commands
 * through the place's GUI_Edit. After each command the list is read again. Activated switches the
 * commands on, links the footer sums and rebuilds the caption from the shell's current
 * counterparty.
 */
#include "parties/registers/windows/FDBCBranze.h"

#include "parties/kontrah/ShlKontrahBranze.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "bases/DBPlaces.h"
#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"

TFDBCBranze::TFDBCBranze(IDBPlacesPersistant *place, QWidget *owner) : TFDBChild(owner), m_place(place)
{
    setObjectName(QStringLiteral("FDBCBranze"));
    SetTitle(WindowTitle);
    SetSysId(WindowKey);
}

QString TFDBCBranze::KontrahCaption() const
{
    // Stays empty when the place, its shell or the counterparties' place is not there; the caption
    // is then the pattern with nothing filled in.
    QString name;
    const auto *shell = m_place ? dynamic_cast<const TShlKontrahBranze *>(m_place->GetShell()) : nullptr;
    if (TDBPlacesKontrahent *kontrahent = PlaceKontrahent(); kontrahent && shell)
        kontrahent->GetKeyDisplayText(Variant(shell->KontrGUID), name);
    return CaptionPattern.arg(name);
}

void TFDBCBranze::Activated()
{
    TFDBChild::Activated();
    for (const TGUIPresentType type : {vprNew, vptEdit, vptDelete}) {
        SetPresentSupported(type, true);
        SetPresentEnabled(type, true);
    }
    // The footer's sum of the shares.
    if (auto *shell = dynamic_cast<TClientDataSetBrowseShell *>(Shell()))
        GL->SetAggLinkFields(shell->AggLinks());
    const QString caption = KontrahCaption();
    SetCaption(caption);
    // Shown modally the window sits in a dialog frame that carries the caption.
    if (window() != this)
        window()->setWindowTitle(caption);
}

void TFDBCBranze::editThroughPlace(int mode)
{
    if (!m_place)
        return;
    // A new row has no key yet; the other modes work on the current row.
    const Variant key = mode == pemNew ? Variant::Null() : m_place->GetCurrentKey();
    m_place->GUI_Edit(key, mode, Variant(0), 0);
    auto *shell = dynamic_cast<TPersistentDataSetBrowseShell *>(m_place->GetShell());
    if (!shell)
        return;
    // Pending changes are dropped before the list is reopened. This happens however the editing
    // ended, since the result of GUI_Edit is not consulted.
    if (auto *ds = dynamic_cast<TClientDataSet *>(shell->GetDataSet()); ds && ds->Active())
        ds->CancelUpdates();
    shell->ReopenAndRelocate();
}

void TFDBCBranze::ExecuteNew() { editThroughPlace(pemNew); }

void TFDBCBranze::ExecuteEdit() { editThroughPlace(pemEdit); }

void TFDBCBranze::ExecuteDelete() { editThroughPlace(pemDelete); }
