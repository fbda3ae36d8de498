/*
 * Turns a component into object text and back by passing the work to WriteObjectText and
 * ReadObjectText. ReadObjectByName joins the pieces: it settles the name, finds the header with
 * FindObjectHeader, and hands TextToObject the text from that header to the end. SetObjectHeader
 * puts this component's header on a text saved under another name or class.
 */
#include "stored/ObjectText.h"

QString ObjectToText(const TComponent *component, bool withoutChildren)
{
    return WriteObjectText(component, !withoutChildren);
}

TObjectTextReadResult TextToObject(TComponent *component, const QString &text, const TObjectTextReadOptions &options)
{
    return ReadObjectText(text, component, options);
}

TObjectTextReadResult ReadObjectByName(const QString &text, const QString &objectName, TComponent *component,
                                       const TObjectTextReadOptions &options)
{
    if (!component)
        return {};
    const QString name = objectName.isEmpty() ? component->Name() : objectName;
    const qsizetype at = FindObjectHeader(text, name);
    if (at < 0)
        return {};
    return TextToObject(component, text.mid(at), options);
}

qsizetype FindObjectHeader(const QString &text, const QString &name)
{
    const QString head = QStringLiteral("object ") + name;
    for (qsizetype at = text.indexOf(head); at >= 0; at = text.indexOf(head, at + 1)) {
        // The whole name: "object Grid" does not find "object Grid2".
        const qsizetype after = at + head.size();
        // A name that ends the text has no character after it to test, so it counts as whole.
        if (after >= text.size())
            return at;
        const QChar ch = text.at(after);
        if (!(ch.isLetterOrNumber() || ch == u'_'))
            return at;
    }
    return -1;
}

QString SetObjectHeader(const QString &text, const TComponent *component)
{
    if (!component)
        return text;
    const QString header = QStringLiteral("object %1: %2").arg(component->Name(), component->ClassName());
    qsizetype end = text.indexOf(u'\n');
    if (end < 0)
        end = text.size();
    // The cut stops before a carriage return, so the first line keeps its own ending, CR LF or LF.
    qsizetype lineEnd = end;
    if (lineEnd > 0 && text.at(lineEnd - 1) == u'\r')
        --lineEnd;
    if (text.left(lineEnd).contains(header))
        return text;
    return header + text.mid(lineEnd);
}
