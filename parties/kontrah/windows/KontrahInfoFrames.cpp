/*
 * Builds the local frames, each a new widget holding one centred, word-wrapped label, and gives
 * the service registry a way to make their provider.
 */
#include "parties/kontrah/windows/KontrahInfoFrames.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
QWidget *sayingFrame(QWidget *parent, const QString &text, const char *name)
{
    // The label and layout belong to the frame and the frame to the given parent, so deleting the
    // parent deletes them all.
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
    return Services::Get<IKontrahInfoFrames>([] { return std::make_shared<TLocalKontrahInfoFrames>(); });
}
