#pragma once
// TEEksportPrzelewow: the export of transfers to the bank from the
// settlements window ("Eksport przelewów elektronicznych..."). The user
// picks the documents in the list ("Wybierz dokumenty do przelewów"); each
// payee's account is checked against the register of VAT payers'
// accounts, and a row whose check failed is exported only when the user
// confirms it; the split-payment documents are marked in a second step;
// the own bank account is chosen; the rows are reviewed with their amounts
// editable ("Edycja pozycji eksportu do banku"); the bank's file is
// written where the user chose, and only then are the documents marked as
// sent, by the server. An account exported by the server (byCall) has its
// rows prepared, checked and marked by the server's export.

#include "settlements/transfers/TransferSource.h"

class TFDBCRozrachunki;

class TEEksportPrzelewow {
public:
    explicit TEEksportPrzelewow(TFDBCRozrachunki *Window);
    // Runs the export; true when a file was written.
    bool Execute();

    static inline const QString ChoiceCaption = QStringLiteral("Wybierz dokumenty do przelewów");
    static inline const QString ReviewCaption = QStringLiteral("Edycja pozycji eksportu do banku");
    static inline const QString NoDataText = QStringLiteral("Brak danych do wykonania przelewu...");
    static inline const QString NoBankText = QStringLiteral("Nie określono banku, z którego mam dokonać przelewów");
    static inline const QString NoRightText = QStringLiteral("Brak uprawnienia: Zelto_Przelewy\rOperacja anulowana.");
    static inline const QString ErrorsCaption = QStringLiteral("Podczas przygotowania natrafiono na następujące błędy");
    static inline const QString SplitCaption = QStringLiteral("Zaznacz dokumenty typu Split Payment");

private:
    QStringList chosenDocuments();
    bool confirmAccounts(std::vector<TTransferCandidate> &Candidates);
    bool markSplitPayment(std::vector<TTransferCandidate> &Candidates);
    bool chooseBank(TOwnBankAccount &Bank);
    bool review(TTransferExport &Export);
    bool reviewServer();
    bool askFile(const QString &Pattern);
    bool writeFile(const QByteArray &Bytes);
    void saveErrors(const QStringList &Errors);

    TFDBCRozrachunki *m_window;
    TTransferSource m_source;
    QString m_savedFile;
};
