/*
 * Keeps posting templates, each a header with lines, over three datasets: the browse list, the
 * edited header and that header's lines. The lines' shell takes its statement and the defaults of
 * new lines from the header's current row, so the header has to be opened first. The list is apart
 * from the edit and must be read again after an edit or a clone. Handlers set at each opening turn
 * stored numbers into texts and typed texts back into numbers. Without a connection the
 * constructor makes no shells.
 */
#include "dictionaries/slowniki/windows/DBPlacesWzorceDek.h"

#include "dictionaries/slowniki/windows/EWzorceDekPo.h"
#include "dictionaries/slowniki/windows/FDBCWzorceDekr.h"
#include "dictionaries/slowniki/PostingTemplates.h"
#include "dictionaries/slowniki/PlanKontServices.h"

#include "bases/EData.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "objects/Guid.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "shells/ClientDataSetBrowseShell.h"

namespace {


// The templates of the active year.
class TShellWzorceDek : public TClientDataSetBrowseShell {
public:
    // The year is asked for each time the statement is built, so a change of the active year takes
    // effect at the next building. The list and the edited header both use this class.
    void GetDefaultSQL(QString &sql) override
    {
        sql = QStringLiteral("SELECT W.GUID, W.symbol, W.nazwa, W.rodzaj, W.grupyoperacji, W.rodzaj_numeru, W.rok "
                             "FROM wzordekr W WHERE W.rok = %1 ORDER BY W.symbol")
                  .arg(PlanKont()->ActiveYear());
    }
    void DataSetNewRecord(TDataSet *dataSet) override
    {
        // The base class runs first and the template's defaults are written after it. The year is
        // the column the list's WHERE tests, so a new template belongs to the list it was made in.
        TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
        dataSet->FieldByName(QStringLiteral("rok"))->SetAsInteger(PlanKont()->ActiveYear());
        dataSet->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(0);
        dataSet->FieldByName(QStringLiteral("rodzaj_numeru"))->SetAsInteger(0);
    }
};

// A name the dataset does not have is passed over, so one set of captions can serve different
// statements.
void captionTemplateField(TDataSet *d, const char *name, const char *text)
{
    if (TField *f = d->FindField(QString::fromLatin1(name)))
        f->SetDisplayLabel(QString::fromUtf8(text));
}

// The shell is given the address of cds, so the dataset has to live as long as the shell. All
// shells set up here log their edits under the same place number.
void setupTemplateShell(TClientDataSetBrowseShell &shell, TJSQLClientDataSet &cds, TSQLConnection *connection,
                const QString &name, const QString &alias, TPersistentDataSetShell::TKeyKind keyKind)
{
    cds.SetName(name);
    cds.SetSQLConnection(connection);
    shell.Setup(&cds, cds.GetSQLDataSet(), keyKind, alias, QStringLiteral("GUID"));
    shell.PlaceNumber = TDBPlacesWzorceDek::PlaceId;
    shell.LogActions = true;
}

}   // namespace

// The lines of the header shell's current template, all of them (the
// statement is made for every EditRecord, which names no line).
class TShellEWzorceDekPo : public TClientDataSetBrowseShell {
public:
    // Not owned: the constructor sets it to the edited header's shell. While it is null, closed or
    // empty, headerText gives an empty text.
    TClientDataSetBrowseShell *Header = nullptr;
    // The highest LP of the lines read, and of those added since.
    int LastLp = 0;
    void GetDefaultSQL(QString &sql) override
    {
        // P.* brings the stored columns; nazwa_skladnika is added as an empty text so that the
        // dataset has a field of that name to show.
        sql = QStringLiteral("SELECT P.*, '' AS nazwa_skladnika FROM wzordekrpo P WHERE P.wzordekrGUID = %1 "
                             "ORDER BY P.LP")
                  .arg(ConnectionQuotedText(headerText("GUID")));
    }
    // The answer is the same whatever name is asked about, since the lines come from one table.
    void GetTableNameOf(const QString &, QString &name) const override { name = QStringLiteral("wzordekrpo"); }
    void DataSetNewRecord(TDataSet *dataSet) override
    {
        TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
        // The lines' shell is set up with a plain key, so the GUID is made here. The header's GUID
        // in wzordekrGUID is what the statement selects by; without it the line would not be read
        // with its template.
        dataSet->FieldByName(QStringLiteral("GUID"))->SetAsString(NewGUIDString());
        dataSet->FieldByName(QStringLiteral("wzordekrGUID"))->SetAsString(headerText("GUID"));
        dataSet->FieldByName(QStringLiteral("symbol"))->SetAsString(headerText("symbol"));
        dataSet->FieldByName(QStringLiteral("rok"))->SetAsInteger(headerText("rok").toInt());
        // LastLp is passed on before it is raised: after reading lines numbered up to 3, the first
        // new line is given 3 and the next one 4.
        PostingTemplates::SetNewLineDefaults(dataSet, headerText("rodzaj").toInt(), LastLp);
        ++LastLp;
    }

private:
    QString headerText(const char *name) const
    {
        TDataSet *ds = Header ? Header->GetDataSet() : nullptr;
        // A field is read only from an open header with a row. Otherwise the text is empty, and
        // toInt on it gives 0 for the year or the kind.
        const TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QString::fromLatin1(name)) : nullptr;
        return f ? f->AsString() : QString();
    }
};

// The base class gets a null shell because the shells are members and do not exist yet; SetShell
// hands over the list once it is set up. A return for want of a connection leaves the place
// without shells, which the other methods test for.
TDBPlacesWzorceDek::TDBPlacesWzorceDek() : TDBPlacesSlowniki(PlaceId, nullptr, BrowseCaption, true)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return;
    TSQLConnection *connection = work->GetConnection();
    m_cds = std::make_unique<TJSQLClientDataSet>();
    m_editCds = std::make_unique<TJSQLClientDataSet>();
    m_linesCds = std::make_unique<TJSQLClientDataSet>();
    m_shell = std::make_unique<TShellWzorceDek>();
    m_editShell = std::make_unique<TShellWzorceDek>();
    m_linesShell = std::make_unique<TShellEWzorceDekPo>();
    m_shell->setObjectName(QStringLiteral("ShellWzorceDek"));
    m_editShell->setObjectName(QStringLiteral("ShellEWzorceDek"));
    m_linesShell->setObjectName(QStringLiteral("ShellEWzorceDekPo"));
    // The list and the edited header share a shell class but not a dataset, so opening a template
    // for editing does not move the list.
    setupTemplateShell(*m_shell, *m_cds, connection, QStringLiteral("cdsWzorceDek"), QStringLiteral("W"),
               TPersistentDataSetShell::kkPlain);
    // The header opens exactly the edited template; a new one gets a GUID.
    setupTemplateShell(*m_editShell, *m_editCds, connection, QStringLiteral("cdsEWzorceDek"), QStringLiteral("W"),
               TPersistentDataSetShell::kkGenerated);
    setupTemplateShell(*m_linesShell, *m_linesCds, connection, QStringLiteral("cdsEWzorceDekPo"), QStringLiteral("P"),
               TPersistentDataSetShell::kkPlain);
    // The lines' shell only borrows the header's, so the header's must be destroyed after it; the
    // destructor keeps that order.
    m_linesShell->Header = m_editShell.get();
    // The settings are made after each opening, when the fields of the statement can be found. The
    // list and the header get the same ones.
    for (TJSQLClientDataSet *ds : {m_cds.get(), m_editCds.get()})
        ds->AfterOpen = [](TDataSet *d) {
            for (const char *hidden : {"GUID", "rok", "rodzaj_numeru"})
                if (TField *f = d->FindField(QString::fromLatin1(hidden)))
                    f->SetVisible(false);
            captionTemplateField(d, "symbol", "Symbol wzorca");
            captionTemplateField(d, "nazwa", "Nazwa wzorca");
            captionTemplateField(d, "rodzaj", "Rodzaj");
            captionTemplateField(d, "grupyoperacji", "Grupy operacji");
            if (TField *kind = d->FindField(QStringLiteral("rodzaj")))
                kind->OnGetText = [](TField *f, QString &text, bool display) {
                    // The name is for display only; when display is false the text stays the
                    // stored number.
                    text = display ? PostingTemplates::TemplateKinds().value(f->AsInteger()) : f->AsString();
                };
        };
    m_linesCds->AfterOpen = [lines = m_linesShell.get()](TDataSet *d) {
        lines->LastLp = 0;
        for (d->First(); !d->Eof(); d->Next())
            lines->LastLp = std::max(lines->LastLp, d->FieldByName(QStringLiteral("LP"))->AsInteger());
        // The loop ends behind the last row, so the cursor is put back on the first line.
        d->First();
        // The kind is read from the header at each call and not copied at opening, so the lines
        // follow a kind changed during the edit. Without a header row it is 0.
        const auto kindOfTemplate = [lines] {
            TDataSet *h = lines->Header ? lines->Header->GetDataSet() : nullptr;
            return h && h->Active() && !h->IsEmpty() ? h->FieldByName(QStringLiteral("rodzaj"))->AsInteger() : 0;
        };
        if (TField *kind = d->FindField(QStringLiteral("rodzajkwoty"))) {
            kind->OnGetText = [kindOfTemplate](TField *f, QString &text, bool display) {
                text = display ? PostingTemplates::AmountKindText(kindOfTemplate(), f->AsInteger()) : f->AsString();
            };
            // A typed text is kept as its number in the kind's list.
            kind->OnChange = [kindOfTemplate](TField *f) { PostingTemplates::AmountKindChanged(f->DataSet(), kindOfTemplate()); };
            kind->OnSetText = [kindOfTemplate](TField *f, const QString &text) {
                // The position in the list is the stored number, so the first text gives 0 and -1
                // means not found. Other input goes to SetAsString, which lets a number be typed
                // as well.
                const int at = PostingTemplates::AmountKinds(kindOfTemplate()).indexOf(text.trimmed());
                if (at >= 0)
                    f->SetAsInteger(at);
                else
                    f->SetAsString(text);
            };
        }
        if (TField *side = d->FindField(QStringLiteral("stronaWN"))) {
            // The display flag is not used: the cell has the same text when shown and when edited,
            // so OnSetText has to take words as well as numbers.
            side->OnGetText = [](TField *f, QString &text, bool) { text = PostingTemplates::SideText(f->AsInteger()); };
            side->OnSetText = [](TField *f, const QString &text) {
                const QString t = text.trimmed().toUpper();
                // Case and outer spaces do not matter: " wn " and "1" give 1. Any other text, an
                // empty one included, gives 0.
                f->SetAsInteger(t == QLatin1String("WN") || t == QLatin1String("1") ? 1 : 0);
            };
            side->OnChange = [](TField *f) { PostingTemplates::SideChanged(f->DataSet()); };
        }
        if (TField *accountKind = d->FindField(QStringLiteral("kontoposr")))
            accountKind->OnGetText = [kindOfTemplate](TField *f, QString &text, bool display) {
                // The stored value is set first and replaced only when a pair has its number, so a
                // value without a name is shown as it stands.
                text = f->AsString();
                if (display)
                    for (const auto &[value, name] : PostingTemplates::AccountKinds(kindOfTemplate()))
                        if (value == f->AsInteger())
                            text = name;
            };
        if (TField *period = d->FindField(QStringLiteral("okres")))
            period->OnGetText = [](TField *f, QString &text, bool display) {
                // The second argument is the fallback: a period without a text shows its stored
                // value.
                text = display ? PostingTemplates::PeriodTexts().value(f->AsInteger(), f->AsString()) : f->AsString();
            };
        if (TField *storno = d->FindField(QStringLiteral("storno")))
            storno->OnGetText = [](TField *f, QString &text, bool display) {
                text = display ? PostingTemplates::StornoText(f->AsInteger()) : f->AsString();
            };
        // All fields are hidden first and the listed ones shown again, so a column that P.* brings
        // in addition stays hidden until it is named below.
        for (int i = 0; i < d->Fields().Count(); ++i)
            d->Fields()[i]->SetVisible(false);
        const std::pair<const char *, const char *> shown[] = {
            {"LP", "Lp"},           {"stronaWN", "Strona"},      {"storno", "Storno"},    {"kontoposr", "Typ konta"},
            {"okres", "Okres"},          {"konto", "Konto"},
            {"Wzorzec_Konta", "Wzorzec konta"}, {"rodzajkwoty", "Rodzaj kwoty"}, {"magazyn", "Magazyn"},
            {"wyroznik", "Wyróżnik"}, {"procent", "Procent"},  {"nazwa_skladnika", "Składnik płacy"},
            {"opis", "Opis"}};
        // Only visibility and label are set here; the order of the pairs does not move the
        // columns.
        for (const auto &[name, text] : shown)
            if (TField *f = d->FindField(QString::fromLatin1(name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(QString::fromUtf8(text));
            }
        // The texts of the kinds whole; symbols and patterns need less than their size.
        for (const auto &[name, width] : {std::pair{"rodzajkwoty", 26}, std::pair{"kontoposr", 26}, std::pair{"konto", 16},
                                          std::pair{"Wzorzec_Konta", 20}, std::pair{"opis", 30}, std::pair{"stronaWN", 6},
                                          std::pair{"storno", 6}, std::pair{"LP", 4}})
            if (TField *f = d->FindField(QString::fromLatin1(name))) {
                f->SetDisplayWidth(width);
                // Several of these columns hold numbers shown as texts and are aligned left like
                // texts; LP keeps the alignment it has.
                if (QLatin1String(name) != QLatin1String("LP"))
                    f->SetAlignment(taLeftJustify);
            }
    };
    // The list is the shell the base class works on, so its browse, choice and lookups read the
    // list and not the edited header.
    SetShell(m_shell.get());
    SetSearchFieldName(QStringLiteral("nazwa"));
    SetLookupFieldName(QStringLiteral("symbol"));
}

TDBPlacesWzorceDek::~TDBPlacesWzorceDek()
{
    // The base class lets go of the list before it is destroyed, and the lines go before the
    // header they point to. The datasets are members released after this body, so they outlive the
    // shells set up over them.
    SetShell(nullptr);
    m_linesShell.reset();
    m_editShell.reset();
    m_shell.reset();
}

// The place keeps the ownership; the result is null when it was made without a connection.
TClientDataSetBrowseShell *TDBPlacesWzorceDek::LinesShell() const { return m_linesShell.get(); }

TPersistentDataSetShell *TDBPlacesWzorceDek::GetEditShell() { return m_editShell.get(); }

bool TDBPlacesWzorceDek::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    // The header comes first because the lines' statement takes the GUID from its row. A null edit
    // shell also stops here, and as the constructor makes all the shells together, the lines'
    // shell exists from here on.
    if (!OpenOwnEditShell(m_editShell.get(), Key, Mode))
        return false;
    if (Mode == pemDelete)
        return true;
    // A new template's lines are edited (there are none yet), not inserted.
    m_linesShell->EditRecord(Variant(), TPersistentDataSetBrowseShell::TRecordAction(Mode == pemNew ? pemEdit : Mode));
    TDataSet *header = m_editShell->GetDataSet();
    // This has to follow EditRecord: each opening of the lines makes the listed columns visible
    // again, which would undo the choice of fields for the kind. A header without a row counts as
    // kind 0.
    TEEWzorceDekPo::ShowLineFieldsOfKind(m_linesShell->GetDataSet(),
                         header->Active() && !header->IsEmpty() ? header->FieldByName(QStringLiteral("rodzaj"))->AsInteger()
                                                                : 0);
    return !m_linesShell->Aborted;
}

bool TDBPlacesWzorceDek::GUI_ExecuteEditor()
{
    if (!m_linesShell)
        return false;
    TEEWzorceDekPo editor;
    editor.SetHeaderShell(m_editShell.get());
    editor.Execute(Variant(), TEData::ModeEdit, m_linesShell.get());
    // A change on either side is enough: a renamed template with untouched lines gives 1 and 0 and
    // counts as an edit.
    return m_editShell->AppliedTotal > 0 || m_linesShell->AppliedTotal > 0;
}

bool TDBPlacesWzorceDek::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    // When the edit returns false the list is not refreshed.
    if (!TDBPlacesSlowniki::GUI_Edit(Key, Mode, Context, Option))
        return false;
    RefreshData();
    return true;
}

bool TDBPlacesWzorceDek::AfterEdit()
{
    // OpenIfClosed does nothing on an open dataset, hence the Close before it. A list not opened
    // yet is left closed, as its first opening reads the current rows anyway.
    if (m_shell && m_shell->IsActive()) {
        m_shell->GetDataSet()->Close();
        m_shell->OpenIfClosed(false);
    }
    return true;
}

bool TDBPlacesWzorceDek::GUI_LookupToDataSetEx(TDataSet *Target, const QString &TargetFieldName, const QString &Value)
{
    IDbGuiSupport *support = DbGuiSupport();
    if (!support || !m_shell)
        return false;
    m_shell->OpenIfClosed(false);
    // The fields are named again before each lookup, so a setting changed since construction does
    // not affect it.
    SetSearchFieldName(QStringLiteral("nazwa"));
    SetLookupFieldName(QStringLiteral("symbol"));
    return TDBPlacesSlowniki::GUI_LookupToDataSetEx(Target, TargetFieldName, Value);
}

TDataSet *TDBPlacesWzorceDek::GetTemplatesDataSet() { return m_shell ? m_shell->GetDataSet() : nullptr; }

// Differs from the base class in the window it makes and in the default caption. The list's shell
// must exist: the base GUI_Browse and GUI_Choice return false before this call when there is none.
int TDBPlacesWzorceDek::GUI_ShowDictionary(int Mode, const QString &Caption)
{
    return ShowBrowseWindowModal(
        GetSysId(), m_shell->GetDataSet(), [this] { return new TFDBCWzorceDekr(this); }, Mode, true, m_shell.get(),
        Caption.isEmpty() ? BrowseCaption : Caption);
}

// Message is written only once the clone has been tried. An earlier return leaves it untouched,
// which lets GUI_CloneCurrent tell a refusal with a text from a call that had nothing to clone.
bool TDBPlacesWzorceDek::CloneCurrent(const QString &Symbol, QString &Message)
{
    TDataSet *list = GetTemplatesDataSet();
    IConnectSupport *work = ConnectSupport();
    if (!list || !list->Active() || list->IsEmpty() || !work || !work->GetConnection())
        return false;
    const PostingTemplates::TCloneResult r =
        PostingTemplates::CloneTemplate(work->GetConnection(), list->FieldByName(QStringLiteral("GUID"))->AsString(), Symbol);
    Message = r.Message;
    if (!r.Done)
        return false;
    // The clone is not in the open list, so the list is read again before the new key is looked
    // for; the other order would not find it.
    AfterEdit();
    m_shell->LocateKeyValue(Variant(r.Key));
    return true;
}

bool TDBPlacesWzorceDek::GUI_CloneCurrent()
{
    TDataSet *list = GetTemplatesDataSet();
    if (!list || !list->Active() || list->IsEmpty())
        return false;
    // The text is the answer offered in the dialog, and InputQuery replaces it with what is typed.
    // Cancelling returns false without a message.
    QString symbol = QStringLiteral("New");
    if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Podaj"), QStringLiteral("Podaj nowy symbol: "), symbol))
        return false;
    QString message;
    // A false result with an empty message shows nothing; only a text from the clone itself is
    // reported as an error.
    const bool done = CloneCurrent(symbol, message);
    if (done)
        ScreenInfo(message);
    else if (!message.isEmpty())
        ScreenError(message);
    return done;
}

TDBPlacesWzorceDek *PlaceWzorceDek()
{
    // The result is null when the id is not registered and also when another class is registered
    // under it, so callers have to test it.
    return dynamic_cast<TDBPlacesWzorceDek *>(PlaceSlowniki(TDBPlacesWzorceDek::PlaceId));
}
