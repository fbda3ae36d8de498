#pragma once
// TFRSectionEdit: one section of a user-defined sheet (TXMLForm) as
// data-aware controls: a header with the section's number and title and a
// button that closes and opens the section, a scrolled area with one
// control per editor of the section (with its label), and below it one
// nested frame per sub-section.
//
// Placement: an editor with Top 0 or more stands where the definition puts
// it; an editor with a negative Top goes below the one before it (its
// label's height and 4 pixels apart, at least 20, the label 16 pixels above
// the control). Sizes are the definition's, grown to what the control
// needs at the current font, so nothing is cut; the area scrolls when the
// controls reach past the section's 400 pixels. Positions are kept on the
// area (never left of it or above it).

#include <QFrame>
#include <QPointer>
#include "xmlform/RepSections.h"
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TDataSet;
class TDataSource;
class TEditFieldItem;
class TRepFieldPropsItem;
class TSectionItem;
class TSectionPlacement;
class TXMLForm;

class TFRSectionEdit : public QFrame {
    Q_OBJECT
public:
    static constexpr int BorderWidth = 6;
    static constexpr int MaxHeight = 400;

    explicit TFRSectionEdit(QWidget *parent = nullptr);
    ~TFRSectionEdit() override;

    // The sheet whose field definitions the frame reads (not owned).
    void SetForm(TXMLForm *form) { m_form = form; }
    TXMLForm *Form() const { return m_form; }
    // Binds the controls to the dataset (not owned).
    void SetDataSet(TDataSet *dataSet);
    TDataSource *DS() const { return m_ds.get(); }
    // Called with the frame whenever one of its controls takes the focus.
    std::function<void(TFRSectionEdit *)> OnEditorEnter;

    // Makes the controls of the section (once). An editor (other than a
    // label or a shape) whose field the open dataset lacks raises the
    // dataset's missing-field error.
    void Layout(int level, const QString &number, TSectionItem *section);
    // Scrolls the first control into view and focuses it, else asks the
    // sub-sections in order; false when no frame has a control.
    bool FocusFirstEditor();
    void SetCollapsed(bool collapsed);
    bool Collapsed() const { return m_collapsed; }
    // Hides the header with its toggle button.
    void SetHeaderVisible(bool visible);

    int Level() const { return m_level; }
    QString Number() const { return m_number; }
    TSectionItem *Section() const { return m_section; }
    const std::vector<TFRSectionEdit *> &SubFrames() const { return m_subFrames; }
    // The scrolled area and its content (the controls' parent).
    QScrollArea *SB() const { return m_sb; }
    QWidget *Body() const { return m_body; }
    QLabel *LabelSection() const { return m_header; }
    QToolButton *BtnToggle() const { return m_toggle; }
    QWidget *FocusTarget() const { return m_first; }

private:
    QWidget *makeControl(const TEditFieldItem *ed, const TRepFieldPropsItem *def, const QString &name);
    QLabel *makeLabel(const TEditFieldItem *ed, const TRepFieldPropsItem *def, const QString &name);
    void applyHeight();
    bool eventFilter(QObject *watched, QEvent *event) override;

    TXMLForm *m_form = nullptr;
    std::unique_ptr<TDataSource> m_ds;
    TDataSet *m_dataSet = nullptr;
    QPointer<TSectionItem> m_section;
    int m_level = 0;
    QString m_number;
    int m_counter = 0;
    bool m_collapsed = false;
    QPointer<QWidget> m_first;
    QVBoxLayout *m_column;
    QWidget *m_headerRow;
    QLabel *m_header;
    QToolButton *m_toggle;
    QScrollArea *m_sb;
    QWidget *m_body;
    TSectionPlacement *m_placement;
    std::vector<TFRSectionEdit *> m_subFrames;
};
