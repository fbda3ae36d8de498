#pragma once
// The dialogs over the station's category names (KategorieIni.h):
// TSelectKategorieDlg ticks names for one record, TKategorieDlg edits the
// names of a section. Both are captioned "Kategorie".

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TSelectKategorieDlg : public QDialog {
    Q_OBJECT
public:
    // Loads the section and ticks the names of the record's text; names of
    // the text missing from the section join the list.
    TSelectKategorieDlg(const QString &section, const QString &text, QWidget *parent = nullptr);
    // The ticked names in the list's order, each followed by ";".
    [[nodiscard]] QString Text() const { return m_text; }
    [[nodiscard]] QStringList Names() const { return m_names; }
    QLineEdit *NameEdit() const { return m_edit; }
    QListWidget *List() const { return m_list; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *AllButton() const { return m_all; }
    // "&Dodaj do listy": the edit box's name joins the list unless present.
    void AddName();
    // "&Wszystkie kategorie": the section's editor; after OK the list is
    // read again with nothing ticked.
    void EditAll();
    // OK saves the section and builds the text.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const QStringList &ticked);
    void rebuildText();

    QString m_section;
    QString m_text;
    QStringList m_names;
    QLineEdit *m_edit;
    QListWidget *m_list;
    QPushButton *m_add, *m_all;
};

class TKategorieDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKategorieDlg(const QString &section, QWidget *parent = nullptr);
    // In the order of adding (the list shows them sorted).
    [[nodiscard]] QStringList Names() const { return m_names; }
    QLineEdit *NameEdit() const { return m_edit; }
    QListWidget *List() const { return m_list; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }
    void AddName();
    // "&Usuń": the selected name leaves the list; nothing without one.
    void RemoveName();
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();

    QString m_section;
    QStringList m_names;
    QLineEdit *m_edit;
    QListWidget *m_list;
    QPushButton *m_add, *m_remove;
};

// Shows TSelectKategorieDlg; on OK the text becomes the ticked names.
bool SelectKategorie(const QString &section, QString &text);
// Shows TKategorieDlg; true on OK (the section saved).
bool EditKategorieIni(const QString &section);
