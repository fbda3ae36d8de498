#pragma once
// The classic document window's page "Dane dokumentu": the header fields
// its save checks read (payment method, rate, job order, a correction's
// reason, description), the document's dates and, for the purchase kinds
// that carry it, the VAT that may not be deducted for fuel (poz. 57) and
// vehicles (poz. 58) with its buttons. Every button puts the header into
// edit, writes and posts. TESprzedazUwagi is the page " &3 Uwagi ": the
// document's information lines, what it concerns and its remarks.
// TESprzedazWarunki is the page "&5 Warunki dostawy" (with the setting
// "EdycjaWarunkowDostawy"): the delivery terms and their text in the
// document's language.

#include "controls/FieldDataLink.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBKeyCombo;
class TINgPoCOMSprzed;
class TDBMemo;
class TJDBDateEdit;
class TDBInstantCheckBox;
class Variant;

class TESprzedazPages : public QWidget {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("&Dane dokumentu");
    static inline const QString RateZeroText = QStringLiteral("Kurs waluty nie może być zerowy.\rProsimy poprawić");

    // Source: the header's data source; Controller not owned.
    TESprzedazPages(TINgPoCOMSprzed *Controller, TDataSource *Source, QWidget *parent = nullptr);

    TDBKeyCombo *ESposobPlatn, *EZlecenie;
    // The job order (with "wybor_nr_zlecenia_w_operacji"): picked in the
    // list or chosen by "..." beside it among the job orders (number,
    // description, closing date). Either way, an RW (kind 11), PW (13) or
    // -RW (14) takes the job order's posting template of its kind
    // (wzordekrRW, wzordekrPW, wzordekrZW) into wzordekr.
    QPushButton *BtnZlecenie;
    // The choice at the header's job order; the chosen one goes into
    // zlecenieGUID (header into edit, then posted). Whether one was chosen.
    bool ChooseZlecenie();
    void TakeJobOrderTemplate();
    // The choice (the job orders' list unless a test sets its own): the
    // header's job order in, the chosen one's GUID out.
    std::function<bool(QString &GUID, const QString &Caption)> ChooseJobOrder;
    static inline const QString JobOrderCaption = QStringLiteral("Wybór numeru zlecenia");
    // "Wzór dekret:": the document posting templates of the kind's group.
    TDBKeyCombo *EWzorDekr;
    // "..." beside it (enabled while the posting-templates place exists):
    // the place's choice of a document template (kind 0), at the header's
    // template; the chosen one's symbol goes into wzordekr (header into
    // edit, then posted) and into the list when it is not there.
    QPushButton *BtnSlownikWzorcow;
    void ChooseWzorDekr();
    // The choice (the place's unless a test sets its own): the header's
    // symbol in, the chosen one out; whether one was chosen.
    std::function<bool(QString &Symbol)> ChooseTemplate;
    static inline const QString TemplatesCaption = QStringLiteral("Wzorce dekretacji");
    TDBEdit *EKurs, *EKorektaTytulem, *EOpis;
    // "&Pobierz kurs": the currencies module's rate of the document's
    // currency and rates table for the currency date (the issue date when
    // it has none) into the rate, the table's number into tabela_kursow.
    QPushButton *BtnPobierzKurs;
    void FetchRate();
    // A rate changed by the user (typed or fetched) of a kind with
    // positions: asked KursQuestion (Yes preselected), Yes gives the rate to
    // every position, then AfterPositionsRate runs (the window values them
    // again). Not while the controller itself changes rates.
    void RateChanged();
    std::function<void()> AfterPositionsRate;
    static inline const QString KursQuestion =
        QStringLiteral("Dokonano modyfikacji kursu!\rCzy chcesz przeliczyć pozycje ?");
    static inline const QString NoCurrencyModuleText =
        QStringLiteral("Moduł walut nie jest uruchomiony: kursu nie można pobrać.");
    // The dates: issue (F4 copies it into the sale and receipt dates),
    // sale and receipt (hidden for warehouse kinds with
    // "Jedna_data_na_dok_mag"), payment and its forecast. The VAT date and
    // its by-settlement mark are on the page "Tabelka VAT".
    TJDBDateEdit *EDataWystaw, *EDataSprzed, *EDataWplywu, *EDataPlatnosci, *EDataPlatnosciOczekiwana;
    QGroupBox *GroupVatBezOdliczen;
    TDBEdit *EPoz57, *EPoz58;
    // poz. 57 and 58: by percentage (50 %, "Nalicz" for kinds with
    // positions; 75 % and 25 % only without them), 100 % (only without
    // positions) and "Nalicz strukturę".
    QPushButton *BtnPoz57_wylicz, *BtnPoz57_75_wylicz, *BtnPoz57_25_wylicz, *BtnPoz57_100_wylicz,
        *BtnPoz57_wylicz_strukt;
    QPushButton *BtnPoz58_wylicz, *BtnPoz58_75_wylicz, *BtnPoz58_25_wylicz, *BtnPoz58_100_wylicz,
        *BtnPoz58_wylicz_strukt;

    // "Zmień walutę": refused for a settled document; otherwise the chosen
    // currency goes to the document with its rate (positions revalued by
    // the controller); the VAT table is counted again either way.
    void ChangeCurrency();
    // "Zmień walutę rozliczeń": refused for a settled document; the chosen
    // currency becomes waluta_rozliczen with kurs_rozliczen at its rate of
    // the issue date in the document's rates table (a missing rate is told
    // and changes nothing).
    void ChangeSettlementCurrency();
    static inline const QString SettledCurrencyText =
        QStringLiteral("Nie można zmieniać waluty dla dokumentu rozliczonego ");
    static inline const QString SettledSettlementCurrencyText =
        QStringLiteral("Nie można zmieniać waluty rozliczeń dla dokumentu rozliczonego ");
    static inline const QString ChooseCurrencyCaption = QStringLiteral("Wybierz walutę...");
    static inline const QString NoCurrencyChoiceText =
        QStringLiteral("Moduł walut nie jest uruchomiony: waluty nie można wybrać.");
    // The currency choice (the currencies place's by default; false on
    // Cancel or without the place) and what runs after a currency change.
    std::function<bool(int &Currency, const QString &Caption)> ChooseCurrency;
    std::function<void()> AfterCurrencyChange;

    // "&Spedycja...": the forwardings place's choice, positioned at the
    // document's one; the chosen one's number goes into spedycja. Its
    // description is shown beside the button.
    QPushButton *BtnSpedycja;
    QLabel *LSpedycja;
    void ChooseSpedycja();
    void ShowSpedycja();
    std::function<bool(Variant &Key, const QString &Caption)> ChooseForwarder;
    static inline const QString ForwarderCaption = QStringLiteral("Spedycja");
    static inline const QString NoForwardersText =
        QStringLiteral("Słownik spedycji nie jest dostępny w tym programie.");

    // The payment date's caption ("płatne do 18 grudnia 2026") under it and
    // the rate's ("Kurs EUR z dnia 2026-12-17: 4,3210") under the rate,
    // kept in step with the header's record.
    QLabel *LPlatneDo, *LKursDnia;
    void ShowPaymentCaptions();

    // "Nr FV wewn." with its "…" (kinds 62, 81 and 86, the import and
    // intra-EU purchases): the internal invoice's number, typed or given
    // by the server's series of the active fiscal year
    // (auto_num_tools('NRFVWEWN')); a number given goes into NrFVWewn
    // (header into edit, then posted). A field that holds a number keeps
    // it (EmptyFieldOnlyText).
    TDBEdit *ENrFVWewn;
    QPushButton *BtnNrFVWewn;
    void AssignNrFVWewn();
    static inline const QString EmptyFieldOnlyText =
        QStringLiteral("Nadanie nowego numeru jest możliwe tylko dla pustego pola");

    // "Brutto --> Netto" (Przeliczenie_B_N: the VAT counted from the gross
    // down), for the sales group with "Przeliczenie_B_N_Widoczne".
    TDBInstantCheckBox *EPrzeliczenieBN;
    // The lump-sum rate; leaving it counts the VAT table again (RecalcVat).
    TDBEdit *ERyczaltStawka;
    std::function<void()> RecalcVat;
    // "Grupa rozrach:": the settlement side the document is forced to
    // ("Domyślna" for the kind's own), for kinds 33 and 35 with
    // "Numer wewnetrzny licznik widoczny".
    TDBKeyCombo *EGrupaRozrachWymus;
    // "Dok. kancelaryjny": the registry office's direction of the document
    // (incoming, outgoing, contract).
    TDBKeyCombo *EKancelariaKierunek;
    // "Usługa ciągła" (sales documents): a service delivered over a period.
    TDBInstantCheckBox *EUslugaCiagla;
    // "Tabela kursowa:" (with the root setting "wiele_tabel_kursow"): the
    // rates table the document's rates come from.
    TDBKeyCombo *EIdnTabKurs;
    // "Data kancelarii: ": the day the registry office took the document
    // in, shown only.
    TJDBDateEdit *EDataWplywuRzeczywista;
    static inline const QString InternalCounterSetting = QStringLiteral("Numer wewnetrzny licznik widoczny");

    // The layout by the document's kind (called when the window shows).
    void ApplyKind();
    // Controls a corrected-positions lock disables.
    void SetRateEnabled(bool On);
    // The non-deductible VAT of field Field ("vat_bez_odliczenia_paliwo" or
    // "..._pojazd") by Percent (100 the header's whole VAT) or by structure
    // (with "Rejestr_vat_struktura_naliczenie_by_call" the server's
    // zelto_vat_struktura, from the firm's coefficients and the stored
    // positions).
    void WriteByPercent(const QString &Field, int Percent);
    void WriteByStructure(const QString &Field);
    // F4 in the issue date: the sale and receipt dates take it; posted.
    void CopyIssueDate();
    // "Dopisz Nr dok. fin do opisu": a blank and the document's number
    // after the description; the caret at its end.
    void AppendNumberToOpis();

private:
    TINgPoCOMSprzed *m_ctrl;
    TDataSource *m_source;
    QFormLayout *m_form, *m_dates;
    double m_shownRate = 0;   // the rate RateChanged compares with
    std::vector<std::unique_ptr<TFieldDataLink>> m_captionLinks;
    QList<QPair<QString, QString>> m_templates;   // what EWzorDekr offers
};

class TESprzedazUwagi : public QWidget {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral(" &3 Uwagi ");
    TESprzedazUwagi(TDataSource *Source, QWidget *parent = nullptr);
    // "Informacja 1:" .. "Informacja 6:" (3 to 6 with the setting
    // "WidocznaEdycjaPolInfo3_6" of "E_Sprzedaz").
    TDBEdit *EInfo[6];
    TDBEdit *EDotyczy;
    TDBMemo *EUwagi;
    // The document's categories KatCol0..KatCol4: the values of the
    // category columns 1 to 5 of the document records (type 0), each
    // captioned with its column's name ("Kategoria 1:" .. when unnamed).
    TDBKeyCombo *EKategoria[5];
    // "Nr wewnętrzny (licznik) : " (with the root setting "Numer
    // wewnetrzny licznik widoczny") and "Dokument EDI wysłany ".
    TDBEdit *ENrWewnInt;
    // "Język:": the document's language among the program's languages.
    TDBKeyCombo *EJezyk;
    TDBInstantCheckBox *EStatusEDI;
    // "Grupa upr.": the user group whose members see the document (with
    // the row rights of documents on), one of the groups of the program's
    // persons ("ALL" everybody's).
    TDBKeyCombo *EGrupa;
    // The document's second remarks.
    TDBMemo *EUwagi2;
};

// The user groups a record may be given (not deleted, "ALL" among them),
// as GUID and "login name" pairs in the order of their logins.
QList<QPair<QString, QString>> UserGroupEntries();

class TESprzedazWarunki : public QWidget {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("&5 Warunki dostawy");
    static inline const QString Setting = QStringLiteral("EdycjaWarunkowDostawy");
    static inline const QString TermsKey = QStringLiteral("Tresc Warunki Dostawy na FV");
    static inline const QString TermsPath = QStringLiteral("Zamowienia");
    static inline const QString AgainQuestion =
        QStringLiteral("Czy mam ponownie pobrać wartości dla pola Warunki dostawy 2 ?");
    TESprzedazWarunki(TDataSource *Source, QWidget *parent = nullptr);
    TDBMemo *EWarunki, *EWarunki2;
    QPushButton *Button5;
    // "Uwagi zgodne z językiem": asked first; the firm's terms in the
    // document's language (lang_id) into the second terms, the general
    // text when the language has none. Nothing without the firm's terms.
    void TermsInLanguage();

private:
    TDataSource *m_source;
};

// The JPK document types of the header's group ("JPK_TYP_Z" for purchase
// groups 1 and 4, else "JPK_TYP_S"; both for kinds 83 and 84), as key and
// caption pairs after an empty "0".
QList<QPair<QString, QString>> JpkTypeEntries(TDataSet *Header, int Kind);
// "Kody transakcji": the JPK transaction codes of the header's group
// checked into jpkflags (the header posted); the dictionary's list is whole
// again afterwards. Whether OK was pressed.
bool EditJpkFlags(TDataSet *Header);
