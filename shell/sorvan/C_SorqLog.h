#pragma once
// TShellLog: the browse shell of the activity log. Opened for a record it
// shows only that record's entries (its key as GUIDlink); opened by the
// persons' register (kind 5055) it also hides the contacts' place 303.

#include "shells/ClientDataSetBrowseShell.h"

// The register that asks for a person's log.
inline constexpr int LogKindPersons = 5055;
inline constexpr int LogPlaceContacts = 303;

class TShellLog : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellLog(TComponent *Owner = nullptr);

    // The key of the record whose history is shown (empty: the whole log).
    [[nodiscard]] Variant GetKey() const { return m_key; }
    void SetKey(const Variant &Key) { m_key = Key; }
    // The SysId of the register that asked (0: none).
    [[nodiscard]] int GetKind() const { return m_kind; }
    void SetKind(int Kind) { m_kind = Kind; }

    // The log's statement: the user (the person of osobaguid, else the
    // person whose idnuser is useridn, else useridn), the names of place and
    // action, info cut to 255 characters. The user lookup and the info run
    // only for the rows read.
    static QString LogSQL();
    // The conditions of the key and the kind joined to a statement.
    static QString WithKeyAndKind(const QString &Sql, const Variant &Key, int Kind);

    // The action's name as the browser shows it: the joined name, else
    // "Rejestracja" for -1 and "Wyrejestrowanie" for -2.
    static QString ActionText(const QString &JoinedName, int Action);
    // Whether an entry of the action has field changes to show (3 and 5).
    static bool HasChangeDetails(int Action);

    // The browser's presentation of the log's fields: order, labels, the
    // time's format, the action's name (ActionText) and the hidden fields.
    static void PrepareFields(TDataSet *DataSet);

    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLBeforeFilter() override;

protected:
    void DataSetAfterOpen(TDataSet *dataSet) override;

private:
    Variant m_key;
    int m_kind = 0;
};
