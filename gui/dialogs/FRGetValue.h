#pragma once
// TFRGetValue: a page of values a user fills in, built from an edit-variants
// collection (TEditVariants): every value item of its page becomes a row of
// a form, under the title of its section, with an editor of its kind (a
// check box for a Boolean, a date edit for a date, a list for values with
// item texts, a memo, a number or a text line). The wizards build their
// value pages of these frames.
//
// Its popup menu orders the sections ("Kategorie sortuj domyślnie" as the
// values list them, "Kategorie sortuj alfabetycznie" by title) and the
// values of each section ("Wartości sortuj …" by label) the same two ways;
// the order changes the rows, never the values. "Ukryj niewidoczne pola"
// is there for windows that show it (hidden by default).
//
// The frame edits its own copy of the values: Build shows them,
// StoreValues takes the editors' values into the copy and CopyValuesTo
// gives them to another collection. A list value is stored as the number
// VarItemValues holds at the chosen line (the line's position when there
// are no values).
//
// A page of the custom kind (its page item's VarPageType eipPageCustom)
// shows its values as a sheet instead: a one-row client dataset with a
// field "CDS<n>" per value item n, a sheet (TXMLForm) built in memory with
// one section per section of the page and an editor of the item's kind per
// value, shown by section editors (TFRSectionEdit).
//
// With a preview data source the frame only shows that data: a row per field
// of its dataset under "Podgląd danych...", read-only and following the
// dataset's current record; the values are neither shown nor stored.

#include <QFrame>
#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QFormLayout;
class QMenu;
class QVBoxLayout;
class TClientDataSet;
class TDataSource;
class TEditVarItem;
class TEditVariants;
class TFRSectionEdit;
class TXMLForm;

class TFRGetValue : public QFrame {
    Q_OBJECT
public:
    explicit TFRGetValue(QWidget *parent = nullptr);
    ~TFRGetValue() override;

    // The page whose values the frame shows ("*" for an empty name).
    QString PageName() const { return m_pageName; }
    void SetPageName(const QString &name);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);
    // Values whose item is not visible show no row.
    bool HideInvisible() const { return m_hideInvisible; }
    void SetHideInvisible(bool on);
    // Sections and the values in each in alphabetical order instead of the
    // values' own; a change builds the rows anew.
    bool SectionsAlphabetical() const { return m_sectionsAZ; }
    void SetSectionsAlphabetical(bool on);
    bool ValuesAlphabetical() const { return m_valuesAZ; }
    void SetValuesAlphabetical(bool on);
    QMenu *PopupMenu;
    QAction *MenuKatNatural, *MenuKatAZ, *MenuItemNatural, *MenuItemAZ, *MenuHideUnvisibleFields;

    // The frame's own copy of the values.
    void AssignVariants(const TEditVariants *values);
    TEditVariants *Variants() const { return m_values.get(); }

    // Makes the rows of the page's values anew.
    bool Build();
    // Ends the editing under way (a text being typed counts as entered).
    void PostEdit();
    // The editors' values into the frame's copy (nothing when read-only).
    bool StoreValues();
    // The page's values into the items of the same VarId and page there.
    void CopyValuesTo(TEditVariants *values) const;

    // The editor of a value (by VarId) on this page, or nullptr.
    QWidget *Editor(const QString &varId) const;

    // Preview mode (see above) while set; not owned, cleared when it is freed.
    TDataSource *PreviewDataSource() const;
    void SetPreviewDataSource(TDataSource *source);
    static inline const QString PreviewCaption = QStringLiteral("Podgląd danych...");

    // The page's kind, as the last Build found it.
    bool IsCustomPage() const { return m_custom; }
    // A custom page's values, sheet and section editors (owned by the frame).
    TClientDataSet *ValuesDataSet() const { return m_cds.get(); }
    TXMLForm *Sheet() const { return m_sheet.get(); }
    const std::vector<TFRSectionEdit *> &SectionFrames() const { return m_sectionFrames; }

private:
    struct TRow {
        TEditVarItem *Item;
        QWidget *Editor;
        QWidget *Label;
    };
    QWidget *makeEditor(TEditVarItem *item, QWidget *parent) const;
    void applyVisibility();
    // Keeps the values in the rows (before the rows are made anew).
    void rebuildKeepingValues();
    bool buildCustom();
    bool buildPreview();
    bool storeCustom();

    std::unique_ptr<TEditVariants> m_values;
    QPointer<TDataSource> m_preview;
    QString m_pageName = QStringLiteral("*");
    bool m_readOnly = false;
    bool m_hideInvisible = false;
    bool m_sectionsAZ = false, m_valuesAZ = false;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_body;
    std::vector<TRow> m_rows;
    bool m_custom = false;
    std::unique_ptr<TClientDataSet> m_cds;
    std::unique_ptr<TXMLForm> m_sheet;
    std::vector<TFRSectionEdit *> m_sectionFrames;
};
