/*
 * Edits four header texts of one order in a small dialog. ExecuteZmngSimpleEdit reads the texts,
 * SetTexts puts them into the fields and keeps what the fields then hold in m_shown, and
 * ApplyResult compares the fields with m_shown to decide whether the server is called at all.
 */
#include "orders/register/windows/E_ZmngSimpleEditDlg.h"

#include "services/ScreenApplication.h"

#include <QFormLayout>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

TEZmngSimpleEditDlg::TEZmngSimpleEditDlg(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(u"EZmngSimpleEditDlg"_s);
    SetCaption(u"Uproszczona korekta danych"_s);
    auto *form = new QFormLayout(ContentArea());
    const auto memo = [this, form](const QString &caption, const QString &name, int limit) {
        auto *edit = new QPlainTextEdit(ContentArea());
        edit->setObjectName(name);
        edit->setTabChangesFocus(true);
        // Three to five lines each: the four fit a small screen at a large font.
        edit->setMinimumHeight(edit->fontMetrics().height() * 3);
        edit->setMaximumHeight(edit->fontMetrics().height() * 5);
        // The server keeps the column's length; a longer text is cut as typed.
        connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
            const QString text = edit->toPlainText();
            // setPlainText below emits textChanged again, but the nested call finds the text
            // within the limit and stops. With a limit of 250, a text of 251 characters is cut to
            // 250, and 250 > 250 is false.
            if (text.size() > limit) {
                QTextCursor end = edit->textCursor();
                edit->setPlainText(text.left(limit));
                // Replacing the text does not keep the typing position, so the cursor is put at
                // the end.
                end.movePosition(QTextCursor::End);
                edit->setTextCursor(end);
            }
        });
        form->addRow(caption, edit);
        return edit;
    };
    EWarunkiDostawy2 = memo(u"Warunki dostawy 2:"_s, u"EWarunkiDostawy2"_s, 255);
    EWarunkiDostawy = memo(u"Warunki dostawy:"_s, u"EWarunkiDostawy"_s, 250);
    EInfo1 = memo(u"Informacja 1:"_s, u"EInfo1"_s, 250);
    EInfo2 = memo(u"Informacja 2:"_s, u"EInfo2"_s, 250);
    SetDialogWidth(fontMetrics().averageCharWidth() * 70);
}

void TEZmngSimpleEditDlg::SetTexts(const QString &OrderGUID, const TOrderSimpleTexts &Texts)
{
    m_guid = OrderGUID;
    EWarunkiDostawy2->setPlainText(Texts.WarunkiDostawy2);
    EWarunkiDostawy->setPlainText(Texts.WarunkiDostawy);
    EInfo1->setPlainText(Texts.Info1);
    EInfo2->setPlainText(Texts.Info2);
    // What the fields hold after their cut is what was shown.
    m_shown = this->Texts();
}

// The values fill the struct by position, so their order must match its members.
TOrderSimpleTexts TEZmngSimpleEditDlg::Texts() const
{
    return {EWarunkiDostawy2->toPlainText(), EWarunkiDostawy->toPlainText(), EInfo1->toPlainText(),
            EInfo2->toPlainText()};
}

bool TEZmngSimpleEditDlg::ApplyResult()
{
    const TOrderSimpleTexts typed = Texts();
    // With nothing changed the answer is false and no save is sent.
    if (typed == m_shown)
        return false;
    const TOrderSimpleEditAnswer answer = SaveOrderSimpleTexts(m_guid, typed);
    if (answer.Result != 1 && !answer.Message.isEmpty())
        ScreenWarning(answer.Message);
    // Result 1 alone counts as saved; a refusal without a message returns false silently.
    return answer.Result == 1;
}

bool ExecuteZmngSimpleEdit(const QString &OrderGUID)
{
    const std::optional<TOrderSimpleTexts> texts = ReadOrderSimpleTexts(OrderGUID);
    // No texts read means no dialog, and the caller sees the same false as after a cancel.
    if (!texts)
        return false;
    TEZmngSimpleEditDlg dialog;
    dialog.SetTexts(OrderGUID, *texts);
    return dialog.Execute();
}
