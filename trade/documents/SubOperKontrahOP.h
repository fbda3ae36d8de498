#pragma once
// TSubOper_KontrahOP: the counterparty sub-object of a document controller.
// When the user picks a document's counterparty it reads the card, refuses a
// counterparty with blocked sales on an issue (the field is cleared), checks
// the credit limits and the unsettled advance payments, and copies the
// card's data into the header. The base's three flags are the acceptance of
// the last choice (OptionA), the refusal on an exceeded limit (OptionB) and
// whether limits are checked (OptionC).

#include "trade/documents/ShellOperacjePersistant.h"

class TField;

class TSubOper_KontrahOP : public TSubOper_Kontrah {
public:
    static inline const QString BlockedText = QStringLiteral(
        "Kontrahent: %1\rSymbol: \"%2\"\rMa zablokowaną sprzedaż w systemie!\rW celu umożliwienia sprzedaży należy "
        "zdjąć blokadę w karcie tego kontrahenta.");

    bool &Accepted() { return OptionA; }
    bool &RefuseOnLimit() { return OptionB; }
    bool &CheckLimits() { return OptionC; }
    QString KontrGUIDText;   // the last accepted counterparty
    bool Refused = false;    // the last change was refused

    int GetKlasaRabatowa() const { return m_klasaRabatowa; }
    void SetKlasaRabatowa(int Value) { m_klasaRabatowa = Value; }
    // Copies the card (one row of the card query) into the header after the
    // blocked-sales and limit checks.
    virtual void ApplyKontrahToHeader(TDataSet *Card, TField *Sender, bool WriteHeader, TDataSet *Header);
    // Reads the card of the sender's value and applies it; whether the
    // counterparty was accepted (false when another change runs).
    virtual bool KontrGUIDChange(TField *Sender, TDataSet *Header, bool WriteHeader);

    // The card query, restricted to one GUID (bound).
    static QString CardSQL();

private:
    int m_klasaRabatowa = 0;
};

// True while a counterparty change of a document runs (changes started by
// its own writes to the header are ignored).
bool &KontrGUIDChangeRunning();
