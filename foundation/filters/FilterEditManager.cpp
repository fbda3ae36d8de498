/*
 * Turns typed text into a LIKE filter on a dataset. Each edit restarts a single-shot timer; its
 * timeout, or a direct ApplyPhrase, stores the phrase and runs refilter, which writes the filter
 * text, counts the records and adjusts the result view. ShellChanged supplies the dataset, and
 * until SetActiveManager has switched the manager on, refilter returns without raising an event.
 */
#include "filters/FilterEditManager.h"

#include "filters/FilterLiterals.h"

#include "db/DataSet.h"
#include "shells/PersistentDataSetShell.h"

#include <QTimer>


TFilterEditManager::TFilterEditManager(TComponent *owner) : TLocalFilterPersist(owner), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(DefaultInterval);
    connect(m_timer, &QTimer::timeout, this, [this] { ApplyPhrase(m_phrase); });
}

TFilterEditManager::~TFilterEditManager()
{
    m_active = false;
    m_timer->stop();
}

void TFilterEditManager::SetSearchedFields(const QString &fields)
{
    m_fields.clear();
    for (const QString &f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty())
            m_fields << f.trimmed();
}

int TFilterEditManager::TimerFrazaInterval() const { return m_timer->interval(); }

void TFilterEditManager::SetTimerFrazaInterval(int ms) { m_timer->setInterval(ms); }

void TFilterEditManager::SetActiveManager(bool on)
{
    // The conditions are tested at this call alone, so the shell and the searched fields have to
    // be set before the manager is switched on.
    m_active = on && m_dataSet && !m_fields.isEmpty();
}

void TFilterEditManager::ShellChanged() { m_dataSet = Shell() ? Shell()->GetDataSet() : nullptr; }

void TFilterEditManager::PhraseEdited(const QString &text)
{
    m_phrase = text;
    m_timer->start();
}

void TFilterEditManager::StopTimer() { m_timer->stop(); }

void TFilterEditManager::ApplyPhrase(const QString &phrase)
{
    m_timer->stop();
    m_phrase = phrase;
    refilter();
}

QString TFilterEditManager::PhraseFilterText(const QStringList &fields, const QString &phrase)
{
    const QString pattern = QuoteFilterLiteral(QLatin1Char('%') + EscapeLikeLiteral(phrase) + QLatin1Char('%'));
    // The equality takes the phrase without LIKE escapes, because = treats % and _ as ordinary
    // characters.
    const QString exact = QuoteFilterLiteral(phrase);
    QStringList conditions;
    // One arg call fills all three markers in a single pass. Chained calls would take the start of
    // '%12%', made from the phrase 12, for another marker.
    for (const QString &field : fields)
        conditions << QStringLiteral("(%1 like %2) or (%1 = %3)").arg(field, pattern, exact);
    return conditions.join(QStringLiteral(" or"));
}

int TFilterEditManager::ResultHeightFor(int count)
{
    // A count of 0 gives 3 rows and 58 pixels, 5 gives 94, and 8 or more gives 148.
    const int rows = count > 7 ? 8 : std::max(count, 3);
    return ResultRowHeight * rows + 4;
}

void TFilterEditManager::refilter()
{
    if (!m_active || !m_dataSet || !m_dataSet->Active())
        return;
    m_dataSet->SetFilterOptions(m_dataSet->FilterOptions() | foCaseInsensitive);
    // A short phrase skips OnBeforeApply and sets the count to 0 without asking the dataset;
    // OnAfterFilter is still raised below.
    if (m_phrase.size() < MinimumPhrase) {
        SetAutoApply(false);
        Activate();
        m_count = 0;
    } else {
        if (OnBeforeApply)
            OnBeforeApply(this);
        SetFilterText(PhraseFilterText(m_fields, m_phrase));
        SetAutoApply(true);
        Activate();
        m_count = m_dataSet->RecordCount();
    }
    if (m_result && AutoSizeGrid) {
        const bool visible = m_dataSet->Filtered() && m_count > 0;
        m_result->SetResultVisible(visible);
        if (visible) {
            m_caption = QStringLiteral("Znaleziono %1").arg(m_count);
            m_result->SetResultHeight(ResultHeightFor(m_count));
        } else {
            m_caption.clear();
        }
    }
    if (OnAfterFilter)
        OnAfterFilter(this);
}
