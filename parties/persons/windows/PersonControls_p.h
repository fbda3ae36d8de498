#pragma once
// The sex group of the person frames (plec: "&Kobieta" 0, "&Mężczyzna" 1),
// following its field through a TFieldDataLink as the framework's controls
// do. Memos of the person use the framework's TDBMemo.

#include "controls/FieldDataLink.h"

#include <QGroupBox>

class QRadioButton;

class TPersonSexGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TPersonSexGroup(QWidget *parent = nullptr);
    void SetDataSource(TDataSource *Source) { m_link.SetDataSource(Source); }
    void SetDataField(const QString &Name) { m_link.SetFieldName(Name); }

    QRadioButton *Woman, *Man;

private:
    void showField();
    void choose(int Sex);
    TFieldDataLink m_link;
    bool m_showing = false;
};
