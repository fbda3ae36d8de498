/*
 * Holds the card's rules as free functions that keep no state between calls; those that need the
 * server ask ConnectSupport each time and do nothing without a connection. The two lookups that
 * only inform log a failed statement and answer as if nothing was found, while the functions that
 * change server data let the error reach the caller. Copying a card takes two steps:
 * AppendKontrahCopy returns the new key, and CopyDiscountMatrix uses it once the row is saved.
 */
#include "parties/kontrah/KontrahCard.h"

#include "parties/commaddr/PartiesLogging_p.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ShellServices.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// The count is written into each digest and read back from it when checking, so a new value here
// applies to new digests and older ones still match.
constexpr int PasswordRounds = 20000;
// Stored digests begin with this name; changing it makes IsKontrahPasswordDigest refuse the ones
// already stored.
const QString DigestScheme = u"pbkdf2-sha256"_s;

// Making and checking a digest both come through here, so they agree on UTF-8 input and a 32-byte
// result, the full SHA-256 length. Another length would stop stored digests from matching.
QByteArray derive(const QString &plain, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt, rounds, 32);
}

}   // namespace

QString FindDeletedKontrahByNip(const QString &Nip, const QString &OwnGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (Nip.isEmpty() || !work)
        return {};
    TParams p;
    p.CreateParam(ftString, u"nip"_s).SetValue(Nip);
    // The card's own row is left out, so a counterparty that is itself in the bin is not reported
    // as its own duplicate.
    p.CreateParam(ftString, u"g"_s).SetValue(OwnGUID);
    QString guid;
    try {
        work->GetString(u"SELECT GUID FROM kontrah WHERE nip = :nip and deleted <> 0 and GUID <> :g LIMIT 1"_s,
                        u"GUID"_s, guid, &p);
    } catch (const std::exception &e) {
        qCWarning(lcParties) << "deleted-NIP lookup failed:" << e.what();
        return {};
    }
    return guid;
}

bool CanRestoreDeletedKontrah()
{
    const IUser *user = CurrentUser();
    return user && user->GetLevel(KontrahRightsKey) >= KontrahDeleteLevel;
}

bool RestoreDeletedKontrah(const QString &GUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || GUID.isEmpty())
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    Variant restored;
    work->GetFieldValue(u"CALL kontrah_restore_deleted(:g)"_s, u"przywrocono"_s, restored, &p);
    // A missing value, a null and 0 all mean that no row was restored.
    return restored.HasValue() && !restored.IsNull() && restored.ToInt() > 0;
}

int KontrahDocumentCount(const QString &GUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || GUID.isEmpty())
        return 0;
    TParams p;
    // The same key is bound under two names, one for each column. A document naming it as both
    // counterparty and payer is one row and counts once.
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    p.CreateParam(ftString, u"h"_s).SetValue(GUID);
    Variant count;
    try {
        work->GetFieldValue(u"SELECT COUNT(*) AS ile FROM opng WHERE (kontrGUID = :g OR platnikGUID = :h) AND deleted = 0"_s,
                            u"ile"_s, count, &p);
    } catch (const std::exception &e) {
        qCWarning(lcParties) << "documents of a counterparty:" << e.what();
        return 0;
    }
    return count.HasValue() && !count.IsNull() ? count.ToInt() : 0;
}

QString KontrahDeleteQuestionText(const QString &GUID, const QString &Symbol, const QString &Name)
{
    // The dash appears only when both parts are present: "ABC" and "Firma" give "ABC – Firma",
    // while a blank symbol gives "Firma".
    const QString named = Symbol.trimmed().isEmpty() ? Name.trimmed()
                          : Name.trimmed().isEmpty() ? Symbol.trimmed()
                                                     : Symbol.trimmed() + u" – "_s + Name.trimmed();
    // A failed count comes back as 0, so the plain question is asked then.
    const int documents = KontrahDocumentCount(GUID);
    return documents > 0 ? KontrahDeleteWithDocumentsQuestion.arg(named).arg(documents) : KontrahDeleteQuestion.arg(named);
}

TContactsCheck CheckContactsFilled(TDataSet *Contacts, int Setting, const QString &Filter)
{
    TContactsCheck result;
    if (Setting == 0 || !Contacts)
        return result;
    const QString oldFilter = Contacts->Filter();
    const bool oldFiltered = Contacts->Filtered();
    {
        // The guard puts the filter back on every way out of the block, also when filtering raises
        // an exception. Filtering is switched on again only if it was on and had a text.
        const auto restore = qScopeGuard([&] {
            Contacts->SetFilter(oldFilter);
            Contacts->SetFiltered(!oldFilter.isEmpty() && oldFiltered);
        });
        Contacts->SetFilter(Filter);
        Contacts->SetFiltered(true);
        // A list that is not open raises no error, as its emptiness would say nothing about the
        // contacts.
        if (Contacts->Active() && Contacts->IsEmpty())
            result.ShowError = true;
    }
    // With no contacts, setting 1 gives ShowError and not Passed; setting 2 gives ShowError but
    // still Passed.
    result.Passed = !(result.ShowError && Setting == 1);
    return result;
}

QString AppendKontrahCopy(TDataSet *DataSet)
{
    if (!DataSet || !DataSet->Active())
        return {};
    // Pending input is posted first, so the copy is taken from the posted row.
    if (DataSet->State() == dsEdit || DataSet->State() == dsInsert)
        DataSet->Post();
    const QStringList excluded = KontrahCopyExcluded.toLower().split(u';');
    // The values are collected before Append, because afterwards the same field objects refer to
    // the new, empty row.
    QList<QPair<TField *, Variant>> values;
    for (TField *field : DataSet->Fields()) {
        if (field->FieldKind() != fkData || field->ReadOnly() || excluded.contains(field->FieldName().toLower()))
            continue;
        values.append({field, field->Value()});
    }
    DataSet->Append();
    for (const auto &[field, value] : std::as_const(values))
        field->SetValue(value);
    // A row appended outside the shell's insert has no key yet.
    TField *guid = DataSet->FindField(u"GUID"_s);
    if (guid && guid->AsString().isEmpty())
        guid->SetAsString(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    const QString key = guid ? guid->AsString() : QString();
    // This must follow the copying loop, which has just brought over the payer of the source row.
    if (TField *payer = DataSet->FindField(u"PlatnikGUID"_s))
        payer->SetAsString(key);
    return key;
}

int CopyDiscountMatrix(const QString &From, const QString &To)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return 0;
    TParams p;
    p.CreateParam(ftString, u"f"_s).SetValue(From);
    p.CreateParam(ftString, u"t"_s).SetValue(To);
    Variant copied;
    work->GetFieldValue(u"CALL kontrah_matrab_copy(:f, :t)"_s, u"skopiowano"_s, copied, &p);
    return copied.HasValue() && !copied.IsNull() ? copied.ToInt() : 0;
}

QString KontrahPasswordDigest(const QString &Plain)
{
    if (Plain.isEmpty())
        return {};
    QByteArray salt(16, Qt::Uninitialized);
    // The 16 bytes are filled as four 32-bit words, so the salt's length must stay a multiple of 4
    // or its last bytes would remain uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    // Base64 contains no dollar sign, so splitting at it gives back exactly these four parts.
    return u"%1$%2$%3$%4"_s.arg(DigestScheme, QString::number(PasswordRounds), QString::fromLatin1(salt.toBase64()),
                                QString::fromLatin1(derive(Plain, salt, PasswordRounds).toBase64()));
}

bool IsKontrahPasswordDigest(const QString &Stored)
{
    const QStringList parts = Stored.split(u'$');
    // Only the scheme and a positive round count are checked; salt and digest are not decoded
    // here. A text without dollar signs is a single part and fails.
    return parts.size() == 4 && parts[0] == DigestScheme && parts[1].toInt() > 0;
}

bool KontrahPasswordMatches(const QString &Stored, const QString &Plain)
{
    if (!IsKontrahPasswordDigest(Stored))
        return false;
    const QStringList parts = Stored.split(u'$');
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray got = derive(Plain, salt, parts[1].toInt());
    // Compared in constant time.
    if (got.size() != expected.size())
        return false;
    // Differences are gathered over all bytes instead of stopping at the first, so the time taken
    // does not tell where they differ.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < got.size(); ++i)
        diff |= static_cast<unsigned char>(got[i] ^ expected[i]);
    return diff == 0;
}

bool ParseActivityTaxRate(const QString &Typed, QString &Value)
{
    QString text = Typed.trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double rate = text.toDouble(&ok);
    if (!ok || text.isEmpty() || rate < 0 || rate > 100)
        return false;
    // Value is written only on success: "7,5" gives "7.5" and "19,0" gives "19", while "101" or an
    // empty text leaves it as it was.
    Value = QString::number(rate, 'g', 10);
    return true;
}

void InsertActivityTaxRate(const QString &Value)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TParams p;
    // The rate is both the stored value and the displayed one, hence two parameters for the two
    // placeholders.
    p.CreateParam(ftString, u"v"_s).SetValue(Value);
    p.CreateParam(ftString, u"d"_s).SetValue(Value);
    work->ExecuteWithParams(u"INSERT IGNORE INTO slowniki_pierwotne (`Value`, DisplayValue, Slownik_GUID) "
                            "VALUES (?, ?, 'StawkaPodatkuDzialGosp')"_s,
                            &p);
}

QString KontrahFolderPath(const QString &Base, int Idn)
{
    // For example 123 gives "00000123", and 123456789 is cut to "23456789".
    QString number = QString::number(Idn).rightJustified(8, u'0');
    number = number.right(8);
    QString base = Base;
    // Either kind of slash at the end counts as a separator. An empty base stays empty, so the
    // result is the bare number and not a path from the root.
    if (!base.isEmpty() && !base.endsWith(u'/') && !base.endsWith(u'\\'))
        base += QDir::separator();
    return base + number;
}
