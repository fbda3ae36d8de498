#pragma once
// TGridColumnsCustomization: the column customization form of a grid, a
// small tool window beside it that lists the columns a user may show or
// hide (the program's own columns and those marked never visible are not
// listed). A checked column shows in the grid, an unchecked one is hidden;
// a change applies at once. The grid's owner reaches it through
// "Kolumny - zasobnik"; the same entry closes it again.
//
// The form reads and changes its columns through two functions, so it
// serves the data grid (the columns are the dataset's fields) as well as a
// view whose columns follow a stored layout (the grid view supports).

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class TDataSet;
class TGridList;

class TGridColumnsCustomization : public QWidget {
    Q_OBJECT
public:
    struct TColumn {
        QString FieldName;
        QString Title;
        bool Visible = true;
    };

    // A tool window of the given window (not owned by a layout).
    explicit TGridColumnsCustomization(QWidget *window);

    std::function<QList<TColumn>()> ReadColumns;
    std::function<void(const QString &fieldName, bool visible)> SetColumnVisible;

    // Reads the columns again (after the grid's fields were made anew).
    void Refresh();
    QListWidget *List() const { return m_list; }
    // The listed column of a field, or nullptr.
    QListWidgetItem *ItemOf(const QString &fieldName) const;

    // The form of the data grid: its dataset's fields that are neither the
    // program's own nor never visible; a change sets the field's visibility.
    static void BindToGrid(TGridColumnsCustomization *form, TGridList *grid);
    // Whether a field of a grid is offered to the user at all: not an
    // aggregate, not never visible, not one of the program's hidden columns.
    static bool IsCustomizable(const class TField *field);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void itemChanged(QListWidgetItem *item);

    QLabel *m_hint;
    QListWidget *m_list;
    bool m_filling = false;
};
