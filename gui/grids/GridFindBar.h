#pragma once
// TGridFindBar: the search line that typing in a grid opens over the grid's
// top edge (the classic search mode). It lives in the grid's own window and
// takes the focus there at once, so every key typed after the first goes on
// into it; a separate window would lose the keys typed while the window
// system is still activating it. The typed text moves the grid's dataset to
// the first record whose sort field begins with it (TSrchEdit: the rest of
// the value is shown selected). Enter, Esc, Tab or a click elsewhere end the
// search on the record found and give the focus back to the grid; Up, Down,
// Page Up and Page Down move in the grid meanwhile.
//
// Owned by its grid (Qt parent); made on the grid's first search.

#include <QFrame>

class QLabel;
class QLineEdit;
class TGridList;
class TSrchEdit;

class TGridFindBar : public QFrame {
    Q_OBJECT
public:
    explicit TGridFindBar(TGridList *grid);
    ~TGridFindBar() override;

    // Shows the bar over the grid's dataset searching the field (the
    // dataset's sort field) with the text typed so far, and searches it now.
    void Start(const QString &fieldName, const QString &text);
    // Ends the search: the dataset stays on the record found.
    void Finish();

    QLineEdit *Edit() const { return m_edit; }
    TSrchEdit *SearchEdit() const { return m_search; }
    const QString &FieldName() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void place();

    TGridList *m_grid;
    QLabel *m_label;
    QLineEdit *m_edit;
    TSrchEdit *m_search;
};
