#pragma once
// Drives the record editor that a place opens modally from a test: fill
// types into it, then it is saved and closed; an editor that refuses the
// save is left by answering No to its questions. TypeInto types into an
// editor's field as a user does.

#include "bases/EData.h"
#include "records/DBEdit.h"
#include "services/ScriptedScreenApplication.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <functional>

template <class Editor>
void WhenEditorShown(TScriptedScreenApplication &screen, std::function<void(Editor *)> fill,
                     bool *closedBySave = nullptr)
{
    WhenModalShown([=, &screen](QWidget *w) {
        auto *editor = qobject_cast<Editor *>(w);
        ASSERT_NE(editor, nullptr);
        fill(editor);
        editor->ActionApplyUpdatesAndExit->trigger();
        QApplication::processEvents();
        if (closedBySave)
            *closedBySave = !editor->isVisible();
        if (editor->isVisible()) {
            screen.Buttons = {idNo, idNo};
            editor->close();
        }
    });
}

// Types into the field as a user does, key by key (Polish letters included),
// over what it held.
inline void TypeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &release);
    }
}
