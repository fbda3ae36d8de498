/*
 * Loads the Polish registers of territorial units (TERC), localities (SIMC) and streets (ULIC) and
 * the list of postal codes from semicolon-separated text into the geo_kelt tables. ImportFile
 * reads the bytes and ImportData does the rest: it decodes them, tells the kind by the header,
 * turns the lines into rows of SQL literals, and only then opens a transaction and writes in
 * batches. For kinds other than TERC it goes on to remove or mark rows the file lacks and to tie
 * postal codes to localities and streets again. The keys and voivodeships gathered while parsing
 * drive the removal.
 */
#include "parties/geo/GeoRegisterImport.h"

#include "core/Cp1250.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "db/TransactionGuard.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringConverter>
#include <QStringDecoder>

namespace {

// The order of columns is a contract: ImportData rearranges each line into it and then reads
// values by index, so for SIMC v.at(7) is SYM. Moving a name here means changing the indexes
// there.
struct TKindColumns {
    TGeoFileKind kind;
    const char *table;
    QStringList columns;
};

const TKindColumns &ColumnsOf(TGeoFileKind kind)
{
    static const TKindColumns kinds[] = {
        {gfTerc, "", {"WOJ", "POW", "GMI", "RODZ", "NAZWA", "NAZWA_DOD", "STAN_NA"}},
        {gfSimc, "geo_kelt_miejsca", {"WOJ", "POW", "GMI", "RODZ_GMI", "RM", "MZ", "NAZWA", "SYM", "SYMPOD", "STAN_NA"}},
        {gfUlic,
         "geo_kelt_adresy",
         {"WOJ", "POW", "GMI", "RODZ_GMI", "SYM", "SYM_UL", "CECHA", "NAZWA_1", "NAZWA_2", "STAN_NA"}},
        {gfPna, "geo_kelt_kody", {"PNA", QStringLiteral("MIEJSCOWOŚĆ"), "ULICA", "NUMERY", "GMINA", "POWIAT",
                                  QStringLiteral("WOJEWÓDZTWO")}},
    };
    for (const TKindColumns &k : kinds)
        if (k.kind == kind)
            return k;
    // Reached only for a kind that is not in the table. KindOfHeader asks for known kinds, and
    // ImportData refuses gfUnknown before it asks.
    return kinds[0];
}

// The values of one line: ";" between them, a value in double quotes may
// hold ";" and doubled quotes. False when a quote is left open.
bool SplitLine(const QString &line, QStringList &values)
{
    // For example, "a;b";c gives the two values a;b and c, and "a""b" gives a"b. Since the text is
    // cut into lines beforehand, a quoted value cannot run over a line end: it counts as left
    // open.
    values.clear();
    QString value;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                value += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                value += c;
            }
        } else if (c == u'"' && value.trimmed().isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
            value.clear();
        } else if (c == u';') {
            values << value.trimmed();
            value.clear();
            wasQuoted = false;
        } else {
            value += c;
        }
    }
    // The last value has no ";" after it. A line ending in ";" therefore yields a final empty
    // value, which counts when the number of values is compared with the header.
    values << value.trimmed();
    return !quoted;
}

// The unit and locality codes are digits of a fixed length.
bool Digits(const QString &v, int length) { return v.size() == length && std::all_of(v.begin(), v.end(), [](QChar c) {
                                                       return c >= u'0' && c <= u'9';
                                                   }); }

// Carries the reason a line is refused from the checks below up to the line loop of ImportData,
// which adds the file name and line number and throws EGeoImportError instead.
class TLineError {
public:
    QString text;
};

[[noreturn]] void Bad(const QString &text) { throw TLineError{text}; }

void NeedDigits(const QStringList &v, int column, const QString &name, int length, bool allowEmpty = false)
{
    if (allowEmpty && v.at(column).isEmpty())
        return;
    // The file's own value is filled in last, so a "%1" or "%2" inside it is not taken for a place
    // to fill.
    if (!Digits(v.at(column), length))
        Bad(QStringLiteral("%1 musi mieć %2 cyfr(y), jest \"%3\"").arg(name).arg(length).arg(v.at(column)));
}

void NeedText(const QStringList &v, int column, const QString &name, int maxLength)
{
    if (v.at(column).isEmpty())
        Bad(QStringLiteral("brak wartości %1").arg(name));
    if (v.at(column).size() > maxLength)
        Bad(QStringLiteral("%1 dłuższa niż %2 znaków").arg(name).arg(maxLength));
}

void NeedLength(const QStringList &v, int column, const QString &name, int maxLength)
{
    if (v.at(column).size() > maxLength)
        Bad(QStringLiteral("%1 dłuższa niż %2 znaków").arg(name).arg(maxLength));
}

// The state date as published (yyyy-MM-dd); empty is allowed.
QString StateDate(const QString &v)
{
    // An empty date ends up as NULL in the table. Any other text must be a real calendar day, so
    // 30 February is refused; what is returned holds only digits and dashes, which lets ImportData
    // put it between quotes as it is.
    if (v.isEmpty())
        return QString();
    const QDate d = QDate::fromString(v, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        Bad(QStringLiteral("niepoprawna data stanu \"%1\"").arg(v));
    return d.toString(Qt::ISODate);
}

// One row to write: the table and its values in the table's column order.
struct TRow {
    int table;   // index into the kind's tables
    // Numbers and NULL stand here unquoted, everything else already quoted. The first value must
    // be the row's ID, because ImportData collects it as the key.
    QStringList values;   // SQL literals
};

struct TTable {
    QString name;
    QStringList columns;
    // An empty list means that a repeated row leaves the stored one as it is.
    QStringList updated;   // columns a repeated row refreshes
};

// Maps the RM code to the number kept in Ranga: 0, 1 or 2. Codes not named here, "01" for
// instance, give 1.
int RankOfLocality(const QString &rm)
{
    if (rm == QLatin1String("96"))
        return 0;   // a town
    if (rm == QLatin1String("95") || rm == QLatin1String("98") || rm == QLatin1String("99") ||
        rm == QLatin1String("00"))
        return 2;   // a part of a town or of a locality
    return 1;
}

}   // namespace

TGeoRegisterImport::TGeoRegisterImport(TSQLConnection &connection) : m_conn(connection) {}

// Finds the register's rows within the file's voivodeships that the file does not hold. Localities
// and streets that no address uses are deleted; those in use stay and get Wycofana = 1. keys and
// scope hold SQL literals, and scope limits the work: a file for one voivodeship leaves the rows
// of the others alone.
void TGeoRegisterImport::removeWhatIsGone(TGeoImportResult &result, const QStringList &keys, QStringList scope)
{
    // With no voivodeship there is nothing to compare, and "IN ()" would be a syntax error.
    if (scope.isEmpty())
        return;
    // The values come from a QSet, whose order varies from run to run; sorting makes the
    // statements the same for the same file.
    std::sort(scope.begin(), scope.end());
    const QString in = scope.join(u',');
    // The file's keys and the rows it no longer holds, in this session's own
    // temporary tables (a temporary table is used once per statement).
    m_conn.ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS _geo_import_keys, _geo_import_gone"));
    m_conn.ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE _geo_import_keys (ID VARCHAR(38) NOT NULL PRIMARY KEY) "
                                        "CHARSET=cp1250 COLLATE=cp1250_polish_ci"));
    m_conn.ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE _geo_import_gone (ID VARCHAR(38) NOT NULL PRIMARY KEY, "
                                        "Used TINYINT NOT NULL DEFAULT 0) CHARSET=cp1250 COLLATE=cp1250_polish_ci"));
    // A batch setting of zero or less still moves the loop on, by 4 keys a statement.
    const int batch = std::max(1, BatchRows) * 4;
    // IGNORE lets a key that occurs twice in the file pass the primary key.
    for (qsizetype i = 0; i < keys.size(); i += batch)
        m_conn.ExecuteDirect(QStringLiteral("INSERT IGNORE INTO _geo_import_keys (ID) VALUES (") +
                             keys.mid(i, batch).join(QStringLiteral("),(")) + u')');
    switch (result.Kind) {
    case gfSimc:
        // The pattern limits the candidates to seven-digit register codes, so a locality saved
        // under another form of key, such as one typed in by a user, is not touched.
        m_conn.ExecuteDirect(QStringLiteral(
            "INSERT INTO _geo_import_gone (ID) SELECT m.ID FROM geo_kelt_miejsca m "
            "LEFT JOIN _geo_import_keys k ON k.ID = m.ID "
            "WHERE k.ID IS NULL AND m.ID_WOJ IN (%1) AND m.ID REGEXP '^[0-9]{7}$'").arg(in));
        // Used: the locality or post office of an address, or the locality
        // of a street an address uses.
        m_conn.ExecuteDirect(QStringLiteral("UPDATE _geo_import_gone g JOIN geo_kelt_adr_link l "
                                            "ON l.geo_kelt_miejsca_ID = g.ID SET g.Used = 1"));
        m_conn.ExecuteDirect(QStringLiteral("UPDATE _geo_import_gone g JOIN geo_kelt_adr_link l "
                                            "ON l.Post_ID = g.ID SET g.Used = 1"));
        m_conn.ExecuteDirect(QStringLiteral("UPDATE _geo_import_gone g JOIN geo_kelt_adresy a ON a.ID_Miejsca = g.ID "
                                            "JOIN geo_kelt_adr_link l ON l.geo_kelt_adresy_ID = a.ID SET g.Used = 1"));
        // A removed locality takes its streets along; no address uses them.
        result.Removed += int(m_conn.ExecuteDirect(QStringLiteral(
            "DELETE a FROM geo_kelt_adresy a JOIN _geo_import_gone g ON g.ID = a.ID_Miejsca WHERE g.Used = 0")));
        result.Removed += int(m_conn.ExecuteDirect(QStringLiteral(
            "DELETE m FROM geo_kelt_miejsca m JOIN _geo_import_gone g ON g.ID = m.ID WHERE g.Used = 0")));
        // Rows already withdrawn are left out, so Withdrawn counts only those that this import
        // marks.
        result.Withdrawn += int(m_conn.ExecuteDirect(
            QStringLiteral("UPDATE geo_kelt_miejsca m JOIN _geo_import_gone g ON g.ID = m.ID "
                           "SET m.Wycofana = 1 WHERE g.Used = 1 AND m.Wycofana = 0")));
        break;
    case gfUlic:
        // A street's voivodeship is that of its locality, hence the join. The pattern is the
        // street key built in ImportData: the locality's seven digits, a dash and the street's
        // five.
        m_conn.ExecuteDirect(QStringLiteral(
            "INSERT INTO _geo_import_gone (ID) SELECT a.ID FROM geo_kelt_adresy a "
            "JOIN geo_kelt_miejsca m ON m.ID = a.ID_Miejsca LEFT JOIN _geo_import_keys k ON k.ID = a.ID "
            "WHERE k.ID IS NULL AND m.ID_WOJ IN (%1) AND a.ID REGEXP '^[0-9]{7}-[0-9]{5}$'").arg(in));
        m_conn.ExecuteDirect(QStringLiteral("UPDATE _geo_import_gone g JOIN geo_kelt_adr_link l "
                                            "ON l.geo_kelt_adresy_ID = g.ID SET g.Used = 1"));
        result.Removed += int(m_conn.ExecuteDirect(QStringLiteral(
            "DELETE a FROM geo_kelt_adresy a JOIN _geo_import_gone g ON g.ID = a.ID WHERE g.Used = 0")));
        result.Withdrawn += int(m_conn.ExecuteDirect(
            QStringLiteral("UPDATE geo_kelt_adresy a JOIN _geo_import_gone g ON g.ID = a.ID "
                           "SET a.Wycofana = 1 WHERE g.Used = 1 AND a.Wycofana = 0")));
        break;
    default:
        // Addresses keep their code as text: a superseded code simply goes.
        result.Removed += int(m_conn.ExecuteDirect(
            QStringLiteral("DELETE k FROM geo_kelt_kody k LEFT JOIN _geo_import_keys i ON i.ID = k.ID "
                           "WHERE i.ID IS NULL AND k.Wojewodztwo IN (%1)")
                .arg(in)));
        break;
    }
    m_conn.ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS _geo_import_keys, _geo_import_gone"));
}

// Works in four steps whose order matters: stale ties are cleared first, because the later steps
// fill only empty ones, and localities are tied before streets, because a street is looked up
// within the code's locality.
void TGeoRegisterImport::tiePostalCodes()
{
    // A code tied to a locality or street now removed or withdrawn is tied
    // again, to what the register holds under its names now.
    m_conn.ExecuteDirect(QStringLiteral(
        "UPDATE geo_kelt_kody k LEFT JOIN geo_kelt_miejsca m ON m.ID = k.ID_Miejsca "
        "SET k.ID_Miejsca = '', k.ID_Adr = '' WHERE k.ID_Miejsca <> '' AND (m.ID IS NULL OR m.Wycofana = 1)"));
    m_conn.ExecuteDirect(QStringLiteral(
        "UPDATE geo_kelt_kody k LEFT JOIN geo_kelt_adresy a ON a.ID = k.ID_Adr "
        "SET k.ID_Adr = '' WHERE k.ID_Adr <> '' AND (a.ID IS NULL OR a.Wycofana = 1)"));
    // Postal codes meet the register by the names the post gives.
    m_conn.ExecuteDirect(QStringLiteral(
        "UPDATE geo_kelt_kody k "
        "JOIN geo_kelt_miejsca m ON m.IDCountry = 'PL' AND m.Nazwa = TRIM(SUBSTRING_INDEX(k.Miejscowosc, ' (', 1)) "
        "AND m.Wycofana = 0 "
        "LEFT JOIN geo_kelt_gmi g ON g.ID = m.ID_GMI "
        "LEFT JOIN geo_kelt_woj w ON w.ID = m.ID_WOJ "
        "SET k.ID_Miejsca = m.ID "
        "WHERE k.ID_Miejsca = '' AND (k.Gmina = '' OR g.Nazwa = k.Gmina) "
        "AND (k.Wojewodztwo = '' OR w.Nazwa = k.Wojewodztwo)"));
    // The post may write a street in several ways. With Cecha "ul.", Nazwa_1 "Mickiewicza" and
    // Nazwa_2 "Adama", the accepted texts are "Mickiewicza", "Adama Mickiewicza", "Mickiewicza
    // Adama" and "ul. Adama Mickiewicza". CONCAT_WS skips the NULLs made from empty parts, so no
    // stray blank is left in front.
    m_conn.ExecuteDirect(QStringLiteral(
        "UPDATE geo_kelt_kody k JOIN geo_kelt_adresy a ON a.ID_Miejsca = k.ID_Miejsca AND a.Wycofana = 0 "
        "AND (a.Nazwa_1 = k.Ulica OR CONCAT_WS(' ', NULLIF(a.Nazwa_2, ''), a.Nazwa_1) = k.Ulica "
        "OR CONCAT(a.Nazwa_1, ' ', a.Nazwa_2) = k.Ulica "
        "OR CONCAT_WS(' ', NULLIF(a.Cecha, ''), NULLIF(a.Nazwa_2, ''), a.Nazwa_1) = k.Ulica) "
        "SET k.ID_Adr = a.ID WHERE k.ID_Adr = '' AND k.Ulica <> '' AND k.ID_Miejsca <> ''"));
}

TGeoFileKind TGeoRegisterImport::KindOfHeader(const QString &header)
{
    QStringList names;
    if (!SplitLine(header, names))
        return gfUnknown;
    for (QString &n : names)
        n = n.toUpper();
    // The header must hold each name of a kind and no more, in any order and letter case. The
    // equal count is what refuses additional columns.
    for (TGeoFileKind kind : {gfTerc, gfSimc, gfUlic, gfPna}) {
        const QStringList &need = ColumnsOf(kind).columns;
        if (std::all_of(need.begin(), need.end(), [&](const QString &c) { return names.contains(c); }) &&
            names.size() == need.size())
            return kind;
    }
    return gfUnknown;
}

QString TGeoRegisterImport::DecodeText(const QByteArray &data)
{
    QByteArrayView bytes(data);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Stateless makes a sequence cut off at the end of the data an error instead of a state kept
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode returns a lazy object, and the conversion happens on assignment to QString. With
    // auto, hasError would be asked before anything was decoded. Polish letters in Windows-1250
    // seldom form valid UTF-8: "ą" is the single byte B9, which cannot start a character.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Cp1250Decode(bytes);
}

TGeoImportResult TGeoRegisterImport::ImportFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EGeoImportError(QStringLiteral("Nie można odczytać pliku %1: %2").arg(path, file.errorString()));
    return ImportData(file.readAll(), path);
}

TGeoImportResult TGeoRegisterImport::ImportData(const QByteArray &data, const QString &name)
{
    const QString text = DecodeText(data);
    // The two-character line end comes first in the pattern; otherwise each such end would produce
    // an additional empty line and shift the line numbers in messages.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // A file with only a header passes: it writes no rows and, having no voivodeships, removes
    // none.
    if (lines.isEmpty())
        throw EGeoImportError(QStringLiteral("Plik %1 jest pusty.").arg(name));

    TGeoImportResult result;
    result.Kind = KindOfHeader(lines.first());
    if (result.Kind == gfUnknown)
        throw EGeoImportError(
            QStringLiteral("Plik %1: nagłówek \"%2\" nie jest nagłówkiem pliku TERC, SIMC, ULIC ani spisu kodów "
                           "pocztowych.")
                .arg(name, lines.first().left(200)));

    // Values are taken by the header's names, so the order of columns is free.
    QStringList header;
    SplitLine(lines.first(), header);
    for (QString &h : header)
        h = h.toUpper();
    const QStringList &need = ColumnsOf(result.Kind).columns;
    // For each wanted column, its place in the file. If the file starts with NAZWA;WOJ, the entry
    // for WOJ is 1. No entry is -1, since KindOfHeader has found all the names.
    QList<int> at;
    for (const QString &c : need)
        at << int(header.indexOf(c));

    // A row's table number is an index into this list, and the list's order is the order of
    // writing: voivodeships, then counties, then communes. Columns that the ID already fixes, such
    // as Typ_GMI or SYM_UL, are left out of the refreshed ones, since they cannot differ for the
    // same ID.
    std::vector<TTable> tables;
    switch (result.Kind) {
    case gfTerc:
        tables = {{"geo_kelt_woj", {"ID", "Nazwa", "GUS_WOJ", "Stan_Na"}, {"Nazwa", "Stan_Na"}},
                  {"geo_kelt_pow",
                   {"ID", "ID_WOJ", "Nazwa", "Nazwa_Dod", "Typ_Pow", "GUS_WOJ", "GUS_POW", "Stan_Na"},
                   {"Nazwa", "Nazwa_Dod", "Typ_Pow", "Stan_Na"}},
                  {"geo_kelt_gmi",
                   {"ID", "ID_POW", "ID_WOJ", "Nazwa", "Nazwa_Dod", "Typ_GMI", "GUS_WOJ", "GUS_POW", "GUS_GMI",
                    "Stan_Na"},
                   {"Nazwa", "Nazwa_Dod", "Stan_Na"}}};
        break;
    case gfSimc:
        tables = {{"geo_kelt_miejsca",
                   {"ID", "ParentID", "ParentIDMiasto", "IDCountry", "Nazwa", "ID_GMI", "ID_POW", "ID_WOJ", "RM",
                    "Ranga", "Stan_Na", "Wycofana"},
                   {"ParentID", "Nazwa", "ID_GMI", "ID_POW", "ID_WOJ", "RM", "Ranga", "Stan_Na", "Wycofana"}}};
        break;
    case gfUlic:
        tables = {{"geo_kelt_adresy",
                   {"ID", "ID_Miejsca", "SYM_UL", "Cecha", "Nazwa_1", "Nazwa_2", "Stan_Na", "Wycofana"},
                   {"Cecha", "Nazwa_1", "Nazwa_2", "Stan_Na", "Wycofana"}}};
        break;
    default:
        tables = {{"geo_kelt_kody",
                   {"ID", "ZipCode", "Miejscowosc", "Ulica", "Numery", "Gmina", "Powiat", "Wojewodztwo",
                    "SearchText"},
                   {}}};
        break;
    }

    auto lit = [this](const QString &v) { return m_conn.QuotedString(v); };
    auto dateLit = [](const QString &iso) {
        return iso.isEmpty() ? QStringLiteral("NULL") : u'\'' + iso + u'\'';
    };

    // Every line is checked before anything is written.
    std::vector<TRow> rows;
    rows.reserve(size_t(lines.size()));
    // The keys of the file's rows and the voivodeships it covers (SQL
    // literals), for what a changed file no longer holds.
    QStringList keys;
    // A set, as nearly the same few voivodeships repeat on line after line.
    QSet<QString> scope;
    QStringList raw, v;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString &line = lines.at(n);
        if (line.trimmed().isEmpty())
            continue;
        try {
            if (!SplitLine(line, raw))
                Bad(QStringLiteral("niezamknięty cudzysłów"));
            // This must precede the loop below, which reads raw at positions taken from the
            // header.
            if (raw.size() != header.size())
                Bad(QStringLiteral("%1 wartości zamiast %2").arg(raw.size()).arg(header.size()));
            v.clear();
            for (int i : at)
                v << raw.at(i);
            for (const QString &value : std::as_const(v))
                if (!Cp1250CanEncode(value))
                    Bad(QStringLiteral("znak spoza strony kodowej w \"%1\"").arg(value));
            switch (result.Kind) {
            case gfTerc: {
                // The empty codes tell the level: only WOJ is a voivodeship, WOJ and POW a county,
                // all of them a commune. Codes 14, 65, 01 and 1 give the keys W14, P1465 and
                // G1465011, each key starting with its parent's digits.
                NeedDigits(v, 0, QStringLiteral("WOJ"), 2);
                NeedDigits(v, 1, QStringLiteral("POW"), 2, true);
                NeedDigits(v, 2, QStringLiteral("GMI"), 2, true);
                NeedText(v, 4, QStringLiteral("NAZWA"), 100);
                NeedLength(v, 5, QStringLiteral("NAZWA_DOD"), 100);
                const QString date = dateLit(StateDate(v.at(6)));
                const QString woj = QStringLiteral("W") + v.at(0);
                if (v.at(1).isEmpty()) {
                    if (!v.at(2).isEmpty() || !v.at(3).isEmpty())
                        Bad(QStringLiteral("gmina bez powiatu"));
                    rows.push_back({0, {lit(woj), lit(v.at(4).toLower()), lit(v.at(0)), date}});
                } else if (v.at(2).isEmpty()) {
                    if (!v.at(3).isEmpty())
                        Bad(QStringLiteral("rodzaj gminy bez gminy"));
                    // "miasto na prawach powiatu" gives "miasto"; a text without that word gives
                    // "powiat".
                    const QString typ = v.at(5).contains(QStringLiteral("miasto")) ? QStringLiteral("miasto")
                                                                                  : QStringLiteral("powiat");
                    rows.push_back({1,
                                    {lit(QStringLiteral("P") + v.at(0) + v.at(1)), lit(woj), lit(v.at(4)),
                                     lit(v.at(5)), lit(typ), lit(v.at(0)), lit(v.at(1)), date}});
                } else {
                    NeedDigits(v, 3, QStringLiteral("RODZ"), 1);
                    rows.push_back({2,
                                    {lit(QStringLiteral("G") + v.at(0) + v.at(1) + v.at(2) + v.at(3)),
                                     lit(QStringLiteral("P") + v.at(0) + v.at(1)), lit(woj), lit(v.at(4)),
                                     lit(v.at(5)), lit(v.at(3)), lit(v.at(0)), lit(v.at(1)), lit(v.at(2)), date}});
                }
                break;
            }
            case gfSimc: {
                NeedDigits(v, 0, QStringLiteral("WOJ"), 2);
                NeedDigits(v, 1, QStringLiteral("POW"), 2);
                NeedDigits(v, 2, QStringLiteral("GMI"), 2);
                NeedDigits(v, 3, QStringLiteral("RODZ_GMI"), 1);
                NeedDigits(v, 4, QStringLiteral("RM"), 2);
                NeedText(v, 6, QStringLiteral("NAZWA"), 100);
                NeedDigits(v, 7, QStringLiteral("SYM"), 7);
                NeedDigits(v, 8, QStringLiteral("SYMPOD"), 7);
                const QString date = dateLit(StateDate(v.at(9)));
                // SYM serves as both ID and address key, and SYMPOD is the parent, so a locality
                // with equal codes is its own parent. The closing 0 is Wycofana: a withdrawn
                // locality that appears in the file again becomes current.
                rows.push_back({0,
                                {lit(v.at(7)), lit(v.at(8)), lit(v.at(7)), lit(QStringLiteral("PL")), lit(v.at(6)),
                                 lit(QStringLiteral("G") + v.at(0) + v.at(1) + v.at(2) + v.at(3)),
                                 lit(QStringLiteral("P") + v.at(0) + v.at(1)), lit(QStringLiteral("W") + v.at(0)),
                                 lit(v.at(4)), QString::number(RankOfLocality(v.at(4))), date, "0"}});
                scope.insert(lit(QStringLiteral("W") + v.at(0)));
                break;
            }
            case gfUlic: {
                NeedDigits(v, 0, QStringLiteral("WOJ"), 2);
                NeedDigits(v, 4, QStringLiteral("SYM"), 7);
                // POW, GMI and RODZ_GMI are not checked for streets because they are not written;
                // the street reaches its units through the locality in SYM.
                NeedDigits(v, 5, QStringLiteral("SYM_UL"), 5);
                NeedLength(v, 6, QStringLiteral("CECHA"), 10);
                NeedText(v, 7, QStringLiteral("NAZWA_1"), 100);
                NeedLength(v, 8, QStringLiteral("NAZWA_2"), 100);
                const QString date = dateLit(StateDate(v.at(9)));
                rows.push_back({0,
                                {lit(v.at(4) + u'-' + v.at(5)), lit(v.at(4)), lit(v.at(5)), lit(v.at(6)),
                                 lit(v.at(7)), lit(v.at(8)), date, "0"}});
                scope.insert(lit(QStringLiteral("W") + v.at(0)));
                break;
            }
            // Postal codes. The values are joined with a control character before hashing, so that
            // "ab", "c" and "a", "bc" do not run together into the same key.
            default: {
                static const QRegularExpression code(QStringLiteral("^[0-9]{2}-[0-9]{3}$"));
                if (!code.match(v.at(0)).hasMatch())
                    Bad(QStringLiteral("kod pocztowy \"%1\" nie ma postaci 00-000").arg(v.at(0)));
                NeedText(v, 1, QStringLiteral("MIEJSCOWOŚĆ"), 100);
                for (int i = 2; i <= 6; ++i)
                    NeedLength(v, i, need.at(i), i == 2 || i == 3 ? 200 : 100);
                // The row's key is its content: the same line is the same row.
                const QString id = QString::fromLatin1(
                    QCryptographicHash::hash(v.join(u'\x1f').toUtf8(), QCryptographicHash::Md5).toHex());
                QString search = v.at(0) + u' ' + v.at(1);
                if (!v.at(2).isEmpty())
                    search += QStringLiteral(", ") + v.at(2);
                if (!v.at(3).isEmpty())
                    search += u' ' + v.at(3);
                // The parts of the search text may add up to 510 characters, so it is cut to 255;
                // the code and the locality come first and remain whole.
                rows.push_back({0,
                                {lit(id), lit(v.at(0)), lit(v.at(1)), lit(v.at(2)), lit(v.at(3)), lit(v.at(4)),
                                 lit(v.at(5)), lit(v.at(6)), lit(search.left(255))}});
                // For postal codes the scope is the voivodeship's name as given in the file, where
                // the registers use its key; removeWhatIsGone compares it with Wojewodztwo.
                scope.insert(lit(v.at(6)));
                break;
            }
            }
        } catch (const TLineError &e) {
            throw EGeoImportError(QStringLiteral("Plik %1, wiersz %2: %3.").arg(name).arg(n + 1).arg(e.text));
        }
        if (result.Kind != gfTerc)
            keys << rows.back().values.first();
        ++result.Lines;
    }

    auto count = [this](const QString &table) {
        const auto r = m_conn.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return r && r->RowCount() > 0 ? r->Value(0, 0).ToInt64() : 0;
    };

    // Opened only now, when all lines have passed the checks. Commit is the last step, after the
    // clean-up and the tying, so an exception anywhere between does not reach it.
    TTransactionGuard transaction(m_conn);
    int64_t before = 0;
    for (const TTable &t : tables)
        before += count(t.name);
    int64_t affected = 0;
    int done = 0;
    for (size_t ti = 0; ti < tables.size(); ++ti) {
        const TTable &t = tables[ti];
        QStringList update;
        for (const QString &c : t.updated)
            update << c + QStringLiteral(" = VALUES(") + c + u')';
        // The statement needs some assignment. For postal codes the ID is a hash of the whole
        // line, so the same ID means the same content and nothing needs refreshing.
        if (update.isEmpty())
            update << QStringLiteral("ID = ID");
        const QString head = QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + t.columns.join(u',') +
                             QStringLiteral(") VALUES ");
        const QString tail = QStringLiteral(" ON DUPLICATE KEY UPDATE ") + update.join(QStringLiteral(", "));
        QStringList batch;
        auto flush = [&] {
            if (batch.isEmpty())
                return;
            // Each line gave exactly one row, so done reaches result.Lines at the last batch,
            // whichever tables the rows went to.
            affected += m_conn.ExecuteDirect(head + batch.join(u',') + tail);
            done += int(batch.size());
            batch.clear();
            if (OnProgress && !OnProgress(done, result.Lines))
                Abort();
        };
        for (const TRow &row : rows) {
            if (size_t(row.table) != ti)
                continue;
            batch << u'(' + row.values.join(u',') + u')';
            if (batch.size() >= std::max(1, BatchRows))
                flush();
        }
        // Writes the remainder: 2500 rows in batches of 1000 leave 500 here. When nothing is left,
        // flush does nothing.
        flush();
    }
    // Counted before the clean-up below, as its deletes would otherwise lower the number of
    // inserted rows.
    int64_t after = 0;
    for (const TTable &t : tables)
        after += count(t.name);
    // The server counts 1 for a new row and 2 for a changed one.
    result.Inserted = int(after - before);
    // An unchanged row adds 0. With 10 new and 3 changed rows, affected is 16 and (16 - 10) / 2
    // gives 3.
    result.Changed = int((affected - result.Inserted) / 2);
    if (result.Kind != gfTerc) {
        // Removal comes first, so that the tying sees which localities and streets have gone and
        // can release the codes that point at them.
        removeWhatIsGone(result, keys, scope.values());
        tiePostalCodes();
    }
    transaction.Commit();
    return result;
}
