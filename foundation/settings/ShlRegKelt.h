#pragma once
// TShlRegKelt: the browse shell over the settings store's cache (cdsIReg of
// TDRegKelt). Its refresh reads the whole table the first time and later
// merges only the rows changed since the last read (by alocaltime). It logs
// every change the store sends as an applied change of place 301.

#include "shells/ClientDataSetBrowseShell.h"

class TShlRegKelt : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    // The shell's statement, place and change-time column.
    static inline const QString DefaultStatement = QStringLiteral("SELECT I.* FROM IReg I ");
    static constexpr int RegKeltPlace = 301;

    explicit TShlRegKelt(TComponent *owner = nullptr);

    // Sends the cache's changes only when it is open and holds one; 0
    // without contacting the server otherwise.
    int ApplyRecord(int maxErrors) override;
};
