#pragma once
// TEOppo_corrE ("Edycja pozycji korekty"): the rows of a correction
// document on the server's edit copy. Each row is a position of the
// corrected document shown in three lines: as it was ("Było", grey), as it
// is to be ("Jest", where the user types) and their difference
// ("Różnica"), with the "Zablokuj" box. Which amount of "Jest" takes typed
// values follows the row's calculation mode; every typed value is written
// into the row and posted to the server, which counts the row, its
// difference and the correction's positions and totals. A removed row is
// grey and read-only, a corrected one cannot be removed.
//
// TEOppo_corrEGroup ("Korekta pozycji grupującej"): the name, symbol,
// quantity and unit of the grouping position a row is printed under, as
// they were and as they are to be.

#include "dialogs/E_OkCancelDlg.h"

#include "ui/Form.h"

#include <QString>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class TClientDataSet;
class TDataSet;
class TDataSetChoiceBox;
class TEOppoCorrEModel;

class TEOppo_corrE : public TDialogForm {
    Q_OBJECT
public:
    static inline const QString CorrectedRowText = QStringLiteral("Nie można usunąć pozycji skorygowanej.");
    static inline const QString Uwagi2Setting = QStringLiteral("Edycja uwagi2 przy pozycjach dokumentu");
    // The views of the tool bar's list and their filters.
    enum TView : int { vAll = 0, vChanged = 1, vDeleted = 2 };
    // The three lines of a row.
    enum TLine : int { lineBylo = 0, lineJest = 1, lineRoznica = 2 };
    // The columns of the grid.
    enum TColumn : int {
        colGrupa = 0, colLinia, colLp, colSymbol, colNazwa, colTryb, colIlosc, colCenaNet, colCenaBrt, colRabat, colVat,
        colWartNet, colWartNetWal, colWartBrtWal, colWartVat, colWartBrt, colZablokuj, colNrDokMag, colLokalizacja,
        colCount
    };

    explicit TEOppo_corrE(const QString &Guid, QWidget *owner = nullptr);
    ~TEOppo_corrE() override;

    QLabel *LabelTytul;
    QComboBox *CBWidok;
    QTableView *Grid;
    QAction *ActionPrzeliczPozycje, *ActionAddUwagi, *ActionKorygujGrupe, *ActionUsun, *ActionWylaczGrupowanie,
        *ActionZOryginalu, *ActionZOryginaluIZablokuj, *ActionZamknij;

    // What the window asks of the user; a test puts its own answers here.
    // A remark's text (the dialog's caption, the text in and out).
    std::function<bool(const QString &Caption, QString &Text)> AskText;
    // The grouping position's dialog over the rows (standing on the row).
    std::function<bool(TDataSet *Rows)> EditGroup;

    // The rows read again, on the row of the GUID when it is there.
    void Reload(const QString &KeepGuid = QString());
    void SetView(TView View);
    // The typed text of a column of the current row's "Jest" line, written
    // and posted; false when refused (the message shown).
    bool SetJestValue(int Column, const QString &Text);
    // The row's "Zablokuj".
    void SetFixed(bool Fixed);
    // Whether the cell of the line and column takes typed values now.
    bool IsEditable(int Line, int Column) const;
    // Whether the cell is painted as typed into (the mode's column).
    bool IsModeColumn(int Column) const;

    // The commands.
    void ExecuteDelete();
    void ExecuteResetToOriginal(bool Lock);
    void ExecuteRecalculate();
    void ExecuteAddRemarks();
    void ExecuteGroupCorrection();
    void ExecuteUngroup();

    // The rows as read (one record per row), the current one where the
    // grid stands.
    [[nodiscard]] TDataSet *Rows() const;
    [[nodiscard]] QString CurrentGuid() const;
    [[nodiscard]] bool Grouped() const { return m_grouped; }
    void SetCurrentRow(int Record);
    [[nodiscard]] int CurrentRecord() const;

    // The calculation modes' captions.
    static QString ModeCaption(int Mode);

private:
    void updateActions();
    QString m_guid;
    std::unique_ptr<TClientDataSet> m_rows;
    TEOppoCorrEModel *m_model = nullptr;
    TView m_view = vAll;
    bool m_grouped = false, m_groupingOff = false;
};

class TEOppo_corrEGroup : public TEOkCancelDlg {
    Q_OBJECT
public:
    // Over the rows standing on the row whose grouping position is
    // corrected.
    explicit TEOppo_corrEGroup(TDataSet *Rows, QWidget *owner = nullptr);

    QLineEdit *ENazwaBylo, *ESymbolBylo, *EIloscBylo, *EJednostkaBylo;
    QLineEdit *ENazwa, *ESymbol, *EIlosc;
    TDataSetChoiceBox *CBJednostka;

protected:
    bool ApplyResult() override;

private:
    TDataSet *m_rows;
};

// The correction rows of the copy of the document in the window, modal.
void ExecuteOppoCorrE(const QString &Guid);
// The grouping dialog over the rows filtered to the current row's GUID;
// the filter is taken away afterwards, also on failure. True after OK.
bool ExecuteCorrGroupDialog(TDataSet *Rows);
