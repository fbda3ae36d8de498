#pragma once
// "Wybierz osoby...": the choice of persons and groups into the drawers of a
// TChoiceOsoby. On the left the list of every active person and group
// (TFRHR_Choice) with its counterparty filter and the similar-name search
// on the server; on the right up to four drawers (TFROsobyChoice), one per
// enabled item of the choice. "Dodaj do 1-ej" .. "Dodaj do 4-ej" (Ctrl+1 ..
// Ctrl+4) and each drawer's "Dodaj osobę" (Ins) put the list's current row
// into a drawer; a drawer never holds a key twice. Groups are bold,
// pseudo-persons underlined.

#include "dialogs/E_OkCancelDlg.h"
#include "ui/Frame.h"

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QVBoxLayout;
class TDataSet;
class TChoiceOsoby;
class TClientDataSet;
class TDataSource;
class TGridList;

// Opens the person editor for the choice windows: pemNew (a new person for
// the counterparty view in GUID: a counterparty's key, "ALL" or "OUR") or
// pemEdit (the person or group in GUID). True when something was saved; the
// key of the person edited or made is in GUID then. The default goes
// through the person place and does nothing without it; tests replace it.
using TChoicePersonEditor = std::function<bool(int Mode, QString &GUID)>;
TChoicePersonEditor &ChoicePersonEditor();

// The list of all persons and groups with its filters: the counterparty
// filter, the phrase typed over the list ("&Podaj frazę ..."), and the
// similar-name search on the server, which sits below the list and opens
// with the first key typed in it ("Szukanie w liście osób", checked) or sits
// in the bar "Filtracja" above it, the list then searching its NICK column
// as the user types and "Szukaj specjalnie" (F3) focusing the search.
class TFRHR_Choice : public TFrame {
    Q_OBJECT
public:
    // WithRepresentative: the "Nowy &reprezentant" button and a double
    // click that opens the person (the choice dialog); the search dialog
    // has neither, its double click chooses.
    explicit TFRHR_Choice(QWidget *owner = nullptr, bool WithRepresentative = true);
    ~TFRHR_Choice() override;

    // The counterparty filter's special values.
    static inline const QString FilterAll = QStringLiteral("ALL");
    static inline const QString FilterOur = QStringLiteral("OUR");
    // The similar-name search: after this many milliseconds, from two
    // characters on, at most this many rows.
    static constexpr int SearchDelayMs = 300;
    static constexpr int SearchMinChars = 2;
    static constexpr int SearchMaxRows = 20;

    // Reads the persons and the counterparties that have persons.
    void Load();
    // GUID, Nick "NICK", NazwiskoImie "Nazwisko imię", Rodzaj, KontrGUID,
    // pracownik, Symbol, Nazwisko, Imiona, idnuser, mail1; owned.
    [[nodiscard]] TClientDataSet *List() const { return m_list.get(); }
    // The filter value ("ALL", "OUR" or a counterparty GUID).
    [[nodiscard]] QString KontrahFilter() const { return m_filter; }
    // Stores a new value and filters the list (the current person kept when it passes).
    void SetKontrahFilter(const QString &Value);
    // Filters the list; a kept person (the search's choice) passes whatever the filter.
    void ApplyPersonFilter(const QString &KeepGUID = QString());
    // The similar-name search's rows for the text (none below two
    // characters); runs erp_search_similar('SEARCH_OSOBY_LIKE').
    void Search(const QString &Text);
    // A search row picked: the person is located, shown when filtered out.
    void SearchChosen(const QString &GUID);
    // Puts the list on the person; false when the filters hide it.
    bool LocatePerson(const QString &GUID);
    // Reads the person's row again: changed in place, added when new,
    // dropped when deleted or inactive now.
    void RefreshPerson(const QString &GUID);
    // "Nowa osoba" (New true) or "Właściwości": the person editor, then
    // the person's row read again and the filter applied with the person
    // kept in view. True when something was saved.
    bool EditPerson(bool New);

    // The phrase search over the loaded list: a row passes when one of the
    // fields holds the phrase (letter case aside); from two characters on,
    // PhraseDelayMs after typing stops. A phrase search shows every
    // counterparty's persons.
    static constexpr int PhraseDelayMs = 300;
    static inline const QString PhraseCaption = QStringLiteral("&Podaj frazę (nazwisko, imię, nip, e-mail etc.");
    void SetPhraseFields(const QString &Fields);
    [[nodiscard]] QString Phrase() const { return m_phrase; }
    void ApplyPhrase(const QString &Phrase);
    // Empties the phrase and shows the rows the counterparty filter passes.
    void ResetPhrase();
    // Search mode: true puts the similar-name search below the list, opened
    // by a key typed in it; false puts it above the list.
    void SetSearchInList(bool On);
    [[nodiscard]] bool SearchInList() const;

    QComboBox *EFilter;
    QLineEdit *PhraseEdit;
    QTimer *PhraseTimer;
    QLineEdit *SearchEdit;
    QListWidget *SearchResult;
    TGridList *Grid;
    QTimer *SearchTimer;
    // "Nowy &reprezentant": the representative of the filtered counterparty.
    QAction *ActionNewRepresentative;
    // "Nowa osoba" and "Właściwości" (also a double click in the choice
    // dialog): the person editor through the person place. Both are on the
    // list's context menu; the choice dialog shows a button of the first.
    QAction *ActionNewPerson, *ActionProperties;
    // "Wybór kontrahenta" (Ctrl+K): a counterparty chosen in the register
    // becomes the filter; "Selekcja kontrahenta" (Alt+W) focuses the combo.
    QAction *ActionChooseKontrah, *ActionSelectKontrah;
    // "Szukanie w liście osób" (checkable, checked at start) and "Szukaj
    // specjalnie" (F3, shown only while the first is unchecked).
    QAction *ActionSearchInList, *ActionSearchSpecial;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeSearch();
    [[nodiscard]] bool phrasePasses(TDataSet *ds) const;

    std::unique_ptr<TClientDataSet> m_list;
    std::unique_ptr<TDataSource> m_source;
    QString m_filter = FilterAll;
    QString m_kept;
    QStringList m_phraseFields;
    QString m_phrase;
    QWidget *m_searchRow;
    QWidget *m_filterBar;
    QVBoxLayout *m_column;
};

// One drawer.
class TFROsobyChoice : public TFrame {
    Q_OBJECT
public:
    explicit TFROsobyChoice(QWidget *owner = nullptr);
    ~TFROsobyChoice() override;

    // Appends the row unless the GUID is in the drawer already; true when added.
    bool AddPerson(const QString &GUID, int Kind, const QString &Name);
    // Appends the keys (names and kinds read in one statement; tokens as
    // their captions with kind -1; unknown keys skipped).
    void LoadFromArray(const QStringList &Keys);
    // The GUIDs in the drawer's order.
    [[nodiscard]] QStringList Keys() const;
    void Clear();
    void SetCaption(const QString &Caption);
    void SetPseudoAllowed(bool Allowed);
    // GUID, NazwiskoImie "Osoba...", Rodzaj; owned.
    [[nodiscard]] TClientDataSet *Rows() const { return m_rows.get(); }

    // The list the drawer adds from (not owned).
    TClientDataSet *Source = nullptr;
    // Moves the source to its next row after each add.
    bool AdvanceAfterAdd = false;
    // Adds the source's current row.
    void AddCurrent();
    // "Właściwości" (a double click): the current person or group in the
    // editor, its row's name and kind read again after a save; nothing for
    // a pseudo-person. True when saved.
    bool EditCurrent();

    QLabel *CaptionLabel;
    TGridList *Grid;
    QAction *ActionAdd, *ActionDelete, *ActionProperties;
    QList<QAction *> PseudoActions;

private:
    void updateActions();
    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TDataSource> m_source;
    QWidget *m_pseudoBar;
};

class TEChoiceOsoby : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Wybierz osoby...");

    explicit TEChoiceOsoby(QWidget *owner = nullptr);
    ~TEChoiceOsoby() override;

    // Shows the choice: the title in the caption, the first four items as
    // drawers (enabled ones visible, their persons loaded); with one
    // enabled drawer it fills the dialog and every add moves the list on.
    void LoadChoice(const TChoiceOsoby &Choice);
    // Writes the enabled drawers among the first four back into the items.
    void StoreChoice(TChoiceOsoby &Choice) const;

    TFRHR_Choice *FRList;
    TFROsobyChoice *Drawers[4];
    QAction *ActionAddTo[4];
    // "Szukaj ..." (Alt+F) focuses the phrase; "&Szukaj" runs "Szukaj
    // osoby..." and puts the list on the person found (every counterparty's
    // persons shown when the filter hid it).
    QAction *ActionFocusPhrase, *ActionSearch;
    // "&Szukaj": true when a person was found and located.
    bool SearchPerson();

    // The counterparty view of the last OK (the next dialog starts on it).
    static QString &RememberedView();
    // Set by EmbedChoosePersons: Esc and Enter go to the window around it.
    bool Embedded = false;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// "Szukaj osoby...": one person from the list of all persons and groups,
// found by the counterparty filter, the phrase or the similar-name search.
class TESearchOsoba : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Szukaj osoby...");

    explicit TESearchOsoba(QWidget *owner = nullptr);
    ~TESearchOsoba() override;

    // Loads the list on the remembered counterparty view and puts it on
    // the person (every counterparty's persons shown when the view hides it).
    void Prepare(const QString &GUID);
    // The current row's GUID; empty without one.
    [[nodiscard]] QString CurrentGUID() const;

    TFRHR_Choice *FRList;
    // "Szukaj ..." (Alt+F) and "&Szukaj" (F3) focus the phrase.
    QAction *ActionFocusPhrase, *ActionSearch;

    // The counterparty view of the last OK (the next search starts on it).
    static QString &RememberedView();

protected:
    bool ApplyResult() override;
};

// Runs "Szukaj osoby..." on the person GUID; on OK true and GUID the
// current row's (empty when the list has none); on a cancel false and GUID
// unchanged.
bool SearchOsoba(QString &GUID);

// Runs "Wybierz osoby..." on the choice; true on OK (the drawers written
// back), false on a cancel (the choice unchanged).
bool ChoosePersons(TChoiceOsoby &Choice);
// The same dialog named Name as a part of another window: placed in Panel
// (which owns it and takes it into its layout), without its OK/Cancel bar;
// the caller loads and stores the choice.
TEChoiceOsoby *EmbedChoosePersons(const QString &Name, QWidget *Panel);
