#pragma once
// TEAdrTypeWizard ("Adres..."): the address types of an object's address
// and its country, on the pages "Typ adresu" and "Kraj". The mode decides
// the pages: "ADR_TYPE" the types, "COUNTRY" and "Iso_COUNTRY" the country
// (positioned by its code, or by its ISO code), "ALL" both. The types are
// those the server gives for the object's table; the countries are the
// lookup list, and typing in their grid opens the similar search over them.

#include "dialogs/E_WizardPersist.h"

#include <functional>

class QListWidget;
class QTableWidget;

class TEAdrTypeWizard : public TEWizardPersist {
    Q_OBJECT
public:
    explicit TEAdrTypeWizard(QWidget *owner = nullptr);

    // The inputs; Types and Country are the results after Finish.
    QString Mode, ObjectTable, Types, Country, CountryISO;

    // Loads the pages for the inputs (InitWizard runs it).
    bool Prepare();
    // Opens the similar search over the countries with the typed text and
    // moves to the chosen one.
    void SearchCountry(const QString &typed);
    // Finds a country by a key (ISO or not): its row, -1 when none.
    int CountryRow(const QString &code, bool iso) const;
    // The similar search the grid opens (replaceable in tests).
    std::function<bool(QString &key, const QString &typed)> SearchSimilar;

    QListWidget *TypeList;
    QTableWidget *CountryGrid;

protected:
    bool InitWizard() override;
    bool FinishWizard() override;
    void ActivatePage() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool typesPage() const;
    bool countryPage() const;
};

// The address types and country of an address; mode as above. True when
// accepted, types and country then changed.
bool ChooseAddressTypesAndCountry(const QString &mode, const QString &objectTable, QString &types, QString &country);
// A country; true when accepted.
bool ChooseCountry(QString &countryCode);
