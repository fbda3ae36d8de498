#pragma once
// TShellKorektaPo: the rows of a correction document, one per corrected
// position, each with its "was" and "is" values (the classic correction
// editor's list). The rows are read from the corrected document's
// positions (an earlier year's from its year table "oppo<year>"); the
// corrections issued before this one are applied so that "was" is the
// position's state before this correction; the correction's own positions
// are merged into "is"; after a row is posted by the user its difference
// (is minus was) is written back into the correction's position.
//
// The dataset is a client dataset with its own statement
// (TJSQLClientDataSet) on the work connection; the owner sets the fields
// below, then opens the shell. Amounts are taken in four decimals.
// Positions name their headers by GUIDNg and the header's idn (idnoper,
// idnoperfin), so the correction and the corrected document are found by
// their GUIDs through those.

#include "shells/ClientDataSetBrowseShell.h"

class TShellKorektaPo : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    enum TOpenMode : int {
        omNewCorrection = 0,   // every position invoiced by the corrected document
        omStored = 1,          // one row per position of the stored correction
        omFromPositions = 2,   // the positions CorrPositions correct
    };
    static inline const QString NoPositionsText = QStringLiteral("Nie można otworzyć korekty - brak jej pozycji!");

    explicit TShellKorektaPo(TComponent *owner = nullptr);

    // True while the shell rewrites rows itself; a row posted then is not
    // written back.
    bool Merging = true;
    // The correction's positions (not owned); nullptr: no write-back.
    TDataSet *CorrPositions = nullptr;
    int OpenMode = omStored;
    QString CorrectedGUID;
    int CorrectedYear = 0;   // 0: the current tables
    QString CorrectionGUID;
    int CorrectionKind = 0;

    // The rows again by OpenMode, then ApplyPriorCorrections and
    // MergeCorrectionPositions. Sets Aborted when they cannot be read.
    void OpenData() override;
    void GetDefaultSQL(QString &sql) override;
    // Every row corrected before this correction takes the state after
    // those corrections as its "was" (one statement for all rows): the
    // quantity and values plus the earlier corrections' ones, the prices,
    // rate, VAT and texts of the latest of them, and bylowszystkich minus
    // the quantities of all corrections of the position (delivery
    // differences 65 and 66 and returns 70 left out). A correction of an
    // earlier year counts every correction as earlier.
    void ApplyPriorCorrections();
    // "Is" of each row from the correction's position that corrects it.
    void MergeCorrectionPositions();
    // A correction position for every row without one.
    void AddMissingCorrectionPositions();
    // Appends a correction position for the current row (zero change).
    void AddCorrectionPosition();
    // The after-post handler of a row: its difference into its correction
    // position; a row back at its "was" values gives a zero position.
    void WriteBackCorrectionRow();
    // Whether the current row differs from its "was" values (the compared
    // fields of the difference columns).
    bool RowChanged();
    // A row added by hand: a new GUID whose first character is "-".
    void InitNewCorrectionRow();

    // The year table's name: "oppo" followed by the corrected year, if any.
    QString YearTable(const QString &Table) const;

private:
    // The column list of the rows (the "was" columns are the same stored ones).
    static QString columns();
    double value(const QString &name) const;
    void setValue(const QString &name, double v);
};
