/*
 * Keeps the wanted cursor kind and the kinds covered by pushes, and mirrors the current one as a
 * single override cursor. PushCursor saves m_kind before showing the new kind, and PopCursor shows
 * the saved one again. Changes to Qt's stack go through show and takeOff, which use m_overriding
 * to keep to one entry.
 */
#include "dialogs/DBScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace {

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // The cast gives null without an application or with a console one, and the thread is then not
    // compared.
    return qobject_cast<const QGuiApplication *>(app) && QThread::currentThread() == app->thread();
}

bool knownKind(int kind) { return kind == crkDefault || kind == crkHourGlass || kind == crkSQLWait; }

Qt::CursorShape shapeOf(int kind)
{
    switch (kind) {
    case crkHourGlass: return Qt::WaitCursor;
    case crkSQLWait: return Qt::BusyCursor;
    default: return Qt::ArrowCursor;
    }
}

}   // namespace

TDBScreenCursor::~TDBScreenCursor()
{
    if (onGuiThread())
        takeOff();
}

int TDBScreenCursor::GetCursorKind()
{
    if (!onGuiThread())
        return crkDefault;
    const QCursor *cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return crkDefault;
    switch (cursor->shape()) {
    case Qt::ArrowCursor: return crkDefault;
    case Qt::WaitCursor: return crkHourGlass;
    case Qt::BusyCursor: return crkSQLWait;
    default: return crkOther;
    }
}

void TDBScreenCursor::SetCursorKind(int kind)
{
    if (onGuiThread() && knownKind(kind))
        show(kind);
}

void TDBScreenCursor::PushCursor(int kind)
{
    if (!onGuiThread())
        return;
    // Saved even when the kind is unknown and nothing new is shown, so that the matching pop stays
    // balanced.
    m_covered.push_back(m_kind);
    if (knownKind(kind))
        show(kind);
}

void TDBScreenCursor::PopCursor()
{
    if (!onGuiThread())
        return;
    // The last pop clears everything, even a kind set before the push:
    // SetCursorKind(crkHourGlass), PushCursor(crkSQLWait) and PopCursor leave no override, not the
    // hourglass. A pop without a push ends here too.
    if (m_covered.size() <= 1) {
        ResetCursor();
        return;
    }
    const int covered = m_covered.back();
    m_covered.pop_back();
    show(covered);
}

void TDBScreenCursor::ResetCursor()
{
    if (!onGuiThread())
        return;
    m_covered.clear();
    takeOff();
}

void TDBScreenCursor::show(int kind)
{
    m_kind = kind;
    // The default kind outside any push is no override at all, so the
    // widgets' own cursors (the text beam, the splitters) show again.
    if (kind == crkDefault && m_covered.empty()) {
        takeOff();
        return;
    }
    // Inside a push the default kind arrives here and becomes a real arrow entry, covering the
    // widgets' own cursors.
    const QCursor cursor(shapeOf(kind));
    if (m_overriding) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
        m_overriding = true;
    }
}

void TDBScreenCursor::takeOff()
{
    m_kind = crkDefault;
    if (m_overriding) {
        QGuiApplication::restoreOverrideCursor();
        m_overriding = false;
    }
}
