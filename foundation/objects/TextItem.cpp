/*
 * Copies, names and converts the lines and title of a text item. Both Assign and SetText go
 * through SetLines, so ItemChanged runs after the new list is stored.
 */
#include "objects/TextItem.h"
#include "text/TextRoutines.h"

void TTextItem::Assign(const TPersistent *source)
{
    const auto *other = qobject_cast<const TTextItem *>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    auto assign = [&] {
        SetLines(other->GetLines());
        SetTitle(other->GetTitle());
    };
    if (TCollection *c = Collection())
        c->BatchUpdate(assign);
    else
        assign();
}

QString TTextItem::GetDisplayName() const
{
    if (m_lines.isEmpty())
        return QStringLiteral("Strings%1").arg(Index());
    // A first line that is itself empty comes back as it is.
    return m_lines.first();
}

void TTextItem::SetLines(const QStringList &lines)
{
    m_lines = lines;
    ItemChanged();
}

QString TTextItem::GetText() const { return m_lines.join(QLatin1String("\r\n")); }

void TTextItem::SetText(const QString &text) { SetLines(TextToLines(text)); }
