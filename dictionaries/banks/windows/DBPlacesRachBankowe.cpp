/*
 * Ties the dictionary of counterparties' bank accounts to two shells: a browse list over the
 * accounts and an edit shell narrowed to one counterparty just before an editor opens.
 * OpenEditShell works out whose accounts to load, reads them and stores the mode;
 * GUI_ExecuteEditor relies on both, so it has to run after it. KontrGUID is shared state that
 * overrides the other ways of finding the counterparty, and it is set for a single call by
 * ExecuteBankAccountsEditor. The remaining methods answer lookups from the browse list, opening it
 * when needed and moving its current row.
 */
#include "dictionaries/banks/windows/DBPlacesRachBankowe.h"

#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/banks/windows/ERachBankowe.h"
#include "dictionaries/banks/RachBankowe.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"

#include <QScopeGuard>

// The edit shell may be null: OpenEditShell then returns false and no editor is opened.
TDBPlacesRachBankowe::TDBPlacesRachBankowe(TPersistentDataSetBrowseShell *Shell, TShlERachBankowe *EditShell)
    : TDBPlacesSlowniki(TRachBankowe::PlaceId, Shell, QStringLiteral("Rachunki bankowe kontrahentów"), true),
      m_editShell(EditShell)
{
    // The editor is a list of the counterparty's accounts: new, edit and
    // delete are its own commands (within the rights of "K_RACHUNKI_BN"),
    // so its shell offers them.
    if (m_editShell)
        m_editShell->AllowRecordActions = true;
}

TPersistentDataSetShell *TDBPlacesRachBankowe::GetEditShell() { return m_editShell; }

bool TDBPlacesRachBankowe::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    if (!m_editShell)
        return false;
    // The owner is looked for in three places, the first hit winning: KontrGUID, the counterparty
    // of the account Key, the current row of an open browse. A new account with a null key and no
    // KontrGUID therefore lands with the counterparty the user is looking at.
    QString owner = KontrGUID;
    if (owner.isEmpty() && Key.HasValue() && !VarToStr(Key).isEmpty()) {
        ConnectSupport()->GetString(QStringLiteral("SELECT kontrGUID FROM rachbankowe WHERE idn = %1").arg(Key.ToInt()),
                                    QStringLiteral("kontrGUID"), owner);
    }
    if (owner.isEmpty() && BrowseShell() && BrowseShell()->IsActive())
        if (TField *f = BrowseShell()->GetDataSet()->FindField(QStringLiteral("KontrGUID")))
            owner = f->AsString();
    // With no owner found the counterparty filter is switched off. Both settings are made before
    // RefreshCycle, because the shell takes them into account at its next read.
    m_editShell->SetKontrahFilter(!owner.isEmpty());
    m_editShell->SetKontrGUID(owner);
    // The accounts are read again: another counterparty's may be showing.
    if (m_editShell->GetDataSet()->Active())
        m_editShell->GetDataSet()->Close();
    m_editShell->RefreshCycle(false);
    if (!m_editShell->IsActive())
        return false;
    // A new account has no row to look for yet, so the cursor is placed just for the other modes.
    if (Mode != pemNew && Key.HasValue() && !VarToStr(Key).isEmpty())
        m_editShell->LocateKeyValue(Key);
    return true;
}

bool TDBPlacesRachBankowe::GUI_ExecuteEditor()
{
    TERachBankowe editor;
    // Every mode other than pemNew opens the editor on existing rows.
    const int mode = EditMode == pemNew ? TEData::ModeAppend : TEData::ModeEdit;
    editor.Execute(m_editShell->GetKeyValue(), mode, m_editShell);
    // False needs both an empty list and no successful apply, as when a first account was begun
    // and cancelled. With rows in the list the result is true however the editor was closed.
    return !(m_editShell->GetDataSet()->IsEmpty() && !m_editShell->ApplySucceeded);
}

bool TDBPlacesRachBankowe::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    // A delete is tested before the base class sees it. The edit shell has to be loaded first,
    // since the refusal depends on ExistInDoc and the verification status of the account itself.
    if (Mode == pemDelete) {
        if (!OpenEditShell(Key, Mode, Context, Option))
            return false;
        TDataSet *ds = m_editShell->GetDataSet();
        const QString refusal =
            ds->IsEmpty() ? QString()
                          : TRachBankowe::DeleteRefusal(ds->FieldByName(QStringLiteral("ExistInDoc"))->AsInteger(),
                                                        ds->FieldByName(QStringLiteral("status_weryfikacji"))->AsString());
        if (!refusal.isEmpty()) {
            ScreenWarning(refusal);
            return false;
        }
    }
    const bool done = TDBPlacesSlowniki::GUI_Edit(Key, Mode, Context, Option);
    // The editor writes every account of its counterparty, also on its own
    // Save before a cancel: the list the lookups read is read again.
    if (Mode != pemDelete)
        if (TPersistentDataSetBrowseShell *list = BrowseShell(); list && list->IsActive())
            list->ReopenAndRelocate();
    return done;
}

TShlERachBankowe *TDBPlacesRachBankowe::SetCounterpartyFilter(bool On)
{
    if (m_editShell)
        m_editShell->SetKontrahFilter(On);
    // Null when the place was made without an edit shell.
    return m_editShell;
}

void TDBPlacesRachBankowe::SetCounterpartyGUID(const QString &GUID)
{
    if (m_editShell)
        m_editShell->SetKontrGUID(GUID);
}

// The search moves the cursor of the browse list itself, so an open dictionary window follows it.
// GUIDs that differ just in letter case match.
bool TDBPlacesRachBankowe::LocateAccount(const QString &GUID, int Kind)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell || GUID.isEmpty())
        return false;
    shell->OpenIfClosed(false);
    TDataSet *ds = shell->GetDataSet();
    return ds && ds->Active() &&
           ds->Locate(QStringLiteral("kontrguid;rodzaj"), VarArrayOf({Variant(GUID), Variant(Kind)}), loCaseInsensitive);
}

void TDBPlacesRachBankowe::GetAccountText(const QString &GUID, int Kind, QString &Text, const QString &Separator)
{
    // Cleared before the search, so a caller's old text does not survive when the account is
    // missing.
    Text.clear();
    if (!LocateAccount(GUID, Kind))
        return;
    TDataSet *ds = BrowseShell()->GetDataSet();
    const QString name = ds->FieldByName(QStringLiteral("NazwaKonta"))->AsString();
    const QString number = ds->FieldByName(QStringLiteral("NrRachunku"))->AsString();
    QStringList parts;
    // The bank's text is trimmed, so one made of blanks is left out as well. With bank "Bank A",
    // no name, number "12" and the separator ", " the result is "Bank A, Nr: 12".
    for (const QString &part : {ds->FieldByName(QStringLiteral("BankNazwa"))->AsString().trimmed(),
                                name.isEmpty() ? QString() : QStringLiteral("Rach: ") + name,
                                number.isEmpty() ? QString() : QStringLiteral("Nr: ") + number})
        if (!part.isEmpty())
            parts << part;
    Text = parts.join(Separator);
}

void TDBPlacesRachBankowe::PrepareAccountsDataSet(TClientDataSet *DataSet, const QString &GUID)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    // Cloning needs a client dataset as its source; with any other, or without a target, DataSet
    // is left untouched.
    auto *source = shell ? dynamic_cast<TClientDataSet *>(shell->GetDataSet()) : nullptr;
    if (!DataSet || !source)
        return;
    shell->OpenIfClosed(false);
    DataSet->Close();
    // The source is opened before it is cloned, and the filter below is put on the clone, so the
    // browse list keeps its own filter.
    DataSet->CloneCursor(source, true, false);
    // The key is a value of the filter's own language, its quotes doubled.
    QString key = GUID;
    key.replace(QLatin1Char('\''), QStringLiteral("''"));
    DataSet->SetFilter(QStringLiteral("KontrGUID = '%1'").arg(key));
    DataSet->SetFiltered(true);
    for (const auto &[field, width] : {std::pair{"BankNazwa", 30}, {"NazwaKonta", 20}, {"NrRachunku", 30}})
        if (TField *f = DataSet->FindField(QString::fromLatin1(field)))
            f->SetDisplayWidth(width);
    for (const char *hidden : {"idn", "BankGUID", "KontrGUID", "BankMiasto", "rodzaj"})
        if (TField *f = DataSet->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
}

bool ExecuteBankAccountsEditor(const QString &KontrGUID, int Idn)
{
    auto *place = dynamic_cast<TDBPlacesRachBankowe *>(PlaceSlowniki(TRachBankowe::PlaceId));
    if (!place || KontrGUID.isEmpty())
        return false;
    place->KontrGUID = KontrGUID;
    // Clears the counterparty on every way out, exceptions included. Left set, it would win in
    // OpenEditShell and the next edit from the dictionary window would show this counterparty's
    // accounts.
    const auto reset = qScopeGuard([place] { place->KontrGUID.clear(); });
    // Without an Idn the key is null but the mode stays pemEdit: the list opens with no account
    // looked up and no new row added.
    return place->GUI_Edit(Idn > 0 ? Variant(Idn) : Variant::Null(), pemEdit, Variant(0), 0);
}
