#pragma once
// TFLP_Zestawienia: the left-panel page "Zestawienia" of a browse window:
// statement links on top ("Zestawienia") and below them the OLAP sets of
// the register (TFRZestawyOLAP: the chosen set's name and year above the
// list of sets; a double click runs the frame's action).
//
// Owned by the widget the page is placed on.

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QScrollArea;
class TDataSet;
class TDataSource;
class TFChild;
class TGlyphLabel;
class TGridList;
class TLeftHeaderPanel;

class TFRZestawyOLAP : public QWidget {
    Q_OBJECT
public:
    explicit TFRZestawyOLAP(QWidget *parent = nullptr);

    // Binds the list; with a dataset the labels of its fields "Nazwa" and
    // "Rok" become "Zestaw:" and "Dla roku:". Not owned.
    void SetDataSet(TDataSet *dataSet);
    TDataSet *DataSet() const;
    // Run by a double click on the list (not owned; none: nothing runs).
    QPointer<QAction> Action;
    // Shown above the list while there is no dataset (a register whose
    // OLAP sets are not there yet says so instead of an empty list).
    void SetNote(const QString &text);

    QLabel *LNazwa, *LRok, *LNote;
    TGridList *GLOlap;
    TDataSource *DS;
};

class TFLP_Zestawienia : public QWidget {
    Q_OBJECT
public:
    explicit TFLP_Zestawienia(QWidget *parent = nullptr);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    QList<TGlyphLabel *> AddStatementActions(const QList<QAction *> &actions, const QList<int> &heights = {});

    TLeftHeaderPanel *LHPZestawienia, *LHPOLap;
    QScrollArea *SBZestawienia;
    QWidget *BoxZestawienia;
    TFRZestawyOLAP *FRZestawyOLAP;
};

// A new page on the parent; with a dataset the OLAP frame is bound to it.
TFLP_Zestawienia *CreateLPStatementsPage(TFChild *window, QWidget *parent, TDataSet *olapSets);
