#pragma once
// TFROsobyLink: the persons and groups linked to a CRM object on one role
// level (or all levels), with their rates and planner marks. The CRM
// editors embed one frame per level; ChooseLinkedPersons edits every level
// of an object at once through "Wybierz osoby...". The links are written
// when the frame's ApplyLinks runs (the editor's save); a level-0 frame
// then gives an object without links the logged person as its creator.

#include "dialogs/E_OkCancelDlg.h"
#include "ui/Frame.h"

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class TCrmUsrLinks;
class TDataSource;
class TGridList;

class TFROsobyLink : public TFrame {
    Q_OBJECT
public:
    explicit TFROsobyLink(QWidget *owner = nullptr);
    ~TFROsobyLink() override;

    // The object's kind: the level captions and planner defaults follow it.
    void SetLinkKind(int Kind);
    // Shows the links of the level (-1: all): the buttons for a level
    // above 0, the grid enabled only there, its title row only on level 1;
    // level 0 is a one-line display of the creator.
    void SetMode(int Level);
    [[nodiscard]] int GetMode() const;
    // The object whose links are shown; reads them.
    void SetObject(const QString &ObjectGUID);
    // The distinct persons linked.
    [[nodiscard]] QStringList CollectPersons() const;
    // Writes the links; a level-0 frame first gives an object without links
    // the logged person. The rows written; raises with the server's text.
    int ApplyLinks();
    // Copies the links of the frame's level to another object (an empty key:
    // its own); the links inserted.
    int CopyLinksTo(const QString &ObjectGUID);
    [[nodiscard]] TCrmUsrLinks *Links() const { return m_links.get(); }
    [[nodiscard]] QString Caption() const { return m_caption; }

    QLabel *CaptionLabel;
    TGridList *Grid;
    QWidget *ButtonPanel;
    QAction *ActionAdd, *ActionChange, *ActionDelete, *ActionRates, *ActionPlanner, *ActionShowGroup;

private:
    void updateActions();
    std::unique_ptr<TCrmUsrLinks> m_links;
    std::unique_ptr<TDataSource> m_source;
    QString m_caption = QStringLiteral("-");
};

// "%s - Stawka i wydajność osoby": the rate (per hour) and the efficiency
// (%) of the current link; OK posts them.
class TEStawkaOsoby : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEStawkaOsoby(QWidget *owner = nullptr);
    void Prepare(const QString &PersonName, double Rate, double Efficiency);
    [[nodiscard]] double Rate() const;
    [[nodiscard]] double Efficiency() const;

    QLineEdit *EditStawka, *EditWydajnosc;

protected:
    bool CloseQuery() override;
};

// Edits every level of the object's links in "Wybierz osoby..." (the
// pseudo-persons offered for a template); on OK the links are written and
// the CRM module's follow-ups run (CrmLinks(): the own cost and the
// roll-up to the parents, which the CRM module brings). With CheckRights
// the user's right to the object is checked first by the same services.
// False when the links could not be read or the right was refused.
bool ChooseLinkedPersons(const QString &ObjectGUID, int LinkKind, const QString &Title, bool CheckRights);
