#pragma once
// TVqDataSetProvider: the framework's provider. Its own before-update-record
// handler skips modifications that touch no updatable field (with
// NoApplyUnUpdateFields), sends temporary keys as 0 so that the server
// assigns the key, and never writes a changed temporary key.

#include "db/DataSetProvider.h"

class TVqDataSetProvider : public TDataSetProvider {
    Q_OBJECT
public:
    explicit TVqDataSetProvider(TComponent *owner = nullptr);

    bool NoApplyUnUpdateFields() const { return m_noApplyUnUpdateFields; }
    void SetNoApplyUnUpdateFields(bool on) { m_noApplyUnUpdateFields = on; }
    const QString &KeyFieldName() const { return m_keyFieldName; }
    void SetKeyFieldName(const QString &name) { m_keyFieldName = name; }
    bool TempKeys() const { return m_tempKeys; }
    void SetTempKeys(bool on) { m_tempKeys = on; }

protected:
    void PrepareCursor(TSQLCursor &cursor) override;
    void DoBeforeUpdateRecord(TDataSet *sourceDS, TDeltaRecord &delta, TUpdateKind kind, bool &applied) override;

private:
    bool isChangedField(const TDeltaRecord &delta, int i) const;
    bool m_noApplyUnUpdateFields = false;
    QString m_keyFieldName;
    bool m_tempKeys = false;
};
