/*
 * Stores the captions of a grid's visible columns as one text beside the rest of its layout. While
 * a stored layout is being read, the captions are held back and applied once the base class has
 * finished with the columns, because they are matched by position among the visible fields.
 */
#include "trade/editors/windows/OppoELayout.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

TOppoELayout::TOppoELayout(TComponent *owner) : TPersistLayout(owner) {}

void TOppoELayout::SetKind(const QString &FormClass, int Kind)
{
    // For a form class "TForm" and kind 3 the name is "GVLayout_TForm3" and the stored id
    // "TForm_rodzaj_3".
    SetName(u"GVLayout_"_s + FormClass + QString::number(Kind));
    SetStored_IdStored(u"%1_rodzaj_%2"_s.arg(FormClass).arg(Kind));
}

QString TOppoELayout::ColumnsCaptions() const
{
    QString text;
    TDataSet *ds = DataSet();
    if (!ds)
        return text;
    for (TField *f : ds->Fields())
        if (f->Visible())
            text += f->DisplayLabel() + u';';
    return text;
}

void TOppoELayout::SetColumnsCaptions(const QString &Text)
{
    const QStringList captions = Text.split(u';', Qt::SkipEmptyParts);
    if (m_reading)
        m_pending = captions;
    else
        applyCaptions(captions);
}

void TOppoELayout::applyCaptions(const QStringList &Captions)
{
    TDataSet *ds = DataSet();
    if (!ds)
        return;
    qsizetype next = 0;
    for (TField *f : ds->Fields()) {
        if (next >= Captions.size())
            break;
        // A hidden field uses up no caption, so the next caption waits for the next visible field.
        if (f->Visible())
            f->SetDisplayLabel(Captions.at(next++));
    }
}

void TOppoELayout::ReadPropsFromText()
{
    m_pending.clear();
    m_reading = true;
    {
        // The guard clears the flag even if the base class throws; left set, it would make later
        // caption changes wait in m_pending instead of reaching the columns.
        auto done = qScopeGuard([this] { m_reading = false; });
        TPersistLayout::ReadPropsFromText();
    }
    // The captions after the columns they belong to are in place.
    if (!m_pending.isEmpty())
        applyCaptions(m_pending);
    m_pending.clear();
}
