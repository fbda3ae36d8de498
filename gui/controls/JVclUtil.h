#pragma once
// Small routines that windows of every area share on top of Qt's widgets:
// menus (a menu item is a QAction; its children are the actions of its
// sub-menu), list and combo boxes with an object per item, enabling groups of
// controls, embedding a form in a page or panel, centring a form, exception
// boxes, status-bar hints, tree views built from path texts and the drawing
// of cell texts and gradients. Routines given no control, menu or list do
// nothing (or answer their failure value).

#include "ui/UiTypes.h"

#include "core/Exceptions.h"

#include <QAction>
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

class QMenu;
class QPainter;
class QPixmap;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TForm;

// The class of every menu item these routines make; a plain QAction.
class TJMenuItem : public QAction {
    Q_OBJECT
public:
    using QAction::QAction;
};

// --- Menus. A menu item's tag is its data() as an integer.

int MenuItemTag(const QAction *item);
// A new item owned by the parent's owner, not inserted; nullptr without a parent.
TJMenuItem *NewMenuItem(QAction *parent, const QString &caption, int tag);
// The new item inserted into the parent's sub-menu (made when missing) at the index.
TJMenuItem *InsertMenuItem(QAction *parent, const QString &caption, int tag, int index);
TJMenuItem *AddMenuItem(QAction *parent, const QString &caption, int tag);
// An item captioned "-": a separator line.
TJMenuItem *AddMenuSeparator(QAction *parent);
// Enabled, hint, caption, visible, checked and checkable, radio group, tag,
// image index and help context, a non-empty icon; the target's click then
// runs what the source's click runs.
void CopyMenuItemProps(QAction *target, const QAction *source);
// Copies of the source's children, recursively: into the target's sub-menu,
// or (After) into the target's own menu one after another behind it.
void CopyMenuItems(QAction *target, const QAction *source, bool after);
// A separator when the item already has children, then copies of the popup's items.
void MergePopupMenuItems(QAction *item, const QMenu *popup);
// Separator lines before and after the item in its menu, and copies of the
// popup's items right after the line before it.
void InsertPopupItemsBefore(const QMenu *popup, QAction *item);
// Pops the menu up at the mouse when its "AutoPopup" is not switched off.
void PopupMenuAtCursor(QMenu *popup);

// --- List boxes (QListWidget, also with check marks) and combo boxes; each
// item may carry an object (any value) besides its text.

int ListControlAddObject(QWidget *control, const QString &text, const QVariant &object);
bool ListControlIndexValid(const QWidget *control, int index);
// Selects the item; the index, or -1 when it is not valid.
int ListControlSelectIndex(QWidget *control, int index);
int ListControlSelectObject(QWidget *control, const QVariant &object);
// Index -1 is the selected item; an invalid QVariant when there is none.
QVariant ListControlItemObject(const QWidget *control, int index);
QVariant ListControlSelectedObject(const QWidget *control);
// Every drag over a list box is accepted.
void ListBoxDragOverAccept(bool &accept);
// Moves the selected item to the place of the item under the point (its
// check mark goes with it).
void ListBoxDropMoveItem(QWidget *listBox, int x, int y);

// --- Controls and forms.

void SetControlEnabledRecursive(QWidget *control, bool enabled);
// The box and its direct children only.
void SetControlBoxEnabled(QWidget *box, bool enabled);
// Makes the form a borderless child of the page: aligned when an alignment
// is given, else at the page's client origin; then shown or not.
void EmbedFormInTabSheet(QWidget *page, TForm *form, TAlign align, bool visible);
void EmbedFormInPanel(QWidget *panel, TForm *form, TAlign align, bool visible);
// Centres the form in the screen's work area (never above or left of it);
// with Fit a form as high or wide as the work area shrinks to it less 2.
void CenterFormInWorkArea(QWidget *form, bool fit);
// A floating tool window with the caption and bounds; owned by the owner.
TForm *CreateToolDockForm(QWidget *owner, const QString &caption, const QRect &bounds);
inline bool InvertFlag(bool flag) { return !flag; }
inline int ZeroIf(bool flag, int value) { return flag ? 0 : value; }

// --- Messages, through the screen service.

// The text, a line break and the error's message, ended with "." when its
// last character sorts above "."; in an error box.
QString ExceptionMessageText(const std::exception &error, const QString &text);
void ShowExceptionMessageBox(const std::exception &error, const QString &text);
// The same for the error being handled (call inside a catch block).
void ShowCurrentExceptionMessage(const QString &text);
void ShowException(const std::exception &error);
void ShowCurrentException();
// A non-empty hint shows in the status bar and marks the hint handled.
void StatusBarActionHint(const QString &hint, QStatusBar *statusBar, bool &handled);
void StatusBarActionHintPanel(const QString &hint, QStatusBar *statusBar);

// --- Tree views from paths: a path is the texts of its levels joined by "|".

TARNIK_EXCEPTION(ETreeViewError, Exception)

QString GetTreeNodePath(const QTreeWidgetItem *node);
// The first node whose path equals the text (letter case counts).
QTreeWidgetItem *FindTreeNodeByPath(const QTreeWidget *tree, const QString &path);
// The text after the last "|" and the number of "|" (a final "|" not counted).
QString LastPathSegment(const QString &path, int &level);
// The text before the last "|" (a final "|" not counted); empty when none.
QString ParentPath(const QString &path);
// Adds a path missing from the list after its missing ancestors (an ancestor
// is present as itself or followed by "|").
void AddPathWithParents(QStringList &list, const QString &path);
// The list in its order with every path's ancestors added before it.
void NormalizePathList(QStringList &list);
// Clears the tree and makes a node per path at the level its "|" count
// gives. A path more than one level below the one before raises
// ETreeViewError "Brak zapisu z wyższego poziomu poziomu ...".
void BuildTreeFromPaths(QTreeWidget *tree, const QStringList &list);
// Builds the tree and makes the node of the path current and visible.
void FillTreeFromPaths(const QStringList &list, QTreeWidget *tree, const QString &path);
// Every "|" becomes the separator, then every "*" the text.
QString PathToText(const QString &path, QChar separator, const QString &text);

// --- Drawing. Alignments: 0 left, 1 right, 2 centre.

// One line, ended with "..." when it does not fit, no mnemonics, tabs expanded.
void DrawTextInRect(QPainter &p, const QRect &r, const QString &text, int alignment, bool transparent);
void DrawTextIndented(QPainter &p, int indent, const QString &text, const QRect &r, int alignment);
// Fill mode 1 fills the rectangle first; layout 0 top, 1 centre, 2 bottom.
void DrawCellText(QPainter &p, const QRect &r, int fillMode, int leftOffset, int topOffset, const QString &text,
                  int alignment, int layout, bool wordWrap, bool ellipsis, int leftMargin, int rightMargin);
void DrawCellTextSimple(QPainter &p, const QRect &r, int fillMode, const QString &text, int alignment, bool wordWrap,
                        bool ellipsis);
// The picture scaled into the rectangle and clipped to it.
void DrawGraphicClipped(QPainter &p, const QPixmap &graphic, int x, int y, int width, int height);
void DrawListItemWithGlyph(QPainter &p, int glyphX, int glyphTopOffset, const QPixmap &graphic, const QString &text,
                           const QRect &r, int glyphWidth, int indent);
// Directions: 0 top to bottom, 1 bottom to top, 2 left to right, 3 right to
// left (1 and 3 run from the end colour to the start colour).
enum TGradientDirection { gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft };
// max(2, min(steps, extent)) bands of extent / bands pixels, band k the
// first colour plus k/(bands - 1) of the difference; the remainder at the far
// end in the final colour. Below 2 steps: the start colour.
void FillGradient(QPainter &p, const QRect &r, const QColor &start, const QColor &end, int direction, int steps);
// Equal sections left to right, one per neighbouring pair of colours that
// differ (at least one); each a left-to-right gradient.
void FillMultiGradient(QPainter &p, const QRect &r, const QList<QColor> &colors, int steps);
inline int RectWidth(const QRect &r) { return r.width(); }
inline int RectHeight(const QRect &r) { return r.height(); }
