/*
 * Reads and writes typed settings as rows of a client dataset, with one value column per type. The
 * constructor picks the dataset: its own, filled from a file or created empty, or one lent by the
 * caller. Reads and writes then go through one locate step and change only the dataset in memory.
 * The destructor makes the changes lasting, by saving the file or applying the updates, so a store
 * that is never freed loses them.
 */
#include "settings/KeltReg.h"
#include "settings/SettingsLogging_p.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The columns of the settings file.
const QString FFileIdPath = QStringLiteral("IdPath");
const QString FFileIdKey = QStringLiteral("IdKey");
const QString FFileIdVal = QStringLiteral("IdVal");
const QString DefaultKey = QStringLiteral("<DefaultKey>");
const QString DefaultStoreName = QStringLiteral("Default.DAT");

// An empty key is stored, and found, as "<DefaultKey>".
QString storedKey(const QString &key) { return key.isEmpty() ? DefaultKey : key; }

}   // namespace

// Only the last suffix of the program name is dropped: "kasa.2.exe" gives "kasa.2.DAT". Qt derives
// the folder from the application's organisation and name, so these must be set before the first
// store is made, or another file is used.
QString TKeltReg_::StoreFileName()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath((program.isEmpty() ? QStringLiteral("tarnik") : program) + QStringLiteral(".DAT"));
}

TKeltReg_::TKeltReg_(const QString &Path)
{
    SetPath(Path);
    m_ownDataSet = std::make_unique<TClientDataSet>();
    m_dataSet = m_ownDataSet.get();
    openFile();
}

TKeltReg_::TKeltReg_(const QString &Path, TClientDataSet *DataSet)
{
    if (!DataSet) {
        SetPath(Path);
        m_ownDataSet = std::make_unique<TClientDataSet>();
        m_dataSet = m_ownDataSet.get();
        openFile();
        return;
    }
    // This flag selects the destructor's branch: a lent dataset is updated and closed but never
    // saved to a file or freed.
    m_external = true;
    m_dataSet = DataSet;
    SetPath(Path);
    m_dataSet->Open();
}

TKeltReg_::~TKeltReg_()
{
    // Nothing may escape from here, since an exception leaving a destructor ends the program.
    try {
        if (m_external) {
            // The inner handler keeps a failed update from skipping the Close below. The -1 lets
            // the update go on however many rows fail.
            try {
                if (m_dataSet->ChangeCount() > 0)
                    m_dataSet->ApplyUpdates(-1);
            } catch (...) {
                LogIgnoredError(lcSettings(), QStringLiteral("Zapis ustawień stacji do bazy danych"));
            }
            m_dataSet->Close();
        } else if (m_dataSet->Active()) {
            // The file keeps the rows only: a change log saved with them would
            // grow with every use of the store.
            m_dataSet->MergeChangeLog();
            // The configuration folder may not exist before the first save.
            QDir().mkpath(QFileInfo(m_fileName).absolutePath());
            m_dataSet->SaveToFile(m_fileName);
        }
    } catch (...) {
        LogIgnoredError(lcSettings(), QStringLiteral("Zapis ustawień stacji do %1").arg(m_fileName));
    }
}

void TKeltReg_::SetPath(const QString &) {}

void TKeltReg_::openFile()
{
    m_fileName = StoreFileName();
    if (QFileInfo::exists(m_fileName)) {
        m_dataSet->LoadFromFile(m_fileName);
        return;
    }
    m_fileName = QDir::current().filePath(DefaultStoreName);
    if (QFileInfo::exists(m_fileName)) {
        m_dataSet->LoadFromFile(m_fileName);
        // The rows came from the current folder, but from now on the store belongs to the
        // station's own file; "Default.DAT" itself stays unchanged.
        m_fileName = StoreFileName();
        return;
    }
    // A new store: the address columns and a value column for each type code.
    TFieldDefs &defs = m_dataSet->FieldDefs();
    defs.Add(FFileIdPath, ftString, 150, true);
    defs.Add(FFileIdKey, ftString, 50);
    defs.Add(FFileIdVal, ftInteger);
    defs.Add(QStringLiteral("SecureLevel"), ftInteger);
    defs.Add(QStringLiteral("VALUEA"), ftString, 240);
    defs.Add(QStringLiteral("VALUEX"), ftMemo, 240);
    defs.Add(QStringLiteral("VALUEN"), ftFloat);
    defs.Add(QStringLiteral("VALUEI"), ftInteger);
    defs.Add(QStringLiteral("VALUEB"), ftBoolean);
    defs.Add(QStringLiteral("VALUED"), ftDateTime);
    defs.Add(QStringLiteral("VALUET"), ftTime);
    defs.Add(QStringLiteral("ValueBlob"), ftBlob);
    // Creating the dataset also opens it; write and read do nothing on a closed one.
    m_dataSet->CreateDataSet();
}

QString TKeltReg_::column(int typeCode) const
{
    // Codes of 128 and above fall back on the basic ones: 131 % 128 = 3 selects VALUEI.
    switch (typeCode % 128) {
    case kcText: return QStringLiteral("VALUEA");
    case kcInteger: return QStringLiteral("VALUEI");
    case kcBoolean: return QStringLiteral("VALUEB");
    case kcFloat: return QStringLiteral("VALUEN");
    case kcTime: return QStringLiteral("VALUET");
    case kcDateTime: return QStringLiteral("VALUED");
    case 15:
    case kcBlob: return QStringLiteral("ValueBlob");
    default: return QStringLiteral("VALUEX");
    }
}

TField *TKeltReg_::valueField(int typeCode) const { return m_dataSet->FieldByName(column(typeCode)); }

// When found, the row becomes the current one, which write and read depend on. The key passes
// through storedKey here just as in write, so an empty key finds the row it was stored under.
bool TKeltReg_::locate(const QString &path, const QString &key) const
{
    return m_dataSet->Locate(QStringLiteral("IdPATH;IdKEY"), VarArrayOf({Variant(path), Variant(storedKey(key))}),
                             loCaseInsensitive);
}

void TKeltReg_::write(const QString &path, const QString &key, const Variant &value, int typeCode)
{
    if (!m_dataSet->Active())
        return;
    if (locate(path, key))
        m_dataSet->Edit();
    else
        m_dataSet->Append();
    // Only the column of this type is set. A row first written as text and then as an integer
    // keeps its old VALUEA, while IdVal changes from 1 to 3.
    valueField(typeCode)->SetValue(value);
    m_dataSet->FieldByName(FFileIdPath)->SetAsString(path);
    m_dataSet->FieldByName(FFileIdKey)->SetAsString(storedKey(key));
    m_dataSet->FieldByName(FFileIdVal)->SetAsInteger(typeCode);
    m_dataSet->Post();
}

Variant TKeltReg_::read(const QString &path, const QString &key, const Variant &def, int typeCode)
{
    if (!m_dataSet->Active())
        return Variant();
    // An existing row wins over the default even when the column asked for is Null; IdVal is not
    // compared. An integer read of a row holding only text thus gives 0, not the default.
    if (locate(path, key))
        return valueField(typeCode)->Value();
    write(path, key, def, typeCode);
    return def;
}

void TKeltReg_::WriteString(const QString &Path, const QString &Key, const QString &Value)
{
    write(Path, Key, Variant(Value), kcText);
}

void TKeltReg_::WriteInteger(const QString &Path, const QString &Key, int Value)
{
    write(Path, Key, Variant(Value), kcInteger);
}

void TKeltReg_::WriteBool(const QString &Path, const QString &Key, bool Value)
{
    write(Path, Key, Variant(Value ? 1 : 0), kcBoolean);
}

QString TKeltReg_::ReadString(const QString &Path, const QString &Key, const QString &Default)
{
    return VarToStr(read(Path, Key, Variant(Default), kcText));
}

int TKeltReg_::ReadInteger(const QString &Path, const QString &Key, int Default)
{
    const Variant v = read(Path, Key, Variant(Default), kcInteger);
    return v.HasValue() ? v.ToInt() : 0;
}

bool TKeltReg_::ReadBool(const QString &Path, const QString &Key, bool Default)
{
    // The default is passed as 1 or 0, the same form WriteBool stores, so a row created by a read
    // equals a written one.
    const Variant v = read(Path, Key, Variant(Default ? 1 : 0), kcBoolean);
    return v.HasValue() && v.ToBool();
}

// SetPath must be called again here: while the base constructor runs, the virtual call reaches
// only the base version, which does nothing, and m_path would stay empty.
TKeltReg::TKeltReg(const QString &Path) : TKeltReg_(Path) { SetPath(Path); }

TKeltReg::TKeltReg(const QString &Path, TClientDataSet *DataSet) : TKeltReg_(Path, DataSet) { SetPath(Path); }

void TKeltReg::SetPath(const QString &Path)
{
    // One final backslash is removed, so "Okna\" and "Okna" both give "Kelt\Okna", and an empty
    // path gives "Kelt".
    m_path = QStringLiteral("Kelt\\") + Path;
    if (m_path.size() > 1 && m_path.endsWith(u'\\'))
        m_path.chop(1);
}
