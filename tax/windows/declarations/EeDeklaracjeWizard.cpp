/*
 * Leads the user from choosing an action, through marking documents and perhaps a folder, to a
 * page that does the work as soon as it opens. The window holds little logic of its own: each step
 * writes its choice into m_run, which prepares, opens and processes the documents and reports back
 * through callbacks. The order matters, since the action must be set before the sources are
 * prepared, and the marks must be applied before the run. Some actions offer or make a follow-up
 * once they finish, by changing m_run.Action and running again on the same page.
 */
#include "tax/windows/declarations/EeDeklaracjeWizard.h"

#include "tax/declarations/EDocText.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Kind is moved into m_run, so the body reads it back through m_run.Kind() and not from the
// parameter. The callbacks are set before the window can be run, and buildActions comes after the
// menu page exists.
TEeDeklaracjeWizard::TEeDeklaracjeWizard(TEDeclKind Kind, const QString &KindText, QWidget *owner)
    : TEWizardPersist(owner), RGOpcje(new QButtonGroup(this)), CBTestowa(new QCheckBox(u"Wyślij testowo (bramka testowa)"_s)),
      GridCheckDoc(nullptr), EPath(new QLineEdit), RECreate(new QTextEdit), PBCreate(new QProgressBar),
      m_run(std::move(Kind), KindText), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"EeDeklaracjeWizard"_s);
    setWindowTitle(m_run.Kind().Caption.isEmpty() ? u"e-Deklaracje"_s : m_run.Kind().Caption);
    CBTestowa->setObjectName(u"CBTestowa"_s);
    EPath->setObjectName(u"EPath"_s);
    RECreate->setObjectName(u"RECreate"_s);
    PBCreate->setObjectName(u"PBCreate"_s);

    // Page 1: the actions.
    m_menuPage = new QWidget;
    auto *menu = new QVBoxLayout(m_menuPage);
    auto *box = new QGroupBox(u"Opcje e-Deklaracji"_s);
    box->setObjectName(u"RGOpcje"_s);
    new QVBoxLayout(box);
    menu->addWidget(box);
    menu->addWidget(CBTestowa);
    menu->addStretch(1);
    // Pages have to be added in the order of TPage, because the button setup and the page handlers
    // address them by those values.
    AddPage(m_menuPage, u"Opcje e-Deklaracji"_s);

    // Page 2: the candidates.
    auto *check = new QWidget;
    auto *checkLayout = new QVBoxLayout(check);
    GridCheckDoc = new TGridList(check);
    GridCheckDoc->setObjectName(u"GridCheckDoc"_s);
    GridCheckDoc->SetDataSource(m_source.get());
    checkLayout->addWidget(GridCheckDoc, 1);
    const auto addMark = [&](const QString &caption, const QKeySequence &keys, auto slot) {
        auto *a = new QAction(caption, GridCheckDoc);
        a->setShortcut(keys);
        // The shortcuts work while the grid or a child of it has the focus, so they do not act on
        // the marks from other pages.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, slot);
        GridCheckDoc->addAction(a);
        return a;
    };
    ActionCheck = addMark(u"Zaznacz"_s, QKeySequence(u"Ctrl+T"_s), [this] { markCurrent(true); });
    ActionUncheck = addMark(u"Odznacz"_s, QKeySequence(u"Ctrl+U"_s), [this] { markCurrent(false); });
    ActionCheckAll = addMark(u"Zaznacz wszystkie"_s, QKeySequence(u"Ctrl+Shift+T"_s), [this] { markAll(true); });
    ActionUncheckAll = addMark(u"Odznacz wszystkie"_s, QKeySequence(u"Ctrl+Shift+U"_s), [this] { markAll(false); });
    GridCheckDoc->setContextMenuPolicy(Qt::ActionsContextMenu);
    AddPage(check, u"Wybór dokumentów"_s);

    // Page 3: the folder.
    auto *save = new QWidget;
    auto *saveLayout = new QVBoxLayout(save);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"Katalog docelowy:"_s));
    row->addWidget(EPath, 1);
    auto *browse = new QPushButton(u"Wybierz..."_s);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, u"Katalog docelowy"_s, EPath->text());
        // A cancelled folder dialog gives an empty string, and the path typed earlier is then
        // kept.
        if (!dir.isEmpty())
            EPath->setText(QDir::toNativeSeparators(dir));
    });
    row->addWidget(browse);
    saveLayout->addLayout(row);
    saveLayout->addStretch(1);
    AddPage(save, u"Ustawienie katalogu docelowego."_s);

    // Page 4: the log.
    auto *log = new QWidget;
    auto *logLayout = new QVBoxLayout(log);
    RECreate->setReadOnly(true);
    logLayout->addWidget(RECreate, 1);
    logLayout->addWidget(PBCreate);
    AddPage(log, u"Informacje o przetwarzaniu e-Deklaracji"_s);

    SetRouteMapVisible(false);
    SetupPageButtons(true);
    SetPageButtons(JvWP_Menu, wbNext | wbCancel);
    // The last page offers Finish alone: the work starts on entering it, so there is no way back
    // or cancel from there.
    SetPageButtons(JvWP_CreateDoc, wbFinish);

    m_run.OnLog = [this](const QString &line) { RECreate->append(line); };
    // The run happens in the GUI thread, so events are processed here to let the bar and the log
    // repaint. User input is excluded, otherwise a click could re-enter the wizard in the middle
    // of a run.
    m_run.OnProgress = [this](int at, int count) {
        PBCreate->setMaximum(count);
        PBCreate->setValue(at);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_run.OnShowText = [](const QString &caption, const QString &text) { Screen().Texts().ShowText(caption, text); };
    buildActions();
    resize(640, 440);
}

// The grid outlives m_source, which is destroyed with the members before the base class deletes
// the child widgets. Unlinking from the grid inwards leaves no pointer to a freed object.
TEeDeklaracjeWizard::~TEeDeklaracjeWizard()
{
    GridCheckDoc->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

bool TEeDeklaracjeWizard::Run(TEDeclKind Kind, const QString &KindText, QWidget *owner)
{
    auto wizard = std::make_unique<TEeDeklaracjeWizard>(std::move(Kind), KindText, owner);
    return wizard->Execute();
}

// Fills the action list for the kind and makes one radio button for each entry. The JPK list has
// an XML check and no reading back of signed files; the other list is the opposite.
void TEeDeklaracjeWizard::buildActions()
{
    using namespace EDoc;
    if (m_run.IsJpk())
        m_actions = {{u"Wygenerowanie deklaracji"_s, ActCreateXml},   {u"Weryfikacja pliku XML"_s, ActCheckXml},
                     {u"Zapis deklaracji na dysku"_s, ActSaveOrig},   {u"Wysłanie deklaracji"_s, ActSend},
                     {u"Weryfikacja statusu wysyłki"_s, ActGetRespond}, {u"Pobranie i wydrukowanie UPO"_s, ActPrintUpo}};
    else
        m_actions = {{u"Wygenerowanie deklaracji"_s, ActCreateXml},
                     {u"Zapis na dysk deklaracji do podpisania"_s, ActSaveOrig},
                     {u"Odczyt podpisanych deklaracji z dysku"_s, ActLoadSign},
                     {u"Wysłanie podpisanych deklaracji"_s, ActSend},
                     {u"Weryfikacja poprawności wysyłki"_s, ActGetRespond},
                     {u"Pobranie i wydrukowanie UPO"_s, ActPrintUpo}};
    auto *box = m_menuPage->findChild<QGroupBox *>(u"RGOpcje"_s);
    // Buttons from an earlier call are deleted first, so a rebuild replaces the choices. The loop
    // runs over the list returned by buttons(), which removeButton does not alter.
    for (QAbstractButton *b : RGOpcje->buttons()) {
        RGOpcje->removeButton(b);
        delete b;
    }
    for (int i = 0; i < m_actions.size(); ++i) {
        auto *radio = new QRadioButton(m_actions.at(i).first, box);
        // The action's value travels with the button because positions differ between the lists:
        // button 1 is ActCheckXml for JPK but ActSaveOrig for the other kinds.
        radio->setProperty("actionValue", m_actions.at(i).second);
        box->layout()->addWidget(radio);
        RGOpcje->addButton(radio, i);
    }
    RGOpcje->button(0)->setChecked(true);
}

// Selects by action value, not by caption or position. A value the current list does not offer
// leaves the selection as it was.
void TEeDeklaracjeWizard::ChooseAction(const QString &Value)
{
    for (QAbstractButton *b : RGOpcje->buttons())
        if (b->property("actionValue").toString() == Value)
            b->setChecked(true);
}

bool TEeDeklaracjeWizard::InitWizard()
{
    m_run.Action = EDoc::ActCreateXml;
    EPath->setText(QDir::toNativeSeparators(m_run.TargetDir));
    // The test gateway is offered only where the setting is on, and then ticked.
    const bool test = m_run.IsJpk() && RegKelt() && RegKelt()->ReadBool(u"JPK_BramkaTestowa"_s, false);
    CBTestowa->setChecked(test);
    CBTestowa->setVisible(test);
    return true;
}

// Passes the finished page's input to m_run before the next page uses it. An exception from the
// run object is shown to the user and gives false, as does a folder that cannot be created.
bool TEeDeklaracjeWizard::NextButtonClick(int index)
{
    try {
        if (index == JvWP_Menu) {
            QAbstractButton *chosen = RGOpcje->checkedButton();
            m_run.Action = chosen ? chosen->property("actionValue").toString() : EDoc::ActCreateXml;
            m_run.TestGateway = CBTestowa->isChecked();
            // The folder page takes part only when files are to be written. This is set again on
            // each pass, so going back and choosing another action brings the page in or drops it.
            SetPageEnabled(JvWP_SaveDoc, m_run.Action == EDoc::ActSaveOrig);
            SetPageEnabled(JvWP_CreateDoc, true);
            // Called last in this branch, when the action and the gateway choice are already in
            // m_run.
            m_run.PrepareSources();
        } else if (index == JvWP_CheckDoc) {
            // The marks live in the candidates data set until this point; here they are handed
            // over to the run.
            m_run.ApplyMarks(m_candidates.get());
        } else if (index == JvWP_SaveDoc) {
            m_run.TargetDir = QDir::fromNativeSeparators(EPath->text().trimmed());
            // mkpath also succeeds when the folder already exists, so choosing an existing one is
            // no error.
            if (!QDir().mkpath(m_run.TargetDir)) {
                ScreenWarning(u"Nie można utworzyć katalogu \"%1\"."_s.arg(EPath->text()));
                return false;
            }
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

void TEeDeklaracjeWizard::ActivatePage()
{
    if (CurrentPage() == JvWP_CheckDoc) {
        // The old data set is freed by the assignment below, so the grid and the source let go of
        // it first. They are linked again once the new one is in place.
        GridCheckDoc->SetDataSource(nullptr);
        m_source->SetDataSet(nullptr);
        m_candidates = m_run.OpenSources();
        if (m_candidates) {
            for (int i = 0; i < m_candidates->FieldCount(); ++i)
                m_candidates->Fields()[i]->SetVisible(false);
            const QList<QPair<const char *, QString>> shown = {
                {"Checked", u"Zaznacz"_s}, {"Rok", u"Rok"_s}, {"Miesiac", m_run.Kind().MonthCaption},
                {"src_no", u"Okres"_s}};
            // A column needs both its field and a caption. A kind with an empty MonthCaption
            // therefore shows no month column, even if the data has one.
            for (const auto &[name, label] : shown)
                if (TField *f = m_candidates->FindField(QString::fromLatin1(name)); f && !label.isEmpty()) {
                    f->SetVisible(true);
                    f->SetDisplayLabel(label);
                }
        }
        m_source->SetDataSet(m_candidates.get());
        GridCheckDoc->SetDataSource(m_source.get());
        GridCheckDoc->setFocus();
    } else if (CurrentPage() == JvWP_CreateDoc) {
        runAndFollow();
    }
}

// Runs the chosen action and then what follows from it. Errors end up as a line in the log, next
// to the steps that came before them, and no exception of this type leaves the page.
void TEeDeklaracjeWizard::runAndFollow()
{
    try {
        RECreate->clear();
        m_run.RunAction();
        // A copy is kept because the branches below overwrite m_run.Action for the follow-up run.
        const QString done = m_run.Action;
        if (done == EDoc::ActCreateXml) {
            m_run.RefreshLists();
            // For JPK the question is not asked, since the test stops at IsJpk. Elsewhere a yes
            // turns creation into a disk write: the action changes first, then the documents are
            // prepared for it and the log starts afresh.
            if (!m_run.IsJpk() && ScreenQuestion(u"Czy zapisać stworzone dokumenty na dysku?"_s, false)) {
                m_run.Action = EDoc::ActSaveOrig;
                m_run.PrepareDocuments();
                RECreate->clear();
                m_run.RunAction();
            }
        } else if (done == EDoc::ActLoadSign) {
            m_run.RefreshLists();
            if (ScreenQuestion(u"Czy wysłać podpisane pliki?"_s, false)) {
                m_run.Action = EDoc::ActSend;
                // The lists are refreshed a second time because the action is now ActSend, and the
                // sending must start from lists read under it.
                m_run.RefreshLists();
                RECreate->clear();
                m_run.RunAction();
            }
        } else if (done == EDoc::ActGetRespond || done == EDoc::ActCheckXml) {
            m_run.RefreshLists();
        }
    } catch (const Exception &e) {
        RECreate->append(u"Błąd: %1"_s.arg(e.Message()));
    }
}

// Sets the mark of the current row as 1 or 0 and posts it at once, so no edit is left open when
// the cursor moves or the page is left.
void TEeDeklaracjeWizard::markCurrent(bool checked)
{
    if (!m_candidates || !m_candidates->Active() || m_candidates->IsEmpty())
        return;
    m_candidates->Edit();
    m_candidates->FieldByName(u"Checked"_s)->SetAsInteger(checked ? 1 : 0);
    m_candidates->Post();
}

void TEeDeklaracjeWizard::markAll(bool checked)
{
    if (!m_candidates || !m_candidates->Active())
        return;
    // Goes through markCurrent for each row, which moves the cursor; the user ends up on the first
    // row, not on the one selected before.
    for (m_candidates->First(); !m_candidates->Eof(); m_candidates->Next())
        markCurrent(checked);
    m_candidates->First();
}
