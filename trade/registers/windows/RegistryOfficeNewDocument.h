#pragma once
// A new registry-office document, started from the registry office's
// window: kind 104 ("ZP NN") without the kind choice, then the user says
// its direction ("Rodzaj dokumentu: " — "Dokument przychodzący",
// "Dokument wychodzący", "Umowa"), which becomes kancelaria_kierunek 1, 2
// or 3 of the new header; cancelling it refuses the document, and no
// editor opens. The document is then edited in the classic editor (the
// simplified registry-office editor is not in this version yet).

#include "trade/sales/SprzedRequestOBJ.h"

#include <QStringList>

// The documents' request guard with the direction asked after the insert.
class TKancelariaRequestOBJ : public TSprzedRequestOBJ {
    Q_OBJECT
public:
    static inline const QString DirectionPrompt = QStringLiteral("Rodzaj dokumentu: ");
    static const QStringList &Directions();

    using TSprzedRequestOBJ::TSprzedRequestOBJ;
    bool AfterAction() override;
};

// The registry office's kind and the groups its choice would offer (group 4).
constexpr int RegistryOfficeKind = 104;
constexpr unsigned RegistryOfficeGroups = 16;

// The new document as above; whether it was saved.
bool NewRegistryOfficeDocument();
