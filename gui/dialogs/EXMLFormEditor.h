#pragma once
// TEXML_Form_Editor: fills in one document of a user-defined sheet
// (TXMLForm), section by section: a tree of the sections on the left, one
// page per top-level section with its section editor (TFRSectionEdit) on
// the right, and "Akceptuj" / "Anuluj". Accepting posts the values and
// demands every required field of every section; the values are then
// stored into the form.

#include "ui/Form.h"

#include <memory>
#include <vector>

class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TClientDataSet;
class TFRSectionEdit;
class TSectionItem;
class TXMLForm;

class TEXML_Form_Editor : public TDialogForm {
    Q_OBJECT
public:
    static const QString RequiredNote;      // "  *) Pola oznaczone gwiazdką muszą być wypełnione"
    static const QString MissingValueText;  // "Nie uzupełniono wartości pola:\r\n"

    explicit TEXML_Form_Editor(QWidget *owner = nullptr);
    ~TEXML_Form_Editor() override;

    // Loads the form's values into the dataset (its own one when none is
    // given), lets the host fill them and builds the sections. False
    // without a form.
    bool Prepare(TXMLForm *form, TClientDataSet *dataSet);
    TClientDataSet *GetDataSet() const;
    QTreeWidget *Tree() const { return m_tree; }
    QStackedWidget *Pages() const { return m_pages; }
    const std::vector<TFRSectionEdit *> &Frames() const { return m_frames; }

    // The section's page shown and its first control focused.
    void ShowSection(TFRSectionEdit *frame);
    // The tree follows the section that took the focus.
    void SelectSectionNode(TFRSectionEdit *frame);
    // The first required field without a value: warned about, shown and
    // focused; false then.
    bool CheckRequired(TSectionItem *section);

protected:
    bool CloseQuery() override;

private:
    void addSectionNode(QTreeWidgetItem *parent, TFRSectionEdit *frame);
    TFRSectionEdit *frameOf(const TSectionItem *section) const;

    TXMLForm *m_form = nullptr;
    TClientDataSet *m_dataSet = nullptr;
    std::unique_ptr<TClientDataSet> m_own;
    QTreeWidget *m_tree;
    QStackedWidget *m_pages;
    std::vector<TFRSectionEdit *> m_frames;
};

// True when the editor was closed with OK (the values are then stored in
// the form).
bool ExecuteXMLFormEditor(TXMLForm *form, TClientDataSet *dataSet = nullptr);
