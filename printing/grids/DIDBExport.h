#pragma once
// TDIDBExport: the dataset export of grid lists, grid views and trees (their
// "Eksportuj dane jako..."): the rows of a dataset written to a file or
// shown on the screen in one of twelve kinds, chosen in a list:
//    0 "dokumentu HTML"                         a table
//    1 "dokumentu XML"                          <dane><wiersz><pole nazwa="...">
//    2 "MS Excel"                               a spreadsheet (.xlsx) of the texts shown
//    3 "MS Word"                                a table in a word-processor document (RTF, .doc)
//    4 "pliku tekstowego - TXT"                 columns padded to their widths
//    5 "pliku tekstowego - CSV"                 ";" between values (UTF-8)
//    6 "pliku tekstowego - z TAB (tabulatory)"  tabs between values
//    7 "dokumentu RTF (formatowany tekst)"      a table (.rtf)
//    8 "schowka"                                the clipboard, tabs between values
//    9 "dokumentu DIF"                          the data interchange format
//   10 "dokumentu SYLK"                         the symbolic link format
//   11 "MS Excel (natywne)"                     a spreadsheet (.xlsx) of raw values
// Every kind writes the visible fields of the visible records, the fields'
// labels first. A spreadsheet holds at most 256 columns (the rest are left
// out with a warning), and an empty text is "pusta" in it.
//
// Nothing is exported unless the service is enabled and the logged user has
// the right "Eksport_Danych" (DataExportAllowed). Run exports at once with
// the kind, screen flag and file name a caller set; a run whose kind was not
// set since the last one (a grid's export action) first asks them
// (ExecuteWithDialog). The program installs one object at start
// (RegisterPrintingModules).

#include "grids/DBExportService.h"

#include <QString>
#include <QStringList>
#include <vector>

class TDataSet;
class TDataSource;

class TDIDBExport : public IDBExportService {
public:
    enum TKind : int {
        ekHTML = 0, ekXML, ekExcel, ekWord, ekTXT, ekCSV, ekTAB, ekRTF, ekClipboard, ekDIF, ekSYLK, ekExcelNative,
        ekCount
    };
    // The kinds' captions in the choice list, in kind order.
    static QStringList KindCaptions();
    // The most columns a spreadsheet takes.
    static constexpr int MaxSpreadsheetColumns = 256;

    void SetExportKind(int kind) override;
    int ExportKind() const { return m_kind; }
    void SetDataSet(TDataSet *dataSet) override;
    void SetDataSource(TDataSource *source) override;
    void CopyRowsToClipboard(const std::vector<int> &positions) override;
    void SetShowOnScreen(bool on) override { m_showOnScreen = on; }
    bool ShowOnScreen() const { return m_showOnScreen; }
    void SetFileName(const QString &name) override { m_fileName = name; }
    const QString &FileName() const { return m_fileName; }
    bool Run() override;

    // Asks the kind ("Zestaw ma być eksportowany do: "), whether to show the
    // result on the screen (not for the clipboard) and the file, proposed
    // in the last export folder as "Podglad_<login>_yy_MM_dd_hh_mm_ss";
    // false when the user cancelled or nothing was written.
    bool ExecuteWithDialog();
    // Writes the export of the kind set into the file (or, shown on the
    // screen, a file of the temporary folder, which is then opened).
    bool Execute(const QString &fileName);

    void SetEnabled(bool on) { m_enabled = on; }
    // Enabled and the user may export data.
    bool IsEnabled() const;

    // The file written by the last export (empty for the clipboard).
    const QString &WrittenFile() const { return m_written; }
    // The folder of the last export of this run, shared by every export.
    static QString &LastExportFolder();

    // The values of the listed fields of every record (names without regard
    // to case; fields the dataset lacks left out), joined by the separator
    // leaving out empty ones, a line per record ended by a carriage return.
    static QString FieldValuesText(TDataSet *dataSet, const QStringList &fieldNames, QChar separator);
    // The same text saved into the file when it is not empty.
    static bool SaveFieldValuesToFile(TDataSet *dataSet, const QStringList &fieldNames, const QString &fileName,
                                      QChar separator);

private:
    bool writeFile(const QString &fileName);
    bool writeSpreadsheet(const QString &fileName, bool displayTexts);
    QString proposedName(const QString &folder, const QString &extension) const;

    int m_kind = ekExcelNative;
    bool m_kindSet = false;
    bool m_showOnScreen = false;
    bool m_enabled = true;
    TDataSet *m_dataSet = nullptr;
    TDataSource *m_source = nullptr;
    QString m_fileName;
    QString m_written;
};
