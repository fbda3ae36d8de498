#pragma once
// IFormsProgram: the outside forms program that prints filled official
// forms from a DTA file. It cannot run here, so TLocalFormsProgram stands
// in for it: it records the command the program would get (its file and
// switches), reads the DTA file and writes its forms as a PDF document, one
// page per form with every field and value, which the desktop then opens.
// It prints no official form's graphics: the PDF's first page and the
// returned message say so.

#include <QString>
#include <QStringList>

#include <memory>

class IFormsProgram {
public:
    virtual ~IFormsProgram() = default;
    // Runs the program (its file path) with the switches on the DTA file;
    // the exit code, -1 when it could not start. Message says what was done.
    virtual int Run(const QString &Program, const QString &Parameters, const QString &DtaPath, QString &Message) = 0;
};

class TLocalFormsProgram : public IFormsProgram {
public:
    int Run(const QString &Program, const QString &Parameters, const QString &DtaPath, QString &Message) override;

    // The commands run so far ("program parameters").
    QStringList Commands;
    // The PDF files written so far.
    QStringList Documents;
    // Whether the desktop opens each PDF written (off in tests).
    bool OpenDocuments = true;
};

// The forms program the service uses; the local one unless a test sets another.
std::shared_ptr<IFormsProgram> &FormsProgram();
