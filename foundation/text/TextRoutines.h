#pragma once
// Free routines over texts: joining lists, replacing and filtering
// characters, fitting to a width and testing character classes. Positions are
// 1-based as everywhere in the program; a character set is given as a text
// holding its members. No routine keeps state or limits the text's length.

#include <QString>
#include <QStringList>

// A + Sep + B when both are non-empty, else the non-empty one (or "").
QString JoinNonEmpty(const QString &a, const QString &b, const QString &sep);
// JoinNonEmpty folded over the lines: empty lines leave no trace.
QString JoinLines(const QStringList &lines, const QString &sep);
// The characters of S joined by Gap blanks (directly for Gap 0 or less).
QString SpaceOutLetters(const QString &s, int gap);
QString SemicolonsToLines(const QString &s);   // ";" -> CR LF
QString LinesToSemicolons(const QString &s);   // CR LF -> ";"
QString TextBeforeSemicolon(const QString &s);
// The lines of a text as a string list reads them: split at CR LF, LF or
// CR; a closing line break makes no empty line.
QStringList TextToLines(const QString &text);
// Clears the list and adds every piece between an Open mark and the next
// Close mark; a piece already listed (ignoring case) is skipped unless
// allowDuplicates. Empty marks find nothing.
void ExtractMarkedList(const QString &s, const QString &open, const QString &close, QStringList &list,
                       bool allowDuplicates);
void ExtractMarkedNames(const QString &s, const QString &mark, QStringList &list, bool allowDuplicates);
// Sub occurs in S (an empty Sub never does); without caseSensitive both are upper-cased first.
bool ContainsText(const QString &s, const QString &sub, bool caseSensitive);
// Any ";"-separated element of the list occurs in S; empty elements never match.
bool ContainsAnyOf(const QString &s, const QString &list, bool caseSensitive);

// Every Old, left to right and case-sensitively, without rescanning; an empty Old changes nothing.
QString ReplaceAllText(const QString &s, const QString &oldText, const QString &newText);
QString ReplaceChar(const QString &s, QChar oldCh, QChar newCh);
QString ReplaceCharsInSet(const QString &s, const QString &set, QChar newCh);
// From position From, the first run of Old characters becomes as many New ones.
QString ReplaceCharRun(const QString &s, QChar oldCh, QChar newCh, int from);
QString RemoveChar(const QString &s, QChar ch);
QString RemoveCharsInSet(const QString &s, const QString &set);
QString DigitsOnly(const QString &s);
// S without the first occurrence of Sub.
QString DeleteSubstring(const QString &sub, const QString &s);
// Without leading blanks and control characters.
QString TrimLeftText(const QString &s);
QString TrimLeftChar(const QString &s, QChar ch);
// "007" -> "7", "00" -> "", "0" stays "0".
QString StripLeadingZeros(const QString &s);
QString CapitalizeFirst(const QString &s);
// Only the nine Polish small letters with diacritics are made capitals.
QString UpperPolishDiacritics(const QString &s);
QString UnderscoreToEmpty(const QString &s);
QString EmptyToUnderscore(const QString &s);
// Every "%" doubled, then "%%d" "%%u" "%%e" "%%f" "%%g" "%%n" "%%m" "%%p"
// "%%s" "%%w" turned back into their single-percent forms.
QString EscapePercentSigns(const QString &s);

QString RepeatChar(QChar ch, int n);
// S with Ch in front (behind) up to Width characters; an empty S is padded too.
QString PadLeftTo(QChar ch, const QString &s, int width);
QString PadRightTo(QChar ch, const QString &s, int width);
QString PadRightBlanks(const QString &s, int width);
// PadLeftTo, except that an empty S stays empty.
QString PadLeft(const QString &s, int width, QChar ch);
// The first (last) Width characters when S is longer, else padded behind (in front).
QString FitLeft(const QString &s, int width, QChar ch);
QString FitRight(const QString &s, int width, QChar ch);

// Every character of S occurs in Allowed (true for an empty S).
bool AllCharsIn(const QString &s, const QString &allowed);
bool IsNumericText(const QString &s);         // "0123456789,."
bool IsSignedNumericText(const QString &s);   // "0123456789,.-"
bool IsAllDigits(const QString &s);
