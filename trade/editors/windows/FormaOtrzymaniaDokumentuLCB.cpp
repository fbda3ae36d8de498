/*
 * Puts a labelled drop-down of document statuses on a header and reports the user's pick to the
 * host through OnChosen. The host fills the list for an operation group and sets the current
 * value, and the widget itself writes nothing to the header.
 */
#include "trade/editors/windows/FormaOtrzymaniaDokumentuLCB.h"

#include "trade/editors/FormaOtrzymania.h"
#include "trade/editors/windows/DataSetChoiceBox.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "services/ScreenApplication.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

TFormaOtrzymaniaDokumentuLCB::TFormaOtrzymaniaDokumentuLCB(QWidget *parent)
    : QWidget(parent), Label(new QLabel(u"Forma otrzymania dok"_s, this)), DBEFOD(new TDataSetChoiceBox(this))
{
    setObjectName(u"FormaOtrzymaniaDokumentuLCB"_s);
    DBEFOD->setObjectName(u"DBEFOD"_s);
    Label->setBuddy(DBEFOD);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label);
    layout->addWidget(DBEFOD, 1);
    // The list drops down wide enough for long texts.
    DBEFOD->view()->setMinimumWidth(500);
    // QComboBox emits activated only when the user picks a row, so a value set from code is not
    // sent back to the host.
    connect(DBEFOD, &QComboBox::activated, this, [this](int i) {
        if (OnChosen)
            OnChosen(DBEFOD->KeyAt(i));
    });
}

void TFormaOtrzymaniaDokumentuLCB::LoadStatuses(int Grupaoper)
{
    // Emptied before the read, so that a failed read cannot leave the previous group's statuses on
    // offer.
    DBEFOD->SetRows(nullptr, u"DisplayValue"_s, u"Value"_s);
    try {
        DBEFOD->SetRows(FormaOtrzymania::OpenStatuses(Grupaoper), u"DisplayValue"_s, u"Value"_s);
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

void TFormaOtrzymaniaDokumentuLCB::SetCurrentValue(const QString &Value) { DBEFOD->SetCurrentKey(Value); }
