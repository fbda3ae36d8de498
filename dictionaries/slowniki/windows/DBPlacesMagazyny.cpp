/*
 * Turns the logged user's right keys into two forms: lists of warehouse and cash desk numbers,
 * from which the SQL conditions are built, and level columns in the dictionary rows, from which
 * the defaults are picked. RightsChanged makes both in one walk over the rows, so conditions and
 * defaults reflect the last such walk and not the keys as they stand now. Descriptions and the
 * delivery flag are looked up straight in the rows. A lookup on a closed dictionary does not open
 * it but gives an empty text, 0 or false.
 */
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"

#include "dictionaries/slowniki/C_Slowniki.h"

#include "user/UprawnieniaList.h"

#include "core/ScopeGuard.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"

namespace {

// The user's level of the key; of the general key when he has none of his
// own and a general key is given.
int rightLevel(const QString &key, const QString &general)
{
    const IUser *user = CurrentUser();
    if (!user)
        return 0;
    // A key of the user's own wins even at level 0: with magazyny|3|rozchod at 0 and
    // magazyny|rozchod at 1, warehouse 3 gets 0. The general key counts only when the own key is
    // absent, and is not used for a user object that is no TUprawnieniaList, since there the
    // absence cannot be tested.
    const auto *rights = dynamic_cast<const TUprawnieniaList *>(user);
    if (!general.isEmpty() && rights && !rights->HasKey(key))
        return user->GetLevel(general);
    return user->GetLevel(key);
}

// Two empty parts give an empty text, and a single empty part leaves no dangling OR that would
// break the SQL.
QString joinedOr(const QString &first, const QString &second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QStringLiteral(" OR ") + second;
}

// Runs work over every row with the dataset's change log off and its
// controls disabled; the position and the log come back however it ends.
template <class Work> void overRowsUnlogged(TPersistentDataSetBrowseShell *shell, Work &&work)
{
    TDataSet *ds = shell->GetDataSet();
    auto *client = dynamic_cast<TClientDataSet *>(ds);
    // The earlier state is remembered, not assumed to be on, so a dataset that ran unlogged stays
    // that way. With the log on, the computed levels would be recorded as changes to the
    // dictionary's own data.
    const bool logged = client && client->LogChanges();
    if (client)
        client->SetLogChanges(false);
    // Declared before the walk, so its destructor runs after it, also when work throws.
    const TFinally restore([client, logged] {
        if (client)
            client->SetLogChanges(logged);
    });
    shell->KeepingBookmark([&] {
        for (ds->First(); !ds->Eof(); ds->Next())
            work(ds);
    });
}

// Edits and posts one field on its own, so the row is out of edit state again before the loop
// moves to the next one.
void writeLevel(TDataSet *ds, const QString &field, int level)
{
    ds->Edit();
    ds->FieldByName(field)->SetAsFloat(level);
    ds->Post();
}

// The lowest number of the rows that qualify; 0 when none does.
template <class Test> int lowestQualifying(TPersistentDataSetBrowseShell *shell, const QString &numberField, Test &&test)
{
    if (!shell || !shell->IsActive())
        return 0;
    // 0 stands for nothing found yet, so the first qualifying row is taken whatever its number.
    // Qualifying rows 7, 4, 9 give 7, then 4, and 9 changes nothing; the order of the rows does
    // not matter.
    int lowest = 0;
    TDataSet *ds = shell->GetDataSet();
    shell->KeepingBookmark([&] {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const int n = ds->FieldByName(numberField)->AsInteger();
            if (test(ds) && (lowest == 0 || n < lowest))
                lowest = n;
        }
    });
    return lowest;
}

}   // namespace

// ------------------------------------------------------------------ warehouses

TDBPlacesMagazyny::TDBPlacesMagazyny(TShlMagazyny *Shell, const QString &Caption)
    : TDBPlacesSlowniki(PlaceId, Shell, Caption, false), m_shell(Shell)
{
}

void TDBPlacesMagazyny::RightsChanged()
{
    // Emptied before the shell is tested, so a closed dictionary leaves no numbers from an earlier
    // reading.
    m_issue.Clear();
    m_receipt.Clear();
    if (m_shell && m_shell->IsActive()) {
        IRegKelt *settings = RegKelt();
        const bool byGroups = settings && settings->ReadBool(ByGroupsSetting, false);
        overRowsUnlogged(m_shell, [&](TDataSet *ds) {
            // With the setting on, n is the group's number both in the key and in the lists.
            // Warehouses 5 and 6 of group 2 both read magazyny|2|rozchod, and AddUnique keeps a
            // single 2.
            const int n = ds->FieldByName(byGroups ? QStringLiteral("grupa") : QStringLiteral("IdnMagazynu"))->AsInteger();
            const int issue = rightLevel(QStringLiteral("magazyny|%1|rozchod").arg(n), QStringLiteral("magazyny|rozchod"));
            const int receipt =
                rightLevel(QStringLiteral("magazyny|%1|przychod").arg(n), QStringLiteral("magazyny|przychod"));
            if (issue > 0)
                m_issue.AddUnique(n);
            if (receipt > 0)
                m_receipt.AddUnique(n);
            // Written at level 0 too, so a withdrawn right overwrites the old level in the row.
            writeLevel(ds, QStringLiteral("upr_roz"), issue);
            writeLevel(ds, QStringLiteral("upr_prz"), receipt);
        });
    }
    // Called last, when the lists and columns are already new, and also when the dictionary is
    // closed.
    TDBPlacesSlowniki::RightsChanged();
}

bool TDBPlacesMagazyny::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    const bool done = TDBPlacesSlowniki::GUI_Edit(Key, Mode, Context, Option);
    if (done)
        RightsChanged();
    return done;
}

void TDBPlacesMagazyny::GetTwoDescriptions(int Warehouse1, int Warehouse2, QString &Description1,
                                           QString &Description2)
{
    GetDescription(Warehouse1, Description1);
    GetDescription(Warehouse2, Description2);
}

void TDBPlacesMagazyny::GetDescription(int Warehouse, QString &Description)
{
    Description.clear();
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    // Lookup leaves the current row where it is; an unknown number gives Null, which becomes an
    // empty text.
    if (ds && ds->Active())
        Description = VarToStr(ds->Lookup(QStringLiteral("IdnMagazynu"), Variant(Warehouse), QStringLiteral("Opis")));
}

void TDBPlacesMagazyny::GetIssueCondition(const QString &FieldName, QString &Condition)
{
    // Reflects the last RightsChanged. An empty text means that no issue right was found, not that
    // no filter is needed.
    Condition = m_issue.GetSQLCondition(FieldName, QStringLiteral("="), QStringLiteral(" OR "));
}

void TDBPlacesMagazyny::GetReceiptCondition(const QString &FieldName, QString &Condition)
{
    Condition = m_receipt.GetSQLCondition(FieldName, QStringLiteral("="), QStringLiteral(" OR "));
}

void TDBPlacesMagazyny::GetRightsCondition(const QString &FieldName, QString &Condition)
{
    QString issue, receipt;
    GetIssueCondition(FieldName, issue);
    GetReceiptCondition(FieldName, receipt);
    Condition = joinedOr(issue, receipt);
}

bool TDBPlacesMagazyny::HasRight(int Kind, int Warehouse)
{
    if (!m_shell || !m_shell->IsActive())
        return false;
    bool answer = false;
    // The bookmark keeps the current row in place should the shell's check move through the rows.
    m_shell->KeepingBookmark([&] { answer = m_shell->HasWarehouseRight(Kind, Warehouse); });
    return answer;
}

int TDBPlacesMagazyny::GetDefaultWarehouse(const QString &GroupGUID)
{
    const bool any = GroupGUID == AllGroups;
    return lowestQualifying(m_shell, QStringLiteral("IdnMagazynu"), [&](TDataSet *ds) {
        // Depends on RightsChanged having filled upr_roz. The group is compared without regard to
        // case, while the ALL mark must match exactly.
        return ds->FieldByName(QStringLiteral("upr_roz"))->AsFloat() > 0 &&
               ds->FieldByName(QStringLiteral("primarymag"))->AsInteger() != 0 &&
               (any || ds->FieldByName(QStringLiteral("ugrpguid"))->AsString().compare(GroupGUID, Qt::CaseInsensitive) == 0);
    });
}

bool TDBPlacesMagazyny::IsDeliveryChoice(int Warehouse)
{
    TDataSet *ds = m_shell && m_shell->IsActive() ? m_shell->GetDataSet() : nullptr;
    if (!ds)
        return false;
    // An unknown warehouse gives no value, so that is tested before the conversion.
    const Variant choice = ds->Lookup(QStringLiteral("IdnMagazynu"), Variant(Warehouse), QStringLiteral("wybor_dostawy"));
    return choice.HasValue() && choice.ToInt() == 1;
}

// ------------------------------------------------------------------ cash desks

TDBPlacesKasy::TDBPlacesKasy(TPersistentDataSetBrowseShell *Shell, const QString &Caption)
    : TDBPlacesSlowniki(PlaceId, Shell, Caption, false)
{
}

void TDBPlacesKasy::RightsChanged()
{
    m_kp.Clear();
    m_kw.Clear();
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell || !shell->IsActive())
        return;
    overRowsUnlogged(shell, [&](TDataSet *ds) {
        const int n = ds->FieldByName(QStringLiteral("idn"))->AsInteger();
        // The empty general key switches off the fallback in rightLevel: a desk is judged by its
        // own key alone.
        const int kp = rightLevel(QStringLiteral("kasy|%1|KP").arg(n), QString());
        const int kw = rightLevel(QStringLiteral("kasy|%1|KW").arg(n), QString());
        if (kp > 0)
            m_kp.AddUnique(n);
        if (kw > 0)
            m_kw.AddUnique(n);
        writeLevel(ds, QStringLiteral("upr_kp"), kp);
        writeLevel(ds, QStringLiteral("upr_kw"), kw);
    });
    TDBPlacesSlowniki::RightsChanged();
}

void TDBPlacesKasy::GetKPCondition(const QString &FieldName, QString &Condition)
{
    Condition = m_kp.GetSQLCondition(FieldName, QStringLiteral("="), QStringLiteral(" OR "));
}

void TDBPlacesKasy::GetKWCondition(const QString &FieldName, QString &Condition)
{
    Condition = m_kw.GetSQLCondition(FieldName, QStringLiteral("="), QStringLiteral(" OR "));
}

void TDBPlacesKasy::GetRightsCondition(const QString &FieldName, QString &Condition)
{
    QString kp, kw;
    GetKPCondition(FieldName, kp);
    GetKWCondition(FieldName, kw);
    Condition = joinedOr(kp, kw);
}

int TDBPlacesKasy::GetDefaultCashDesk()
{
    // The KP right alone decides; a desk with just the KW right is passed over.
    return lowestQualifying(BrowseShell(), QStringLiteral("idn"),
                            [](TDataSet *ds) { return ds->FieldByName(QStringLiteral("upr_kp"))->AsFloat() > 0; });
}

IDBPlacesMagazyny *PlaceMagazyny()
{
    // The cast gives nullptr for a missing place and for one of another class alike, so the result
    // needs a test before use.
    return dynamic_cast<TDBPlacesMagazyny *>(PlaceSlowniki(TDBPlacesMagazyny::PlaceId));
}

IDBPlacesKasy *PlaceKasy() { return dynamic_cast<TDBPlacesKasy *>(PlaceSlowniki(TDBPlacesKasy::PlaceId)); }
