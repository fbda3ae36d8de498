/*
 * Creates, reads and saves settlement documents kept in opng. Load reads one row through text
 * cells and gives the amount the sign the editor expects; Save sends the fields as text to a
 * server procedure and takes back the key, kind and number. The numeric kind steers much of this:
 * AmountField picks the amount's column by it, and the sign rules depend on it. The functions keep
 * no state between calls and need a valid connection from the caller.
 */
#include "settlements/rodocument/RODocument.h"

#include "settlements/state/ServerCall.h"

#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlErrors.h"
#include "db/SqlResult.h"

#include <QRandomGenerator>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

QString moneyText(const Currency &v)
{
    // Raw counts ten-thousandths, so the text is built from whole numbers, free of rounding and
    // locale. -0.5 is raw -5000 and gives "-0.5000"; the sign is written apart because the whole
    // part, 0, could not carry it.
    const int64_t raw = v.Raw();
    const int64_t a = raw < 0 ? -raw : raw;
    return u"%1%2.%3"_s.arg(raw < 0 ? u"-"_s : QString()).arg(a / 10000).arg(a % 10000, 4, 10, QChar(u'0'));
}

// An unset date travels to the server as empty text.
QString dateText(const QDate &d) { return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString(); }

QString cell(const TSQLResult &r, const char *column)
{
    // Reads the first row. NULL becomes empty text, which the callers' toInt turns into 0 and the
    // flags into false.
    const Variant v = r.Value(0, r.IndexOf(QString::fromLatin1(column)));
    return v.IsNull() ? QString() : VarToStr(v);
}

Currency moneyCell(const TSQLResult &r, const char *column)
{
    // The value's text is the locale's (a decimal comma) or the server's.
    QString t = cell(r, column);
    // Both forms are brought to the comma, so "12.50" and "12,50" parse alike. Text that does not
    // parse, such as that of a NULL, gives zero.
    t.replace(u'.', u',');
    Currency v;
    if (!Currency::TryParse(QStringView(t), u',', v))
        return Currency();
    return v;
}

QDate dateCell(const TSQLResult &r, const char *column)
{
    // The first ten characters hold the date, so a time after it is dropped; a NULL gives an
    // invalid date.
    return QDate::fromString(cell(r, column).left(10), u"yyyy-MM-dd"_s);
}

}   // namespace

bool RODocument::IsROKind(int Rodzaj)
{
    switch (Rodzaj) {
    case 43: case 44: case 45: case 48: case 49: case 55: case 56: case 88: case 89: return true;
    default: return false;
    }
}

int RODocument::KindForAmount(int Rodzaj, const Currency &Amount)
{
    if (Amount < Currency())
        return Rodzaj == 43 ? 48 : Rodzaj == 44 ? 49 : Rodzaj;
    if (Amount > Currency())
        return Rodzaj == 48 ? 43 : Rodzaj == 49 ? 44 : Rodzaj;
    // A zero amount has no side and keeps the kind: a 48 cleared to 0 stays 48.
    return Rodzaj;
}

QString RODocument::AmountField(int Rodzaj, double Kurs)
{
    if (IsRepayment(Rodzaj))
        return u"zaplacono"_s;
    // The rate is compared at four decimals, which absorbs floating-point noise: 1.00004 rounds to
    // 10000 and still means brutto, 1.0001 gives 10001 and means nettowal.
    return qRound64(Kurs * 10000) != 10000 ? u"nettowal"_s : u"brutto"_s;
}

bool RODocument::IsRepayment(int Rodzaj) { return Rodzaj == 55 || Rodzaj == 56; }

QString RODocument::KindName(int Rodzaj)
{
    switch (Rodzaj) {
    case 43: return u"RO WN"_s;
    case 44: return u"RO MA"_s;
    case 45: return u"RO NO"_s;
    case 48: return u"RO-WN"_s;
    case 49: return u"RO-MA"_s;
    case 55: return u"RO SN"_s;
    case 56: return u"RO SZ"_s;
    case 88: return u"RO-SN"_s;
    case 89: return u"RO-SZ"_s;
    default: return QString::number(Rodzaj);
    }
}

TRODocumentData RODocument::New(int Rodzaj)
{
    TRODocumentData d;
    d.Rodzaj = Rodzaj;
    d.DataWystaw = QDate::currentDate();
    d.DataPlatnosci = d.DataWystaw.addDays(14);
    return d;
}

std::optional<TRODocumentData> RODocument::Load(TSQLConnection *Connection, const QString &GUID)
{
    TParams params;
    params.CreateParam(ftString, u"g"_s).SetValue(Variant(GUID));
    std::unique_ptr<TSQLResult> r;
    // The kinds in the condition are the same as in IsROKind; a kind added to one has to be added
    // to the other.
    Connection->Execute(
        u"SELECT GUID, rodzaj, kontrGUID, KontrNazwa, brutto, nettowal, zaplacono, kurs, datawystaw, dataplatnosci, "
        "dataplatnosci_oczekiwana, datadekretacji, nrdokfin, opis, uwagi, kontofk, gruparozrach_wymus, rozrachunek, "
        "split_payment, zaksiegowana, CRozliczone FROM opng WHERE GUID = ? AND deleted = 0 "
        "AND rodzaj IN (43, 44, 45, 48, 49, 55, 56, 88, 89)"_s,
        &params, &r);
    if (!r || r->RowCount() == 0)
        return std::nullopt;
    TRODocumentData d;
    d.GUID = cell(*r, "GUID");
    d.Rodzaj = cell(*r, "rodzaj").toInt();
    d.KontrGUID = cell(*r, "kontrGUID");
    d.KontrNazwa = cell(*r, "KontrNazwa");
    d.Kurs = cell(*r, "kurs").toDouble();
    // Must come before AmountField is asked: a rate of 0, which a NULL also gives, would otherwise
    // count as foreign currency and pick nettowal.
    if (d.Kurs <= 0)
        d.Kurs = 1.0;
    const QString field = AmountField(d.Rodzaj, d.Kurs);
    d.Kwota = moneyCell(*r, field.toLatin1().constData());
    // The stored sign is dropped first and then set by kind, so the result does not depend on how
    // the row holds it: kind 48 shows -100 for a stored 100 or -100, kind 44 shows 100 for both.
    if (d.Kwota < Currency())
        d.Kwota = -d.Kwota;
    // The corrections are negative in the editor, as they were typed.
    if (d.Rodzaj == 48 || d.Rodzaj == 49)
        d.Kwota = -d.Kwota;
    d.DataWystaw = dateCell(*r, "datawystaw");
    d.DataPlatnosci = dateCell(*r, "dataplatnosci");
    d.DataOczekiwana = dateCell(*r, "dataplatnosci_oczekiwana");
    d.DataDekretacji = dateCell(*r, "datadekretacji");
    d.NrDokFin = cell(*r, "nrdokfin");
    d.Opis = cell(*r, "opis");
    d.Uwagi = cell(*r, "uwagi");
    d.KontoFK = cell(*r, "kontofk");
    d.GrupaWymus = cell(*r, "gruparozrach_wymus").toInt();
    d.Rozrachunek = cell(*r, "rozrachunek").toInt() != 0;
    d.SplitPayment = cell(*r, "split_payment").toInt() != 0;
    d.Zaksiegowana = cell(*r, "zaksiegowana").toInt() != 0;
    d.CRozliczone = moneyCell(*r, "CRozliczone");
    return d;
}

TRODocumentData RODocument::Save(TSQLConnection *Connection, const TRODocumentData &Data)
{
    // The values carry no names, so their order has to match the procedure's parameters. Kurs,
    // KontrNazwa and the fields marked read only are not sent.
    const QStringList arguments{
        Data.GUID, QString::number(Data.Rodzaj), Data.KontrGUID, moneyText(Data.Kwota), dateText(Data.DataWystaw),
        dateText(Data.DataPlatnosci), dateText(Data.DataOczekiwana), Data.NrDokFin, Data.Opis, Data.Uwagi,
        Data.KontoFK, QString::number(Data.GrupaWymus), Data.Rozrachunek ? u"1"_s : u"0"_s,
        Data.SplitPayment ? u"1"_s : u"0"_s};
    // The save is one unit: a deadlock rolled it back whole (two stations
    // inserting next to each other in the numbers' unique key), and on its
    // own it is tried again; inside a caller's transaction it is the
    // caller's to repeat.
    const bool own = !Connection->SessionInTransaction();
    TServerAnswer a;
    for (int attempt = 1;; ++attempt) {
        try {
            a = TServerCall(Connection).Call(u"rozrach_dokument_zapisz"_s, arguments);
            break;
        } catch (const ESQLError &e) {
            // 1213 is MySQL's deadlock error. Any other error, or a deadlock on the eighth
            // attempt, goes to the caller.
            if (!own || e.ErrorCode() != 1213 || attempt >= 8)
                throw;
            // A pause of its own length, so that the stations that met do
            // not meet again at once.
            QThread::msleep(20 * attempt + QRandomGenerator::global()->bounded(50 * attempt));
        }
    }
    // Starts from what was sent and replaces three fields with the server's answer. The rest, such
    // as DataDekretacji, stays as passed in; Load reads the stored values.
    TRODocumentData saved = Data;
    saved.GUID = a.Text(u"GUID"_s);
    saved.Rodzaj = a.Value(u"rodzaj"_s).ToInt();
    saved.NrDokFin = a.Text(u"nrdokfin"_s);
    return saved;
}

std::vector<TROParty> RODocument::Counterparties(TSQLConnection *Connection)
{
    std::vector<TROParty> items;
    const auto r = Connection->ExecuteQuery(
        u"SELECT GUID, symbol, LEFT(nazwa, 80) AS nazwa, kontofk FROM kontrah ORDER BY symbol LIMIT 5000"_s);
    // A null result ends the loop at once and gives an empty list.
    for (int i = 0; r && i < r->RowCount(); ++i) {
        const auto text = [&](int c) { const Variant v = r->Value(i, c); return v.IsNull() ? QString() : VarToStr(v); };
        // Filled by position: the SELECT's column order must follow the fields of TROParty.
        items.push_back({text(0), text(1), text(2), text(3)});
    }
    return items;
}
