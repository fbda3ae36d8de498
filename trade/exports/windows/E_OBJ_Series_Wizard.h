#pragma once
// TEOBJ_Series_Wizard "Wizard obiektów seryjnych": the invoices checked in
// the operations register become a series of electronic documents on the
// server (TObjSeries), whose files (PDF, EDI XML) are made, then signed by
// an outside program, mailed to the counterparties or saved into a folder.
// Ten pages; the mode chooses which of them stay enabled:
//   0 every page; 1 from "Tworzenie dokumentów" on (and the documents and
//   duplicates pages when the register has checked rows); 2 the signature
//   and sending pages; 3 the sending pages; 4 the documents, duplicates
//   and electronic-documents pages (files saved into a folder).

#include "dialogs/E_WizardPersist.h"

#include "trade/exports/ObjSeries.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QWidget;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TGridList;

class TEOBJ_Series_Wizard : public TEWizardPersist {
    Q_OBJECT
public:
    enum TSeriesPage : int {
        JvWP_Wstaw_Lista = 0,
        JvWP_Wstaw_Duplikaty,
        JvWP_Wstaw_END,
        JvWP_BLOB_Lista,
        JvWP_BLOB_END,
        JvWP_Podpis_Lista,
        JvWP_Podpis_END,
        JvWP_Wyslij_Lista,
        JvWP_WyslijSetBody,
        JvWP_Wyslij_END
    };
    static inline const QString EdiFolderKey = QStringLiteral("EDI_Katalog_plikow");
    static inline const QString NothingToMakeMessage =
        QStringLiteral("Brak dokumentów serii do wygenerowania.\nZaznacz faktury w rejestrze operacji i uruchom "
                       "kreator ponownie.");

    TEOBJ_Series_Wizard(int Mode, TDataSet *RegisterRows, QWidget *owner = nullptr);
    ~TEOBJ_Series_Wizard() override;

    [[nodiscard]] int Mode() const { return m_mode; }
    // The preparation Execute runs first (the server's list, the pages of
    // the mode); false when a server call failed (the user was told).
    bool Prepare() { return InitWizard(); }
    [[nodiscard]] TObjSeries &Series() { return m_series; }
    // The lists (nullptr until opened).
    [[nodiscard]] TClientDataSet *Documents() const { return m_docs.get(); }
    [[nodiscard]] TClientDataSet *Duplicates() const { return m_dups.get(); }
    [[nodiscard]] TClientDataSet *Electronic() const { return m_blob.get(); }
    [[nodiscard]] TClientDataSet *ToSign() const { return m_sign.get(); }
    [[nodiscard]] TClientDataSet *ToSend() const { return m_send.get(); }

    TGridList *GridDocuments, *GridDuplicates, *GridElectronic, *GridSign, *GridSend;
    QRadioButton *RGWstawEnd_Tworz, *RGWstawEnd_Rezygnuj;
    QRadioButton *RGBlobEnd_Podpis, *RGBlobEnd_Wyslij, *RGBlobEnd_Zapisz, *RGBlobEnd_Rezygnuj;
    QRadioButton *RGPodpisEND_Wyslij, *RGPodpisEND_Rezygnuj;
    QLineEdit *EPath;
    QLabel *LPath, *LLegend, *LBlobTitle, *LOpis;
    QWidget *PanelProgress, *PanelBlobChoice;
    QProgressBar *ProgressBar;
    QLineEdit *ETemat;
    QPlainTextEdit *MBody;

    // Makes the files of the checked rows of the electronic-documents list
    // and stores them; the number of documents produced.
    int ProduceFiles();
    // Writes the files of the checked rows of the electronic-documents list
    // into their target folders; the number of files written.
    int SaveFilesToFolder();
    // The signature round: files out to the signing folder, the user's OK,
    // the signed files back. Sending: one mail per checked row.
    void SignFiles();
    void SendFiles();
    // Space on a list: the current row's check turned over, then the next row.
    void ToggleChecked(TDataSet *Rows);

protected:
    bool InitWizard() override;
    bool FinishWizard() override;
    bool NextButtonClick(int index) override;
    void ActivatePage() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadDocuments();
    void setList(TGridList *Grid, TDataSource *Source, std::unique_ptr<TClientDataSet> &Slot,
                 std::unique_ptr<TClientDataSet> Rows, const QList<std::pair<QString, QString>> &Shown);
    void blobChoiceChanged();
    void enterElectronicPage();
    QList<int> checkedIdns(TDataSet *Rows) const;

    int m_mode;
    TDataSet *m_registerRows;
    TObjSeries m_series;
    bool m_produced = false;
    std::unique_ptr<TClientDataSet> m_docs, m_dups, m_blob, m_sign, m_send;
    std::unique_ptr<TDataSource> m_docsSource, m_dupsSource, m_blobSource, m_signSource, m_sendSource;
};

// Runs the wizard in the mode over the register's rows (their "checked"
// column); the result is not needed by the register.
void ExecuteObjSeriesWizard(int Mode, TDataSet *RegisterRows);
// The file-open dialog of a signed invoice file; the name chosen (empty
// when cancelled).
QString ChooseSignedInvoiceFile();
