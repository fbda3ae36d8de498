#pragma once
// IFilterKeyWords: the program-wide keyword service. A record's keywords
// are the symbols of a keyword dictionary (one text, symbols separated by
// ";"); the service lets the user tick them or edit the dictionary. The
// dictionaries' area installs it while the places' data module lives;
// without it nothing opens, so every caller tests FilterKeyWords() first.

#include "services/ServiceRegistry.h"
#include <QString>

#include <memory>

class IFilterKeyWords {
public:
    virtual ~IFilterKeyWords() = default;
    // The record's keywords ticked in the dictionary of that GUID: true and
    // the new keywords text when confirmed, the text unchanged otherwise.
    virtual bool SelectKeyWords(const QString &DictionaryGUID, const QString &Title, const QString &LegacySection,
                                QString &KeyWords) = 0;
    // The dictionary of that GUID edited; true when confirmed.
    virtual bool EditKeyWordsDictionary(const QString &DictionaryGUID, const QString &Title,
                                        const QString &LegacySection) = 0;
};

IFilterKeyWords *FilterKeyWords();
