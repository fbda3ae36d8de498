#pragma once
// TFRTowrNgPhoto: the photo of one goods card (TowrNg.photo) in a frame:
// the picture (a JPEG, or a Windows bitmap when its bytes begin with "BM")
// in a scroll box, fitted to the window or at its own size, with "Wczytaj
// zdjęcie" (also a double click), "Wyczyść", "Zapisz" (Ctrl+F9, shown only
// when the frame was embedded with it), "Dopasuj do okna" and, in the
// popup menu, "Edytuj" in the station's picture editor. The frame reads and
// writes the one row through a dataset of its own; nothing reaches the
// database before ApplyPhoto ("Zapisz", or the card's save).
//
// The picture editor works on a temporary copy in the user's cache folder
// (a QTemporaryFile, removed with the frame or the next edit), started as a
// program with the file as its one argument; the frame takes the file back
// when the program ends, while the program runs the window stays usable.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPixmap;
class QProcess;
class QScrollArea;
class QTemporaryFile;
class QToolButton;
class TClientDataSetBrowseShell;
class TJSQLClientDataSet;

class TFRTowrNgPhoto : public QWidget {
    Q_OBJECT
public:
    explicit TFRTowrNgPhoto(QWidget *parent = nullptr);
    ~TFRTowrNgPhoto() override;

    // Places the frame in the parent's layout (a layout is made when the
    // parent has none) and shows or hides the save action.
    void EmbedFrame(QWidget *parent, bool saveVisible);
    // Stores the key and loads its photo when it differs from the stored one.
    void SetTowarGUID(const QString &guid);
    [[nodiscard]] QString TowarGUID() const { return m_guid; }
    void LoadPhoto();
    // Applies pending changes of the row and reloads; false when the server
    // refused them.
    bool ApplyPhoto();
    void ClearPhoto();
    void LoadPhotoFromFile();
    void EditInEditor();
    void UpdateFit();

    // The photo held now (pending changes included); empty without one.
    [[nodiscard]] QByteArray Photo() const;
    [[nodiscard]] bool HasRow() const;
    [[nodiscard]] bool IsModified() const;
    // Whether the picture shows as a bitmap (else as a JPEG).
    [[nodiscard]] bool ShowsBitmap() const { return m_bitmap; }
    // Set while the picture editor runs; the file it edits.
    [[nodiscard]] bool EditorRunning() const;

    QAction *ActionLoad, *ActionClear, *ActionSave, *ActionFit, *ActionEdit;
    QCheckBox *CheckFit;
    QScrollArea *ScrollBox;
    QLabel *Picture;
    QMenu *PopupMenu;
    // The photo dataset (owned by the frame).
    TJSQLClientDataSet *cdsPhoto;

signals:
    // The picture editor ended and its file was taken back (or not: Ok false).
    void EditorFinished(bool Ok);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateActions();
    void showPicture();
    void setPhoto(const QByteArray &bytes);
    void editorEnded(bool started);

    QString m_guid;
    bool m_saveVisible = true;
    bool m_bitmap = false;
    QPixmap *m_pixmap = nullptr;
    TClientDataSetBrowseShell *m_shell;
    QToolButton *m_buttonSave;
    std::unique_ptr<QTemporaryFile> m_editFile;
    QPointer<QProcess> m_editor;
};

// The photo of a goods card in the dialog "Zdjęcie" with "Zapisz" shown;
// whether OK closed it. Closing never saves: only "Zapisz" does.
bool ShowTowrNgPhoto(const QString &towarGUID);
