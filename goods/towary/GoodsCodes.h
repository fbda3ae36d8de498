#pragma once
// The goods place's code and unit roads that the document windows and the
// goods register call: a scanned barcode ("#" before the code) searched on
// the server, the goods of a barcode, an instance found by its barcode (an
// old code corrected to the instance's own one), the quantity and the price
// typed in the goods' auxiliary unit, and the factor of a unit converter.
// Typed codes reach the server bound; patterns are escaped.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TDataSet;

// The prefix a barcode reader puts before a scanned code.
inline constexpr QChar GoodsBarcodePrefix = u'#';

// The code of a scanned text: a text that begins with "#" loses every "#";
// nullopt for any other text (it goes to the ordinary find unchanged).
std::optional<QString> GoodsScannedCode(const QString &text);

// The goods the server's barcode search names for the code (the cards'
// three barcodes, then the instances' codes), in its order.
QStringList GoodsServerBarcodeSearch(const QString &code);

// The goods register's find of a scanned code: the code confirmed in
// "Szukany kod kreskowy: ", searched on the server and its goods located
// by locate in turn. A code no goods holds is "Brak podanego kodu w
// bazie."; goods the register does not show (filtered out) are "Brak
// podanego kodu w filtrowanym zestawie danych.".
bool GoodsLocateScannedCode(QString code, const std::function<bool(const QString &goodsGUID)> &locate);

// The goods of a barcode: the card holding exactly that code, else the
// first card whose barcode contains it. False when none does.
bool GoodsFindByBarcode(const QString &code, QString &goodsGUID);

// An instance found by its barcode.
struct TGoodsInstanceHit {
    QString InstanceGUID;
    QString GoodsGUID;
    QString Barcode;
};

// The instance choice of the correction road: offered the rows of the
// choice statement (dataset positioned on the first), answers whether one
// was chosen (the dataset then stands on it).
using TGoodsInstanceChooser = std::function<bool(TDataSet *rows)>;

// The instance of a barcode. Codes of 6 characters or fewer are refused
// without a query. One instance with that present or old code is the
// answer; several are an answer only with verify, through the chooser over
// the instances whose present code (to be corrected) or old code begins
// like the typed one (8 characters for an 8-character code, else 9). A
// chosen instance whose code is not its own gets its own code (the old one
// kept in front of the old codes); a chosen old-code row counts the scan.
// With verify an instance marked to be checked is refused.
std::optional<TGoodsInstanceHit> GoodsFindInstanceByBarcode(const QString &code, bool verify,
                                                            const TGoodsInstanceChooser &choose = {});
// The instance choice window "Wybór konkretnej instancji" (900 x 600)
// over the rows: the chooser the place's roads use.
bool GoodsChooseInstance(TDataSet *rows);

// The barcode asked in "Wyszukiwanie..." / "Podaj kod kreskowy:" starting
// with text, every "#" dropped: an instance (instance mode, verified) or
// the goods of the code. Cancel sets cancelled and answers false.
bool GoodsAskBarcode(const QString &text, QString &goodsGUID, QString &instanceGUID, bool instance, bool &cancelled);

// The choice rows' captions and widths, the keys and marks hidden.
void GoodsLabelInstanceRows(TDataSet *rows);
// The choice statement's text (the code bound as :kod) for a code length.
QString GoodsInstanceCorrectionStatement(int codeLength);

// The auxiliary unit of a goods: L of the base unit make M of the
// auxiliary one.
struct TGoodsAuxUnit {
    double L = 0;
    double M = 0;
    int AuxUnit = 0;
    QString AuxUnitName;
    int BasePrecision = 4;
    [[nodiscard]] bool Valid() const { return L > 0 && M > 0; }
};
inline const QString AuxUnitInvalidMessage = QStringLiteral("Nieprawidłowo zdefiniowany przelicznik");

// The goods' unit data; nullopt when the goods or its base unit is missing.
std::optional<TGoodsAuxUnit> GoodsReadAuxUnit(const QString &goodsGUID);

double AuxUnitShownQuantity(double quantity, const TGoodsAuxUnit &unit, int decimals);
double AuxUnitStoredQuantity(double shown, const TGoodsAuxUnit &unit);
double AuxUnitShownPrice(double price, const TGoodsAuxUnit &unit, int decimals);
double AuxUnitStoredPrice(double shown, const TGoodsAuxUnit &unit, int decimals);

// Asks the quantity (or the price) of the dataset's current row in the
// goods' auxiliary unit and writes it back in the base unit. False, the
// field unchanged, without a dataset or goods, with a converter not above
// 0 (after the message above) or when the input is cancelled.
bool GoodsAskAuxUnitQuantity(TDataSet *dataSet, const QString &goodsField, const QString &quantityField);
bool GoodsAskAuxUnitPrice(TDataSet *dataSet, const QString &goodsField, const QString &priceField);

// The factor of a unit converter (licz_L / licz_M x ilosc_L / ilosc_M) in
// ten-thousandths, rounded; nullopt when a denominator is not above 0.
std::optional<qint64> ConverterFactor(double liczL, double liczM, double iloscL = 1, double iloscM = 1);
// The factor of a converters' dataset's current row (0 for none); a row
// with a denominator not above 0 shows the message above and gives 0.
qint64 ConverterFactorOfRow(TDataSet *dataSet);
