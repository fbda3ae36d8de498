#pragma once
// TEGeneruj_eDDDlg "Generuj eDD dla zaznaczonych": the eDD rows the server
// prepared for the register's checked documents (TEddFiles::Prepare), with
// "Generuj eDD" writing their files into the folder of "Generuj_eDD_path"
// and then asking the server to record them, and "Zamknij". The "Opis"
// column is red for a row that is not "OK", green for "Plik utworzony".

#include "dialogs/E_OkCancelDlg.h"

#include <memory>

class TClientDataSet;
class TDataSource;
class TGridList;

class TEGeneruj_eDDDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEGeneruj_eDDDlg(QWidget *owner = nullptr);
    ~TEGeneruj_eDDDlg() override;

    // Reads the folder setting and the server's prepared rows. Raises the
    // database layer's error.
    void Prepare();
    // "Generuj eDD": the files, then the server's record and its message.
    void Generate();

    TGridList *GridEdd;
    TButton *ButtonGeneruj;
    [[nodiscard]] TClientDataSet *Rows() const { return m_rows.get(); }
    [[nodiscard]] QString Folder() const { return m_folder; }

private:
    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TDataSource> m_source;
    QString m_folder;
};

// Creates, prepares and shows the dialog; whether it ended with OK (it has
// no OK button: "Zamknij" ends it).
bool ExecuteGenerujEddDialog();
