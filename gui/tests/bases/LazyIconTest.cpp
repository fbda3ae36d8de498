#include "bases/LazyIcon.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

// A lazy icon is made at its first use only, and then draws what the icon
// it stands for draws, in every mode and size, also through a copy made
// before that use.
TEST(LazyIcon, MadeAtFirstUseAndDrawsAsTheStandardIcon)
{
    int made = 0;
    QWidget owner;
    const QIcon lazy = LazyIcon([&made, &owner] {
        ++made;
        return owner.style()->standardIcon(QStyle::SP_DialogSaveButton);
    });
    QIcon copy = lazy;
    EXPECT_FALSE(lazy.isNull());
    EXPECT_EQ(made, 0);

    const QIcon eager = owner.style()->standardIcon(QStyle::SP_DialogSaveButton);
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        for (int size : {16, 22, 24, 32, 48}) {
            EXPECT_EQ(lazy.pixmap(size, mode).toImage(), eager.pixmap(size, mode).toImage()) << mode << size;
            EXPECT_EQ(lazy.actualSize(QSize(size, size), mode), eager.actualSize(QSize(size, size), mode));
        }
    EXPECT_EQ(lazy.availableSizes(), eager.availableSizes());
    EXPECT_EQ(made, 1);

    // Painted into a rectangle larger than the icon: centred as the icon is.
    auto painted = [](const QIcon &icon) {
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        icon.paint(&p, image.rect(), Qt::AlignCenter, QIcon::Disabled);
        return image;
    };
    EXPECT_EQ(painted(copy), painted(eager));
    // A pixmap added to a copy goes into that copy's icon only.
    QPixmap green(64, 64);
    green.fill(Qt::green);
    copy.addPixmap(green);
    EXPECT_EQ(copy.pixmap(64).toImage().pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(painted(lazy), painted(eager));
    EXPECT_EQ(lazy.availableSizes(), eager.availableSizes());

    const QIcon standard = LazyStandardIcon(&owner, QStyle::SP_BrowserReload);
    EXPECT_EQ(standard.pixmap(24).toImage(), owner.style()->standardIcon(QStyle::SP_BrowserReload).pixmap(24).toImage());
}
