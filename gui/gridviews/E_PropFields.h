#pragma once
// TEPropFields: the window "Edycja pól..." that edits the presentation of
// the fields of an open dataset directly: for each field and each aggregate
// field its visibility, position, label, width, alignment and display
// format, and beside a field that an aggregate belongs to, the aggregate's
// format too. Option flags choose what may be edited. On OK the fields take
// the rows' settings; Cancel leaves them as they were.

#include "gridviews/E_FieldRowsDlg.h"

#include <memory>

class TAggFieldPropsCollection;
class TDataSet;

class TEPropFields : public TEFieldRowsDlg {
    Q_OBJECT
public:
    // Option flags.
    enum : int {
        pfVisible = 1,        // visibility: check column, "Pole widoczne?"
        pfPosition = 2,       // position: its edit, moving rows
        pfLabel = 4,          // display label
        pfFormat = 8,         // display format of the fields that take one
        pfNoSettings = 4096   // no settings panel, a narrower window
    };

    explicit TEPropFields(QWidget *owner = nullptr);
    ~TEPropFields() override;

    // One row per field, then one per aggregate field (its link from the
    // collection, else from the field's link or tag).
    void FillRows(TDataSet *dataSet, const TAggFieldPropsCollection *aggProps);
    void SetOptions(int flags);
    int Options() const { return m_flags; }
    // The rows' settings into the dataset's fields.
    void WriteBack();
    // Whether the current row's format may be edited.
    bool CanEditFormat() const;

    TClientDataSet *AggRows() const { return m_agg.get(); }

protected:
    void EditFormat(const QString &fieldName) override;
    void RowChanged() override;
    bool CanMove() const override { return (m_flags & pfPosition) != 0; }
    bool CanCheck() const override { return (m_flags & pfVisible) != 0; }
    QString RowFilter() const override { return QStringLiteral("(IsAgg = 0)"); }
    bool BeforeExecute() override;
    void AfterShowModal() override;
    bool ApplyResult() override;

private:
    void addDefs(TClientDataSet *ds);
    void addRow(TClientDataSet *ds, TField *field, bool isAgg, const TAggFieldPropsCollection *aggProps);
    bool locateAgg() const;
    void postAgg();

    std::unique_ptr<TClientDataSet> m_agg;
    TDataSet *m_dataSet = nullptr;
    int m_flags = 0;
};

// Runs the editor over the dataset's fields with the option flags; on OK the
// fields take the edited settings. The value is the caller's and not used.
// Answers whether OK was chosen.
bool ExecuteFieldPropsEditor(TDataSet *dataSet, int value, const TAggFieldPropsCollection *aggProps, int flags);
