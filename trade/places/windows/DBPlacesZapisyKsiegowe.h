#pragma once
// TDBPlacesZapisyKsiegowe (2600, "Zapisy księgowe"): the way into the
// general ledger, and TDBPlacesBazyImportuFK, the dictionary of the bases
// bookkeeping data are imported from. The refusal of a manual posting for
// a kind that is never posted and the rights of the closing operations are
// checked here; the chart of accounts of the next year and the opening
// balance are made by the server, and a document's temporary lines and
// a line's template are reached in the ledger's lines (zapisy). The
// posting editor, the closing of a period and the cumulative journal are
// the bookkeeping area's (ILedgerEntries); what it has not installed, and
// the registers not built yet, say so.

#include "bases/DBPlaces.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "trade/registers/OperacjePosting.h"

#include <QDate>

#include <functional>
#include <memory>

// What the year closing's wizard gives: the BO lines' description, the
// year's range and whether to create the BO (else only show it).
struct TYearClosing {
    QString Description;
    QDate From;
    QDate To;
    bool Create = false;
};
// The year closing's wizard (TEZamknijRokWizard); true when finished.
bool RunYearClosingWizard(bool OnlyOpeningBalance, const QString &YearCaption, TYearClosing &Closing);

class TDBPlacesZapisyKsiegowe : public TDBPlaces {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 2600;

    bool GUI_Browse() override { return false; }
    bool GUI_Choice(Variant &, const QString &) override { return false; }
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override { return false; }
    bool AfterEdit() override { return true; }

    QString GetEditSource() const { return m_editSource; }
    void SetEditSource(const QString &Source) { m_editSource = Source; }
    bool GUI_PostManually(const QString &Key, int Rodzaj);
    void UpdatePostedFlag(const QString &Key);
    void DeleteTemporaryEntries(const QString &Key);
    void GUI_Post(bool Range);
    void GUI_ClosePeriod();
    void GUI_CloseYear(bool OpeningBalanceOnly);
    void GUI_CreateOpeningBalance();
    void GUI_CreateNextYearChart();
    void GUI_PostCashBank();
    void RunAutomaticPosting();
    bool PostAutomatically(const QString &Key);
    void GUI_EditTemplates();
    bool GetEntryTemplate(const QString &Key, QString &Template, QString &BaseId);
    bool AskRefresh(bool NoQuestion);
    void GUI_ShowEntries(int FilterKind, const Variant &Value, bool Modal);

    // The entries register, opened from node 2600: nothing here while the
    // bookkeeping area has registered the register's window (the node opens
    // it); else the choice of a new posting, a correction or the cumulative
    // journal (RegisterChoices).
    void ShowRegister();
    static inline bool RegisterWindowRegistered = false;
    static inline const QString RegisterChoiceCaption =
        QStringLiteral("Zapisy księgowe (rejestr zapisów w przygotowaniu)");
    static inline const QStringList RegisterChoices = {QStringLiteral("Nowe polecenie księgowania (PK)"),
                                                       QStringLiteral("Wstaw korektę zapisu"),
                                                       QStringLiteral("Dziennik narastający")};

    // The activity-log places of the opening balance and the year closing.
    static constexpr int OpeningBalanceLogPlace = 2652;
    static constexpr int YearClosingLogPlace = 2651;
    // The year closing's wizard (RunYearClosingWizard when not set).
    static inline std::function<bool(bool OnlyOpeningBalance, const QString &YearCaption, TYearClosing &Closing)>
        RunYearClosing;
    // Whether the typed password is the logged user's (the server's
    // authorisation through the logged user object when not set).
    static inline std::function<bool(const QString &Password)> PasswordValid;
    // The choice of the accounts the opening balance takes (TEBO_KontaDlg
    // when not set): true and the options text on OK.
    static inline std::function<bool(const QString &Info, QString &Options)> ChooseAccounts;
    // The posting's choices (TEKsiegowanieDlg when not set): true on OK,
    // Chosen for the chosen postings (else all), and the dates.
    static inline std::function<bool(bool Range, bool &Chosen, QDate &From, QDate &To)> AskPosting;

    static inline const QString NextYearRestart = QStringLiteral(
        "Do prawidłowego dalszego funkcjonowania aplikacji, potrzebne jest ponowne uruchomienie programu.");

private:
    // The right's level above 0, or the no-right message and false.
    static bool hasRight(const QString &Key);
    // Asks the logged user's password until it is right; false on cancel.
    bool askPassword();
    QString m_editSource;
    // The dates of the last posting in this run of the program.
    QDate m_postFrom;
    QDate m_postTo;
};

// The place as the operations register's posting service (IDocumentPosting).
class TZapisyKsiegowePosting : public IDocumentPosting {
public:
    explicit TZapisyKsiegowePosting(TDBPlacesZapisyKsiegowe *Place) : m_place(Place) {}
    void PostManually(const QString &Guid, int Rodzaj) override { m_place->GUI_PostManually(Guid, Rodzaj); }
    bool PostAutomatically(const QString &Guid) override { return m_place->PostAutomatically(Guid); }

private:
    TDBPlacesZapisyKsiegowe *m_place;
};

// The dictionary of the bases bookkeeping data are imported from (node
// 2661): its rows (Nazwa, Adres, wersja, dbparams) are added, changed and
// deleted in the dictionary window; dbparams names the station's
// connection profile of the base, never a password (the server refuses
// one).
class TDBPlacesBazyImportuFK : public TDBPlaces {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 2661;
    TDBPlacesBazyImportuFK();
    ~TDBPlacesBazyImportuFK() override;

    bool GUI_Browse() override;
    bool GUI_Choice(Variant &Key, const QString &Caption) override;
    // The base for Version ("4.0" takes only the bases of that version):
    // a single base answers at once, several are offered starting on the
    // one of Address; the chosen base's address (its dbparams when it has
    // none) in Address.
    bool GUI_ChooseBase(QString &Address, const QString &Version);
    // The address of the base with the key; an empty key is an empty
    // address. False when there is no such base.
    bool GetBaseAddress(const QString &Key, QString &Address);

    // The dictionary place the window works on (nullptr without a
    // connection).
    TDBPlacesSlowniki *Dictionary() const { return m_dictionary.get(); }

    static inline const QString ImportBases = QStringLiteral("Bazy importu FK");
    static inline const QString ChooseBaseCaption = QStringLiteral("Wybierz bazę danych...");

private:
    TDataSet *dataSet() const;
    std::shared_ptr<TDBPlacesSlowniki> m_dictionary;
};
