/*
 * Shows the contacts of one owner by joining a client dataset, the shell that reads and filters
 * it, and a grid fed through a data source. Bind points the shell at an owner and loads the rows.
 * ApplyTab then turns the selected tab into a record mode, filters, arranges the columns and
 * rewrites the header. Tab changes, the grouping switch and the contact commands end in ApplyTab
 * too, so the display is rebuilt in one place, while updateActions follows the current row.
 */
#include "parties/commaddr/windows/FRPimAdr.h"

#include "parties/commaddr/windows/ContactFrameMenu_p.h"

#include "parties/commaddr/PimAddrFmt.h"
#include "parties/commaddr/ShellsPim.h"

#include "grids/JDBGrid.h"

#include "text/TextRoutines.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

TFRPimAdr::TFRPimAdr(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRPimAdr"));
    DataSet = new TJSQLClientDataSet();
    DataSet->SetName(QStringLiteral("cdsFRPimAdr"));
    // Without connection support the dataset gets no connection, and Bind then skips its refresh.
    if (IConnectSupport *work = ConnectSupport())
        DataSet->SetSQLConnection(work->GetConnection());
    Shell = new TShellPim_fr_view();
    Shell->Setup(DataSet, DataSet->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("k"),
                 QStringLiteral("GUID"));
    m_source = new TDataSource();
    m_source->SetDataSet(DataSet);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Header = new QLabel(this);
    QFont bold = Header->font();
    bold.setBold(true);
    Header->setFont(bold);
    Header->setToolTip(QStringLiteral("Kliknij, aby włączyć lub wyłączyć grupowanie kontaktów według rodzaju"));
    // QLabel has no click signal, so the frame watches its events in eventFilter.
    Header->installEventFilter(this);
    OwnerTabs = new QTabBar(this);
    OwnerTabs->addTab(QStringLiteral("Osobiste"));
    OwnerTabs->addTab(QStringLiteral("Służbowe"));
    Grid = new TGridList(this);
    Grid->SetDataSource(m_source);
    Grid->SetEmptyText(EmptyText);
    layout->addWidget(Header);
    layout->addWidget(OwnerTabs);
    layout->addWidget(Grid, 1);

    ActionEdit = AddContactFrameAction(this, QStringLiteral("Edytuj kontakty"), QKeySequence(Qt::CTRL | Qt::Key_Return),
                                       &TFRPimAdr::EditContacts);
    ActionDelete = AddContactFrameAction(this, QStringLiteral("Usuń kontakt"), QKeySequence(Qt::CTRL | Qt::Key_D),
                                         &TFRPimAdr::DeleteContact);
    ActionNewsletter =
        AddContactFrameAction(this, QStringLiteral("Włącz newsletter"), QKeySequence(), &TFRPimAdr::ToggleNewsletter);
    ContactEditor = UseContactFrameMenu(this, Grid, &TFRPimAdr::EditContacts);
    // Connected after the tabs are added: adding the first one already emits currentChanged, which
    // would run ApplyTab during construction.
    connect(OwnerTabs, &QTabBar::currentChanged, this, [this] { ApplyTab(); });
    m_source->OnDataChange = [this](TDataSource *, TField *) { updateActions(); };
    updateActions();
}

TFRPimAdr::~TFRPimAdr()
{
    // The grid is a child widget and outlives this body, so it must let go of the source before
    // that is deleted. The source goes before Shell and DataSet because its handler,
    // updateActions, reads both.
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
    delete m_source;
    delete Shell;
    delete DataSet;
}

void TFRPimAdr::Bind(const QString &OwnerKind, const QString &OwnerKey, const QString &CurrentKey)
{
    // The refresh below is skipped for an empty key or a missing connection, so closing first
    // keeps the previous owner's rows from staying on show.
    Shell->Close();
    Shell->OwnerKind = OwnerKind;
    Shell->OwnerGUID = OwnerKey;
    Shell->CurrentKey = CurrentKey;
    // The mode is picked from the owner kind only while none is set. A person bound again after
    // using the second tab keeps PimModeOK and so returns to tab 1.
    if (Shell->RecordMode.isEmpty())
        Shell->SetRecordMode(OwnerKind == PimOwnerKontrah ? PimModeKK : PimModeOO);
    if (DataSet->SQLConnection() && !OwnerKey.isEmpty())
        Shell->Refresh(false);
    // Done before ApplyTab, which remembers the current row before filtering and restores it
    // afterwards.
    if (!CurrentKey.isEmpty() && DataSet->Active())
        DataSet->Locate(QStringLiteral("GUID"), Variant(CurrentKey));
    OwnerTabs->setVisible(OwnerKind != PimOwnerKontrah);
    {
        // Setting the index would emit currentChanged and run ApplyTab too early; the call at the
        // end does it once, with m_grouped already reset.
        const QSignalBlocker quiet(OwnerTabs);
        OwnerTabs->setCurrentIndex(Shell->RecordMode == PimModeOK ? 1 : 0);
    }
    m_grouped = true;
    ApplyTab();
}

QString TFRPimAdr::HeaderText() const
{
    return PimOwnerHeader(Shell->OwnerKind, OwnerTabs->currentIndex() == 1, DataSet);
}

void TFRPimAdr::ApplyTab()
{
    // Must precede SetRecordMode, so that the position is stored for the tab being left;
    // RestorePosition, after the filter, serves the tab being entered.
    Shell->RememberPosition();
    Shell->SetRecordMode(OwnerTabs->currentIndex() == 1 ? PimModeOK
                                                        : (Shell->OwnerKind == PimOwnerKontrah ? PimModeKK : PimModeOO));
    if (DataSet->Active()) {
        Shell->ApplyFilter();
        Shell->RestorePosition();
        const struct {
            const char *name, *caption;
        } shown[] = {{"ex_media_TAB", "Rodzaj"},
                     {"ex_Descryption", "Opis"},
                     {"ex_Numer", "Numer/Adres"},
                     {"K_Nazwa", "Dotyczy"}};
        // All fields are hidden first, so columns the query returns beyond the four listed stay
        // out of the grid.
        for (int i = 0; i < DataSet->FieldCount(); ++i)
            DataSet->Fields()[i]->SetVisible(false);
        // Counts only the fields found, so a column the query lacks leaves no gap in the order.
        // With all four present, index 0 is the group column, shown only while m_grouped is on,
        // and the others take 1 to 3.
        int index = 0;
        for (const auto &c : shown)
            if (TField *f = DataSet->FindField(QString::fromLatin1(c.name))) {
                f->SetDisplayLabel(QString::fromUtf8(c.caption));
                f->SetVisible(index > 0 || m_grouped);
                f->SetIndex(index++);
            }
        // The group column names the media tab the rows are ordered by.
        if (TField *tab = DataSet->FindField(QStringLiteral("ex_media_TAB")))
            tab->OnGetText = [](TField *f, QString &text, bool) { text = PimMediaTabCaption(f->AsString()); };
    }
    Header->setText(HeaderText());
    updateActions();
}

void TFRPimAdr::SetGrouped(bool on)
{
    m_grouped = on;
    ApplyTab();
}

bool TFRPimAdr::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the release, so the label does not handle it as well.
    if (watched == Header && event->type() == QEvent::MouseButtonRelease) {
        SetGrouped(!m_grouped);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFRPimAdr::updateActions()
{
    // Testing rows first keeps FieldByName below from running on a closed or empty dataset.
    // Editing needs only a known owner, so the first contact can be added from an empty list.
    const bool rows = DataSet->Active() && !DataSet->IsEmpty();
    ActionEdit->setEnabled(!Shell->OwnerGUID.isEmpty());
    ActionDelete->setEnabled(rows);
    const bool mail = rows && DataSet->FieldByName(QStringLiteral("typ_medium"))->AsInteger() == akEmail;
    ActionNewsletter->setVisible(mail);
    // The caption names what a click will do, not the present state: a stored 0 offers "Włącz",
    // any other value "Wyłącz".
    if (mail)
        ActionNewsletter->setText((DataSet->FieldByName(QStringLiteral("newsletter"))->AsInteger() == 0
                                       ? QStringLiteral("Włącz")
                                       : QStringLiteral("Wyłącz")) +
                                  QStringLiteral(" newsletter"));
}

void TFRPimAdr::reload()
{
    Shell->Close();
    Shell->Refresh(false);
    ApplyTab();
}

void TFRPimAdr::EditContacts()
{
    if (Shell->OwnerGUID.isEmpty())
        return;
    // Read before the editor runs, because reload closes the dataset afterwards. With no row the
    // key is empty.
    Shell->CurrentKey = DataSet->Active() && !DataSet->IsEmpty()
        ? DataSet->FieldByName(QStringLiteral("GUID"))->AsString()
        : QString();
    ContactEditor(Shell->OwnerKind, Shell->OwnerGUID, Shell->CurrentKey, Shell->RecordMode);
    reload();
}

void TFRPimAdr::DeleteContact()
{
    if (!DataSet->Active() || DataSet->IsEmpty())
        return;
    const QString owner = DataSet->FieldByName(Shell->OwnerKind == PimOwnerKontrah ? QStringLiteral("K_Nazwa")
                                                                                  : QStringLiteral("O_Nazwisko"))
                              ->AsString();
    // The description and the number as displayed form one text: "Biuro" and "555" are asked about
    // as "Biuro 555".
    const QString what = JoinNonEmpty(DataSet->FieldByName(QStringLiteral("ex_Descryption"))->AsString(),
                                      DataSet->FieldByName(QStringLiteral("ex_Numer"))->DisplayText(), QStringLiteral(" "));
    // Passing both values to one arg call replaces the markers in a single pass, so a "%2" inside
    // the owner's name is left as it is.
    if (!ScreenQuestion(DeleteQuestion.arg(owner, what), false))
        return;
    Shell->DeleteCurrent();
    ApplyTab();
}

void TFRPimAdr::ToggleNewsletter()
{
    Shell->ToggleNewsletter();
    ApplyTab();
}

TFRPimAdr *CreateContactsFrame(QWidget *TabSheet)
{
    auto *frame = new TFRPimAdr(TabSheet);
    // A widget can hold only one layout, so an existing one is reused and the frame is added to
    // it.
    if (!TabSheet->layout())
        new QVBoxLayout(TabSheet);
    TabSheet->layout()->addWidget(frame);
    return frame;
}
