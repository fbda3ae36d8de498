#pragma once
// TEddFiles: the eDD files of the documents checked in the operations
// register. The server (zelto_EDD_tools) builds each document's XML into
// the session's table t_opng_edd from the register's table of checked rows
// (tb_opng); these steps read that table, write the prepared XML files into
// the folder of the setting "Generuj_eDD_path" and tell the server to record
// the result.
//
// File names come from the server and are used only when they name a file
// inside the folder: a name with a path separator, a drive, "..", a control
// character or a leading full stop writes nothing (its row says so).

#include <QString>

#include <memory>

class TClientDataSet;
class TDataSet;

class TEddFiles {
public:
    static inline const QString FolderKey = QStringLiteral("Generuj_eDD_path");
    static inline const QString FolderDefault = QStringLiteral("c:\\temp\\Pliki_eDD");
    static inline const QString StatusOk = QStringLiteral("OK");
    static inline const QString StatusNoName = QStringLiteral("Brak nazwy pliku");
    static inline const QString StatusCreated = QStringLiteral("Plik utworzony");
    static inline const QString StatusFailed = QStringLiteral("Błąd tworzenia pliku");
    static inline const QString StatusBadName = QStringLiteral("Niedozwolona nazwa pliku");

    // Runs 'invoice.to.EDD.prepare.checked' and opens the prepared rows
    // (the caller owns them). Raises the database layer's error.
    static std::unique_ptr<TClientDataSet> Prepare();
    // True when Name names a file directly inside a folder.
    static bool SafeFileName(const QString &Name);
    // Every row from the first: a row whose Status_xml is not "OK" keeps it;
    // an empty name gives "Brak nazwy pliku"; an unsafe name "Niedozwolona
    // nazwa pliku"; otherwise edd_xml is written (UTF-8) to Folder/<name>
    // and the row says "Plik utworzony" when the file then exists, else
    // "Błąd tworzenia pliku". A file that cannot be opened for writing
    // (a missing folder is not made) raises with the rows after it
    // untouched. The statuses stay in the client copy. The files written.
    static int Generate(TDataSet *Rows, const QString &Folder);
    // Runs 'invoice.to.EDD.apply.checked'; its message (may be empty).
    static QString Apply();
};
