#pragma once
// Drives the record editor that a place opens modally from a test: fill
// types into it, then it is saved and closed; an editor that refuses the
// save is left by answering No to its questions.

#include "bases/EData.h"
#include "services/ScriptedScreenApplication.h"
#include "support/ModalDriver.h"

#include <QApplication>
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
