#pragma once
// TAutoFieldFilter: filters a client dataset by one value of one column. It
// keeps the column's distinct values (the value list: the field itself and
// its display text "DisplayValue", one row per value, sorted) and the
// user's choice (one row of "Value", Null for no filter, shown as
// "  <brak filtrowania>"). The drop-downs that show the list are widgets
// (gui/search/AutoFieldFilterCombo.h); they register here so that a rebuild
// unbinds and rebinds them.

#include "core/Component.h"
#include "core/Variant.h"

#include <QString>
#include <memory>
#include <vector>

class TClientDataSet;
class TDataSet;
class TDataSource;

// A drop-down bound to a filter's value list.
class IAutoFieldFilterCombo {
public:
    virtual ~IAutoFieldFilterCombo() = default;
    // The value list is about to be rebuilt / was rebuilt (key field given).
    virtual void ValueListUnbound() = 0;
    virtual void ValueListBound(const QString &keyField) = 0;
    // The filter goes away.
    virtual void FilterDestroyed() = 0;
};

class TAutoFieldFilter : public TComponent {
    Q_OBJECT
public:
    static constexpr int PixelsPerCharacter = 8;
    static const QString &NoFilterText();   // "  <brak filtrowania>"

    explicit TAutoFieldFilter(TComponent *owner = nullptr);
    ~TAutoFieldFilter() override;

    TClientDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TClientDataSet *dataSet);   // not owned
    const QString &FieldName() const { return m_fieldName; }
    // When it differs: stored, and the value list rebuilt.
    void SetFieldName(const QString &name);
    // Rebuilds the value list; when it cannot be built the field name
    // becomes empty.
    void Rebuild();
    TClientDataSet *ValueList() const { return m_valueList.get(); }
    TDataSource *ValueListSource() const { return m_valueSource.get(); }
    TClientDataSet *Choice() const { return m_choice.get(); }
    // The chosen key, Null for no filter.
    Variant ChoiceValue() const;
    // The text the choice shows.
    QString ChoiceText() const;
    // Width for the drop-down: the field's display width times 8 pixels
    // (unchanged without a dataset, a field name or the field).
    void GetDropDownWidth(int &width) const;
    // Filters the dataset by the value-list row picked (Active), or removes
    // the filter (the choice becomes Null).
    void ApplyFilter(bool active);
    // Picks a value: the value list's row holding it becomes current and the
    // choice holds it (Null: no filter).
    void Choose(const Variant &value);
    void RegisterCombo(IAutoFieldFilterCombo *combo, bool add);

private:
    bool build(bool force);
    void setChoice(const Variant &value);

    TClientDataSet *m_dataSet = nullptr;
    QString m_fieldName;
    std::unique_ptr<TClientDataSet> m_valueList;
    std::unique_ptr<TDataSource> m_valueSource;
    std::unique_ptr<TClientDataSet> m_choice;
    std::vector<IAutoFieldFilterCombo *> m_combos;
};
