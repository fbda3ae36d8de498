/*
 * Plays a busy animation, either a movie from a file or a ring of dots that the control paints
 * itself. SetActive() starts the movie or the timer; each timer tick runs advance(), which moves
 * the frame on and asks for a repaint. Kind() works out from the resource name and the common kind
 * what paintEvent() draws. The two setters clear each other's value, so only one of them counts at
 * a time.
 */
#include "controls/JZOVEdeza.h"

#include <QFileInfo>
#include <QMovie>
#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace {
constexpr int FramesPerTurn = 12;
const char *const ResourceNames[] = {"AVI_Spakuj", "AVI_CheckUser", "AVI_SendCheck", "AVI_SendNews", "AVI_Stoper"};
}   // namespace

QString AnimationResourceName(int kind)
{
    // The array starts at kind 8: 8 reads entry 0 and 12 entry 4.
    return kind >= AnimationKindSpakuj && kind <= AnimationKindStoper
        ? QString::fromLatin1(ResourceNames[kind - AnimationKindSpakuj])
        : QString();
}

TJAnimate::TJAnimate(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    resize(sizeHint());
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, &TJAnimate::advance);
}

TJAnimate::~TJAnimate() = default;

int TJAnimate::Kind() const
{
    // A resource name that is not one of the five falls through to the common kind, which
    // SetResName() has set to none.
    for (int k = AnimationKindSpakuj; k <= AnimationKindStoper; ++k)
        if (AnimationResourceName(k) == m_resName)
            return k;
    return int(m_common);
}

void TJAnimate::open()
{
    m_frame = 0;
    OnOpen(this);
    update();
}

void TJAnimate::SetActive(bool value)
{
    if (m_active == value)
        return;
    // The state is set before the events run, so a handler that asks Active() gets the new value.
    // Setting the same value again returns above without an event.
    m_active = value;
    m_turns = 0;
    if (m_movie)
        value ? m_movie->start() : m_movie->stop();
    else if (value)
        m_timer->start();
    else
        m_timer->stop();
    value ? OnStart(this) : OnStop(this);
    update();
}

void TJAnimate::SetCenter(bool value)
{
    m_center = value;
    update();
}

void TJAnimate::SetCommonAVI(TCommonAVI value)
{
    m_common = value;
    m_resName.clear();
    open();
}

void TJAnimate::SetResName(const QString &value)
{
    m_resName = value;
    m_common = aviNone;
    open();
}

void TJAnimate::SetFileName(const QString &value)
{
    m_fileName = value;
    // The old movie goes first, and the pointer is cleared because paintEvent() takes a non-null
    // one as a movie to draw. With an empty name or a file that does not exist it stays null and
    // the ring is drawn.
    delete m_movie;
    m_movie = nullptr;
    if (!value.isEmpty() && QFileInfo::exists(value)) {
        m_movie = new QMovie(value, QByteArray(), this);
        connect(m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
        if (m_active)
            m_movie->start();
    }
    open();
}

void TJAnimate::advance()
{
    m_frame = (m_frame + 1) % FramesPerTurn;
    // Frame 0 marks a full turn, 12 ticks of 80 ms or just under a second. With 2 repetitions the
    // 24th tick stops the animation. SetActive(false) already repaints, hence the return.
    if (m_frame == 0 && m_repetitions > 0 && ++m_turns >= m_repetitions) {
        SetActive(false);
        return;
    }
    update();
}

void TJAnimate::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_movie) {
        const QPixmap frame = m_movie->currentPixmap();
        const QPoint at = m_center ? rect().center() - frame.rect().center() : QPoint();
        p.drawPixmap(at, frame);
        return;
    }
    const int kind = Kind();
    if (kind < 0)
        return;
    // A ring of dots turning round, each kind in its own hue, with the kind's
    // number of inner marks so that the animations can be told apart.
    const QColor hue = QColor::fromHsv((kind * 360 / 13) % 360, 160, 200);
    const int side = std::min(width(), height()) - 8;
    const QRectF box = m_center ? QRectF(QPointF(rect().center()) - QPointF(side / 2.0, side / 2.0), QSizeF(side, side))
                                : QRectF(4, 4, side, side);
    const QPointF c = box.center();
    const double radius = side / 2.0 - 4;
    for (int i = 0; i < FramesPerTurn; ++i) {
        const double angle = 2 * M_PI * i / FramesPerTurn;
        // The dot at the current frame has age 0 and is opaque; the one ahead of it has age 11 and
        // alpha 22, which makes the fading tail. Adding FramesPerTurn keeps the remainder from
        // going negative.
        const int age = (m_frame - i + FramesPerTurn) % FramesPerTurn;
        QColor dot = hue;
        dot.setAlpha(255 - age * 255 / FramesPerTurn);
        p.setBrush(dot);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c + QPointF(radius * std::cos(angle), radius * std::sin(angle)), 3.5, 3.5);
    }
    p.setBrush(hue.darker());
    // There are kind % 4 + 1 marks, 7 pixels apart around the centre: kind 6 gives three, at -7, 0
    // and 7.
    for (int i = 0; i <= kind % 4; ++i)
        p.drawEllipse(c + QPointF((i - (kind % 4) / 2.0) * 7, 0), 2.0, 2.0);
}

void SetAnimationModule(TJAnimate *) {}

void LoadAnimationKind(TJAnimate *animate, int kind)
{
    if (!animate)
        return;
    // A kind above 12 gets an empty resource name and so shows nothing.
    if (kind > aviDeleteFile)
        animate->SetResName(AnimationResourceName(kind));
    else
        animate->SetCommonAVI(TCommonAVI(kind));
}
