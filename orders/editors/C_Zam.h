#pragma once
// An order as the body of an e-mail to its counterparty: fixed-width plain
// text (Windows-1250) or an HTML page, written into a file the mail
// manager then sends. The texts are built from TOrderMail, which
// ReadOrderMail fills from the editor's header and positions datasets and
// the server (the counterparty, the goods' web addresses, the firm's name).
//
// Kept sound where a simpler form would mislead the recipient: positions
// are numbered without limit, quantities keep their decimals, numbers are
// never cut to their column (a column only pads), and every value put into
// the HTML page is escaped.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDataSet;

struct TOrderMailPosition {
    QString Symbol, Nazwa, Jednostka, Url, Termin;
    double Ilosc = 0, WartNetWal = 0, WartNet = 0, WartBrt = 0;
    // Whether the positions carry the unit's text and the two values (the
    // HTML shows "b/d" for a missing one).
    bool HasJednostka = true, HasNetWal = true, HasBrt = true;
};

struct TOrderMail {
    int Rodzaj = 0;
    QString NrZamw, KontrSymbol, KontrNazwa, KontrAdres, Uwagi, Firma, VersionText;
    QDate DataWystaw;
    double Netto = 0, Brutto = 0;
    QList<TOrderMailPosition> Positions;
};

namespace OrderMail {
inline const QString Realizujacy = QStringLiteral("REALIZUJĄCY");
inline const QString Zamawiajacy = QStringLiteral("ZAMAWIAJĄCY");
inline const QString ListErrorText = QStringLiteral("Błąd StringList-y!!!\rModuł: C_Zam; Proc: CreateZamList");

// Result of the writers.
enum TResult { mrNoKontrahent = 0, mrWritten = 1, mrFailed = 2 };

// "REALIZUJĄCY" for the kinds 27 and 52 (the customer's order we
// realise), "ZAMAWIAJĄCY" for every other.
QString PartyText(int Rodzaj);
// Left in N: cut to its first N characters or padded on the right; right
// in N: its last N characters or padded on the left.
QString LeftIn(const QString &Text, int N);
QString RightIn(const QString &Text, int N);
// A number right in N: padded on the left, never cut.
QString NumberIn(const QString &Text, int N);
// "###,###,###,##0.00".
QString Amount(double Value);
// The quantity with its decimals (up to 4, no trailing zeros).
QString Quantity(double Value);
// The total shown: the gross sum of the positions when it is above 0
// (Brutto true), else the header's net value.
double TotalShown(const TOrderMail &Mail, bool &Brutto);
double GrossSum(const TOrderMail &Mail);
// The amount in Polish words with " zł." (of its absolute value).
QString Words(double Value);

// The position lines of the plain text (two a position, three with the
// web address when Url) joined by Separator.
QStringList CreateZamList(const TOrderMail &Mail, QChar Separator, bool Url);
QString PlainText(const TOrderMail &Mail, QChar Separator, bool Url);
QString Html(const TOrderMail &Mail, bool Url);

// Fills Mail from the order's header and positions datasets (rodzaj,
// nrzamw, datawystaw, kontrGUID, netto, brutto, uwagi; towrsymb,
// towrnazwa, ilosc, Jednostka or JednostkaStr, wartnetWal, wartnet,
// wartbrt, terminrealizacji, idntowr) and the server; Url the goods' web
// address to link (url2 when it is filled, else url). False when the
// counterparty could not be read.
bool Read(TDataSet *Header, TDataSet *Positions, TOrderMail &Mail);
// The order written into FileName (plain text in Windows-1250 or HTML):
// mrWritten, mrNoKontrahent or mrFailed (the error then shown).
int WriteOrderMailFile(TDataSet *Header, TDataSet *Positions, const QString &FileName, bool AsHtml, QChar Separator);
int WriteOrderMailFileUrl(TDataSet *Header, TDataSet *Positions, const QString &FileName, bool AsHtml,
                          QChar Separator);
}   // namespace OrderMail
