// The trade presenter's bank accounts text ("V_KontaBankowe") and the
// payer's overdue receivables printed on invoices ("frxDBZalegleFV",
// "V_ViewZaleglosci", "V_KwotaZaleglosci").
#include "printing/presenter/TradePresentRep.h"
#include "printing/presenter/TradePresentSql.h"

#include "core/Logging.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "sorvan/DocumentKinds.h"

#include <QLoggingCategory>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace TradePresentSql;

// Builds two parts of a printed trade document: the bank accounts text and the payer's unpaid
// items with their total. BankAccounts tries its sources in a fixed order and keeps the outcome in
// BankAccountsText for later requests. PrepareOverdueList takes the list from the server or from
// the query of OverdueStatement, keeps it in m_overdue under a key, and lets sumOverdue derive
// ViewOverdue and OverdueAmount. The header record, DefaultBank, PrintOverdue and OriginalText
// steer these choices, so they have to be set before the report asks for values.
Q_LOGGING_CATEGORY(lcTradeBanks, "tarnik.printing.banks")

namespace {

const QString tpbPrints = u"Wydruki"_s;
const QString tpbOverdue = u"Zaleglosci"_s;

// Printing must not stop over a missing memo: without Work() or RegKelt(), or when the read
// throws, the caller's Default comes back.
QString tpbMemo(const QString &Key, const QString &Default, const QString &Path)
{
    IRegKelt *s = Work() ? RegKelt() : nullptr;
    if (!s)
        return Default;
    try {
        return s->ReadMemo(Key, Default, Path);
    } catch (const std::exception &) {
        return Default;
    }
}

// The columns of the overdue list, also of an empty one.
const QString tpbOverdueColumns =
    u"O.GUID, O.rodzaj, O.PlatnikGUID, O.status, IF(O.rodzaj IN (20, 21, 22), O.nrdokkas, IF(O.rodzaj IN (36, 37), "
    "O.nrraportu, O.nrdokfin)) AS nrdokfin, O.nrraportu, O.sr_opoznienie, REPLACE(IFNULL(P.nazwa, ''), '%d', "
    "IFNULL(P.dni, 0)) AS nazwaplatnosci, P.rodzaj AS rodzajplatnosci, O.CKwota, O.CRozliczone, O.CWN, "
    "IF(O.CWN, O.CKwota, 0) AS WN, IF(O.CWN, 0, O.CKwota) AS MA, IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone AS "
    "CPozostalo, O.nrkasy, O.sposobplatn, O.kontridn AS KontrIdn, SUBSTRING(O.KontrNazwa, 1, 50) AS Kontrahent, "
    "O.rozrachunek, O.brutto, O.zaplacono, O.datasprzed, O.datawystaw, O.dataplatnosci, O.nrdokkas, O.grupaoper, "
    "O.opis, SUBSTRING(O.uwagi, 1, 250) AS uwagi, ROUND(IF(O.nierozliczony, TO_DAYS(CURRENT_DATE) - "
    "TO_DAYS(O.dataplatnosci), TO_DAYS(O.datarozliczenia) - TO_DAYS(O.dataplatnosci)), 0) AS Dni"_s;

}   // namespace

// --- Bank accounts -------------------------------------------------------------

QString TRSTZTMGPresentRep::bankLine(int Idn, bool WithIban, const QString &Separator)
{
    // An unknown Idn or a failed read gives an empty string. BankAccounts relies on that: it
    // replaces the accounts it already holds only when the line is not empty.
    auto r = Rows(u"SELECT NazwaBanku, Konto, SWIFT FROM banki WHERE Idn = ?"_s, {Idn});
    if (!r || r->RowCount() == 0)
        return QString();
    QString line = VarToStr(r->Value(0, 0)) + Separator + (WithIban ? u"IBAN "_s : QString()) + VarToStr(r->Value(0, 1));
    // SWIFT goes on a line of its own whatever Separator is, and a bank without one adds no blank
    // line.
    if (Switch(u"Wydrukuj SWIFT przy kontach na FV"_s, false, tpbPrints) && !VarToStr(r->Value(0, 2)).isEmpty())
        line += u'\r' + VarToStr(r->Value(0, 2));
    return line;
}

// The first source whose condition holds wins: the bank of a settled sale, the individual number,
// the bank picked by the user, the counterparty's default bank. The firm's accounts are the
// starting value and stay when the chosen source yields nothing.
QString TRSTZTMGPresentRep::BankAccounts()
{
    const bool dynamic = Switch(u"Dynamiczny numer konta"_s, false, tpbPrints);
    const bool open = HeaderData() && HeaderData()->RowCount() > 0;
    // A kept text of up to 9 characters counts as not yet built. With dynamic numbers the text is
    // rebuilt on each call, because the number depends on the counterparty of the current header.
    // Without an open header the old text stays.
    if ((BankAccountsText.size() <= 9 || dynamic) && open) {
        const QString separator = Switch(u"Konta na dokumentach dwuliniowe"_s, true, u"Wydruki\\FV"_s) ? u"\r"_s : u" "_s;
        const QString company = tpbMemo(u"Konta"_s, QString(), u"DaneFirmy"_s);
        const int kind = int(Number(HeaderValue(u"rodzaj"_s)));
        const int status = int(Number(HeaderValue(u"Status"_s)));
        const int till = int(Number(HeaderValue(u"nrkasy"_s)));
        QString accounts = company;
        // Both special settings fall back to the firm's accounts, so a firm that never filled them
        // in still gets its usual text on kinds 50, 52, 90, 80 and 85.
        if (kind == 50 || kind == 52 || kind == 90)
            accounts = Text(u"Konta na FV exp"_s, company, u"Owner"_s);
        else if (kind == 80 || kind == 85)
            accounts = Text(u"Konta na FV UE"_s, company, u"Owner"_s);
        QString result = accounts;
        bool closing = true;
        if (DocumentKinds()->Group(kind) == 0 && status >= 1 && till >= 1) {
            // A settled sale names the bank it was paid into.
            if (const QString line = bankLine(till, true, separator); !line.isEmpty())
                result = line;
            // Set even when the bank was not found: the firm's accounts then print without the
            // closing line break, and the later sources are not tried.
            closing = false;
        } else if (dynamic) {
            QString base = Text(u"Numer konta dla przelewow indywidualnych"_s, QString(), tpbPrints);
            // The base is passed on without spaces, dots and dashes, so "12 3456-78" becomes
            // "12345678". A base made only of such characters ends up empty and takes the message
            // branch.
            base.remove(QRegularExpression(u"[\\s.\\-]"_s));
            QString number;
            if (base.isEmpty()) {
                // Without a base there is no individual number: the firm's
                // accounts print instead of a number built from nothing.
                if (!m_missingBaseTold)
                    ScreenInfo(MissingBaseAccountMessage);
                // The flag keeps the message to one showing per presenter, since dynamic text is
                // rebuilt on each request.
                m_missingBaseTold = true;
            } else if (First(u"SELECT GetNRBbyIDN(?, ?, FALSE) AS rachunek"_s,
                             {base, int(Number(HeaderValue(u"kontridn"_s)))}, number)
                       && !number.isEmpty()) {
                result = Text(u"Nazwa banku przy generowanym IBAN"_s, u"BankX"_s, tpbPrints) + u'\r' + number;
            }
        } else if (DefaultBank == 0 && Switch(u"Wybor banku na FV"_s, false, tpbPrints)
                   && QList<int>{0, 1, 2, 3, 4, 50, 80, 85, 90, 105}.contains(kind)) {
            IConnectSupport *w = Work();
            std::unique_ptr<TClientDataSet> banks =
                w ? w->OpenQueryOwned(u"SELECT Idn, NazwaBanku, Konto FROM banki WHERE drukowac > 0 ORDER BY Idn"_s)
                  : nullptr;
            if (banks && !banks->IsEmpty()) {
                // Puts the cursor on the bank matching the document's till before the list is
                // shown.
                if (till >= 1)
                    banks->Locate(u"Idn"_s, Variant(till));
                // Only hidden, not dropped: the key is read from the dataset after the choice.
                if (TField *f = banks->FindField(u"Idn"_s))
                    f->SetVisible(false);
                IDbGuiSupport *choice = DbGuiSupport();
                if (choice && choice->ChoiceFromDataSet(ChooseBankCaption, banks.get(), 500, 300)) {
                    // Reads the row the cursor stands on once the choice is confirmed. A cancelled
                    // choice skips this block and leaves the firm's accounts.
                    const int chosen = banks->FieldByName(u"Idn"_s)->AsInteger();
                    if (const QString line = bankLine(chosen, true, separator); !line.isEmpty())
                        result = line;
                    if (Switch(u"Wybor banku uzupelnia rekord naglowka o bank"_s, false, tpbPrints)) {
                        // The server stores it, for a document the person may change.
                        try {
                            // Saving the choice is separate from printing it: if the call throws,
                            // the error is shown and the chosen bank still prints.
                            Rows(u"CALL print_document_bank(?, ?)"_s, {GetObjectGUID(), chosen});
                        } catch (const std::exception &e) {
                            ScreenError(QString::fromUtf8(e.what()));
                        }
                    }
                }
            }
        } else if (DefaultBank > 0) {
            // Unlike the other two uses of bankLine, this one adds no "IBAN " prefix.
            if (const QString line = bankLine(DefaultBank, false, separator); !line.isEmpty())
                result = line;
        }
        if (closing)
            result += u'\r';
        BankAccountsText = result;
    }
    // No account at all prints nothing (not a caption over an empty line).
    if (BankAccountsText.trimmed().isEmpty())
        return QString();
    const QString caption = Text(u"Uzupelnienie opisu kont bankowych na dok"_s, QString(), tpbPrints);
    // A caption shorter than 3 characters is ignored. It is added to the returned text only, so
    // BankAccountsText never collects it twice.
    return caption.size() >= 3 ? caption + u'\r' + BankAccountsText : BankAccountsText;
}

// --- The overdue list ----------------------------------------------------------

QString TRSTZTMGPresentRep::OverdueStatement(bool OnlyPastDue, int Days)
{
    // The query has one placeholder, the payer's GUID. The 0.009 limit drops rounding remains:
    // 0.005 left to pay is skipped, 0.01 is listed.
    QString sql = u"SELECT "_s + tpbOverdueColumns
                  + u" FROM opng O LEFT JOIN platnosc P ON O.sposobplatn = P.idn WHERE O.PlatnikGUID = ? "
                    "AND O.CWN = 1 AND O.CKwota > 0 AND O.deleted = 0 AND O.rozrachunek = 1 "
                    "AND ABS(IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone) > 0.009"_s;
    // The comparison is strict: with Days 0 an item due today is left out and one due yesterday is
    // listed; with Days 7 it appears from the eighth day.
    if (OnlyPastDue)
        sql += u" AND TO_DAYS(CURRENT_DATE) - TO_DAYS(O.dataplatnosci) > %1"_s.arg(Days);
    return sql + u" ORDER BY O.dataplatnosci, O.idn"_s;
}

// Leaves m_overdue non-null and the totals matching it, even when nothing is to be printed.
// sectionLabels calls it after setting OriginalText, which the decision below reads.
void TRSTZTMGPresentRep::PrepareOverdueList()
{
    // Cleared first because sumOverdue writes the totals only for a list with rows.
    ViewOverdue = 0;
    OverdueAmount = 0.0;
    const bool open = HeaderData() && HeaderData()->RowCount() > 0;
    const int kind = open ? int(Number(HeaderValue(u"rodzaj"_s))) : -1;
    const bool wanted = ((OriginalText != u"ORIGINAL" && OriginalText != u"ORYGINAŁ")
                         || Switch(u"Drukuj zaleglosci na kopiach FV"_s, true, u"Wydruki\\FV"_s))
                        && PrintOverdue && ((kind >= 0 && kind <= 4) || kind == 80)
                        && Switch(u"WydrukFV_Zaleglosci_Drukowac"_s, true, tpbOverdue);
    const QString payer = open ? VarToStr(HeaderValue(u"kontrGUID"_s)) : QString();
    // The sections of one request share the list they read.
    const QString key = GetObjectGUID() + (wanted ? u"|1"_s : u"|0"_s);
    // The key holds the document and the decision, so two copies of one invoice share a list,
    // while a section with a different decision reads anew.
    if (m_overdue && key == m_overdueKey) {
        sumOverdue(kind);
        return;
    }
    m_overdue.reset();
    m_overdueKey = key;
    if (wanted && !payer.isEmpty()) {
        const bool onlyPastDue = Switch(u"WydrukFK_Zaleglosci_TylkoPrzeterminowane"_s, true, tpbOverdue);
        const int days = Integer(u"Wydruk_Zaleglosci_Ilosc_Dni_Przeterminowania"_s, 0, tpbOverdue);
        try {
            // The server's own list where it keeps one.
            if (Switch(u"OP_NG_ZALEGLOSCI_TEST"_s, true, tpbPrints)) {
                // The server's answer holds for the presenter's run.
                if (m_serverOverdue < 0) {
                    // A negative m_serverOverdue means not asked yet. If the call throws, it stays
                    // negative and the question is repeated at the next read.
                    QString answer;
                    m_serverOverdue =
                        First(u"CALL fr_zelto_OP('OP_NG_ZALEGLOSCI_TEST', ?, ?, '', 0, '', '', '', '')"_s,
                              {GetObjectGUID(), Scenario}, answer)
                            && answer == u"1";
                }
                if (m_serverOverdue == 1) {
                    const QString action = IsOrderKind(kind) ? u"ZM_NG_ZALEGLOSCI"_s : u"OP_NG_ZALEGLOSCI"_s;
                    if (auto r = Rows(u"CALL fr_zelto_OP(?, ?, ?, ?, ?, '', '', '', '')"_s,
                                      {action, GetObjectGUID(), Scenario, onlyPastDue ? u"1"_s : u"0"_s, days}))
                        m_overdue = Data(*r);
                }
            }
        } catch (const std::exception &) {
            // A failing server list is logged and dropped, and the presenter's own query below
            // takes over.
            LogIgnoredError(lcTradeBanks(), u"Lista zaległości serwera"_s);
            m_overdue.reset();
        }
        if (!m_overdue) {
            if (auto r = Rows(OverdueStatement(onlyPastDue, days), {payer}))
                m_overdue = Data(*r);
        }
    }
    // The report needs a dataset with columns even without rows, hence a query that matches
    // nothing. If that fails too, an in-memory list still offers the column sumOverdue adds up.
    if (!m_overdue) {
        auto r = Rows(u"SELECT "_s + tpbOverdueColumns
                          + u" FROM opng O LEFT JOIN platnosc P ON O.sposobplatn = P.idn WHERE 0 = 1"_s,
                      {});
        m_overdue = r ? Data(*r) : std::make_unique<TMemoryReportData>(QStringList{u"nrdokfin"_s, u"CPozostalo"_s});
    }
    sumOverdue(kind);
}

// Needs m_overdue set and the totals already cleared. Two rows with 100.00 and 50.50 left to pay
// give ViewOverdue 1 and a sum of 150.50 for ReportMoneyAmount.
void TRSTZTMGPresentRep::sumOverdue(int Kind)
{
    if (m_overdue->RowCount() > 0 && Kind != 92) {
        ViewOverdue = 1;
        double sum = 0.0;
        for (m_overdue->First(); !m_overdue->Eof(); m_overdue->Next())
            sum += Number(m_overdue->Value(u"CPozostalo"_s));
        OverdueAmount = ReportMoneyAmount(sum);
    }
    // Summing leaves the cursor at the end; without the rewind the report would start past the
    // last row.
    m_overdue->First();
}
