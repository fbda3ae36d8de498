/*
 * Turns documents into a file of bank transfer forms for a separate form program. ReadDocuments
 * and ReadOwner fetch the values, DocumentForm or IndividualAccountForm sets them into numbered
 * fields, FileText makes the file's bytes and WriteFile saves them. The caller carries the results
 * from one step to the next, and Program then gives the object that opens the file.
 */
#include "trade/exports/TransferForms.h"

#include "connection/ConnectSupport.h"
#include "core/Cp1250.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ServiceRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// Used when no form program is installed: it starts nothing, answers false and tells the user
// where the file is.
class TTransferFormsOwnProgram : public ITransferFormsProgram {
public:
    bool Start(const QString &, const QString &FilePath, QString &Message) override
    {
        Message = u"Zapisano plik formularzy przelewów: %1\nProgram drukujący formularze (drukform.exe) nie jest "
                  "dostępny w tej instalacji – otwórz ten plik w programie formularzy."_s
                      .arg(QDir::toNativeSeparators(FilePath));
        return false;
    }
};

}   // namespace

namespace TransferForms {

QByteArray FileText(const QList<TTransferForm> &Forms, bool Calculated)
{
    QStringList lines{u"[Formularze]"_s, u"Count=%1"_s.arg(Forms.size()), QString()};
    int n = 0;
    for (const TTransferForm &f : Forms) {
        lines << u"[Form_%1]"_s.arg(++n) << u"Symbol="_s + f.Symbol << u"name="_s + f.Name << u"edit=1"_s
              << (Calculated ? u"calc=1"_s : u"calc=0"_s);
        // Fields count from 0 in the list and from 1 in the file, so Fields[6] is written as p7. A
        // short list is filled up with empty values and entries past FieldCount are left out,
        // which gives every form the same number of lines.
        for (int i = 0; i < FieldCount; ++i)
            lines << u"p%1=%2"_s.arg(i + 1).arg(i < f.Fields.size() ? f.Fields[i] : QString());
        lines << QString();
    }
    QString text;
    for (const QString &l : lines)
        text += l + u"\r\n"_s;
    return Cp1250Encode(text);
}

bool IsPurchaseKind(int Kind) { return (Kind >= 5 && Kind <= 8) || Kind == 23 || Kind == 24; }

QString Amount(const QString &Text) { return QString(Text).replace(u',', u'.'); }

TTransferForm DocumentForm(const TTransferDocument &Doc, const TTransferOwner &Owner, const QString &OwnAccount,
                           const QString &Symbol)
{
    const QString ownPlace = Owner.City + u' ' + Owner.Street;
    // On a purchase the counterparty takes p1 and p2 and the own company p9 and p10; otherwise the
    // two change places. The account in p4 is the one passed in, either way.
    const bool purchase = IsPurchaseKind(Doc.Kind);
    QStringList p(FieldCount);
    p[0] = purchase ? Doc.Counterparty : Owner.Name;
    p[1] = purchase ? Doc.Address : ownPlace;
    p[3] = OwnAccount;
    p[5] = u"001"_s;
    p[6] = Amount(Doc.Gross);
    p[8] = purchase ? Owner.Name : Doc.Counterparty;
    p[9] = purchase ? ownPlace : Doc.Address;
    // Number "FV/7" with idn "73" gives "za FV/7 (idn:73)".
    p[10] = u"za "_s + Doc.Number + u" (idn:"_s + Doc.Idn + u')';
    p[22] = Doc.DueDate;
    return {Symbol, Doc.Counterparty, p};
}

TTransferForm IndividualAccountForm(const TTransferDocument &Doc, const TTransferOwner &Owner, const QString &Account,
                                    const QString &Title)
{
    QStringList p(FieldCount);
    // The parties aren't exchanged by document kind here: the own company is always in p1 and p2.
    p[0] = Owner.Name;
    p[1] = Owner.City + u' ' + Owner.Street;
    p[3] = Account;
    p[5] = u"001"_s;
    p[6] = Amount(Doc.Gross);
    p[8] = Doc.Counterparty;
    p[9] = Doc.Address;
    // A title of one character counts as none, and the document's number is used.
    p[10] = Title.size() > 1 ? Title : Doc.Number;
    return {IndividualSymbol, Doc.Counterparty + u" - "_s + Doc.Number, p};
}

QString StripAccountSeparators(const QString &Text)
{
    QString out = Text;
    out.remove(u' ');
    out.remove(u'.');
    out.remove(u'-');
    return out;
}

QString AccountCheckDigit1379(const QString &Digits)
{
    // The weights repeat over the first 15 digits and the sum's last digit is appended. For "123"
    // the sum is 1*1 + 2*3 + 3*7 = 28, so the result is "1238". Digits after the 15th are kept but
    // not counted.
    static const int weights[] = {1, 3, 7, 9};
    int sum = 0;
    const QString part = Digits.left(15);
    for (qsizetype i = 0; i < part.size(); ++i) {
        // isDigit also accepts digits of other scripts, which the second test refuses, since the
        // subtraction below works only for 0 to 9.
        if (!part[i].isDigit() || part[i].unicode() > '9')
            throw EConvertError(u"'%1' nie jest poprawną liczbą"_s.arg(part));
        sum += (part[i].unicode() - '0') * weights[i % 4];
    }
    return Digits + QString::number(sum % 10);
}

QString IndividualAccountNumber(const QString &Base, const QString &Number, bool CheckDigit)
{
    const QString base = StripAccountSeparators(Base);
    const QString bank = base.left(8);
    const QString branch = base.mid(8, 4);
    const auto padded = [&Number](int Width) {
        // Short numbers get zeros in front and long ones lose their leading characters: at width
        // 12, "1234567890123" becomes "234567890123".
        const QString n = Number.rightJustified(Width, u'0');
        return n.right(Width);
    };
    // Both ways give 24 digits from a full base: 8 + 4 + 11 + 1 with the check digit, 8 + 4 + 12
    // without. The branch and 11 digits are exactly the 15 that the check digit counts.
    const QString bban = CheckDigit ? bank + AccountCheckDigit1379(branch + padded(11)) : bank + branch + padded(12);
    // ISO 13616 for PL: the bban, "2521" (P, L) and "00", modulo 97.
    int rest = 0;
    // Taking the remainder at each digit keeps the value below 970, where the whole number would
    // overflow an int.
    for (QChar c : bban + u"252100"_s)
        if (c.isDigit())
            rest = (rest * 10 + (c.unicode() - '0')) % 97;
    // The remainder is 0 to 96, so the check number is 98 down to 2 and needs its leading zero: a
    // remainder of 95 gives "03".
    return (u"%1"_s.arg(98 - rest, 2, 10, QChar(u'0')) + bban).left(26);
}

QString WriteFile(const QString &Folder, const QString &FileName, const QByteArray &Text, QString &Error)
{
    // Only the last part of the name is used, so the file stays in Folder: "a\b.txt" becomes
    // "b.txt". Backslashes are turned first because QFileInfo doesn't take them as separators on
    // every platform.
    const QString name = QFileInfo(QString(FileName).replace(u'\\', u'/')).fileName();
    if (name.isEmpty() || name == u".."_s) {
        Error = u"Nieprawidłowa nazwa pliku formularzy: %1"_s.arg(FileName);
        return QString();
    }
    if (!QDir().mkpath(Folder)) {
        Error = u"Nie mogę utworzyć katalogu: %1"_s.arg(QDir::toNativeSeparators(Folder));
        return QString();
    }
    const QString path = QDir(Folder).filePath(name);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier file of this name whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Text) < 0 || !file.commit()) {
        Error = u"Nie mogę zapisać pliku: "_s + QDir::toNativeSeparators(path);
        return QString();
    }
    return path;
}

QList<TTransferDocument> ReadDocuments(const QStringList &Guids)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    QHash<QString, TTransferDocument> found;
    // Bounds the number of parameters in one statement: 450 GUIDs go as 200, 200 and 50.
    constexpr int chunk = 200;
    for (qsizetype from = 0; from < Guids.size(); from += chunk) {
        const QStringList part = Guids.mid(from, chunk);
        TParams p;
        QStringList marks;
        for (qsizetype i = 0; i < part.size(); ++i) {
            p.CreateParam(ftString, u"g%1"_s.arg(i)).SetValue(part[i]);
            marks << u":g%1"_s.arg(i);
        }
        std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
            u"SELECT o.GUID, o.rodzaj, o.KontrNazwa, o.KontrAdres, CAST(o.brutto AS CHAR) AS brutto, o.nrdokfin, o.idn, "
            "DATE_FORMAT(o.dataplatnosci, '%Y-%m-%d') AS dataplatnosci, o.kontridn FROM opng o "
            "WHERE o.GUID IN (%1) AND o.deleted = 0 AND _opng_eksport_widzi(o.GUID) <> 0"_s.arg(marks.join(u", "_s)),
            &p);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const auto text = [&rows](const QString &Name) {
                TField *f = rows->FieldByName(Name);
                return f->IsNull() ? QString() : f->AsString();
            };
            TTransferDocument d;
            d.Kind = text(u"rodzaj"_s).toInt();
            d.Counterparty = text(u"KontrNazwa"_s);
            d.Address = text(u"KontrAdres"_s);
            d.Gross = text(u"brutto"_s);
            // Two decimals, as amounts are written.
            bool ok = false;
            const double gross = d.Gross.toDouble(&ok);
            if (ok)
                d.Gross = QString::number(gross, 'f', 2);
            d.Number = text(u"nrdokfin"_s);
            d.Idn = text(u"idn"_s);
            d.DueDate = text(u"dataplatnosci"_s);
            d.CounterpartyIdn = text(u"kontridn"_s);
            found.insert(text(u"GUID"_s), d);
        }
    }
    QList<TTransferDocument> out;
    // The answer follows the order of Guids, not the server's, and a GUID given twice comes out
    // twice. Documents the query left out, deleted or not visible, are missing without an error,
    // so the result can be shorter than the request.
    for (const QString &g : Guids)
        if (found.contains(g))
            out << found.value(g);
    return out;
}

TTransferOwner ReadOwner()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"SELECT IdKey, ValueA FROM IReg WHERE IdPath LIKE '%DaneFirmy' AND IdKey IN ('Pelna_nazwa', 'Ulica', 'Miasto') "
        "AND Rok = 0 ORDER BY idKey"_s);
    TTransferOwner owner;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString key = rows->FieldByName(u"IdKey"_s)->AsString();
        const QString value = rows->FieldByName(u"ValueA"_s)->AsString();
        // The query admits three keys, so the last branch can only be the city. A setting with no
        // row leaves its field empty.
        if (key.compare(u"Pelna_nazwa"_s, Qt::CaseInsensitive) == 0)
            owner.Name = value;
        else if (key.compare(u"Ulica"_s, Qt::CaseInsensitive) == 0)
            owner.Street = value;
        else
            owner.City = value;
    }
    return owner;
}

ITransferFormsProgram &Program()
{
    // Static, so the returned reference stays valid after the call. The installed program is
    // looked up each time and goes first.
    static TTransferFormsOwnProgram own;
    ITransferFormsProgram *installed = Services::Get<ITransferFormsProgram>();
    return installed ? *installed : own;
}

}   // namespace TransferForms
