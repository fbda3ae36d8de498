#pragma once
// TEOpngSimpleEditDlg: "Uproszczona korekta danych" of a stored document,
// captioned with its number: a few header fields (or, in the dates mode,
// its three dates) changed without opening the document for editing. The
// document is locked for the dialog's life (another station's edit of it
// refuses the dialog; its editor cannot open meanwhile); OK has the server
// write what changed (TOpngSimpleEdit), with the right on the kind's key
// checked there; Cancel writes nothing. "…" beside the internal number
// takes the series' next number at once and leaves only OK.

#include <QDialog>

#include <memory>

class QDialogButtonBox;
class QPushButton;
class QWidget;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBInstantCheckBox;
class TDBKeyCombo;
class TJDBDateEdit;

class TEOpngSimpleEditDlg : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Uproszczona korekta danych");
    static inline const QString NumberQuestion =
        QStringLiteral("UWAGA! Po nadaniu numeru wewn. dokument musi zostać zapisany");
    static inline const QString NoNumberText =
        QStringLiteral("Dokument tego rodzaju nie ma numeracji wewnętrznej albo jej maska nie jest określona.");

    // Data: the document's row (TOpngSimpleEdit::Read), not owned; Dates:
    // the dates mode.
    TEOpngSimpleEditDlg(TClientDataSet *Data, bool Dates, QWidget *parent = nullptr);
    ~TEOpngSimpleEditDlg() override;

    QWidget *PanelMain, *PanelDates, *PanelKategorie;
    TDBEdit *ERodzajDowodu, *EOpis, *EWzorDekr, *ENrWewn, *ENrDokFin, *ENrListu, *EUwagi, *EDotyczy, *EInfo1;
    TDBKeyCombo *ERejestrVat, *ESposobPlatn;
    TDBKeyCombo *EKategoria[5];
    TJDBDateEdit *EDataVat, *EDataPlatnosci, *EDataRozliczenia, *EDataWplywu, *EDataWystaw, *EDataSprzed;
    TDBInstantCheckBox *CBSplitPayment;
    QPushButton *BtnNrWewn;
    QDialogButtonBox *Buttons;

    // "…": the internal number, then only OK closes the dialog.
    void AssignInternalNumber();
    // The document's row the dialog edits.
    TDataSet *Data() const;

private:
    std::unique_ptr<TDataSource> m_source;
};

// The dialog for the stored document of GUID; Mode TOpngSimpleEdit::DatesMode
// shows only its dates. True when OK wrote the document (the caller reads
// its row again); a refusal of the server is shown.
bool ExecuteOpngSimpleEdit(const QString &Mode, const QString &GUID);
