/*
 * Holds the values of the logged person and the small rules for a person's groups, address line
 * and PESEL digits. The Logged functions each return a reference to one static value, so an
 * assignment through one of them is seen by every later reader in the process. PeselBirthDate and
 * PeselBirthPrefix are inverses and must keep the same century offsets.
 */
#include "parties/persons/PersonRecord.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/SqlConnection.h"
#include "parties/persons/PersonsLogging_p.h"

const QString OwnGroupsFailedMessage =
    QStringLiteral("Osoba nie została zapisana: nie udało się zapisać jej przynależności do grup.");

QString &LoggedOsobaGUID()
{
    static QString value = QStringLiteral("Domyslny");
    return value;
}

QString &LoggedUgrpGUID()
{
    static QString value = AllGroupGUID;
    return value;
}

QString &LoggedOsobaDzial()
{
    static QString value;
    return value;
}

QString &LoggedOsobaName()
{
    static QString value;
    return value;
}

// The order must match PseudoOsobaCaptions, since both lists are read by the same index.
const QStringList &PseudoOsobaTokens()
{
    static const QStringList tokens = {QStringLiteral("[ZALOGOWANY]"), QStringLiteral("[KONTRAHENT]"),
                                       QStringLiteral("[WŁAŚCICIEL SZABL.]")};
    return tokens;
}

const QStringList &PseudoOsobaCaptions()
{
    static const QStringList captions = {QStringLiteral("<Osoba ZALOGOWANA>"),
                                         QStringLiteral("<Osoba repr.KONTRAHENTA>"),
                                         QStringLiteral("<Osoba/grupa jako WŁAŚCICIEL SZABL.>")};
    return captions;
}

bool AddPersonToOwnGroups(const QString &Guid, int Rodzaj)
{
    // The memberships live in the rights' schema: the server's procedure
    // writes the two rows a new row may have and nothing else.
    Q_UNUSED(Rodzaj)
    IConnectSupport *work = ConnectSupport();
    if (!work || Guid.isEmpty())
        return false;
    try {
        work->ExecSQL(QStringLiteral("CALL grupy_osob_own(%1)").arg(ConnectionQuotedText(Guid)));
        return true;
    } catch (const std::exception &e) {
        // The failure ends here as a log line and False, unlike WritePersonOwnGroups, whose
        // exception stops the save around it.
        qCWarning(lcPersons) << "Grupy nowej osoby nie zostały zapisane:" << e.what();
        return false;
    }
}

void WritePersonOwnGroups(TSQLConnection &Conn, const QString &Guid)
{
    try {
        Conn.ExecuteDirect(QStringLiteral("CALL grupy_osob_own(%1)").arg(Conn.QuotedString(Guid)));
    } catch (const Exception &e) {
        // The server's reason follows the general message on its own line.
        throw EDatabaseError(OwnGroupsFailedMessage + u'\n' + e.Message());
    }
}

QString BuildAddressLine(const QString &Street, const QString &House, const QString &Flat, const QString &PostalCode,
                         const QString &Locality, const QString &Note)
{
    QString line = Street;
    // With "Polna", "5", "12", "00-950" and "Warszawa" the line becomes "Polna 5/12, 00-950
    // Warszawa". Without a street it starts at "5/12", with no leading blank.
    const auto append = [&line](const QString &part, const QString &separator) {
        if (part.isEmpty())
            return;
        line += line.isEmpty() ? part : separator + part;
    };
    append(House, QStringLiteral(" "));
    append(Flat, QStringLiteral("/"));
    append(PostalCode, QStringLiteral(", "));
    append(Locality, QStringLiteral(" "));
    // The test is made on the bare note, because the brackets would make an empty one look filled.
    if (!Note.isEmpty())
        append(u'(' + Note + u')', QStringLiteral(" "));
    return line;
}

QDate PeselBirthDate(const QString &Pesel)
{
    if (Pesel.size() < 6)
        return {};
    // isDigit also accepts digits of other scripts, so the upper limit '9' keeps the text to plain
    // ones.
    for (int i = 0; i < 6; ++i)
        if (!Pesel.at(i).isDigit() || Pesel.at(i).unicode() > '9')
            return {};
    const int yy = Pesel.left(2).toInt();
    int month = Pesel.mid(2, 2).toInt();
    const int day = Pesel.mid(4, 2).toInt();
    // The century is coded in the month: +80 1800s, +0 1900s, +20 2000s,
    // +40 2100s, +60 2200s.
    static constexpr struct {
        int offset, century;
    } centuries[] = {{80, 1800}, {0, 1900}, {20, 2000}, {40, 2100}, {60, 2200}};
    for (const auto &c : centuries) {
        // The offsets lie 20 apart and each covers 12 months, so at most one century matches.
        // Month 25 fits offset 20 and becomes May of the 2000s; month 15 fits none.
        if (month > c.offset && month <= c.offset + 12) {
            month -= c.offset;
            return QDate(c.century + yy, month, day);   // null when the day does not exist
        }
    }
    return {};
}

QString PeselBirthPrefix(const QDate &BirthDate)
{
    if (!BirthDate.isValid() || BirthDate.year() < 1800 || BirthDate.year() > 2299)
        return {};
    // The century in the month, as PeselBirthDate reads it back.
    static constexpr int offsets[] = {80, 0, 20, 40, 60};   // 1800s .. 2200s
    // For 2003-05-07 the index is 20 - 18 = 2, the offset 20 and the month 25, which gives
    // "032507".
    const int month = BirthDate.month() + offsets[BirthDate.year() / 100 - 18];
    return QStringLiteral("%1%2%3")
        .arg(BirthDate.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(BirthDate.day(), 2, 10, QLatin1Char('0'));
}
