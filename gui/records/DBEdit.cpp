#include "records/DBEdit.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QFocusEvent>
#include <QSignalBlocker>

class TDBEdit::Link : public TDataLink {
public:
    explicit Link(TDBEdit &edit) : m_edit(edit) {}

protected:
    void ActiveChanged() override { m_edit.showField(); }
    void RecordChanged(TField *field) override
    {
        if (!field || field == m_edit.Field())
            m_edit.showField();
    }
    void EditingChanged() override { m_edit.showField(); }
    void UpdateData() override { m_edit.UpdateRecord(); }

private:
    TDBEdit &m_edit;
};

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent), m_link(std::make_unique<Link>(*this))
{
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::textTyped);
    setMinimumWidth(fontMetrics().averageCharWidth() * 12);
}

TDBEdit::~TDBEdit() = default;

void TDBEdit::SetDataSource(TDataSource *source)
{
    m_link->SetDataSource(source);
    showField();
}

TDataSource *TDBEdit::DataSource() const { return m_link->DataSource(); }

void TDBEdit::SetDataField(const QString &name)
{
    m_fieldName = name;
    showField();
}

TField *TDBEdit::Field() const
{
    TDataSet *ds = m_link->DataSet();
    return ds && ds->Active() ? ds->FindField(m_fieldName) : nullptr;
}

QString TDBEdit::TooLongText(const TField *field, int length)
{
    return QStringLiteral("Tekst w polu \"%1\" jest za długi: mieści się najwyżej %2 znaków, wpisano %3.")
        .arg(field->DisplayLabel())
        .arg(field->Size())
        .arg(length);
}

void TDBEdit::showField()
{
    // A text the user typed stays while the record is being edited.
    TDataSet *ds = m_link->DataSet();
    const bool editing = ds && (ds->State() == dsEdit || ds->State() == dsInsert);
    if (m_modified && editing)
        return;
    m_modified = false;
    TField *field = Field();
    const QSignalBlocker block(this);
    setText(field ? field->AsString() : QString());
    setReadOnly(!field || !ds->CanModify() || field->ReadOnly());
}

void TDBEdit::textTyped(const QString &text)
{
    if (m_upperCase && text != text.toUpper()) {
        const int at = cursorPosition();
        const QSignalBlocker block(this);
        setText(text.toUpper());
        setCursorPosition(at);
    }
    if (!Field())
        return;
    m_modified = true;
    m_link->Edit();
}

void TDBEdit::UpdateRecord()
{
    TField *field = Field();
    if (!m_modified || !field)
        return;
    const QString value = text();
    if (field->Size() > 0 && value.size() > field->Size())
        throw EDatabaseError(TooLongText(field, int(value.size())));
    field->SetAsString(value);
    m_modified = false;
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_modified)
        return;
    try {
        UpdateRecord();
    } catch (const Exception &e) {
        // The text stays for the user to shorten; the save says the same.
        if (IDBScreenApplication *screen = ScreenApplication())
            screen->ShowMessage(e.Message());
    }
}
