#pragma once
// TGUIViewSettingsPersist: the view settings of one window as the single
// row of an in-memory dataset. Each setting is a field with a default; the
// window's controls bind to the fields through DataSource(); every posted
// change is classified field by field and announced through one event, so
// that the window re-queries only what a changed setting affects: inside
// OnSettingsChanged, IsChanged(name) tells whether that setting changed
// (letter case alone is no change); after it, nothing counts as changed.
// Radio actions follow the settings: after a change of a field, the action
// added with that field's display width as its group whose CoreId is the
// field's new text is checked.
//
// A descendant defines the fields (DefineSettingsFields, with
// AddSettingField) and is made in two phases: construct, then Init.

#include "shells/ClientDataSetBrowseShell.h"

#include "core/Variant.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

class TActionKeltNET;
class TDataSource;
class TField;

class TGUIViewSettingsPersist : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TGUIViewSettingsPersist(TComponent *owner = nullptr);
    ~TGUIViewSettingsPersist() override;

    // Makes the settings row (SetupSettings); call once after construction.
    void Init();

    // What the window's controls bind to (owned).
    TDataSource *DataSource() const { return m_dataSource; }
    // A setting of the dataset: a field of the type, its name also its
    // label, left-aligned, the default as its default expression (empty
    // for Null) and the display width given (which groups radio actions).
    static TField *AddSettingField(TDataSet *dataSet, TFieldType type, int displayWidth, const Variant &defaultValue,
                                   const QString &name);
    // Gives a setting a value and posts it; with notify false the event is
    // told "nothing changed". A name without a field does nothing.
    void SetValue(const QString &name, const Variant &value, bool notify = true);
    // Raises the dataset's field-not-found error for an unknown name.
    int GetInteger(const QString &name) const;
    bool IsChanged(const QString &name) const;
    // A setting changed since construction.
    bool Modified() const { return m_modified; }
    // The action is checked when the field whose display width is the
    // group takes the action's CoreId (not owned; forgotten when freed).
    void AddRadioAction(TActionKeltNET *action, int groupIndex);
    // Lists for descendants.
    QStringList Texts1, Texts2;

    std::function<void(TGUIViewSettingsPersist *sender, bool changed)> OnSettingsChanged;

protected:
    // The dataset of the settings: none here. Override: to return
    // CreateSettingsDataSet() (or a dataset of one's own).
    virtual TDataSet *GetSettingsDataSet() { return nullptr; }
    // Adds the settings' fields to the dataset; nothing here.
    virtual void DefineSettingsFields(TDataSet *dataSet) { Q_UNUSED(dataSet) }
    // Makes the own in-memory dataset (owned by the shell) and keeps it.
    virtual TDataSet *CreateSettingsDataSet();
    void AfterSetDataSet() override;

private:
    void setupSettings();
    void fieldChanged(TField *field);
    void afterPost();
    bool markChangedFields();
    void checkRadioAction(const TField *field);

    struct TRadio {
        QPointer<TActionKeltNET> Action;
        int Group;
    };
    std::unique_ptr<TClientDataSet> m_own;
    TDataSource *m_dataSource;
    QList<TRadio> m_radios;
    QList<TField *> m_pending;
    QSet<QString> m_tagged;
    bool m_modified = false;
    bool m_silent = false;
};
