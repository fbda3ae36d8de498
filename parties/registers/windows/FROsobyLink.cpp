#include "parties/registers/windows/FROsobyLink.h"

#include "parties/registers/windows/EChoiceOsoby.h"

#include "parties/persons/ChoiceOsoby.h"
#include "parties/persons/CrmLinks.h"
#include "parties/persons/PersonRecord.h"
#include "parties/registers/windows/DBPlacesGrupyHR.h"
#include "parties/registers/windows/DBPlacesHR.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Two decimals with the program's thousands separator ("1 234,50").
QString linkNumberText(double value) { return FormatFloat(u"#,##0.00"_s, value); }

// A number typed with "," or "." and blanks between the thousands.
bool linkReadNumber(const QString &text, double &value)
{
    QString plain = text.trimmed();
    plain.remove(u' ').remove(QChar(0x00A0));
    plain.replace(u',', u'.');
    bool ok = false;
    value = plain.toDouble(&ok);
    return ok;
}

}   // namespace

TFROsobyLink::TFROsobyLink(QWidget *owner)
    : TFrame(owner), CaptionLabel(new QLabel(u"-"_s, this)), Grid(new TGridList(this)), ButtonPanel(new QWidget(this)),
      m_links(std::make_unique<TCrmUsrLinks>()), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"FROsobyLink"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QFont bold = CaptionLabel->font();
    bold.setBold(true);
    CaptionLabel->setFont(bold);
    column->addWidget(CaptionLabel);
    auto *row = new QHBoxLayout;
    Grid->SetOption(dgRowSelect, true);
    Grid->SetEmptyText(u"Brak wyznaczonych osób lub grup"_s);
    m_source->SetDataSet(m_links->DataSet());
    Grid->SetDataSource(m_source.get());
    // Groups bold.
    Grid->OnGetCellParams = [](TGridList *grid, TField *, QColor &, QFont &font) {
        TDataSet *ds = grid->DataSet();
        font.setBold(ds && ds->FieldByName(u"rodzaj"_s)->AsInteger() == orGroup);
    };
    TClientDataSet *ds = m_links->DataSet();
    ds->FieldByName(u"w_terminarzu"_s)->OnGetText = [](TField *f, QString &text, bool) {
        text = f->AsInteger() != 0 ? u"Terminarz"_s : u" "_s;
    };
    ds->FieldByName(u"stawka_h"_s)->OnGetText = [](TField *f, QString &text, bool display) {
        text = display ? linkNumberText(f->AsFloat()) + u" /h"_s : linkNumberText(f->AsFloat());
    };
    ds->FieldByName(u"wydajnosc"_s)->OnGetText = [](TField *f, QString &text, bool display) {
        text = display ? linkNumberText(f->AsFloat()) + u" %"_s : linkNumberText(f->AsFloat());
    };
    row->addWidget(Grid, 1);
    auto *buttons = new QVBoxLayout(ButtonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto make = [this, buttons](const QString &text, const char *name) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        addAction(a);
        auto *b = new QToolButton(ButtonPanel);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        buttons->addWidget(b);
        return a;
    };
    ActionAdd = make(u"Dodaj osobę"_s, "ActionAdd");
    ActionAdd->setShortcut(QKeySequence(Qt::Key_Insert));
    ActionAdd->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ActionChange = make(u"Zmień osobę"_s, "ActionChange");
    ActionDelete = make(u"&Usuń osobę"_s, "ActionDelete");
    ActionDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    ActionDelete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ActionRates = make(u"Stawki i wydajność"_s, "ActionRates");
    ActionPlanner = make(u"Ustaw \"widoczne w terminarzu\""_s, "ActionPlanner");
    ActionPlanner->setCheckable(true);
    ActionShowGroup = make(u"Pokaż pozycje z grupy"_s, "ActionShowGroup");
    buttons->addStretch();
    row->addWidget(ButtonPanel);
    column->addLayout(row, 1);

    connect(ActionAdd, &QAction::triggered, this, [this] {
        TChoiceOsoby choice;
        TOsobaPoziomItem &item = choice.AddLevel(GetMode());
        item.Caption = m_caption;
        item.Persons = m_links->PersonsOfLevel(GetMode());
        item.PseudoAllowed = CrmObjectIsTemplate(m_links->CommisionGUID);
        if (!ChoosePersons(choice))
            return;
        m_links->SyncLevel(GetMode(), choice.Item(0).Persons);
        updateActions();
    });
    connect(ActionChange, &QAction::triggered, this, [this] {
        TClientDataSet *links = m_links->DataSet();
        if (links->IsEmpty())
            return;
        const QString person = links->FieldByName(u"osoba"_s)->AsString();
        if (links->FieldByName(u"rodzaj"_s)->AsInteger() == orGroup) {
            if (TDBPlacesGrupyHR *groups = PlaceGrupyHR())
                groups->GUI_Edit(Variant(person), pemEdit, Variant(), 0);
            return;
        }
        TDBPlacesHR *place = PlaceHR();
        Variant key(person);
        if (!place || !place->GUI_Choice(key, u"Wybierz nową osobę..."_s) || VarToStr(key).isEmpty())
            return;
        const int level = links->FieldByName(u"poziom"_s)->AsInteger();
        links->Delete();
        m_links->AddLink(VarToStr(key), level);
        updateActions();
    });
    connect(ActionDelete, &QAction::triggered, this, [this] {
        TClientDataSet *links = m_links->DataSet();
        if (links->IsEmpty() || !ScreenQuestion(u"Czy usunąć tę osobę z listy?"_s, false))
            return;
        QStringList persons = m_links->PersonsOfLevel(links->FieldByName(u"poziom"_s)->AsInteger());
        persons.removeAll(links->FieldByName(u"osoba"_s)->AsString());
        m_links->SyncLevel(links->FieldByName(u"poziom"_s)->AsInteger(), persons);
        updateActions();
    });
    connect(ActionRates, &QAction::triggered, this, [this] {
        TClientDataSet *links = m_links->DataSet();
        if (links->IsEmpty())
            return;
        TEStawkaOsoby dialog(this);
        dialog.Prepare(links->FieldByName(u"NazwiskoImie"_s)->AsString(), links->FieldByName(u"stawka_h"_s)->AsFloat(),
                       links->FieldByName(u"wydajnosc"_s)->AsFloat());
        if (!dialog.Execute())
            return;
        links->Edit();
        links->FieldByName(u"stawka_h"_s)->SetAsFloat(dialog.Rate());
        links->FieldByName(u"wydajnosc"_s)->SetAsFloat(dialog.Efficiency());
        links->Post();
    });
    connect(ActionPlanner, &QAction::triggered, this, [this] {
        TClientDataSet *links = m_links->DataSet();
        if (links->IsEmpty())
            return;
        links->Edit();
        TField *planner = links->FieldByName(u"w_terminarzu"_s);
        planner->SetAsInteger(planner->AsInteger() != 0 ? 0 : 1);
        links->Post();
        updateActions();
    });
    connect(ActionShowGroup, &QAction::triggered, this, [this] {
        TClientDataSet *links = m_links->DataSet();
        if (!links->IsEmpty())
            if (TDBPlacesGrupyHR *groups = PlaceGrupyHR())
                groups->GUI_Edit(Variant(links->FieldByName(u"osoba"_s)->AsString()), pemEdit, Variant(), 0);
    });
    connect(Grid, &QAbstractItemView::doubleClicked, ActionChange, &QAction::trigger);
    if (QItemSelectionModel *selection = Grid->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, [this] { updateActions(); });
    SetMode(1);
}

TFROsobyLink::~TFROsobyLink()
{
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

void TFROsobyLink::SetLinkKind(int Kind)
{
    m_links->LinkKind = Kind;
    SetMode(GetMode());
}

int TFROsobyLink::GetMode() const { return m_links->Level; }

void TFROsobyLink::SetMode(int Level)
{
    m_links->Level = Level;
    ButtonPanel->setVisible(Level > 0);
    if (Level > 0)
        m_caption = CrmLevelCaption(m_links->LinkKind, Level);
    CaptionLabel->setText(m_caption.isEmpty() ? u"-"_s : m_caption);
    Grid->SetOption(dgTitles, Level == 1);
    Grid->setEnabled(Level > 0);
    if (Level == 0) {
        Grid->setFixedHeight(Grid->fontMetrics().height() * 2 + 8);
        QPalette palette = Grid->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        Grid->setPalette(palette);
    }
    if (!m_links->CommisionGUID.isEmpty())
        m_links->Open();
    updateActions();
}

void TFROsobyLink::SetObject(const QString &ObjectGUID)
{
    m_links->CommisionGUID = ObjectGUID;
    m_links->Open();
    updateActions();
}

QStringList TFROsobyLink::CollectPersons() const
{
    QStringList persons;
    for (int level = 0; level < CrmLevelCount; ++level)
        for (const QString &person : m_links->PersonsOfLevel(level))
            if (!persons.contains(person))
                persons << person;
    return persons;
}

int TFROsobyLink::ApplyLinks()
{
    if (GetMode() == 0)
        m_links->EnsureCreatorLink();
    return m_links->HasChanges() ? m_links->Apply() : 0;
}

int TFROsobyLink::CopyLinksTo(const QString &ObjectGUID) { return m_links->CopyLinksTo(ObjectGUID, GetMode()); }

void TFROsobyLink::updateActions()
{
    TClientDataSet *links = m_links->DataSet();
    const bool editable = GetMode() > 0;
    const bool row = editable && !links->IsEmpty();
    const bool group = row && links->FieldByName(u"rodzaj"_s)->AsInteger() == orGroup;
    ActionAdd->setEnabled(editable);
    ActionChange->setEnabled(row);
    ActionDelete->setEnabled(row);
    ActionRates->setVisible(GetMode() == 2);
    ActionRates->setEnabled(row);
    ActionPlanner->setVisible(!links->IsEmpty());
    ActionPlanner->setChecked(row && links->FieldByName(u"w_terminarzu"_s)->AsInteger() != 0);
    ActionShowGroup->setEnabled(group);
}

// ------------------------------------------------------------------ the rate dialog

TEStawkaOsoby::TEStawkaOsoby(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(u"EStawkaOsoby"_s);
    SetCaption(u"Stawka i wydajność osoby"_s);
    auto *form = new QFormLayout(ContentArea());
    EditStawka = new QLineEdit(ContentArea());
    EditStawka->setObjectName(u"EditStawka"_s);
    EditWydajnosc = new QLineEdit(ContentArea());
    EditWydajnosc->setObjectName(u"EditWydajnosc"_s);
    form->addRow(u"Stawka"_s, EditStawka);
    form->addRow(u"Wydajność"_s, EditWydajnosc);
}

void TEStawkaOsoby::Prepare(const QString &PersonName, double Rate, double Efficiency)
{
    SetCaption(u"%1 - Stawka i wydajność osoby"_s.arg(PersonName));
    EditStawka->setText(linkNumberText(Rate));
    EditWydajnosc->setText(linkNumberText(Efficiency));
}

double TEStawkaOsoby::Rate() const
{
    double value = 0;
    linkReadNumber(EditStawka->text(), value);
    return value;
}

double TEStawkaOsoby::Efficiency() const
{
    double value = 0;
    linkReadNumber(EditWydajnosc->text(), value);
    return value;
}

bool TEStawkaOsoby::CloseQuery()
{
    if (ModalResult() != mrOk)
        return true;
    double value = 0;
    for (QLineEdit *edit : {EditStawka, EditWydajnosc})
        if (!linkReadNumber(edit->text(), value) || value < 0) {
            ScreenWarning(u"Podaj liczbę nieujemną, np. 45,50."_s);
            edit->setFocus();
            return false;
        }
    return true;
}

// ------------------------------------------------------------------ every level

bool ChooseLinkedPersons(const QString &ObjectGUID, int LinkKind, const QString &Title, bool CheckRights)
{
    if (CheckRights && !CrmLinks()->CheckRight(ObjectGUID))
        return false;
    TCrmUsrLinks links;
    links.CommisionGUID = ObjectGUID;
    links.LinkKind = LinkKind;
    links.Level = -1;
    if (ObjectGUID.isEmpty() || !links.Open())
        return false;
    TChoiceOsoby choice;
    choice.Title = Title;
    choice.AddStandardLevels();
    choice.SetPseudoAllowed(CrmObjectIsTemplate(ObjectGUID));
    links.FillChoice(choice);
    TDBPlacesHR *place = PlaceHR();
    if (!(place ? place->ChoosePersons(choice) : ChoosePersons(choice)))
        return true;
    for (int i = 0; i < choice.Count(); ++i)
        links.SyncLevel(choice.Item(i).Level, choice.Item(i).Persons);
    try {
        links.Apply();
        // Meetings, visits, time records and terms: the level-2 persons are in the planner.
        if (LinkKind == 4 || LinkKind == 5 || LinkKind == 9 || LinkKind == 10)
            if (IConnectSupport *work = ConnectSupport()) {
                TParams p;
                p.CreateParam(ftString, u"g"_s).SetAsString(ObjectGUID);
                work->ExecuteWithParams(u"UPDATE crm_usr_links SET w_terminarzu = 1 WHERE commisionGUID = ? "
                                        "AND poziom = 2"_s,
                                        &p);
            }
        CrmLinks()->AfterLinksWritten(ObjectGUID, LinkKind);
    } catch (const Exception &e) {
        ScreenErrorReport(u"Osoby zdarzenia nie zostały zapisane."_s, &e);
    }
    return true;
}
