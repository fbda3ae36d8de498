/*
 * Shows the data of a CMR consignment note for one document in a form and prints what the user
 * leaves there. Load fills the editors from a single query row and the settings, Values collects
 * them as text, and PrintCmr hands that text to each template as a one-row data set. The table
 * cmrFields drives these steps: its names tie together the editors, the query columns and the
 * printed columns, so a renamed field has to change in all of them.
 */
#include "trade/registers/windows/E_CMR_Edit.h"

#include "trade/registers/windows/OperacjeFixedPrint.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The first date the picker takes stands for "no date".
const QDate cmrNoDate(1900, 1, 1);

// One statement for the whole row; the document's GUID is bound. Texts are
// cut to the lengths the note's boxes take.
const QString cmrStatement = uR"(
SELECT n.GUID, n.nrdokfin, n.datawystaw,
  CONCAT_WS(' ', IFNULL(k.nazwa, ''), IFNULL(k.ulica, ''), IFNULL(k.NazwaMiasta, ''), IFNULL(kr.NAZWA, ''))
    AS kontr_adres,
  LEFT(IF(IFNULL(k.W_ulica, '') <> '', k.W_ulica,
          CONCAT_WS(' ', IFNULL(k.nazwa, ''), IFNULL(k.ulica, ''), IFNULL(k.NazwaMiasta, ''),
                    IFNULL(kr.NAZWA, ''))), 250) AS adres_dostawy,
  LEFT(IFNULL(n.nrdokfin, ''), 255) AS nrdokfinf,
  LEFT(CONCAT(IFNULL(f.nazwa, ''), ', ', IFNULL(f.ulica, ''), ' ', IFNULL(f.nr_domu, '')), 250) AS naszedane,
  IFNULL(f.miasto, '') AS miasto_firmy,
  LEFT(IFNULL(p.nazwy, ''), 250) AS cechy,
  n.ilosc_opak AS sztuk,
  IF(IFNULL(p.ile, 0) = 0, '',
     CONCAT(ROUND(IFNULL(n.waga, 0)) + ROUND(IFNULL(p.waga, 0), 2), ' kg')) AS waga_1,
  LEFT(IFNULL(n.nrdokfin, ''), 250) AS numercmr,
  CONCAT('OSOBA KONTAKTOWA:', '\n', IFNULL(k.odbierajacy, ''), '\n', 'DOSTAWA:', '\n',
         IF(IFNULL(k.W_ulica, '') <> '', k.W_ulica,
            CONCAT_WS(' ', IFNULL(k.nazwa, ''), IFNULL(k.ulica, ''), IFNULL(k.NazwaMiasta, '')))) AS instr_nad
FROM opng n
LEFT JOIN kontrah k ON k.GUID = n.kontrGUID
LEFT JOIN Miasta m ON m.idn = k.miastoidn
LEFT JOIN Kraje kr ON kr.idn_kraju = m.IdnKraju
LEFT JOIN (SELECT GUIDNg, COUNT(*) AS ile, GROUP_CONCAT(towrnazwa ORDER BY lp, idn SEPARATOR ',') AS nazwy,
                  SUM(waga) AS waga
           FROM oppo WHERE GUIDNg = :p AND deleted = 0 GROUP BY GUIDNg) p ON p.GUIDNg = n.GUID
CROSS JOIN (SELECT
    (SELECT ValueA FROM IReg WHERE IdKey = 'Pelna_nazwa' ORDER BY IdPath, GUID LIMIT 1) AS nazwa,
    (SELECT ValueA FROM IReg WHERE IdKey = 'Ulica' ORDER BY IdPath, GUID LIMIT 1) AS ulica,
    (SELECT ValueA FROM IReg WHERE IdKey = 'Nr_domu' ORDER BY IdPath, GUID LIMIT 1) AS nr_domu,
    (SELECT ValueA FROM IReg WHERE IdKey = 'Miasto' ORDER BY IdPath, GUID LIMIT 1) AS miasto) f
WHERE n.GUID = :g AND n.deleted = 0)"_s;

// Multi picks a plain text box instead of a single line, and ReadOnly is applied to single lines
// only. Names are plain ASCII and read as Latin-1; labels hold Polish letters and are read as
// UTF-8.
struct TCmrField {
    const char *Name;
    const char *Label;
    bool Multi;
    bool ReadOnly;
};

// In the order of the form; "naszedane" is printed but not shown.
const TCmrField cmrFields[] = {
    {"kontr_adres", "Klient", false, true},
    {"adres_dostawy", "Adres dostawy", false, false},
    {"nrdokfinf", "Nr. faktur", false, false},
    {"cechy", "Cechy i numery", false, false},
    {"sztuk", "sztuk", false, false},
    {"waga_1", "Waga brutto", false, false},
    {"numercmr", "Nr CMR", false, false},
    {"data_miejsce", "Data i miejsce załadunku", false, false},
    {"przewoznik", "Przewoźnik", false, false},
    {"instr_nad", "Instrukcje nadawcy", true, false},
    {"miejsce", "Miejsce", false, false},
    {"naszedane", "Adres nadawcy", false, false},
};

// The two casts cover the kinds of editor the constructor puts into m_editors; another kind would
// print as an empty text until a branch is added here.
QString cmrText(QWidget *Editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(Editor))
        return line->text();
    if (auto *text = qobject_cast<QPlainTextEdit *>(Editor))
        return text->toPlainText();
    return QString();
}

}   // namespace

TECMR_Edit::TECMR_Edit(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(u"ECMR_Edit"_s);
    setWindowTitle(Caption);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const TCmrField &f : cmrFields) {
        const QString name = QString::fromLatin1(f.Name);
        QWidget *editor = nullptr;
        if (f.Multi) {
            auto *text = new QPlainTextEdit(this);
            text->setTabChangesFocus(true);
            text->setMinimumHeight(fontMetrics().lineSpacing() * 5);
            editor = text;
        } else {
            auto *line = new QLineEdit(this);
            line->setReadOnly(f.ReadOnly);
            // QLineEdit cuts longer text on setText too. The client address is not shortened by
            // the query, so one of 300 characters is shown and printed with its first 250.
            line->setMaxLength(name == u"nrdokfinf"_s ? 255 : 250);
            editor = line;
        }
        editor->setObjectName(name);
        editor->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
        m_editors[name] = editor;
        // Already in m_editors at this point, so the hidden editor is filled and printed like the
        // others; it just gets no form row.
        if (name == u"naszedane"_s) {
            editor->hide();
            continue;
        }
        if (name == u"waga_1"_s) {
            auto *row = new QHBoxLayout;
            row->addWidget(editor, 1);
            row->addWidget(new QLabel(u"kg"_s, this));
            form->addRow(QString::fromUtf8(f.Label), row);
        } else {
            form->addRow(QString::fromUtf8(f.Label), editor);
        }
        // The date goes just above the invoice numbers: after their row is added the form has 3
        // rows, so the insertion is at index 2, between the delivery address and the numbers.
        if (name == u"nrdokfinf"_s) {
            m_date = new QDateEdit(this);
            m_date->setObjectName(u"datawystaw"_s);
            m_date->setCalendarPopup(true);
            m_date->setDisplayFormat(u"yyyy-MM-dd"_s);
            m_date->setMinimumDate(cmrNoDate);
            m_date->setSpecialValueText(u" "_s);
            m_date->setDate(cmrNoDate);
            form->insertRow(form->rowCount() - 1, u"Data faktury"_s, m_date);
        }
    }
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(u"&OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"BtnOK"_s);
    ok->setDefault(true);
    buttons->addButton(u"&Anuluj"_s, QDialogButtonBox::RejectRole)->setObjectName(u"BtnCancel"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(buttons);
}

// Returns false silently without a connection, and with a message when no undeleted document has
// the GUID. Errors of the query are not caught here.
bool TECMR_Edit::Load(const QString &GUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    p.CreateParam(ftString, u"p"_s).SetValue(Variant(GUID));
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(GUID));
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(cmrStatement, &p);
    if (!row || row->IsEmpty()) {
        ScreenMessage(NoDocument);
        return false;
    }
    IRegKelt *store = RegKelt();
    // The loading place from the settings wins; the company's town from the query is used only
    // when it is empty.
    QString place = store ? store->ReadString(u"Miejsce_zaladunku_CMR"_s, QString(), u"Wydruki"_s) : QString();
    if (place.isEmpty())
        place = row->FieldByName(u"miasto_firmy"_s)->AsString();
    auto text = [&row](const char *Name) { return row->FieldByName(QString::fromLatin1(Name))->AsString(); };
    // Three fields have no query column and must be caught by name before the general case, where
    // FieldByName would look for them. Pieces are shown without decimals: 12.0 becomes "12".
    for (const TCmrField &f : cmrFields) {
        const QString name = QString::fromLatin1(f.Name);
        QString value;
        if (name == u"data_miejsce"_s)
            value = QString();
        else if (name == u"miejsce"_s)
            value = place;
        else if (name == u"przewoznik"_s)
            value = QString();
        else if (name == u"sztuk"_s)
            value = QString::number(row->FieldByName(name)->AsFloat(), 'f', 0);
        else
            value = text(f.Name);
        if (auto *line = qobject_cast<QLineEdit *>(m_editors[name]))
            line->setText(value);
        else if (auto *multi = qobject_cast<QPlainTextEdit *>(m_editors[name]))
            multi->setPlainText(value);
    }
    TField *issuedField = row->FieldByName(u"datawystaw"_s);
    const QDate issued = issuedField->IsNull() ? QDate() : DateTimeToQDate(issuedField->AsDateTime());
    m_date->setDate(issued.isValid() ? issued : cmrNoDate);
    const QString issuedText = issued.isValid() ? issued.toString(u"yyyy-MM-dd"_s) : QString();
    // Filled after the loop since it joins the issue date and the place. The cast relies on this
    // field being a single line in cmrFields; with Multi set it would give nullptr.
    qobject_cast<QLineEdit *>(m_editors[u"data_miejsce"_s])->setText(issuedText + u", "_s + place);
    return true;
}

QWidget *TECMR_Edit::Editor(const QString &Field) const
{
    if (Field == u"datawystaw"_s)
        return m_date;
    const auto it = m_editors.find(Field);
    return it == m_editors.end() ? nullptr : it->second;
}

// Adds the date to the 12 entries of m_editors, 13 in all, with cmrNoDate turned into an empty
// text so that the minimum date is not printed.
std::map<QString, QString> TECMR_Edit::Values() const
{
    std::map<QString, QString> values;
    for (const auto &[name, editor] : m_editors)
        values[name] = cmrText(editor);
    values[u"datawystaw"_s] = m_date->date() == cmrNoDate ? QString() : m_date->date().toString(u"yyyy-MM-dd"_s);
    return values;
}

// Columns and values come from one walk over the same map, so they match by position. A template
// that cannot be loaded ends the printing with false, leaving the later ones unprinted.
bool TECMR_Edit::PrintCmr(int Kind)
{
    const std::map<QString, QString> values = Values();
    QStringList columns;
    std::vector<Variant> row;
    for (const auto &[name, value] : values) {
        columns << name;
        row.push_back(Variant(value));
    }
    // Declared outside the loop because the reports get only its address; it must outlive each of
    // them.
    TMemoryReportData note(columns);
    note.AddRow(row);
    bool printed = true;
    for (const QString &file : Templates) {
        TReport report;
        if (!OperacjeFixedPrint::LoadTemplate(report, file))
            return false;
        report.AddDataSet(u"CMR"_s, &note);
        // Output stands before && so that it runs even after an earlier failure; with results
        // false and true both templates are printed and the answer is false.
        printed = OperacjeFixedPrint::Output(report, Kind, 1, this) && printed;
    }
    return printed;
}

// Only printing errors are caught and shown; an exception from Load goes on to the caller.
bool ExecuteCmrDialog(const QString &GUID, int Kind)
{
    TECMR_Edit dialog(QApplication::activeWindow());
    if (!dialog.Load(GUID))
        return false;
    if (dialog.exec() == QDialog::Accepted) {
        try {
            dialog.PrintCmr(Kind);
        } catch (const Exception &e) {
            ScreenError(e.Message());
        }
    }
    return false;
}
