#pragma once
// TPostalCodeEdit: the postal code of a record typed into two boxes, two
// digits and three digits, as the stored "NN-NNN" is split. Each box keeps
// only digits; the second digit of the first box moves on to the second
// box and the third digit there moves on to NextFocus. Once the boxes hold
// a whole code ("NN-NN" or "NN-NNN") that differs from the stored one, it
// is written into the field and the record posted, so a code half typed
// never reaches the record. The tax offices', the declaration entities' and
// the GUS workplaces' editors enter their codes this way.

#include "controls/FieldDataLink.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class TDataSource;

class TPostalCodeEdit : public QWidget {
    Q_OBJECT
public:
    explicit TPostalCodeEdit(QWidget *parent = nullptr);
    ~TPostalCodeEdit() override;

    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    void SetDataField(const QString &name) { m_link.SetFieldName(name); }
    // Where the focus goes after the last digit (not owned).
    void SetNextFocus(QWidget *next) { m_next = next; }

    QLineEdit *FirstBox() const { return m_first; }
    QLineEdit *SecondBox() const { return m_second; }

private:
    void showValue();
    void boxEdited(QLineEdit *box);

    TFieldDataLink m_link;
    QLineEdit *m_first, *m_second;
    QPointer<QWidget> m_next;
    bool m_writing = false;
};
