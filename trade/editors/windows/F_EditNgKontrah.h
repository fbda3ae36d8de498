#pragma once
// TFEditNgKontrah: the counterparty side of a document header, embedded by
// the document editors. It holds no data of its own: the host binds it to
// its header dataset (SetHeader) and names the counterparty key field; the
// frame shows the counterparty (symbol, name, address, NIP), checks the
// counterparty's VAT-payer status (or its EU VAT registration) in the
// company-data service, keeps the bank account the document is paid to
// with its verification, and the delivery and receipt addresses linked to
// the document (geo_kelt_adr_link_NED / _NED_SELECT).
//
// A header without IdnRachunku has no bank-account box; the counterparty
// change clears the account of a header that has one (the account belonged
// to the old payer). The payer (platnikGUID) and the acquirer
// (AkwizytorGUID) have their boxes only in a header with those fields; each
// is chosen in the counterparties register. A counterparty is also found by
// the number of one of its documents ("&Szukaj wg operacji"). A header with
// ogk_GUID shows the person of the counterparty the document is assigned
// to, chosen with "Przypisz osobę" (the person-choice wizard).

#include <QDate>
#include <functional>

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;
class TDataSet;
class TGridList;
class TDataSource;
class TField;

class TFEditNgKontrah : public QWidget {
    Q_OBJECT
public:
    static inline const QString NoNipText = QStringLiteral("Brak Nip-u!");
    static inline const QString NoConnectionText = QStringLiteral("Problem z połączeniem się z serwerem.");
    static inline const QString ProgressText = QStringLiteral("Pobieranie danych z serwera");
    static inline const QString NoAddressText =
        QStringLiteral("Nie ustawiono adresu usługi danych firm (ustawienie „%1”).");
    static inline const QString NoVerificationText = QStringLiteral("Brak weryfikacji!");
    static inline const QString InactiveAccountText = QStringLiteral("Rachunek nieaktywny nie zostanie przypisany.");
    static inline const QString NoAccountsText = QStringLiteral("Płatnik dokumentu nie ma rachunków bankowych.");
    static inline const QString DeleteAddressQuestion = QStringLiteral("Czy usunąć adres?");
    static inline const QString OtherKontrahKey = QStringLiteral("INNY_KONTRAHENT");
    static constexpr int LogPlace = 1000, LogAction = 300;

    explicit TFEditNgKontrah(QWidget *parent = nullptr);
    ~TFEditNgKontrah() override;

    // The host's header dataset and its counterparty key field; the frame
    // follows its changes. Null unbinds.
    void SetHeader(TDataSet *Header, const QString &KontrahKeyField = QStringLiteral("kontrGUID"));
    TDataSource *DSNg() const { return m_ds.get(); }
    // The activity-log kind of the host's object (0 until set).
    int LogKind = 0;

    // ---- operations of the hosts
    // The counterparties place's choice on the key field (nothing without it).
    bool ChooseKontrahent();
    // The same on the payer field, and the acquirer choice on the acquirer
    // field (false without the field or the place).
    bool ChoosePlatnik();
    bool ChooseAkwizytor();
    // The counterparties place asks a document number and offers the
    // documents holding it; the chosen one's counterparty becomes the
    // header's (false on a cancel or without the place).
    bool FindKontrahByDocument();
    // The person-choice wizard for the header's counterparty; the chosen
    // person or group into ogk_GUID (false without the field or on a cancel).
    bool NadajOsobe();
    // The addresses linked to the object (a document "opng", an order
    // "zmng"); nothing for an empty table name.
    void LoadAdresy(const QString &ObjectGUID, const QString &ObjectTable);
    // The VAT-payer / VIES check of the header's kontrnip; the answer shown
    // (also returned). The date of a domestic answer is kept in
    // LastStatusDate (invalid when none); the host copies it into the
    // header's validvat_date.
    QString ActionRuvexExecute();
    QDate LastStatusDate;
    // The button's handler: the check, then a domestic answer's date into
    // the header's validvat_date (when the header has one).
    void CheckVatPayer();
    // The payer's bank account chosen for the document; cleared.
    bool ChooseRachunek();
    void ClearRachunek();
    // A delivery (Odbior false) or receipt address of the counterparty, or
    // of another counterparty, linked to the document; the current address
    // taken away (after the question).
    bool ChooseAdres(bool Odbior);
    bool DeleteAdres();
    bool CanLeave() const { return true; }

    // ---- rules, for the hosts and the tests
    // The NIP as the check sends it: the header's text; too short (at most
    // one character) gives an empty text.
    static QString NipOfHeader(const QString &KontrNip);
    // The colour of the account label: yellow without a verification date,
    // the button face for a status beginning with "OK", red otherwise.
    static QColor VerificationColour(const QString &DataWeryfikacji, const QString &Status);
    // "<date> <status>", or "Brak weryfikacji!" when that is shorter than 2.
    static QString VerificationText(const QString &DataWeryfikacji, const QString &Status);
    // Whether the kind's group shows the bank account (purchases, other
    // purchases, internal proofs, bank operations, settlement operations).
    static bool GroupHasBankAccount(int Group);
    // A test's own answer to the choice of an address or of a counterparty
    // found (empty: the record choice shows): true with Guid the chosen
    // row's key (its GUID, or KontrGUID of a counterparty).
    static std::function<bool(const QString &Caption, TDataSet *Rows, QString &Guid)> &RowChooser();
    // The counterparties like the typed text (erp_search_similar, the text
    // meant literally); the chosen one becomes the header's counterparty.
    // A printable key typed into the symbol edit starts it with that key.
    bool FindKontrahBySymbol(const QString &Text);
    static inline const QString NotFoundText = QStringLiteral("Nie znaleziono kontrahenta podobnego do \"%1\".");

    // The document's linked addresses as the grid shows them (inf, adres_text,
    // GUID, AdrTyp); null before the first load.
    TDataSet *AdresyRows() const;

    // ---- components
    QGroupBox *GBKontrahent, *cbxRachBank, *GBAdresy;
    QLineEdit *Ekontrsymbol, *DBEdit2, *EAdres, *ENip;
    QLabel *LAdres;
    QPushButton *KontrahentBtn, *BtnRuvex, *BtnSrchByOper;
    QGroupBox *GBPlatnik, *TabAkwizytor;
    QLineEdit *EPlatnik, *EAkwizytor;
    QPushButton *BtnPlatnik, *BtnAkwizytor;
    QGroupBox *GBOsoba;
    QLineEdit *EOsoba;
    QPushButton *BtnNadajOsobe;
    QLabel *LRachunek, *LWeryfikacja;
    QPushButton *SBtnClear, *BtnRachunki;
    TGridList *GridAdresy;   // over AdresyRows
    QPushButton *BtnAdresDostawy, *BtnAdresOdbioru, *BtnUsunAdres;

protected:
    void changeEvent(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void fitAddressGrid();
    void dataChange(TField *Field);
    void showHeader();
    void showAccount();
    void clearAccountLabels();
    void updateAddressButtons();
    TField *headerField(const QString &Name) const;
    QString headerText(const QString &Name) const;
    // "symbol - nazwa" of a counterparty key, read once per key shown.
    QString counterpartyText(const QString &Guid, QString &CachedGuid, QString &CachedText) const;

    std::unique_ptr<TDataSource> m_ds;
    TDataSet *m_header = nullptr;
    QString m_keyField;
    QString m_objectGUID, m_objectTable;
    std::unique_ptr<TClientDataSet> m_adresy;
    std::unique_ptr<TDataSource> m_adresySource;
    bool m_odbiorAllowed = false;
    mutable QString m_payerGuid, m_payerText, m_acquirerGuid, m_acquirerText, m_personGuid, m_personText;
};
