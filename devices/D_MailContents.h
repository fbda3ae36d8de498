#pragma once
// TDMailContents: the data module of contents of outgoing mail. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DMailContents";
// it has no components yet.

#include "ui/DataModule.h"

class TDMailContents : public TDataModule {
public:
    explicit TDMailContents(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDMailContents *DMailContents();
