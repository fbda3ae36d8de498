#pragma once
// TOppoELayout: the columns of the edit copy's positions grid as the user
// arranged them (each field's caption, place, width and visibility, and the
// sort), kept in his profile per kind of document under
// "<form class>_rodzaj_<kind>", with the captions of the shown columns as
// one text ("ColumnsCaptions") stored beside them.

#include "stored/DataSetLayouts.h"

#include <QStringList>

class TOppoELayout : public TPersistLayout {
    Q_OBJECT
    Q_PROPERTY(QString ColumnsCaptions READ ColumnsCaptions WRITE SetColumnsCaptions)
public:
    explicit TOppoELayout(TComponent *owner = nullptr);

    // The layout of the form class for the kind of document.
    void SetKind(const QString &FormClass, int Kind);

    // The captions of the shown columns in their order, each followed by ";".
    [[nodiscard]] QString ColumnsCaptions() const;
    // The text split at ";", empty pieces dropped: the i-th shown column
    // takes the i-th caption while there is one, further columns keep
    // theirs. Read from a stored layout, the captions follow its columns.
    void SetColumnsCaptions(const QString &Text);

    void ReadPropsFromText() override;

private:
    void applyCaptions(const QStringList &Captions);

    bool m_reading = false;
    QStringList m_pending;
};
