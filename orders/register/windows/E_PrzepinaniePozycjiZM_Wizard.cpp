#include "orders/register/windows/E_PrzepinaniePozycjiZM_Wizard.h"

#include "orders/register/OrdersMove.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcMoveOrderPositions, "tarnik.orders.move")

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

TEPrzepinaniePozycjiZM_Wizard::TEPrzepinaniePozycjiZM_Wizard(const QString &OrderGUID, QWidget *owner)
    : TEWizardPersist(owner), GridZmPo(nullptr), GridZmNg(nullptr), LBrakPozycji(new QLabel(u"Brak pozycji"_s)),
      m_order(OrderGUID), m_zmpoSource(std::make_unique<TDataSource>()),
      m_zmngSource(std::make_unique<TDataSource>())
{
    setObjectName(u"EPrzepinaniePozycjiZM_Wizard"_s);
    SetCaption(WizardCaption);

    auto *oppo = new QWidget;
    auto *ol = new QVBoxLayout(oppo);
    ol->addWidget(new QLabel(u"Zaznacz pozycje, które chcesz przenieść do innego zamówienia"_s));
    GridZmPo = new TGridList(oppo);
    GridZmPo->setObjectName(u"GridZmPo"_s);
    GridZmPo->SetOption(dgRowSelect, true);
    GridZmPo->SetOption(dgEditing, false);
    GridZmPo->SetDataSource(m_zmpoSource.get());
    GridZmPo->installEventFilter(this);
    ol->addWidget(GridZmPo, 1);
    LBrakPozycji->setObjectName(u"LBrakPozycji"_s);
    LBrakPozycji->hide();
    ol->addWidget(LBrakPozycji);
    AddPage(oppo, u"Niezrealizowane pozycje zamówień"_s);

    auto *opng = new QWidget;
    auto *dl = new QVBoxLayout(opng);
    dl->addWidget(new QLabel(u"Wybierz zamówienie, do którego przenieść pozycje"_s));
    GridZmNg = new TGridList(opng);
    GridZmNg->setObjectName(u"GridZmNg"_s);
    GridZmNg->SetOption(dgRowSelect, true);
    GridZmNg->SetOption(dgEditing, false);
    GridZmNg->SetDataSource(m_zmngSource.get());
    dl->addWidget(GridZmNg, 1);
    AddPage(opng, u"Zamówienia niezrealizowane"_s);
    SetupPageButtons(true);
    // Two pages: their titles say enough, the grids get the width.
    SetRouteMapVisible(false);

    const auto action = [this](const QString &Caption, const char *Name, const QKeySequence &Key, auto Handler) {
        auto *a = new QAction(Caption, this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        GridZmPo->addAction(a);
        connect(a, &QAction::triggered, this, Handler);
        return a;
    };
    GridZmPo->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActionZaznacz = action(u"Zaznacz pozycję"_s, "ActionZaznacz", QKeySequence(Qt::CTRL | Qt::Key_T),
                           [this] { SetChecked(true, false); });
    ActionOdznacz = action(u"Odznacz pozycję"_s, "ActionOdznacz", QKeySequence(Qt::CTRL | Qt::Key_U),
                           [this] { SetChecked(false, false); });
    ActionZaznaczWszystkie = action(u"Zaznacz wszystkie"_s, "ActionZaznaczWszystkie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), [this] { SetChecked(true, true); });
    ActionOdznaczWszystkie = action(u"Odznacz wszystkie"_s, "ActionOdznaczWszystkie",
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U), [this] { SetChecked(false, true); });
    resize(760, 440);
}

TEPrzepinaniePozycjiZM_Wizard::~TEPrzepinaniePozycjiZM_Wizard()
{
    m_zmpoSource->SetDataSet(nullptr);
    m_zmngSource->SetDataSet(nullptr);
    // A wizard left without finishing leaves no rows on the server.
    if (m_zmpo && !m_finished)
        try {
            TOrdersMove::Finish(QString(), m_order);
        } catch (const Exception &e) {
            qCWarning(lcMoveOrderPositions) << "the positions to move were not dropped:" << e.Message();
        }
}

void TEPrzepinaniePozycjiZM_Wizard::Prepare()
{
    m_zmpoSource->SetDataSet(nullptr);
    m_zmpo = TOrdersMove::Init(m_order);
    if (!m_zmpo)
        return;
    for (int i = 0; i < m_zmpo->FieldCount(); ++i)
        m_zmpo->Fields()[i]->SetReadOnly(false);
    moveColumns(m_zmpo.get(), {{u"checked"_s, u"Przepnij"_s, 3},
                               {u"Header"_s, u"Zamówienie:  "_s, 34},
                               {u"lp"_s, u"Lp"_s, 4},
                               {u"TowrSymb"_s, u"Towr. symbol"_s, 12},
                               {u"TowrNazwa"_s, u"Towr. nazwa"_s, 28},
                               {u"TerminRealizacji"_s, u"Termin realizacji"_s, 10},
                               {u"ilosc"_s, u"Ilość"_s, 10},
                               {u"zrealizowano"_s, u"Zrealizowano"_s, 10},
                               {u"Cena"_s, u"Cena"_s, 10}});
    if (TField *f = m_zmpo->FindField(u"checked"_s))
        f->OnGetText = [](TField *sender, QString &text, bool) { text = sender->AsString() == u"1"_s ? u"✔"_s : QString(); };
    m_zmpoSource->SetDataSet(m_zmpo.get());
    LBrakPozycji->setVisible(m_zmpo->IsEmpty());
}

void TEPrzepinaniePozycjiZM_Wizard::SetChecked(bool Checked, bool All)
{
    TDataSet *ds = m_zmpo.get();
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

void TEPrzepinaniePozycjiZM_Wizard::ToggleChecked()
{
    TDataSet *ds = m_zmpo.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    SetChecked(ds->FieldByName(u"checked"_s)->AsString() != u"1"_s, false);
}

bool TEPrzepinaniePozycjiZM_Wizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridZmPo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        ToggleChecked();
        return true;
    }
    return TEWizardPersist::eventFilter(watched, event);
}

bool TEPrzepinaniePozycjiZM_Wizard::NextButtonClick(int index)
{
    if (index != PageZmPo)
        return true;
    try {
        TOrdersMove::ApplyChecks(m_zmpo.get());
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

void TEPrzepinaniePozycjiZM_Wizard::ActivatePage()
{
    if (CurrentPage() != PageZmNg)
        return;
    try {
        m_zmngSource->SetDataSet(nullptr);
        m_zmng = TOrdersMove::Destinations();
        if (m_zmng) {
            moveColumns(m_zmng.get(),
                        {{u"NrZamw"_s, u"Nr zamówienia"_s, 24}, {u"TerminRealizacji"_s, u"Termin realizacji"_s, 12}});
            m_zmngSource->SetDataSet(m_zmng.get());
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

bool TEPrzepinaniePozycjiZM_Wizard::FinishWizard()
{
    const QString target = m_zmng && m_zmng->Active() && !m_zmng->IsEmpty()
                               ? m_zmng->FieldByName(u"GUID"_s)->AsString()
                               : QString();
    try {
        m_moved = TOrdersMove::Finish(target, m_order);
        m_finished = true;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

bool ExecutePrzepinaniePozycjiZM(const QString &OrderGUID)
{
    TEPrzepinaniePozycjiZM_Wizard wizard(OrderGUID);
    try {
        wizard.Prepare();
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    if (!wizard.Execute())
        return false;
    if (!wizard.Moved().isEmpty())
        ScreenInfo(wizard.Moved());
    return true;
}
