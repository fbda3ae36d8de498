// A window that reads and writes its rows itself.
void TNewDlg::load()
{
    Work().OpenQuery(u"SELECT symbol, nazwa "
                     "FROM towr WHERE idn = :i"_s);
    // SELECT x FROM y in a comment is no statement.
    Work().ExecSQL(QStringLiteral("UPDATE towr SET nazwa = :n WHERE idn = :i"));
    Work().ExecSQL(R"(CALL towr_tool('x', '', ''))");
    ScreenMessage(u"Wybierz towar z listy"_s);
    const char c = '"';
    Work().ExecSQL(u"DELETE FROM towr_tmp"_s);
}
