// A sample the check refuses: the rows of a dataset copied into a table's
// items, a tree's items and a list's items.
void TNewRowsDlg::Fill(TDataSet *Rows)
{
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        const int row = Grid->rowCount();
        Grid->insertRow(row);
        Grid->setItem(row, 0, new QTableWidgetItem(Rows->FieldByName("Symbol")->AsString()));
    }
    while (!Rows->Eof()) {
        Tree->addTopLevelItem(new QTreeWidgetItem(QStringList{Rows->FieldByName("Nazwa")->AsString()}));
        Rows->Next();
    }
    int r = 0;
    for (Rows->First(); !Rows->Eof(); Rows->Next())
        List->item(r++)->setText(Rows->FieldByName("Nazwa")->AsString());
}
