#pragma once
// TFDBCZObrotyTowaru: the browse window of the goods turnover ("Zestawienia
// Obrotu Towaru", place 2070): the turnover's grid with its footer sums,
// the view combo (all turnover, one warehouse, sales below the minimum
// price, deliveries not used up), the period of entry dates, and a bottom
// panel with the related operations of the current position. The row's
// actions show the activity log of its document and jump to the goods
// item, the counterparty and the document; rows of temporary documents are
// drawn in the status colour.

#include "bases/F_DBChild.h"
#include "services/ServiceRegistry.h"

#include <QColor>


class QAction;
class QComboBox;
class TDZestawienia;
class TFGridList;
class TFRDP;

// Opens a stored document (opng.idn) in its editor: installed by the trade
// registers while their places are registered. Without it "Przejdź do
// operacji" is not offered.
class IStoredDocumentOpener {
public:
    virtual ~IStoredDocumentOpener() = default;
    virtual bool OpenStoredDocument(int Idn) = 0;
};
inline IStoredDocumentOpener *StoredDocumentOpener() { return Services::Get<IStoredDocumentOpener>(); }

class TFDBCZObrotyTowaru : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int PlaceId = 2070;

    // The module is not owned and must outlive the window.
    explicit TFDBCZObrotyTowaru(TDZestawienia *module, QWidget *owner = nullptr);
    // The window browsing the module's turnover statement (place 2070, closed
    // by its button), not shown; the caller owns it.
    static TFDBCZObrotyTowaru *CreateBrowsing(TDZestawienia *module, QWidget *owner = nullptr);

    TDZestawienia *Module;
    QComboBox *CBView;
    TFRDP *FRDP1;
    TFGridList *FGLPowiazane;
    QAction *ActionOkres;
    QAction *ActionShowLog, *ActionGoToGoods, *ActionGoToKontrah, *ActionGoToOper;
    // "Dokumenty związane z tą operacją": the documents attached to the
    // row's document come with the documents' area; until then it says so.
    QAction *ActionDokumenty;
    // The delivery choice keeps its view (the combo is not offered).
    bool ChoosingDelivery = false;

    void Activated() override;
    // The reports: "Raport" (the grid's report, 0) and "Wydruk nalepek" (1,
    // the labels of the row's document, which say they come with the
    // printing area).
    void InitChild() override;
    void ExecuteReportById(int id, int kind, const Variant &params) override;
    static QString NotYetText(const QString &what);
    // The window's settings ("FDBCZObrotyTowaru"): the chosen view, applied
    // when the statement did not choose its own (a warehouse given with a
    // counterparty, the delivery choice), and the related operations' grid
    // layout ("GLPowiazane").
    void LoadSettings() override;
    void SaveSettings() override;
    static inline const QString SettingsKey = QStringLiteral("FDBCZObrotyTowaru");
    // The footer follows the shell's sums.
    void ShellChanged() override;
    // Asks for the period of entry dates and refreshes.
    void ChoosePeriod();
    // The row's document's activity log; the goods item, counterparty or
    // document of the row in its own window (a statement made for one goods
    // item closes first).
    void ShowOperationLog();
    void GoToGoods();
    void GoToKontrah();
    void GoToOperation();

    // The background of rows of temporary documents.
    static inline const QColor TemporaryRowColour = QColor(0xFF, 0xF2, 0xCC);

private:
    // The row's field as text (empty without a row).
    QString rowValue(const QString &field) const;
    void leaveForJump();
};
