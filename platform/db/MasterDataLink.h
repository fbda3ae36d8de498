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
    const QString &FieldNames() const { return m_fieldNames; }
    void SetFieldNames(const QString &names) { m_fieldNames = names; }
    // The master's fields named by FieldNames (empty while the master is closed).
    std::vector<TField *> Fields() const;

    // Raised when the master opens, closes, scrolls or changes a link field.
    std::function<void()> OnMasterChange;

protected:
    void ActiveChanged() override { changed(); }
    void RecordChanged(TField *field) override;
    void DataSetChanged() override { changed(); }
    void DataSetScrolled(int) override { changed(); }

private:
    void changed();

    TDataSet *m_detail;
    QString m_fieldNames;
};
