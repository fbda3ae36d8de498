/*
 * Builds and runs the editor of a JPK_V7 declaration's declarative part. The constructor lays out
 * read-only positions and the user's own cells from two tables and binds them to the record's data
 * source; the form version decides which cells exist. BindData adds what binding alone does not
 * give: the period line and the visibility of the correction's reason. On saving, ApplyUpdates
 * first deals with an XML file already made, then stores the record, has the positions calculated
 * and shows the fresh values. The two toolbar actions prepare and show the records behind the
 * declaration.
 */
#include "tax/windows/declarations/EDekl_JPKV7.h"

#include "tax/declarations/DeclarationShells.h"
#include "tax/jpk/JpkStatement.h"

#include "controls/DBMemo.h"
#include "controls/JDBControls.h"
#include "core/Exceptions.h"
#include "records/DBEdit.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One row describes one control of the form. Plain character pointers let the table be constexpr;
// they become QString only when the controls are made. Field names go through fromLatin1, so they
// must stay within Latin-1.
struct TCell {
    const char *field;
    const char16_t *caption;
    bool mark;        // a check box stored 1 / 0
    // 0 means every version. P_540 with 202201 is left out of the 202010 form and shown in the
    // 202201 one.
    int fromVersion;  // the first version that has it
};

// The cells the user states, in the form's order.
constexpr TCell UserCells[] = {
    {"P_39", u"Poz. 39 - nadwyżka z poprz. deklaracji", false, 0},
    {"P_49", u"Poz. 49 - zakup kas do odliczenia", false, 0},
    {"P_50", u"Poz. 50 - zaniechanie poboru", false, 0},
    {"P_52", u"Poz. 52 - zakup kas do zwrotu", false, 0},
    {"P_54", u"Poz. 54 - do zwrotu na rachunek", false, 0},
    {"P_540", u" 15 dni", true, 202201},
    {"P_55", u" na rach. VAT", true, 0},
    {"P_56", u" 25 dni", true, 0},
    {"P_560", u" 40 dni", true, 202201},
    {"P_57", u" 60 dni", true, 0},
    {"P_58", u" 180 dni", true, 0},
    {"P_60", u"Poz. 60 - zwrot na poczet zobowiązań", false, 0},
    {"P_61", u"Poz. 61 - rodzaj zobowiązania", false, 0},
    {"P_63", u"art. 119 ustawy", true, 0},
    {"P_64", u"art. 120 ust. 4 lub 5 ustawy", true, 0},
    {"P_65", u"art. 122 ustawy", true, 0},
    {"P_66", u"art. 136 ustawy", true, 0},
    {"P_660", u"art.109b ustawy", true, 202201},
    {"P_67", u"art. 108d ustawy", true, 0},
    {"P_68", u"Poz. 68 - korekta podstawy (art. 89a)", false, 0},
    {"P_69", u"Poz. 69 - korekta podatku (art. 89a)", false, 0},
};

// The positions the server works out, shown as it stored them.
constexpr struct {
    const char *field;
    const char16_t *caption;
} ServerPositions[] = {
    {"P_10", u"Poz. 10 - dostawa zwolniona"},
    {"P_11", u"Poz. 11 - dostawa poza krajem"},
    {"P_13", u"Poz. 13 - dostawa 0%"},
    {"P_15", u"Poz. 15 - podstawa 5%"},
    {"P_16", u"Poz. 16 - podatek 5%"},
    {"P_17", u"Poz. 17 - podstawa 8%"},
    {"P_18", u"Poz. 18 - podatek 8%"},
    {"P_19", u"Poz. 19 - podstawa 23%"},
    {"P_20", u"Poz. 20 - podatek 23%"},
    {"P_21", u"Poz. 21 - dostawa WDT"},
    {"P_22", u"Poz. 22 - eksport"},
    {"P_23", u"Poz. 23 - nabycie WNT"},
    {"P_24", u"Poz. 24 - podatek od nabycia"},
    {"P_37", u"Poz. 37 - razem podstawa"},
    {"P_38", u"Poz. 38 - razem podatek należny"},
    {"P_42", u"Poz. 42 - nabycie pozostałe"},
    {"P_43", u"Poz. 43 - podatek naliczony"},
    {"P_48", u"Poz. 48 - razem do odliczenia"},
    {"P_51", u"Poz. 51 - podatek do wpłaty"},
    {"P_53", u"Poz. 53 - nadwyżka naliczonego"},
    {"P_62", u"Poz. 62 - do przeniesienia"},
};

}   // namespace

// Version should be 202010 or 202201. The title calls the first one form 1 and anything else form
// 2, while the cells are chosen by comparing the number itself.
TEDekl_JPKV7::TEDekl_JPKV7(int Version, QWidget *owner) : TEData(owner), m_version(Version)
{
    setObjectName(u"EDekl_JPKV7_%1"_s.arg(Version));
    const QString caption = u"Deklaracja JPK_V7 - część deklaracyjna (wzór %1)"_s.arg(Version == 202010 ? 1 : 2);
    SetCaption(caption);
    SetTitle(caption);
    AutoAppend = false;

    auto *outer = new QVBoxLayout(TabGeneral);
    LabelOkres = new QLabel(TabGeneral);
    LabelOkres->setObjectName(u"LabelOkres"_s);
    outer->addWidget(LabelOkres);
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns, 1);

    // The server's positions, left.
    auto *server = new QGroupBox(u"Wyliczone z ewidencji (po zapisie)"_s, TabGeneral);
    auto *serverGrid = new QFormLayout(server);
    serverGrid->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (const auto &p : ServerPositions) {
        auto *text = new TDBTextEx(server);
        text->SetDataSource(DS);
        text->SetDataField(QString::fromLatin1(p.field));
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setMinimumWidth(text->fontMetrics().averageCharWidth() * 12);
        // Kept by field name, so that a position's control can be found without searching the
        // widgets.
        Positions.insert(QString::fromLatin1(p.field), text);
        AddFormRow(serverGrid, QString::fromUtf16(p.caption), text);
    }
    auto *serverScroll = new QScrollArea(TabGeneral);
    // The scroll area takes over the group box as its child. With resizing on and the horizontal
    // bar off, the form follows the column's width, and long rows wrap instead of being cut.
    serverScroll->setWidget(server);
    serverScroll->setWidgetResizable(true);
    serverScroll->setFrameShape(QFrame::NoFrame);
    serverScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columns->addWidget(serverScroll, 1);

    // The user's cells, right.
    auto *own = new QGroupBox(u"Dane podatnika"_s, TabGeneral);
    auto *ownForm = new QFormLayout(own);
    ownForm->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (const TCell &c : UserCells) {
        // A cell newer than this form gets no control and no entry in Cells, so a lookup there
        // must allow for a missing field.
        if (c.fromVersion > Version)
            continue;
        const QString field = QString::fromLatin1(c.field);
        if (c.mark) {
            auto *box = new TDBInstantCheckBox(QString::fromUtf16(c.caption), own);
            box->SetDataSource(DS);
            box->SetDataField(field);
            // The column holds 1 and 0, so both texts have to match what is stored for the box to
            // show and write the right state.
            box->SetValueChecked(u"1"_s);
            box->SetValueUnchecked(u"0"_s);
            box->setObjectName(u"Check"_s + field);
            Cells.insert(field, box);
            // The check box carries its own caption and therefore fills the whole row; an edit
            // gets a separate label instead.
            ownForm->addRow(box);
        } else {
            auto *edit = new TDBEdit(own);
            edit->SetDataSource(DS);
            edit->SetDataField(field);
            edit->setObjectName(u"Edit"_s + field);
            edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 12);
            edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 18);
            Cells.insert(field, edit);
            AddFormRow(ownForm, QString::fromUtf16(c.caption), edit);
        }
    }
    auto *ownScroll = new QScrollArea(TabGeneral);
    ownScroll->setWidget(own);
    ownScroll->setWidgetResizable(true);
    ownScroll->setFrameShape(QFrame::NoFrame);
    ownScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columns->addWidget(ownScroll, 1);

    // The correction's reason and the contact, on the second page.
    auto *other = new QWidget(PageControl);
    other->setObjectName(u"TabDane"_s);
    auto *otherForm = new QFormLayout(other);
    // The label and the memo share one container so that BindData can show or hide them with a
    // single call.
    m_correction = new QWidget(other);
    auto *correction = new QVBoxLayout(m_correction);
    correction->setContentsMargins(0, 0, 0, 0);
    correction->addWidget(new QLabel(u"Uzasadnienie przyczyn złożenia korekty:"_s, m_correction));
    MemoPrzyczyna = new TDBMemo(m_correction);
    MemoPrzyczyna->SetDataSource(DS);
    MemoPrzyczyna->SetDataField(u"przyczyna_ORD_ZU"_s);
    correction->addWidget(MemoPrzyczyna);
    otherForm->addRow(m_correction);
    for (const auto &[field, title] :
         {std::pair{"tel_kontakt", u"Telefon kontaktowy:"}, std::pair{"email", u"E-mail:"}}) {
        auto *edit = new TDBEdit(other);
        edit->SetDataSource(DS);
        edit->SetDataField(QString::fromLatin1(field));
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 30);
        // The contact fields go into the same map as the numbered cells, under their column names.
        Cells.insert(QString::fromLatin1(field), edit);
        AddFormRow(otherForm, QString::fromUtf16(title), edit);
    }
    PageControl->addTab(other, u"Dane dodatkowe"_s);
    // The page added above goes to the end, so index 0 is still the page that came with the base
    // editor.
    PageControl->setTabText(0, u"Deklaracja"_s);
    ActionEwidSprzedaz = new QAction(u"Przeglądanie ewid. sprzedaż."_s, this);
    ActionEwidSprzedaz->setObjectName(u"ActionEwidSprzedaz"_s);
    ActionEwidZakup = new QAction(u"Przeglądanie ewid. zakup."_s, this);
    ActionEwidZakup->setObjectName(u"ActionEwidZakup"_s);
    // The argument selects the records: 1 for sales, 2 for purchases. The same number is used both
    // to prepare the data and to show it.
    connect(ActionEwidSprzedaz, &QAction::triggered, this, [this] { showRecords(1); });
    connect(ActionEwidZakup, &QAction::triggered, this, [this] { showRecords(2); });
    ToolBarOper2->addSeparator();
    ToolBarOper2->addAction(ActionEwidSprzedaz);
    ToolBarOper2->addAction(ActionEwidZakup);
    resize(980, 600);
}

// Also called by ApplyUpdates after a save, so it must be safe to repeat: it only sets texts and
// visibility and creates nothing.
void TEDekl_JPKV7::BindData()
{
    TEData::BindData();
    TDataSet *ds = DS->DataSet();
    // Without an open data set the period line and the reason's visibility stay as they were.
    if (!ds || !ds->Active())
        return;
    // A column missing from the record reads as 0, which the tests below treat as a monthly first
    // filing.
    const auto value = [ds](const char *name) {
        TField *f = ds->FindField(QString::fromLatin1(name));
        return f ? f->AsInteger() : 0;
    };
    const bool quarterly = value("RodzajDekl") == 2;
    // Month 5 of 2024 with purpose 2 gives "Okres: miesiąc 5/2024 r." followed by "Korekta
    // deklaracji". The fourth placeholder is filled with an empty text so that it does not appear
    // in the label.
    LabelOkres->setText(u"Okres: %1 %2 r.   %3   %4"_s.arg(quarterly ? u"miesiąc (deklaracja kwartalna)"_s : u"miesiąc"_s)
                            .arg(u"%1/%2"_s.arg(value("miesiac")).arg(value("rok")))
                            .arg(value("CelZlozenia") == 2 ? u"Korekta deklaracji"_s : u"Złożenie deklaracji"_s)
                            .arg(QString()));
    m_correction->setVisible(value("CelZlozenia") == 2);
}

// Prepares the records on the server under a busy window and then opens the verification view on
// them. If the preparation fails, the view is not opened.
void TEDekl_JPKV7::showRecords(int part)
{
    IBusyWindow &busy = Screen().Busy();
    try {
        busy.ShowBusyTitle(u"Pobieranie danych"_s);
        PrepareJpkV7Records(VarToStr(Key()), part);
        busy.CloseBusy();
    } catch (const Exception &e) {
        // The busy window is closed before the message, as it is before the view on the normal
        // path, so it does not stay up over a window waiting for the user.
        busy.CloseBusy();
        ScreenError(e.Message());
        return;
    }
    ShowJPKV7Verification(u"Raport jpkv7"_s, part);
}

// Saves in a fixed order: a file already made is removed, the record is stored, and only then are
// the positions calculated, since the calculation is given just the key and the version and not
// the edited values. A refusal or an exception returns false and clears AgreeClose.
bool TEDekl_JPKV7::ApplyUpdates()
{
    const QString guid = VarToStr(Key());
    try {
        // A generated or signed file no longer says what the declaration
        // says: it goes before the change is saved.
        if (m_version == 202201) {
            // Only the statuses CREATE and SIGN lead to the question; with any other one the save
            // goes straight on. The 202010 form does not ask at all.
            const QString status = DeclarationEStatus(guid);
            if (status == u"CREATE"_s || status == u"SIGN"_s) {
                if (!ScreenQuestion(u"UWAGA! Dokument ma już stworzony plik XML.\rPrzed zapisem plik musi zostać "
                                    "usunięty.\rCzy usunąć istniejący plik XML?"_s,
                                    false)) {
                    // Keeping the file means giving up this save: nothing has been stored or
                    // removed at this point.
                    ScreenWarning(NotSavedMessage);
                    AgreeClose = false;
                    return false;
                }
                DropUnsentVersions(guid);
                ScreenInfo(u"Po wyjściu z okna edycji konieczne jest ponowne wygenerowanie deklaracji!"_s);
            }
        }
        // When the base editor does not save, the calculation is skipped and the positions stay as
        // they are.
        if (!TEData::ApplyUpdates())
            return false;
        CalculateJpkV7(guid, m_version);
        // The editor may run without a browse shell. When there is one, the record is read again
        // so that the calculated positions reach the bound controls, and BindData then renews the
        // period line.
        if (TPersistentDataSetBrowseShell *browse = BrowseShell())
            browse->RefreshRecord();
        BindData();
        return true;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        AgreeClose = false;
        return false;
    }
}
