#pragma once
// TKeltReg_ and TKeltReg: a small key/value store of one workstation, kept
// as a client dataset (shaped like table IReg) in the station's store file
// StoreFileName(). A store lives for one use: made, a few keys read or
// written, freed, which saves the whole file.
//
// Rows are found by path and key without regard to case; an empty key is
// the key "<DefaultKey>". A read of a missing key appends a row holding the
// default. Nothing reaches the file until the store is freed.

#include "core/Variant.h"

#include <QString>
#include <memory>

class TClientDataSet;
class TField;

class TKeltReg_ {
public:
    // Type codes of the rows (IdVal; taken modulo 128 to choose the column).
    enum : int {
        kcText = 1,        // VALUEA
        kcInteger = 3,     // VALUEI
        kcBoolean = 5,     // VALUEB
        kcFloat = 6,       // VALUEN
        kcTime = 10,       // VALUET
        kcDateTime = 11,   // VALUED
        kcBlob = 17,       // ValueBlob (15 too); any other code: VALUEX
    };

    // The file store: loads StoreFileName() when it exists; else
    // "Default.DAT" of the current folder when that exists (and saves to
    // StoreFileName() later); else starts an empty store that saves to
    // "Default.DAT". A file that cannot be loaded raises its error.
    explicit TKeltReg_(const QString &Path);
    // The store over a dataset of its creator (not owned; opened here; its
    // changes are applied when the store is freed). Without a dataset as the
    // file store.
    TKeltReg_(const QString &Path, TClientDataSet *DataSet);
    // Saves the file (a failure is logged), or applies the dataset's changes.
    virtual ~TKeltReg_();
    TKeltReg_(const TKeltReg_ &) = delete;
    TKeltReg_ &operator=(const TKeltReg_ &) = delete;

    void WriteString(const QString &Path, const QString &Key, const QString &Value);
    void WriteInteger(const QString &Path, const QString &Key, int Value);
    // Stored as 1 or 0.
    void WriteBool(const QString &Path, const QString &Key, bool Value);
    // With the store's dataset closed: empty text, 0 or false.
    QString ReadString(const QString &Path, const QString &Key, const QString &Default);
    int ReadInteger(const QString &Path, const QString &Key, int Default);
    bool ReadBool(const QString &Path, const QString &Key, bool Default);

    TClientDataSet *DataSet() const { return m_dataSet; }
    // The file the store saves to.
    const QString &FileName() const { return m_fileName; }

    // The station's store file: the program file's name with ".DAT", in
    // the user's configuration folder of the program.
    static QString StoreFileName();

protected:
    // Sets the store's own path; nothing here.
    virtual void SetPath(const QString &Path);

private:
    void openFile();
    QString column(int typeCode) const;
    TField *valueField(int typeCode) const;
    void write(const QString &path, const QString &key, const Variant &value, int typeCode);
    Variant read(const QString &path, const QString &key, const Variant &def, int typeCode);
    bool locate(const QString &path, const QString &key) const;

    bool m_external = false;
    TClientDataSet *m_dataSet = nullptr;
    std::unique_ptr<TClientDataSet> m_ownDataSet;
    QString m_fileName;
};

class TKeltReg : public TKeltReg_ {
public:
    // The store path is "Kelt\" + Path, without a final backslash.
    explicit TKeltReg(const QString &Path);
    TKeltReg(const QString &Path, TClientDataSet *DataSet);

    using TKeltReg_::ReadBool;
    using TKeltReg_::ReadInteger;
    using TKeltReg_::ReadString;
    using TKeltReg_::WriteBool;
    using TKeltReg_::WriteInteger;
    using TKeltReg_::WriteString;
    void WriteString(const QString &Key, const QString &Value) { WriteString(m_path, Key, Value); }
    void WriteInteger(const QString &Key, int Value) { WriteInteger(m_path, Key, Value); }
    void WriteBool(const QString &Key, bool Value) { WriteBool(m_path, Key, Value); }
    QString ReadString(const QString &Key, const QString &Default) { return ReadString(m_path, Key, Default); }
    int ReadInteger(const QString &Key, int Default) { return ReadInteger(m_path, Key, Default); }
    bool ReadBool(const QString &Key, bool Default) { return ReadBool(m_path, Key, Default); }

    const QString &Path() const { return m_path; }

protected:
    void SetPath(const QString &Path) override;

private:
    QString m_path;
};
