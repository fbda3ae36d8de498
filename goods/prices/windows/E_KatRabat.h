#pragma once
// TEKatRabat ("Kategorie rabatu..."): the discount-class table as a matrix,
// one column per counterparty class and one row per goods class in name
// order, the percent of each pair in its cell and the price class of the
// current cell below. Edits stay pending in the bound table until "OK"
// (ApplyChanges); "Anuluj" drops them. Copying a column or a row makes a new
// class (stored at once with zero percents, so that its rows exist) whose
// cells take the copied values as pending edits; "Anuluj" removes such a
// class again, so the server is left as it was.

#include "ui/Form.h"

#include <QList>
#include <QPair>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class TClientDataSet;
class TDCenyRabaty;

class TEKatRabat : public TDialogForm {
    Q_OBJECT
public:
    // The module is not owned; its table is the bound dataset.
    explicit TEKatRabat(TDCenyRabaty *Module, QWidget *owner = nullptr);
    ~TEKatRabat() override;

    // Remembers the table and builds the grid.
    void Bind(TClientDataSet *TabRabat);
    void BuildGrid();
    // The grid column (row) of a counterparty (goods) class; -1 when none.
    [[nodiscard]] int ColumnOfClass(int Idn) const;
    [[nodiscard]] int RowOfClass(int Idn) const;
    // The class of a grid column (row).
    [[nodiscard]] int ClassOfColumn(int Column) const;
    [[nodiscard]] int ClassOfRow(int Row) const;
    // Takes a typed percent into the pair of the cell: false, after "Wartość
    // nie jest liczbą", for a text that is no number; an empty text changes nothing.
    bool SetCellText(int Row, int Column, const QString &Text);
    // A new counterparty ("K") or goods ("T") class named Name with the
    // current column's (row's) values; false when the cell has no table row.
    bool CloneClass(const QString &Kind, const QString &Name);
    // Applies the pending changes of the table; true when none is left.
    bool ApplyChanges();
    // The summary window shown or closed.
    void ShowInfoWindow(bool Show);
    void UpdateInfo();

    QTableWidget *SG;
    QLineEdit *EProcent;
    QComboBox *ECennik;
    QAction *ActionCloneKontrah;
    QAction *ActionCloneTowr;
    QAction *ActionShowInfo;
    QAction *ActionListklasarabatkontrah;
    QAction *ActionListklasarabattowar;
    QWidget *InfoWindow = nullptr;
    QLabel *InfoKontrahCount = nullptr;
    QLabel *InfoKontrahName = nullptr;
    QLabel *InfoTowrCount = nullptr;
    QLabel *InfoTowrName = nullptr;
    // The classes of the last summary (0 and empty before the first).
    int InfoKontrahClass = 0;
    int InfoTowrClass = 0;
    QString InfoKontrahCaption;
    QString InfoTowrCaption;

protected:
    bool CloseQuery() override;
    void changeEvent(QEvent *event) override;

private:
    bool locateCell(int Row, int Column);
    void fitCells();
    void showCurrent();
    void cellEdited(QTableWidgetItem *item);
    void cloneAction(const QString &Kind);
    void listClass(bool Counterparties);
    QString percentText() const;

    TDCenyRabaty *m_module;
    TClientDataSet *m_table = nullptr;
    QList<QPair<int, QString>> m_columns;   // counterparty classes: idn, name
    QList<QPair<int, QString>> m_rows;      // goods classes
    bool m_building = false;
    QList<int> m_addedClasses;   // classes made here; "Anuluj" removes them
};

// Shows the matrix over the module's table modally: true after "OK" (the
// changes applied), false after "Anuluj" (nothing applied).
bool ShowDiscountClassMatrix(TDCenyRabaty *Module);
