/*
 * Reads an order's header, text export and Pardex lines by server calls that take the order's
 * GUID, and shapes the file name and the Pardex text locally. The methods keep no state and use
 * the connection they are given. A call without a row is no error here: it gives a header with
 * Found false, an empty text or an empty list. The lines from ReadPardexLines are meant for
 * PardexText, which is where their quantities are checked.
 */
#include "orders/register/OrderPrints.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/ClientDataSet.h"

#include <QLocale>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The GUID travels as the bound parameter :g, so each statement passed in has to use that name.
// The caller owns the returned data set.
std::unique_ptr<TClientDataSet> opCall(IConnectSupport &Work, const QString &Sql, const QString &Guid)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(Guid));
    return Work.OpenQueryOwned(Sql, &p);
}

}   // namespace

TOrderPrints::THeader TOrderPrints::ReadHeader(IConnectSupport &Work, const QString &OrderGUID)
{
    THeader h;
    std::unique_ptr<TClientDataSet> row = opCall(Work, u"CALL fr_zelto_zamowienie('NAGLOWEK', :g)"_s, OrderGUID);
    if (!row || row->IsEmpty())
        return h;
    // Found tells an order whose fields are empty from no order at all, so it is the field to test
    // first.
    h.Found = true;
    h.Number = row->FieldByName(u"nrzamw"_s)->AsString();
    h.CounterpartyGUID = row->FieldByName(u"kontrGUID"_s)->AsString();
    h.CounterpartyName = row->FieldByName(u"KontrNazwa"_s)->AsString();
    h.Kind = row->FieldByName(u"rodzaj"_s)->AsInteger();
    return h;
}

QString TOrderPrints::TextExportFileName(const QString &Number)
{
    if (Number.isEmpty())
        return u"ExportZamToTxt.txt"_s;
    QString name = Number;
    // "12/05 A.B" becomes "12_05_A_B"; the extension is added afterwards, so its own dot stays.
    for (const QChar c : {u'/', u'\\', u':', u'.', u' ', u'"', u'*'})
        name.replace(c, u'_');
    return name + u".txt"_s;
}

QString TOrderPrints::ReadTextExport(IConnectSupport &Work, const QString &OrderGUID)
{
    std::unique_ptr<TClientDataSet> row =
        opCall(Work, u"CALL zelto_imp_exp_tools('ZM_EXPORT_TXT', :g, '', '', '', '', '')"_s, OrderGUID);
    if (!row || row->IsEmpty())
        return QString();
    return row->FieldByName(u"tekst"_s)->AsString();
}

std::vector<TOrderPrints::TPardexLine> TOrderPrints::ReadPardexLines(IConnectSupport &Work, const QString &OrderGUID)
{
    std::vector<TPardexLine> lines;
    std::unique_ptr<TClientDataSet> rows = opCall(Work, u"CALL fr_zelto_zamowienie('PARDEX', :g)"_s, OrderGUID);
    if (!rows)
        return lines;
    for (rows->First(); !rows->Eof(); rows->Next())
        lines.push_back({rows->FieldByName(u"towrsymb"_s)->AsString(), rows->FieldByName(u"ilosc"_s)->AsFloat()});
    return lines;
}

QString TOrderPrints::PardexText(const std::vector<TPardexLine> &Lines, QString *Error)
{
    QStringList out, fractions;
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    for (const TPardexLine &l : Lines) {
        const double whole = std::round(l.Quantity);
        // The tolerance is half a unit of the fourth decimal: 2.99999 is 0.00001 from 3 and goes
        // out as 3, while 2.9 is 0.1 away and is listed.
        if (std::fabs(l.Quantity - whole) > 0.00005) {
            fractions << u"\"%1\" (%2)"_s.arg(l.Symbol, pl.toString(l.Quantity, 'f', 4));
            continue;
        }
        out << u"%1;%2"_s.arg(l.Symbol).arg(qlonglong(whole));
    }
    // One fraction refuses the whole export, but only after the loop has gathered all such
    // positions for a single message.
    if (!fractions.isEmpty()) {
        if (Error)
            *Error = u"Eksport \"Pardex\" przyjmuje tylko całkowite ilości. Popraw ilości pozycji:\r"_s +
                fractions.join(u"\r"_s) + u"\rPlik nie został zapisany."_s;
        return QString();
    }
    // The last line ends with a line break too. No lines give an empty text with Error untouched,
    // so Error is what tells a refusal from an empty order.
    return out.join(u"\r\n"_s) + (out.isEmpty() ? QString() : u"\r\n"_s);
}

QString TOrderPrints::MailOutputPath(const QString &MailFolder) { return MailFolder + u"[nrzamw]"_s; }
