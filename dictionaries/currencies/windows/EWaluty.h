#pragma once
// TEWaluty: the rate editor "Edycja walut". It edits the rates of the
// currency module's current currency in the current rate table (cdsKurs):
// the history grid of those rates, the day, the rate and the published
// table's number of the current one, and "Kurs aktualny", which goes to
// yesterday's rate or adds it.
//
// Binding reopens the rates for the current currency and table, goes to
// the rate of the key and, for a new rate (ModeAppend), appends one and
// puts the focus on the rate. Saving refuses a rate of 0 (the module's
// rates never hold one), writes "Edycja kursu waluty <symbol>" to the
// activity log (place 5610, action 3, the currency as the key) and applies
// the rates with no error limit; a refused save keeps the rates and says
// why ("Nie zapisano kursu waluty.", a day's second rate named as such);
// cancelling drops them.
//
// The history grid writes the row of the latest rate day in bold and draws
// in its "Factor" column a bar of the rate against the highest rate (blue
// for the latest day, red for the others), none while a rate is edited.

#include "bases/EData.h"

#include "core/DateTime.h"

class QLabel;
class TButton;
class TDBEdit;
class TDWaluty;
class TGridList;

class TEWaluty : public TEData {
    Q_OBJECT
public:
    // The activity-log entry of a saved rate.
    static constexpr int LogPlace = 5610;
    static constexpr int LogAction = 3;
    static inline const QString LogText = QStringLiteral("Edycja kursu waluty ");
    // A save the server refused: the rates stay as typed.
    static inline const QString RefusedMessage = QStringLiteral("Nie zapisano kursu waluty.");
    // The server's error of a second rate of a day in one rate table.
    static constexpr int DuplicateKeyError = 1062;
    static inline const QString DuplicateRateMessage =
        QStringLiteral("Kurs waluty %1 na dzień %2 jest już zapisany w tej tabeli kursów.");

    // Over the module's rates (the run's module when none is given).
    explicit TEWaluty(TDWaluty *Module = nullptr, QWidget *owner = nullptr);

    TDWaluty *Module() const { return m_module; }
    // The day whose row is bold and whose bar is blue.
    TDateTime LatestDay() const { return m_latestDay; }
    // True once a save of this window reached the server without errors.
    bool Saved() const { return m_saved; }

    TGridList *GLKurs;
    TDBEdit *RateDateEdit;        // "data"
    TDBEdit *EKurs;               // "kurs"
    TDBEdit *RateTableNumberEdit; // "numer_tab_kurs"
    TButton *ButtonKurs;          // "Kurs aktualny"
    QAction *ActionKursAktualny;

    // "Kurs aktualny": yesterday's rate, or a new row for it with the focus
    // on its rate.
    void GoToCurrentRate();
    // The bar of a rate in a cell of the given width: empty while the rates
    // are edited or when the highest rate is not above 0.
    QRect RateBar(const QRect &Cell, double Rate) const;

    void ExecuteNew() override;

protected:
    void BindData() override;
    bool ApplyUpdates() override;
    void CancelUpdates() override;
    void AfterShowData() override;

private:
    TDWaluty *m_module;
    TDateTime m_latestDay = 0;
    bool m_saved = false;
    bool m_focusRate = false;
};

// Runs the rate editor modally over the module's current currency for the
// rate key in the mode (TEData::ModeAppend for a new rate, ModeEdit);
// true when a rate was saved.
bool ExecuteRateEditor(TDWaluty *Module, const Variant &Key, int Mode);
