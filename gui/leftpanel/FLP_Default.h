#pragma once
// TFLP_Default: the left-panel page "Zadania i szczegóły" of a browse
// window: the window's icon and title on top, the task links ("Zadania..."),
// a details section the window fills with frames of its own ("Szczegóły")
// and a section of extra links ("Dodatkowe"). A link is a glyph label bound
// to an action of the window: it shows the action's text and picture,
// follows its visibility and runs it when clicked.
//
// Pages are made by the window when it builds its panels and are owned by
// the widget they are placed on (the window's left panel).

#include <QList>
#include <QWidget>

class QAction;
class QIcon;
class QLabel;
class QScrollArea;
class TFChild;
class TGlyphLabel;
class TLeftHeaderPanel;

class TFLP_Default : public QWidget {
    Q_OBJECT
public:
    explicit TFLP_Default(QWidget *parent = nullptr);

    // The page's caption (its slide's name).
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    // One link per action (none skipped over), appended below the links
    // already there, each 20 pixels high or heights[i] when above 0.
    QList<TGlyphLabel *> AddTaskActions(const QList<QAction *> &actions, const QList<int> &heights = {});
    QList<TGlyphLabel *> AddExtraActions(const QList<QAction *> &actions, const QList<int> &heights = {});
    void SetIconAndTitle(const QIcon &icon, const QString &title);

    QWidget *PanelTop;
    QLabel *Image1, *LTitle;
    TLeftHeaderPanel *LHPZadania, *LHPSzczegoly, *LHPAdd;
    QScrollArea *SBZadania, *SBSzczegoly, *SBAdd;
    // The widgets inside the three scroll boxes (links, detail frames).
    QWidget *BoxZadania, *BoxSzczegoly, *BoxAdd;
};

// A new page on the parent, filling it.
TFLP_Default *CreateLPDefaultPage(TFChild *window, QWidget *parent);
// The standard tasks page of a browse window: "&Właściwości" (29 pixels),
// New, Edit, Delete and Print of the window, its large icon and caption;
// the three sections shown by the flags.
TFLP_Default *AddLPTasksPage(TFChild *window, QWidget *parent, bool showTasks, bool showDetails, bool showExtra);
