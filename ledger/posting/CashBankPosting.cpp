/*
 * Turns the unposted payments of one cash report or bank statement into balanced ledger lines and
 * hands them to the server as JSON. PostSet resolves the register's account once, reads the
 * waiting documents in order and passes them one at a time to postDocument, or to TAutoPosting
 * when template posting is on and the document carries a template. postDocument checks dates,
 * amount and account before it opens a transaction, so a refusal at that stage has nothing to
 * undo. The kind fixed in the constructor selects the register table and the document kinds.
 * Outcomes travel as codes; PostSet turns the failures into text in m_errors.
 */
#include "ledger/posting/CashBankPosting.h"

#include "ledger/chart/AccountSymbols.h"
#include "ledger/posting/AutoPosting.h"
#include "ledger/posting/PostingQueries.h"

#include "core/Exceptions.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

using namespace Qt::StringLiterals;
using namespace PostingQueries;

namespace {

// QString::number ignores the locale, so the amount has a dot and two decimals on any station:
// 1234.5 becomes "1234.50".
QString money(double v) { return QString::number(v, 'f', 2); }

}   // namespace

// One opng row as PostSet reads it. KontoFk and KontoFk2 are already in the chart's stored form
// here, so postDocument can pass them straight to analytic().
struct TCashBankPosting::Document {
    QString Guid, Opis, Raport, NrDokKas, KontoFk, KontoFk2, RodzajDowodu, Dotyczy, Wzordekr;
    int Rodzaj = 0, Waluta = 0;
    QDate Date;
    double Zaplacono = 0, Kurs = 1;
};

// A code without an entry in the table, such as TemplateFailed, gets the prefix and the text with
// no suffix. The suffixes carry their own leading space: "X" with ZeroAmount gives "-> Błąd - X
// Zapis z kwotą zerową".
QString TCashBankPosting::ErrorLine(const QString &Text, int Code)
{
    static const QHash<int, QString> suffix = {{Locked, u" zablokowana"_s},
                                               {NoRegister, u" Brak banku lub kasy"_s},
                                               {NoRegisterAccount, u" Brak konta banku lub kasy"_s},
                                               {NoAccount, u" Brak konta zapisu"_s},
                                               {Faulty, u" Wadliwy zapis"_s},
                                               {Repeated, u" Powtórzony dekret"_s},
                                               {Closed, u" Próba dekretu do zamkniętego okresu"_s},
                                               {ZeroAmount, u" Zapis z kwotą zerową"_s},
                                               {OutsideYear, u" Próba dekretu poza okresem obrachunkowym"_s}};
    if (Code == Posted)
        return Text;
    return u"-> Błąd - "_s + Text + suffix.value(Code);
}

// Any Kind other than BankStatements becomes CashReports, so the methods need to test for one
// value and treat the rest as cash.
TCashBankPosting::TCashBankPosting(TSQLConnection *Connection, int Year, int Kind)
    : m_conn(Connection), m_year(Year), m_kind(Kind == BankStatements ? BankStatements : CashReports)
{
}

QList<TCashBankRegister> TCashBankPosting::Registers() const
{
    // Both statements return id, name and account name in the same positions; the cash one fills
    // the third with an empty text so that one loop serves both kinds.
    Result r = query(m_conn,
                     m_kind == BankStatements ? u"SELECT Idn, NazwaBanku, NazwaKonta FROM banki ORDER BY NazwaBanku, Idn"_s
                                              : u"SELECT idn, nazwakasy, '' FROM kasy ORDER BY nazwakasy, idn"_s,
                     {});
    QList<TCashBankRegister> out;
    for (int i = 0; r && i < r->RowCount(); ++i) {
        const QString account = VarToStr(r->Value(i, 2)).trimmed();
        QString name = VarToStr(r->Value(i, 1)).trimmed();
        // An account name of "-" counts as none. Otherwise it is put in parentheses, which tells
        // apart several accounts held at one bank.
        if (!account.isEmpty() && account != u"-"_s)
            name += u" (%1)"_s.arg(account);
        out.append({r->Value(i, 0).ToInt(), name});
    }
    return out;
}

QList<TCashBankSet> TCashBankPosting::PendingSets(int Register) const
{
    // The year's reports with a payment still unposted; the documents of a
    // cash report are its receipts and payments, a statement's its lines.
    const QString kinds = m_kind == BankStatements ? u"36, 37"_s : u"20, 21"_s;
    const QString source = m_kind == BankStatements ? u"(SELECT NazwaBanku FROM banki WHERE Idn = o.nrkasy)"_s
                                                    : u"(SELECT nazwakasy FROM kasy WHERE idn = o.nrkasy)"_s;
    // One row per report number, dated by its latest document. Rows with a zero payment are left
    // out of the count, so a report made up of them alone is not offered; PostSet has no such
    // filter and reports them as ZeroAmount.
    Result r = query(m_conn,
                     u"SELECT o.nrraportu, o.nrkasy, CAST(MAX(o.datawystaw) AS DATE) AS datawystaw, COUNT(*) AS ilepoz, "_s +
                         source +
                         u" AS zrodlo FROM opng o JOIN lata_obrachunkowe l ON l.idn = ? AND o.datawystaw BETWEEN l.databo AND l.databz "
                         "WHERE o.zaksiegowana = 0 AND o.deleted = 0 AND o.tymczasowa = 0 AND o.zaplacono <> 0 AND o.nrkasy = ? "
                         "AND o.rodzaj IN ("_s +
                         kinds + u") GROUP BY o.nrraportu, o.nrkasy ORDER BY datawystaw, o.nrraportu"_s,
                     {QString::number(m_year), QString::number(Register)});
    QList<TCashBankSet> out;
    for (int i = 0; r && i < r->RowCount(); ++i)
        out.append({text(*r, i, u"nrraportu"_s), text(*r, i, u"nrkasy"_s).toInt(), date(*r, i, u"datawystaw"_s),
                    text(*r, i, u"ilepoz"_s).toInt(), text(*r, i, u"zrodlo"_s)});
    return out;
}

QString TCashBankPosting::stored(const QString &Account) const
{
    // A typed account ("130-01") is the chart's account shown so, which in
    // a chart grown digit by digit is not the text split at its dashes.
    const QString a = Account.trimmed();
    // Text that begins with "*|" is already in stored form, and an empty account stays empty so
    // that analytic() refuses it later.
    if (a.isEmpty() || a.startsWith(u"*|"_s))
        return a;
    // Several symbols may share one displayed form; the one with the smallest dl_potomka is taken.
    Result r = query(m_conn, u"SELECT symbol FROM plankont WHERE Rok = ? AND symbol_fmt = ? ORDER BY dl_potomka LIMIT 1"_s,
                     {QString::number(m_year), a});
    // Without a match in the chart the text is converted by its dashes. The result may name no
    // account at all, so callers check it with analytic() before posting to it.
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : TPlanKontSymbols::AccountSymbolToStored(a, u"-"_s);
}

bool TCashBankPosting::analytic(const QString &Stored) const
{
    if (Stored.isEmpty())
        return false;
    // The server answers with an error number: 0 means that the account can take postings, and an
    // empty result counts as no.
    Result c = query(m_conn, u"CALL fk_konta_tools('EXIST_ANAL', ?, ?, '', '', '', '')"_s, {Stored, QString::number(m_year)});
    return c && c->RowCount() && text(*c, 0, u"ErrNo"_s).toInt() == 0;
}

int TCashBankPosting::PostSet(const QString &Number, int Register)
{
    // The register's own account first: without it nothing of the set can
    // be posted.
    Result reg = query(m_conn,
                       m_kind == BankStatements ? u"SELECT KontoFK FROM banki WHERE Idn = ?"_s
                                                : u"SELECT kontoFK FROM kasy WHERE idn = ?"_s,
                       {QString::number(Register)});
    if (!reg || reg->RowCount() == 0) {
        report(u"Nie znaleziono kasy lub banku"_s, NoRegister);
        return NoRegister;
    }
    QString account = VarToStr(reg->Value(0, 0)).trimmed();
    // A lone "-" stands for no account. Clearing it makes analytic() fail, and the set ends with
    // NoRegisterAccount before a document is read.
    if (account == u"-"_s)
        account.clear();
    account = stored(account);
    if (!analytic(account)) {
        report(u"Konto \"%1\" nie istnieje w planie kont!"_s.arg(account), NoRegisterAccount);
        return NoRegisterAccount;
    }

    const QString kinds = m_kind == BankStatements ? u"36, 37"_s : u"20, 21"_s;
    // Only unposted documents are read, so running the set again retries the ones that failed. The
    // idn at the end of the order settles ties between documents of the same day and position.
    Result r = query(m_conn,
                     u"SELECT o.GUID, o.rodzaj, o.opis, o.nrraportu, o.nrdokkas, o.datawystaw, o.kontofk, o.kontofk2, "
                     "o.RodzajDowodu, SUBSTRING(o.dotyczy, 1, 200) AS dotyczy, o.waluta, o.kurs, o.zaplacono, o.wzordekr "
                     "FROM opng o JOIN lata_obrachunkowe l ON l.idn = ? AND o.datawystaw BETWEEN l.databo AND l.databz "
                     "WHERE o.deleted = 0 AND o.tymczasowa = 0 AND o.nrraportu = ? AND o.zaksiegowana = 0 AND o.nrkasy = ? "
                     "AND o.rodzaj IN ("_s +
                         kinds + u") ORDER BY o.datawystaw, o.pozycjawyciagu, o.podpozycja, o.idn"_s,
                     {QString::number(m_year), Number, QString::number(Register)});
    // Overwritten by each document: a failure followed by a success returns Posted, and the
    // failure is then found only in Errors(). A set with no documents also returns Posted.
    int code = Posted;
    for (int i = 0; r && i < r->RowCount(); ++i) {
        Document d;
        d.Guid = text(*r, i, u"GUID"_s);
        d.Rodzaj = text(*r, i, u"rodzaj"_s).toInt();
        d.Opis = text(*r, i, u"opis"_s).trimmed();
        d.Raport = text(*r, i, u"nrraportu"_s);
        d.NrDokKas = text(*r, i, u"nrdokkas"_s);
        d.Date = date(*r, i, u"datawystaw"_s);
        d.KontoFk = stored(text(*r, i, u"kontofk"_s));
        d.KontoFk2 = stored(text(*r, i, u"kontofk2"_s));
        d.RodzajDowodu = text(*r, i, u"RodzajDowodu"_s);
        d.Dotyczy = text(*r, i, u"dotyczy"_s).trimmed();
        d.Waluta = text(*r, i, u"waluta"_s).toInt();
        d.Kurs = r->Value(i, r->IndexOf(u"kurs"_s)).ToDouble();
        // A rate of zero or below is replaced, so the lines carry "1.0000" instead of a
        // meaningless rate.
        if (d.Kurs <= 0)
            d.Kurs = 1;
        d.Zaplacono = r->Value(i, r->IndexOf(u"zaplacono"_s)).ToDouble();
        d.Wzordekr = text(*r, i, u"wzordekr"_s).trimmed();

        const QString label = u"Dok:"_s + (m_kind == CashReports ? d.NrDokKas : d.Raport);
        const QString line = u"Dekretowana operacja \"%1\" %2"_s.arg(Number, label);
        // Calling an empty std::function throws, so a caller that sets no callback needs this
        // test.
        if (OnDocument)
            OnDocument(line);
        // The engine is created anew for each document, so its errors belong to this one alone and
        // can be listed, indented, under the document's line. The continue keeps postDocument from
        // posting the same document a second time.
        if (TemplatePosting && !d.Wzordekr.isEmpty()) {
            TAutoPosting engine(m_conn, m_year);
            code = engine.PostOneDocument(d.Guid) ? Posted : TemplateFailed;
            if (code != Posted) {
                report(line, code);
                for (const QString &e : engine.Errors())
                    m_errors << u"   "_s + e;
            }
            continue;
        }
        // Cleared before each document, or a server message left by an earlier one would be
        // printed under this one.
        m_lastFailure.clear();
        code = postDocument(d, account);
        if (code != Posted)
            report(line, code);
        if (code == Faulty && !m_lastFailure.isEmpty())
            m_errors << u"   "_s + m_lastFailure;
    }
    return code;
}

// The checks run in a fixed order and the first that fails decides the code, so a day that is both
// closed and outside the year comes back as Closed.
int TCashBankPosting::postDocument(const Document &D, const QString &RegisterAccount)
{
    // Read for each document and not once per set, so a period closed while a long set is running
    // already stops the documents that follow.
    Result y = query(m_conn, u"SELECT databo, datazamkniecia, databz FROM lata_obrachunkowe WHERE idn = ?"_s,
                     {QString::number(m_year)});
    const QDate from = y && y->RowCount() ? date(*y, 0, u"databo"_s) : QDate();
    const QDate closing = y && y->RowCount() ? date(*y, 0, u"datazamkniecia"_s) : QDate();
    const QDate to = y && y->RowCount() ? date(*y, 0, u"databz"_s) : QDate();
    // A document without a readable date is treated as dated today, both in the checks and in the
    // saved lines.
    const QDate day = D.Date.isValid() ? D.Date : QDate::currentDate();
    // The closing day itself is closed: with closing on 2026-02-28 a document of that day is
    // refused and one of 2026-03-01 goes on.
    if (closing.isValid() && day <= closing)
        return Closed;
    // When the year has no row all three dates are invalid, and the document ends here as
    // OutsideYear.
    if (!from.isValid() || !to.isValid() || day < from || day > to)
        return OutsideYear;
    // Below half a grosz the amount would be written as "0.00": 0.004 is refused, 0.01 passes.
    if (qAbs(D.Zaplacono) < 0.005)
        return ZeroAmount;
    if (!analytic(D.KontoFk))
        return NoAccount;
    // Kinds 20 and 36 bring money in, 21 and 37 take it out. PostSet's query selects no others;
    // one that came here would be left unposted without an error.
    const bool receipt = D.Rodzaj == 20 || D.Rodzaj == 36;
    if (!receipt && D.Rodzaj != 21 && D.Rodzaj != 37)
        return Posted;

    // The cost pair goes with the first only when both of its accounts are
    // the chart's analytic ones; else the document is posted without it.
    QString clearing;
    if (!D.KontoFk2.isEmpty() && analytic(D.KontoFk2)) {
        // The typed symbol becomes a stored one by replacing its dashes, "490-1" giving "*|490|1".
        // An empty clearing afterwards means that the second pair is left out as a whole, which
        // keeps the posting balanced.
        clearing = u"*|"_s + QString(ClearingAccount).trimmed().replace(u'-', u'|');
        if (!analytic(clearing))
            clearing.clear();
    }

    QString opis = D.Dotyczy;
    if (!D.Opis.isEmpty())
        opis = D.Dotyczy.isEmpty() ? D.Opis : D.Opis + u" - "_s + D.Dotyczy;
    const QString when = day.toString(u"yyyy-MM-dd"_s);
    QJsonArray lines;
    // Numbers the line from the array's size, so lp runs from 1 in the order of the calls. Every
    // line gets the same absolute amount, so adding lines in WN and MA pairs is what makes the
    // posting balance.
    auto add = [&](const QString &Konto, bool Wn) {
        lines.append(QJsonObject{{u"GUID"_s, QUuid::createUuid().toString().toUpper()},
                                 {u"lp"_s, int(lines.size()) + 1},
                                 {u"konto"_s, Konto},
                                 {u"stronaWN"_s, Wn ? 1 : 0},
                                 {u"kwota"_s, money(qAbs(D.Zaplacono))},
                                 {u"rodzaj_fk"_s, 3},
                                 {u"opis"_s, opis.left(250)},
                                 {u"data_dowodu"_s, when},
                                 {u"data_oper"_s, when},
                                 {u"data_ksiegowania"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s)},
                                 {u"data_korekty"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s)},
                                 {u"numer_dok"_s, D.Raport.left(38)},
                                 {u"RodzajDowodu"_s, D.RodzajDowodu},
                                 {u"idnwaluty"_s, D.Waluta},
                                 {u"kurs_waluty"_s, QString::number(D.Kurs, 'f', 4)}});
    };
    // A receipt of 150.00 gives WN register and MA KontoFk, 150.00 each; a payment swaps the
    // sides. With the cost pair there are four lines and 300.00 on either side.
    add(RegisterAccount, receipt);
    add(D.KontoFk, !receipt);
    if (!clearing.isEmpty()) {
        add(clearing, receipt);
        add(D.KontoFk2, !receipt);
    }

    // The document's row is locked for the save and read again under the
    // lock: a document another station posted meanwhile is left as it is,
    // one held in another station's editor is skipped.
    Result tx = query(m_conn, u"SELECT @@in_transaction"_s, {});
    // START TRANSACTION inside an open transaction would commit the caller's work. When one is
    // already open, this method neither commits nor rolls back, and the row lock lasts until the
    // caller ends it.
    const bool own = !tx || !tx->RowCount() || VarToStr(tx->Value(0, 0)).toInt() == 0;
    // An exception from ROLLBACK is swallowed so that it can't replace the code or the message of
    // the failure that led here.
    auto rollback = [&] {
        try {
            if (own)
                m_conn->ExecuteDirect(u"ROLLBACK"_s);
        } catch (const Exception &) {
        }
    };
    try {
        if (own)
            m_conn->ExecuteDirect(u"START TRANSACTION"_s);
        Result row = query(m_conn,
                           u"SELECT zaksiegowana, (SELECT COUNT(*) FROM zapisy WHERE idnoper = o.GUID) AS linie, "
                           "_rozrach_held(o.GUID) AS held FROM opng o WHERE o.GUID = ? FOR UPDATE"_s,
                           {D.Guid});
        // A row that is gone or already marked counts as done, so no error is reported for it.
        if (!row || row->RowCount() == 0 || text(*row, 0, u"zaksiegowana"_s).toInt() != 0) {
            rollback();
            return Posted;
        }
        // Ledger lines exist although the document is not marked posted; saving again would double
        // them.
        if (text(*row, 0, u"linie"_s).toInt() > 0) {
            rollback();
            return Repeated;
        }
        if (text(*row, 0, u"held"_s).toInt() != 0) {
            rollback();
            return Locked;
        }
        // An exception from the save lands in the catch below, which undoes the transaction and
        // keeps the message for PostSet to print.
        query(m_conn, u"CALL fk_dekret_zapisz(?, ?, ?)"_s,
              {D.Guid, QString::number(m_year), QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact))});
        if (own)
            m_conn->ExecuteDirect(u"COMMIT"_s);
    } catch (const Exception &e) {
        rollback();
        m_lastFailure = e.Message();
        return Faulty;
    }
    return Posted;
}
