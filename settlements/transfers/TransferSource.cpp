/*
 * Reads from the settlement database what a transfer export needs and writes the outcome back,
 * each statement going through run(). Candidates turns document GUIDs into transfer records, with
 * a reason on those that may not be sent, and MarkSent records the exported ones. The server's own
 * export has a fixed order: ServerPrepare loads the records and has t_export filled, ServerRows
 * and ServerSetAmount read and change those rows, ServerExport returns the text. The object holds
 * only the connection; what passes between these calls lies in the server's work tables.
 */
#include "settlements/transfers/TransferSource.h"

#include "core/DateTime.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;

namespace {

// The parameters are named p0, p1 and so on in list order, which has to match the order of the ?
// marks. Only a varInteger goes as ftInteger; a null and the rest go as ftString, so callers pass
// dates and amounts as text in a fixed form. The result stays null when Execute sets none, hence
// the test of r in the callers.
std::unique_ptr<TSQLResult> run(TSQLConnection *c, const QString &sql, const QList<Variant> &values)
{
    TParams p;
    for (int i = 0; i < values.size(); ++i) {
        const Variant &v = values[i];
        const TFieldType type = v.IsNull() ? ftString : (v.Type() == varInteger ? ftInteger : ftString);
        p.CreateParam(type, u"p%1"_s.arg(i)).SetValue(v);
    }
    std::unique_ptr<TSQLResult> r;
    c->Execute(sql, &p, &r);
    return r;
}

QString text(const TSQLResult &r, int row, const char *name) { return VarToStr(r.Value(row, r.IndexOf(QString::fromLatin1(name)))); }
// A NULL reads as 0 and cannot be told from a stored 0; where that matters the SQL supplies
// another value, as waluta_rach_bank does with -1.
int integer(const TSQLResult &r, int row, const char *name)
{
    const Variant v = r.Value(row, r.IndexOf(QString::fromLatin1(name)));
    return v.HasValue() ? v.ToInt() : 0;
}
Currency money(const TSQLResult &r, int row, const char *name)
{
    const Variant v = r.Value(row, r.IndexOf(QString::fromLatin1(name)));
    return v.HasValue() ? v.ToCurrency() : Currency();
}
// A NULL gives an invalid QDate, which PaymentDate under drDocument turns into today.
QDate date(const TSQLResult &r, int row, const char *name)
{
    const Variant v = r.Value(row, r.IndexOf(QString::fromLatin1(name)));
    return v.HasValue() ? DateTimeToQDate(v.ToDateTime()) : QDate();
}
QString decimal(Currency c)
{
    // The amount with "." whatever the locale.
    QString s = QString::number(c.Raw());
    const bool negative = s.startsWith(u'-');
    if (negative)
        s.remove(0, 1);
    // Raw() counts ten-thousandths. Padding to five digits leaves at least one before the point:
    // raw 5 becomes 00005, then 0.0005; raw -1234560 becomes -123.4560. The sign is off by now,
    // otherwise the zeros would land in front of it.
    s = s.rightJustified(5, u'0');
    return (negative ? u"-"_s : QString()) + s.left(s.size() - 4) + u'.' + s.right(4);
}

}   // namespace

// Accounts of the same name are ordered by Idn, so the list keeps a stable order between calls. A
// missing result gives an empty list.
std::vector<TOwnBankAccount> TTransferSource::OwnBanks() const
{
    std::vector<TOwnBankAccount> banks;
    const auto r = run(m_conn,
                       u"SELECT b.Idn, b.NazwaKonta, b.NazwaBanku, b.Konto, b.SWIFT, b.Waluta, b.EPrzelew_DLLName, "
                       "b.EPrzelew_FileName, b.byCall, IFNULL(w.symbol, '') AS WalutaLK FROM banki b LEFT JOIN waluty w "
                       "ON w.idn = b.Waluta WHERE b.nieaktywna = 0 ORDER BY b.NazwaKonta, b.Idn"_s,
                       {});
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TOwnBankAccount b;
        b.Idn = integer(*r, i, "Idn");
        b.NazwaKonta = text(*r, i, "NazwaKonta");
        b.NazwaBanku = text(*r, i, "NazwaBanku");
        b.Konto = text(*r, i, "Konto");
        b.SWIFT = text(*r, i, "SWIFT");
        b.Waluta = integer(*r, i, "Waluta");
        b.WalutaLK = text(*r, i, "WalutaLK");
        b.Driver = text(*r, i, "EPrzelew_DLLName");
        b.FilePattern = text(*r, i, "EPrzelew_FileName");
        b.ByCall = integer(*r, i, "byCall") == 1;
        banks.push_back(b);
    }
    return banks;
}

// No result, no row and a NULL level all read as 0, so an absent answer gives no level.
int TTransferSource::RightLevel(const QString &Key) const
{
    const auto r = run(m_conn, u"SELECT _sys_right_level(?) AS poziom"_s, {Variant(Key)});
    return r && r->RowCount() ? integer(*r, 0, "poziom") : 0;
}

// The station's clock is only the fallback for a query that gives no row.
QDate TTransferSource::Today() const
{
    const auto r = run(m_conn, u"SELECT CURRENT_DATE AS d"_s, {});
    return r && r->RowCount() ? date(*r, 0, "d") : QDate::currentDate();
}

// pozostalo is signed: a payable of 123 (CWN 0) with -61.50 settled leaves -123 + 61.50 = -61.50,
// and its VAT of 23 leaves 23 * 61.50 / 123 = 11.50. It is forced to 0 for To_RK, and for a zero
// kurs_rozliczen outside kinds 20, 21, 36 and 37; the test on the amount left then skips the
// document.
std::vector<TTransferCandidate> TTransferSource::Candidates(const QStringList &GUIDs,
                                                            const TTransferOptions &Options) const
{
    // The account chosen on the document (when it is the payer's), else the
    // payer's transfer account, the verified one first, then the latest checked.
    static const QString sql = uR"(SELECT O.GUID, O.rodzaj, O.status_przelewu, O.opis, O.nrdokfin, O.dataplatnosci,
 O.split_payment, O.waluta, IFNULL(W.symbol, '') AS WalutaStr, O.PlatnikGUID,
 IF((O.kurs_rozliczen = 0 AND O.rodzaj NOT IN (20, 21, 36, 37)) OR O.To_RK, 0,
    IF(O.CWN, O.CKwotaWal, -O.CKwotaWal) - O.CRozliczoneWal) AS pozostalo, O.CRozliczone,
 IF(O.CKwotaWal = 0, 0, ROUND(O.vat * ABS(IF(O.CWN, O.CKwotaWal, -O.CKwotaWal) - O.CRozliczoneWal) / O.CKwotaWal, 2))
   AS vat_pozostalo,
 K.symbol AS kontrSymbol, REPLACE(K.nazwa, '"', ' ') AS nazwa, K.NazwaMiasta, K.ulica, K.zipcode, K.nip, K.podzialnip,
 K.IsoCountryCode, REPLACE(K.bankkonto, ' ', '') AS bankkonto, REPLACE(K.banknazwa, '"', ' ') AS banknazwa,
 IFNULL(R.idn, 0) AS rach_idn, IFNULL(REPLACE(R.NrRachunku, ' ', ''), '') AS NrRachunku, IFNULL(R.SWIFT, '') AS swift,
 IFNULL(R.status_weryfikacji, '') AS status_weryfikacji, IFNULL(R.waluta, -1) AS waluta_rach_bank,
 IFNULL(CONCAT(REPLACE(B.nazwa, '"', ' '), ' ', REPLACE(B.oddzial, '"', ' ')), '') AS DefBankNazwa
 FROM opng O
 JOIN kontrah K ON K.GUID = O.PlatnikGUID
 LEFT JOIN waluty W ON W.idn = O.waluta
 LEFT JOIN rachbankowe R ON R.idn = IFNULL(
   (SELECT R1.idn FROM rachbankowe R1 WHERE O.IdnRachunku <> 0 AND R1.idn = O.IdnRachunku AND R1.kontrGUID = K.GUID),
   (SELECT R2.idn FROM rachbankowe R2 WHERE R2.kontrGUID = K.GUID AND R2.rodzaj = 1 AND R2.nieaktywny = 0
     ORDER BY R2.status_weryfikacji LIKE 'OK%' DESC, R2.data_weryfikacji DESC, R2.idn LIMIT 1))
 LEFT JOIN bankidef B ON B.GUID = R.BankGUID
 WHERE O.GUID = ? AND O.deleted = 0 AND O.rozrachunek = 1)"_s;
    // Settled once before the loop, so all documents of a call are judged by the same day and the
    // server is asked at most once.
    const QDate today = Options.Today.isValid() ? Options.Today : Today();
    std::vector<TTransferCandidate> out;
    for (const QString &guid : GUIDs) {
        TTransferCandidate c;
        // Set before the query, so that a document not found still answers under its GUID and the
        // result keeps one entry per GUID given.
        c.Record.GUID = guid;
        const auto r = run(m_conn, sql, {Variant(guid)});
        // No row also means a deleted document, one with rozrachunek other than 1, or a payer
        // without a row in kontrah, since that join is an inner one.
        if (!r || r->RowCount() == 0) {
            c.Skipped = u"Dokumentu nie ma w rozrachunkach."_s;
            out.push_back(c);
            continue;
        }
        TTransferRecord &t = c.Record;
        const int rodzaj = integer(*r, 0, "rodzaj");
        const Currency left = money(*r, 0, "pozostalo");
        t.nrdokfin = rodzaj == 37 ? text(*r, 0, "opis")
                     : rodzaj == 44 ? text(*r, 0, "opis") + QLatin1Char(' ') + text(*r, 0, "nrdokfin")
                                    : text(*r, 0, "nrdokfin");
        t.kontrGUID = text(*r, 0, "PlatnikGUID");
        // The record carries the amount without its sign; left keeps the sign for the test further
        // down.
        t.Amount = left < Currency() ? -left : left;
        t.Settled = money(*r, 0, "CRozliczone");
        t.Vat = money(*r, 0, "vat_pozostalo");
        t.WalutaStr = text(*r, 0, "WalutaStr");
        t.WalutaID = integer(*r, 0, "waluta");
        t.WalutaRachBank = integer(*r, 0, "waluta_rach_bank");
        t.ISOKraju = text(*r, 0, "IsoCountryCode");
        t.ISOKrajBanku = t.ISOKraju;
        t.kontrSymbol = text(*r, 0, "kontrSymbol");
        t.kontrahnazwa = text(*r, 0, "nazwa");
        t.kontrahNazwaMiasta = text(*r, 0, "NazwaMiasta");
        t.kontrahulica = text(*r, 0, "ulica");
        t.kontrahZipcode = text(*r, 0, "zipcode");
        t.nip = text(*r, 0, "nip");
        t.podzialnip = integer(*r, 0, "podzialnip");
        c.AccountIdn = integer(*r, 0, "rach_idn");
        // Number and bank name are switched together: both from the rachbankowe row, or both from
        // the payer's own row when no account was found. Mixing them would pair a number with
        // another bank's name.
        t.kontrahbankkonto = c.AccountIdn ? text(*r, 0, "NrRachunku") : text(*r, 0, "bankkonto");
        t.kontrahbanknazwa = c.AccountIdn ? text(*r, 0, "DefBankNazwa") : text(*r, 0, "banknazwa");
        t.SWIFTKlienta = text(*r, 0, "swift");
        t.CzySP = integer(*r, 0, "split_payment") != 0;
        c.VerifiedStatus = text(*r, 0, "status_weryfikacji");
        // A date the user gave is taken as it is; only the document's own date goes through the
        // rule.
        t.dataplatnosci = Options.AskedDate.isValid()
                              ? Options.AskedDate
                              : TTransferExport::PaymentDate(date(*r, 0, "dataplatnosci"), today, Options.DateRule);
        // The limit is half a hundredth: -100 passes, -0.0049 (raw -49) counts as nothing to pay,
        // and +30 passes only for kind 37. The first reason that fits is kept, and the record
        // stays filled in beside it.
        if (left > Currency::FromRaw(-50) && !(rodzaj == 37 && left >= Currency::FromRaw(50)))
            c.Skipped = u"Dokument nie jest zobowiązaniem do zapłaty."_s;
        else if (!Options.AllowSent && integer(*r, 0, "status_przelewu") == 2)
            c.Skipped = u"Przelew dokumentu został już wysłany."_s;
        else if (t.kontrahnazwa.trimmed().size() <= 1)
            c.Skipped = u"Płatnik nie ma nazwy."_s;
        out.push_back(c);
    }
    return out;
}

// The amount goes as text with a point, so the station's locale cannot alter it. 0 means that the
// routine gave no row.
int TTransferSource::MarkSent(const QString &GUID, int Bank, Currency Amount, bool MoveToBank) const
{
    const auto r = run(m_conn, u"CALL przelewy_oznacz(?, ?, ?, ?)"_s,
                       {Variant(GUID), Variant(Bank), Variant(decimal(Amount)), Variant(MoveToBank ? 1 : 0)});
    return r && r->RowCount() ? r->Value(0, 0).ToInt() : 0;
}

// A Bank of 0 or less is bound as NULL, which is how the routine is told that no bank was given.
bool TTransferSource::ChangeStatus(const QString &GUID, int Status, int Bank) const
{
    const auto r = run(m_conn, u"CALL przelewy_status_zmien(?, ?, ?)"_s,
                       {Variant(GUID), Variant(Status), Bank > 0 ? Variant(Bank) : Variant()});
    return r && r->RowCount() && r->Value(0, 0).ToInt() != 0;
}

// The order is fixed: create.tab makes the work tables, the inserts fill t_base_rec, and only then
// does the prepare call build rows from it. The answer is 0 when the server returns nothing.
int TTransferSource::ServerPrepare(const std::vector<TTransferRecord> &Records, const QString &Key,
                                   const QString &Debug, const QString &Group, int Bank,
                                   const TOwnTransferData &Own) const
{
    run(m_conn, u"CALL export_to_bank_2('create.tab', '', '', '')"_s, {});
    // Values are matched by position, so this column list and the list in the loop have to change
    // together. DefNrRachunku is the literal '' and takes no value: 25 columns, 24 bound values.
    static const QString insert =
        u"INSERT INTO t_base_rec (GUID, CzySP, DataPlatnosci, NrDokFin, NaszeKonto, SWIFT, NIP, KontrahNIP, "
        "podzialnip, kontrSymbol, kontrahnazwa, KontrahZipcode, kontrahNazwaMiasta, kontrahulica, KontrahBankNazwa, "
        "DefNrRachunku, KontrahBankKonto, KontrahNrKonta, SWIFTklienta, ISOKraju, ISOKrajBanku, WalutaStr, "
        "DomyslnaWartosc, CPozostalo, CRozliczone) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, "
        "?, ?, ?, ?, ?, ?)"_s;
    for (const TTransferRecord &t : Records) {
        const QString account = TTransferExport::CleanAccount(t.kontrahbankkonto);
        run(m_conn, insert,
            {Variant(t.GUID), Variant(t.CzySP ? 1 : 0), Variant(t.dataplatnosci.toString(u"yyyyMMdd"_s)),
             Variant(t.nrdokfin), Variant(Own.Konto), Variant(Own.SWIFT), Variant(t.nip), Variant(t.nip),
             Variant(t.podzialnip), Variant(t.kontrSymbol), Variant(t.kontrahnazwa), Variant(t.kontrahZipcode),
             Variant(t.kontrahNazwaMiasta), Variant(t.kontrahulica), Variant(t.kontrahbanknazwa), Variant(account),
             Variant(account), Variant(t.SWIFTKlienta), Variant(t.ISOKraju), Variant(t.ISOKrajBanku),
             Variant(t.WalutaStr), Variant(decimal(t.Amount)), Variant(decimal(t.Amount)),
             Variant(decimal(t.Settled))});
    }
    // The same Key must be given to ServerExport: elixir.export.data becomes
    // elixir.export.data.prepare here and elixir.export.data.export there.
    const auto r = run(m_conn, u"CALL export_to_bank_2(?, ?, ?, ?)"_s,
                       {Variant(Key + u".prepare"_s), Variant(Debug), Variant(Group), Variant(QString::number(Bank))});
    return r && r->RowCount() ? r->Value(0, 0).ToInt() : 0;
}

// The braces fill TServerRow in the order of its members, not in that of the SELECT. Its GUID is
// the row's key, which ServerSetAmount expects, and not the document's GUID, which t_export holds
// in DocGUID.
std::vector<TTransferSource::TServerRow> TTransferSource::ServerRows() const
{
    std::vector<TServerRow> rows;
    const auto r = run(m_conn,
                       u"SELECT GUID, Kwota, vat, details, NrRachBenef, CzySP, DaneBenef FROM t_export ORDER BY lp"_s, {});
    for (int i = 0; r && i < r->RowCount(); ++i)
        rows.push_back({text(*r, i, "GUID"), text(*r, i, "details"), text(*r, i, "NrRachBenef"),
                        text(*r, i, "DaneBenef"), money(*r, i, "Kwota"), money(*r, i, "vat"),
                        integer(*r, i, "CzySP") != 0});
    return rows;
}

// The VAT is worked out from the document's own totals, not from the row's last amount, so
// repeated changes do not pile up rounding: gross 123 with VAT 23 lowered to 61.50 gives 11.50. A
// row whose DocGUID has no document in opng is left as it was.
void TTransferSource::ServerSetAmount(const QString &Key, Currency Kwota) const
{
    // The VAT in proportion to the document's gross (halves away from zero).
    run(m_conn,
        u"UPDATE t_export t JOIN opng o ON o.GUID = t.DocGUID SET t.vat = IF(o.CKwotaWal = 0, t.vat, "
        "ROUND(o.vat * ? / o.CKwotaWal, 2)), t.Kwota = ? WHERE t.GUID = ?"_s,
        {Variant(decimal(Kwota)), Variant(decimal(Kwota)), Variant(Key)});
}

// The text has no line break after its last line; it matches the driver's file once "\r\n" is
// added. Empty when the server returns no row.
QString TTransferSource::ServerExport(const QString &Key, const QString &Debug, const QString &Group, int Bank) const
{
    const auto r = run(m_conn, u"CALL export_to_bank_2(?, ?, ?, ?)"_s,
                       {Variant(Key + u".export"_s), Variant(Debug), Variant(Group), Variant(QString::number(Bank))});
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
}
