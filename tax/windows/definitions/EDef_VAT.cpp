/*
 * Builds one data-bound form out of a description: a caption, explanatory lines and groups of
 * register fields. The two editors differ in the description they hand to the shared constructor,
 * which makes the date editor and a combo per field, bound to DS. The combos are kept by field
 * name so that SetRegisters can give them the same entries, and the event filter installed on them
 * turns Delete into a choice of the first, blank entry.
 */
#include "tax/windows/definitions/EDef_VAT.h"

#include "tax/D_eDeklaracje.h"

#include "controls/DBKeyCombo.h"
#include "controls/JDBControls.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Static because the constructor passes its result to the base class before this object is built.
// The first string of each pair is bound as a field name of the definition's dataset, so it must
// match that dataset.
TDefDescription TEDef_VAT27::Description()
{
    return {u"Parametryzacja danych do deklaracji VAT-27"_s,
            {u"Dla faktur z pozycjami do informacji o świadczonych usługach wchodzą wszystkie pozycje usługowe z "
             "wszystkich wybranych poniżej rejestrów."_s,
             u"Dla faktur z pozycjami do informacji o dostawach towarów wchodzą wszystkie pozycje towarowe z wszystkich "
             "wybranych poniżej rejestrów."_s,
             u"Dla faktur bezpozycyjnych (np. wewnętrznych) przydzielenie do grupy odbędzie się według poniższego "
             "podziału:"_s},
            {{u"Informacja o dostawach towarów"_s, {{u"RV_id_T1"_s, u"Rejestr 1:"_s}, {u"RV_id_T2"_s, u"Rejestr 2:"_s}}},
             {u"Informacja o świadczonych usługach"_s, {{u"RV_id_U1"_s, u"Rejestr 1:"_s}, {u"RV_id_U2"_s, u"Rejestr 2:"_s}}}}};
}

TDefDescription TEDef_VAT_UE::Description()
{
    return {u"Parametryzacja danych do deklaracji VAT-UE"_s,
            {},
            {{u"Informacja o wewnątrzwsp. dostawach towarów"_s,
              {{u"RV_id_WDT_1"_s, u"Rejestr 1:"_s}, {u"RV_id_WDT_2"_s, u"Rejestr 2:"_s}}},
             {u"Informacja o wewnątrzwsp. dostawach towarów - trójstronne"_s, {{u"RV_id_WDT_T"_s, u"Rejestr:"_s}}},
             {u"Informacja o wewnątrzwsp. nabyciach towarów"_s,
              {{u"RV_id_WNT_1"_s, u"Rejestr 1:"_s}, {u"RV_id_WNT_2"_s, u"Rejestr 2:"_s}}},
             {u"Informacja o wewnątrzwsp. nabyciach towarów - trójstronne"_s, {{u"RV_id_WNT_T"_s, u"Rejestr:"_s}}},
             {u"Informacja o wewnątrzwsp. świadczeniu usług"_s,
              {{u"RV_id_USL_UE_1"_s, u"Rejestr 1:"_s}, {u"RV_id_USL_UE_2"_s, u"Rejestr 2:"_s},
               {u"RV_id_USL_UE_3"_s, u"Rejestr 3:"_s}}}}};
}

TEDefVatRegisters::TEDefVatRegisters(const TDefDescription &Description, QWidget *owner) : TEData(owner)
{
    // The object name follows the caption's text: without "VAT-UE" in it the form is named
    // EDef_VAT27, so rewording a caption can change the name.
    setObjectName(Description.Caption.contains(u"VAT-UE"_s) ? u"EDef_VAT_UE"_s : u"EDef_VAT27"_s);
    SetCaption(Description.Caption);
    SetTitle(Description.Caption);
    AutoAppend = false;
    // The parts scroll on a small screen or at a large font.
    auto *outer = new QVBoxLayout(TabGeneral);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(TabGeneral);
    scroll->setObjectName(u"ScrollParts"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    scroll->setWidget(page);
    outer->addWidget(scroll);
    auto *column = new QVBoxLayout(page);
    auto *head = new QFormLayout;
    head->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    EditDateFrom = new TJDBDateEdit(page);
    EditDateFrom->setObjectName(u"EditDateFrom"_s);
    EditDateFrom->SetDataSource(DS);
    EditDateFrom->SetDataField(u"DateFrom"_s);
    EditDateFrom->setMinimumWidth(EditDateFrom->fontMetrics().averageCharWidth() * 16);
    AddFormRow(head, u"Obowiązuje od dnia:"_s, EditDateFrom);
    column->addLayout(head);
    for (const QString &line : Description.Explanation) {
        auto *label = new QLabel(line, page);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    for (const TDefPart &part : Description.Parts) {
        auto *box = new QGroupBox(part.Caption, page);
        auto *form = new QFormLayout(box);
        for (const TDefRegisterField &f : part.Fields) {
            auto *combo = new TDBKeyCombo(box);
            combo->setObjectName(u"Combo"_s + f.Field);
            combo->SetDataSource(DS);
            combo->SetDataField(f.Field);
            combo->setMinimumContentsLength(30);
            // The width comes from the 30-character minimum above and not from the longest
            // register name, so long names do not widen the form.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setToolTip(ClearHint);
            combo->installEventFilter(this);
            AddFormRow(form, f.Label, combo);
            // The field name is the key, so a field listed twice would keep only its last combo
            // here and leave the earlier one without entries.
            Registers.insert(f.Field, combo);
        }
        column->addWidget(box);
    }
    auto *hint = new QLabel(ClearHint, page);
    hint->setEnabled(false);
    column->addWidget(hint);
    column->addStretch(1);
    // Without the module the combos have no entries until SetRegisters is called.
    if (TDeDeklaracje *module = DeDeklaracje())
        SetRegisters(module->VatRegisters());
    // VAT-27 has two parts and opens 480 high; VAT-UE has five and opens 620 high.
    resize(640, Description.Parts.size() > 2 ? 620 : 480);
}

void TEDefVatRegisters::SetRegisters(const QList<QPair<QString, QString>> &Entries)
{
    // The blank entry must stay at index 0, which eventFilter picks to clear a combo. Registers 5
    // and 8 give the keys 0, 5, 8.
    QList<QPair<QString, QString>> all{{u"0"_s, QString()}};
    all += Entries;
    for (TDBKeyCombo *combo : std::as_const(Registers))
        combo->SetEntries(all);
}

bool TEDefVatRegisters::eventFilter(QObject *watched, QEvent *event)
{
    // Delete empties the register cell.
    if (auto *combo = qobject_cast<TDBKeyCombo *>(watched);
        combo && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        combo->setCurrentIndex(0);
        // Qt emits activated for a user's choice and not for setCurrentIndex, so it is sent by
        // hand to make the clearing count as one.
        emit combo->activated(0);
        return true;
    }
    return TEData::eventFilter(watched, event);
}
