#pragma once
// TTextItem: a collection item that owns a list of text lines and a title;
// collections of statements and texts are built from it. A descendant
// publishes the lines under its own name (a statement item as "Sql").

#include "core/Collection.h"

#include <QStringList>

class TTextItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Title READ GetTitle WRITE SetTitle)
public:
    TTextItem() = default;
    explicit TTextItem(TCollection *collection) : TCollectionItem(collection) {}

    // From another text item: the lines and the title, inside the
    // collection's update bracket; from anything else the inherited copy.
    void Assign(const TPersistent *source) override;
    // "Strings<index>" while there are no lines, else the first line.
    QString GetDisplayName() const override;
    virtual QString GetTitle() const { return m_title; }
    virtual void SetTitle(const QString &value) { m_title = value; }

    const QStringList &GetLines() const { return m_lines; }
    void SetLines(const QStringList &lines);
    // The lines joined by CR LF; setting splits at CR LF, LF or CR.
    QString GetText() const;
    void SetText(const QString &text);

protected:
    // Called after the lines changed; nothing happens here.
    virtual void ItemChanged() {}

private:
    QStringList m_lines;
    QString m_title;
};
