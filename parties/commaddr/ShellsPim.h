#pragma once
// The shells of contact media (table kontakty: one telephone, fax, mobile
// number, e-mail or web address per row, owned by a counterparty, a person,
// or a person as a counterparty's employee).
//
//   TShlEKontakty          the contacts of one owner straight from kontakty,
//                          chosen by OwnerMode (TPimOwnerMode)
//   TShellPimPersist       the same, the owner chosen by OwnerLetters
//   TShellEPim             the single-contact shell of TDPimAdr
//   TShellEPimExt_Persist  the base of the editor's and the frame's shells:
//                          owner, record mode, media tab and the row last
//                          current per mode and tab
//   TShellEPimExt          the contact editor's shell over the session's
//                          edit table t_pim_e (PIM_E_Tool)
//   TShellPim_fr_view      the contacts frame's read-only shell (FR_VIEW)
//   TShellDetalPim         the detail frame's shell: one row per person of
//                          an owner with the media joined (FR_DETAL)
//
// Every key and kind reaches the statements as an escaped literal.

#include "parties/commaddr/PimAddrFmt.h"
#include "shells/DBAppShellModify.h"

#include <QStringList>
#include <memory>

// Which contacts TShlEKontakty holds and which keys its new rows get.
enum TPimOwnerMode : int {
    pomOsobaKontrah = 0,   // the person's contacts at the counterparty: both keys
    pomKontrah = 1,        // the counterparty's own contacts: the counterparty key
    pomOsoba = 2,          // the person's private contacts: the person key
    pomOsobaAll = 3,       // every contact of the person: neither key
};

// The record modes of the edit protocol and the media tabs of the editor.
inline const QString PimModeKK = QStringLiteral("KK");   // a counterparty's own contacts
inline const QString PimModeOO = QStringLiteral("OO");   // a person's private contacts
inline const QString PimModeOK = QStringLiteral("OK");   // a person's contacts at a counterparty
inline const QString PimTabPhone = QStringLiteral("PHONE");
inline const QString PimTabInternet = QStringLiteral("INTERNET");
inline const QString PimTabOther = QStringLiteral("OTHER");
// The caption of a media tab: "Telefony", "Internet", "Pozostałe"; the
// code itself for any other.
QString PimMediaTabCaption(const QString &Tab);
// The owner kinds: a counterparty, a person.
inline const QString PimOwnerKontrah = QStringLiteral("K");
inline const QString PimOwnerOsoba = QStringLiteral("O");

// "CALL PIM_E_Tool('<action>', '<kind>', '<key>')" with both values escaped.
QString PimEToolCall(const QString &action, const QString &kind, const QString &key);

// The header over an owner's contacts: "Kontakty służbowe" on the business
// tab, else "Kontakty firmowe" (a counterparty) or "Kontakty osobiste" (a
// person), then "  -  " and the owner's name the current row of Rows holds
// (none without rows).
QString PimOwnerHeader(const QString &OwnerKind, bool Business, TDataSet *Rows);

// A missing telephone or mobile number in contact lists: the one character
// of code 255 in Windows-1250.
inline const QString PimNoNumber = QString(QChar(0x02D9));

// Raised when the session that holds the edit table is gone (a reconnect)
// before the edited rows were written back.
inline const QString PimEditLostMessage = QStringLiteral(
    "Połączenie z serwerem zostało nawiązane ponownie i edytowane kontakty nie są już dostępne na serwerze. "
    "Kontakty zostały wczytane ponownie; wprowadź zmiany jeszcze raz.");

class TShlEKontakty : public TDBAppShellModify {
    Q_OBJECT
public:
    static inline const QString DefaultSQLFormat = QStringLiteral("SELECT %1 KON.* FROM kontakty KON %2");
    static inline const QString OwnerNameJoin = QStringLiteral("K.Nazwa AS COSIK, ");
    static inline const QString OwnerJoin = QStringLiteral("LEFT JOIN kontrah K ON K.GUID = KON.KontrGUID ");

    explicit TShlEKontakty(TComponent *owner = nullptr);

    int OwnerMode = pomKontrah;
    QString KontrGUID, OsobaGUID, KontrName, OsobaName;
    // A value only the contacts place reads and writes for its callers.
    Variant PlaceValue;

    // Nothing when the key is KontrGUID; else it becomes KontrGUID and every
    // loaded row takes it (posted). True when the key changed.
    bool SetKontrGUID(const QString &key);

    void GetDefaultSQL(QString &sql) override;
    // The filters, then the owner conditions.
    void Data_PrepareSQLAfterFilter() override;
    // After every record action the owner's name (modes 1 and 2).
    void DoAfterRecordAction() override;
    // The inherited apply; without errors the rows are read again.
    int ApplyRecord(int maxErrors) override;

protected:
    // The owner conditions joined with AND.
    virtual QString OwnerConditions() const;
    // The shell's new-row defaults by OwnerMode.
    void DataSetNewRecord(TDataSet *dataSet) override;
    // kontrGUID takes KontrGUID, whatever the mode.
    void DataSetBeforePost(TDataSet *dataSet) override;
};

class TShellPimPersist : public TShlEKontakty {
    Q_OBJECT
public:
    explicit TShellPimPersist(TComponent *owner = nullptr);
    // "K" and "O" choose which keys the statement compares; a key not chosen
    // is compared with ''.
    QString OwnerLetters;

protected:
    QString OwnerConditions() const override;
};

class TShellEPim : public TShellPimPersist {
    Q_OBJECT
public:
    explicit TShellEPim(TComponent *owner = nullptr);
    // The kinds and examples views of the module (not owned).
    TDataSet *MediaTypes = nullptr;
    TDataSet *MediaExamples = nullptr;
};

class TShellEPimExt_Persist : public TDBAppShellModify {
    Q_OBJECT
public:
    explicit TShellEPimExt_Persist(TComponent *owner = nullptr);
    ~TShellEPimExt_Persist() override;

    QString OwnerKind = PimOwnerKontrah;
    QString OwnerGUID;
    QString CurrentKey;
    QString RecordMode;
    QString MediaTab;
    // The formatter of telephone numbers (owned).
    TPimAddrFmt &Formatter() { return *m_formatter; }
    // Nine entries, one per record mode and media tab ("OK_PHONE" ..
    // "OO_OTHER"), each the key of the row last current there.
    QStringList LastPositions;

    void SetRecordMode(const QString &mode) { RecordMode = mode; }
    void SetMediaTab(const QString &tab) { MediaTab = tab; }
    // The local filter of the mode and tab, switched on.
    virtual void ApplyFilter();
    // The current row's key into the entry of the mode and tab.
    void RememberPosition();
    // To the key of that entry, else to the first row.
    void RestorePosition();
    // The entry's index of a mode and tab; -1 for values outside the lists.
    static int PositionIndex(const QString &mode, const QString &tab);
    [[nodiscard]] QString LastPosition(const QString &mode, const QString &tab) const;

    // The filter off, the inherited refresh, then mode and tab from the
    // current key's row (or the first row of the mode).
    void RefreshCycle(bool ask) override;
    void GetTableNameOf(const QString &sql, QString &name) const override;

private:
    std::unique_ptr<TPimAddrFmt> m_formatter;
};

class TShellEPimExt : public TShellEPimExt_Persist {
    Q_OBJECT
public:
    static inline const QString DefaultSQLText = QStringLiteral("SELECT k.* FROM `t_pim_e` k");

    explicit TShellEPimExt(TComponent *owner = nullptr);

    void GetDefaultSQL(QString &sql) override;
    // Fills t_pim_e (INIT, PREPARE, EDIT) on the dataset's own connection,
    // then opens; errors of the calls raise.
    void OpenData() override;
    // The pending rows flagged RecordChanged, the rows written to t_pim_e,
    // APPLY, then refreshed and relocated; the position is kept whatever
    // happens. When the session that holds t_pim_e is gone nothing is
    // written: the contacts are read again and PimEditLostMessage raised.
    int ApplyChanges(int maxErrors) override;
    // Appends a contact of the example (a row of v_pim_media_examples),
    // taking the owner columns from a row of the record mode with the
    // example's description when one exists, else the owner's keys by the
    // mode (a person's counterparty for "OK"); the address when given.
    void AddFromExample(TDataSet *example, const QString &address = QString());
    // The server id of the session that filled t_pim_e (0 before).
    [[nodiscard]] uint64_t FilledOnConnection() const { return m_filledOn; }

protected:
    void DataSetAfterOpen(TDataSet *dataSet) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    // A telephone row stores the number in its stored form (as typed when
    // the server marked it invalid).
    void DataSetBeforePost(TDataSet *dataSet) override;

private:
    uint64_t m_filledOn = 0;
};

class TShellPim_fr_view : public TShellEPimExt_Persist {
    Q_OBJECT
public:
    explicit TShellPim_fr_view(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    // The filter on the record mode only.
    void ApplyFilter() override;
    // Turns the current e-mail row's newsletter flag over on the server and
    // reads the rows again, staying on the row; false on another kind.
    bool ToggleNewsletter();
    // Removes the current contact on the server (DELETE) and reads the rows again.
    void DeleteCurrent();

protected:
    void DataSetAfterOpen(TDataSet *dataSet) override;
};

class TShellDetalPim : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellDetalPim(TComponent *owner = nullptr);
    QString OwnerKey;
    QString OwnerKind = PimOwnerKontrah;
    void GetDefaultSQL(QString &sql) override;

protected:
    // Captions and hidden columns; a missing telephone (the character of
    // code 255) shows empty.
    void DataSetAfterOpen(TDataSet *dataSet) override;
};
