/*
 * Turns a DTA file into a plain PDF listing beside it. Run notes the command, decodes the file
 * from code page 1250, lets sections() split the text into named groups of lines, and starts each
 * group on a new page. The PDF's path then goes into Documents, and the desktop opens it when
 * OpenDocuments is set. A DTA file that cannot be opened ends the run with -1 before anything is
 * painted, though its command stays recorded.
 */
#include "tax/forms/FormsProgram.h"

#include "core/Cp1250.h"
#include "services/ScreenApplication.h"
#include "services/screen/Desktop.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The sections of a DTA text in order: name and "field=value" lines.
QList<QPair<QString, QStringList>> sections(const QString &text)
{
    // Lines before the first section header have no group to join and are dropped. "[A]" starts a
    // group named "A" with an empty list.
    QList<QPair<QString, QStringList>> list;
    for (const QString &raw : text.split(QStringLiteral("\r\n"))) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            list.append({line.mid(1, line.size() - 2), {}});
        else if (!line.isEmpty() && !list.isEmpty())
            list.last().second << line;
    }
    return list;
}

}   // namespace

int TLocalFormsProgram::Run(const QString &Program, const QString &Parameters, const QString &DtaPath,
                            QString &Message)
{
    Commands << Program + u' ' + Parameters;
    QFile dta(DtaPath);
    if (!dta.open(QIODevice::ReadOnly)) {
        Message = QStringLiteral("Nie mogę odczytać pliku: %1").arg(DtaPath);
        return -1;
    }
    const auto forms = sections(Cp1250Decode(dta.readAll()));
    // completeBaseName cuts only the last suffix: "a.b.dta" gives "a.b.pdf".
    const QString pdf = QFileInfo(DtaPath).absolutePath() + u'/' + QFileInfo(DtaPath).completeBaseName() +
                        QStringLiteral(".pdf");
    {
        // The painter, then the writer, are destroyed at the end of this block. That finishes the
        // PDF, so it is complete before the desktop opens it.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(96);
        writer.setTitle(QStringLiteral("Formularze"));
        QPainter painter(&writer);
        const QRect page = painter.viewport().adjusted(40, 40, -40, -40);
        const int lineHeight = painter.fontMetrics().height() + 2;
        bool first = true;
        for (const auto &[name, lines] : forms) {
            if (name.compare(QStringLiteral("Formularze"), Qt::CaseInsensitive) == 0)
                continue;
            // The writer already stands on its first page, so a break is needed only from the
            // second form on.
            if (!first)
                writer.newPage();
            first = false;
            int y = page.top();
            painter.drawText(page.left(), y += lineHeight, QStringLiteral("%1 — wydruk danych formularza").arg(name));
            painter.drawText(page.left(), y += lineHeight,
                             QStringLiteral("Wzoru druku urzędowego nie ma w tej instalacji: wydruk zawiera pola i "
                                            "wartości formularza."));
            y += lineHeight;
            for (const QString &line : lines) {
                if (y + lineHeight > page.bottom()) {
                    writer.newPage();
                    y = page.top();
                }
                // Only the first "=" separates: "A=b=c" gives the field "A" and the value "b=c".
                const QString field = line.section(u'=', 0, 0), value = line.section(u'=', 1);
                painter.drawText(page.left(), y += lineHeight, field);
                painter.drawText(page.left() + page.width() / 3, y, value);
            }
        }
        // Still true when the file held no section besides "Formularze"; the page then carries
        // this notice instead of staying blank.
        if (first)
            painter.drawText(page.left(), page.top() + lineHeight, QStringLiteral("Brak formularzy w pliku danych."));
    }
    Documents << pdf;
    Message = QStringLiteral("Program formularzy nie jest dostępny w tej instalacji. Dane formularzy zapisano w pliku "
                             "%1, a ich wydruk (pola i wartości, bez wzoru druku urzędowego) w pliku %2.")
                  .arg(DtaPath, pdf);
    if (OpenDocuments)
        Screen().Desktop().ShellOpen(pdf, QString(), QFileInfo(pdf).absolutePath());
    return 0;
}

std::shared_ptr<IFormsProgram> &FormsProgram()
{
    // Returned by reference, so assigning to the result replaces the program for later callers.
    static std::shared_ptr<IFormsProgram> program = std::make_shared<TLocalFormsProgram>();
    return program;
}
