#pragma once
// Busy animations. TJAnimate plays one of the program's animations: kinds 0
// to 7 are the common ones (find folder, find file, find computer, copy
// files, copy file, recycle file, empty recycle bin, delete file), 8 to 12
// those of the program's animation module ("AVI_Spakuj", "AVI_CheckUser",
// "AVI_SendCheck", "AVI_SendNews", "AVI_Stoper"). The animations are drawn by
// the control itself (a turning ring of dots with the kind's own colour and
// mark), so no animation files are needed; a FileName of a movie Qt can play
// (GIF) is played instead.

#include "core/Event.h"

#include <QWidget>

class QMovie;
class QTimer;

enum TCommonAVI {
    aviNone = -1,
    aviFindFolder,
    aviFindFile,
    aviFindComputer,
    aviCopyFiles,
    aviCopyFile,
    aviRecycleFile,
    aviEmptyRecycle,
    aviDeleteFile
};

// The module animation kinds 8..12 and their resource names.
constexpr int AnimationKindSpakuj = 8;
constexpr int AnimationKindStoper = 12;
QString AnimationResourceName(int kind);   // empty outside 8..12

class TJAnimate : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(int Repetitions READ Repetitions WRITE SetRepetitions)
    Q_PROPERTY(QString ResName READ ResName WRITE SetResName)
public:
    explicit TJAnimate(QWidget *parent = nullptr);
    ~TJAnimate() override;

    bool Active() const { return m_active; }
    // Starts or stops playing (OnStart, OnStop).
    void SetActive(bool value);
    bool Center() const { return m_center; }
    void SetCenter(bool value);
    TCommonAVI CommonAVI() const { return m_common; }
    void SetCommonAVI(TCommonAVI value);
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &value);
    // 0: for ever; otherwise the number of turns before it stops.
    int Repetitions() const { return m_repetitions; }
    void SetRepetitions(int value) { m_repetitions = value; }
    // The module animation by its resource name; empty for none.
    QString ResName() const { return m_resName; }
    void SetResName(const QString &value);
    // The kind 0..12 that plays; -1 for none.
    int Kind() const;
    int Frame() const { return m_frame; }

    TEvent<QObject *> OnOpen, OnClose, OnStart, OnStop;

protected:
    void paintEvent(QPaintEvent *event) override;
    QSize sizeHint() const override { return QSize(100, 80); }

private:
    void advance();
    void open();

    QTimer *m_timer;
    QMovie *m_movie = nullptr;
    bool m_active = false;
    bool m_center = true;
    TCommonAVI m_common = aviNone;
    QString m_fileName;
    QString m_resName;
    int m_repetitions = 0;
    int m_frame = 0;
    int m_turns = 0;
};

// The animation module is built in: nothing to load, and a control always
// has it (kept for the places that hand a control to it).
void SetAnimationModule(TJAnimate *animate);
// Kinds above 7 choose the module's animation, 0 to 7 a common one.
void LoadAnimationKind(TJAnimate *animate, int kind);
