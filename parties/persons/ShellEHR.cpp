/*
 * Keeps one row of osoby consistent while it is edited and saves it with its confidential columns
 * and group rows. Opening the data set attaches change handlers that rebuild the given names and
 * address lines; posting rebuilds the addresses, the company name and the composed name.
 * ApplyChanges checks the NIP, fills a missing login, posts the row and then hooks the provider,
 * so that the extra writes use the connection of the row itself. It does not run CheckPesel, which
 * a caller has to call before saving when the PESEL matters.
 */
#include "parties/persons/ShellEHR.h"

#include "parties/persons/PersonPrivateData.h"
#include "parties/persons/PersonRecord.h"
#include "parties/persons/PersonsLogging_p.h"
#include "parties/persons/ShellHR.h"

#include "parties/numbers/NumberChecks.h"

#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "core/ScopeGuard.h"
#include "core/Variant.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QScopedValueRollback>

const QString TShellEHR::InvalidNipMessage = QStringLiteral("Niepoprawny numer NIP");
const QString TShellEHR::InvalidPeselMessage = QStringLiteral("Niepoprawny numer Pesel");
const QString TShellEHR::PeselClearedMessage =
    QStringLiteral("Niepoprawny numer Pesel.\rZostanie on w kartotece pracownika wyzerowany.");
const QString TShellEHR::DuplicatePeselWarning = QStringLiteral("Istnieje już osoba o takim numerze PESEL: ");
const QString TShellEHR::DuplicatePeselError = QStringLiteral("Istnieje już  osoba o takim numerze PESEL: ");
const QString TShellEHR::PeselDateMismatchMessage =
    QStringLiteral("Niezgodność pomiędzy numerem PESEL a datą urodzenia");
const QString TShellEHR::PeselUniquenessSetting = QStringLiteral("Poziom_kontroli_unikalnosci_PESEL");
const QString TShellEHR::PolishPostalCodeMask = QStringLiteral("!99-999;1;*");
// Each prefix is put before the same suffixes (Ulica, NrDomu, KodPocztowy and so on), so a new
// group works only if its columns follow that naming.
const QStringList TShellEHR::AddressPrefixes = {QStringLiteral("AZAM_"), QStringLiteral("AKOR_"),
                                                QStringLiteral("AMEL_")};

namespace {

constexpr int PolandCountryId = 1;

// The residence address parts whose change recomposes the addresses.
const char *const ResidenceParts[] = {"KodPocztowy", "Miejscowosc", "Kraj", "Wojewodztwo", "Powiat",
                                      "GminaDzielnica", "Ulica", "NrDomu", "nrMieszkania"};

// Drops separators and blanks: "123-456-78-90" gives "1234567890".
QString digitsOf(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

}   // namespace

TShellEHR::TShellEHR(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellEHR"));
}

// Gives nullptr also when the master shell is of another class, so callers have to test the
// result.
TShellHR *TShellEHR::PersonsBrowse() const { return qobject_cast<TShellHR *>(MasterShell); }

QString TShellEHR::text(const QString &Field) const
{
    // A missing data set or field reads as an empty text, the same as an empty value.
    const TField *f = GetDataSet() ? GetDataSet()->FindField(Field) : nullptr;
    return f ? f->AsString() : QString();
}

void TShellEHR::setText(const QString &Field, const QString &Value)
{
    // An equal value is not written, so the field's OnChange does not fire and the row gets no
    // needless change. Read-only fields are passed over, which lets ComposeAddresses run for a
    // user without the right to AZAM_Adres.
    if (TField *f = GetDataSet() ? GetDataSet()->FindField(Field) : nullptr)
        if (!f->ReadOnly() && f->AsString() != Value)
            f->SetAsString(Value);
}

void TShellEHR::ensureEditing()
{
    // Only a browsed row is switched to editing; a row being inserted keeps its state.
    TDataSet *ds = GetDataSet();
    if (ds && ds->State() == dsBrowse)
        ds->Edit();
}

void TShellEHR::postRow()
{
    TDataSet *ds = GetDataSet();
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
}

// Both joins are left joins, so a person without a counterparty, or one for whom osoby_poufne
// gives no row, is still read.
void TShellEHR::GetDefaultSQL(QString &sql)
{
    // The confidential columns come from osoby_poufne: the save writes the
    // rest of the row to osoby and these through osoby_poufne_zapisz.
    sql = QStringLiteral("SELECT %1, K.Nazwa As KontrNazwa, %2 FROM osoby O  LEFT JOIN kontrah K ON K.GUID = O.KontrGUID")
              .arg(PersonPublicColumns(ConnectSupport(), QStringLiteral("O")), PersonPrivateSelect(QStringLiteral("P"))) +
          PersonPrivateJoin(QStringLiteral("O"), QStringLiteral("P"));
    SQLStage = ssNone;
}

void TShellEHR::InitNewPerson(TDataSet *DataSet)
{
    if (!DataSet)
        return;
    // Defaults for columns the data set does not have are skipped.
    const auto set = [DataSet](const char *name, const Variant &value) {
        if (TField *f = DataSet->FindField(QString::fromLatin1(name)))
            f->SetAsVariant(value);
    };
    if (const TShellHR *browse = PersonsBrowse()) {
        const QString filter = browse->KontrahFilter();
        // The filter can also hold the markers for all counterparties or the own firm; these are
        // no GUID and must not reach kontrGUID.
        if (!filter.isEmpty() && filter != KontrahFilterAll && filter != KontrahFilterOwnFirm)
            set("kontrGUID", Variant(filter));
    }
    // With plec at 0 a new person is titled "Pani" by ComposedName until the sex is changed.
    for (const char *zero : {"pracownik", "plec", "administrator", "user_type", "nieaktywny", "priorytet",
                             "ToPracownik", "ToZleceniobiorca", "ProwadziDzialalnosc"})
        set(zero, Variant(0));
    set("rodzaj", Variant(int(orPerson)));
    set("korespondencja", Variant(1));
    set("obywatelstwo", Variant(QStringLiteral("polskie")));
    set("narodowosc", Variant(QStringLiteral("polska")));
}

// The contacts are removed by a statement of their own as soon as the row is about to be deleted,
// not through ApplyChanges.
void TShellEHR::DeleteContacts(TDataSet *DataSet)
{
    const TField *guid = DataSet ? DataSet->FindField(QStringLiteral("GUID")) : nullptr;
    IConnectSupport *work = ConnectSupport();
    if (!guid || guid->AsString().isEmpty() || !work)
        return;
    try {
        work->ExecSQL(QStringLiteral("delete from kontakty where osobaGUID = %1").arg(ConnectionQuotedText(guid->AsString())));
    } catch (const std::exception &e) {
        // The person goes anyway; contacts left behind belong to nobody shown.
        qCInfo(lcPersons) << "Kontakty usuwanej osoby zostały:" << e.what();
    }
}

void TShellEHR::ComposeImiona(TField *)
{
    if (m_composingImiona)
        return;
    // Writing imiona fires ImionaChanged, which would call back here when the joined text is
    // empty. The flag stops that loop, and the rollback object resets it even if a field raises an
    // exception.
    const QScopedValueRollback guard(m_composingImiona, true);
    const QString first = text(QStringLiteral("Imie1")), second = text(QStringLiteral("Imie2"));
    QString joined = first;
    // The blank is added only between two names, so "Jan" alone stays "Jan".
    if (!first.isEmpty() && !second.isEmpty())
        joined += u' ';
    joined += second;
    ensureEditing();
    setText(QStringLiteral("imiona"), joined);
}

void TShellEHR::ImionaChanged(TField *Field)
{
    // A text typed into imiona is left alone, but the next change of Imie1 or Imie2 replaces it.
    if (m_composingImiona || !Field || !Field->AsString().isEmpty())
        return;
    ComposeImiona(Field);
}

void TShellEHR::ComposeAddresses()
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    ensureEditing();
    for (const QString &prefix : AddressPrefixes) {
        // The mask is set on every run, so changing the country from Poland to another one, or to
        // none, removes it again.
        if (TField *code = ds->FindField(prefix + QStringLiteral("KodPocztowy"))) {
            const TField *country = ds->FindField(prefix + QStringLiteral("Kraj"));
            code->SetEditMask(country && country->AsInteger() == PolandCountryId ? PolishPostalCodeMask : QString());
        }
    }
    // All three groups are rebuilt whichever part changed. Adres is not one of ResidenceParts, so
    // writing it does not start this method again.
    for (const QString &prefix : AddressPrefixes)
        setText(prefix + QStringLiteral("Adres"),
                BuildAddressLine(text(prefix + QStringLiteral("Ulica")), text(prefix + QStringLiteral("NrDomu")),
                                 text(prefix + QStringLiteral("nrMieszkania")),
                                 text(prefix + QStringLiteral("KodPocztowy")),
                                 text(prefix + QStringLiteral("Miejscowosc"))));
}

void TShellEHR::CopyKontrahName(TDataSet *)
{
    ComposeAddresses();
    const QString name = text(QStringLiteral("KontrNazwa"));
    // Without a counterparty's name, a company typed by hand is kept.
    if (!name.isEmpty())
        setText(QStringLiteral("Firma"), name);
}

QString TShellEHR::ComposedName() const
{
    const TField *kind = GetDataSet() ? GetDataSet()->FindField(QStringLiteral("rodzaj")) : nullptr;
    const TField *sex = GetDataSet() ? GetDataSet()->FindField(QStringLiteral("plec")) : nullptr;
    QString title = QStringLiteral("Grupa");
    // A row without the rodzaj field counts as a group; a person whose plec is 0 or absent is
    // "Pani".
    if (kind && kind->AsInteger() != orGroup)
        title = sex && sex->AsInteger() != 0 ? QStringLiteral("Pan") : QStringLiteral("Pani");
    return QStringLiteral("%1 %2 %3").arg(title, text(QStringLiteral("nazwisko")), text(QStringLiteral("imiona")));
}

bool TShellEHR::CheckNip()
{
    const QString nip = text(QStringLiteral("NrNIP"));
    if (nip.isEmpty())
        return true;
    // Only the digits are checked; the field keeps the separators as typed.
    const QString digits = digitsOf(nip);
    // A NIP has ten digits; one more is a typing error, not a part to ignore.
    if (digits.size() != 10) {
        ShowErrorText(InvalidNipMessage);
        return false;
    }
    bool valid = false;
    // An exception from the number check counts as an invalid number and does not reach the
    // caller.
    try {
        valid = IsValidNip(digits);
    } catch (const Exception &) {
        valid = false;
    }
    if (valid)
        return true;
    ShowErrorText(InvalidNipMessage);
    ensureEditing();
    setText(QStringLiteral("NrNIP"), QString());
    // Posting runs DataSetBeforePost, so the addresses and names are recomposed here as well.
    postRow();
    return false;
}

bool TShellEHR::CheckPesel(bool WarnDuplicate)
{
    const QString pesel = text(QStringLiteral("NrPesel"));
    // A number that is too short is refused but kept, so that it can be completed. A longer one
    // goes on to the full check below.
    if (!pesel.isEmpty() && pesel.size() < 11) {
        ShowErrorText(InvalidPeselMessage);
        return false;
    }
    if (!pesel.isEmpty()) {
        bool valid = false;
        try {
            valid = IsValidPesel(pesel);
        } catch (const Exception &) {
            valid = false;
        }
        if (!valid) {
            ShowErrorText(PeselClearedMessage);
            ensureEditing();
            setText(QStringLiteral("NrPesel"), QString());
            postRow();
            return false;
        }
    }
    IRegKelt *store = RegKelt();
    // Without a settings store the strict level 1 applies.
    const int level = store ? store->ReadInteger(PeselUniquenessSetting, 1, HRSettingsSection) : 1;
    IConnectSupport *work = ConnectSupport();
    // Any other level skips the queries altogether, not just the message.
    if (!pesel.isEmpty() && work && (level == 0 || level == 1)) {
        // The person's own GUID is excluded, otherwise a saved row would be reported as its own
        // duplicate. Deleted persons do not count.
        const QString others = QStringLiteral("NrPesel = %1 and Length(NrPesel)>0 and guid <> %2 and deleted = 0 ")
                                   .arg(ConnectionQuotedText(pesel), ConnectionQuotedText(text(QStringLiteral("GUID"))));
        int count = 0;
        // Read from osoby_poufne: the PESEL is compared only for a user with
        // the right to the persons' confidential data.
        work->GetInteger(QStringLiteral("select count(*) as ile from osoby_poufne where ") + others, QStringLiteral("ile"),
                         count);
        if (count > 0) {
            QString person, details;
            work->GetString(QStringLiteral("select concat(nazwisko, ' ', imiona) as osoba from osoby_poufne where  ") + others +
                                QStringLiteral(" limit 1 "),
                            QStringLiteral("osoba"), person);
            work->GetString(QStringLiteral("select CONCAT(info, IF(info <> '' AND kontrah_info <> '', '; ', ''),  "
                                           "kontrah_info) AS details  FROM osoby_info  WHERE guid = (select guid from "
                                           "osoby_poufne where  ") +
                                others + QStringLiteral(" limit 1) "),
                            QStringLiteral("details"), details);
            details = u'(' + details + u')';
            // Level 0 goes on to the birth-date check whether or not the warning is shown; level 1
            // ends here with a refusal.
            if (level == 0) {
                if (WarnDuplicate)
                    ScreenMessageBox(DuplicatePeselWarning + person, details, mbkWarning);
            } else {
                ShowErrorText(DuplicatePeselError + person, details);
                return false;
            }
        }
    }
    const TField *birth = GetDataSet() ? GetDataSet()->FindField(QStringLiteral("DataUrodzenia")) : nullptr;
    // An empty PESEL or an empty birth date passes, as there is nothing to compare.
    if (pesel.size() == 11 && birth && !birth->IsNull()) {
        const QDate date = DateTimeToQDate(birth->AsDateTime());
        // The date is turned into digits and compared as text: 1985-11-30 must give "851130", and
        // 2003-05-07 "032507" with the century in the month.
        if (PeselBirthPrefix(date) != pesel.left(6)) {
            ShowErrorText(PeselDateMismatchMessage);
            return false;
        }
    }
    return true;
}

void TShellEHR::PeselFromBirthDate()
{
    const TField *birth = GetDataSet() ? GetDataSet()->FindField(QStringLiteral("DataUrodzenia")) : nullptr;
    if (!birth || birth->IsNull())
        return;
    ensureEditing();
    // This replaces the whole number, so a complete PESEL is cut to six digits, and a year outside
    // 1800-2299 empties it. CheckPesel refuses the six digits until the other five are added.
    setText(QStringLiteral("NrPesel"), PeselBirthPrefix(DateTimeToQDate(birth->AsDateTime())));
}

int TShellEHR::ApplyChanges(int maxErrors)
{
    TDataSet *ds = GetDataSet();
    // The check comes before anything is posted; the 1 returned stands for one error, so the
    // caller sees a failed save.
    if (!text(QStringLiteral("NrNIP")).isEmpty() && !CheckNip())
        return 1;
    // The login is filled only for a row being edited or with changes waiting, so saving an
    // untouched person does not create a change.
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert || GetChangeCount() > 0) &&
        text(QStringLiteral("idnuser")).isEmpty()) {
        ensureEditing();
        setText(QStringLiteral("idnuser"), NewGUIDString());
        postRow();
    }
    // Edits still in the row have to be posted first, or they would be absent from the changes
    // that are applied.
    postRow();
    // A new row gets its group rows in the transaction that writes it: the
    // row and its memberships are saved together or not at all, and a failed
    // membership call fails the save with its reason.
    TClientDataSet *cds = GetClientDataSet();
    TDataSetProvider *provider = cds ? cds->Provider() : nullptr;
    // Without a provider there is nothing to hook, and the inherited save runs alone.
    if (!provider)
        return TClientDataSetBrowseShell::ApplyChanges(maxErrors);
    const TAfterUpdateRecordEvent previous = provider->AfterUpdateRecord;
    // The provider outlives this call, so its earlier handler is put back on every way out, an
    // exception included. Otherwise each save would wrap the handler once more.
    const TFinally restore([provider, previous] { provider->AfterUpdateRecord = previous; });
    provider->AfterUpdateRecord = [provider, previous](TComponent *sender, TDataSet *source, TDeltaRecord &delta,
                                                       TUpdateKind kind) {
        // A handler set earlier still runs, ahead of the writes added here.
        if (previous)
            previous(sender, source, delta, kind);
        TSQLConnection *conn = provider->DataSet() ? provider->DataSet()->SQLConnection() : nullptr;
        if (!conn)
            return;
        // Called for every kind of update; it returns by itself for a deleted row.
        SavePersonPrivateData(*conn, delta);
        if (kind != ukInsert)
            return;
        const int column = delta.IndexOf(QStringLiteral("GUID"));
        // An exception from either write is not caught here, so it leaves the handler and fails
        // the record's update.
        if (column >= 0)
            WritePersonOwnGroups(*conn, VarToStr(delta.Value(column)));
    };
    // The hook is still in place during this call: restore is destroyed only after the result has
    // been computed.
    return TClientDataSetBrowseShell::ApplyChanges(maxErrors);
}

void TShellEHR::DataSetAfterOpen(TDataSet *dataSet)
{
    // The inherited work comes first, then the fields of the newly opened data set get their flags
    // and handlers.
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    if (!dataSet)
        return;
    // The counterparty's name is read with the row, never written to osoby.
    if (TField *name = dataSet->FindField(QStringLiteral("KontrNazwa")))
        name->SetProviderFlags(TProviderFlags{});
    // The confidential data: read empty and not to be typed without the
    // right to them (the server would refuse their save).
    const bool secure = HasSecureDataAccess();
    // The flag is set in both directions, so reopening after the right was granted makes the
    // fields editable again.
    for (const QString &column : PersonConfidentialColumns)
        if (TField *f = dataSet->FindField(column))
            f->SetReadOnly(!secure);
    for (const char *name : {"Imie1", "Imie2"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(name)))
            f->OnChange = [this](TField *field) { ComposeImiona(field); };
    if (TField *f = dataSet->FindField(QStringLiteral("imiona")))
        f->OnChange = [this](TField *field) { ImionaChanged(field); };
    // Only the AZAM_ parts recompose at once; the AKOR_ and AMEL_ lines follow at the next
    // recomposition, at the latest when the row is posted.
    for (const char *part : ResidenceParts)
        if (TField *f = dataSet->FindField(QStringLiteral("AZAM_") + QString::fromLatin1(part)))
            f->OnChange = [this](TField *) { ComposeAddresses(); };
}

void TShellEHR::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    InitNewPerson(dataSet);
}

void TShellEHR::DataSetBeforeDelete(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetBeforeDelete(dataSet);
    DeleteContacts(dataSet);
}

void TShellEHR::DataSetBeforePost(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetBeforePost(dataSet);
    // The row is still in edit or insert state here, so the values set now are posted with it.
    CopyKontrahName(dataSet);
    // Built last, from the surname and given names as they will be stored.
    setText(QStringLiteral("NazwiskoImie"), ComposedName());
}
