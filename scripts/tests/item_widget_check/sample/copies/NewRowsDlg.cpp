// A sample the check refuses: the rows of a dataset copied into a table's
// items, a tree's items, a list's items and a combo's entries, and rows
// gathered in one loop that later loops or calls make into items.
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
    for (Rows->First(); !Rows->Eof(); Rows->Next())
        Combo->addItem(Rows->FieldByName("Nazwa")->AsString(), Rows->FieldByName("GUID")->AsString());
}

void TNewRowsDlg::FillLater(TDataSet *Rows)
{
    std::vector<Row> rows;
    for (Rows->First(); !Rows->Eof(); Rows->Next())
        rows.push_back({Rows->FieldByName("GUID")->AsString(), Rows->FieldByName("Nazwa")->AsString()});
    for (const Row &row : rows) {
        auto *item = new QTreeWidgetItem(Tree);
        item->setText(0, row.name);
    }
    QStringList names;
    for (Rows->First(); !Rows->Eof(); Rows->Next())
        names.append(Rows->FieldByName("Nazwa")->AsString());
    Combo->addItems(names);
}
