#pragma once
// TDBPlacesCechyHR: the place of the persons' features (5014). A feature
// belongs to a feature class and is little more than its description, so
// New asks for the class ("Wybierz klasę do której należy tworzona cecha")
// and then for the description, and Edit asks for the new description,
// each in an input box "Cechy HR"; the feature is stored at once. Delete
// asks the usual question.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include <functional>

class TDBPlacesCechyHR : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    static inline const QString ClassCaption = QStringLiteral("Wybierz klasę do której należy tworzona cecha");
    static inline const QString InputCaption = QStringLiteral("Cechy HR");
    static inline const QString NewPrompt = QStringLiteral("Wprowadź opis cechy : ");
    static inline const QString EditPrompt = QStringLiteral("Nowy opis cechy : ");

    // Shell: the features' browse shell (not owned); Classes finds the
    // place that chooses the class when it is asked for.
    TDBPlacesCechyHR(int SysId, TPersistentDataSetBrowseShell *Shell, const QString &Caption,
                     std::function<TDBPlacesSlowniki *()> Classes);

    // New and Edit as above (true when a feature was stored); Delete as
    // every dictionary's.
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;

private:
    bool addFeature();
    bool editFeature(const Variant &Key);
    // Posts and applies the row; the list is read again when it was stored.
    bool store();

    std::function<TDBPlacesSlowniki *()> m_classes;
};

// Posts the shell's row and applies it; a refused row is dropped from the
// list rather than lingering unsaved. When it was stored, the list is read
// again and stands on the row. True when stored.
bool StoreHRDictionaryRow(TPersistentDataSetBrowseShell *Shell);
