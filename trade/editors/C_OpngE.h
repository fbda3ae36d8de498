#pragma once
// The shells of a document's server edit copy. The server copies the
// document into its edit tables (opng_e, oppo_e, oppo_instancje_e,
// oppo_corr_e, opng_vat_e) for the logon session that starts the copy;
// every change is a server action, after which the client reads the
// session's message rows (Effect, MsgDlg, msg) that may close the editor,
// stop the action, make it read-only, drop the copy, or show a message, a
// warning, an error or a question. Applying or dropping the copy are server
// actions too: on this road the client never writes opng or oppo.
//
// TShellOpngE is the header's shell; TShlPoE, TShlPoEgE and TShellOppo_corrE
// carry the positions, their instances and the correction rows. Every call
// goes through TEditCopyCall, which escapes its texts.

#include "trade/editors/EditCopyMessages.h"

#include "shells/DBAppShellModify.h"

#include <functional>
#include <memory>

class TClientDataSet;
class TDataSet;
class TShlPoE;
class TShlPoEgE;
class TShellOppo_corrE;


class TShellOpngE : public TDBAppShellModify {
    Q_OBJECT
public:
    explicit TShellOpngE(TComponent *owner = nullptr);
    ~TShellOpngE() override;

    // ------------------------------------------------------------ class functions

    // Starts the edit copy of the document: "INSERT" for a new document,
    // "EDIT" for an existing one. 0: ready for editing; 1: read-only or
    // refused (a new document is then given up).
    static int InitEdit(const QString &Guid, const QString &Mode, int Unused = 0);
    // Whether the document's edit copy belongs to another session (the
    // state row the server gives says it is read-only here).
    static bool HeldByAnotherSession(const QString &Guid);
    // The first message row of the event for the document: 2 the editing is
    // to end ("CLOSE"), 1 stopped or read-only (or a question answered No),
    // 0 otherwise or without a row.
    static int HandleServerMessage(const QString &Guid, const QString &Event, int Unused = 1);
    // opng_E_Let with the four texts; false when the call raised (swallowed
    // and logged). Refusal, when given, receives the server's own message
    // when the server refused the action (its Polish text, such as a
    // shortage or a save that met another station's), else stays empty.
    static bool Let(const QString &Action, const QString &Guid, const QString &Value1, const QString &Value2,
                    QString *Refusal = nullptr);
    // With cached changes in the dataset the server marks the record for
    // the next recalculation.
    static void NeedUpdate(const QString &RecordGuid, TClientDataSet *DataSet);
    // True: refuse the counterparty for the document of the kind.
    static bool CheckNewKontrahent(const QString &Guid, const QString &KontrGuid, int Rodzaj);

    // ------------------------------------------------------------ methods

    // Fills the copy of a new document (Opng_E_init_set): mode ("KOR" for a
    // correction), GUID, kind, correction (1 / -1), counterparty, p6, source
    // warehouse, p8, currency, login, p11, corrected document.
    void InitEditParams(const QString &Mode, const QString &Guid, int Rodzaj, int Korekta, const QString &KontrGuid,
                        int P6, int ZMagazynu, int P8, int Waluta, const QString &Login, const QString &P11,
                        const QString &SourceGuid);
    void Run(const QString &Action);
    // Reads the state row again ("Błąd pobierania uprawnień do rekordu" on an error).
    void GetRecordRights();
    bool CheckZeroPozycjeBeforeApply();
    bool CheckShortagesBeforeApply(bool Silent);
    void ApplyEdit();
    void ClearEdit();
    // Offers the purchase prices of the saved document for the goods; false always.
    bool WritePurchasePrices(const QString &Guid);
    // The source (zmagazynu) or target (domagazynu) warehouse of the copy.
    void ChangeMagazyn(bool Source);
    void RefreshAll();
    virtual void RefreshHook() {}
    void RecalcPositionPrices(const QString &Guid, bool WholeDocument, bool GoodsChanged);
    void OpenPositions(int ActionCode, const QString &Key);
    void OpenCorrections(int ActionCode, const QString &Key);

    // The key of the copy: the document's GUID.
    [[nodiscard]] QString Key() const;
    // The state row (empty when it could not be read).
    [[nodiscard]] TClientDataSet *StateRow() const { return m_state.get(); }
    [[nodiscard]] int StateInt(const QString &Field, int Absent = 0) const;

    // ------------------------------------------------------------ fields

    QString CorrectedGuid;
    bool CorrectionMode = false;
    bool EditorOpen = false;
    int OrderRealisationMode = 0;
    int PrintMode = 0;
    TShlPoE *Positions = nullptr;
    TShlPoEgE *Instances = nullptr;
    TShellOppo_corrE *Corrections = nullptr;
    TClientDataSet *VatTable = nullptr;
    TClientDataSet *Numbering = nullptr;

    // ------------------------------------------------------------ what other areas give

    // The server's stock-check version (the session global OPER.DELTA.Ver);
    // by default the application module's.
    static std::function<int()> &OperDeltaVersion();
    // The dialogs (shortages, warehouse choice, check-mark choice) are
    // asked through IEditCopyWindows (trade/editors/EditCopyWindows.h).

    // ------------------------------------------------------------ overrides

    void GetTableNameOf(const QString &sql, QString &name) const override;
    void DoBeforeRecordAction() override;
    void DoAfterRecordAction() override;
    void GetDefaultSQL(QString &sql) override;
    int DoApplyUpdates(int maxErrors) override;
    void CancelChanges() override;
    void DataSetAfterPost(TDataSet *dataSet) override;

    // The message rows of the event (all of them) acted on as a record
    // operation does: "Stop" refuses the action, "ReadOnly" skips the apply.
    void HandleRecordMessages(const QString &Guid, const QString &Event);

private:
    std::unique_ptr<TClientDataSet> m_state;
};

// The positions of the copy (oppo_e).
class TShlPoE : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlPoE(TComponent *owner = nullptr);

    QString DocumentGuid;
    int FvRuDoWz = 0;
    int Rodzaj = -1;
    TShellOpngE *Header = nullptr;

    void RefreshKeepPosition();
    void ReopenAndLocate(const QString &Guid);
    // Sends the pending changes first, then the server makes the position
    // (quantity 1) and the shell shows it; answers its GUID.
    QString InsertPosition();
    // The posted position to the server, then "PO.AfterPost"; the rows it
    // changed are read again (the whole list when rows came or went).
    void SendAfterPost();
    // The rows of the keys as the server holds them, into the cached rows.
    void RefreshRows(const QStringList &Guids);
    // The keys of the modified rows of the change log; RowsOnly goes false
    // when rows were inserted or deleted.
    static QStringList ChangedKeys(TClientDataSet *Cds, bool &RowsOnly);
    // The keys of the cached rows marked for the recalculation or the move
    // of the VAT sums, as they were read.
    static QStringList MarkedKeys(TClientDataSet *Cds);
    // Appends the server's row Guid to the cached rows, as read, standing
    // on it; false when the server has no such row.
    bool AppendRow(const QString &Guid);

    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterPost(TDataSet *dataSet) override;
    void DataSetAfterDelete(TDataSet *dataSet) override;
};

// The serial-item instances of the copy's positions, read-only here.
class TShlPoEgE : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlPoEgE(TComponent *owner = nullptr);
    QString DocumentGuid;
    void RefreshKeepPosition();
    int ApplyRecord(int maxErrors) override;
    void GetDefaultSQL(QString &sql) override;
};

// The rows of a correction document's copy (oppo_corr_e).
class TShellOppo_corrE : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellOppo_corrE(TComponent *owner = nullptr);
    ~TShellOppo_corrE() override;

    std::function<void(int)> OnAfterRefresh, OnBeforeRefresh;
    QString SourceGuid, DocumentGuid, Text;
    uint8_t Notify = 0;

    void RefreshWithNotify();
    int ApplyRecord(int maxErrors) override;
    void DoBeforeRecordAction() override;
    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterPost(TDataSet *dataSet) override;
};
