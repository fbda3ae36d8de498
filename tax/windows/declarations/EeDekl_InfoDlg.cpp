/*
 * Shows what has happened to one declaration's e-document, using two data sets that the
 * constructor opens once: the versions by Guid and the operation log by IdnNg. Each data set
 * reaches its grid through a TDataSource, and display handlers turn stored codes into readable
 * text without changing the fields. The buttons and menu actions work on the current row of one of
 * the lists, so the cursor position is the state they share. Either data set may be null, and the
 * handlers check for that before they read a field.
 */
#include "tax/windows/declarations/EeDekl_InfoDlg.h"

#include "tax/declarations/EDeclarationHistory.h"
#include "tax/declarations/EDocText.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Leaves visible just the listed columns of a data set and gives them their captions. A null data
// set is accepted, and a name the data set lacks is skipped, so a differing set of columns does no
// harm here.
void showOnly(TClientDataSet *ds, const QList<QPair<const char *, QString>> &columns)
{
    if (!ds)
        return;
    // Times whole, descriptions wide.
    for (const char *name : {"local_time", "data_czas"})
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetDisplayWidth(19);
    for (const char *name : {"czynnosc", "opis"})
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetDisplayWidth(36);
    // Everything is hidden before the listed fields are turned on, so a column nobody listed stays
    // out of the grid. The reverse order would hide the chosen ones too.
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields()[i]->SetVisible(false);
    for (const auto &[name, label] : columns)
        if (TField *f = ds->FindField(QString::fromLatin1(name))) {
            f->SetVisible(true);
            f->SetDisplayLabel(label);
        }
}

}   // namespace

// Builds both panes and wires the actions first, then loads the data and binds the grids last. The
// receipt button needs the versions to be loaded, because its visibility depends on what they
// contain.
TEeDekl_InfoDlg::TEeDekl_InfoDlg(const QString &Guid, int IdnNg, QWidget *owner)
    : TEOkCancelDlg(owner), m_pozSource(std::make_unique<TDataSource>()), m_logSource(std::make_unique<TDataSource>())
{
    setObjectName(u"EeDekl_InfoDlg"_s);
    setWindowTitle(u"Historia  wysyłek elektronicznych"_s);
    auto *content = ContentArea();
    auto *layout = new QVBoxLayout(content);
    auto *splitter = new QSplitter(Qt::Vertical, content);
    layout->addWidget(splitter);

    auto *top = new QWidget;
    auto *topLayout = new QVBoxLayout(top);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(u"Log operacji na dokumencie elektronicznym :"_s));
    head->addStretch(1);
    ButtonPrintUPO = new TButton(top);
    ButtonPrintUPO->setObjectName(u"ButtonPrintUPO"_s);
    ButtonPrintUPO->setText(u"Wydruk UPO "_s);
    ButtonPrintUPO->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    head->addWidget(ButtonPrintUPO);
    topLayout->addLayout(head);
    GridPoz = new TGridList(top);
    GridPoz->setObjectName(u"GridPoz"_s);
    topLayout->addWidget(GridPoz, 1);
    splitter->addWidget(top);

    auto *bottom = new QWidget;
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->addWidget(new QLabel(u"Log operacji na dokumencie elektronicznym :"_s));
    GridLog = new TGridList(bottom);
    GridLog->setObjectName(u"GridLog"_s);
    bottomLayout->addWidget(GridLog, 1);
    splitter->addWidget(bottom);
    splitter->setStretchFactor(1, 2);

    ActionPrintUPO = new QAction(u"Wydruk UPO (dla statusu \"Potwierdzony z pobranym UPO\")"_s, this);
    ActionCopyRefId = new QAction(u"Kopiuj numer ref."_s, this);
    ActionShowFile = new QAction(u"Pokaż powiązany plik"_s, this);
    auto *copyMenuItem = new QAction(u"Kopiuj numer referencyjny z logu operacji"_s, this);
    connect(ActionPrintUPO, &QAction::triggered, this, [this] { PrintUPO(); });
    connect(ActionCopyRefId, &QAction::triggered, this, [this] { CopyRefId(); });
    connect(copyMenuItem, &QAction::triggered, this, [this] { CopyRefId(); });
    connect(ActionShowFile, &QAction::triggered, this, [this] { ShowRelatedFile(); });
    connect(ButtonPrintUPO, &QPushButton::clicked, this, [this] { PrintUPO(); });
    // With Qt::ActionsContextMenu the grid's own action list becomes its pop-up menu, so an action
    // has to be added to GridLog to appear there.
    GridLog->addActions({ActionShowFile, copyMenuItem, ActionPrintUPO});
    GridLog->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copyButton = new TButton(bottom);
    copyButton->setText(u"Kopiuj"_s);
    copyButton->setObjectName(u"ButtonKopiuj"_s);
    connect(copyButton, &QPushButton::clicked, this, [this] { CopyRefId(); });
    bottomLayout->addWidget(copyButton, 0, Qt::AlignLeft);

    // The lists.
    m_poz = EDeclarationHistory::OpenVersions(Guid);
    showOnly(m_poz.get(), {{"idn", u"IDN"_s}, {"mode", u"Status"_s}, {"local_time", u"Data i czas"_s}});
    bool hasReceipt = false;
    if (m_poz) {
        if (TField *mode = m_poz->FindField(u"mode"_s)) {
            // The handler changes just the text shown. AsString still gives the stored code, which
            // the receipt search below and PrintUPO compare with EDoc::ModeRespond.
            mode->OnGetText = [](TField *f, QString &text, bool) { text = EDoc::ModeDisplayText(f->AsString()); };
            // One receipt among the versions is enough. The walk leaves the cursor past the last
            // row, hence the return to the first one afterwards.
            for (m_poz->First(); !m_poz->Eof(); m_poz->Next())
                hasReceipt = hasReceipt || mode->AsString() == EDoc::ModeRespond;
            m_poz->First();
        }
        m_poz->SetReadOnly(true);
    }
    ButtonPrintUPO->setVisible(hasReceipt);
    m_log = EDeclarationHistory::OpenLog(IdnNg);
    showOnly(m_log.get(), {{"idn", u"IDN"_s},
                           {"data_czas", u"Data i czas"_s},
                           {"czynnosc", u"Czynność"_s},
                           {"nr_ref", u"Nr referencyjny"_s},
                           {"opis", u"Opis"_s}});
    if (m_log)
        if (TField *step = m_log->FindField(u"czynnosc"_s))
            step->OnGetText = [](TField *f, QString &text, bool) {
                // The step's text depends on the status before it as well, read from the same row.
                // If the log has no such column, an empty status is passed.
                TField *before = f->DataSet() ? f->DataSet()->FindField(u"status_before"_s) : nullptr;
                text = EDoc::ProcessDisplayText(f->AsString(), before ? before->AsString() : QString());
            };
    // Binding comes after the scan and the column setup, so the grids first see the data with its
    // columns chosen and the cursor on the first version.
    m_pozSource->SetDataSet(m_poz.get());
    m_logSource->SetDataSet(m_log.get());
    GridPoz->SetDataSource(m_pozSource.get());
    GridLog->SetDataSource(m_logSource.get());
    resize(720, 520);
}

// The data sources are members and are destroyed before the base class deletes the child grids.
// Detaching the grids here keeps them from pointing at freed sources in between.
TEeDekl_InfoDlg::~TEeDekl_InfoDlg()
{
    GridPoz->SetDataSource(nullptr);
    GridLog->SetDataSource(nullptr);
}

bool TEeDekl_InfoDlg::Open(const QString &Guid, int IdnNg, QWidget *owner)
{
    TEeDekl_InfoDlg dialog(Guid, IdnNg, owner);
    return dialog.Execute();
}

// Finds the receipt version to present: the current row if it is one, otherwise the first receipt
// in list order. It then prints that version by its idn, or shows its text when no presenter is
// available.
void TEeDekl_InfoDlg::PrintUPO()
{
    if (!m_poz || m_poz->IsEmpty())
        return;
    // The field object follows the cursor, so the same pointer gives the mode of each row during
    // the search below.
    TField *mode = m_poz->FieldByName(u"mode"_s);
    // Zero means "no receipt found", both as the loop's stop condition and in the check after it.
    int receipt = 0;
    if (mode->AsString() == EDoc::ModeRespond) {
        receipt = m_poz->FieldByName(u"idn"_s)->AsInteger();
    } else {
        // The first receipt; the version the user stands on stays current.
        const int noted = m_poz->FieldByName(u"idn"_s)->AsInteger();
        // Take rows 12 (no receipt), 15 (receipt) and 18, with the user on 12. The loop stores 15,
        // steps on to 18 and stops there, so the second loop has to walk back to 12 by its idn.
        for (m_poz->First(); !m_poz->Eof() && !receipt; m_poz->Next())
            if (mode->AsString() == EDoc::ModeRespond)
                receipt = m_poz->FieldByName(u"idn"_s)->AsInteger();
        for (m_poz->First(); !m_poz->Eof(); m_poz->Next())
            if (m_poz->FieldByName(u"idn"_s)->AsInteger() == noted)
                break;
    }
    if (!receipt) {
        ScreenMessage(u"Wybrana wersja dokumentu nie zawiera potwierdzenia UPO"_s);
        return;
    }
    // The receipt's printout; where printing is not installed, its text.
    if (std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepCall)) {
        presenter->PresentForGUID(u"UPO_Z_WERSJI_DOK"_s, QString::number(receipt), pmPreview, Variant(), Variant(),
                                  QString());
        return;
    }
    // An empty text is treated as a failure to print and is reported, instead of opening an empty
    // window.
    const QString text = EDeclarationHistory::VersionText(receipt);
    if (text.isEmpty()) {
        ScreenError(u"Wystąpił błąd podczas próby wydruku"_s);
        return;
    }
    Screen().Texts().ShowText(u"Potwierdzenie UPO"_s, text);
}

// Copies from the log's current row, whichever control started it. With no log or an empty one the
// clipboard keeps its content.
void TEeDekl_InfoDlg::CopyRefId()
{
    if (m_log && !m_log->IsEmpty())
        QGuiApplication::clipboard()->setText(m_log->FieldByName(u"nr_ref"_s)->AsString());
}

void TEeDekl_InfoDlg::ShowRelatedFile()
{
    if (!m_log || m_log->IsEmpty())
        return;
    // The log row's own idn is the key here, not the idn of the version selected in the upper
    // list.
    const QString text = EDeclarationHistory::RelatedFileText(m_log->FieldByName(u"idn"_s)->AsInteger());
    if (!text.isEmpty())
        Screen().Texts().ShowText(u"Powiązany plik"_s, text);
}
