/*
 * Shows one goods card's photo and holds changes to it in a private one-row dataset until they are
 * applied. A GUID leads to LoadPhoto, which reads the row; showPicture then decodes its bytes into
 * m_pixmap and UpdateFit draws that at a size suited to the scroll box. A file from disk, the
 * picture editor and the clear command meet in setPhoto, which posts to the dataset and refreshes
 * picture and actions. Its callers ask HasRow first, because without a connection or a matching
 * card there is no row to write to. ApplyPhoto sends the posted change to the database and reads
 * the row again.
 */
#include "goods/register/windows/FRTowrNgPhoto.h"

#include "goods/towary/GoodsLogging_p.h"
#include "goods/towary/TowaryCard.h"

#include "dialogs/E_OkCancelDlg.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

IScreenMessages *photoMessages() { return &Screen().Messages(); }

const QString PhotoField = QStringLiteral("Photo");

}   // namespace

TFRTowrNgPhoto::TFRTowrNgPhoto(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRTowrNgPhoto"));
    cdsPhoto = new TJSQLClientDataSet(nullptr);
    cdsPhoto->SetName(QStringLiteral("cdsPhoto"));
    if (IConnectSupport *work = ConnectSupport())
        cdsPhoto->SetSQLConnection(work->GetConnection());
    cdsPhoto->VqProvider()->OnGetTableName = [](TComponent *, TDataSet *, QString &name) { name = QStringLiteral("TowrNg"); };
    // With the key flag that AfterOpen puts on GUID, an update finds its row by GUID alone; the
    // old photo bytes are not compared.
    cdsPhoto->SetUpdateMode(upWhereKeyOnly);
    // The flag is set after each open, when the dataset has its fields.
    cdsPhoto->AfterOpen = [](TDataSet *ds) {
        if (TField *key = ds->FindField(QStringLiteral("GUID")))
            key->SetProviderFlags(DefaultProviderFlags | pfInKey);
    };
    m_shell = new TClientDataSetBrowseShell(nullptr);
    m_shell->Setup(cdsPhoto, cdsPhoto->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                   QStringLiteral("GUID"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QHBoxLayout;
    column->addLayout(tools);
    const auto action = [this](const QString &text, void (TFRTowrNgPhoto::*run)()) {
        auto *a = new QAction(text, this);
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
        addAction(a);
        return a;
    };
    ActionLoad = action(QStringLiteral("Wczytaj zdjęcie"), &TFRTowrNgPhoto::LoadPhotoFromFile);
    ActionClear = action(QStringLiteral("Wyczyść"), &TFRTowrNgPhoto::ClearPhoto);
    // Built without the helper above, which takes only void methods, while ApplyPhoto returns a
    // bool.
    ActionSave = new QAction(QStringLiteral("Zapisz"), this);
    ActionSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    // Ctrl+F9 works only while the focus is inside the frame, so a window that embeds it can use
    // the same keys elsewhere.
    ActionSave->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionSave);
    connect(ActionSave, &QAction::triggered, this, [this] { ApplyPhoto(); });
    ActionEdit = action(QStringLiteral("Edytuj"), &TFRTowrNgPhoto::EditInEditor);
    ActionFit = new QAction(QStringLiteral("Dopasuj do okna"), this);
    ActionFit->setCheckable(true);
    ActionFit->setChecked(true);
    connect(ActionFit, &QAction::toggled, this, [this] { UpdateFit(); });
    for (QAction *a : {ActionLoad, ActionClear, ActionSave}) {
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tools->addWidget(b);
        if (a == ActionSave)
            m_buttonSave = b;
    }
    CheckFit = new QCheckBox(ActionFit->text(), this);
    CheckFit->setChecked(true);
    // The box and the action drive each other. The signal toggled comes only on a real change, so
    // the exchange stops after one round.
    connect(CheckFit, &QCheckBox::toggled, ActionFit, &QAction::setChecked);
    connect(ActionFit, &QAction::toggled, CheckFit, &QCheckBox::setChecked);
    tools->addWidget(CheckFit);
    tools->addStretch(1);

    auto *preview = new QLabel(QStringLiteral("Podgląd"), this);
    column->addWidget(preview);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setAlignment(Qt::AlignCenter);
    Picture = new QLabel(ScrollBox);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setAlignment(Qt::AlignCenter);
    Picture->setText(QStringLiteral("(Kliknij dwa razy aby wstawić zdjęcie)"));
    Picture->installEventFilter(this);
    ScrollBox->setWidget(Picture);
    ScrollBox->setWidgetResizable(true);
    // The viewport is watched as well as the label, since its size is the room a fitted picture
    // gets.
    ScrollBox->viewport()->installEventFilter(this);
    column->addWidget(ScrollBox, 1);

    PopupMenu = new QMenu(this);
    PopupMenu->addAction(ActionLoad);
    PopupMenu->addAction(ActionClear);
    PopupMenu->addAction(ActionEdit);
    PopupMenu->addSeparator();
    PopupMenu->addAction(ActionSave);
    PopupMenu->addAction(ActionFit);
    Picture->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Picture, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu->popup(Picture->mapToGlobal(at)); });
    updateActions();
}

TFRTowrNgPhoto::~TFRTowrNgPhoto()
{
    // The handlers are disconnected before the kill; otherwise the end of the process would call
    // editorEnded on a frame that is being destroyed. The wait lasts at most one second.
    if (m_editor) {
        m_editor->disconnect(this);
        m_editor->kill();
        m_editor->waitForFinished(1000);
    }
    delete m_pixmap;
    // The shell was set up over cdsPhoto, so it is deleted before the dataset.
    delete m_shell;
    delete cdsPhoto;
}

void TFRTowrNgPhoto::EmbedFrame(QWidget *parent, bool saveVisible)
{
    setParent(parent);
    if (parent) {
        QLayout *layout = parent->layout();
        if (!layout) {
            layout = new QVBoxLayout(parent);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(this);
    }
    m_saveVisible = saveVisible;
    ActionSave->setVisible(saveVisible);
    m_buttonSave->setVisible(saveVisible);
    UpdateFit();
    updateActions();
}

void TFRTowrNgPhoto::SetTowarGUID(const QString &guid)
{
    // The same key is skipped only while its row is open; after an attempt without a connection
    // the same GUID loads again.
    if (guid == m_guid && cdsPhoto->Active())
        return;
    m_guid = guid;
    LoadPhoto();
}

// Reads the row for m_guid afresh. Without a connection the dataset stays closed, HasRow is false,
// and the frame shows its hint text with the photo actions disabled.
void TFRTowrNgPhoto::LoadPhoto()
{
    m_shell->Close();
    cdsPhoto->SetCommandText(
        QStringLiteral("SELECT GUID, Photo FROM TowrNg WHERE GUID=%1 ").arg(ConnectionQuotedText(m_guid)));
    if (ConnectSupport())
        m_shell->Open();
    showPicture();
    updateActions();
}

bool TFRTowrNgPhoto::HasRow() const { return cdsPhoto->Active() && !cdsPhoto->IsEmpty(); }

// Counts both a row still being edited and changes already posted to the dataset but not yet
// applied.
bool TFRTowrNgPhoto::IsModified() const
{
    if (!cdsPhoto->Active())
        return false;
    return cdsPhoto->State() == dsEdit || cdsPhoto->State() == dsInsert || cdsPhoto->ChangeCount() > 0;
}

QByteArray TFRTowrNgPhoto::Photo() const
{
    if (!HasRow())
        return {};
    const TField *f = cdsPhoto->FindField(PhotoField);
    return f && !f->IsNull() ? f->AsBytes() : QByteArray();
}

// True also means there was nothing to save: no row, or no change. An owner can therefore call it
// on every save without asking IsModified first.
bool TFRTowrNgPhoto::ApplyPhoto()
{
    if (!HasRow())
        return true;
    // An edit in progress is posted first, because ChangeCount and ApplyChanges work on posted
    // changes.
    if (cdsPhoto->State() != dsBrowse)
        cdsPhoto->Post();
    if (cdsPhoto->ChangeCount() == 0)
        return true;
    // No error is tolerated. On a refusal the method returns before the reload, which would
    // replace the user's picture with the stored one.
    if (m_shell->ApplyChanges(0) != 0)
        return false;
    LoadPhoto();
    return true;
}

// The one way new bytes enter the row. Empty bytes store NULL rather than an empty value, so Photo
// gives an empty array for a cleared card and for one that never had a picture. Needs HasRow.
void TFRTowrNgPhoto::setPhoto(const QByteArray &bytes)
{
    if (cdsPhoto->State() == dsBrowse)
        cdsPhoto->Edit();
    TField *f = cdsPhoto->FieldByName(PhotoField);
    if (bytes.isEmpty())
        f->Clear();
    else
        f->SetAsBytes(bytes);
    cdsPhoto->Post();
    showPicture();
    updateActions();
}

void TFRTowrNgPhoto::ClearPhoto()
{
    if (HasRow())
        setPhoto(QByteArray());
}

void TFRTowrNgPhoto::LoadPhotoFromFile()
{
    IScreenMessages *messages = photoMessages();
    if (!HasRow()) {
        if (messages)
            messages->ShowInfoHelp(PhotoNoCardMessage, QString());
        return;
    }
    QString name;
    if (!Screen().FileDialogs().OpenFileDialog(name, QStringLiteral("*.jpg;*.jpeg"),
                                               QStringLiteral("JPG format (*.jpg)|*.jpg;*.jpeg;*.jpe")) ||
        name.isEmpty())
        return;
    // The file is checked and limited in size before the row is touched, so a rejected file leaves
    // the current photo as it was.
    const TPhotoFile file = ReadPhotoFile(name, PhotoSizeLimit());
    if (!file.Ok) {
        if (!file.Message.isEmpty() && messages)
            messages->ShowInfoHelp(file.Message, QString());
        return;
    }
    setPhoto(file.Bytes);
    UpdateFit();
}

bool TFRTowrNgPhoto::EditorRunning() const { return m_editor && m_editor->state() != QProcess::NotRunning; }

void TFRTowrNgPhoto::EditInEditor()
{
    // One editor at a time: a second start would replace m_editFile and so remove the copy the
    // running program works on.
    if (!HasRow() || EditorRunning())
        return;
    // A private copy in the user's own cache folder, never a fixed name in a
    // shared folder that another user could replace.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Kelt_Prn");
    QDir().mkpath(folder);
    // The suffix follows the bytes, so the editor sees a name that fits the content. The six X are
    // replaced by random characters to make the name unique.
    m_editFile = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/ZELTOTMPJPG_XXXXXX") +
                                                  (IsBitmapPhoto(Photo()) ? QStringLiteral(".bmp") : QStringLiteral(".jpg")));
    if (!m_editFile->open()) {
        editorEnded(false);
        return;
    }
    m_editFile->write(Photo());
    m_editFile->flush();
    // Closed so that the other program can open it; a QTemporaryFile keeps its file on disk until
    // the object is destroyed.
    m_editFile->close();

    auto *process = new QProcess(this);
    m_editor = process;
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Only a failed start is handled here, since finished does not come after it. Other errors
        // are left to finished, so editorEnded runs once for each run.
        if (error == QProcess::FailedToStart) {
            process->deleteLater();
            editorEnded(false);
        }
    });
    connect(process, &QProcess::finished, this, [this, process] {
        process->deleteLater();
        editorEnded(true);
    });
    process->start(PictureEditorProgram(), {m_editFile->fileName()});
}

// Ends an editing run in both cases: drops the temporary copy and emits EditorFinished. After a
// real run the file's bytes become a pending change in the dataset, still to be saved.
void TFRTowrNgPhoto::editorEnded(bool started)
{
    if (!started) {
        if (IScreenMessages *messages = photoMessages())
            messages->ShowErrorHelp(PictureEditorFailedMessage, QString());
        m_editFile.reset();
        emit EditorFinished(false);
        return;
    }
    // The file is opened again by name, so it is also found when the editor wrote a new file in
    // place of the old one.
    QFile file(m_editFile ? m_editFile->fileName() : QString());
    const bool ok = HasRow() && file.open(QIODevice::ReadOnly);
    if (ok)
        setPhoto(file.readAll());
    // Closed before the reset that removes it, as Windows does not delete a file that is open.
    file.close();
    m_editFile.reset();
    emit EditorFinished(ok);
}

void TFRTowrNgPhoto::showPicture()
{
    const QByteArray bytes = Photo();
    m_bitmap = IsBitmapPhoto(bytes);
    delete m_pixmap;
    m_pixmap = nullptr;
    if (!bytes.isEmpty()) {
        m_pixmap = new QPixmap;
        // Bytes that cannot be decoded leave m_pixmap null: the hint text shows, yet Photo still
        // returns them and "Wyczyść" stays enabled.
        if (!m_pixmap->loadFromData(bytes, m_bitmap ? "BMP" : "JPG")) {
            delete m_pixmap;
            m_pixmap = nullptr;
        }
    }
    UpdateFit();
}

// Draws m_pixmap again from full size each time, so repeated resizing does not blur it. Call it
// after any change of picture, room or fit.
void TFRTowrNgPhoto::UpdateFit()
{
    if (!m_pixmap) {
        Picture->setPixmap(QPixmap());
        Picture->setText(QStringLiteral("(Kliknij dwa razy aby wstawić zdjęcie)"));
        return;
    }
    const bool fit = ActionFit->isChecked();
    ScrollBox->setWidgetResizable(fit);
    if (fit) {
        const QSize room = ScrollBox->viewport()->size();
        // Only shrinks. In a room of 600 x 400 a photo of 1200 x 600 becomes 600 x 300, while one
        // of 300 x 200 keeps its size.
        Picture->setPixmap(m_pixmap->size().width() > room.width() || m_pixmap->size().height() > room.height()
                               ? m_pixmap->scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                               : *m_pixmap);
    } else {
        Picture->setPixmap(*m_pixmap);
        // The scroll area no longer sizes the label here, so the label takes the picture's size
        // and scroll bars appear when it is larger than the room.
        Picture->adjustSize();
    }
    Picture->update();
}

void TFRTowrNgPhoto::updateActions()
{
    const bool photo = !Photo().isEmpty();
    ActionClear->setEnabled(photo);
    ActionFit->setEnabled(photo);
    CheckFit->setEnabled(photo);
    ActionSave->setEnabled(HasRow() && IsModified());
}

bool TFRTowrNgPhoto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture && event->type() == QEvent::MouseButtonDblClick) {
        LoadPhotoFromFile();
        return true;
    }
    if (watched == ScrollBox->viewport() && event->type() == QEvent::Resize && ActionFit->isChecked() && m_pixmap)
        UpdateFit();
    return QWidget::eventFilter(watched, event);
}

void TFRTowrNgPhoto::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateFit();
}

void TFRTowrNgPhoto::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    UpdateFit();
}

bool ShowTowrNgPhoto(const QString &towarGUID)
{
    TEOkCancelDlg dialog;
    dialog.setObjectName(QStringLiteral("ETowrNgPhoto"));
    dialog.SetCaption(QStringLiteral("Zdjęcie"));
    auto *frame = new TFRTowrNgPhoto;
    // The frame is made without a parent; embedding gives it to the dialog's content area, which
    // deletes it with the dialog.
    frame->EmbedFrame(dialog.ContentArea(), true);
    frame->SetTowarGUID(towarGUID);
    dialog.resize(640, 520);
    return dialog.Execute();
}
