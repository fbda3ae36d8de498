#pragma once
// TESprzedaz: the classic editor of a sales, purchase or warehouse document
// on the sales controller of the document data module: the counterparty
// and payer, the warehouse, a typed financial number, and the positions
// (goods, quantity, net price) added and removed in a list that shows
// their values and the document's totals. "Zapisz w bazie i zamknij" saves
// the document through the controller (the checks, the stock check with its
// dialogs, then the writes in one transaction) and closes the window when
// the save was applied; a refused or failed save keeps the window open
// with what the user entered.

#include "trade/documents/PositionCalculator.h"

#include "bases/EData.h"

#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableView;
class TDBEdit;
class TDBKeyCombo;
class TFieldDataLink;
class TClientDataSet;
class TDataSet;
class TDataSetTableModel;
class TDSprzedaz;
class TSQLConnection;
class TFRVat;
class TINgPoCOMSprzed;
class TRequestOBJ_;
class TShellKorektaPo;
class TESprzedazPages;
class TESprzedazUwagi;
class TESprzedazWarunki;
class TESprzedazNewVat;
class TEditNgVat;
struct TNgTransact;

class TESprzedaz : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Dokument");
    static inline const QString SavedText = QStringLiteral("Zapisano dokument %1.");
    static inline const QString PriceListText = QStringLiteral("z cennika");
    static inline const QString NoListPriceText =
        QStringLiteral("Cennik nie podaje ceny tego towaru dla kontrahenta dokumentu.\rWpisz cenę netto.");
    static inline const QString ProductFeeQuestion = QStringLiteral("Czy przepisywać opłatę produktową?");
    static inline const QString NoInternalNumberText =
        QStringLiteral("Dokument tego rodzaju nie ma numeracji wewnętrznej albo jej maska nie jest określona.");

    explicit TESprzedaz(TINgPoCOMSprzed *Controller, QWidget *owner = nullptr);
    ~TESprzedaz() override;

    TDBKeyCombo *EKontrahent, *EPlatnik, *EMagazyn;
    TDBEdit *ENrDokFin;
    // "Nadaj numer wewnętrzny": the next number of the document's internal
    // series (TDSprzedaz::AssignInternalNumber), shown beside the number.
    QPushButton *BtnNrWewn;
    QLabel *LNrWewn;
    // The document's GTU codes ("Kody GTU..." checks them on the list of
    // the codes) and its additional JPK data ("Dane do JPK...").
    TDBEdit *EJpkGtu;
    QPushButton *BtnKodyGTU, *BtnDaneJPK;
    // "Typ dokumentu:" (the JPK types of the document's group) and "Kody
    // transakcji" (the JPK transaction codes of the group, into jpkflags).
    TDBKeyCombo *ETypDokJpk;
    TDBEdit *EJpkFlags;
    QPushButton *BtnKodyTransakcji;
    QComboBox *ETowar;
    QDoubleSpinBox *EIlosc, *ECena;
    QPushButton *BtnDodaj, *BtnUsun;
    // "Edytuj pozycje...": every position in the positions editor (its grid,
    // commands on tagged positions, split, imports, stock and prices of
    // the goods); the totals follow when it closes.
    QPushButton *BtnPozycje;
    void EditPozycje();
    // An invoice for warehouse documents (fvrudowz): "Edytuj po&zycje..."
    // chooses the WZ/PZ documents whose positions it takes over (the dialog
    // "Wybierz dokumenty jako załączniki", applied to the positions; the
    // save links them); "Edytuj poz. WZ/PZ..." (shown on such an invoice
    // only) opens the positions editor on them.
    QPushButton *BtnPozycjeWZPZ;
    void AttachWarehouseDocuments();
    QTableView *GridPozycje;
    QLabel *LSumy;
    // How the positions are valued: the firm's price decimals (the document
    // settings' "CenyPrecision", "CenyPrecisionWalutowe" in a foreign
    // currency) and whether the product fee enters the net value (setting
    // "naliczanie_oplaty_produktowej"; a new sale asks, see below).
    TCalcSettings CalcSettings;
    // The page "Tabelka VAT": the header's VAT fields and the table by rate.
    TFRVat *FrameVat;
    // The page "Dane dokumentu": payment, rate, job order, a correction's
    // reason, the VAT not deducted.
    TESprzedazPages *PageDane;
    // The page " &3 Uwagi ": information lines, what it concerns, remarks.
    TESprzedazUwagi *PageUwagi;
    // " &2 Klient ": the document header frame for a kind with a
    // counterparty, where the document editors' windows are installed
    // (else nullptr). Disabled under the corrected-positions lock, but
    // for an administrator.
    QWidget *FrameKontrah = nullptr;
    // "Lokalizacja" under the frame: the document's location (areaGUID),
    // one of its counterparty's locations, offered again when the
    // counterparty changes.
    TDBKeyCombo *EArea = nullptr;
    void LoadAreas();
    // "&5 Warunki dostawy", with "EdycjaWarunkowDostawy" only (else nullptr).
    TESprzedazWarunki *PageWarunki = nullptr;
    // "New vat", when both edit-table switches of the main window are on
    // (else nullptr): the VAT table the server counts from the positions
    // kept in the edit tables, counted again after the positions editor
    // and, when the page is shown, after the window's own position changes.
    TESprzedazNewVat *PageNewVat = nullptr;
    // "Dopisz Nr dok. fin do opisu" (menu "Edycja"): the number after the
    // description. F2 stays the window's cell editing.
    QAction *ActionNrDokFin2Opis;
    // "Zmień magazyn źródłowy" and "Zmień magazyn docelowy" (menu "Dane"):
    // the whole document's issuing or receiving warehouse
    // (TINgPoCOMSprzed::ChangeMagazyn). Offered to an administrator, on a
    // draft, or with a level above 0 of "zmiana_mag_w_edycji_operacji";
    // never on a document opened read-only.
    QAction *ActionChangeSource, *ActionChangeDest;
    // "Zmień walutę" (off under the corrected-positions lock), "Zmień walutę rozliczeń".
    QAction *ActionChangeWaluta, *ActionChangeWalutaRozliczen;
    // Windows of areas not in this version, each telling the user which
    // module it needs instead of doing nothing: "Selekcja pozycji
    // zamówień" (menu "Dane", off under the corrected-positions lock; the
    // orders module), "Selekcja dok. do rozliczeń" (menu "Dane", kinds with
    // a settlement side; the settlements module) and "Podgląd dokumentu"
    // (Ctrl+Shift+O, menu "Plik"; the office documents place).
    QAction *ActionShowZmPo, *ActionSelekcjaRozliczen, *ActionViewDoc;
    // "Włącz Tryb Autoryzacji", "Wyłącz Tryb Autoryzacji" (menu "Dane"):
    // the logged user's authorisation mode (another user's login and
    // rights) and back to the normal mode.
    QAction *ActionTrybAutoryzacjiOn, *ActionTrybAutoryzacjiOff;
    // A new receipt the user starts takes the counterparty the setting
    // "UstawDomyslnyKontrahDlaSTZS" names, when "PokazOknoWyboruKontrahDlaSTZS"
    // ("E_Sprzedaz", default on) is off and the counterparty exists.
    // Choosing a counterparty whose contract ended (data_waznosci_umowy_do
    // before today, status 0) warns with ContractTitle and ContractText,
    // with the setting "Kontrah_nr_umowy_widoczny".
    static inline const QString ContractTitle = QStringLiteral("                   U W A G A !");
    static inline const QString ContractText = QStringLiteral("NIEAKTUALNA umowa wybranego kontrahenta");
    void WarnOfExpiredContract();
    static inline const QString OrdersModuleCaption = QStringLiteral("Zamówienia");
    static inline const QString SettlementsModuleCaption = QStringLiteral("Teczka rozrachunków");
    static inline const QString DocumentsPlaceCaption = QStringLiteral("Dokumenty");
    static inline const QString WarehouseChangeRight = QStringLiteral("zmiana_mag_w_edycji_operacji");
    // A stored document some of whose positions were corrected by a
    // correction kind (not a delivery difference, 64, 65, 66 or 70): its
    // positions, rate and counterparty are not edited (an administrator
    // keeps the counterparty). Decided once, when the window shows.
    bool CorrectedLock = false;
    static inline const QString CorrectedLockText =
        QStringLiteral("UWAGA!\rDokument ten posiada pozycje, które były już korygowane.\rEdycja pozycji takiego "
                       "dokumentu nie jest możliwa.\rNiektóre funkcje okna edycji również nie będą dostępne.");
    static inline const QString CorrectedLockAdminText =
        QStringLiteral("UWAGA !\rJako admin warunkowo masz dostęp do edycji.");
    static inline const QString NoKontrahentForPositionsText = QStringLiteral("Nie został przypisany kontrahent!");

    // A position of the goods with the quantity and net price, valued by
    // the position calculator at the goods' VAT rate. A price of 0 takes
    // the price list's price and discount for the document's counterparty
    // (the controller's price calculator); without one nothing is added and
    // the user is asked to type the price.
    void AddPozycja(const QString &GoodsGUID, double Ilosc, double Cena);
    // The positions priced again for the counterparty, then valued.
    void RecalcPrices();
    // The current position, unless it may not be deleted.
    void DeletePozycja();
    // The totals caption from the header.
    void UpdateSumy();

    bool ApplyUpdates() override;
    // The saved document's printout through the trade documents' presenter
    // (NewPresentRep): the scenario "STZTMGZM_FV" for a document with a
    // financial number, else "STZTMGZM_WZ"; the presenter offers the
    // scenario's alternatives and takes the station's printers. A document
    // with changes not yet saved is not printed (UnsavedPrintText).
    // "Drukuj..." and "Podgląd wydruku" of the window's menu, and its
    // "Zapisz wydruk jako PDF..." (to the folder of the setting
    // "PrintOutputPath" of "Wydruki", else one the user picks) and "Wyślij
    // wydruk e-mailem...".
    void PresentDocument(TPresentMode Mode);
    static inline const QString UnsavedPrintText =
        QStringLiteral("Dokument ma niezapisane zmiany. Zapisz go (Ctrl+F9) przed wydrukiem.");
    QAction *ActionPrintPdf, *ActionPrintMail;
    // "Korekta dokumentu..." of a stored document whose kind is corrected
    // by a correction kind: the correction in a window of its own
    // (EditNewCorrection); hidden elsewhere.
    QAction *ActionKorekta;
    QString CorrectableGUID;   // the stored document ActionKorekta corrects
    // Operations on the stored document, run once its window has closed
    // and let it go (the window must hold no changes): "Anuluj dokument
    // korektą zerującą..." (kinds with a correction kind), "Przelicz
    // wartości dokumentu" and, for a correction, "Zmień datę otrzymania
    // potwierdzenia...", "Oznacz jako wysłany" and "Wyczyść status" (with
    // the status rights), and "Zwrot z notatnika zwrotów kontrahenta" while
    // the document's counterparty has goods in the returns notebook
    // (TDSprzedaz::CreateReturnDocument), and for a receipt "Drukuj
    // paragon fiskalny" (TDSprzedaz::PrintFiscalReceipt). Hidden for a new
    // document.
    enum TStoredOperation {
        soNone,
        soCancel,
        soReconcile,
        soConfirmationDate,
        soSent,
        soClearStatus,
        soReturn,
        soFiscalReceipt
    };
    QAction *ActionAnuluj, *ActionPrzelicz, *ActionDataPotw, *ActionWyslany, *ActionWyczyscStatus, *ActionZwrot,
        *ActionParagon;
    static inline const QString NothingToReturnText =
        QStringLiteral("Kontrahent nie ma w notatniku zwrotów towarów, które zostały mu wydane i można je przyjąć.");
    TStoredOperation PendingOperation = soNone;
    static inline const QString OperationUnsavedText =
        QStringLiteral("Dokument ma niezapisane zmiany. Zapisz je lub odrzuć przed tą operacją.");
    // "Wydruk seryjny dokumentów...": the documents ticked for serial
    // printing (ShowSerialPrintWindow).
    QAction *ActionWydrukSeryjny;

    // A correction's page "Pozycje korekty": one row per corrected
    // position with its quantity and net price before this correction
    // (after the earlier ones) and after it. The user picks a row, types
    // what it is now and presses "Zmień pozycję": the row is valued and its
    // difference written into the correction's position; the totals
    // follow. Rows is not owned and outlives the window.
    void ShowCorrectionRows(TShellKorektaPo *Rows);
    // The current correction row changed to the quantity and net price.
    void ChangeCorrectionRow(double Ilosc, double Cena);
    QTableView *GridKorekta = nullptr;
    QDoubleSpinBox *EKorIlosc = nullptr, *EKorCena = nullptr;
    QPushButton *BtnKorZmien = nullptr;
    // "Edytuj pozycje korekty...": the rows in the correction position
    // editor (was, is and the difference of every value); with the new
    // correction tables switched on (main window's menu) a correction whose
    // kind type is 1 and which is not a delivery difference opens the
    // banded editor of all rows at once (TEOppo_corr).
    bool UsesBandedCorrectionEditor() const;
    QPushButton *BtnKorPozycje = nullptr;
    static inline const QString CorrectionRowsCaption = QStringLiteral("P&ozycje korekty");
    void ExecutePresent(QObject *Sender, TGUIPresentType Type) override;
    // A document the user has not touched since the window opened closes
    // without the question whether to keep the changes: what the document
    // holds then came from its preparation, and it is dropped.
    void CloseQueryData(bool &CloseAllowed) override;

protected:
    void AfterShowData() override;
    // The page shown and whether it is remembered by itself go to the next
    // document window of the session.
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void editPositions();
    void applyCorrectedLock();
    void applyDefaultReceiptKontrahent();
    bool m_defaultPartyDecided = false;
    // A new document of kinds 11 to 14 or 70 the user started chooses its
    // job order when the window shows, with "wybor_nr_zlecenia_w_operacji".
    void applyNewJobOrderChoice();
    bool m_jobOrderDecided = false;
    void applyWarehouseChange();
    bool m_lockDecided = false;
    void valuePozycja(TDataSet *po);
    // Every position valued at its price, then the VAT table and totals.
    void revaluePositions();
    // The status bar's position: the current position of the positions list.
    void updatePositionStatus();
    // "Drukuj..." and "Podgląd wydruku" offered while the header has a row.
    void updatePrintActions();
    // The internal number beside the document's number.
    void showInternalNumber();
    // The header's values and the positions' count when the window opened.
    bool untouched() const;
    QList<Variant> m_shownHeader;
    int m_shownPositions = -1;
    TINgPoCOMSprzed *m_ctrl;
    TDataSource *m_poSource;
    TDataSetTableModel *m_model;
    TShellKorektaPo *m_corrRows = nullptr;
    // The server's VAT table of a document kept in the edit tables
    // (nullptr for others); stale after a position change until counted.
    std::unique_ptr<TEditNgVat> m_newVat;
    bool m_newVatStale = false;
    std::unique_ptr<TFieldDataLink> m_areaLink;
    void refreshNewVat();
    std::unique_ptr<TClientDataSet> m_gtuCodes;
    TDataSource *m_corrSource = nullptr;
};

// A new document of the kind (the parameters chosen in the kind choice)
// edited in the classic editor on the document data module's controller
// (a module of its own when the application has none). With the setting
// "naliczanie_oplaty_produktowej" on, a new document of kind 0, 1, 2, 27 or
// 52 asks TESprzedaz::ProductFeeQuestion (Yes preselected) and the answer
// says whether its positions take the product fee; other kinds take none.
// Whether it was saved. A place's request Guard (not owned), when given,
// prepares and checks the document before and after the insert (it may
// refuse it: nothing is shown then).
bool EditNewSalesDocument(const TNgTransact &Params, TRequestOBJ_ *Guard = nullptr);

// The stored document of the GUID (a sales, purchase or warehouse document)
// in the classic editor on the document data module's controller: loaded by
// the controller's edit action, which opens it read-only where the closing
// dates, attached documents, its status or another station's edit say so.
// False when the controller refused to load it; else whether it was saved.
// A place's request Guard (not owned) checks the document after it is
// loaded, as for a new one.
bool EditStoredSalesDocument(const QString &GUID, TRequestOBJ_ *Guard = nullptr);

// A correction of the stored document of SourceGUID: a new document of its
// kind's correction kind made from its header, on a data module of its
// own (the corrected document's window may stay open), edited in the
// classic editor with its page of correction rows. Each row starts at the
// corrected position's state after the corrections saved before; the
// saved correction holds one position per changed row with the
// difference. False when the document or its positions cannot be read,
// its kind has no correction kind, or the correction was not saved.
bool EditNewCorrection(const QString &SourceGUID);
// Starts a new correction of the stored document of SourceGUID in the
// request mode Mode (a TINgPoCOMSprzed::TRequestMode) on a data module of its own (the new document from the
// source's header, no kind question) and runs Edit over it while the
// request stands. False when the document cannot be read or the new
// correction was refused; else Edit's answer.
bool RunNewCorrectionOf(const QString &SourceGUID, int Mode,
                        const std::function<bool(TDSprzedaz &, TINgPoCOMSprzed *, TSQLConnection *)> &Edit);
