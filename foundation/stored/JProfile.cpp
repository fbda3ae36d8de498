#include "stored/JProfile.h"

#include "db/ClientDataSet.h"
#include "core/Exceptions.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "base/Guid.h"
#include "connection/ConnectSupport.h"
#include "services/ScreenApplication.h"
#include "sql/MySQLEscape.h"
#include "sql/SQLText.h"

#include <QDateTime>
#include <QDebug>
#include <algorithm>

namespace {

const QString FrameOpen = QStringLiteral(">/");
const QString FrameClose = QStringLiteral("/<");
const QString SelectProfile = QStringLiteral("SELECT * FROM profile ");
// Profiles made by an account before its person was known get the person's GUID.
const QString OwnerRepairSQL = QStringLiteral(
    "UPDATE profile p, osoby o SET p.OwnerGUID=o.GUID WHERE p.useridn = o.idnuser AND p.ownerGUID='' AND "
    "o.idnuser<>'' ");

struct TQueryHolder {
    TClientDataSet *ds = nullptr;
    ~TQueryHolder()
    {
        if (ds) {
            TDataSet *d = ds;
            if (IConnectSupport *cs = ConnectSupport())
                cs->FreeDataSet(d);
            else
                delete d;
        }
    }
};

QString fieldText(TDataSet *ds, const QString &name)
{
    TField *f = ds->FindField(name);
    return f ? f->AsString() : QString();
}

int fieldInt(TDataSet *ds, const QString &name)
{
    TField *f = ds->FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString cellText(const TSQLResult &r, int row, const QString &name)
{
    const int c = r.IndexOf(name);
    return c < 0 ? QString() : VarToStr(r.Value(row, c));
}

int cellInt(const TSQLResult &r, int row, const QString &name)
{
    const int c = r.IndexOf(name);
    return c < 0 ? 0 : r.Value(row, c).ToInt();
}

// The rows of a profile statement, read through the work object.
std::unique_ptr<TSQLResult> selectProfiles(const QString &sql)
{
    std::unique_ptr<TSQLResult> result;
    ConnectSupport()->ExecuteWithParams(sql, nullptr, &result);
    if (!result)
        result = std::make_unique<TSQLResult>();
    return result;
}

}   // namespace

TDProfile::TDProfile(TComponent *owner) : TVqInterfacedComponent(owner) { SetName(QStringLiteral("DProfile")); }

TDProfile::~TDProfile() { delete m_lastQuery; }

QString TDProfile::UnframeText(const QString &value)
{
    const qsizetype open = value.indexOf(FrameOpen);
    const qsizetype from = open < 0 ? 0 : open + FrameOpen.size();
    const qsizetype close = value.lastIndexOf(FrameClose);
    if (close < from)
        return value.mid(from);
    return value.mid(from, close - from);
}

void TDProfile::checkCache() const
{
    if (!m_cacheOpen)
        throw EDatabaseError(QStringLiteral("cdsProfile: Nie można wykonać tej operacji na zamkniętym zbiorze danych"));
}

QString TDProfile::esc(const QString &value) const
{
    IConnectSupport *cs = ConnectSupport();
    TSQLConnection *c = cs ? cs->GetConnection() : nullptr;
    return c && c->Connected() ? c->EscapeString(value) : EscapeMySQLString(value);
}

QString TDProfile::userConditions(const QString &sql, int kind, const QString &idStored, const QString &version,
                                  const QString &name) const
{
    QString s = AddSQLWhere(sql, QStringLiteral("IdStored = '%1' ").arg(esc(idStored)));
    s = AddSQLWhere(s, QStringLiteral("useridn = '%1' ").arg(esc(UserIdn)));
    s = AddSQLWhere(s, QStringLiteral("OwnerGUID = '%1' ").arg(esc(OwnerGUID)));
    s = AddSQLWhere(s, QStringLiteral("typ = %1 ").arg(kind));
    if (!version.isEmpty())
        s = AddSQLWhere(s, QStringLiteral("wersja = '%1' ").arg(esc(version)));
    if (!name.isEmpty())
        s = AddSQLWhere(s, QStringLiteral("name = '%1' ").arg(esc(name)));
    return s;
}

namespace {
// A row from its columns, read by name as text or as a number.
template <class Text, class Int> TProfileRow rowOf(Text text, Int number)
{
    TProfileRow r;
    r.idn = text(QStringLiteral("idn"));
    r.id = number(QStringLiteral("id"));
    r.useridn = text(QStringLiteral("useridn"));
    r.OwnerGUID = text(QStringLiteral("OwnerGUID"));
    r.typ = number(QStringLiteral("typ"));
    r.name = text(QStringLiteral("name"));
    r.valuex = text(QStringLiteral("valuex"));
    r.uwagi = text(QStringLiteral("uwagi"));
    r.IdStored = text(QStringLiteral("IdStored"));
    r.lastused = number(QStringLiteral("lastused"));
    r.wersja = text(QStringLiteral("wersja"));
    return r;
}
}   // namespace

TProfileRow TDProfile::rowFrom(const TSQLResult &res, int row)
{
    return rowOf([&](const QString &name) { return cellText(res, row, name); },
                 [&](const QString &name) { return cellInt(res, row, name); });
}

TProfileRow TDProfile::rowFrom(TClientDataSet *ds)
{
    return rowOf([ds](const QString &name) { return fieldText(ds, name); },
                 [ds](const QString &name) { return fieldInt(ds, name); });
}

void TDProfile::repairOwners() { ConnectSupport()->ExecSQL(OwnerRepairSQL); }

void TDProfile::loadCache()
{
    if (OwnerGUID.isEmpty() || m_cacheOpen)
        return;
    IConnectSupport *cs = ConnectSupport();
    if (!cs || !cs->GetConnection())
        return;
    repairOwners();
    QString sql = AddSQLWhere(SelectProfile, QStringLiteral("useridn = '%1' ").arg(esc(UserIdn)));
    sql = AddSQLWhere(sql, QStringLiteral("OwnerGUID = '%1' ").arg(esc(OwnerGUID)));
    sql = AddSQLWhere(sql, QStringLiteral("wersja = '%1' ").arg(esc(StoredVersion)));
    const auto res = selectProfiles(sql);
    m_rows.clear();
    m_current = -1;
    for (int i = 0; i < res->RowCount(); ++i)
        m_rows.push_back(rowFrom(*res, i));
    m_cacheOpen = true;
    // At each logon the default profile of every component opens first.
    for (TProfileRow &r : m_rows) {
        const int lastused = r.name == DefaultProfileName ? 1 : 0;
        if (r.lastused != lastused || r.wersja != StoredVersion) {
            r.lastused = lastused;
            r.wersja = StoredVersion;
            post(r);
        }
    }
    if (!m_rows.empty())
        m_current = int(m_rows.size()) - 1;
    ApplyUpdates();
}

void TDProfile::SetUserIdn(const QString &value)
{
    UserIdn = value;
    loadCache();
}

void TDProfile::SetOwnerGUID(const QString &value)
{
    OwnerGUID = value;
    loadCache();
}

int TDProfile::findRow(const std::function<bool(const TProfileRow &)> &match) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].status != TProfileRow::usDeleted && match(m_rows[i]))
            return int(i);
    return -1;
}

int TDProfile::findByIdn(const QString &idn) const
{
    return findRow([&](const TProfileRow &r) { return r.idn == idn; });
}

const TProfileRow *TDProfile::CurrentRow() const
{
    if (m_current < 0 || m_current >= int(m_rows.size()) || m_rows[m_current].status == TProfileRow::usDeleted)
        return nullptr;
    return &m_rows[m_current];
}

void TDProfile::post(TProfileRow &row)
{
    row.useridn = UserIdn;
    row.OwnerGUID = OwnerGUID;
    if (row.status == TProfileRow::usUnmodified)
        row.status = TProfileRow::usModified;
}

int TDProfile::appendRow()
{
    TProfileRow r;
    r.idn = NewGUIDString();
    Idn = r.idn;
    r.useridn = UserIdn;
    r.OwnerGUID = OwnerGUID;
    r.id = 0;
    r.typ = Kind;
    r.name = Name;
    r.valuex = ValueBuffer;
    r.utworzona = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    r.IdStored = IdStored;
    r.lastused = 0;
    r.wersja = Version;
    r.status = TProfileRow::usInserted;
    m_rows.push_back(r);
    m_current = int(m_rows.size()) - 1;
    return m_current;
}

void TDProfile::takeRow(const TProfileRow &r)
{
    Idn = r.idn;
    UserIdn = r.useridn;
    OwnerGUID = r.OwnerGUID;
    IdStored = r.IdStored;
    Name = r.name;
    Kind = r.typ;
    Version = r.wersja;
}

void TDProfile::takeCurrent()
{
    takeRow(m_rows[m_current]);
    ValueBuffer = m_rows[m_current].valuex;
}

bool TDProfile::DeleteProfile(const QString &idn)
{
    checkCache();
    const int i = findByIdn(idn);
    if (i < 0)
        return false;
    if (m_current == i)
        m_current = -1;
    if (m_rows[i].status == TProfileRow::usInserted) {
        m_rows.erase(m_rows.begin() + i);
        if (m_current > i)
            --m_current;
    } else {
        m_rows[i].status = TProfileRow::usDeleted;
    }
    return true;
}

void TDProfile::OpenLastUsed(int kind, const QString &idStored, const QString &version)
{
    checkCache();
    int i = findRow([&](const TProfileRow &r) { return r.IdStored == idStored && r.typ == kind && r.lastused == 1; });
    if (i < 0) {
        i = findRow([&](const TProfileRow &r) {
            return r.IdStored == idStored && r.typ == kind && r.name == DefaultProfileName;
        });
        if (i >= 0) {
            m_rows[i].lastused = 1;
            post(m_rows[i]);
        }
    }
    if (i < 0) {
        ValueBuffer.clear();
        Kind = kind;
        IdStored = idStored;
        // A new row carries the caller's version (never an empty one, which
        // the next logon would not load).
        Version = version.isEmpty() ? StoredVersion : version;
        Name = DefaultProfileName;
        i = appendRow();
        m_rows[i].lastused = 1;
        post(m_rows[i]);
    }
    m_current = i;
    takeCurrent();
}

bool TDProfile::OpenById(const QString &key)
{
    checkCache();
    Idn = key;
    const int i = findByIdn(key);
    if (i < 0)
        return false;
    m_current = i;
    takeCurrent();
    return true;
}

void TDProfile::OpenFirst(int kind, const QString &idStored)
{
    repairOwners();
    delete m_lastQuery;
    m_lastQuery = nullptr;
    m_lastQuery = ConnectSupport()->OpenQuery(userConditions(SelectProfile, kind, idStored, Version));
    if (m_lastQuery->IsEmpty())
        return;
    m_lastQuery->First();
    takeRow(rowFrom(m_lastQuery));
}

void TDProfile::Save()
{
    checkCache();
    if (m_current < 0 || m_current >= int(m_rows.size()))
        return;
    TProfileRow &r = m_rows[m_current];
    r.valuex = ValueBuffer;
    r.name = Name;
    post(r);
}

void TDProfile::SaveAs(const QString &name)
{
    checkCache();
    const int i =
        findRow([&](const TProfileRow &r) { return r.IdStored == IdStored && r.typ == Kind && r.name == name; });
    if (i >= 0) {
        const QString question =
            QStringLiteral("Profil o nazwie \"%1\" już istnieje.\rCzy chcesz zastąpić go nowymi danymi?").arg(name);
        if (!ScreenQuestion(question, true))
            return;
        m_current = i;
        Idn = m_rows[i].idn;
        Name = name;
        Save();
        return;
    }
    Name = name;
    post(m_rows[appendRow()]);
    Save();
}

void TDProfile::LoadInto(IProfileStored *component)
{
    if (component)
        component->ExchangeWithStore(this);
    ValueBuffer.clear();
}

void TDProfile::PutFrom(IProfileStored *component)
{
    if (component)
        component->PutToStore(this);
}

void TDProfile::ReadText(QString &text)
{
    checkCache();
    HasData = findRow([](const TProfileRow &) { return true; }) >= 0;
    const TProfileRow *r = CurrentRow();
    ValueBuffer = r ? r->valuex : QString();
    text = UnframeText(ValueBuffer);
}

void TDProfile::SetText(const QString &text) { ValueBuffer = FrameOpen + text + FrameClose; }

bool TDProfile::IsEmpty()
{
    if (!m_cacheOpen)
        return true;
    const TProfileRow *r = CurrentRow();
    return !r || r->valuex.isEmpty();
}

bool TDProfile::applyRow(const TProfileRow &r)
{
    IConnectSupport *cs = ConnectSupport();
    const auto q = [this](const QString &v) { return u'\'' + esc(v) + u'\''; };
    switch (r.status) {
    case TProfileRow::usInserted:
        return cs->ExecSQL(QStringLiteral("INSERT INTO profile (idn, id, useridn, OwnerGUID, typ, name, valuex, uwagi, "
                                          "utworzona, IdStored, lastused, wersja) VALUES (%1, %2, %3, %4, %5, %6, %7, "
                                          "%8, %9, %10, %11, %12)")
                               .arg(q(r.idn))
                               .arg(r.id)
                               .arg(q(r.useridn), q(r.OwnerGUID))
                               .arg(r.typ)
                               .arg(q(r.name), q(r.valuex), q(r.uwagi),
                                    r.utworzona.isEmpty() ? QStringLiteral("NOW()") : q(r.utworzona), q(r.IdStored))
                               .arg(r.lastused)
                               .arg(q(r.wersja))) == 1;
    case TProfileRow::usModified: {
        const int n = cs->ExecSQL(QStringLiteral("UPDATE profile SET id = %1, useridn = %2, OwnerGUID = %3, typ = %4, "
                                                 "name = %5, valuex = %6, uwagi = %7, IdStored = %8, lastused = %9, "
                                                 "wersja = %10 WHERE idn = %11")
                                      .arg(r.id)
                                      .arg(q(r.useridn), q(r.OwnerGUID))
                                      .arg(r.typ)
                                      .arg(q(r.name), q(r.valuex), q(r.uwagi), q(r.IdStored))
                                      .arg(r.lastused)
                                      .arg(q(r.wersja), q(r.idn)));
        if (n > 0)
            return true;
        // The server counts changed rows only: a row already holding these
        // values is applied; a row deleted meanwhile is refused.
        QString found;
        return cs->GetString(QStringLiteral("SELECT idn FROM profile WHERE idn = %1").arg(q(r.idn)),
                             QStringLiteral("idn"), found) &&
            !found.isEmpty();
    }
    case TProfileRow::usDeleted:
        cs->ExecSQL(QStringLiteral("DELETE FROM profile WHERE idn = %1").arg(q(r.idn)));
        return true;
    case TProfileRow::usUnmodified: break;
    }
    return true;
}

int TDProfile::ApplyUpdates()
{
    if (!m_cacheOpen)
        return 0;
    if (std::none_of(m_rows.begin(), m_rows.end(),
                     [](const TProfileRow &r) { return r.status != TProfileRow::usUnmodified; }))
        return 0;
    int failed = 0;
    try {
        for (TProfileRow &r : m_rows) {
            if (r.status == TProfileRow::usUnmodified)
                continue;
            if (applyRow(r))
                r.status = r.status == TProfileRow::usDeleted ? r.status : TProfileRow::usUnmodified;
            else
                ++failed;
        }
        // Applied deletions leave the cache; refused ones stay for the next apply.
        for (size_t i = m_rows.size(); i-- > 0;) {
            if (m_rows[i].status == TProfileRow::usDeleted) {
                m_rows.erase(m_rows.begin() + qsizetype(i));
                if (m_current == int(i))
                    m_current = -1;
                else if (m_current > int(i))
                    --m_current;
            }
        }
        repairOwners();
    } catch (const std::exception &e) {
        qWarning() << "profile: applying the changes failed:" << e.what();
        return -1;
    }
    return failed;
}

void TDProfile::takeIdentity(IProfileStored *component)
{
    Kind = component->GetStored_Type();
    IdStored = component->GetStored_IdStored();
    Version = component->GetStored_Version();
}

void TDProfile::LoadLastUsed(IProfileStored *component)
{
    takeIdentity(component);
    OpenLastUsed(Kind, IdStored, Version);
    LoadInto(component);
    component->SetProfileKey(Idn);
}

void TDProfile::LoadByKey(IProfileStored *component)
{
    takeIdentity(component);
    // A key that names no profile of the cache opens the last used one.
    if (!OpenById(component->GetProfileKey()))
        OpenLastUsed(Kind, IdStored, Version);
    LoadInto(component);
    component->SetProfileKey(Idn);
    component->SetStored_Name(Name);
}

void TDProfile::SaveProfile(IProfileStored *component)
{
    takeIdentity(component);
    if (!OpenById(component->GetProfileKey()))
        OpenLastUsed(Kind, IdStored, Version);
    component->PutToStore(this);
    Save();
    component->SetProfileKey(Idn);
    component->SetStored_Name(Name);
}

void TDProfile::SaveProfileAs(IProfileStored *component, const QString &name)
{
    takeIdentity(component);
    OpenById(component->GetProfileKey());
    component->PutToStore(this);
    SaveAs(name);
    component->SetProfileKey(Idn);
    component->SetStored_Name(Name);
}

void TDProfile::RenameProfile(IProfileStored *component, const QString &name)
{
    takeIdentity(component);
    // Only the component's own profile is renamed, never whatever row is current.
    if (!OpenById(component->GetProfileKey()))
        return;
    Name = name;
    component->SetStored_Name(name);
    Save();
}

void TDProfile::SaveAsWithPrompt(IProfileStored *component)
{
    IDBScreenApplication *screen = ScreenApplication();
    QString name = component->GetStored_Name();
    if (!screen || !screen->InputQuery(QStringLiteral("Zapisz profil jako..."), QStringLiteral("Podaj nazwę:"), name))
        return;
    SaveProfileAs(component, name);
    ApplyUpdates();
}

void TDProfile::ChooseProfile(IProfileStored *component)
{
    takeIdentity(component);
    Idn = component->GetProfileKey();
    TQueryHolder q;
    q.ds = ConnectSupport()->OpenQuery(
        userConditions(QStringLiteral("SELECT Name, idn FROM profile"), Kind, IdStored, Version) +
        QStringLiteral(" ORDER BY lastused desc "));
    if (TField *f = q.ds->FindField(QStringLiteral("idn")))
        f->SetVisible(false);
    if (TField *f = q.ds->FindField(QStringLiteral("Name")))
        f->SetDisplayLabel(QStringLiteral("Nazwa profilu"));
    IDBScreenApplication *screen = ScreenApplication();
    if (!screen || !screen->ExecuteDBChoiceEditable(QStringLiteral("Wybierz profil..."), q.ds))
        return;
    component->SetProfileKey(fieldText(q.ds, QStringLiteral("idn")));
    component->SetStored_Name(fieldText(q.ds, QStringLiteral("Name")));
    LoadByKey(component);
}

void TDProfile::RenameWithPrompt(IProfileStored *component)
{
    IDBScreenApplication *screen = ScreenApplication();
    QString name = component->GetStored_Name();
    if (!screen || !screen->InputQuery(QStringLiteral("Zmiana nazwy profilu"), QStringLiteral("Podaj nazwę:"), name))
        return;
    RenameProfile(component, name);
}

int TDProfile::ShowProfileDialog(IProfileStored *component)
{
    if (!ProfileDialogs().ShowProfileDialog)
        return 2;   // as cancelled
    return ProfileDialogs().ShowProfileDialog(this, component);
}

void TDProfile::GetProfileList(int kind, const QString &idStored, const QString &version, QString &text)
{
    ConnectSupport()->GetXMLText(
        userConditions(QStringLiteral("SELECT name, idn, lastused FROM profile"), kind, idStored, version) +
            QStringLiteral(" ORDER BY name "),
        text);
}

void TDProfile::SaveAsTemplate(IProfileStored *component, const QString &name)
{
    const QString key = component->GetProfileKey();
    const QString storedName = component->GetStored_Name();
    takeIdentity(component);
    OpenById(key);
    component->PutToStore(this);
    SaveAs(name);
    component->SetProfileKey(key);
    component->SetStored_Name(storedName);
}

bool TDProfile::ManageTemplates(IProfileStored *component)
{
    takeIdentity(component);
    Idn = component->GetProfileKey();
    QString chosen;
    const bool picked = ProfileDialogs().TemplateManager &&
        ProfileDialogs().TemplateManager(this, true, UserIdn, Kind, IdStored, chosen);
    if (picked) {
        if (findByIdn(chosen) < 0) {
            const auto res = selectProfiles(AddSQLWhere(SelectProfile, QStringLiteral("idn = '%1' ").arg(esc(chosen))));
            if (res->RowCount() > 0)
                m_rows.push_back(rowFrom(*res, 0));
        }
        const int i = findByIdn(chosen);
        if (i >= 0) {
            const QString key = component->GetProfileKey();
            const QString storedName = component->GetStored_Name();
            m_current = i;
            LoadInto(component);
            component->SetProfileKey(key);
            component->SetStored_Name(storedName);
        }
    }
    ApplyUpdates();
    return picked;
}

void TDProfile::SaveAsTemplatePrompt(IProfileStored *component)
{
    IDBScreenApplication *screen = ScreenApplication();
    QString name = QStringLiteral("Wzorzec 1");
    if (!screen || !screen->InputQuery(QStringLiteral("Zapisz profil jako..."), QStringLiteral("Podaj nazwę:"), name))
        return;
    if (name == DefaultProfileName) {
        screen->ShowMessageText(QStringLiteral("Nie można utworzyć wzorca o nazwie \"<domyślny>\""));
        return;
    }
    component->PutToStore(this);
    SaveAs(name);
    ApplyUpdates();
}

bool TDProfile::BrowseTemplates(IProfileStored *component)
{
    takeIdentity(component);
    QString chosen;
    const bool result = ProfileDialogs().TemplateManager &&
        ProfileDialogs().TemplateManager(this, false, UserIdn, Kind, IdStored, chosen);
    ApplyUpdates();
    return result;
}

TProfileDialogs &ProfileDialogs()
{
    static TProfileDialogs dialogs;
    return dialogs;
}

TProfileFactory &ProfileFactory()
{
    static TProfileFactory factory = [] {
        TDProfile *p = TVqInterfacedComponent::CreateRefCounted<TDProfile>(nullptr);
        // The shared pointer holds the store's one reference.
        p->_AddRef();
        return std::shared_ptr<IProfile>(p, [](IProfile *ip) { static_cast<TDProfile *>(ip)->_Release(); });
    };
    return factory;
}

namespace {
std::shared_ptr<IProfile> &profilesSlot()
{
    static std::shared_ptr<IProfile> s;
    return s;
}
}   // namespace

IProfile *Profiles() { return profilesSlot().get(); }

void SetProfiles(std::shared_ptr<IProfile> profiles) { profilesSlot() = std::move(profiles); }
