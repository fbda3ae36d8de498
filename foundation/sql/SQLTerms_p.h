#pragma once
// A MariaDB statement read term by term, for the clause splitter, the clause
// operations and the layout of a statement. A term is one lexeme of
// db/SqlLexer.h (blanks are not terms: a term knows whether blanks precede
// it), or a bracketed group with everything up to its closing bracket.
// Literals, back-quoted names and comments are terms of their own and keep
// their text byte for byte.

#include "db/SqlLexer.h"

#include <QList>
#include <QString>

// The clause keywords, recognised where they stand as keywords: never after
// ".", "@" or ":" (a name or a parameter marker), GROUP and ORDER not in an
// index hint ("FOR ORDER BY") or WITHIN GROUP.
enum class TSqlKeyword : uint8_t {
    None,
    With,   // WITH that starts a statement
    Select,
    From,
    Where,
    GroupBy,   // GROUP [BY]
    Having,
    Window,    // WINDOW name AS
    OrderBy,   // ORDER [BY]
    Limit,     // LIMIT, PROCEDURE, OFFSET n ROW[S], FETCH FIRST|NEXT
    Into,
    Locking,       // FOR UPDATE, LOCK IN SHARE MODE
    SetOperator,   // UNION, INTERSECT, EXCEPT
    OnDuplicateKeyUpdate,
    Returning,
};

struct TSqlTerm {
    TSqlLexemeKind Kind = TSqlLexemeKind::End;   // of its first lexeme
    bool Group = false;                          // a bracketed group
    qsizetype BlankStart = 0;                    // where the blanks before it start (Start when none)
    qsizetype Start = 0;
    qsizetype End = 0;
    // As the splitter writes it: the source text; inside a group each run of
    // blanks and tabs as one blank; a line comment that ends the text with a
    // line break after it, so that nothing added later falls into it.
    QString Text;
    TSqlKeyword Keyword = TSqlKeyword::None;
    int Span = 1;   // terms a keyword of several words takes, with what stands between them

    bool BlankBefore() const { return BlankStart < Start; }
    bool IsComment() const { return Kind == TSqlLexemeKind::LineComment || Kind == TSqlLexemeKind::BlockComment; }
    bool IsLineBreak() const { return Kind == TSqlLexemeKind::LineBreak; }
    // What the server runs (not comments, line breaks, executable comment marks).
    bool IsCode() const
    {
        return Kind != TSqlLexemeKind::End && !IsComment() && !IsLineBreak() &&
            Kind != TSqlLexemeKind::CodeCommentOpen && Kind != TSqlLexemeKind::CodeCommentClose;
    }
    bool IsSymbol(char16_t c) const
    {
        return !Group && Kind == TSqlLexemeKind::Symbol && Text.size() == 1 && Text[0] == c;
    }
};

class TSqlTermReader {
public:
    explicit TSqlTermReader(QStringView text, qsizetype pos = 0) : m_lexer(text, pos) {}
    // The next term; End when the text is used up (Keyword is not set).
    TSqlTerm Next();
    qsizetype Pos() const { return m_lexer.Pos(); }

private:
    TSqlLexer m_lexer;
};

// Every term of the text at the outer level, with the clause keywords marked.
QList<TSqlTerm> ReadSqlTerms(QStringView text);

// The index of the SELECT that starts a statement (one at the start of the
// text or after ";", comments and line breaks between; in a statement that
// begins with WITH, one right after a bracketed group); -1 when none.
qsizetype StatementSelectIndex(const QList<TSqlTerm> &terms);

// The clause with its line breaks as blanks, except those that end a line
// comment (and those inside literals and comments, which are part of them).
QString SqlLineBreaksToBlanks(const QString &clause);

// Appends a piece of statement text so that the server reads both as they
// were read apart: a text that ends in a line comment gets a line break
// before the piece (else the comment would swallow it), and one that ends
// in two minus signs ("1--", cut from "1--;") gets a blank between them, as
// "1--" followed by a blank would turn the rest of the line into a comment.
// A bare "--" at the end is always taken for the two signs: a condition that
// ends in it reaches the server as the malformed text it is.
void AppendSqlText(QString &text, QStringView piece);
