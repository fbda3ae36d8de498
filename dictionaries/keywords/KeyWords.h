#pragma once
// Keyword dictionaries: the keywords of a record are values of a primary
// dictionary (slowniki_pierwotne) whose GUID is a fixed text
// ("CRM_KEYWORDS" for the CRM records); the record keeps its chosen
// keywords as one text, the symbols separated by ";".
//
// TKeyWordList is the check list of the choice (sorted by symbol);
// TKeyWordsDictionary the dictionary's values, changed in memory and
// written to the server at once by Apply. Every value reaches the server as
// a bound parameter.

#include <QList>
#include <QString>

struct TKeyWord {
    QString Value;          // the symbol
    QString DisplayValue;   // its description
    bool Checked = false;
};

// "symbol=opis" splits at the first "=" unless the text starts with it: the
// description is cut to 255 characters; otherwise the whole text is both.
void SplitKeyWord(const QString &Text, QString &Symbol, QString &Description);

class TKeyWordList {
public:
    // Every dictionary value unchecked, then every symbol of the keywords
    // text checked (a symbol missing from the dictionary is added,
    // described by itself).
    void Fill(const QList<TKeyWord> &Values, const QString &KeyWords);
    // The row of the exact symbol takes Checked; a missing one is added.
    void SetRow(const QString &Symbol, const QString &Description, bool Checked);
    void SetAll(bool Checked);
    void Toggle(int Index);
    // The checked symbols in list order, joined by ";".
    [[nodiscard]] QString KeyWordsText() const;
    // "symbol - description", or the symbol alone when the description is
    // empty or the symbol itself (without regard to case).
    [[nodiscard]] static QString RowText(const TKeyWord &Row);
    [[nodiscard]] const QList<TKeyWord> &Rows() const { return m_rows; }

private:
    QList<TKeyWord> m_rows;
};

class TKeyWordsDictionary {
public:
    explicit TKeyWordsDictionary(QString GUID) : m_guid(std::move(GUID)) {}

    // Reads the values (sorted by symbol); false without a connection.
    bool Load();
    // The dictionary's name; a dictionary not yet defined is defined with
    // the title (or the one its GUID implies: counterparty or goods
    // keywords) and its category. Title takes the name the caption shows.
    void Define(QString &Title);
    // Adds the keyword of a text (SplitKeyWord) unless its symbol exists;
    // true when added.
    bool AddKeyWord(const QString &Text);
    bool Remove(const QString &Symbol);
    // Writes the additions and removals in one transaction.
    bool Apply();
    // Imports the keywords of a section of the program folder's
    // "Ulvo_DICT.INI" (keys 0 .. count-1), applies them and erases the
    // section.
    void ImportLegacySection(const QString &Section);

    [[nodiscard]] const QList<TKeyWord> &Values() const { return m_values; }
    [[nodiscard]] QString GUID() const { return m_guid; }
    // The file the legacy sections are read from (tests set another).
    static QString &LegacyIniFile();

private:
    QString m_guid;
    QList<TKeyWord> m_values;
    QList<TKeyWord> m_added;
    QStringList m_removed;
};
