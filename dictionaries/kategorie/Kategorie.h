#pragma once
// Categories: user-defined hierarchies of labels, one per kind
// (Rodzaj_Kat, such as "SLOWPRW" for the folders of the primary
// dictionaries), in table kategorie_def; "ALL" is the parent of every
// top-level category. Records take categories as a GUID or Path in a field
// of their own, a ";" list of them in a text field, or rows of
// kategorie_links.
//
// The service (IKategorie, served by TKategorieDB) edits a kind's hierarchy
// ("EDIT"), picks one category ("CHOICE") or ticks several ("CHECK") in its
// dialog and writes the result where the caller wants it.

#include "services/ServiceRegistry.h"
#include "shells/DBAppShellModify.h"

#include <functional>
#include <memory>

class TClientDataSet;
class TDataSet;
class TFilterItem;
class TJSQLClientDataSet;

inline const QString KategorieRoot = QStringLiteral("ALL");
inline const QString KategorieKindSlownPierw = QStringLiteral("SLOWPRW");

// The dialog's modes.
enum class TKategorieMode { Edit, Choice, Check };
QString KategorieModeName(TKategorieMode mode);   // "EDIT", "CHOICE", "CHECK"

class TShellKategorie_def : public TDBAppShellModify {
    Q_OBJECT
public:
    explicit TShellKategorie_def(TComponent *owner = nullptr);

    // Each closes the shell when it changes.
    void SetKind(const QString &kind);
    void SetFlat(bool flat);
    void SetWithChecked(bool withChecked);
    [[nodiscard]] const QString &Kind() const { return m_kind; }
    [[nodiscard]] bool Flat() const { return m_flat; }
    [[nodiscard]] bool WithChecked() const { return m_withChecked; }
    // The parent a new row is posted under (set by the dialog).
    QString NewParentGUID = KategorieRoot;

    // The ticked rows' GUIDs (or Paths), each followed by ";".
    [[nodiscard]] QString GetCheckedText(bool byPath) const;
    // Ticks the rows whose GUID (or Path) is in the ";" list, unticks the
    // others; the ticks are not pending changes.
    void SetCheckedText(const QString &text, bool byPath);
    [[nodiscard]] bool IsChecked() const;
    void SetRowChecked(bool checked);
    // Whether the current row has children among the rows.
    [[nodiscard]] bool HasChildren() const;
    // The text shown in lists: "Symbol - Nazwa" when they differ (ignoring
    // case), else Symbol.
    [[nodiscard]] QString DisplayText() const;

    // Rebuilds Path of every category of the shell's kind in one statement
    // on the server: the Symbols from the top down joined with "|".
    void RebuildPaths();

    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetBeforePost(TDataSet *dataSet) override;
    // Sends the changes, then rebuilds the paths when any were sent, and
    // re-reads the rows so that they show them.
    int ApplyRecord(int maxErrors) override;

private:
    QString m_kind;
    bool m_flat = false;
    bool m_withChecked = false;
};

// The Path of one category rebuilt from its ancestors (one statement).
void RebuildKategoriaPath(const QString &guid);

// What a dialog of the service works on; the runner shows it and answers
// whether it ended with OK.
struct TKategorieDialogRequest {
    TKategorieMode Mode = TKategorieMode::Choice;
    TShellKategorie_def *Shell = nullptr;
    bool Flat = false;
};
using TKategorieDialogRunner = std::function<bool(TKategorieDialogRequest &)>;

// The dialog the service shows, installed by the dictionaries' windows; while
// none is installed (and the service has no runner of its own) an operation
// that needs the dialog says it is not available.
class IKategorieWindows {
public:
    virtual ~IKategorieWindows() = default;
    // Shows the request's dialog; true when it ended with OK.
    virtual bool ShowDialog(TKategorieDialogRequest &Request) = 0;
};
inline IKategorieWindows *KategorieWindows() { return Services::Get<IKategorieWindows>(); }

class IKategorie {
public:
    virtual ~IKategorie() = default;
    // The data packet of every category of the kind, with Checked.
    virtual Variant GetKategorieData(const QString &kind) = 0;
    virtual bool EditKategorie(const QString &kind) = 0;
    virtual bool ChooseKategoria(const QString &kind, QString &guid, bool flat) = 0;
    virtual bool ChooseKategoriaForField(const QString &kind, TDataSet *dataSet, bool flat,
                                         const QString &fieldName) = 0;
    virtual bool ChooseKategoriaLink(const QString &kind, TDataSet *links, bool flat, const QString &recordGUID) = 0;
    virtual bool CheckKategorie(const QString &kind, QString &guids, bool flat) = 0;
    virtual bool CheckKategorieForField(const QString &kind, TDataSet *dataSet, bool flat,
                                        const QString &fieldName) = 0;
    virtual bool CheckKategorieLinks(const QString &kind, TDataSet *links, bool flat, bool keepPending,
                                     const QString &recordGUID) = 0;
    virtual bool ChooseKategoriaPath(const QString &kind, QString &path, bool flat) = 0;
    virtual bool ChooseKategoriaPathForField(const QString &kind, TDataSet *dataSet, bool flat,
                                             const QString &fieldName) = 0;
    // A new open dataset "TempCDS" of the record's links (the caller owns it).
    virtual std::unique_ptr<TClientDataSet> OpenKategorieLinks(const QString &recordGUID, const QString &kind) = 0;
    virtual void AddKategoriaLink(const QString &recordGUID, const QString &kategoriaGUID) = 0;
    virtual QString GetKategoriaPath(const QString &guid, bool rebuildWhenEmpty) = 0;
    // A register's filter item on categories (GUIDs, or Paths with byPath).
    // An ffIN item: its chosen values go ticked to "CHECK" and on OK become
    // the ticked ones. Any other item: its value goes to "CHOICE" and on OK
    // becomes the chosen one, or no value (Null) when the answer is shorter
    // than 2 characters. Cancel changes nothing; true on OK.
    virtual bool EditFilterKategorie(TFilterItem *item, const QString &kind, bool flat, bool byPath) = 0;
};

// The service; its datasets are opened by each operation on the work
// object's connection and stay open.
class TKategorieDB : public IKategorie {
public:
    TKategorieDB();
    ~TKategorieDB() override;

    // The dialog runner of this service alone (a test's); without one the
    // installed IKategorieWindows shows the dialog.
    void SetDialogRunner(TKategorieDialogRunner runner) { m_runner = std::move(runner); }
    TShellKategorie_def *Shell() const { return m_shell.get(); }
    TShellKategorie_def *EditShell() const { return m_editShell.get(); }

    Variant GetKategorieData(const QString &kind) override;
    bool EditKategorie(const QString &kind) override;
    bool ChooseKategoria(const QString &kind, QString &guid, bool flat) override;
    bool ChooseKategoriaForField(const QString &kind, TDataSet *dataSet, bool flat, const QString &fieldName) override;
    bool ChooseKategoriaLink(const QString &kind, TDataSet *links, bool flat, const QString &recordGUID) override;
    bool CheckKategorie(const QString &kind, QString &guids, bool flat) override;
    bool CheckKategorieForField(const QString &kind, TDataSet *dataSet, bool flat, const QString &fieldName) override;
    bool CheckKategorieLinks(const QString &kind, TDataSet *links, bool flat, bool keepPending,
                             const QString &recordGUID) override;
    bool ChooseKategoriaPath(const QString &kind, QString &path, bool flat) override;
    bool ChooseKategoriaPathForField(const QString &kind, TDataSet *dataSet, bool flat,
                                     const QString &fieldName) override;
    std::unique_ptr<TClientDataSet> OpenKategorieLinks(const QString &recordGUID, const QString &kind) override;
    void AddKategoriaLink(const QString &recordGUID, const QString &kategoriaGUID) override;
    QString GetKategoriaPath(const QString &guid, bool rebuildWhenEmpty) override;
    bool EditFilterKategorie(TFilterItem *item, const QString &kind, bool flat, bool byPath) override;

    // Readies the shell for an operation: kind, Checked, flat; opened.
    TShellKategorie_def *Prepare(const QString &kind, bool withChecked, bool flat);

private:
    bool run(TKategorieMode mode, TShellKategorie_def *shell, bool flat);
    bool choose(const QString &kind, const QString &start, bool byPath, bool flat, QString &chosen);
    bool check(const QString &kind, QString &list, bool byPath, bool flat);

    std::unique_ptr<TJSQLClientDataSet> m_cds, m_cdsEdit;
    std::unique_ptr<TShellKategorie_def> m_shell, m_editShell;
    TKategorieDialogRunner m_runner;
};

// The program's service; made at first use, freed at the end.
IKategorie *Kategorie();
TKategorieDB *KategorieDB();
