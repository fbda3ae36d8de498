#pragma once
// TDBMemo: a multi-line edit of a text field of its data source's current
// record (through a TFieldDataLink, as TDBEdit): it shows the field, puts
// the dataset into Edit when the user types and writes the text before a
// post or when it loses the focus. Read-only it only shows.

#include "controls/FieldDataLink.h"

#include <QComboBox>
#include <QPlainTextEdit>

class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    ~TDBMemo() override;

    // Not owned.
    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    void SetDataField(const QString &name) { m_link.SetFieldName(name); }
    TField *Field() const { return m_link.Field(); }
    void SetReadOnly(bool on);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void typed();

    TFieldDataLink m_link;
    bool m_showing = false;
};

// TDBTextCombo: an editable drop-down of a text field: the list offers the
// values given (the values already used), any text may be typed; the text
// is written into the field as TDBEdit writes it.
class TDBTextCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TDBTextCombo(QWidget *parent = nullptr);
    ~TDBTextCombo() override;

    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    void SetDataField(const QString &name) { m_link.SetFieldName(name); }
    TField *Field() const { return m_link.Field(); }
    // The offered values; the field's text stays shown.
    void SetValues(const QStringList &values);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void typed();

    TFieldDataLink m_link;
    bool m_showing = false;
};
