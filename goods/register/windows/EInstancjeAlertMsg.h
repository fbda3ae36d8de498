#pragma once
// TEInstancjeAlertMsg ("Uwagi do instancji"): the notes attached to a goods
// instance picked for a document position (kind "INSTANCJA", large font),
// or the notes of the data-collector terminal (kind "TERMINAL"), read from
// the server (erp_instancje_tools) into a read-only grid whose rows grow
// with their text. OK lets the position go on; Cancel answers false.

#include "ui/Form.h"

#include <memory>

class QTableWidget;
class QMenuBar;
class TClientDataSet;

class TEInstancjeAlertMsg : public TDialogForm {
    Q_OBJECT
public:
    static inline const QString DialogCaption = QStringLiteral("Uwagi do instancji");
    static inline const QString KindInstancja = QStringLiteral("INSTANCJA");
    static inline const QString KindTerminal = QStringLiteral("TERMINAL");
    static inline const QString NoPrintsMessage =
        QStringLiteral("Wydruk uwag (scenariusz ZELTO_ALERTYINSTANCJI) nie jest jeszcze dostępny w tej wersji.");

    explicit TEInstancjeAlertMsg(QWidget *owner = nullptr);
    ~TEInstancjeAlertMsg() override;

    // Reads the notes of the kind (and the instance's key for "INSTANCJA");
    // true when there are none.
    bool LoadNotes(const QString &kind, const QString &key);
    // The notes read (owned by the dialog; nullptr before LoadNotes).
    [[nodiscard]] TClientDataSet *Notes() const { return m_notes.get(); }
    // Preview (mode 2) or print (mode 1) of the notes.
    void PrintNotes(int mode);

    QTableWidget *Grid;

private:
    void fillGrid();

    std::unique_ptr<TClientDataSet> m_notes;
    QString m_kind;
};

// Without the show flag: answers true. With it: reads the notes; none
// answer true without a dialog, else the dialog shows modally and answers
// whether the user pressed OK.
bool ShowInstancjeAlertMsg(const QString &kind, const QString &key, bool show);
