#pragma once
// TFDBCWydrukSeryjny: the documents ticked for serial printing ("Wydruk
// seryjny dokumentów"): the sales, purchase and warehouse documents, the
// newest first, each with its tick. "Drukuj...", "Podgląd wydruku" and
// "Wyślij e-mailem" of its menu print the ticked documents (the current one
// when none is ticked) by the print kind and scenario the user picks
// (TRPresentTools, table t_prn_sprzed) and read the list again when the run
// closed or mailed documents. Until the operations register has its window
// the documents' editor opens it from its menu.

#include "bases/F_DBChild.h"

#include <memory>

class TClientDataSetBrowseShell;
class TDataSet;

class TFDBCWydrukSeryjny : public TFDBChild {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Wydruk seryjny dokumentów");
    static constexpr int SysId = 2000;

    explicit TFDBCWydrukSeryjny(QWidget *owner = nullptr);

    QAction *ActionWyslij;

    bool GetPresentEnabled(TGUIPresentType Type) const override;
    void ExecutePrint() override { printChecked(1); }
    void ExecutePreview() override { printChecked(2); }
    void ExecuteSendMail() override { printChecked(4); }

private:
    void printChecked(int PrintKind);
};

// The list's shell over the dataset (a client dataset on the work
// connection), not yet read.
std::unique_ptr<TClientDataSetBrowseShell> CreateSerialPrintShell(TDataSet *DataSet);
// The window modally over a list of its own.
void ShowSerialPrintWindow();
