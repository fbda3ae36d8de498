-- The change times the stations' changed-row refresh reads are the server's
-- real time of the change (_sys_change_time), whatever clock a session sets.
CALL _sys_change_time('slowniki_pierwotne_def', 'alocaltime', NULL);
CALL _sys_change_time('katcols', 'alocaltime', NULL);
CALL _sys_change_time('kategorie_def', 'LocaleTime', NULL);
CALL _sys_change_time('IReg', 'alocaltime', NULL);
-- A person's e-mail list is kept by its contacts' triggers (db/schema/0815),
-- its counterparty's symbol by the counterparties' triggers (db/schema/0850):
-- their change leaves the person's time as it stands.
CALL _sys_change_time('osoby', 'aLocaltime', 'maile,kontr_symbol');
CALL _sys_change_time('waluty', 'Data', NULL);
CALL _sys_change_time('user_account', 'LastUpdate', NULL);
-- The main address is derived from the address rows, whose triggers keep the
-- counterparty's time as it stands.
CALL _sys_change_time('kontrah', 'localtime', 'AdresGlowny');
-- The chart of accounts: the accounts place refreshes its changed rows.
CALL _sys_change_time('plankont', 'localtime', NULL);
-- The ledger lines: the bookkeeping place refreshes its changed rows.
CALL _sys_change_time('zapisy', 'localtime', NULL);
