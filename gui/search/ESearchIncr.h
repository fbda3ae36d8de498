#pragma once
// TESearchIncr: the incremental search ("Szukanie elementu w kartotece"): a
// lookup box whose drop-down lists the searched dataset's columns and
// narrows to the rows that begin with the typed text; Enter on a row closes
// the dialog with OK and leaves the dataset on that row.

#include "dialogs/E_OkCancelDlg.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class TDataSet;
class TJcxLookupComboBox;

class TESearchIncr : public TEOkCancelDlg {
    Q_OBJECT
public:
    static constexpr int WindowHeight = 156;
    // Above this many records the list reads the rows as it shows them and
    // the box finds the first row that begins with the text instead of
    // narrowing the list.
    static constexpr int GridModeRecordLimit = 2500;

    explicit TESearchIncr(QWidget *owner = nullptr);

    // Binds the dataset (not owned) and builds the list (see
    // ExecuteSearchIncr); the key and search fields as resolved.
    void Prepare(TDataSet *dataSet, const QString &keyFieldNames, const QString &searchFieldName,
                 const QString &initialText, int left, int top);

    const QString &KeyFieldNames() const { return m_keyFields; }
    const QString &SearchFieldName() const { return m_searchField; }
    const QStringList &ListFieldNames() const { return m_listFields; }
    bool GridMode() const { return m_gridMode; }

    QLabel *PromptLabel;
    TJcxLookupComboBox *SearchCombo;
    QCheckBox *CheckCase;   // "&Uwzględniaj wielkość liter"

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<TDataSet> m_dataSet;
    QString m_keyFields, m_searchField, m_initialText;
    QStringList m_listFields;
    bool m_gridMode = false;
    bool m_activated = false;
};

// The key fields the search reports: those of the dataset's shell, else the
// fields flagged as provider keys, else "GUID", else "idn", else the search
// field.
QString SearchIncrKeyFieldNames(TDataSet *dataSet, const QString &searchFieldName);

// The incremental search over the dataset; true when the user confirmed a
// record (the dataset is on it). An empty search field takes the dataset's
// sort field (sorting by it); empty key fields are resolved as above. At
// left and top when either is non-zero, else centred on the screen.
bool ExecuteSearchIncr(TDataSet *dataSet, const QString &keyFieldNames, const QString &searchFieldName,
                       const QString &initialText, bool compact, int left, int top);
