/*
 * Prepares one correction note for each chosen counterparty of the checked documents.
 * PrintCorrectionNotes puts the checked rows into a temporary table, Counterparties groups them,
 * and after the user's choice and texts the helper notaPrint builds a separate report for the
 * list's current row. The temporary table is read twice over, once for the list and again for
 * every note's documents, so it has to exist until the last note is out. The list's cursor links
 * the steps: it selects the counterparty and must stay in step with the dialog's entries.
 */
#include "trade/registers/windows/OperacjeFixedPrintNotaKor.h"

#include "trade/registers/windows/OperacjeFixedPrint.h"
#include "trade/registers/windows/OperacjeReports.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "report/DataSetReportData.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetShell.h"

#include <QApplication>
#include <QDate>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

QString notaSetting(const QString &Key, const QString &Section)
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadString(Key, QString(), Section) : QString();
}

QString notaOwner(const char *Key) { return notaSetting(QString::fromLatin1(Key), u"Owner"_s); }

// The firm's address in one line: street with the house and flat numbers,
// postal code and city.
QString notaOwnerAddress()
{
    // Trimming removes the joining blank when the street or the house number is empty. House 5
    // with flat 2 gives "5/2".
    QString street = (notaOwner("O_Ulica") + u' ' + notaOwner("O_Nr_domu")).trimmed();
    if (!notaOwner("O_Nr_lokalu").isEmpty())
        street += u'/' + notaOwner("O_Nr_lokalu");
    const QString city = (notaOwner("O_Kod_poczt") + u' ' + notaOwner("O_Miasto")).trimmed();
    // The comma appears only when both halves have text.
    return street.isEmpty() ? city : city.isEmpty() ? street : street + u", "_s + city;
}

// The one-line text a note takes: line breaks as blanks.
QString notaOneLine(QString Text)
{
    // The pair goes first, so a Windows line break becomes one blank and not two.
    Text.replace(u"\r\n"_s, u" "_s);
    Text.replace(u'\r', u' ');
    Text.replace(u'\n', u' ');
    return Text;
}

// One note for the counterparty: its checked documents from Table.
bool notaPrint(const QString &Table, TDataSet *Counterparty, const QString &Number, const QString &Wrong,
               const QString &Right, int Kind)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    // Counterparty must stand on the row to print: its GUID selects both the documents and the
    // receiver, and its nrdokfin is printed as the list of documents.
    p.CreateParam(ftString, u"k"_s).SetValue(Variant(Counterparty->FieldByName(u"GUID"_s)->AsString()));
    // Table is a checked table's name (tested by the caller), never text
    // of a user.
    std::unique_ptr<TClientDataSet> docs = work->OpenQueryOwned(
        u"SELECT O.nrdokfin, O.datawystaw, O.brutto, IF(O.waluta = 0, 'PLN', COALESCE(NULLIF(W.Symbol, ''), 'PLN')) "
        "AS WalutaStr FROM (SELECT DISTINCT GUID FROM %1) T JOIN opng O ON O.GUID = T.GUID AND O.deleted = 0 "
        "LEFT JOIN waluty W ON W.idn = O.waluta WHERE O.kontrGUID = :k ORDER BY O.datawystaw, O.idn"_s.arg(Table),
        &p);
    std::unique_ptr<TClientDataSet> buyer = work->OpenQueryOwned(
        u"SELECT nazwa, CONCAT_WS(', ', NULLIF(TRIM(ulica), ''), NULLIF(TRIM(CONCAT(zipcode, ' ', NazwaMiasta)), '')) "
        "AS adres, nip FROM kontrah WHERE GUID = :k"_s,
        &p);
    // No documents or no counterparty record: this note is left out without a message.
    if (!docs || docs->IsEmpty() || !buyer || buyer->IsEmpty())
        return false;
    TReport report;
    if (!OperacjeFixedPrint::LoadTemplate(report, TRNotaKor::Template))
        return false;
    TDataSetReportData docsData(docs.get());
    report.AddDataSet(u"Dokumenty"_s, &docsData);
    auto &v = report.Variables;
    v[u"V_NumerNoty"_s] = Variant(Number);
    v[u"V_Tresc1"_s] = Variant(Wrong);
    v[u"V_Tresc2"_s] = Variant(Right);
    v[u"V_RozliczaneDokumenty"_s] = Variant(Counterparty->FieldByName(u"nrdokfin"_s)->AsString());
    v[u"V_BDO"_s] = Variant(notaSetting(u"BDO"_s, u"DaneFirmy"_s));
    v[u"V_NazwaFirmy"_s] = Variant(notaOwner("O_Pelna_nazwa"));
    v[u"V_AdresFirmy"_s] = Variant(notaOwnerAddress());
    v[u"V_NIPFirmy"_s] = Variant(notaOwner("O_NIP"));
    v[u"V_Miasto"_s] = Variant(notaOwner("O_Miasto"));
    v[u"V_Dnia"_s] = Variant(QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    v[u"V_NazwaOdbiorcy"_s] = Variant(buyer->FieldByName(u"nazwa"_s)->AsString());
    v[u"V_AdresOdbiorcy"_s] = Variant(buyer->FieldByName(u"adres"_s)->AsString());
    v[u"V_NIPOdbiorcy"_s] = Variant(buyer->FieldByName(u"nip"_s)->AsString());
    return OperacjeFixedPrint::Output(report, Kind, 1, QApplication::activeWindow());
}

}   // namespace

namespace TRNotaKor {

std::unique_ptr<TClientDataSet> Counterparties(const QString &Table)
{
    // A table name cannot be bound as a parameter, so it is put into the statement's text; this
    // test has to come before that.
    if (!OperacjeReports::IsCheckedTableName(Table)) {
        ScreenError(BadTableName.arg(Table));
        return nullptr;
    }
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    // DISTINCT keeps a document listed twice in Table from being repeated in nrdokfin. The date
    // pattern survives arg(), which replaces only place markers with digits, such as %1.
    return work->OpenQueryOwned(
        u"SELECT '1' AS checked, K.symbol, K.nazwa, GROUP_CONCAT(CONCAT(O.nrdokfin, ' z ', "
        "DATE_FORMAT(O.datawystaw, '%Y-%m-%d')) ORDER BY O.datawystaw, O.idn SEPARATOR ', ') AS nrdokfin, K.GUID, "
        "MAX(O.GUID) AS GUIDop FROM (SELECT DISTINCT GUID FROM %1) TMP JOIN opng O ON O.GUID = TMP.GUID "
        "JOIN kontrah K ON K.GUID = O.kontrGUID WHERE K.symbol <> '' AND O.deleted = 0 GROUP BY K.GUID "
        "ORDER BY MIN(O.idn)"_s.arg(Table));
}

bool PrintCorrectionNotes(TPersistentDataSetShell *Shell, int Kind)
{
    if (!Shell || !CreateCheckedTempTable(Shell, CheckedTable, false, false)) {
        ScreenMessage(OperacjeReports::NoneChecked);
        return false;
    }
    // Runs on every return below, cancelled dialogs included. It is set only after the table was
    // created.
    const auto drop = qScopeGuard([Shell] { DropCheckedTempTable(Shell, CheckedTable); });
    std::unique_ptr<TClientDataSet> list = Counterparties(CheckedTable);
    if (!list)
        return true;
    if (list->IsEmpty()) {
        ScreenMessage(NoCounterparties);
        return true;
    }
    // The choice: every counterparty offered ticked, each entry numbered
    // so that two of the same symbol and name stay apart.
    QStringList entries;
    // The number is filled in by its own arg(); symbol and name go in together, so a "%3" inside a
    // symbol is not taken for a place marker. Line breaks are removed because they separate the
    // entries in the dialog's text.
    for (list->First(); !list->Eof(); list->Next())
        entries << u"%1. %2 - %3"_s.arg(entries.size() + 1)
                       .arg(notaOneLine(list->FieldByName(u"symbol"_s)->AsString()),
                            notaOneLine(list->FieldByName(u"nazwa"_s)->AsString()));
    // Goes in as the full list, so everything starts ticked, and is read back below as the user's
    // choice.
    QString ticked = entries.join(u'\n');
    if (!Screen().ValueDialogs().ExecuteCheckList(ticked, entries.join(u'\n'), u"\n"_s, false, false, ChooseCaption,
                                                  u"\n"_s))
        return true;
    const QStringList chosen = ticked.split(u'\n', Qt::SkipEmptyParts);
    if (chosen.isEmpty())
        return true;
    QString wrong, right;
    if (!Screen().ValueDialogs().ExecuteEditMemo(wrong, WrongTextCaption)
        || !Screen().ValueDialogs().ExecuteEditMemo(right, RightTextCaption))
        return true;
    // Only the carriage return is replaced; the line feed stays, so the texts keep their lines.
    wrong.replace(u'\r', u' ');
    right.replace(u'\r', u' ');
    int row = 0;
    for (list->First(); !list->Eof(); list->Next()) {
        // The counter moves on for skipped rows too, or later rows would be compared with the
        // wrong entry. If only the second of three entries is ticked, row 0 is passed over, row 1
        // matches and row 2 is passed over.
        if (!chosen.contains(entries.value(row++)))
            continue;
        QString number = u"Nr "_s;
        // Cancelling this question does not skip the note: it is printed with the bare "Nr ".
        if (!Screen().ValueDialogs().ExecuteEditMemo(number, NumberCaption))
            number = u"Nr "_s;
        // The result is not used, so a note that fails does not keep the following ones from being
        // printed.
        if (!list->FieldByName(u"GUID"_s)->AsString().isEmpty())
            notaPrint(CheckedTable, list.get(), notaOneLine(number), wrong, right, Kind);
    }
    return true;
}

}   // namespace TRNotaKor
