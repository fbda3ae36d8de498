#pragma once
// TEMakeKPDoOperIdn ("Kreowanie operacji KP jako spłaty faktur"): a cashier
// pays sales one after another by their numbers (idn): "Szukaj..." finds
// the sale, shows its counterparty's credit situation and proposes what is
// left to pay; "Twórz KP..." makes the cash receipt for the amount through
// the cash module and goes back to the number.

#include "settlements/cashreceipt/KPForSale.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class TEMakeKPDoOperIdn : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Kreowanie operacji KP jako spłaty faktur");

    explicit TEMakeKPDoOperIdn(QWidget *parent = nullptr);

    // "Szukaj...": the document of the typed number; true when it may be paid (the amount panel shows).
    bool GoToPanelKwota();
    // "Twórz KP...": the receipt for the typed amount; true when it was made.
    bool DoKP();
    // "Wróć...": back to the number.
    void GoToPanelIdn();

    QStackedWidget *Panels;
    QLineEdit *EIdn, *EKwota;
    QPushButton *ButtonSzukaj, *ButtonTworz, *ButtonWroc;
    QCheckBox *CBNiePokazuj;
    QLabel *LFaktoring, *LKredyt, *LDni, *LWarning[3], *LDokument, *LKontrahent;
    [[nodiscard]] const TKPForSaleDoc &Document() const { return m_doc; }

private:
    void showDocument();
    TKPForSaleDoc m_doc;
};

// The dialog, modally.
void ExecuteMakeKPDoOperIdn(QWidget *parent);
