#pragma once
// TEFieldRowsDlg: what the two column editors share (the stored column
// definitions' editor and the dataset's field properties editor). One row
// per column in an in-memory dataset kept in the order of its positions
// ("Index"), a data grid with a check-mark column for the visibility, the
// settings of the current row beside it (position, visibility, label,
// width, alignment, display format), moving rows up and down, marking all,
// and the record window of a row. Each editing control writes its field;
// leaving it posts the row.

#include "dialogs/E_OkCancelDlg.h"

#include <QPointer>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QToolButton;
class TClientDataSet;
class TDataSource;
class TField;
class TFRecord;
class TGridList;
class TXEditFind;

class TEFieldRowsDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEFieldRowsDlg(QWidget *owner = nullptr);
    ~TEFieldRowsDlg() override;

    // The rows (open after BeforeExecute) and their grid.
    TClientDataSet *Rows() const { return m_rows.get(); }
    TGridList *GL;

    QLabel *LTitle;
    QToolButton *BtnInfo;
    QGroupBox *GroupList;
    QGroupBox *GroupSettings;
    QToolButton *BtnUp, *BtnDown;
    QLabel *LIndex;
    QSpinBox *EIndex;
    QCheckBox *CBVisible;
    QLabel *LDisplayLabel;
    QLineEdit *EDisplayLabel;
    QSpinBox *EDisplayWidth;
    QGroupBox *GroupAlignment;
    QToolButton *BtnLeft, *BtnCenter, *BtnRight;
    QGroupBox *GroupFormat;
    QLineEdit *EDisplayFormat;
    QToolButton *BtnDisplayFormat;
    QLabel *LFormatFooter;
    QLineEdit *EDisplayFormatFooter;
    QToolButton *BtnDisplayFormatFooter;

    QAction *ActionwGore, *ActionwDol, *ActionDisplayFormat, *ActionPrior, *ActionNext;
    TXEditFind *ActionFind, *ActionFindNext;
    QAction *ActionFocusGL, *ActionInfo, *ActionCheckAll, *ActionUnCheckAll, *ActionToggleAll;
    QMenu *PopupMenu;

    // Row moves, visibility and alignment as the grid keys, the buttons and
    // the actions do them.
    void MoveRow(bool up);
    void ToggleVisible(bool moveNext);
    void SetAllVisible(int mode);   // 0 uncheck, 1 check, 2 toggle
    void SetAlignment(int alignment);

protected:
    // The descendant's further columns, before the dataset is made.
    virtual void AddFieldDefs() {}
    // Whether moving and visibility may be edited (the field editor's flags).
    virtual bool CanMove() const { return true; }
    virtual bool CanCheck() const { return true; }
    // The format action's target: opens an editor on the field's text.
    virtual void EditFormat(const QString &fieldName) = 0;
    // After the current row or its data changed.
    virtual void RowChanged();
    // The filter of the listed rows.
    virtual QString RowFilter() const = 0;

    // Appends a row from the values of the common columns.
    void AppendRow(const QString &name, const QString &label, int width, int index, const QString &format,
                   bool visible, int alignment, int fieldType, int size, int fieldKind);
    void ApplyRowFilter();
    void RemoveRowFilter();
    // Posts a pending edit of the rows.
    void PostRow();
    // The names of the rows in the order of their positions (all rows).
    QStringList NamesInOrder() const;
    // Renumbers every row 0..n-1 in the order of the positions.
    void RenumberPositions();
    TField *Field(const QString &name) const;
    bool HasRows() const;
    void EditField(const QString &name, int value);
    void EditText(const QString &name, const QString &value);
    void ShowInfo();
    void updateActions();
    void readControls();

    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TDataSource> m_ds;
    QPointer<TFRecord> m_recordWindow;
    bool m_reading = false;

private:
    void buildWindow();
};

// The display name of a field type or kind, "(niedostępna)" when negative;
// a size is followed by " Bytes".
QString FieldTypeText(int type);
QString FieldKindText(int kind);
QString FieldSizeText(int size);
