#pragma once
// The places of the HR dictionaries, made by RegisterHRPlaces in this order:
// employee categories (51016), parent groups (5195), persons' features
// (5014), the features held by persons (1011), GUS workplaces (5057),
// feature classes (5052), position feature classes (5016), position
// features (5021), positions (5015) and the classification of positions
// (42120). Other areas reach these registers only through the accessors at
// the end of this file.
//
// Every place checks the logged user's right to its place id itself (the
// same rule the main window's dispatcher applies to the node), in browse,
// choice and edit: a caller that skips the dispatcher is refused with the
// dispatcher's message and nothing opens.
//
// The dictionary places (TDBPlacesSlownikiHR) show the HR dictionary window
// TFDBCSlownikiHR; their GUI_Edit does nothing, the rows being added,
// edited and deleted in that window. The positions and the GUS workplaces
// have edit shells and editors of their own; the feature classes their own
// window and editor.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include <QPointer>

class TClientDataSetBrowseShell;
class TDescribedShell;
class TShellEStanowiskaPo;
class TEData;

// Place ids of the HR places.
enum THRPlaceId : int {
    hrpKategPracow = 51016,
    hrpGrupyMacierzyste = 5195,
    hrpCechyHR = 5014,
    hrpPotencjalHR = 1011,
    hrpMiejZatrGUS = 5057,
    hrpKlasyCech = 5052,
    hrpKlasyCechStanowisk = 5016,
    hrpCechyStanowisk = 5021,
    hrpStanowiska = 5015,
    hrpKlasyfikacjaStanowisk = 42120,
};

// Whether the logged user may open the place id (the dispatcher's node
// rule); false shows the dispatcher's refusal when Show.
bool HRPlaceAllowed(int SysId, bool Show = true);

// The common part of the HR places: the right check before browse, choice
// and edit.
template <class Base> class THRPlaceRight : public Base {
public:
    using Base::Base;
    bool GUI_Browse() override { return HRPlaceAllowed(this->GetSysId()) && Base::GUI_Browse(); }
    bool GUI_Choice(Variant &Key, const QString &Caption) override
    {
        return HRPlaceAllowed(this->GetSysId()) && Base::GUI_Choice(Key, Caption);
    }
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override
    {
        return HRPlaceAllowed(this->GetSysId()) && Base::GUI_Edit(Key, Mode, Context, Option);
    }
};

// A dictionary edited in its window: refresh mode 0 (the window reads the
// dictionary again itself), GUI_Edit answers false without showing
// anything, browse and choice show TFDBCSlownikiHR.
class TDBPlacesSlownikiHRBase : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    TDBPlacesSlownikiHRBase(int SysId, TPersistentDataSetBrowseShell *Shell, const QString &Caption);
    bool CanDelete() override { return true; }
    bool GUI_Edit(const Variant &, int Mode, const Variant &, int) override
    {
        EditMode = Mode;
        return false;
    }
    int GUI_ShowDictionary(int Mode, const QString &Caption) override;
};
using TDBPlacesSlownikiHR = THRPlaceRight<TDBPlacesSlownikiHRBase>;

// The GUS workplaces: edited in TEDekl_Oddzialy over their edit shell; a
// workplace that employees use is not deleted from the window.
class TDBPlacesMiejZatrGUSBase : public TDBPlacesSlownikiHRBase {
    Q_OBJECT
public:
    TDBPlacesMiejZatrGUSBase(TPersistentDataSetBrowseShell *Shell, TDescribedShell *EditShell);
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override
    {
        return TDBPlacesPersistant::GUI_Edit(Key, Mode, Context, Option);
    }
    TPersistentDataSetShell *GetEditShell() override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;

private:
    TDescribedShell *m_editShell;
};
using TDBPlacesMiejZatrGUS = THRPlaceRight<TDBPlacesMiejZatrGUSBase>;

// The positions: their own window (TFDBCStanowiska), the position edited
// with its features in TEStanowiska.
class TDBPlacesStanowiskaBase : public TDBPlacesSlownikiHRBase {
    Q_OBJECT
public:
    static inline const QString ReplaceQuestion = QStringLiteral("Zastępować istniejące cechy z danej klasy ?");
    static inline const QString ScopePrompt = QStringLiteral("Ustawienie cechy dla: ");
    static inline const QString ProgressCaption = QStringLiteral("Słownik stanowisk");
    static inline const QString ProgressText = QStringLiteral("Ustawienie cechy stanowisk...");
    static inline const QString UnclassifiedCaption =
        QStringLiteral("Lista nieklasyfikowanych stanowisk w obrębie klasy ");
    static inline const QString NoRowsMessage = QStringLiteral("Brak pozycji dla wybranego zestawienia");

    TDBPlacesStanowiskaBase(TPersistentDataSetBrowseShell *Shell, TDescribedShell *EditShell,
                            TShellEStanowiskaPo *Features);
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override
    {
        return TDBPlacesPersistant::GUI_Edit(Key, Mode, Context, Option);
    }
    TPersistentDataSetShell *GetEditShell() override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    int GUI_ShowDictionary(int Mode, const QString &Caption) override;
    TShellEStanowiskaPo *FeaturesShell() const { return m_features; }

    // Asks whether features of the class are replaced, for which positions
    // (the current, the checked or all of the window's), and the feature
    // (place 5021); then gives each of those positions the feature. A
    // position holding a feature of the class keeps it unless replacing.
    // The number of positions changed.
    int SetFeatureForPositions();
    // The positions without a feature of a chosen class (place 5016).
    void ShowUnclassifiedPositions();

private:
    TDescribedShell *m_editShell;
    TShellEStanowiskaPo *m_features;
};
using TDBPlacesStanowiska = THRPlaceRight<TDBPlacesStanowiskaBase>;

// The feature classes: own window TFDBCKlasyCech and editor TEKlasyCech.
class TDBPlacesKlasyCechBase : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    explicit TDBPlacesKlasyCechBase(TPersistentDataSetBrowseShell *Shell);
    bool CanDelete() override { return true; }
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    int GUI_ShowDictionary(int Mode, const QString &Caption) override;
};
using TDBPlacesKlasyCech = THRPlaceRight<TDBPlacesKlasyCechBase>;

// The features held by persons (skills, rights, certificates): no browse
// window of its own; the rows of one person are edited in TEJezykiEdycja.
class TDBPlacesPotencjalHRBase : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    static constexpr int LackingFeaturesStatement = 42260;
    static inline const QString LackingFeaturesCaption = QStringLiteral("Zestawienie braku cech");
    static inline const QString NoRowsMessage = QStringLiteral("Brak pozycji dla wybranego zestawienia");

    TDBPlacesPotencjalHRBase(TPersistentDataSetBrowseShell *Shell, TPersistentDataSetBrowseShell *EditShell);
    bool CanDelete() override { return false; }
    bool GUI_Browse() override { return false; }
    TPersistentDataSetShell *GetEditShell() override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;

    // The skills of the person in the editor (mode 1 deletes without it).
    bool EditForPerson(const QString &PersonGUID, int Mode, int Value);
    // The statement of the id (only 42260, the persons lacking a feature);
    // any other id shows nothing.
    void ShowStatement(int StatementId, int Variant_);

private:
    TPersistentDataSetBrowseShell *m_editShell;
};
using TDBPlacesPotencjalHR = THRPlaceRight<TDBPlacesPotencjalHRBase>;

// Registration of the places above; each node of the main window opens its
// place's browse. Places whose data module is missing are not made.
void RegisterHRPlaces();
void ReleaseHRPlaces();
TDBPlacesSlowniki *PlaceSlownikiHR(int SysId);
TDBPlacesStanowiska *PlaceStanowiska();
TDBPlacesPotencjalHR *PlacePotencjalHR();
TDBPlacesKlasyCech *PlaceKlasyCech();
