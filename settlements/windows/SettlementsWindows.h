#pragma once
// The settlements' windows: node 4000's settlements window (made over the
// application's receivables module once the places are registered) and the
// settling dialog the settlements place opens for a document.

void RegisterSettlementsWindows();
