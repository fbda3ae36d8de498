#pragma once
// TEDeclarationRun: the engine of the declaration wizard. It takes the
// declarations marked in a declaration window through one step of their
// electronic life: generate the XML (on the server), write it to disk for
// an outside signing tool, read the signed files back, send them through
// the e-declarations gateway (EDeclarationGateway), ask for the official
// receipt (UPO), or show the receipts. The lists it works on are the
// server's (e_doc_tools builds t_src_doc, t_e_doc_ng and t_e_doc_po for the
// session); every change of an e-document goes through e_doc_tools.
//
// A kind (TEDeclKind) names its declaration table, its document query and
// its XML creation. The JPK_V7 road sends through the JPK sender instead
// (its steps are the kind's SendJPK, FetchJPKReceipt and CheckXMLFile).
//
// The run reports through its callbacks: each log line (OnLog), the
// progress (OnProgress), a text to show in a window (OnShowText: caption,
// text). Without a connection it does nothing.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;
class TDataSet;
class TEDeclarationRun;

// One e-document of the run (a row of the kind's document query).
struct TEDocRow {
    int Idn = 0;
    QString SrcGUID, Status, SrcNo, FileName, RespondNo;
    int Rok = 0;
    int Miesiac = 0;
    bool HasMiesiac = false;
};

// One version of an e-document (t_e_doc_po).
struct TEDocVersion {
    int Idn = 0;
    int IdnNg = 0;
    QString Mode;
    QString Content;
};

struct TEDeclKind {
    QString Caption;
    QString Table;
    // The statement of the documents to process over t_e_doc_ng.
    QString DocumentQuery;
    // The caption of the candidates' month column (none: empty).
    QString MonthCaption;
    // The XML creation of one document (raises on the server's refusal).
    std::function<void(TEDeclarationRun &, const TEDocRow &)> CreateXML;
    // The JPK road's steps; unset: nothing.
    std::function<void(TEDeclarationRun &, const TEDocRow &)> SendJPK, FetchJPKReceipt, CheckXMLFile;
};

// The kinds of the program's wizards.
TEDeclKind VatUeDeclKind();
TEDeclKind Vat7DeclKind(bool jpk);

class TEDeclarationRun {
public:
    // KindText: '' for the declarations of this road, "jpkv7" for JPK_V7.
    TEDeclarationRun(TEDeclKind Kind, QString KindText = QString());
    ~TEDeclarationRun();

    const TEDeclKind &Kind() const { return m_kind; }
    const QString &KindText() const { return m_kindText; }
    bool IsJpk() const { return m_kindText == QStringLiteral("jpkv7"); }

    // The chosen action (EDoc::Act...), the working folder, the test gateway.
    QString Action;
    QString TargetDir;
    bool TestGateway = false;
    // The pause between a JPK send and its receipt request.
    int ReceiptPauseMs = 1000;

    std::function<void(const QString &)> OnLog;
    std::function<void(int, int)> OnProgress;
    std::function<void(const QString &, const QString &)> OnShowText;

    // The folder the wizard starts from: the setting "eDeklaracje_katalog",
    // else the program's folder.
    static QString DefaultTargetDir();

    // The candidates of the marked rows for Action (the marked-rows table
    // "tb_" + the declaration table must exist on the connection).
    void PrepareSources();
    // The candidates (guid, Checked, Rok, Miesiac, src_no, status), owned by
    // the caller; nullptr when they cannot be read.
    std::unique_ptr<TClientDataSet> OpenSources();
    // The marks of the candidates' dataset go to the server, then the
    // document list is built (PrepareDocuments).
    void ApplyMarks(TDataSet *Candidates);
    // Every candidate marked, then ApplyMarks.
    void MarkAllAndApply();
    // The server's document list for Action and its versions.
    void PrepareDocuments();
    const std::vector<TEDocRow> &Documents() const { return m_docs; }
    // The newest version of an e-document in a mode (nullptr: none).
    const TEDocVersion *FindVersion(int IdnNg, const QString &Mode) const;

    // Runs the step of Action over every document.
    void RunAction();
    // PrepareSources, OpenSources, the marks (all of them for the actions
    // that follow a step), ApplyMarks.
    void RefreshLists();

    // For the kinds' steps.
    void Log(const QString &line) const;
    // The period text of the log's lines: "miesiąc marzec " or empty.
    static QString MonthText(const TEDocRow &row);
    // e_doc_tools with the action and eight arguments; the second and the
    // fifth go as bound parameters (document texts).
    static void EDocTools(const QString &action, const QStringList &args);

private:
    void stepCreateXml(const TEDocRow &row);
    void stepSaveOrig(const TEDocRow &row);
    void stepLoadSign(const TEDocRow &row);
    bool stepSend(const TEDocRow &row);
    bool stepGetRespond(const TEDocRow &row);
    void printUpo();

    TEDeclKind m_kind;
    QString m_kindText;
    std::vector<TEDocRow> m_docs;
    std::vector<TEDocVersion> m_versions;
};
