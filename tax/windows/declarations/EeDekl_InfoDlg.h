#pragma once
// TEeDekl_InfoDlg: "Historia  wysyłek elektronicznych" of one declaration:
// the versions of its e-document (top) and the log of its electronic steps
// (bottom). "Kopiuj" copies a log row's reference number, "Pokaż powiązany
// plik" shows the file the row relates to, "Wydruk UPO " (shown only when a
// receipt version exists) shows the receipt.

#include "dialogs/E_OkCancelDlg.h"

#include <memory>

class QAction;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEeDekl_InfoDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    TEeDekl_InfoDlg(const QString &Guid, int IdnNg, QWidget *owner = nullptr);
    ~TEeDekl_InfoDlg() override;

    // Creates, loads and shows the dialog modally; whether it closed with OK.
    static bool Open(const QString &Guid, int IdnNg, QWidget *owner = nullptr);

    TGridList *GridPoz, *GridLog;
    TButton *ButtonPrintUPO;
    QAction *ActionPrintUPO, *ActionCopyRefId, *ActionShowFile;
    TClientDataSet *Versions() const { return m_poz.get(); }
    TClientDataSet *Log() const { return m_log.get(); }

    void PrintUPO();
    void CopyRefId();
    void ShowRelatedFile();

private:
    std::unique_ptr<TClientDataSet> m_poz, m_log;
    std::unique_ptr<TDataSource> m_pozSource, m_logSource;
};
