/*
 * Shows one counterparty's information: a card read by a single query, contacts, CRM tasks,
 * settlements and statement pages. LoadKey is the centre: it stores the key in m_key, reruns the
 * query, refills the card and hands the key to the other pages. ShowKontrahInfo loads a fixed key
 * and runs the dialog, while ShowKontrahInfoFollowing ties it to another dataset. In that case a
 * move of the row starts FollowTimer, and FollowNow loads the new key when it differs from m_key.
 * Frames come from KontrahInfoFrames, and the CRM frame may be shared, so the destructor handles
 * it separately.
 */
#include "parties/registers/windows/EInfoKontrahDlg.h"

#include "parties/registers/windows/FRDetalPim.h"
#include "parties/kontrah/windows/KontrahInfoFrames.h"

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/ShlKontrah.h"

#include "controls/ControlBox.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "sql/SQLText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The card's rows: column and label, in the order shown.
const struct {
    // The column name must match a column of CardSQL, or the row shows the text for no data. It
    // also picks the format in fillCard and identifies the row in CardText, both comparing upper
    // and lower case exactly. Columns are read as Latin-1 and labels as UTF-8, so Polish letters
    // belong in labels.
    const char *column, *label;
} CardRows[] = {
    {"symbol", "Symbol kontr."},
    {"Nazwa", "Nazwa:"},
    {"nip", "NIP"},
    {"Adres", "Adres"},
    {"AdresKor", "Adres korespondencji"},
    {"PlatnikSymbol", "Symbol płatnika"},
    {"PlatnikNazwa", "Nazwa płatnika"},
    {"Sposob_Platnosci", "Sposób płatności"},
    {"kredyt", "Kredyt"},
    {"odpowiada", "Odpowiada"},
    {"konta_bankowe", "Konta bankowe"},
    {"data_waznosci_upowaznienia", "Upoważnienie ważne do"},
    {"zabezpieczenia", "Zabezpieczenia"},
    {"ostkontakt", "Data ost. kontaktu"},
    {"KRS", "Dok. rejestrowy"},
    {"nr_umowy", "Nr umowy"},
    {"regon", "REGON"},
    {"forma_prawna", "Forma prawna"},
    {"GrupaDostep", "Grupa dostępu"},
    {"AkwizytorSymb", "Symbol akwizytora"},
    {"KlasaCenowa", "Klasa cenowa"},
    {"klasarabatowa", "Klasa rab."},
    {"obrot_365", "Obrót 365"},
    {"zysk_365", "Zysk 365"},
    {"Marza_365", "Marża 365"},
    {"obrot_90", "Obrót 90"},
    {"zysk_90", "Zysk 90"},
    {"Marza_90", "Marża 90"},
    {"Blokujsprzedaz", "Blokuj sprzedaż"},
    {"zalozona", "Kartę założono"},
    {"idn", "Id"},
};

// The order is that of the tabs made in the constructor, and LoadKey relies on index 1 being the
// CRM page. The digit after & is the tab's keyboard shortcut.
const QString PageNames[] = {QStringLiteral("  &1 Ogólne   "), QStringLiteral("  &2 CRM   "),
                             QStringLiteral("  &3 Stan rozrachunków   "), QStringLiteral("  &4 Zestawienia   "),
                             QStringLiteral("  &5 Strona WWW")};

}   // namespace

// The table kontrah appears three times: K is the card, KK its payer and A its agent. The joins
// are left joins, so a card with no payer, agent, town or price class is still found. The margins
// are percentages to two places: a profit of 250 on a turnover of 1000 gives 25.00. Adding a row
// to the card means adding its column here and in CardRows.
QString TEInfoKontrahDlg::CardSQL(const QString &KontrGUID)
{
    // One row per counterparty: the town is its first entry of the name
    // (a town entered twice would double the card), and no branch is joined.
    QString sql = QStringLiteral(
        " SELECT  K.idn, K.GUID, K.dostawca,  K.ostkontakt,  K.odbiorca, K.spedytor, K.akwizytor, K.symbol, "
        "K.kredyt + K.kredyt_tymczasowy as kredyt, K.zabezpieczenia,  K.kapital_zakladowy, K.forma_prawna, "
        "K.nr_umowy, K.zalozona, K.KRS, K.regon,  K.nazwa As Nazwa, K.analityka_powiazanych as Analityka_powiazanych,"
        "  K.analityka as Analityka, K.nip, K.skrytka_pocztowa_nr, K.skrytka_poczta,  K.skrytka_kod_pocztowy , "
        "K.doc_nip , K.doc_regon , K.doc_krs ,  K.doc_datawaznosci , K.msc_plan_sprzed, K.odpowiada, "
        "K.wysylacFVviaMail,  K.Blokujsprzedaz, K.WydrukWZpostac , K.status, A.symbol as AkwizytorSymb,  "
        "left((select group_concat(NrRachunku) from rachbankowe rb where  rb.kontrguid=K.guid), 250) as "
        "konta_bankowe ,SUBSTRING(concat(K.ulica,' ',  K.zipcode,' ',K.NazwaMiasta),1,70) As Adres, "
        "SUBSTRING(concat(K.w_ulica,' ',  K.W_zipcode,' ',K.W_NazwaMiasta),1,70) As AdresKor, "
        "LPAD(cast((Concat(P.nazwa,  ' ',P.dni, ' dni')) as CHAR),100, ' ') as Sposob_Platnosci, K.ugrpGUID,  "
        "O.nazwisko as GrupaDostep, K.NazwaMiasta, M.idnkraju, M.wojew, K.podzialnip,  SubString(KK.Nazwa, 1, 75) as "
        "PlatnikNazwa, KK.Symbol as PlatnikSymbol,  K.Treenode, K.obrot_365, K.obrot_90, K.zysk_365, K.zysk_90,  "
        "Round(100*K.zysk_365/K.obrot_365, 2) as Marza_365,  Round(100*K.zysk_90/K.obrot_90, 2) as Marza_90, "
        "K.KontoFK, K.KontoFK2,  K.klasarabatowa, C.nazwa as KlasaCenowa, K.rabat,  K.kategoria, "
        "K.grupakontrahentow,  K.data_waznosci_upowaznienia, K.czasrealizacji, K.UwagiNaFV,  "
        "K.uzgodnienia_dodatkowe  FROM   kontrah K  LEFT JOIN kontrah KK ON KK.GUID = K.PlatnikGUID  LEFT JOIN kontrah "
        "A ON A.GUID = K.AkwizytorGUID  LEFT JOIN Miasta M ON K.NazwaMiasta=M.NazwaMiasta AND NOT EXISTS (SELECT 1 "
        "FROM Miasta M1 WHERE M1.NazwaMiasta = M.NazwaMiasta AND M1.idn < M.idn)  LEFT JOIN platnosc P ON "
        "K.sposplat=P.idn  LEFT JOIN osoby O ON K.ugrpGUID = O.GUID  LEFT JOIN klasycen C ON K.klasacenowa = C.idn  "
        "WHERE K.GUID = %1 ")
                      .arg(ConnectionQuotedText(KontrGUID));
    // An empty condition means no restriction. Otherwise it is joined with AND, so a counterparty
    // the user may not see gives an empty card, not an error.
    const QString rights = KontrahRowRightsCondition(QStringLiteral("K"));
    return rights.isEmpty() ? sql : AddSQLWhere(sql, rights, oaAND);
}

// Builds the pages without loading anything; the first LoadKey fills them. The dataset and the two
// data sources have no Qt parent and are deleted in the destructor.
TEInfoKontrahDlg::TEInfoKontrahDlg(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EInfoKontrahDlg"));
    SetCaption(DialogCaption);
    cdsKontrahent = new TJSQLClientDataSet();
    cdsKontrahent->SetName(QStringLiteral("cdsKontrahent"));
    // Without a connection the dataset is left unconnected, and LoadKey then skips the query.
    if (IConnectSupport *work = ConnectSupport())
        cdsKontrahent->SetSQLConnection(work->GetConnection());
    m_cardSource = new TDataSource();
    m_cardSource->SetDataSet(cdsKontrahent);
    m_followed = new TDataSource();
    // Each move of the row restarts this single-shot timer, so running quickly through a list
    // loads the row where the user stops and not those passed on the way.
    FollowTimer = new QTimer(this);
    FollowTimer->setSingleShot(true);
    FollowTimer->setInterval(FollowDelayMs);
    connect(FollowTimer, &QTimer::timeout, this, &TEInfoKontrahDlg::FollowNow);

    QWidget *area = ContentArea();
    auto *layout = new QVBoxLayout(area);
    Pages = new QTabWidget(area);
    layout->addWidget(Pages);
    auto *general = new QWidget(Pages);
    auto *generalLayout = new QVBoxLayout(general);
    auto *top = new QGridLayout;
    LabelSymbol = new QLabel(general);
    LabelNazwa = new QLabel(general);
    LabelNip = new QLabel(general);
    LabelRegon = new QLabel(general);
    LabelNumber = new QLabel(general);
    QFont bold = LabelNazwa->font();
    bold.setBold(true);
    LabelNazwa->setFont(bold);
    LabelNazwa->setWordWrap(true);
    top->addWidget(LabelSymbol, 0, 0);
    top->addWidget(LabelNazwa, 0, 1, 1, 3);
    top->addWidget(LabelNip, 1, 0);
    top->addWidget(LabelRegon, 1, 1);
    top->addWidget(LabelNumber, 1, 2);
    generalLayout->addLayout(top);
    Card = new QTableWidget(general);
    Card->setColumnCount(2);
    Card->horizontalHeader()->setVisible(false);
    Card->verticalHeader()->setVisible(false);
    Card->horizontalHeader()->setStretchLastSection(true);
    Card->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Card->setWordWrap(true);
    generalLayout->addWidget(Card, 3);
    auto *contacts = new QGroupBox(QStringLiteral("Kontakty"), general);
    auto *contactsLayout = new QVBoxLayout(contacts);
    ContactDetails = new TFRDetalPim(contacts);
    ContactDetails->setObjectName(QStringLiteral("FFRDetalPim1"));
    contactsLayout->addWidget(ContactDetails);
    generalLayout->addWidget(contacts, 2);
    Pages->addTab(general, PageNames[0]);
    auto *crm = new QWidget(Pages);
    // The layout attaches itself to the page through its parent. It must exist already, because
    // LoadKey adds the CRM frame through the page's layout; the settlements page is prepared the
    // same way.
    new QVBoxLayout(crm);
    Pages->addTab(crm, PageNames[1]);
    auto *settlements = new QWidget(Pages);
    new QVBoxLayout(settlements);
    Pages->addTab(settlements, PageNames[2]);
    auto *statements = new QWidget(Pages);
    auto *statementsLayout = new QVBoxLayout(statements);
    NoStatements = new QLabel(NoStatementsText, statements);
    NoStatements->setAlignment(Qt::AlignCenter);
    // Hidden until openStatements knows whether there is a page to show; until then the label
    // takes its place.
    StatementPages = new QTabWidget(statements);
    StatementPages->hide();
    statementsLayout->addWidget(NoStatements);
    statementsLayout->addWidget(StatementPages, 1);
    Pages->addTab(statements, PageNames[3]);
    auto *www = new QWidget(Pages);
    Pages->addTab(www, PageNames[4]);
    // The last page is made but hidden, which leaves the indexes of the others unchanged.
    Pages->setTabVisible(4, false);
    // Null marks the frame as not made yet: LoadKey creates it with the first key, unlike the
    // settlement frame, which is made here and told its key later.
    CrmFrame = nullptr;
    SettlementFrame = KontrahInfoFrames()->SettlementFrame(settlements);
    settlements->layout()->addWidget(SettlementFrame);
    // The contacts take their key from the card's dataset, so LoadKey does not pass it to them.
    ContactDetails->SetMaster(cdsKontrahent, QStringLiteral("GUID"));
    // A null field stands for a change of the whole row. A dialog that follows nothing has no key
    // field, so its timer is not started.
    m_followed->OnDataChange = [this](TDataSource *, TField *field) {
        // A move of the row (not an edit of a field) restarts the wait.
        if (!field && !m_keyField.isEmpty())
            FollowTimer->start();
    };
    resize(720, 640);
}

// The order matters: the timer and the callback are cut off first, so that detaching the followed
// dataset cannot start another load.
TEInfoKontrahDlg::~TEInfoKontrahDlg()
{
    FollowTimer->stop();
    m_followed->OnDataChange = nullptr;
    m_followed->SetDataSet(nullptr);
    // The frame is a child widget and is destroyed after this body has run, so it must let go of
    // cdsKontrahent before the dataset is deleted below.
    ContactDetails->SetMaster(nullptr, QString());
    // The CRM area's shared frame goes back to it; a local one goes with the page.
    if (CrmFrame && !dynamic_cast<TLocalKontrahInfoFrames *>(KontrahInfoFrames())) {
        // Without a parent the frame is not deleted together with the dialog's page and can be
        // used again.
        CrmFrame->hide();
        CrmFrame->setParent(nullptr);
    }
    m_cardSource->SetDataSet(nullptr);
    delete m_cardSource;
    delete m_followed;
    delete cdsKontrahent;
}

// The field name is stored before the dataset is attached, since a change reported while attaching
// is ignored if the name is still empty. Nothing is loaded directly here; the caller follows with
// LoadKey.
void TEInfoKontrahDlg::Follow(const QString &KeyFieldName, TDataSet *DataSet)
{
    m_keyField = KeyFieldName;
    m_followed->SetDataSet(DataSet);
}

// Runs when the row has rested long enough. A closed or empty dataset, or one without the key
// field, gives an empty key, which clears a card shown before. Going from row A to B and back to A
// within the delay loads nothing, as the key is still the same.
void TEInfoKontrahDlg::FollowNow()
{
    TDataSet *ds = m_followed->DataSet();
    const TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(m_keyField) : nullptr;
    const QString key = f ? f->AsString() : QString();
    if (key != m_key)
        LoadKey(key);
}

// Loads even when the key equals the current one; the comparison is made in FollowNow.
void TEInfoKontrahDlg::LoadKey(const QString &KontrGUID)
{
    // An empty key on the very first load of a following dialog means the row the followed dataset
    // stands on now. The nested call has a key that is not empty, so it goes no deeper. Once
    // m_loads is above 0, an empty key is taken literally and empties the card.
    if (KontrGUID.isEmpty() && !m_keyField.isEmpty() && m_key.isEmpty() && m_loads == 0) {
        TDataSet *ds = m_followed->DataSet();
        const TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(m_keyField) : nullptr;
        if (f && !f->AsString().isEmpty()) {
            LoadKey(f->AsString());
            return;
        }
    }
    ++m_loads;
    m_key = KontrGUID;
    cdsKontrahent->Close();
    // With no connection the dataset stays closed, and fillCard shows every row as having no data.
    if (cdsKontrahent->SQLConnection()) {
        cdsKontrahent->SetCommandText(CardSQL(KontrGUID));
        cdsKontrahent->Open();
    }
    fillCard();
    // Made once and afterwards only told the new key. If no frame was returned, CrmFrame stays
    // null and the next load asks again.
    if (!CrmFrame) {
        QWidget *page = Pages->widget(1);
        CrmFrame = KontrahInfoFrames()->CrmTasksFrame(page, KontrGUID);
        if (CrmFrame)
            page->layout()->addWidget(CrmFrame);
    } else {
        KontrahInfoFrames()->SetCrmTasksKey(CrmFrame, KontrGUID);
    }
    KontrahInfoFrames()->SetSettlementKey(SettlementFrame, KontrGUID);
    openStatements();
}

// Uses m_key, so it must run after LoadKey has stored the new key. If no function gives a page,
// the count stays 0 and the next load tries to make them again.
void TEInfoKontrahDlg::openStatements()
{
    // The pages are made at the first load, then each is told the key.
    if (StatementPages->count() == 0) {
        for (size_t i = 0; i < StatementFunctions.size(); ++i) {
            const TKontrahStatementFunction &f = StatementFunctions[i];
            QWidget *page = f.Create ? f.Create(StatementPages) : nullptr;
            if (!page)
                continue;
            // Functions that give no page are skipped, so a tab's position can differ from its
            // function's index; the index is therefore kept in the name. If the second of three
            // gives none, the tabs are named Function0 and Function2.
            page->setObjectName(QStringLiteral("Function%1").arg(i));
            // A page without a window title is numbered from one: index 2 becomes "Zestawienie 3".
            StatementPages->addTab(page,
                                   page->windowTitle().isEmpty() ? QStringLiteral("Zestawienie %1").arg(i + 1)
                                                                 : page->windowTitle());
        }
        NoStatements->setVisible(StatementPages->count() == 0);
        StatementPages->setVisible(StatementPages->count() > 0);
    }
    for (int i = 0; i < StatementPages->count(); ++i) {
        QWidget *page = StatementPages->widget(i);
        // Cuts off the 8 letters of "Function" and reads the rest as the index, so "Function2"
        // gives 2. The prefix and this offset must change together.
        const size_t index = page->objectName().mid(8).toULongLong();
        // A function may have no Open; its page is then shown without being told the key.
        if (index < StatementFunctions.size() && StatementFunctions[index].Open)
            StatementFunctions[index].Open(page, m_key);
    }
}

// Finds the row by the column name stored with its label, not by position or visible text. It
// returns what the table shows, so an empty value comes back as "<Brak danych>", while an unknown
// column gives an empty string.
QString TEInfoKontrahDlg::CardText(const QString &Column) const
{
    for (int row = 0; row < Card->rowCount(); ++row)
        if (Card->item(row, 0) && Card->item(row, 0)->data(Qt::UserRole).toString() == Column)
            return Card->item(row, 1) ? Card->item(row, 1)->text() : QString();
    return QString();
}

// Rebuilds the table from nothing at each load, so no value of the previous counterparty remains
// when the new one is not found.
void TEInfoKontrahDlg::fillCard()
{
    Card->setRowCount(0);
    const bool row = cdsKontrahent->Active() && !cdsKontrahent->IsEmpty();
    // Gives the text of one column, or an empty string when there is no row, no such column or a
    // null value; the caller decides how an empty value looks.
    auto text = [this, row](const char *column) -> QString {
        const TField *f = row ? cdsKontrahent->FindField(QString::fromLatin1(column)) : nullptr;
        if (!f || f->IsNull())
            return QString();
        const QString name = QString::fromLatin1(column);
        // The NIP is laid out according to the counterparty's own podzialnip value, which is why
        // the query selects that column though the card has no row for it.
        if (name == u"nip") {
            const TField *style = cdsKontrahent->FindField(QStringLiteral("podzialnip"));
            return KontrahNipDisplayText(f->AsString(), style ? style->AsString() : QString());
        }
        // The query pads this text with spaces on the left to 100 characters, which would push it
        // out of sight in the cell.
        if (name == u"Sposob_Platnosci")
            return f->AsString().trimmed();
        // A legal form that the module cannot name, or a missing module, leaves the stored value
        // on the card.
        if (name == u"forma_prawna") {
            const TDKontrahent *module = DKontrahent();
            const QString shown = module ? module->FormaPrawnaText(f->AsString()) : QString();
            return shown.isEmpty() ? f->AsString() : shown;
        }
        // Amounts and margins get two decimals and a comma, so 12.5 is shown as 12,50. The
        // prefixes cover both periods, 365 and 90.
        if (name == u"kredyt" || name.startsWith(QStringLiteral("obrot")) || name.startsWith(QStringLiteral("zysk")) ||
            name.startsWith(QStringLiteral("Marza")))
            return QLocale(QLocale::Polish).toString(f->AsFloat(), 'f', 2);
        return f->DisplayText();
    };
    // The heading leaves empty values blank; the text for no data is put only into the table
    // below.
    LabelSymbol->setText(text("symbol"));
    LabelNazwa->setText(text("Nazwa"));
    LabelNip->setText(QStringLiteral("NIP: ") + text("nip"));
    LabelRegon->setText(QStringLiteral("REGON: ") + text("regon"));
    LabelNumber->setText(QStringLiteral("Id: ") + text("idn"));
    for (const auto &r : CardRows) {
        const int at = Card->rowCount();
        Card->insertRow(at);
        auto *label = new QTableWidgetItem(QString::fromUtf8(r.label));
        // Kept with the label so that CardText can find the row.
        label->setData(Qt::UserRole, QString::fromLatin1(r.column));
        Card->setItem(at, 0, label);
        const QString value = text(r.column);
        Card->setItem(at, 1, new QTableWidgetItem(value.isEmpty() ? QStringLiteral("<Brak danych>") : value));
    }
    // Done after the rows are in, since the width follows the longest label; the value column
    // stretches over the rest.
    Card->resizeColumnToContents(0);
}

// The key is loaded before the dialog is shown, and no dataset is followed, so the card keeps this
// one counterparty until it closes.
bool ShowKontrahInfo(const QString &KontrGUID)
{
    TEInfoKontrahDlg dialog;
    dialog.LoadKey(KontrGUID);
    return dialog.Execute();
}

// Returns at once with the window open, and the dialog is handed to the caller; nothing here
// deletes it.
TEInfoKontrahDlg *ShowKontrahInfoFollowing(const QString &KeyFieldName, TDataSet *DataSet)
{
    auto *dialog = new TEInfoKontrahDlg();
    dialog->Follow(KeyFieldName, DataSet);
    // After Follow, the empty key makes LoadKey take the dataset's current row, so the window
    // opens filled without waiting for the timer.
    dialog->LoadKey(QString());
    // Set before show(), because changing window flags hides a widget that is already visible.
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog->CBBottom->setVisible(false);
    dialog->show();
    dialog->raise();
    return dialog;
}
