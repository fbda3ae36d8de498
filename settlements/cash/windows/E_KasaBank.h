#pragma once
// TEKasaBank: the editor of one cash document (KP, KW, cash opening
// balance) or one bank statement line (WN, MA, the opening balances). The
// kind and one amount (a receipt's or a payment's, an opening balance's
// signed one), the date, the report (cash: the desk's current one, given by
// the server) or statement number and position, the counterparty, the
// description, the FK account (its prefix proposes the settlement mark) and
// the remarks, the second FK account of a payment ("Drugie_konto_w_KW")
// and the category columns. "Zapisz" saves through the controller (the server numbers
// the document); with "kontrola_salda_kasy" a KP/KW that would take the
// report's balance below zero is refused. "Selekcja dokumentów do
// rozliczeń" (F11) saves the document and opens its settlement dialog.
// "Drukuj KP/KW" saves and prints the voucher; a new KP or KW saved with
// "Zapisz" prints its voucher when the firm's settings ask for it
// (CashVoucherPrint).

#include "settlements/cash/KasaBankController.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class TEKasaBank : public QDialog {
    Q_OBJECT
public:
    // The controller is not owned. A new line when Line has no key.
    TEKasaBank(TINgPoCOMKasaBank *Controller, const TKasaBankLine &Line, QWidget *parent = nullptr);

    // The line as the editor holds it (after a save: as the server stored it).
    [[nodiscard]] const TKasaBankLine &Line() const { return m_line; }
    // Takes the controls into the line, checks and saves; true when saved
    // (the refusal was shown otherwise and the editor stays open).
    bool Save();
    // Saves (when needed) and opens the settlement dialog of the document.
    void SelectDocumentsToSettle();
    // Saves and prints the voucher of a KP or KW ("Drukuj KP/KW").
    void PrintVoucher();

    // The documents a new line settles when it is first saved (a payment
    // made for them), in order.
    QStringList Partners;

    // Shows the line without saving it (a posted document the user may not
    // change): the fields read-only, no "Zapisz".
    void SetViewOnly();
    [[nodiscard]] bool ViewOnly() const { return m_viewOnly; }
    // "Drugie_konto_w_KW": the second FK account of a KW or a bank payment.
    bool SecondAccount = false;

    QLabel *LRegister, *LNrDokKas, *LNumberCaption;
    QComboBox *CBRodzaj, *CBKontrahent;
    QDateEdit *EDataWystaw;
    QLineEdit *ENrRaportu, *EKwota, *EOpis, *EKontoFK, *EKontoFK2;
    // The five category columns (a column without values is not shown).
    QComboBox *CBKatCol[5];
    QSpinBox *EPozycja;
    QCheckBox *CBRozrachunek, *CBBlokadaFifo;
    QPlainTextEdit *MUwagi;

    static inline const QString CashCaption = QStringLiteral("Dokument kasowy");
    static inline const QString BankCaption = QStringLiteral("Pozycja wyciągu bankowego");

private:
    void fillKinds();
    void showLine();
    bool takeControls(QString &Error);
    void kindChanged();
    TINgPoCOMKasaBank *m_controller;
    TKasaBankLine m_line;
    std::vector<TPartyItem> m_parties;
    std::vector<TCategoryColumn> m_categories;
    QPushButton *m_save = nullptr;
    QFormLayout *m_form = nullptr;
    bool m_viewOnly = false;
    bool m_wasNew = false;    // a new document when the editor opened
    bool m_printed = false;   // its voucher printed by hand already
};

// Opens the editor modally for the line; true when it was saved (Line then
// holds what the server stored); ViewOnly shows it without saving.
bool EditKasaBankLine(TINgPoCOMKasaBank *Controller, TKasaBankLine &Line, QWidget *parent, bool ViewOnly = false);
