/*
 * Lists possible merge targets in a one-page wizard and merges the source into the row the cursor
 * is on. ExecuteMergeKontrahWizard checks the NIP and the right, sets the source fields, and calls
 * Prepare before Execute, because loading reads those fields. Finish runs MergeWithCurrent, whose
 * outcome stays in m_merged; the caller learns it from there, not from Execute, which also
 * succeeds when nothing was merged.
 */
#include "parties/kontrah/windows/EScalenieKontrahWizard.h"

#include "parties/kontrah/KontrahRegister.h"

#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEScalenieKontrahWizard::TEScalenieKontrahWizard(QWidget *owner) : TEWizardPersist(owner)
{
    setObjectName(u"EScalenieKontrahWizard"_s);
    SetCaption(Caption);
    m_source = new TDataSource(Components());
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // The page's title is the wizard's heading; the subtitle says what it does.
    column->addWidget(new QLabel(PageSubtitle, page));
    Grid = new TGridList(page);
    Grid->setObjectName(u"GridKandydaci"_s);
    Grid->SetOption(dgEditing, false);
    Grid->SetEmptyText(u"Brak pozycji"_s);
    Grid->SetDataSource(m_source);
    column->addWidget(Grid, 1);
    AddPage(page, PageTitle);
    SetPageButtons(0, wbFinish | wbCancel);
    SetRouteMapVisible(false);
    resize(720, 420);
}

// Unbinds the grid and the source before m_candidates is freed. An exception leaving a destructor
// would end the program, so any is swallowed here.
TEScalenieKontrahWizard::~TEScalenieKontrahWizard()
{
    try {
        Grid->SetDataSource(nullptr);
        m_source->SetDataSet(nullptr);
    } catch (...) {}
}

void TEScalenieKontrahWizard::Prepare() { LoadCandidates(); }

void TEScalenieKontrahWizard::LoadCandidates()
{
    // reset destroys the old list, so the source must let go of it first.
    m_source->SetDataSet(nullptr);
    m_candidates.reset(OpenMergeCandidates(SourceGUID, SourceNip));
    if (!m_candidates)
        return;
    // The columns of the list, in order; the rest hidden.
    static const struct {
        const char *Field, *Label;
    } shown[] = {{"idn", "ID"},         {"symbol", "Symbol"}, {"nazwa", "Nazwa"},    {"nip", "Nip"},
                 {"regon", "Regon"},    {"ulica", "Ulica"},   {"zipcode", "Kod poczt."}, {"NazwaMiasta", "Miasto"}};
    // Hiding keeps the fields readable: MergeWithCurrent still takes the GUID from the current
    // row.
    for (TField *f : m_candidates->Fields())
        f->SetVisible(false);
    int index = 0;
    for (const auto &s : shown)
        if (TField *f = m_candidates->FindField(QString::fromLatin1(s.Field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(s.Label));
            // The index grows only for fields found, so a missing column leaves no gap: ulica is
            // normally 5, but 4 if regon is absent.
            f->SetIndex(index++);
        }
    m_candidates->First();
    m_source->SetDataSet(m_candidates.get());
}

bool TEScalenieKontrahWizard::MergeWithCurrent()
{
    // Cleared first, so that an early return or an exception does not leave an earlier success
    // standing.
    m_merged = false;
    if (!m_candidates || !m_candidates->Active() || m_candidates->IsEmpty())
        return false;
    if (!ScreenQuestion(Question, true))
        return false;
    const QString target = m_candidates->FieldByName(u"GUID"_s)->AsString();
    QString verdict;
    m_merged = KontrahMerge(SourceGUID, target, verdict);
    // Depends on the text alone, not on the result, so a verdict given with a successful merge
    // would be shown too.
    if (!verdict.isEmpty())
        ScreenWarning(verdict);
    return m_merged;
}

bool TEScalenieKontrahWizard::FinishWizard()
{
    // The page closes as finished whatever the merge did; a failing call's
    // error goes to the error report.
    try {
        MergeWithCurrent();
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()), QString());
    }
    return true;
}

bool ExecuteMergeKontrahWizard(const QString &SourceGUID, const QString &SourceNip)
{
    if (SourceNip.trimmed().isEmpty()) {
        ScreenError(TEScalenieKontrahWizard::NoNipMessage);
        return false;
    }
    if (!KontrahHasLevel(KontrahMergeLevel)) {
        ScreenError(TEScalenieKontrahWizard::NoRightMessage);
        return false;
    }
    TEScalenieKontrahWizard wizard;
    wizard.SourceGUID = SourceGUID;
    wizard.SourceNip = SourceNip;
    wizard.Prepare();
    if (!wizard.Execute())
        return false;
    // The message is for a finish with no candidates to choose from; with candidates listed, the
    // result is returned without it.
    if (!wizard.Merged() && (!wizard.Candidates() || wizard.Candidates()->IsEmpty()))
        ScreenMessage(TEScalenieKontrahWizard::NothingMergedMessage);
    return wizard.Merged();
}
