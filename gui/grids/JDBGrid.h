#pragma once
// TGridList: the data grid of browse windows, choice dialogs and detail
// panels. A QTableView over a TDataSetTableModel (ui/DataSetTableModel.h), so
// rows are read on demand and painting never moves the dataset: the grid
// scrolls a million rows without a widget or a copy per row. Around the view
// it adds the indicator columns (row number, row indicator, push pin, check
// mark) painted by its vertical header, a row graphic in the first column,
// sorting by a title click through its own sort agent, a footer of aggregate
// values, a search started by typing (three modes, TGridSearch), a hint with
// the whole text of a cut-off cell, busy and empty texts, and the grid
// commands (TDBGUIType) of the command actions.
//
// The current record and the view's current index follow each other: a move
// of the dataset makes the row current, a click moves the dataset; neither
// answers the other.

#include "bases/DBGUIViewer.h"
#include "grids/GridColumnAccess.h"
#include "services/AppServices.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class TDataSet;
class TDataSource;
class TDBSortAgent;
class TDataSetTableModel;
class TField;
class TGridIndicatorHeader;
class TGridFooter;
class TGridFindBar;
class TGridSearch;

// The grid's options (the platform grid's set).
enum TGridOption : uint32_t {
    dgEditing = 1u << 0,
    dgTitles = 1u << 1,
    dgIndicator = 1u << 2,
    dgColumnResize = 1u << 3,
    dgColLines = 1u << 4,
    dgRowLines = 1u << 5,
    dgTabs = 1u << 6,
    dgRowSelect = 1u << 7,
    dgAlwaysShowSelection = 1u << 8,
    dgConfirmDelete = 1u << 9,
    dgCancelOnExit = 1u << 10,
    dgMultiSelect = 1u << 11
};
using TGridOptions = uint32_t;

// Indicator column kinds; ikNone marks no column.
enum TIndicatorKind : int { ikRowNumber = 0, ikIndicator = 1, ikPushPin = 2, ikCheck = 3, ikNone = 4 };
// Indicator sets: bit k stands for kind k.
using TIndicatorSet = uint32_t;
constexpr TIndicatorSet IndicatorBit(int kind) { return 1u << kind; }

enum TGridSearchMode : int { gsmdFind = 0, gsmdDX = 1, gsmdDXSearch = 2 };

// Where a graphic goes in its cell; the grid draws at the left whatever it says.
enum TAlignBmp : int { abLeft, abCenter, abRight };

// A column's own delegate may show a cell's value otherwise (an image combo
// column its item's description and picture); the grid's painting asks it.
class IGridCellPresenter {
public:
    virtual ~IGridCellPresenter() = default;
    virtual void PresentCell(const QModelIndex &index, QString &text, QIcon &icon) const = 0;
};

class TGridList : public QTableView, public IDBGUIViewer {
    Q_OBJECT
public:
    static constexpr int MaxIndicators = 5;
    static constexpr int IndicatorWidth = 11;        // kind 1
    static constexpr int IndicatorWideWidth = 22;    // kinds 0, 2, 3
    static constexpr int GraphicColumnWidth = 21;
    static constexpr int GraphicSize = 16;

    explicit TGridList(QWidget *parent = nullptr);
    ~TGridList() override;

    // Data.
    void SetDataSource(TDataSource *source);   // not owned
    TDataSource *DataSource() const;
    TDataSet *DataSet() const;
    TDataSetTableModel *Model() const { return m_model; }
    TField *ColumnField(int column) const;
    // The record row under the view position, as the model reads it.
    int CurrentRow() const;

    // Options and look.
    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions options);
    bool HasOption(TGridOption o) const { return (m_options & o) != 0; }
    void SetOption(TGridOption o, bool on) { SetOptions(on ? (m_options | o) : (m_options & ~uint32_t(o))); }
    bool ShowGraphics() const { return m_showGraphics; }
    void SetShowGraphics(bool on);
    bool SortWhenTitleClick() const { return m_sortWhenTitleClick; }
    void SetSortWhenTitleClick(bool on) { m_sortWhenTitleClick = on; }
    bool ShowRowNumbers() const { return m_showRowNumbers; }
    void SetShowRowNumbers(bool on);
    bool SearchOnTyping() const { return m_searchOnTyping; }
    void SetSearchOnTyping(bool on) { m_searchOnTyping = on; }
    bool FixedGraphicSize() const { return m_fixedGraphicSize; }
    void SetFixedGraphicSize(bool on) { m_fixedGraphicSize = on; }
    bool DrawMemoText() const { return m_drawMemoText; }
    void SetDrawMemoText(bool on) { m_drawMemoText = on; }
    QColor Color() const;
    void SetColor(const QColor &color);

    // Indicator columns: a list of kinds kept sorted, kinds 0..2 once each.
    // SetIndicatorAt ignores an index outside 0..4 and a kind 0..2 already
    // listed. SetIndicators rebuilds the list from the set (kind 1 added when
    // dgIndicator is on and nothing else is). The columns show while
    // dgIndicator is on.
    void SetIndicatorAt(int index, int kind);
    void SetIndicators(TIndicatorSet set);
    TIndicatorSet GetIndicators() const { return m_indicatorSet; }
    int GetIndicatorKind(int index) const;   // ikNone outside the list
    const std::vector<int> &IndicatorList() const { return m_indicators; }
    bool HasIndicator(int kind) const;
    int IndicatorColumnWidth(int kind) const;

    // Footer of aggregate values: entries "field;aggregate field".
    void SetAggLinkFields(const QStringList &links);
    const QStringList &AggLinkFields() const { return m_aggLinks; }
    // The footer text of a column: the linked aggregate field's display text,
    // else the column summary's text; empty without either.
    QString AggregateFooterText(int column) const;
    // Summaries a view works out itself for the columns of its fields (an
    // empty text: none); an empty function drops them. The footer shows
    // while linked aggregates or column summaries are set.
    void SetColumnSummaries(std::function<QString(TField *field)> text);
    bool HasColumnSummaries() const { return bool(m_columnSummaries); }

    // States.
    void SetBusy(bool busy, const QString &text = {});
    bool Busy() const { return m_busy; }
    void SetInfoText(const QString &text);
    void SetEmptyText(const QString &text) { m_emptyText = text; }
    void SetInactiveText(const QString &text) { m_inactiveText = text; }
    // The text painted instead of rows ("" while rows show).
    QString StateText() const;
    // Set by callers while they change check marks or sort.
    void SetBusyDrawing(bool on) { m_busyDrawing = on; }
    bool BusyDrawing() const { return m_busyDrawing; }

    // Columns.
    // The columns that refuse editing or the current cell (the column
    // supports set them from the columns' definitions).
    TGridColumnAccess &ColumnAccess() { return m_columnAccess; }
    using QTableView::edit;
    int ColumnIndexByFieldName(const QString &name) const;   // case-insensitive, -1
    QString GetSelectedFieldName() const;
    void SelectColumnByFieldName(const QString &name);
    QRect GetCurrentCellRect() const;
    // The cell editor over the current cell (its caption, the text to edit
    // and whether to select it all); true when the user accepted, Text then
    // holds the new text.
    bool EditCellValue(const QString &Caption, QString &Text, bool SelectAll = false);
    void InvalidateRowCells(int row);

    // Sorting through the grid's own agent.
    TDBSortAgent *SortAgent() const { return m_sortAgent.get(); }
    void ReadSortState();
    const QString &SortField() const { return m_sortField; }
    bool SortAscending() const { return m_sortAscending; }
    int SortColumn() const { return m_sortColumn; }
    // What a title click does (also the header's click).
    void TitleClick(int column);

    // Search.
    TGridSearch *GridSearch() const { return m_gridSearch; }
    // Starts the search of the current mode with the text typed so far: in
    // the classic mode the search line over the grid (FindBar), or the find
    // window when the dataset has no sort field to search.
    void StartSearch(const QString &text);
    // The field the search line searches (the grid sorts by it first);
    // empty: the dataset's sort field, else the current column.
    QString IncSearchField;
    // The search line; null until the first search.
    TGridFindBar *FindBar() const { return m_findBar; }
    // The text the hint shows over a cell (empty when it fits) and its width.
    QString HintTextAt(const QModelIndex &index, int *width = nullptr) const;

    // Grid commands (codes of TDBGUIType).
    bool HandlesDBGUI(int code) const;
    void ExecuteDBGUI(QAction *action, int code, bool execute);
    void ExecuteDBGUIType(int code) { ExecuteDBGUI(nullptr, code, true); }
    bool CanSearch() const;
    bool IsSearchFocused() const { return hasFocus(); }

    // IDBGUIViewer: the commands above for the command actions; the search
    // control is the grid, the search state its find record.
    bool HandlesDBGUI(TDBGUIType type) override { return std::as_const(*this).HandlesDBGUI(int(type)); }
    void ExecuteDBGUI(QAction *action, TDBGUIType type, bool execute) override
    {
        ExecuteDBGUI(action, int(type), execute);
    }
    bool CanSearch() override { return std::as_const(*this).CanSearch(); }
    bool IsSearchFocused() override { return hasFocus(); }
    QWidget *GetSearchControl() override { return this; }
    TDataSet *GetSearchDataSet() override { return DataSet(); }
    void GetSearchState(TDataSetFindRec &state) override { state = m_findRec; }
    void SetSearchState(const TDataSetFindRec &state) override { m_findRec = state; }
    int GetSelectedCount() const;
    void CopyToClipboard();
    void PasteFromClipboard();
    // Export of the checked rows (all rows when none is checked), and the
    // plain export of what the dataset shows.
    void Export();
    void PlainExport();
    // While data are dragged over the grid: moves the dataset to the row
    // under the point, one record back over the titles, one forward on the
    // last visible row.
    void DragOverScroll(const QPoint &point);

    // Events (owner handlers).
    std::function<void(TGridList *, int column, bool ascending)> OnTitleClick;
    // A data cell's graphic (the dataset reads the drawn row meanwhile).
    std::function<void(TGridList *, int column, TAlignBmp &, QPixmap &)> OnNeedGraphic;
    // An indicator cell's graphic of kinds 2 and 3 (the dataset reads the
    // drawn row meanwhile).
    std::function<void(TGridList *, int kind, TAlignBmp &, QPixmap &)> OnNeedGraphicNoData;
    // A data cell's background (the dataset reads the drawn row meanwhile).
    std::function<void(TGridList *, TField *, QColor &background, QFont &font)> OnGetCellParams;
    // A data cell's text colour when not selected (the dataset reads the
    // drawn row meanwhile); invalid leaves the palette's.
    std::function<void(TGridList *, TField *, QColor &text)> OnGetCellTextColor;
    std::function<void(TGridList *, const QString &text)> OnSearch;
    std::function<void(TGridList *, int column, int row, bool &allowed)> OnSelectCell;
    std::function<void(TGridList *)> OnBeforeExport;
    // The footer text of a column from its aggregate field; the handler may
    // change it.
    std::function<void(TGridList *, int column, TField *aggregate, QString &text)> OnGetFooterText;
    std::function<void(TGridList *)> OnColWidthsChanged;
    // Every key press before the grid handles it; set handled to stop it.
    std::function<void(TGridList *, QKeyEvent *, bool &handled)> OnKeyPress;
    // A click on a cell of an indicator column (kind given).
    std::function<void(TGridList *, int kind)> OnIndicatorClick;

    // The mode menu of the search (Alt+R), made on first use.
    QMenu *SearchModeMenu();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    // Moves across columns step over those that may not hold the current cell.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;

private:
    friend class TGridIndicatorHeader;
    friend class TGridFooter;
    friend class TGridListDelegate;
    void modelCurrentRowChanged(int row);
    void applyOptions();
    void fitRowHeight();
    void fitColumnWidths();
    void layoutIndicators();
    void placeFooter();
    void copySelectedRows();

    TDataSetTableModel *m_model;
    TGridIndicatorHeader *m_indicatorHeader;
    TGridFooter *m_footer;
    TGridSearch *m_gridSearch;
    TGridFindBar *m_findBar = nullptr;
    std::unique_ptr<TDBSortAgent> m_sortAgent;
    QMenu *m_searchMenu = nullptr;
    TGridOptions m_options = dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs;
    std::vector<int> m_indicators{ikRowNumber};
    TIndicatorSet m_indicatorSet = 0;
    bool m_showGraphics = true;
    bool m_sortWhenTitleClick = false;
    bool m_showRowNumbers = true;
    bool m_searchOnTyping = true;
    // While a search started by typing opens: the keys typed meanwhile.
    bool m_searchOpening = false;
    QString m_typedAhead;
    bool m_fixedGraphicSize = true;
    bool m_drawMemoText = false;
    QStringList m_aggLinks;
    std::function<QString(TField *)> m_columnSummaries;
    bool m_busy = false;
    QString m_busyText;
    QString m_emptyText, m_inactiveText, m_infoText;
    bool m_busyDrawing = false;
    QString m_sortField;
    bool m_sortAscending = true;
    int m_sortColumn = -1;
    TDataSetFindRec m_findRec;   // the last find parameters of the find window
    TGridColumnAccess m_columnAccess;
    QString columnFieldName(int column) const;
    bool m_syncing = false;   // the view follows the dataset, or the dataset the view
};

// The column of the grid showing the field of exactly that name; -1 when
// none does (ColumnIndexByFieldName ignores case).
int GridListFindColumn(const TGridList *Grid, const QString &FieldName);
