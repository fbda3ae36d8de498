/*
 * Edits the record of one GUS workplace, with its fields bound to the data source DS. The
 * constructor builds the controls and fills the city and commune lists; chooseCity lets the user
 * pick a city from the register and then reads the city list again. On saving, ApplyUpdates posts
 * the typed values, checks the row and passes control to the base class only when nothing is
 * refused. The checks read the dataset and not the controls, so posting has to come first.
 */
#include "parties/persons/windows/EDekl_Oddzialy.h"

#include "parties/persons/PersonLookups.h"

#include "controls/DBKeyCombo.h"
#include "controls/JDBControls.h"
#include "controls/PostalCodeEdit.h"
#include "records/DBEdit.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "core/DateTime.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A combo's list as wide as its widest entry, the closed combo as wide as
// Chars characters.
void fitCombo(TDBKeyCombo *combo, const QList<QPair<QString, QString>> &entries, int chars)
{
    // With this policy the closed combo takes its width from the character count, so one long
    // entry can't stretch the form. The list that drops down is sized apart from it, below.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(chars);
    int widest = 0;
    for (const auto &entry : entries)
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(entry.second));
    // Four average characters are added as a margin beside the widest text. With no entries the
    // widest is 0 and just that margin remains as the minimum.
    combo->view()->setMinimumWidth(widest + combo->fontMetrics().averageCharWidth() * 4);
}

}   // namespace

TEDekl_Oddzialy::TEDekl_Oddzialy(QWidget *owner) : TEData(owner)
{
    setObjectName(u"EDekl_Oddzialy"_s);
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    // The form scrolls where a large font makes it taller than the screen.
    auto *scroll = new QScrollArea(TabGeneral);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    scroll->setWidget(page);
    auto *outer = new QVBoxLayout(TabGeneral);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // The edits are children of the scrolled page, not of the tab, so that they move with it.
    const auto edit = [this, page](const QString &field, int chars) { return NewDBEdit(page, DS, field, QString(), chars); };
    // Made in the order the form shows them, which Tab follows.
    EditNazwaSkrocona = edit(u"nazwa_skrocona"_s, 36);
    EditNazwa = edit(u"nazwa"_s, 56);
    EditUlica = edit(u"ulica"_s, 40);
    EditNrDomu = edit(u"nr_domu"_s, 10);
    EditKodPocztowy = new TPostalCodeEdit(page);
    EditKodPocztowy->SetDataSource(DS);
    EditKodPocztowy->SetDataField(u"kod_pocztowy"_s);
    ComboMiejscowosc = new TDBKeyCombo(page);
    ComboMiejscowosc->setObjectName(u"ComboMiejscowosc"_s);
    ComboMiejscowosc->SetDataSource(DS);
    ComboMiejscowosc->SetDataField(u"miejscowosc"_s);
    BtnMiejscowosc = new QToolButton(page);
    BtnMiejscowosc->setObjectName(u"BtnMiejscowosc"_s);
    BtnMiejscowosc->setText(u"..."_s);
    BtnMiejscowosc->setToolTip(u"Wybór miejscowości z kartoteki miast"_s);
    // The button shows only where a place is registered under CitiesPlace; without one there is
    // nothing to choose from.
    BtnMiejscowosc->setVisible(PlaceSlowniki(CitiesPlace) != nullptr);
    connect(BtnMiejscowosc, &QToolButton::clicked, this, [this] { chooseCity(); });
    // The postal code is made before the combo, so this link can be set only once both exist.
    EditKodPocztowy->SetNextFocus(ComboMiejscowosc);
    EditSymbol = edit(u"symbol"_s, 12);
    EditNIP = edit(u"NIP"_s, 14);
    EditREGON = edit(u"REGON"_s, 16);
    EditDataRozp = new TJDBDateEdit(page);
    EditDataRozp->setObjectName(u"EditDataRozp"_s);
    EditDataRozp->SetDataSource(DS);
    EditDataRozp->SetDataField(u"data_rozp"_s);
    ComboGmina = new TDBKeyCombo(page);
    ComboGmina->setObjectName(u"ComboGmina"_s);
    ComboGmina->SetDataSource(DS);
    ComboGmina->SetDataField(u"gminaGUID"_s);

    auto *cityRow = new QWidget(page);
    auto *cityLayout = new QHBoxLayout(cityRow);
    cityLayout->setContentsMargins(0, 0, 0, 0);
    cityLayout->addWidget(ComboMiejscowosc, 1);
    cityLayout->addWidget(BtnMiejscowosc);

    auto *form = new QFormLayout(page);
    AddFormRow(form, u"Nazwa &skrócona:"_s, EditNazwaSkrocona);
    AddFormRow(form, u"&Nazwa:"_s, EditNazwa);
    AddFormRow(form, u"&Ulica:"_s, EditUlica);
    AddFormRow(form, u"Nr &domu:"_s, EditNrDomu);
    AddFormRow(form, u"&Kod poczt.:"_s, EditKodPocztowy);
    AddFormRow(form, u"&Miejscowość:"_s, cityRow, ComboMiejscowosc);
    AddFormRow(form, u"S&ymbol:"_s, EditSymbol);
    AddFormRow(form, u"N&IP:"_s, EditNIP);
    AddFormRow(form, u"&REGON:"_s, EditREGON);
    AddFormRow(form, u"Data &rozp. działaln.: "_s, EditDataRozp);
    AddFormRow(form, u"&Gmina:"_s, ComboGmina);
    // Within this class the communes are filled just here, while the cities are filled again after
    // each choice in chooseCity.
    SetCities(PersonDictionaryEntries(TPersonDictionary::Cities));
    SetCommunes(PersonDictionaryEntries(TPersonDictionary::GusCommunes));
    resize(640, 420);
}

void TEDekl_Oddzialy::SetCities(const QList<QPair<QString, QString>> &Entries)
{
    ComboMiejscowosc->SetEntries(Entries);
    fitCombo(ComboMiejscowosc, Entries, 32);
}

void TEDekl_Oddzialy::SetCommunes(const QList<QPair<QString, QString>> &Entries)
{
    ComboGmina->SetEntries(Entries);
    fitCombo(ComboGmina, Entries, 40);
}

void TEDekl_Oddzialy::chooseCity()
{
    TDBPlacesSlowniki *place = PlaceSlowniki(CitiesPlace);
    TDataSet *row = DS->DataSet();
    // No dataset, a closed one or one without the city column all end in a null field, and the
    // method then returns without opening the register.
    TField *city = row && row->Active() ? row->FindField(u"miejscowosc"_s) : nullptr;
    if (!place || !city)
        return;
    // When the choice returns false, neither the city list nor the post below is reached.
    if (!place->GUI_ChoiceForFieldByKey(city, u"idn"_s, QString()))
        return;
    // A city added in the register's window is offered from now on too.
    SetCities(PersonDictionaryEntries(TPersonDictionary::Cities));
    PostData();
}

void TEDekl_Oddzialy::AfterShowData()
{
    TEData::AfterShowData();
    PageControl->setCurrentIndex(0);
    // The zero timer runs once control is back in the event loop, so the focus set here comes
    // after whatever the showing itself does with it. The state is read at that moment, not when
    // the timer is set. Giving this as the context drops the call if the editor is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        if (TDataSet *ds = DS->DataSet(); ds && ds->State() == dsInsert)
            EditNazwaSkrocona->setFocus();
    });
}

bool TEDekl_Oddzialy::ApplyUpdates()
{
    // Puts the values still held in the controls into the row, which the checks below read.
    PostData();
    TDataSet *row = DS->DataSet();
    // Without a current row there is nothing to check, and the base class decides alone.
    if (row && row->Active() && !row->IsEmpty()) {
        const auto empty = [row](const char *name) {
            // Trimming makes a name of three blanks count as missing.
            return row->FieldByName(QString::fromLatin1(name))->AsString().trimmed().isEmpty();
        };
        const TField *start = row->FieldByName(u"data_rozp"_s);
        // An empty date passes, as it is optional. 2013-03-31 is early and refused, while
        // 2013-04-01 equals FirstStartDay and passes.
        const bool early = !start->IsNull() && DateTimeToQDate(start->AsDateTime()) < FirstStartDay;
        // The first failing check wins, in the order name, commune, city, date. A branch with
        // neither name nor city is told about the name alone, and about the city at the next
        // attempt. A city key of 0 counts as no city.
        const QString refusal = empty("nazwa")                                ? NoNameMessage
            : empty("gminaGUID")                                              ? NoCommuneMessage
            : row->FieldByName(u"miejscowosc"_s)->AsInteger() == 0            ? NoCityMessage
            : early                                                           ? EarlyStartMessage
                                                                              : QString();
        if (!refusal.isEmpty()) {
            // The messages end in a comma because NotSavedLine continues the sentence on the next
            // line.
            ScreenError(refusal + u'\n' + NotSavedLine);
            // Clearing AgreeClose along with returning false is what keeps the editor open with
            // the typed values.
            AgreeClose = false;
            return false;
        }
    }
    return TEData::ApplyUpdates();
}
