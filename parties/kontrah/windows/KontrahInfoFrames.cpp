#include "parties/kontrah/windows/KontrahInfoFrames.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
std::shared_ptr<IKontrahInfoFrames> &installed()
{
    static std::shared_ptr<IKontrahInfoFrames> frames;
    return frames;
}

QWidget *sayingFrame(QWidget *parent, const QString &text, const char *name)
{
    auto *frame = new QWidget(parent);
    frame->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(frame);
    auto *label = new QLabel(text, frame);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return frame;
}
}   // namespace

QWidget *TLocalKontrahInfoFrames::CrmTasksFrame(QWidget *Parent, const QString &)
{
    return sayingFrame(Parent, CrmMissingText, "FRCrmTasksLocal");
}

QWidget *TLocalKontrahInfoFrames::SettlementFrame(QWidget *Parent)
{
    return sayingFrame(Parent, SettlementMissingText, "FRKontrah_Stan_RozrachLocal");
}

IKontrahInfoFrames *KontrahInfoFrames()
{
    if (!installed())
        installed() = std::make_shared<TLocalKontrahInfoFrames>();
    return installed().get();
}

void SetKontrahInfoFrames(std::shared_ptr<IKontrahInfoFrames> Frames) { installed() = std::move(Frames); }
