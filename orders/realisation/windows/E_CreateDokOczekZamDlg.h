#pragma once
// TECreateDokOczekZamDlg "Tworzenie dok. oczekującego do zam": the
// customers' orders the server offers for a pending financial document
// ("Nr zamówienia", "Termin realizacji", "Kontrahent"), ticked with Space;
// OK makes the document of each ticked order on the server and exports it
// through its default printout, with the progress window.

#include "dialogs/E_OkCancelDlg.h"

#include <memory>

class TClientDataSet;
class TDataSource;
class TGridList;

class TECreateDokOczekZamDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString DialogCaption = QStringLiteral("Tworzenie dok. oczekującego do zam");

    explicit TECreateDokOczekZamDlg(QWidget *owner = nullptr);
    ~TECreateDokOczekZamDlg() override;

    // The offered orders read. Raises the database layer's error.
    void Prepare();
    // The rows shown (the dialog owns them): Prepare's from the server.
    void ShowRows(std::unique_ptr<TClientDataSet> Rows);
    [[nodiscard]] TClientDataSet *Rows() const { return m_rows.get(); }
    // Space: the current row ticked or not, then the next row.
    void ToggleCurrent();
    // The ticked orders' documents and printouts, in the progress window;
    // the number made (a server error stops the walk and is shown).
    int CreateDocuments();

    TGridList *FGLDok;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

// Runs the dialog; true when OK was pressed (the documents then made).
bool ExecuteCreateDokOczekZam();
