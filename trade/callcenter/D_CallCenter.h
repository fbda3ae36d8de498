#pragma once
// TDCallCenter: one trade document held in memory, outside the database: a
// header record (cdsENg) with its positions (cdsEPo), written to and read
// from a packet file (an order prepared by a call centre or a remote
// salesman, which the orders module makes a new order from). The file is the
// header's data packet whose field DataSetPo holds the positions' packet, in
// binary form, or as XML when the file's name ends in ".xml".
//
// A file comes from outside, so its reader is strict: a file or positions
// packet above MaxFileBytes, a packet that is malformed, a field the
// container does not know or of another type or wider than the container's,
// other than one header, more than MaxPositions positions, or a header GUID
// that is not a GUID, is refused with ECallCenterFile and leaves the held
// document as it was. The header's GUID identifies the packet (the orders
// module asks whether it was registered already); copied out into another
// document it is never that document's GUID: CopyHeaderTo and CopyPositionTo
// leave the target's own GUID and document link alone.
//
// Nothing is written to the database by the container.

#include "core/Exceptions.h"
#include "ui/DataModule.h"

#include <QString>

class TClientDataSet;
class TDataSet;

TARNIK_EXCEPTION(ECallCenterFile, Exception)

class TDCallCenter : public TDataModule {
    Q_OBJECT
public:
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;
    static constexpr int MaxPositions = 10000;
    static inline const QString DefaultExt = QStringLiteral("*.XML");
    static inline const QString FileFilter =
        QStringLiteral("XML format (*.xml)|*.xml|Binarny (*.cds)|*.cds|Wszystkie XML format (*.xml) i binarny "
                       "(*.cds)|*.cds;*.xml");

    // Makes both datasets from the fixed field lists and opens them empty;
    // mode 1.
    explicit TDCallCenter(TComponent *Owner = nullptr);

    // Owned by the module.
    TClientDataSet *cdsENg;
    TClientDataSet *cdsEPo;
    // The mode other modules read and write (1 after creation).
    int Mode = 1;

    // The open-file dialog from FileName; a chosen file is loaded. False
    // when cancelled (the document is untouched). Raises ECallCenterFile.
    bool LoadDocumentFile(const QString &FileName);
    // Loads a file (as LoadDocumentFile without the dialog). Raises ECallCenterFile.
    void LoadHeaderFile(const QString &FileName);
    // Writes the document to the file: XML when the name ends in ".xml",
    // else binary. Remembers the name; the saved flag is set.
    void SaveHeaderFile(const QString &FileName);
    // SaveHeaderFile to FileName, or, without one, to a name chosen in the
    // save dialog from the last one; false when cancelled.
    bool SaveDataToFile(const QString &FileName);
    // Empties header and positions.
    void ClearDocument();
    // The stock check of the held document, as a save of it would make it
    // (the stock checker over the server's stock rows; its shortage report
    // when the stock delta's windows are there). True when nothing is short
    // or the user goes on; nothing is written.
    bool CheckDocumentStock();

    // The current record of Source appended to the header / the positions,
    // field by field by name (read-only and auto-increment fields skipped);
    // a new position belongs to the held header.
    void CopyRecordToHeader(TDataSet *Source);
    void CopyRecordToPositions(TDataSet *Source);
    // The header / the current position appended to Target, field by field
    // by name, except the target's GUID and its document link (idnoper,
    // GUIDNg), which stay the target's own.
    void CopyHeaderTo(TDataSet *Target);
    void CopyPositionTo(TDataSet *Target);

    // The name of the last file loaded or saved, and whether the document is
    // as it was then (1), or a position was posted or deleted since (0).
    QString FileName() const { return m_fileName; }
    int Saved() const { return m_saved; }

private:
    void loadPackets(const QByteArray &Bytes);
    QString m_fileName;
    int m_saved = 0;
};
