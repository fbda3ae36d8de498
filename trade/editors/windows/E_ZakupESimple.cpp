/*
 * Adds registry office data to the general document editor and adapts the window to the document's
 * kind, with a special layout for kind 111. The header dataset holds the values: controls write to
 * it when an edit ends, and showHeader fills them from it again. The constructor asks for the
 * direction of a new document, and ShowModal discards the copy if that question was cancelled.
 * Group, person and header copying depend on each other, so after a change of group the person
 * list is reloaded before the header is shown. A static GUID lets one window paste the header
 * chosen in another.
 */
#include "trade/editors/windows/E_ZakupESimple.h"
#include "trade/editors/windows/FormaOtrzymaniaDokumentuLCB.h"

#include "trade/documents/OperKinds.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"
#include "trade/editors/windows/DataSetChoiceBox.h"
#include "trade/editors/windows/F_EditNgKontrah.h"

#include "trade/documents/DocumentSettings.h"

#include "dialogs/EDBChoice.h"
#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/ValueDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A date edit can't be empty, so the minimum, 1900-01-01, stands for no date: Qt shows the special
// text at the minimum. That text is one space because an empty one would switch the feature off.
QDateEdit *simpleDate(const QString &name)
{
    auto *e = new QDateEdit;
    e->setObjectName(name);
    e->setCalendarPopup(true);
    e->setDisplayFormat(u"yyyy-MM-dd"_s);
    e->setSpecialValueText(u" "_s);
    e->setMinimumDate(QDate(1900, 1, 1));
    return e;
}

}   // namespace

// The order matters: the index plus one is stored in kancelaria_kierunek, so "Umowa" at index 2
// becomes "3", the value showHeader tests for.
const QStringList &TEZakupESimple::Directions()
{
    static const QStringList directions = {u"Dokument przychodzący"_s, u"Dokument wychodzący"_s, u"Umowa"_s};
    return directions;
}

// One string is shared by all windows of the process. It holds just the GUID and no values, so a
// paste takes the source as the server has it at that moment.
QString &TEZakupESimple::CopiedHeaderGuid()
{
    static QString guid;
    return guid;
}

TEZakupESimple::TEZakupESimple(const QString &Guid, QWidget *owner) : TEOpngE(Guid, owner)
{
    setObjectName(u"EZakupESimple"_s);
    SetCaption(u"Zakup pozostały"_s);
    // The label belongs to the base window and may be absent, so showHeader tests the pointer
    // before use.
    LNrDokFin = findChild<QLabel *>(u"Lnrdokfin"_s);

    auto *box = new QGroupBox(u"Kancelaria"_s);
    box->setObjectName(u"GBKancelaria"_s);
    auto *g = new QGridLayout(box);
    ELpKsPodawcza = new QLineEdit;
    ELpKsPodawcza->setObjectName(u"lp_ks_podawcza_str"_s);
    BtnLpKsPodawcza = new QPushButton(u"..."_s);
    BtnLpKsPodawcza->setObjectName(u"BtnLpKsPodawcza"_s);
    BtnLpKsPodawcza->setMaximumWidth(BtnLpKsPodawcza->fontMetrics().horizontalAdvance(u"……"_s) + 16);
    EDataWplywuKancelaria = simpleDate(u"datawplywu_rzeczywista"_s);
    EUmowaOd = simpleDate(u"umowa_od"_s);
    EUmowaDo = simpleDate(u"umowa_do"_s);
    LGrupa = new QLabel;
    LGrupa->setObjectName(u"LabelGrupa"_s);
    BtnGrupa = new QPushButton(u"…"_s);
    BtnGrupa->setObjectName(u"BtnGrupa"_s);
    BtnGrupa->setMaximumWidth(BtnGrupa->fontMetrics().horizontalAdvance(u"……"_s) + 16);
    CBOsoba = new TDataSetChoiceBox;
    CBOsoba->setObjectName(u"osobaGUID"_s);
    g->addWidget(new QLabel(u"Lp. w książce podawczej: "_s), 0, 0);
    auto *lp = new QHBoxLayout;
    lp->addWidget(ELpKsPodawcza, 1);
    lp->addWidget(BtnLpKsPodawcza);
    g->addLayout(lp, 0, 1);
    g->addWidget(new QLabel(u"Data wpływu kancelaria"_s), 0, 2);
    g->addWidget(EDataWplywuKancelaria, 0, 3);
    auto *lOd = new QLabel(u"Data rozpocz.:"_s);
    lOd->setObjectName(u"LUmowaOd"_s);
    auto *lDo = new QLabel(u"Data zakończenia :"_s);
    lDo->setObjectName(u"LUmowaDo"_s);
    g->addWidget(lOd, 1, 0);
    g->addWidget(EUmowaOd, 1, 1);
    g->addWidget(lDo, 1, 2);
    g->addWidget(EUmowaDo, 1, 3);
    g->addWidget(new QLabel(u"Grupa upr."_s), 2, 0);
    auto *grp = new QHBoxLayout;
    grp->addWidget(LGrupa, 1);
    grp->addWidget(BtnGrupa);
    g->addLayout(grp, 2, 1);
    g->addWidget(new QLabel(u"Osoba"_s), 2, 2);
    g->addWidget(CBOsoba, 2, 3);
    BtnKopiujNaglowek = new QPushButton(u"Kopiuj dane nagłówka"_s);
    BtnKopiujNaglowek->setObjectName(u"BtnKopiujNaglowek"_s);
    BtnWklejNaglowek = new QPushButton(u"Wklej dane nagłówka"_s);
    BtnWklejNaglowek->setObjectName(u"BtnWklejNaglowek"_s);
    auto *tools = new QHBoxLayout;
    tools->addWidget(BtnKopiujNaglowek);
    tools->addWidget(BtnWklejNaglowek);
    tools->addStretch();
    FormaOtrzymania = new TFormaOtrzymaniaDokumentuLCB;
    g->addWidget(FormaOtrzymania, 3, 0, 1, 2);
    g->addLayout(tools, 4, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto *scroll = qobject_cast<QScrollArea *>(PageControl->widget(0));
    // The box goes into a new row under the existing ones across four columns: with seven rows, 0
    // to 6, it lands in row 7.
    if (auto *first = scroll ? qobject_cast<QGridLayout *>(scroll->widget()->layout()) : nullptr)
        first->addWidget(box, first->rowCount(), 0, 1, 4);

    connect(BtnLpKsPodawcza, &QPushButton::clicked, this, [this] { AssignRegistryNumber(); });
    // editingFinished comes from the user's editing and not from setText, so filling the control
    // in showHeader doesn't write the value back.
    connect(ELpKsPodawcza, &QLineEdit::editingFinished, this,
            [this] { writeField(u"lp_ks_podawcza_str"_s, ELpKsPodawcza->text()); });
    connect(EDataWplywuKancelaria, &QDateEdit::editingFinished, this,
            [this] { writeDate(u"datawplywu_rzeczywista"_s, EDataWplywuKancelaria); });
    connect(EUmowaOd, &QDateEdit::editingFinished, this, [this] { writeDate(u"umowa_od"_s, EUmowaOd); });
    connect(EUmowaDo, &QDateEdit::editingFinished, this, [this] { writeDate(u"umowa_do"_s, EUmowaDo); });
    connect(BtnGrupa, &QPushButton::clicked, this, [this] { ChooseGroup(); });
    // activated is emitted for a choice by the user only, so selecting the stored person from code
    // causes no write.
    connect(CBOsoba, &QComboBox::activated, this,
            [this](int i) { writeField(u"osobaGUID"_s, CBOsoba->KeyAt(i)); });
    FormaOtrzymania->OnChosen = [this](const QString &Value) { writeField(u"statusEmail"_s, Value); };
    connect(BtnKopiujNaglowek, &QPushButton::clicked, this, [this] { CopyHeader(); });
    connect(BtnWklejNaglowek, &QPushButton::clicked, this, [this] { PasteHeader(); });

    // During the base constructor calls can't reach this class's versions of the layout and header
    // methods, so they run here, once the controls exist. The person list comes before showHeader,
    // which selects a person in it.
    reloadPersons();
    applyKindLayout();
    // The copy's header takes its group at the save: the kind tells it.
    const int group = GrupaOfRodzaj(HeaderText(u"rodzaj"_s).toInt());
    // A negative group means the kind yields none, and the header's own grupaoper is used instead.
    // The statuses are loaded before the current one is set.
    FormaOtrzymania->LoadStatuses(group >= 0 ? group : HeaderText(u"grupaoper"_s).toInt());
    FormaOtrzymania->SetCurrentValue(HeaderText(u"statusEmail"_s));
    showHeader();

    // A new document: its direction before the window is shown.
    if (!isReadOnly() && StateText(u"handle_oper"_s) == u"INSERT"_s) {
        // The first direction is preselected. A negative answer is a cancel; an answer of 0 is
        // stored as "1".
        int direction = 0;
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(DirectionPrompt, Directions(), direction) < 0) {
            // A constructor can't refuse to open the window, so the cancel is only noted here and
            // ShowModal acts on it.
            DirectionCancelled = true;
            m_closeAgreed = true;
        } else {
            writeField(u"kancelaria_kierunek"_s, QString::number(direction + 1));
        }
    }
}

int TEZakupESimple::ShowModal()
{
    if (DirectionCancelled) {
        // Nothing to edit: the copy goes at once.
        clearCopy();
        return mrCancel;
    }
    // The default user group of the registry office, when the document has
    // none of its own.
    const QString group = DocSettingText(u"Kancelaria_uGrpGUID_domyslna"_s, u"ALL"_s, u"E_Sprzedaz"_s);
    // "ALL" means that everyone has access. The question appears only for an editable document
    // still set to "ALL" when the setting names a real group, and the header changes only if the
    // user agrees.
    if (!isReadOnly() && HeaderText(u"ugrpGUID"_s) == u"ALL"_s && group != u"ALL"_s &&
        ScreenQuestion(DefaultGroupQuestion, true))
        writeField(u"ugrpGUID"_s, group);
    // A new document without positions opens straight into its VAT table.
    if (StateText(u"handle_oper"_s) == u"INSERT"_s && StateInt(u"IsPozycjeVisible"_s, 1) == 0 &&
        StateInt(u"IsTabelkaVatEditable"_s) == 1 && DocSettingBool(u"PokazTabelkeVatNowyDoc"_s, true, QString()))
        QTimer::singleShot(0, this, [this] { EditVatTable(); });
    // The zero timer above fires once the event loop runs, which happens inside this call, so the
    // VAT table opens over a window already on its way to the screen.
    return TEOpngE::ShowModal();
}

void TEZakupESimple::applyKindLayout()
{
    // The base layout goes first, because the lines below override visibility it may have set.
    TEOpngE::applyKindLayout();
    if (!ELpKsPodawcza)
        return;
    const int rodzaj = HeaderText(u"rodzaj"_s).toInt();
    // No positions here: the VAT table is typed.
    PositionsGrid->hide();
    BtnPozycje->hide();
    BtnPozycjeAtach->hide();
    VATBox->hide();
    BtnEdytujVat->show();
    GridVat->setVisible(rodzaj != 111);
    BtnAutoNum->hide();
    const bool contract = rodzaj == 111;
    // The two labels are found by object name, as they are locals of the constructor and have no
    // member pointers.
    for (const char *name : {"LUmowaOd", "LUmowaDo"})
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(name)))
            l->setVisible(contract);
    EUmowaOd->setVisible(contract);
    EUmowaDo->setVisible(contract);
    // Kind 111: no currency amounts, sale or payment dates.
    for (QWidget *w : {static_cast<QWidget *>(EDataSprzed), static_cast<QWidget *>(EDataPlatnosci),
                       static_cast<QWidget *>(EDataWplywuKancelaria)}) {
        w->setVisible(!contract);
        // A label is matched to its control by name: for a control named x it is Lx. One that
        // isn't found is skipped.
        if (auto *l = findChild<QLabel *>(u'L' + w->objectName()))
            l->setVisible(!contract);
    }
    PageControl->setTabVisible(2, false);
    PageControl->setTabVisible(3, !contract);
    // Kind 104: the group only with the right to change it.
    IUser *user = CurrentUser();
    // For other kinds the button is always enabled. For 104 a missing user counts as having no
    // right, and so does a user who is no administrator and has level 0. ChooseGroup relies on
    // this state as its own check.
    BtnGrupa->setEnabled(rodzaj != 104 || (user && (user->IsAdministrator() || user->GetLevel(u"KancelariaEdycjaGrupUpr"_s) != 0)));
}

void TEZakupESimple::showHeader()
{
    TEOpngE::showHeader();
    // Without the controls or an open header there is nothing to fill, so only the base part is
    // shown.
    if (!ELpKsPodawcza || !header() || !header()->Active())
        return;
    m_showing = true;
    ELpKsPodawcza->setText(HeaderText(u"lp_ks_podawcza_str"_s));
    const auto setDate = [this](QDateEdit *e, const QString &f) {
        // Only the first ten characters count, so "2024-03-05 12:30:00" gives 2024-03-05. An empty
        // or unreadable value becomes the minimum date, which the control shows as blank.
        const QDate d = QDate::fromString(HeaderText(f).left(10), Qt::ISODate);
        e->setDate(d.isValid() ? d : e->minimumDate());
    };
    setDate(EDataWplywuKancelaria, u"datawplywu_rzeczywista"_s);
    setDate(EUmowaOd, u"umowa_od"_s);
    setDate(EUmowaDo, u"umowa_do"_s);
    const QString group = HeaderText(u"ugrpGUID"_s);
    QString groupName = group;
    // An empty group is shown the same way as "ALL". Any other is looked up in osoby, the table
    // that holds the persons too, with the GUID bound as a parameter.
    if (group == u"ALL"_s || group.isEmpty()) {
        groupName = u"Wszyscy"_s;
    } else {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(group);
        EditCopyWork().GetString(u"SELECT LTRIM(CONCAT(Imie1, ' ', Nazwisko)) AS n FROM osoby WHERE GUID = :g"_s, u"n"_s,
                                 groupName, &p);
    }
    LGrupa->setText(groupName);
    CBOsoba->SetCurrentKey(HeaderText(u"osobaGUID"_s));
    FormaOtrzymania->SetCurrentValue(HeaderText(u"statusEmail"_s));
    // "3" is the contract direction, for which the same field holds a contract number.
    if (LNrDokFin)
        LNrDokFin->setText(HeaderText(u"kancelaria_kierunek"_s) == u"3"_s ? u"Nr umowy"_s : u"Nr dokumentu:"_s);
    BtnWklejNaglowek->setEnabled(!CopiedHeaderGuid().isEmpty());
    m_showing = false;
}

void TEZakupESimple::proposeDataVat(bool FromSaleDate)
{
    // Only the receipt date drives the VAT date here; a change of the sale date proposes nothing.
    if (FromSaleDate)
        return;
    const int rodzaj = HeaderText(u"rodzaj"_s).toInt();
    const QString date = HeaderText(u"datawplywu"_s).left(10);
    // Nothing is asked when there is no receipt date or the VAT date already equals it. The
    // comparison uses the date part alone, so a differing time doesn't count.
    if (date.isEmpty() || HeaderText(u"data_vat"_s).left(10) == date)
        return;
    // Kind 111 copies the receipt date without asking; 104 asks by the setting.
    const bool ask = rodzaj != 111 && DocSettingBool(u"PytacOPrzepisanieDatyWplywuDoDatyVAT"_s, true, QString());
    if (ask && !ScreenQuestion(u"Czy przepisać wartość \"%1\" do pola <Data rozliczeń VAT>?"_s.arg(date), true))
        return;
    writeField(u"data_vat"_s, date);
}

void TEZakupESimple::reloadPersons()
{
    // The list is cleared first, so a document without a GUID or a failed query doesn't leave the
    // persons of the previous group on offer.
    CBOsoba->SetRows(nullptr, u"nazwisko"_s, u"GUID"_s, true);
    if (guid().isEmpty())
        return;
    try {
        // The persons sharing a group with the session's own person (the
        // server's, never a value the station sends).
        CBOsoba->SetRows(EditCopyWork().OpenQueryOwned(
                             u"CALL ostrel_tools('GET_OSOBY_Z_GRUPY', %1, _sys_session_person(), '', %2, '', '', '', '')"_s.arg(
                                 TEditCopyCall::Quoted(guid()), TEditCopyCall::Quoted(HeaderText(u"ugrpGUID"_s)))),
                         u"nazwisko"_s, u"GUID"_s, true);
    } catch (const Exception &e) {
        // The error is shown and goes no further, so a failed list doesn't stop the constructor
        // and the window still opens.
        ShowErrorText(e.Message());
    }
}

void TEZakupESimple::AssignRegistryNumber()
{
    // A number already present is never replaced; the user has to empty the field before asking
    // for another.
    if (!HeaderText(u"lp_ks_podawcza_str"_s).isEmpty()) {
        ScreenError(NumberOnlyEmptyText);
        return;
    }
    try {
        const QString proof = HeaderText(u"RodzajDowodu"_s);
        // The numbering takes its year and month from the issue date: 2024-03-05 sends 2024 and 3.
        // Without a valid date today's is used.
        QDate issued = QDate::fromString(HeaderText(u"datawystaw"_s).left(10), Qt::ISODate);
        if (!issued.isValid())
            issued = QDate::currentDate();
        // The procedure answers through the session variables @_Numer and @_NumerText, which the
        // select below reads. Both statements must therefore run on the same connection with no
        // other numbering call between them.
        EditCopyWork().ExecSQLText(TEditCopyCall(u"auto_num_tools"_s)
                                       .Text(u"INC_NUM_TEXT"_s)
                                       .Text(u"oper_wewn"_s)
                                       .Int(HeaderText(u"rodzaj"_s).toInt())
                                       .Text(u"0"_s)
                                       .Text(u"0"_s)
                                       .Text(u"0"_s)
                                       .Text(proof)
                                       .Int(issued.year())
                                       .Int(issued.month())
                                       .Text(QString())
                                       .Text(QString())
                                       .Text(QString())
                                       .Text(proof)
                                       .Text(QString())
                                       .Text(QString())
                                       .Text(QString())
                                       .Variable(u"@_Numer"_s)
                                       .Variable(u"@_NumerText"_s)
                                       .Sql());
        std::unique_ptr<TClientDataSet> row =
            EditCopyWork().OpenQueryOwned(u"select @_Numer as nr, @_NumerText as nrtxt"_s);
        // An empty text means no number was given, and the header stays as it was.
        if (row->IsEmpty() || row->FieldByName(u"nrtxt"_s)->AsString().isEmpty())
            return;
        const QString nr = row->FieldByName(u"nr"_s)->AsString();
        // The text and the plain number come from the same row and are written together, so the
        // two fields stay in step.
        writeField(u"lp_ks_podawcza_str"_s, row->FieldByName(u"nrtxt"_s)->AsString());
        writeField(u"lp_ks_podawcza"_s, nr);
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
}

void TEZakupESimple::ChooseGroup()
{
    if (!BtnGrupa->isEnabled())
        return;
    try {
        std::unique_ptr<TClientDataSet> rows =
            EditCopyWork().OpenQueryOwned(u"CALL ostrel_tools('GET_GRUPY', '', '', '', '', '', '', '', '')"_s);
        rows->FieldByName(u"loginname"_s)->SetDisplayLabel(u"Login"_s);
        rows->FieldByName(u"user_name"_s)->SetDisplayLabel(u"Nazwa"_s);
        // The GUID is hidden from the user but remains readable, and it is the value taken from
        // the chosen row.
        rows->FieldByName(u"GUID"_s)->SetVisible(false);
        QString chosen;
        // A hook that is set takes the place of the dialog and fills in the chosen GUID itself;
        // without one it comes from the row current when the dialog closes. Either way, a refusal
        // leaves the group unchanged.
        if (auto &hook = TFEditNgKontrah::RowChooser()) {
            if (!hook(u"Wybór grupy uprawnionych"_s, rows.get(), chosen))
                return;
        } else {
            if (!ExecuteDBChoice(u"Wybór grupy uprawnionych"_s, rows.get(), 600, 800))
                return;
            chosen = rows->FieldByName(u"GUID"_s)->AsString();
        }
        if (chosen.isEmpty())
            return;
        writeField(u"ugrpGUID"_s, chosen);
        // The person query takes ugrpGUID from the header, so the reload must follow the write.
        // showHeader comes last to select the person in the new list and show the group's name.
        reloadPersons();
        showHeader();
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
}

void TEZakupESimple::CopyHeader()
{
    // Copying again replaces the earlier source. Other open windows enable their paste button at
    // their next showHeader.
    CopiedHeaderGuid() = guid();
    BtnWklejNaglowek->setEnabled(true);
}

void TEZakupESimple::PasteHeader()
{
    const QString source = CopiedHeaderGuid();
    if (source.isEmpty())
        return;
    try {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(source);
        int ok = 0;
        // The source must still be in opng and not marked deleted; otherwise the paste ends
        // without a message and nothing changes.
        EditCopyWork().GetInteger(u"select count(*) as ok from opng where guid = :g and deleted = 0"_s, u"ok"_s, ok, &p);
        if (ok <= 0)
            return;
        // An edit still open is posted before the server changes the copy, so it isn't left
        // pending when the header is read again.
        if (header()->State() != dsBrowse)
            header()->Post();
        // The server does the copying, from the source document into this window's copy; no header
        // value passes through the client.
        EditCopyWork().ExecSQLText(TEditCopyCall(u"zelto_clone_tools"_s)
                                       .Text(u"CLONE_FROM_OP"_s)
                                       .Text(source)
                                       .Text(QString())
                                       .Text(QString())
                                       .Text(guid())
                                       .Text(QString())
                                       .Sql());
    } catch (const Exception &e) {
        // The copy is read again after a failure as well, so the window shows what the server
        // holds and not what it held before the call.
        ReloadAfterAction();
        ShowErrorText(e.Message());
        return;
    }
    // The order matters: the header is read first, then the persons, because the pasted header may
    // carry another group, and the controls are filled last from both.
    ReloadAfterAction();
    reloadPersons();
    showHeader();
}
