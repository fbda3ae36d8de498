#pragma once
// Tests on a term's text as the statement's splitter and its layout read it.

#include <QString>
#include <QStringView>

// A line break standing as a term of its own.
inline bool IsLineBreakTerm(const QString &term) { return term == u"\n" || term == u"\r" || term == u"\r\n"; }

// The term is the word, whatever its letters' case.
inline bool IsSameWord(const QString &term, const char16_t *word)
{
    return term.compare(QStringView(word), Qt::CaseInsensitive) == 0;
}
