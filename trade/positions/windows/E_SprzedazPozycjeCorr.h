#pragma once
// TESprzedazPozycjeCorr: the correction position editor. The list at the
// top names the corrected positions; for the current one three aligned
// rows show it as first issued or after the earlier corrections ("Było"),
// after this correction ("Jest", where the user types) and the difference
// ("Zmiana"), in thirteen columns from the net price to the rate. Which
// columns of "Jest" take typed values follows the position's calculation
// mode. A typed value is valued by the position calculator and posted: the
// rows shell writes the difference into the correction's position.
//
// A quantity changed beyond what is still correctable (the quantity first
// issued less what all corrections took) is told, and the row is posted as
// typed. Alt+Down on the quantity takes it in the goods' auxiliary unit.
// Deleting a row: a row back at its "was" values goes without a
// question; any other only by an administrator who says Yes; with the row
// goes its correction position.

#include "trade/documents/PositionCalculator.h"

#include "bases/EData.h"

class QLabel;
class QTableWidget;
class TDBKeyCombo;
class TGridList;
class TINgPoCOM;
class TShellKorektaPo;

class TESprzedazPozycjeCorr : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Pozycje korekty");
    static inline const QString Uwagi2Setting = QStringLiteral("Edycja uwagi2 przy pozycjach dokumentu");
    enum TRow : int { rowBylo = 0, rowJest = 1, rowZmiana = 2 };

    TESprzedazPozycjeCorr(TShellKorektaPo *Rows, TINgPoCOM *Controller, const TCalcSettings &Settings,
                          QWidget *owner = nullptr);
    ~TESprzedazPozycjeCorr() override;

    TGridList *GLKorekta;       // the corrected positions
    QTableWidget *GLKorOryg;    // "Było", "Jest", "Zmiana" of the current one
    QLabel *LIloscOrg, *LByloWszystkich;
    TDBKeyCombo *JvDBRodzajPrzeliczenia;
    QAction *ActionAddUwagi;

    // The typed text of a column of "Jest" into the current row, valued and
    // posted (the quantity limit told first when it is passed).
    void SetJestValue(int Column, const QString &Text);
    // The three rows of the current correction row again.
    void ShowCurrentRow();
    // Whether the "Jest" cell of the column takes typed values now.
    bool IsEditableColumn(int Column) const;
    // Alt+Down on the quantity of "Jest": the quantity typed in the goods'
    // auxiliary unit, valued and posted. Whether it changed.
    bool AskAuxUnitQuantity();

    void BindData() override;
    void ExecuteDelete() override;

protected:
    void AfterShowData() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void addRemarks();
    // The current row valued by the position calculator and posted.
    void valueAndPost(TDataSet *Row);
    // The three rows wholly shown at the window's font.
    void fitRowsHeight();
    TShellKorektaPo *m_rows;
    TINgPoCOM *m_ctrl;
    TCalcSettings m_settings;
    bool m_filling = false;
};

// The correction rows of the controller's correction in the editor, modal.
void ExecuteSprzedazPozycjeCorr(TShellKorektaPo *Rows, TINgPoCOM *Controller, const TCalcSettings &Settings);
