#pragma once
// A person's body measurements (for work clothing): the required features
// of class 8 (osoby_cechy, by priorytet) with the person's values kept as
// rows of umiejetnosci (TypSlownika 8). TAntropometria holds them for the
// measurements frame: one row per feature, the value typed in Opis, and
// Save writes each changed row with bound values (a value is stored as
// typed, apostrophes and backslashes included).

#include <QString>

#include <memory>

class TClientDataSet;

class TAntropometria {
public:
    TAntropometria();
    ~TAntropometria();

    // The feature class of the measurements.
    static constexpr int FeatureClass = 8;

    QString PersonGUID;
    // idn (the person's row, empty when none), labelka "Dana", GUID_Pracownika,
    // IdnDetalu, TypSlownika, Opis "Wartość", oc_idn (the feature); owned.
    [[nodiscard]] TClientDataSet *DataSet() const { return m_rows.get(); }
    // Reads the features and the person's values (none without a person).
    void Open();
    // Rows changed since Open.
    [[nodiscard]] int ChangeCount() const;
    // Writes the changed rows (a value without a row inserted, a changed one
    // updated, a cleared one deleted), then reads them again. The number of
    // statements run; raises with the server's text when one fails (the
    // rows written before it stay).
    int Save();

private:
    std::unique_ptr<TClientDataSet> m_rows;
};

// The person's measurements as a short block for printouts: each value as
// its description cut or padded to 20 characters, ": " and the value cut or
// padded to 10 (32 characters), a carriage return after every third;
// features without a value are skipped. Empty when the person has none.
QString AnthropometricSummary(const QString &PersonGUID);
