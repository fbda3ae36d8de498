#pragma once
// TGridListDropTarget: the drop target of a grid list frame. While it is
// active the grid takes drops of any data (files, text, rows): dragging over
// the rows moves the dataset to the row under the mouse (TGridList's
// DragOverScroll), and a drop goes to the owner's OnDrop. Without a handler
// a drop is refused and nothing happens.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QMimeData;
class TGridList;

class TGridListDropTarget : public QObject {
    Q_OBJECT
public:
    explicit TGridListDropTarget(TGridList *grid);
    ~TGridListDropTarget() override;

    // The owner's handler: the dropped data, the action and the point in the
    // grid's coordinates; 0 when nothing was handled.
    std::function<int(const QMimeData *data, Qt::DropAction action, const QPoint &point)> OnDrop;

    bool Active() const { return m_active; }
    // Active with a handler: drops are taken.
    bool CanDrop() const;
    // A drop that reached another widget (the main window the target is lent
    // to), the point on the screen: the handler's answer, 0 when it cannot drop.
    int Drop(const QMimeData *data, Qt::DropAction action, const QPoint &globalPoint);
    // The grid accepts drops while active.
    void SetActive(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<TGridList> m_grid;
    bool m_active = false;
};
