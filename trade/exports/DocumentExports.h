#pragma once
// TDocumentExports: the files the operations register hands to outside
// systems, made from what the server builds:
//   the e-invoice XML of one document (zelto_ef_xml 'create.ef.xml') written
//     into the folder of the setting "Generuj_KSEF_path";
//   the VAT registers of a month for the outside accounting program
//     (drux2optima 'data.prepare', then 'xml.create').
// Folders of the settings may be written the Windows way ("c:\temp\x"):
// ExportFolder gives the folder of this station for them.

#include <QDate>
#include <QString>

class TDocumentExports {
public:
    static inline const QString KsefFolderKey = QStringLiteral("Generuj_KSEF_path");
    static inline const QString KsefFolderDefault = QStringLiteral("c:\\temp\\Pliki_KSEF");
    static inline const QString KsefCreatedMessage = QStringLiteral("Dokument został stworzony pod nazwą: \r");
    static inline const QString KsefFallbackName = QStringLiteral("temp.xml");
    static constexpr qsizetype KsefFileNameLength = 120;

    // The answer of zelto_ef_xml: Status below 1 made, else refused (Xml
    // then holds the server's reason).
    struct TKsefXml {
        bool Answered = false;   // false: no result set
        int Status = 1;
        QString Name;
        QString Xml;
        bool Made() const { return Answered && Status < 1; }
    };
    // Asks the server for the document's e-invoice. Raises the database
    // layer's error.
    static TKsefXml CreateKsefXml(const QString &Guid);
    // The file name of the server's name: each " - . / : ; and backslash an
    // underscore, then ".xml"; an empty name gives "temp.xml". Any other
    // character that cannot stand in a file name here (control characters)
    // also becomes an underscore, so the name never leaves the folder; at
    // most KsefFileNameLength characters before ".xml".
    static QString KsefFileName(const QString &Name);
    // Writes Xml (UTF-8) as Folder/<KsefFileName(Name)>, the folder made
    // with its parents; the path written. Raises Exception with a Polish
    // text when the folder or the file cannot be written.
    static QString WriteKsefFile(const QString &Folder, const QString &Name, const QString &Xml);

    // The folder of a setting on this station: backslashes as slashes; a
    // Windows drive ("c:\temp\x") taken as the same path under the user's
    // home folder (~/temp/x); an empty text stays empty.
    static QString ExportFolder(const QString &Setting);

    // The first and last day of the month of Date.
    static QDate MonthFirst(const QDate &Date) { return QDate(Date.year(), Date.month(), 1); }
    static QDate MonthLast(const QDate &Date) { return MonthFirst(Date).addMonths(1).addDays(-1); }
    // The month's registers for the outside accounting program as the
    // server writes them (_RepContent of 'xml.create'); Count the number of
    // documents prepared.
    static QString OptimaExport(const QDate &First, const QDate &Last, int *Count = nullptr);

    // The transfer title of a document with an individual account number:
    // the text, a blank, the issue month as MM/yyyy.
    static QString IndividualTransferTitle(const QString &Text, const QDate &Issued);
};
