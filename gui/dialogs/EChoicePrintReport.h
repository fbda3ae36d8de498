#pragma once
// TEChoicePrintReport ("Wybór raportu ..."): the user walks a tree of report
// entries (a pop-up menu: an entry with a submenu is a folder, any other a
// report) and chooses one report; ChoosePrintReport runs it over a menu and
// ChoosePrintReportFromText over entries given as text.
//
// A report's tag is its action's data (an int); the entries text is
// "caption=image" lines separated by line breaks or ";", whose tags are
// their line numbers from 0.

#include "ui/Form.h"

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class TButton;

class TEChoicePrintReport : public TDialogForm {
    Q_OBJECT
public:
    explicit TEChoicePrintReport(QWidget *owner = nullptr);

    // Builds EntriesMenu from an entries text (see above) and shows it.
    void BuildFromText(const QString &Entries);
    // Shows the first level of the menu (not owned; it must outlive the dialog).
    void SetMenu(QMenu *Menu);
    // Lists the visible and enabled entries of a level.
    void FillLevel(const QList<QAction *> &Level);
    // The entry selected now (nullptr when none).
    QAction *CurrentEntry() const { return m_current; }
    void SetPicture(const QPixmap &Picture);

    QLabel *ImageSrc;
    QLabel *LInfo;
    QListWidget *LV;
    TButton *BtnCancel;
    TButton *BtnOK;
    TButton *BtnBack;
    TButton *BtnNext;
    QMenu *EntriesMenu;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void select(QListWidgetItem *item);
    void next();
    void prior();
    void activated(QListWidgetItem *item);
    // Shows the entries of a menu opened from the current level.
    void showLevel(QMenu *Level);

    QMenu *m_menu = nullptr;
    // The menus walked into from the first level, the shown one last: an
    // entry may stand in other menus too (a window's own "Wydruki"), so the
    // way back is kept here, never read from the entry.
    QList<QMenu *> m_path;
    QAction *m_current = nullptr;
    QString m_text;
};

// True and the chosen report's tag on OK; false without a menu or on Cancel.
bool ChoosePrintReport(int &Tag, QMenu *Menu, const QString &Caption, const QPixmap *Picture);
// The same over a menu built from the entries text; false for an empty text.
bool ChoosePrintReportFromText(int &Number, const QString &Entries, const QString &Caption, const QPixmap *Picture);
