/*
 * Shows one order's header, held in the module's dataset, in a tabbed window and carries edits
 * back into it. Values go out through showHeader and come back through writeField, which posts a
 * single field and then calls showHeader again, so the widgets follow whatever the copy holds
 * after the post. Larger changes, such as currency, warehouse or repricing, are made outside that
 * path and are followed by RefreshAll and showHeader. ExecuteOrderEditor keeps the required order:
 * start the copy, open it in the module, construct the editor, run it modally. SaveOrder applies
 * the copy, and ShowModal clears it once the dialog has closed.
 */
#include "orders/editors/windows/E_ZamowieniaE.h"

#include "orders/editors/C_Zam.h"
#include "orders/editors/C_ZmngE.h"
#include "orders/editors/D_ZmngE.h"
#include "orders/editors/ZamowieniaESave.h"
#include "orders/editors/windows/E_ZmpoE.h"

#include "trade/editors/windows/DataSetChoiceBox.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "mail/ApplicationMailSender.h"
#include "services/ErrorReporting.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "services/screen/ScreenMessages.h"
#include "settings/RegKelt.h"
#include "ui/Button.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QUuid>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The minimum date stands for "no date". Qt shows the special value text when the editor is at its
// minimum, so 1900-01-01 appears blank; the text is a space because Qt ignores an empty one.
// showHeader sets this minimum for a missing date and writeDate turns it back into an empty value,
// so all three places must agree.
QDateEdit *dateEdit(const QString &name)
{
    auto *e = new QDateEdit;
    e->setObjectName(name);
    e->setCalendarPopup(true);
    e->setDisplayFormat(u"yyyy-MM-dd"_s);
    e->setMinimumDate(QDate(1900, 1, 1));
    e->setSpecialValueText(u" "_s);
    return e;
}

QLineEdit *lineEdit(const QString &name)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    return e;
}

// A missing settings object reads the same as a switch that is off.
bool readBool(const QString &key, const QString &path)
{
    IRegKelt *reg = RegKelt();
    return reg && reg->ReadBool(key, false, path);
}

}   // namespace

// The module must already have the copy open, because buildPages reads the order's kind from the
// header. m_new and m_inserting start equal but end at different moments: the first after the
// positions editor has been shown once, the second after a successful save.
TEZamowieniaE::TEZamowieniaE(TDZmngE *Module, const QString &Guid, bool NewOrder, bool ReadOnly, QWidget *owner)
    : TDialogForm(owner), m_module(Module), m_guid(Guid), m_new(NewOrder), m_readOnly(ReadOnly), m_inserting(NewOrder)
{
    setObjectName(u"EZamowieniaE"_s);
    SetCaption(u"Zamówienie"_s);
    // The braces are taken out of a copy of the GUID, since remove() changes the string in place.
    // A GUID of {AB-1} gives Zamowienie_AB-1.txt, so each order has a file name of its own.
    MailFile = QDir(QDir::tempPath()).filePath(u"Zamowienie_%1.txt"_s.arg(QString(Guid).remove(u'{').remove(u'}')));
    ChooseKontrahentFor = [](QString &kontr) {
        TDBPlacesKontrahent *place = PlaceKontrahent();
        if (!place) {
            ScreenWarning(u"Lista kontrahentów nie jest dostępna."_s);
            return false;
        }
        // The choice works on a separate key, so kontr keeps the caller's value unless the user
        // accepts a row.
        Variant key(kontr);
        if (!place->GUI_Choice(key, u"Wybierz kontrahenta"_s))
            return false;
        kontr = key.ToString();
        return true;
    };
    OpenPositions = [this](bool newOrder) {
        TEZmpoE positions(m_module, newOrder, this);
        positions.ShowModal();
    };
    SendMail = [](const QString &file, const QString &subject, const QString &kontr) {
        IApplicationMailSender *sender = ApplicationMailSender();
        if (!sender) {
            ScreenWarning(u"Wysyłanie poczty nie jest dostępne; zamówienie zapisano w pliku:\n"_s + file);
            return false;
        }
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // Clear comes before the fields are filled, so the message is built from this order's
        // values alone. The body is decoded from Windows-1250, which ties this step to the
        // encoding the mail file is written in.
        TMAIL_GUI_ManagerPersist *manager = sender->GetManager();
        manager->Clear();
        manager->SetSenderMode(u"ASK;"_s);
        manager->Subject = subject;
        manager->Body = Cp1250Decode(f.readAll());
        manager->AddressOwners = QStringList{kontr};
        manager->AddressSource = u"K"_s;
        manager->ChooseRecipientsFirst = true;
        QString error;
        // A failure with an empty error text ends quietly; the false result is then the only sign
        // of it.
        if (!sender->SendSilent(error)) {
            if (!error.isEmpty())
                ScreenError(error);
            return false;
        }
        return true;
    };
    buildPages();
    if (m_module && m_module->HeaderShell())
        m_module->HeaderShell()->HeaderEditorOpen = true;
    showHeader();
    // The zero timer fires once an event loop runs, that is, after ShowModal has started. A direct
    // call would open a modal window from inside the constructor, before this one is on screen.
    if (m_new)
        QTimer::singleShot(0, this, [this] { ShowPositions(); });
}

TEZamowieniaE::~TEZamowieniaE()
{
    if (m_module && m_module->HeaderShell())
        m_module->HeaderShell()->HeaderEditorOpen = false;
}

TDataSet *TEZamowieniaE::header() const { return m_module ? m_module->Header() : nullptr; }

// Gives an empty string for a closed or empty header, an unknown field and a null alike, so
// callers need no checks of their own but cannot tell these cases apart. Numbers made from it
// become 0 in each of those cases.
QString TEZamowieniaE::HeaderText(const QString &Field) const
{
    TDataSet *h = header();
    TField *f = h && h->Active() && !h->IsEmpty() ? h->FindField(Field) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

int TEZamowieniaE::rodzaj() const { return HeaderText(u"rodzaj"_s).toInt(); }

// Runs once, from the constructor. Signals are connected before the first showHeader, so that
// first fill already relies on m_showing to keep it from being written back.
void TEZamowieniaE::buildPages()
{
    auto *layout = new QVBoxLayout(this);
    MemoValid = new QPlainTextEdit;
    MemoValid->setObjectName(u"c_valid"_s);
    MemoValid->setReadOnly(true);
    MemoValid->setMaximumHeight(60);
    MemoValid->setVisible(false);
    layout->addWidget(MemoValid);
    PageControl = new QTabWidget;
    PageControl->setObjectName(u"PageControl"_s);
    layout->addWidget(PageControl, 1);

    // " &1 Dane ogólne  "
    auto *general = new QWidget;
    auto *form = new QFormLayout(general);
    ENrZamw = lineEdit(u"nrzamw"_s);
    ENrZamw->setReadOnly(true);
    ENrZamw->setPlaceholderText(u"numer nada zapis zamówienia"_s);
    ENrZamwKontr = lineEdit(u"nrzamwkontr"_s);
    EDataWystaw = dateEdit(u"datawystaw"_s);
    EDataWplywu = dateEdit(u"datawplywu"_s);
    ETerminRealizacji = dateEdit(u"terminrealizacji"_s);
    EZamawiajacy = lineEdit(u"zamawiajacy"_s);
    LZamawiajacy = new QLabel(u"Kierowane do:"_s);
    EUwagi = new QPlainTextEdit;
    EUwagi->setObjectName(u"uwagi"_s);
    EUwagi->setMaximumHeight(80);
    // The captions chosen by kind on this page are set once, here; showHeader later changes just
    // LZamawiajacy and the window's title.
    const bool offer = rodzaj() == ZamowieniaE::OfferKind;
    form->addRow(offer ? u"Nr oferty:"_s : u"Nr zamówienia:"_s, ENrZamw);
    form->addRow(offer ? u"Nr oferty u kontr.:"_s : u"Nr zamówienia u kontr.:"_s, ENrZamwKontr);
    form->addRow(u"Data wystawienia:"_s, EDataWystaw);
    form->addRow(u"Data wpływu:"_s, EDataWplywu);
    form->addRow(u"Termin realizacji:"_s, ETerminRealizacji);
    form->addRow(LZamawiajacy, EZamawiajacy);
    form->addRow(u"Uwagi:"_s, EUwagi);
    auto *warehouses = new QHBoxLayout;
    BtnMagazyn = new QPushButton(rodzaj() == 91 ? u"&Magazyn źrodłowy"_s : u"Z&mień magazyn "_s);
    BtnMagazyn->setObjectName(u"BtnMagazyn"_s);
    BtnMagazynWys = new QPushButton(rodzaj() == 91   ? u"Maga&zyn docelowy"_s
                                    : rodzaj() == 73 ? u"&Zmień magazyn wyrobów"_s
                                                     : u"&Zmień magazyn wysyłkowy"_s);
    BtnMagazynWys->setObjectName(u"BtnMagazynWys"_s);
    warehouses->addWidget(BtnMagazyn);
    warehouses->addWidget(BtnMagazynWys);
    warehouses->addStretch();
    form->addRow(warehouses);
    PageControl->addTab(general, u" &1 Dane ogólne  "_s);

    // " &2 Klient "
    auto *client = new QWidget;
    auto *clientForm = new QFormLayout(client);
    LKontrahent = new QLabel;
    LKontrahent->setObjectName(u"LKontrahent"_s);
    LKontrahent->setWordWrap(true);
    BtnKontrahent = new QPushButton(u"Wybierz kontrahenta"_s);
    BtnKontrahent->setObjectName(u"BtnKontrahent"_s);
    clientForm->addRow(u"Kontrahent:"_s, LKontrahent);
    clientForm->addRow(QString(), BtnKontrahent);
    CBPlatnosc = new TDataSetChoiceBox;
    CBPlatnosc->setObjectName(u"sposobplatn"_s);
    clientForm->addRow(u"Sposób płatności:"_s, CBPlatnosc);
    ERabat = lineEdit(u"Rabat"_s);
    clientForm->addRow(u"Rabat:"_s, ERabat);
    PageControl->addTab(client, u" &2 Klient "_s);

    // " &3 Pozycje"
    auto *positions = new QWidget;
    auto *posLayout = new QVBoxLayout(positions);
    auto *curr = new QFormLayout;
    CBWaluta = new TDataSetChoiceBox;
    CBWaluta->setObjectName(u"waluta"_s);
    EKurs = lineEdit(u"kurs"_s);
    curr->addRow(u"Waluta:"_s, CBWaluta);
    curr->addRow(u"Kurs:"_s, EKurs);
    posLayout->addLayout(curr);
    auto *note = new QLabel(u"Okno szybkiego podglądu pozycji zostało wyłączone. Podgląd pozycji dostępny jest tylko "
                            "za pomocą przycisku \"Pokaż pozycje\"."_s);
    note->setWordWrap(true);
    posLayout->addWidget(note);
    auto *posButtons = new QHBoxLayout;
    BtnPozycje = new QPushButton(u"&Pokaż pozycje zamówienia"_s);
    BtnPozycje->setObjectName(u"BtnPozycje"_s);
    BtnMail = new QPushButton(u"&Wyślij e-mail z zamowieniem"_s);
    BtnMail->setObjectName(u"BtnMail"_s);
    BtnDrukuj = new QPushButton(u"&Drukuj zamówienie"_s);
    BtnDrukuj->setObjectName(u"BtnDrukuj"_s);
    BtnPodglad = new QPushButton(u"Po&dgląd wydruku"_s);
    BtnPodglad->setObjectName(u"BtnPodglad"_s);
    posButtons->addWidget(BtnPozycje);
    posButtons->addWidget(BtnMail);
    posButtons->addStretch();
    posLayout->addLayout(posButtons);
    // The order as stored, printed or previewed, on a row of its own.
    auto *printButtons = new QHBoxLayout;
    printButtons->addWidget(BtnDrukuj);
    printButtons->addWidget(BtnPodglad);
    printButtons->addStretch();
    posLayout->addLayout(printButtons);
    posLayout->addStretch();
    PageControl->addTab(positions, u" &3 Pozycje"_s);

    // "&4 Warunki dostawy"
    auto *terms = new QWidget;
    auto *termsForm = new QFormLayout(terms);
    EWarunkiDostawy = new QPlainTextEdit;
    EWarunkiDostawy->setObjectName(u"warunki_dostawy"_s);
    EInfo1 = lineEdit(u"info1"_s);
    EInfo2 = lineEdit(u"info2"_s);
    termsForm->addRow(u"Warunki dostawy:"_s, EWarunkiDostawy);
    termsForm->addRow(u"Informacja 1:"_s, EInfo1);
    termsForm->addRow(u"Informacja 2:"_s, EInfo2);
    PageControl->addTab(terms, u"&4 Warunki dostawy"_s);

    // "Podsumowanie": the server's texts of the copy.
    auto *summary = new QVBoxLayout;
    summary->addWidget(new QLabel(u"<b>Podsumowanie</b>"_s));
    for (int i = 0; i < 5; ++i) {
        LabelInfo[i] = new QLabel;
        LabelInfo[i]->setObjectName(u"LabelInfo%1"_s.arg(i + 1));
        LabelInfo[i]->setWordWrap(true);
        summary->addWidget(LabelInfo[i]);
    }
    layout->addLayout(summary);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnZapiszZamknij = new QPushButton(u"Zapisz w bazie i  zamknij"_s);
    BtnZapiszZamknij->setObjectName(u"BtnZapiszZamknij"_s);
    BtnZapisz = new QPushButton(u"Zapisz w bazie"_s);
    BtnZapisz->setObjectName(u"BtnZapisz"_s);
    BtnAnuluj = new QPushButton(u"Anuluj i zamknij"_s);
    BtnAnuluj->setObjectName(u"BtnAnuluj"_s);
    for (QPushButton *b : {BtnZapiszZamknij, BtnZapisz, BtnAnuluj})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // Qt does not support exceptions that leave a slot, so handlers wrapped in this turn them into
    // a message. The lambda is captured by value in the connections and therefore outlives this
    // method.
    const auto guarded = [this](const std::function<void()> &work) {
        try {
            work();
        } catch (const Exception &e) {
            ShowErrorText(e.Message());
        }
    };
    connect(BtnZapiszZamknij, &QPushButton::clicked, this, [this] { SaveOrder(true); });
    connect(BtnZapisz, &QPushButton::clicked, this, [this] { SaveOrder(false); });
    connect(BtnAnuluj, &QPushButton::clicked, this, [this] { CancelAndClose(); });
    connect(BtnPozycje, &QPushButton::clicked, this, [this, guarded] { guarded([this] { ShowPositions(); }); });
    // F12 from any page of the editor.
    ActionShowPozycje = new QAction(u"&Pokaż pozycje zamówienia"_s, this);
    ActionShowPozycje->setObjectName(u"ActionShowPozycje"_s);
    ActionShowPozycje->setShortcut(QKeySequence(Qt::Key_F12));
    ActionShowPozycje->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionShowPozycje);
    connect(ActionShowPozycje, &QAction::triggered, this, [this, guarded] { guarded([this] { ShowPositions(); }); });
    connect(BtnMail, &QPushButton::clicked, this, [this, guarded] { guarded([this] { SendOrderMail(); }); });
    connect(BtnDrukuj, &QPushButton::clicked, this, [this, guarded] { guarded([this] { PrintOrder(pmPrint); }); });
    connect(BtnPodglad, &QPushButton::clicked, this, [this, guarded] { guarded([this] { PrintOrder(pmPreview); }); });
    // The current counterparty is passed in as the starting key. Picking the same one again does
    // nothing, so neither the server's check nor the prices question appears.
    connect(BtnKontrahent, &QPushButton::clicked, this, [this, guarded] {
        QString kontr = HeaderText(u"kontrGUID"_s);
        if (ChooseKontrahentFor(kontr) && kontr != HeaderText(u"kontrGUID"_s))
            guarded([this, kontr] { KontrahentChanged(kontr); });
    });
    for (auto [button, shipping] : {std::pair{BtnMagazyn, false}, {BtnMagazynWys, true}})
        connect(button, &QPushButton::clicked, this, [this, shipping, guarded] {
            guarded([this, shipping] {
                m_module->HeaderShell()->ChangeWarehouse(shipping);
                m_module->RefreshAll();
                showHeader();
            });
        });
    // editingFinished also comes when the field is merely left. writeField compares the text with
    // the header first, so leaving an unchanged field posts nothing.
    for (auto [edit, field] : {std::pair{ENrZamwKontr, u"nrzamwkontr"_s}, {EZamawiajacy, u"zamawiajacy"_s},
                               {ERabat, u"Rabat"_s}, {EInfo1, u"info1"_s}, {EInfo2, u"info2"_s}})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] { writeField(field, edit->text()); });
    // F4 in the issue date: the receipt date and the due date take it.
    auto *f4 = new QAction(this);
    f4->setShortcut(QKeySequence(Qt::Key_F4));
    f4->setShortcutContext(Qt::WidgetShortcut);
    EDataWystaw->addAction(f4);
    connect(f4, &QAction::triggered, this, [this] {
        writeDate(u"datawystaw"_s, EDataWystaw);
        const QString day = HeaderText(u"datawystaw"_s).left(10);
        writeField(u"datawplywu"_s, day);
        writeField(u"terminrealizacji"_s, day);
    });
    // Polish notation is tried first, then a decimal point: "4,25" and "4.25" both give 4.25. Text
    // that is no number in either form becomes 0, which SetKurs refuses.
    connect(EKurs, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const double k = QLocale(QLocale::Polish).toDouble(EKurs->text(), &ok);
        SetKurs(ok ? k : EKurs->text().toDouble());
    });
    for (auto [edit, field] : {std::pair{EDataWystaw, u"datawystaw"_s}, {EDataWplywu, u"datawplywu"_s},
                               {ETerminRealizacji, u"terminrealizacji"_s}})
        connect(edit, &QDateEdit::editingFinished, this, [this, edit, field] {
            // The old value is kept because writeField reports no result. Comparing the header
            // before and after shows whether the date really changed; a refused write leaves it
            // equal and skips the follow-up steps.
            const QString before = HeaderText(field);
            writeDate(field, edit);
            // A new order's issue date brings its due date (the kind and the
            // settings may keep it as it is).
            if (field == u"datawystaw"_s && m_inserting && HeaderText(field) != before) {
                // No value from DueDateForIssue means the due date stays. The new one is written
                // straight to the header, and setting a date from code raises no editingFinished,
                // so the question about the due date below is not asked for it.
                if (const std::optional<QDate> due = ZamowieniaE::DueDateForIssue(m_guid, rodzaj(), edit->date())) {
                    writeField(u"terminrealizacji"_s, due->toString(Qt::ISODate));
                    showHeader();
                }
            }
            // Either of the two settings is enough to bring the question. It stands last in the
            // condition, so the user is asked only when the date has changed and a setting is on.
            if (field == u"terminrealizacji"_s && HeaderText(field) != before &&
                (readBool(u"Przepisywac_Terminrealizacji_Z_Naglowka"_s, u"Zamowienia"_s) ||
                 readBool(u"Przepisywac_Terminrealizacji_Z_Naglowka_Pytanie"_s, u"Zamowienia"_s)) &&
                ScreenQuestion(ZamowieniaE::TerminQuestion, true)) {
                TShellZmngE::Let(u"TerminRealizacji.Z.ng.2.po"_s, m_guid, QString(), QString());
                m_module->RefreshAll();
                showHeader();
            }
        });
    for (auto [memo, field] : {std::pair{EUwagi, u"uwagi"_s}, {EWarunkiDostawy, u"warunki_dostawy"_s}})
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, field] {
            if (!m_showing)
                QTimer::singleShot(0, this, [this, memo, field] {
                    if (!memo->hasFocus())
                        writeField(field, memo->toPlainText());
                });
        });
    // activated comes from the user's choice and not from SetCurrentKey in showHeader, so filling
    // the box does not write the field.
    connect(CBPlatnosc, &QComboBox::activated, this, [this](int i) { writeField(u"sposobplatn"_s, CBPlatnosc->KeyAt(i)); });
    // Another currency is the server's change of the copy (its rate too).
    connect(CBWaluta, &QComboBox::activated, this, [this](int i) {
        const QString waluta = CBWaluta->KeyAt(i);
        if (m_showing || m_readOnly || waluta == HeaderText(u"waluta"_s))
            return;
        TShellZmngE::Let(u"Post"_s, m_guid, QString(), QString(), true);
        TShellZmngE::Let(u"ChangeWaluta"_s, m_guid, waluta, QString());
        TShellZmngE::Let(u"Post"_s, m_guid, QString(), QString(), true);
        m_module->RefreshAll();
        showHeader();
    });
    // A failed read of the lists is reported and the editor still opens. Payment methods are read
    // first, so if they fail the currencies are not read either.
    try {
        CBPlatnosc->SetRows(ZamowieniaE::PaymentMethods(), u"nazwa"_s, u"idn"_s, true);
        CBWaluta->SetRows(ZamowieniaE::Currencies(), u"Symbol"_s, u"IDN"_s, false);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
    // Viewing the positions, mailing and printing stay enabled in a read-only editor. The list's
    // type is spelled out because the pointers are of different widget classes and no common type
    // could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{ENrZamwKontr, EZamawiajacy, ERabat, EInfo1, EInfo2, EKurs,
                                                      EDataWystaw, EDataWplywu, ETerminRealizacji, EUwagi,
                                                      EWarunkiDostawy, CBPlatnosc, CBWaluta, BtnKontrahent,
                                                      BtnMagazyn, BtnMagazynWys, BtnZapisz, BtnZapiszZamknij})
        w->setEnabled(!m_readOnly);
    resize(720, 560);
}

// With no header row the widgets are left as they are. While it runs, m_showing makes writeField
// and the currency handler ignore changes caused by the filling; the scope guard lowers the flag
// even when a dataset call throws.
void TEZamowieniaE::showHeader()
{
    TDataSet *h = header();
    if (!h || !h->Active() || h->IsEmpty())
        return;
    m_showing = true;
    const auto restore = qScopeGuard([this] { m_showing = false; });
    const int kind = rodzaj();
    const bool orderer = kind == 27 || kind == 52 || kind == 73 || kind == 91;
    LZamawiajacy->setText(orderer ? u"Zamawiający:"_s : u"Kierowane do:"_s);
    ENrZamw->setText(HeaderText(u"nrzamw"_s));
    ENrZamwKontr->setText(HeaderText(u"nrzamwkontr"_s));
    EZamawiajacy->setText(HeaderText(u"zamawiajacy"_s));
    ERabat->setText(HeaderText(u"Rabat"_s));
    EInfo1->setText(HeaderText(u"info1"_s));
    EInfo2->setText(HeaderText(u"info2"_s));
    // Shown in Polish notation with four decimals: 4.25 becomes "4,2500", which the EKurs handler
    // can read back.
    EKurs->setText(QLocale(QLocale::Polish).toString(HeaderText(u"kurs"_s).toDouble(), 'f', 4));
    for (auto [edit, field] : {std::pair{EDataWystaw, u"datawystaw"_s}, {EDataWplywu, u"datawplywu"_s},
                               {ETerminRealizacji, u"terminrealizacji"_s}}) {
        // A null or unreadable date gives an invalid QDate, which is replaced by the minimum and
        // so appears blank.
        const QDate d = QDate::fromString(HeaderText(field).left(10), Qt::ISODate);
        edit->setDate(d.isValid() ? d : edit->minimumDate());
    }
    // A memo that has the focus is not refilled: setPlainText would replace the text being typed
    // and lose the cursor's place.
    if (!EUwagi->hasFocus())
        EUwagi->setPlainText(HeaderText(u"uwagi"_s));
    if (!EWarunkiDostawy->hasFocus())
        EWarunkiDostawy->setPlainText(HeaderText(u"warunki_dostawy"_s));
    CBPlatnosc->SetCurrentKey(HeaderText(u"sposobplatn"_s));
    CBWaluta->SetCurrentKey(HeaderText(u"waluta"_s));
    const QString kontr = HeaderText(u"kontrGUID"_s);
    if (kontr.isEmpty()) {
        LKontrahent->setText(u"(nie wybrano)"_s);
    } else {
        m_module->LoadKontrahInfo(kontr);
        TDataSet *k = m_module->KontrahInfo();
        const auto kt = [k](const QString &f) { return k && !k->IsEmpty() ? k->FieldByName(f)->AsString() : QString(); };
        LKontrahent->setText(kt(u"kontrnazwa"_s) + u"\n"_s + kt(u"kontradres"_s) + u"\nNIP: "_s + kt(u"kontrnip"_s));
    }
    if (TShellZmngE *shell = m_module->HeaderShell()) {
        shell->GetRecordRights();
        TDataSet *state = shell->StateRow();
        for (int i = 0; i < 5; ++i) {
            // A label without a matching field in the state row is blanked, so no text from an
            // earlier refresh remains.
            TField *f = state && state->Active() && !state->IsEmpty()
                            ? state->FindField(u"LabelInfo%1"_s.arg(i + 1))
                            : nullptr;
            LabelInfo[i]->setText(f ? f->AsString() : QString());
        }
    }
    SetCaption((kind == ZamowieniaE::OfferKind ? u"Oferta "_s : u"Zamówienie "_s) + HeaderText(u"nrzamw"_s));
    showValidation();
}

// Errors come before warnings, and the box is hidden when both are empty. With an error A and a
// warning B the lines are "Błędy:", A, "Ostrzeżenia:", B.
void TEZamowieniaE::showValidation()
{
    const QString err = HeaderText(u"c_valid_err"_s), msg = HeaderText(u"c_valid_msg"_s);
    QString text;
    if (!err.isEmpty())
        text += u"Błędy: \n"_s + err + u"\n"_s;
    if (!msg.isEmpty())
        text += u"Ostrzeżenia: \n"_s + msg;
    MemoValid->setPlainText(text);
    MemoValid->setVisible(!text.isEmpty());
}

// The one way a single field gets from a widget into the header. It does nothing during
// showHeader, in a read-only editor, without a header row, for an unknown field or for an equal
// text. Exceptions end here as a message, so a caller that must know the outcome has to read the
// header again. The closing showHeader puts the stored value back into the widget after a refused
// write.
void TEZamowieniaE::writeField(const QString &Field, const QString &Value)
{
    TDataSet *h = header();
    if (m_showing || m_readOnly || !h || !h->Active() || h->IsEmpty())
        return;
    TField *f = h->FindField(Field);
    if (!f || f->AsString() == Value)
        return;
    try {
        if (h->State() == dsBrowse)
            h->Edit();
        // An emptied field is stored as null, except the two memo fields, which keep an empty
        // string.
        if (Value.isEmpty() && Field != u"uwagi"_s && Field != u"warunki_dostawy"_s)
            f->Clear();
        else
            f->SetAsString(Value);
        h->Post();
    } catch (const Exception &e) {
        // A failed Post can leave the row in edit state. Cancel drops the rejected value, so the
        // next write starts again from browsing.
        if (h->State() != dsBrowse)
            h->Cancel();
        ShowErrorText(e.Message());
    }
    showHeader();
}

// The blank date, 1900-01-01, is written as empty text, which writeField stores as null; 5 March
// 2024 is written as "2024-03-05".
void TEZamowieniaE::writeDate(const QString &Field, QDateEdit *Edit)
{
    const QDate d = Edit->date();
    writeField(Field, d == Edit->minimumDate() ? QString() : d.toString(Qt::ISODate));
}

void TEZamowieniaE::SetKurs(double Kurs)
{
    if (m_inKurs || m_readOnly)
        return;
    // The message and question boxes below take the focus from EKurs, which can raise
    // editingFinished again. The flag stops that second call, and the rollback lowers it on every
    // way out.
    const QScopedValueRollback busy(m_inKurs, true);
    if (Kurs == 0) {
        ScreenError(ZamowieniaE::KursZeroText);
        // This path ends before the recalculation question, so the rate of 1 goes into the header
        // without the positions being recalculated by it.
        writeField(u"kurs"_s, u"1"_s);
        showHeader();
        return;
    }
    const double before = HeaderText(u"kurs"_s).toDouble();
    // The rate already stored ends here, without a question. The comparison allows for rounding in
    // the conversion between text and double.
    if (qFuzzyCompare(before, Kurs))
        return;
    // The dataset gets a decimal point and six places: 4.25 is written as "4.250000". Answering No
    // below keeps this rate in the header and skips only the recalculation.
    writeField(u"kurs"_s, QString::number(Kurs, 'f', 6));
    if (ScreenQuestion(ZamowieniaE::KursQuestion, true)) {
        TShellZmngE::Let(u"Update.kurs.z.zaglowka.i.przelicz"_s, m_guid, QString(), QString());
        TShellZmngE::Let(u"Post"_s, m_guid, QString(), QString());
        m_module->RefreshAll();
    }
    showHeader();
}

void TEZamowieniaE::KontrahentChanged(const QString &KontrGuid)
{
    // A nonzero answer refuses the counterparty, and the header is not touched.
    if (TShellZmngE::CheckNewKontrahent(m_guid, KontrGuid, rodzaj()))
        return;
    writeField(u"kontrGUID"_s, KontrGuid);
    // writeField swallows its errors, so the header is read again to see whether the counterparty
    // was taken. Without this the order could be repriced for a counterparty it does not have.
    if (HeaderText(u"kontrGUID"_s) != KontrGuid)
        return;
    if (ScreenQuestion(ZamowieniaE::KontrahentQuestion, true)) {
        ZamowieniaE::RepriceForKontrahent(m_guid);
        m_module->RefreshAll();
    }
    showHeader();
}

void TEZamowieniaE::ShowPositions()
{
    // The button, F12 and the constructor's timer all lead here. The flag keeps a second positions
    // editor from opening over the first.
    if (m_inPositions)
        return;
    const QScopedValueRollback busy(m_inPositions, true);
    TDataSet *h = header();
    // A header edit still open is posted before the positions editor starts working on the same
    // copy.
    if (h && (h->State() == dsEdit || h->State() == dsInsert))
        h->Post();
    if (OpenPositions)
        OpenPositions(m_new && !m_readOnly);
    // Only the first opening is told that the order is new. An exception from the positions editor
    // skips this line, so the next attempt still counts as the first.
    m_new = false;
    TShellZmngE::Let(u"Post"_s, m_guid, QString(), QString(), true);
    m_module->RefreshAll();
    showHeader();
}

bool TEZamowieniaE::PrintOrder(TPresentMode Mode)
{
    // The paper shows the order as the server stores it: a new order has
    // nothing stored yet.
    if (m_inserting && !m_saved) {
        ScreenMessage(UnsavedOrderPrintText);
        return false;
    }
    // The presenter is owned here and lives just for this call. A null one means that presenting
    // orders is not available, which the user is told.
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepOrders);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    return presenter->PresentForGUID(u"STZTMGZM_ZAMOWIENIE"_s, m_guid, Mode, Variant(), Variant(), QString());
}

bool TEZamowieniaE::SendOrderMail()
{
    const bool html = readBool(u"Wersja HTML"_s, u"Mail"_s);
    // Written anew at every send: the file is this order's as it stands now.
    if (OrderMail::WriteOrderMailFileUrl(header(), m_module->PositionsData(), MailFile, html, u'|') !=
        OrderMail::mrWritten)
        return false;
    // The answer of SendMail does not change the result: true says that the file was written, even
    // if the message was not sent.
    if (SendMail)
        SendMail(MailFile, u"Zamówienie nr "_s + HeaderText(u"nrzamw"_s), HeaderText(u"kontrGUID"_s));
    return true;
}

// Pending edits are posted first, so the checks and the apply see the same header. A refusal or a
// failed apply leaves the editor open with m_saved and m_inserting unchanged, so a new order still
// counts as unsaved for printing and for its due date.
bool TEZamowieniaE::SaveOrder(bool Close)
{
    if (m_readOnly)
        return false;
    TDataSet *h = header();
    if (h && (h->State() == dsEdit || h->State() == dsInsert))
        h->Post();
    bool kursReset = false;
    const QString refusal = ZamowieniaE::ApplyRefusal(h, kursReset);
    // The check can reset the rate in the header itself. That change is posted even when the save
    // is then refused, so the row is not left in edit state.
    if (kursReset && h->State() != dsBrowse)
        h->Post();
    if (!refusal.isEmpty()) {
        ScreenError(refusal);
        showHeader();
        return false;
    }
    const int kind = rodzaj();
    if (!ZamowieniaE::Apply(m_guid, kind)) {
        m_module->RefreshAll();
        showHeader();
        return false;
    }
    m_saved = true;
    m_inserting = false;
    m_module->RefreshAll();
    showHeader();
    if (Close) {
        // Set before the modal result, so that CloseQuery lets the dialog go without asking about
        // saving.
        m_closeAgreed = true;
        SetModalResult(mrOk);
    }
    return true;
}

// Closes without the save question. Changes since the last save are lost when ShowModal clears the
// copy; an earlier "Zapisz w bazie" stays in force.
void TEZamowieniaE::CancelAndClose()
{
    m_closeAgreed = true;
    SetModalResult(mrCancel);
}

bool TEZamowieniaE::CloseQuery()
{
    // Read-only editors and closings already agreed on do not ask the server at all.
    if (m_closeAgreed || m_readOnly)
        return true;
    // The server says whether saving would change the order; only then the question.
    if (ZamowieniaE::IsNeedApply(m_guid) == 0)
        return true;
    const int answer = Screen().Messages().ShowMessageFlags(ZamowieniaE::SaveQuestionCaption, ZamowieniaE::SaveQuestion,
                                                            MessageKindFlags(mbkQuestionCancel));
    // Yes closes the window only if the save succeeds; a refused one keeps it open for correction.
    // No closes without saving, and any other answer keeps the editor open.
    if (answer == idYes)
        return SaveOrder(false);
    return answer == idNo;
}

// The flag is set before the server call, so the copy is cleared at most once, and a call that
// throws is not repeated. A read-only editor leaves the copy alone.
void TEZamowieniaE::clearCopy()
{
    if (m_cleared)
        return;
    m_cleared = true;
    if (!m_readOnly)
        TShellZmngE::Let(u"Clear"_s, m_guid, QString(), QString(), true);
}

int TEZamowieniaE::ShowModal()
{
    const int result = TDialogForm::ShowModal();
    // Every way out drops the copy on the server.
    clearCopy();
    return result;
}

bool ExecuteOrderEditor(const QString &Guid, int Kind, bool ReadOnly)
{
    TDZmngE *module = DZmngE();
    if (!module) {
        ScreenError(u"Moduł kopii edycyjnej zamówień nie został uruchomiony."_s);
        return false;
    }
    const bool isNew = Guid.isEmpty();
    // A new order gets its GUID here, in braces and upper case, before anything exists on the
    // server. The copy, the module and the editor then share this one key.
    const QString guid = isNew ? QUuid::createUuid().toString(QUuid::WithBraces).toUpper() : Guid;
    // Refused before the copy is started, so there is nothing to clear on this way out.
    if (ReadOnly) {
        // A copy is the editor's only road: an order opened for viewing has none.
        ScreenMessage(ReadOnlyOrderText);
        return false;
    }
    // The two calls report success differently: StartNewOrder returns true, InitEdit returns 0.
    // Kind matters only for a new order; for an existing one the editor reads the kind from the
    // copy's header.
    if (isNew ? !ZamowieniaE::StartNewOrder(guid, Kind) : TShellZmngE::InitEdit(guid, u"EDIT"_s) != 0)
        return false;
    const bool readOnly = false;
    try {
        module->OpenCopy(guid);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
        // The copy has already been started but no editor will run to clear it, so it is dropped
        // here.
        TShellZmngE::Let(u"Clear"_s, guid, QString(), QString(), true);
        return false;
    }
    TEZamowieniaE editor(module, guid, isNew, readOnly);
    editor.ShowModal();
    // The modal result is not used: an order saved with "Zapisz w bazie" and then left with
    // "Anuluj i zamknij" still returns true.
    return editor.Saved();
}
