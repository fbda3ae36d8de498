#pragma once
// TJClientDataSet: the framework's client dataset. It adds the key field with
// temporary negative keys for new records, the stability check before every
// open and around every apply, the session's character set after the data of
// an open has been fetched, and the SQL error path of an open: logged and
// reported, or, for a lost connection, reconnected and opened once more.
// It owns the sort agent through which it is sorted.

#include "db/ClientDataSet.h"

#include <memory>

class TDBSortAgent;

class TJClientDataSet : public TClientDataSet {
    Q_OBJECT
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

    void BeginCalcSuspend() { ++m_calcSuspend; }
    void EndCalcSuspend() { m_calcSuspend = m_calcSuspend > 0 ? m_calcSuspend - 1 : 0; }
    bool IsCalcSuspended() const { return m_calcSuspend > 0; }

    // The stability call the server expects before and after an apply.

    // The agent that sorts this dataset (pointed at it for its whole life).
    TDBSortAgent &SortAgent() const { return *m_sortAgent; }

protected:
    virtual void BeforeInternalOpen();
    virtual void AfterInternalOpen();
    virtual void BeforeInternalClose() {}
    virtual void AfterInternalClose() {}
    virtual void AfterOpenCursor() {}

    void OpenCursor(bool infoQuery = false) override;
    void InternalOpen() override;
    void InternalClose() override;
    void DoOnNewRecord() override;
    void DoBeforeApplyUpdates() override;
    void DoAfterApplyUpdates() override;

private:
    void openCursorOnce(bool infoQuery);
    void applyKeyText();

    QString m_keyFieldName = QStringLiteral("IDN");
    bool m_tempKeys = false;
    int m_lastTempKey = 0;
    int m_calcSuspend = 0;
    std::unique_ptr<TDBSortAgent> m_sortAgent;
};
