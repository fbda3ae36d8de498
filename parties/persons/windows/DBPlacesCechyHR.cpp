/*
 * Lets the user add a feature under a chosen class or reword an existing one, storing it at once.
 * GUI_Edit sends New and Edit to the two private methods and leaves other modes to the base class.
 * Both ask their questions before changing the dataset, then share StoreHRDictionaryRow for
 * posting, applying and rereading. A false result covers a cancelled question as well as a refused
 * save.
 */
#include "parties/persons/windows/DBPlacesCechyHR.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <memory>

using namespace Qt::StringLiterals;

TDBPlacesCechyHR::TDBPlacesCechyHR(int SysId, TPersistentDataSetBrowseShell *Shell, const QString &Caption,
                                   std::function<TDBPlacesSlowniki *()> Classes)
    : TDBPlacesSlowniki(SysId, Shell, Caption, true),
      m_classes(std::move(Classes))
{}

bool TDBPlacesCechyHR::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    if (Mode == pemNew)
        return addFeature();
    if (Mode == pemEdit)
        return editFeature(Key);
    return TDBPlacesSlowniki::GUI_Edit(Key, Mode, Context, Option);
}

bool TDBPlacesCechyHR::addFeature()
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    // The class place is looked up at each New because it is registered after this one; an empty
    // function or a null result ends New before anything is asked.
    TDBPlacesSlowniki *classes = m_classes ? m_classes() : nullptr;
    if (!shell || !classes)
        return false;
    Variant classKey;
    if (!classes->GUI_Choice(classKey, ClassCaption) || IsEmptyPlaceKey(classKey))
        return false;
    // The class's date marks and texts come with it.
    IConnectSupport *work = ConnectSupport();
    TParams p;
    p.CreateParam(ftInteger, u"k"_s).SetValue(classKey);
    std::unique_ptr<TClientDataSet> klass = work
        ? work->OpenQueryOwned(u"SELECT ma_date1, ma_date2, tekst_data1, tekst_data2 FROM osoby_klasy_cech "
                               "WHERE idn = :k"_s,
                               &p)
        : nullptr;
    if (!klass || klass->IsEmpty())
        return false;
    QString description;
    if (!Screen().ValueDialogs().InputQuery(InputCaption, NewPrompt, description))
        return false;
    shell->OpenIfClosed(false);
    TDataSet *ds = shell->GetDataSet();
    // The row is appended only once both answers are in, so a cancelled prompt leaves no
    // half-filled row behind.
    ds->Append();
    ds->FieldByName(u"klasa_cech"_s)->SetAsInteger(classKey.ToInt());
    // Each pair is a feature column and the class column it is filled from: czy_data1 takes
    // ma_date1. A column the features' dataset lacks is skipped, and editFeature does not copy the
    // values again.
    for (const auto &[feature, source] : {std::pair{"czy_data1", "ma_date1"},
                                          {"czy_data2", "ma_date2"},
                                          {"tekst_data1", "tekst_data1"},
                                          {"tekst_data2", "tekst_data2"}})
        if (TField *f = ds->FindField(QString::fromLatin1(feature)))
            f->SetAsString(klass->FieldByName(QString::fromLatin1(source))->AsString());
    ds->FieldByName(u"opis"_s)->SetAsString(description);
    return store();
}

bool TDBPlacesCechyHR::editFeature(const Variant &Key)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return false;
    shell->OpenIfClosed(false);
    // An empty key means the row the list stands on; a key that cannot be located stops here, so
    // that another row is not reworded by mistake.
    if (!IsEmptyPlaceKey(Key) && !shell->LocateKeyValue(Key))
        return false;
    TDataSet *ds = shell->GetDataSet();
    if (!ds->Active() || ds->IsEmpty())
        return false;
    QString description = ds->FieldByName(u"opis"_s)->AsString();
    if (!Screen().ValueDialogs().InputQuery(InputCaption, EditPrompt, description))
        return false;
    ds->Edit();
    ds->FieldByName(u"opis"_s)->SetAsString(description);
    return store();
}

bool TDBPlacesCechyHR::store() { return StoreHRDictionaryRow(BrowseShell()); }

bool StoreHRDictionaryRow(TPersistentDataSetBrowseShell *Shell)
{
    TDataSet *ds = Shell->GetDataSet();
    if (ds->State() != dsBrowse)
        ds->Post();
    if (Shell->ApplyChanges(-1) != 0) {
        Shell->CancelChanges();
        return false;
    }
    // The key is taken after applying and before the refresh, because rereading can move the list
    // off the stored row.
    const Variant key = Shell->GetKeyValue();
    Shell->Refresh(false);
    Shell->LocateKeyValue(key);
    return true;
}
