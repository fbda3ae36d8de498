#pragma once
// TDBPlacesWzorceDek_Alokacji: the place of the allocation (re-posting)
// templates (5099) of the active fiscal year: browsed in the dictionary
// window ("Wzorce przeksięgowania (alokacji)"), a template edited in the
// record editor over the edit shell, which reads the one template edited.
// The place makes its shells over the program's connection (the allocation
// module of bookkeeping holds none yet). The register runs the templates
// through the bookkeeping area and copies a template under a new symbol.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

class TClientDataSetBrowseShell;
class TJSQLClientDataSet;

class TDBPlacesWzorceDek_Alokacji : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5099;
    static inline const QString BrowseCaption = QStringLiteral("Wzorce przeksięgowania (alokacji)");

    // Without a connection the place has no shells.
    TDBPlacesWzorceDek_Alokacji();
    ~TDBPlacesWzorceDek_Alokacji() override;

    TClientDataSetBrowseShell *EditShell() const { return m_editShell.get(); }
    bool CanDelete() override { return true; }
    TPersistentDataSetShell *GetEditShell() override;
    // EditRecord of the edit shell for the key (the current one when empty);
    // true unless that action was aborted (read after it).
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    // The register with the runs and the copy.
    int GUI_ShowDictionary(int Mode, const QString &Caption) override;
    // "Klonuj pozycję": asks the symbol ("Klonowanie...", "Podaj symbol",
    // the current symbol proposed), copies the template, stands on the copy
    // and opens it in the editor; "Taki symbol już istnieje" refuses.
    bool GUI_CloneCurrent();

private:
    std::unique_ptr<TJSQLClientDataSet> m_cds, m_editCds;
    std::unique_ptr<TClientDataSetBrowseShell> m_shell, m_editShell;
};
