#pragma once
// The rules of the goods card and of the goods register that need no
// window: the name made of the name segments, the barcode of a saved card,
// the guard on changing the kind of a card with movements, the checks of a
// photo file, the stock guard of a delete, the row colour and style of the
// register, the web address a double click may open, the composition
// tagging on the server and the bulk changes of the goods in a view.
// Every value reaches the server bound; no column name comes from outside
// the fixed lists below.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class TPersistentDataSetBrowseShell;

// ---- the card

// The name of a card from its segments 1..6: the first segment up to a
// "PL*" found at its second character or later (a first segment that
// begins with "PL*" is taken whole), then the non-empty segments joined by
// single blanks.
QString TowarNameFromSegments(const QStringList &segments);

// The barcode button of a saved card: the card's idn when it is above 1,
// else what the server proposes (an empty answer keeps the idn).
inline const QString BarcodeNotSavedMessage =
    QStringLiteral("Aby wygenerowac kod musisz najpierw zapisać kartę w bazie.");
inline const QString BarcodeOnlyEmptyMessage = QStringLiteral("Kod nadaje się tylko dla pustego pola z kodem");
struct TTowarBarcodeResult {
    // The code to write; empty when nothing is written.
    QString Code;
    // The message to show instead; empty when the code is written.
    QString Message;
};
// The decision for a card of that idn and present barcode; ServerCode is
// called only when the idn is 1 or less.
TTowarBarcodeResult TowarBarcode(int idn, const QString &currentCode, const std::function<QString()> &serverCode);
// The server's proposal (zelto_towr_tool 'BARCODE_CREATE'); empty when it
// gives none.
QString TowarServerBarcode(const QString &towarGUID);
// Whether the barcode button is offered for the code (shorter than 2).
bool TowarBarcodeButtonVisible(const QString &code);

// The document positions of a card: those of documents, and when there are
// none, those of orders.
int TowarPositionsCount(const QString &towarGUID);
inline const QString TowarKindChangeFirstLine =
    QStringLiteral("Nie można zmienić typu karty dla towaru, który wykazuje obroty.");
inline const QString TowarKindChangeAdminLine =
    QStringLiteral("Jako administrator dokonujesz tej zmiany na własną odpowiedzialność!");
inline const QString TowarKindChangeRefusedLine = QStringLiteral("Brak uprawnień!");
// The message after the kind became 1, 2, 3 or 4; empty for the others.
QString TowarKindChangedMessage(int kind);

// The conversion text "%s %s=%s %s" and the weight text of the card.
QString TowarConversionText(const QString &left, const QString &auxUnit, const QString &right,
                            const QString &basicUnit);
QString TowarWeightText(double waga, const QString &basicUnit);

// A web address of the card's url column that a double click may open: an
// http or https address with a host (a text without a scheme is taken as
// http); invalid for anything else.
QUrl TowarWebAddress(const QString &text);

// Tags the composition on the server (C_Zelto_TowrNg_Skladniki) and
// answers the stored composition and its tagged form. The composition is
// sent bound.
struct TTowarSklad {
    QString Sklad, SkladTag;
};
inline const QString SkladTagParams = QStringLiteral(
    "SP.1=TOWR_PROD_NIE_AKCEPTOWALNY&SP.2=TOWR_ALERGENY&Tag.B.1=<font "
    "style=\"color:red;text-transform:uppercase;\"><b>&Tag.E.1=</b></font>&Tag.B.2=<font "
    "style=\"text-transform:uppercase;\"><b>&Tag.E.2=</b></font>&");
TTowarSklad TagTowarSklad(const QString &towarGUID, const QString &sklad);
// The page the card's composition view shows: line feeds become blanks,
// carriage returns "<br>".
QString TowarSkladHtml(const QString &skladTag);

// ---- the photo

inline const QString PhotoSettingsPath = QStringLiteral("Binaria");
inline const QString PhotoLimitKey = QStringLiteral("Limit_wielkosci_JPG_w_Towr");
constexpr int PhotoDefaultLimit = 150000;
inline const QString PhotoNoCardMessage = QStringLiteral("Karta nie istnieje, zapisz ją by móc dodać zdjęcie!");
inline const QString PhotoNotJpgMessage = QStringLiteral("Wskazany plik nie jest plikiem JPG");
inline const QString PhotoTooLargeMessage = QStringLiteral(
    "Wskazany plik jest za duży w stosunku do ustalonego limitu (%1 bajtów).\nProsimy wybrać mniejszy");
// The limit of the settings store (the default without a store).
int PhotoSizeLimit();
// Whether the name ends in .jpg, .jpeg or .jpe, whatever the case.
bool IsPhotoFileName(const QString &fileName);
// A photo stored as a Windows bitmap (its first two bytes "BM").
bool IsBitmapPhoto(const QByteArray &photo);
// Reads a chosen file: the bytes when it may become the photo; else empty
// bytes and the message (empty when a missing file ends it silently).
struct TPhotoFile {
    QByteArray Bytes;
    QString Message;
    bool Ok = false;
};
TPhotoFile ReadPhotoFile(const QString &fileName, int limit);

// The picture editor of the station (station setting
// "Software\Tarnik\Binaria" / "Domyslny_edytor_graficzny"): one program run
// with the file as its only argument, never through a shell.
inline const QString PictureEditorKey = QStringLiteral("Software\\Tarnik\\Binaria");
inline const QString PictureEditorValue = QStringLiteral("Domyslny_edytor_graficzny");
inline const QString PictureEditorDefault = QStringLiteral("gimp");
inline const QString PictureEditorFailedMessage = QStringLiteral("Uruchomienie programu MS Paint nie powiodło się !!!");
QString PictureEditorProgram();

// ---- the register

// A goods item is in stock when any of its stock rows holds a quantity
// other than zero (compared on the server to six decimals, warehouse by
// warehouse, so 0.9 or +5 and -5 in two warehouses count).
inline const QString TowarInStockMessage = QStringLiteral("Towar jest na stanie!");
bool TowaryInStock(const QStringList &towarGUIDs);

// The font colour of a row: the stored red-green-blue integer (0xRRGGBB:
// 255 is blue, 16711680 red); invalid for 0 (the palette's colour).
QColor TowarRowColor(int kolor);
// The font of a row by its style bits: 1 bold, 2 italic, 4 underline, 8
// strike-out; other values leave it normal.
void ApplyTowarRowStyle(int styl, QFont &font);

// The columns a register's bulk change may write, and the right it needs.
inline const QStringList TowaryMassColumns = {
    QStringLiteral("klasarabatowa"), QStringLiteral("treenode"), QStringLiteral("dostawcaGUID"),
    QStringLiteral("promocja_status"), QStringLiteral("katcol0"), QStringLiteral("katcol1"),
    QStringLiteral("katcol2"), QStringLiteral("katcol3"), QStringLiteral("katcol4")};
inline const QString TowaryMassRight = QStringLiteral("Oper_masowe_na_kart_towar");
inline const QString TowaryMassTable = QStringLiteral("t_towr");
// Whether the logged user may run bulk changes.
bool CanRunTowaryMassChanges();
// Writes the value into the column of the goods of the shell's view: only
// the checked rows (none checked: none) or every row; one set-based
// statement on the server over a session table of their keys. The number of
// goods changed. Raises the server's message on a refusal (no right, a
// column not in the list, a value that is not a number for a number column).
int TowaryMassAssign(TPersistentDataSetBrowseShell *shell, const QString &column, const QString &value,
                     bool checkedOnly);
// The minimum stock of the warehouse for the same goods (a stock row added
// where there is none).
int TowaryMassMinStock(TPersistentDataSetBrowseShell *shell, int magazyn, double value, bool checkedOnly);

// ---- the feature export ("Eksportuj cechy")

// The session table of the goods whose features are exported.
inline const QString TowaryFeaturesTable = QStringLiteral("t_FDBC_TowrNg");
inline const QString TowaryFeaturesFileName = QStringLiteral("CechyEksport.csv");
// The lines of the export of the checked goods' features (the current goods
// when none is checked), as pr_receptury_cechy_tools lists them: the first
// row's class name, then for each feature a line with its name and one line
// ";<goods>;<value>;<unit>" per goods that has it. Empty when the goods
// have no features. Raises the server's message on a failure.
QStringList TowaryFeatureExportLines(TPersistentDataSetBrowseShell *shell);
// Writes the lines into the file (Windows-1250, CR LF line ends); raises
// the message with the file named when it cannot be written.
void WriteTowaryFeatureExport(const QString &fileName, const QStringList &lines);
