/*
 * Sends the three edit commands of one window into a single dispatcher, which picks a branch by
 * the system id of the place shown. Some branches ask for the values in small dialogs and write
 * the row themselves through store(), others leave the work to the place's editor or to a general
 * record editor. Questions and refusals come before the dataset is touched, except in the record
 * editor branch, which needs an open row to edit. A scope guard set before the branching cancels
 * whatever row is still pending when a branch returns.
 */
#include "parties/persons/windows/FDBCSlownikiHR.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "parties/persons/windows/DBPlacesCechyHR.h"
#include "parties/persons/windows/DBPlacesSlownikiHR.h"

#include "records/EEditRecord.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

void dictionaryError(const QString &text) { ScreenError(text); }

// The first column of a bound one-row statement as text; empty without a row.
QString dictionaryReadOne(const QString &sql, const QString &key)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return QString();
    TParams p;
    // The key is bound under the name k, so each statement passed in must refer to it as :k.
    p.CreateParam(ftString, u"k"_s).SetAsString(key);
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(sql, &p);
    return row && !row->IsEmpty() ? row->Fields()[0]->AsString() : QString();
}

}   // namespace

TFDBCSlownikiHR::TFDBCSlownikiHR(IDBPlacesPersistant *place, QWidget *owner)
    : TFDBCRegister(place, IsReadOnlyDictionary(place), owner), m_hrPlace(place)
{
    setObjectName(u"FDBCSlownikiHR"_s);
    EnableEditPresents();
    ActionExecuteDelete->setVisible(true);
}

void TFDBCSlownikiHR::ExecuteNew() { RunHRAction(pemNew); }
void TFDBCSlownikiHR::ExecuteEdit() { RunHRAction(pemEdit); }
void TFDBCSlownikiHR::ExecuteDelete() { RunHRAction(pemDelete); }

bool TFDBCSlownikiHR::RunHRAction(int Mode)
{
    TPersistentDataSetBrowseShell *shell = Shell();
    if (!shell || !shell->GetDataSet() || !m_hrPlace)
        return false;
    // The dataset is opened before the IsEmpty test, so that the test looks at loaded rows. New
    // skips that test because it needs no current row.
    shell->OpenIfClosed(false);
    if (Mode != pemNew && shell->IsEmpty())
        return false;
    // Whatever stops the command, no half-made row stays in the list.
    const auto cleanup = qScopeGuard([this] { discard(); });
    // Each branch returns through the guard above. After a successful store the dataset is back in
    // browse state and the guard has nothing to cancel.
    switch (m_hrPlace->GetSysId()) {
    case hrpKlasyCechStanowisk:
        return positionClass(Mode);
    case hrpCechyStanowisk:
        return positionFeature(Mode);
    case hrpStanowiska: {
        const bool done =
            m_hrPlace->GUI_Edit(Mode == pemNew ? Variant::Null() : shell->GetKeyValue(), Mode, Variant(), 0);
        // The list is read again whatever GUI_Edit returned, so done reports the result but does
        // not control the refresh.
        m_hrPlace->RefreshData();
        return done;
    }
    case hrpMiejZatrGUS:
        return gusWorkplace(Mode);
    default:
        return otherDictionary(Mode);
    }
}

void TFDBCSlownikiHR::discard()
{
    // Cancel is called only outside browse state, so discard() can run twice in one command, as it
    // does after otherDictionary().
    if (TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr; ds && ds->Active() && ds->State() != dsBrowse)
        ds->Cancel();
}

bool TFDBCSlownikiHR::store() { return StoreHRDictionaryRow(Shell()); }

bool TFDBCSlownikiHR::deleteCurrent()
{
    if (!ScreenQuestion(TDBPlacesPersistant::DeleteQuestion, true))
        return false;
    // The row leaves the dataset first, then the same store() that serves additions and edits
    // carries the removal on. Callers must have done their own checks before this, because the
    // only test here is the question.
    Shell()->GetDataSet()->Delete();
    return store();
}

bool TFDBCSlownikiHR::positionClass(int Mode)
{
    TPersistentDataSetBrowseShell *shell = Shell();
    TDataSet *ds = shell->GetDataSet();
    if (Mode == pemDelete) {
        // The flag is read from the table by the row's key rather than from the list, so it does
        // not depend on the columns the list shows.
        if (dictionaryReadOne(u"SELECT systemowa FROM klasy_stanowisk WHERE GUID = :k"_s, VarToStr(shell->GetKeyValue())) ==
            u"1"_s) {
            dictionaryError(SystemClassMessage);
            return false;
        }
        return deleteCurrent();
    }
    // An edit starts from the present name, a new class from an empty one. A declined input
    // returns before Append or Edit.
    QString name = Mode == pemNew ? QString() : ds->FieldByName(u"nazwa_klasy"_s)->AsString();
    if (!Screen().ValueDialogs().InputQuery(ClassCaption, Mode == pemNew ? ClassNewPrompt : ClassEditPrompt, name))
        return false;
    if (Mode == pemNew)
        ds->Append();
    else
        ds->Edit();
    ds->FieldByName(u"nazwa_klasy"_s)->SetAsString(name);
    return store();
}

bool TFDBCSlownikiHR::positionFeature(int Mode)
{
    TPersistentDataSetBrowseShell *shell = Shell();
    TDataSet *ds = shell->GetDataSet();
    // CanDelete comes first, so a refusal by the place ends the command before the user is asked
    // anything.
    if (Mode == pemDelete)
        return m_hrPlace->CanDelete() && deleteCurrent();
    QString opis, content;
    int param1 = 0, param2 = 0;
    Variant classKey;
    if (Mode == pemNew) {
        TDBPlacesSlowniki *classes = PlaceSlownikiHR(hrpKlasyCechStanowisk);
        // The class is chosen before anything is typed, since a new feature stores its key in
        // idn_klasy_cech. An empty key counts as no choice.
        if (!classes || !classes->GUI_Choice(classKey, FeatureClassChoice) || IsEmptyPlaceKey(classKey))
            return false;
        if (!Screen().ValueDialogs().InputQuery(FeatureNewCaption, FeatureNewPrompt, opis))
            return false;
    } else {
        opis = ds->FieldByName(u"opis"_s)->AsString();
        content = ds->FieldByName(u"content"_s)->AsString();
        // The text goes through toInt, so an empty or non-numeric parameter starts as 0 in the
        // dialog.
        param1 = ds->FieldByName(u"param1"_s)->AsString().toInt();
        param2 = ds->FieldByName(u"param2"_s)->AsString().toInt();
        if (!Screen().ValueDialogs().InputQuery(FeatureEditCaption, FeatureEditPrompt, opis))
            return false;
    }
    // Nothing is written until every answer is in, so a cancel leaves the row as it was.
    if (!Screen().ValueDialogs().ExecuteEditMemo(content, ContentCaption))
        return false;
    // Both numbers are asked in any case, and declining one only leaves its own column alone. With
    // the first declined and 5 given for the second, param2 becomes 5 and param1 is not written,
    // while the description and content are still stored.
    const bool first = Screen().ValueDialogs().ExecuteEditInteger(param1, u"Param. 1"_s, QString());
    const bool second = Screen().ValueDialogs().ExecuteEditInteger(param2, u"Param. 2"_s, QString());
    if (Mode == pemNew) {
        ds->Append();
        ds->FieldByName(u"idn_klasy_cech"_s)->SetAsString(VarToStr(classKey));
        ds->FieldByName(u"GUID"_s)->SetAsString(NewGUIDString());
    } else {
        ds->Edit();
    }
    ds->FieldByName(u"opis"_s)->SetAsString(opis);
    ds->FieldByName(u"content"_s)->SetAsString(content);
    if (first)
        ds->FieldByName(u"param1"_s)->SetAsString(QString::number(param1));
    if (second)
        ds->FieldByName(u"param2"_s)->SetAsString(QString::number(param2));
    return store();
}

bool TFDBCSlownikiHR::gusWorkplace(int Mode)
{
    TPersistentDataSetBrowseShell *shell = Shell();
    const Variant key = Mode == pemNew ? Variant::Null() : shell->GetKeyValue();
    if (Mode == pemDelete) {
        if (!m_hrPlace->CanDelete())
            return false;
        // The count comes back as text and is converted: "3" gives 3 and stops the deletion, "0"
        // lets it go on to the place.
        if (dictionaryReadOne(u"SELECT COUNT(*) AS ile FROM prac_gus WHERE MiejsceZatrGUID = :k"_s, VarToStr(key)).toInt() >
            0) {
            dictionaryError(WorkplaceInUseMessage);
            return false;
        }
    }
    const bool done = m_hrPlace->GUI_Edit(key, Mode, Variant(), 0);
    m_hrPlace->RefreshData();
    return done;
}

bool TFDBCSlownikiHR::otherDictionary(int Mode)
{
    TPersistentDataSetBrowseShell *shell = Shell();
    if (Mode == pemDelete)
        return m_hrPlace->CanDelete() && deleteCurrent();
    // The row is put into insert or edit state before the editor opens, because the editor works
    // on the shell's current row.
    TDataSet *ds = shell->GetDataSet();
    if (Mode == pemNew)
        ds->Append();
    else
        ds->Edit();
    // Only a place of this type supplies a title; for another kind the cast gives null and the
    // editor gets an empty caption.
    const auto *place = dynamic_cast<TDBPlacesSlowniki *>(m_hrPlace);
    const bool stored = ExecuteRecordEditorShell(shell, place ? place->Caption() : QString(), false);
    // Anything the editor left pending is dropped now, before the key is read and the list
    // reloaded, rather than at the guard's later run.
    discard();
    if (stored) {
        // The key is taken before Refresh, which may move the current row, and is then used to
        // return to the stored row.
        const Variant current = shell->GetKeyValue();
        shell->Refresh(false);
        shell->LocateKeyValue(current);
    }
    return stored;
}
