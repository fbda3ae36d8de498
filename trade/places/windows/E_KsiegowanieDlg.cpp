/*
 * Builds the small form that asks which ledger lines to post and for which dates, and gives the
 * answers back through its getters. The constructor fixes the form's shape once: Range decides
 * whether a start date field exists beside the end date. The getters read the widgets directly, so
 * they need the dialog to be still alive.
 */
#include "trade/places/windows/E_KsiegowanieDlg.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QDateEdit *postingDateEdit(QWidget *Parent, const QString &Name, const QDate &Date)
{
    // A default-constructed QDate is not valid, so a caller with no earlier date to offer gets
    // today in the field.
    auto *edit = new QDateEdit(Date.isValid() ? Date : QDate::currentDate(), Parent);
    edit->setObjectName(Name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(u"yyyy-MM-dd"_s);
    return edit;
}
}   // namespace

TEKsiegowanieDlg::TEKsiegowanieDlg(bool Range, const QDate &From, const QDate &To, QWidget *owner)
    : TEOkCancelDlg(owner), EOdDaty(nullptr)
{
    setObjectName(u"EKsiegowanieDlg"_s);
    SetCaption(u"Ksiegowanie"_s);
    QWidget *area = ContentArea();
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(12, 8, 12, 8);
    auto *box = new QGroupBox(u" Księgowane będą... "_s, area);
    auto *boxLayout = new QHBoxLayout(box);
    RBWybrane = new QRadioButton(u"wybrane dekrety"_s, box);
    RBWybrane->setObjectName(u"RBWybrane"_s);
    RBWszystkie = new QRadioButton(u"wszystkie"_s, box);
    RBWszystkie->setObjectName(u"RBWszystkie"_s);
    // Radio buttons in one parent exclude each other, so exactly one answer is set from the start
    // and Chosen needs to look at this button alone.
    RBWybrane->setChecked(true);
    boxLayout->addWidget(RBWybrane);
    boxLayout->addWidget(RBWszystkie);
    boxLayout->addStretch();
    layout->addWidget(box);
    auto *dates = new QHBoxLayout;
    if (Range) {
        auto *from = new QFormLayout;
        EOdDaty = postingDateEdit(area, u"EOdDaty"_s, From);
        from->addRow(u"Od daty"_s, EOdDaty);
        dates->addLayout(from);
    }
    auto *to = new QFormLayout;
    EDoDaty = postingDateEdit(area, u"EDoDaty"_s, To);
    to->addRow(u"Do daty"_s, EDoDaty);
    dates->addLayout(to);
    dates->addStretch();
    layout->addLayout(dates);
    layout->addStretch();
    SetDialogWidth(490);
}

bool TEKsiegowanieDlg::Chosen() const { return RBWybrane->isChecked(); }
// The null date stands for "no lower limit was asked for"; To needs no such test because its field
// is created in both shapes.
QDate TEKsiegowanieDlg::From() const { return EOdDaty ? EOdDaty->date() : QDate(); }
QDate TEKsiegowanieDlg::To() const { return EDoDaty->date(); }
