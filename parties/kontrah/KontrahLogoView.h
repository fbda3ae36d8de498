#pragma once
// TKontrahLogoView: the logo picture of one counterparty (kontrah.logo),
// held in a one-row dataset keyed by the counterparty's GUID, the logo
// written back by key. SetCounterparty reloads only when the key changes;
// Save applies a changed logo and reloads.

#include "core/Variant.h"

#include <QObject>
#include <QString>

class TJSQLClientDataSet;
class TClientDataSetBrowseShell;

class TKontrahLogoView : public QObject {
    Q_OBJECT
public:
    explicit TKontrahLogoView(QObject *parent = nullptr);
    ~TKontrahLogoView() override;

    void SetCounterparty(const QString &GUID);
    [[nodiscard]] QString Counterparty() const { return m_guid; }
    // Reopens the logo row of the current key.
    void Reload();
    // When the row is open and changed: applies the change, then reloads.
    void Save();

    // The logo row (owned by the view).
    TJSQLClientDataSet *DataSet() const { return m_dataSet; }
    // How many times the row was (re)opened; for tests.
    int Reloads = 0;

private:
    QString m_guid;
    TJSQLClientDataSet *m_dataSet;
    TClientDataSetBrowseShell *m_shell;
};
