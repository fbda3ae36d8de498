/*
 * Serves the persons register: edits persons, answers queries about them, builds their e-mail
 * address lists and keeps the logged person's identity in step with the server session. That
 * identity is cached in members which RightsChanged reloads before it broadcasts a message; when
 * the message arrives, PublishSession copies them to the global values and session variables.
 * GUI_Edit sends group rows to the groups place and leaves the rest to the base class.
 * OpenEditShell must have loaded the edit shell before GUI_ExecuteEditor shows the editor.
 */
#include "parties/registers/windows/DBPlacesHR.h"

#include "parties/registers/windows/DBPlacesGrupyHR.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/registers/windows/DBPlacesPartiesRegisters.h"

#include "parties/persons/ChoiceOsoby.h"
#include "parties/persons/D_HR.h"
#include "parties/persons/GrupyHR.h"
#include "parties/persons/PersonAddress.h"
#include "parties/persons/PersonPrivateData.h"
#include "parties/persons/PersonRecord.h"
#include "parties/persons/PersonsLogging_p.h"
#include "parties/persons/ShellEHR.h"
#include "parties/persons/ShellHR.h"

#include "parties/registers/windows/FDBCHR.h"
#include "parties/registers/windows/EHR.h"
#include "parties/registers/windows/ENewHRWizard.h"
#include "parties/registers/windows/EChoiceOsoby.h"

#include "bases/F_DBChild.h"
#include "bases/Places.h"
#include "grids/F_GridList.h"
#include "user/IUser60.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/SystemInfo.h"
#include "settings/RegKelt.h"

#include <QAction>
#include <QScopeGuard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QMenu>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Null without a connection object, otherwise a dataset the caller owns. Callers have to allow for
// null as well as for an empty result.
std::unique_ptr<TClientDataSet> hrOpenBound(const QString &sql, const TParams &params)
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->OpenQueryOwned(sql, &params) : nullptr;
}

// The single parameter g matches :g in the statements of this file; GetContactAddress adds a
// second one to the same set.
TParams hrKeyParam(const QString &key)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetAsString(key);
    return p;
}

// Without a settings store the caller's default is the answer, so each call has to name a default
// that suits a station with no settings.
bool hrSettingOn(const QString &key, bool byDefault, const QString &section)
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadBool(key, byDefault, section) : byDefault;
}

// The e-mail addresses of persons, the columns of the address list.
const QString HrPersonMailColumns =
    u"select '0' as checked, KO.Nazwa as KontrNazwa, if (K.kontrGUID<>'', 1, 2) as typ, "
    "concat(O.Nazwisko,' ', O.Imiona) as name, REPLACE(K.adres,\"'\",\"\") as email, K.newsletter, K.priorytet, "
    "K.opis as opis, K.KontrGUID, K.OsobaGUID, O.stanowisko "_s;

}   // namespace

// The same browse shell goes to the base class and to m_shell, which keeps its TShellHR type for
// the counterparty filter and list.
TDBPlacesHR::TDBPlacesHR(TShellHR *Shell, TShellEHR *EditShell)
    : TDBPlacesSlowniki(PlaceSysId, Shell, Caption, false), m_shell(Shell), m_editShell(EditShell)
{
    setObjectName(u"DBPlacesHR"_s);
}

TDBPlacesHR::~TDBPlacesHR() = default;

// ------------------------------------------------------------------ the logged person

void TDBPlacesHR::loadLoggedPerson()
{
    // Cleared before anything is read, so a user without a person, or one whose row is not found,
    // does not inherit the previous user's data.
    m_loggedGUID.clear();
    m_loggedGroup.clear();
    m_loggedName.clear();
    m_loggedDzial.clear();
    QString person;
    // The person's key is known only to TIUser60. With no user, or a user of another class, the
    // cast gives null and the members stay empty.
    if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
        person = user->GetPersonGUID();
    if (person.isEmpty())
        return;
    try {
        auto row = hrOpenBound(u"SELECT GUID, ugrpGUID, CONCAT(Nazwisko, ' ', Imiona) As NazwiskoImie, nazwa_dzialu "
                             "FROM osoby WHERE GUID = :g"_s,
                             hrKeyParam(person));
        if (!row || row->IsEmpty())
            return;
        m_loggedGUID = row->FieldByName(u"GUID"_s)->AsString();
        m_loggedGroup = row->FieldByName(u"ugrpGUID"_s)->AsString();
        m_loggedName = row->FieldByName(u"NazwiskoImie"_s)->AsString();
        m_loggedDzial = row->FieldByName(u"nazwa_dzialu"_s)->AsString();
    } catch (const Exception &e) {
        // Logged and not passed on, so RightsChanged still goes on to its broadcast after a failed
        // read.
        qCWarning(lcPersons) << "Nie odczytano danych zalogowanej osoby:" << e.Message();
    }
}

void TDBPlacesHR::RightsChanged()
{
    TDBPlacesSlowniki::RightsChanged();
    loadLoggedPerson();
    // Sent last: whoever handles the message, PublishSession included, needs the members that were
    // loaded just above.
    Places().Broadcast(this, PlacesOsobaRecChangedCrm);
}

void TDBPlacesHR::HandlePlacesMessage(QObject *Sender, const Variant &Message, const Variant &First,
                                      const Variant &Second, bool &Handled)
{
    // The name of the message travels in First. The first name leads to a broadcast of the second,
    // and the second only publishes, so the two do not call each other in a circle. Neither
    // reaches the base class.
    const QString name = VarToStr(First);
    if (name == PlacesOsobaRecChanged)
        RightsChanged();
    else if (name == PlacesOsobaRecChangedCrm)
        PublishSession();
    else
        TDBPlacesSlowniki::HandlePlacesMessage(Sender, Message, First, Second, Handled);
}

void TDBPlacesHR::PublishSession()
{
    // With no person read, the global values keep what they held. A person without a group is
    // shown to the program as belonging to AllGroupGUID, while the session variable below takes
    // the group as stored.
    if (!m_loggedGUID.isEmpty()) {
        LoggedOsobaGUID() = m_loggedGUID;
        LoggedUgrpGUID() = m_loggedGroup.isEmpty() ? AllGroupGUID : m_loggedGroup;
        LoggedOsobaName() = m_loggedName;
        LoggedOsobaDzial() = m_loggedDzial;
    }
    IConnectSupport *work = ConnectSupport();
    // The global values above are set even without a connection; everything from here on needs the
    // server.
    if (!work || !work->GetConnection())
        return;
    QString login;
    if (IUser *user = CurrentUser())
        login = user->GetLogin();
    // The station's texts as they are; each value escaped by the work
    // object, which sets them again on every new session.
    std::vector<std::pair<const char *, QString>> values = {{"CurrMyCompNameStr", GetLocalComputerNameText()},
                                                            {"CurrMyIPOnly", GetLocalIPAddress()},
                                                            {"CurrMACAddresses", GetMACAddressText(QString())},
                                                            {"CurrLogin", login}};
    // Without a person read the logon's values stay as the logon set them.
    if (!m_loggedGUID.isEmpty()) {
        values.emplace_back("CurrOsobaGUID", m_loggedGUID);
        values.emplace_back("CurrugrpGUID", m_loggedGroup);
    }
    // A reference, so the changes below go into the work object's own list, the one it replays on
    // a new session.
    QStringList &variables = work->GetSessionVariables();
    for (const auto &[name, value] : values) {
        const QString key = QString::fromLatin1(name);
        // The old line is removed before the new one is added, so repeated calls leave one line
        // for each name. The '=' is part of the match: CurrLogin removes "CurrLogin=jan" but would
        // leave a line beginning "CurrLoginX=".
        variables.erase(std::remove_if(variables.begin(), variables.end(),
                                       [&key](const QString &line) { return line.startsWith(key + u'='); }),
                        variables.end());
        variables << key + u'=' + value;
        // Each variable has its own try, so a failure on one does not keep the others from being
        // set. Its line is already in the list by then.
        try {
            // The arg overload with two strings fills both markers in one pass, so a "%1" inside
            // the value stays as text. Two chained calls would replace it.
            work->ExecSQL(u" set @session.%1 = %2 "_s.arg(key, ConnectionQuotedText(value)), false);
        } catch (const Exception &e) {
            qCWarning(lcPersons) << "Nie ustawiono zmiennej sesji" << key << e.Message();
        }
    }
    // The server replaces the person, group and login with its own session's.
    try {
        // Must follow the loop: run earlier, the values the procedure puts in place would be
        // overwritten by the ones set there.
        if (work->IsVersionAbove5())
            work->ExecSQL(u"CALL SetGlobals()"_s, false);
        work->ExecSQL(u"set names 'cp1250' "_s, false);
    } catch (const Exception &e) {
        qCWarning(lcPersons) << "SetGlobals:" << e.Message();
    }
}

// All four come back empty while no person is loaded. The group is the stored one, without the
// AllGroupGUID substitute that PublishSession uses.
void TDBPlacesHR::GetLoggedPerson(QString &GUID, QString &Group, QString &Dzial, QString &Name) const
{
    GUID = m_loggedGUID;
    Group = m_loggedGroup;
    Dzial = m_loggedDzial;
    Name = m_loggedName;
}

// ------------------------------------------------------------------ editing

bool TDBPlacesHR::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    // Resolved here for the group test and the groups place; the base class gets the caller's Key
    // unchanged.
    const QString key = IsEmptyPlaceKey(Key) ? VarToStr(GetCurrentKey()) : VarToStr(Key);
    if (Mode == pemEdit && !key.isEmpty()) {
        int kind = -1, groupType = 0;
        if (auto row = hrOpenBound(u"SELECT rodzaj, group_type FROM osoby WHERE GUID = :g"_s, hrKeyParam(key));
            row && !row->IsEmpty()) {
            kind = row->FieldByName(u"rodzaj"_s)->AsInteger();
            groupType = row->FieldByName(u"group_type"_s)->AsInteger();
        }
        // A row with group_type 2 goes to the groups place if that is registered. The warning and
        // false are left for a row that is a group by rodzaj alone, and for group_type 2 while
        // there is no groups place. With group_type 0 and another rodzaj the edit goes on to the
        // base class.
        if (groupType == 2 || kind == orGroup) {
            if (TDBPlacesGrupyHR *groups = PlaceGrupyHR(); groups && groupType == 2) {
                // The groups place rereads its own list only, so the row in the persons list has
                // to be refreshed here.
                const bool done = groups->GUI_Edit(Variant(key), pemEdit, Context, Option);
                if (done)
                    RefreshKey(Variant(key));
                return done;
            }
            ScreenWarning(GroupEditWarning);
            return false;
        }
    }
    return TDBPlacesSlowniki::GUI_Edit(Key, Mode, Context, Option);
}

bool TDBPlacesHR::GUI_ExecuteEditor()
{
    TDataSet *ds = m_editShell ? m_editShell->GetDataSet() : nullptr;
    TField *kind = ds && ds->Active() ? ds->FindField(u"rodzaj"_s) : nullptr;
    // Tests the record the edit shell really holds, because GUI_Edit looks at the kind only in
    // edit mode and a caller may open the shell without it.
    if (kind && kind->AsInteger() == orGroup) {
        ScreenWarning(GroupEditWarning);
        return true;
    }
    // After the wizard the answer is true even if the editor is cancelled, because the person
    // already exists by then.
    return ExecutePersonEditor(m_editShell, m_editShell->GetKeyValue()) || m_createdByWizard;
}

void TDBPlacesHR::GetKeyDisplayText(const Variant &Key, QString &Text)
{
    Text.clear();
    const QString key = VarToStr(Key);
    if (key.isEmpty())
        return;
    if (auto row = hrOpenBound(u"SELECT Concat(Nazwisko, Concat(' ', Imiona)) As NazwiskoImiona FROM osoby "
                             "WHERE GUID = :g"_s,
                             hrKeyParam(key));
        row && !row->IsEmpty())
        Text = row->FieldByName(u"NazwiskoImiona"_s)->AsString();
}

TPersistentDataSetShell *TDBPlacesHR::GetEditShell() { return m_editShell; }

bool TDBPlacesHR::OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    EditMode = Mode;
    // Reset on every opening; otherwise a cancelled edit that follows a wizard run would still be
    // reported as done.
    m_createdByWizard = false;
    if (Mode == pemNew) {
        // A new person comes from the new-person wizard (for the view's
        // counterparty, the own firm for its view), which may also give an
        // existing person; the editor then opens on that person.
        const QString kontrah = m_newPersonFor.isEmpty() ? GetKontrahFilter() : m_newPersonFor;
        QString guid;
        // Both a true result and a key are required, so a wizard that ends without a person
        // refuses the opening. An empty counterparty is passed on as KontrahFilterAll.
        if (!TENewHRWizard::RunWizard(TENewHRWizard::nhmKontrah, kontrah.isEmpty() ? KontrahFilterAll : kontrah,
                                    QString(), QString(), QString(), guid) ||
            guid.isEmpty())
            return false;
        m_createdByWizard = true;
        if (m_shell && m_shell->IsActive()) {
            // The person may belong to a counterparty that had none before, so the list of
            // counterparties with persons is dropped; GetKontrahWithPersons builds it when asked.
            m_shell->FreeKontrahList();
            RefreshKey(Variant(guid));
        }
        // Opened for editing although EditMode says pemNew: the wizard has given a person who
        // exists, and a second new record must not be started.
        return OpenOwnEditShell(m_editShell, Variant(guid), pemEdit);
    }
    Q_UNUSED(Context) Q_UNUSED(Option)
    return OpenOwnEditShell(m_editShell, Key, Mode);
}

int TDBPlacesHR::GUI_ShowDictionary(int Mode, const QString &WindowCaption)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    return ShowBrowseWindowModal(
        GetSysId(), shell->GetDataSet(), [this] { return new TFDBCHR(this); }, Mode, true, shell,
        WindowCaption.isEmpty() ? TFDBCHR::WindowCaption : WindowCaption);
}

// ------------------------------------------------------------------ persons

QString TDBPlacesHR::GetKontrahFilter() const { return m_shell ? m_shell->KontrahFilter() : QString(); }

// The returned dataset belongs to the shell, which drops it in FreeKontrahList after a wizard run
// or a newly made representative. Fetch it again rather than keep the pointer.
TClientDataSet *TDBPlacesHR::GetKontrahWithPersons()
{
    if (!m_shell)
        return nullptr;
    m_shell->BuildKontrahList();
    return m_shell->KontrahList();
}

void TDBPlacesHR::SetKontrahFilter(const QString &KontrGUID)
{
    if (m_shell)
        m_shell->SetKontrahFilter(KontrGUID);
}

bool TDBPlacesHR::GetPersonInfo(const QString &GUID, TPersonInfo &Info)
{
    // Emptied first, so after a false result the caller does not see the data of an earlier
    // person.
    Info = TPersonInfo();
    if (GUID.isEmpty())
        return false;
    // The left join keeps a person without a counterparty in the result; only the symbol and name
    // are then missing.
    auto row = hrOpenBound(u"SELECT O.GUID, CONCAT(O.Nazwisko, ' ', O.Imiona) As NazwiskoImie, O.KontrGUID, "
                         "O.nazwa_dzialu, K.Symbol, K.Nazwa, O.Stawka_h, O.Rodzaj FROM osoby O "
                         "LEFT JOIN kontrah K ON O.KontrGUID = K.GUID WHERE O.GUID = :g"_s,
                         hrKeyParam(GUID));
    if (!row || row->IsEmpty())
        return false;
    Info.GUID = row->FieldByName(u"GUID"_s)->AsString();
    Info.Name = row->FieldByName(u"NazwiskoImie"_s)->AsString();
    Info.KontrGUID = row->FieldByName(u"KontrGUID"_s)->AsString();
    Info.Dzial = row->FieldByName(u"nazwa_dzialu"_s)->AsString();
    Info.KontrSymbol = row->FieldByName(u"Symbol"_s)->AsString();
    Info.KontrNazwa = row->FieldByName(u"Nazwa"_s)->AsString();
    Info.StawkaH = row->FieldByName(u"Stawka_h"_s)->AsFloat();
    Info.Rodzaj = row->FieldByName(u"Rodzaj"_s)->AsInteger();
    return true;
}

// Empty both for an unknown person and for one without a counterparty; GUI_EditPersonKontrah
// answers both with the same message.
QString TDBPlacesHR::GetPersonKontrGUID(const QString &GUID)
{
    if (GUID.isEmpty())
        return QString();
    auto row = hrOpenBound(u"SELECT O.KontrGUID FROM osoby O WHERE O.GUID = :g"_s, hrKeyParam(GUID));
    return row && !row->IsEmpty() ? row->FieldByName(u"KontrGUID"_s)->AsString() : QString();
}

// The leading :: selects the free function; without it the method would call itself.
bool TDBPlacesHR::ChoosePersons(TChoiceOsoby &Choice) { return ::ChoosePersons(Choice); }

bool TDBPlacesHR::EnsureRepresentative(const QString &KontrGUID)
{
    // The person is not needed here. The result means that a representative was made by this call,
    // not that one exists.
    QString person;
    return GetRepresentative(KontrGUID, person);
}

// PersonGUID is filled whether the representative was found or made, and the result is true only
// when one was made. For a representative already there, the procedure gives Created 0, so
// PersonGUID is set and the result is false. To learn whether there is one, test PersonGUID.
bool TDBPlacesHR::GetRepresentative(const QString &KontrGUID, QString &PersonGUID)
{
    PersonGUID.clear();
    if (KontrGUID.isEmpty())
        return false;
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetAsString(KontrGUID);
    auto row = hrOpenBound(u"CALL hr_kontrah_representative(:k)"_s, p);
    if (!row || row->IsEmpty())
        return false;
    PersonGUID = row->FieldByName(u"OsobaGUID"_s)->AsString();
    const bool created = row->FieldByName(u"Created"_s)->AsInteger() != 0;
    // The new person can change which counterparties have persons, so the list is dropped even
    // while the browse shell is closed. Only an active shell is reread and moved to the new row.
    if (created && m_shell) {
        m_shell->FreeKontrahList();
        if (m_shell->IsActive()) {
            m_shell->ReopenAndRelocate();
            m_shell->LocateKeyValue(Variant(PersonGUID));
        }
    }
    return created;
}

bool TDBPlacesHR::GUI_ChooseKontrahRepresentative(QString &Key)
{
    TDBPlacesKontrahent *kontrah = PlaceKontrahent();
    Variant key(Key);
    if (!kontrah || !kontrah->GUI_Choice(key, u"Szukaj kontrahenta"_s) || VarToStr(key).isEmpty())
        return false;
    Key = VarToStr(key);
    QString person;
    // The result is not tested, since false also stands for a representative who was there before.
    // The choice of the counterparty alone decides what this method returns.
    GetRepresentative(Key, person);
    return true;
}

bool TDBPlacesHR::GUI_EditPersonKontrah(const QString &GUID)
{
    if (GUID.isEmpty())
        return false;
    const QString kontr = GetPersonKontrGUID(GUID);
    TDBPlacesKontrahent *kontrah = PlaceKontrahent();
    if (kontr.isEmpty() || !kontrah) {
        ScreenInfo(NoKontrahMessage);
        return false;
    }
    if (!kontrah->GUI_EditAsPerson(Variant(kontr), pemEdit, Variant()))
        return false;
    // The row shows the counterparty's name.
    RefreshKey(Variant(GUID));
    return true;
}

bool TDBPlacesHR::GUI_NewPersonFor(const QString &KontrGUID)
{
    // Carries the counterparty past GUI_Edit, which has no parameter for it, to OpenEditShell,
    // where it takes precedence over the list's filter. The guard clears it on every way out,
    // exceptions included; left set, it would also apply to the next ordinary New.
    m_newPersonFor = KontrGUID;
    const auto clear = qScopeGuard([this] { m_newPersonFor.clear(); });
    return GUI_Edit(Variant(), pemNew, Variant(), 0);
}

QString TDBPlacesHR::EditedKey() const { return m_editShell ? VarToStr(m_editShell->GetKeyValue()) : QString(); }

QString TDBPlacesHR::GetEmployeeListSQL() const
{
    // The setting picks the source: the employees table, or the members of group OSOBY_ST. Both
    // statements return the same columns but in a different order, so read them by name. Only the
    // first one sorts.
    if (hrSettingOn(EmployeesFromPracownikSetting, false, u"ST"_s))
        return u"select o.Imiona, o.Nazwisko, o.GUID, concat(o.Nazwisko,\" \",o.Imiona) as NazwiskoImie, o.idnuser "
               "from Pracownicy P join osoby o ON o.GUID=P.GUID WHERE (P.CzyObecniePracuje=1) "
               "ORDER BY o.Nazwisko, o.imiona"_s;
    // The last condition leaves out the row in which the group is entered as its own member.
    return u" select o.Imiona, o.Nazwisko, o.GUID, o.idnuser, concat(o.Nazwisko,\" \",o.Imiona) as NazwiskoImie "
           " from osoby o, grupy_osob g  WHERE g.osobaguid=o.guid  AND  g.grupaGUID = 'OSOBY_ST' "
           "AND g.osobaguid <> 'OSOBY_ST' "_s;
}

std::unique_ptr<TClientDataSet> TDBPlacesHR::OpenEmployeeList()
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->OpenQueryOwned(GetEmployeeListSQL()) : nullptr;
}

QString TDBPlacesHR::GetContactAddress(const QString &GUID, int Medium)
{
    if (GUID.isEmpty())
        return QString();
    TParams p = hrKeyParam(GUID);
    p.CreateParam(ftInteger, u"m"_s).SetValue(Variant(Medium));
    // Among active, non-empty addresses of the medium the one with the highest priorytet wins.
    // Media 0, 1, 2 and 5 are formatted by PIM_PhoneNumber; any other, such as the e-mail medium
    // 3, comes back as stored.
    auto row = hrOpenBound(u"SELECT IF(k.typ_medium in (0,1,2,5),PIM_PhoneNumber('FMT1', k.adres, k.typ_medium), "
                         "k.adres ) as adres FROM kontakty k WHERE osobaGUID = :g and typ_medium = :m and "
                         "nieaktywny=0 and adres<>'' order by priorytet DESC limit 1"_s,
                         p);
    return row && !row->IsEmpty() ? row->FieldByName(u"adres"_s)->AsString() : QString();
}

QString TDBPlacesHR::GetPostalAddress(const QString &GUID, const QString &Kind, bool KeepPolishLetters,
                                      const QString &Format, TDataSet *DataSet)
{
    if (GUID.isEmpty() && !DataSet)
        return QString();
    // Declared outside the branch because row may point into it until the address has been
    // formatted.
    std::unique_ptr<TClientDataSet> own;
    TDataSet *row = DataSet;
    // With both a dataset and a GUID the dataset is moved to that person and left there. With a
    // dataset alone its current row is used, and with a GUID alone the row is read from the
    // server.
    if (DataSet && !GUID.isEmpty()) {
        if (!DataSet->Locate(u"GUID"_s, Variant(GUID)))
            return QString();
    } else if (!DataSet) {
        // The residence address comes from the view of the confidential
        // data: empty for a user without the right to it.
        own = hrOpenBound(u"SELECT %1, %2 FROM osoby O%3 WHERE O.GUID = :g"_s.arg(
                              PersonPublicColumns(ConnectSupport(), u"O"_s), PersonPrivateSelect(u"P"_s),
                              PersonPrivateJoin(u"O"_s, u"P"_s)),
                          hrKeyParam(GUID));
        if (!own || own->IsEmpty())
            return QString();
        row = own.get();
    }
    return PostalAddressOfRow(row, Kind, KeepPolishLetters, Format,
                              hrSettingOn(u"Szukaj_adresu_gdy_brak_AMEL"_s, true, u"Place"_s));
}

QString TDBPlacesHR::FormatAddress(const QString &Street, const QString &House, const QString &Flat,
                                   const QString &PostCode, const QString &Town, const QString &PostOffice,
                                   bool LineBreak, bool Split)
{
    return FormatFreeAddress(Street, House, Flat, PostCode, Town, PostOffice, LineBreak, Split,
                             hrSettingOn(u"Numer_domu_po_lamaniu"_s, false, QString()));
}

std::unique_ptr<TClientDataSet> TDBPlacesHR::GetMailAddressDataSet(bool OnlyFirst, const QString &GUID,
                                                                 bool WithDialog)
{
    // An empty GUID means the list's current person. If there is none either, the query is skipped
    // and the choice gets an empty list.
    const QString key = GUID.isEmpty() ? VarToStr(GetCurrentKey()) : GUID;
    auto list = TDBPlacesKontrahent::CreateMailAddressList();
    if (!key.isEmpty()) {
        // typ is 1 for an address tied to a counterparty and 2 for the rest, so the former come
        // first, then the higher priorytet. LIMIT 1 therefore keeps the top address of that order:
        // a typ 1 row with priorytet 0 wins over a typ 2 row with priorytet 5.
        auto rows = hrOpenBound(HrPersonMailColumns +
                                  u"from kontakty K left join osoby O on O.GUID=K.osobaGUID left join kontrah KO on "
                                  "KO.GUID=K.kontrGUID where K.osobaguid = :g and K.typ_medium=3 AND "
                                  "IFNULL(O.nieaktywny,0)=0 order by typ,K.priorytet DESC, name"_s +
                                  (OnlyFirst ? u" LIMIT 1"_s : QString()),
                              hrKeyParam(key));
        TDBPlacesKontrahent::AppendMailAddressRows(list.get(), rows.get(), false);
    }
    if (!TDBPlacesKontrahent::ChooseInMailAddressList(list.get(), WithDialog))
        return nullptr;
    return list;
}

std::unique_ptr<TClientDataSet> TDBPlacesHR::GetMailAddressesOf(TDataSet *Persons, const QString &KeyField,
                                                              const QString &ExtraField, bool WithDialog)
{
    auto list = TDBPlacesKontrahent::CreateMailAddressList();
    // The persons in the dataset's order, each once with its extra text.
    QJsonArray persons;
    QSet<QString> seen;
    if (Persons && Persons->Active()) {
        // The key column is required, while the extra one may be unnamed or absent and then counts
        // as empty text.
        TField *key = Persons->FieldByName(KeyField);
        TField *more = ExtraField.isEmpty() ? nullptr : Persons->FindField(ExtraField);
        // Moves the caller's dataset and leaves it at its end; the former position is not
        // restored.
        for (Persons->First(); !Persons->Eof(); Persons->Next()) {
            const QString guid = key->AsString();
            // Rows without a key are skipped, and for a repeated person the first row decides both
            // the position and the extra text.
            if (guid.isEmpty() || seen.contains(guid))
                continue;
            seen.insert(guid);
            persons.append(QJsonArray{guid, more ? more->AsString() : QString()});
        }
    }
    if (!persons.isEmpty()) {
        // Every person's addresses in one statement, in the dataset's order,
        // each name followed by the extra text in parentheses.
        TParams p;
        // All persons travel as one bound JSON text. G1 with the text "boss" and G2 without one
        // become [["G1","boss"],["G2",""]]; JSON_TABLE numbers them 1 and 2 in lp, which restores
        // the dataset's order, and only the name of G1 gets " (boss)" added.
        p.CreateParam(ftString, u"persons"_s)
            .SetAsString(QString::fromUtf8(QJsonDocument(persons).toJson(QJsonDocument::Compact)));
        auto rows = hrOpenBound(
            u"select '0' as checked, KO.Nazwa as KontrNazwa, if (K.kontrGUID<>'', 1, 2) as typ, "
            "CONCAT(concat(O.Nazwisko,' ', O.Imiona), IF(IFNULL(j.x, '') <> '', CONCAT(' (', j.x, ')'), '')) as name, "
            "REPLACE(K.adres,\"'\",\"\") as email, K.newsletter, K.priorytet, K.opis as opis, K.KontrGUID, K.OsobaGUID, "
            "O.stanowisko from JSON_TABLE(:persons, '$[*]' COLUMNS (lp FOR ORDINALITY, g VARCHAR(38) PATH '$[0]', "
            "x VARCHAR(250) PATH '$[1]')) j join kontakty K on K.osobaGUID = j.g left join osoby O on "
            "O.GUID=K.osobaGUID left join kontrah KO on KO.GUID=K.kontrGUID where K.typ_medium=3 AND "
            "IFNULL(O.nieaktywny,0)=0 order by j.lp, typ, K.priorytet DESC, name"_s,
            p);
        TDBPlacesKontrahent::AppendMailAddressRows(list.get(), rows.get(), true);
    }
    if (!TDBPlacesKontrahent::ChooseInMailAddressList(list.get(), WithDialog))
        return nullptr;
    return list;
}

bool TDBPlacesHR::ChooseMailAddresses(QString &Addresses, bool OnlyFirst, bool WithDialog, const QString &GUID)
{
    auto list = GetMailAddressDataSet(OnlyFirst, GUID, WithDialog);
    // A null list, which means the choice was not confirmed, ends here with false before any
    // address is collected.
    return list && TDBPlacesKontrahent::CollectCheckedAddresses(list.get(), Addresses, true, true);
}

bool TDBPlacesHR::SetIsRes(const QString &GUID, int Value)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection() || GUID.isEmpty())
        return false;
    // The statement uses question marks, so the values bind by position: the value must be created
    // before the key, and the names v and g play no part.
    TParams p;
    p.CreateParam(ftInteger, u"v"_s).SetValue(Variant(Value));
    p.CreateParam(ftString, u"g"_s).SetAsString(GUID);
    try {
        work->ExecuteWithParams(u" UPDATE osoby SET isRes = ? WHERE GUID = ? "_s, &p);
        // Means that the statement ran, not that a row was changed; a GUID with no matching person
        // also ends here.
        return true;
    } catch (const Exception &e) {
        qCWarning(lcPersons) << "SetIsRes:" << e.Message();
        return false;
    }
}

// ------------------------------------------------------------------ registration

TDBPlacesHR *PlaceHR() { return dynamic_cast<TDBPlacesHR *>(PartiesRegisterPlace(TDBPlacesHR::PlaceSysId)); }
