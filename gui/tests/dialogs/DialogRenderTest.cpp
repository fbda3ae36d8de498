#include "dialogs/EditDateDialogs.h"

#include "core/DateTime.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSpinBox>

namespace {
// The text a control shows and the rectangle it is drawn in.
struct Shown {
    QWidget *widget;
    QString text;
};

QList<Shown> textsOf(QWidget *dialog)
{
    QList<Shown> list;
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(dialog))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            list.append({w, l->text()});
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            list.append({w, b->text()});
        else if (auto *c = qobject_cast<QComboBox *>(w))
            list.append({w, c->currentText()});
    }
    return list;
}

// Colours in the rectangle of the image; text leaves more than the background.
int coloursIn(const QImage &img, const QRect &r)
{
    QSet<QRgb> seen;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            seen.insert(img.pixel(x, y));
    return int(seen.size());
}
}   // namespace

// The month-and-year dialog rendered to a picture: every text control lies
// inside the dialog, apart from the others, wide enough for its text, in a
// font that has all its Polish letters, and leaves ink in the picture.
TEST(DialogRender, YearMonthChoiceIsLaidOutWithItsPolishTexts)
{
    TEYearMonthChoice dlg;
    dlg.SetDate(EncodeDate(2024, 10, 1));
    dlg.show();
    const QImage img = dlg.grab().toImage();
    const QString file = QDir::temp().filePath(QStringLiteral("tarnik-EYearMonthChoice.png"));
    ASSERT_TRUE(img.save(file)) << file.toStdString();
    EXPECT_EQ(img.size(), dlg.size() * dlg.devicePixelRatio());

    const QList<Shown> texts = textsOf(&dlg);
    QStringList all;
    for (const Shown &s : texts)
        all << s.text;
    for (const char *expected : {"Wybierz miesiąc i rok.", "Październik", "OK", "Anuluj"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;

    for (const Shown &s : texts) {
        SCOPED_TRACE(s.text.toStdString());
        const QRect r = s.widget->geometry();
        EXPECT_TRUE(dlg.rect().contains(r));
        const QFontMetrics fm(s.widget->font());
        for (const QChar c : s.text)
            EXPECT_TRUE(fm.inFont(c)) << "no glyph for " << QString(c).toStdString();
        EXPECT_LE(fm.horizontalAdvance(s.text), r.width()) << "the text is cut";
        EXPECT_GT(coloursIn(img, r), 2) << "nothing drawn";
        for (const Shown &o : texts) {
            if (o.widget != s.widget && o.widget->parentWidget() == s.widget->parentWidget()) {
                EXPECT_FALSE(r.intersects(o.widget->geometry())) << "overlaps " << o.text.toStdString();
            }
        }
    }
}
