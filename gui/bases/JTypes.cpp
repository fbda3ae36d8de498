/*
 * Answers the picture key or caption of a command kind by using its enum value as the index into a
 * constant table; a value outside the table gives an empty string.
 */
#include "bases/JTypes.h"

#include <array>

namespace {
struct PresentInfo {
    const char *ImgId;
    const char *Caption;   // UTF-8
};

// Rows stand in the order of the enum's values: value 4 reads NEW. A row put in the middle shifts
// all rows after it; a missing last row holds null pointers, which read as empty strings.
constexpr std::array<PresentInfo, GUIPresentTypeCount> PresentInfos{{
    {"PANEL_LEFT", ""},
    {"PANEL_BOTTOM", ""},
    {"", ""},
    {"", ""},
    {"NEW", "Nowa pozycja..."},
    {"EDIT", "Edytuj"},
    {"DELETE", "Usuń"},
    {"COPY", "Utwórz kopię"},
    {"OPEN", "Otwórz"},
    {"SAVE", "Zachowaj"},
    {"SAVE_AS", "Zachowaj jako..."},
    {"PRINT", "Drukuj..."},
    {"PREVIEW", "Podgląd wydruku"},
    {"", ""},
    {"SUMA", "Podsumowanie"},
    {"SETTINGS", "Opcje"},
    {"TOOLS", "Narzędzia i ustawienia"},
    {"UNDO", ""},
    {"", ""},
}};

constexpr std::array<const char *, DBGUITypeCount> ViewerImgIds{
    "",         "COPY", "CUT", "PASTE", "REFRESH_EXPL", "REFRESH_EXPL", "EXPORT", "FILTER",
    "SORT_AZ",  "SORT_ZA", "", "", "", "", "", "",
    "PROPS",    "SORT_DLG", "", "", "SETTINGS", "SUMA", "FILTER",
};
}   // namespace

QString GUIPresentImgId(TGUIPresentType type)
{
    return int(type) >= 0 && int(type) < GUIPresentTypeCount ? QString::fromLatin1(PresentInfos[type].ImgId) : QString();
}

QString GUIPresentCaption(TGUIPresentType type)
{
    // Captions hold Polish letters, so they are decoded as UTF-8; the plain ASCII keys go through
    // Latin-1.
    return int(type) >= 0 && int(type) < GUIPresentTypeCount ? QString::fromUtf8(PresentInfos[type].Caption) : QString();
}

QString DBGUIImgId(TDBGUIType type)
{
    return int(type) >= 0 && int(type) < DBGUITypeCount ? QString::fromLatin1(ViewerImgIds[type]) : QString();
}
