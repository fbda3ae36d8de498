/*
 * Turns one document from the register into an EDI invoice XML file. WriteInvoice drives the work:
 * ReadInvoice runs the queries and settings lookups and fills a TEdiInvoiceData, EdiInvoiceText
 * turns that data into bytes without touching the database, and the result is saved in the given
 * folder. The text is built as a tree of nodes first and rendered at the end, so elements come out
 * in the order they are added. Whether the document is a correction is decided from its kind, both
 * when the columns are selected and when they are written, and the two must agree.
 */
#include "trade/exports/EdiInvoice.h"

#include "connection/ConnectSupport.h"
#include "core/Cp1250.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "settings/RegKelt.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Rounds to two decimals, halves away from zero.
double ediRound2(double v)
{
    // The tiny push away from zero makes up for halves that binary doubles hold slightly too low:
    // 1.005 * 100 is just under 100.5 and would round to 100, but with 1e-9 added it gives 101, so
    // 1.01. Negative values are pushed the other way, so -1.005 gives -1.01.
    return std::round(v * 100.0 + (v >= 0 ? 1e-9 : -1e-9)) / 100.0;
}

// Amounts as text with exactly two decimals and a point, whatever the user's locale.
QString ediMoney(double v)
{
    const double r = ediRound2(v);
    // A small negative such as -0.001 rounds to -0.0, which equals 0 in the comparison and is
    // replaced by plain 0.0, so no minus sign can stand before a zero amount.
    return QString::number(r == 0 ? 0.0 : r, 'f', 2);
}

// Quantities carry three decimals and do not pass through ediRound2, so 2.125 stays "2.125".
QString ediQuantity(double v) { return QString::number(v == 0 ? 0.0 : v, 'f', 3); }

// Keeps the date part of an ISO date and time: "2024-03-05 10:00:00" becomes "2024-03-05". Empty
// or shorter text is returned as it is, with no check that it is a date.
QString ediDate(const QString &v) { return v.left(10); }

// The rate text of a line's VAT id; the exempt id 3 is written "0.00".
QString ediRateText(int Id)
{
    switch (Id) {
    case 0: return u"22.00"_s;
    case 1: return u"7.00"_s;
    case 2: return u"0.00"_s;
    case 3: return u"0.00"_s;
    case 4: return u"3.00"_s;
    case 8: return u"5.00"_s;
    case 15: return u"23.00"_s;
    case 16: return u"8.00"_s;
    default: return u"??"_s;
    }
}

// The tax summary's rates in the order written (the 0% rate first).
constexpr int EdiSummaryRates[] = {2, 4, 8, 16, 1, 0, 15};
// The id in EdiSummaryRates whose VAT is not added up and whose tax is written as a fixed "0.00"
// in the summary.
constexpr int EdiZeroRate = 2;


// The 18 Polish letters, which the file holds as themselves (UTF-8).
bool ediPolishLetter(char16_t C)
{
    static const QString letters = QStringLiteral("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");
    return letters.contains(QChar(C));
}

// An element's text as the file's writer escapes it: the five XML
// characters by name, control characters below 0x20 other than tab and
// line breaks dropped (XML cannot hold them), ASCII and the Polish letters
// as themselves (the file is UTF-8), every other character as a reference
// to its code point ("§" is "&#xA7;"), so a reader gets back the same text.
QString ediEscape(const QString &Text)
{
    QString out;
    out.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        char32_t code = c.unicode();
        // A valid surrogate pair is joined into one code point, and ++i steps over its second half
        // so that the loop does not meet it again as a stray.
        if (c.isHighSurrogate() && i + 1 < Text.size() && Text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, Text[++i]);
        else if (c.isSurrogate())
            continue;   // half a character: nothing a reader could take
        // The switch works on the whole code point, not on c, which after a joined pair holds just
        // the first half.
        switch (code) {
        case '"': out += u"&quot;"_s; break;
        case '&': out += u"&amp;"_s; break;
        case '\'': out += u"&apos;"_s; break;
        case '<': out += u"&lt;"_s; break;
        case '>': out += u"&gt;"_s; break;
        case '\t':
        case '\n':
        case '\r': out += c; break;
        default:
            // Breaking here adds nothing, so the character vanishes from the text. U+FFFE and
            // U+FFFF go the same way as the control characters, since XML 1.0 allows them not even
            // as references.
            if (code < 0x20 || code == 0xFFFE || code == 0xFFFF)
                break;
            // The 0xFFFF bound must come before the cast: U+10104 cut to 16 bits would be U+0104,
            // the letter "Ą", and c would then add half a pair. Characters that fail both tests
            // become references, so "é" is written "&#xE9;".
            if (code < 0x80 || (code <= 0xFFFF && ediPolishLetter(char16_t(code))))
                out += c;
            else
                out += u"&#x"_s + QString::number(uint(code), 16).toUpper().rightJustified(2, u'0') + u';';
        }
    }
    return out;
}

// One XML element with either children or text. The children are held through unique_ptr, so their
// addresses stay put when the vector grows; EdiInvoiceText relies on this, keeping references to
// earlier nodes while it adds siblings after them.
struct TEdiNode {
    QString Name;
    QString Text;
    std::vector<std::unique_ptr<TEdiNode>> Children;

    // Appends a child and returns a reference to it for further nesting. The reference is valid
    // for as long as this node keeps the child. The text is stored raw and escaped in Render, so
    // callers must not escape it themselves.
    TEdiNode &Add(const QString &ChildName, const QString &ChildText = QString())
    {
        Children.push_back(std::make_unique<TEdiNode>());
        Children.back()->Name = ChildName;
        Children.back()->Text = ChildText;
        return *Children.back();
    }
    // Adds the element's lines to Lines, each level indented by two more spaces. Children win over
    // text: a node with both writes only the children. A node with neither becomes an empty
    // element such as <ILN/>, so a missing value still shows its tag. Names are written unescaped
    // and must be valid XML names.
    void Render(QStringList &Lines, int Indent) const
    {
        const QString pad(Indent, u' ');
        if (!Children.empty()) {
            Lines << pad + u'<' + Name + u'>';
            for (const auto &c : Children)
                c->Render(Lines, Indent + 2);
            Lines << pad + u"</"_s + Name + u'>';
        } else if (!Text.isEmpty()) {
            Lines << pad + u'<' + Name + u'>' + ediEscape(Text) + u"</"_s + Name + u'>';
        } else {
            Lines << pad + u'<' + Name + u"/>"_s;
        }
    }
};

// Running sums of the lines sharing one VAT id: N and V are net and VAT as they now stand, PN and
// PV those before a correction, DN and DV the change. The last four stay zero on an ordinary
// invoice.
struct TEdiRateSums {
    double N = 0, V = 0, PN = 0, PV = 0, DN = 0, DV = 0;
};

// Whether every position carries the same two values (each compared with
// the one before it); no positions counts as common.
bool ediCommon(const QList<TEdiRow> &Rows, const QString &A, const QString &B)
{
    // Comparing neighbours is enough, because equality carries along the list. A single position
    // is common too, so its order and delivery data go into the header.
    for (qsizetype i = 1; i < Rows.size(); ++i)
        if (Rows[i].Text(A) != Rows[i - 1].Text(A) || Rows[i].Text(B) != Rows[i - 1].Text(B))
            return false;
    return true;
}

// Adds the recipient's address to a delivery node, in the header or on a line. Empty parts are
// left out altogether, unlike the buyer's and seller's fields, which are written as empty
// elements.
void ediDeliveryAddress(TEdiNode &Node, const TEdiRow &H)
{
    const std::pair<QString, QString> parts[] = {{u"Name"_s, H.Text(u"kontrodbierajacy"_s)},
                                                 {u"StreetAndNumber"_s, H.Text(u"W_ulica"_s).left(35)},
                                                 {u"CityName"_s, H.Text(u"W_nazwamiasta"_s).left(35)},
                                                 {u"PostalCode"_s, H.Text(u"W_zipcode"_s)},
                                                 {u"Country"_s, H.Text(u"kontrPanstwo"_s)}};
    for (const auto &[name, value] : parts)
        if (!value.isEmpty())
            Node.Add(name, value);
}

}   // namespace

// A missing column, an empty value or text that is not a number counts as 0, with no sign to the
// caller. Parsing follows the C locale, so "12.50" gives 12.5 but "12,50" gives 0. Names are
// looked up in lower case, so callers may write them in any case.
double TEdiRow::Number(const QString &Name) const
{
    bool ok = false;
    const double v = values.value(Name.toLower()).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// The answer picks both the SQL columns in ReadInvoice and the elements in EdiInvoiceText. The
// *_jest and *_delta columns are selected just for these kinds; for others they read as 0.
bool EdiIsCorrection(int Kind) { return Kind == 3 || Kind == 4; }

// Joins symbol and number, then drops what is not allowed: "AB-1" and "FV/12/2024" give
// "AB1_FV122024.xml". Polish letters are dropped as well, not replaced by plain ones. The length
// limit is applied after the removal and does not count the extension.
QString EdiInvoiceFileName(const QString &Symbol, const QString &Number)
{
    // Only Latin letters, digits and "_" stay: no path, drive or device
    // part and no character a buyer's exchange could read otherwise.
    static const QRegularExpression removed(u"[^A-Za-z0-9_]"_s);
    QString name = Symbol.isEmpty() ? Number : Symbol + u'_' + Number;
    name.remove(removed);
    name.truncate(EdiFileNameLength);
    // A symbol and number made up wholly of removed characters leave just the joining "_", which
    // is treated like an empty name.
    if (name.isEmpty() || name == u"_"_s)
        name = u"faktura_edi"_s;
    return name + u".xml"_s;
}

// Builds the file's bytes from Data alone. Figures printed per line come from the positions, while
// the summary mixes sums of the lines with those of Data.VatTable, depending on whether the
// document is a correction.
QByteArray EdiInvoiceText(const TEdiInvoiceData &Data)
{
    const TEdiRow &h = Data.Header;
    const bool correction = EdiIsCorrection(h.Integer(u"rodzaj"_s));
    const QString payerGln = Data.Payer.Text(u"GLN"_s);
    // The empty check matters because an unset buyer setting puts an empty string into
    // SpecialBuyers, which a payer without a GLN would otherwise match.
    const bool specialBuyer = !payerGln.isEmpty() && Data.SpecialBuyers.contains(payerGln);
    const QList<TEdiRow> &rows = Data.Positions;
    // When the order or delivery data agree on all positions they are written once in the header;
    // otherwise each line carries its own. The two are decided separately.
    const bool commonOrder = ediCommon(rows, u"nrzamwkontr"_s, u"datazamowienia"_s);
    const bool commonDelivery = ediCommon(rows, u"datawystaw_pozycji"_s, u"nrdokmag"_s);
    // Where the data are common any position would serve, so the last one is taken. Without
    // positions an empty row stands in, and its fields are written as empty elements.
    const TEdiRow last = rows.isEmpty() ? TEdiRow() : rows.last();

    TEdiNode root;
    root.Name = u"DOCUMENT-INVOICE"_s;
    TEdiNode &doc = root.Add(u"Document-Invoice"_s);

    TEdiNode &head = doc.Add(u"Invoice-Header"_s);
    head.Add(u"InvoiceNumber"_s, h.Text(u"nrdokfin"_s));
    head.Add(u"InvoiceDate"_s, ediDate(h.Text(u"datawystaw"_s)));
    head.Add(u"SalesDate"_s, ediDate(h.Text(u"datasprzed"_s)));
    head.Add(u"InvoiceCurrency"_s, h.Text(u"WalutaStr"_s));
    head.Add(u"InvoicePaymentDueDate"_s, ediDate(h.Text(u"dataplatnosci"_s)));
    const QDate issued = QDate::fromString(ediDate(h.Text(u"datawystaw"_s)), Qt::ISODate);
    const QDate due = QDate::fromString(ediDate(h.Text(u"dataplatnosci"_s)), Qt::ISODate);
    // Days from issue to payment: 2024-03-01 to 2024-03-15 gives 14. If either date is missing or
    // unreadable the term is 0, and a payment date before the issue date gives a negative number.
    head.Add(u"InvoicePaymentTerms"_s, QString::number(issued.isValid() && due.isValid() ? issued.daysTo(due) : 0));
    head.Add(u"DocumentFunctionCode"_s, correction ? u"C"_s : u"O"_s);
    if (correction)
        head.Add(u"CorrectionReason"_s, h.Text(u"korektatytulem"_s));
    if (commonOrder) {
        TEdiNode &order = head.Add(u"Order"_s);
        order.Add(u"BuyerOrderNumber"_s, last.Text(u"nrzamwkontr"_s));
        // Only the first buyer in SpecialBuyers gets this element, so the order in which
        // ReadInvoice fills the list matters. The list is checked for being empty before first(),
        // which needs an element.
        if (!payerGln.isEmpty() && !Data.SpecialBuyers.isEmpty() && payerGln == Data.SpecialBuyers.first()
            && !last.Text(u"SupplierOrderNumber"_s).isEmpty())
            order.Add(u"SupplierOrderNumber"_s, last.Text(u"SupplierOrderNumber"_s));
        order.Add(u"BuyerOrderDate"_s, ediDate(last.Text(u"datazamowienia"_s)));
    }
    if (correction) {
        TEdiNode &ref = head.Add(u"Reference"_s);
        ref.Add(u"InvoiceReferenceNumber"_s, h.Text(u"korektanrdokfin"_s));
        ref.Add(u"InvoiceReferenceDate"_s, ediDate(h.Text(u"korektadata"_s)));
    }
    if (commonDelivery) {
        TEdiNode &delivery = head.Add(u"Delivery"_s);
        delivery.Add(u"DeliveryLocationNumber"_s, h.Text(u"GLN"_s));
        delivery.Add(u"DeliveryDate"_s, ediDate(h.Text(u"datawystaw"_s)));
        delivery.Add(u"DespatchNumber"_s, h.Text(u"nrdokmag"_s));
        ediDeliveryAddress(delivery, h);
    }

    TEdiNode &parties = doc.Add(u"Invoice-Parties"_s);
    TEdiNode &buyer = parties.Add(u"Buyer"_s);
    buyer.Add(u"ILN"_s, payerGln);
    buyer.Add(u"TaxID"_s, Data.Payer.Text(u"nip"_s));
    buyer.Add(u"Name"_s, Data.Payer.Text(u"nazwa"_s));
    buyer.Add(u"StreetAndNumber"_s, Data.Payer.Text(u"ulica"_s).left(35));
    buyer.Add(u"CityName"_s, Data.Payer.Text(u"NazwaMiasta"_s).left(35));
    buyer.Add(u"PostalCode"_s, Data.Payer.Text(u"zipcode"_s));
    buyer.Add(u"Country"_s, Data.Payer.Text(u"Kraj"_s));
    TEdiNode &seller = parties.Add(u"Seller"_s);
    seller.Add(u"ILN"_s, Data.SellerGln);
    seller.Add(u"TaxID"_s, Data.SellerNip);
    seller.Add(u"AccountNumber"_s, Data.SellerAccount);
    seller.Add(u"CodeByBuyer"_s, h.Text(u"EDI_Seller_CodeByBuyer"_s));
    seller.Add(u"UtilizationRegisterNumber"_s, Data.WasteRegisterNumber);

    QHash<int, TEdiRateSums> rates;
    double tn = 0, tv = 0, pn = 0, pv = 0, fee = 0, nwf = 0;
    if (!rows.isEmpty()) {
        TEdiNode &lines = doc.Add(u"Invoice-Lines"_s);
        int number = 0;
        for (const TEdiRow &p : rows) {
            ++number;
            // On a correction q, n and v are the values after it, while the plain columns hold
            // those before it. On an ordinary invoice the plain columns are the invoiced values,
            // so before equals q.
            const double q = correction ? p.Number(u"ilosc_jest"_s) : p.Number(u"ilosc"_s);
            const double n = correction ? p.Number(u"wartnet_jest"_s) : p.Number(u"wartnet"_s);
            const double v = correction ? p.Number(u"wartvat_jest"_s) : p.Number(u"wartvat"_s);
            const double before = p.Number(u"ilosc"_s);
            double price = q != 0 ? n / q : 0;
            // A line corrected to quantity 0 has no price of its own, so the earlier one is shown:
            // 5 pieces worth 50.00 net give 10.00. The divisor 1 keeps a whole part of 0 from
            // causing a division by zero.
            if (correction && p.Number(u"ilosc_jest"_s) == 0) {
                const double whole = std::trunc(before);
                price = p.Number(u"wartnet"_s) / (whole != 0 ? whole : 1.0);
            }
            price = ediRound2(price);
            const int vatId = p.Integer(u"idnvat"_s);
            // For a correction idnvat is the rate before it and idnvat_jest the one after. The
            // line's TaxRate and its place in the summary follow lineRate.
            const int lineRate = correction ? p.Integer(u"idnvat_jest"_s) : vatId;
            const QString unit = p.Text(u"EDI_index"_s);

            TEdiNode &line = lines.Add(u"Line"_s);
            TEdiNode &item = line.Add(u"Line-Item"_s);
            item.Add(u"LineNumber"_s, QString::number(number));
            item.Add(u"EAN"_s, p.Text(u"kod_kreskowy"_s).left(13));
            if (!p.Text(u"oferty_symbol_edi"_s).isEmpty())
                item.Add(u"BuyerItemCode"_s, p.Text(u"oferty_symbol_edi"_s));
            item.Add(u"SupplierItemCode"_s, p.Text(u"towrsymb"_s));
            item.Add(u"ItemDescription"_s, p.Text(u"towrnazwa"_s).left(70));
            item.Add(u"ItemType"_s, u"CU"_s);
            item.Add(u"InvoiceQuantity"_s, ediQuantity(q));
            item.Add(u"UnitOfMeasure"_s, unit);
            item.Add(u"InvoiceUnitNetPrice"_s, ediMoney(price));
            item.Add(u"TaxRate"_s, ediRateText(lineRate));
            item.Add(u"TaxCategoryCode"_s, vatId == 3 ? u"E"_s : u"S"_s);
            if (vatId != 0) {
                TEdiNode &ref = item.Add(u"TaxReference"_s);
                ref.Add(u"ReferenceType"_s, u"PKWIU"_s);
                ref.Add(u"ReferenceNumber"_s, p.Text(u"pkwiu"_s));
            }
            item.Add(u"TaxAmount"_s, ediMoney(v));
            item.Add(u"NetAmount"_s, ediMoney(n));
            if (correction) {
                // For special buyers, quantities in units other than PCE are multiplied by the
                // article's factor. With 3 boxes of 12 worth 360.00 net, the previous quantity is
                // 36.00 and, being divided by that quantity, the previous price is 10.00.
                const bool pieces = specialBuyer && unit != u"PCE"_s;
                const double factor = p.Number(u"t_przelicz"_s);
                const double prevQ = pieces ? ediRound2(before * factor) : before;
                item.Add(u"PreviousInvoiceQuantity"_s, ediMoney(prevQ));
                item.Add(u"PreviousInvoiceUnitNetPrice"_s,
                         ediMoney(prevQ != 0 ? p.Number(u"wartnet"_s) / prevQ : 0));
                item.Add(u"PreviousTaxRate"_s, ediMoney(Data.VatRates.value(vatId)));
                item.Add(u"PreviousTaxCategoryCode"_s, vatId == 3 ? u"E"_s : u"S"_s);
                item.Add(u"PreviousTaxAmount"_s, ediMoney(p.Number(u"wartvat"_s)));
                item.Add(u"PreviousNetAmount"_s, ediMoney(p.Number(u"wartnet"_s)));
                const double delta = p.Number(u"ilosc_delta"_s);
                item.Add(u"CorrectionInvoiceQuantity"_s, ediMoney(pieces ? ediRound2(delta * factor) : delta));
                // The change in unit price, price after minus price before: 10 for 100.00
                // corrected to 8 for 72.00 gives 9 - 10 = -1.00. If either quantity is 0 one of
                // the prices does not exist and the change stays 0. For converted units it is
                // divided by the factor, so -12.00 per box of 12 becomes -1.00 per piece.
                double corrPrice = 0;
                if (p.Number(u"ilosc_jest"_s) != 0 && before != 0) {
                    corrPrice = p.Number(u"wartnet_jest"_s) / p.Number(u"ilosc_jest"_s) - p.Number(u"wartnet"_s) / before;
                    if (pieces && factor != 0)
                        corrPrice /= factor;
                }
                item.Add(u"CorrectionInvoiceUnitNetPrice"_s, ediMoney(corrPrice));
                item.Add(u"CorrectionTaxAmount"_s, ediMoney(p.Number(u"wartvat_delta"_s)));
                item.Add(u"CorrectionNetAmount"_s, ediMoney(p.Number(u"wartnet_delta"_s)));
            }
            // The net value includes the product fee, which is split out here. On an ordinary line
            // of 10 at 10.00 with a unit fee of 0.15, the fee is 1.50, the net without it 98.50
            // and the unit price without it 9.85. fee and nwf gather these for the
            // ProductFee-Summary at the end.
            const double unitFee = p.Number(u"oplata_produktowa"_s);
            if (unitFee > 0) {
                const double f = ediRound2(before * unitFee);
                TEdiNode &feeNode = item.Add(u"ProductFeeDetails"_s);
                feeNode.Add(u"UnitNetPriceWithoutFee"_s, ediMoney(price - unitFee));
                feeNode.Add(u"NetAmountWithoutFee"_s, ediMoney(p.Number(u"wartnet"_s) - f));
                feeNode.Add(u"FeeValue"_s, ediMoney(unitFee));
                feeNode.Add(u"FeeNetAmount"_s, ediMoney(f));
                fee += f;
                nwf += p.Number(u"wartnet"_s) - f;
            }
            if (!commonOrder) {
                TEdiNode &order = line.Add(u"Line-Order"_s);
                if (!p.Text(u"nrzamwkontr"_s).isEmpty())
                    order.Add(u"BuyerOrderNumber"_s, p.Text(u"nrzamwkontr"_s));
                order.Add(u"BuyerOrderDate"_s, ediDate(p.Text(u"datazamowienia"_s)));
            }
            if (correction) {
                TEdiNode &ref = line.Add(u"Line-Reference"_s);
                ref.Add(u"InvoiceReferenceNumber"_s, h.Text(u"korektanrdokfin"_s));
                ref.Add(u"InvoiceReferenceDate"_s, ediDate(h.Text(u"korektadata"_s)));
            }
            if (!commonDelivery) {
                TEdiNode &delivery = line.Add(u"Line-Delivery"_s);
                delivery.Add(u"DeliveryLocationNumber"_s, h.Text(u"GLN"_s));
                delivery.Add(u"DeliveryDate"_s, ediDate(p.Text(u"datawystaw_pozycji"_s)));
                delivery.Add(u"DespatchNumber"_s, p.Text(u"nrdokmag"_s));
                ediDeliveryAddress(delivery, h);
            }

            tn += n;
            tv += v;
            // A line whose rate id is not in EdiSummaryRates, such as the exempt id 3, is not
            // collected in rates and so gets no Tax-Summary-Line.
            if (std::find(std::begin(EdiSummaryRates), std::end(EdiSummaryRates), lineRate)
                != std::end(EdiSummaryRates)) {
                TEdiRateSums &s = rates[lineRate];
                s.N += n;
                // V stays 0 for the zero rate, in keeping with the fixed "0.00" written for it
                // below.
                if (lineRate != EdiZeroRate)
                    s.V += v;
                if (correction) {
                    s.PN += p.Number(u"wartnet"_s);
                    s.PV += p.Number(u"wartvat"_s);
                    s.DN += p.Number(u"wartnet_delta"_s);
                    s.DV += p.Number(u"wartvat_delta"_s);
                }
            }
            if (correction) {
                pn += p.Number(u"wartnet"_s);
                pv += p.Number(u"wartvat"_s);
            }
        }
    }

    // dn and dv are the net and VAT change made by a correction. They stay 0 on an ordinary
    // invoice, where they are not written.
    double dn = 0, dv = 0;
    double tableNet = 0, tableVat = 0;
    for (const TEdiVatSums &s : Data.VatTable) {
        tableNet += s.Net;
        tableVat += s.Vat;
    }
    // VatTable sums the positions' own amounts, which on a correction are the changes. There it
    // supplies dn and dv, while tn and tv keep the line sums after the correction. On an ordinary
    // invoice it replaces the line sums, so the totals agree with the tax summary's source.
    if (correction) {
        dn = tableNet;
        dv = tableVat;
    } else {
        tn = tableNet;
        tv = tableVat;
    }

    TEdiNode &summary = doc.Add(u"Invoice-Summary"_s);
    summary.Add(u"TotalLines"_s, QString::number(rows.size()));
    summary.Add(u"TotalNetAmount"_s, ediMoney(tn));
    summary.Add(u"TotalTaxableBasis"_s, ediMoney(tn));
    summary.Add(u"TotalTaxAmount"_s, ediMoney(tv));
    summary.Add(u"TotalGrossAmount"_s, ediMoney(tn + tv));
    if (correction) {
        summary.Add(u"PreviousTotalNetAmount"_s, ediMoney(pn));
        summary.Add(u"PreviousTotalTaxableBasis"_s, ediMoney(pn));
        summary.Add(u"PreviousTotalTaxAmount"_s, ediMoney(pv));
        summary.Add(u"PreviousTotalGrossAmount"_s, ediMoney(pn + pv));
        summary.Add(u"CorrectionTotalNetAmount"_s, ediMoney(dn));
        summary.Add(u"CorrectionTotalTaxableBasis"_s, ediMoney(dn));
        summary.Add(u"CorrectionTotalTaxAmount"_s, ediMoney(dv));
        summary.Add(u"CorrectionTotalGrossAmount"_s, ediMoney(dn + dv));
    }
    TEdiNode &taxes = summary.Add(u"Tax-Summary"_s);
    // Walks the fixed list instead of the hash, whose order is not defined, so the summary lines
    // keep a stable order.
    for (int r : EdiSummaryRates) {
        const TEdiRateSums s = rates.value(r);
        const bool zero = r == EdiZeroRate;
        // A rate corrected down to nothing still has to appear: with 50.00 before and 0 after, N
        // is 0 but DN is -50.00. On an ordinary invoice a rate without a net sum on its lines is
        // skipped.
        const bool written = s.N != 0 || (correction && (s.DN != 0 || (!zero && s.DV != 0)));
        if (!written)
            continue;
        // On an ordinary invoice these are the amounts written. On a correction they are the
        // change, and the values before and after come from the line sums in s.
        const TEdiVatSums table = Data.VatTable.value(r);
        TEdiNode &line = taxes.Add(u"Tax-Summary-Line"_s);
        line.Add(u"TaxRate"_s, ediRateText(r));
        line.Add(u"TaxCategoryCode"_s, u"S"_s);
        if (!correction) {
            line.Add(u"TaxAmount"_s, zero ? u"0.00"_s : ediMoney(table.Vat));
            line.Add(u"TaxableBasis"_s, ediMoney(table.Net));
            line.Add(u"TaxableAmount"_s, ediMoney(table.Net));
            line.Add(u"GrossAmount"_s, ediMoney(zero ? table.Net : table.Net + table.Vat));
        } else {
            line.Add(u"TaxAmount"_s, zero ? u"0.00"_s : ediMoney(s.V));
            line.Add(u"TaxableAmount"_s, ediMoney(s.N));
            line.Add(u"PreviousTaxRate"_s, ediRateText(r));
            line.Add(u"PreviousTaxCategoryCode"_s, u"S"_s);
            line.Add(u"PreviousTaxAmount"_s, zero ? u"0.00"_s : ediMoney(s.PV));
            line.Add(u"PreviousTaxableAmount"_s, ediMoney(s.PN));
            line.Add(u"CorrectionTaxAmount"_s, zero ? u"0.00"_s : ediMoney(table.Vat));
            line.Add(u"CorrectionTaxableAmount"_s, ediMoney(table.Net));
        }
    }
    if (fee > 0) {
        TEdiNode &feeSummary = summary.Add(u"ProductFee-Summary"_s);
        feeSummary.Add(u"TotalNetAmountWithoutFee"_s, ediMoney(nwf));
        feeSummary.Add(u"TotalFeeNetAmount"_s, ediMoney(fee));
    }

    // The file: the document's element alone, two empty lines before it
    // and one after, every line ending CR LF, Polish letters as UTF-8.
    QStringList lines;
    root.Render(lines, 0);
    // The outer DOCUMENT-INVOICE element serves only as a container. Its opening and closing lines
    // are blanked, which gives one empty line at each end, and the prepended one makes two at the
    // start. This relies on root having a child, so that its two tags fall on separate lines; it
    // also explains why the visible element starts indented by two spaces.
    lines.first().clear();
    lines.last().clear();
    lines.prepend(QString());
    return (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8();
}

// Fills Data for one document. A document that cannot be exported returns false with a message in
// Error, while a missing connection raises. The header has to be read first, since its kind
// selects the position columns and its platnikGUID finds the payer. Data may be partly filled when
// false is returned.
bool TEdiInvoiceWriter::ReadInvoice(const QString &DocumentGuid, TEdiInvoiceData &Data, QString &Error)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    TParams p;
    // The same parameter set serves the header, positions and VAT queries, which all name the
    // document :g.
    p.CreateParam(ftString, u"g"_s).SetValue(DocumentGuid);
    // Copies the current record into a row of texts, turning NULL into an empty string. It does
    // not move the cursor, so the caller must stand on a record first.
    auto rowOf = [](TClientDataSet *Rows) {
        TEdiRow row;
        for (int i = 0; i < Rows->FieldCount(); ++i) {
            TField *f = Rows->Fields().Fields(i);
            row.Set(f->FieldName(), f->IsNull() ? QString() : f->AsString());
        }
        return row;
    };

    // Deleted documents and those that _opng_eksport_widzi refuses yield no row, just like an
    // unknown GUID, which is why one message covers these cases. Dates are formatted by the
    // server, so that ediDate and the payment term get ISO text.
    std::unique_ptr<TClientDataSet> head = work->OpenQueryOwned(
        u"SELECT o.rodzaj, o.nrdokfin, DATE_FORMAT(o.datawystaw, '%Y-%m-%d') AS datawystaw, "
        "DATE_FORMAT(o.datasprzed, '%Y-%m-%d') AS datasprzed, IFNULL(w.Symbol, '') AS WalutaStr, "
        "DATE_FORMAT(o.dataplatnosci, '%Y-%m-%d') AS dataplatnosci, o.korektatytulem, o.korektanrdokfin, "
        "DATE_FORMAT(o.korektadata, '%Y-%m-%d') AS korektadata, o.platnikGUID, o.kontrGUID, IFNULL(K.GLN, '') AS GLN, "
        "o.nrdokmag, IFNULL(K.odbierajacy, '') AS kontrodbierajacy, IFNULL(K.W_ulica, '') AS W_ulica, "
        "IFNULL(K.W_NazwaMiasta, '') AS W_nazwamiasta, IFNULL(K.W_ZipCode, '') AS W_zipcode, "
        "IFNULL((SELECT M.IdnKraju FROM Miasta M WHERE M.NazwaMiasta = K.W_NazwaMiasta LIMIT 1), '') AS kontrPanstwo, "
        "IFNULL(K.EDI_Seller_CodeByBuyer, '') AS EDI_Seller_CodeByBuyer, IFNULL(K.symbol, '') AS KontrSymbolK, "
        "o.GUID AS guid "
        "FROM opng o LEFT JOIN kontrah K ON K.GUID = o.kontrGUID LEFT JOIN waluty w ON w.IDN = o.waluta "
        "WHERE o.GUID = :g AND o.deleted = 0 AND _opng_eksport_widzi(o.GUID) <> 0"_s,
        &p);
    if (!head || head->RecordCount() == 0) {
        Error = u"Nie ma takiego dokumentu albo nie masz do niego dostępu."_s;
        return false;
    }
    head->First();
    Data.Header = rowOf(head.get());
    if (Data.Header.Integer(u"rodzaj"_s) == 105) {
        Error = u"Dokument tego rodzaju nie jest wysyłany jako faktura EDI."_s;
        return false;
    }
    // The number becomes both InvoiceNumber and part of the file name, so a document without one
    // is refused.
    if (Data.Header.Text(u"nrdokfin"_s).trimmed().isEmpty()) {
        Error = u"Dokument nie ma numeru faktury: nie zapisano pliku EDI."_s;
        return false;
    }
    Data.CounterpartySymbol = Data.Header.Text(u"KontrSymbolK"_s);
    const bool correction = EdiIsCorrection(Data.Header.Integer(u"rodzaj"_s));

    TParams payer;
    payer.CreateParam(ftString, u"g"_s).SetValue(Data.Header.Text(u"platnikGUID"_s));
    std::unique_ptr<TClientDataSet> payerRow = work->OpenQueryOwned(
        u"SELECT IFNULL(K.GLN, '') AS GLN, K.nip, K.nazwa, K.ulica, K.NazwaMiasta, K.zipcode, "
        "IFNULL((SELECT M.IdnKraju FROM Miasta M WHERE M.NazwaMiasta = K.NazwaMiasta LIMIT 1), '') AS Kraj "
        "FROM kontrah K WHERE K.GUID = :g"_s,
        &payer);
    // If the payer is not found Data.Payer stays empty: the Buyer fields come out as empty
    // elements and no special buyer rule applies.
    if (payerRow && payerRow->RecordCount() > 0) {
        payerRow->First();
        Data.Payer = rowOf(payerRow.get());
    }

    // A correction's position holds its change; the values before it are
    // kept on the position (*_Bylo), those after are their sum.
    const QString values =
        correction
            ? u"CAST(P.ilosc_Bylo AS CHAR) AS ilosc, CAST(P.wartnet_Bylo AS CHAR) AS wartnet, "
              "CAST(P.wartvat_Bylo AS CHAR) AS wartvat, P.idnvat_Bylo AS idnvat, "
              "CAST(P.ilosc_Bylo + P.ilosc AS CHAR) AS ilosc_jest, CAST(P.wartnet_Bylo + P.wartnet AS CHAR) AS wartnet_jest, "
              "CAST(P.wartvat_Bylo + P.wartvat AS CHAR) AS wartvat_jest, P.idnvat AS idnvat_jest, "
              "CAST(P.ilosc AS CHAR) AS ilosc_delta, CAST(P.wartnet AS CHAR) AS wartnet_delta, "
              "CAST(P.wartvat AS CHAR) AS wartvat_delta, "_s
            : u"CAST(P.ilosc AS CHAR) AS ilosc, CAST(P.wartnet AS CHAR) AS wartnet, CAST(P.wartvat AS CHAR) AS wartvat, "
              "P.idnvat AS idnvat, "_s;
    // On a correction an earlier quantity of 10 with a change of -2 arrives as ilosc 10,
    // ilosc_jest 8 and ilosc_delta -2. Returnable packaging is left out. The buyer's item code
    // comes from an offer to the document's counterparty first, then to its group, then to its
    // payer. The final ordering decides the line numbers in the file.
    std::unique_ptr<TClientDataSet> positions = work->OpenQueryOwned(
        u"SELECT "_s + values +
            u"IFNULL(NULLIF(P.nrzamwkontr, ''), IFNULL(Z.nrzamwkontr, '')) AS nrzamwkontr, "
            "IFNULL(Z.nrzamw, '') AS SupplierOrderNumber, DATE_FORMAT(o.datawystaw, '%Y-%m-%d') AS datazamowienia, "
            "DATE_FORMAT(IFNULL(P.datawystaw_pozycji, o.datawystaw), '%Y-%m-%d') AS datawystaw_pozycji, "
            "IF(P.nrdokmag <> '', P.nrdokmag, o.nrdokmag) AS nrdokmag, P.kod_kreskowy, P.towrsymb, P.towrnazwa, "
            "P.pkwiu, CAST(P.oplata_produktowa AS CHAR) AS oplata_produktowa, IFNULL(J.EDI_index, '') AS EDI_index, "
            "CAST(IF(IFNULL(T.przelicznik_m, 0) <> 0, T.przelicznik_l / T.przelicznik_m, 1) AS CHAR) AS t_przelicz, "
            "IFNULL((SELECT F.symbol_edi FROM oferty F WHERE F.idntowr = P.IdnTowr AND F.symbol_edi <> '' "
            "AND F.kontrGUID IN (o.kontrGUID, K.grupaGUID, K.PlatnikGUID) "
            "ORDER BY F.kontrGUID = o.kontrGUID DESC, F.kontrGUID = K.grupaGUID DESC, F.idn LIMIT 1), '') "
            "AS oferty_symbol_edi "
            "FROM oppo P JOIN opng o ON o.GUID = P.GUIDNg "
            "LEFT JOIN kontrah K ON K.GUID = o.kontrGUID "
            "LEFT JOIN TowrNg T ON T.idn = P.IdnTowr "
            "LEFT JOIN Jednostki J ON J.Nazwa = P.jednostka "
            "LEFT JOIN zmng Z ON Z.GUID = P.GUIDzm AND P.GUIDzm <> '' "
            "WHERE P.GUIDNg = :g AND P.deleted = 0 AND IFNULL(T.opakowanie_zwrotne, 0) = 0 "
            "ORDER BY P.lp, P.idn"_s,
        &p);
    for (positions->First(); !positions->Eof(); positions->Next())
        Data.Positions << rowOf(positions.get());

    // Sums by VAT id, taken from the positions' own columns even on a correction, where they hold
    // the change. This query does not filter on opakowanie_zwrotne, so returnable packaging counts
    // here although it has no line.
    std::unique_ptr<TClientDataSet> vat = work->OpenQueryOwned(
        u"SELECT P.idnvat, CAST(SUM(P.wartnet) AS CHAR) AS netto, CAST(SUM(P.wartvat) AS CHAR) AS vat FROM oppo P "
        "WHERE P.GUIDNg = :g AND P.deleted = 0 GROUP BY P.idnvat"_s,
        &p);
    for (vat->First(); !vat->Eof(); vat->Next()) {
        const TEdiRow r = rowOf(vat.get());
        Data.VatTable.insert(r.Integer(u"idnvat"_s), {r.Number(u"netto"_s), r.Number(u"vat"_s)});
    }
    // The numeric rates by id, used for a correction's PreviousTaxRate; the other rate texts come
    // from ediRateText.
    std::unique_ptr<TClientDataSet> rates =
        work->OpenQueryOwned(u"SELECT ID, CAST(VALUE AS CHAR) AS rate FROM erp_vat"_s);
    for (rates->First(); !rates->Eof(); rates->Next()) {
        const TEdiRow r = rowOf(rates.get());
        Data.VatRates.insert(r.Integer(u"ID"_s), r.Number(u"rate"_s));
    }

    std::unique_ptr<TClientDataSet> firm = work->OpenQueryOwned(
        u"SELECT (SELECT ValueA FROM IReg WHERE IdPath LIKE '%DaneFirmy' AND IdKey = 'Bank' LIMIT 1) AS konto, "
        "(SELECT ValueA FROM IReg WHERE IdPath LIKE '%DaneFirmy' AND IdKey = 'NIP' LIMIT 1) AS nip"_s);
    if (firm && firm->RecordCount() > 0) {
        firm->First();
        const TEdiRow r = rowOf(firm.get());
        Data.SellerAccount = r.Text(u"konto"_s);
        Data.SellerNip = r.Text(u"nip"_s);
    }
    // Without the settings object the seller's GLN and the waste register number stay empty and
    // SpecialBuyers has no entries, so the invoice is still written, with no buyer treated
    // specially.
    if (IRegKelt *reg = RegKelt()) {
        Data.SellerGln = reg->ReadString(u"GLN_Firmy"_s, QString());
        Data.WasteRegisterNumber = reg->ReadString(u"Numer_rejestrowy_utylizacyjny"_s, QString());
        // Unset keys add an empty entry instead of being skipped, which keeps each buyer at its
        // key's position; EdiInvoiceText gives the first one a meaning of its own.
        for (const QString &key : EdiSpecialBuyerKeys)
            Data.SpecialBuyers << reg->ReadString(key, QString(), EdiSettingsPath).trimmed();
    }
    return true;
}

// Returns true once the file is in place; otherwise Error holds a message for the user. Errors
// raised by the database layer pass through to the caller, and nothing has been created on disk by
// then, because reading comes first.
bool TEdiInvoiceWriter::WriteInvoice(const QString &DocumentGuid, const QString &Folder, QString &Error)
{
    Error.clear();
    TEdiInvoiceData data;
    if (!ReadInvoice(DocumentGuid, data, Error))
        return false;
    const QString name = EdiInvoiceFileName(data.CounterpartySymbol, data.Header.Text(u"nrdokfin"_s));
    // Creates the folder with any missing parents. The result is not looked at here, since a
    // folder that could not be made shows up when the file fails to open.
    QDir().mkpath(Folder);
    const QDir folder(Folder);
    const QString path = folder.absoluteFilePath(name);
    // A second guard beside the name's own filtering: the file must lie directly in the folder, or
    // nothing is written.
    if (QFileInfo(path).absolutePath() != folder.absolutePath()) {
        Error = u"Problem z zapisem pliku: "_s + name;
        return false;
    }
    // QSaveFile writes to a temporary file and puts it under the final name only in commit(), so a
    // failed write leaves an earlier export of the same name intact. A successful one replaces it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(EdiInvoiceText(data)) < 0 || !file.commit()) {
        Error = u"Problem z zapisem pliku: "_s + path;
        return false;
    }
    return true;
}
