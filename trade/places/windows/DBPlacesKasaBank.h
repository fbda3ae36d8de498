#pragma once
// TDBPlacesKasa (2500) and TDBPlacesBank (2510): the way into cash
// documents and reports and bank statements. The choice of the cash desk
// or bank account works over the dictionaries; the register windows and
// the documents' editor are the cash and bank area's, which says so while
// it is registered, and so is the cash state; the cash report print is
// not built yet and says so.

#include "bases/DBPlaces.h"

#include <functional>

class TDBPlacesKasa : public TDBPlaces {
    Q_OBJECT
public:
    static constexpr int CashSysId = 2500;
    static constexpr int BankSysId = 2510;
    // Set by the cash and bank area's windows while they are registered:
    // the register windows open from the main window, and the editor of a
    // cash document or bank line by its key (true when it was saved).
    static inline bool RegisterWindowsRegistered = false;
    static inline std::function<bool(const Variant &Key)> EditDocumentWindow;
    // The cash state of a desk's report (Flag: the finish button prints).
    static inline std::function<bool(bool Flag)> CashStateWindow;

    bool GUI_Browse() override;
    bool GUI_Choice(Variant &, const QString &) override { return false; }
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override { return false; }
    void GUI_EditInShell(const Variant &Key, const Variant &HookArgument, bool HookFlag, int Option) override;

    // Group 6 (cash desks) or 9 (bank accounts): true and the register's
    // "idn" in Number; other groups false.
    bool GUI_ChooseRegister(int Group, const QString &Caption, int &Number);
    void PrintCashReport(const Variant &First, const Variant &Second, const QString &Text);
    bool GUI_CashState(bool Flag);

    // The register the place stands for ("Rejestr dokumentów kasowych" or
    // "Rejestr wyciągów bankowych").
    QString RegisterName();
};

class TDBPlacesBank : public TDBPlacesKasa {
    Q_OBJECT
public:
    using TDBPlacesKasa::TDBPlacesKasa;
};
