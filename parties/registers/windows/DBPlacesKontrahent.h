#pragma once
// TDBPlacesKontrahent: the place of the counterparty register (1000). Other
// areas reach counterparties through it. It names a counterparty by its key
// (GetKeyDisplayText), which the branches window shows in its caption.
//
// It holds the register's browse shell (TShlKontrah, the rows the user's
// groups allow) and the edit shell of one counterparty (TShlEKontrah, with
// its duplicate checks and its activity-log entries). Until the register's
// own window is in the program, node 1000 opens the register in the
// dictionary browse window (TFDBCSlowniki); New and Edit open the
// counterparty card over the edit shell. Delete marks the counterparty
// deleted (deleted = 1) instead of removing its row, so that the documents
// and settlements that name it keep it; the register no longer shows it.
// The dictionary places' data module registers it (row 37).

#include "bases/DBPlaces.h"
#include "services/ServiceRegistry.h"

#include <memory>

class TClientDataSet;
class TComponent;
class TDataSet;
class TField;
class TFilterItem;
class TJSQLClientDataSet;
class TSQLConnection;
class TShlEKontrah;
class TShlKontrah;

// The counterparty analyses centre (the analyses area installs it).
class ICounterpartyAnalyses {
public:
    virtual ~ICounterpartyAnalyses() = default;
    // Shows the analyses of the counterparty (its GUID) in the mode; true
    // when shown.
    virtual bool ShowAnalyses(const QString &Key, int Mode) = 0;
};
inline ICounterpartyAnalyses *CounterpartyAnalyses() { return Services::Get<ICounterpartyAnalyses>(); }

class TDBPlacesKontrahent : public TDBPlaces {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 1000;
    static inline const QString RegisterCaption = QStringLiteral("Teczka kontrahentów");
    static inline const QString EditorCaption = QStringLiteral("Kontrahent");

    // The shells read and write through the connection (not owned); without
    // one the place has no shells and its browse answers false.
    explicit TDBPlacesKontrahent(TSQLConnection *connection = nullptr);
    ~TDBPlacesKontrahent() override;

    TShlKontrah *ShlKontrah() const { return m_shell.get(); }

    // The place's preferences ("<Default>", kind 2201, key
    // "DBPlacesKontrahent") are read from the user's profiles, the option
    // FilterOption declared (on by default) and the preferences stored back.
    static inline const QString PreferencesKey = QStringLiteral("DBPlacesKontrahent");
    static inline const QString FilterOption = QStringLiteral("Czy Filtrować kontrahenta?");
    std::shared_ptr<IUpodobania> CreatePreferences() override;
    void InitPreferences() override;
    // The option FilterOption (on without preferences).
    [[nodiscard]] bool FilterKontrahent();
    TShlEKontrah *ShlEKontrah() const { return m_editShell.get(); }

    // The counterparty's Nazwa; empty for an empty key, an unknown one or
    // without a connection.
    void GetKeyDisplayText(const Variant &Key, QString &Text) override;

    bool CanDelete() override { return m_editShell != nullptr; }
    TPersistentDataSetShell *GetEditShell() override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    // Delete marks the counterparty deleted; New and Edit are the base's
    // and open the counterparty card (TEKontrahent) on the edit shell.
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    // The second editor entry, for the persons side: the same, with the
    // reduced card (TEKontrahent_HR).
    bool GUI_EditHR(const Variant &Key, int Mode);
    // The persons side's edit of a counterparty: Delete (mode 1) marks it deleted after the
    // question, as GUI_Edit does; New and Edit open the reduced card. The
    // answer of AfterEdit after a save.
    bool GUI_EditAsPerson(const Variant &Key, int Mode, const Variant &Context);
    bool GUI_Browse() override;
    bool GUI_Choice(Variant &Key, const QString &Caption) override;

    // --- Searches. Every typed value reaches the server as a bound
    // parameter, LIKE wildcards escaped.

    // Asks for a number ("Szukanie kontrahenta..."), lists the documents
    // whose number (cash, report, financial or consignment note number)
    // contains it and answers the named field of the chosen one in Result.
    // A cancel answers nothing; a chosen row without the field says
    // NotFoundMessage. The chosen document's GUID becomes LastDocumentKey.
    void GUI_FindByDocumentNumber(const QString &Initial, Variant &Result, const QString &FieldName);
    // Asks for a pattern ("Podaj szukany wzorzec") and lists the
    // counterparties whose symbol, name, NIP or city holds every word; at
    // most PatternRowLimit rows, the caption saying when more exist.
    bool GUI_FindByPattern(QString &GUID);
    // The similar-counterparty wizard; its chosen GUID.
    bool GUI_FindSimilar(QString &GUID);
    // GUI_Choice with "Wybierz kontrahenta": 1 and the key on OK, 2 on cancel.
    int GUI_ChoiceOrCancel(Variant &Key);
    bool GetIdnByGUID(const QString &GUID, int &Idn);
    bool GetGUIDByIdn(int Idn, QString &GUID);

    // --- Choices by role. The register's role filter is set for the
    // choice and the previous one set back, also when the choice fails.
    bool GUI_ChoiceSupplierForField(TField *Field, const QString &Caption);
    bool GUI_ChoiceAcquirerForField(TField *Field, const QString &Caption);
    bool GUI_ChoiceGroupForField(TField *Field, const QString &Caption);
    bool GUI_ChoiceWithRoleForField(int Role, TField *Field, const QString &Caption);

    // --- Information about a counterparty.
    // Its remarks and its payer's, when the settings ask for them.
    void ShowRemarksAlert(const QString &GUID);
    // The promotional-material notice of the server.
    void ShowPromotionalNotice(const QString &GUID);
    // The server's limits text in "Limity kontrahenta"; 0.
    int ShowLimitsInfo(const QString &GUID, const QString &Second);
    // The first address of the medium (the edit shell's counterparty for
    // an empty key); empty when there is none.
    void GetContactAddress(int Medium, const QString &GUID, QString &Text);
    // "name\nnumber" of the active bank accounts, rows separated by a line
    // break; only the first with OnlyFirst; empty for an empty key.
    void GetBankAccountsText(const QString &GUID, bool OnlyFirst, QString &Text);

    // --- E-mail addresses of a counterparty for the mail manager.
    // The list (Key, checked, email, name, opis, typ, duplicate, KontrGUID,
    // OsobaGUID, KontrNazwa, priorytet, newsletter, stanowisko) of the
    // counterparty's active e-mail contacts, the firm's e-invoice address
    // first (the current counterparty for an empty key). For a message of
    // the program's mail manager of kind "eFV" that address is checked. With
    // the dialog the user ticks the addresses ("Wybierz konto e-mail", the
    // checked ones ticked at first) and a cancel gives none; without it the
    // first row is checked.
    std::unique_ptr<TClientDataSet> GetMailAddressDataSet(bool OnlyFirst, const QString &GUID, bool WithDialog);
    // The empty address list above (the person place fills it too); the
    // caller owns it.
    static std::unique_ptr<TClientDataSet> CreateMailAddressList();
    // Adds the rows of a statement of the list's columns to the list, each
    // person-and-address once; with the duplicate check a second address of
    // a person is marked duplicate 1. The rows added.
    static int AppendMailAddressRows(TDataSet *List, TDataSet *Rows, bool DuplicateCheck);
    // With the dialog the user ticks the addresses ("Wybierz konto e-mail";
    // false on a cancel); without it the first row is checked.
    static bool ChooseInMailAddressList(TDataSet *List, bool WithDialog);
    // Adds the email of every row (only the checked with OnlyChecked) to
    // Addresses, one per line, each once (the lines there kept with
    // KeepExisting); whether any was collected. A row described as an
    // e-invoice address, or any row when the program's mail manager sends
    // an e-invoice (its kind "eFV" or its firm's e-invoice mailbox), switches
    // that manager to an e-invoice send.
    static bool CollectCheckedAddresses(TDataSet *List, QString &Addresses, bool OnlyChecked, bool KeepExisting);
    // The counterparty's addresses chosen and added to Addresses, the choice
    // noted in the activity log; false with a message when none was chosen.
    bool ChooseMailRecipients(QString &Addresses, bool OnlyFirst, bool WithDialog, const QString &GUID);
    static inline const QString NoRecipientMessage =
        QStringLiteral("Nie wybrano z listy żadnego adresu odbiorcy.\rE-mail anulowany.");

    // The counterparty window's commands for the key (empty: the current
    // one): 101 its bank accounts (BankAccountsDoneMessage after a save
    // when it has a main account, kind MainAccountKind), 102 its presentation (the statements
    // service, not in the program yet, says so), 103 its hierarchical
    // discounts (above level 0 of "Edycja_Rabatow_Hierarchicznych"), 104 its
    // goods turnover, 105 and 110 its persons in the persons register, 111
    // its contacts editor; other codes do nothing.
    void GUI_ExecuteCommand(const Variant &Key, int Command, const Variant &Argument) override;
    static constexpr int MainAccountKind = 1;
    static inline const QString BankAccountsDoneMessage = QStringLiteral("Zakończono pomyślnie");

    // --- Lists and choices by role (the counterparty module's role lists,
    // opened when closed; nullptr without the module).
    // The list filter boxes of counterparties offer: the register's rows
    // when "Kontrah_Ogranicz_do_filtra_w_FC" is on, else all counterparties.
    TDataSet *GetFilterDataSet();
    TDataSet *GetSuppliersDataSet();
    TDataSet *GetAcquirersDataSet();
    TDataSet *GetGroupsDataSet();
    TDataSet *GetForwardersDataSet();
    // The field takes the forwarder chosen in the forwarders' list.
    bool GUI_ChoiceForwarderForField(TField *Field, const QString &Caption);
    // The key takes the counterparty chosen in the role's list.
    bool GUI_ChoiceSupplier(Variant &Key, const QString &Caption);
    bool GUI_ChoiceAcquirer(Variant &Key, const QString &Caption);
    bool GUI_ChoiceForwarder(Variant &Key, const QString &Caption);
    bool GUI_ChoiceGroup(Variant &Key, const QString &Caption);
    // The counterparties of a group in a list titled with the group's name.
    void GUI_ShowGroupMembers(const QString &GroupGUID);

    // A class of counterparties chosen in their tree ("Klasy kontrahentów",
    // tree 400), opened on the node of GUID (else of the path Symbol): its
    // GUID and path (both empty for the root, which stands for every
    // class); false on a cancel.
    bool GUI_ChooseClass(QString &GUID, QString &Symbol);
    // The same for a filter item: the chosen class's path becomes its value
    // and text, as a counterparty's "treenode" holds the path.
    bool GUI_ChooseClassForFilter(TFilterItem *Item);
    // The register's filter item that chooses its class this way.
    static inline const QString ClassFilterItem = QStringLiteral("TreNode");
    static inline const QString ClassesCaption = QStringLiteral("Klasy kontrahentów");

    // The postal address of a counterparty; false (Address unchanged) when
    // there is no such counterparty.
    struct TAddress {
        QString Ulica, KodPocztowy, Miejscowosc, Kraj;
    };
    bool GetAddressInfo(const QString &GUID, TAddress &Address);
    // The settlement information dialog of the counterparty; true when it
    // was shown and confirmed.
    bool ShowSettlementInfo(const QString &Key, const QString &Caption, bool Flag);
    // The counterparty analyses centre of the analyses area, once that area
    // installs it (ICounterpartyAnalyses); until then a message says it is
    // not there.
    bool GUI_ShowAnalyses(const Variant &Key, int Mode, const QString &First, const QString &Second);
    static inline const QString AnalysesMissingMessage =
        QStringLiteral("Centrum zestawień kontrahenta nie jest jeszcze dostępne w programie.");

    [[nodiscard]] QString LastPattern() const { return m_lastPattern; }
    [[nodiscard]] Variant LastDocumentKey() const { return m_lastDocument; }

    static constexpr int PatternRowLimit = 1000;
    static inline const QString NotFoundMessage = QStringLiteral("Operacji o podanym numerze nie odnaleziono");
    static inline const QString NumberCaption = QStringLiteral("Szukanie kontrahenta...");

private:
    int showWindow(int mode, const QString &caption);

    QString m_lastPattern;
    Variant m_lastDocument;
    bool m_reducedCard = false;

    // Owns the register's filter set; outlives the shells.
    std::unique_ptr<TComponent> m_filtersOwner;
    std::unique_ptr<TJSQLClientDataSet> m_cds, m_editCds;
    std::unique_ptr<TShlKontrah> m_shell;
    std::unique_ptr<TShlEKontrah> m_editShell;
};

// The place of the run (nullptr until registered).
TDBPlacesKontrahent *PlaceKontrahent();
// WithShell false makes the place without its register shell (the
// counterparties' data module is absent): it answers its id, its windows
// and editor refuse, and nothing is read at start-up.
void RegisterPlaceKontrahent(bool WithShell = true);
void ReleasePlaceKontrahent();
