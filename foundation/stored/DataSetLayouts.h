#pragma once
// Dataset layouts: what the user arranged in a grid, per field its label,
// position, display format, width, read-only and visible flags, alignment
// and tag, with the sort. TDataSetPropsContainer keeps them (with the index
// definitions and the current sort) as a stored component's object text;
// TPersistLayout offers it as ILayout; TLayout keeps a layout as plain text
// lines, stored in the user's profiles through TLayoutProfileStored.

#include "stored/FieldPropsCollection.h"
#include "stored/JDBIntf.h"
#include "stored/ProfileStored.h"
#include "stored/StoredComponent.h"

#include "db/DataSet.h"

#include <QPointer>
#include <memory>

class TIndexDefs;

class TDataSetPropsContainer : public TStoredComponent {
    Q_OBJECT
    Q_PROPERTY(TFieldPropsCollection *Fields READ GetFields WRITE SetFields)
    Q_PROPERTY(TAggFieldPropsCollection *AggFields READ GetAggFields WRITE SetAggFields)
    Q_PROPERTY(TIndexDefs *IndexDefs READ GetIndexDefs WRITE SetIndexDefs STORED false)
    Q_PROPERTY(QString IndexName MEMBER IndexName)
    Q_PROPERTY(QString IndexFieldNames MEMBER IndexFieldNames)
    Q_PROPERTY(QString IndexInfo MEMBER IndexInfo)
    Q_PROPERTY(bool Visual_LineHorizontal MEMBER Visual_LineHorizontal)
    Q_PROPERTY(bool Visual_LineVertical MEMBER Visual_LineVertical)
    Q_PROPERTY(int Visual_Color MEMBER Visual_Color)
    Q_PROPERTY(int Visual_ColorTag MEMBER Visual_ColorTag)
public:
    explicit TDataSetPropsContainer(TComponent *owner = nullptr);
    ~TDataSetPropsContainer() override;

    QString IndexName;
    QString IndexFieldNames;
    // The current sort: "<field>=0" (ascending) or "=1" entries joined by ";".
    QString IndexInfo;
    bool Visual_LineHorizontal = false;
    bool Visual_LineVertical = false;
    int Visual_Color = 0;
    int Visual_ColorTag = 0;

    // The three parts are owned; the setters copy the given content.
    TFieldPropsCollection *GetFields() const { return m_fields.get(); }
    void SetFields(TFieldPropsCollection *value);
    TAggFieldPropsCollection *GetAggFields() const { return m_aggFields.get(); }
    void SetAggFields(TAggFieldPropsCollection *value);
    TIndexDefs *GetIndexDefs() const { return m_indexDefs.get(); }
    void SetIndexDefs(TIndexDefs *value);

    // The dataset described (not owned; cleared when it is freed).
    TDataSet *DataSet() const { return m_dataSet; }
    TDataSetPropsContainer *SetDataSet(TDataSet *dataSet);

    // The layout read from the dataset: fields, aggregates, index
    // definitions, index and the current sort.
    void CollectFromDataSet();
    // The layout given to the dataset; the sort from IndexInfo, else
    // IndexFieldNames, else IndexName. A client dataset fetches no packet
    // meanwhile.
    void ApplyToDataSet();

    // The settings text is the object text of the container.
    void WritePropsToText() override;
    void ReadPropsFromText() override;
    void Assign(const TPersistent *source) override;

private:
    std::unique_ptr<TFieldPropsCollection> m_fields;
    std::unique_ptr<TAggFieldPropsCollection> m_aggFields;
    std::unique_ptr<TIndexDefs> m_indexDefs;
    QPointer<TDataSet> m_dataSet;
};

class TPersistLayout : public TDataSetPropsContainer, public ILayout {
    Q_OBJECT
    Q_PROPERTY(bool LayoutActive MEMBER LayoutActive)
public:
    explicit TPersistLayout(TComponent *owner = nullptr);

    bool LayoutActive = true;

    bool GetActive() override { return LayoutActive; }
    void SetActive(bool Value) override { LayoutActive = Value; }
    void StoreLayout() override { CollectFromDataSet(); }
    void ApplyLayout() override { ApplyToDataSet(); }
    // The text is ignored; the container keeps its own.
    void SetLayoutText(const QString &) override {}
    QString GetLayoutText() override { return QString(); }
    void SetDataSet(TDataSet *DataSet) override { TDataSetPropsContainer::SetDataSet(DataSet); }
};

class TLayout;

// The profile side of a text layout: its settings text is the layout text.
class TLayoutProfileStored : public TProfileStored {
public:
    explicit TLayoutProfileStored(TLayout *layout) : m_layout(layout) {}
    // The layout read from the dataset first.
    QString GetStoredProps() override;
    // The text given to the layout and applied to the dataset.
    void SetStoredProps(const QString &text) override;

private:
    TLayout *m_layout;   // the owner
};

class TLayout : public ILayout {
public:
    explicit TLayout(TDataSet *dataSet = nullptr);
    ~TLayout() override;

    bool GetActive() override { return m_active; }
    void SetActive(bool Value) override { m_active = Value; }
    // One line per field: "name=name|index|label|format|width|readonly|
    // visible|alignment|tag", "_" for an empty text.
    void StoreLayout() override;
    // Each line's field takes its settings (unknown names are ignored),
    // then the fields are put in the order of their indexes.
    void ApplyLayout() override;
    void SetLayoutText(const QString &Text) override { m_layoutText = Text; }
    QString GetLayoutText() override { return m_layoutText; }
    void SetDataSet(TDataSet *DataSet) override { m_dataSet = DataSet; }
    TDataSet *DataSet() const { return m_dataSet; }
    // The layout's own profile side (owned).
    IProfileStored *ProfileStored() const { return m_profileStored.get(); }

    // The line as the current form has it: lines of an older form, with ";"
    // between the parts, are turned to "|".
    static QString UpgradeLine(const QString &line);

private:
    QPointer<TDataSet> m_dataSet;
    QString m_layoutText;
    bool m_active = true;
    std::unique_ptr<TLayoutProfileStored> m_profileStored;
};
