#pragma once
// TERozrachunki: the editor of one settlement document (RO: receivables and
// payables typed by hand, their corrections, interest notes, repayments).
// Page "Rozliczenie...": the counterparty, the amount (a negative one turns
// RO WN into RO-WN and RO MA into RO-MA, a positive one back), the dates,
// the number, the description, the settlement group and "Podlega
// rozliczeniom" (repayments only), split payment and the FK account with
// "Pobierz konto kontrahenta" (Shift+F12); page "Uwagi": the remarks.
// "Zapisz" saves through the server (rozrach_dokument_zapisz), which judges
// the rights, closed periods and posted marks; a refusal is shown and the
// editor stays open. "Selekcja dokumentów do rozliczeń" (F11) saves and
// opens the settling dialog of the document.

#include "settlements/rodocument/RODocument.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TSQLConnection;

class TERozrachunki : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Dokument rozrachunkowy");
    // The connection is not owned. A new document when Data has no key.
    TERozrachunki(TSQLConnection *Connection, const TRODocumentData &Data, QWidget *parent = nullptr);

    [[nodiscard]] const TRODocumentData &Data() const { return m_data; }
    // Whether a save landed on the server (the settling selection saves too).
    [[nodiscard]] bool WasSaved() const { return m_saved; }
    // Takes the controls, saves on the server; true when saved.
    bool Save();
    // The amount's sign turns the kind (as leaving the amount field does).
    void AmountLeft();
    // The counterparty's FK account into the document's.
    void TakeCounterpartyAccount();
    // Saves and opens the settling dialog.
    void SelectDocumentsToSettle();

    QTabWidget *Pages;
    QComboBox *CBRodzaj;
    QComboBox *CBKontrahent;
    QLineEdit *EZaplacono;
    QLabel *LKwota;
    QDateEdit *EDatawystaw, *EDataplatnosci, *EDataplatnosci_oczekiwana;
    QLineEdit *ENrdokfin, *EOpis, *EKontofk;
    QComboBox *CBGrupaRozrach;
    QCheckBox *CBRozrachunek, *CBSplitPayment;
    QPlainTextEdit *MUwagi;
    QLabel *LStan;

private:
    bool takeControls(QString &Error);
    void showData();
    void kindChanged();

    TSQLConnection *m_connection;
    TRODocumentData m_data;
    std::vector<TROParty> m_parties;
    bool m_saved = false;
};

// Opens the editor for a stored document (Key) or a new one of the kind
// (empty Key); true when it was saved. Key, when given, receives the saved
// document's key.
bool ExecuteRozrachunkiEditor(QString &Key, int Rodzaj, QWidget *parent);
