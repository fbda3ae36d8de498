#pragma once
// TJClientDataSet: the framework's client dataset. It adds the key field with
// temporary negative keys for new records, the stability check before every
// open and around every apply, the session's character set after the data of
// an open has been fetched, and the SQL error path of an open: logged and
// reported, or, for a lost connection, reconnected and opened once more.
// Opening and applying show the SQL wait cursor; the index is taken off for
// the open and put back after it. It owns the sort agent through which it is
// sorted.

#include "db/ClientDataSet.h"
#include "core/Event.h"
#include "datasets/DataSetShellHooks.h"

#include <memory>

class TDBSortAgent;
class TDBTreeController;
class TFieldValidatorPersist;

// The field a choice is asked for, and its lookup field (may be nil).
using TChoiceForFieldEvent = TEvent<TField *, TField *>;

class TJClientDataSet : public TClientDataSet {
    Q_OBJECT
    Q_PROPERTY(TMethod ChoiceForField READ ChoiceForFieldMethod WRITE SetChoiceForFieldMethod)
public:
    explicit TJClientDataSet(TComponent *owner = nullptr);
    ~TJClientDataSet() override;

    const QString &KeyFieldName() const { return m_keyFieldName; }
    void SetKeyFieldName(const QString &name) { m_keyFieldName = name; }
    // Temporary keys on and a key field named.
    bool UsesTempKeys() const { return m_tempKeys && !m_keyFieldName.isEmpty(); }
    void SetUseTempKeys(bool on);
    int LastTempKey() const { return m_lastTempKey; }
    // Binds a provider for temporary keys: a TVqDataSetProvider takes the key
    // field name and the flag; any other provider this dataset's own
    // before-update-record handler.
    void SetTempKeyProvider(TDataSetProvider *provider, const QString &keyFieldName = QString());
    // The handler of providers other than TVqDataSetProvider.
    void TempKeyBeforeUpdateRecord(TDeltaRecord &delta, TUpdateKind kind, bool &applied) const;

    // While suspended (nested), OnCalcFields is not called; lookup fields
    // are still filled.
    void BeginCalcSuspend() { ++m_calcSuspend; }
    void EndCalcSuspend() { m_calcSuspend = m_calcSuspend > 0 ? m_calcSuspend - 1 : 0; }
    bool IsCalcSuspended() const { return m_calcSuspend > 0; }
    // Recomputes the calculated fields of the active record and tells the
    // controls.
    void CalcActiveRecord();
    // A filtered dataset filtered again, staying on the current record.
    void ReapplyFilter();

    // Disables the controls and remembers the current record; RestoreBookmark
    // goes back to it (to the first record when it is gone: false) and
    // enables the controls. Paired, not nested.
    void SaveBookmark();
    bool RestoreBookmark();

    // The dataset shell working on this dataset (not owned): it hears the
    // dataset's events through its hooks. Set and cleared by the shell.
    IDataSetShellHooks *Shell() const { return m_shell; }
    void SetShell(IDataSetShellHooks *shell) { m_shell = shell; }
    // The scroll handlers, or the shell's scroll hook.
    bool ScrollObserved() const override;

    // Asked by the browse shell when the user wants a choice for a field.
    TChoiceForFieldEvent ChoiceForField;
    TARNIK_EVENT_ACCESSORS(ChoiceForField)
    // Calls ChoiceForField when a field is given and a handler is set.
    void DoChoiceForField(TField *field, TField *lookupField);

    // Shows a record the server refused on apply through the screen
    // service's error window (nothing without one): the kind of update, the
    // dataset's component name and the error's code.
    static void ShowUpdateError(TDataSet *dataSet, const EUpdateError &error, TUpdateKind updateKind);
    // The text ShowUpdateError shows.
    static QString UpdateErrorText(TDataSet *dataSet, const EUpdateError &error, TUpdateKind updateKind);
    // Why the server refused a record, for the user: the common refusals
    // (a row used elsewhere, a value taken, a missing linked row, a text too
    // long, an empty required value) in Polish, any other as the server
    // said it.
    static QString RefusalReason(const EUpdateError &error);
    // "Zmiany nie zostały zapisane na serwerze." and the reason.
    static QString RefusedChangeText(const EUpdateError &error);

    // The field validator (not owned; cleared when it is freed). Setting one
    // lets it switch the constraint checking; nullptr clears the constraints.
    TFieldValidatorPersist *GetValidator() const { return m_validator; }
    void SetValidator(TFieldValidatorPersist *validator);
    // The validator's check of the current record under the post rules (mode
    // 1) and under the apply rules (mode 2); true without a validator.
    bool CheckRecordValid(QString &message, bool showMessages);
    bool CheckApplyRulesValid(QString &message, bool showMessages);
    // The validator prepares itself for the fields, and the fields with
    // length rules get ValidateField as their validation handler. Run at
    // every open (before the data when the fields exist, else after).
    void BindValidatorToFields();

    // The agent that sorts this dataset (pointed at it for its whole life).
    TDBSortAgent &SortAgent() const { return *m_sortAgent; }

    // The tree record controller of the dataset's rows (owned; inactive
    // until its fields are named and it is switched on).
    TDBTreeController *TreeController() const { return m_treeController.get(); }

    int ApplyUpdates(int maxErrors) override;

protected:
    // Around the load of the records: nothing before it (a streamed result
    // holds the connection until its last row is read); after it the
    // session's character set is set again.
    virtual void BeforeInternalOpen() {}
    virtual void AfterInternalOpen();
    virtual void BeforeInternalClose() {}
    virtual void AfterInternalClose() {}
    virtual void AfterOpenCursor() {}
    // A field with length rules is being set: the validator's check, which
    // raises to refuse the value.
    virtual void ValidateField(TField *field);
    void Notification(TComponent *component, TOperation operation) override;

    void DoBeforeOpen() override;
    void DoAfterOpen() override;
    void DoOnCalcFields() override;
    void DoBeforePost() override;
    void DoAfterPost() override;
    void DoAfterInsert() override;
    void DoBeforeDelete() override;
    void DoAfterDelete() override;
    void DoAfterScroll() override;
    void OpenCursor(bool infoQuery = false) override;
    void InternalOpen() override;
    void InternalClose() override;
    void DoBeforeInsert() override;
    void DoOnNewRecord() override;
    void DoBeforeApplyUpdates() override;
    void DoAfterApplyUpdates() override;

private:
    void openCursorOnce(bool infoQuery);
    void ensureWireCharset();
    void openCursorChecked(bool infoQuery);
    void applyKeyText();

    // The index taken off before an open, put back after it.
    QString m_savedIndexName;
    QString m_savedIndexFieldNames;
    QString m_savedBookmark;
    QString m_keyFieldName = QStringLiteral("IDN");
    bool m_tempKeys = false;
    int m_lastTempKey = 0;
    int m_calcSuspend = 0;
    std::unique_ptr<TDBSortAgent> m_sortAgent;
    std::unique_ptr<TDBTreeController> m_treeController;
    IDataSetShellHooks *m_shell = nullptr;
    TFieldValidatorPersist *m_validator = nullptr;
};

// The client dataset of browse windows; the flat shell and the sort captions
// recognise browse datasets by this class.
class TBrowseClientDataSet : public TJClientDataSet {
    Q_OBJECT
public:
    explicit TBrowseClientDataSet(TComponent *owner = nullptr) : TJClientDataSet(owner) {}
};
