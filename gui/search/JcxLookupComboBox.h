#pragma once
// TJcxLookupComboBox: a lookup combo that finds records while the user types.
// In the similar mode, after a pause the typed text goes into a statement
// run on the server into a client dataset whose rows the drop-down offers;
// in the incremental mode the drop-down shows a dataset already open and
// narrows it. The chosen row is reported with whether a row matched.
//
// The typed text reaches a statement only escaped: quotes and backslashes by
// the connection's escaping and the LIKE wildcards "%" and "_" escaped too,
// so a statement format "... LIKE '%s%%'" finds the rows that begin with the
// text as typed.
//
// TSearchSimilarIncrementalParams holds the sources of both modes;
// TSearchSimilarPersist adds the search text, the pause timer and the
// similar search; each combo owns one.

#include "core/Variant.h"
#include "db/ClientDataSet.h"

#include <QComboBox>
#include <QPointer>
#include <functional>
#include <memory>

class QTableView;
class QTimer;
class TDataSource;
class TDataSetTableModel;
class TJcxLookupComboBox;
class TSimilarListDataSet;

class TSearchSimilarIncrementalParams : public QObject {
    Q_OBJECT
public:
    enum TSearchMode : int { smSimilar = 0, smIncremental = 1 };

    explicit TSearchSimilarIncrementalParams(QObject *parent = nullptr);
    ~TSearchSimilarIncrementalParams() override;

    QString IncrementalKeyField, ExtraListFields, SimilarListFields, SimilarKeyField, IncrementalListFields;
    int SearchMode() const { return m_mode; }
    void SetSearchMode(int mode) { m_mode = mode; }
    QString SyncKeyField, SimilarStatementFormat;
    bool EventSearch = false;
    bool SortList = false;

    // The similar dataset given by the owner, else the own list on the
    // connection work object's connection, whose fields a search keeps.
    TClientDataSet *GetSimilarDataSet();
    TDataSet *GetListDataSet(TDataSet *dataSet = nullptr);
    TDataSource *GetListSource(TDataSet *dataSet = nullptr);
    QString GetKeyFieldNames() const;
    QString GetListFieldNames() const;
    TDataSet *IncrementalDataSet() const { return m_incremental; }
    TDataSet *SyncDataSet() const { return m_sync; }

    void SetIncrementalSource(const QString &keyField, const QString &listFields, const QString &extraListFields,
                              TDataSet *dataSet);
    void SetSimilarSource(const QString &keyField, const QString &listFields, const QString &statementFormat,
                          TClientDataSet *dataSet);
    void SetSyncDataSet(const QString &keyField, TDataSet *dataSet);

    bool LocateIncremental(const Variant &value);
    bool LocateSync(const Variant &value);
    bool LocateSimilar(const Variant &value);

    virtual void SourceChanged() {}

    // The typed text as it goes into a statement format: MySQL-escaped, with
    // "%" and "_" escaped for LIKE.
    static QString EscapeSearchText(const QString &text);

protected:
    int m_mode = smSimilar;
    QPointer<TDataSet> m_sync, m_incremental;
    QPointer<TClientDataSet> m_givenSimilar;
    std::unique_ptr<TSimilarListDataSet> m_ownSimilar;
    std::unique_ptr<TDataSource> m_source;
};

class TSearchSimilarPersist : public TSearchSimilarIncrementalParams {
    Q_OBJECT
public:
    static constexpr int PauseInterval = 300;

    explicit TSearchSimilarPersist(TJcxLookupComboBox *combo);
    ~TSearchSimilarPersist() override;

    // Fills the statement for the parameters (without a format).
    std::function<void(TSearchSimilarPersist *, QString &statement)> OnStatement;
    // With EventSearch: fills the similar dataset for the text.
    std::function<void(TSearchSimilarPersist *, TClientDataSet *, const QString &text)> OnSearch;

    const QString &SearchText() const { return m_text; }
    int MinLength = 2;
    bool Locked = false;
    bool Pause = true;
    QTimer *Timer() const { return m_timer; }

    void SetSearchText(const QString &text);
    // Runs the similar search now; false when there was no statement.
    bool SearchNow();
    void CheckValue(const Variant &value, bool &found);
    void SourceChanged() override;
    // The statements run so far (the last one is the text of the latest).
    int StatementsRun() const { return m_runs; }
    const QString &LastStatement() const { return m_lastStatement; }

private:
    TJcxLookupComboBox *m_combo;
    QString m_text;
    QTimer *m_timer;
    int m_runs = 0;
    QString m_lastStatement;
};

class TJcxLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int SimilarDropDownRows = 20;
    static constexpr int IncrementalDropDownRows = 4;

    explicit TJcxLookupComboBox(QWidget *parent = nullptr);
    ~TJcxLookupComboBox() override;

    TSearchSimilarPersist *Params() const { return m_params; }
    void SetSearchMode(int mode);
    void BindList();
    void ApplyListSettings();
    void SetSimilarSource(const QString &keyField, const QString &listFields, const QString &statementFormat,
                          TClientDataSet *dataSet);
    void SetSyncDataSet(const QString &keyField, TDataSet *dataSet);
    void SetIncrementalFiltering(bool on);
    void SetFirstColumnWidth(int width);
    // Whether the typed text matches the list's rows with case: the row the
    // edit completes to, the row a text chooses and the incremental list's
    // narrowing. Off (the default) they match as the server's collation does,
    // ignoring case; on, letters of one weight must also agree in case. The
    // similar search's statement is the owner's and stays as it is. Switching
    // matches the typed text against the list again.
    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool on);
    // Shows the combo over a parent (aligned to its top when alignTop) and
    // types the first character of the initial text into it.
    void ShowAt(const QString &initialText, QWidget *parent, bool alignTop, int dropDownWidth, int left, int top,
                int width);

    bool HideAfterChoice = false;
    bool ClearWhenNotFound = true;
    bool FocusNext = true;
    bool ResetAfterChoice = true;
    QPointer<QWidget> FocusTarget;
    int FirstColumnWidth() const { return m_firstColumnWidth; }
    int DropDownRows() const { return maxVisibleItems(); }
    bool Found() const { return m_found; }
    const Variant &ChosenValue() const { return m_value; }
    const QString &ChosenText() const { return m_chosenText; }

    // The row was chosen (found, value, display text, the list dataset).
    std::function<void(TJcxLookupComboBox *, bool found, Variant &value, const QString &text, TDataSet *)> OnChosen;
    std::function<void(TSearchSimilarPersist *)> OnAfterSearch;

    // The edit's text was chosen or left: checks it against the list.
    void Choose();
    // After a similar search: the list's row for the search text, the edit
    // completed with the rest selected, the drop-down rows.
    void ShowSearchResult(bool found);
    // Before the list takes the rows of a search whose result completes the
    // edit: the edit keeps its text until the completion (the combo would
    // otherwise first show its current row's new text there).
    void KeepEditUntilCompleted();
    // The locate options of matching the typed text (see CaseSensitive).
    TLocateOptions MatchOptions() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The edit shows the list's row that begins with the typed text (that
    // row current, the rest of its text selected), else the typed text.
    void completeTypedText();

    TSearchSimilarPersist *m_params;
    TDataSetTableModel *m_model;
    QTableView *m_view;
    int m_firstColumnWidth = 140;
    bool m_incrementalFiltering = false;
    bool m_caseSensitive = false;
    bool m_found = false;
    bool m_choosing = false;
    Variant m_value;
    QString m_chosenText;
};

// A combo over a parent: hide flag, clearing, first column width, minimum
// search length (taken when above 1), drop-down as wide as the parent.
TJcxLookupComboBox *CreateLookupCombo(QWidget *parent, bool hideAfterChoice, bool clearWhenNotFound,
                                      int firstColumnWidth, int minLength);
