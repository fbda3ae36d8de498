/*
 * Turns the lines of bank statements into bank documents and settles these against the payer's
 * open ones. ImportFile picks the reader, keeps the lines of the chosen account and hands them to
 * ImportLines, which finds the parties through Identify, saves each line through the controller
 * and calls pair. ImportBankPayments instead lets ImportText fill temp_bank and saves from that
 * table. Both paths skip a line whose LineKey is already stored in GUID_zewn, and a refused save
 * or failed settlement becomes a warning while the loop goes on.
 */
#include "settlements/statements/BankStatementImport.h"

#include "settlements/cash/KasaBankPayments.h"
#include "settlements/cash/KasaBankRules.h"
#include "settlements/statements/AccountNumber.h"
#include "settlements/statements/Bound_p.h"
#include "settlements/statements/StatementRecords.h"

#include <QFile>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// No result, no row and NULL all give an empty text, so the callers below use it both to fetch a
// value and to test whether a row exists.
QString first(TSQLConnection *c, const QString &sql, const TStatementBound &b)
{
    const auto r = StatementQuery(c, sql, b);
    return r && r->RowCount() > 0 && !r->Value(0, 0).IsNull() ? VarToStr(r->Value(0, 0)) : QString();
}

// QString::number ignores the user's locale, so the amount has a point and two decimals on every
// station. LineKey relies on this to give equal keys for equal lines.
QString money(Currency v) { return QString::number(v.ToDouble(), 'f', 2); }

}   // namespace

QString TBankImportOutcome::Summary() const
{
    QString s = u"Pozycji wyciągu: %1, utworzono dokumentów: %2, powtórzonych: %3, rozliczonych: %4."_s.arg(Lines)
                    .arg(Created)
                    .arg(Repeated)
                    .arg(Paired);
    if (!Warnings.isEmpty())
        s += u"\rPodczas importu znaleziono następujące problemy:\r"_s + Warnings.join(u"\r"_s);
    return s;
}

TBankStatementImport::TBankStatementImport(TINgPoCOMKasaBank *Controller) : m_controller(Controller)
{
    // The controller is switched to bank mode for as long as it is used afterwards. A null one is
    // let through here, but the methods that reach the database need a real one.
    if (m_controller)
        m_controller->SetCashMode(false);
}

QString TBankStatementImport::LineKey(const TStatementLine &Line, int NrKasy, int Number)
{
    return u"WB%1:%2:%3:%4:%5"_s.arg(NrKasy)
        .arg(Line.DataPlatnosci.toString(u"yyyyMMdd"_s))
        .arg(Line.NrRozliczeniowy.left(40))
        .arg(money(Line.Kwota))
        .arg(Number)
        .left(100);
}

void TBankStatementImport::prepareWorkingRows(bool TextLayout)
{
    TSQLConnection *c = m_controller->Connection();
    // The connection's own table: any table of this name the session made
    // goes first, so the rows read back are the ones written here.
    c->ExecuteDirect(u"DROP TEMPORARY TABLE IF EXISTS temp_bank"_s);
    // The text layout makes GUID unique, so INSERT IGNORE drops a row whose key is already there.
    // The other layout has no such key and keeps its rows apart by lp.
    c->ExecuteDirect(
        u"CREATE TEMPORARY TABLE temp_bank (idnkontrah INT NOT NULL, data DATE NOT NULL, kwota DOUBLE(16,4) NOT NULL, "
        "mc INT NOT NULL, lp INT NULL, rok INT NOT NULL, opis VARCHAR(250) NOT NULL, GUID VARCHAR(100) NOT NULL, "
        "subkonto VARCHAR(38) NULL, Zelto_Uwagi VARCHAR(50) NULL, kontrahnazwa VARCHAR(200) NOT NULL, "
        "kontrahNrKonta VARCHAR(50) NOT NULL, kontrahbankkonto VARCHAR(150) NOT NULL, idnbank INT NOT NULL, "
        "nrrozliczeniowy VARCHAR(50) NULL, SWIFT VARCHAR(11) NULL, kontrGUID VARCHAR(38) NULL, "
        "dochod INT NOT NULL DEFAULT 0, %1 KEY idnkontrah (idnkontrah)) DEFAULT CHARSET=cp1250"_s.arg(
            TextLayout ? u"UNIQUE KEY GUID (GUID),"_s : QString()));
}

void TBankStatementImport::storeWorkingRows(const std::vector<TStatementLine> &Lines, int NrKasy, bool TextLayout)
{
    TSQLConnection *c = m_controller->Connection();
    for (size_t i = 0; i < Lines.size(); ++i) {
        const TStatementLine &l = Lines[i];
        // The text records carry the month and year the payment is for; for other statements these
        // come from the payment date.
        const int month = TextLayout ? l.Mc : l.DataPlatnosci.month();
        const int year = TextLayout ? l.Rok : l.DataPlatnosci.year();
        // The values are bound by position, so their order must follow the column list. LEFT cuts
        // the long texts to the width of their columns, and the account number is bound twice, for
        // kontrahNrKonta and kontrahbankkonto.
        StatementQuery(c,
                       u"INSERT IGNORE INTO temp_bank (idnkontrah, data, kwota, mc, lp, rok, opis, GUID, Zelto_Uwagi, "
                       "kontrahnazwa, kontrahNrKonta, kontrahbankkonto, idnbank, nrrozliczeniowy, SWIFT, kontrGUID, "
                       "dochod) VALUES (?, ?, ?, ?, ?, ?, LEFT(?, 250), ?, LEFT(?, 50), LEFT(?, 200), LEFT(?, 50), "
                       "LEFT(?, 150), ?, LEFT(?, 50), LEFT(?, 11), ?, ?)"_s,
                       TStatementBound()
                           .number(l.KontrIdn)
                           .date(l.DataPlatnosci)
                           .money(l.Kwota)
                           .number(month)
                           .number(int(i) + 1)
                           .number(year)
                           .text(l.Tytul)
                           .text(LineKey(l, NrKasy, int(i) + 1))
                           .text(l.ZeltoUwagi)
                           .text(l.KontrahNazwa)
                           .text(l.KontrahNrKonta)
                           .text(l.KontrahNrKonta)
                           .number(NrKasy)
                           .text(l.NrRozliczeniowy)
                           .text(l.SWIFT)
                           .text(l.KontrGUID)
                           .number(TextLayout ? 0 : 1));
    }
}

// Gives a party to the lines that have none yet, by comparing normalised account numbers held in
// memory. It changes KontrGUID, KontrIdn and, for payroll, the title, so it has to run before the
// lines are stored or saved.
void TBankStatementImport::Identify(std::vector<TStatementLine> &Lines) const
{
    TSQLConnection *c = m_controller->Connection();
    struct Party {
        int Idn = 0;
        QString Guid;
        bool Ambiguous = false;
    };
    // Every stored account once, normalised on this side: the file's text
    // is compared, never searched for with a pattern.
    QHash<QString, Party> parties;
    if (const auto r = StatementQuery(c, u"SELECT r.NrRachunku, k.idn, k.GUID FROM rachbankowe r JOIN kontrah k "
                                         "ON k.GUID = r.kontrGUID AND k.deleted = 0 ORDER BY k.idn"_s)) {
        for (int i = 0; i < r->RowCount(); ++i) {
            const QString a = TAccountNumber::Normalised(VarToStr(r->Value(i, 0)));
            if (a.isEmpty())
                continue;
            const QString guid = VarToStr(r->Value(i, 2));
            auto it = parties.find(a);
            // An account stored twice for the same party is still one match. Once a second party
            // has it, the account is ambiguous and no line is assigned by it.
            if (it == parties.end())
                parties.insert(a, {r->Value(i, 1).ToInt(), guid, false});
            else if (it->Guid != guid)
                it->Ambiguous = true;
        }
    }
    QHash<QString, QString> employees;
    if (const auto r = StatementQuery(c, u"SELECT p.nrrachunku, CONCAT(o.imie1, ' ', o.nazwisko) FROM Pracownicy p "
                                         "JOIN osoby_rejestr o ON o.GUID = p.GUID WHERE p.nrrachunku <> ''"_s)) {
        for (int i = 0; i < r->RowCount(); ++i) {
            const QString a = TAccountNumber::Normalised(VarToStr(r->Value(i, 0)));
            QString &names = employees[a];
            // Employees who share an account are all kept, their names joined by commas, and the
            // joined text goes into the title.
            names = names.isEmpty() ? VarToStr(r->Value(i, 1)) : names + u","_s + VarToStr(r->Value(i, 1));
        }
    }
    const QString placeIdn = first(c, u"SELECT idn FROM kontrah WHERE GUID = ?"_s, TStatementBound().text(PayrollGuid));
    for (TStatementLine &l : Lines) {
        // Left alone are lines with no amount, lines whose party is already known by number and
        // lines without an account to look up.
        if (l.Kwota == Currency() || l.KontrIdn != 0 || l.KontrahNrKonta.isEmpty())
            continue;
        const QString account = TAccountNumber::Normalised(l.KontrahNrKonta);
        const auto party = parties.constFind(account);
        const bool found = party != parties.constEnd() && !party->Ambiguous;
        const QString employee = employees.value(account);
        // The blank in front lets a prefix that begins with a blank match at the very start of the
        // title too.
        const QString spaced = u' ' + l.Tytul;
        bool payroll = spaced.contains(Options.TitlePrefix) ||
                       TStatementRecords::IsPayrollTitle(l.Tytul, Options.PayrollPrefixes);
        // With PayrollByTitle the title wins over a party found by account; without it, a title
        // makes a payroll line only when no single party was found.
        payroll = payroll && (Options.PayrollByTitle || !found);
        // A payroll line without a matching employee, or with SkipPayroll set, takes neither
        // branch and stays without a party, even if its account belongs to one.
        if (found && !payroll) {
            l.KontrGUID = party->Guid;
            l.KontrIdn = party->Idn;
        } else if (payroll && employee.size() > 4 && !Options.SkipPayroll) {
            l.Tytul = l.Tytul + u' ' + employee;
            l.KontrGUID = PayrollGuid;
            // A payroll party missing from kontrah gives -1 rather than 0, since 0 stands for a
            // line with no party.
            l.KontrIdn = placeIdn.isEmpty() ? -1 : placeIdn.toInt();
        }
    }
}

// Settles one document against up to Limit open documents of the same payer and answers 1 or 0, so
// that callers can add the answers up as a count of settled documents, not of pairs. Order is put
// into the SQL as it stands, right after the conditions: it may begin with further AND conditions
// and must be text built by this class, never text from a statement.
int TBankStatementImport::pair(const QString &Document, const QString &Payer, const QString &Order, int Limit,
                               QStringList &Warnings)
{
    TSQLConnection *c = m_controller->Connection();
    // Amounts are compared without their sign, and a remainder counts as open above 0.005, so one
    // of 0.01 is taken and a rounding trace is not. The document itself is excluded, as it belongs
    // to the same payer.
    const auto candidates =
        StatementQuery(c,
                       u"SELECT GUID FROM opng WHERE platnikGUID = ? AND deleted = 0 AND rozrachunek <> 0 AND GUID <> ? "
                       "AND rodzaj NOT IN (36, 37, 38, 63) AND ABS(CKwotaWal) - ABS(CRozliczoneWal) > 0.005 "_s +
                           Order + u" LIMIT %1"_s.arg(Limit),
                       TStatementBound().text(Payer).text(Document));
    QStringList partners;
    for (int i = 0; candidates && i < candidates->RowCount(); ++i)
        partners << VarToStr(candidates->Value(i, 0));
    if (partners.isEmpty())
        return 0;
    try {
        // The partners go to the routine as one text separated by semicolons, in the order of the
        // query.
        const auto r = StatementQuery(c, u"CALL zelto_rozrach_rozlicz('ROZLICZ.APPLY', ?, ?, '', '', '')"_s,
                                      TStatementBound().text(Document).text(partners.join(u';')));
        const int ile = r && r->RowCount() > 0 ? r->Value(0, r->IndexOf(u"ile"_s)).ToInt() : 0;
        return ile > 0 ? 1 : 0;
    } catch (const std::exception &e) {
        // The document stays, unsettled; the user settles it later.
        Warnings << u"Nie rozliczono dokumentu %1: %2"_s.arg(Document, QString::fromUtf8(e.what()));
        return 0;
    }
}

// Settles documents that already exist, so of the counters only Lines and Paired are filled. A
// GUID that is deleted, not subject to settlement, already settled or without a payer counts in
// Lines and is otherwise passed over.
TBankImportOutcome TBankStatementImport::SettleDocuments(const QStringList &Guids)
{
    TBankImportOutcome out;
    for (const QString &guid : Guids) {
        ++out.Lines;
        const auto doc = StatementQuery(m_controller->Connection(),
                                        u"SELECT platnikGUID FROM opng WHERE GUID = ? AND deleted = 0 AND rozrachunek <> 0 "
                                        "AND ABS(CKwotaWal) - ABS(CRozliczoneWal) > 0.005"_s,
                                        TStatementBound().text(guid));
        const QString payer = doc && doc->RowCount() > 0 ? VarToStr(doc->Value(0, 0)) : QString();
        if (!payer.isEmpty())
            out.Paired += pair(guid, payer, u"ORDER BY dataplatnosci, datawystaw, GUID"_s, 50, out.Warnings);
    }
    return out;
}

// Reads a file for one bank account; a given Reader goes before the one set in banki. An unknown
// account, a missing reader and a file that cannot be opened raise an exception before anything is
// written.
TBankImportOutcome TBankStatementImport::ImportFile(const QString &FileName, int NrKasy, const QString &Reader)
{
    TSQLConnection *c = m_controller->Connection();
    QString name = Reader;
    const auto bank = StatementQuery(c, u"SELECT EPrzelew_ImportDLL, Konto FROM banki WHERE Idn = ?"_s,
                                     TStatementBound().number(NrKasy));
    if (!bank || bank->RowCount() == 0)
        throw std::runtime_error("Nie ma takiego rachunku bankowego.");
    if (name.isEmpty())
        name = VarToStr(bank->Value(0, 0)).trimmed();
    if (name.isEmpty())
        throw std::runtime_error(NoAccountReaderText.toStdString());
    const IStatementReader *reader = TStatementReaders::Find(name);
    if (!reader)
        throw std::runtime_error(TStatementReaders::NoReaderText.arg(name).toStdString());
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(NoFileText.arg(FileName).toStdString());
    const QString own = TAccountNumber::Normalised(VarToStr(bank->Value(0, 1)));
    // An account text of two characters or fewer counts as not known, and then the lines are not
    // filtered by account.
    const bool known = own.size() > 2;
    TStatementRead read = reader->Read(f.readAll(), TStatementReaders::MultiAccount(name) && known ? own : QString());
    // A statement of another account never lands in the chosen one.
    std::vector<TStatementLine> lines;
    QStringList others;
    for (TStatementLine &l : read.Lines) {
        // A line that names no account is kept. OwnAccount is compared as it is with the
        // normalised number, so the readers must deliver it in that form.
        if (known && !l.OwnAccount.isEmpty() && l.OwnAccount != own) {
            if (!others.contains(l.OwnAccount))
                others << l.OwnAccount;
            continue;
        }
        lines.push_back(std::move(l));
    }
    // The lines are filtered before this call, so the positions that enter the keys count only the
    // lines kept.
    TBankImportOutcome out = ImportLines(std::move(lines), NrKasy);
    for (const QString &a : others)
        read.Errors << OtherAccountText.arg(a, own);
    // The reader's errors and the notes on other accounts come before the warnings of the import
    // itself.
    out.Warnings = read.Errors + out.Warnings;
    return out;
}

// Saves one bank document for each line not imported before and tries to settle it. Lines is taken
// by value because Identify rewrites the entries. Each line is saved on its own, so a refusal
// costs that line alone.
TBankImportOutcome TBankStatementImport::ImportLines(std::vector<TStatementLine> Lines, int NrKasy)
{
    TBankImportOutcome out;
    TSQLConnection *c = m_controller->Connection();
    // The text records name the counterparty by its number.
    for (TStatementLine &l : Lines)
        if (l.KontrIdn > 0 && l.KontrGUID.isEmpty())
            l.KontrGUID = first(c, u"SELECT GUID FROM kontrah WHERE idn = ? AND deleted = 0"_s,
                                TStatementBound().number(l.KontrIdn));
    Identify(Lines);
    prepareWorkingRows(false);
    storeWorkingRows(Lines, NrKasy, false);
    // t_opng lists the documents made by this run for the session; it is made anew each time so
    // that nothing of an earlier run stays in it.
    c->ExecuteDirect(u"DROP TEMPORARY TABLE IF EXISTS t_opng"_s);
    c->ExecuteDirect(u"CREATE TEMPORARY TABLE t_opng (guid VARCHAR(38) NOT NULL PRIMARY KEY, idnkontrah INT, "
                     "platnikguid VARCHAR(38))"_s);
    for (size_t i = 0; i < Lines.size(); ++i) {
        const TStatementLine &l = Lines[i];
        ++out.Lines;
        // The number is the same i + 1 that storeWorkingRows used, so the document and its row in
        // temp_bank carry one key.
        const QString key = LineKey(l, NrKasy, int(i) + 1);
        // A line already imported is neither saved nor settled again; it is only counted as
        // repeated.
        if (!first(c, u"SELECT GUID FROM opng WHERE GUID_zewn = ?"_s, TStatementBound().text(key)).isEmpty()) {
            ++out.Repeated;
            continue;
        }
        QString payer;
        if (!l.KontrGUID.isEmpty()) {
            // The document goes to the party that pays for this one, or to the party itself when
            // it names no payer.
            payer = first(c, u"SELECT IF(IFNULL(platnikGUID, '') = '', GUID, platnikGUID) FROM kontrah WHERE GUID = ?"_s,
                          TStatementBound().text(l.KontrGUID));
        }
        // The line is still saved, with an empty payer, and line.Rozrachunek below is then false.
        if (payer.isEmpty())
            out.Warnings << u"Dla operacji na kwote %1 o rachunku %2 \rz opisem \"%3\" nie został zidentyfikowany "
                            "kontrahent\rPrzelew zostanie zapisany z pustym kontrahentem do dalszej poprawy - opis: "
                            "%4\r--"_s.arg(money(l.Kwota), l.KontrahNrKonta, l.Tytul, l.KontrahNazwa);
        TBankPaymentRequest r;
        // The sign chooses the kind and the amount is then made positive: -120.00 becomes BNMA
        // with 120.00, while 120.00 stays as it is and becomes BNWN.
        r.Rodzaj = l.Kwota < Currency() ? KasaBankKinds::BNMA : KasaBankKinds::BNWN;
        r.Amount = l.Kwota < Currency() ? -l.Kwota : l.Kwota;
        r.PayerGUID = payer;
        r.PayerName = l.KontrahNazwa;
        r.Opis = l.Tytul;
        r.Uwagi = u"WB:"_s + l.ZeltoUwagi;
        r.NrKasy = NrKasy;
        r.Date = l.DataPlatnosci;
        TKasaBankLine line = TKasaBankPayments::BankPaymentLine(r);
        // The key goes along with the document because the GUID_zewn lookups recognise a line by
        // it.
        line.ZewnRef = key;
        line.PozycjaWyciagu = int(i) + 1;
        const bool payroll = payer == PayrollGuid;
        // Payroll lines are subject to settlement unless PayrollNotSettled is set, but even then
        // the test before pair keeps them from being settled here.
        line.Rozrachunek = !payer.isEmpty() && !(payroll && Options.PayrollNotSettled);
        std::vector<TKasaBankLine> lines{line};
        // An empty text from Save means success. After a refusal the key is looked up again, which
        // tells a line saved meanwhile elsewhere from a real refusal.
        if (const QString refusal = m_controller->Save(lines); !refusal.isEmpty()) {
            // Another station's import of the same line meets the unique key.
            if (!first(c, u"SELECT GUID FROM opng WHERE GUID_zewn = ?"_s, TStatementBound().text(key)).isEmpty()) {
                ++out.Repeated;
            } else {
                out.Warnings << u"Pozycja %1: %2"_s.arg(i + 1).arg(refusal);
            }
            continue;
        }
        ++out.Created;
        // The GUID is read from the vector given to Save, since line is a copy made before it.
        const QString guid = lines.front().GUID;
        StatementQuery(c, u"INSERT IGNORE INTO t_opng SET guid = ?, idnkontrah = ?, platnikguid = ?"_s,
                       TStatementBound().text(guid).number(l.KontrIdn).text(payer));
        // Up to 50 open documents are offered, the earliest due first.
        if (line.Rozrachunek && !payroll)
            out.Paired += pair(guid, payer, u"ORDER BY dataplatnosci, datawystaw, GUID"_s, 50, out.Warnings);
    }
    return out;
}

// Fills temp_bank from a text file and saves no documents. It answers false, leaving temp_bank
// untouched, when the file has fewer than two lines; true does not mean that a row was stored.
bool TBankStatementImport::ImportText(const QString &FileName, QStringList *Messages)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(NoFileText.arg(FileName).toStdString());
    const QByteArray content = f.readAll();
    const QStringList lines = QString::fromLatin1(content).split(u'\n');
    // The split keeps the empty part after a final line break, so one line ended by a break counts
    // as two and passes.
    if (lines.size() < 2)
        return false;
    TSQLConnection *c = m_controller->Connection();
    prepareWorkingRows(true);
    // The text records of each header's own account, the bank found by it.
    const TStatementRead read = TStatementReaders::Find(u"TXT"_s)->Read(content, QString());
    std::vector<TStatementLine> rows;
    QHash<QString, int> banks;
    // The map is keyed by the normalised account, so the spacing used in banki does not matter.
    if (const auto r = StatementQuery(c, u"SELECT Idn, Konto FROM banki"_s))
        for (int i = 0; i < r->RowCount(); ++i)
            banks.insert(TAccountNumber::Normalised(VarToStr(r->Value(i, 1))), r->Value(i, 0).ToInt());
    QString reported;
    std::map<int, std::vector<TStatementLine>> byBank;
    for (const TStatementLine &l : read.Lines) {
        const int bank = banks.value(l.OwnAccount, 0);
        if (!bank) {
            // A missing account is reported once for each run of consecutive lines, not for each
            // line. The first value of reported is empty, so lines without an account are skipped
            // with no message.
            if (Messages && reported != l.OwnAccount)
                *Messages << u"Rachunek \"%1\" nie został odnaleziony w bazie banków!"_s.arg(l.OwnAccount);
            reported = l.OwnAccount;
            continue;
        }
        // Only incoming payments with a party number are stored; the others are dropped without a
        // message. ImportBankPayments relies on this when it gives every row the kind BNWN.
        if (l.KontrIdn >= 1 && l.Kwota > Currency())
            byBank[bank].push_back(l);
    }
    if (Messages)
        *Messages << read.Errors;
    // Numbering starts at 1 again for each bank. The keys still differ, because the bank's number
    // is part of them.
    for (const auto &[bank, ls] : byBank)
        storeWorkingRows(ls, bank, true);
    return true;
}

TBankImportOutcome TBankStatementImport::ImportBankPayments(const QString &FileName)
{
    TBankImportOutcome out;
    QStringList messages;
    // Too short a file gives an outcome with zero counts and no warning.
    if (!ImportText(FileName, &messages))
        return out;
    out.Warnings = messages;
    TSQLConnection *c = m_controller->Connection();
    // The fields are read by position below, so the order of this list matters. The LEFT JOIN
    // keeps rows whose party is unknown; their payer, field 9, is then NULL.
    const auto rows = StatementQuery(
        c, u"SELECT tb.GUID, tb.kwota, tb.idnbank, tb.data, tb.opis, tb.mc, tb.rok, tb.lp, k.GUID, "
           "IF(IFNULL(k.platnikGUID, '') = '', k.GUID, k.platnikGUID), k.nazwa FROM temp_bank tb "
           "LEFT JOIN kontrah k ON k.idn = tb.idnkontrah AND k.deleted = 0 ORDER BY tb.idnbank, tb.lp"_s);
    for (int i = 0; rows && i < rows->RowCount(); ++i) {
        ++out.Lines;
        const QString key = VarToStr(rows->Value(i, 0));
        if (!first(c, u"SELECT GUID FROM opng WHERE GUID_zewn = ?"_s, TStatementBound().text(key)).isEmpty()) {
            ++out.Repeated;
            continue;
        }
        const Currency amount = rows->Value(i, 1).ToCurrency();
        const QString payer = rows->Value(i, 9).IsNull() ? QString() : VarToStr(rows->Value(i, 9));
        const QDate date = DateTimeToQDate(rows->Value(i, 3).ToDateTime());
        TBankPaymentRequest r;
        r.Rodzaj = KasaBankKinds::BNWN;
        r.Amount = amount;
        r.PayerGUID = payer;
        r.Opis = VarToStr(rows->Value(i, 4));
        r.NrKasy = rows->Value(i, 2).ToInt();
        r.Date = date;
        r.NrRaportu = u"WB:"_s + date.toString(u"yyyy-MM-dd"_s);
        TKasaBankLine line = TKasaBankPayments::BankPaymentLine(r);
        line.ZewnRef = key;
        line.PozycjaWyciagu = rows->Value(i, 7).ToInt();
        // A payment without a payer is still saved, but is not made subject to settlement.
        line.Rozrachunek = !payer.isEmpty();
        std::vector<TKasaBankLine> lines{line};
        if (const QString refusal = m_controller->Save(lines); !refusal.isEmpty()) {
            if (!first(c, u"SELECT GUID FROM opng WHERE GUID_zewn = ?"_s, TStatementBound().text(key)).isEmpty())
                ++out.Repeated;
            else
                out.Warnings << u"Pozycja %1: %2"_s.arg(key, refusal);
            continue;
        }
        ++out.Created;
        // The document is already created at this point; without a payer there is nothing to pair
        // it with, so only a warning follows.
        if (payer.isEmpty()) {
            out.Warnings << u"Pozycja %1: nie znaleziono kontrahenta o numerze z wyciągu."_s.arg(key);
            continue;
        }
        // The payer's sale of the month the title names: the one whose
        // remainder is the amount first, then the one due first.
        const int mc = rows->Value(i, 5).ToInt(), rok = rows->Value(i, 6).ToInt();
        // The comparison gives 1 for a match, so DESC puts it first, and the limit of 1 takes that
        // row alone. For a payment of 150.00, a sale with 150.00 left is chosen before one with
        // 200.00 left that is due earlier; without a match the one due earlier is taken.
        out.Paired += pair(lines.front().GUID, payer,
                           u"AND rodzaj < 4 AND MONTH(datawystaw) = %1 AND YEAR(datawystaw) = %2 "
                           "ORDER BY ABS(ABS(CKwotaWal) - ABS(CRozliczoneWal) - %3) < 0.005 DESC, dataplatnosci, "
                           "datawystaw, GUID"_s.arg(mc).arg(rok).arg(QString::number(amount.ToDouble(), 'f', 2)),
                           1, out.Warnings);
    }
    return out;
}
