#pragma once
// The client side of an order's server edit copy (zmng_e, zmpo_e,
// zmng_vat_e): the server copies the order for the logon session that
// starts the copy, every change that matters is a server action
// (zmng_E_Let, zmng_E_Run, zmpo_E_Let_Insert), and the server answers with
// message rows (Effect, MsgDlg, msg; the trade edit copy's reader,
// trade/editors/EditCopyMessages.h) that stop an action, make it read-only,
// drop the copy, or show a message or a question. Applying, dropping and
// cancelling the copy are server actions: on this road the client never
// writes zmng or zmpo. Every call binds its values as parameters.
//
// TShellZmngE is the header's shell, TShlZmPoE the positions' (a class of
// its own, apart from the documents' positions shell of the trade copy).

#include "trade/editors/EditCopyMessages.h"

#include "shells/DBAppShellModify.h"

#include <memory>

class TClientDataSet;
class TShlZmPoE;

class TShellZmngE : public TDBAppShellModify {
    Q_OBJECT
public:
    static inline const QString RightsErrorText = QStringLiteral("Błąd pobierania uprawnień do rekordu");
    static inline const QString ValidatorMarker = QStringLiteral("<GUI><USE_VALIDATOR>");

    explicit TShellZmngE(TComponent *owner = nullptr);
    ~TShellZmngE() override;

    // ---- the protocol (class operations)

    // Starts the copy of the order: "INSERT" for a new one, "EDIT" for a
    // stored one. 0: editing may go on; 1: refused or read-only.
    static int InitEdit(const QString &Guid, const QString &StartAction);
    // The rows of the event for the order read in order; true when the
    // caller may go on (an empty answer goes on).
    static bool HandleServerMessage(const QString &Guid, const QString &Event);
    // zmng_E_Let with the four values; false when the server refused or
    // failed, its message then shown (the server's Polish text) unless Quiet.
    static bool Let(const QString &Action, const QString &Guid, const QString &Value1, const QString &Value2,
                    bool Quiet = false);
    // True: the counterparty change is to be undone.
    static bool CheckNewKontrahent(const QString &Guid, const QString &KontrGuid, int Rodzaj);
    // The two checks before the apply (zero positions asked with No as the
    // default; then what stops it); true when the apply may go on.
    static bool CheckBeforeApply(const QString &Guid);
    // zmng_E_Run with the action; false when the server refused.
    static bool Run(const QString &Guid, const QString &Action);
    // The server's prices of the whole order's positions (Guid the order's)
    // or of one position (Guid its own): the goods' data first unless only
    // the price list changed; false when the server refused.
    static bool RecalcPositionPrices(const QString &Guid, bool WholeOrder, bool GoodsUnchanged);
    // The validator's marker appended to a row's ExtFlags (once: a marker
    // the server has not taken away yet is not added again).
    static QString WithValidatorMarker(const QString &ExtFlags);

    // ---- record actions and posts of the header (see the implementation)
    // The rows of a record action's event: "Stop" refuses the action,
    // "ReadOnly" keeps the changes local (skip-apply), boxes are shown,
    // questions are not asked.
    void HandleRecordMessages(const QString &Guid, const QString &Event);
    // The header's dataset read again, and the positions when they are open.
    void RefreshAll();
    // The shipping warehouse (magazynwys) or the main one (idnmagazyn) of
    // the copy: chosen in the edit copy's warehouse choice ("Wybierz magazyn ",
    // IEditCopyWindows; without one the current warehouse stays and the
    // change goes on), sent to the server with the positions, the copy read
    // again. False when the choice was cancelled or the server refused.
    bool ChangeWarehouse(bool Shipping);

    // ---- the shell's own state
    // The state row of the copy (_ng_e_rec_do 'select'); false and the
    // error box when it could not be read.
    bool GetRecordRights();
    [[nodiscard]] TClientDataSet *StateRow() const { return m_state.get(); }
    QString EditGuid;
    bool HeaderEditorOpen = false;
    TShlZmPoE *Positions = nullptr;

    void GetDefaultSQL(QString &sql) override;
    void DoBeforeRecordAction() override;
    void DoAfterRecordAction() override;
    void CancelChanges() override;
    void DataSetAfterPost(TDataSet *dataSet) override;

private:
    std::unique_ptr<TClientDataSet> m_state;
};

// The positions of the copy (zmpo_e of the header's current version).
class TShlZmPoE : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlZmPoE(TComponent *owner = nullptr);
    QString HeaderGuid;
    // While true the after-post hook sends nothing: the data module's timer
    // sends the posted rows (SendAfterPost) 500 ms after the last post.
    bool PostByTimer = true;
    // The server makes a new position of the copy; answers its GUID.
    static QString InsertPosition(const QString &HeaderGuid, double Ilosc = 1);
    void GetDefaultSQL(QString &sql) override;
};
