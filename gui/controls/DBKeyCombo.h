#pragma once
// TDBKeyCombo: a drop-down that edits a key field of its data source's
// current record by choosing one of the listed entries (a key and its
// text). It shows the entry of the record's key (none for a key not
// listed) and writes the chosen key into the field, putting the dataset
// into Edit. Read-only it only shows.

#include "controls/FieldDataLink.h"

#include <QComboBox>

class TDBKeyCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TDBKeyCombo(QWidget *parent = nullptr);
    ~TDBKeyCombo() override;

    // Not owned.
    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    void SetDataField(const QString &name) { m_link.SetFieldName(name); }
    // The entries, in the order given; the record's entry is shown again.
    void SetEntries(const QList<QPair<QString, QString>> &Entries);
    void SetReadOnly(bool on);

private:
    void showValue();
    void choose(int index);

    TFieldDataLink m_link;
};
