#pragma once
// The dictionaries' places (the dictionary places with the choice of a
// dictionary's record through them, DictionaryChoices(); the primary
// dictionaries and category columns, mail contents, ERP, key words), the
// categories dialog, and what the dictionaries' engine asks of the windows:
// the record editor of the warehouses, the new-rate editor of currencies and
// the message that the category columns changed. The program calls it
// before its body runs.

void RegisterDictionariesWindows();
