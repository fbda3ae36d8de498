#pragma once
// The counterparty frame of the classic document window's page " &2 Klient "
// (counterparty, NIP with its VAT-payer check, the bank account the document
// is paid to, the addresses linked to the document): the document header
// frame of the document editors' windows, which install it at start-up.
// Without it the page is not shown (the window's own counterparty and payer
// lists stay on its first page either way).

#include "services/ServiceRegistry.h"

#include <QString>

class QWidget;
class TDataSet;

class IClassicKontrahFrame {
public:
    virtual ~IClassicKontrahFrame() = default;
    // A frame bound to Header (its counterparty key kontrGUID) that shows
    // the addresses linked to the document DocumentGUID of table "opng";
    // owned by Parent. It writes the header only through the header's own
    // edit and post.
    virtual QWidget *NewFrame(TDataSet *Header, const QString &DocumentGUID, QWidget *Parent) = 0;
};

inline const QString ClassicKontrahPageCaption = QStringLiteral(" &2 Klient ");
// The installed frame maker; nullptr without the document editors' windows.
inline IClassicKontrahFrame *ClassicKontrahFrame() { return Services::Get<IClassicKontrahFrame>(); }
