#pragma once
// IRegKelt: the program's shared settings, kept in table IReg, one row per
// setting (path, key) and year, read and written by key, sub-path and year.
// The path is the root RegKeltRoot, or the root, a backslash and the
// sub-path; path, key and year are matched without regard to case. Year 0
// holds the value for every year; the store's year (0 at the start) chooses
// the row that reads and writes use.
//
// Reads never fail for a missing setting: the setting is created with the
// caller's default (and a year's row with the year-0 value), so it is in the
// table afterwards. A write is in the database when it returns a non-zero
// result. A column name the table does not have raises EDatabaseError; a
// table that cannot be read raises the error of the read.
//
// SecureLevel is stored with a row when the row is made; the store never
// reads it afterwards.

#include "services/ServiceRegistry.h"
#include "core/DateTime.h"
#include "core/Variant.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The root of every settings path.
inline const QString RegKeltRoot = QStringLiteral("Kelt\\SYSTEM\\SORVAN");

// The value columns of table IReg.
inline const QString RegValueA = QStringLiteral("ValueA");         // text, up to 200 characters
inline const QString RegValueI = QStringLiteral("ValueI");         // integer
inline const QString RegValueN = QStringLiteral("ValueN");         // float
inline const QString RegValueB = QStringLiteral("ValueB");         // Boolean: 0 false, any other value true
inline const QString RegValueD = QStringLiteral("ValueD");         // date
inline const QString RegValueT = QStringLiteral("ValueT");         // time
inline const QString RegValueX = QStringLiteral("ValueX");         // long text
inline const QString RegValueBlob = QStringLiteral("ValueBlob");   // bytes

// Results of the writes.
enum TRegWriteResult : int {
    rwFailed = 0,    // nothing reached the database; the user was told
    rwChanged = 1,   // an existing row took the value
    rwAdded = 2,     // a row was added
};

class IRegKelt {
public:
    virtual ~IRegKelt() = default;

    // Re-reads the table into the cache.
    virtual void Reload() = 0;
    // Closes the cache; the next operation reads the table again.
    virtual void Close() = 0;
    // Whether any row has the key, in any path and year; it becomes the
    // cache's current row.
    virtual bool KeyExists(const QString &Key) = 0;

    // The value of column FieldName of the setting in the store's year:
    // the year's own value, else the year-0 value (copied into a new row of
    // the year), else Default (stored for year 0 and for the year). A Null
    // column is a missing value; an empty text is a value.
    virtual Variant ReadValue(const QString &Key, const QString &FieldName, const Variant &Default,
                              const QString &SubPath = QString(), int SecureLevel = 0) = 0;
    virtual QString ReadString(const QString &Key, const QString &Default, const QString &SubPath = QString(),
                               int SecureLevel = 0) = 0;
    virtual int ReadInteger(const QString &Key, int Default, const QString &SubPath = QString(),
                            int SecureLevel = 0) = 0;
    virtual double ReadFloat(const QString &Key, double Default, const QString &SubPath = QString(),
                             int SecureLevel = 0) = 0;
    // True when the stored value differs from 0; a new row holds 1 or 0.
    virtual bool ReadBool(const QString &Key, bool Default, const QString &SubPath = QString(),
                          int SecureLevel = 0) = 0;
    virtual QByteArray ReadBlob(const QString &Key, const QByteArray &Default, const QString &SubPath = QString(),
                                int SecureLevel = 0) = 0;
    virtual TDateTime ReadDate(const QString &Key, TDateTime Default, const QString &SubPath = QString(),
                               int SecureLevel = 0) = 0;
    virtual TDateTime ReadTime(const QString &Key, TDateTime Default, const QString &SubPath = QString(),
                               int SecureLevel = 0) = 0;
    virtual QString ReadMemo(const QString &Key, const QString &Default, const QString &SubPath = QString(),
                             int SecureLevel = 0) = 0;

    // Stores Value in column FieldName of the setting for the store's year
    // (never in the year-0 row of another year); a TRegWriteResult. A new
    // row takes SecureLevel; an existing row keeps its kind and level.
    virtual int WriteValue(const QString &Key, const QString &FieldName, const Variant &Value,
                           const QString &SubPath = QString(), int SecureLevel = 0) = 0;
    virtual int WriteString(const QString &Key, const QString &Value, const QString &SubPath = QString(),
                            int SecureLevel = 0) = 0;
    virtual int WriteInteger(const QString &Key, int Value, const QString &SubPath = QString(),
                             int SecureLevel = 0) = 0;
    virtual int WriteFloat(const QString &Key, double Value, const QString &SubPath = QString(),
                           int SecureLevel = 0) = 0;
    virtual int WriteBlob(const QString &Key, const QByteArray &Value, const QString &SubPath = QString(),
                          int SecureLevel = 0) = 0;
    virtual int WriteDate(const QString &Key, TDateTime Value, const QString &SubPath = QString(),
                          int SecureLevel = 0) = 0;
    virtual int WriteTime(const QString &Key, TDateTime Value, const QString &SubPath = QString(),
                          int SecureLevel = 0) = 0;
    virtual int WriteMemo(const QString &Key, const QString &Value, const QString &SubPath = QString(),
                          int SecureLevel = 0) = 0;
    // True is stored as -1, false as 0.
    virtual int WriteBool(const QString &Key, bool Value, const QString &SubPath = QString(), int SecureLevel = 0) = 0;

    [[nodiscard]] virtual int GetYear() const = 0;
    virtual void SetYear(int Year) = 0;

    // The operations above in the given year: the store's year is Year for
    // the call and is put back afterwards, also when the call raises.
    virtual Variant ReadValueForYear(int Year, const QString &Key, const QString &FieldName, const Variant &Default,
                                     const QString &SubPath = QString(), int SecureLevel = 0) = 0;
    virtual QString ReadStringForYear(int Year, const QString &Key, const QString &Default,
                                      const QString &SubPath = QString(), int SecureLevel = 0) = 0;
    virtual int ReadIntegerForYear(int Year, const QString &Key, int Default, const QString &SubPath = QString(),
                                   int SecureLevel = 0) = 0;
    virtual double ReadFloatForYear(int Year, const QString &Key, double Default, const QString &SubPath = QString(),
                                    int SecureLevel = 0) = 0;
    virtual bool ReadBoolForYear(int Year, const QString &Key, bool Default, const QString &SubPath = QString(),
                                 int SecureLevel = 0) = 0;
    virtual QByteArray ReadBlobForYear(int Year, const QString &Key, const QByteArray &Default,
                                       const QString &SubPath = QString(), int SecureLevel = 0) = 0;
    virtual TDateTime ReadDateForYear(int Year, const QString &Key, TDateTime Default,
                                      const QString &SubPath = QString(), int SecureLevel = 0) = 0;
    virtual TDateTime ReadTimeForYear(int Year, const QString &Key, TDateTime Default,
                                      const QString &SubPath = QString(), int SecureLevel = 0) = 0;
    virtual QString ReadMemoForYear(int Year, const QString &Key, const QString &Default,
                                    const QString &SubPath = QString(), int SecureLevel = 0) = 0;
    virtual int WriteValueForYear(int Year, const QString &Key, const QString &FieldName, const Variant &Value,
                                  const QString &SubPath = QString(), int SecureLevel = 0) = 0;
    virtual int WriteStringForYear(int Year, const QString &Key, const QString &Value,
                                   const QString &SubPath = QString(), int SecureLevel = 0) = 0;
    virtual int WriteIntegerForYear(int Year, const QString &Key, int Value, const QString &SubPath = QString(),
                                    int SecureLevel = 0) = 0;
    virtual int WriteFloatForYear(int Year, const QString &Key, double Value, const QString &SubPath = QString(),
                                  int SecureLevel = 0) = 0;
    virtual int WriteBlobForYear(int Year, const QString &Key, const QByteArray &Value,
                                 const QString &SubPath = QString(), int SecureLevel = 0) = 0;
    virtual int WriteDateForYear(int Year, const QString &Key, TDateTime Value, const QString &SubPath = QString(),
                                 int SecureLevel = 0) = 0;
    virtual int WriteTimeForYear(int Year, const QString &Key, TDateTime Value, const QString &SubPath = QString(),
                                 int SecureLevel = 0) = 0;
    virtual int WriteMemoForYear(int Year, const QString &Key, const QString &Value, const QString &SubPath = QString(),
                                 int SecureLevel = 0) = 0;
    virtual int WriteBoolForYear(int Year, const QString &Key, bool Value, const QString &SubPath = QString(),
                                 int SecureLevel = 0) = 0;

    // Re-reads the table into the cache, as Reload.
    virtual void Refresh() = 0;
    // Does nothing.
    virtual void ReservedOperation() = 0;
    // An empty text.
    virtual QString GetReservedText() = 0;
    // Copies the company data into the display keys "O_..." under "Owner"
    // (see D_RegKelt.h).
    virtual void UpdateOwnerData() = 0;
};

// The store of the run: a TDRegKelt on the work object's connection, made on
// first use; Services::Install<IRegKelt> replaces it (nullptr: made again on
// the next use).
IRegKelt *RegKelt();

// The path of a sub-path: the root, or the root, "\" and the sub-path as given.
QString RegKeltPath(const QString &SubPath);
