#pragma once
// MariaDB's lexical reading of a statement, as the server reads it in the
// session mode the connection sets (backslash escapes on, double quotes
// delimit texts): texts, back-quoted names, the comment forms "#", "-- " and
// "/* */", and the executable comments "/*! */" and "/*M! */", whose content
// the server runs as code. The SQL text routines, the script splitter and
// the ":name" marker scanner all read statements through it, so none of them
// takes a keyword, quote or ";" inside a literal, a name or a comment for code.
// Nothing here raises: an open text, name or comment runs to the end.

#include <QStringView>
#include <cstdint>

enum class TSqlLexemeKind : uint8_t {
    End,                // the text is used up
    Blank,              // blanks, tabs, vertical tabs and form feeds
    LineBreak,          // CR LF, LF or CR
    Word,               // a name or keyword: letters, digits, "_", "$" and non-ASCII characters
    Number,             // starts with a digit: digits, letters, "_", "$", "." before a digit, an exponent's sign
    Text,               // '...' or "...": a backslash escapes the next character, a doubled quote stays inside
    QuotedName,         // `...`: a doubled backquote stays inside
    LineComment,        // "#", or "--" before a blank, a control character or the end: up to the line break
    BlockComment,       // "/* ... */", and an executable comment that no MariaDB runs (versions 50700..99999)
    CodeCommentOpen,    // "/*!" or "/*M!" with its version digits: what follows up to "*/" is code
    CodeCommentClose,   // the "*/" that ends an executable comment
    Symbol,             // any other character, alone
};

struct TSqlLexeme {
    TSqlLexemeKind Kind = TSqlLexemeKind::End;
    qsizetype Start = 0;
    qsizetype Length = 0;

    qsizetype End() const { return Start + Length; }
    bool IsSpace() const { return Kind == TSqlLexemeKind::Blank || Kind == TSqlLexemeKind::LineBreak; }
    bool IsComment() const { return Kind == TSqlLexemeKind::LineComment || Kind == TSqlLexemeKind::BlockComment; }
    bool IsCodeCommentMark() const
    {
        return Kind == TSqlLexemeKind::CodeCommentOpen || Kind == TSqlLexemeKind::CodeCommentClose;
    }
    // What the server runs: anything but blanks, line breaks, comments and
    // the marks around an executable comment.
    bool IsCode() const { return Kind != TSqlLexemeKind::End && !IsSpace() && !IsComment() && !IsCodeCommentMark(); }
    // A symbol lexeme that is the given character.
    bool Is(QStringView text, char16_t c) const { return Kind == TSqlLexemeKind::Symbol && text[Start] == QChar(c); }
};

// Reads a text lexeme by lexeme. It remembers whether it is inside an
// executable comment (so that "*/" ends it); a lexer started in the middle
// of a text assumes it is not.
class TSqlLexer {
public:
    explicit TSqlLexer(QStringView text, qsizetype pos = 0) : m_text(text), m_pos(pos) {}

    // The lexeme at the position, moving past it; End when nothing is left.
    TSqlLexeme Next();
    TSqlLexeme Peek() const
    {
        TSqlLexer copy = *this;
        return copy.Next();
    }
    qsizetype Pos() const { return m_pos; }
    void SetPos(qsizetype pos) { m_pos = pos; }
    bool InCodeComment() const { return m_inCodeComment; }
    void SetInCodeComment(bool inside) { m_inCodeComment = inside; }
    QStringView Source() const { return m_text; }
    QStringView TextOf(const TSqlLexeme &l) const { return m_text.mid(l.Start, l.Length); }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_inCodeComment = false;
};

// Whitespace as the server reads it: blank, tab, LF, vertical tab, form feed, CR.
bool IsSqlSpace(QChar c);
// Characters of a name or keyword.
bool IsSqlNameChar(QChar c);
