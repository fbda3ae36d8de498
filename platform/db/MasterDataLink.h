#pragma once
// The link of a detail dataset to its master: it hears the master's
// scrolling, changes and closing and tells the detail.

#include "db/DataSource.h"

#include <QString>
#include <functional>
#include <vector>

class TField;

class TMasterDataLink : public TDataLink {
public:
    explicit TMasterDataLink(TDataSet *detail) : m_detail(detail) {}

    TDataSet *Detail() const { return m_detail; }
    // Raises EDatabaseError "Cykliczne powiązania danych są niedozwolone"
    // (after the detail's name) when the source is linked to the detail.
    static void CheckMasterSource(const TDataSet *detail, const TDataSource *source);
    const QString &FieldNames() const { return m_fieldNames; }
    void SetFieldNames(const QString &names) { m_fieldNames = names; }
    // The master's fields named by FieldNames (empty while the master is closed).
    std::vector<TField *> Fields() const;

    // Heard only while DetailListens (by default: while the detail is open). OnMasterChange: the master
    // scrolled, changed a link field, or opened with its link fields.
    // OnMasterDisable: the master closed (or lacks link fields); without a
    // handler for it OnMasterChange hears that too.
    std::function<void()> OnMasterChange;
    std::function<void()> OnMasterDisable;

protected:
    virtual bool DetailListens() const;
    void ActiveChanged() override;
    void RecordChanged(TField *field) override;
    void DataSetChanged() override { changed(); }
    void DataSetScrolled(int) override { changed(); }

private:
    void changed();

    TDataSet *m_detail;
    QString m_fieldNames;
};
