-- Personal data the program's role reads only through the server's rules:
-- the enciphered passwords of the persons' outside service accounts as the
-- definer function user_account_haslo reaches them (a view of the logon
-- schema, where no temporary table of the role stands in for it).
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.user_account_passwords AS
  SELECT GUID, osobaGUID, haslo FROM user_account;

-- The right to read the whole activity log (log_odczyt, _logpo_tools);
-- without it a user reads the entries of his own actions. No default level:
-- the firm gives it (administrators hold every right).
INSERT IGNORE INTO @AUTH@.uprawnienia_dict (miejsce, core_id, rodzaj, opis)
  VALUES ('Dziennik zdarzeń', '', 0, 'Przeglądanie wszystkich wpisów dziennika zdarzeń');
