#include "trade/exports/windows/E_PrzepinaniePozycjiOPNG_Wizard.h"

#include "trade/exports/MovePositions.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct TMoveColumn {
    QString Name, Label;
    int Width;
};

// The shown columns in the given order and widths (characters); the rest hidden.
void moveColumns(TDataSet *Rows, const QList<TMoveColumn> &Shown)
{
    for (int i = 0; i < Rows->FieldCount(); ++i)
        Rows->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const TMoveColumn &c : Shown) {
        if (TField *f = Rows->FindField(c.Name)) {
            f->SetDisplayLabel(c.Label);
            f->SetDisplayWidth(c.Width);
            f->SetVisible(true);
            f->SetIndex(index++);
        }
    }
}

}   // namespace

TEPrzepinaniePozycjiOpng_Wizard::TEPrzepinaniePozycjiOpng_Wizard(const QString &SourceGuid, const QString &CalcVer,
                                                                 QWidget *owner)
    : TEWizardPersist(owner), GridOppo(nullptr), GridOpng(nullptr), LBrakPozycji(new QLabel(u"Brak pozycji"_s)),
      m_source(SourceGuid), m_calcVer(CalcVer), m_oppoSource(std::make_unique<TDataSource>()),
      m_opngSource(std::make_unique<TDataSource>())
{
    setObjectName(u"EPrzepinaniePozycjiOpng_Wizard"_s);
    SetCaption(u"Przepinianie pozycji do innego dokumentu"_s);

    auto *oppo = new QWidget;
    auto *ol = new QVBoxLayout(oppo);
    ol->addWidget(new QLabel(u"Zaznacz pozycje które chcesz przepiąć do innego dokumentu"_s));
    GridOppo = new TGridList(oppo);
    GridOppo->setObjectName(u"GridOppo"_s);
    GridOppo->SetOption(dgRowSelect, true);
    GridOppo->SetOption(dgEditing, false);
    GridOppo->SetDataSource(m_oppoSource.get());
    GridOppo->installEventFilter(this);
    ol->addWidget(GridOppo, 1);
    LBrakPozycji->setObjectName(u"LBrakPozycji"_s);
    LBrakPozycji->hide();
    ol->addWidget(LBrakPozycji);
    AddPage(oppo, u"Pozycje do przeniesienia"_s);

    auto *opng = new QWidget;
    auto *dl = new QVBoxLayout(opng);
    dl->addWidget(new QLabel(u"Wybierz dokument do którego chcesz podpiąć pozycje"_s));
    GridOpng = new TGridList(opng);
    GridOpng->setObjectName(u"GridOpng"_s);
    GridOpng->SetOption(dgRowSelect, true);
    GridOpng->SetOption(dgEditing, false);
    GridOpng->SetDataSource(m_opngSource.get());
    dl->addWidget(GridOpng, 1);
    AddPage(opng, u"Dokumenty"_s);
    SetupPageButtons(true);
    // Two pages: their titles say enough, the grids get the width.
    SetRouteMapVisible(false);

    const auto action = [this](const QString &Caption, const char *Name, const QKeySequence &Key, auto Handler) {
        auto *a = new QAction(Caption, this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        GridOppo->addAction(a);
        connect(a, &QAction::triggered, this, Handler);
        return a;
    };
    GridOppo->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActionZaznacz = action(u"Zaznacz"_s, "ActionZaznacz", QKeySequence(Qt::CTRL | Qt::Key_T),
                           [this] { SetChecked(true, false); });
    ActionOdznacz = action(u"Odznacz"_s, "ActionOdznacz", QKeySequence(Qt::CTRL | Qt::Key_U),
                           [this] { SetChecked(false, false); });
    ActionZaznaczWszystkie = action(u"Zaznacz wszystkie"_s, "ActionZaznaczWszystkie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), [this] { SetChecked(true, true); });
    ActionOdznaczWszystkie = action(u"Odznacz wszystkie"_s, "ActionOdznaczWszystkie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U), [this] { SetChecked(false, true); });
    resize(760, 440);
}

TEPrzepinaniePozycjiOpng_Wizard::~TEPrzepinaniePozycjiOpng_Wizard()
{
    m_oppoSource->SetDataSet(nullptr);
    m_opngSource->SetDataSet(nullptr);
}

void TEPrzepinaniePozycjiOpng_Wizard::Prepare()
{
    m_oppoSource->SetDataSet(nullptr);
    m_oppo = TMovePositions::Init(m_source, m_calcVer);
    if (!m_oppo)
        return;
    for (int i = 0; i < m_oppo->FieldCount(); ++i)
        m_oppo->Fields()[i]->SetReadOnly(false);
    moveColumns(m_oppo.get(), {{u"checked"_s, u"Przepnij"_s, 3},
                               {u"Header"_s, u"Zamówienie:  "_s, 16},
                               {u"lp"_s, u"Lp"_s, 4},
                               {u"TowrSymb"_s, u"Towr. symbol"_s, 12},
                               {u"TowrNazwa"_s, u"Towr. nazwa"_s, 28},
                               {u"DataWplywu"_s, u"Data wpływu"_s, 10},
                               {u"ilosc"_s, u"Ilość"_s, 10},
                               {u"Cena"_s, u"Cena"_s, 10}});
    if (TField *f = m_oppo->FindField(u"checked"_s))
        f->OnGetText = [](TField *sender, QString &text, bool) { text = sender->AsString() == u"1"_s ? u"✔"_s : QString(); };
    m_oppoSource->SetDataSet(m_oppo.get());
    LBrakPozycji->setVisible(m_oppo->IsEmpty());
}

void TEPrzepinaniePozycjiOpng_Wizard::SetChecked(bool Checked, bool All)
{
    TDataSet *ds = m_oppo.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    const auto mark = [&] {
        ds->Edit();
        ds->FieldByName(u"checked"_s)->SetAsString(Checked ? u"1"_s : u"0"_s);
        ds->Post();
    };
    if (!All) {
        mark();
        ds->Next();
        return;
    }
    for (ds->First(); !ds->Eof(); ds->Next())
        mark();
    ds->First();
}

void TEPrzepinaniePozycjiOpng_Wizard::ToggleChecked()
{
    TDataSet *ds = m_oppo.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    SetChecked(ds->FieldByName(u"checked"_s)->AsString() != u"1"_s, false);
}

bool TEPrzepinaniePozycjiOpng_Wizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridOppo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        ToggleChecked();
        return true;
    }
    return TEWizardPersist::eventFilter(watched, event);
}

bool TEPrzepinaniePozycjiOpng_Wizard::NextButtonClick(int index)
{
    if (index != PageOppo)
        return true;
    try {
        TMovePositions::ApplyChecks(m_oppo.get());
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

void TEPrzepinaniePozycjiOpng_Wizard::ActivatePage()
{
    if (CurrentPage() != PageOpng)
        return;
    try {
        m_opngSource->SetDataSet(nullptr);
        m_opng = TMovePositions::Targets(m_calcVer);
        if (m_opng) {
            moveColumns(m_opng.get(), {{u"Header"_s, u"Dokument"_s, 30}, {u"DataWplywu"_s, u"Data wpływu"_s, 10}});
            m_opngSource->SetDataSet(m_opng.get());
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

bool TEPrzepinaniePozycjiOpng_Wizard::FinishWizard()
{
    const QString target = m_opng && m_opng->Active() && !m_opng->IsEmpty()
                               ? m_opng->FieldByName(u"GUID"_s)->AsString()
                               : QString();
    try {
        TMovePositions::Finish(target, m_source, m_calcVer);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

bool ExecuteMovePositionsWizard(const QString &SourceGuid, const QString &CalcVer)
{
    TEPrzepinaniePozycjiOpng_Wizard wizard(SourceGuid, CalcVer);
    try {
        wizard.Prepare();
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return wizard.Execute();
}
