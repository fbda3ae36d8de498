#pragma once
// TDRegKelt: the settings store of table IReg (see RegKelt.h for the
// contract). The whole table is read once into the cache cdsIReg, so that
// the frequent reads of every window cost no server request; reads and
// writes find their row there by path, key and year, ignoring case.
//
// Every row a read creates or fills and every write goes to the server at
// once, as one statement that relies on the table's unique key of path, key
// and year: a read that misses inserts its row or, when another station
// made it meanwhile, fills only a Null column of it; a write inserts or
// updates in one step. The row is then read back from the server into the
// cache, so two stations that create one setting at once both end with the
// row (and value) that reached the server first.
//
// The cache is opened and refreshed through its browse shell ShlRegKelt:
// the first read takes the whole table, Reload and Refresh merge the rows
// changed since. Every row a statement of the store changed on the server
// is written to the activity log as an applied change (its delta).
//
// A statement that fails shows "Błąd w zapisie do bazy !" through the screen
// service and leaves the cache as it was: a write answers rwFailed, a read
// answers the value it meant to store.

#include "settings/RegKelt.h"
#include "objects/VqInterfacedComponent.h"

#include <QPointer>

class TBrowseClientDataSet;
class TShlRegKelt;
class TField;
class TJSQLDataSet;
class TSQLConnection;
class TVqDataSetProvider;
class TVqSQLQuery;

class TDRegKelt : public TVqInterfacedComponent, public IRegKelt {
    Q_OBJECT
public:
    explicit TDRegKelt(TComponent *owner = nullptr);
    ~TDRegKelt() override;

    void Reload() override;
    void Close() override;
    bool KeyExists(const QString &Key) override;

    Variant ReadValue(const QString &Key, const QString &FieldName, const Variant &Default, const QString &SubPath,
                      int SecureLevel) override;
    QString ReadString(const QString &Key, const QString &Default, const QString &SubPath, int SecureLevel) override;
    int ReadInteger(const QString &Key, int Default, const QString &SubPath, int SecureLevel) override;
    double ReadFloat(const QString &Key, double Default, const QString &SubPath, int SecureLevel) override;
    bool ReadBool(const QString &Key, bool Default, const QString &SubPath, int SecureLevel) override;
    QByteArray ReadBlob(const QString &Key, const QByteArray &Default, const QString &SubPath,
                        int SecureLevel) override;
    TDateTime ReadDate(const QString &Key, TDateTime Default, const QString &SubPath, int SecureLevel) override;
    TDateTime ReadTime(const QString &Key, TDateTime Default, const QString &SubPath, int SecureLevel) override;
    QString ReadMemo(const QString &Key, const QString &Default, const QString &SubPath, int SecureLevel) override;

    int WriteValue(const QString &Key, const QString &FieldName, const Variant &Value, const QString &SubPath,
                   int SecureLevel) override;
    int WriteString(const QString &Key, const QString &Value, const QString &SubPath, int SecureLevel) override;
    int WriteInteger(const QString &Key, int Value, const QString &SubPath, int SecureLevel) override;
    int WriteFloat(const QString &Key, double Value, const QString &SubPath, int SecureLevel) override;
    int WriteBlob(const QString &Key, const QByteArray &Value, const QString &SubPath, int SecureLevel) override;
    int WriteDate(const QString &Key, TDateTime Value, const QString &SubPath, int SecureLevel) override;
    int WriteTime(const QString &Key, TDateTime Value, const QString &SubPath, int SecureLevel) override;
    int WriteMemo(const QString &Key, const QString &Value, const QString &SubPath, int SecureLevel) override;
    int WriteBool(const QString &Key, bool Value, const QString &SubPath, int SecureLevel) override;

    [[nodiscard]] int GetYear() const override { return m_year; }
    void SetYear(int Year) override { m_year = Year; }

    Variant ReadValueForYear(int Year, const QString &Key, const QString &FieldName, const Variant &Default,
                             const QString &SubPath, int SecureLevel) override;
    QString ReadStringForYear(int Year, const QString &Key, const QString &Default, const QString &SubPath,
                              int SecureLevel) override;
    int ReadIntegerForYear(int Year, const QString &Key, int Default, const QString &SubPath, int SecureLevel) override;
    double ReadFloatForYear(int Year, const QString &Key, double Default, const QString &SubPath,
                            int SecureLevel) override;
    bool ReadBoolForYear(int Year, const QString &Key, bool Default, const QString &SubPath, int SecureLevel) override;
    QByteArray ReadBlobForYear(int Year, const QString &Key, const QByteArray &Default, const QString &SubPath,
                               int SecureLevel) override;
    TDateTime ReadDateForYear(int Year, const QString &Key, TDateTime Default, const QString &SubPath,
                              int SecureLevel) override;
    TDateTime ReadTimeForYear(int Year, const QString &Key, TDateTime Default, const QString &SubPath,
                              int SecureLevel) override;
    QString ReadMemoForYear(int Year, const QString &Key, const QString &Default, const QString &SubPath,
                            int SecureLevel) override;
    int WriteValueForYear(int Year, const QString &Key, const QString &FieldName, const Variant &Value,
                          const QString &SubPath, int SecureLevel) override;
    int WriteStringForYear(int Year, const QString &Key, const QString &Value, const QString &SubPath,
                           int SecureLevel) override;
    int WriteIntegerForYear(int Year, const QString &Key, int Value, const QString &SubPath, int SecureLevel) override;
    int WriteFloatForYear(int Year, const QString &Key, double Value, const QString &SubPath, int SecureLevel) override;
    int WriteBlobForYear(int Year, const QString &Key, const QByteArray &Value, const QString &SubPath,
                         int SecureLevel) override;
    int WriteDateForYear(int Year, const QString &Key, TDateTime Value, const QString &SubPath,
                         int SecureLevel) override;
    int WriteTimeForYear(int Year, const QString &Key, TDateTime Value, const QString &SubPath,
                         int SecureLevel) override;
    int WriteMemoForYear(int Year, const QString &Key, const QString &Value, const QString &SubPath,
                         int SecureLevel) override;
    int WriteBoolForYear(int Year, const QString &Key, bool Value, const QString &SubPath, int SecureLevel) override;

    void Refresh() override;
    void ReservedOperation() override {}
    QString GetReservedText() override { return QString(); }
    // Items in a fixed order (D_RegKeltOwner.cpp): each takes the current
    // value (the key under "DaneFirmy" when it exists, else the older key
    // under "Owner"), resolves dictionary numbers to names and writes the
    // text under "Owner" as "O_" + key. Reads and writes use SecureLevel 1.
    // A dictionary that cannot be read raises; the items before it are
    // written.
    void UpdateOwnerData() override;

    // The connection the store works on; none set: the work object's. Not
    // owned. Setting it closes the cache.
    TSQLConnection *Connection() const;
    void SetConnection(TSQLConnection *connection);

    // The kind code a new row of the column gets in IdVal: the column's
    // field type, 5 for ValueB.
    static int ValueKindCode(const TField *field);

    // The cache (persistent fields of every column but Opis; GUID the key;
    // ValueB shown as "True" or "False", and set by the texts "True", "T",
    // "t" (1) or "False", "N", "n" (0), any other text changing nothing),
    // its provider and the SQL dataset the provider reads; owned by the store.
    TBrowseClientDataSet *cdsIReg;
    TVqDataSetProvider *prvIReg;
    TJSQLDataSet *qrIReg;
    // The browse shell over the cache; owned by the store.
    TShlRegKelt *ShlRegKelt;

private:
    void defineCacheFields();
    void ensureOpen();
    // The value column named, raising for a column the table does not have
    // and for the columns that address a row.
    TField *valueField(const QString &fieldName) const;
    bool locate(const QString &path, const QString &key, int year);
    static bool holdsValue(const TField *field);
    // The value of the located row, or the value stored for (path, key, year)
    // when it has none (see the class comment).
    Variant resolve(const QString &path, const QString &key, int year, TField *field, const Variant &def,
                    int secureLevel);
    // Reads the row of (path, key, year) from the server into the cache; it
    // becomes the current row. False when the server has none. With changed,
    // the statement before changed the row: the change goes to the activity log.
    bool takeServerRow(const QString &path, const QString &key, int year, bool changed);
    // The insert of a new row with the column set to value, and what follows
    // ON DUPLICATE KEY UPDATE; the rows affected.
    int64_t insertRow(const QString &path, const QString &key, int year, TField *field, const Variant &value,
                      int secureLevel, const QString &onDuplicate);
    void reportWriteError(const std::exception &error) const;
    // Runs call with the store's year set to year, and puts the year back.
    template <class F> auto forYear(int year, F &&call);

    int m_year = 0;
    QPointer<TSQLConnection> m_connection;
    TVqSQLQuery *m_statement;   // the write and re-read statements
};
