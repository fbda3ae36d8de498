#pragma once
// TEKlasyRabatowe ("Klasy rabatowe"): the discount classes of goods and of
// counterparties, each change stored at once through the prices module, so
// the class table keeps one row per pair: a new class of either kind, a
// renamed class, a deleted class (refused while goods or counterparties
// use it), and the table itself as the matrix.

#include "ui/Form.h"

class QTableWidget;
class TButton;
class TDCenyRabaty;

class TEKlasyRabatowe : public TDialogForm {
    Q_OBJECT
public:
    // The module is not owned.
    explicit TEKlasyRabatowe(TDCenyRabaty *Module, QWidget *owner = nullptr);

    // Reads the classes again; the current class kept when it is there.
    void Reload();
    // The class of the current row (0: none).
    [[nodiscard]] int CurrentClass() const;
    // The actions of the buttons (the names asked through the screen service).
    void AddClass(const QString &Kind);
    void RenameClass();
    void DeleteClass();
    void ShowTable();

    QTableWidget *Grid;
    TButton *BtnNewT;
    TButton *BtnNewK;
    TButton *BtnRename;
    TButton *BtnDelete;
    TButton *BtnTable;

protected:
    void changeEvent(QEvent *event) override;

private:
    void select(int Idn);
    void fitGrid();
    TDCenyRabaty *m_module;
};

// Shows the classes modally (nothing without the module).
void ShowDiscountClasses(TDCenyRabaty *Module);
