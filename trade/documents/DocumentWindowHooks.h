#pragma once
// What the document engine asks of the window layer. The engine links no
// window library: the document windows' registration
// (RegisterTradeDocumentsWindows) installs these; until then a controller
// simply is not on the places' message bus (tests of the engine alone).

#include <functional>

class QObject;

struct TDocumentWindowHooks {
    // The places' message bus: a controller hears the rights message while
    // it lives (registered by its constructor, taken off by its destructor).
    std::function<void(QObject *)> AddActor;
    std::function<void(QObject *)> RemoveActor;
};

TDocumentWindowHooks &DocumentWindowHooks();
