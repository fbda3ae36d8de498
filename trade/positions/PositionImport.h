#pragma once
// The imports of the classic positions editor:
//  - TPositionsCsvImport: a CSV file with a header row and the separator
//    ";" whose rows are "symbol;quantity;warehouse;info;info4;remarks"; the
//    goods is found by its symbol (a value bound to the statement, so any
//    character of the file is only a symbol) and a position appended for
//    each row found; a symbol that names no goods, or a quantity that is no
//    number as a Polish user writes it, is reported and the next row
//    follows;
//  - ITerminalImport: the positions a data-collector terminal brings. The
//    station keeps the separator and the file's name (settings key
//    "CONFIG_Terminala", values "Separator" and "FileName"); the file lies
//    in the station's exchange folder and the name is taken as a base name
//    only, so a setting cannot point at any other file. The local form
//    (TLocalTerminalImport) has no device driver: it deletes the file left
//    by an earlier import, lets the terminal's own transfer program write
//    the file (the user confirms when it is there) and reads it as
//    "symbol<separator>quantity" lines.

#include "services/ServiceRegistry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TINgPoCOM;
class TPositionCommands;

// What an import did, for its report.
struct TPositionsImportResult {
    int Rows = 0;
    int Added = 0;
    QStringList Log;      // "Wprowadzono towar o symbolu "X" "
    QStringList Errors;   // "Nie znaleziono towaru o symbolu "X" "
};

class TPositionsCsvImport {
public:
    static inline const QString DialogFilter = QStringLiteral("CSV format (*.CSV)|*.CSV");
    static inline const QString ProgressTitle = QStringLiteral("Import pliku CSV");
    static inline const QString AddedLine = QStringLiteral("Wprowadzono towar o symbolu \"%1\" ");
    static inline const QString NotFoundLine = QStringLiteral("Nie znaleziono towaru o symbolu \"%1\" ");
    static inline const QString BadQuantityLine =
        QStringLiteral("Nieczytelna ilość \"%2\" towaru o symbolu \"%1\": pozycji nie dodano ");
    static inline const QString UnreadableText = QStringLiteral("Nie można odczytać pliku %1.");

    // The rows of the CSV text after its header row (fields in double
    // quotes may hold the separator and doubled quotes).
    static std::vector<QStringList> ParseCsv(const QString &Text, QChar Separator = u';');
    // The file read as UTF-8 (a file that is not valid UTF-8 as Windows-1250).
    static QString ReadTextFile(const QString &FileName, bool &Ok);
    // A quantity as a Polish user writes it: an optional minus, digits
    // whose thousands may be parted by a space, a no-break space or a
    // narrow no-break space ("1 234,50"), and up to four decimals after a
    // comma (or a point, as other programs write files). False for anything
    // else ("abc", "1.234,50", an empty cell), which is never read as 0.
    static bool ReadQuantity(const QString &Text, double &Value);
    // The goods key of a symbol (not deleted goods), empty when none.
    static QString GoodsOfSymbol(const QString &Symbol);

    // Appends a position for every row whose goods is found (the goods'
    // data and price list price as for a goods the user picks, then the
    // row's values); Step is told the row number (1-based) and the row
    // count before each row.
    static TPositionsImportResult Import(TPositionCommands &Commands, const std::vector<QStringList> &Rows,
                                         const std::function<void(int Row, int Count)> &Step = {});
};

class ITerminalImport {
public:
    static inline const QString SettingsKey = QStringLiteral("\\Software\\Tarnik\\DBCONNECT\\CONFIG_Terminala");
    virtual ~ITerminalImport() = default;
    // Brings the terminal's positions into the document of the commands'
    // controller; false with Message when nothing could be brought.
    virtual bool Import(TPositionCommands &Commands, const QString &Separator, const QString &FilePath,
                        TPositionsImportResult &Result, QString &Message) = 0;
};

// The separator and the file of the terminal import from the station's
// settings (written with the defaults "" and "a" when missing); the file is
// the setting's base name in the exchange folder.
struct TTerminalSettings {
    QString Separator;
    QString FilePath;
    static TTerminalSettings Read();
    // The station's folder of files exchanged with devices ("wymiana" beside
    // the station settings file), made when missing.
    static QString ExchangeFolder();
    // The base name of a set name ("a" for one that has none: "..", "/").
    static QString SafeBaseName(const QString &Name);
};

class TLocalTerminalImport : public ITerminalImport {
public:
    static inline const QString TransferPrompt = QStringLiteral(
        "To stanowisko nie ma sterownika terminala.\rPrzenieś dane z terminala programem terminala do pliku:\r%1\r"
        "i naciśnij Tak, aby je wczytać.");
    static inline const QString NoFileText = QStringLiteral("Nie znaleziono pliku z danymi terminala: %1");
    bool Import(TPositionCommands &Commands, const QString &Separator, const QString &FilePath,
                TPositionsImportResult &Result, QString &Message) override;
    // The lines "code<separator>quantity" (an empty separator: ";"), a
    // missing quantity counting as 1.
    static std::vector<QStringList> ParseTerminalLines(const QString &Text, const QString &Separator);
};

// The installed terminal import, else the local one.
ITerminalImport *TerminalImport();
