#pragma once
// TFDBCZapisyKsiegowe: the entries register (node 2600, "Zapisy
// księgowe"): the ledger lines of the active fiscal year, the lines of the
// current posting in the dock "Dekrety" under the grid, the sums panel, and
// the operations on postings: new, edit (when the server lets the person
// see every account of the posting), delete through the server, a
// correction, cloning and storno, settlement entries, the unbalanced
// postings check, the automatic posting of documents by their templates,
// the cumulative journal and the prints (the register's
// view, the PK, the collective PK of the checked lines, the journal).

#include "bases/F_DBChild.h"

#include <functional>

class QAction;
class QLabel;
class QTimer;
class TFGridList;
class TFRDP;
class TShellDekrety;
class TShellZapisyKsiegowe;
class TSQLConnection;

class TFDBCZapisyKsiegowe : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int PlaceId = 2600;
    static inline const QString Title = QStringLiteral("Zapisy księgowe");
    static inline const QString Description = QStringLiteral("Rejestr zawierający dekrety księgowe. ");
    static inline const QString ClosedRoRefusal =
        QStringLiteral("Nie mogę generować zapisów RO* dla zapisów o statusie \"zamknięty\" ");
    // Report numbers.
    enum : int { rpView = 0, rpPK = 20, rpPKSerial = 21, rpPKCollective = 22, rpCompensation = 23,
                 rpCompensationAsIs = 24, rpJournal = 11, rpCumulative = 3, rpConfirmations = 4,
                 rpConfirmationsDetailed = 5 };
    // The balance confirmations (the balances area installs them).
    static inline std::function<void(bool Detailed, int Kind, QWidget *Owner)> BalanceConfirmations;
    // The allocation templates' register with its runs (the allocation
    // module installs it).
    static inline std::function<void(QWidget *Owner)> AllocationTemplates;

    // The shells are not owned and must outlive the window.
    TFDBCZapisyKsiegowe(TShellZapisyKsiegowe *Register, TShellDekrety *Postings, TShellDekrety *Collective,
                        TSQLConnection *Connection, QWidget *owner = nullptr);
    // The window over the register's shell, not shown; the caller owns it.
    static TFDBCZapisyKsiegowe *Create(TShellZapisyKsiegowe *Register, TShellDekrety *Postings,
                                       TShellDekrety *Collective, TSQLConnection *Connection, QWidget *owner = nullptr);

    TFRDP *FRDPZapisyKsiegowe1 = nullptr;
    TFGridList *FGLDekrety = nullptr;
    QLabel *LSumWN = nullptr, *LSumMA = nullptr, *LSaldoWN = nullptr, *LSaldoMA = nullptr;
    QAction *ActionKorekta, *ActionPokazRozliczenie, *ActionRozliczKompensate, *ActionPrzejdzDoOperacji,
        *ActionDziennik, *ActionLog, *ActionKlonuj, *ActionStorno, *ActionSprawdzBilans, *ActionRoMaWn,
        *ActionRoSnSz, *ActionRoLineMaWn, *ActionRoLineSnSz, *ActionAlokacje, *ActionDekretujDokument,
        *ActionDekretujAutomatycznie;

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;
    void ExecuteReportById(int id, int kind, const Variant &params) override;
    void InitChild() override;
    void Activated() override;
    void RefreshDetails() override;

    void InsertCorrection();
    void Clone(bool Storno);
    void CheckBalance();
    // Posts one document by its number, by its template.
    void PostDocumentByNumber();
    // Posts the not yet posted documents of a date range, with progress,
    // cancel and the error list.
    void PostFilteredDocuments();
    void GenerateSettlementEntries(bool WholePosting, int Kind);
    // The register read again, standing on the line Key (or where it was).
    void Reload(const QString &Key = QString());
    // The sums panel from the register's lines.
    void UpdateSums();
    // The title followed by the fiscal year ("Rok: "2026"").
    QString GetTitle() const override;

private:
    QString current(const char *Field) const;
    TShellZapisyKsiegowe *m_register;
    TShellDekrety *m_postings;
    TShellDekrety *m_collective;
    TSQLConnection *m_conn;
    QTimer *m_detailTimer;
};
