// A window written before the rule, with one statement.
void TOldDlg::load()
{
    Work().OpenQuery(u"SELECT * FROM platnosc"_s);
}
