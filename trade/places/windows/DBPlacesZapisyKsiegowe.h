#pragma once
// TDBPlacesZapisyKsiegowe (2600, "Zapisy księgowe"): the way into the
// general ledger, and TDBPlacesBazyImportuFK, the dictionary of the bases
// bookkeeping data are imported from. The refusal of a manual posting for
// a kind that is never posted and the rights of the closing operations are
// checked here, and the chart of accounts of the next year is made; the
// ledger itself (entries, postings, closings, the opening balance) belongs
// to the bookkeeping area, not built yet, and every such operation says so.

#include "bases/DBPlaces.h"
#include "trade/registers/OperacjePosting.h"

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
    void PostAutomatically(const QString &Key);
    void GUI_EditTemplates();
    bool GetEntryTemplate(const QString &Key, QString &Template, QString &BaseId);
    bool AskRefresh(bool NoQuestion);
    void GUI_ShowEntries(int FilterKind, const Variant &Value, bool Modal);

    // The entries register, opened from node 2600.
    void ShowRegister();

    static inline const QString NextYearRestart = QStringLiteral(
        "Do prawidłowego dalszego funkcjonowania aplikacji, potrzebne jest ponowne uruchomienie programu.");

private:
    // The right's level above 0, or the no-right message and false.
    static bool hasRight(const QString &Key);
    QString m_editSource;
};

// The place as the operations register's posting service (IDocumentPosting).
class TZapisyKsiegowePosting : public IDocumentPosting {
public:
    explicit TZapisyKsiegowePosting(TDBPlacesZapisyKsiegowe *Place) : m_place(Place) {}
    void PostManually(const QString &Guid, int Rodzaj) override { m_place->GUI_PostManually(Guid, Rodzaj); }
    bool PostAutomatically(const QString &Guid) override
    {
        m_place->PostAutomatically(Guid);
        return false;
    }

private:
    TDBPlacesZapisyKsiegowe *m_place;
};

class TDBPlacesBazyImportuFK : public TDBPlaces {
    Q_OBJECT
public:
    bool GUI_Browse() override;
    bool GUI_Choice(Variant &, const QString &) override;
    bool GUI_ChooseBase(QString &Address, const QString &Version);
    // An empty key is an empty address; no other base is known yet.
    bool GetBaseAddress(const QString &Key, QString &Address);

    static inline const QString ImportBases = QStringLiteral("Słownik baz importu FK");
};
