#pragma once
// Small data-aware controls of the person frames: a memo of a text field
// and the sex group (plec: "&Kobieta" 0, "&Mężczyzna" 1). Both follow
// their field through a TFieldDataLink as the framework's controls do.

#include "controls/FieldDataLink.h"

#include <QGroupBox>
#include <QPlainTextEdit>

class QRadioButton;

class TPersonMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TPersonMemo(QWidget *parent = nullptr);
    void SetDataSource(TDataSource *Source) { m_link.SetDataSource(Source); }
    void SetDataField(const QString &Name) { m_link.SetFieldName(Name); }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    TFieldDataLink m_link;
};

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
