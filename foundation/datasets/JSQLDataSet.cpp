#include "datasets/JSQLDataSet.h"

void TJSQLDataSet::InternalInitFieldDefs()
{
    TSQLDataSet::InternalInitFieldDefs();
    if (m_notRequired)
        for (int i = 0; i < FieldDefs().Count(); ++i)
            FieldDefs()[i].SetRequired(false);
}
