#pragma once
// TFDBCKontrahent: the counterparty register's browse window (the common
// register window of the dictionaries with the counterparty's own
// commands): "Informacje o kontrahencie" (Ctrl+I) opens the information
// dialog on top, following the register's current row; the window closes
// the dialog with itself. "Osoby kontrahenta", "Zadzwoń do kontrahenta..."
// and "Obroty towarowe kontrahenta" act on the current row through the
// counterparty data module; "Formularze XML kontrahenta..." lists the
// current counterparty's filled-in sheets (TEXMLFormDocuments). Under the
// register the dock "Pozycje skojarzone" lists the current counterparty's
// contacts ("Kontakty"): the company's own and those of its persons. "Rabaty kontrahenta..." opens the
// discounts editor of the current counterparty (installed by the goods area).
// "Rachunki bankowe kontrahenta" (Ctrl+Shift+B) opens the bank-accounts
// editor over the current counterparty's accounts. The searches by pattern,
// by document number and by similarity put the register on the counterparty
// found; the mailing commands send to, or save, the addresses ticked in the
// mailing list of the filtered counterparties.
//
// The register's own tools: the role list of the tool bar ("Wszyscy",
// "Odbiorcy", "Dostawcy", "Grupy kontrahentów", "Akwizytorzy",
// "Nieaktywni"), the sums of the view under the grid, the bulk changes of
// the checked counterparties or of the view (category columns, the
// classification, the acquirer, the next contact, the responsible person;
// each one statement on the server with its right and activity-log
// entries), the merge of two counterparties with one NIP, the features of
// the counterparty, the settings file of the remote-ordering add-on, the
// register's reports, and Delete only with level 5 of "kontrah|poziom".
//
// The left panel's slides: "Widoki filtrowane..." (the register's saved
// filter views), "Zestawienia kontrahentów..." (the turnover statements)
// and "Zadania i szczegóły" (the tasks, and the current counterparty's name
// and symbol). Commands whose areas are not in the program (the orders
// turnover and its periods, the sales with profit, OLAP, the counterparty's
// documents and dropped files, the CRM's operations and events) say so.

#include "places/FDBCRegister.h"
#include "parties/registers/windows/EInfoKontrahDlg.h"

#include <QPointer>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class TDKontrahent;
class TEInfoKontrahDlg;
class TKontrahCompanyData;
class TFLP_Default;
class TFLP_Filters;
class TFLP_Zestawienia;
class TFRDP;
class TDataSource;
class TFRDetalPim;
class TSlideCollection;

class TFDBCKontrahent : public TFDBCRegister {
    Q_OBJECT
public:
    static constexpr int DetalPimHeight = 170;
    static inline const QString WindowCaption = QStringLiteral("Kontrahenci");

    explicit TFDBCKontrahent(IDBPlacesPersistant *place, QWidget *owner = nullptr);
    ~TFDBCKontrahent() override;

    // The dialog following the register (made on first use, brought to the front after).
    TEInfoKontrahDlg *ShowInfo();
    // The current row's key; empty without one.
    [[nodiscard]] QString CurrentKey() const;
    [[nodiscard]] TEInfoKontrahDlg *InfoDialog() const { return m_info; }

    QAction *ActionInfo, *ActionPersons, *ActionCall, *ActionGoodsTurnover, *ActionDiscounts, *ActionXMLForms,
        *ActionRachunki;
    // "Oferty cenowe kontrahenta...", "Zestaw informacji o kontrahencie...",
    // "Informacja o rozliczeniach kontrahenta...", and the company-data
    // service's "Pobierz dane kontrahenta" and "Weryfikacja płatnika vat"
    // on the current row (saved at once).
    QAction *ActionOferty, *ActionZestaw, *ActionRozrachInfo, *ActionDaneFirmy, *ActionPlatnikVat;
    // "Kontrahenci grupy...": the counterparties of the current row, when it
    // is a counterparty group.
    QAction *ActionGroupMembers;
    static inline const QString NotAGroupMessage = QStringLiteral("Wybrany kontrahent nie jest grupą kontrahentów.");
    QAction *ActionFindPattern, *ActionFindDocument, *ActionFindSimilar, *ActionMailing, *ActionMailingSave;
    // A company-data operation on the counterparty's edit card, which is
    // saved when the operation changed it; true when it did.
    bool RunCompanyData(TDKontrahent *Module, const QString &GUID,
                        const std::function<bool(TKontrahCompanyData &)> &Operation);
    // Puts the register on the counterparty; false when it is not listed.
    bool LocateKontrah(const QString &GUID);

    // --- The register's tools.
    QComboBox *ComboRola = nullptr;
    QLineEdit *LabelSums = nullptr;
    QAction *ActionPrzypiszKatcol, *ActionPrzypiszKlasyfikacje, *ActionOdpowiada, *ActionAkwizytor,
        *ActionNastKontakt, *ActionScalenie, *ActionCechy, *ActionGenerujINI;
    static inline const QString BulkQuestion = QStringLiteral("Czy wprowadzić zmiany tylko dla zaznaczonych kontrahentów?");
    static inline const QString BulkDoneMessage = QStringLiteral("Pomyślnie ustawiono wartość dla %1 kontrahentów");
    static inline const QString NoCheckedMessage = QStringLiteral("Brak zaznaczonych kontrahentów");
    static inline const QString NoRowsMessage = QStringLiteral("Brak kontrahentów");
    static inline const QString DeleteRightMessage =
        QStringLiteral("Brak uprawnienia do usuwania dokumentu (\"kontrah|poziom\").");
    static inline const QString IniRightKey = QStringLiteral("Generowanie_pliku_ini_dla_Nurtanu");
    // The report entries of the register.
    enum TKontrahReport : int {
        krRaport = 0, krNalepki = 1, krKartaUzgodnien = 2, krKontakty = 10, krSeryjny = 11, krKlatki = 14,
        krKartaKontaktu = 21, krOswiadczenieGrupa = 1000, krOswiadczenie = 31, krOswiadczenieZaznaczone = 32,
        krOswiadczenieWszystkie = 33
    };
    // The role list's choice (0..5) set as the register's role.
    void SetRole(int role);
    // Asks whether only the checked rows are meant, then writes the value
    // into the column of those rows or of the whole view; the count
    // shown. False when nothing was set or the server refused.
    bool BulkSetField(const QString &column, const QString &value);
    // kind 0: the category columns' values chosen in their dictionary,
    // each filled column set in turn; kind 1: a node of the counterparty
    // classification.
    bool AssignFromDictionary(int kind);
    // The category columns' values chosen ("n=value" lines); the category
    // columns' place without it.
    std::function<bool(QString &values)> ChooseCatColValues;
    void AssignResponsible();
    void ChangeAcquirer();
    void ChangeNextContact();
    void MergeCurrent();
    void EditFeatures();
    // The settings file of the current counterparty, saved where the user
    // chooses; its path, empty when nothing was written.
    QString GenerateIni();
    // The grid's find window: the selected column, "#" counting as empty.
    void GridSearchDialog(const QString &text);
    // The sums of the view's money columns.
    [[nodiscard]] QString SumsText() const;
    void RefreshSums();
    void ExecuteDelete() override;
    void ExecuteReportById(int id, int kind, const Variant &params) override;
    void Activated() override;
    // The dock "Pozycje skojarzone" under the grid and its contacts frame.
    TFRDP *FFRDPKontrah1;
    TFRDetalPim *FRDetalPim;

    // --- The left panel.
    TSlideCollection *Slides = nullptr;
    TFLP_Filters *PageWidoki = nullptr;
    TFLP_Zestawienia *PageZestawienia = nullptr;
    TFLP_Default *PageZadania = nullptr;
    // The current counterparty on the tasks page.
    QLabel *LabelNazwa = nullptr, *LabelSymbol = nullptr;
    // "Adresy i numery kontaktowe" (the contacts editor), "Pokaż LOG
    // systemowy dla tego kontrahenta", and the commands of areas not in the
    // program yet, which say so.
    QAction *ActionKontakty, *ActionLog, *ActionSprzedaz, *ActionObrotyZamowien, *ActionTygodniowe,
        *ActionMiesieczne, *ActionKwartalne, *ActionRoczne, *ActionZestawienia, *ActionOlap, *ActionDokumenty,
        *ActionCrmOperacje, *ActionCrmZdarzenia;
    static QString NotYetText(const QString &what);
    // The labels of the tasks page follow the current row.
    void RefreshDetails() override;
    // Dropped files would become attachments of the current counterparty.
    int HandleDrop(const QMimeData *dropped, Qt::DropAction action, const QPoint &point) override;

protected:
    // The detail frame follows the shell's dataset.
    void ShellChanged() override;

private:
    void buildRegisterTools();
    void buildPanels();
    void shellChangedPanels();
    void notYet(const QString &what);
    // The changed rows read again, the user's checks kept.
    void refreshKeepingChecks();
    // Runs a report over the checked rows only (the filter and position
    // given back after); false with the message when none is checked.
    bool overCheckedRows(const std::function<void(TDataSet *)> &run);
    QPointer<TEInfoKontrahDlg> m_info;
    QTimer *m_sumsTimer = nullptr;
    QString m_sumsKey;
    TDataSource *m_detailSource = nullptr;
};
