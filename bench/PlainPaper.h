#pragma once
// The least work of printing a paper the presenter printed: the words of its
// own PDF read back (pdftotext -bbox-layout: each line of words with its box,
// page by page) and drawn at the same places with a painter on a PDF writer
// in a plain loop, as a plain program would draw them: a font made once for
// each size the paper uses and set only where the size changes, each line
// drawn at its baseline (no box to lay out, no alignment).

#include "report/fonts/ReportFonts.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <vector>

// A line of words of the presenter's paper and its box, in points.
struct TPaperLine {
    int page = 0;
    QRectF box;
    QString text;
};
struct TPaper {
    QSizeF pageSize;   // points
    int pages = 0;
    std::vector<TPaperLine> lines;
};

// The presenter's PDF read back: every line of words with its box.
inline TPaper ReadPaper(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        qFatal("pdftotext: %s", p.readAllStandardError().constData());
    TPaper paper;
    QXmlStreamReader xml(p.readAllStandardOutput());
    TPaperLine line;
    bool inLine = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            const auto num = [&](const char *n) { return a.value(QLatin1String(n)).toDouble(); };
            if (xml.name() == QLatin1String("page")) {
                ++paper.pages;
                paper.pageSize = QSizeF(num("width"), num("height"));
            } else if (xml.name() == QLatin1String("line")) {
                line = TPaperLine{paper.pages - 1,
                                  QRectF(QPointF(num("xMin"), num("yMin")), QPointF(num("xMax"), num("yMax"))), {}};
                inLine = true;
            } else if (xml.name() == QLatin1String("word") && inLine) {
                const QString w = xml.readElementText();
                line.text += line.text.isEmpty() ? w : u' ' + w;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("line")) {
            paper.lines.push_back(line);
            inLine = false;
        }
    }
    return paper;
}

// Each line of words of the paper drawn at its place, page after page, into
// the file.
inline void DrawPaper(const TPaper &paper, const QString &file)
{
    QPdfWriter pdf(file);
    pdf.setPageSize(QPageSize(paper.pageSize, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(72);
    QPainter p(&pdf);
    struct TSizedFont {
        QFont font;
        qreal descent = 0;
    };
    std::map<int, TSizedFont> fonts;   // by the size in tenths of a point
    const QString family = TReportFonts::Family(QStringLiteral("Arial"));
    int shown = -1;
    qreal descent = 0;
    int page = 0;
    for (const TPaperLine &l : paper.lines) {
        while (page < l.page) {
            pdf.newPage();
            ++page;
        }
        const int size = std::max(10, int(l.box.height() * 8 + 0.5));
        if (size != shown) {
            auto at = fonts.find(size);
            if (at == fonts.end()) {
                TSizedFont f{QFont(family), 0};
                f.font.setPointSizeF(size / 10.0);
                f.descent = QFontMetricsF(f.font, &pdf).descent();
                at = fonts.emplace(size, f).first;
            }
            p.setFont(at->second.font);
            descent = at->second.descent;
            shown = size;
        }
        p.drawText(QPointF(l.box.left(), l.box.bottom() - descent), l.text);
    }
    while (++page < paper.pages)
        pdf.newPage();
}
