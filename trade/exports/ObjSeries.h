#pragma once
// TObjSeries: the series of electronic documents the series wizard works
// on. The server (dbobj_series_tools) keeps the wizard's working list and
// the series rows; this class passes the action keys with their two values
// and the object kind, makes each document's files (the PDF through the
// trade documents' presenter, the EDI invoice XML through the EDI invoice
// writer), stores them as the series row's attachments
// (dbobj_series_attach), writes them out to folders and takes signed files
// back.
//
// Every value reaches the server as a bound parameter. Files are written
// only under names that stay inside their folder; a target folder's macros
// are replaced by values from which the path characters are removed, so a
// counterparty's or a user's symbol never leaves the folder the user typed.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TClientDataSet;
class TDataSet;

// The EDI invoice writer: the document's EDI XML written into Folder. The
// program's own (TEdiInvoiceWriter) is used unless another is installed.
class IEdiInvoiceWriter {
public:
    virtual ~IEdiInvoiceWriter() = default;
    // True when the file was written; Error says why not.
    virtual bool WriteInvoice(const QString &DocumentGuid, const QString &Folder, QString &Error) = 0;
};

// The values a target folder's macros take for one document.
struct TObjSeriesFolderValues {
    QString Login;        // %u
    QString KontrIdn;     // %k
    QString KontrSymbol;  // %K
    QString MagIdn;       // %m
    QString MagSymbol;    // %M
};

class TObjSeries {
public:
    static inline const QString SignedStatus = QStringLiteral("Podpisany");
    static inline const QString EdiStatusKey = QStringLiteral("StatusDlaWysylkiEDI");

    // The object kind passed with every call: "FV" once documents were
    // loaded or files produced in this run, empty before.
    QString Kind;

    // Runs one action of dbobj_series_tools. Raises the database layer's error.
    void Run(const QString &Action, const QString &Value1 = QString(), const QString &Value2 = QString()) const;
    // Opens the result set of an action (the caller owns it).
    [[nodiscard]] std::unique_ptr<TClientDataSet> Open(const QString &Action) const;

    // 'Insert.doc' for every row of Rows whose CheckField is 1, walking from
    // the first row to the last and returning to the user's row; the count
    // of documents sent. The object kind becomes "FV".
    int LoadDocuments(TDataSet *Rows, const QString &CheckField = QStringLiteral("checked"));
    // 'Insert.Chcek' with each row's idn and its Checked value; with
    // OnlyChecked only the checked rows, with "1".
    void WriteChecks(TDataSet *List, bool OnlyChecked) const;

    // The files directly in Folder stored as attachments of the series row
    // Idn in one statement (name, size, date, content); their count.
    static int StoreFiles(int Idn, const QString &Folder);
    // The attachments of the series rows of a document (by its GUID), or of
    // one series row (by its idn), written into Folder under the file-name
    // part of their names; the names written. A name that would leave the
    // folder is skipped and reported in Skipped.
    static QStringList WriteDocumentFiles(const QString &DocumentGuid, const QString &Folder,
                                          QStringList *Skipped = nullptr);
    static QStringList WriteRowFiles(int Idn, const QString &Folder, QStringList *Skipped = nullptr);
    // Each file now in Folder replaces the attachment of the same file name
    // among the series rows Idns (the first by idn), which is marked signed;
    // the names replaced. A file whose name matches no attachment of those
    // rows is left alone.
    static QStringList StoreSignedFiles(const QList<int> &Idns, const QString &Folder);

    // Produces the files of one document into Folder (emptied first): the
    // PDF when the counterparty takes PDF invoices, the EDI XML when it takes
    // EDI (whose result then decides); true when produced, Error says why
    // not (may be empty). A produced EDI file sets the document's EDI
    // status.
    static bool ProduceDocument(const QString &DocumentGuid, bool Pdf, bool Edi, const QString &Folder,
                                QString &Error);

    // The target folder: the template (backslashes as separators) with each
    // macro replaced at its first occurrence by its value, from which
    // " ' - . / \ { } : are removed; an empty template gives "Kelt_EXPORT" in
    // the user's documents folder.
    static QString TargetFolder(const QString &Template, const TObjSeriesFolderValues &Values);
    // A work folder of this program run under the temporary folder (made
    // when missing): "Kelt_Prn", "Kelt_Podpis".
    static QString WorkFolder(const QString &Name);
    // Removes every file directly in Folder.
    static void EmptyFolder(const QString &Folder);
    // The files directly in Folder, full paths in name order.
    static QStringList FolderFiles(const QString &Folder);
    // True when Name is a plain file name (no separator, drive, "..",
    // control character or leading full stop).
    static bool SafeFileName(const QString &Name);
};
