/*
 * Edits two remarks in two memos and offers commands that insert text or exchange a memo with a
 * file. An event filter notes in m_active which memo got the focus last, and the commands work on
 * that memo only while it still has the focus. Inserted text goes through InsertText, while the
 * file commands take the whole memo and share m_lastFile as the suggested name. ExecuteUwagi wraps
 * the form for callers and converts line ends on the way in and out.
 */
#include "trade/editors/windows/E_zelto_uwagi.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "dialogs/EDBChoice.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/AppServices.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetShell.h"
#include "ui/Button.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString FileFilter = u"Pliki tekstowe|*.TXT|Pliki formatu RTF|*.RTF|Wszystkie pliki|*.*"_s;
}

TEZeltoUwagi::TEZeltoUwagi(QWidget *owner)
    : TDialogForm(owner), Memo1(new QPlainTextEdit(this)), Memo2(new QPlainTextEdit(this))
{
    setObjectName(u"EZeltoUwagi"_s);
    SetCaption(u"Edycja uwag"_s);
    Memo1->setObjectName(u"Memo1"_s);
    Memo2->setObjectName(u"Memo2"_s);
    auto *layout = new QVBoxLayout(this);
    auto *menu = new QMenuBar(this);
    QMenu *options = menu->addMenu(u"Opcje"_s);
    layout->setMenuBar(menu);
    auto *top = new QHBoxLayout;
    // Makes one action for the shortcut, the menu entry and, if Button is not empty, a button. The
    // button triggers the action, so all three ways run the same handler.
    const auto command = [&](const QString &Caption, const QString &Button, const char *Name, const QKeySequence &Key,
                             auto Handler) {
        auto *a = new QAction(Caption, this);
        a->setObjectName(QString::fromLatin1(Name));
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        options->addAction(a);
        connect(a, &QAction::triggered, this, Handler);
        if (!Button.isEmpty()) {
            auto *b = new TButton(Button, mrNone, this);
            // Cuts the six letters of "Action" from the name, so "ActionKontrah" gives
            // "BtnKontrah".
            b->setObjectName(u"Btn"_s + QString::fromLatin1(Name).mid(6));
            // A click must not take the focus from the memo, or memoFocused would be false and the
            // command would do nothing.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, a, &QAction::trigger);
            top->addWidget(b);
        }
        return a;
    };
    ActionKontrah = command(u"Wpisz kontrahenta"_s, u"F5 Wpisz kontrahenta"_s, "ActionKontrah", Qt::Key_F5,
                            [this] { InsertKontrahent(); });
    ActionTowary = command(u"Wpisz towar z listy"_s, u"F6 Wpisz towar z listy"_s, "ActionTowary", Qt::Key_F6,
                           [this] { InsertTowar(); });
    ActionDataCzas = command(u"Wstaw datę i czas"_s, u"F7 Wstaw datę i czas"_s, "ActionDataCzas", Qt::Key_F7,
                             [this] { InsertDateTime(); });
    ActionOtworz = command(u"Ot&wórz z pliku"_s, u"F3 Otwórz z pliku"_s, "ActionOtworz", Qt::Key_F3,
                           [this] { OpenFromFile(); });
    ActionZapisz = command(u"&Zapisz do pliku"_s, u"F4 Zapisz do pliku"_s, "ActionZapisz", Qt::Key_F4,
                           [this] { SaveToFile(); });
    top->addStretch();
    layout->addLayout(top);
    PanelUwagi = new QGroupBox(u"Uwagi   "_s, this);
    PanelUwagi->setObjectName(u"PanelUwagi"_s);
    (new QVBoxLayout(PanelUwagi))->addWidget(Memo1);
    layout->addWidget(PanelUwagi, 2);
    PanelUwagi2 = new QGroupBox(u"Uwagi 2   "_s, this);
    PanelUwagi2->setObjectName(u"PanelUwagi2"_s);
    (new QVBoxLayout(PanelUwagi2))->addWidget(Memo2);
    layout->addWidget(PanelUwagi2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    btnZapisz = new TButton(u"&OK"_s, mrOk, this);
    btnZapisz->setObjectName(u"btnZapisz"_s);
    BtnAnuluj = new TButton(u"&Anuluj"_s, mrCancel, this);
    BtnAnuluj->setObjectName(u"BtnAnuluj"_s);
    bottom->addWidget(btnZapisz);
    bottom->addWidget(BtnAnuluj);
    layout->addLayout(bottom);
    ActionOK = new QAction(u"Zamknij (OK)"_s, this);
    ActionOK->setObjectName(u"ActionOK"_s);
    ActionOK->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10));
    addAction(ActionOK);
    options->addAction(ActionOK);
    connect(ActionOK, &QAction::triggered, this, [this] { SetModalResult(mrOk); });
    ActionPomoc = new QAction(u"Pomoc"_s, this);
    ActionPomoc->setObjectName(u"ActionPomoc"_s);
    ActionPomoc->setShortcut(Qt::Key_F1);
    addAction(ActionPomoc);
    options->addAction(ActionPomoc);
    connect(ActionPomoc, &QAction::triggered, this, [] { OpenHelpPage(u"HELP_Uwagi"_s); });
    // Both memos need the filter; without it m_active stays null and every insert or file command
    // returns at once.
    Memo1->installEventFilter(this);
    Memo2->installEventFilter(this);
    resize(640, 420);
}

bool TEZeltoUwagi::eventFilter(QObject *Watched, QEvent *Event)
{
    // Only a gain of focus is noted. m_active keeps its memo after the focus leaves, which is why
    // memoFocused also asks hasFocus. The event itself is passed on, so the memo still handles it.
    if (Event->type() == QEvent::FocusIn && (Watched == Memo1 || Watched == Memo2))
        m_active = static_cast<QPlainTextEdit *>(Watched);
    return TDialogForm::eventFilter(Watched, Event);
}

void TEZeltoUwagi::showEvent(QShowEvent *Event)
{
    bool second = false;
    try {
        second = RegKelt() && RegKelt()->ReadBool(Uwagi2Setting, false);
    } catch (const Exception &) {
        // Settings that cannot be read leave the second remark hidden.
    }
    // The setting is read again at each show, and a missing RegKelt counts as false. Hiding the
    // box leaves the text in Memo2, where ExecuteUwagi still reads it.
    PanelUwagi2->setVisible(second);
    TDialogForm::showEvent(Event);
}

bool TEZeltoUwagi::memoFocused() const
{
    return m_active && m_active->hasFocus();
}

QString TEZeltoUwagi::fieldCaption() const
{
    return m_active == Memo2 ? u"Uwagi 2"_s : u"Uwagi"_s;
}

bool TEZeltoUwagi::InsertText(const QString &Text)
{
    if (!memoFocused())
        return false;
    // textCursor gives a copy, so the visible caret moves only when the copy is set back. A
    // selection, if there is one, is replaced by the text.
    QTextCursor cursor = m_active->textCursor();
    cursor.insertText(Text);
    m_active->setTextCursor(cursor);
    return true;
}

void TEZeltoUwagi::InsertKontrahent()
{
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!memoFocused() || !place || !place->GUI_Browse())
        return;
    // The choice is the row left current in the shell after browsing. Without an active, non-empty
    // data set nothing is inserted.
    TPersistentDataSetShell *shell = place->GetShell();
    TDataSet *row = shell ? shell->GetDataSet() : nullptr;
    if (row && row->Active() && !row->IsEmpty())
        InsertText(row->FieldByName(u"Symbol"_s)->AsString() + u" - "_s + row->FieldByName(u"Nazwa"_s)->AsString());
}

void TEZeltoUwagi::InsertTowar()
{
    if (!memoFocused() || !ConnectSupport())
        return;
    // The memo is kept in a local because the choice dialog takes the focus away, and focus
    // changes can alter m_active.
    QPlainTextEdit *memo = m_active;
    std::unique_ptr<TClientDataSet> goods = ConnectSupport()->OpenQueryOwned(
        u"SELECT symbol AS Symbol, nazwa AS Nazwa FROM TowrNg WHERE deleted = 0 ORDER BY symbol"_s);
    if (!goods || !ExecuteDBChoice(u"Wybierz towar"_s, goods.get(), 700, 500))
        return;
    // InsertText refuses to work without a focused memo, so the focus goes back to the remembered
    // one first.
    memo->setFocus();
    m_active = memo;
    InsertText(goods->FieldByName(u"Symbol"_s)->AsString() + u" - "_s + goods->FieldByName(u"Nazwa"_s)->AsString());
}

void TEZeltoUwagi::InsertDateTime()
{
    InsertText(DateTimeToQDateTime(Now()).toString(u"yyyy-MM-dd HH:mm:ss"_s));
}

void TEZeltoUwagi::OpenFromFile()
{
    if (!memoFocused())
        return;
    QPlainTextEdit *memo = m_active;
    // The dialog gets the last used name and returns the chosen one in the same variable.
    // m_lastFile itself changes only once the file has been read.
    QString file = m_lastFile;
    if (!Screen().FileDialogs().OpenFileDialog(file, u"*.TXT"_s, FileFilter) || !QFile::exists(file))
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    // Text files of the program's users are Windows-1250 unless they read as UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Turning the result into a QString is what runs the decoder, so hasError means something only
    // after this line. A lone byte B9, the letter "ą" in Windows-1250, is invalid UTF-8 and leads
    // to the second decoding.
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QStringDecoder("windows-1250")(bytes);
    // Unlike the insert commands, this replaces the whole memo and also clears its undo history.
    memo->setPlainText(text);
    memo->moveCursor(QTextCursor::End);
    m_lastFile = file;
}

void TEZeltoUwagi::SaveToFile()
{
    if (!memoFocused())
        return;
    QString file = m_lastFile;
    if (!Screen().FileDialogs().SaveFileDialog(file, u"*.TXT"_s, FileFilter))
        return;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ScreenError(u"Nie można zapisać pliku %1."_s.arg(file));
        return;
    }
    // The memo holds bare line feeds and the file gets CR LF. The file is opened without the Text
    // flag, so Qt does not translate the line ends a second time. The output is UTF-8, which
    // OpenFromFile tries first.
    f.write(m_active->toPlainText().replace(u'\n', u"\r\n"_s).toUtf8());
    m_lastFile = file;
}

int ExecuteUwagi(QString &Text1, QString &Text2)
{
    TEZeltoUwagi form;
    // Callers hold CR LF while the memos work with LF: "a\r\nb" is shown as "a\nb" and comes back
    // as "a\r\nb". A bare LF in the input also comes back as CR LF, so a text can differ without
    // any typing.
    form.Memo1->setPlainText(QString(Text1).replace(u"\r\n"_s, u"\n"_s));
    form.Memo2->setPlainText(QString(Text2).replace(u"\r\n"_s, u"\n"_s));
    const int result = form.ShowModal();
    // Runs after a cancel too, so a caller that wants to drop the edits must check the result
    // before it uses the texts.
    Text1 = form.Memo1->toPlainText().replace(u'\n', u"\r\n"_s);
    Text2 = form.Memo2->toPlainText().replace(u'\n', u"\r\n"_s);
    return result;
}
