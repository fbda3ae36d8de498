#pragma once
// TEOppo_corr ("Edycja pozycji korekty"): the correction rows of a classic
// correction in one banded grid. Every corrected position takes three
// lines: what it was before this correction ("Było", read-only), what it is
// after it ("Jest", typed) and the difference ("Diff"), under the bands
// from the symbol to the name; the rows are ordered by the symbol. A value
// typed into "Jest" is valued by the position calculator and posted at
// once, so the rows shell writes the difference into the correction's
// position. The footer sums the differences of the net, VAT, gross and
// currency net values: the correction's total.
//
// The rows belong to the correction document: "Zapisz w bazie i zamknij"
// posts what is typed and closes, and the document window's save writes
// them with the document, so nothing typed here is lost on the way.

#include "trade/documents/PositionCalculator.h"

#include "bases/EData.h"

class QLabel;
class QTableView;
class TINgPoCOM;
class TShellKorektaPo;
class TOppoCorrBandModel;

class TEOppo_corr : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Edycja pozycji korekty");
    static inline const QString DefaultInfo = QStringLiteral("Pozycje korekty");
    // The three lines of a corrected position.
    enum TLine : int { lineBylo = 0, lineJest = 1, lineDiff = 2 };
    // The bands after the caption column, in their order.
    enum TBand : int {
        bandSymbol = 1,
        bandIlosc,
        bandCenaNet,
        bandRabat,
        bandWartNet,
        bandStawkaVat,
        bandWartVat,
        bandWartBrt,
        bandCenaBrt,
        bandWartNetWal,
        bandPkwiu,
        bandRodzajPrzeliczenia,
        bandNazwa,
        BandCount
    };
    // The descriptions of the calculation kinds 0 to 7.
    static const QStringList &CalcKindTexts();

    // Rows and Controller not owned; Settings value the typed rows.
    TEOppo_corr(TShellKorektaPo *Rows, TINgPoCOM *Controller, const TCalcSettings &Settings,
                QWidget *owner = nullptr);
    ~TEOppo_corr() override;

    QLabel *LabelInfo;   // the counterparty's name, else DefaultInfo
    QTableView *GL;
    QLabel *LSumy;       // the footer: the sums of the differences

    // The text a cell shows (line and band as above, Record from 0).
    QString CellText(int Record, int Line, int Band) const;
    // Whether the "Jest" cell of the band takes a typed value for the
    // record (by its calculation kind; nothing on a read-only correction).
    bool IsEditableBand(int Record, int Band) const;
    // A typed value into the "Jest" line of the record: valued and posted.
    // False (with a warning) when the text is no value of the band.
    bool SetJestValue(int Record, int Band, const QString &Text);
    // SetJestValue from the grid's cell: an error is shown, the grid and
    // footer follow.
    void CommitJestValue(int Record, int Band, const QString &Text);
    // The sums of the differences: net, VAT, gross, currency net.
    QList<double> DiffSums() const;
    // The grid and footer again from the rows.
    void RefreshRows();

    void BindData() override;
    bool ApplyUpdates() override;

protected:
    void AfterShowData() override;

private:
    TShellKorektaPo *m_rows;
    TINgPoCOM *m_ctrl;
    TCalcSettings m_settings;
    TOppoCorrBandModel *m_model;
};

// The controller's correction rows in TEOppo_corr, modal, in the editing
// mode.
void ExecuteOppo_corr(TShellKorektaPo *Rows, TINgPoCOM *Controller, const TCalcSettings &Settings);
