#pragma once
// TEShowPhoneNumber ("Numer telefonu...."): one telephone number with its
// description, on top of the other windows. "Zadzwoń" dials it; "Stwórz
// notatkę" (with a key given) asks the CRM notes for a telephone note;
// "Przejdź do karty kontrah." closes with 2, "Przejdź do zgłoszeń kontrah."
// with 1, "Zamknij" with 0: the caller opens the card or the requests.

#include "ui/Form.h"
#include "services/ServiceRegistry.h"

#include <QDateTime>
#include <memory>

class QLabel;
class QPushButton;

// The notes of the CRM area. Until it installs them, the local one creates
// no note and tells the user so.
class IPhoneNotes {
public:
    virtual ~IPhoneNotes() = default;
    // A note of the event code with the title (as subject and text) for the
    // two keys at the moment; true when it was made.
    virtual bool CreateNote(const QString &Title, const QString &FirstKey, const QString &SecondKey,
                            const QDateTime &When, int EventCode) = 0;
};
class TLocalPhoneNotes : public IPhoneNotes {
public:
    static inline const QString MissingText =
        QStringLiteral("Notatki CRM nie są jeszcze dostępne w programie; notatka „%1” nie została utworzona.");
    bool CreateNote(const QString &Title, const QString &, const QString &, const QDateTime &, int) override;
};
// Never nil: the installed notes (Services::Install<IPhoneNotes>), else the
// local ones.
IPhoneNotes *PhoneNotes();
// The event code of a telephone note.
inline constexpr int PhoneNoteEventCode = 6;

class TEShowPhoneNumber : public TDialogForm {
    Q_OBJECT
public:
    static inline const QString DialogCaption = QStringLiteral("Numer telefonu....");
    enum TAnswer : int { paClose = 0, paRequests = 1, paCard = 2 };

    TEShowPhoneNumber(const QString &FirstKey, const QString &SecondKey, const QString &Number,
                      const QString &Description, QWidget *owner = nullptr);

    // The answer of the button that closed the dialog (paClose when none did).
    [[nodiscard]] int Answer() const;

    void Dial();
    // The note of the call; the first key is the logged person when empty.
    void CreateNote();

    QLabel *LabelNumber, *LabelDescription;
    QPushButton *ButtonDial, *ButtonNote, *ButtonCard, *ButtonRequests, *ButtonClose;

private:
    // The modal results of the buttons: never 0, which keeps a dialog open.
    static constexpr int AnswerResultBase = 100;
    QString m_first, m_second, m_number, m_description;
};

// Shows the dialog and answers TEShowPhoneNumber::TAnswer.
int ShowPhoneNumber(const QString &FirstKey, const QString &SecondKey, const QString &Number, const QString &Description);
