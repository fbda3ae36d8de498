/*
 * Shows a small modal dialog with a memo and an editable list, and hands both texts back through a
 * replaceable function. AskReturnRemarks calls whatever the hook holds at that moment; the default
 * creates the dialog, runs it and writes the caller's strings only after OK.
 */
#include "trade/registers/windows/F_UwagiDoZW.h"

#include "dictionaries/slowniki/windows/DBPlacesMembers.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

TFUwagiDoZW::TFUwagiDoZW(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(u"FUwagiDoZW"_s);
    setWindowTitle(Caption);
    auto *grid = new QGridLayout(ContentArea());
    auto *uwagi = new QLabel(u" Uwagi:   "_s, ContentArea());
    MemoUwagi = new QPlainTextEdit(ContentArea());
    MemoUwagi->setObjectName(u"MemoUwagi"_s);
    // Tab moves on to the reason instead of putting a tab character in the remarks.
    MemoUwagi->setTabChangesFocus(true);
    uwagi->setBuddy(MemoUwagi);
    auto *powod = new QLabel(u" Powód korekty   "_s, ContentArea());
    CBPowod = new QComboBox(ContentArea());
    CBPowod->setObjectName(u"CBPowod"_s);
    CBPowod->setEditable(true);
    // A typed reason is returned as text but is not added to the list.
    CBPowod->setInsertPolicy(QComboBox::NoInsert);
    powod->setBuddy(CBPowod);
    grid->addWidget(uwagi, 0, 0, Qt::AlignTop);
    grid->addWidget(MemoUwagi, 0, 1);
    grid->addWidget(powod, 1, 0);
    grid->addWidget(CBPowod, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The reasons of the correction-reasons dictionary, in its order.
    if (TDBPlacesSlowniki *place = PlaceSlowniki(TDBPlacesPowodyKor::PlaceId)) {
        // The cast relies on the place under this id giving this interface; without a place or an
        // interface the list stays empty and a reason can still be typed.
        if (auto *reasons = static_cast<IDBPlacesPowodyKor *>(place->GetExtraInterface())) {
            QStringList names;
            reasons->FillReasonNames(names);
            CBPowod->addItems(names);
        }
    }
    // No entry is preselected, so pressing OK at once gives an empty reason and not the first one
    // of the dictionary.
    CBPowod->setCurrentIndex(-1);
    SetDialogWidth(420);
    SetContentHeight(180);
}

std::function<bool(QString &, QString &)> &AskReturnRemarksHook()
{
    // The reference leads to one static object, so an assignment holds for later calls too. It
    // must stay callable: calling an empty std::function throws.
    static std::function<bool(QString &, QString &)> hook = [](QString &Remarks, QString &Reason) {
        TFUwagiDoZW dialog;
        if (!dialog.Execute())
            return false;
        Remarks = dialog.MemoUwagi->toPlainText();
        Reason = dialog.CBPowod->currentText();
        return true;
    };
    return hook;
}

bool AskReturnRemarks(QString &Remarks, QString &Reason) { return AskReturnRemarksHook()(Remarks, Reason); }
