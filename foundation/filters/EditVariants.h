#pragma once
// TEditVariants: a set of values that a user fills in on generated pages.
// Items are pages, sections within pages and values; each value carries the
// kind of editor that shows it. Filter containers keep one for the extra
// pages of their wizard, and the wizard base makes one page per page item.

#include "db/DBTypes.h"
#include "sql/ArrayIN.h"

#include <QStringList>

class TEditVariants;

class TEditVarItem : public TVarItem {
    Q_OBJECT
public:
    // The orders are part of the stored format.
    enum TVarEditItemType { eitPage, eitSection, eitValue };
    Q_ENUM(TVarEditItemType)
    enum TVarEditItemPageType { eipPageInspector, eipPageCustom };
    Q_ENUM(TVarEditItemPageType)
    enum TEditDataType {
        edtDBText,
        edtSimpleEdit,
        edtMemo,
        edtMemoRTF,
        edtList,
        edtListValues,
        edtCombo,
        edtComboValues,
        edtLookUp,
        edtDatePicker,
        edtDatePickerAndTime,
        edtCheckList,
        edtRadioPanel,
        edtCheckBox,
        edtLabel,
        etShape
    };
    Q_ENUM(TEditDataType)

private:
    Q_PROPERTY(QString VarId READ VarId WRITE SetVarId)
    Q_PROPERTY(TVarEditItemType VarEditItemType READ VarEditItemType WRITE SetVarEditItemType)
    Q_PROPERTY(QString PageName READ PageName WRITE SetPageName)
    Q_PROPERTY(QString SectionName READ SectionName WRITE SetSectionName)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(TVarEditItemPageType VarPageType READ VarPageType WRITE SetVarPageType)
    Q_PROPERTY(TEditDataType EditDataType READ EditDataType WRITE SetEditDataType)
    Q_CLASSINFO("Default.VarEditItemType", "eitValue")
    Q_CLASSINFO("Default.Position", "0")
    Q_CLASSINFO("Default.Visible", "True")
    Q_CLASSINFO("Default.VarPageType", "eipPageInspector")
    Q_CLASSINFO("Default.EditDataType", "edtSimpleEdit")

public:
    TEditVarItem() = default;

    // The identifier; the label when none was set.
    QString VarId() const { return m_varId.isEmpty() ? VarLabel() : m_varId; }
    void SetVarId(const QString &v) { m_varId = v; }
    TVarEditItemType VarEditItemType() const { return m_itemType; }
    void SetVarEditItemType(TVarEditItemType v) { m_itemType = v; }
    // A page item's page name is its VarId; a section's or value's the page it is on.
    QString PageName() const;
    void SetPageName(const QString &v);
    // A section item's section name is its VarId; a value's the section it is in.
    QString SectionName() const;
    void SetSectionName(const QString &v);
    int Position() const { return m_position; }
    void SetPosition(int v) { m_position = v; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool v) { m_visible = v; }
    TVarEditItemPageType VarPageType() const { return m_pageType; }
    void SetVarPageType(TVarEditItemPageType v) { m_pageType = v; }
    TEditDataType EditDataType() const { return m_editDataType; }
    void SetEditDataType(TEditDataType v) { m_editDataType = v; }

    // The field type that fits VarType.
    TFieldType GetFieldType() const;

    void Assign(const TPersistent *source) override;
    bool IsPropertyStored(const char *propertyName) const override;

private:
    QString m_varId;
    TVarEditItemType m_itemType = eitValue;
    QString m_pageName;
    QString m_sectionName;
    int m_position = 0;
    bool m_visible = true;
    TVarEditItemPageType m_pageType = eipPageInspector;
    TEditDataType m_editDataType = edtSimpleEdit;
};

using TVarEditItemType = TEditVarItem::TVarEditItemType;
using TVarEditItemPageType = TEditVarItem::TVarEditItemPageType;
using TEditDataType = TEditVarItem::TEditDataType;

class TEditVariants : public TArrayIN {
    Q_OBJECT
    Q_PROPERTY(int Test READ Test WRITE SetTest)
public:
    explicit TEditVariants(TPersistent *owner = nullptr);
    ~TEditVariants() override;

    int Test() const { return m_test; }
    void SetTest(int v) { m_test = v; }
    // Two lists kept for the users of the set.
    QStringList &Strings1() { return m_strings1; }
    QStringList &Strings2() { return m_strings2; }

    TEditVarItem *Add();
    TEditVarItem *GetItem(int index) const;

    // The last page item of that name (compared with case); -1 when none.
    int IndexOfPage(const QString &pageName) const;
    TEditVarItem *FindPage(const QString &pageName) const;
    // The last value item of the page with that VarId.
    TEditVarItem *FindValue(const QString &varId, const QString &pageName) const;
    // Empties the set and copies every page item of the source.
    void AssignPages(const TEditVariants *source);
    // Empties the set and copies the sections of the page ("*" when empty).
    void AssignSections(const TEditVariants *source, const QString &pageName);
    // Each value of the source's page updates the same value here; values
    // missing here are not added.
    void UpdateValues(const TEditVariants *source, const QString &pageName);

protected:
    void Update(TCollectionItem *item) override;
    // The whole set changed (an update without a particular item).
    virtual void Changed() {}

private:
    int m_test = 0;
    QStringList m_strings1;
    QStringList m_strings2;
};
