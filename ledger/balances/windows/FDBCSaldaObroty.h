#pragma once
// The balances and turnovers windows of the active fiscal year:
// TFDBCSaldaIObroty (node 2610, "Salda i obroty kont") over the standard
// statement and TFDBCSaldaObroty (node 2611, "Salda i obroty kont -
// dwustronne") over the analytic one. Both open on the filter wizard
// (period, depth, kind, options; "Zmień zestaw danych..." runs it again),
// show the sums of the listed rows under the grid (level 1 only where
// several levels are listed), and open the ledger lines behind the
// current row ("Podgląd zapisów na wskazanym koncie", F7).

#include "bases/F_DBChild.h"

#include "ledger/entries/ShellSaldaObrotyStandard.h"

class QAction;
class QLabel;
class TShellSaldaObroty;
class TSQLConnection;

class TFDBCSaldaObroty : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int PlaceAnalytic = 2611, PlaceStandard = 2610;
    static inline const QString Description = QStringLiteral("Przegląd zawierający salda i obroty księgowe. ");

    // One of the two shells (the other nullptr); not owned.
    TFDBCSaldaObroty(TShellSaldaObrotyStandard *Standard, TShellSaldaObroty *Analytic, TSQLConnection *Connection,
                     QWidget *owner = nullptr);
    // The window of the place over its shell, not shown; the caller owns it.
    static TFDBCSaldaObroty *Create(TShellSaldaObrotyStandard *Standard, TShellSaldaObroty *Analytic,
                                    TSQLConnection *Connection, QWidget *owner = nullptr);

    QAction *ActionZmienZestaw, *ActionViewZapisyKsiegowe;
    QLabel *LSumy = nullptr;

    // The wizard, then the statement built anew; false when cancelled.
    bool ChangeFilters();
    // Builds the statement of the options (no wizard).
    void Rebuild();
    // The ledger lines behind the current row, in a register of their own.
    void ShowEntries();
    void UpdateSums();
    // The request parameters of the balances printout: the sums the panel
    // shows (SumBO_WN=...) and the period and options as its filter text.
    QString PrintParams() const;
    static inline const QString BalancesScenario = QStringLiteral("R_SALDAIOBROTY");
    static inline const QString ExtendedEntriesScenario = QStringLiteral("FK_DZ_ROZ_ZAP_KS");
    TBalanceOptions &Options();

    void Activated() override;
    void ExecuteEdit() override { ShowEntries(); }
    void InitChild() override;
    void ExecuteReportById(int id, int kind, const Variant &params) override;
    QString GetTitle() const override;
    // The wizard the window runs (tests put theirs here).
    static inline std::function<bool(TBalanceOptions &, QWidget *)> Wizard;
    // The register of the lines behind a row (tests put theirs here).
    static inline std::function<void(const QString &Account, const QDate &From, const QDate &To)> EntriesView;

private:
    TShellSaldaObrotyStandard *m_standard;
    TShellSaldaObroty *m_analytic;
    TSQLConnection *m_conn;
    bool m_built = false;
};

class TFDBCSaldaIObroty : public TFDBCSaldaObroty {
    Q_OBJECT
public:
    using TFDBCSaldaObroty::TFDBCSaldaObroty;
};
