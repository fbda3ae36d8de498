#pragma once
// TFRDaneHR: the names and identification of a person (box " Osoba ... ":
// surname, first and second name and the sex; box " Dodatkowa
// identyfikacja ... ": maiden name, father's and mother's name, academic
// title, PESEL and NIP) with the person's residence address frame at its
// top.
//
// Typing in a name edit capitalises its first letter; with the setting
// "Nazwiska_wielkimi_literami" (path "Welmar\Parametry_ogolne") at 1 the
// surname and maiden name are typed in capitals. The NIP edit takes only
// digits, Backspace and Ctrl+V; any other key is dropped with WrongKeyText.
// With the option flag on (the new-person wizard), leaving the first name
// sets the sex from its last letter ("a" a woman, any other a man) and
// leaving a NIP checks it through the person shell.

#include "ui/Frame.h"

#include <memory>

class QGridLayout;
class QGroupBox;
class QLabel;
class TDataSource;
class TDBEdit;
class TFRAdres;
class TPersonSexGroup;
class TShellEHR;
struct TAdresCtrlProps;

class TFRDaneHR : public TFrame {
    Q_OBJECT
public:
    static inline const QString UpperCaseSetting = QStringLiteral("Nazwiska_wielkimi_literami");
    static inline const QString UpperCasePath = QStringLiteral("Welmar\\Parametry_ogolne");
    static inline const QString WrongKeyText =
        QStringLiteral("Wciśnięto niewłaściwy klawisz. \rTo pole dopuszcza jedynie liczby całkowite.");

    explicit TFRDaneHR(QWidget *parent = nullptr);
    ~TFRDaneHR() override;

    // The sex from the first name and the NIP check on leaving (off at first).
    bool OptionFlag = false;
    // Binds the edits to the shell's dataset (the address only while shown).
    void Bind(TShellEHR *Shell);
    [[nodiscard]] TShellEHR *Shell() const { return m_shell; }
    void SetAddressVisible(bool On);
    [[nodiscard]] bool AddressVisible() const { return m_addressVisible; }
    void SetAddressProps(const TAdresCtrlProps &Props);
    void SetAdditionalVisible(bool On);
    // Sex, additional identification and address hidden.
    void SetShortForm();
    // The PESEL edit with its label beside the second name in the person box.
    void MovePeselToPersonBox();
    // The sex from the first name (OptionFlag on): the row is put into edit,
    // plec set and the row posted.
    void SexFromFirstName();

    TFRAdres *FRAdres;
    QGroupBox *PanelOsoba, *PanelDodatkowe;
    TDBEdit *ENazwisko, *EImie1, *EImie2, *ENazwiskoPanienskie, *EImieOjca, *EImieMatki, *EStopien, *EPesel, *ENip;
    QLabel *LPesel;
    TPersonSexGroup *GroupPlec;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    TShellEHR *m_shell = nullptr;
    std::unique_ptr<TDataSource> m_source;
    QGridLayout *m_personGrid = nullptr;
    bool m_addressVisible = true;
};
