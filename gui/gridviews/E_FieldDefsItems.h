#pragma once
// TEFieldDefsItems: the window "Edytor właściwości prezentowanych kolumn"
// that edits a copy of a collection of stored column definitions: for every
// column its visibility, position, width, label, alignment, display format
// and footer format, with a return to the default definitions. Columns whose
// definition is hidden or whose field is missing are not listed, yet keep
// their place when the positions are renumbered on OK.

#include "gridviews/E_FieldRowsDlg.h"

#include <memory>

class TPersistFieldDefsCollection;

class TEFieldDefsItems : public TEFieldRowsDlg {
    Q_OBJECT
public:
    explicit TEFieldDefsItems(QWidget *owner = nullptr);
    ~TEFieldDefsItems() override;

    // Copies the definitions into the editor's own collection.
    void SetFieldDefs(const TPersistFieldDefsCollection *defs);
    TPersistFieldDefsCollection *FieldDefs() const { return m_defs.get(); }
    // The defaults the restore action returns to (not owned; none hides it).
    void SetDefaults(const TPersistFieldDefsCollection *defaults);
    const TPersistFieldDefsCollection *Defaults() const { return m_defaults; }

    // The rows anew from the editor's collection.
    void FillRows();
    // Every row back into the collection (see the window's comment).
    void WriteBack();
    // Copies the settings of the restore option (0..5) from the defaults and
    // fills the rows again.
    void RestoreDefaults(int option);

    QAction *ActionRestoreDefaultSettings;
    QLabel *LCheckHint;

protected:
    void AddFieldDefs() override;
    void EditFormat(const QString &fieldName) override;
    void RowChanged() override;
    QString RowFilter() const override { return QStringLiteral("(not Hidden)"); }
    bool BeforeExecute() override;
    void AfterShowModal() override;
    bool ApplyResult() override;

private:
    std::unique_ptr<TPersistFieldDefsCollection> m_defs;
    const TPersistFieldDefsCollection *m_defaults = nullptr;
};

// Runs the editor on a copy of the definitions; on OK the collection takes
// the edited copy. Answers whether OK was chosen.
bool ExecuteFieldDefsEditor(TPersistFieldDefsCollection *defs, const TPersistFieldDefsCollection *defaults);
