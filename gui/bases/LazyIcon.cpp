#include "bases/LazyIcon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>

namespace {

// The engine holds the maker until the first use, then the icon it made; a
// clone (QIcon detaching) takes a copy of either.
class TLazyIconEngine final : public QIconEngine {
public:
    explicit TLazyIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rectangle is already the icon's aligned size: centring keeps it.
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return m_made ? m_icon.isNull() : false; }
    QString key() const override { return QStringLiteral("TLazyIconEngine"); }
    QIconEngine *clone() const override
    {
        auto *copy = new TLazyIconEngine(m_make);
        copy->m_icon = m_icon;
        copy->m_made = m_made;
        return copy;
    }

private:
    QIcon &icon()
    {
        if (!m_made) {
            m_made = true;
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
    bool m_made = false;
};

// The standard icons made so far, by style and picture: every window sets
// the same few on its actions, and a QIcon is shared, not copied. A style's
// icons are dropped when the style goes.
QIcon sharedStandardIcon(const QStyle *style, QStyle::StandardPixmap picture)
{
    static QHash<const QStyle *, QHash<int, QIcon>> made;
    auto styleIcons = made.find(style);
    if (styleIcons == made.end()) {
        styleIcons = made.insert(style, {});
        QObject::connect(style, &QObject::destroyed, [style] { made.remove(style); });
    }
    auto icon = styleIcons->find(picture);
    if (icon == styleIcons->end())
        icon = styleIcons->insert(picture, style->standardIcon(picture));
    return *icon;
}

}   // namespace

QIcon LazyIcon(std::function<QIcon()> make) { return QIcon(new TLazyIconEngine(std::move(make))); }

QIcon LazyStandardIcon(const QWidget *widget, QStyle::StandardPixmap picture)
{
    return LazyIcon([owner = QPointer<const QWidget>(widget), picture] {
        return sharedStandardIcon(owner ? owner->style() : QApplication::style(), picture);
    });
}
