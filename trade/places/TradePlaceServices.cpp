/*
 * Answers questions about stored documents and ledger lines and changes them over the current
 * database connection, leaving the larger changes to stored procedures. The class keeps no state:
 * a method that needs the server takes the connection through placesConnection(), binds its values
 * as named parameters and reduces the answer to a flag, a number or a small struct. A missing row
 * mostly becomes a neutral result such as false, 0 or -1, while OpeningBalance raises. Some
 * results feed other methods: SettlementAccountPrefixes gives the list that HasSettlementEntries
 * and GenerateFromEntries take, and PostingNumbers lists numbers that PostEntries accepts.
 * AdvanceRefusalOf reads a document and leaves the verdict to AdvanceRefusal.
 */
#include "trade/places/TradePlaceServices.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/ServerMarks.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "settings/RegKelt.h"

using namespace Qt::StringLiterals;

namespace {
// Turns a missing connection into an exception, so the callers can use the reference without a
// check of their own.
IConnectSupport &placesConnection()
{
    IConnectSupport *cs = ConnectSupport();
    if (!cs)
        throw Exception(u"Brak połączenia z bazą danych"_s);
    return *cs;
}

// The parameter is named guid, so a statement using it with a named placeholder has to write
// :guid.
TParams keyParam(const QString &Key)
{
    TParams params;
    params.CreateParam(ftString, u"guid"_s).SetValue(Key);
    return params;
}
}   // namespace

bool TradePlaceServices::IsSettlementKind(int Rodzaj)
{
    switch (Rodzaj) {
    case 43: case 44: case 48: case 49: case 55: case 56: case 88: case 89:
        return true;
    default:
        return false;
    }
}

bool TradePlaceServices::IsAdvanceKind(int Rodzaj)
{
    return Rodzaj == 5 || Rodzaj == 6 || Rodzaj == 23 || Rodzaj == 24;
}

// A missing or deleted document counts as not settled, since the query then leaves no value. A
// negative settled amount counts as settled, because the test is for a difference from zero.
bool TradePlaceServices::IsSettled(const QString &Key)
{
    const TParams params = keyParam(Key);
    Variant value;
    placesConnection().GetValue(u"SELECT CRozliczone FROM opng WHERE deleted <> 1 AND GUID = :guid"_s,
                                u"CRozliczone"_s, value, &params);
    return !value.IsNull() && !value.IsEmpty() && value.ToDouble() != 0;
}

namespace {
// opng_rozrach_znacz: true when the document was changed.
bool markDocument(const QString &Action, const QString &Key, int Flag)
{
    TParams params;
    params.CreateParam(ftString, u"akcja"_s).SetValue(Action);
    params.CreateParam(ftString, u"guid"_s).SetValue(Key);
    params.CreateParam(ftInteger, u"flaga"_s).SetValue(Flag);
    const auto row =
        placesConnection().OpenQueryOwned(u"CALL opng_rozrach_znacz(:akcja, :guid, :flaga)"_s, &params);
    // No answer row reads as "not changed"; a refusal by the server arrives as an exception and
    // does not reach this line.
    return row && !row->IsEmpty() && row->FieldByName(u"Zmienione"_s)->AsInteger() != 0;
}
}   // namespace

bool TradePlaceServices::SetAdvanceSettled(const QString &Key, bool Flag)
{
    return markDocument(u"ZALICZKA_RO"_s, Key, Flag ? 1 : 0);
}

bool TradePlaceServices::VoidSettlementDocument(const QString &Key)
{
    // The flag parameter has to be bound because the call names it; for this action it is sent as
    // 0.
    return markDocument(u"UNIEWAZNIJ"_s, Key, 0);
}

int TradePlaceServices::KindOfDocument(const QString &Key)
{
    const TParams params = keyParam(Key);
    Variant value;
    placesConnection().GetValue(u"SELECT rodzaj FROM opng WHERE deleted <> 1 AND GUID = :guid"_s, u"rodzaj"_s, value,
                                &params);
    // -1 keeps "no such document" apart from kind 0, which a plain ToInt of an empty value could
    // not do.
    return value.IsNull() || value.IsEmpty() ? -1 : value.ToInt();
}

// The checks run in a fixed order and the first that fails gives the text. Kind 5 with IsRO 1 and
// a settled amount of 10 is told that the settlement was already made, not that the document is
// settled.
QString TradePlaceServices::AdvanceRefusal(int Rodzaj, int IsRO, double CRozliczoneWal, const QString &KontrGuid,
                                           const QString &PlatnikGuid)
{
    if (!IsAdvanceKind(Rodzaj))
        return WrongAdvanceDocument;
    if (IsRO >= 1)
        return AdvanceAlreadyMade;
    if (CRozliczoneWal != 0)
        return AlreadySettled;
    // The two GUIDs are compared as exact text, so a different letter case already counts as
    // different parties.
    if (KontrGuid != PlatnikGuid)
        return PartiesDiffer;
    return QString();
}

QString TradePlaceServices::ManualPostingRefusal(int Rodzaj)
{
    const int group = GrupaOfRodzaj(Rodzaj);
    // Warehouse-only kinds (group 2) carry no amounts to post.
    if ((group >= kgST && group <= kgKS && group != kgMG) || group == kgBN || group == kgRO)
        return QString();
    // A kind missing from the table of kinds still gets a message: its number stands for the
    // symbol and the description stays empty.
    const TOperKind *kind = OperKindOf(Rodzaj);
    const QString name = kind ? kind->nazwa : QString::number(Rodzaj);
    const QString description = kind ? kind->opis : QString();
    return u"Operacja %1 - \"%2\"\rnie jest operacją, którą można dekretować ręcznie!"_s.arg(name, description);
}

QString TradePlaceServices::MissingMessage(const QString &What)
{
    return u"„%1”: ten moduł nie jest jeszcze dostępny w tej wersji programu."_s.arg(What);
}

void TradePlaceServices::CreateNextYearChart(int &NewYear, int &Accounts)
{
    const auto result = placesConnection().OpenQueryOwned(u"CALL fk_plan_kont_next_year()"_s);
    // Both results are written even when the server gives no row; they are then 0, so the caller
    // does not read old values.
    NewYear = result && !result->IsEmpty() ? result->FieldByName(u"NewYear"_s)->AsInteger() : 0;
    Accounts = result && !result->IsEmpty() ? result->FieldByName(u"Accounts"_s)->AsInteger() : 0;
}

void TradePlaceServices::SettleAdvance(const QString &Key, const QString &Recipient)
{
    TParams params;
    params.CreateParam(ftString, u"guid"_s).SetValue(Key);
    params.CreateParam(ftString, u"recipient"_s).SetValue(Recipient);
    // The answer's content is not used. Success is the absence of an exception, which is why the
    // method returns nothing.
    const auto answer = placesConnection().OpenQueryOwned(u"CALL opng_rozlicz_zaliczke(:guid, :recipient)"_s, &params);
    Q_UNUSED(answer)
}

QString TradePlaceServices::AdvanceRefusalOf(const QString &Key)
{
    const TParams params = keyParam(Key);
    const auto row = placesConnection().OpenQueryOwned(
        u"SELECT rodzaj, Is_RO, CRozliczoneWal, kontrGUID, platnikGUID FROM opng WHERE GUID = :guid AND deleted = 0"_s,
        &params);
    // A document that cannot be found gets the same text as one of the wrong kind, so the caller
    // has one refusal to show.
    if (!row || row->IsEmpty())
        return WrongAdvanceDocument;
    return AdvanceRefusal(row->FieldByName(u"rodzaj"_s)->AsInteger(), row->FieldByName(u"Is_RO"_s)->AsInteger(),
                          row->FieldByName(u"CRozliczoneWal"_s)->AsFloat(), row->FieldByName(u"kontrGUID"_s)->AsString(),
                          row->FieldByName(u"platnikGUID"_s)->AsString());
}

// The kind is tested in the statement itself. Kind 6, which IsAdvanceKind accepts, is outside the
// list and gives false even when marked.
bool TradePlaceServices::AdvanceMarked(const QString &Key)
{
    const TParams params = keyParam(Key);
    Variant value;
    placesConnection().GetValue(
        u"SELECT Is_RO FROM opng WHERE GUID = :guid AND deleted = 0 AND rodzaj IN (5, 23, 24)"_s, u"Is_RO"_s, value,
        &params);
    return !value.IsNull() && !value.IsEmpty() && value.ToInt() == 1;
}

QStringList TradePlaceServices::SettlementAccountPrefixes(bool FillMemo)
{
    const QString section = u"FK"_s;
    IRegKelt *settings = RegKelt();
    // Without a settings service the fallback is "20" too, so the method still yields a usable
    // prefix.
    const QString single = settings ? settings->ReadString(u"GenerujZapisyRODlaKont"_s, u"20"_s, section) : u"20"_s;
    QString memo = settings ? settings->ReadMemo(u"GenerujZapisy_RO_DlaKont"_s, QString(), section) : QString();
    // The memo is written just when it is blank, the caller asked for it and there is a settings
    // service; a memo that someone filled in is left alone.
    if (memo.trimmed().isEmpty() && FillMemo && settings) {
        settings->WriteMemo(u"GenerujZapisy_RO_DlaKont"_s, single, section);
        memo = single;
    }
    // Blank lines and surrounding spaces are dropped: a memo of "20", an empty line and " 24 "
    // gives the two prefixes 20 and 24. Trimming also removes the carriage return of Windows line
    // ends.
    QStringList prefixes;
    for (const QString &line : memo.split(u'\n')) {
        const QString prefix = line.trimmed();
        if (!prefix.isEmpty())
            prefixes << prefix;
    }
    if (prefixes.isEmpty() && !single.trimmed().isEmpty())
        prefixes << single.trimmed();
    return prefixes;
}

bool TradePlaceServices::HasSettlementEntries(const QString &Key, const QStringList &Prefixes)
{
    // Without this return the joined condition would be empty and the statement would end in "AND
    // ()", a syntax error.
    if (Prefixes.isEmpty())
        return false;
    // Each prefix is a value compared as text: no pattern, no statement text.
    TParams params;
    params.CreateParam(ftString, u"klucz"_s).SetValue(Key);
    QStringList conditions;
    for (int i = 0; i < Prefixes.size(); ++i) {
        // Prefix i is bound as p followed by i, and the condition below refers to that same name.
        // For "20" the text sought is "*|20"; in the account "*|201|01" it stands at position 1,
        // so the line counts.
        params.CreateParam(ftString, u"p%1"_s.arg(i)).SetValue(Prefixes.at(i));
        conditions << u"LOCATE(CONCAT('*|', :p%1), z.konto) = 1"_s.arg(i);
    }
    Variant value;
    placesConnection().GetValue(u"SELECT COUNT(*) AS IleKontRozrach FROM zapisy z WHERE z.idnoper = :klucz AND (%1)"_s
                                    .arg(conditions.join(u" OR "_s)),
                                u"IleKontRozrach"_s, value, &params);
    return !value.IsNull() && !value.IsEmpty() && value.ToInt() > 0;
}

TradePlaceServices::TEntriesGeneration TradePlaceServices::GenerateFromEntries(const QString &Key, bool ByEntryKey,
                                                                               bool SecondSet,
                                                                               const QStringList &Prefixes)
{
    TParams params;
    params.CreateParam(ftString, u"klucz"_s).SetValue(Key);
    params.CreateParam(ftInteger, u"po_zapisie"_s).SetValue(ByEntryKey ? 1 : 0);
    params.CreateParam(ftInteger, u"drugi"_s).SetValue(SecondSet ? 1 : 0);
    // The prefixes travel as one text with a line break between them, so a prefix must not contain
    // a line break itself.
    params.CreateParam(ftString, u"prefiksy"_s).SetValue(Prefixes.join(u'\n'));
    const auto row = placesConnection().OpenQueryOwned(
        u"CALL fk_ro_z_zapisow(:klucz, :po_zapisie, :drugi, :prefiksy)"_s, &params);
    TEntriesGeneration result;
    if (!row || row->IsEmpty())
        return result;
    result.Linked = row->FieldByName(u"Powiazane"_s)->AsInteger() != 0;
    result.Entries = row->FieldByName(u"Zapisy"_s)->AsInteger();
    result.Made = row->FieldByName(u"Utworzone"_s)->AsInteger();
    result.Repeated = row->FieldByName(u"Powtorzone"_s)->AsInteger();
    const QString failed = row->FieldByName(u"Bledy"_s)->AsString();
    // Splitting an empty text would give a list with one empty entry, which would look like one
    // refused line.
    if (!failed.isEmpty())
        result.Failed = failed.split(u'\n');
    return result;
}

void TradePlaceServices::DeleteTemporaryEntries(const QString &Key)
{
    TParams params = keyParam(Key);
    // The single parameter fills the ? by position. The status condition keeps lines that are no
    // longer temporary out of the deletion.
    placesConnection().ExecuteWithParams(u"DELETE FROM zapisy WHERE status = 0 AND idnoper = ?"_s, &params);
    // The posted mark follows the lines left, set by the server's routine.
    SetDocumentMarkOnServer(u"DEKRETACJA"_s, Key);
}

bool TradePlaceServices::EntryTemplate(const QString &Key, QString &Template, QString &BaseId)
{
    // Cleared before the query, so a false result does not leave the values of an earlier call in
    // the caller's strings.
    Template.clear();
    BaseId.clear();
    const TParams params = keyParam(Key);
    const auto row =
        placesConnection().OpenQueryOwned(u"SELECT wzordekr, ID_Bazy FROM zapisy WHERE GUID = :guid"_s, &params);
    if (!row || row->IsEmpty())
        return false;
    Template = row->FieldByName(u"wzordekr"_s)->AsString();
    BaseId = row->FieldByName(u"ID_Bazy"_s)->AsString();
    return true;
}

TradePlaceServices::TOpeningBalance TradePlaceServices::OpeningBalance(const QString &Action, int Year,
                                                                       const QString &Options,
                                                                       const QString &Description)
{
    TParams params;
    params.CreateParam(ftString, u"akcja"_s).SetValue(Action);
    params.CreateParam(ftString, u"rok"_s).SetValue(QString::number(Year));
    params.CreateParam(ftString, u"opis"_s).SetValue(Description);
    params.CreateParam(ftString, u"opcje"_s).SetValue(Options);
    const auto row =
        placesConnection().OpenQueryOwned(u"CALL fk_salda(:akcja, NULL, NULL, :rok, :opis, :opcje)"_s, &params);
    // TOpeningBalance starts with Status 1, but a missing row is raised as an error and not
    // returned as a refusal without a reason.
    if (!row || row->IsEmpty())
        throw Exception(u"Wystąpił błąd na serwerze!"_s);
    TOpeningBalance result;
    result.Status = row->FieldByName(u"status"_s)->AsInteger();
    result.Info = row->FieldByName(u"info"_s)->AsString();
    result.HasBO = row->FieldByName(u"jestjuzBO"_s)->AsInteger() >= 1;
    return result;
}

bool TradePlaceServices::FiscalYearRange(int Year, QString &Name, QDate &From, QDate &To)
{
    TParams params;
    params.CreateParam(ftInteger, u"rok"_s).SetValue(Year);
    const auto row = placesConnection().OpenQueryOwned(
        u"SELECT nazwa, DATE_FORMAT(databo, '%Y-%m-%d') AS od, DATE_FORMAT(databz, '%Y-%m-%d') AS do_ "
        "FROM lata_obrachunkowe WHERE idn = :rok"_s, &params);
    if (!row || row->IsEmpty())
        return false;
    Name = row->FieldByName(u"nazwa"_s)->AsString();
    // The statement formats both dates as year-month-day text, so parsing them as ISO dates does
    // not depend on how the driver or the locale shows a date.
    From = QDate::fromString(row->FieldByName(u"od"_s)->AsString(), Qt::ISODate);
    To = QDate::fromString(row->FieldByName(u"do_"_s)->AsString(), Qt::ISODate);
    return true;
}

namespace {
TParams postingParams(const QString &Mode, const QDate &From, const QDate &To, int Year, const QString &Number)
{
    TParams params;
    params.CreateParam(ftString, u"tryb"_s).SetValue(Mode);
    // An invalid From is sent as an empty text, which stands for no lower limit. To has no such
    // branch and is expected to be valid.
    params.CreateParam(ftString, u"od"_s).SetValue(From.isValid() ? From.toString(u"yyyy-MM-dd"_s) : QString());
    params.CreateParam(ftString, u"do"_s).SetValue(To.toString(u"yyyy-MM-dd"_s));
    params.CreateParam(ftInteger, u"rok"_s).SetValue(Year);
    params.CreateParam(ftString, u"numer"_s).SetValue(Number);
    return params;
}
// Shared by PostEntries and PostingNumbers; the tryb parameter alone tells the procedure whether
// to post or to list, so the parameter names must match those in postingParams.
const QString PostingCall = QStringLiteral("CALL fk_ksieguj(:tryb, :od, :do, :rok, :numer)");
}   // namespace

int TradePlaceServices::PostEntries(bool All, const QDate &From, const QDate &To, int Year, const QString &Number)
{
    // Number is sent in both modes, though it selects lines just when All is false.
    const TParams params = postingParams(All ? u"WSZYSTKIE"_s : u"DOKUMENT"_s, From, To, Year, Number);
    const auto row = placesConnection().OpenQueryOwned(PostingCall, &params);
    // 0 stands both for "nothing to post" and for an answer without a row.
    return row && !row->IsEmpty() ? row->FieldByName(u"Zaksiegowane"_s)->AsInteger() : 0;
}

QStringList TradePlaceServices::PostingNumbers(const QDate &From, const QDate &To, int Year)
{
    const TParams params = postingParams(u"LISTA"_s, From, To, Year, QString());
    const auto rows = placesConnection().OpenQueryOwned(PostingCall, &params);
    QStringList numbers;
    // A missing result set gives an empty list; the loop below needs a real one to walk through.
    if (!rows)
        return numbers;
    for (rows->First(); !rows->Eof(); rows->Next())
        numbers << rows->FieldByName(u"numer_dok"_s)->AsString();
    return numbers;
}
