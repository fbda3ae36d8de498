#include "user/UprawnieniaList.h"
#include "user/c_User60.h"

#include "services/PlacesActor.h"
#include "connection/ConnectSupport.h"
#include "core/Format.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "sql/SQLText.h"

#include <QScopeGuard>

namespace {
QString folded(const QString &key) { return key.toCaseFolded(); }

const QString NoRightMessage = QStringLiteral(
    "Nie masz uprawnień do wykonania tej operacji.\r\n\r\nJeśli chcesz bez logowania wykonać daną operację, włącz "
    "tryb administratora:\r\nMenu \"Opcje|Administrator|Włącz tryb administratora\" lub\r\nw dowolnym miejscu "
    "aplikacji skrótem klawiszowym <Alt><Ctrl><Home>");

void showNoRight() { ScreenMessage(NoRightMessage); }

QString cellText(const TSQLResult &r, int row, const char *column)
{
    const int c = r.IndexOf(QString::fromLatin1(column));
    return c < 0 ? QString() : VarToStr(r.Value(row, c));
}

int cellInt(const TSQLResult &r, int row, const char *column)
{
    const int c = r.IndexOf(QString::fromLatin1(column));
    if (c < 0)
        return 0;
    const Variant v = r.Value(row, c);
    return v.IsNull() ? 0 : VarToStr(v).toInt();
}
}   // namespace

TUprawnieniaList::TUprawnieniaList() = default;
TUprawnieniaList::~TUprawnieniaList() = default;

const std::vector<TRightRow> &TUprawnieniaList::activeTable() const
{
    return m_mode == rmAuthorisation ? m_authTable : m_loggedTable;
}

const std::vector<TRightRow> &TUprawnieniaList::ActiveRights() const { return activeTable(); }

bool TUprawnieniaList::IsAdministrator() const
{
    return m_mode == rmAuthorisation ? m_authAdministrator : m_loggedAdministrator;
}

void TUprawnieniaList::reindex()
{
    m_keyIndex.clear();
    m_coreIndex.clear();
    for (const TRightRow &row : activeTable()) {
        m_keyIndex.insert(folded(row.Miejsce), row.Poziom);
        if (!row.Core_Id.isEmpty() && !m_coreIndex.contains(folded(row.Core_Id)))
            m_coreIndex.insert(folded(row.Core_Id), row.Poziom);
    }
}

void TUprawnieniaList::LoadRights(std::vector<TRightRow> &Table, const QString &PersonGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return;
    Table.clear();
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(
        QStringLiteral("select ou.login as osoba_idnuser,  g.osobaguid, og.idnuser as grupa_idnuser, g.grupaguid,  "
                       "u.miejsce as gdzie,  d.core_id,  u.poziom as poziom,  g.osobaguid = g.grupaguid as isuser  "
                       "FROM grupy_osob g INNER JOIN _user_accounts ou on ou.osobaguid=g.osobaguid  INNER JOIN "
                       "osoby og on og.guid=g.grupaguid  LEFT JOIN uprawnienia u on g.grupaguid=u.osobaguid inner "
                       "join uprawnienia_dict d on d.miejsce=u.miejsce WHERE ou.osobaguid = '%1'  and u.miejsce <> "
                       "'' order by ou.login, isuser desc, u.poziom desc  ")
            .arg(EscapeQuotes(PersonGUID)),
        nullptr, &r);
    QString previous;
    QHash<QString, bool> taken;
    for (int i = 0; r && i < r->RowCount(); ++i) {
        const QString key = cellText(*r, i, "gdzie");
        if (i > 0 && key == previous)
            continue;
        previous = key;
        if (taken.contains(folded(key)))
            continue;
        taken.insert(folded(key), true);
        Table.push_back(TRightRow{key, cellText(*r, i, "grupa_idnuser"), cellText(*r, i, "osoba_idnuser"),
                                  cellInt(*r, i, "poziom"), cellText(*r, i, "core_id"),
                                  cellInt(*r, i, "isuser") != 0 ? 1 : 0});
    }

    // The dictionary's defaults, for keys the person has no row for.
    m_keyDefaults.clear();
    m_coreDefaults.clear();
    std::unique_ptr<TSQLResult> d;
    work->ExecuteWithParams(QStringLiteral("SELECT miejsce, core_id, poziom_domyslny FROM uprawnienia_dict WHERE "
                                           "poziom_domyslny IS NOT NULL"),
                            nullptr, &d);
    for (int i = 0; d && i < d->RowCount(); ++i) {
        const int level = cellInt(*d, i, "poziom_domyslny");
        m_keyDefaults.insert(folded(cellText(*d, i, "miejsce")), level);
        const QString core = cellText(*d, i, "core_id");
        if (!core.isEmpty() && !m_coreDefaults.contains(folded(core)))
            m_coreDefaults.insert(folded(core), level);
    }
}

int TUprawnieniaList::levelOf(const QHash<QString, int> &Index, const QHash<QString, int> &Defaults,
                              const QString &Key) const
{
    const auto it = Index.constFind(folded(Key));
    if (it != Index.constEnd())
        return *it;
    if (m_defaultLevel == DefaultLevelFromDictionary)
        return Defaults.value(folded(Key), rlNone);
    return m_defaultLevel;
}

int TUprawnieniaList::TableLevel(const QString &Key) const { return levelOf(m_keyIndex, m_keyDefaults, Key); }

int TUprawnieniaList::GetCoreLevel(const QString &CoreId) const { return levelOf(m_coreIndex, m_coreDefaults, CoreId); }

int TUprawnieniaList::CheckLevel(const QString &Key, bool Show)
{
    const int level = IsAdministrator() ? int(rlDelete) : TableLevel(Key);
    if (level == rlNone && Show)
        showNoRight();
    return level;
}

int TUprawnieniaList::CheckCoreLevel(const QString &CoreId, bool Show)
{
    const int level = IsAdministrator() ? int(rlDelete) : GetCoreLevel(CoreId);
    if (level == rlNone && Show)
        showNoRight();
    return level;
}

int TUprawnieniaList::GetLevelFmt(const QString &Pattern, const std::vector<Variant> &Args)
{
    return CheckLevel(Format(Pattern, Args), false);
}

int TUprawnieniaList::GetLevelChecked(const QString &Key, bool Show)
{
    const int level = TableLevel(Key);
    if (level == rlNone && Show)
        showNoRight();
    return level;
}

bool TUprawnieniaList::HasKey(const QString &Key) const { return m_keyIndex.contains(folded(Key)); }

bool TUprawnieniaList::IsLevel(const QString &Key, int Level, bool Show)
{
    return IsAdministrator() || CheckLevel(Key, Show) == Level;
}

bool TUprawnieniaList::IsCoreLevel(const QString &CoreId, int Level, bool Show)
{
    return IsAdministrator() || CheckCoreLevel(CoreId, Show) == Level;
}

bool TUprawnieniaList::HasCoreRightNoDefault(const QString &CoreId)
{
    m_defaultLevel = rlNone;
    return GetCoreLevel(CoreId) > 0;
}

void TUprawnieniaList::RegisterRightKeys(TDataSet *DataSet, const QString &FieldName, int Kind,
                                         const QString &KeyPattern, const QString &DescriptionPattern)
{
    if (!DataSet || !DataSet->Active())
        return;
    const TBookmark place = DataSet->GetBookmark();
    DataSet->DisableControls();
    const auto restore = qScopeGuard([DataSet, &place] {
        if (DataSet->BookmarkValid(place))
            DataSet->GotoBookmark(place);
        DataSet->EnableControls();
    });
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        const std::vector<Variant> n{Variant(DataSet->FieldByName(FieldName)->AsInteger())};
        RegisterRightKey(Format(KeyPattern, n), Format(DescriptionPattern, n), Kind);
    }
}

void TUprawnieniaList::Reload()
{
    LoadRights(m_mode == rmAuthorisation ? m_authTable : m_loggedTable, m_activePersonGUID);
    reindex();
    BroadcastRightsChanged();
}

void TUprawnieniaList::BroadcastRightsChanged() { BroadcastOnPlacesBus(this, PlacesUpdateUprawnienia); }

void TUprawnieniaList::SetMode(int Mode, const QString &Login, bool Administrator, const QString &PersonGUID)
{
    if (Mode == m_mode)
        return;
    m_mode = Mode;
    SetIdentity(Login, PersonGUID, Administrator);
}

void TUprawnieniaList::ReIdentify() { SetIdentity(m_loggedLogin, m_activePersonGUID, m_loggedAdministrator); }

void TUprawnieniaList::SetIdentity(const QString &Login, const QString &PersonGUID, bool Administrator)
{
    QString guid = PersonGUID;
    if (guid.isEmpty()) {
        if (IConnectSupport *work = ConnectSupport()) {
            const QString login = EscapeQuotes(Login);
            work->GetString(QStringLiteral(" SELECT IF(IFNULL((SELECT `value` FROM _db_globals WHERE `KEY` = "
                                           "'LOGON.user_accounts_Mode'),0)=0,  (SELECT GUID FROM osoby WHERE "
                                           "idnuser = '%1' limit 1) , (SELECT osobaGUID FROM _user_accounts WHERE "
                                           "login = '%2' limit 1) ) AS guid ")
                                .arg(login, login),
                            QStringLiteral("guid"), guid);
        }
    }
    switch (m_mode) {
    case rmAuthorisation:
        m_authAdministrator = Administrator;
        m_authLogin = Login;
        m_activePersonGUID = guid;
        break;
    case rmAdministrator: m_loggedAdministrator = Administrator; break;
    default:
        m_loggedAdministrator = Administrator;
        m_loggedLogin = Login;
        m_activePersonGUID = guid;
        break;
    }
    Reload();
}

void TUprawnieniaList::FillRightsTable(TClientDataSet *DataSet)
{
    if (!DataSet)
        return;
    DataSet->Close();
    DataSet->FieldDefs().Clear();
    DataSet->FieldDefs().Add(QStringLiteral("Miejsce"), ftString, 50);
    DataSet->FieldDefs().Add(QStringLiteral("grupa"), ftString, 20);
    DataSet->FieldDefs().Add(QStringLiteral("useridn"), ftString, 20);
    DataSet->FieldDefs().Add(QStringLiteral("Poziom"), ftInteger);
    DataSet->FieldDefs().Add(QStringLiteral("Core_Id"), ftString, 38);
    DataSet->FieldDefs().Add(QStringLiteral("isuser"), ftInteger);
    DataSet->CreateDataSet();
    const struct {
        const char *name, *label;
    } labels[] = {{"Miejsce", "Miejsce"}, {"grupa", "Grupa"},     {"useridn", "Login"},
                  {"Poziom", "Poziom"},   {"Core_Id", "Core_Id"}, {"isuser", "Czy osoba"}};
    for (const auto &l : labels)
        DataSet->FieldByName(QString::fromLatin1(l.name))->SetDisplayLabel(QString::fromUtf8(l.label));
    DataSet->FieldByName(QStringLiteral("isuser"))->SetVisible(false);
    for (const TRightRow &row : activeTable()) {
        DataSet->Append();
        DataSet->FieldByName(QStringLiteral("Miejsce"))->SetAsString(row.Miejsce);
        DataSet->FieldByName(QStringLiteral("grupa"))->SetAsString(row.grupa);
        DataSet->FieldByName(QStringLiteral("useridn"))->SetAsString(row.useridn);
        DataSet->FieldByName(QStringLiteral("Poziom"))->SetAsInteger(row.Poziom);
        DataSet->FieldByName(QStringLiteral("Core_Id"))->SetAsString(row.Core_Id);
        DataSet->FieldByName(QStringLiteral("isuser"))->SetAsInteger(row.isuser);
        DataSet->Post();
    }
    DataSet->SetIndexFieldNames(QStringLiteral("Miejsce"));
    DataSet->First();
}
