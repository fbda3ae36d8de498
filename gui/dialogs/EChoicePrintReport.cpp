#include "dialogs/EChoicePrintReport.h"

#include "controls/ControlBox.h"
#include "ui/AlignLayout.h"
#include "ui/Button.h"
#include "ui/Panel.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>

namespace {
constexpr int FolderImage = 0;
const QString FolderIndent = QStringLiteral("     ");
constexpr int ImageRole = Qt::UserRole + 1;

QAction *entryOf(const QListWidgetItem *item)
{
    return item ? static_cast<QAction *>(item->data(Qt::UserRole).value<QObject *>()) : nullptr;
}
}   // namespace

TEChoicePrintReport::TEChoicePrintReport(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EChoicePrintReport"));
    SetCaption(QStringLiteral("Wybór raportu ..."));
    SetPosition(poScreenCenter);
    resize(420, 360);
    EntriesMenu = new QMenu(this);
    EntriesMenu->setObjectName(QStringLiteral("PopupMenu1"));

    auto *top = new TPanel(this);
    top->setObjectName(QStringLiteral("PanelTop"));
    top->SetColor(top->palette().color(QPalette::Base));
    ImageSrc = new QLabel(top);
    ImageSrc->setObjectName(QStringLiteral("ImageSrc"));
    LInfo = new QLabel(QStringLiteral("Domyślny raport widoku"), top);
    LInfo->setObjectName(QStringLiteral("LInfo"));
    LInfo->setWordWrap(true);
    auto *topRow = new QHBoxLayout(top);
    topRow->addWidget(ImageSrc);
    topRow->addWidget(LInfo, 1);

    LV = new QListWidget(this);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setSelectionMode(QAbstractItemView::SingleSelection);
    LV->setIconSize(QSize(16, 16));

    auto *bottom = new TControlBox(this);
    bottom->setObjectName(QStringLiteral("CBBottom"));
    bottom->SetFrameKinds(fkTop);
    BtnCancel = new TButton(QStringLiteral("&Anuluj"), mrCancel, bottom);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetCancel(true);
    BtnBack = new TButton(QStringLiteral("< &Wróć"), mrNone, bottom);
    BtnBack->setObjectName(QStringLiteral("BtnBack"));
    BtnNext = new TButton(QStringLiteral("Dalej >"), mrNone, bottom);
    BtnNext->setObjectName(QStringLiteral("BtnNext"));
    BtnOK = new TButton(QStringLiteral("Wybierz"), mrOk, bottom);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    bottom->setContentsMargins(8, 6, 8, 6);
    auto *bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(BtnCancel);
    bar->addStretch();
    bar->addWidget(BtnBack);
    bar->addWidget(BtnNext);
    bar->addWidget(BtnOK);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(top);
    column->addWidget(LV, 1);
    column->addWidget(bottom);

    connect(LV, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) { select(item); });
    // A click on a folder opens it once the list has finished with the click:
    // opening it clears the list and with it the clicked item.
    connect(LV, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (entryOf(item) && entryOf(item)->menu())
            QMetaObject::invokeMethod(this, [this] { next(); }, Qt::QueuedConnection);
    });
    connect(LV, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (entryOf(item) && !entryOf(item)->menu())
            activated(item);
    });
    LV->installEventFilter(this);
    connect(BtnNext, &QAbstractButton::clicked, this, [this] { next(); });
    connect(BtnBack, &QAbstractButton::clicked, this, [this] { prior(); });
    BtnBack->hide();
    BtnNext->hide();
}

void TEChoicePrintReport::BuildFromText(const QString &Entries)
{
    m_text = Entries;
    EntriesMenu->clear();
    QString text = Entries;
    text.replace(u';', QStringLiteral("\r\n"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i) {
        if (i == lines.size() - 1 && lines[i].isEmpty())
            break;
        const qsizetype eq = lines[i].indexOf(u'=');
        auto *a = EntriesMenu->addAction(eq < 0 ? lines[i] : lines[i].left(eq));
        a->setData(i);
        bool ok = false;
        const int image = eq < 0 ? 0 : lines[i].mid(eq + 1).trimmed().toInt(&ok);
        a->setProperty("ImageIndex", ok ? image : 0);
    }
    SetMenu(EntriesMenu);
}

void TEChoicePrintReport::SetMenu(QMenu *Menu)
{
    m_menu = Menu;
    m_path.clear();
    if (Menu)
        m_path.append(Menu);
    FillLevel(Menu ? Menu->actions() : QList<QAction *>{});
}

void TEChoicePrintReport::FillLevel(const QList<QAction *> &Level)
{
    // The list is refilled without its signals: clearing it reports a
    // current item that is being taken away, and the entry shown is chosen
    // once the new level stands.
    const QSignalBlocker quiet(LV);
    m_current = nullptr;
    LV->clear();
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon report = style()->standardIcon(QStyle::SP_FileIcon);
    for (QAction *a : Level) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        const bool isFolder = a->menu() != nullptr;
        QString caption = a->text();
        caption.remove(u'&');
        const QString hint = a->toolTip().isEmpty() || a->toolTip() == a->text() ? caption : a->toolTip();
        auto *item = new QListWidgetItem(isFolder ? FolderIndent + caption : caption, LV);
        item->setIcon(isFolder ? folder : report);
        item->setToolTip(hint);
        item->setData(Qt::UserRole, QVariant::fromValue<QObject *>(a));
        // A folder has image 0, a report its image index plus 1.
        item->setData(ImageRole, isFolder ? FolderImage : a->property("ImageIndex").toInt() + 1);
    }
    LV->setFocus();
    LV->setCurrentRow(LV->count() > 0 ? 0 : -1);
    select(LV->currentItem());
}

void TEChoicePrintReport::select(QListWidgetItem *item)
{
    m_current = entryOf(item);
    const bool folder = item && item->data(ImageRole).toInt() == FolderImage;
    BtnNext->setVisible(item && folder);
    BtnOK->setVisible(item && !folder);
    BtnNext->setDefault(folder);
    BtnOK->setDefault(!folder);
    BtnBack->setVisible(m_path.size() > 1);
    if (m_current) {
        QString caption = m_current->text();
        caption.remove(u'&');
        LInfo->setText(caption + u'\n' + item->toolTip());
    }
}

void TEChoicePrintReport::showLevel(QMenu *Level)
{
    m_path.append(Level);
    FillLevel(Level->actions());
}

void TEChoicePrintReport::next()
{
    if (m_current && m_current->menu())
        showLevel(m_current->menu());
}

void TEChoicePrintReport::prior()
{
    if (m_path.size() < 2)
        return;
    m_path.removeLast();
    FillLevel(m_path.last()->actions());
}

void TEChoicePrintReport::activated(QListWidgetItem *item)
{
    QAction *entry = entryOf(item);
    if (!entry)
        return;
    if (entry->menu())
        next();
    else
        SetModalResult(mrOk);
}

void TEChoicePrintReport::SetPicture(const QPixmap &Picture)
{
    ImageSrc->setPixmap(Picture);
    if (!Picture.isNull())
        setWindowIcon(QIcon(Picture));
}

// Enter on the list acts on its entry (a folder opens, a report is
// chosen) instead of reaching the dialog's default button, which still
// names the entry current before a folder opened.
bool TEChoicePrintReport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LV && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activated(LV->currentItem());
            return true;
        }
    }
    return TDialogForm::eventFilter(watched, event);
}

void TEChoicePrintReport::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    LV->setFocus();
}

namespace {

// Shows the report choice filled by Fill and answers the chosen report's
// number; a group entry (one with entries of its own) is no choice.
bool chooseReport(int &Number, const QString &Caption, const QPixmap *Picture,
                  const std::function<void(TEChoicePrintReport &)> &Fill)
{
    TEChoicePrintReport dlg;
    if (!Caption.isEmpty())
        dlg.SetCaption(Caption);
    if (Picture)
        dlg.SetPicture(*Picture);
    Fill(dlg);
    if (dlg.ShowModal() != mrOk || !dlg.CurrentEntry() || dlg.CurrentEntry()->menu())
        return false;
    Number = dlg.CurrentEntry()->data().toInt();
    return true;
}

}   // namespace

bool ChoosePrintReport(int &Tag, QMenu *Menu, const QString &Caption, const QPixmap *Picture)
{
    return Menu && chooseReport(Tag, Caption, Picture, [Menu](TEChoicePrintReport &dlg) { dlg.SetMenu(Menu); });
}

bool ChoosePrintReportFromText(int &Number, const QString &Entries, const QString &Caption, const QPixmap *Picture)
{
    return !Entries.isEmpty()
           && chooseReport(Number, Caption, Picture, [&Entries](TEChoicePrintReport &dlg) { dlg.BuildFromText(Entries); });
}
