#pragma once
// The cash voucher (KP, KW) of a saved cash document through the
// settlements' presenter ("R_KPKW"): printed by hand from the cash editor
// and the cash register, and after a new document was saved when the
// firm's settings ask for it: Wydruki\KPKW\"Drukowac_KPKW_po_zarejestrowaniu"
// 1 or Wydruki\KPKW\"Drukuj KP_KW po operacji splaty" on, and
// Wydruki\FV\"Drukuj FV w FR3" on (the default); the kind's PrintAutomat
// (operdoc) then says 0 no print, 2 ask "Czy wydrukować dokument KP/KW ?",
// anything else print.

#include "services/AppServices.h"

#include <QString>
#include <functional>
#include <memory>

class IPresentRep;

namespace CashVoucherPrint {

inline const QString Scenario = QStringLiteral("R_KPKW");
inline const QString Question = QStringLiteral("Czy wydrukować dokument KP/KW ?");
inline const QString NotAVoucher =
    QStringLiteral("Dowód kasowy drukuje się dla dokumentu KP albo KW: wskaż go na liście.");

// Whether a kind has a voucher (KP 20, KW 21).
bool HasVoucher(int Rodzaj);
// What the settings and the kind's PrintAutomat want after a new
// document of the kind was saved: 0 nothing, 1 print, 2 ask.
int AfterSaveRule(int Rodzaj);
// The voucher of the saved document; false when nothing was printed
// (its message shown).
bool Print(const QString &GUID, int Rodzaj, TPresentMode Mode);
// After a new document was saved: printed as AfterSaveRule says; true when printed.
bool PrintAfterSave(const QString &GUID, int Rodzaj);
std::function<std::unique_ptr<IPresentRep>()> &Make();

}   // namespace CashVoucherPrint
