#pragma once
// TFRecord: the record window, a stay-on-top tool window around a TDBGridV
// with a navigator and the record's position, showing the current record of
// a data source. In viewer mode (the default) it only shows; outside it, it
// offers "OK" and "&Edytuj" and the action "Edytuj rekord".

#include "records/DBGridV.h"

#include "ui/Form.h"

#include <QPointer>

class QAction;
class QCheckBox;
class QLabel;
class QToolButton;
class QWidget;

class TFRecord : public TForm, public IRecordViewer {
    Q_OBJECT
public:
    explicit TFRecord(QWidget *owner = nullptr);
    ~TFRecord() override;

    void SetDataSource(TDataSource *source);   // not owned
    TDataSource *DataSource() const { return m_grid->DataSource(); }
    TDBGridV *Grid() const { return m_grid; }
    bool ViewerMode() const { return m_viewerMode; }
    void SetViewerMode(bool on);
    // "Pozycja %d z %d" of the status bar.
    QString PositionText() const;

    // IRecordViewer: the shell and texts are the grid's; dialog mode is the
    // negation of viewer mode.
    TPersistentDataSetShell *GetShell() const override { return m_grid->GetShell(); }
    void SetShell(TPersistentDataSetShell *shell) override { m_grid->SetShell(shell); }
    bool GetUseDisplayText() const override { return m_grid->GetUseDisplayText(); }
    void SetUseDisplayText(bool on) override { m_grid->SetUseDisplayText(on); }
    bool GetDialogMode() const override { return !m_viewerMode; }
    void SetDialogMode(bool on) override { SetViewerMode(!on); }

    QAction *ActionStayOnTop, *ActionOnlyVignette, *ActionHideInvisible, *ActionEdit, *ActionDisplayText,
        *ActionValueOnly, *ActionCopy, *ActionCopyValue, *ActionClose;

    // Pressed "&Edytuj" (outside viewer mode).
    std::function<void(TFRecord *)> OnEdit;

private:
    class Link;
    void relayout();
    void updatePosition();

    std::unique_ptr<Link> m_link;
    TDBGridV *m_grid;
    QWidget *m_panelInfo;
    QWidget *m_panelBtn;
    QWidget *m_statusBar;
    QCheckBox *m_stayOnTop;
    QLabel *m_position;
    bool m_viewerMode = true;
};

// Makes the record window into `window` unless it holds one: owned by the
// owner, viewer mode, bound to the source, stay-on-top. The caller shows it.
void ShowRecordWindow(TDataSource *source, QWidget *owner, QPointer<TFRecord> &window);
// A record window in viewer mode bound to the source; owned by the owner
// (a Qt parent), or by the caller without one.
TFRecord *CreateRecordWindow(TDataSource *source, QWidget *owner);
