/*
 * Tests that windows fit their screens and cut none of their controls, and that every window class
 * in the sources gets such a test. The fit half opens each sample at two font scales, records its
 * class names and measures its controls with CutControls, at its own size and again when the small
 * screen forces another. The coverage half reads the source tree once into a table of classes and
 * their direct bases, and follows those bases to find the windows. The two halves meet in
 * TOpenedWindows: CheckWindowsFit must fill it before ExpectEveryWindowClassOpened compares it
 * with the table.
 */
#include "support/WindowFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QToolBar>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// What the control needs to show whole.
QSize needed(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        if (!l->wordWrap())
            return l->sizeHint();
        // A wrapped label's height depends on its width, so it is asked for the width the layout
        // has given it; the result is meaningful only after the window is laid out.
        return QSize(l->minimumSizeHint().width(), l->heightForWidth(l->width()));
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        // Its text (and icon) whole; the style's least width of a push
        // button is no part of its text.
        const QString text = b->text().remove(QLatin1Char('&'));
        // With no icon, a text 30 pixels wide and a size hint of 80, the need is min(80, 38) = 38
        // wide. An icon adds its own width and a gap of 4.
        const int textWidth = b->fontMetrics().horizontalAdvance(text) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        return QSize(std::min(b->sizeHint().width(), textWidth + 8), b->sizeHint().height());
    }
    return w->minimumSizeHint();
}

bool checked(const QWidget *w)
{
    // A label without text, such as one that shows only a picture, is not measured.
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return !l->text().isEmpty();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
        qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// A control inside a composite that lays its own parts out (a calendar, a
// tool bar, a spin box's editor, a view's cell editor) is the composite's
// business.
bool insideComposite(const QWidget *w, const QWidget *window)
{
    // The walk starts at the parent, so a spin box or combo box is itself still checked and only
    // the widgets inside it are left out.
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QCalendarWidget *>(p) || qobject_cast<const QToolBar *>(p) ||
            qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p))
            return true;
    return false;
}

// The viewport of a scroll area: what lies beyond it is scrolled to.
bool isViewport(const QWidget *w)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return area && area->viewport() == w;
}

QString sourceFolder() { return QStringLiteral(TARNIK_SOURCE_DIR); }

// The source text without comments and literals, so that a class named in
// either is not taken for a declaration.
QString code(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == u'/' && next == u'/') {
            // Stops on the newline itself, which the outer loop then steps over, so exactly one
            // newline is written for the comment.
            while (i < text.size() && text.at(i) != u'\n')
                ++i;
            out += u'\n';
        } else if (c == u'/' && next == u'*') {
            i += 2;
            while (i + 1 < text.size() && !(text.at(i) == u'*' && text.at(i + 1) == u'/'))
                ++i;
            ++i;
            out += u' ';
        } else if (c == u'"' && i > 0 && text.at(i - 1) == u'R') {
            // A raw literal ends at its own closing sequence.
            const qsizetype open = text.indexOf(u'(', i);
            // For R"re(x)re" the text between the quote and the parenthesis is "re", so the
            // literal ends at )re" and quotes inside it do not count. With no opening parenthesis
            // or no ending found, the rest of the text is dropped.
            const QString close = u')' + text.mid(i + 1, open - i - 1) + u'"';
            const qsizetype end = open < 0 ? -1 : text.indexOf(close, open);
            i = end < 0 ? text.size() : end + close.size() - 1;
            out += QStringLiteral("\"\"");
        } else if (c == u'"' || c == u'\'') {
            // Escapes are skipped.
            ++i;
            // Only the same kind of quote ends the literal, and a backslash takes the next
            // character with it, so \" does not end a string.
            while (i < text.size() && text.at(i) != c) {
                if (text.at(i) == u'\\')
                    ++i;
                ++i;
            }
            out += QStringLiteral("\"\"");
        } else {
            out += c;
        }
    }
    return out;
}

struct Declared {
    // Bare names, without access words, namespaces or template arguments, so that they can be
    // looked up as keys of the same table.
    QStringList Bases;
    QString File;
    bool HasQObject = false;
};

// Every class of the source tree with its direct bases.
const QHash<QString, Declared> &declaredClasses()
{
    // Built on the first call and kept for the whole test run; later calls return the same table.
    static const QHash<QString, Declared> classes = [] {
        QHash<QString, Declared> all;
        // The colon is required, so a class without bases gets no entry, and the semicolon
        // excluded from the base list keeps forward declarations out. An enum class with an
        // underlying type matches too, but a base such as "int" leads to no window.
        static const QRegularExpression declaration(
            QStringLiteral(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:(?!:)([^{;]*)\{)"));
        const QDir root(sourceFolder());
        QDirIterator it(root.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = root.relativeFilePath(path);
            if (relative.startsWith(u'.') || relative.startsWith(QLatin1String("build")) ||
                relative.contains(QLatin1String("/tests/")) || relative.startsWith(QLatin1String("tests/")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = code(QString::fromUtf8(file.readAll()));
            for (auto m = declaration.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch d = m.next();
                Declared c;
                c.File = relative;
                // From "public db::TList<int, QString>" the comma split gives "public
                // db::TList<int", which becomes "TList", and a leftover "QString>", which names no
                // class. Template arguments go before the namespace is cut, otherwise
                // "Base<ns::T>" would end up as "T>".
                for (QString base : d.captured(2).split(u',')) {
                    base.remove(QRegularExpression(QStringLiteral(R"(\b(public|protected|private|virtual)\b)")));
                    base.remove(QRegularExpression(QStringLiteral("<.*")));
                    base = base.trimmed().section(QStringLiteral("::"), -1);
                    if (!base.isEmpty())
                        c.Bases << base;
                }
                // Q_OBJECT at the top of the class body.
                qsizetype at = d.capturedEnd(0), depth = 1;
                const qsizetype start = at;
                while (at < text.size() && depth > 0) {
                    depth += text.at(at) == u'{' ? 1 : text.at(at) == u'}' ? -1 : 0;
                    ++at;
                }
                c.HasQObject = text.mid(start, at - start).contains(QRegularExpression(QStringLiteral(R"(\bQ_OBJECT\b)")));
                all.insert(d.captured(1), c);
            }
        }
        return all;
    }();
    return classes;
}

// Climbs the table from a class to its bases until one is a root. The roots are compared by name
// and need no entry of their own, while a class absent from the table is no window. The depth
// limit ends a loop such as "class A : public ns::A", which is stored with A as its own base.
bool isWindowClass(const QString &name, int depth = 0)
{
    static const QStringList roots{QStringLiteral("QDialog"), QStringLiteral("QMainWindow"), QStringLiteral("TForm")};
    const auto c = declaredClasses().constFind(name);
    if (c == declaredClasses().cend() || depth > 40)
        return false;
    for (const QString &base : c->Bases)
        if (roots.contains(base) || isWindowClass(base, depth + 1))
            return true;
    return false;
}

void record(const QWidget *window, TOpenedWindows &opened)
{
    // The meta-object gives the name of the nearest class that has Q_OBJECT. A window class
    // without the macro would be recorded under its base's name, which is why the macro is
    // demanded later.
    const QMetaObject *meta = window->metaObject();
    opened.Classes.insert(QString::fromLatin1(meta->className()));
    for (meta = meta->superClass(); meta; meta = meta->superClass())
        opened.Bases.insert(QString::fromLatin1(meta->className()));
}

// Runs one sample at the font already set by CheckWindowsFit. A null window ends only this sample,
// since ASSERT_NE returns from this function and the caller goes on to the next.
void checkOne(const TWindowSample &sample, double scale, TOpenedWindows &opened)
{
    std::unique_ptr<QWidget> window = sample.Make();
    ASSERT_NE(window, nullptr);
    record(window.get(), opened);
    window->show();
    // Layout and show events must have run before sizes and the frame are read.
    QCoreApplication::processEvents();
    // Inside the screen it is on (the offscreen one is 800×800) when it can
    // be; a window that needs more is judged by the small screen below.
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QSize margins = frame.size() - window->size();
    // The larger of the hint and the set minimum, taken separately for width and height, plus the
    // frame.
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize()) + margins;
    if (least.width() <= area.width() && least.height() <= area.height()) {
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "×"
                                          << frame.height() << " outside " << area.width() << "×" << area.height();
    }
    // What it cannot be shrunk below, with its frame, fits the small screen.
    EXPECT_LE(least.width(), SmallScreen.width());
    EXPECT_LE(least.height(), SmallScreen.height());
    QStringList cut = CutControls(window.get());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    // Grabbed before the resize below, so the picture shows the window at its own size.
    if (sample.Picture) {
        const QString artifacts = QStringLiteral(TARNIK_ARTIFACTS_DIR);
        QDir().mkpath(artifacts);
        const QString file =
            artifacts + QStringLiteral("/%1_%2.png").arg(QString::fromLatin1(sample.Picture)).arg(qRound(scale * 100));
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    }
    // Placed on the small screen: no larger than it, as the placement
    // shrinks a window, and no smaller than the window allows.
    const QSize placed = window->size().boundedTo(SmallScreen - margins).expandedTo(window->minimumSize());
    if (placed != window->size()) {
        window->resize(placed);
        QCoreApplication::processEvents();
        cut = CutControls(window.get());
        EXPECT_TRUE(cut.isEmpty()) << "on " << SmallScreen.width() << "×" << SmallScreen.height() << ":\n"
                                   << cut.join(u'\n').toStdString();
    }
    window->hide();
}

}   // namespace

QStringList CutControls(QWidget *window)
{
    QStringList cut;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // findChildren also returns the contents of child dialogs, which belong to another window.
        // isVisibleTo leaves out controls that are hidden explicitly, without requiring the window
        // itself to be on screen.
        if (w->window() != window || !w->isVisibleTo(window) || !checked(w) || insideComposite(w, window))
            continue;
        const QString name = QStringLiteral("%1 %2 \"%3\"")
                                 .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                      w->property("text").toString());
        const QSize need = needed(w);
        if (w->width() < need.width() || w->height() < need.height())
            cut << QStringLiteral("%1: %2×%3 < %4×%5")
                       .arg(name)
                       .arg(w->width())
                       .arg(w->height())
                       .arg(need.width())
                       .arg(need.height());
        // The control's rectangle is mapped into each ancestor in turn, and the first one it
        // sticks out of is reported. A button 40 wide at x 180 in a parent 200 wide reaches 220
        // and is listed. The viewport test comes first, so neither a viewport nor anything above
        // it is compared.
        for (const QWidget *a = w->parentWidget(); a; a = a->parentWidget()) {
            if (isViewport(a))
                break;
            if (!a->rect().contains(QRect(w->mapTo(a, QPoint(0, 0)), w->size()))) {
                cut << QStringLiteral("%1: outside %2 %3").arg(name, QString::fromLatin1(a->metaObject()->className()), a->objectName());
                break;
            }
            if (a == window)
                break;
        }
    }
    return cut;
}

void CheckWindowsFit(const QList<TWindowSample> &Samples, TOpenedWindows &Opened)
{
    const QFont saved = QApplication::font();
    // Puts the application font back on every way out, so the large font cannot leak into other
    // tests.
    const auto restore = qScopeGuard([saved] { QApplication::setFont(saved); });
    for (const double scale : {NormalFont, LargeFont}) {
        QFont font = saved;
        // Scaled from the saved font each time, so the factors do not multiply: 10 points give 10
        // and then 15. The font is set before any sample is made, so windows are already built
        // with it.
        font.setPointSizeF(saved.pointSizeF() * scale);
        QApplication::setFont(font);
        for (const TWindowSample &sample : Samples) {
            SCOPED_TRACE(QStringLiteral("%1 at font ×%2").arg(QString::fromUtf8(sample.Name)).arg(scale).toStdString());
            checkOne(sample, scale, Opened);
        }
    }
}

QList<TWindowClass> WindowClassesIn(const QStringList &Folders)
{
    QList<TWindowClass> found;
    const QHash<QString, Declared> &all = declaredClasses();
    for (auto c = all.cbegin(); c != all.cend(); ++c) {
        const bool inFolders = std::any_of(Folders.cbegin(), Folders.cend(), [&](const QString &folder) {
            // The slash makes the match end at a folder boundary: "trade" takes "trade/x.h" but
            // not "trader/x.h".
            return c->File.startsWith(folder + u'/');
        });
        if (inFolders && isWindowClass(c.key()))
            found.append({c.key(), c->File, c->HasQObject});
    }
    // The hash has no fixed order; sorting makes failures appear in the same order on every run.
    std::sort(found.begin(), found.end(), [](const TWindowClass &a, const TWindowClass &b) { return a.Name < b.Name; });
    return found;
}

void ExpectEveryWindowClassOpened(const QStringList &Folders, const TOpenedWindows &Opened,
                                  const QMap<QString, QString> &Bases)
{
    const QList<TWindowClass> classes = WindowClassesIn(Folders);
    // Without this, a misspelt folder would give an empty list and the loop below would pass
    // having checked nothing.
    EXPECT_FALSE(classes.isEmpty()) << "no window class found under " << Folders.join(u',').toStdString() << " of "
                                    << sourceFolder().toStdString();
    for (const TWindowClass &c : classes) {
        SCOPED_TRACE((c.Name + u' ' + c.File).toStdString());
        EXPECT_TRUE(c.HasQObject) << "a window class needs Q_OBJECT";
        // Only the key matters to the check. A listed class must appear among the superclasses of
        // an opened window; being opened itself does not count for it.
        if (Bases.contains(c.Name))
            EXPECT_TRUE(Opened.Bases.contains(c.Name)) << "a base window class is checked through a window built on it";
        else
            EXPECT_TRUE(Opened.Classes.contains(c.Name)) << "window never opened by the fit test";
    }
    // Catches entries left in the list after a class was renamed, removed or moved out of the
    // folders.
    for (auto b = Bases.cbegin(); b != Bases.cend(); ++b)
        EXPECT_TRUE(std::any_of(classes.cbegin(), classes.cend(), [&](const TWindowClass &c) { return c.Name == b.key(); }))
            << b.key().toStdString() << " is listed as a base window class but is none";
}

void ExpectEveryWindowFolderChecked()
{
    // The folders the tests check: the texts (QStringLiteral("...") or
    // u"..."_s) of the first argument of each call of
    // ExpectEveryWindowClassOpened in a test source.
    QStringList checkedFolders;
    // Only a braced list written in the call itself is seen; folders passed through a variable are
    // not collected.
    static const QRegularExpression call(QStringLiteral(R"(ExpectEveryWindowClassOpened\s*\(\s*\{([^}]*)\})"));
    // The "re" delimiter is needed because the pattern contains a parenthesis followed by a quote,
    // which would end a plain raw literal early.
    static const QRegularExpression folder(QStringLiteral(R"re((?:QStringLiteral\(|u)"([^"]+)"(?:\)|_s))re"));
    const QDir root(sourceFolder());
    QDirIterator it(root.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (relative.startsWith(u'.') || relative.startsWith(QLatin1String("build")) ||
            !relative.contains(QLatin1String("tests/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Read without code(), which would blank the very literals that hold the folder names.
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();)
            for (auto f = folder.globalMatch(m.next().captured(1)); f.hasNext();)
                checkedFolders << f.next().captured(1);
    }
    EXPECT_FALSE(checkedFolders.isEmpty());
    const QHash<QString, Declared> &all = declaredClasses();
    for (auto c = all.cbegin(); c != all.cend(); ++c) {
        if (!isWindowClass(c.key()))
            continue;
        const bool checked = std::any_of(checkedFolders.cbegin(), checkedFolders.cend(),
                                         [&](const QString &f) { return c->File.startsWith(f + u'/'); });
        EXPECT_TRUE(checked) << c.key().toStdString() << " of " << c->File.toStdString()
                             << " lies in a folder no window fit test checks";
    }
}
