-- The edit copy's tables follow the columns of opng and oppo.
CALL _ng_e_tables_sync();
