#pragma once
// The one place where events are processed inside work on the main thread:
// a progress or busy window that shows lets itself repaint and take its
// cancel button's click between the steps of the work. Processing never
// re-enters itself (across all windows), does nothing while the window is
// hidden, and keeps every other window's keys and clicks out, so that no
// second command starts inside the running one.

class QWidget;

// Processes the pending events (for at most 50 ms) on behalf of Window.
void ProcessEventsFor(QWidget *window);
// Whether a guarded processing is running now.
bool ProcessingGuardedEvents();
