#pragma once
// TPositionsMove: the server steps of moving checked positions of one
// document to another, for any routine that works the same way: a step
// that fills the session's table of positions, the user's checks written
// back into it by key, a step listing the documents they may go to, the
// move itself (with every check, the server's) and a step that drops the
// table. TPositionsMoveRoutine says which routine, table and keys.
// Each call raises the database layer's error.

#include <QString>

#include <memory>
#include <utility>

class TClientDataSet;
class TDataSet;

struct TPositionsMoveRoutine {
    // Called as Routine(action, GUID, calculation version, '', '').
    QString Routine;
    // The session's table the first step fills (GUID, checked, Header, lp, ...).
    QString Table;
    QString InitKey, TargetsKey, MoveKey, EndKey;
    // The GUID the targets' step is given.
    QString TargetsGuid;
    // The move answers a row whose MSG tells what moved.
    bool MoveAnswers = false;
};

class TPositionsMove {
public:
    explicit TPositionsMove(TPositionsMoveRoutine Routine) : m_routine(std::move(Routine)) {}

    [[nodiscard]] const TPositionsMoveRoutine &Routine() const { return m_routine; }
    // The first step for the source document, then its positions (the
    // caller owns them).
    [[nodiscard]] std::unique_ptr<TClientDataSet> Init(const QString &SourceGuid, const QString &CalcVer) const;
    // Each row's "checked" ("1" or "0") written back by its GUID.
    void ApplyChecks(TDataSet *Positions) const;
    // The documents the positions may go to.
    [[nodiscard]] std::unique_ptr<TClientDataSet> Targets(const QString &CalcVer) const;
    // The move to the target (an empty GUID moves nothing), then the end
    // step; the server's MSG of the move where it answers one.
    QString Finish(const QString &TargetGuid, const QString &SourceGuid, const QString &CalcVer) const;

private:
    TPositionsMoveRoutine m_routine;
};
