#pragma once
// TESortDB: the sort dialog ("Sortowanie") over a dataset: the dataset's
// fields in a check list, the chosen sort fields in order with their
// directions; on OK the dataset is sorted through the sort agent.

#include "ui/Form.h"

#include <QSet>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class TButton;
class TDataSet;

class TESortDB : public TDialogForm {
    Q_OBJECT
public:
    explicit TESortDB(QWidget *owner = nullptr);

    // Reads the dataset's current sort into the lists; false (and nothing
    // read) without a dataset or when the dataset has no index definitions.
    bool Prepare(TDataSet *dataSet);

    // The sort fields in order, and whether one of them descends.
    const QStringList &SortFields() const { return m_sort; }
    bool IsDescending(const QString &fieldName) const;

    // Editing, as the dialog's controls do it.
    void AddSortField(const QString &fieldName);
    void RemoveSortField(const QString &fieldName);
    void MoveSortField(int from, int to);
    void SetDescending(const QString &fieldName, bool descending);

    // The sort as the sort agent takes it: "name=0" (ascending) or "name=1"
    // (descending), joined by ";".
    QString SortListText() const;
    // Hands SortListText to the dataset's sort agent.
    void ApplySort();

    QListWidget *LB;        // the fields, checked when in the sort
    QListWidget *LBSort;    // the sort fields in order
    QCheckBox *CheckHidden;   // "Pokazuj pola niewidoczne"
    TButton *ButtonOK;
    TButton *ButtonCancel;

private:
    void fillFields();
    void fillSort(int selectRow);
    void updateButtons();
    QString selectedSortField() const;

    TDataSet *m_dataSet = nullptr;   // not owned
    QStringList m_sort;
    QSet<QString> m_descending;   // lower-cased names
    bool m_filling = false;
    QToolButton *m_add, *m_remove, *m_up, *m_down, *m_asc, *m_desc;
};

// The sort dialog over the dataset; true when a sort was applied. False at
// once without a dataset or without index definitions.
bool ExecuteSortDialog(TDataSet *dataSet);
