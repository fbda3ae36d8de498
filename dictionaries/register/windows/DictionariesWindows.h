#pragma once
// The dictionaries' places (the dictionary places, the primary dictionaries
// and category columns, mail contents, ERP, key words), the categories
// dialog, and what the dictionaries' engine asks of the windows: the choice
// of a dictionary's record and the record editor (DictionaryWindows()), the
// new-rate editor and the rate choice of currencies (CurrencyWindows()) and
// the message that the category columns changed. The program calls it
// before its body runs.

void RegisterDictionariesWindows();
