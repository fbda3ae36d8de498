#pragma once
// The edit an edit or search command works on.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

// The target when it is a line or text edit; nullptr otherwise.
inline QWidget *EditOf(QObject *target)
{
    auto *w = qobject_cast<QWidget *>(target);
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
        return w;
    return nullptr;
}

// The target when it is a line or text edit and has the focus; nullptr otherwise.
inline QWidget *FocusedEditOf(QObject *target)
{
    QWidget *edit = EditOf(target);
    return edit && edit == QApplication::focusWidget() ? edit : nullptr;
}
