#pragma once
// TFDBCSprzedaz: the operations register ("Operacje - sprzedaż/zakup/
// magazynowe", node 2000): the sales, purchase and warehouse documents of
// the data module TDOperacje through its shell (the server's view keeps to
// the session's groups and rights). The tool bar's "Widok operacji" chooses
// one of the shell's four views; the grid paints the kind icon in the kind
// column and the status icon in the status column, the font of a temporary
// document in the layout's status colour and the FK cell bold red; the
// footer shows the sums of the money columns, read by one aggregate
// statement over the register's rows as filtered. Under the grid the dock
// "FRDP1" holds the current document's positions (TFGLOperacjeDetal) and
// its ledger lines ("Dekrety", TFGLDekrety); both are read when the window
// is idle and the frame seen, so moving through the register reads nothing
// per row.
//
// New (Ctrl+N): the new-document wizard "STZTMG" (the current row's group
// and kind suggested), the edit copy started for "INSERT", the edit-copy
// document window; afterwards the register reads its changed rows and goes
// to the new document. Edit (Enter, double click): a document with
// calculation version 1 or 3 and above on the edit copy ("EDIT"), others in
// the classic documents' editor. Delete: level 5 of the kind's rights key
// (else "Brak uprawnienia do usuwania dokumentu ("<key>")."), then an
// edit-copy correction through opng_E_DeleteKorekta, any other document
// (the checked rows, or the current one) through opng_rejestr_usun; the
// server's refusals are shown.
//
// Rights: "Pole_Zysk_visible" at 0 hides Zysk, Marza and ewidenc;
// "Wyswietlanie_sum_w_operacjach" held at 0 shows no footer; "Dolnypanel|
// Visible" held at 0 hides the dock; "DolnyPanelDekretowWidoczny" held at 0
// leaves "Dekrety" out. Settings ("FDBCSprzedaz"): the view, the dock's
// mode and height.

#include "bases/F_DBChild.h"

#include <QUrl>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QTimer;
class TDOperacje;
class TFGLDekrety;
class TFGLRozliczenia;
class TFGLOperacjeDetal;
class TFLP_Default;
class TFLP_Filters;
class TFLP_Zestawienia;
class TFRDP;
class TSlideCollection;

class TFDBCSprzedaz : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int SysId = 2000;
    static inline const QString SettingsKey = QStringLiteral("FDBCSprzedaz");
    static inline const QString ZyskKey = QStringLiteral("Pole_Zysk_visible");
    static inline const QString SumyKey = QStringLiteral("Wyswietlanie_sum_w_operacjach");
    static inline const QString PanelKey = QStringLiteral("Dolnypanel|Visible");
    static inline const QString DekretyKey = QStringLiteral("DolnyPanelDekretowWidoczny");
    static inline const QString DeleteQuestion = QStringLiteral("Czy napewno chcesz usunąć ten dokument?");

    // Module: the operations data module (not owned); nullptr: the window
    // makes one of its own.
    explicit TFDBCSprzedaz(TDOperacje *Module = nullptr, QWidget *owner = nullptr);
    ~TFDBCSprzedaz() override;

    TDOperacje *Module() const { return m_module; }
    QComboBox *CBView;
    TFRDP *FRDP1;
    TFGLOperacjeDetal *FGLOperacjeDetal1;
    TFGLDekrety *FGLDekrety1 = nullptr;   // nullptr when the right leaves it out
    TFGLRozliczenia *FGLRozliczenia1 = nullptr;
    // "Status": closing the current document, the documents of the view and
    // a document by its scanned number (the server's close); "Wydruk
    // seryjny..." the serial print of documents; "Menadżer cen zakupu dla FV
    // i PZ" the purchase price notebook of the current document.
    QMenu *MenuStatus;
    QAction *ActionZamknijOperacje, *ActionZamknijWWidoku, *ActionZamknijOperacjeIDN, *ActionWydrukSeryjny,
        *ActionManagerCenFVPZ;
    // The grid's "Odblokuj dokument" (the server clears the editing lock)
    // and "Pokaż LOG systemowy dla tej operacji" (the activity log of the
    // current document).
    QAction *ActionOdblokuj, *ActionShowLOGFrokKey;
    // "Pokaż WZ-tki bez dokumentów finansowych" (the view of uninvoiced notes)
    // and "Powiadomienia mailowe" (OperacjeListActions).
    QAction *ActionShowWZBezFv = nullptr, *ActionPowiadomieniaMailowe = nullptr;
    // The VAT registers of sales and purchases (OperacjeStatementActions),
    // also the left panel's statement links.
    QAction *ActionRejestrVatSprzedazy = nullptr, *ActionRejestrVatZakupow = nullptr;
    // "Szukaj wg wzorca" (Ctrl+Shift+F): the counterparty place's
    // similar-search, then the first document of that counterparty.
    QAction *ActionSrchSimilar;
    // Moves to the first document of the counterparty; "Nie ma tej pozycji
    // w aktualnym widoku" when the view holds none.
    bool LocateCounterparty(const QString &KontrGuid);
    TSlideCollection *Slides = nullptr;
    TFLP_Filters *PageWidoki = nullptr;
    TFLP_Zestawienia *PageZestawienia = nullptr;
    TFLP_Default *PageZadania = nullptr;

    // The view of the combo and the module (a number outside 0..3 clamped).
    void ChangeView(int View);
    // A stored view index: taken only when it lies within the combo's list.
    void ApplyStoredView(int Index);
    // The positions and ledger lines of the current row, each when its
    // frame is seen (the idle pass).
    void RefreshDetails() override;
    // Moves to the document; "Nie ma tej pozycji w aktualnym widoku" when
    // the view does not hold it.
    bool LocateDocument(const QString &Guid);
    // A letter typed in the grid (a scanner's prefix) asks a document's
    // number ("Zamykanie - skaner (IDN)", from the current row's) and moves
    // to that document; false when cancelled or not in the view (said).
    bool LocateByScannerIdn();
    // The rights of the register's columns, footer and dock, applied again.
    void ApplyRights();
    // The footer's sums read again (or the footer off by the right).
    void UpdateFooter();
    [[nodiscard]] bool FooterShown() const { return m_footerShown; }

    // "Dodatkowe informacje": the document-management web application's page
    // of the current document, from the setting "ExternalInfoKancelariaURL"
    // ("%s" the GUID); only an http or https address opens, a failure to
    // open is logged.
    static inline const QString LinkSetting = QStringLiteral("ExternalInfoKancelariaURL");
    static inline const QString LinkDefault = QStringLiteral("http://localhost:8080/OstrelDev/#!/edit/GUID/%s");
    // The address of the pattern for the GUID; invalid for another scheme or no host.
    static QUrl DocumentLinkAddress(const QString &Pattern, const QString &Guid);
    void OpenDocumentLink();

    // What the window opens for a new document and an edit (the edit-copy
    // document window, the classic editor); tests may replace them. New
    // answers whether a document was made; edit whether it was saved.
    static std::function<bool(const QString &Guid, bool New)> &EditCopyEditor();
    static std::function<bool(const QString &Guid)> &ClassicEditor();
    // Whether the user's rights table defines the key (the "held" rights).
    static std::function<bool(const QString &Key)> &KeyHeld();
    // The key that governs deleting a document of the kind.
    static QString DeleteRightsKey(int Rodzaj);

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;
    void Activated() override;
    void LoadSettings() override;
    void SaveSettings() override;

protected:
    void ShellChanged() override;

private:
    void buildPanels();
    QString currentGuid() const;
    // The register read anew, on the document when it is there.
    void reopen(const QString &Guid);
    bool held(const QString &Key, int Level) const;
    std::unique_ptr<TDOperacje> m_ownModule;
    TDOperacje *m_module;
    QTimer *m_idle;
    bool m_filling = false;
    bool m_footerShown = false;
};

// The register's window for node 2000 (made once by the dispatcher).
TFormMerge *MakeOperationsRegister(QWidget *Owner);
// Registers node 2000's window with the place dispatcher.
void AddOperationsRegisterRegistrations();
