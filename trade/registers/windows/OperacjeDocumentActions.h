#pragma once
// The operations register's corrections and documents made from documents,
// in the window's menu "Dane" and the grid's menu, under "Korekty" and
// "Dokumenty z dokumentów":
//   "Nowe tworzenie korekty dokumentu..." (a kind with a correction kind):
//     the correction on the edit copy ("KOR"), the wizard "KOREKTA", then
//     the edit-copy document window;
//   "Pokaż korekty tego dokumentu": the corrections of the current document
//     the person sees, one chosen opens in its editor ("Ten dokument nie był
//     korygowany." without any);
//   "Tworzenie korekty dokumentu magazynowego" (warehouse kinds): the
//     server's correcting warehouse document for a chosen warehouse;
//   the customer returns' actions (OperacjeReturnsActions.h);
//   "Stwórz FV do WZ", "Stwórz Paragon do WZ", "Stwórz Sp RU do WZ",
//     "Stwórz ST FE do WZ", "Stwórz ST UE do WZ" (not on a draft): a new
//     sale document on the edit copy filled from the current goods issue
//     note, then the edit-copy document window;
//   "Automatyczne generowanie FV do WZ": the automatic invoicing wizard of
//     the notes (ExecuteAutoInvoicesWizard), then the register read again;
//   "Sprzedaż bezpośrednia" (Ctrl+B): the wizard "Short.Paragon", then the
//     new receipt in the edit-copy document window;
//   "Czyszczenie stanu magazynu": the whole stock of a chosen warehouse
//     issued by an RW, a WZ or an MM (to another warehouse);
//   the warehouse notes from notes, the correction's and the internal
//     invoice's server calls, a new document like the current one, and the
//     MM, RW and copies made from the checked documents.
// Every server refusal or failure is shown; the register is read again
// after each call that made something.

class TFDBCSprzedaz;
class QAction;
class QMenu;

struct TOperacjeDocumentActions {
    QMenu *Korekty = nullptr;
    QMenu *Dokumenty = nullptr;
    QAction *InsertKorektaE = nullptr;
    QAction *ShowKorektyDoDoc = nullptr;
    QAction *KorektaDoDokMag = nullptr;
    QAction *InsertFVdoWZ = nullptr;
    QAction *InsertParagondoWZ = nullptr;
    QAction *InsertSpRUdoWZ = nullptr;
    QAction *InsertFEdoWZ = nullptr;
    QAction *InsertUEdoWZ = nullptr;
    QAction *CloneToMgWz = nullptr;
    QAction *CloneToMgPz = nullptr;
    QAction *CloneToMgWzZDostaw = nullptr;
    QAction *CloneToPzRw = nullptr;
    QAction *CloneToMgMm = nullptr;
    QAction *RWzOP = nullptr;
    QAction *CloneSelOper = nullptr;
    QAction *CloneOneOper = nullptr;
    QAction *KlonujFVwewnzUEiIM = nullptr;
    QAction *DokWZPZDoFin = nullptr;
    QAction *STZS = nullptr;
    QAction *CzyszczenieStanuMagazynu = nullptr;
};

// The actions' texts the user reads.
namespace OperacjeDocumentTexts {
inline constexpr const char *Finished = "Zakończono tworzenie dokumentu";
inline constexpr const char *AlreadyCloned = "Był już sklonowany MGWZ z tej dostawy.";
inline constexpr const char *OnlyZtUeIm = "Operacja dostępna tylko da dokumentów ZT UE oraz ZT IM.";
inline constexpr const char *ChooseWarehouse = "Wybór magazynu ";
inline constexpr const char *ChooseCorrectionWarehouse = "Wybierz magazyn";
inline constexpr const char *ChooseKind = "Wybierz rodzaj dokumentu";
inline constexpr const char *ChooseSourceWarehouse = "Wybierz magazyn źródłowy";
inline constexpr const char *ChooseTargetWarehouse = "Wybierz magazyn docelowowy";
inline constexpr const char *SameWarehouses = "Magazyny muszą być różne!";
inline constexpr const char *NoCorrections = "Ten dokument nie był korygowany.";
inline constexpr const char *ChooseCorrection = "Wybierz OK aby obejrzeć daną korektę dokumentu.";
}   // namespace OperacjeDocumentTexts

// Adds the actions to the window (owned by it).
TOperacjeDocumentActions AddOperacjeDocumentActions(TFDBCSprzedaz *Window);
