#pragma once
// The column support of the grid views: it binds a data grid (table view)
// or a data tree view (tree list) to the stored column definitions.
//   TGUIViewColLayout   the view's column layout, a stored component kept in
//                       the user's profile under the view's layout id
//   TGUIViewControler   the layout's life: its id, loading and saving,
//                       filling it from the dataset, merging the defaults
//                       (a default of a newer Version wins), the fields'
//                       NoExists marks, the editing and search options
//   TDevExprColumnSupport  columns built from the layout and stored back:
//                       caption, position, width in characters, alignment,
//                       visibility and the cell editor chosen by the
//                       definition's editor kind (GridCellEditors.h)
//   TDevExprDBTableViewSupport  over a TGridList
//   TDevExprTVSupport   over a TJDBTreeView, with Ctrl+Right / Ctrl+Left to
//                       expand and collapse and the drag of nodes to a new
//                       parent
//   TVqGUIFrameView     a data source bound to whichever support is active
// The class names of the supports and of the views they stand for make the
// layout ids users' profiles keep ("TcxGridDBTableView_
// TDevExprDBTableViewSupport_GVDBTableView1"), so they stay as they are.

#include "gridviews/GridCellEditors.h"
#include "grids/GridColumnAccess.h"
#include "grids/GridColumnsCustomization.h"

#include "core/Persistent.h"
#include "core/Variant.h"
#include "datasets/FieldDefsConteners.h"

#include <QPointer>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

class QAbstractItemView;
class TDataSet;
class TDataSource;
class TField;
class TGridList;
class TJDBTreeView;

class TGUIViewColLayout : public TFieldDefsConteners {
    Q_OBJECT
public:
    explicit TGUIViewColLayout(TComponent *owner = nullptr);
    // Each field both hold keeps its stored settings unless the default's
    // Version is newer, when it takes the default's visibility, position,
    // width, label, format and alignment; defaults of fields new to the
    // layout are added; NeverVisible and the provider flags always come
    // from the defaults.
    void MergeDefaults(const TPersistFieldDefsCollection &defaults);
};

// The view flags a window may hand to a support at once.
struct TGUIViewSettings {
    bool GroupByBox = false;
    bool FilterRow = false;
    bool Navigator = false;
    bool Indicator = false;
    bool Footer = false;
    bool Header = true;
};

class TGUIViewControler : public TPersistent {
    Q_OBJECT
public:
    explicit TGUIViewControler(QObject *parent = nullptr);
    ~TGUIViewControler() override;

    TGUIViewColLayout *Layout() const { return m_layout.get(); }
    TFieldDefsCollection *DefaultFieldDefs() const { return m_defaults.get(); }
    void SetDefaultFieldDefs(const TPersistFieldDefsCollection *defs);
    bool Persistent = false;

    // The view or tree list served, its class name as layouts know it and
    // its name (the support's class name when it has none).
    QWidget *Component() const { return m_component; }
    virtual QString ComponentClassName() const = 0;
    QString ComponentName() const;

    bool Editable() const { return m_editable; }
    void SetEditable(bool on);
    bool IncSearch() const { return m_incSearch; }
    void SetIncSearch(bool on);
    // True only while set and not Editable.
    bool FindDlgActive() const { return m_findDlg && !m_editable; }
    void SetFindDlgActive(bool on);

    virtual TDataSet *GetDataSet() const = 0;
    virtual int GetColumnCount() const = 0;
    // True without a dataset or with a closed one; with an open one, false
    // for a definition whose field is missing.
    virtual bool IsFieldShown(const TFieldDefsItem *def) const;

    virtual bool GetHorzLines() const = 0;
    virtual bool GetVertLines() const = 0;
    virtual void SetHorzLines(bool on) = 0;
    virtual void SetVertLines(bool on) = 0;
    virtual bool GetIndicator() const = 0;
    virtual void SetIndicator(bool on) = 0;
    virtual bool GetGroupByBox() const { return false; }
    virtual void SetGroupByBox(bool) {}
    virtual bool GetHeader() const = 0;
    virtual void SetHeader(bool on) = 0;
    virtual bool GetFooter() const { return false; }
    virtual void SetFooter(bool) {}
    virtual bool GetFilterRow() const { return false; }
    virtual void SetFilterRow(bool) {}
    virtual bool GetNavigator() const { return false; }
    virtual void SetNavigator(bool) {}

    virtual void ApplyOptions() {}
    // Loads the layout when empty, else fills it from the dataset; the
    // defaults likewise; then merges them.
    virtual void PrepareLayout();
    // Each definition applied to its field (NoExists 0), or NoExists 1.
    virtual void SyncWithDataSet();
    // The most characters of an id the profile stores.
    static constexpr int kStoredIdLength = 50;
    // The given id, or the default one (class of the view, "_", class of the
    // support, "_", the view's name; one longer than kStoredIdLength keeps
    // its head and ends in "_" and a digest of the whole).
    virtual void SetLayoutId(const QString &id);
    QString DefaultLayoutId() const;
    void LoadLayout();
    // Raises what the profile's save raises (a database error).
    void SaveLayout();
    // SaveLayout for destructors: an error is logged, never raised.
    void SaveLayoutQuietly() noexcept;
    virtual void ReadColumnsIntoLayout() = 0;
    virtual void RebuildColumns() { BuildColumns(); }
    virtual void BuildColumns() = 0;
    // The export after the save dialog (the folder dropped from the proposed
    // name): CSV, HTML, XML or a spreadsheet. Answers whether one was written.
    virtual bool Export(int kind, QString &fileName);
    void SetDataActive(bool on);
    // The table view's flags at once (the tree list ignores them).
    virtual void ApplyViewSettings(const TGUIViewSettings &) {}
    // The column searched while typing; searching on typing goes on.
    virtual void SetIncSearchField(const QString &) {}

protected:
    void fillFromDataSet(TPersistFieldDefsCollection *defs) const;

    QPointer<QWidget> m_component;

private:
    std::unique_ptr<TGUIViewColLayout> m_layout;
    std::unique_ptr<TFieldDefsCollection> m_defaults;
    bool m_dataActive = false;
    bool m_findDlg = false;
    bool m_editable = false;
    bool m_incSearch = false;
};

// The framework's column data: the flag that the column's field shows its
// text through the field's display pattern, and the image items of an image
// combo column.
class TVqcxGridDBColumn {
public:
    bool TextPattern = false;
    TJImageItems &ImageItems() { return m_items; }

private:
    TJImageItems m_items;
};

class TDevExprColumnSupport : public TGUIViewControler {
    Q_OBJECT
public:
    using TGUIViewControler::TGUIViewControler;

    // The column's pixel width of a width in characters, and back.
    static int ColumnPixels(int chars, int charWidth, int overhang) { return chars * (charWidth - overhang) + overhang + 4; }
    static int ColumnChars(int pixels, int charWidth, int overhang)
    {
        return (pixels - overhang - 4) / std::max(1, charWidth - overhang);
    }
    // The width of "0" in the view's font.
    int CharWidth() const;
    // A footer summary's text: with a format holding "T" and a value, "SUM: "
    // and the value as a duration of that format; else the text as it was.
    // A tree list's footer texts begin with ".".
    static QString FooterGetText(const QString &format, const Variant &value, const QString &text, bool tree);

    void BuildColumns() override;
    void ReadColumnsIntoLayout() override;
    // Clears and builds the columns again.
    void Refresh();

    // The column of a field (case ignored, the last first); -1 when none.
    virtual int IndexOfColumn(const QString &fieldName) const = 0;
    virtual void ApplyColumn(int column, TFieldDefsItem *def) = 0;
    virtual void StoreColumn(int column, TFieldDefsItem *def) = 0;
    // The editor of the definition's kind on the column (nothing without
    // editor options); answers it.
    TGridCellEditor *ApplyEditor(int column, TFieldDefsItem *def);
    TGridCellEditor *ColumnEditor(int column) const;
    // The column's editing and current cell from its definition's options:
    // it takes typed values when Editing is set, and the current cell only
    // in an editable view and when Focusing is set; its footer summary from
    // FooterKind and FooterFormat (DisplayFormat when that is empty).
    void ApplyColumnOptions(TFieldDefsItem *def);
    // A column's footer summary: its kind (TFieldDefsSummaryOptions) and format.
    struct TFooterSummary {
        int Kind = 0;
        QString Format;
    };
    // The summary over the dataset's visible records of a field's column and
    // its text in the summary's format; empty without a summary or a value.
    QString FooterSummaryText(TField *field) const;
    bool HasFooterSummaries() const;
    TVqcxGridDBColumn &ColumnData(const QString &fieldName) { return m_columns[fieldName.toLower()]; }
    // The image items of a field's column from a dataset.
    void SetImageItems(const QString &fieldName, const TJImageItems &items, const QList<QIcon> &images);

    // The column customization form beside the view: it lists the layout's
    // columns that are neither hidden nor missing from the dataset; a change
    // shows or hides the column at once and is kept in the layout.
    bool GetCustomization() const;
    void SetCustomization(bool on);
    TGridColumnsCustomization *Customization() const { return m_customization; }
    QList<TGridColumnsCustomization::TColumn> CustomizableColumns() const;
    void SetColumnShown(const QString &fieldName, bool visible);

    // Fired after a column's editor is set, with the column, the editor
    // kind and the definition.
    std::function<void(TDevExprColumnSupport *, int column, int editorKind, TFieldDefsItem *)> OnUpdatePropsOfColumn;

protected:
    virtual QAbstractItemView *ItemView() const = 0;
    // The view's record of the columns that refuse editing or the cell.
    virtual TGridColumnAccess *ColumnAccess() const = 0;
    // Every definition's column options again (Editable changed).
    void applyColumnsOptions();
    // Drops the columns' editors from the view.
    virtual void ClearColumns();
    virtual void AfterColumnsBuilt() {}
    // The shown customization form reads the columns again once the current
    // change is over (it may come from the form's own list).
    void customizationChanged();

    std::map<QString, TVqcxGridDBColumn> m_columns;
    std::map<QString, TFooterSummary> m_footers;   // by field name in lower case
    std::map<int, QPointer<TGridCellEditor>> m_editors;
    QPointer<TGridColumnsCustomization> m_customization;
};

class TDevExprDBTableViewSupport : public TDevExprColumnSupport {
    Q_OBJECT
public:
    explicit TDevExprDBTableViewSupport(QObject *parent = nullptr);
    ~TDevExprDBTableViewSupport() override;

    TGridList *View() const;
    void SetView(TGridList *view);
    QString ComponentClassName() const override { return QStringLiteral("TcxGridDBTableView"); }

    TDataSet *GetDataSet() const override;
    int GetColumnCount() const override;
    int IndexOfColumn(const QString &fieldName) const override;
    void ApplyColumn(int column, TFieldDefsItem *def) override;
    void StoreColumn(int column, TFieldDefsItem *def) override;
    void BuildColumns() override;
    void RebuildColumns() override;
    void ApplyOptions() override;
    // A record's value in the field's column; Null without the column.
    Variant GetRecordValue(const QString &fieldName, int record) const;
    int GetRecordInteger(const QString &fieldName, int record, int def) const;

    bool GetHorzLines() const override;
    bool GetVertLines() const override;
    void SetHorzLines(bool on) override;
    void SetVertLines(bool on) override;
    bool GetIndicator() const override;
    void SetIndicator(bool on) override;
    bool GetHeader() const override;
    void SetHeader(bool on) override;
    bool GetFooter() const override;
    void ApplyViewSettings(const TGUIViewSettings &settings) override;
    void SetIncSearchField(const QString &fieldName) override;

protected:
    QAbstractItemView *ItemView() const override;
    TGridColumnAccess *ColumnAccess() const override;
    // The footer texts pass through FooterGetText; the columns' footer
    // summaries show in the grid's footer.
    void AfterColumnsBuilt() override;
};

class TDevExprTVSupport : public TDevExprColumnSupport {
    Q_OBJECT
public:
    explicit TDevExprTVSupport(QObject *parent = nullptr);
    ~TDevExprTVSupport() override;

    TJDBTreeView *TreeList() const;
    void SetTreeList(TJDBTreeView *tree);
    QString ComponentClassName() const override { return QStringLiteral("TcxDBTreeList"); }

    TDataSet *GetDataSet() const override;
    int GetColumnCount() const override;
    int IndexOfColumn(const QString &fieldName) const override;
    void ApplyColumn(int column, TFieldDefsItem *def) override;
    void StoreColumn(int column, TFieldDefsItem *def) override;
    void BuildColumns() override;
    void RebuildColumns() override;
    void ApplyOptions() override;

    // Kinds of grid lines of the tree: none, horizontal, vertical, both.
    bool GetHorzLines() const override { return m_hLines; }
    bool GetVertLines() const override { return m_vLines; }
    void SetHorzLines(bool on) override;
    void SetVertLines(bool on) override;
    bool GetIndicator() const override { return m_indicator; }
    void SetIndicator(bool on) override { m_indicator = on; }
    bool GetHeader() const override;
    void SetHeader(bool on) override;
    void SetIncSearchField(const QString &fieldName) override;
    const QString &IncSearchField() const { return m_searchField; }

    // With FindDlgActive a printable key opens the search of the tree's
    // dataset over its sort field (else the search column) with that key
    // typed, above the tree's top left corner. Answers whether it opened.
    bool KeyPress(const QString &text);

    // Ctrl+Right expands a collapsed node with children; Ctrl+Left collapses
    // an expanded node with children, or a leaf's parent. Both keys are
    // taken even when nothing changes. Answers whether the key was taken.
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);

    bool DragActive() const { return m_dragActive; }
    void SetDragActive(bool on);
    bool AutoDragCopy() const { return m_dragActive && m_autoDragCopy; }
    void SetAutoDragCopy(bool on);
    const Variant &DragNewParentValue() const { return m_newParent; }
    const Variant &DragOldParentValue() const { return m_oldParent; }
    const Variant &DragDraggedNodeValue() const { return m_dragged; }
    // After nodes were dropped on a node (as its children, or beside it):
    // tells each moved node, last first, through OnEndDragNodeToNewParent.
    void MoveTo(const QModelIndex &target, bool asChild, const QList<QModelIndex> &nodes, bool copy);
    std::function<void(TDevExprTVSupport *)> OnEndDragNodeToNewParent;

protected:
    QAbstractItemView *ItemView() const override;
    TGridColumnAccess *ColumnAccess() const override;
    void ClearColumns() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Variant keyOf(const QModelIndex &index) const;
    Variant parentKeyOf(const QModelIndex &index) const;

    QStringList m_fieldNames;
    QString m_searchField;
    bool m_hLines = true, m_vLines = true, m_indicator = false;
    bool m_dragActive = false, m_autoDragCopy = false;
    Variant m_newParent, m_oldParent, m_dragged;
};

// A data source bound to the active support of a frame.
class TVqGUIFrameView : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    TDevExprColumnSupport *Support() const { return m_support; }
    // A new support takes over the customization form: the old one's closes
    // and the new one's opens when it was shown.
    void SetSupport(TDevExprColumnSupport *support);
    bool GetCustomization() const { return m_support && m_support->GetCustomization(); }
    void SetCustomization(bool on)
    {
        if (m_support)
            m_support->SetCustomization(on);
    }
    // The column searched while typing in the active view.
    void SetIncSearchField(const QString &fieldName);
    TDataSource *DataSource() const { return m_source; }
    void SetDataSource(TDataSource *source);
    // The support's view takes the data source; the layout is prepared and
    // the columns built when the view has none.
    virtual void BindDataSource();

private:
    QPointer<TDevExprColumnSupport> m_support;
    TDataSource *m_source = nullptr;
};

// The items of an image list from a dataset: the value field's text, the
// description field's text (when named) and the image-index field's number
// (when named, else the last one read); errors while filling are swallowed.
void FillImageItems(TJImageItems &items, TDataSet *dataSet, const QString &valueField,
                    const QString &descriptionField, const QString &imageIndexField);
