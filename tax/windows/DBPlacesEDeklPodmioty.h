#pragma once
// TDBPlacesEDeklPodmioty: the place of the declaration entities (44044,
// "Podmioty (CIT-D)"), the donors and recipients CIT-D attachments name.
// It browses the entities of TDeDeklaracje in the dictionary window; New
// and Edit open TEDekl_Podmioty over the module's edit shell; an entity a
// CIT-D attachment names is not deleted ("Ten podmiot występuje w
// deklaracji CIT-D"). Without the module the place has no shell and its
// browse answers false.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

class TDeDeklaracje;

class TDBPlacesEDeklPodmioty : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 44044;
    static inline const QString PlaceCaption = QStringLiteral("Podmioty (CIT-D)");
    static inline const QString InDeclarationMessage = QStringLiteral("Ten podmiot występuje w deklaracji CIT-D");

    // module: not owned; nullptr leaves the place without a shell.
    explicit TDBPlacesEDeklPodmioty(TDeDeklaracje *module);

    TPersistentDataSetShell *GetEditShell() override;
    // The edit shell's EditRecord for the key (none: the current entity)
    // and mode; a deletion of an entity a CIT-D attachment names is
    // refused with the message above. False when refused or aborted.
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    // TEDekl_Podmioty in edit mode over the edit shell; true.
    bool GUI_ExecuteEditor() override;
    void GetKeyDisplayText(const Variant &Key, QString &Text) override;

private:
    TDeDeklaracje *m_module;
};

// The place of the run, made by the tax area's GUI module; nullptr outside.
TDBPlacesEDeklPodmioty *PlaceEDeklPodmioty();
void RegisterPlaceEDeklPodmioty(TDeDeklaracje *module);
void ReleasePlaceEDeklPodmioty();
