#pragma once
// The frames the counterparty information dialog borrows from later areas:
// the CRM tasks of a counterparty (CRM) and its settlement state
// (settlements). Those areas install their frames through
// Services::Install<IKontrahInfoFrames>; until then the local frames stand
// in: each is an empty frame that says what it will show and that its area
// is not in the program yet.

#include "services/ServiceRegistry.h"

#include <QString>
#include <memory>

class QWidget;

class IKontrahInfoFrames {
public:
    virtual ~IKontrahInfoFrames() = default;
    // The CRM tasks frame of the counterparty, shown on the parent; the
    // frame is the CRM area's (one shared frame): the dialog hands it back
    // by clearing its parent when it closes.
    virtual QWidget *CrmTasksFrame(QWidget *Parent, const QString &KontrGUID) = 0;
    // The frame shows the counterparty (it reloads only for a new key).
    virtual void SetCrmTasksKey(QWidget *Frame, const QString &KontrGUID) = 0;
    // The settlement-state frame, owned by the parent.
    virtual QWidget *SettlementFrame(QWidget *Parent) = 0;
    // The frame shows the counterparty's unsettled documents and summary.
    virtual void SetSettlementKey(QWidget *Frame, const QString &KontrGUID) = 0;
};

// The local frames: a label on an empty frame. The CRM frame is made per
// dialog here and owned by its parent.
class TLocalKontrahInfoFrames : public IKontrahInfoFrames {
public:
    static inline const QString CrmMissingText =
        QStringLiteral("Zadania CRM kontrahenta pokaże moduł CRM, którego nie ma jeszcze w programie.");
    static inline const QString SettlementMissingText =
        QStringLiteral("Stan rozrachunków kontrahenta pokaże moduł rozrachunków, którego nie ma jeszcze w programie.");
    QWidget *CrmTasksFrame(QWidget *Parent, const QString &KontrGUID) override;
    void SetCrmTasksKey(QWidget *, const QString &) override {}
    QWidget *SettlementFrame(QWidget *Parent) override;
    void SetSettlementKey(QWidget *, const QString &) override {}
};

// Never nil: the installed frames (Services::Install<IKontrahInfoFrames>),
// else the local ones.
IKontrahInfoFrames *KontrahInfoFrames();
