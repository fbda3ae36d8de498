#include "dialogs/EditTextDialogs.h"
#include "dialogs/TextFiles.h"
#include "dialogs/ValueDialogs.h"

#include "controls/ControlBox.h"
#include "services/ScreenApplication.h"
#include "stored/ObjReaderWriter.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QToolBar>

namespace {

// Opens a text file chosen by the user into the text; the chosen name is kept.
bool openTextFile(QString &fileName, QString &text)
{
    QString name = fileName;
    if (!Screen().FileDialogs().OpenFileDialog(name, QStringLiteral("*.TXT"), TextFileFilter) || !QFile::exists(name))
        return false;
    if (!ReadTextFile(name, text)) {
        ScreenMessageBox(QStringLiteral("Nie można odczytać pliku \"%1\".").arg(name), QString(), mbkError);
        return false;
    }
    fileName = name;
    return true;
}

void saveTextFile(QString &fileName, const QString &text)
{
    QString name = fileName;
    if (!Screen().FileDialogs().SaveFileDialog(name, QStringLiteral("*.TXT"), TextFileFilter))
        return;
    if (!WriteTextFile(name, text)) {
        ScreenMessageBox(QStringLiteral("Nie można zapisać pliku \"%1\".").arg(name), QString(), mbkError);
        return;
    }
    fileName = name;
}
}   // namespace

// --- TEEditString

TEEditString::TEEditString(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EEditString"));
    SetCaption(QStringLiteral("Wpisz tekst"));
    SetPosition(poScreenCenter);
    // Stays on top, without the title bar's buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    resize(340, 90);
    eValue = new QLineEdit(this);
    eValue->setObjectName(QStringLiteral("eValue"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(eValue);
    column->addStretch();
    TEOkCancelDlg::AddOkCancelRow(this, column, ButtonOK, ButtonCancel);
}

void TEEditString::SetMasked(bool masked) { eValue->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal); }

void TEEditString::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    if (eValue->isVisible() && eValue->isEnabled()) {
        eValue->setFocus();
        eValue->selectAll();
    }
}

// --- TEEditMemo

TEEditMemo::TEEditMemo(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EEditMemo"));
    SetCaption(QStringLiteral("Edytuj"));
    SetPosition(poScreenCenter);
    resize(520, 380);

    EditToolBar = new QToolBar(this);
    EditToolBar->setObjectName(QStringLiteral("ToolBar1"));
    EditToolBar->resize(EditToolBar->width(), 26);
    SetControlAlign(EditToolBar, alTop);

    auto *bottom = new TPanel(this);
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    bottom->SetBevelOuter(bvNone);
    bottom->resize(bottom->width(), 40);
    bottom->SetAlign(alBottom);
    BtnOpen = new TButton(QStringLiteral("&Otwórz"), mrNone, bottom);
    BtnOpen->setObjectName(QStringLiteral("BtnOpen"));
    BtnSave = new TButton(QStringLiteral("&Zachowaj"), mrNone, bottom);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    ChoiceBtn = new TButton(bottom);
    ChoiceBtn->setObjectName(QStringLiteral("ChoiceBtn"));
    ChoiceBtn->setDefault(false);
    ChoiceBtn->setAutoDefault(false);
    BtnCancel = new TButton(QStringLiteral("&Anuluj"), mrCancel, bottom);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetCancel(true);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetControlAlign(Memo, alClient);

    // The memo handles its own editing keys; the menu only shows them.
    auto edit = [this](const QString &text, const QString &keys, auto slot) {
        auto *a = new QAction(text + QLatin1Char('\t') + keys, this);
        connect(a, &QAction::triggered, Memo, slot);
        EditToolBar->addAction(a);
        return a;
    };
    ActionCopy = edit(QStringLiteral("Kopiuj"), QStringLiteral("Ctrl+C"), &QPlainTextEdit::copy);
    ActionCut = edit(QStringLiteral("Wytnij"), QStringLiteral("Ctrl+X"), &QPlainTextEdit::cut);
    ActionPaste = edit(QStringLiteral("Wlej"), QStringLiteral("Ctrl+V"), &QPlainTextEdit::paste);
    ActionDelete =
        edit(QStringLiteral("Usuń"), QStringLiteral("Del"), [this] { Memo->textCursor().removeSelectedText(); });
    ActionSelectAll = edit(QStringLiteral("Zaznacz wszystko"), QStringLiteral("Ctrl+A"), &QPlainTextEdit::selectAll);
    ActionUndo = edit(QStringLiteral("Cofnij"), QStringLiteral("Ctrl+Z"), &QPlainTextEdit::undo);
    for (QAction *a : EditToolBar->actions())
        a->setIconText(a->text().section(QLatin1Char('\t'), 0, 0));

    ActionMrOk = new QAction(QStringLiteral("Ok"), this);
    ActionMrOk->setObjectName(QStringLiteral("ActionMrOk"));
    ActionMrOk->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    ActionMrOk->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionMrOk);
    connect(ActionMrOk, &QAction::triggered, this, [this] { SetModalResult(mrOk); });
    ChoiceBtn->setText(ActionMrOk->text());
    ChoiceBtn->setToolTip(ActionMrOk->shortcut().toString(QKeySequence::NativeText));
    connect(ChoiceBtn, &QPushButton::clicked, ActionMrOk, &QAction::trigger);

    Memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        for (QAction *a : EditToolBar->actions())
            menu.addAction(a);
        menu.exec(Memo->mapToGlobal(at));
    });
    connect(BtnOpen, &QPushButton::clicked, this, &TEEditMemo::openFile);
    connect(BtnSave, &QPushButton::clicked, this, &TEEditMemo::saveFile);
    // Open and Save at the left, OK and Cancel at the right.
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(8, 6, 8, 6);
    row->addWidget(BtnOpen);
    row->addWidget(BtnSave);
    row->addStretch();
    row->addWidget(ChoiceBtn);
    row->addWidget(BtnCancel);
}

void TEEditMemo::openFile()
{
    QString text;
    if (openTextFile(FileName, text))
        Memo->setPlainText(text);
}

void TEEditMemo::saveFile() { saveTextFile(FileName, Memo->toPlainText()); }

void TEEditMemo::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    Memo->setFocus();
}

// --- TEEditComboBox

TEEditComboBox::TEEditComboBox(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EEditComboBox"));
    SetCaption(QStringLiteral("Edycja"));
    cxCB = new QComboBox(this);
    cxCB->setObjectName(QStringLiteral("cxCB"));
    cxCB->setEditable(true);
    cxCB->setInsertPolicy(QComboBox::NoInsert);
    auto *column = new QVBoxLayout(ContentArea());
    column->setContentsMargins(16, 16, 16, 8);
    column->addWidget(cxCB);
    column->addStretch();
    resize(320, 120);
}

// --- TEEditValueList

TEEditValueList::TEEditValueList(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EEditValueList"));
    SetCaption(QStringLiteral("Edytor...."));
    setWindowFlag(Qt::Tool, true);

    PanelFiles = new TPanel(this);
    PanelFiles->setObjectName(QStringLiteral("PanelFiles"));
    PanelFiles->SetBevelOuter(bvNone);
    PanelFiles->resize(PanelFiles->width(), 36);
    PanelFiles->SetAlign(alBottom);
    BtnOpen = new TButton(QStringLiteral("&Otwórz"), mrNone, PanelFiles);
    BtnOpen->setObjectName(QStringLiteral("BtnOpen"));
    BtnSave = new TButton(QStringLiteral("&Zachowaj"), mrNone, PanelFiles);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    auto *files = new QHBoxLayout(PanelFiles);
    files->setContentsMargins(8, 4, 8, 4);
    files->addWidget(BtnOpen);
    files->addWidget(BtnSave);
    files->addStretch();
    PanelFiles->hide();

    ValueListEditor = new QTableWidget(0, 2, this);
    ValueListEditor->setObjectName(QStringLiteral("ValueListEditor1"));
    ValueListEditor->horizontalHeader()->setStretchLastSection(true);
    ValueListEditor->verticalHeader()->hide();
    ValueListEditor->installEventFilter(this);
    SetControlAlign(ValueListEditor, alClient);
    SetTitles(QStringLiteral("Nazwa"), QStringLiteral("Wartość"));
    resize(420, 320);

    connect(ValueListEditor, &QTableWidget::cellChanged, this, &TEEditValueList::keyEdited);
    connect(BtnOpen, &QPushButton::clicked, this, [this] {
        QString text;
        if (openTextFile(FileName, text))
            SetLines(TextLines(text));
    });
    connect(BtnSave, &QPushButton::clicked, this,
            [this] { saveTextFile(FileName, Lines().join(QStringLiteral("\r\n"))); });
}

void TEEditValueList::SetTitles(const QString &key, const QString &value)
{
    ValueListEditor->setHorizontalHeaderLabels({key, value});
}

void TEEditValueList::SetKeyOptions(int keyFlags)
{
    m_keyOptions = keyFlags;
    updateKeyFlags();
}

void TEEditValueList::SetFixedCols(int fixedCols)
{
    m_fixedCols = fixedCols;
    updateKeyFlags();
}

void TEEditValueList::SetButtonFlags(int buttonFlags)
{
    PanelFiles->setVisible(buttonFlags & 0x1);
    BtnOpen->setVisible((buttonFlags & 0x11) == 0x11);
    BtnSave->setVisible((buttonFlags & 0x101) == 0x101);
}

void TEEditValueList::updateKeyFlags()
{
    const QScopedValueRollback filling(m_filling, true);
    const bool editable = (m_keyOptions & keyEdit) && m_fixedCols < 1;
    for (int r = 0; r < ValueListEditor->rowCount(); ++r) {
        QTableWidgetItem *key = ValueListEditor->item(r, 0);
        if (!key)
            ValueListEditor->setItem(r, 0, key = new QTableWidgetItem);
        key->setFlags(editable ? key->flags() | Qt::ItemIsEditable : key->flags() & ~Qt::ItemIsEditable);
        key->setBackground(m_fixedCols >= 1 ? QBrush(palette().color(QPalette::Button)) : QBrush());
        key->setData(Qt::UserRole, key->text());
    }
}

void TEEditValueList::SetLines(const QStringList &lines)
{
    {
        const QScopedValueRollback filling(m_filling, true);
        ValueListEditor->setRowCount(0);
        ValueListEditor->setRowCount(int(lines.size()));
        for (int r = 0; r < lines.size(); ++r) {
            const qsizetype eq = lines[r].indexOf(QLatin1Char('='));
            ValueListEditor->setItem(r, 0, new QTableWidgetItem(eq < 0 ? lines[r] : lines[r].left(eq)));
            ValueListEditor->setItem(r, 1, new QTableWidgetItem(eq < 0 ? QString() : lines[r].mid(eq + 1)));
        }
    }
    updateKeyFlags();
}

QStringList TEEditValueList::Lines() const
{
    QStringList lines;
    for (int r = 0; r < ValueListEditor->rowCount(); ++r) {
        const QTableWidgetItem *k = ValueListEditor->item(r, 0), *v = ValueListEditor->item(r, 1);
        const QString key = k ? k->text() : QString(), value = v ? v->text() : QString();
        if (!key.isEmpty() || !value.isEmpty())
            lines << key + QLatin1Char('=') + value;
    }
    return lines;
}

void TEEditValueList::keyEdited(int row, int column)
{
    if (m_filling || column != 0)
        return;
    QTableWidgetItem *key = ValueListEditor->item(row, 0);
    if (!key)
        return;
    if (m_keyOptions & keyUnique)
        for (int r = 0; r < ValueListEditor->rowCount(); ++r) {
            const QTableWidgetItem *other = ValueListEditor->item(r, 0);
            if (r != row && other && !key->text().isEmpty() &&
                other->text().compare(key->text(), Qt::CaseInsensitive) == 0) {
                const QString taken = key->text();
                {
                    const QScopedValueRollback filling(m_filling, true);
                    key->setText(key->data(Qt::UserRole).toString());
                }
                ScreenMessageBox(QStringLiteral("Klucz \"%1\" już istnieje.").arg(taken), QString(), mbkWarning);
                return;
            }
        }
    key->setData(Qt::UserRole, key->text());
}

bool TEEditValueList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ValueListEditor && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const int row = ValueListEditor->currentRow();
        if (k->key() == Qt::Key_Insert && (m_keyOptions & keyAdd)) {
            {
                const QScopedValueRollback filling(m_filling, true);
                ValueListEditor->insertRow(row + 1);
                ValueListEditor->setItem(row + 1, 0, new QTableWidgetItem);
                ValueListEditor->setItem(row + 1, 1, new QTableWidgetItem);
            }
            updateKeyFlags();
            ValueListEditor->setCurrentCell(row + 1, (m_keyOptions & keyEdit) ? 0 : 1);
            return true;
        }
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier) && (m_keyOptions & keyDelete) &&
            row >= 0) {
            ValueListEditor->removeRow(row);
            return true;
        }
    }
    return TEOkCancelDlg::eventFilter(watched, event);
}
