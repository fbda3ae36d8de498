#pragma once
// TSrchEdit: ties a text edit to a field of a dataset. As the user types, the
// dataset moves to the first record whose field begins with the typed text
// (the dataset sorted by that field), the edit completes the text with the
// rest selected, and it turns grey and beeps when nothing matches. The search
// runs after a pause in typing (Interval, 200 ms); deleting text starts no
// search; Page Up, Page Down, Up and Down go to the grid control.

#include "db/DataSource.h"

#include <QColor>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

class QTimer;
class TDataSet;

class TSrchEdit : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultInterval = 200;

    explicit TSrchEdit(QObject *parent = nullptr);
    ~TSrchEdit() override;

    TDataSource *DataSource() const { return m_source; }
    void SetDataSource(TDataSource *source) { m_source = source; }   // not owned
    QWidget *GridControl() const { return m_grid; }
    void SetGridControl(QWidget *grid) { m_grid = grid; }
    QLineEdit *EditControl() const { return m_edit; }
    // Installs the search's key and change handlers on the edit.
    void SetEditControl(QLineEdit *edit);
    bool ShowSelection = true;
    int Interval() const;
    void SetInterval(int ms);
    // The searched field; of a ";" list only the first.
    QString SrchFieldName;
    bool CaseSensitive = false;

    // Searches now; nothing without a data source.
    void Search();
    // Searches when the current record's field differs from the edit's text.
    void SearchIfChanged();
    // Shows the text without a search (window colour, caret at the end).
    void EditWordReset(const QString &text);
    void SetSearchText(const QString &text);

    // Whether a search runs now (the dataset moves because of it).
    bool Searching() const { return m_busy; }
    // Whether the last search found a record; the beeps so far.
    bool Found() const { return m_found; }
    int Beeps() const { return m_beeps; }
    // The edit's background after a search.
    QColor EditColor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString fieldName() const;
    void textChanged();
    void setEditColor(bool matched);

    QPointer<TDataSource> m_source;
    QPointer<QWidget> m_grid;
    QPointer<QLineEdit> m_edit;
    QTimer *m_timer;
    bool m_busy = false;
    bool m_skip = false;
    int m_changes = 0;
    bool m_found = false;
    int m_beeps = 0;
};
