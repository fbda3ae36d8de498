#pragma once
// TEKontrahent: the card of one counterparty (place 1000, caption from
// Nazwa), editing the current row of the counterparty edit shell
// (TShlEKontrah). Pages: " 1 Dane ogólne  " to " 5 Spedycja -
// dostarcz.przesyłek" with the record's fields, " 6 Kontakty" (the contacts
// frame), " 7 CRM" (agreement sheets), " 8 Osoby" (the persons of the
// counterparty); the service pages, locations, e-keys and the telephone page
// are made but kept hidden.
//
// Rules of the card:
//  - the rights table shapes it once it is made (ApplyRights);
//  - a NIP typed that a deleted counterparty holds offers its restore (No
//    by default) only to a user who may delete counterparties; Yes restores
//    it on the server, drops the card's changes and closes the card;
//  - the contacts check (sprawdzaj_kontakty_kontrah) runs before a save and
//    before a detail editor;
//  - "Zachowaj i stwórz nowy" (Ctrl+F8) copies the row into a new one that
//    is its own payer; a discount matrix asked for is copied only after the
//    new row is saved by the card's next save (a cancel copies nothing);
//  - the password ("Hasło:") is typed into a masked box and stored only as
//    a salted digest; the stored value is never shown.

#include "bases/EData.h"
#include "parties/commaddr/TelList.h"
#include "xmlform/XMLForm.h"

#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;
class QPushButton;
class QTabWidget;
class TClientDataSet;
class TDBEdit;
class TDBInstantCheckBox;
class TDBKeyCombo;
class TFRPimAdr;
class TGridList;
class TJSQLClientDataSet;
class TShellKontrahHR;

class TEKontrahent : public TEData, public IXMLFormHost {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 1000;
    // The dictionary places the card chooses from.
    static constexpr int CitiesPlace = 5100, CountriesPlace = 5000, PriceClassesPlace = 5515, ForwardersPlace = 5930;
    // The tree dictionary of counterparty classes.
    static constexpr int ClassesTree = 400;
    static inline const QString ClassesTreeCaption = QStringLiteral("Klasy kontrahentów");
    static inline const QString NoDictionaryMessage = QStringLiteral("Słownik \"%1\" nie jest dostępny.");
    static inline const QString TrashQuestion =
        QStringLiteral("Kontrahent o podanym nip-ie znajduje się w koszu!\nCzy przywrócić kontrahenta?");
    static inline const QString TrashNoRight =
        QStringLiteral("Kontrahent o podanym nip-ie znajduje się w koszu!\nPrzywrócić go może tylko użytkownik "
                       "z prawem usuwania kontrahentów.");
    static inline const QString RestoredMessage = QStringLiteral("Kontrahent został przywrócony.");
    static inline const QString SaveBeforeDetailQuestion = QStringLiteral(
        "Musisz zapisać dane na serwerze przed edycją danych podrzędnych!\nCzy chcesz teraz zapisać te dane?");
    static inline const QString NewItemQuestion = QStringLiteral("Czy chcesz wprowadzić nową pozycję ?");
    static inline const QString CopyMatrixQuestion = QStringLiteral("Czy chcesz skopiować matrycę rabatów?");
    static inline const QString BankSaveQuestion = QStringLiteral(
        "Aby edytować rachunki kontrahenta należy zapisać tworzoną kartę kontrahenta.\nCzy zapisać dane?");
    static inline const QString NotSavedMessage = QStringLiteral("Kontrahent nie został zapisany w bazie");
    static inline const QString DetachQuestion = QStringLiteral("Czy chcesz odłączyć tę osobę od kontrahenta?");
    static inline const QString HasContactsMessage =
        QStringLiteral("Wskazana osoba posiada kontakty służbowe.\nUsuń kontakty służbowe zanim spróbujesz ponownie.");
    static inline const QString BinQuestion = QStringLiteral(
        "Osoba została odłączona od kontrahenta. \nCzy chcesz usunąć tę osobę z zasobów (przenieść do kosza) ?");
    static inline const QString VersionQuestion = QStringLiteral("Czy zapisać jako nowa wersja ?");
    static inline const QString FolderFailure = QStringLiteral("Nie mogę otworzyć katalogu:\n%1");
    static inline const QString AgreementFormFile = QStringLiteral("Forms_KUWH.xml");
    static inline const QString MissingFormMessage =
        QStringLiteral("Brak definicji formularza \"%1\" wśród szablonów wydruków.");

    explicit TEKontrahent(QWidget *owner = nullptr);
    ~TEKontrahent() override;

    // --- Pages (owned by the page control)
    QWidget *TabIdentyfikacja, *TabRozliczenia, *TabKontaktPrzez, *TabPozostale, *TabSpedycja, *TabKontakty, *TabCRM,
        *TabOsoby, *TabOsobySerwis, *TabEKlucze, *TabSerwis, *TabLokalizacje;
    QTabWidget *PageCRM;
    QWidget *TabDokumenty, *TabZdarzenia, *TabStanRozliczen;
    TFRPimAdr *FRKontakty = nullptr;
    TGridList *GridOsoby, *GridDokumenty, *GridRachunki, *GridRelacje;
    QWidget *BoxRelacje;
    QLineEdit *EPasswd;
    TDBEdit *ENip, *ENip2, *EKredyt, *ELimitOpoznienia, *ELimitMinPrzelew, *EKredytTymczasowy, *EMscPlanSprzed;
    TDBKeyCombo *CBSposPlat, *CBOdpowiada, *CBTabelaKursu;
    TDBInstantCheckBox *CBNoLimit, *CBBlokujSprzedaz, *CBSplitPayment;
    QLabel *LOdpowiada, *LMscPlanSprzed, *LTabelaKursu, *LPlatnik1, *LPlatnik2;
    QPushButton *BGrupa, *BWybierzPlatnosc = nullptr, *BKontaktuj = nullptr;
    QTableWidget *GridTelefony = nullptr;
    QAction *ActionPages[9];
    QAction *ActionRachunki, *ActionSzczegolneSposoby, *ActionKategorieKolumnowe, *ActionKontaFK,
        *ActionWybierzPlatnika, *ActionOsobyGrupy, *ActionDomyslnaOsoba, *ActionCentrumZestawien, *ActionFolder,
        *ActionOferty, *ActionZestaw, *ActionStawka, *ActionOsobaDodaj, *ActionOsobaEdytuj, *ActionOsobaUsun,
        *ActionDokNowy, *ActionDokEdytuj, *ActionDokZapiszJako, *ActionDokPodglad, *ActionRelacjaDodaj,
        *ActionRelacjaUsun, *ActionLokalizacjaDodaj, *ActionAdresWlasny;

    // --- Operations (each usable without a click: tests and the menus call them)
    // The contacts check; false when the save or detail editor must stop.
    bool CheckContactsFilled();
    // The check before a detail editor: contacts, then a save when the row
    // has changes (after asking). False when the editor must not open.
    bool EnsureSavedBeforeDetail();
    // The NIP field changed to Nip: the deleted-NIP rule.
    void NipChanged(const QString &Nip);
    // Leaving the NIP edit: its hyphens are removed and the row posted.
    void NipExit();
    // "Zachowaj i stwórz nowy".
    void ApplyAndInsert() override;
    // " + " of the tax rate of the activity.
    void AddActivityTaxRate();
    // The password typed into the masked box becomes the stored digest.
    void PasswordEntered();
    // "Rachunki bankowe" and the list on page 3.
    void EditBankAccounts();
    void LoadBankAccounts();
    // "Wy&bierz płatnika...".
    void ChoosePayer();
    void ReloadPayer();
    // "Konta FK".
    void LinkLedgerAccounts();
    // The chart-of-accounts choice for kontofk or kontofk2.
    void ChooseLedgerAccount(const char *Field);
    // The choice of a dictionary place for a field of the row: its key, or
    // the value of KeyField of the chosen row.
    void ChooseForField(int PlaceId, const char *Field, const QString &Caption = QString(),
                        const QString &KeyField = QString());
    // "D&rzewo": a node of the classes tree into TreeNode.
    void ChooseTreeNode();
    // "&Spedycja...": the forwarder's idn into Spedycja, posted.
    void ChooseForwarder();
    // "Wybierz": the acquisition source's text into zrodlo_pozyskania.
    void ChooseAcquisitionSource();
    // "Ka&tegorie kolumnowe": the row's five category columns.
    void EditCategoryColumns();
    // The telephone list of the row (field Kontakty) on the hidden page.
    [[nodiscard]] const TTelList &Phones() const { return m_phones; }
    // "Szczególne sposoby płatności".
    void EditSpecialPaymentMethods();
    // The hidden folder action.
    void OpenKontrahFolder();
    // Persons page.
    void PersonAdd();
    void PersonEdit();
    void PersonDetach();
    void ReloadPersons();
    // Agreement sheets (CRM page).
    void AgreementNew();
    void AgreementEdit();
    void AgreementSaveAs();
    void AgreementPreview();
    // Defaults of a new agreement sheet, each only where the sheet's field is empty.
    void FillAgreementDefaults(TDataSet *Sheet);

    // IXMLFormHost: the sheet asks the card for its defaults; the lookup
    // "cdsPlatnosc" is the payment methods; printing and lists need nothing.
    void InitFormValues(TDataSet *values) override { FillAgreementDefaults(values); }
    void BindLookupSource(TRepFieldPropsItem *Definition) override;
    void BindListValues(TRepFieldPropsItem *) override {}
    void PrintFormDocument() override {}
    // Related counterparties (hidden box).
    void RelationAdd();
    void RelationDelete();
    void LoadRelations();
    // Locations (hidden page): the first offers the company address.
    void LocationAdd();
    // The counterparty's own address in the location dialog.
    void EditOwnAddress();

    // Pairs (from, new) whose discount matrix is copied after the next save.
    [[nodiscard]] const QList<QPair<QString, QString>> &PendingMatrixCopies() const { return m_matrixCopies; }
    TShellKontrahHR *PersonsShell() const { return m_persons.get(); }
    TJSQLClientDataSet *AgreementsDataSet() const { return m_agreements.get(); }
    TJSQLClientDataSet *BankAccountsDataSet() const { return m_accounts.get(); }

    // Replaceable in tests: the sheet editor (true on OK) and the location
    // dialog entry.
    std::function<bool(TXMLForm *, TDataSet *)> SheetEditor;
    std::function<bool(const QString &, const QString &, const QString &, bool)> LocationDialog;
    // The choice of a row of a list (the program's dataset window) and of a
    // counterparty (the counterparty place); replaceable in tests.
    std::function<bool(const QString &Caption, TDataSet *List)> ChooseFromList;
    std::function<bool(Variant &Key, const QString &Caption)> ChooseKontrah;

    // The deleted-NIP rule and the contacts check are the full card's; the
    // reduced variant switches them off.
    bool NipTrashRule = true;
    bool ContactsRule = true;

    // The contacts check, the inherited apply, then the discount matrices
    // of new rows and the shell's refresh; false keeps the card as it is.
    bool ApplyUpdates() override;
    // Also forgets the matrices waiting for a save.
    void CancelUpdates() override;

protected:
    void BindData() override;
    void UpdateActions() override;
    void showEvent(QShowEvent *event) override;

    // Shared with the variant: the tab pages it removes and the rights it ignores.
    void ApplyRights();
    void ApplySettingsOnShow();
    QString keyText() const;
    TDataSet *row() const;
    QString fieldText(const char *name) const;
    void setField(const char *name, const QString &value);

private:
    void buildPage1();
    void buildPage2();
    void buildPage3();
    void buildPage4();
    void buildPage5();
    void buildDetailPages();
    void buildPhonePage();
    void buildServicePage();
    void loadPhones();
    void updateServiceLabels();
    void buildActions();
    void openLists();
    bool saveCard();
    void runMatrixCopies();
    void closeAfterRestore();

    std::unique_ptr<TShellKontrahHR> m_persons;
    std::unique_ptr<TJSQLClientDataSet> m_personsDs, m_agreements, m_accounts, m_relations, m_payer, m_payments;
    std::unique_ptr<TXMLForm> m_form;
    TDataSource *m_personsSource, *m_agreementsSource, *m_accountsSource, *m_relationsSource, *m_paymentsSource;
    QList<QPair<QString, QString>> m_matrixCopies;
    bool m_ready = false;
    bool m_checkingNip = false;
    bool m_restored = false;
    QString m_lastNip;
    TTelList m_phones;
    QMenu *m_callMenu = nullptr;
    QLabel *m_serviceHours = nullptr, *m_serviceNext = nullptr, *m_serviceMonthly = nullptr;
};

// Opens the card for the place's edit shell (new or existing row, as the
// shell stands); true when it was saved. Used by the counterparty place.
bool ExecuteKontrahentCard(TPersistentDataSetShell *Shell, bool Reduced);
