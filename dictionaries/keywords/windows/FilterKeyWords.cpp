/*
 * Offers the keyword dialog's two global functions as the IFilterKeyWords service and ties its
 * life to the place registrations: one callback installs it, the other removes it.
 */
#include "dictionaries/keywords/windows/FilterKeyWords.h"

#include "dictionaries/keywords/windows/EKeyWords.h"
#include "places/D_GUI_Sorvan.h"

namespace {

// The first row: the places made after it may reach the service.
constexpr int FilterKeyWordsRow = 0;

// Remembers the service installed here without owning it, so removal can tell it from a
// replacement.
std::weak_ptr<IFilterKeyWords> &installed()
{
    static std::weak_ptr<IFilterKeyWords> service;
    return service;
}

}   // namespace

bool TFilterKeyWords::SelectKeyWords(const QString &DictionaryGUID, const QString &Title,
                                     const QString &LegacySection, QString &KeyWords)
{
    // The leading "::" picks the dialog's global function; without it the method would call
    // itself.
    return ::SelectKeyWords(DictionaryGUID, Title, LegacySection, KeyWords);
}

bool TFilterKeyWords::EditKeyWordsDictionary(const QString &DictionaryGUID, const QString &Title,
                                             const QString &LegacySection)
{
    return ::EditKeyWordsDictionary(DictionaryGUID, Title, LegacySection);
}

void AddFilterKeyWordsRegistration()
{
    AddPlaceRegistration(
        FilterKeyWordsRow,
        [] {
            auto service = std::make_shared<TFilterKeyWords>();
            // Must precede the move below, which leaves the local pointer empty.
            installed() = service;
            Services::Install<IFilterKeyWords>(std::move(service));
        },
        [] {
            // Another service put in its place stays.
            if (const auto mine = installed().lock(); mine && FilterKeyWords() == mine.get())
                Services::Install<IFilterKeyWords>(nullptr);
            installed().reset();
        });
}
