#pragma once
// TRKontrahentPresentRep: the counterparty register's printouts, on the
// common frame of the area presenters. "PRN_KONTRAHKONTAKT", the contacts
// list of the checked counterparties: "frxDBUniversalOne" (also
// "frxDBUniversalOneKontrah") one row per contact, the counterparty's
// columns on each (fr_zelto_kontrah('KONTAKTY_LISTA')), each counterparty
// once however often it is checked, in the order of the register's sort
// column when that is one the list may be ordered by (SortColumn), else
// by symbol. The title ("Kontakty kontrahenta" unless the request
// parameter "Tytul=" gives one) is V_Title.
//
// TKontrahPresenter is what the register reaches (IKontrahPresenter): the
// contacts list through this presenter; the register's other printouts
// say they are not in this version yet.

#include "printing/presenter/AreaPresentRep.h"

#include "parties/kontrah/KontrahPresenter.h"

inline const QString KontrahContactsScenario = QStringLiteral("PRN_KONTRAHKONTAKT");

class TRKontrahentPresentRep : public TRAreaPresentRep {
public:
    void RepGetValue(const QString &Name, Variant &Value) override;
    bool GetReportValue(const QString &Name, Variant &Value) override;
    static inline const QString NothingCheckedMessage = QStringLiteral("Proszę zaznaczyć kontrahentów w kartotece");
    // The column and direction of a register's sort text ("nazwa DESC,
    // symbol" gives nazwa, descending): only a column the list may be
    // ordered by; any other gives symbol.
    static std::pair<QString, bool> SortColumn(const QString &SortText);

protected:
    bool ActivateData() override;

private:
    QString m_title;
};

class TKontrahPresenter final : public IKontrahPresenter {
public:
    void PresentForShell(const QString &Scenario, TPersistentDataSetBrowseShell *Shell, const QString &Params,
                         const Variant &Extra1, const Variant &Extra2, int Mode) override;
    void PresentForGUID(const QString &Scenario, const QString &GUID, int Mode) override;
};
