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
class TChoiceOsoby;
class TClientDataSet;
class TDataSource;
class TGridList;

// The list of all persons and groups with its filters.
class TFRHR_Choice : public TFrame {
    Q_OBJECT
public:
    explicit TFRHR_Choice(QWidget *owner = nullptr);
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

    QComboBox *EFilter;
    QLineEdit *SearchEdit;
    QListWidget *SearchResult;
    TGridList *Grid;
    QTimer *SearchTimer;
    // "Nowy &reprezentant": the representative of the filtered counterparty.
    QAction *ActionNewRepresentative;
    // "Wybór kontrahenta" (Ctrl+K): a counterparty chosen in the register
    // becomes the filter; "Selekcja kontrahenta" (Alt+W) focuses the combo.
    QAction *ActionChooseKontrah, *ActionSelectKontrah;

private:
    std::unique_ptr<TClientDataSet> m_list;
    std::unique_ptr<TDataSource> m_source;
    QString m_filter = FilterAll;
    QString m_kept;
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

    QLabel *CaptionLabel;
    TGridList *Grid;
    QAction *ActionAdd, *ActionDelete;
    QList<QAction *> PseudoActions;

private:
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

    // The counterparty view of the last OK (the next dialog starts on it).
    static QString &RememberedView();
    // Set by EmbedChoosePersons: Esc and Enter go to the window around it.
    bool Embedded = false;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Runs "Wybierz osoby..." on the choice; true on OK (the drawers written
// back), false on a cancel (the choice unchanged).
bool ChoosePersons(TChoiceOsoby &Choice);
// The same dialog named Name as a part of another window: placed in Panel
// (which owns it and takes it into its layout), without its OK/Cancel bar;
// the caller loads and stores the choice.
TEChoiceOsoby *EmbedChoosePersons(const QString &Name, QWidget *Panel);
