/*
 * Keeps the object texts of several components in one settings text and finds each by its header
 * line. Loading reads one block into a component; storing either makes the component's block the
 * whole text or swaps it for the old one. Replacing removes the old blocks first and appends the
 * new one, so a replaced block moves to the end.
 */
#include "stored/StoredContainer.h"
#include "stored/StoredLogging_p.h"

#include "stored/ObjectText.h"

namespace {

// Whether the line opens the block of the named object. Only that exact name
// counts: a block of "Grid2" is not the block of "Grid".
bool opensBlock(const QString &line, const QString &name)
{
    const QString head = QStringLiteral("object ") + name;
    if (!line.startsWith(head))
        return false;
    // For "Grid", the line "object Grid2: TGrid" leaves "2: TGrid" and is refused, while "object
    // Grid: TGrid" leaves ": TGrid" and is accepted.
    const QString rest = line.mid(head.size());
    return rest.isEmpty() || rest.startsWith(u':') || rest.startsWith(u' ');
}

}   // namespace

bool TStoredContainer::LoadObject(const QString &objectName, TComponent *component)
{
    Skipped.clear();
    if (!component)
        return false;
    try {
        TObjectTextReadOptions options;
        options.RespectNotFromProfile = true;
        const QString name = objectName.isEmpty() ? component->Name() : objectName;
        // Looked up beforehand so that a missing block is answered with false and not taken for a
        // block that was read.
        if (FindObjectHeader(GetPropsText(), name) < 0)
            return false;
        Skipped = ReadObjectByName(GetPropsText(), name, component, options).Skipped;
        return true;
    } catch (...) {
        LogIgnoredError(lcStored(), QStringLiteral("Odczyt ustawień obiektu %1").arg(component->Name()));
        return false;
    }
}

void TStoredContainer::StoreObject(TComponent *component)
{
    if (!component)
        return;
    LastObjectText = ObjectToText(component, true);
    ContainerText = LastObjectText;
}

void TStoredContainer::AddOrReplaceObject(TComponent *component)
{
    if (!component)
        return;
    LastObjectText = ObjectToText(component, true);
    QString text = ContainerText;
    // Each round cuts out the first block with this name, so repeated blocks go too; a round that
    // finds none ends the loop.
    for (int round = 0; round < 3; ++round) {
        QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        while (!lines.isEmpty() && lines.first().isEmpty())
            lines.removeFirst();
        bool found = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!opensBlock(lines.at(i), component->Name()))
                continue;
            found = true;
            qsizetype end = i;
            // Only a line that is exactly "end" closes the block; an indented "end" of a nested
            // object is passed over.
            while (end < lines.size() && lines.at(end) != u"end")
                ++end;
            // Without a closing line, end equals lines.size(), and the min keeps the erase from
            // running past the list.
            lines.erase(lines.begin() + i, lines.begin() + std::min(end + 1, lines.size()));
            break;
        }
        text = lines.join(QStringLiteral("\r\n"));
        if (!found)
            break;
    }
    ContainerText = text + QStringLiteral("\r\n") + LastObjectText;
}
