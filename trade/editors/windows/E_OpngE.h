#pragma once
// TEOpngE ("Dokument"): the header editor of a trade document on the
// server's edit copy. It never writes the document's tables: every field is
// written into the copy's header (opng_e) through the header shell, every
// change with business logic is a server action, and the save applies the
// copy. Pages: the document's numbers, dates, payment, VAT table and
// non-deductible VAT; the counterparty frame; remarks; currency and rate.
// Under the pages the copy's positions and totals; "Pokaż pozycje" opens
// the positions form (the correction rows' editor for a correction).
//
// Whatever way the window is left (either save, "Anuluj", the close box, a
// failed save, the server's order to close), the copy is dropped on the
// server when the modal loop ends; a program killed meanwhile leaves it to
// the server's sweep of ended sessions.

#include "trade/editors/OpngEHeaderRules.h"

#include "ui/Form.h"

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TClientDataSet;
class TDataSet;
class TDataSetChoiceBox;
class TDataSource;
class TField;
class TFEditNgBottom;
class TFEditNgKontrah;
class TGridList;
class TJSQLClientDataSet;
class TNgERecMsgTimer;
class TShellOpngE;

class TEOpngE : public TDialogForm {
    Q_OBJECT
public:
    static inline const QString CancelQuestion =
        QStringLiteral("Anulowanie dokonanych zmian!\nCzy chcesz anulować dokonane zmiany i zamknąć okno edycji ?");
    static inline const QString KursQuestion = QStringLiteral("Dokonano modyfikacji kursu!\nCzy chcesz przeliczyć pozycje ?");
    static inline const QString KursZeroText = QStringLiteral("Kurs waluty nie może być zerowy.\nProsimy poprawić");
    static inline const QString NoKontrahForPositionsText = QStringLiteral("Nie został przypisany kontrahent!");
    static inline const QString SettledCurrencyText =
        QStringLiteral("Nie można zmieniać waluty dla dokumentu rozliczonego ");
    static inline const QString SettledSettlementCurrencyText =
        QStringLiteral("Nie można zmieniać waluty rozliczeń dla dokumentu rozliczonego ");
    static inline const QString AttachedCurrencyText = QStringLiteral(
        "Nie można zmieniać waluty dla dokumentu z podpiętymi dokuemntami WZ.\n\rOdłącz dokumenty WZ. Zpisz, a następnie "
        "zmień walute dokumentu");
    static inline const QString ReadOnlyText =
        QStringLiteral("Dokument otwarty jest w trybie, który uniemożliwia edycję podłączonych dokumentów!");
    static inline const QString ReadOnlyCopyText =
        QStringLiteral("Dokument jest otwarty tylko do odczytu: edytuje go inny użytkownik.");
    static inline const QString NumberOnlyEmptyText =
        QStringLiteral("Nadanie nowego numeru jest możliwe tylko dla pustego pola");
    static inline const QString NumberOnSaveText =
        QStringLiteral("Numer dokumentu nadaje zapis dokumentu: otrzyma kolejny numer swojej serii.");
    static inline const QString AdminWarningText = QStringLiteral("UWAGA !\nJako admin warunkowo masz dostęp do edycji.");

    explicit TEOpngE(const QString &Guid, QWidget *owner = nullptr);
    ~TEOpngE() override;

    // ---- parts
    QLabel *HeaderInfo, *Totals, *LWaluta;
    QPlainTextEdit *MemoValid, *EUwagi;
    QTabWidget *PageControl;
    QLineEdit *ENrDokFin, *ENrWewn, *EOpis, *EKurs, *EPaliwo, *EPojazd;
    QDateEdit *EDataWystaw, *EDataSprzed, *EDataWplywu, *EDataVat, *EDataPlatnosci;
    TDataSetChoiceBox *CBPlatnosc;
    QGroupBox *VATBox;
    QPushButton *BtnNrDokFin, *BtnAutoNum, *BtnZmienWalute, *BtnZmienWaluteRozl, *BtnEdytujVat, *BtnPozycje,
        *BtnPozycjeAtach, *BtnZapiszWBazie, *BtnZapisz, *BtnAnuluj;
    TFEditNgKontrah *FrameKontrah;
    // "Podsumowanie": the server's summary lines of the copy (its state row).
    TFEditNgBottom *FEditNgBottom = nullptr;
    TGridList *GridVat, *PositionsGrid;
    // Polls the server's messages about the copy (every 10 s).
    TNgERecMsgTimer *MsgTimer = nullptr;

    // ---- operations
    // "Zapisz w bazie" (the window stays) and "Zapisz" (saved, it closes):
    // the checks before the apply, the apply, the saved number said. False
    // when a check refused or the server did not save.
    bool SaveDocument(bool Close);
    // "Anuluj": asks, then the window closes (the copy is dropped after).
    void CancelAndClose();
    // The positions form over the copy (the correction rows' editor for a
    // correction; Attach: the warehouse documents it takes over).
    void ShowPositions(bool Attach);
    // The VAT table dialog over the copy; true after OK.
    bool EditVatTable();
    // "Zmień walutę" / "Zmień walutę rozliczeń" to the currency (the choice
    // asked when Waluta < 0); false when refused or cancelled.
    bool ChangeWaluta(bool Settlement, int Waluta = -1);
    // A rate typed into the header: 0 is refused (the rate becomes 1); with
    // positions the recalculation question, once.
    void SetKurs(Currency Kurs);
    // A counterparty set on the header (as the frame's choice sets it): the
    // server's check, then the prices' question for a change.
    void KontrahentChanged();
    // The non-deductible VAT buttons: Percent 50, 75, 25 or 100, 0 for
    // "Nalicz strukturę".
    void NonDeductibleVat(OpngEHeader::TNonDeductibleLine Line, int Percent);
    // The "..." beside the document number and the internal-number button.
    void AssignDocumentNumber();
    void AssignInternalNumber();
    // The copy's header, VAT table, positions and totals read again after
    // the server's 'Post'.
    void ReloadAfterAction();
    // The filter of the VAT rates a document without positions offers.
    QString VatRatesFilter() const;
    // The header's value of a field ("" when none).
    QString HeaderText(const QString &Field) const;
    int StateInt(const QString &Field, int Absent = 0) const;
    // A text of the copy's state row (handle_oper, LabelInfo1, ...).
    QString StateText(const QString &Field) const;

    int ShowModal() override;
    // The wizard for a new document from the documents node, then this
    // window over its copy. False when the wizard was cancelled.
    static bool NewDocument();

    // The positions form over the copy; NewDocument: a copy without
    // positions gets its first.
    void EditPositions(bool NewDocument);

protected:
    bool CloseQuery() override;
    // Shows and hides the controls by the kind, its group and the flags.
    virtual void applyKindLayout();
    // The header's fields into the controls (after every read of it).
    virtual void showHeader();
    // The proposal of the VAT date when the receipt or the sale date is
    // left: the source date and whether it is asked.
    virtual void proposeDataVat(bool FromSaleDate);
    void writeField(const QString &Field, const QString &Value);
    void writeMoney(const QString &Field, Currency Value);
    // Sets the header's field (Set answers whether it changed) and posts.
    void writeValue(const QString &Field, const std::function<bool(TField *)> &Set);
    void writeDate(const QString &Field, QDateEdit *Edit);
    void showValidation();
    // A reload that failed, told without a dialog.
    void reloadFailed(const QString &Message);
    void clearCopy();
    bool isReadOnly() const;
    void applyReadOnly();
    TDataSet *header() const;
    QString guid() const { return m_guid; }
    bool m_showing = false, m_closeAgreed = false, m_readOnly = false;

private:
    // A save asked for while a field holds a value its column refused does
    // not start: the refusal is told again on that field.
    void saveUnlessRefused(bool Close);
    void buildPages();
    void showTotalsAndPositions();
    QList<OpngEHeader::TVatPosition> vatPositions() const;

    QString m_guid;
    std::unique_ptr<TClientDataSet> m_positions, m_vat;
    std::unique_ptr<TDataSource> m_source, m_vatSource, m_headerSource;
    std::unique_ptr<TJSQLClientDataSet> m_header;
    std::unique_ptr<TShellOpngE> m_headerShell;
    QString m_kontr;
    bool m_cleared = false, m_inKurs = false, m_related = false;
    // The header field whose typed value was refused, its text and why;
    // empty once the field takes a value.
    QString m_refusedField, m_refusedText, m_refusal;
    bool m_refusalFresh = false;
};

// Opens the edit copy's window for the document (the simplified one for the
// kinds 104 and 111): the copy is started ("INSERT" for New), edited and
// always dropped afterwards. True when the document was saved.
bool ExecuteEditCopyDocument(const QString &Guid, bool New);
// The window of a copy already started; true when the document was saved.
bool ExecuteEditCopyWindow(const QString &Guid);
