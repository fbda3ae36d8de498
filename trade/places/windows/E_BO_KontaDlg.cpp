/*
 * Asks which extra groups of accounts go into the opening balance of a new period and turns the
 * ticks into one text. ChooseOpeningBalanceAccounts builds the dialog, presets a single check box
 * from the settings, runs it and reads Options after OK, while the dialog still exists. The other
 * three boxes start unchecked each time, and the choice is not written back to the settings here.
 */
#include "trade/places/windows/E_BO_KontaDlg.h"

#include "settings/RegKelt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEBO_KontaDlg::TEBO_KontaDlg(const QString &Info, bool OffBalance, QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(u"EBO_KontaDlg"_s);
    SetCaption(u"Kreowanie BO na nowy okres"_s);
    QWidget *area = ContentArea();
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(12, 8, 12, 8);
    auto *text = new QLabel(
        u"Salda kont na koniec zamykanego okresu zostają zapisane jako \nBILANS OTWARCIA dla zapisów nowego okresu."_s,
        area);
    layout->addWidget(text);
    LInfo = new QLabel(Info, area);
    LInfo->setObjectName(u"LInfo"_s);
    LInfo->setWordWrap(true);
    layout->addWidget(LInfo);
    auto *box = new QGroupBox(u"Przy kreowaniu uwzględniaj konta:"_s, area);
    auto *boxLayout = new QVBoxLayout(box);
    CBPozabilans = new QCheckBox(u"Konta pozabilansowe"_s, box);
    CBPozabilans->setObjectName(u"CBPozabilans"_s);
    CBKonta47 = new QCheckBox(u"Konta \"4\" i \"7\""_s, box);
    CBKonta47->setObjectName(u"CBKonta47"_s);
    CBKonta5 = new QCheckBox(u"Konta \"5\""_s, box);
    CBKonta5->setObjectName(u"CBKonta5"_s);
    CBKonta9 = new QCheckBox(u"Konta \"9\""_s, box);
    CBKonta9->setObjectName(u"CBKonta9"_s);
    for (QCheckBox *check : {CBPozabilans, CBKonta47, CBKonta5, CBKonta9})
        boxLayout->addWidget(check);
    layout->addWidget(box);
    layout->addStretch();
    CBPozabilans->setChecked(OffBalance);
    SetDialogWidth(460);
}

// With CBPozabilans and CBKonta5 checked the result is "POZABILANS;Z5"; join adds no separator at
// either end, so a single code stands alone.
QString TEBO_KontaDlg::Options() const
{
    QStringList codes;
    if (CBPozabilans->isChecked())
        codes << u"POZABILANS"_s;
    if (CBKonta47->isChecked())
        codes << u"Z47"_s;
    if (CBKonta5->isChecked())
        codes << u"Z5"_s;
    if (CBKonta9->isChecked())
        codes << u"Z9"_s;
    return codes.join(u';');
}

bool ChooseOpeningBalanceAccounts(const QString &Info, QString &Options)
{
    IRegKelt *settings = RegKelt();
    // Without a settings object the condition stops at the null pointer and the box starts
    // unchecked.
    TEBO_KontaDlg dialog(Info,
                         settings && settings->ReadBool(u"KreujBONaNowyOkresZPozabilansowe"_s, false, u"FK"_s));
    // On cancel Options keeps what the caller had in it. An empty text together with true is a
    // valid answer, so only the return value tells the two apart.
    if (!dialog.Execute())
        return false;
    Options = dialog.Options();
    return true;
}
