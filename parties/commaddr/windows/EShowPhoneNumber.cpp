#include "parties/commaddr/windows/EShowPhoneNumber.h"

#include "parties/commaddr/PimActions.h"
#include "parties/commaddr/Telephony.h"
#include "parties/persons/PersonRecord.h"

#include "services/ScreenApplication.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

bool TLocalPhoneNotes::CreateNote(const QString &Title, const QString &, const QString &, const QDateTime &, int)
{
    // The local service stores nothing: it reports the note's title in a message and answers
    // false, leaving the other arguments unused.
    ScreenMessage(MissingText.arg(Title));
    return false;
}

IPhoneNotes *PhoneNotes()
{
    return Services::Get<IPhoneNotes>([] { return std::make_shared<TLocalPhoneNotes>(); });
}

TEShowPhoneNumber::TEShowPhoneNumber(const QString &FirstKey, const QString &SecondKey, const QString &Number,
                                     const QString &Description, QWidget *owner)
    : TDialogForm(owner), m_first(FirstKey), m_second(SecondKey), m_number(Number), m_description(Description)
{
    setObjectName(QStringLiteral("EShowPhoneNumber"));
    SetCaption(DialogCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto *layout = new QVBoxLayout(this);
    LabelNumber = new QLabel(Number, this);
    QFont big = LabelNumber->font();
    // The number is enlarged relative to the label's own font: 10 points become 18.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    LabelNumber->setFont(big);
    LabelNumber->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelDescription = new QLabel(Description, this);
    LabelDescription->setWordWrap(true);
    layout->addWidget(LabelNumber);
    layout->addWidget(LabelDescription);
    layout->addStretch(1);
    auto *row = new QHBoxLayout;
    ButtonDial = new QPushButton(QStringLiteral("Zadzwoń"), this);
    ButtonNote = new QPushButton(QStringLiteral("Stwórz notatkę"), this);
    ButtonCard = new QPushButton(QStringLiteral("Przejdź do &karty kontrah."), this);
    ButtonRequests = new QPushButton(QStringLiteral("Przejdź do &zgłoszeń kontrah."), this);
    ButtonClose = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {ButtonDial, ButtonNote, ButtonCard, ButtonRequests, ButtonClose})
        row->addWidget(b);
    layout->addLayout(row);
    // One key is enough for a note; the button is hidden only when both are empty.
    ButtonNote->setVisible(!FirstKey.isEmpty() || !SecondKey.isEmpty());
    connect(ButtonDial, &QPushButton::clicked, this, &TEShowPhoneNumber::Dial);
    connect(ButtonNote, &QPushButton::clicked, this, &TEShowPhoneNumber::CreateNote);
    // The action codes are shifted by AnswerResultBase, and Answer subtracts the same base again,
    // so both places must change together.
    connect(ButtonCard, &QPushButton::clicked, this, [this] { SetModalResult(AnswerResultBase + paCard); });
    connect(ButtonRequests, &QPushButton::clicked, this, [this] { SetModalResult(AnswerResultBase + paRequests); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { SetModalResult(AnswerResultBase + paClose); });
    setGeometry(10, 10, 572, 193);
}

int TEShowPhoneNumber::Answer() const
{
    const int answer = ModalResult() - AnswerResultBase;
    // Any result other than the card or requests codes, whatever closed the dialog, is answered as
    // paClose.
    return answer == paCard || answer == paRequests ? answer : paClose;
}

void TEShowPhoneNumber::Dial() { DialNumber(m_number, m_description); }

void TEShowPhoneNumber::CreateNote()
{
    // Without a first key the note is made for the logged-in person; the second key is passed on
    // as it is, even when empty.
    const QString first = m_first.isEmpty() ? LoggedOsobaGUID() : m_first;
    // The CRM window of the note comes in front of this one meanwhile.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    const QString title = PhoneNoteTitle(m_description, m_number);
    PhoneNotes()->CreateNote(title, first, m_second, QDateTime::currentDateTime(), PhoneNoteEventCode);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (isVisible())
        show();
}

int ShowPhoneNumber(const QString &FirstKey, const QString &SecondKey, const QString &Number, const QString &Description)
{
    TEShowPhoneNumber dialog(FirstKey, SecondKey, Number, Description);
    dialog.ShowModal();
    // The answer is read from the modal result, so it has to follow ShowModal.
    return dialog.Answer();
}
