#include "bases/LazyIcon.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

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

}

namespace {
// A style that counts the standard icons it is asked to make.
class TCountingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap picture, const QStyleOption *option, const QWidget *widget) const override
    {
        ++made;
        return QProxyStyle::standardIcon(picture, option, widget);
    }
    mutable int made = 0;
};
}   // namespace

// Every window sets the same standard icons: each is made once for its
// style, at the first window that draws it, and made again for a new style.
TEST(LazyIcon, StandardIconsAreMadeOncePerStyle)
{
    auto *style = new TCountingStyle(QStringLiteral("Fusion"));
    QWidget first, second;
    first.setStyle(style);
    second.setStyle(style);
    const QIcon a = LazyStandardIcon(&first, QStyle::SP_BrowserReload);
    const QIcon b = LazyStandardIcon(&second, QStyle::SP_BrowserReload);
    const QIcon other = LazyStandardIcon(&second, QStyle::SP_TrashIcon);
    EXPECT_EQ(style->made, 0);
    const QImage drawn = a.pixmap(24).toImage();
    EXPECT_EQ(b.pixmap(24).toImage(), drawn);
    EXPECT_EQ(style->made, 1);
    EXPECT_FALSE(other.pixmap(24).isNull());
    EXPECT_EQ(style->made, 2);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(drawn, fusion->standardIcon(QStyle::SP_BrowserReload).pixmap(24).toImage());

    auto *next = new TCountingStyle(QStringLiteral("Fusion"));
    first.setStyle(next);
    second.setStyle(next);
    delete style;
    EXPECT_EQ(LazyStandardIcon(&first, QStyle::SP_BrowserReload).pixmap(24).toImage(), drawn);
    EXPECT_EQ(next->made, 1);
    first.setStyle(nullptr);
    second.setStyle(nullptr);
    delete next;
}
