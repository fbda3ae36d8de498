/*
 * Keeps a list of SQL statements with a current position and saves both as object text. Reads and
 * writes of SQL all go through currentItem, which first puts the position in range. Saving and
 * loading pass through PropsText, which the overrides below fill from this object and read back
 * into it.
 */
#include "stored/SQLTextHistory.h"

#include "text/TextRoutines.h"
#include "stored/ObjectText.h"

#include <QFileInfo>

TSQLTextHistory::TSQLTextHistory(TComponent *owner)
    : TStoredComponent(owner),
      m_statements(std::make_unique<TSQLTextCollection>(this))
{
    m_statements->SetPropName(QStringLiteral("SQLTextCollection"));
    // GetPropsText and SetPropsText of the base then use PropsText instead of the property store's
    // ini text.
    StoreAsText = true;
}

TSQLTextHistory::~TSQLTextHistory() = default;

void TSQLTextHistory::SetSQLTextCollection(TSQLTextCollection *value)
{
    if (value)
        m_statements->Assign(value);
}

void TSQLTextHistory::normaliseCurrent() const
{
    // The position is part of the history's state, kept right on every read.
    int &current = const_cast<TSQLTextHistory *>(this)->Current;
    if (m_statements->Count() == 0)
        current = -1;
    else if (current < 0 || current >= m_statements->Count())
        current = 0;
}

TSQLTextItem *TSQLTextHistory::currentItem() const
{
    normaliseCurrent();
    // On an empty history the first call leaves Current at -1; after the Add the second moves it
    // to 0, so GetItem gets a valid index.
    if (m_statements->Count() == 0) {
        m_statements->Add();
        normaliseCurrent();
    }
    return m_statements->GetItem(Current);
}

QStringList TSQLTextHistory::GetSQL() const { return currentItem()->GetLines(); }

void TSQLTextHistory::SetSQL(const QStringList &lines) { currentItem()->SetLines(lines); }

QString TSQLTextHistory::GetSQLText() const { return currentItem()->GetText(); }

void TSQLTextHistory::SetSQLText(const QString &text) { currentItem()->SetText(text); }

bool TSQLTextHistory::IsOwnFile(const QString &FileName)
{
    // Only the last suffix counts: "a.b.SQH" gives ".SQH" and matches, while a name without a
    // suffix gives "." and does not.
    return (u'.' + QFileInfo(FileName).suffix()).toUpper() == GetFileExt().toUpper();
}

void TSQLTextHistory::LoadFromScript(const QString &text)
{
    m_statements->Clear();
    AddFromScript(text);
}

void TSQLTextHistory::AddFromScript(const QString &text)
{
    m_statements->ParseScript(text);
    normaliseCurrent();
}

void TSQLTextHistory::WritePropsToText()
{
    TStoredComponent::WritePropsToText();
    PropsText = ObjectToText(this);
}

void TSQLTextHistory::ReadPropsFromText()
{
    TStoredComponent::ReadPropsFromText();
    // The header is set for this object first, because the read that follows looks the block up by
    // Name().
    PropsText = SetObjectHeader(PropsText, this);
    ReadObjectByName(PropsText, Name(), this);
}

void TSQLTextHistory::ClearProps()
{
    TStoredComponent::ClearProps();
    m_statements->Clear();
}
