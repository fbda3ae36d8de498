/*
 * Turns commercial documents into ledger postings by dekretation templates. PostOneDocument wraps
 * postOne, which reads the document, checks draft state, earlier posting and period, finds the
 * template and turns its rows into lines in m_lines. The lines must balance before save writes
 * them as one JSON array within a transaction. m_lines is shared by postOne and save and is
 * emptied for each document. Refusals are mostly reported through error(), and PostDocuments goes
 * on to the next document after one.
 */
#include "ledger/posting/AutoPosting.h"

#include "ledger/templates/AccountPattern.h"
#include "ledger/templates/TemplateAmounts.h"
#include "ledger/posting/PostingQueries.h"

#include "core/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace PostingQueries;

namespace {

// Every column of a row as an amount row: the kinds read the money columns
// by name.
TAmountRow amountRow(const TSQLResult &r, int row)
{
    // Currency columns are taken directly; other values are tried as text, first with a point and
    // then with a comma, so "12.50" and "12,50" both give 12.50. A value that parses neither way
    // is left out of the row.
    TAmountRow a;
    for (int c = 0; c < r.ColumnCount(); ++c) {
        const Variant v = r.Value(row, c);
        Currency m;
        const QString s = VarToStr(v);
        if (v.Type() == varCurrency)
            a.Set(r.Columns()[size_t(c)].Name, v.ToCurrency());
        else if (Currency::TryParse(QStringView(s), u'.', m) || Currency::TryParse(QStringView(s), u',', m))
            a.Set(r.Columns()[size_t(c)].Name, m);
    }
    return a;
}

}   // namespace

// Code 0 returns the detail bare. Otherwise the detail stands between the prefix and the code's
// suffix: ErrAccount with konto: "401" gives -> Błąd - konto: "401" Brak konta zapisu. A code not
// in the table gets no suffix.
QString TAutoPosting::ErrorLine(int Code, const QString &Detail)
{
    static const QHash<int, QString> suffix = {
        {ErrAccount, u" Brak konta zapisu"_s},
        {ErrRepeated, u" Powtórzony dekret"_s},
        {ErrUnbalanced, u" Nie bilansuje się dekret"_s},
        {ErrClosed, u" Próba dekretu do zamkniętego okresu"_s},
        {ErrNoTemplate, u" Nie określono wzoru dekretacji"_s},
        {ErrEmptyTemplate, u" Wzorzec nie posiada pozycji w słowniku."_s},
        {ErrOutsideYear, u" Próba dekretu poza okresem obrachunkowym"_s},
        {ErrDraft, u" Dokument tymaczasowy"_s}};
    if (Code == 0)
        return Detail;
    return u"-> Błąd - "_s + Detail + suffix.value(Code);
}

// Keeps one document's exception from stopping a batch: PostDocuments sees just false and moves
// on.
bool TAutoPosting::PostOneDocument(const QString &Guid)
{
    // A failure of the server on the way ends the document: what was built
    // is not saved and the message joins the errors.
    try {
        return postOne(Guid);
    } catch (const Exception &e) {
        error(ErrDetail, e.Message());
        return false;
    }
}

// The checks run from cheap to costly, and lines are built only once the document, period and
// template are known. True is returned only when save has stored the posting.
bool TAutoPosting::postOne(const QString &Guid)
{
    m_lines.clear();
    const QString year = QString::number(m_year);
    // The counterparty, payer and document kind are joined from the left, so a document without
    // them is still found and their columns are empty. A deleted or unknown document gives no row.
    Result h = query(m_conn,
                     u"SELECT O.*, K.GUID AS KontrGUIDx, K.kontofk2 AS KontoDostawcy, K.kontofk AS KontoOdbiorcy, "
                     "K.analityka AS KontrAnalityka, KK.kontofk2 AS KontoDostawcyPlt, KK.kontofk AS KontoOdbiorcyPlt, "
                     "KK.analityka AS PlatnikAnalityka, D.wzordekr AS WzorzecRodzaju, D.grupa AS GrupaRodzaju "
                     "FROM opng O LEFT JOIN kontrah K ON K.GUID = O.kontrGUID LEFT JOIN kontrah KK ON KK.GUID = O.platnikGUID "
                     "LEFT JOIN operdoc D ON D.rodzaj = O.rodzaj WHERE O.GUID = ? AND O.deleted = 0"_s,
                     {Guid});
    if (!h || h->RowCount() == 0) {
        error(ErrDetail, u"Operacja nie dekretowalna."_s);
        return false;
    }
    const TSQLResult &H = *h;
    if (text(H, 0, u"tymczasowa"_s).toInt() >= 1) {
        error(ErrDraft, {});
        return false;
    }
    // A document that already has ledger lines ends here without a message of its own. This is
    // only an early exit; save repeats the count under a lock, which is the one that decides.
    Result count = query(m_conn, u"SELECT COUNT(*) FROM zapisy WHERE idnoper = ?"_s, {Guid});
    if (count && count->RowCount() && VarToStr(count->Value(0, 0)).toInt() > 0)
        return false;

    // The evidence date falls back to the issue date and then to today. The chosen date serves the
    // period checks, the period filter and the saved lines.
    QDate evidence = date(H, 0, u"data_dowodu"_s);
    if (!evidence.isValid())
        evidence = date(H, 0, u"datawystaw"_s);
    if (!evidence.isValid())
        evidence = QDate::currentDate();
    Result y = query(m_conn, u"SELECT databo, datazamkniecia, databz FROM lata_obrachunkowe WHERE idn = ?"_s, {year});
    const QDate from = y && y->RowCount() ? date(*y, 0, u"databo"_s) : QDate();
    const QDate closing = y && y->RowCount() ? date(*y, 0, u"datazamkniecia"_s) : QDate();
    const QDate to = y && y->RowCount() ? date(*y, 0, u"databz"_s) : QDate();
    // The closing day itself is closed: with closing on 31 January, evidence of 31 January is
    // refused and 1 February passes. Both ends of the year are inside it, and a year with no row
    // has invalid dates and is reported as outside the year.
    if (closing.isValid() && evidence <= closing) {
        error(ErrClosed, evidence.toString(u"yyyy-MM-dd"_s));
        return false;
    }
    if (!from.isValid() || !to.isValid() || evidence < from || evidence > to) {
        error(ErrOutsideYear, evidence.toString(u"yyyy-MM-dd"_s));
        return false;
    }

    // The document's own template symbol comes before the one of its kind.
    QString symbol = text(H, 0, u"wzordekr"_s).trimmed();
    if (symbol.isEmpty())
        symbol = text(H, 0, u"WzorzecRodzaju"_s).trimmed();
    if (symbol.isEmpty()) {
        error(ErrNoTemplate, {});
        return false;
    }
    // Rows come in LP order, which becomes the order of the posting lines. The join returns
    // nothing both for an unknown symbol and for a template without positions, so the two cases
    // share one error.
    Result t = query(m_conn,
                     u"SELECT n.rodzaj_numeru, w.* FROM wzordekr n JOIN wzordekrpo w ON w.wzordekrGUID = n.GUID "
                     "WHERE n.rok = ? AND n.symbol = ? ORDER BY w.LP, w.idn"_s,
                     {year, symbol});
    if (!t || t->RowCount() == 0) {
        error(ErrEmptyTemplate, u"()"_s + symbol);
        return false;
    }

    // The evidence number by the template's number rule.
    const int rule = text(*t, 0, u"rodzaj_numeru"_s).toInt();
    const QString nrfin = text(H, 0, u"nrdokfin"_s), nrmag = text(H, 0, u"nrdokmag"_s), nrwewn = text(H, 0, u"nrwewn"_s);
    // Rules 1, 2 and 3 name the number directly; any other value takes the warehouse number for
    // group 2 and the financial one otherwise. Under rule 0 a filled internal number wins:
    // nrdokfin "F1" with nrwewn "W7" gives "W7". If the result is still empty, the warehouse
    // number is used.
    QString number = rule == 1 ? nrfin : rule == 2 ? nrwewn : rule == 3 ? nrmag
                   : text(H, 0, u"GrupaRodzaju"_s).toInt() == 2 ? nrmag : nrfin;
    if (rule == 0 && !nrwewn.isEmpty())
        number = nrwewn;
    if (number.isEmpty())
        number = nrmag;

    const TAmountRow header = [&] {
        TAmountRow a = amountRow(H, 0);
        a.Cwn = text(H, 0, u"cwn"_s).toInt();
        a.DataWystaw = date(H, 0, u"datawystaw"_s);
        a.DataVat = date(H, 0, u"data_vat"_s);
        a.NrDokMag = nrmag;
        return a;
    }();
    // The position groups: one per distinguisher and category values.
    Result g = query(m_conn,
                     u"SELECT IFNULL(T.wyroznik, '') AS wyroznik, MIN(O.idnvat) AS idnvat, MIN(O.odliczenieVAT) AS odliczenieVAT, "
                     "SUM(O.wartnet) AS wartnet, SUM(O.wartvat) AS wartvat, SUM(O.wartbrt) AS wartbrt, SUM(O.wartmag) AS wartmag, "
                     "SUM(O.koszt_nabycia) AS koszt_nabycia, SUM(O.ilosc) AS ilosc, GROUP_CONCAT(DISTINCT O.towrnazwa) AS towrnazwa "
                     "FROM oppo O LEFT JOIN TowrNg T ON T.GUID = O.IdnTowr WHERE O.GUIDNg = ? AND O.deleted = 0 "
                     "GROUP BY IFNULL(T.wyroznik, ''), O.kat0, O.kat1, O.kat2, O.kat3, O.kat4, O.kat5, O.kat6, O.kat7, O.kat8, O.kat9"_s,
                     {Guid});
    // One object serves the whole document, so it is declared outside the loop over the template
    // rows and handed to each GroupAmount call.
    TVatBuckets buckets;

    TPatternValues values;
    values.KontrAnalityka = text(H, 0, u"KontrAnalityka"_s);
    values.PlatnikAnalityka = text(H, 0, u"PlatnikAnalityka"_s);
    // Blank parts are filtered out before joining, so a document without a description gets just
    // its number, with no stray dash.
    const QString description = QStringList{text(H, 0, u"opis"_s), number}.filter(QRegularExpression(u"\\S"_s)).join(u" - "_s);

    // Turns one template row and its amount into a posting line, or adds it to an existing one. A
    // zero amount gives no line. Returning after an error ends only this row; the loop below goes
    // on and can report further errors of the same document.
    const auto add = [&](const TSQLResult &T, int row, Currency amount) {
        if (amount == Currency())
            return;
        const int storno = text(T, row, u"storno"_s).toInt();
        const Currency abs = amount < Currency() ? -amount : amount;
        // For an amount of -50, storno 0 posts 50, storno 1 posts -50, and other values keep the
        // sign it came with.
        amount = storno == 0 ? abs : storno == 1 ? -abs : amount;
        const int kind = text(T, row, u"kontoposr"_s).toInt();
        QString konto;
        switch (kind) {
        case 0: konto = text(T, row, u"konto"_s); break;
        case 1: konto = text(H, 0, u"KontoDostawcy"_s); break;
        case 2: konto = text(H, 0, u"KontoOdbiorcy"_s); break;
        case 3: konto = text(H, 0, u"KontoDostawcyPlt"_s); break;
        case 4: konto = text(H, 0, u"KontoOdbiorcyPlt"_s); break;
        case 5: {
            const TExpandedAccount e = ExpandAccountPattern(text(T, row, u"Wzorzec_Konta"_s), values);
            if (e.Unresolved) {
                error(ErrAccount, u"konto: \"%1\""_s.arg(e.Text));
                return;
            }
            konto = e.Stored;
            break;
        }
        case 9: konto = text(H, 0, u"kontofk"_s); break;
        case 10: konto = text(H, 0, u"kontofk2"_s); break;
        default: break;
        }
        // Text beginning with *| is left as it is; other accounts are converted, so that the
        // server call, the lookup and the merge below compare accounts in one form.
        if (!konto.isEmpty() && !konto.startsWith(u"*|"_s))
            konto = PatternToStoredAccount(konto);
        // The server checks the account: a pattern's account is made when
        // missing (under its synthetic parent, owned by the counterparty or
        // the payer), any other must be there and analytic.
        if (!konto.isEmpty()) {
            const QString owner = kind == 1 || kind == 2 || kind == 6   ? text(H, 0, u"kontrGUID"_s)
                                  : kind == 3 || kind == 4 || kind == 7 ? text(H, 0, u"platnikGUID"_s)
                                                                        : QString();
            Result c = query(m_conn, u"CALL fk_konta_tools(?, ?, ?, ?, '', '', '')"_s,
                             {kind == 5 ? u"CREATE_IF_NOT_EXIST"_s : u"EXIST_ANAL"_s, konto, year, owner});
            // A missing answer counts as error 1, so silence from the server refuses the account.
            // An empty ErrNo or 0 accepts it.
            const QString err = c && c->RowCount() ? text(*c, 0, u"ErrNo"_s) : u"1"_s;
            if (!err.isEmpty() && err.toInt() != 0) {
                error(ErrAccount, u"konto: \"%1\""_s.arg(konto));
                return;
            }
        }
        // An empty account skips the query and is reported like one missing from the year's chart.
        // Only the presence of the row is tested; the selected category columns are not read.
        Result a = konto.isEmpty() ? nullptr
                                   : query(m_conn, u"SELECT katcol0, katcol1, katcol2, katcol3, katcol4 FROM plankont "
                                                   "WHERE rok = ? AND symbol = ?"_s,
                                           {year, konto});
        if (!a || a->RowCount() == 0) {
            error(ErrAccount, u"konto: \"%1\""_s.arg(konto));
            return;
        }
        int kat[10] = {};
        // Category definitions that are blank or contain a percent sign stay 0, a number is taken
        // as it is, and other text becomes -1: "12" gives 12, "abc" gives -1.
        for (int i = 0; i < 10; ++i) {
            const QString def = text(T, row, u"kat%1def"_s.arg(i)).trimmed();
            if (!def.isEmpty() && !def.contains(u'%')) {
                bool ok = false;
                kat[i] = def.toInt(&ok);
                if (!ok)
                    kat[i] = -1;
            }
        }
        const bool wn = text(T, row, u"stronaWN"_s).toInt() == 1;
        // With summing on, the amount joins a line of the same side, account and all ten
        // categories. The entry kind is set again because the sign may turn: 100 plus -130 gives
        // -30 and kind 4.
        if (text(T, row, u"sumuj"_s).toInt() != 0) {
            for (int i = 0; i < m_lines.size(); ++i) {
                TPostingLine &l = m_lines[i];
                if (l.StronaWN == wn && l.Konto == konto && std::equal(l.Katcol, l.Katcol + 10, kat)) {
                    l.Kwota += amount;
                    l.RodzajFk = l.Kwota < Currency() ? 4 : 3;
                    // Amounts that cancel out leave no line. The reference l is dead after the
                    // removal, so the method must return at once and not touch it.
                    if (l.Kwota == Currency())
                        m_lines.removeAt(i);
                    return;
                }
            }
        }
        TPostingLine l;
        l.StronaWN = wn;
        l.Konto = konto;
        l.Kwota = amount;
        l.RodzajFk = amount < Currency() ? 4 : 3;
        l.Opis = text(T, row, u"opis"_s).isEmpty() ? description : text(T, row, u"opis"_s);
        std::copy(kat, kat + 10, l.Katcol);
        m_lines << l;
    };

    for (int row = 0; row < t->RowCount(); ++row) {
        const int amountKind = text(*t, row, u"rodzajkwoty"_s).toInt();
        const int okres = text(*t, row, u"okres"_s).toInt();
        const QString wyroznik = text(*t, row, u"wyroznik"_s).trimmed();
        // A row with a distinguisher is computed for each position group carrying it, and one
        // template row may so give several lines; if no group matches it gives none. Other rows
        // take the header's amounts.
        if (!wyroznik.isEmpty() && g) {
            for (int gi = 0; gi < g->RowCount(); ++gi) {
                if (text(*g, gi, u"wyroznik"_s) != wyroznik)
                    continue;
                TAmountRow group = amountRow(*g, gi);
                group.IdnVat = text(*g, gi, u"idnvat"_s).toInt();
                group.OdliczenieVAT = int(text(*g, gi, u"odliczenieVAT"_s).toDouble());
                const TAmount a = GroupAmount(amountKind, group, buckets);
                if (!a.Error.isEmpty())
                    error(ErrDetail, a.Error);
                else
                    add(*t, row, PeriodFiltered(okres, a.Value, header.DataVat, evidence));
            }
        } else {
            const TAmount a = HeaderAmount(amountKind, header);
            if (!a.Error.isEmpty())
                error(ErrDetail, a.Error);
            else
                add(*t, row, PeriodFiltered(okres, a.Value, header.DataVat, evidence));
        }
    }
    if (m_lines.isEmpty()) {
        error(ErrDetail, u"(Zapis dekretu) - brak pozycji dekretu"_s);
        return false;
    }
    // Line numbers are given only now, because merging can remove lines while they are built. The
    // sides are compared exactly, with no tolerance: 100.00 against 99.99 is refused.
    Currency wn, ma;
    for (int i = 0; i < m_lines.size(); ++i) {
        m_lines[i].Lp = i + 1;
        (m_lines[i].StronaWN ? wn : ma) += m_lines[i].Kwota;
    }
    if (wn != ma) {
        error(ErrUnbalanced, {});
        return false;
    }
    return save(Guid, evidence, number, description, symbol);
}

// Expects m_lines to be numbered and balanced by postOne. Returns false after reporting the error,
// both for a repeated posting and for a failure of the server.
bool TAutoPosting::save(const QString &Guid, const QDate &Date, const QString &Number, const QString &Description,
                        const QString &Template)
{
    QJsonArray array;
    for (const TPostingLine &l : m_lines) {
        QJsonObject o{{u"lp"_s, l.Lp},
                      {u"konto"_s, l.Konto},
                      {u"stronaWN"_s, l.StronaWN ? 1 : 0},
                      {u"kwota"_s, l.Kwota.ToString().replace(u',', u'.')},
                      {u"rodzaj_fk"_s, l.RodzajFk},
                      {u"opis"_s, l.Opis.left(250)},
                      {u"data_dowodu"_s, Date.toString(u"yyyy-MM-dd"_s)},
                      {u"data_oper"_s, Date.toString(u"yyyy-MM-dd"_s)},
                      {u"numer_dok"_s, Number.left(38)},
                      {u"wzordekr"_s, Template},
                      {u"Id_Obcy"_s, Guid}};
        for (int i = 0; i < 10; ++i)
            o.insert(u"katcol%1"_s.arg(i), l.Katcol[i]);
        array.append(o);
    }
    Q_UNUSED(Description);
    // The document's row is locked for the whole save, and its lines are
    // counted again under the lock: a second station waits and then finds
    // the posting made.
    // Inside a caller's transaction the save joins it (the posting road
    // keeps its own savepoint); else it is one transaction of its own.
    Result tx = query(m_conn, u"SELECT @@in_transaction"_s, {});
    // If the server gives no answer, the save takes the transaction as its own. When it joins a
    // caller's transaction it neither commits nor rolls back, so after a false result that
    // decision stays with the caller.
    const bool own = !tx || !tx->RowCount() || VarToStr(tx->Value(0, 0)).toInt() == 0;
    try {
        if (own)
            m_conn->ExecuteDirect(u"START TRANSACTION"_s);
        query(m_conn, u"SELECT GUID FROM opng WHERE GUID = ? FOR UPDATE"_s, {Guid});
        Result count = query(m_conn, u"SELECT COUNT(*) FROM zapisy WHERE idnoper = ? FOR UPDATE"_s, {Guid});
        if (count && count->RowCount() && VarToStr(count->Value(0, 0)).toInt() > 0) {
            if (own)
                m_conn->ExecuteDirect(u"ROLLBACK"_s);
            error(ErrRepeated, {});
            return false;
        }
        query(m_conn, u"CALL fk_dekret_zapisz(?, ?, ?)"_s,
              {Guid, QString::number(m_year), QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))});
        // Runs in the same transaction as the lines, so the posted mark and the lines are stored
        // or undone together.
        query(m_conn, u"CALL fk_update_zaksiegowana('OperToUpdateZaksiegowanaSQL0', ?, '1', '', '', '')"_s, {Guid});
        if (own)
            m_conn->ExecuteDirect(u"COMMIT"_s);
    } catch (const Exception &e) {
        // A rollback can itself fail, for instance on a lost connection. That second exception is
        // swallowed so the message reported is the one that stopped the save.
        try {
            if (own)
                m_conn->ExecuteDirect(u"ROLLBACK"_s);
        } catch (const Exception &) {
        }
        error(ErrDetail, e.Message());
        return false;
    }
    return true;
}

// Both dates are included. The number shown is the internal one, then the financial, then the
// warehouse one. The inner join leaves out documents whose kind has no operdoc row, and a null
// result gives an empty list.
QList<QPair<QString, QString>> TAutoPosting::PendingDocuments(const QDate &From, const QDate &To) const
{
    Result r = query(m_conn,
                     u"SELECT O.GUID, IF(O.nrwewn <> '', O.nrwewn, IF(O.nrdokfin <> '', O.nrdokfin, O.nrdokmag)) AS Numer "
                     "FROM opng O JOIN operdoc D ON D.rodzaj = O.rodzaj WHERE O.deleted = 0 AND O.tymczasowa = 0 "
                     "AND O.zaksiegowana = 0 AND D.grupa IN (0, 1, 2, 3, 4, 11) "
                     "AND O.datawystaw BETWEEN ? AND ? ORDER BY O.datawystaw, Numer, O.idn"_s,
                     {From.toString(u"yyyy-MM-dd"_s), To.toString(u"yyyy-MM-dd"_s)});
    QList<QPair<QString, QString>> out;
    for (int i = 0; r && i < r->RowCount(); ++i)
        out.append({VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1))});
    return out;
}

// Progress is called before each document with its index and number, and returning false stops
// there with that document untouched. Documents posted earlier remain posted; the result counts
// only successes.
int TAutoPosting::PostDocuments(const QList<QPair<QString, QString>> &Documents,
                                const std::function<bool(int, const QString &)> &Progress)
{
    int posted = 0;
    for (int i = 0; i < Documents.size(); ++i) {
        if (Progress && !Progress(i, Documents[i].second))
            break;
        // A failed document gets this closing line with its number after its own errors, which
        // also names documents that postOne refused without a message.
        if (PostOneDocument(Documents[i].first))
            ++posted;
        else
            error(ErrDetail, u"nie dekretowana:"_s + Documents[i].second);
    }
    return posted;
}

// Several documents may carry the same number; one not yet posted comes first, then the latest
// issued. The second condition keeps a blank search from matching documents whose number fields
// are empty.
QString TAutoPosting::FindDocument(const QString &Number) const
{
    Result r = query(m_conn,
                     u"SELECT GUID FROM opng WHERE deleted = 0 AND ? IN (nrdokfin, nrwewn, nrdokmag) AND ? <> '' "
                     "ORDER BY zaksiegowana, datawystaw DESC, idn DESC LIMIT 1"_s,
                     {Number.trimmed(), Number.trimmed()});
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
}

// Uses the same precedence as PendingDocuments, so a document shows the same number in both
// places. An unknown GUID gives an empty string.
QString TAutoPosting::DocumentNumber(const QString &Guid) const
{
    Result r = query(m_conn,
                     u"SELECT IF(nrwewn <> '', nrwewn, IF(nrdokfin <> '', nrdokfin, nrdokmag)) FROM opng WHERE GUID = ?"_s, {Guid});
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
}
