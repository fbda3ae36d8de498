#pragma once
// TShlEKontrah: the edit shell of one counterparty. Before every save of a
// new or changed record it looks for other counterparties (not deleted) with
// the same NIP, symbol, name or address and shows all it found in one
// question; a repeated symbol may instead refuse the save outright. After a
// save it refreshes the counterparty's order statistics on the server and
// numbers a contract that has a date but no number. It links the
// counterparty's attachments and tells the rights whether the user owns the
// record.
//
// Every typed value reaches the checks' statements through the connection's
// escaping; apostrophes in symbols and names are compared as the backticks
// they are stored as.

#include "shells/ObjectInfo.h"
#include "shells/DBAppShellModify.h"

#include <QPointer>
#include <memory>

class IAttachmentsSupport;

// The settings of the duplicate checks (path "Kontrahent", year 0).
struct TKontrahDuplicateSettings {
    bool Nip = true;               // "kontola_powtorzenia_NIPu"
    bool Symbol = true;            // "kontola_powtorzenia_symbolu"
    bool SymbolBlocks = false;     // "kontr_blokada_powtorzenia_symbolu"
    bool Nazwa = true;             // "kontola_powtorzenia_nazwy"
    bool Adres = true;             // "kontola_powtorzenia_adresu"
    // Read from the settings store; a store that cannot be read gives the defaults.
    static TKontrahDuplicateSettings Read();
};

// The settings path of the trade documents' options that counterparties read.
inline const QString KontrahSettingsPath = QStringLiteral("OPNGINFOPATH");

// What a new counterparty takes from the settings ("OPNGINFOPATH" and
// "Kontrah"); a store that cannot be read gives the defaults.
struct TKontrahNewDefaults {
    int KlasaCenowa = 1;          // "Domyslna_klasa_cen"; 0 (unset) is 1
    int SposobPlatnosci = 1;      // "Kontrahent domyslny sposob platnosci"
    int Odbiorca = 1;             // "Kontrahent domyslnie jest odbiorca"
    int Status = 0;               // "Kontrahent domyslnie jest nieaktywny"
    bool UserGroupOfUser = true;  // "Inicjuj_grupe_upr_kontrah": the logged user's group, else "ALL"
    int DomyslnyBank = 0;         // "Domyslny_bank_dla_nowego_kontrahenta"
    double MinimalnaKwotaPrzelewu = 0;   // "Minimalna_kwota_przelewu"
    static TKontrahNewDefaults Read();
};

// The values of a counterparty the checks compare.
struct TKontrahDuplicateRecord {
    QString GUID, Nip, Symbol, Nazwa, Ulica, ZipCode, NazwaMiasta;
};

// The outcome of the checks: refused with a message (a repeated symbol
// that blocks), a question listing what was found, or nothing found.
struct TKontrahDuplicates {
    QString Refusal;
    QString Question;
    [[nodiscard]] bool Found() const { return !Refusal.isEmpty() || !Question.isEmpty(); }
};

// The checks on the server for the record; statements that cannot be read
// count as no duplicate.
TKontrahDuplicates FindKontrahDuplicates(const TKontrahDuplicateRecord &record,
                                         const TKontrahDuplicateSettings &settings);
// Apostrophes as the backticks they are stored as.
QString KontrahStoredText(const QString &text);

class TShlEKontrah : public TDBAppShellModify, public IObjectInfo {
    Q_OBJECT
public:
    static inline const QString DefaultSQLText = QStringLiteral("SELECT K.* FROM kontrah K ");
    static inline const QString EditRightsKey = QStringLiteral("kontrah|poziom");

    explicit TShlEKontrah(TComponent *owner = nullptr);
    ~TShlEKontrah() override;

    // The address GetMailAddress answers; empty unless the shell's user sets it.
    QString MailAddress;

    // The before-apply handler: the checks for the current record; a
    // refusal or the answer No leaves the changes unapplied in the editor.
    void CheckDuplicates();
    // Whether the last apply was held back by the checks.
    [[nodiscard]] bool RefusedByDuplicates() const { return m_refusedByDuplicates; }

    // Whether the counterparty has an address of type F or without a type.
    bool HasInvoiceAddress();
    // Opens the linked attachments shell when it is closed.
    void RefreshAttachments();
    // The linked attachments shell (owned by the documents module); nullptr
    // before the first edit or without that module.
    TPersistentDataSetBrowseShell *AttachmentsShell() const { return m_attachments; }

    void GetDefaultSQL(QString &sql) override;
    // The register's row rights for a record opened by its key: a key given
    // directly reaches no counterparty outside the user's groups.
    void Data_PrepareSQLAfterFilter() override;
    // Clears a hold of an earlier check (never one of the rights) and applies.
    int ApplyChanges(int maxErrors) override;
    // The inherited apply, then the order statistics of the saved
    // counterparty (errors ignored) and the number of a dated contract.
    int ApplyRecord(int maxErrors) override;
    // With "Aktualizuj ostkontakt przed wejsciem" an edited counterparty's
    // last contact is brought up to date first (its failure raises). Links
    // the attachments on the first edit, closes them before each.
    bool EditRecord(const Variant &key, TRecordAction action) override;
    // The record has no responsible user or the logged user is he.
    bool IsRecordOwner() override;
    // Apostrophes of symbol and name become backticks; an empty payer is
    // the counterparty itself.
    void DataSetBeforePost(TDataSet *dataSet) override;
    // The defaults of a new counterparty (TKontrahNewDefaults, today's
    // dates, the logged user as responsible).
    void DataSetNewRecord(TDataSet *dataSet) override;
    // The main address is not written; typed symbols and names get
    // backticks for apostrophes, a typed postal code its voivodeship.
    void DataSetAfterOpen(TDataSet *dataSet) override;

    // IObjectInfo
    using TDBAppShellModify::GetTableName;
    [[nodiscard]] QString GetObjectName() const override;
    [[nodiscard]] Variant GetObjectKey() const override { return GetKeyValue(); }
    [[nodiscard]] QString GetKeyFieldName() const override { return QStringLiteral("GUID"); }
    [[nodiscard]] QString GetTableName() const override { return QStringLiteral("kontrah"); }
    [[nodiscard]] QString GetRightsKey() const override { return RightsKey; }
    [[nodiscard]] QString GetMailAddress() const override { return MailAddress; }

private:
    void refuse();
    QString fieldText(const char *name) const;

    bool m_refusedByDuplicates = false;
    bool m_attachmentsAsked = false;
    std::shared_ptr<IAttachmentsSupport> m_attachmentsSupport;
    QPointer<TPersistentDataSetBrowseShell> m_attachments;
};
