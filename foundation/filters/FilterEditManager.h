#pragma once
// TFilterEditManager: a local filter driven by a phrase. After a pause in
// typing (TimerFraza_Interval, 300 ms) it filters the shell's dataset to the
// records in which any of the searched fields contains the phrase, counts
// them and sizes the result list. The phrase reaches the filter text only as
// a literal: quotes doubled and the LIKE wildcards "%" and "_" (and the
// escape "\") escaped, so a typed "x' OR '1'='1" or "50%_" finds exactly the
// records that hold it.
//
// The edit control and the result list are widgets the window binds
// (gui/search/PhraseEditBinding.h); the manager hears the edit's text
// through PhraseEdited and tells the result list through IPhraseResultView.

#include "filters/LocalFilterPersist.h"

#include "core/Event.h"

#include <QStringList>

class QTimer;
class TDataSet;

// The result list of a phrase search as the manager sees it.
class IPhraseResultView {
public:
    virtual ~IPhraseResultView() = default;
    virtual void SetResultVisible(bool on) = 0;
    virtual void SetResultHeight(int pixels) = 0;
};

class TFilterEditManager : public TLocalFilterPersist {
    Q_OBJECT
    Q_PROPERTY(QString SearchedFields READ SearchedFields WRITE SetSearchedFields)
    Q_PROPERTY(int TimerFraza_Interval READ TimerFrazaInterval WRITE SetTimerFrazaInterval)
    Q_PROPERTY(QString LabelFrazaInfo_Caption READ LabelFrazaInfoCaption)
    Q_PROPERTY(bool AutoSizeGrid MEMBER AutoSizeGrid)
    Q_PROPERTY(QString MainFieldName MEMBER MainFieldName)
    Q_PROPERTY(QString FrazaFieldName MEMBER FrazaFieldName)
    Q_PROPERTY(bool ActiveManager READ ActiveManager WRITE SetActiveManager)
public:
    static constexpr int DefaultInterval = 300;
    static constexpr int ResultRowHeight = 18;
    static constexpr int MinimumPhrase = 2;

    explicit TFilterEditManager(TComponent *owner = nullptr);
    ~TFilterEditManager() override;

    // ";"-separated field names, kept also as a list.
    QString SearchedFields() const { return m_fields.join(QLatin1Char(';')); }
    void SetSearchedFields(const QString &fields);
    const QStringList &SearchedFieldList() const { return m_fields; }
    int TimerFrazaInterval() const;
    void SetTimerFrazaInterval(int ms);
    const QString &LabelFrazaInfoCaption() const { return m_caption; }
    // Takes effect only with a dataset and at least one searched field.
    bool ActiveManager() const { return m_active; }
    void SetActiveManager(bool on);
    bool AutoSizeGrid = false;
    QString MainFieldName;
    QString FrazaFieldName;

    // The result list (not owned; the binding clears it when it goes).
    void SetResultView(IPhraseResultView *view) { m_result = view; }
    IPhraseResultView *ResultView() const { return m_result; }
    TDataSet *FilteredDataSet() const { return m_dataSet; }
    const QString &Phrase() const { return m_phrase; }
    int FoundCount() const { return m_count; }

    // The edit's text changed: the timer starts again.
    void PhraseEdited(const QString &text);
    // Stops the timer (Backspace and Delete do).
    void StopTimer();
    // Stops the timer, keeps the phrase and filters now.
    void ApplyPhrase(const QString &phrase);

    // The filter text for a phrase over the fields: per field
    // "(<field> like '%<phrase>%') or (<field> = '<phrase>')", joined with
    // " or"; the phrase taken literally.
    static QString PhraseFilterText(const QStringList &fields, const QString &phrase);
    // The result list's height for a count: rows (3 at least, 8 above 7)
    // times the row height, plus 4.
    static int ResultHeightFor(int count);

    TEvent<TFilterEditManager *> OnBeforeApply;
    TEvent<TFilterEditManager *> OnAfterFilter;

    void ShellChanged() override;

private:
    void refilter();

    QStringList m_fields;
    QTimer *m_timer;
    QString m_caption;
    bool m_active = false;
    IPhraseResultView *m_result = nullptr;
    TDataSet *m_dataSet = nullptr;
    QString m_phrase;
    int m_count = 0;
};
