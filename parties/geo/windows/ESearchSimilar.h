#pragma once
// TESearchSimilar ("Szukanie elementu ..."): finds a record by the first
// characters of its text. Each typed character beyond the minimum length
// reruns the caller's search statement on the server and lists the matches
// in a drop-down of at most 20 rows; choosing a match returns its key and
// moves the caller's dataset to it. The dialog knows nothing of the records:
// the caller gives the two statement formats (one "%s" each), the key and
// list columns and, optionally, a dataset to position.
//
// The typed text reaches a statement without double quotes, apostrophes and
// backslashes, and escaped for a literal and for LIKE.

#include "ui/Form.h"

class QCheckBox;
class QLabel;
class QToolButton;
class TDataSet;
class TJcxLookupComboBox;

class TESearchSimilar : public TDialogForm {
    Q_OBJECT
public:
    static constexpr int DefaultMinLength = 2;
    static constexpr int MaxDropDownRows = 20;
    static constexpr int WindowHeight = 156;

    explicit TESearchSimilar(QWidget *owner = nullptr);
    ~TESearchSimilar() override;

    // Sets the dialog up (before it shows); see ShowSearchSimilar.
    void Prepare(const QString &key, const QString &keyFields, const QString &listFields, int top, int left,
                 int minLength, TDataSet *dataSet, const QString &dataSetKeyField, const QString &searchFormat,
                 const QString &byKeyFormat, const QString &initialText);
    // The typed text as it goes into the search format's "%s".
    static QString SearchTextOf(const QString &typed);

    // The chosen key (the key given on entry until a row is chosen).
    const QString &Key() const { return m_key; }
    // The rows the drop-down shows after the last search.
    int DropDownRows() const;

    TJcxLookupComboBox *Combo;
    QLabel *Label;
    QCheckBox *CaseSensitive;
    QToolButton *ModeButton;

protected:
    void showEvent(QShowEvent *event) override;
    // Backspace on a text no longer than the minimum length is swallowed.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void afterSearch();
    void chosen(bool found, const QString &value);
    void positionDataSet(const QString &key);

    QString m_key, m_keyFields, m_searchFormat, m_initialText, m_dataSetKeyField;
    TDataSet *m_dataSet = nullptr;
    int m_minLength = DefaultMinLength;
    bool m_activated = false;
};

// Runs the dialog; true when a record was chosen, its key then in key (else
// key stays). keyFields and listFields name the search result's columns
// (the list's separated by ";"); top and left place the window (both 0: the
// screen's centre); the search runs when more than minLength characters are
// typed (2 when 0); dataSet, when given, is moved to the chosen record by
// its dataSetKeyField; searchFormat takes the typed text, byKeyFormat a key
// (its first column is the record's text); initialText is text the user
// already typed.
bool ShowSearchSimilar(QString &key, const QString &keyFields, const QString &listFields, int top, int left,
                       int minLength, TDataSet *dataSet, const QString &dataSetKeyField, const QString &searchFormat,
                       const QString &byKeyFormat, const QString &initialText);
