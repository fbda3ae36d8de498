/*
 * Runs the value dialogs, one function each, all on one pattern: make the form, fill it, show it,
 * and read the result only after OK. Multi-line values pass through TextLines, so their line
 * breaks may be of any kind on the way in. The functions share no state, and ExecuteEditStrings
 * works through ExecuteEditMemo.
 */
#include "dialogs/ValueDialogs.h"
#include "dialogs/EditDateDialogs.h"
#include "dialogs/EditNumberDialogs.h"
#include "dialogs/EditTextDialogs.h"
#include "dialogs/TextFiles.h"

#include "core/Conversions.h"
#include "stored/ObjReaderWriter.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <memory>

namespace {
void captionIfGiven(TDialogForm &form, const QString &caption)
{
    if (!caption.isEmpty())
        form.SetCaption(caption);
}

}   // namespace

bool ExecuteYearMonthChoice(TDateTime &Date, const QString &Caption, bool YearOnly, TDateTime Initial)
{
    // Set before the dialog runs, so after Cancel the caller finds Initial here and not its own
    // former value.
    Date = Initial;
    const auto form = std::make_unique<TEYearMonthChoice>();
    captionIfGiven(*form, Caption);
    form->SetDate(Initial);
    if (YearOnly)
        form->SetYearOnly();
    if (form->ShowModal() != mrOk)
        return false;
    int y = 0, m = 0, d = 0;
    // Gives the month that stays when only the year is chosen.
    DecodeDate(Initial, y, m, d);
    // The combo counts from 0: index 2 is month 3, and with the year 2024 the text below is
    // "2024-03-01". The zero padding keeps the month at two digits.
    if (!YearOnly)
        m = form->ComboMonth->currentIndex() + 1;
    // Read through the system's short date format "yyyy-MM-dd".
    Date = StrToDate(QStringLiteral("%1-%2-01").arg(form->ComboYear->value()).arg(m, 2, 10, QLatin1Char('0')));
    return true;
}

bool ExecuteEditComboBox(const QString &Caption, QString &Text, const QString &Suggestions)
{
    const auto form = std::make_unique<TEEditComboBox>();
    form->SetCaption(Caption);
    form->cxCB->addItems(CommaTextToStrings(Suggestions));
    // Must follow addItems: the first item added to an empty combo box becomes current and would
    // replace the text.
    form->cxCB->setEditText(Text);
    if (!form->Execute())
        return false;
    Text = form->cxCB->currentText();
    return true;
}

bool ExecuteEditFloat(double &Value, const QString &Caption)
{
    const auto form = std::make_unique<TEEditFloat>();
    captionIfGiven(*form, Caption);
    form->SetValue(Value);
    if (!form->Execute())
        return false;
    Value = form->Value();
    return true;
}

bool ExecuteEditValueList(QString &Text, int FixedCols, const QString &Caption, int ButtonFlags,
                          const QString &TitleCaptions, int KeyFlags)
{
    const auto form = std::make_unique<TEEditValueList>();
    captionIfGiven(*form, Caption);
    const QStringList titles = TextLines(TitleCaptions);
    // Empty captions leave the dialog's own titles. A single line sets the first title and makes
    // the second empty, since value(1) past the end gives an empty string.
    if (!titles.isEmpty())
        form->SetTitles(titles.value(0), titles.value(1));
    form->SetButtonFlags(ButtonFlags);
    form->SetLines(TextLines(Text));
    form->SetFixedCols(FixedCols);
    form->SetKeyOptions(KeyFlags);
    if (!form->Execute())
        return false;
    // Lines come back joined by "\r\n" with none after the last, whatever breaks came in: "a\nb"
    // returns as "a\r\nb" even when nothing was edited.
    Text = form->Lines().join(QStringLiteral("\r\n"));
    return true;
}

bool ExecuteEditMemo(QString &Text, const QString &Caption)
{
    const auto form = std::make_unique<TEEditMemo>();
    captionIfGiven(*form, Caption);
    form->Memo->setPlainText(Text);
    if (form->ShowModal() != mrOk)
        return false;
    // The memo gives its lines separated by "\n".
    Text = form->Memo->toPlainText();
    return true;
}

// The list is changed only after OK. An emptied memo gives an empty list, not a list with one
// empty line, because TextLines answers an empty text with no lines.
bool ExecuteEditStrings(QStringList *List, const QString &Caption)
{
    if (!List)
        return false;
    QString text = List->join(QLatin1Char('\n'));
    if (!ExecuteEditMemo(text, Caption))
        return false;
    *List = TextLines(text);
    return true;
}

bool ExecuteEditString(QString &Text, const QString &Caption, bool Masked)
{
    const auto form = std::make_unique<TEEditString>();
    form->SetCaption(Caption);
    form->eValue->setText(Text);
    form->SetMasked(Masked);
    if (form->ShowModal() != mrOk)
        return false;
    Text = form->eValue->text();
    return true;
}

bool ExecuteEditInteger(int &Value, const QString &Caption, const QString &Hint)
{
    const auto form = std::make_unique<TEEditInteger>();
    form->SetCaption(Caption);
    form->SetHint(Hint);
    form->eValue->setValue(Value);
    if (form->ShowModal() != mrOk)
        return false;
    // Makes the box take in the text as it was typed, so that value() does not return an older
    // number.
    form->eValue->interpretText();
    Value = form->eValue->value();
    return true;
}

bool ExecuteEditMonth(int &Month, const QString &Caption)
{
    const auto form = std::make_unique<TEEditMonth>();
    form->SetCaption(Caption);
    // Month 3 selects index 2; anything outside 1 to 12, such as 0 or 13, selects nothing.
    form->EMonth->setCurrentIndex(Month >= 1 && Month <= 12 ? Month - 1 : -1);
    if (!form->Execute())
        return false;
    // With nothing chosen the index is -1, which gives month 0.
    Month = form->EMonth->currentIndex() + 1;
    return true;
}

bool ExecuteEditDate(const QString &Caption, TDateTime &Date)
{
    const auto form = std::make_unique<TEEditDate>();
    form->SetCaption(Caption);
    form->SetDate(Date);
    if (!form->Execute())
        return false;
    // Read only after OK, so Cancel leaves the caller's date as it was.
    Date = form->Date();
    return true;
}
