#pragma once
// TDKalendarz: the calendar of working days and holidays. Made early at
// start-up; it puts the stored calendar in place of the week-only one and
// adds to the listed days the holidays of the years around the current one
// (20 back, 30 ahead): the yearly holidays of Kalendarium and the days that
// move with Easter. Days already listed are never changed, so starting the
// program again adds nothing.

#include "ui/DataModule.h"

#include <memory>

class TJSQLClientDataSet;
class TShlKalendarz;
class TDescribedShell;

class TDKalendarz : public TDataModule {
    Q_OBJECT
public:
    // Does the whole creation unless the application is terminating.
    explicit TDKalendarz(TComponent *Owner = nullptr);
    ~TDKalendarz() override;

    // Opens the two datasets through their shells (nothing when open).
    void OpenData();
    // Adds the missing holidays of the years Year - 20 .. + 30 (and
    // 2003..2008) in batched statements and reads the days again; answers
    // the days sent (a day another station wrote first is kept as it is).
    int FillCalendar(int Year);

    TJSQLClientDataSet *cdsKalendarz() const { return m_kalendarz.get(); }
    TJSQLClientDataSet *cdsKalendarium() const { return m_kalendarium.get(); }
    TShlKalendarz *ShlKalendarz() const { return m_shlKalendarz.get(); }
    TDescribedShell *ShlKalendarium() const { return m_shlKalendarium.get(); }

    static constexpr int YearsBack = 20;
    static constexpr int YearsAhead = 30;
    // Rows of one statement of the fill.
    static constexpr int FillBatchRows = 1000;

private:
    void defineFields();

    std::unique_ptr<TJSQLClientDataSet> m_kalendarz, m_kalendarium;
    std::unique_ptr<TShlKalendarz> m_shlKalendarz;
    std::unique_ptr<TDescribedShell> m_shlKalendarium;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDKalendarz *DKalendarz();
