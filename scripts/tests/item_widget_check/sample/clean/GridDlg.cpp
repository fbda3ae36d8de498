// A sample the check lets through: entries and items made outside any loop
// over a dataset, rows gathered for a statement rather than for items, and a
// loop of the kind in a comment:
// for (ds->First(); !ds->Eof(); ds->Next()) list->addItem(new QListWidgetItem);
void TGridDlg::Fill(TDataSet *Rows)
{
    Combo->addItems({QStringLiteral("tak"), QStringLiteral("nie")});
    for (int i = 0; i < 3; ++i)
        List->addItem(new QListWidgetItem(QStringLiteral("Eof()")));
    QStringList keys;
    for (Rows->First(); !Rows->Eof(); Rows->Next())
        keys << Rows->FieldByName("GUID")->AsString();
    for (const QString &key : keys)
        Delete(key);
    Grid->SetDataSet(Rows);
}
