#pragma once
// TEDekl_JPKV7: the declaration part of a JPK_V7 in the layout of its form
// version (202010, 202201: the later adds the 15- and 40-day refund terms
// and art. 109b). The user states the carried excess, the cash registers'
// refund, the refund asked for with its term and the marks; the server
// works out the positions from the period's documents after every save
// ("jpkv7.data.calc.<version>") and the editor shows what it stored. A
// 202201 declaration whose file was already generated or signed is saved
// only after that file is dropped.

#include "bases/EData.h"

class QLabel;
class TDBEdit;
class TDBInstantCheckBox;
class TDBMemo;
class TDBTextEx;

class TEDekl_JPKV7 : public TEData {
    Q_OBJECT
public:
    explicit TEDekl_JPKV7(int Version, QWidget *owner = nullptr);

    int Version() const { return m_version; }
    // The user's cells by their columns, and the server's positions shown.
    QMap<QString, QWidget *> Cells;
    QMap<QString, TDBTextEx *> Positions;
    TDBMemo *MemoPrzyczyna;
    QLabel *LabelOkres;
    // The records of the declaration's month: sales and purchases.
    QAction *ActionEwidSprzedaz, *ActionEwidZakup;

    static inline const QString NotSavedMessage = QStringLiteral("Zmiany nie zostały zapisane!");

protected:
    void BindData() override;
    bool ApplyUpdates() override;

private:
    void showRecords(int part);

    int m_version;
    QWidget *m_correction = nullptr;
};
