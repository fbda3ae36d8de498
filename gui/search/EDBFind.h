#pragma once
// TEDBFind: the find window ("Szukanie elementu w kartotece"). A modal
// dialog over an open dataset with a search edit (TSrchEdit on the dataset's
// current sort field), a two-column grid of the dataset (the search field and
// the display field) and a case switch; closed with OK, the dataset stays on
// the record found. The compact form shows the edit alone. Its second page
// ("Ustawienia") lists the dataset's visible columns: the one chosen there
// becomes the sort and the searched field.

#include "ui/Form.h"

#include <QColor>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TDataSet;
class TDataSource;
class TGridList;
class TSrchEdit;

class TEDBFind : public TDialogForm {
    Q_OBJECT
public:
    static constexpr int CompactHeight = 106;
    static constexpr int NormalHeight = 434;

    explicit TEDBFind(QWidget *owner = nullptr);
    ~TEDBFind() override;

    // Shows the window modally over the dataset; true when closed with OK
    // (the dataset is then on the record found). False at once without a
    // dataset.
    bool Execute(TDataSet *dataSet, const QString &displayField, const QString &initialText, bool compact, int left,
                 int top);
    // Prepares the window as Execute does, without showing it.
    void Prepare(TDataSet *dataSet, const QString &displayField, const QString &initialText, bool compact, int left,
                 int top);

    // The component name of the dataset the window was opened on, when the
    // opener remembers it (FindDialogOnDataSet): over "cdsKontrah" the rows
    // whose "Blokujsprzedaz" is 1 (sales blocked) are drawn in red.
    QString RememberedComponentName;
    static constexpr QRgb BlockedRowColor = 0xFF0000;

    const QString &SearchFieldName() const { return m_searchField; }
    const QString &DisplayFieldName() const { return m_displayField; }
    bool Compact() const { return m_compact; }
    QLineEdit *Edit() const { return m_edit; }
    TGridList *Grid() const { return m_grid; }
    TSrchEdit *SearchEdit() const { return m_search.get(); }
    QCheckBox *CaseCheck() const { return m_case; }
    // The page of columns and its button "<   Powróć do szukania".
    QListWidget *ColumnList() const { return m_columns; }
    QPushButton *UpdateButton() const { return m_update; }
    // The column chosen on the settings page (its field name) becomes the
    // dataset's sort and the searched field; back to the search page.
    void ChooseSearchColumn(const QString &fieldName);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuildGrid();
    void fillColumns();

    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TSrchEdit> m_search;
    QTabWidget *m_pages;
    QWidget *m_panel;
    QLabel *m_label;
    QLineEdit *m_edit;
    TGridList *m_grid;
    QCheckBox *m_case;
    QLabel *m_displayText;
    QListWidget *m_columns;
    QPushButton *m_update;
    QString m_searchField, m_displayField, m_initialText;
    bool m_compact = false;
};

// The find window as the grids use it: the dataset, its sort field's text
// typed so far, compact, at the given screen point. True when a record was
// chosen.
bool ExecuteFindDialog(TDataSet *dataSet, const QString &displayField, const QString &initialText, bool compact,
                       int left, int top);
// The same, remembering the dataset's component name.
bool FindDialogOnDataSet(TDataSet *dataSet, const QString &displayField, const QString &initialText, bool compact,
                         int left, int top);
