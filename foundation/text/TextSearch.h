#pragma once
// Splitting texts and finding characters, marks and words. Positions are
// 1-based; 0 means "not there". Word delimiters are given as a text holding
// the delimiter characters.

#include <QString>

// Head is the text before the first Sep and Tail all after it; when Sep does
// not occur Head is S and Tail empty.
void SplitAtSubstring(const QString &sep, const QString &s, QString &head, QString &tail);
// False (Head and Tail untouched) when Ch does not occur.
bool SplitAtChar(const QString &s, QChar ch, QString &head, QString &tail);
QString TextBeforeChar(const QString &s, QChar ch);   // S when Ch does not occur
QString TextAfterChar(const QString &s, QChar ch);    // empty when Ch does not occur
QString TextBetweenChars(const QString &s, QChar a, QChar b);

// StartPos and StopPos are the first positions of Start and of Stop in S;
// false when either is missing, else Piece is S from StartPos to StopPos
// inclusive (empty when Stop lies before Start).
bool FindDelimited(const QString &start, const QString &stop, const QString &s, QString &piece, int &startPos,
                   int &stopPos);
// As FindDelimited; Rest is S without the piece (S itself when not found).
bool CutDelimited(const QString &start, const QString &stop, const QString &s, QString &piece, QString &rest);
// The piece of FindDelimited without its first and last character.
QString TextBetweenMarks(const QString &start, const QString &stop, const QString &s);

// 0 when From is beyond the end; else the first position of Ch at or after
// From, or the length plus one.
int FindCharFrom(const QString &s, QChar ch, int from);
// 0 when From is beyond the end; else the last position of Ch at or before From, or 0.
int FindCharBackFrom(const QString &s, QChar ch, int from);
// From Pos moves Pos to the first Ch; Run is the run of Ch there and After
// the position behind it. Without a Ch, Pos and After become the length plus one.
void FindCharRun(const QString &s, QChar ch, int &pos, QString &run, int &after);
// The number of Ch among all characters but the last.
int CountCharExceptLast(const QString &s, QChar ch);

// Words are maximal runs of characters outside Delims.
int CountWords(const QString &s, const QString &delims);
int NthWordPosition(int n, const QString &s, const QString &delims);
QString NthWord(int n, const QString &s, const QString &delims);

// False when exactly one is empty; else the shorter is a prefix of the longer.
bool IsPrefixOfEither(const QString &a, const QString &b);
// Equal ignoring the case of the letters A..Z.
bool TextsEqualNoCase(const QString &a, const QString &b);
