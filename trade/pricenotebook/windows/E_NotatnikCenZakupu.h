#pragma once
// TENotatnikCenZakupu ("Ustalanie cen na podstawie dokumentu przyjęcia FV lub
// PZ"): the purchase price notebook of one purchase document over
// TPurchasePriceNotebook. The user checks rows (the check column, Ctrl+T,
// Ctrl+U), types the price to set in "Ustal cenę" and writes the checked rows
// into the purchase price list or the counterparty's offer.

#include "trade/pricenotebook/PurchasePriceNotebook.h"

#include <QDialog>
#include <QString>

class QAction;
class QGroupBox;
class QStatusBar;
class TDataSource;
class TGridList;

class TENotatnikCenZakupu : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Ustalanie cen na podstawie dokumentu przyjęcia FV lub PZ");

    explicit TENotatnikCenZakupu(QWidget *owner = nullptr);
    ~TENotatnikCenZakupu() override;

    // Reads the document and fills the list.
    void Load(const QString &DocumentGuid);
    TPurchasePriceNotebook &Notebook() { return m_notebook; }

    QAction *ActionChngeWalute, *ActionExport, *ActionRefresh, *ActionShowCennik, *ActionWriteCenyZakupu, *ActionTag,
        *ActionUnTag, *ActionWriteCenyOferty;
    QGroupBox *BoxGeneral, *BoxPositions;
    TGridList *Grid;
    QStatusBar *StatusBar;

private:
    void setupColumns();
    void showCennik();
    void run(const std::function<void()> &Work);

    TPurchasePriceNotebook m_notebook;
    TDataSource *m_source;
};

// Makes the window for the document, shows it modally and frees it; the modal result.
int ShowPurchasePriceNotebook(const QString &DocumentGuid);
