#pragma once
// A window as a picture under the build folder's artifacts: laid out first
// (the pending layout requests run), then grabbed.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

inline bool SavePicture(QWidget *window, const QString &name)
{
    QCoreApplication::processEvents();
    const QString dir = QStringLiteral(TARNIK_ARTIFACTS_DIR);
    QDir().mkpath(dir);
    return window->grab().toImage().save(dir + QLatin1Char('/') + name);
}

// The same at a font 1.5 times as large, the window grown to what it needs.
inline bool SaveLargePicture(QWidget *window, const QString &name)
{
    QFont large = window->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    window->setFont(large);
    QCoreApplication::processEvents();
    window->resize(window->sizeHint().expandedTo(window->size()));
    return SavePicture(window, name);
}

// Every text a window shows: its caption, labels, buttons and tree items.
inline QStringList WindowTexts(QWidget *window)
{
    QStringList list{window->windowTitle()};
    for (auto *l : window->findChildren<QLabel *>())
        list << l->text();
    for (auto *b : window->findChildren<QAbstractButton *>())
        list << b->text();
    for (auto *t : window->findChildren<QTreeWidget *>())
        for (auto *item : t->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            list << item->text(0);
    return list;
}
