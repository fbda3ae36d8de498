// A sample the check lets through: a combo filled from a dataset, items made
// outside any loop over a dataset, and a loop of the kind in a comment:
// for (ds->First(); !ds->Eof(); ds->Next()) list->addItem(new QListWidgetItem);
void TGridDlg::Fill(TDataSet *Rows)
{
    for (Rows->First(); !Rows->Eof(); Rows->Next())
        Combo->addItem(Rows->FieldByName("Nazwa")->AsString());
    for (int i = 0; i < 3; ++i)
        List->addItem(new QListWidgetItem(QStringLiteral("Eof()")));
    Grid->SetDataSet(Rows);
}
