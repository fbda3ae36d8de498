#pragma once
// The copies dialogs the trade presenter shows before it prints:
//  - AskDocumentCopies ("Drukowanie dokumentów"): whether and in how many
//    copies the document and its warehouse document are printed;
//  - EditSectionCopies: which sections of a prepared request print, and in
//    how many copies each (one framed row per section; the dialog grows with
//    the rows up to MaxSectionDialogHeight and then scrolls).
// Both answer whether the user confirmed with OK; on cancel nothing the
// caller gave is changed.

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QSpinBox;
class TFRCollector;

// The document copies dialog (its controls are named for tests and pictures).
class TEOpngPrint : public QDialog {
    Q_OBJECT
public:
    explicit TEOpngPrint(QWidget *parent = nullptr);
    QCheckBox *CBDokument;
    QSpinBox *SEDokument;
    QLabel *LStatusDokument;
    QCheckBox *CBMagazyn;
    QSpinBox *SEMagazyn;
    QLabel *LStatusMagazyn;

protected:
    void showEvent(QShowEvent *event) override;
};

// The section copies dialog: built over a collector's sections.
class TSTZTMGPrintPresentDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int RowHeight = 58;
    static constexpr int HeadingHeight = 21;
    static constexpr int MaxHeight = 550;
    static constexpr int DialogWidth = 450;

    struct TSectionChoice {
        QString Descr;
        int Copies = 0;
        bool Active = false;
    };
    explicit TSTZTMGPrintPresentDlg(std::vector<TSectionChoice> &Sections, QWidget *parent = nullptr);

private:
    std::vector<TSectionChoice> &m_sections;
};

bool AskDocumentCopies(int &DocumentCopies, int &WarehouseCopies, bool &PrintDocument, bool &PrintWarehouse);
bool EditSectionCopies(TFRCollector &Collector);

// How the dialogs run (by default exec()); tests answer them instead.
std::function<int(QDialog &)> &PrintCopiesDialogExec();
