#pragma once
// TDBPlacesUS: the place of the tax offices register (5017). It owns the
// register's browse shell (every office, sorted by symbol) and the edit shell
// the editor TEUS works on; records may be deleted. Its browse window is the
// register window with New, Edit and Delete going through GUI_Edit.

#include "bases/DBPlaces.h"

#include <memory>

class TJSQLClientDataSet;
class TSQLConnection;
class TShellUS;

class TDBPlacesUS : public TDBPlaces {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 5017;
    static inline const QString RegisterCaption = QStringLiteral("Urzędy skarbowe");

    // The shells read and write through the connection (not owned).
    explicit TDBPlacesUS(TSQLConnection *connection);
    ~TDBPlacesUS() override;

    TShellUS *ShellUS() const { return m_shell.get(); }
    TShellUS *EditShellUS() const { return m_editShell.get(); }

    bool CanDelete() override { return true; }
    TPersistentDataSetShell *GetEditShell() override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    bool GUI_Browse() override;
    void GetKeyDisplayText(const Variant &Key, QString &Text) override;

private:
    std::unique_ptr<TJSQLClientDataSet> m_cds, m_editCds;
    std::unique_ptr<TShellUS> m_shell, m_editShell;
};

// The place of the tax offices: made over the connection by the tax area's
// GUI module (RegisterPlaceUS) and released with it; nullptr outside.
TDBPlacesUS *PlaceUS();
void RegisterPlaceUS(TSQLConnection *connection);
void ReleasePlaceUS();
