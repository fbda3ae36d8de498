/*
 * Shows text read-only in one of two viewers and prints what is shown. Plain text goes to Memo;
 * SQL, HTML and Pascal go to Editor, which is created when first needed and coloured by
 * TTextHighlighter. Lines picks the viewer in use, and PrintLines takes its text from there, so
 * the print carries the text without the colours.
 */
#include "dialogs/ShowStringsDlg.h"
#include "dialogs/PrinterSetup.h"

#include "controls/ControlBox.h"
#include "services/ScreenApplication.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

namespace {
// Keywords, strings and comments of SQL and Pascal, tags of HTML.
class TTextHighlighter : public QSyntaxHighlighter {
public:
    // Builds the rules in the order in which they are applied. A later rule repaints what an
    // earlier one coloured, so the comment rule stands last: in "-- select x" the word is first
    // bold navy, then grey italic with the rest of the line.
    TTextHighlighter(QTextDocument *doc, const QString &kind) : QSyntaxHighlighter(doc)
    {
        QTextCharFormat keyword, text, comment;
        keyword.setForeground(ColorOf(clNavy));
        keyword.setFontWeight(QFont::Bold);
        text.setForeground(QColor(0, 128, 0));
        comment.setForeground(Qt::gray);
        comment.setFontItalic(true);
        const auto ci = QRegularExpression::CaseInsensitiveOption;
        if (kind == QLatin1String("HTML")) {
            m_rules.append({QRegularExpression(QStringLiteral("</?[A-Za-z][^>]*>")), keyword});
            m_rules.append({QRegularExpression(QStringLiteral("<!--.*-->")), comment});
            return;
        }
        const QString words = kind == QLatin1String("SQL")
            ? QStringLiteral("select|from|where|and|or|not|insert|into|values|update|set|delete|create|table|"
                             "procedure|call|begin|end|if|then|else|join|left|inner|on|group|by|order|having|as|"
                             "null|is|in|like|limit|union|declare|return")
            : QStringLiteral("begin|end|procedure|function|var|const|type|if|then|else|for|to|do|while|repeat|until|"
                             "case|of|class|record|unit|uses|interface|implementation|nil|and|or|not|try|finally|"
                             "except|raise|with|inherited|result");
        // The \b on both sides keeps a keyword from matching inside a longer word, such as "in" in
        // "index". The option makes SELECT and select alike.
        m_rules.append({QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(words), ci), keyword});
        m_rules.append({QRegularExpression(QStringLiteral("'[^']*'|\"[^\"]*\"")), text});
        m_rules.append({QRegularExpression(kind == QLatin1String("SQL") ? QStringLiteral("(--|#).*$")
                                                                        : QStringLiteral("//.*$|\\{[^}]*\\}")),
                        comment});
    }

protected:
    // A block is one line of the document and no state is passed to the next, so each match begins
    // and ends within its line.
    void highlightBlock(const QString &block) override
    {
        for (const auto &[re, format] : std::as_const(m_rules))
            for (auto it = re.globalMatch(block); it.hasNext();) {
                const auto m = it.next();
                setFormat(int(m.capturedStart()), int(m.capturedLength()), format);
            }
    }

private:
    QList<std::pair<QRegularExpression, QTextCharFormat>> m_rules;
};

QPlainTextEdit *makeViewer(QWidget *parent, const QString &name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Courier New"), 9);
    mono.setStyleHint(QFont::Monospace);
    memo->setFont(mono);
    SetControlAlign(memo, alClient);
    return memo;
}
}   // namespace

TShowStringsDlg::TShowStringsDlg(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("ShowStringsDlg"));
    ButtonHelp->hide();
    ButtonCancel->hide();
    // With Cancel hidden, OK takes over the part of the cancelling button.
    ButtonOK->SetCancel(true);
    CBBottom->resize(CBBottom->width(), 35);
    RealignParent(CBBottom);
    // Print at the left of the bar, OK at its right.
    ButtonPrint = new TButton(QStringLiteral("&Drukuj"), mrNone, CBBottom);
    ButtonPrint->setObjectName(QStringLiteral("ButtonPrint"));
    AddBarButton(ButtonPrint);
    connect(ButtonPrint, &QPushButton::clicked, this, &TShowStringsDlg::PrintLines);

    PanelMemo = new TPanel(this);
    PanelMemo->setObjectName(QStringLiteral("PanelMemo"));
    PanelMemo->SetBevelOuter(bvNone);
    PanelMemo->SetBorderWidth(8);
    PanelMemo->SetAlign(alClient);
    Memo = makeViewer(PanelMemo, QStringLiteral("Memo"));
    QPalette pal = Memo->palette();
    pal.setColor(QPalette::Base, ColorOf(clInfoBk));
    Memo->setPalette(pal);
    resize(560, 420);
}

void TShowStringsDlg::SetLines(const QStringList &lines) { Memo->setPlainText(lines.join(QLatin1Char('\n'))); }

void TShowStringsDlg::SetText(const QString &text, const QString &kind)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Makes the kind case-blind, so "sql" and "SQL" are the same. TTextHighlighter compares with
    // capitals and must be given this form, not the caller's.
    const QString k = kind.toUpper();
    if (k == QLatin1String("SQL") || k == QLatin1String("HTML") || k == QLatin1String("PAS")) {
        Memo->hide();
        if (!Editor)
            Editor = makeViewer(PanelMemo, QStringLiteral("Editor"));
        new TTextHighlighter(Editor->document(), k);
        Editor->setPlainText(t);
        Editor->show();
        return;
    }
    Memo->setPlainText(t);
}

QStringList TShowStringsDlg::Lines() const
{
    // isHidden tells whether the viewer itself was hidden, so this also works before the dialog is
    // on screen, when isVisible would be false for both. An empty viewer gives a list of one empty
    // line.
    const QPlainTextEdit *shown = Editor && !Editor->isHidden() ? Editor : Memo;
    return shown->toPlainText().split(QLatin1Char('\n'));
}

bool TShowStringsDlg::PrintLines()
{
    // The station's printer ("Ustawienie drukarki"), else the system's default.
    const std::unique_ptr<QPrinter> chosen = CreateStationPrinter();
    // Null means that neither the chosen printer nor a system default exists.
    if (!chosen) {
        ScreenMessageBox(QStringLiteral("Brak drukarki domyślnej."), QString(), mbkWarning);
        return false;
    }
    QPrinter &printer = *chosen;
    printer.setDocName(Caption());
    // Declared after the printer, so it is destroyed before the device it paints on.
    QPainter p;
    if (!p.begin(&printer)) {
        ScreenMessageBox(QStringLiteral("Nie można drukować na drukarce \"%1\".").arg(printer.printerName()), QString(),
                         mbkError);
        return false;
    }
    QFont bold(QStringLiteral("Courier New"), 10, QFont::Bold), regular(QStringLiteral("Courier New"), 10);
    // Asked for in pixels at the printer's own resolution, the unit of the painter's font metrics;
    // the two are compared below.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    int y = 0;
    auto line = [&](const QString &text, const QFont &font) {
        // The font has to be set before the metrics are read, since they describe the painter's
        // current font.
        p.setFont(font);
        const int h = p.fontMetrics().lineSpacing();
        // Breaks before a line that would not fit whole. On a page 1000 high with lines of 48,
        // twenty lines reach 960; the next would end at 1008 and so starts a new page at 0.
        if (y + h > page.height()) {
            printer.newPage();
            y = 0;
        }
        // drawText takes the baseline, so the ascent is added to keep the line's top at y.
        p.drawText(0, y + p.fontMetrics().ascent(), text);
        y += h;
    };
    // The caption heads the first page alone, followed by an empty line; later pages go straight
    // on with the text.
    line(Caption(), bold);
    line(QString(), regular);
    for (const QString &l : Lines())
        line(l, regular);
    // Ends the print job while the printer still exists and passes on whether that succeeded.
    return p.end();
}
