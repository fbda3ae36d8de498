#pragma once
// TPrintViewer: the list print's preview ("Podgląd \"<title>\""): the
// report's pages with the zoom modes ("cała strona", "szerokość strony",
// 100 % to 200 %) in a list and in the status line, a magnifier ("Lupa +" /
// "Lupa -": a click on a page zooms in or out one mode), the page count,
// "Drukuj do pliku JPG" (each page a grey picture <name>_Str_<n>.jpg),
// "Z&achowaj aktualny raport" (the program's own report file ".trp", PDF,
// or HTML for a name ending .html/.htm), "&Otwórz raport" (a report saved
// in the program's file shown in a viewer of its own) and "&Zamknij"
// (Alt+X). It dresses the engine's preview window.

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QPrintPreviewDialog;
class QPrintPreviewWidget;
class TReport;

class TPrintViewer : public QObject {
    Q_OBJECT
public:
    // The zoom modes: 0 the whole page, 1 the page's width, 2..6 100..200 %.
    static constexpr int ZoomModeCount = 7;
    static QString ZoomStatusText(int mode);
    static QString ZoomListText(int mode);

    // Dresses the preview window (owned by it from now on).
    TPrintViewer(QPrintPreviewDialog &Preview, const TReport &Report, const QString &Title);

    int ZoomMode() const { return m_mode; }
    void SetZoomMode(int Mode);
    // A click on a page: one mode in ("Lupa +") or out ("Lupa -").
    void PageClicked();
    // The commands; the file names are asked through the program's dialogs.
    bool SavePictures();
    bool SaveReport();
    bool OpenReport();

    // The pictures' proposed name (empty: made of the title); told of the
    // base the pictures were saved under.
    QString PictureBase;
    std::function<void(const QString &Base)> OnPicturesSaved;
    // Run a viewer of an opened report (tests put their own; by default
    // exec()), and are told of it once dressed.
    std::function<void(QDialog &)> ExecPreview;
    std::function<void(TPrintViewer &)> OnViewer;

    QComboBox *ZoomList;
    QLabel *StatusLabel;
    QAction *MagnifyIn, *MagnifyOut, *SaveJpg, *SaveAs, *Open, *Close;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void showStatus();
    QPrintPreviewDialog &m_preview;
    QPrintPreviewWidget *m_widget = nullptr;
    const TReport &m_report;
    QString m_title;
    int m_mode = 2;
};
