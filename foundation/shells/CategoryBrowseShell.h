#pragma once
// TCategoryBrowseShell: the browse shell of a register whose rows carry the
// five category columns katcol0..katcol4 (goods, counterparties). The names
// of the columns are read from "slowniki_pierwotne_def" for the register's
// category type; a column without a name is not offered as a filter item
// and its filter is off; the dataset's katcol fields are labelled with the
// names on every open. It also answers IObjectInfo for the current row: its
// "Nazwa", its key and the shell's rights key, without a mail address.

#include "shells/ClientDataSetBrowseShell.h"
#include "shells/ObjectInfo.h"

#include <QStringList>

class TCategoryBrowseShell : public TClientDataSetBrowseShell, public IObjectInfo {
    Q_OBJECT
public:
    static constexpr int CatColCount = 5;

    // catColTyp: the register's category type ("Typ" of the definitions).
    TCategoryBrowseShell(TComponent *owner, int catColTyp);

    // The names of the category columns 0..4 (an empty text for a column
    // without a name); empty until read by UpdateCategoryColumns or the
    // statement's preparation.
    [[nodiscard]] const QStringList &CatColNames() const { return m_catColNames; }
    // Reads the names from the server; without a connection or on an error
    // (logged) every name is empty.
    void LoadCatColNames();

    // The inherited step; the names read once, the filter items brought up
    // to date (UpdateFilterItems).
    void Data_PrepareSQLBeforeFilter() override;
    // The names read again, the filter items and the labels brought up to date.
    void UpdateCategoryColumns() override;
    // katcol0..katcol4 labelled with the names; nothing without names.
    void SetDisplayLabels() override;
    // The labels of the category columns on every open.
    void DataSetAfterOpen(TDataSet *dataSet) override;

    // IObjectInfo; a register gives GetKeyFieldName and GetTableName (with
    // "using TClientDataSetBrowseShell::GetTableName;").
    [[nodiscard]] QString GetObjectName() const override;
    [[nodiscard]] Variant GetObjectKey() const override { return GetKeyValue(); }
    [[nodiscard]] QString GetRightsKey() const override { return RightsKey; }
    [[nodiscard]] QString GetMailAddress() const override { return QString(); }

protected:
    // Brings the filter items up to date with the names; override to adjust
    // further items, calling this one.
    virtual void UpdateFilterItems();

private:
    int m_catColTyp;
    QStringList m_catColNames;
};
