#pragma once
// The value dialogs: each function makes its dialog (owned by nobody), fills
// it from its arguments, runs it modally, copies the result back only on OK
// and frees the dialog, also when an error passes. Each answers true only for
// OK; on Cancel the in/out argument keeps its value (ExecuteYearMonthChoice
// sets it to the initial date first). Captions: the dialogs whose caption is
// replaced "if given" keep their own for an empty argument; the others take
// the argument always.

#include "core/DateTime.h"

#include <QString>
#include <QStringList>

// The first day of the chosen month and year; year-only keeps the month of
// the initial date.
bool ExecuteYearMonthChoice(TDateTime &Date, const QString &Caption, bool YearOnly, TDateTime Initial);
// An editable combo box with the suggestions (comma text); free text allowed.
bool ExecuteEditComboBox(const QString &Caption, QString &Text, const QString &Suggestions);
// A number typed with blanks as thousands separators and "," or "." as the
// decimal point ("1 234,5"). A text that is no number is refused with a
// message and the dialog stays open; an empty one is 0.
bool ExecuteEditFloat(double &Value, const QString &Caption);
// Button flags: 0x1 shows the file buttons' panel, 0x11 "&Otwórz", 0x101
// "&Zachowaj". Key flags: 0x1 edit keys, 0x10 add rows (Insert), 0x100
// delete rows (Ctrl+Delete), 0x1000 unique keys. Title captions: the two
// column titles as lines ("Nazwa", "Wartość" when empty).
bool ExecuteEditValueList(QString &Text, int FixedCols, const QString &Caption, int ButtonFlags,
                          const QString &TitleCaptions, int KeyFlags);
bool ExecuteEditMemo(QString &Text, const QString &Caption);
// The list's lines in the memo; false at once without a list.
bool ExecuteEditStrings(QStringList *List, const QString &Caption);
// Masked: every character shows as a dot.
bool ExecuteEditString(QString &Text, const QString &Caption, bool Masked);
// The hint's lines show above the number when the hint is not empty.
bool ExecuteEditInteger(int &Value, const QString &Caption, const QString &Hint);
// 1..12, or 0 when no month is chosen.
bool ExecuteEditMonth(int &Month, const QString &Caption);
bool ExecuteEditDate(const QString &Caption, TDateTime &Date);

// The dialogs' file filter, in the "description|mask|..." form.
inline const QString TextFileFilter =
    QStringLiteral("Pliki tekstowe|*.TXT|Pliki formatu RTF|*.RTF|Wszystkie pliki|*.*");
// Reads an edited number: blanks removed, "," and "." as the decimal point;
// an empty text is 0. False when the text is no number.
bool ReadEditedFloat(const QString &Text, double &Value);
