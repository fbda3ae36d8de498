#pragma once
// TFilterKeyWords: the keyword service (services/FilterKeyWords.h) over the
// keyword dialog (EKeyWords.h). It is installed when the places' data
// module is made and removed when the module goes.

#include "services/FilterKeyWords.h"

class TFilterKeyWords : public IFilterKeyWords {
public:
    bool SelectKeyWords(const QString &DictionaryGUID, const QString &Title, const QString &LegacySection,
                        QString &KeyWords) override;
    bool EditKeyWordsDictionary(const QString &DictionaryGUID, const QString &Title,
                                const QString &LegacySection) override;
};

// Joins the places' data module: the service is made before the places are
// registered and dropped after they are released.
void AddFilterKeyWordsRegistration();
