#pragma once
// The shells of the primary dictionaries: the list of visible definitions
// and its folder-filtered clone, the edit shell of one definition, the edit
// shell of a dictionary's values and the read-only value list other areas
// use for look-up columns and drop-downs.
//
// A dictionary is addressed by its text key (GUID of the definition); the
// values are keyed by "Slownik_GUID;Value". A value with System = 1 may be
// neither changed nor deleted: the shell refuses it with
// "Jest to wartość systemowa i nie podlega edycji!" and the server refuses it
// too (triggers of slowniki_pierwotne).

#include "shells/DBAppShellModify.h"
#include "shells/FlatCDSShell.h"

// The message of every refused duplicate: a dictionary key, a category
// column's key or display text.
QString DuplicateValueMessage(const QString &value);
inline const QString SystemValueMessage = QStringLiteral("Jest to wartość systemowa i nie podlega edycji!");
// The folder filter that shows every visible definition.
inline const QString FolderAll = QStringLiteral("ALL");
// Whether the shell's rights allow editing a record (its rights key, else
// the level a place gave it; true with neither). A refusal is shown by the
// rights service.
bool ShellAllowsEditing(TPersistentDataSetBrowseShell *shell);
// Kinds of the values (IntVarType).
enum TSlownPierwVarType : int { svtColor = -13, svtText = 0, svtTextWide = 256 };

// Every visible definition (Unvisible = 0); folders filter locally.
class TShellSlownPierwDef : public TDBAppShellModify {
    Q_OBJECT
public:
    explicit TShellSlownPierwDef(TComponent *owner = nullptr);

    // The folder key ("ALL" or empty: every definition) and the exact
    // Kategorie value; each calls UpdateFilter when it changes.
    void SetKategoria(const QString &folder);
    void SetKategoriaExact(const QString &value);
    // The exact value when set, else the folder.
    [[nodiscard]] QString GetKategoria() const;
    [[nodiscard]] const QString &Kategoria() const { return m_kategoria; }
    [[nodiscard]] const QString &KategoriaExact() const { return m_kategoriaExact; }
    // The shell's rights check for an edit; a refusal also takes soEdit
    // from the options.
    bool CanEdit();

    // Empty here; the clone filters its rows by the folder.
    virtual void UpdateFilter() {}

    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    // A new row of a clone: its name becomes its key and it is filed in the
    // clone's folder; a name that is a dictionary key already is refused
    // (the row stays in insert).
    void DataSetBeforePost(TDataSet *dataSet) override;

private:
    QString m_kategoria;
    QString m_kategoriaExact;
};

// The definitions list filtered locally to one folder.
class TShellSlownPierwDefClone : public TShellSlownPierwDef {
    Q_OBJECT
public:
    explicit TShellSlownPierwDefClone(TComponent *owner = nullptr);
    // "Kategorie like '<exact>'" or "Kategorie like '%<folder>%'", the texts
    // taken literally; no filter for "ALL" or no folder.
    void UpdateFilter() override;
    // Through the list's provider (CloneApply.h).
    int DoApplyUpdates(int maxErrors) override;

private:
    // Re-cloned with the list: the labels and the filter again.
    void cloneStateChanged(bool active);
};

// One definition, for its edit dialog.
class TShellESlownPierwDef : public TDBAppShellModify {
    Q_OBJECT
public:
    explicit TShellESlownPierwDef(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
};

// The values of one dictionary; its master is the definition edit shell.
class TShellESlownPierw : public TDBAppShellModify {
    Q_OBJECT
public:
    explicit TShellESlownPierw(TComponent *owner = nullptr);

    // The master definition's GUID when it has data (stored), else the one stored.
    QString GetSlownikGUID();
    void SetSlownikGUID(const QString &guid) { m_slownikGUID = guid; }
    // The dataset that shares this shell's cursor once it is open (not owned).
    void SetCloneDataSet(TClientDataSet *dataSet) { m_clone = dataSet; }
    // Raises EAbort after the message when the current value is a system
    // value (now or as it was read).
    void CheckNotSystem();

    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetBeforePost(TDataSet *dataSet) override;
    void DataSetBeforeDelete(TDataSet *dataSet) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
    bool EditRecordWithDetails(const Variant &key, TRecordAction action, bool callAfterHook) override;

private:
    QString m_slownikGUID;
    TClientDataSet *m_clone = nullptr;
};

// The read-only values of one dictionary with ValueINT (the value as a
// number, NULL for a text the server reads as 0 that is not "0") and
// DisplayValueINT ("Wart. nieznana" for such a value).
class TShlValueLookupsSlownikPierw : public TFlatCDSShell {
    Q_OBJECT
public:
    explicit TShlValueLookupsSlownikPierw(TComponent *owner = nullptr);
    // A key other than the stored one: stored, the values read again and
    // the columns set up; the same key does nothing.
    void SetSlownik(const QString &key);
    [[nodiscard]] const QString &Slownik() const { return m_slownik; }
    // Every field hidden but DisplayValue ("Wartość", first) and Value (second).
    void SetupColumns();
    void GetDefaultSQL(QString &sql) override;

private:
    QString m_slownik;
};
