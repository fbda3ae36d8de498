#pragma once
// TEKeyWords ("Słowa kluczowe"): the keywords of a record ticked from a
// keyword dictionary (choice mode), or the dictionary itself edited.
// SelectKeyWords and EditKeyWordsDictionary run it.

#include "dictionaries/keywords/KeyWords.h"

#include "ui/Form.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TButton;

class TEKeyWords : public TDialogForm {
    Q_OBJECT
public:
    enum TMode { kmChoice, kmDictionary };
    static inline const QString EntryHint =
        QStringLiteral("Nazwa kategorii ... \r\n___________________\r\nCtrl + Ins - dodaj do listy");

    TEKeyWords(const QString &DictionaryGUID, const QString &Title, const QString &LegacySection, TMode Mode,
               const QString &KeyWords = QString(), QWidget *owner = nullptr);

    [[nodiscard]] QString KeyWordsText() const { return m_list.KeyWordsText(); }
    [[nodiscard]] TKeyWordsDictionary &Dictionary() { return m_dictionary; }
    [[nodiscard]] TKeyWordList &List() { return m_list; }

    // Dictionary page.
    QLineEdit *NewEdit;
    QPushButton *AddButton, *RemoveButton;
    QListWidget *ValuesList;
    // Choice page.
    QListWidget *CheckList;
    QLineEdit *ChoiceEdit, *KeyWordsEdit;
    QPushButton *AddToListButton, *ClearButton, *CheckAllButton, *AllCategoriesButton;

    // The dictionary page's Dodaj: adds the typed keyword, clears the field.
    void AddFromEntry();
    // The choice page's "Dodaj do listy": the typed keyword checked in the list only.
    void AddToList();
    void RemoveCurrent();

protected:
    bool CloseQuery() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillValues();
    void fillCheckList();
    void listChanged();

    TKeyWordsDictionary m_dictionary;
    TKeyWordList m_list;
    TMode m_mode;
    QString m_title;
    QStackedWidget *m_pages;
    bool m_filling = false;
};

// The record's keywords ticked in the dictionary; true and the new text on OK.
bool SelectKeyWords(const QString &DictionaryGUID, const QString &Title, const QString &LegacySection,
                    QString &KeyWords);
// The dictionary edited; true on OK (its changes are then on the server).
bool EditKeyWordsDictionary(const QString &DictionaryGUID, const QString &Title, const QString &LegacySection);
