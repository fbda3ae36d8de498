/*
 * Drives the phone grid, the popup menu and its history submenu with a fixed contact list and
 * compares what they show with the expected texts, kinds and icons. The fill functions work on
 * widgets that already exist, so makePopup first builds a menu with tagged placeholder items and
 * shown() turns the filled menu into strings. The menu test touches two things that outlive it,
 * the installed registry service and the call history; it therefore installs a memory registry
 * before reading the history and resets both at its end.
 */
#include "parties/commaddr/windows/AddrKindIcons.h"
#include "parties/commaddr/windows/PhoneWidgets.h"
#include "parties/commaddr/Telephony.h"

#include "controls/JVclUtil.h"
#include "settings/RegistryWin.h"
#include "ui/ImageList.h"
#include "support/MemoryRegistry.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

namespace {
// The order counts: the grid test compares row i with the i-th expected kind, and the menu test
// takes the first three entries with mid(0, 3).
const TTelList Contacts{QStringLiteral("Telefon=58 123 45 67"), QStringLiteral("Faks biuro=58 765 43 21"),
                        QStringLiteral("Tel. komórkowy=601 234 567"), QStringLiteral("E-mail=biuro@żółw.pl"),
                        QStringLiteral("Strona WWW=www.firma.pl")};

// A popup as the editors build it: five numbered items, a line, and the
// history item with five numbered sub-items.
QMenu *makePopup(QWidget *parent)
{
    auto *popup = new QMenu(parent);
    for (int i = 0; i < 5; ++i) {
        QAction *a = popup->addAction(QStringLiteral("x"));
        a->setData(PhoneListTag + i);
    }
    popup->addSeparator();
    QMenu *historyMenu = popup->addMenu(QStringLiteral("Ostatnie"));
    // The other tags become int through the addition; a bare enumerator does not, so the cast
    // makes the QVariant hold a plain int.
    historyMenu->menuAction()->setData(int(HistoryMenuTag));
    for (int i = 0; i < 5; ++i)
        historyMenu->addAction(QStringLiteral("y"))->setData(HistoryListTag + i);
    return popup;
}

// Reduces a menu to the texts a user can see: hidden items and separators are dropped and a
// disabled item gets a leading "-", so "-(Brak)" means a visible item that cannot be chosen. A
// submenu counts as one item; its children need a call of their own.
QStringList shown(const QList<QAction *> &items)
{
    QStringList list;
    for (const QAction *a : items)
        if (a->isVisible() && !a->isSeparator())
            list << QStringLiteral("%1%2").arg(a->isEnabled() ? QString() : QStringLiteral("-"), a->text());
    return list;
}

}   // namespace

TEST(PhoneWidgets, TheGridShowsOneRowPerEntryWithItsKindIcon)
{
    QTableWidget grid;
    FillPhoneGrid(Contacts, &grid);
    ASSERT_EQ(grid.rowCount(), 5);
    const int kinds[] = {akTelephone, akFax, akMobile, akEmail, akWebPage};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid.item(i, 0)->data(Qt::UserRole).toInt(), kinds[i]);
        EXPECT_EQ(grid.item(i, 0)->text(), Contacts.GetEntryValue(i));
        EXPECT_EQ(grid.item(i, 1)->text(), Contacts.GetEntryLabel(i));
        EXPECT_FALSE(grid.item(i, 0)->icon().isNull());
        EXPECT_FALSE(grid.item(i, 0)->flags() & Qt::ItemIsEditable);
    }
    // Another record with fewer entries leaves no row of the previous one.
    FillPhoneGrid(TTelList{QStringLiteral("Telefon=1")}, &grid);
    EXPECT_EQ(grid.rowCount(), 1);
}

TEST(PhoneWidgets, IconsOfEveryKindAndSize)
{
    for (const char *base : {"PHONE", "FAX", "SMTP", "WWW"})
        for (int size : {16, 32}) {
            const QString name = QString::fromLatin1(base) + QString::number(size);
            SCOPED_TRACE(name.toStdString());
            const QPixmap p = AddressKindPixmap(name);
            ASSERT_EQ(p.size(), QSize(size, size));
            const QImage img = p.toImage();
            // Counts the pixels that are not fully transparent. A 16-pixel icon needs more than 64
            // of its 256, so a blank or almost blank picture fails.
            int ink = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    ink += qAlpha(img.pixel(x, y)) > 0;
            EXPECT_GT(ink, size * size / 4);
        }
    EXPECT_TRUE(AddressKindPixmap(QStringLiteral("PHONE24")).isNull());
    ASSERT_EQ(AddressKindImages()->Count(), 6);
    EXPECT_TRUE(AddressKindImages()->Icon(5).isNull());
    // Equal cache keys show that two requests share one icon instead of drawing a new one each
    // time.
    EXPECT_EQ(AddressKindImages()->Icon(akMobile).cacheKey(), AddressKindImages()->Icon(akMobile).cacheKey());
}

TEST(PhoneWidgets, MenusShowTheEntriesAndTheHistory)
{
    Services::Install<IRegistryWin>(std::make_shared<TMemoryRegistry>());
    ReadCallHistory();
    QWidget host;
    QMenu *popup = makePopup(&host);
    QAction *historyItem = popup->actions().last();

    // This call fills the submenu too: the history is checked below without a call of
    // FillHistoryMenu.
    FillPhonePopup(popup, TTelList());
    EXPECT_EQ(shown(popup->actions()), (QStringList{QStringLiteral("-(Brak)"), QStringLiteral("Ostatnie")}));
    EXPECT_EQ(shown(historyItem->menu()->actions()), QStringList{QStringLiteral("-(Brak)")});

    FillPhonePopup(popup, Contacts.mid(0, 3));
    // Three entries on five prepared items: the last two must be hidden, not left with their "x".
    EXPECT_EQ(shown(popup->actions()),
              (QStringList{QStringLiteral("&1 Telefon: 58 123 45 67"), QStringLiteral("&2 Faks biuro: 58 765 43 21"),
                           QStringLiteral("&3 Tel. komórkowy: 601 234 567"), QStringLiteral("Ostatnie")}));
    EXPECT_EQ(popup->actions()[1]->property("ImageIndex").toInt(), akFax);

    CallHistory() = TTelList{QStringLiteral("Firma;Telefon=58 123 45 67"), QStringLiteral("Jan;E-mail=jan@x.pl")};
    FillHistoryMenu(historyItem);
    EXPECT_EQ(shown(historyItem->menu()->actions()),
              (QStringList{QStringLiteral("&1 Firma;Telefon: 58 123 45 67"), QStringLiteral("&2 Jan;E-mail: jan@x.pl")}));
    // The kind is still recognised although the owner stands before the label: "Jan;E-mail" gives
    // akEmail.
    EXPECT_EQ(historyItem->menu()->actions()[1]->property("ImageIndex").toInt(), akEmail);
    CallHistory().clear();
    Services::Install<IRegistryWin>(nullptr);
}

// The grid and the popup as a user sees them, at the usual and at a large
// font: saved as pictures; every value and label fits its column.
TEST(PhoneWidgets, GridAndMenuPictures)
{
    for (int pointSize : {9, 16}) {
        SCOPED_TRACE(pointSize);
        QWidget window;
        QFont font = window.font();
        font.setPointSize(pointSize);
        window.setFont(font);
        auto *layout = new QHBoxLayout(&window);
        auto *grid = new QTableWidget(&window);
        grid->setColumnCount(2);
        grid->setHorizontalHeaderLabels({QStringLiteral("Numer / adres"), QStringLiteral("Opis")});
        grid->verticalHeader()->hide();
        FillPhoneGrid(Contacts, grid);
        grid->resizeColumnsToContents();
        grid->horizontalHeader()->setStretchLastSection(true);
        layout->addWidget(grid);
        window.resize(grid->horizontalHeader()->length() + 60, grid->verticalHeader()->length() +
                                                                    grid->horizontalHeader()->height() + 40);
        window.show();
        // The layout sizes the grid only once the events have run, so the measuring waits for
        // this.
        QApplication::processEvents();
        const QFontMetrics fm(grid->font());
        for (int r = 0; r < grid->rowCount(); ++r) {
            EXPECT_GE(grid->columnWidth(0), fm.horizontalAdvance(grid->item(r, 0)->text()) + 16);
            EXPECT_GE(grid->rowHeight(r), fm.height());
        }
        const QString gridFile =
            QDir::temp().filePath(QStringLiteral("tarnik-PhoneGrid-%1pt.png").arg(pointSize));
        EXPECT_TRUE(window.grab().save(gridFile));

        QMenu *popup = makePopup(&window);
        popup->setFont(font);
        FillPhonePopup(popup, Contacts);
        // popup() returns at once, where exec() would wait for the user; the events processed next
        // let the menu appear before it is grabbed.
        popup->popup(QPoint(0, 0));
        QApplication::processEvents();
        const QString menuFile = QDir::temp().filePath(QStringLiteral("tarnik-PhoneMenu-%1pt.png").arg(pointSize));
        EXPECT_TRUE(popup->grab().save(menuFile));
        for (QAction *a : popup->actions()) {
            if (a->isVisible() && !a->isSeparator()) {
                // The "&" only marks the shortcut key and is not drawn, so it is removed before
                // the text is measured.
                EXPECT_GE(popup->actionGeometry(a).width(),
                          QFontMetrics(popup->font()).horizontalAdvance(QString(a->text()).remove(u'&')));
            }
        }
        popup->close();
    }
}
